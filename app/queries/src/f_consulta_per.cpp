/*
 * Builds a query screen with selection boxes, a result list and a status line, and hands the
 * searching, printing, clearing and sorting to objConsultas_. The constructor creates the controls
 * and connects their events; loading then prepares the screen, configures objConsultas_, gives it
 * two database connections and initialises it last. Editing a box marks the loaded result as out
 * of date and disables the print button, and leaving a box passes the values through the screen
 * manager to be rewritten. Two flags tie this together: booCargandoPantalla_ keeps text written by
 * the program from counting as an edit, and booListaCargada_ tells whether the list still matches
 * the boxes.
 */
#include "relva_queries/f_consulta_per.h"

#include <cctype>

#include "comun.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/modelview.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/programa.h"
#include "relva_shell/utilidades.h"
#include "relva_textbox/ctl_textbox.h"

namespace relva {

namespace f = forms;
using f::MsgBox;
using sys::Trim;

namespace {

constexpr long kBlanco = 0xFFFFFF;
constexpr long kAmarilloClaro = 0xC0FFFF;
// The one key under which the screen's definition, its interface and its controls are looked up.
constexpr const char* kPantalla = "F_CONSULTA_PER";

// Raises an error when the manager is not loaded, so it is called inside a Paso step. The
// reference belongs to the globals and is not to be kept.
kelt_screens::clsGestorPantallas& Pantallas() {
  if (!Globales().objGestorPantallas) Lanzar("No está cargado el gestor de pantallas.");
  return *Globales().objGestorPantallas;
}

const kelt_objects::clsgestorObjetos& Objetos() {
  if (!Globales().objGestorObjetos) Lanzar("No está cargado el gestor de objetos.");
  return *Globales().objGestorObjetos;
}

// CLng of a box's text: a whole number, optionally signed, with blanks around; anything else is
// a type mismatch.
std::int32_t EnteroDeCaja(const std::string& texto) {
  // " -12 " gives -12, while "12.5" is a type mismatch.
  std::string t = Trim(texto);
  std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  // Catches both an empty text and a lone sign, which also makes reading t[0] at the end valid.
  if (i == t.size()) LanzarError(sys::err::kTypeMismatch);
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) LanzarError(sys::err::kTypeMismatch);
    v = v * 10 + (t[i] - '0');
    // Checked after every digit, so the 64-bit total cannot itself overflow on a long text. The
    // limit applies before the sign, which makes the accepted range -2147483647 to 2147483647.
    if (v > INT32_MAX) LanzarError(sys::err::kOverflow);
  }
  return static_cast<std::int32_t>(t[0] == '-' ? -v : v);
}

}  // namespace

