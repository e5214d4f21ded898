/*
 * Runs the header dialogs of the three documents, in which the user picks concept, year and
 * period. A derived constructor builds the controls and wires the events, PasarClase supplies the
 * document, and Form_Load then reads its record and fills the lists. The choice lives in
 * strConcepto_, strEjercicio_ and strPeriodo_, which outlast the reloading of the lists: a new
 * concept reloads years and periods, a new year reloads periods. MEM_PAN and PAN_MEM carry the
 * record to the screen and back, and accepting validates and stores it through the document.
 */
#include "dovanic/f_cabecera.h"

#include <ctime>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_messages/gestor_mensajes.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "ventana.h"

namespace dovanic {

namespace forms = relva::forms;
namespace sys = relva::sys;
using kelt_objects::Filas;
using kelt_objects::ParametroSQL;
using kelt_objects::SentenciaSQL;

namespace {

// A query of the document database with its values bound; its rows' first columns (and second).
bool Consultar(const std::string& sql, const std::vector<ParametroSQL>& valores, Filas& filas) {
  // The values go with the question marks by position, so their order must follow the text. False
  // means the query failed; a query without rows is told by Count.
  SentenciaSQL s;
  s.clase = SentenciaSQL::Select;
  s.strParametrizada = sql;
  s.parametros = valores;
  s.strSQL = sql;
  return BD().booRecuperarDatosSQL(s, filas, false);
}

// Columns count from 1. A null column becomes an empty text, so callers can compare without
// testing a pointer.
std::string Columna(const kelt_objects::Fila& fila, int n) {
  const std::string* v = fila.Item(n);
  return v ? *v : std::string();
}

// tm_year counts from 1900, so 124 gives "2024". The local clock decides, which matters around New
// Year.
std::string AnoActual() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return std::to_string(tm.tm_year + 1900);
}

}  // namespace

