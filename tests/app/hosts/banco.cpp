/*
 * Builds a complete program folder in a temporary place, points the environment and the program's
 * globals at it, and gives tests the means to fill its databases, drive its windows and read its
 * files. A Banco must exist before data are saved or a Gestor is made, since both work through the
 * globals its constructor loads. Data enter either through the program's own objects, with their
 * calculations, or straight into the tables by SQL. Gestor then yields the filing object whose
 * window ConVentana opens and closes. Environment and globals belong to the whole process, so two
 * Bancos must not live at once.
 */
#include "banco.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_filing/f_seleccion.h"
#include "kelt_objects/gestor_objetos.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/views.h"
#include "relva/system/ini.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

namespace prueba {
bool CargarGestores(const std::string& carpeta);
}

namespace anfitrion {

namespace rf = relva::forms;
using relva::sys::Variant;

// Eight digits with leading zeros and the control letter at position n mod 23 of the list. For
// 11111111 the remainder is 18, which gives "11111111H". Larger numbers keep only their last eight
// digits.
std::string Nif(std::uint32_t n) {
  static const char* kLetras = "TRWAGMYFPDXBNJZSQVHLCKE";
  char b[16];
  std::snprintf(b, sizeof b, "%08u", n % 100000000u);
  return std::string(b) + kLetras[(n % 100000000u) % 23];
}

std::string Cif(char letra, std::uint32_t n) {
  char b[16];
  std::snprintf(b, sizeof b, "%07u", n % 10000000u);
  int suma = 0;
  // Digits in even positions from zero are doubled and the digits of the result added, so 7 gives
  // 14 and then 5; the others count as they are. For 1000000 the sum is 2 and the control digit 10
  // - 2 = 8, so letter B gives "B10000008".
  for (int i = 0; i < 7; ++i) {
    int d = b[i] - '0';
    if (i % 2 == 0) {
      d *= 2;
      d = d / 10 + d % 10;
    }
    suma += d;
  }
  // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
  return std::string(1, letra) + b + static_cast<char>('0' + (10 - suma % 10) % 10);
}

namespace {

// The destructor unsets exactly these, so a variable newly set in the constructor has to be added
// here too.
const char* const kVariables[] = {"WINDIR", "TMPDIR", "HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "RELVA_PRINT_DIR",
                                  "LD_LIBRARY_PATH", "RELVA_MSGBOX_LOG"};

// A refused value is reported with its object and property and the test goes on, so one run shows
// every property that was not accepted.
void Poner(const std::string& objeto, const std::string& propiedad, Variant v, kelt_objects::ValoresObjeto& r) {
  if (!relva::Globales().objGestorObjetos->AsignarValor(objeto, propiedad, std::move(v), r))
    ADD_FAILURE() << objeto << "." << propiedad;
}
// A text that is no amount fails the test, but a default Currency is still returned so that the
// caller can continue.
Variant Importe(const std::string& t) {
  auto c = relva::sys::Currency::Parse(t);
  EXPECT_TRUE(c) << t;
  return Variant(c.value_or(relva::sys::Currency()));
}
Variant Entero(std::int32_t n) { return Variant(n); }
// The object manager creates the record, so it must be loaded already; Poner then fills in the
// properties.
kelt_objects::ValoresObjeto Nuevo(const std::string& objeto) {
  kelt_objects::ValoresObjeto r;
  EXPECT_TRUE(relva::Globales().objGestorObjetos->booCrearObjeto(objeto, r)) << objeto;
  return r;
}
// Only the codes 1, 20 and 48 have names of their own here; any other code gives MADRID.
std::string Provincia(int codigo) {
  return codigo == 1 ? "ALAVA" : codigo == 20 ? "OLDANEA" : codigo == 48 ? "BIZKAIA" : "MADRID";
}

}  // namespace

Banco::Banco(bool conModuloImpresion, const std::string& carpetaPrograma) {
  // A writable array and not a literal, because mkdtemp replaces the six X in place with the name
  // it created.
  char plantilla[] = "/tmp/relva_anfitriones_XXXXXX";
  raiz = ::mkdtemp(plantilla);
  programa = raiz / carpetaPrograma;
  fs::create_directories(programa / "MODIMP");
  for (const char* d : {"windows", "tmp", "home", "config", "estado", "pdf", "unidad"}) fs::create_directories(raiz / d);
  const fs::path instalado = RELVA_INSTALL_DIR;
  // The variables are set before the managers load and before the print module can be started, as
  // a child process inherits the environment of that moment.
  setenv("WINDIR", R("windows").c_str(), 1);
  setenv("TMPDIR", R("tmp").c_str(), 1);
  setenv("HOME", R("home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", R("config").c_str(), 1);
  setenv("XDG_STATE_HOME", R("estado").c_str(), 1);
  setenv("RELVA_PRINT_DIR", Impresos().c_str(), 1);
  // The print module runs from the test's program folder with the installation's libraries, and
  // unattended: its boxes are written to a file and answered with their default buttons.
  setenv("LD_LIBRARY_PATH", instalado.c_str(), 1);
  setenv("RELVA_MSGBOX_LOG", CajasModulo().c_str(), 1);
  // The databases are copied because tests write to them; the installed ones must stay as they
  // are.
  for (const char* f : {"RelvaR05.MDB", "RelvaW05.MDB"}) fs::copy_file(instalado / f, programa / f);
  fs::copy(instalado / "MODIMP" / "_PRN", programa / "MODIMP" / "_PRN", fs::copy_options::recursive);
  // _PRN is copied because UnidadPorDefecto rewrites a template in it. _WMF is only linked, so
  // nothing may be written through this path: it would change the installation.
  fs::create_directory_symlink(instalado / "MODIMP" / "_WMF", programa / "MODIMP" / "_WMF");
  // Without the module the folder has no Mirkan at all; a test can put a script in its place with
  // ModuloImpresion.
  if (conModuloImpresion) fs::copy_file(instalado / "MODIMP" / "Mirkan", programa / "MODIMP" / "Mirkan");
  relva::EstablecerPrograma(programa.string(), "Relva_2005");
  // Any box shown while loading counts as a failure, and its title and text are added to the
  // message.
  rf::ScriptedResponder cajas;
  EXPECT_TRUE(prueba::CargarGestores(programa.string())) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  host = std::make_shared<relva::ClsPresentacion>();
}

Banco::~Banco() {
  // The global objects are released first, so that nothing of the program is still using the files
  // when their folder is removed.
  relva::LiberarObjetosGlobales();
  relva::EstablecerPrograma("", "");
  // Setting this variable to any value, even an empty one, keeps the folder for a look after a
  // failed test.
  if (!std::getenv("RELVA_PRUEBA_CONSERVAR")) {
    std::error_code ec;
    // The form with an error code does not throw, which matters inside a destructor; a folder that
    // cannot be removed is simply left behind.
    fs::remove_all(raiz, ec);
  }
  for (const char* v : kVariables) unsetenv(v);
}

// The presenter goes through the same object and the same save as in the program, so its checks
// apply. What `p` does not give is filled with fixed contact and address data.
void Banco::GuardarPresentador(const Presentador& p) {
  rf::ScriptedResponder cajas;
  kelt_objects::ValoresObjeto r = Nuevo("PRESENTADOR");
  Poner("PRESENTADOR", "COD_PRESENTADOR", std::string("PRESENTADOR"), r);
  Poner("PRESENTADOR", "NIF", p.nif, r);
  Poner("PRESENTADOR", "NOMBRE", p.nombre, r);
  Poner("PRESENTADOR", "TIPO_CONTACTO", std::string("O"), r);
  Poner("PRESENTADOR", "NOMB_PERS", p.contacto, r);
  Poner("PRESENTADOR", "TELF_PERS", Entero(p.telefono), r);
  Poner("PRESENTADOR", "SIGLAS", std::string("AV"), r);
  Poner("PRESENTADOR", "VIA", std::string("GASTEIZ"), r);
  Poner("PRESENTADOR", "NUMERO", Entero(12), r);
  Poner("PRESENTADOR", "LETRA", std::string("B"), r);
  Poner("PRESENTADOR", "PISO", std::string("3"), r);
  Poner("PRESENTADOR", "MANO", std::string("D"), r);
  Poner("PRESENTADOR", "MUNICIPIO", std::string("VITORIA-GASTEIZ"), r);
  Poner("PRESENTADOR", "DESCPROV", std::string("ALAVA"), r);
  Poner("PRESENTADOR", "CODPROV", Entero(1), r);
  Poner("PRESENTADOR", "COD_POS", std::string("01008"), r);
  kelt_objects::colObjetos set;
  // The record is moved into the set because nothing uses it afterwards; the declarant below is
  // copied instead.
  set.Add(std::move(r), "PRESENTADOR");
  EXPECT_TRUE(relva::clsPresentador().booMEM_BAS(set, true, "C")) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// Saves in the order the data depend on each other: first the declarant, then each perceptor along
// with it, and last the summary, which needs the sum of what was withheld. The assertions return
// from this function alone, so a failure leaves the later steps undone while the caller goes on.
void Banco::GuardarDeclarante(const Declarante& d) {
  rf::ScriptedResponder cajas;
  kelt_objects::ValoresObjeto decl = Nuevo("DECLARANTE");
  Poner("DECLARANTE", "NIF", d.nif, decl);
  Poner("DECLARANTE", "NOMBRE", d.nombre, decl);
  Poner("DECLARANTE", "TIPO_CONTACTO", d.tipoContacto, decl);
  Poner("DECLARANTE", "NOMB_PERS", d.nombreContacto, decl);
  Poner("DECLARANTE", "TELF_PERS", Entero(d.telefono), decl);
  Poner("DECLARANTE", "SIGLAS", std::string("CL"), decl);
  Poner("DECLARANTE", "VIA", std::string("MAYOR"), decl);
  Poner("DECLARANTE", "NUMERO", Entero(5), decl);
  Poner("DECLARANTE", "PISO", std::string("2"), decl);
  Poner("DECLARANTE", "MANO", std::string("A"), decl);
  Poner("DECLARANTE", "MUNICIPIO", std::string("VITORIA-GASTEIZ"), decl);
  Poner("DECLARANTE", "DESCPROV", std::string("ALAVA"), decl);
  Poner("DECLARANTE", "CODPROV", Entero(1), decl);
  Poner("DECLARANTE", "COD_POS", std::string("01001"), decl);
  kelt_objects::colObjetos set;
  // Not moved: the same record is added again to the set of every perceptor and to that of the
  // summary.
  set.Add(decl, "DECLARANTE");
  ASSERT_TRUE(relva::clsDeclarante().booMEM_BAS(set, true, "C")) << d.nif << Cajas(cajas);

  relva::sys::Currency retenido;
  for (const Perceptor& p : d.perceptores) {
    kelt_objects::ValoresObjeto perc = Nuevo("PERCEPTOR");
    Poner("PERCEPTOR", "NIFPERC", p.nif, perc);
    Poner("PERCEPTOR", "NOMBRE_PERCEPTOR", p.nombre, perc);
    // An empty name means that nobody is represented: the code is then "0" and the three fields of
    // the represented person are left unset.
    Poner("PERCEPTOR", "COD_REPRESENTADO", std::string(p.representado.empty() ? "0" : "1"), perc);
    Poner("PERCEPTOR", "NUM_PERCEPCION", Entero(1), perc);
    Poner("PERCEPTOR", "CODPROV_PERC", Entero(p.provincia), perc);
    Poner("PERCEPTOR", "DESC_PROV_PERC", Provincia(p.provincia), perc);
    if (!p.representado.empty()) {
      Poner("PERCEPTOR", "NOMBRE_REPRESENTADO", p.representado, perc);
      Poner("PERCEPTOR", "CODPROV_REP", Entero(p.provinciaRepresentado), perc);
      Poner("PERCEPTOR", "DESC_PROV_REP", Provincia(p.provinciaRepresentado), perc);
    }
    Poner("PERCEPTOR", "MODALIDAD", Entero(p.modalidad), perc);
    Poner("PERCEPTOR", "BASERET", Importe(p.base), perc);
    Poner("PERCEPTOR", "PORCRET", Importe(p.porcentaje), perc);
    Poner("PERCEPTOR", "EJERDEV", Entero(p.ejerdev), perc);
    // The calculation fills RETINGR from the base and rate set above, so it must run before the
    // amount is read and before the record is saved.
    ASSERT_TRUE(relva::clsPerceptor().booCalcular(perc, "C"));
    const Variant* r = perc.Item("RETINGR");
    // Checked for presence and type first, since the next line dereferences the pointer and takes
    // the value as a Currency.
    ASSERT_TRUE(r && r->Get<relva::sys::Currency>());
    // The sum is kept as Currency, not as a floating number, so it matches the stored amounts
    // exactly; value() throws if the addition gives no result.
    retenido = retenido.Plus(*r->Get<relva::sys::Currency>()).value();
    kelt_objects::colObjetos sp;
    sp.Add(std::move(perc), "PERCEPTOR");
    sp.Add(decl, "DECLARANTE");
    ASSERT_TRUE(relva::clsPerceptor().booMEM_BAS(sp, true, "C")) << p.nif << Cajas(cajas);
  }

  // The return summary: what was withheld, paid in December, accepted once.
  kelt_objects::ValoresObjeto dec = Nuevo("DEC_180");
  // The whole amount withheld is placed in month 12. Calcular comes after it so that the figures
  // derived from the months include it.
  Poner("DEC_180", "IMP_RESUMEN_12", Variant(retenido), dec);
  relva::clsDeclaracion().Calcular(dec);
  Poner("DEC_180", "ACCESO", std::string(d.aceptada ? "S" : "N"), dec);
  // Amounts paid with form 115 too, as the return summary window answers for a return with amounts.
  Poner("DEC_180", "RETEN_115", std::string("S"), dec);
  kelt_objects::colObjetos sd;
  sd.Add(std::move(dec), "DEC_180");
  sd.Add(decl, "DECLARANTE");
  ASSERT_TRUE(relva::clsDeclaracion().booMEM_BAS(sd, false, "C")) << d.nif << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// One transaction on the program's write database is held open across all the saves and committed
// once at the end.
void Banco::GuardarDeclarantes(const std::vector<Declarante>& d) {
  relva::db::Database& bd = relva::Globales().objBDEscritura->Dtb();
  ASSERT_TRUE(bd.beginTrans());
  for (const Declarante& x : d) GuardarDeclarante(x);
  ASSERT_TRUE(bd.commitTrans()) << bd.lastError().description;
}

// Fills the tables by SQL, without the program's objects or their checks, so every derived column
// has to be worked out here. It suits large numbers of rows whose exact contents follow from the
// loop counters.
void Banco::GuardarDirecto(long declarantes, long perceptores) {
  relva::db::Database d;
  ASSERT_TRUE(d.open(Escritura(), false, false)) << d.lastError().description;
  ASSERT_TRUE(d.beginTrans());
  // Runs on across declarants, so no perceptor row repeats a number. It is raised before use, and
  // the first row therefore gets 2.
  long numero = 1;
  for (long i = 0; i < declarantes; ++i) {
    const std::string nif = Cif('B', 1000000u + static_cast<std::uint32_t>(i));
    ASSERT_TRUE(d.execute("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, MUN_DES, PRO_COD, PRO_DES, COD_POS) "
                          "VALUES (?, ?, 'CL', 'MAYOR', 5, 'VITORIA-GASTEIZ', 1, 'ALAVA', '01001')",
                          {nif, "CONSTRUCCIONES " + std::string(1, static_cast<char>('A' + i % 26)) + " SL"}))
        << d.lastError().description;
    ASSERT_TRUE(d.execute("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA, EJERCICIO, RETEN_115, "
                          "ACCESO) VALUES (?, 'O', 'LOPEZ MARTIN ANA', 945000001, 2005, 'S', 'S')",
                          {nif}));
    // Amounts are added up as whole cents and divided by 100.0 only when stored, so the total
    // gathers no rounding error.
    long long retenido = 0;
    for (long j = 0; j < perceptores; ++j) {
      // The number differs for every pair of i and j: with 10 perceptors per declarant, i = 2 and
      // j = 3 give 30000023.
      const std::string perc = Nif(30000000u + static_cast<std::uint32_t>(i * perceptores + j));
      // The base goes from 1000.00 up to 1999.00 and then starts again. For j = 5 it is 100500
      // cents, and 15 per cent of it is 15075, that is 150.75. Bases are whole units, so the
      // division by 100 leaves no remainder.
      const long long base = 100000 + 100 * (j % 1000);
      retenido += base * 15 / 100;
      // If the NIF already has a row in PERSONAS, that row stays and the insert does nothing.
      ASSERT_TRUE(d.execute("INSERT OR IGNORE INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES (?, 'GARCIA LOPEZ JUAN', 48, 'BIZKAIA')",
                            {perc}));
      ASSERT_TRUE(d.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, "
                            "BASERET, PORCRET, RETINGR, EJERDEV) VALUES (?, ?, 0, ?, 1, ?, 15, ?, 2005)",
                            {nif, perc, static_cast<long long>(++numero), base / 100.0, (base * 15 / 100) / 100.0}))
          << d.lastError().description;
    }
    // Only possible after the inner loop, when the sum is complete. December and the yearly total
    // get the same figure because no other month has an amount.
    ASSERT_TRUE(d.execute("UPDATE DECLARANTE SET IMP_RESUMEN_12 = ?, IMP_RESUMEN_TOTAL = ? WHERE NIF = ?",
                          {retenido / 100.0, retenido / 100.0, nif}));
  }
  ASSERT_TRUE(d.commitTrans()) << d.lastError().description;
}

// Uses a connection of its own and stops at the first statement that fails, with those before it
// already run.
void Banco::Sql(const std::vector<std::string>& sentencias) const {
  relva::db::Database d;
  ASSERT_TRUE(d.open(Escritura(), false, false)) << d.lastError().description;
  for (const std::string& s : sentencias) {
    ASSERT_TRUE(d.execute(s)) << s << ": " << d.lastError().description;
  }
}

// Gives the result as one text to compare: fields joined by "|", rows by a line feed, and nulls as
// the word NULL. No rows give an empty string, and an error comes back in angle brackets, so it
// shows up in the failed comparison.
std::string Banco::Filas(const std::string& consulta) const {
  relva::db::Database d;
  if (!d.open(Escritura(), false, true)) return "<" + d.lastError().description + ">";
  relva::db::Recordset rs;
  if (!d.openRecordset(consulta, rs)) return "<" + d.lastError().description + ">";
  std::string out;
  for (const auto& r : rs.rows()) {
    if (!out.empty()) out += "\n";
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? "|" : "") + (r[i].isNull() ? std::string("NULL") : r[i].text());
  }
  return out;
}

void Banco::UnidadPorDefecto(const std::string& carpeta) {
  // The template's UNIDAD line gets its default (the eighth field).
  const std::string plantilla = Modimp("_PRN/PAR_ENTRADA.TXT");
  std::vector<std::string> lineas;
  ASSERT_TRUE(relva::sys::ReadLines(plantilla, lineas));
  bool hecha = false;
  for (std::string& l : lineas) {
    std::vector<std::string> f;
    std::stringstream s(l);
    std::string x;
    while (std::getline(s, x, '|')) f.push_back(x);
    // Fields are counted from zero: number 3 holds the name and number 7 the default. Lines with
    // fewer than eight fields are kept as they were read.
    if (f.size() >= 8 && relva::sys::Trim(f[3]) == "UNIDAD") {
      f[7] = carpeta;
      l.clear();
      for (std::size_t i = 0; i < f.size(); ++i) l += (i ? "|" : "") + f[i];
      hecha = true;
    }
  }
  // Stops before the file is written if no line was changed, so a template without UNIDAD is not
  // taken for a prepared one.
  ASSERT_TRUE(hecha);
  ASSERT_TRUE(relva::sys::WriteLines(plantilla, lineas));
}

// Replaces the print module with a shell script whose body the test supplies, to imitate any
// result or exit code without printing.
void Banco::ModuloImpresion(const std::string& guion) {
  const std::string p = Modimp("Mirkan");
  // Removing an absent file is no error, so this also works when the Banco was built without the
  // module.
  fs::remove(p);
  Escribir(p, "#!/bin/sh\n" + guion + "\n");
  ::chmod(p.c_str(), 0755);
}

std::unique_ptr<kelt_filing::clsGesPresentacion> Banco::Gestor(const std::string& idioma) {
  auto g = std::make_unique<kelt_filing::clsGesPresentacion>();
  // The host is shared by every manager made from this Banco, so asking for one in another
  // language changes the host's language for the earlier ones too.
  host->strIdioma = idioma;
  g->strIdioma = idioma;
  g->strModelo = "180";
  g->strBD = Escritura();
  g->strCaption = idioma == "C" ? "Impresión y presentación por Internet - Modelo 180"
                                : "Inprimaketa eta Internet bidezko aurkezpena - 180 eredua";
  g->strConsulta = "LST04";
  g->strFicConfiguracion = P("Relva_2005.INI");
  g->booExclusivo = false;
  g->objPresentacion = host;
  rf::ScriptedResponder cajas;
  // Comes after the properties are set. The configuration is read from RelvaR05.MDB, while strBD
  // points to the database that holds the test's declarations.
  EXPECT_TRUE(g->booCargarConfiguracion(P("RelvaR05.MDB"))) << Cajas(cajas);
  return g;
}

kelt_filing::ColeccionDeclaraciones Seleccion(kelt_filing::clsGesPresentacion& g, const std::vector<std::string>& nifs) {
  kelt_filing::ColeccionDeclaraciones s;
  // The list is loaded only while it is empty, so declarations saved after the first call are not
  // seen through the same manager.
  if (g.colDeclaraciones.Empty()) {
    EXPECT_TRUE(g.booCargarDeclaraciones());
  }
  for (const std::string& nif : nifs) {
    bool hallada = false;
    for (const kelt_filing::FilaDeclaracion& f : g.colDeclaraciones)
      if (f && f->Item("NIF") && *f->Item("NIF") == nif) {
        s.Add(f);
        hallada = true;
      }
    // A NIF that is not found fails the test but does not stop it; the selection returned then
    // lacks that one.
    EXPECT_TRUE(hallada) << nif;
  }
  return s;
}

// Opens the selection window, which holds the thread until it closes, and runs the action inside
// it. True means that the window reported success and the action was reached and came back.
bool ConVentana(kelt_filing::clsGesPresentacion& g, const std::function<void(kelt_filing::F_SELECCION&)>& accion) {
  bool hecho = false;
  // Queued before the window exists and run by the event loop the window starts. The locals are
  // captured by reference, which works because this function is still waiting in that loop.
  QTimer::singleShot(0, [&] {
    kelt_filing::F_SELECCION* v = g.frmSeleccion();
    if (!v) {
      ADD_FAILURE() << "no selection window is open";
      return;
    }
    accion(*v);
    hecho = true;
    // The window is asked for again instead of using `v`, since the action may have closed it.
    // Button 4 is pressed only if it is still active.
    if (g.frmSeleccion() && g.frmSeleccion()->booActivo)
      g.frmSeleccion()->Formulario()->FindAs<rf::CommandButton>("cmd", 4)->Press();
  });
  // Ends a window that stays open for 300000 ms, five minutes, so that a stuck test fails instead
  // of hanging. As a local object it is cancelled when the function returns earlier.
  QTimer guardia;
  guardia.setSingleShot(true);
  QObject::connect(&guardia, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the selection window did not close";
    if (kelt_filing::F_SELECCION* v = g.frmSeleccion()) v->booActivo = false;
  });
  guardia.start(300000);
  bool r = g.booMostrarPantallaSeleccion();
  return r && hecho;
}

void Seleccionar(kelt_filing::F_SELECCION& v, const std::vector<std::string>& nifs) {
  QTreeWidget* t = v.Formulario()->FindAs<rf::ListView>("lstPresentacion")->Tree();
  for (const std::string& nif : nifs) {
    bool hallada = false;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
      if (t->topLevelItem(i)->text(0).toStdString() == nif) {
        t->topLevelItem(i)->setSelected(true);
        hallada = true;
      }
    EXPECT_TRUE(hallada) << nif;
  }
}

std::function<void(rf::Form&)> Opciones(const std::string& lugar, const std::string& fecha, int interesado,
                                        int administracion) {
  // Everything is captured by value, as the function runs later, once the options window is open.
  return [=](rf::Form& f) {
    // Place, date and the two numbers are filled in only when the date box is visible; otherwise
    // the window is not asking for them.
    if (f.FindAs<rf::TextBox>("Txt", 3)->Visible()) {
      f.FindAs<rf::TextBox>("Txt", 0)->setText(lugar);
      f.FindAs<rf::TextBox>("Txt", 1)->setText(std::to_string(interesado));
      f.FindAs<rf::TextBox>("Txt", 2)->setText(std::to_string(administracion));
      f.FindAs<rf::TextBox>("Txt", 3)->setText(fecha);
    }
    // Chooses the printer named PDF; if the list has none, the present choice stays.
    auto* impresoras = f.FindAs<rf::ComboBox>("cboImpresoras");
    for (int i = 0; i < impresoras->ListCount(); ++i)
      if (impresoras->List(i) == "PDF") impresoras->setListIndex(i);
    f.FindAs<rf::CommandButton>("cmd", 0)->Press();
  };
}

std::function<void(rf::Form&)> Ventana(const std::string& nombre, std::function<void(rf::Form&)> accion) {
  // Checks that the window that opened is the expected one before acting on it. With another
  // window the action is not run, and if that is the error tree its text goes into the message. An
  // empty `accion` checks the name alone.
  return [=](rf::Form& f) {
    if (f.Name() != nombre) {
      ADD_FAILURE() << "expected the window " << nombre << ", got " << f.Name() << "\n"
                    << (f.Name() == "F_ARBOL_ERRORES" ? Arbol(f) : std::string());
      return;
    }
    if (accion) accion(f);
  };
}

std::string Arbol(rf::Form& arbol) {
  std::string s;
  auto* t = arbol.FindAs<rf::TreeView>("Arbol");
  if (!t) return "<no tree>";
  // The nodes are numbered from 1, not from 0, and each is indented by two blanks per level, so
  // the text shows the shape of the tree.
  for (int i = 1; i <= t->Nodes.Count(); ++i) {
    rf::Node* n = t->Nodes.Item(i);
    s += std::string(2 * static_cast<std::size_t>(n->Level()), ' ') + n->Text() + "\n";
  }
  return s;
}

// Each box becomes "[title|text]", one after another; no boxes give an empty string, so it can be
// added to any failure message.
std::string Cajas(const rf::ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

// Read as binary so that line ends and other bytes stay unchanged. A file that cannot be opened
// gives the same empty string as an empty one.
std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void Escribir(const std::string& ruta, const std::string& bytes) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement and
  // can be read straight away.
  std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> LineasCrLf(const std::string& ruta) {
  std::string s = Leer(ruta);
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < s.size()) {
    std::size_t e = s.find("\r\n", p);
    // Only the pair CR LF ends a line, and a lone line feed stays inside it. A last line without
    // the pair is still returned, while a final pair adds no empty line: "a\r\nb" and "a\r\nb\r\n"
    // both give two lines.
    if (e == std::string::npos) {
      out.push_back(s.substr(p));
      break;
    }
    out.push_back(s.substr(p, e - p));
    p = e + 2;
  }
  return out;
}

std::string Clave(const std::string& ini, const std::string& seccion, const std::string& clave) {
  // The default text sets a key that is missing apart from one that is there with no value.
  return relva::sys::GetProfileString(ini, seccion, clave, "<ninguna>");
}

std::vector<std::string> Ficheros(const std::string& carpeta, const std::string& prefijo) {
  std::vector<std::string> v;
  std::error_code ec;
  // With the error code, a folder that does not exist gives an empty list instead of an exception.
  for (const auto& e : fs::directory_iterator(carpeta, ec))
    if (e.path().filename().string().rfind(prefijo, 0) == 0) v.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted to make comparisons
  // repeatable.
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace anfitrion