// Control names and indices matter beyond this constructor: clsConsultas picks controls by name,
// type and index when it resizes or clears the form, and the handlers here rely on the index
// pairs.
F_CONSULTA_PER::F_CONSULTA_PER() : Form(kPantalla), objConsultas_(std::make_unique<clsConsultas>()) {
  setCaption("Consulta-Listado de Declarados_");
  setMinButton(false);
  setStartUpPosition(f::vbStartUpOwner);
  setWindowState(f::vbMaximized);
  setShowInTaskbar(false);
  Move(0, 0, 9600, 7515);
  // Creates a label inside marco, stores it under its index and returns it, so a caller can chain
  // one more setting.
  auto etiqueta = [&](int i, f::Control* marco, long l, long t, long w, const char* caption) {
    lbl[i] = Add<f::Label>("lbl", i, marco);
    lbl[i]->Move(l, t, w, 240);
    lbl[i]->setCaption(caption);
    return lbl[i];
  };
  auto caja = [&](int i, f::Control* marco, long l, long t, long w) {
    txt[i] = Add<ctlTextBox>("txt", i, marco);
    txt[i]->Move(l, t, w, 300);
    return txt[i];
  };
  // The selection area: the declarant, then the person's data, then the amounts.
  picFijo[0] = Add<f::PictureBox>("picFijo", 0);
  picFijo[0]->Move(0, 0, 8160, 4260);
  etiqueta(0, picFijo[0], 120, 165, 1000, "Retenedor_");
  Cbo[0] = Add<f::ComboBox>("Cbo", 0, picFijo[0]);
  Cbo[0]->Move(1140, 120, 5280, 315);
  caja(0, picFijo[0], 6540, 120, 1440);
  fra[0] = Add<f::Frame>("fra", 0, picFijo[0]);
  fra[0]->Move(120, 540, 7860, 1740);
  etiqueta(1, fra[0], 120, 180, 7620, "Datos de la consulta_")->setFontBold(true);
  etiqueta(2, fra[0], 120, 480, 5160, "Apellidos y Nombre o Razón Social_");
  caja(1, fra[0], 120, 720, 5160);
  etiqueta(11, fra[0], 5460, 480, 2280, "Representante_");
  const char* siNo[2] = {"Si_", "No_"};
  // Checks 2 and 3 form one pair and 0 and 1 another; chk_Click finds the partner from the index
  // alone, so a pair must start on an even number.
  for (int i = 2; i < 4; ++i) {
    chk[i] = Add<f::CheckBox>("chk", i, fra[0]);
    chk[i]->Move(5460 + (i - 2) * 1080, 735, 1000, 270);
    chk[i]->setCaption(siNo[i - 2]);
  }
  // Hidden box that carries the answer of checks 2 and 3 as text; box 10 does the same for checks
  // 0 and 1.
  caja(11, fra[0], 7320, 720, 360)->setVisible(false);
  etiqueta(3, fra[0], 120, 1080, 3800, "Provincia_");
  caja(2, fra[0], 120, 1320, 540);
  cmdL[0] = Add<f::CommandButton>("cmdL", 0, fra[0]);
  cmdL[0]->Move(690, 1320, 330, 300);
  cmdL[0]->setCaption("...");
  cmdL[0]->setFontName("Small Fonts");
  cmdL[0]->setFontSize(6.75);
  cmdL[0]->setTabStop(false);
  txtD[0] = Add<f::TextBox>("txtD", 0, fra[0]);
  txtD[0]->Move(1080, 1320, 3240, 300);
  txtD[0]->setBorderStyle(0);
  txtD[0]->setBackColor(kAmarilloClaro);
  txtD[0]->setTabStop(false);
  etiqueta(4, fra[0], 4560, 1080, 2000, "Ejercicio Devengo_");
  caja(3, fra[0], 4560, 1320, 900);
  fra[2] = Add<f::Frame>("fra", 2, picFijo[0]);
  fra[2]->Move(120, 2340, 7860, 1860);
  etiqueta(9, fra[2], 3480, 180, 1800, "Desde_")->setAlignment(f::vbCenter);
  etiqueta(10, fra[2], 5520, 180, 1800, "Hasta_")->setAlignment(f::vbCenter);
  const char* rangos[3] = {"Base Retenciones o ingresos a cuenta_", "Retenciones o ingresos a cuenta_", "%Retenciones_"};
  // Each row takes label 5+i, lower bound 4+i and upper bound 7+i. The last row, i = 2, has label
  // 7 with boxes 6 and 9, at a top of 450 + 660 = 1110.
  for (int i = 0; i < 3; ++i) {
    etiqueta(5 + i, fra[2], 120, 480 + i * 330, 3300, rangos[i]);
    caja(4 + i, fra[2], 3480, 450 + i * 330, 1800);
    caja(7 + i, fra[2], 5520, 450 + i * 330, 1800);
  }
  etiqueta(8, fra[2], 120, 1470, 1500, "Modalidad_");
  const char* modalidades[2] = {"Dinerario_", "En Especie_"};
  for (int i = 0; i < 2; ++i) {
    chk[i] = Add<f::CheckBox>("chk", i, fra[2]);
    chk[i]->Move(1680 + i * 1800, 1455, 1700, 270);
    chk[i]->setCaption(modalidades[i]);
  }
  caja(10, fra[2], 7320, 1440, 360)->setVisible(false);
  // The buttons, on the right edge.
  const char* botones[5] = {"Buscar Ahora_", "Imprimir_", "Salir_", "Vaciar Campos_", "Ordenar por ..._"};
  // Tops are given by button index, not from top to bottom: on screen the order is 0, 3, 4, 1, 2,
  // which the tab order below repeats.
  const long arriba[5] = {120, 1380, 3780, 540, 960};
  for (int i = 0; i < 5; ++i) {
    cmd[i] = Add<f::CommandButton>("cmd", i);
    cmd[i]->Move(8220, arriba[i], 1260, 375);
    cmd[i]->setCaption(botones[i]);
    // The index is captured by value because the handler runs long after the loop variable is
    // gone.
    cmd[i]->Click = [this, i] { cmd_Click(i); };
  }
  cmd[1]->setEnabled(false);
  // The result and the status line along the bottom.
  Lis[0] = Add<f::ModelListView>("Lis", 0);
  Lis[0]->Move(0, 4320, 9480, 2340);
  Lis[0]->ColumnClick = [this](int c) { Lis_ColumnClick(c); };
  // The name "pic" is what makes Resize move this strip with the bottom edge.
  pic[1] = Add<f::PictureBox>("pic", 1);
  pic[1]->Move(0, 6720, 9480, 330);
  pic[1]->setBorderStyle(1);
  // VaciarCampos blanks this label by its name; other labels keep their captions.
  lblEstado[0] = Add<f::Label>("lblEstado", 0, pic[1]);
  lblEstado[0]->Move(60, 30, 9300, 240);
  lblEstado[0]->setAutoSize(true);
  lblEstado[0]->setCaption("");

  // Connected only now because the handlers use the list, the status label and the buttons, which
  // must exist by then.
  Cbo[0]->Click = [this] { Cbo_Click(); };
  for (int i = 0; i < 4; ++i) chk[i]->Click = [this, i] { chk_Click(i); };
  for (int i = 0; i < 12; ++i) {
    txt[i]->Change = [this, i] { txt_Change(i); };
    txt[i]->LostFocus = [this, i] { txt_LostFocus(i); };
  }
  cmdL[0]->Click = [this] { cmdL_Click(); };
  int tab = 0;
  Cbo[0]->setTabIndex(tab++);
  txt[0]->setTabIndex(tab++);
  for (int i : {1, 2, 3}) txt[i]->setTabIndex(tab++);
  for (int i : {2, 3}) chk[i]->setTabIndex(tab++);
  // Goes across each range, lower bound then upper, instead of down the columns.
  for (int i : {4, 7, 5, 8, 6, 9}) txt[i]->setTabIndex(tab++);
  for (int i : {0, 1}) chk[i]->setTabIndex(tab++);
  for (int i : {0, 3, 4, 1, 2}) cmd[i]->setTabIndex(tab++);
}