// Creates what the three dialogs share. The labels, boxes, lists and buttons come from the derived
// constructor, so nothing here may touch them yet.
F_CABECERA::F_CABECERA(const std::string& p_strNombre, const Descripcion& p_Desc, TipoDocumento p_Tipo)
    : Form(p_strNombre), desc_(p_Desc), f_(FamiliaDe(p_Tipo)) {
  setBorderStyle(forms::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setMoveable(false);
  setStartUpPosition(forms::vbStartUpScreen);
  // Lets the form see keys before the control that has the focus; Form_KeyPress depends on it to
  // turn Enter into Tab.
  setKeyPreview(true);
  fra[0] = Add<forms::Frame>("fra", 0);
}

void F_CABECERA::CrearBotones(long p_lngArriba, long p_lngAnchoMarco) {
  const char* botones[] = {"Aceptar_", "Cancelar_"};
  for (int i = 0; i < 2; ++i) {
    cmd[i] = Add<forms::CommandButton>("cmd", i);
    // Aligns the buttons with the right edge of the frame, which starts at 120. For a frame 8040
    // wide, the first goes from 5400 to 6720 and the second from 6840 to 8160, with a gap of 120
    // between them.
    cmd[i]->Move(120 + p_lngAnchoMarco - (2 - i) * 1320 - (1 - i) * 120, p_lngArriba, 1320, 400);
    cmd[i]->setCaption(botones[i]);
  }
  Move(0, 0, p_lngAnchoMarco + 360, p_lngArriba + 400 + 600);
}

// Call it last in the constructor: lists and buttons are used without a test and must exist. Text
// boxes are tested because each dialog creates just some of the five, for instance 0 and 2 in
// F_CAB_REQ.
void F_CABECERA::EnlazarEventos() {
  for (int i = 0; i < 3; ++i) cbo[i]->Click = [this, i] { cbo_Click(i); };
  for (int i = 0; i < 2; ++i) cmd[i]->Click = [this, i] { cmd_Click(i); };
  for (int i = 0; i < 5; ++i)
    if (txt[i]) txt[i]->LostFocus = [this, i] { txt_LostFocus(i); };
}

// Keeps the pointer without taking ownership, so the document must outlive the dialog. It has to
// be set before the form loads.
void F_CABECERA::PasarDocumento(clsDocumentoBase* p_objDocumento) {
  Atrapar("Pasar Clase", [&] { documento_ = p_objDocumento; });
}

void F_CABECERA::Form_Load() {
  const std::string titulo = "Form load";
  // Without a document there is nothing to load, so the error is raised and the rest is skipped.
  // cmd_Click tests the pointer again, as the form can still be on screen.
  if (!documento_) {
    Atrapar(titulo, [] { Lanzar(sys::err::kInvalidCall, "PasarClase"); });
    return;
  }
  Atrapar(titulo, [&] {
    if (kelt_screens::clsDefinicionPantalla* d = Pantallas().Definicion(desc_.strPantalla))
      d->booInicializarPantalla(*this, strIdioma, false);
  });
  Atrapar(titulo, [&] { Pantallas().InicializarInterfaz(*this, Objetos(), desc_.strPantalla, strIdioma); });
  colObjetos set;
  // If this dialog's connection is the first part and none was read, 0 >= 1 leaves booParteLeida_
  // false and cmd_Click will refuse to overwrite the row. A new document also reads no part, but
  // it is stored with booAlta, which that check lets through.
  Atrapar(titulo, [&] {
    documento_->booBAS_MEM(set);
    // Whether the part this dialog stores was read: only then may it be replaced.
    booParteLeida_ = documento_->intPartesLeidas() >= documento_->intParte(desc_.strConexion);
  });
  // A load that stopped short leaves in the set what it read, or the defaults: both are shown.
  Atrapar(titulo, [&] { MEM_PAN(set); });
  // Comes after MEM_PAN because MostrarValor fills in a blank control alone: an organ already
  // stored wins over the one the document brings.
  Atrapar(titulo, [&] { MostrarValor(f_.Propiedad("ORGANO"), documento_->strOrgano); });
  Atrapar(titulo, [&] {
    // The organ is locked where the dialog's description says so, and otherwise when the document
    // already brings one.
    if (desc_.booOrganoSiempreFijo || !sys::Trim(documento_->strOrgano).empty())
      Pantallas().DesHabilitar(f_.strObjeto, f_.Propiedad("ORGANO"), *this, desc_.strPantalla);
  });
  // The order is fixed: MEM_PAN has set the remembered choice that the lists preselect, years
  // depend on the concept, and periods depend on the year.
  CargarListaConceptos();
  CargarListaEjercicios();
  CargarListaPeriodos();
}

void F_CABECERA::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    // 13 is the Enter key; it moves on to the next control like Tab.
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

// ------------------------------------------------------------------------ the lists

std::string F_CABECERA::strModeloListas() {
  // Gives the model whose years and periods are listed. With several models it is derived from the
  // concept chosen, working on a copy so that strConcepto_ keeps its text whatever
  // strObtenerModelo does with its argument.
  if (!documento_->booVariosModelos) return strModelo;
  std::string concepto = strConcepto_;
  return strObtenerModelo(concepto);
}

// With several models two concepts are the same when they lead to the same model, even if their
// texts differ. With a single model the texts must be equal.
bool F_CABECERA::booMismoConcepto(const std::string& p_strA, const std::string& p_strB) {
  if (!documento_->booVariosModelos) return p_strA == p_strB;
  std::string a = p_strA, b = p_strB;
  return strObtenerModelo(a) == strObtenerModelo(b);
}

void F_CABECERA::CargarListaConceptos() {
  Atrapar("Cargar lista conceptos", [&] {
    // A document without concepts leaves list 0 empty and strConcepto_ as the record gave it.
    if (documento_->colConceptos.Count() == 0) return;
    int seleccion = 0, i = 0;
    for (const std::string& c : documento_->colConceptos) {
      cbo[0]->AddItem(c);
      // The loop does not stop at a match, so of several equal concepts the last is selected.
      // Without a match the first entry is.
      if (booMismoConcepto(c, strConcepto_)) seleccion = i;
      ++i;
    }
    cbo[0]->setListIndex(seleccion);
    // Takes over the selected text explicitly. Should the selection already have raised the event,
    // this second call changes nothing, because the text then equals strConcepto_.
    cbo_Click(0);
  });
}

void F_CABECERA::CargarListaEjercicios() {
  Atrapar("Cargar lista ejercicios", [&] {
    cbo[1]->Clear();
    const std::string modelo = strModeloListas();
    // No model, no years: the list has been cleared and stays empty.
    if (modelo.empty()) return;
    Filas filas;
    if (!Consultar("SELECT DISTINCT EJERCICIO FROM MOD_EJ_PER WHERE MODELO = ? ORDER BY EJERCICIO",
                   {ParametroSQL{ParametroSQL::Texto, modelo}}, filas))
      return;
    // Picks the remembered year, or else the current one, or else the last in the list, which is
    // the highest because the query sorts them. With 2021, 2022 and 2023 listed and 2019
    // remembered, the choice is 2022 during 2022 and 2023 during 2025.
    const std::string actual = AnoActual();
    int recordado = -1, deHoy = -1;
    for (const kelt_objects::Fila& f : filas) {
      const std::string ano = Columna(f, 1);
      cbo[1]->AddItem(ano);
      const int n = cbo[1]->ListCount() - 1;
      if (ano == strEjercicio_) recordado = n;
      if (ano == actual) deHoy = n;
    }
    const int total = cbo[1]->ListCount();
    if (total == 1)
      cbo[1]->setListIndex(0);
    else if (total > 1)
      cbo[1]->setListIndex(recordado >= 0 ? recordado : deHoy >= 0 ? deHoy : total - 1);
  });
}

// Lists the periods for the model and year chosen, so both members must be up to date before the
// call. The list is cleared first and stays empty if either is missing.
void F_CABECERA::CargarListaPeriodos() {
  Atrapar("Cargar lista períodos", [&] {
    cbo[2]->Clear();
    const std::string modelo = strModeloListas();
    if (modelo.empty() || strEjercicio_.empty()) return;
    // The year is a number of the query, never part of its text.
    const std::string ano = sys::Trim(strEjercicio_);
    // The year is bound as a number, so a text that is not one ends the load here and does not
    // reach the query.
    if (!sys::IsNumeric(ano)) return;
    const std::string columna = strIdioma == "E" ? "TXTEUS" : "TXTCAS";
    Filas tipos;
    if (!Consultar("SELECT DISTINCT TIPO_PER FROM MOD_EJ_PER WHERE MODELO = ? AND EJERCICIO = ?",
                   {ParametroSQL{ParametroSQL::Texto, modelo}, ParametroSQL{ParametroSQL::Numero, ano}}, tipos))
      return;
    int recordado = -1;
    // The period types add up: a model with both "A" and "T" in the same year shows the annual
    // period and the quarters in one list. An unknown type is skipped without stopping the others.
    for (const kelt_objects::Fila& t : tipos) {
      const std::string tipo = Columna(t, 1);
      // The year's one period, the quarters (a number above 0) and the months (no number).
      std::string resto;
      if (tipo == "A")
        resto = ",ORDEN FROM LISTA_PERIODOS WHERE VALOR = '0'";
      else if (tipo == "T")
        resto = ",ORDEN FROM LISTA_PERIODOS WHERE VAL(VALOR) > 0 ORDER BY ORDEN";
      else if (tipo == "M")
        resto = ",ORDEN FROM LISTA_PERIODOS WHERE NOT ISNUMERIC(VALOR) ORDER BY ORDEN";
      else
        continue;
      Filas periodos;
      // A column name cannot be bound, so it is joined to the text; it is one of the two literals
      // chosen above. If one type's query fails, the next type is still tried.
      if (!Consultar("SELECT " + columna + resto, {}, periodos)) continue;
      for (const kelt_objects::Fila& p : periodos) {
        const std::string orden = Columna(p, 2);
        cbo[2]->AddItem(Columna(p, 1));
        const int n = cbo[2]->ListCount() - 1;
        std::optional<std::int32_t> codigo = sys::CLng(orden);
        // ORDEN travels as the item's data, where cbo_Click picks it up as the period code. An
        // ORDEN that does not convert is stored as 0.
        cbo[2]->setItemData(n, codigo ? *codigo : 0);
        // Compared as text, so "3" finds "3" but not "03"; MostrarValoresCombo compares the same
        // codes as numbers.
        if (orden == strPeriodo_) recordado = n;
      }
    }
    const int total = cbo[2]->ListCount();
    if (total == 1)
      cbo[2]->setListIndex(0);
    else if (total > 1)
      cbo[2]->setListIndex(recordado >= 0 ? recordado : 0);
  });
}

// Takes over a choice and reloads the lists that depend on it. Comparing with the remembered text
// first keeps a repeated click, or one raised while a list is being filled, from reloading
// everything again.
void F_CABECERA::cbo_Click(int p_intIndex) {
  Atrapar(desc_.strTituloCbo, [&] {
    switch (p_intIndex) {
      case 0:
        if (cbo[0]->Text() != strConcepto_) {
          // Must be set before the reload, because the loaders find their model through this
          // member and not through the control.
          strConcepto_ = cbo[0]->Text();
          CargarListaEjercicios();
          CargarListaPeriodos();
        }
        break;
      case 1:
        if (cbo[1]->Text() != strEjercicio_) {
          strEjercicio_ = cbo[1]->Text();
          CargarListaPeriodos();
        }
        break;
      case 2: {
        const int i = cbo[2]->ListIndex();
        // The period is kept as its code and not as the text shown: item data 3 becomes "3". With
        // nothing selected the index is -1 and the earlier period stays.
        if (i >= 0) strPeriodo_ = std::to_string(cbo[2]->ItemData(i));
        break;
      }
      default:
        break;
    }
  });
}

// Selects the entries that match the remembered choice, the first match in each list. A value
// without an entry leaves that list's selection alone. While the form loads, the lists are filled
// later and the loaders do this selection themselves.
void F_CABECERA::MostrarValoresCombo() {
  Atrapar("Mostrar valores combo", [&] {
    for (int i = 0; i < cbo[0]->ListCount(); ++i)
      if (booMismoConcepto(cbo[0]->List(i), strConcepto_)) {
        cbo[0]->setListIndex(i);
        break;
      }
    for (int i = 0; i < cbo[1]->ListCount(); ++i)
      if (cbo[1]->List(i) == strEjercicio_) {
        cbo[1]->setListIndex(i);
        break;
      }
    // Compared as numbers, so both "3" and "03" find the item whose data is 3.
    const double periodo = sys::Val(strPeriodo_);
    for (int i = 0; i < cbo[2]->ListCount(); ++i)
      if (static_cast<double>(cbo[2]->ItemData(i)) == periodo) {
        cbo[2]->setListIndex(i);
        break;
      }
  });
}

// ------------------------------------------------------------------------ the record

void F_CABECERA::MEM_PAN(colObjetos& p_colObjetos) {
  // Shows a record: the screen interface fills the controls it maps, and the three choices go
  // through the members first, since MostrarValoresCombo selects from them.
  Atrapar(desc_.strTituloMemPan, [&] {
    if (kelt_screens::clsInterfazPantalla* i = Pantallas().Interfaz(desc_.strPantalla))
      i->booMEM_PAN(*this, p_colObjetos, Objetos(), strIdioma);
    const ValoresObjeto& r = Registro(p_colObjetos, f_.strObjeto);
    strConcepto_ = strTexto(f_.strObjeto, f_.Propiedad("CONC_IMP"), r);
    strEjercicio_ = std::to_string(lngEntero(f_.strObjeto, f_.Propiedad("EJERCICIO"), r));
    strPeriodo_ = strTexto(f_.strObjeto, f_.Propiedad("PERIODO"), r);
    MostrarValoresCombo();
  });
}

// Builds a new record from the screen, so the set passed in must not hold one for this object.
// Each later field has its own step: one that fails is reported and the rest are still stored.
void F_CABECERA::PAN_MEM(colObjetos& p_colObjetos) {
  const std::string titulo = desc_.strTituloPanMem;
  ValoresObjeto* r = nullptr;
  Atrapar(titulo, [&] {
    ValoresObjeto nuevo;
    documento_->booNuevo(nuevo);
    p_colObjetos.Add(std::move(nuevo), f_.strObjeto);
    // Points at the record inside the set, as nuevo has been moved from. It is assigned before the
    // interface runs, so an error there still lets the fields below be written.
    r = &Registro(p_colObjetos, f_.strObjeto);
    if (kelt_screens::clsInterfazPantalla* i = Pantallas().Interfaz(desc_.strPantalla))
      i->booPAN_MEM(*this, p_colObjetos, Objetos(), strIdioma);
  });
  if (!r) return;
  Atrapar(titulo, [&] { Asignar(f_.strObjeto, f_.Propiedad("CONC_IMP"), Variant(strConcepto_), *r); });
  // A year that is no number is reported, and the record keeps its default.
  Atrapar(titulo, [&] {
    // "2023" gives 2023, while "abc" or a number that does not convert leaves no value and raises
    // the type mismatch below.
    std::optional<std::int32_t> ano = sys::IsNumeric(strEjercicio_) ? sys::CLng(strEjercicio_) : std::nullopt;
    if (!ano) Lanzar(sys::err::kTypeMismatch);
    Asignar(f_.strObjeto, f_.Propiedad("EJERCICIO"), Variant(*ano), *r);
  });
  Atrapar(titulo, [&] { Asignar(f_.strObjeto, f_.Propiedad("PERIODO"), Variant(strPeriodo_), *r); });
  Atrapar(titulo, [&] {
    // Derived again from the code at each pass, so the description cannot lag behind the period
    // chosen.
    Asignar(f_.strObjeto, f_.Propiedad("PER_DES"), Variant(strDescripcionPeriodo(strPeriodo_, strIdioma)), *r);
  });
}

void F_CABECERA::MostrarValor(const std::string& p_strPropiedad, const std::string& p_strValor) {
  Atrapar("Mostrar Valor", [&] {
    forms::Object* control = nullptr;
    if (!Pantallas().booObtenerReferenciaControl(*this, desc_.strPantalla, f_.strObjeto, p_strPropiedad, control) ||
        !control)
      return;
    forms::Value v;
    control->GetProperty("Text", v);
    // Writes only over a blank control, so a value read from the record or typed by the user is
    // kept.
    if (sys::Trim(v.ToText()).empty()) control->SetProperty("Text", forms::Value(p_strValor));
  });
}

// Accepting goes through four gates in order: build the record, validate it, refuse to replace a
// part that was not read, store it. Failing at one of them returns with the dialog open and the
// user's entries in place. Cancelling closes it without touching booAceptar.
void F_CABECERA::cmd_Click(int p_intIndex) {
  Atrapar("cmd_click", [&] {
    if (p_intIndex == 1) {
      Unload();
      return;
    }
    if (p_intIndex != 0 || !documento_) return;
    colObjetos set;
    PAN_MEM(set);
    const ValoresObjeto* r = set.Item(f_.strObjeto);
    if (!r || !documento_->booValidar(*r, strIdioma, this, desc_.strPantalla)) return;
    // What the dialog shows of a stored document it could not read must not replace it.
    if (!booAlta && !booParteLeida_) {
      forms::MsgBox(Mensajes().strMensaje("CLS", 3, strIdioma), forms::vbInformation, "QRM");
      return;
    }
    // booAlta selects insert or update. The last argument asks for the strict path, where an
    // update that finds no row fails instead of inserting one.
    if (!documento_->booMEM_BAS(set, strIdioma, desc_.strConexion, booAlta, false)) return;
    // Set after the row is stored and before the form unloads, so the caller can take it as proof
    // of a completed save.
    booAceptar = true;
    Unload();
  });
}

// Sends the screen through a record and back, so the boxes show their values as the record holds
// them. It uses a set of its own because PAN_MEM needs one without this object, and nothing is
// stored in the database.
void F_CABECERA::txt_LostFocus(int) {
  Ignorar([&] {
    colObjetos set;
    PAN_MEM(set);
    MEM_PAN(set);
  });
}

// ------------------------------------------------------------------------ the three dialogs

namespace {

// The index is the control's number within "txt" and should equal its place in the txt array,
// because the events are wired by that place.
relva::ctlTextBox* Caja(forms::Form& f, int i, forms::Control* marco, long x, long y, long ancho) {
  relva::ctlTextBox* c = f.Add<relva::ctlTextBox>("txt", i, marco);
  c->Move(x, y, ancho, 300);
  return c;
}

forms::ComboBox* Lista(forms::Form& f, int i, forms::Control* marco, long x, long y, long ancho) {
  forms::ComboBox* c = f.Add<forms::ComboBox>("cbo", i, marco, 2);
  c->Move(x, y, ancho, 315);
  return c;
}

forms::Label* Etiqueta(forms::Form& f, const char* nombre, int i, forms::Control* marco, long x, long y, long ancho,
                       const char* texto) {
  forms::Label* l = f.Add<forms::Label>(nombre, i, marco);
  l->Move(x, y, ancho, 255);
  l->setCaption(texto);
  return l;
}

}  // namespace

F_CAB_REQ::F_CAB_REQ()
    : F_CABECERA("F_CAB_REQ",
                 {"F_CAB_REQ", "CABECERA_REQUERIMIENTO", "(Cabecera requerimiento)MEM->PAN", "PAN->MEM", "cbo_click",
                  true},
                 TipoDocumento::Requerimiento) {
  setCaption("Datos Requerimiento_");
  // One width serves the frame and the buttons. Controls are placed inside the frame with a margin
  // of 120: the number box runs from 5520 to 7920, and 8040 less 120 is 7920.
  constexpr long kAncho = 8040;
  fra[0]->Move(120, 60, kAncho, 2280);
  lblCab[0] = Etiqueta(*this, "lblCab", 0, fra[0], 120, 240, 5280, "Organo_");
  txt[0] = Caja(*this, 0, fra[0], 120, 480, 5280);
  // Label numbers do not follow the order on screen: 2 stands beside 0, above 1. Keep the numbers
  // when moving a label.
  lblCab[2] = Etiqueta(*this, "lblCab", 2, fra[0], 5520, 240, 2400, "NºRequerimiento_");
  txt[2] = Caja(*this, 2, fra[0], 5520, 480, 2400);
  lblCab[1] = Etiqueta(*this, "lblCab", 1, fra[0], 120, 900, 7800, "Concepto Impositivo_");
  cbo[0] = Lista(*this, 0, fra[0], 120, 1140, 7800);
  lblCab[3] = Etiqueta(*this, "lblCab", 3, fra[0], 120, 1560, 1200, "Ejercicio_");
  cbo[1] = Lista(*this, 1, fra[0], 120, 1800, 1200);
  lblCab[4] = Etiqueta(*this, "lblCab", 4, fra[0], 1440, 1560, 3600, "Período_");
  cbo[2] = Lista(*this, 2, fra[0], 1440, 1800, 3600);
  // The frame ends at 60 + 2280 = 2340, so 2460 leaves 120 above the buttons. They must exist
  // before the events are wired on the next line.
  CrearBotones(2460, kAncho);
  EnlazarEventos();
}

void F_CAB_REQ::PasarClase(clsRequerimiento* p_objRequerimiento) { PasarDocumento(p_objRequerimiento); }

bool F_CAB_REQ::booExisteRequerimiento(const std::string& p_strNumero) {
  bool existe = false;
  Atrapar("Existe Requerimiento", [&] {
    Filas filas;
    // Rows are counted only if the query succeeded; false therefore covers a failed query as well
    // as a number that is not there.
    existe = Consultar("SELECT ORGANO FROM REQUERIMIENTO WHERE NUM_REQ = ?",
                       {ParametroSQL{ParametroSQL::Texto, p_strNumero}}, filas) &&
             filas.Count() > 0;
  });
  return existe;
}

// Same layout as the request header without the number box, so the organ takes the full width and
// txt[0] is the one text box. The later labels are numbered one lower as a result.
F_CAB_REC::F_CAB_REC()
    : F_CABECERA("F_CAB_REC",
                 {"F_CAB_REC", "CABECERA_RECTIFICACION", "(Cabecera rectificación)MEM->PAN", "PAN->MEM", "cbo_click",
                  true},
                 TipoDocumento::Rectificacion) {
  setCaption("Datos Rectificación_");
  constexpr long kAncho = 8040;
  fra[0]->Move(120, 60, kAncho, 2280);
  lblCab[0] = Etiqueta(*this, "lblCab", 0, fra[0], 120, 240, 7800, "Organo_");
  txt[0] = Caja(*this, 0, fra[0], 120, 480, 7800);
  lblCab[1] = Etiqueta(*this, "lblCab", 1, fra[0], 120, 900, 7800, "Concepto Impositivo_");
  cbo[0] = Lista(*this, 0, fra[0], 120, 1140, 7800);
  lblCab[2] = Etiqueta(*this, "lblCab", 2, fra[0], 120, 1560, 1200, "Ejercicio_");
  cbo[1] = Lista(*this, 1, fra[0], 120, 1800, 1200);
  lblCab[3] = Etiqueta(*this, "lblCab", 3, fra[0], 1440, 1560, 3600, "Período_");
  cbo[2] = Lista(*this, 2, fra[0], 1440, 1800, 3600);
  CrearBotones(2460, kAncho);
  EnlazarEventos();
}

void F_CAB_REC::PasarClase(clsRectificacion* p_objRectificacion) { PasarDocumento(p_objRectificacion); }

// The false that closes the description leaves the organ open to editing, unless the document
// brings one. The other two dialogs lock it in every case.
F_IDENTIFICACION::F_IDENTIFICACION()
    : F_CABECERA("F_IDENTIFICACION",
                 {"F_IDENTIFICACION", "RECURSO_IDENTIFICACION", "(Identificación)MEM->PAN", "PAN->MEM", "cbo_change",
                  false},
                 TipoDocumento::Recurso) {
  setCaption("Identificación del acto recurrido_");
  constexpr long kAncho = 9000;
  fra[0]->Move(120, 60, kAncho, 4440);
  lbl[0] = Etiqueta(*this, "lbl", 0, fra[0], 120, 240, kAncho - 240,
                    "Quien suscribe, cuyos datos se han consignado, y de acuerdo con lo dispuesto en los artículos 156 "
                    "y siguientes de la Norma General Tributaria, mediante el presente escrito INTERPONE Recurso de "
                    "Reposición contra el siguiente acto administrativo:_");
  // Replaces the 255 that Etiqueta sets, since the paragraph needs several lines. From 240 it
  // reaches 1020, just above the next label at 1080.
  lbl[0]->setHeight(780);
  lbl[0]->setWordWrap(true);
  lbl[1] = Etiqueta(*this, "lbl", 1, fra[0], 120, 1080, 3000, "Descripción:_");
  const char* actos[] = {"Liquidación a ingresar o devolver_", "Providencia de apremio_", "Embargos_", "Valoración_",
                         "Compensación_", "Sanción_", "Otros_"};
  // Three columns: liquidation, enforcement and seizures; valuation, offsetting and penalty;
  // "Otros" on the right, level with the first row.
  const long columnas[] = {240, 240, 240, 3300, 3300, 3300, 6360};
  const long filas[] = {1380, 1680, 1980, 1380, 1680, 1980, 1380};
  // Captions, columns and rows are parallel arrays, so an act must keep the same place in the
  // three. Widths follow the columns: 240 + 3000 ends before the second one at 3300, and the last
  // box ends at 6360 + 2520 = 8880, the frame's width less its margin.
  for (int i = 0; i < 7; ++i) {
    chk[i] = Add<forms::CheckBox>("chk", i, fra[0]);
    chk[i]->Move(columnas[i], filas[i], i == 6 ? 2520 : 3000, 285);
    chk[i]->setCaption(actos[i]);
  }
  lbl[2] = Etiqueta(*this, "lbl", 2, fra[0], 120, 2400, 5400, "Organo ante el que se presenta el acto:_");
  txt[0] = Caja(*this, 0, fra[0], 120, 2640, 5400);
  lbl[3] = Etiqueta(*this, "lbl", 3, fra[0], 5640, 2400, 3240, "Nº de liquidación/expediente:_");
  txt[1] = Caja(*this, 1, fra[0], 5640, 2640, 3240);
  lbl[4] = Etiqueta(*this, "lbl", 4, fra[0], 120, 3060, kAncho - 240, "Concepto impositivo:_");
  cbo[0] = Lista(*this, 0, fra[0], 120, 3300, kAncho - 240);
  lbl[5] = Etiqueta(*this, "lbl", 5, fra[0], 120, 3720, 1200, "Ejercicio_");
  cbo[1] = Lista(*this, 1, fra[0], 120, 3960, 1200);
  lbl[7] = Etiqueta(*this, "lbl", 7, fra[0], 1440, 3720, 3600, "Período_");
  cbo[2] = Lista(*this, 2, fra[0], 1440, 3960, 3600);
  lbl[6] = Etiqueta(*this, "lbl", 6, fra[0], 6360, 3720, 2520, "Importe:_");
  // Index 4 is the highest text box in the three dialogs, which is why EnlazarEventos runs through
  // five places; 2 and 3 are not created here.
  txt[4] = Caja(*this, 4, fra[0], 6360, 3960, 2520);
  CrearBotones(4620, kAncho);
  EnlazarEventos();
}

void F_IDENTIFICACION::PasarClase(clsRecurso* p_objRecurso) { PasarDocumento(p_objRecurso); }

}  // namespace dovanic
