/*
 * Gives a test its own copy of the program's data in a temporary folder, with file-based helpers
 * to change and query the database, and a document that stores through the real connections. The
 * constructor sets folders, environment and printer before the program starts, because start-up
 * works with them; the destructor shuts it down before deleting the folder. The test document
 * records the stores asked of it and can fail at a chosen one, so the dialogs can be checked for
 * order and for undoing.
 */
#include "entorno.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

#include "dovanic/cls_validaciones.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_messages/gestor_mensajes.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/database/database.h"
#include "relva/database/recordset.h"
#include "relva/print/printer.h"
#include "relva/system/vbstring.h"

namespace fs = std::filesystem;
using namespace dovanic;

namespace prueba {

Entorno::Entorno(bool iniciar) {
  std::string plantilla = (fs::temp_directory_path() / "dovanic-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer. The
  // unique name lets test runs go on side by side.
  raiz = ::mkdtemp(plantilla.data());
  programa = raiz / "programa";
  fs::create_directories(programa);
  fs::create_directories(raiz / "windows");
  fs::create_directories(raiz / "pdf");
  // The tests write to this copy, so the installed database stays as it was.
  fs::copy(fs::path(RELVA_INSTALL_DIR) / "_DA", programa / "_DA", fs::copy_options::recursive);
  EstablecerCarpetaBiblioteca(programa.string());
  ::setenv("WINDIR", (raiz / "windows").c_str(), 1);
  ::setenv("RELVA_PRINT_DIR", (raiz / "pdf").c_str(), 1);
  relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName);
  if (iniciar) {
    // Lives just for the start-up: a message box there is collected and fails the test with its
    // text.
    relva::forms::ScriptedResponder cajas;
    EXPECT_TRUE(booInicializar(false));
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
}

Entorno::~Entorno() {
  // The program is shut down before the folder with its database is removed. The error code keeps
  // a failed removal from throwing out of the destructor.
  Finalizar();
  EstablecerCarpetaBiblioteca("");
  std::error_code ec;
  fs::remove_all(raiz, ec);
}

void Entorno::Sql(const std::vector<std::string>& sentencias) const {
  relva::db::Database db;
  ASSERT_TRUE(db.open(BaseDatos(), false, false)) << db.lastError().description;
  // Stops at the first statement that fails; those before it stay executed.
  for (const std::string& s : sentencias) ASSERT_TRUE(db.execute(s)) << s << ": " << db.lastError().description;
}

std::string Entorno::Filas(const std::string& consulta) const {
  relva::db::Database db;
  // An error is returned as text and not raised, so the caller's comparison fails and shows the
  // reason.
  if (!db.open(BaseDatos(), false, true)) return "open: " + db.lastError().description;
  relva::db::Recordset rs;
  if (!db.openRecordset(consulta, rs)) return "query: " + db.lastError().description;
  std::string out;
  for (const auto& fila : rs.rows()) {
    std::string linea;
    for (std::size_t i = 0; i < fila.size(); ++i) {
      if (i) linea += "|";
      // NULL is written out, so it differs from an empty text: a row with 1, NULL and an empty
      // text gives "1|NULL|".
      linea += fila[i].isNull() ? std::string("NULL") : fila[i].text();
    }
    out += (out.empty() ? "" : "\n") + linea;
  }
  return out;
}

std::vector<std::string> Entorno::Pdfs() const {
  std::vector<std::pair<fs::file_time_type, std::string>> v;
  for (const auto& e : fs::directory_iterator(raiz / "pdf"))
    if (e.path().extension() == ".pdf") v.push_back({e.last_write_time(), e.path().string()});
  // Pairs compare by time and then by path, so the oldest PDF comes first and the newest last.
  std::sort(v.begin(), v.end());
  std::vector<std::string> out;
  for (auto& p : v) out.push_back(p.second);
  return out;
}

std::string Cajas(const relva::forms::ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

// Counts this process's open descriptors for a file through Linux's /proc. The links there hold
// full paths, so the path asked for is made canonical first. Descriptors whose link cannot be read
// are skipped.
int Abiertos(const std::string& ruta) {
  int n = 0;
  std::error_code ec;
  const fs::path buscada = fs::weakly_canonical(ruta, ec);
  for (const auto& e : fs::directory_iterator("/proc/self/fd", ec)) {
    fs::path destino = fs::read_symlink(e.path(), ec);
    if (!ec && destino == buscada) ++n;
  }
  return n;
}

// ------------------------------------------------------------------------ the test document

DocumentoPrueba::DocumentoPrueba(TipoDocumento tipo) : f_(FamiliaDe(tipo)) {}

bool DocumentoPrueba::booNuevo(ValoresObjeto& p_colDatos) {
  p_colDatos.Clear();
  Objetos().booCrearObjeto(f_.strObjeto, p_colDatos);
  return true;
}

bool DocumentoPrueba::booMEM_BAS(colObjetos& set, const std::string& idioma, const std::string& conexion, bool alta,
                                 bool tolerar) {
  // Noted before anything can fail, so `guardadas` lists attempts and not successes.
  guardadas.push_back(conexion);
  if (conexion == fallarEn) {
    relva::forms::MsgBox("Error de grabación en Base de Datos (prueba)", relva::forms::vbInformation, "MEM->BAS");
    return false;
  }
  // The key goes into the record before the SQL is generated from it.
  Asignar(f_.strObjeto, f_.Propiedad("SECUENCIA"), Variant(lngSecuencia), Registro(set, f_.strObjeto));
  kelt_objects::ListaSentencias sql;
  bool ok = alta ? Conexiones().booGenerarINSERT(conexion, set, Objetos(), sql)
                 : Conexiones().booGenerarUPDATE(conexion, set, Objetos(), sql);
  if (!ok || !sql.Item(1)) return false;
  ok = BD().booEjecutarSQL(*sql.Item(1), true, false);
  if (!ok && BD().booClaveDuplicada()) {
    if (!tolerar) relva::forms::MsgBox(Mensajes().strMensaje("CLS", 1, idioma), relva::forms::vbInformation, "QRM");
    // A duplicate key counts as success when tolerated, so a person already stored can be used
    // again; otherwise it is reported and the store fails.
    ok = tolerar;
  }
  if (ok && tolerar) booPrimeraVez = false;
  return ok;
}

bool DocumentoPrueba::booBAS_MEM(colObjetos& set) {
  ValoresObjeto r;
  booNuevo(r);
  if (!set.Add(std::move(r), f_.strObjeto)) return false;
  Asignar(f_.strObjeto, f_.Propiedad("SECUENCIA"), Variant(lngSecuencia), Registro(set, f_.strObjeto));
  // Looks the record up again at each call, since the connections read in the loop below fill it
  // in between.
  auto blanco = [&](const std::string& p) {
    return relva::sys::Trim(strTexto(f_.strObjeto, p, Registro(set, f_.strObjeto))).empty();
  };
  for (const char* c : f_.strConexiones) {
    // The list of connections ends at the first null pointer.
    if (!c) break;
    const bool titular = std::string(c) == f_.strConexionTitular;
    const bool representante = std::string(c) == f_.strConexionRepresentante;
    // A blank NIF means there is no such person to read: loading ends there as a success, and the
    // connections listed after it are not read.
    if (titular && blanco(f_.PropiedadTitular("NIF"))) return true;
    if (representante && blanco(f_.PropiedadRepresentante("NIF"))) return true;
    if (!booRecuperarDatosConexion(c, set, Conexiones(), Objetos())) return false;
  }
  return true;
}

bool DocumentoPrueba::booValidar(const ValoresObjeto& r, const std::string& idioma, relva::forms::Form* frm,
                                 const std::string& pantalla) {
  return booValidarDocumento(f_, r, idioma, frm, pantalla);
}

void DocumentoPrueba::RecuperarDatosIdentificativos(const colObjetos& set, std::string& nif, std::string& nombre) {
  const ValoresObjeto* r = set.Item(f_.strObjeto);
  // Without the object in the set both outputs keep the caller's values.
  if (!r) return;
  nif = strTexto(f_.strObjeto, f_.PropiedadTitular("NIF"), *r);
  nombre = strTexto(f_.strObjeto, f_.PropiedadTitular("NOM"), *r);
}

void DocumentoPrueba::Tratar(colObjetos& set, const std::string& idioma) {
  ValoresObjeto& r = Registro(set, f_.strObjeto);
  // The period's description is derived from its code and the language, so it has to be worked out
  // again if either changes.
  Asignar(f_.strObjeto, f_.Propiedad("PER_DES"),
          Variant(strDescripcionPeriodo(strTexto(f_.strObjeto, f_.Propiedad("PERIODO"), r), idioma)), r);
}

relva::sys::Collection<std::string> Persona(const std::vector<std::pair<std::string, std::string>>& valores) {
  relva::sys::Collection<std::string> c;
  // Add takes the value first and the key second, the reverse of the pairs. `InicializarPersona`
  // runs after the given values are in.
  for (const auto& [k, v] : valores) c.Add(v, k);
  InicializarPersona(c);
  return c;
}

}  // namespace prueba