F_CONSULTA_PER::~F_CONSULTA_PER() = default;

// Makes booDesarrollo readable by name and leaves every other name to the base form.
bool F_CONSULTA_PER::GetProperty(std::string_view name, f::Value& out, const std::vector<f::Value>& args) const {
  if (f::SameName(name, "booDesarrollo")) {
    out = booDesarrollo;
    return true;
  }
  return Form::GetProperty(name, out, args);
}

void F_CONSULTA_PER::Form_Load() {
  const std::string titulo = "Carga del formulario";
  bool fallo = false;
  booActivo = true;
  booListaCargada_ = false;
  Paso(titulo, fallo, [&] {
    if (auto* d = Pantallas().Definicion(kPantalla)) d->booInicializarPantalla(*this, strIdioma, false);
  });
  Paso(titulo, fallo, [&] { Pantallas().InicializarInterfaz(*this, Objetos(), kPantalla, strIdioma); });
  Paso("Cargar Combos", fallo, [&] {
    // Fills the combo with names and colNifDeclarantes_ with the matching identifiers, row for
    // row; Cbo_Click depends on the two staying aligned.
    objConsultas_->booCargarCombo(*Cbo[0], "SELECT C020_NOMBRE, C010_NIF FROM LST01", &colNifDeclarantes_);
  });
  // From here on a change in a box counts as an edit.
  booCargandoPantalla_ = false;
  IgnorarFallos([&] { txtD[0]->setEnabled(false); });
  Paso(titulo, fallo, [&] {
    clsConsultas& c = *objConsultas_;
    c.strIdioma = strIdioma;
    c.booApaisado = true;
    c.booLetraGrande = true;
    // The query's name depends on the language: "E" takes the _EUS one, any other value the _CAS
    // one.
    c.strConsultaDatos = strIdioma == "E" ? "CONSULTA_PER_EUS" : "CONSULTA_PER_CAS";
    // The payment's number: one a recipient row.
    c.strClaveConsulta = "NUM_PERCEPCION";
    c.StrFicheroINI = strNombrePrograma() + ".INI";
    c.strTituloImpreso = Trim(Mensaje("LIS", 1, strIdioma));
    c.strTituloNumRegs = Trim(Mensaje("LIS", 2, strIdioma));
  });
  // The query reads its own connections, shared and read-only.
  Paso(titulo, fallo, [&] {
    // The connection stays local until it has opened, so a failed open never reaches
    // objConsultas_. In SQLite a negative cache_size counts KiB, so -65536 allows 64 MiB.
    auto bd = std::make_unique<db::Database>();
    if (!bd->open(strBDEscritura, false, true)) Lanzar(bd->lastError().description);
    // A query joins every recipient to its person: with the pages of a large database kept in
    // memory it reads them once, not once per recipient; read through a mapping of the file
    // where that can be, a page costs the same however large the database grows.
    bd->execute("PRAGMA cache_size = -65536");
    bd->mapForReading();
    objConsultas_->DtbEscritura = std::move(bd);
  });
  Paso(titulo, fallo, [&] {
    auto bd = std::make_unique<db::Database>();
    if (!bd->open(strBDLectura, false, true)) Lanzar(bd->lastError().description);
    objConsultas_->DtbLectura = std::move(bd);
  });
  // Comes last because the settings and connections above have to be in place first.
  if (!objConsultas_->booInicializar(*this, *Lis[0]))
    MsgBox("Error en la inicialización de la pantalla de consultas", f::vbCritical, Caption());
}

