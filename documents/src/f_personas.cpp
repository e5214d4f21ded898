/*
 * Modal window where the taxpayer and the optional representative of a document are entered and
 * stored. PasarClase must come before Show, because the family it sets decides the screen, the
 * property names and the connections used everywhere else. Loading prepares the boxes and then
 * MEM_PAN fills them, from the caller's collections the first time and from the stored document
 * afterwards. Accepting runs the other way: PAN_MEM gathers the boxes into a record, the document
 * class validates it and booGuardarPersona stores it in one unit. The caller reads booAceptar once
 * the window has closed.
 */
#include "dovanic/f_personas.h"

#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kestro_general/valnif.h"
#include "relva/forms/app.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "ventana.h"

namespace dovanic {

namespace forms = relva::forms;
namespace sys = relva::sys;

namespace {

// One box of a person: its key, its box and label for the taxpayer and for the representative,
// its place in the frame (row from 0, left and width in twips) and its design caption.
struct Caja {
  const char* clave;
  int txtTitular, lblTitular, txtRepresentante, lblRepresentante, fila;
  long izquierda, ancho;
  const char* caption;
};
// The numbers are positions in txt and lbl, and no two boxes may share one. The taxpayer has txt 4
// to 13, 24 and 25, the representative 14 to 23, 26 and 27, and the bank account 0 to 3; lbl 20 is
// kept for the bank caption. The order of the entries is the tab order, which is why ESC and PTA
// stand among the address boxes despite their high numbers.
const Caja kCajas[] = {
    {"NIF", 4, 0, 14, 19, 0, 120, 1400, "NIF_"},
    {"NOM", 5, 1, 15, 18, 0, 1640, 5600, "Apellidos y nombre_"},
    {"VIA", 6, 2, 16, 17, 1, 120, 4280, "Domicilio Fiscal:"},
    {"NUM", 7, 3, 17, 16, 1, 4520, 760, "Nº portal_"},
    {"ESC", 24, 21, 26, 23, 1, 5400, 760, "Escalera_"},
    {"PISO", 8, 4, 18, 15, 1, 6280, 640, "Piso_"},
    {"PTA", 25, 22, 27, 24, 1, 7040, 640, "Puerta_"},
    {"CPO", 9, 5, 19, 14, 1, 7800, 1100, "Cod.Postal_"},
    {"MUN", 10, 6, 20, 13, 2, 120, 3000, "Municipio_"},
    {"PRO", 11, 7, 21, 12, 2, 3240, 2700, "Provincia_"},
    {"TEL", 12, 8, 22, 11, 2, 6060, 1300, "Teléfono_"},
    {"EMAIL", 13, 9, 23, 10, 2, 7480, 3020, "e-mail_"},
};
constexpr long kAnchoMarco = 10620;
constexpr long kFila = 620;       // from one row of boxes to the next
constexpr long kArribaFila = 300;  // the first row's label, from the frame's top
constexpr long kFilaBanco = 3 * kFila;

}  // namespace

F_PERSONAS::F_PERSONAS() : Form("F_PERSONAS") {
  setCaption("Recurso de reposición_");
  setBorderStyle(forms::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMoveable(false);
  setStartUpPosition(forms::vbStartUpOwner);
  setKeyPreview(true);
  // The taxpayer's frame has a fourth row for the bank account: 300 + 4 * 620 + 60 = 2840, against
  // 2220 for the representative. The second frame then starts at 240 + 2840 = 3080, 120 below the
  // first.
  const long altoTitular = kArribaFila + 4 * kFila + 60, altoRepresentante = kArribaFila + 3 * kFila + 60;
  for (int i = 1; i <= 2; ++i) {
    fra[i] = Add<forms::Frame>("fra", i);
    fra[i]->Move(120, i == 1 ? 120 : 240 + altoTitular, kAnchoMarco, i == 1 ? altoTitular : altoRepresentante);
  }
  fra[1]->setCaption("Recurrente_");
  fra[2]->setCaption("Representante_");
  int tab = 0;
  for (int persona = 0; persona < 2; ++persona) {
    for (const Caja& c : kCajas) {
      const int it = persona == 0 ? c.txtTitular : c.txtRepresentante;
      const int il = persona == 0 ? c.lblTitular : c.lblRepresentante;
      // Row 2, for example, has its labels at 300 + 2 * 620 = 1540 and its boxes at 1780; they end
      // at 2080, 80 above the next row.
      const long arriba = kArribaFila + c.fila * kFila;
      lbl[il] = Add<forms::Label>("lbl", il, fra[persona + 1]);
      lbl[il]->Move(c.izquierda, arriba, c.ancho, 240);
      lbl[il]->setCaption(c.caption);
      txt[it] = Add<relva::ctlTextBox>("txt", it, fra[persona + 1]);
      txt[it]->Move(c.izquierda, arriba + 240, c.ancho, 300);
      txt[it]->setTabIndex(tab++);
    }
    // Built between the two persons so that the shared tab counter follows the eye: taxpayer 0 to
    // 11, bank 12 to 15, representative 16 to 27, then the buttons 28 and 29.
    if (persona == 0) {
      // The appeal's bank account: bank, branch, control digits and account, left to right.
      const long arriba = kArribaFila + kFilaBanco;
      lbl[20] = Add<forms::Label>("lbl", 20, fra[1]);
      lbl[20]->Move(120, arriba, 6000, 240);
      lbl[20]->setCaption("Datos bancarios_");
      const long anchos[4] = {700, 700, 460, 1400};
      long x = 120;
      for (int i = 0; i < 4; ++i) {
        txt[i] = Add<relva::ctlTextBox>("txt", i, fra[1]);
        txt[i]->Move(x, arriba + 240, anchos[i], 300);
        txt[i]->setTabIndex(tab++);
        // Each box starts 120 after the one before it, which gives lefts of 120, 940, 1760 and
        // 2340.
        x += anchos[i] + 120;
      }
    }
  }
  const long arribaBotones = fra[2]->Top() + fra[2]->Height() + 120;
  const char* botones[] = {"&Aceptar_", "&Cancelar_"};
  for (int i = 0; i < 2; ++i) {
    cmd[i] = Add<forms::CommandButton>("cmd", i);
    // Aceptar lands at 7980 and Cancelar at 9420, whose right side meets the frames' right edge at
    // 10740.
    cmd[i]->Move(120 + kAnchoMarco - 2 * 1320 - 120 + i * 1440, arribaBotones, 1320, 400);
    cmd[i]->setCaption(botones[i]);
    cmd[i]->setTabIndex(tab++);
    cmd[i]->Click = [this, i] { cmd_Click(i); };
  }
  // Boxes 4 and 14 are the two NIFs, as the table of boxes gives them.
  for (int i : {4, 14}) txt[i]->LostFocus = [this, i] { txt_LostFocus(i); };
  Move(0, 0, kAnchoMarco + 360, arribaBotones + 400 + 480);
}

// Keeps the pointer without owning the object, so the document must outlive this window. The
// family and the document are set together, and only after their kinds are found to agree; the
// rest of the form relies on that pair.
void F_PERSONAS::PasarClase(clsDocumento* p_objClase, const std::string& p_strTipo) {
  Atrapar("Pasar Clase", [&] {
    const Familia* f = FamiliaPorTipo(p_strTipo);
    if (!f) return;  // no kind: nothing to enter
    if (!p_objClase || p_objClase->familia().tipo != f->tipo) Lanzar(sys::err::kTypeMismatch);
    familia_ = f;
    objClase_ = p_objClase;
  });
}

void F_PERSONAS::Form_Load() {
  const std::string titulo = "Form Load";
  Atrapar(titulo, [&] {
    if (!familia_) Lanzar(sys::err::kInvalidCall, "PasarClase");
    strPantalla_ = familia_->strPantallaPersonas;
  });
  // Without a family there is no screen name and MEM_PAN would use a null pointer, so loading
  // stops once the error has been raised.
  if (!familia_) return;
  Atrapar(titulo, [&] {
    if (kelt_screens::clsDefinicionPantalla* d = Pantallas().Definicion(strPantalla_))
      d->booInicializarPantalla(*this, strIdioma, false);
  });
  Atrapar(titulo, [&] { Pantallas().InicializarInterfaz(*this, Objetos(), strPantalla_, strIdioma); });
  Atrapar(titulo, [&] {
    // The hidden boxes also leave the tab order. One row is 620, so the first frame shrinks from
    // its designed 2840 to 2220, and the second frame, the buttons and the window's lower edge all
    // move by the same amount.
    if (familia_->booFilaBancaria) return;
    // Without the bank row the taxpayer's frame, and all below it, rise by that row.
    lbl[20]->setVisible(false);
    for (int i = 0; i < 4; ++i) {
      txt[i]->setVisible(false);
      txt[i]->setTabStop(false);
    }
    fra[1]->setHeight(fra[1]->Height() - kFila);
    fra[2]->setTop(fra[2]->Top() - kFila);
    for (forms::CommandButton* b : cmd) b->setTop(b->Top() - kFila);
    setHeight(Height() - kFila);
  });
  // Comes last because it reaches the boxes through the screen interface initialised above.
  MEM_PAN();
}

void F_PERSONAS::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_PERSONAS::MEM_PAN() {
  Atrapar("MEM->PAN", [&] {
    const std::string objeto = familia_->strObjeto;
    // A taxpayer given by the caller is the declarant chosen in the main program.
    if (colRecurrente && colRecurrente->Count() > 0)
      Pantallas().DesHabilitar(objeto, familia_->PropiedadTitular("NIF"), *this, strPantalla_);
    // booPrimeraVez belongs to the document, not to this window, so it outlasts the form: while it
    // is true the caller's persons are shown, and after that the stored ones.
    if (objClase_->booPrimeraVez) {
      if (colRecurrente && colRecurrente->Count() > 0) CargarDatosPersona(*colRecurrente, false);
      if (colRepresentante && colRepresentante->Count() > 0) CargarDatosPersona(*colRepresentante, true);
    } else {
      colObjetos set;
      objClase_->booBAS_MEM(set);
      kelt_screens::clsInterfazPantalla* i = Pantallas().Interfaz(strPantalla_);
      if (!i) Lanzar(sys::err::kInvalidCall, strPantalla_);
      i->booMEM_PAN(*this, set, Objetos(), strIdioma);
    }
  });
}

void F_PERSONAS::CargarDatosPersona(const Collection<std::string>& p_colPersona, bool p_booRepresentante) {
  Atrapar("Cargar datos persona", [&] {
    // Goes through the fixed list of keys rather than the collection's own, so a datum the caller
    // did not give empties its box.
    for (const char* clave : kClavesPersona) {
      const std::string* v = p_colPersona.Item(clave);
      const std::string propiedad =
          p_booRepresentante ? familia_->PropiedadRepresentante(clave) : familia_->PropiedadTitular(clave);
      MostrarValor(propiedad, v ? *v : std::string());
    }
  });
}

void F_PERSONAS::MostrarValor(const std::string& p_strPropiedad, const std::string& p_strValor) {
  Atrapar("Mostrar Valor", [&] {
    forms::Object* control = nullptr;
    // Raised inside this method's own Atrapar, so one property without a box does not keep the
    // remaining ones from being filled.
    if (!Pantallas().booObtenerReferenciaControl(*this, strPantalla_, familia_->strObjeto, p_strPropiedad, control) ||
        !control)
      Lanzar(sys::err::kInvalidCall, p_strPropiedad);
    control->SetProperty("Text", forms::Value(p_strValor));
  });
}

// Rewrites the NIF as clsValNIF gives it back. Formatting is switched on before the value goes in,
// and the result replaces the typed text, so it is also what PAN_MEM later collects.
void F_PERSONAS::txt_LostFocus(int p_intIndex) {
  Atrapar("txt lost focus", [&] {
    kestro_general::clsValNIF v;
    v.booAutoFormato(true);
    v.strValor(txt[p_intIndex]->Text());
    txt[p_intIndex]->setText(v.strValor());
  });
}

void F_PERSONAS::PAN_MEM(colObjetos& p_colObjetos) {
  Atrapar("PAN->MEM", [&] {
    ValoresObjeto registro;
    objClase_->booNuevo(registro);
    // The new record must be in the set, under the family's object name, before the boxes are
    // read, and cmd_Click looks it up by that same name. registro is moved from here on.
    p_colObjetos.Add(std::move(registro), familia_->strObjeto);
    kelt_screens::clsInterfazPantalla* i = Pantallas().Interfaz(strPantalla_);
    if (!i) Lanzar(sys::err::kInvalidCall, strPantalla_);
    i->booPAN_MEM(*this, p_colObjetos, Objetos(), strIdioma);
  });
}

void F_PERSONAS::cmd_Click(int p_intIndex) {
  Atrapar("cmd_Click", [&] {
    if (p_intIndex == 1) {
      Unload();
      return;
    }
    if (!familia_ || !objClase_) return;
    colObjetos set;
    PAN_MEM(set);
    const ValoresObjeto* registro = set.Item(familia_->strObjeto);
    if (!registro || !objClase_->booValidar(*registro, strIdioma, this, strPantalla_)) return;
    // The window closes only when everything was stored; otherwise it stays open with the typed
    // data still in the boxes.
    if (booGuardarPersona(set)) Unload();
  });
}

void F_PERSONAS::RecuperarNIFs(const colObjetos& p_colObjetos, std::string& p_strTitular,
                               std::string& p_strRepresentante) {
  Atrapar("Recuperar NIFs", [&] {
    const ValoresObjeto* r = p_colObjetos.Item(familia_->strObjeto);
    if (!r) Lanzar(sys::err::kInvalidCall, familia_->strObjeto);
    p_strTitular = strTexto(familia_->strObjeto, familia_->PropiedadTitular("NIF"), *r);
    p_strRepresentante = strTexto(familia_->strObjeto, familia_->PropiedadRepresentante("NIF"), *r);
  });
}

bool F_PERSONAS::booGuardarPersona(colObjetos& p_colObjetos) {
  bool ok = false;
  const bool primeraVez = objClase_->booPrimeraVez;
  Atrapar("Guardar persona", [&] {
    std::string nifTitular, nifRepresentante;
    RecuperarNIFs(p_colObjetos, nifTitular, nifRepresentante);
    // The NIF alone decides whether there is a representative: with a blank one, other data typed
    // in that frame creates no person.
    const bool representante = !sys::Trim(nifRepresentante).empty();
    // The persons and the document row are stored together or not at all: a representative
    // that cannot be stored leaves no changed taxpayer behind it.
    clsGrabacion g;
    // Each step runs only if the earlier ones succeeded, but Terminar is reached either way and
    // learns the outcome.
    bool hecho = g.ok();
    // A person already on file is updated instead of inserted, whatever booAlta says, since the
    // same NIF may appear in other documents.
    hecho = hecho && objClase_->booMEM_BAS(p_colObjetos, strIdioma, familia_->strConexionTitular,
                                           !booExistePersona(nifTitular), true);
    // No representative counts as success. The lookup runs after the taxpayer has been written,
    // which matters when both persons have the same NIF.
    hecho = hecho && (!representante || objClase_->booMEM_BAS(p_colObjetos, strIdioma,
                                                              familia_->strConexionRepresentante,
                                                              !booExistePersona(nifRepresentante), true));
    // The document row comes after the persons, and here the caller's booAlta decides between a
    // new row and an update.
    hecho = hecho && objClase_->booMEM_BAS(p_colObjetos, strIdioma, familia_->strConexionDocumento, booAlta, false);
    ok = g.Terminar(hecho);
  });
  // Nothing was stored: the persons shown next come from where they came before.
  if (!ok) objClase_->booPrimeraVez = primeraVez;
  booAceptar = ok;
  return ok;
}

}  // namespace dovanic
