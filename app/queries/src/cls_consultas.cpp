// The query engine's definitions and set-up: reading and checking the selection and output
// fields of the screen, numbering the list columns, the orderable fields, the saved sort order,
// the result list's columns, and the declarant combo.

#include <cmath>

#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_filing/b_utilidades_comun.h"
#include "relva/database/sqltext.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/modelview.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/programa.h"

namespace relva {

using forms::MsgBox;
using sys::Trim;
using sys::UCase;

// ---------------------------------------------------------------- shared helpers

void Lanzar(const std::string& texto) { throw FalloConsulta(texto); }
void LanzarError(int numero) { throw FalloConsulta(sys::ErrorDescription(numero)); }

// Runs one step of an operation and turns a std::exception into an information box, so the caller
// goes on with its next step. The flag is only ever set, never cleared: after several steps it
// tells whether at least one failed.
void Paso(const std::string& titulo, bool& fallo, const std::function<void()>& paso) {
  try {
    paso();
  } catch (const std::exception& e) {
    fallo = true;
    MsgBox(e.what(), forms::vbInformation, titulo);
  }
}

// For steps whose failure has no consequence worth a box. What the step did before it threw stays
// done; an assignment whose right side threw leaves its target as it was.
void IgnorarFallos(const std::function<void()>& paso) {
  try {
    paso();
  } catch (const std::exception&) {
  }
}

// The controls of an array share one name and differ by Index, so callers pick the box they want
// from this result. The pointers are borrowed from the form.
std::vector<forms::Control*> ControlesLlamados(forms::Form& f, std::string_view nombre) {
  std::vector<forms::Control*> r;
  for (forms::Control* c : f.Controls())
    if (sys::EqualsNoCase(c->Name(), nombre)) r.push_back(c);
  return r;
}

// A control without a Text property reads as empty, the same as an empty box.
std::string TextoControl(const forms::Control& c) {
  forms::Value v;
  return c.GetProperty("Text", v) ? v.ToText() : std::string();
}

bool PonerTexto(forms::Control& c, const std::string& texto) { return c.SetProperty("Text", texto); }

// A name and index that the form does not have are passed over silently, here and in Habilitar.
void PonerCaption(forms::Form& f, const std::string& nombre, int indice, const std::string& texto) {
  if (forms::Control* c = f.Find(nombre, indice)) c->SetProperty("Caption", texto);
}

void Habilitar(forms::Form& f, const std::string& nombre, int indice, bool habilitado) {
  if (forms::Control* c = f.Find(nombre, indice)) c->setEnabled(habilitado);
}

// Throws when the database is not open, so that inside Paso the user gets a message instead of a
// null pointer being followed. Globales keeps the ownership.
dovanic_storage::clsInterfazAlmacDAO36& BDLectura() {
  if (!Globales().objBDLectura) Lanzar("No está abierta la base de datos de definiciones.");
  return *Globales().objBDLectura;
}

dovanic_storage::clsInterfazAlmacDAO36& BDEscritura() {
  if (!Globales().objBDEscritura) Lanzar("No está abierta la base de datos de escritura.");
  return *Globales().objBDEscritura;
}

std::string Mensaje(const std::string& grupo, std::int32_t numero, const std::string& idioma) {
  return varObtenerMensaje(grupo, numero, idioma);
}

// Reads a whole number from a definition or INI text and throws if it cannot. A blank or
// non-numeric text is a type mismatch, reported with its column and text; a number outside 16
// bits, such as "40000", is an overflow.
std::int32_t EnteroDefinicion(const std::string& texto, const char* columna) {
  std::string t = Trim(texto);
  std::optional<Currency> c = t.empty() ? std::nullopt : Currency::Parse(t);
  if (!c) Lanzar(sys::ErrorDescription(sys::err::kTypeMismatch) + " (" + columna + " '" + t + "')");
  std::optional<std::int16_t> n = sys::CInt(c->ToDouble());
  if (!n) LanzarError(sys::err::kOverflow);
  return *n;
}

ElementoOrden NuevoElementoOrden(const std::string& campo, const std::string& tipo) {
  ElementoOrden e;
  e.Add(campo, "CAMPO");
  e.Add(tipo, "TIPO_ORDEN");
  return e;
}

// Blanks around either name are ignored as well as case: " base" and "BASE" are the same column.
bool booMismoCampo(const std::string& p_strCampo, const std::string& p_strColumna) {
  return sys::EqualsNoCase(Trim(p_strCampo), Trim(p_strColumna));
}

IControlConsultas::~IControlConsultas() = default;

// ---------------------------------------------------------------- the engine

clsConsultas::clsConsultas() = default;

// Each close has its own guard: a failure closing the first database must not skip the second, and
// no exception may leave a destructor.
clsConsultas::~clsConsultas() {
  IgnorarFallos([&] {
    if (DtbEscritura) DtbEscritura->close();
  });
  IgnorarFallos([&] {
    if (DtbLectura) DtbLectura->close();
  });
}

namespace {

// Positions are 1-based, as in the salida and seleccion constants. A missing value gives a
// reference to a static empty string, so the result is valid either way and callers treat missing
// and blank alike.
const std::string& Item(const Fila& f, int posicion) {
  static const std::string vacio;
  const std::string* v = f.Item(posicion);
  return v ? *v : vacio;
}

bool EnBlanco(const std::string& s) { return Trim(s).empty(); }

}  // namespace

// The key has the form that step 3 of booInicializar gives the rows (index 7 is "K_7"), so the
// answer is meaningful only after that step.
bool clsConsultas::booExisteCampoSeleccion(std::int32_t p_intIndice) const {
  return colCamposSeleccion.Exists("K_" + std::to_string(p_intIndice));
}

// Rebuilds salida_ from colCamposSalida, with titles in the current language (Basque for "E",
// Castilian otherwise). It reads "COL_LIS", so the list columns must be numbered first, and a
// later change of language or definitions does not reach salida_ until it runs again.
void clsConsultas::PrepararDefiniciones() {
  salida_.clear();
  for (std::size_t i = 1; i <= colCamposSalida.Count(); ++i) {
    const Fila& f = *colCamposSalida.Item(i);
    DefSalida d;
    d.posicion = static_cast<int>(i);
    d.nombre = Trim(Item(f, salida::NOMBRE_BD));
    bool vasco = strIdioma == "E";
    d.titulo = Item(f, vasco ? salida::DES_EUS : salida::DES_CAS);
    d.tituloAbreviado = Item(f, vasco ? salida::DES_EUS_ABR : salida::DES_CAS_ABR);
    d.alineacion = UCase(Trim(Item(f, salida::ALINEACION)));
    d.tipoTexto = Item(f, salida::TIPO_DATO);
    d.tipo = consultas::TipoDe(d.tipoTexto);
    // TOTALIZAR and INVISIBLE are marks: whatever text is not blank switches them on, even "0" or
    // "N".
    d.totalizar = !EnBlanco(Item(f, salida::TOTALIZAR));
    d.invisible = !EnBlanco(Item(f, salida::INVISIBLE));
    const std::string* col = f.Item("COL_LIS");
    d.columna = col ? std::atoi(col->c_str()) : 0;
    // The two widths are read separately, so one that is unreadable keeps its initial value
    // without losing the other or the field.
    IgnorarFallos([&] { d.longitud = EnteroDefinicion(Item(f, salida::LONGITUD), "LONGITUD"); });
    IgnorarFallos([&] { d.anchoImpreso = EnteroDefinicion(Item(f, salida::ANCHURA_IMP), "ANCHURA_IMP"); });
    salida_.push_back(std::move(d));
  }
}

// Steps 2 to 7 build on each other and stop at the first failure. The sort-order steps run
// regardless, but a failure in them also keeps the list columns from being set up and makes the
// answer false.
bool clsConsultas::booInicializar(forms::Form& p_Form, forms::ModelListView& p_objListView) {
  const std::string titulo = "Inicializar";
  bool fallo = false;
  // Set before everything else: it selects the definition rows in steps 2 and 4 and names the INI
  // section of the saved order.
  strNombrePantalla_ = p_Form.Name();
  // 1. The window's size now: nothing shrinks below it.
  Paso(titulo, fallo, [&] {
    intAltoMinimo_ = intAltoAnterior_ = p_Form.Height();
    intAnchoMinimo_ = intAnchoAnterior_ = p_Form.Width();
  });
  // 2. The selection fields, keyed by column name; an unreadable table was reported by the storage.
  Paso(titulo, fallo, [&] {
    kelt_objects::SentenciaSQL s;
    s.clase = kelt_objects::SentenciaSQL::Select;
    // The statement is handed over in two forms, with a parameter and with the name as a literal;
    // a change to one must be made in the other.
    s.strParametrizada =
        "SELECT NOMBRE_BD, DESCRIPCION, TIPO_DATO_BD, INDICE, ESPECIAL, OPERADOR FROM CONSULTA_CAMPOS_SELECCION "
        "WHERE NOMBRE_PANTALLA = ?";
    s.strSQL = "SELECT NOMBRE_BD, DESCRIPCION, TIPO_DATO_BD, INDICE, ESPECIAL, OPERADOR FROM CONSULTA_CAMPOS_SELECCION "
               "WHERE NOMBRE_PANTALLA = " +
               db::SqlLiteral(strNombrePantalla_, db::LiteralKind::Text).value_or("''");
    s.parametros.push_back({kelt_objects::ParametroSQL::Texto, strNombrePantalla_});
    colCamposSeleccion.Clear();
    BDLectura().booRecuperarDatosSQL(s, colCamposSeleccion, true);
  });
  // 3. Keyed by box index.
  if (!fallo)
    Paso(titulo, fallo, [&] {
      // The new collection is built aside and moved in at the end, so a bad or repeated INDICE
      // leaves the rows as they were read. Two rows with INDICE 3 would both ask for the key
      // "K_3", and a refused Add ends the step.
      Filas porIndice;
      for (std::size_t i = 1; i <= colCamposSeleccion.Count(); ++i) {
        const Fila& f = *colCamposSeleccion.Item(i);
        std::int32_t indice = EnteroDefinicion(Item(f, seleccion::INDICE), "INDICE");
        auto st = porIndice.Add(f, "K_" + std::to_string(indice));
        if (!st) LanzarError(st.Number());
      }
      colCamposSeleccion = std::move(porIndice);
    });
  // 4. The output fields in ORDEN order, by position.
  if (!fallo)
    Paso(titulo, fallo, [&] {
      kelt_objects::SentenciaSQL s;
      s.clase = kelt_objects::SentenciaSQL::Select;
      const std::string campos =
          "SELECT NOMBRE_BD, DES_CAS, DES_CAS_ABR, DES_EUS, DES_EUS_ABR, ALINEACION, LONGITUD, TIPO_DATO, ANCHURA_PAN, "
          "ANCHURA_IMP, TOTALIZAR, INVISIBLE, ORDEN FROM CONSULTA_CAMPOS_SALIDA WHERE NOMBRE_PANTALLA = ";
      s.strParametrizada = campos + "? ORDER BY ORDEN";
      s.strSQL = campos + db::SqlLiteral(strNombrePantalla_, db::LiteralKind::Text).value_or("''") + " ORDER BY ORDEN";
      s.parametros.push_back({kelt_objects::ParametroSQL::Texto, strNombrePantalla_});
      colCamposSalida.Clear();
      BDLectura().booRecuperarDatosSQL(s, colCamposSalida, false);
    });
  // 5. The list columns: the visible fields numbered 1, 2, ... in order; the others 0.
  if (!fallo)
    Paso(titulo, fallo, [&] {
      // With a visible, an invisible and another visible field the numbers are 1, 0 and 2.
      // "COL_LIS" goes after the selected columns, so the salida positions still hold.
      int contador = 1;
      for (std::size_t i = 1; i <= colCamposSalida.Count(); ++i) {
        Fila& f = *colCamposSalida.Item(i);
        if (f.Exists("COL_LIS")) f.Remove("COL_LIS");
        if (EnBlanco(Item(f, salida::INVISIBLE))) f.Add(std::to_string(contador++), "COL_LIS");
        else f.Add("0", "COL_LIS");
      }
      // Must follow the numbering above, which it copies into each definition.
      PrepararDefiniciones();
    });
  // 6. The screen's own boxes are hidden outside development.
  if (!fallo)
    Paso(titulo, fallo, [&] {
      forms::Value desarrollo;
      // A screen that lacks the property counts as not in development, so its special boxes are
      // hidden.
      bool enDesarrollo = p_Form.GetProperty("booDesarrollo", desarrollo) && desarrollo.Bool(false);
      if (enDesarrollo) return;
      for (std::size_t i = 1; i <= colCamposSeleccion.Count(); ++i) {
        const Fila& f = *colCamposSeleccion.Item(i);
        // Only fields with a mark in ESPECIAL are hidden. Their boxes remain on the form, where
        // booComprobarCampos still finds them.
        if (EnBlanco(Item(f, seleccion::ESPECIAL))) continue;
        std::int32_t indice = EnteroDefinicion(Item(f, seleccion::INDICE), "INDICE");
        for (forms::Control* c : ControlesLlamados(p_Form, "txt"))
          if (c->Index() == indice) c->setVisible(false);
      }
    });
  // 7.
  if (!fallo && !booComprobarCampos(p_Form)) fallo = true;
  // 8, 9: always.
  Paso(titulo, fallo, [&] { ObtenerCamposOrdenarPor(); });
  Paso(titulo, fallo, [&] { LeerOrdenINI(); });
  // 10.
  if (!fallo) Paso(titulo, fallo, [&] { ConfigurarListView(p_Form, p_objListView); });
  return !fallo;
}

// Appends the saved fields to colOrden_ in priority order, without checking that they are columns
// of the query. A count that is no number throws, which booInicializar reports; a count of 0 adds
// nothing.
void clsConsultas::LeerOrdenINI() {
  const std::string seccion = "Consultas_" + strNombrePantalla_;
  const std::string carpeta = strCarpetaPrograma();
  std::string numero = kelt_filing::strLeerINI_Ruta(carpeta, StrFicheroINI, seccion, "NumeroCampos", "0");
  std::int32_t n = EnteroDefinicion(numero, "NumeroCampos");
  for (std::int32_t i = 1; i <= n; ++i) {
    std::string campo = kelt_filing::strLeerINI_Ruta(carpeta, StrFicheroINI, seccion, "Campo_" + std::to_string(i), "0");
    std::string tipo = kelt_filing::strLeerINI_Ruta(carpeta, StrFicheroINI, seccion, "Orden_" + std::to_string(i), "0");
    colOrden_.Add(NuevoElementoOrden(campo, tipo));
  }
}

// Uses the same section and key names as LeerOrdenINI; the two must change together. When the
// order shrinks from three fields to one, Campo_2 and Campo_3 are not rewritten, but the new count
// keeps them from being read.
void clsConsultas::GrabarOrdenINI() {
  const std::string seccion = "Consultas_" + strNombrePantalla_;
  const std::string carpeta = strCarpetaPrograma();
  kelt_filing::GrabarINI_Ruta(carpeta, StrFicheroINI, seccion, "NumeroCampos", std::to_string(colOrden_.Count()));
  for (std::size_t i = 1; i <= colOrden_.Count(); ++i) {
    const ElementoOrden& e = *colOrden_.Item(i);
    const std::string* campo = e.Item("CAMPO");
    const std::string* tipo = e.Item("TIPO_ORDEN");
    kelt_filing::GrabarINI_Ruta(carpeta, StrFicheroINI, seccion, "Campo_" + std::to_string(i), campo ? *campo : "");
    kelt_filing::GrabarINI_Ruta(carpeta, StrFicheroINI, seccion, "Orden_" + std::to_string(i), tipo ? *tipo : "");
  }
}

// Offers the visible output fields only, in ORDEN order, each with its column name and its full
// title. The titles follow strIdioma at the time of the call; a language other than "C" or "E"
// gives items without "DESCRIPCION".
void clsConsultas::ObtenerCamposOrdenarPor() {
  colCamposOrdenables_.Clear();
  for (std::size_t i = 1; i <= colCamposSalida.Count(); ++i) {
    const Fila& f = *colCamposSalida.Item(i);
    if (!EnBlanco(Item(f, salida::INVISIBLE))) continue;
    Fila campo;
    campo.Add(Item(f, salida::NOMBRE_BD), "CAMPO");
    if (strIdioma == "C") campo.Add(Item(f, salida::DES_CAS), "DESCRIPCION");
    else if (strIdioma == "E") campo.Add(Item(f, salida::DES_EUS), "DESCRIPCION");
    colCamposOrdenables_.Add(std::move(campo));
  }
}

// Probes the source by reading one row. The name is checked first because it goes between square
// brackets, which a "]" inside it would end. Whatever exception occurs, the user sees the same
// message naming the table.
bool clsConsultas::booExisteTablaConsulta() {
  bool existe = false;
  try {
    if (!consultas::IdentificadorValido(strConsultaDatos))
      Lanzar(sys::ErrorDescription(db::err::kNoSuchTable, strConsultaDatos));
    Filas filas;
    existe = BDEscritura().booRecuperarDatosSQL("SELECT * FROM [" + strConsultaDatos + "] LIMIT 1", filas, false);
  } catch (const std::exception&) {
    MsgBox("No existe la tabla " + UCase(strConsultaDatos) + " en la Base de Datos de escritura", forms::vbExclamation,
           "Existe Tabla");
    existe = false;
  }
  return existe;
}

bool clsConsultas::booComprobarCampos(forms::Form& p_Form) {
  const std::string titulo = "Comprobar Campos";
  bool bien = true;
  try {
    // Comes first so that a missing source is reported as such and not as an error in the field
    // definitions.
    if (!booExisteTablaConsulta()) return false;
    // Joins the names into a column list, "NOMBRE, BASE" or "[NOMBRE], [BASE]". One invalid name
    // makes the whole result empty, which the callers below take as a failed definition.
    auto lista = [&](const Filas& filas, int posicion, bool corchetes) {
      std::string r;
      for (std::size_t i = 1; i <= filas.Count(); ++i) {
        const std::string nombre = Trim(Item(*filas.Item(i), posicion));
        if (!consultas::IdentificadorValido(nombre)) return std::string();
        if (!r.empty()) r += ", ";
        r += corchetes ? "[" + nombre + "]" : nombre;
      }
      return r;
    };
    // Without fields there is no column list to select, so the probe is skipped and the check goes
    // on.
    if (colCamposSeleccion.Count() > 0) {
      // Names written bare here must still be plain names: anything else fails the check.
      std::string campos = lista(colCamposSeleccion, seleccion::NOMBRE_BD, false);
      bool simples = !campos.empty();
      for (char c : campos)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ',' || c == ' ')) simples = false;
      Filas filas;
      if (!simples || !BDEscritura().booRecuperarDatosSQL(
                          "SELECT " + campos + " FROM [" + strConsultaDatos + "] LIMIT 1", filas, false)) {
        MsgBox("Error en la definición de los Campos de Selección o de Acceso a la Base de Datos", forms::vbExclamation,
               titulo);
        return false;
      }
    }
    if (colCamposSalida.Count() > 0) {
      std::string campos = lista(colCamposSalida, salida::NOMBRE_BD, true);
      Filas filas;
      if (campos.empty() || !BDEscritura().booRecuperarDatosSQL(
                                "SELECT " + campos + " FROM [" + strConsultaDatos + "] LIMIT 1", filas, false)) {
        MsgBox("Error en la definición de los Campos de Salida o de Acceso a la Base de Datos", forms::vbExclamation,
               titulo);
        return false;
      }
    }
    const std::vector<forms::Control*> cajas = ControlesLlamados(p_Form, "txt");
    for (std::size_t i = 1; i <= colCamposSeleccion.Count(); ++i) {
      const std::string indice = Trim(Item(*colCamposSeleccion.Item(i), seleccion::INDICE));
      bool hay = false;
      // The index is compared as text, so INDICE has to be written the way std::to_string writes
      // it: "3" matches box 3, "03" does not.
      for (forms::Control* c : cajas)
        if (std::to_string(c->Index()) == indice) hay = true;
      if (!hay) {
        MsgBox("No existe el TextBox de índice " + indice, forms::vbExclamation, titulo);
        // Goes on after a missing box, so that one run reports them all.
        bien = false;
      }
    }
  } catch (const std::exception&) {
    // Ends the check without a box; booInicializar takes the false as a failed set-up.
    return false;
  }
  return bien;
}