void F_CONSULTA_PER::Form_Resize() {
  IgnorarFallos([&] { objConsultas_->Resize(*this); });
}

void F_CONSULTA_PER::Form_KeyPress(int& KeyAscii) {
  IgnorarFallos([&] {
    // Enter (13) is passed on as a Tab, which moves to the next box.
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_CONSULTA_PER::Form_QueryUnload(int& Cancel, int) {
  // A query still reading its rows finishes first.
  if (objConsultas_->booCargando()) Cancel = 1;
}

void F_CONSULTA_PER::Form_Unload(int&) { booActivo = false; }

void F_CONSULTA_PER::Cbo_Click() {
  IgnorarFallos([&] {
    // ListIndex counts from 0 and the collection from 1, so the first row reads item 1. No entry,
    // or the identifier already shown, changes nothing, and the current result stays valid.
    const std::string* nif = colNifDeclarantes_.Item(Cbo[0]->ListIndex() + 1);
    if (!nif || *nif == txt[0]->Text()) return;
    txt[0]->setText(*nif);
    cmd[1]->setEnabled(false);
  });
}

// Ticking a check disables its partner and writes its code to the hidden box; unticking frees the
// partner and blanks the box. With language "E", ticking check 3 puts "EZ" in box 11 and disables
// check 2.
void F_CONSULTA_PER::chk_Click(int index) {
  bool fallo = false;
  Paso("chk_click", fallo, [&] {
    // Flipping the lowest bit pairs 0 with 1 and 2 with 3.
    const int pareja = index ^ 1;
    ctlTextBox* oculta = index < 2 ? txt[10] : txt[11];
    std::string valor;
    switch (index) {
      case 0: valor = "1"; break;
      case 1: valor = "2"; break;
      case 2: valor = strIdioma == "E" ? "BAI" : "SI"; break;
      default: valor = strIdioma == "E" ? "EZ" : "NO"; break;
    }
    const bool marcado = chk[index]->Value() == f::vbChecked;
    chk[pareja]->setEnabled(!marcado);
    oculta->setText(marcado ? valor : std::string());
  });
}

void F_CONSULTA_PER::txt_Change(int index) {
  bool fallo = false;
  Paso("txt_change", fallo, [&] {
    if (!booCargandoPantalla_) {
      booModificado_ = true;
      // A blank province code clears its description at once. Otherwise EnteroDeCaja is called
      // only for the error it raises, on "4x" for example, and its result is dropped.
      if (index == 2) {
        const std::string t = Trim(txt[2]->Text());
        if (t.empty()) txtD[0]->setText("");
        else EnteroDeCaja(t);
      }
    }
  });
  Paso("txt_change", fallo, [&] {
    // Ignores booCargandoPantalla_, so a change made by the program also puts the loaded list out
    // of date. It is a step apart from the number check, which can throw.
    if (booListaCargada_) {
      booListaCargada_ = false;
      Lis[0]->setBackColor(kAmarilloClaro);
    }
    lblEstado[0]->setCaption("");
    cmd[1]->setEnabled(false);
  });
}

// Only box 2 has a code to resolve, and the returns in the first block leave that block alone: the
// normalising at the end applies to every box.
void F_CONSULTA_PER::txt_LostFocus(int index) {
  IgnorarFallos([&] {
    if (index != 2) return;
    const std::string t = Trim(txt[2]->Text());
    if (t.empty()) {
      txtD[0]->setText("");
      return;
    }
    // Val gives 0 for text without a leading number, such as "ABC", and for "0" itself. The list
    // is then offered without pulling the focus back to the box the user is leaving.
    if (sys::Val(t) == 0) {
      booSinEnfocar_ = true;
      ElegirProvincia();
    }
    std::int32_t codigo = 0;
    // Reads the box again, since the list may have just filled it. Text that is not a whole number
    // leaves codigo at 0.
    IgnorarFallos([&] { codigo = EnteroDeCaja(txt[2]->Text()); });
    std::string descripcion;
    booBuscarDescripcion(descripcion, "PROVINCIAS", strIdioma, codigo);
    if (!Trim(descripcion).empty()) {
      char b[16];
      // Pads the code to two digits: 7 is shown as "07".
      std::snprintf(b, sizeof b, "%02d", codigo);
      txt[2]->setText(b);
      txtD[0]->setText(descripcion);
    } else {
      txt[2]->setText("");
      txtD[0]->setText("");
      ElegirProvincia();
    }
  });
  IgnorarFallos([&] {
    if (booModificado_) Normalizar();
  });
}

// Sends the screen's values into a fresh record and writes them back, so the boxes show them as
// the screen manager formats them. The record is local and is dropped at the end.
void F_CONSULTA_PER::Normalizar() {
  kelt_objects::colObjetos datos;
  kelt_objects::ValoresObjeto registro;
  objConsultas_->booNUEVO("CONSULTA_PER", registro);
  datos.Add(std::move(registro), "CONSULTA_PER");
  bool fallo = false;
  Paso("PAN->MEM", fallo, [&] {
    if (auto* i = Pantallas().Interfaz(kPantalla)) i->booPAN_MEM(*this, datos, Objetos(), strIdioma);
  });
  // Raised only around the write back. If it stayed up, txt_Change would stop noting edits and
  // checking the province code.
  booCargandoPantalla_ = true;
  Paso("MEM->PAN", fallo, [&] {
    if (auto* i = Pantallas().Interfaz(kPantalla)) i->booMEM_PAN(*this, datos, Objetos(), strIdioma);
  });
  booCargandoPantalla_ = false;
}

void F_CONSULTA_PER::cmdL_Click() { ElegirProvincia(); }

void F_CONSULTA_PER::ElegirProvincia() {
  bool fallo = false;
  Paso("Cmdl_click", fallo, [&] {
    const dovanic_storage::ListaCodigos* lista =
        Globales().colListas ? Globales().colListas->Item("PROVINCIAS") : nullptr;
    if (!lista) LanzarError(sys::err::kSubscript);
    std::string codigo, descripcion;
    const std::string titulo = Mensaje("PAN", 29, strIdioma);
    // A false result leaves both the code and the description as they were.
    if (!Pantallas().booDesplegarListaDescripciones(*lista, strIdioma, codigo, descripcion, titulo, 0, 0, true, {}, {}))
      return;
    f::Object* caja = nullptr;
    // The code box is found through the screen's definition of PRO_COD, not by its index.
    if (!Pantallas().booObtenerReferenciaControl(*this, kPantalla, "CONSULTA_PER", "PRO_COD", caja) || !caja) return;
    txtD[0]->setText(descripcion);
    caja->SetProperty("Text", codigo);
    caja->SetProperty("strCodigo", codigo);
    if (!booSinEnfocar_)
      if (auto* c = dynamic_cast<f::Control*>(caja)) c->SetFocus();
  });
  // Outside the step, so the early returns above still reach it; the request not to take the focus
  // holds for one call only.
  booSinEnfocar_ = false;
}

void F_CONSULTA_PER::cmd_Click(int index) {
  bool fallo = false;
  Paso("cmd_click", fallo, [&] {
    clsConsultas& c = *objConsultas_;
    switch (index) {
      case 0:
        booListaCargada_ = true;
        c.booCargarListView(*this, *Lis[0], -1, true);
        Lis[0]->setBackColor(kBlanco);
        break;
      case 1:
        // Rebuilt for each print because it includes the declarant's identifier and name as they
        // stand now.
        c.strTituloImpreso = Trim(Mensaje("PAN", 50, strIdioma)) + " " + Trim(txt[0]->Text()) + " " + Cbo[0]->Text();
        c.strTituloModelo = Trim(Mensaje("PAN", 62, strIdioma));
        c.strTituloNumRegs = Trim(Mensaje("LIS", 2, strIdioma));
        c.booImprimirListView(*this, *Lis[0]);
        break;
      case 2:
        Unload();
        break;
      case 3:
        c.VaciarCampos(*this, *Lis[0]);
        cmd[1]->setEnabled(false);
        Lis[0]->setBackColor(kAmarilloClaro);
        break;
      case 4:
        // Passes the same last two arguments as the search button, so accepting a new order loads
        // the list the way a search does.
        c.OrdenarPor(*this, *Lis[0], -1, true);
        break;
      default:
        break;
    }
  });
}

void F_CONSULTA_PER::Lis_ColumnClick(int column) {
  // The column counts from 1, as OrdenarList expects.
  IgnorarFallos([&] { objConsultas_->OrdenarList(*this, *Lis[0], static_cast<std::int16_t>(column)); });
}

}  // namespace relva
