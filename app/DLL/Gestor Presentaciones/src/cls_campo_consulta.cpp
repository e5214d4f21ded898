#include "kelt_filing/cls_campo_consulta.h"

#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/cls_ges_presentacion.h"
#include "kelt_filing/xgl_str.h"
#include "relva/database/database.h"
#include "relva/database/sqltext.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

using relva::sys::Trim;
using relva::sys::UCase;

namespace {

void Informar(int numero, const std::string& titulo) {
  relva::forms::MsgBox(relva::sys::ErrorDescription(numero), relva::forms::vbInformation, titulo);
}

// Reads the fields of one configuration row. A missing field is the run-time error of a missing
// key, and a number that does not fit its type an overflow: each is shown under the title, the
// row counts as failed, and the reading goes on with the next field.
class Lector {
 public:
  Lector(const FilaBAS& fila, const char* titulo) : fila_(fila), titulo_(titulo) {}
  bool ok() const { return ok_; }
  void Fallo(int numero) {
    Informar(numero, titulo_);
    ok_ = false;
  }
  // The field as stored; nullopt (after the box) when it is missing.
  std::optional<std::string> Campo(const char* campo) {
    if (const std::string* v = fila_.Item(campo)) return *v;
    Fallo(relva::sys::err::kInvalidCall);
    return std::nullopt;
  }
  std::string Texto(const char* campo) { return Campo(campo).value_or(std::string()); }
  std::string Clave(const char* campo) { return UCase(Trim(Texto(campo))); }
  bool Si(const char* campo) { return Clave(campo) == "S"; }
  template <class N>
  void Numero(const char* campo, N& destino, std::optional<N> (*leer)(const std::string&)) {
    if (std::optional<std::string> t = Campo(campo)) {
      if (std::optional<N> n = leer(*t)) destino = *n;
      else Fallo(relva::sys::err::kOverflow);
    }
  }

 private:
  const FilaBAS& fila_;
  const char* titulo_;
  bool ok_ = true;
};

// A plain number as the filter rule reads one: an optional sign, digits with at most one
// decimal point, and at least one digit. Given in the form the literal function writes (no
// "+", a digit on each side of the point), so that the number keeps its value.
std::optional<std::string> NumeroLlano(const std::string& v) {
  std::size_t i = 0;
  std::string signo;
  if (i < v.size() && (v[i] == '+' || v[i] == '-')) {
    if (v[i] == '-') signo = "-";
    ++i;
  }
  std::string entero, decimales;
  bool punto = false;
  for (; i < v.size(); ++i) {
    char c = v[i];
    if (c >= '0' && c <= '9') (punto ? decimales : entero) += c;
    else if (c == '.' && !punto) punto = true;
    else return std::nullopt;
  }
  if (entero.empty() && decimales.empty()) return std::nullopt;
  std::string n = signo + (entero.empty() ? "0" : entero);
  if (!decimales.empty()) n += "." + decimales;
  return n;
}

}  // namespace

std::optional<std::int32_t> LeerEntero32(const std::string& texto) { return relva::sys::CLng(relva::sys::Val(texto)); }
std::optional<std::int16_t> LeerEntero16(const std::string& texto) { return relva::sys::CInt(relva::sys::Val(texto)); }

// ------------------------------------------------------------------ columns

bool clsCampoConsulta::booCargar(const FilaBAS& p_Valores) {
  Lector l(p_Valores, "Cargar Valores de Campo");
  const bool cas = objGesPresentacion && objGesPresentacion->strIdioma == "C";
  strNombre = l.Clave("CAMPO");
  strTipo = l.Clave("TIPO");
  l.Numero("LONGITUD", lngLongitud, &LeerEntero32);
  strAlinecion = l.Clave("ALINEACION");
  strDescripcion = l.Texto(cas ? "DES_CAS" : "DES_EUS");
  booVisible = l.Si("VISIBLE");
  booOrdenable = l.Si("ORDENABLE");
  l.Numero("ORDEN_INICIAL", intOrdenInicial, &LeerEntero16);
  strValorSeleccion.clear();
  strCampoTablaCas = l.Clave("CAMPO_TABLA_CAS");
  strCampoTablaEus = l.Clave("CAMPO_TABLA_EUS");
  if (strCampoTablaCas.empty()) strCampoTablaCas = strNombre;
  if (strCampoTablaEus.empty()) strCampoTablaEus = strCampoTablaCas;
  strTitulo = l.Texto(cas ? "TIT_CAS" : "TIT_EUS");
  strFormateo = l.Clave("FORMATEO");
  if (!booVisible) strAlinecion = "I";
  return l.ok();
}

const std::string& clsCampoConsulta::strCampoTabla() const {
  return objGesPresentacion && objGesPresentacion->strIdioma == "C" ? strCampoTablaCas : strCampoTablaEus;
}