// Replaces the list's columns with the visible output fields, in the order of their "COL_LIS"
// numbers. The failure flag is local: a column that fails gets its box, the rest are still added,
// and booInicializar's answer does not change.
void clsConsultas::ConfigurarListView(forms::Form& p_Form, forms::ModelListView& p_objListView) {
  const std::string titulo = "Configurar List View";
  bool fallo = false;
  Paso(titulo, fallo, [&] {
    p_objListView.setFullRowSelect(true);
    p_objListView.setGridLines(true);
    p_objListView.setHideSelection(false);
  });
  Paso(titulo, fallo, [&] { p_objListView.ClearColumns(); });
  // Declared outside the loop on purpose of the chain below: a field whose ALINEACION is not "I",
  // "D" or "C" takes the alignment of the visible field before it. After a "D" field, a blank one
  // is right-aligned too.
  int alineacion = forms::lvwColumnLeft;
  for (const DefSalida& d : salida_) {
    if (d.invisible) continue;
    Paso(titulo, fallo, [&] {
      if (d.posicion == 1) alineacion = forms::lvwColumnLeft;
      else if (d.alineacion == "I") alineacion = forms::lvwColumnLeft;
      else if (d.alineacion == "D") alineacion = forms::lvwColumnRight;
      else if (d.alineacion == "C") alineacion = forms::lvwColumnCenter;
      const std::string& ancho = Item(*colCamposSalida.Item(d.posicion), salida::ANCHURA_PAN);
      // A blank ANCHURA_PAN makes the column as wide as its title in the form's font; otherwise
      // the definition must be a whole number or the column is not added.
      long anchura = EnBlanco(ancho) ? p_Form.TextWidth(Trim(d.titulo)) : EnteroDefinicion(ancho, "ANCHURA_PAN");
      p_objListView.AddColumn(d.titulo, anchura, alineacion);
    });
  }
}

