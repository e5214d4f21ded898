/*
 * Answers small questions for the forms and the import: whether a record exists, how many there
 * are, what a code means, how a name should be written. Database lookups go through the shared
 * objBDEscritura and read their rows by position, while code searches walk the lists held in
 * Globales. Most failures come back as false, zero or an empty text, so a caller often can't tell
 * a failed query from one without rows.
 */
#include "relva_shell/lookups.h"

#include "kestro_general/valnif.h"
#include "relva/database/sqltext.h"
#include "relva/forms/control.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"

namespace relva {

using kelt_objects::Filas;
using kelt_objects::SentenciaSQL;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {

// A SELECT whose one "?" takes the text as a bound parameter; the shown text carries the literal.
SentenciaSQL ConParametro(const std::string& sql, const std::string& valor) {
  // For "[NIF] = ?" and the value 123, strParametrizada keeps the "?" and strSQL shows the quoted
  // 123 in its place. The SQL must contain a "?", as both cuts depend on its position.
  SentenciaSQL s;
  s.clase = SentenciaSQL::Select;
  s.strParametrizada = sql;
  std::string literal = db::SqlLiteral(valor, db::LiteralKind::Text).value_or("''");
  s.strSQL = sql.substr(0, sql.find('?')) + literal + sql.substr(sql.find('?') + 1);
  s.parametros.push_back({kelt_objects::ParametroSQL::Texto, valor});
  return s;
}

// Cleared before the database is checked, so callers that ignore the result see zero rows, not
// those of an earlier query, when there is no database.
bool Consultar(const SentenciaSQL& s, Filas& filas) {
  filas.Clear();
  auto* bd = Globales().objBDEscritura.get();
  return bd && bd->booRecuperarDatosSQL(s, filas, false);
}

bool Consultar(const std::string& sql, Filas& filas) {
  filas.Clear();
  auto* bd = Globales().objBDEscritura.get();
  return bd && bd->booRecuperarDatosSQL(sql, filas, false);
}

// Rows and columns count from 1. The pointer leads into the rows, so use it only while filas lives
// unchanged.
const std::string* Valor(const Filas& filas, std::size_t fila, std::size_t columna) {
  const kelt_objects::Fila* f = filas.Item(fila);
  return f ? f->Item(columna) : nullptr;
}

}  // namespace

// A query that can't run also gives false, so false isn't proof that the NIF is absent.
bool booExisteDeclarante(const std::string& strNIF) {
  Filas filas;
  Consultar(ConParametro("SELECT [NIF] FROM [DECLARANTE] WHERE [NIF] = ?", strNIF), filas);
  return filas.Count() > 0;
}

bool booExistePerceptor(const std::string& strNIF) {
  Filas filas;
  Consultar(ConParametro("SELECT [NIFDECL_PERC] FROM [PERCEPTOR] WHERE [NIFDECL_PERC] = ?", strNIF), filas);
  return filas.Count() > 0;
}

// A row alone isn't enough: NIF_PRES in the first row must hold text.
bool booExistePresentador() {
  Filas filas;
  Consultar(std::string("SELECT NIF_PRES FROM PRESENTADOR"), filas);
  const std::string* v = Valor(filas, 1, 1);
  return v && !v->empty();
}

std::int32_t lngNumeroDeclarantes() {
  Filas filas;
  if (!Consultar(std::string("SELECT COUNT(NIF) FROM DECLARANTE"), filas)) return 0;
  const std::string* v = Valor(filas, 1, 1);
  return v ? static_cast<std::int32_t>(sys::Val(*v)) : 0;
}

// The local shared_ptr keeps the component alive while its window is shown. The data is loaded
// into datos first and then handed to that window.
void MostrarDatosPresentador(const std::string& strIdioma) {
  std::shared_ptr<IRegistros> registros = ComponentesPrograma().registros;
  if (!registros) return;
  colObjetos datos;
  registros->booPresentadorBAS_MEM(datos);
  registros->MostrarVentanaPresentador(strIdioma, datos);
  forms::DoEvents();
}

// Generates the SELECT, runs only the first statement and loads only the first row into colDatos.
// False means that no statement was generated, the query failed or no row matched.
bool booRecuperarDatosConexion(const std::string& strConexion, colObjetos& colDatos,
                               kelt_sql::clsGestorConexSQL& objGestorConexSQL,
                               const kelt_objects::clsgestorObjetos& objGestorObjetos) {
  kelt_objects::ListaSentencias sql;
  if (!objGestorConexSQL.booGenerarSELECT(strConexion, colDatos, objGestorObjetos, sql) || sql.Empty()) return false;
  Filas filas;
  if (!Consultar(*sql.Item(1), filas) || filas.Empty()) return false;
  objGestorConexSQL.booBAS_MEM(strConexion, *filas.Item(1), colDatos, objGestorObjetos);
  return true;
}

std::string varObtenerMensaje(const std::string& strObjeto, std::int32_t lngCodigo, const std::string& strIdioma) {
  auto* mensajes = Globales().objGestorMensajes.get();
  if (!mensajes) {
    forms::MsgBox("El gestor de mensajes no está cargado.", forms::vbInformation, "Obtener Mensaje");
    return {};
  }
  return mensajes->strMensaje(strObjeto, lngCodigo, strIdioma);
}

// True needs both a stored name and a "yes" from the user. The row stays in colFilas even after a
// "no", so callers must go by the result. Column 2 is NOMBRE, so the order of the SELECT list
// matters.
bool booRecuperarDatosPersona(const std::string& strNIF, const std::string& strTitulo, const std::string& strIdioma,
                              Filas& colFilas) {
  Consultar(ConParametro("SELECT [NIF], [NOMBRE], [SIGLAS], [VIA], [NUMERO], [LETRA], [ESCALERA], [PISO], [MANO], "
                         "[PRO_DES], [MUN_DES], [COD_POS] FROM [PERSONAS] WHERE [NIF] = ?",
                         strNIF),
            colFilas);
  const std::string* nombre = Valor(colFilas, 1, 2);
  if (!nombre || Trim(*nombre).empty()) return false;
  return forms::MsgBox(varObtenerMensaje("CLS", 5, strIdioma), forms::vbYesNo | forms::vbInformation, strTitulo) ==
         forms::vbYes;
}

// With a natural person's NIF, "uno,  dos." becomes "UNO DOS": comma and full stop turn into
// blanks, runs of blanks shrink to one and the end is cut. Other valid NIFs keep their punctuation
// but lose repeated blanks. With an invalid NIF the name is only trimmed and put in capitals.
std::string strFormatearNombre(const std::string& strNombre, const std::string& strNIF) {
  // Trimmed and mapped in one copy, which the collapsing below then rewrites in place: a name is
  // formatted for every record imported.
  std::string_view v = strNombre;
  const std::size_t b = v.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::string nombre = UCase(v.substr(b, v.find_last_not_of(' ') - b + 1));
  if (nombre.empty()) return nombre;
  kestro_general::clsValNIF val;
  val.strValor(strNIF);
  if (!val.booVal_Correcto()) return nombre;
  const bool fisica = val.booPF();
  std::size_t n = 0;
  for (char c : nombre) {
    if (fisica && (c == ',' || c == '.')) c = ' ';
    if (c == ' ' && n > 0 && nombre[n - 1] == ' ') continue;
    // n never runs ahead of the character being read, so writing into the same string can't
    // overwrite unread text.
    nombre[n++] = c;
  }
  // Only a natural person's first character can have become a blank; the end may be one too.
  while (n > 0 && nombre[n - 1] == ' ') --n;
  nombre.resize(n);
  if (!nombre.empty() && nombre.front() == ' ') nombre.erase(0, 1);
  return nombre;
}

namespace {
// Shows the message itself when the list is missing, so callers just return false.
const dovanic_storage::ListaCodigos* Lista(const std::string& nombre, const char* titulo) {
  auto* listas = Globales().colListas.get();
  const dovanic_storage::ListaCodigos* l = listas ? listas->Item(UCase(Trim(nombre))) : nullptr;
  if (!l) forms::MsgBox(sys::ErrorDescription(sys::err::kInvalidCall, nombre), forms::vbInformation, titulo);
  return l;
}
}  // namespace

// Completes typed text from the first description that begins with it: "ma" becomes "MADRID" if
// that entry comes first. Without a match the field keeps the typed text in capitals and the
// result is still true; only a missing list gives false.
bool booBuscarCampo(forms::Control& txtCampo, const std::string& strLista, const std::string& strIdioma) {
  const char* columna = strIdioma == "E" ? "DES_EUS" : "DES_CAS";
  forms::Value v;
  txtCampo.GetProperty("Text", v);
  std::string texto = UCase(Trim(v.ToText()));
  txtCampo.SetProperty("Text", texto);
  if (texto.empty()) return true;
  const dovanic_storage::ListaCodigos* lista = Lista(strLista, "booBuscarCampo");
  if (!lista) return false;
  std::size_t n = sys::Len(texto);
  for (const kelt_objects::Fila& fila : *lista) {
    const std::string* des = fila.Item(columna);
    if (!des) continue;
    std::string d = Trim(*des);
    if (UCase(sys::Left(d, n)) == texto) {
      txtCampo.SetProperty("Text", UCase(d));
      break;
    }
  }
  return true;
}

// True doesn't mean found: for code 0 or an unknown code strDescripcion keeps what the caller put
// in it. Codes are compared as text, so 7 matches "7" but not "07".
bool booBuscarDescripcion(std::string& strDescripcion, const std::string& strLista, const std::string& strIdioma,
                          std::int32_t lngCodigo) {
  const char* columna = strIdioma == "E" ? "DES_EUS" : "DES_CAS";
  // Leaves before the list is fetched, so code 0 never brings up the missing-list message.
  if (lngCodigo == 0) return true;
  const dovanic_storage::ListaCodigos* lista = Lista(strLista, "booBuscarDescripcion");
  if (!lista) return false;
  std::string codigo = std::to_string(lngCodigo);
  for (const kelt_objects::Fila& fila : *lista) {
    const std::string *c = fila.Item("CODIGO"), *des = fila.Item(columna);
    if (c && des && UCase(Trim(*c)) == codigo) {
      strDescripcion = UCase(Trim(*des));
      break;
    }
  }
  return true;
}

}  // namespace relva