std::string clsCampoConsulta::strValorSQL() const {
  std::string v = Trim(strValorSeleccion);
  if (v.empty()) return "NULL";
  if (strTipo != "STR")
    if (std::optional<std::string> n = NumeroLlano(v))
      if (auto lit = relva::db::SqlLiteral(*n, relva::db::LiteralKind::Number)) return *lit;
  auto lit = relva::db::SqlLiteral(v, relva::db::LiteralKind::Text);
  return lit ? *lit : std::string();
}

std::int32_t clsCampoConsulta::lngColAlignment() const {
  if (strAlinecion == "C") return 2;
  if (strAlinecion == "D") return 1;
  return 0;
}

std::string clsCampoConsulta::strValorFormateado(const std::string& p_strValor) const {
  if (lngLongitud <= 0) return {};
  return varJustificarAlfanumerico(p_strValor, strAlinecion, lngLongitud);
}

// ------------------------------------------------------------------ combos

bool clsComboConsulta::booCargar(const FilaBAS& p_Valores) {
  Lector l(p_Valores, "Cargar Valores de Combo");
  const bool cas = objGesPresentacion && objGesPresentacion->strIdioma == "C";
  strNombre = l.Clave("NOMBRE");
  strDescripcion = l.Texto(cas ? "DES_CAS" : "DES_EUS");
  // The columns are keys of the manager's columns, compared without regard to case.
  auto columna = [&](const char* campo) -> std::shared_ptr<clsCampoConsulta> {
    std::optional<std::string> clave = l.Campo(campo);
    if (!clave) return nullptr;
    const std::shared_ptr<clsCampoConsulta>* c =
        objGesPresentacion ? objGesPresentacion->colCampos.Item(*clave) : nullptr;
    if (!c) {
      l.Fallo(relva::sys::err::kInvalidCall);
      return nullptr;
    }
    return *c;
  };
  objCampoCodigo = columna("CAMPO_CODIGO");
  objCampoDescripcion = columna("CAMPO_DESCRIPCION");
  booOpcionTodos = l.Si("OPCION_TODOS");
  l.Numero("ANCHURA", lngAnchura, &LeerEntero32);
  return l.ok();
}

void clsComboConsulta::CargarValores() {
  colValores.Clear();
  if (!objGesPresentacion || !objCampoCodigo || !objCampoDescripcion || !objGesPresentacion->dtbW()) {
    Informar(91, "Cargar");
  } else {
    // Column and query names come from the definitions, never from a user.
    const std::string& codigo = objCampoCodigo->strCampoTabla();
    const std::string sql = "SELECT DISTINCT " + codigo + "," + objCampoDescripcion->strCampoTabla() + " FROM " +
                            objGesPresentacion->strConsulta + " ORDER BY " + codigo;
    booBAS_CargarColeccion(*objGesPresentacion->dtbW(), colValores, sql, 0);
  }
  if (booOpcionTodos) {
    if (colValores.Empty()) colValores.Add(FilaBAS());
    else colValores.AddBefore(FilaBAS(), 1);
  }
}

void clsComboConsulta::CargarComboBox(relva::forms::ComboBox& p_Cbo) {
  if (!objCampoCodigo || !objCampoDescripcion) {
    Informar(91, "Cargar Combo Box");
    return;
  }
  p_Cbo.setToolTipText(objCampoDescripcion->strDescripcion);
  p_Cbo.Clear();
  const std::string& codigo = objCampoCodigo->strCampoTabla();
  const std::string& descripcion = objCampoDescripcion->strCampoTabla();
  const std::string actual = UCase(Trim(objCampoCodigo->strValorSeleccion));
  int elegido = -1;
  for (const FilaBAS& e : colValores) {
    bool seleccionado;
    if (e.Empty()) {
      std::string todos = objGesPresentacion ? objGesPresentacion->objGestorMensajes().strMensaje("(TODOS)") : "";
      p_Cbo.AddItem(todos);
      seleccionado = actual.empty();
    } else {
      const std::string* d = e.Item(descripcion);
      const std::string* c = e.Item(codigo);
      p_Cbo.AddItem(d ? *d : std::string());
      seleccionado = c && UCase(Trim(*c)) == actual;
    }
    if (seleccionado) elegido = p_Cbo.NewIndex();
  }
  // Of several matches the last one stays selected.
  if (elegido >= 0) p_Cbo.setListIndex(elegido);
}

void clsComboConsulta::lngValorSeleccionado(std::int32_t p_lngIndice) {
  if (!objCampoCodigo) {
    Informar(91, "Property let Valor Seleccionado");
    return;
  }
  std::string valor;
  if (p_lngIndice >= 0) {
    const FilaBAS* e = colValores.Item(static_cast<long long>(p_lngIndice) + 1);
    if (!e) {
      Informar(relva::sys::err::kSubscript, "Property let Valor Seleccionado");
      return;
    }
    if (!e->Empty()) {
      const std::string* c = e->Item(objCampoCodigo->strCampoTabla());
      if (c) valor = *c;
    }
  }
  objCampoCodigo->strValorSeleccion = valor;
}

}  // namespace kelt_filing