// Adds to what the combo and the auxiliary collection already hold, and both grow together, so
// with both empty at the start, list index 0 goes with auxiliary item 1.
bool clsConsultas::booCargarCombo(forms::ComboBox& p_objComboBox, const std::string& p_strSQL,
                                  sys::Collection<std::string>* p_colValoresAuxiliares) {
  const std::string titulo = "Cargar Combo";
  bool fallo = false;
  Filas filas;
  Paso(titulo, fallo, [&] { BDEscritura().booRecuperarDatosSQL(p_strSQL, filas, false); });
  Paso(titulo, fallo, [&] {
    for (std::size_t i = 1; i <= filas.Count(); ++i) {
      const Fila& f = *filas.Item(i);
      p_objComboBox.AddItem(Item(f, 1));
      if (p_colValoresAuxiliares) p_colValoresAuxiliares->Add(Item(f, 2));
    }
  });
  Paso(titulo, fallo, [&] {
    // An empty combo counts as a failure, since there is no first entry to select. After a failed
    // query this can bring a second box.
    if (p_objComboBox.ListCount() == 0) LanzarError(sys::err::kInvalidCall);
    p_objComboBox.setListIndex(0);
  });
  return !fallo;
}

// The object is cleared before the manager is looked for, so a failure there leaves it empty and
// not with its former values. The answer is false only when something threw.
bool clsConsultas::booNUEVO(const std::string& p_strOBJConsulta, kelt_objects::ValoresObjeto& p_Objeto) {
  bool fallo = false;
  Paso("Perceptor NUEVO", fallo, [&] {
    p_Objeto.Clear();
    if (!Globales().objGestorObjetos) Lanzar("No está cargado el gestor de objetos.");
    Globales().objGestorObjetos->booCrearObjeto(p_strOBJConsulta, p_Objeto);
  });
  return !fallo;
}

// A total that comes without a type is treated as an amount, "IMP"; a type already set is kept.
void clsConsultas::CompletarTotalesAdicionales(Totales& p_colTotales) {
  for (Total& t : p_colTotales) {
    try {
      if (!t.TIPO) t.TIPO = "IMP";
    } catch (const std::exception& e) {
      MsgBox(e.what(), forms::vbInformation, "Completar Totales Adicionales");
    }
  }
}

// The large type narrows the line only in landscape, from 170 to 152; in portrait the width is 70
// with either type.
int clsConsultas::intAnchoLinea() const {
  if (booApaisado) return booLetraGrande ? 152 : 170;
  return 70;
}

}  // namespace relva
