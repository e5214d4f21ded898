/*
 * Builds the temporary program folder a shell test runs in, and reads and writes its files,
 * databases and INI keys for the checks. The constructor points the environment variables and the
 * shell at the folder, CargarGestores fills the shell's globals from its databases, and the
 * destructor undoes both. That state belongs to the whole process, so two environments must not be
 * alive at once.
 */
#include "entorno.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "relva/system/ini.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

namespace fs = std::filesystem;

namespace prueba {

Entorno::Entorno(bool copiar) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char plantilla[] = "/tmp/relva_shell_XXXXXX";
  raiz = mkdtemp(plantilla);
  programa = raiz / "programa";
  windows = raiz / "windows";
  tmp = raiz / "tmp";
  home = raiz / "home";
  for (const fs::path& p : {programa, windows, tmp, home}) fs::create_directories(p);
  setenv("WINDIR", windows.c_str(), 1);
  setenv("TMPDIR", tmp.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  if (copiar) {
    const fs::path origen = RELVA_INSTALL_DIR;
    for (const char* f : {"RelvaR05.MDB", "RelvaW05.MDB", "RelvaN05.MDB", "Vesk", "escudo.svg"})
      fs::copy_file(origen / f, programa / f);
    fs::copy(origen / "_html", programa / "_html", fs::copy_options::recursive);
    // copy_file does not create parent folders, so they have to exist first.
    fs::create_directories(programa / "MODIMP" / "_PRN");
    fs::copy_file(origen / "MODIMP" / "_PRN" / "F_ENT.TXT", programa / "MODIMP" / "_PRN" / "F_ENT.TXT");
  }
  relva::EstablecerPrograma(programa.string(), "Relva_2005");
}

Entorno::~Entorno() {
  // The window goes first, then the globals, and the folder last, once the shell has let go of its
  // databases.
  if (relva::VentanaPrincipal() && relva::VentanaPrincipal()->Loaded()) relva::VentanaPrincipal()->Unload();
  relva::DestruirVentanaPrincipal();
  relva::LiberarObjetosGlobales();
  relva::EstablecerPrograma("", "");
  // With an error code remove_all does not throw; an exception leaving a destructor would end the
  // test program.
  std::error_code ec;
  fs::remove_all(raiz, ec);
  unsetenv("WINDIR");
  unsetenv("TMPDIR");
  unsetenv("HOME");
}

void Entorno::EscribirIni(const std::string& texto) const { Escribir(Ini(), texto); }

void Entorno::YaInstalado() const {
  EscribirIni("[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=\r\n");
}

// A failed ASSERT only leaves this function: the test goes on with the later managers not loaded.
void Entorno::CargarGestores() const {
  relva::ObjetosGlobales& g = relva::Globales();
  g.strCarpetaTrabajo = programa.string();
  g.objBDLectura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  ASSERT_TRUE(g.objBDLectura->booConectar(P("RelvaR05.MDB"), false, true));
  g.objBDEscritura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  ASSERT_TRUE(g.objBDEscritura->booConectar(P("RelvaW05.MDB"), false, false));
  g.objGestorMensajes = std::make_unique<kelt_messages::clsGestorMensajes>();
  ASSERT_TRUE(g.objGestorMensajes->booInicializar(P("RelvaR05.MDB"), "CON", "CON"));
  g.objGestorPantallas = std::make_unique<kelt_screens::clsGestorPantallas>();
  // Reads through objBDLectura, which must be connected by now.
  ASSERT_TRUE(g.objGestorPantallas->booCargarGestorPantallas(*g.objBDLectura));
  g.colListas = std::make_unique<dovanic_storage::colListas>();
  ASSERT_TRUE(relva::booCargarListas());
}

void Escribir(const std::string& ruta, const std::string& bytes) {
  // Binary mode keeps CR LF as given; the temporary stream closes here, so the bytes are readable
  // on return.
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

// A missing file reads as "", just like an empty one.
std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Sql(const std::string& bd, const std::vector<std::string>& sentencias) {
  relva::db::Database d;
  ASSERT_TRUE(d.open(bd, false, false)) << bd << ": " << d.lastError().description;
  for (const std::string& s : sentencias) ASSERT_TRUE(d.execute(s)) << s << ": " << d.lastError().description;
}

// Rows (A, 1) and (B, Null) give "A|1\nB|NULL"; no rows give "". An error comes back as its
// description in angle brackets, so a failed comparison shows it.
std::string Filas(const std::string& bd, const std::string& consulta) {
  relva::db::Database d;
  if (!d.open(bd, false, true)) return "<" + d.lastError().description + ">";
  relva::db::Recordset rs;
  if (!d.openRecordset(consulta, rs)) return "<" + d.lastError().description + ">";
  std::string out;
  for (const auto& r : rs.rows()) {
    if (!out.empty()) out += "\n";
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? "|" : "") + (r[i].isNull() ? std::string("NULL") : r[i].text());
  }
  return out;
}

// "<ninguna>" tells a missing key from an empty one.
std::string Clave(const std::string& ini, const std::string& seccion, const std::string& clave) {
  return relva::sys::GetProfileString(ini, seccion, clave, "<ninguna>");
}

}  // namespace prueba
