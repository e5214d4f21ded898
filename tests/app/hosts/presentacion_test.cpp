// The presentation host's run over returns stored through the record controllers, with a
// stand-in print module (a script that writes the error file it is told and ends as it is told)
// for the outcomes the real one would need a fault to reach: the selection's checks, the error
// tree and its keys, the data file's records and totals, the parameter file, the roads that
// stamp nothing, the stamps, and the run files under their fixed names.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <regex>
#include <thread>
#include <atomic>
#include <chrono>

#include "banco.h"
#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/f_seleccion.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/mod_nif.h"

using namespace anfitrion;
namespace rf = relva::forms;
using kelt_filing::ColeccionDeclaraciones;

namespace {

// One record of the error file (F_LOG.TXT: 5, 1, 13, 1, 3, 1, 5, 1, 80 characters).
std::string LineaError(const std::string& codigo, const std::string& tipo, const std::string& texto) {
  auto ancho = [](std::string v, std::size_t n) {
    v.resize(n, ' ');
    return v;
  };
  return "00001 " + ancho("", 13) + " " + codigo + " " + ancho(tipo, 5) + " " + ancho(texto, 80) + "\r\n";
}
const std::string kCierre = LineaError("102", "MEN", "Presentación realizada");
const std::string kInicio = LineaError("094", "MEN", "Comienza la presentación");

// A stand-in print module: it keeps a copy of its parameter file, writes `errores` as its error
// file (nothing when `escribir` is false), runs `mas` (with $net the Internet file it was named)
// and ends with `salida` (a negative value: killed by that signal).
void Modulo(Banco& b, const std::string& errores, int salida = 0, bool escribir = true, const std::string& mas = {}) {
  Escribir(b.R("errores_modulo.txt"), errores);
  std::string guion = "par=\"$1\"\n"
                      "cp \"$par\" '" + b.R("par_visto.txt") + "'\n"
                      "err=$(sed -n 's/^FICHEROERRORES=//p' \"$par\" | tr -d '\\r')\n"
                      "net=$(sed -n 's/^FICHEROINTERNET=//p' \"$par\" | tr -d '\\r')\n";
  if (escribir) guion += "cat '" + b.R("errores_modulo.txt") + "' > \"$err\"\n";
  else guion += "rm -f \"$err\"\n";
  guion += mas + "\n";
  guion += salida < 0 ? "kill -" + std::to_string(-salida) + " $$\n" : "exit " + std::to_string(salida) + "\n";
  b.ModuloImpresion(guion);
}

// What the stand-in does in an Internet run that ends well: a whole Internet file, one XML
// document zipped by the zip tool.
const std::string kFicheroInternet =
    "d=$(mktemp -d) && printf '<?xml version=\"1.0\" encoding=\"windows-1252\"?>\\r\\n<ENVIO>\\r\\n</ENVIO>\\r\\n' "
    "> \"$d/doc.xml\" && (cd \"$d\" && zip -q -X \"$net\" doc.xml) && rm -r \"$d\"";

class Presentacion : public ::testing::Test {
 protected:
  void SetUp() override {
    b.GuardarPresentador();
    a.nif = Cif('B', 1000001u);
    a.nombre = "CONSTRUCCIONES ARANA SL";
    a.perceptores = {{Nif(30000001u), "GARCIA LOPEZ JUAN", "1000.00"}, {Nif(30000002u), "ZUBIA ORTIZ ANE", "2000.00"}};
    c.nif = Cif('B', 3000003u);
    c.nombre = "TALLERES URIARTE SL";
    c.perceptores = {{Nif(30000021u), "ALVAREZ PEREZ OSCAR", "1500.00"}, {Nif(30000022u), "NUÑEZ ORTIZ MAITE", "300.00"}};
  }
  // One run of the host with the rows of these NIFs; the print options accepted as given.
  bool Correr(const std::vector<std::string>& nifs, const std::string& tipo, bool* refresco = nullptr,
              std::function<void(rf::Form&)> opciones = {}) {
    if (!g) g = b.Gestor("C");
    ColeccionDeclaraciones s = Seleccion(*g, nifs);
    rf::ScriptedDialogs guion;
    guion.pushModal(opciones ? opciones : Ventana("F_IMPRESORA", Opciones()));
    bool r = false;
    bool ok = b.host->booRealizarPresentacion(s, tipo, r, *g);
    if (refresco) *refresco = r;
    modales = guion.modals();
    return ok;
  }
  std::string Estampas() const { return b.Filas("SELECT NIF, DESTINO FROM DECLARANTE WHERE DESTINO IS NOT NULL ORDER BY NIF"); }
  Banco b{false};
  Declarante a, c;
  std::unique_ptr<kelt_filing::clsGesPresentacion> g;
  std::vector<std::string> modales;
};

}  // namespace

TEST_F(Presentacion, TheSelectionNeedsOneRowAndAnInternetFileHoldsAtMostAHundred) {
  rf::ScriptedResponder cajas;
  auto filas = [](std::size_t n) {
    ColeccionDeclaraciones s;
    for (std::size_t i = 0; i < n; ++i) {
      auto f = std::make_shared<kelt_filing::FilaBAS>();
      f->Add(Nif(10000000u + static_cast<std::uint32_t>(i)), "NIF");
      f->Add(std::string("2005"), "EJERCICIO");
      s.Add(f);
    }
    return s;
  };
  const std::string vacia = "Seleccione al menos una declaración de la lista.";
  const std::string cien = "Un fichero para presentar por Internet admite como máximo 100 declaraciones: seleccione menos.";
  struct Caso {
    std::size_t filas;
    const char* tipo;
    std::vector<std::string> mensajes;
  } const casos[] = {{0, "P", {vacia}}, {0, "I", {vacia}}, {1, "I", {}}, {100, "I", {}}, {101, "I", {cien}},
                     {101, "P", {}},    {5000, "P", {}}};
  for (const Caso& k : casos) {
    ColeccionDeclaraciones s = filas(k.filas);
    kelt_filing::ColeccionTextos mensajes;
    EXPECT_EQ(b.host->booValidarSeleccion(s, k.tipo, mensajes), k.mensajes.empty()) << k.filas << k.tipo;
    std::vector<std::string> vistos;
    for (const std::string& m : mensajes) vistos.push_back(m);
    EXPECT_EQ(vistos, k.mensajes) << k.filas << k.tipo;
  }
  // In Basque.
  b.host->strIdioma = "E";
  ColeccionDeclaraciones s = filas(0);
  kelt_filing::ColeccionTextos mensajes;
  EXPECT_FALSE(b.host->booValidarSeleccion(s, "P", mensajes));
  EXPECT_EQ(*mensajes.Item(1), "Hautatu zerrendako aitorpen bat gutxienez.");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Presentacion, ACollectiveRunKeysEachGroupOfItsTreeInTurn) {
  b.GuardarDeclarante(a);
  b.GuardarDeclarante(c);
  Modulo(b, kInicio + kCierre);
  rf::ScriptedResponder cajas;
  bool refresco = false;
  ASSERT_TRUE(Correr({a.nif, c.nif}, "P", &refresco)) << Cajas(cajas);
  EXPECT_TRUE(refresco);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // Presenter K_1; first declarant K_2, its folder K_3, its recipients K_4 and K_5; second
  // declarant K_6, its folder K_7, its recipients K_8 and K_9 (each in name order).
  kelt_filing::ColeccionGrupos& grupos = g->objArbolErrores().colErrores();
  std::vector<std::string> vistos;
  for (const auto& gr : grupos) vistos.push_back(gr->strClave() + "<" + gr->strClavePadre() + "|" + gr->strDescripcion() + "|" + gr->strTipoGrupo());
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "K_1<|Presentador: ASESORES DEL NORTE SL|INFORMATIVO",
                        "K_2<|Declarante: CONSTRUCCIONES ARANA SL|INFORMATIVO",
                        "K_3<K_2|Perceptores: |GRUPO",
                        "K_4<K_3|Perceptor: GARCIA LOPEZ JUAN|INFORMATIVO",
                        "K_5<K_3|Perceptor: ZUBIA ORTIZ ANE|INFORMATIVO",
                        "K_6<|Declarante: TALLERES URIARTE SL|INFORMATIVO",
                        "K_7<K_6|Perceptores: |GRUPO",
                        "K_8<K_7|Perceptor: ALVAREZ PEREZ OSCAR|INFORMATIVO",
                        "K_9<K_7|Perceptor: NUÑEZ ORTIZ MAITE|INFORMATIVO"}));
  for (const auto& gr : grupos) {
    EXPECT_TRUE(gr->booDesplegado()) << gr->strClave();
  }
  EXPECT_EQ(Estampas(), a.nif + "|P\n" + c.nif + "|P");
}

TEST_F(Presentacion, ADeclarantWithoutRecipientsStopsTheRunAtTheTree) {
  // Three declarants with 2, 0 and 2 recipients.
  Declarante sin;
  sin.nif = Cif('A', 2000002u);
  sin.nombre = "ASESORIA SIN PERCEPTORES SA";
  b.GuardarDeclarante(a);
  b.GuardarDeclarante(sin);
  b.GuardarDeclarante(c);
  // The fixed names of an earlier run are replaced by this run's files.
  Escribir(b.P("QRMERR.TXT"), "antiguo");
  Modulo(b, kInicio + kCierre);
  rf::ScriptedResponder cajas;
  rf::ScriptedDialogs guion;
  std::string arbol;
  guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
  guion.pushModal(Ventana("F_ARBOL_ERRORES", [&](rf::Form& f) { arbol = Arbol(f); }));
  auto gestor = b.Gestor("C");
  ColeccionDeclaraciones s = Seleccion(*gestor, {sin.nif, a.nif, c.nif});
  bool refresco = false;
  EXPECT_FALSE(b.host->booRealizarPresentacion(s, "P", refresco, *gestor));
  EXPECT_FALSE(refresco);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // The tree, its groups without errors removed.
  EXPECT_EQ(arbol, "Declarante: ASESORIA SIN PERCEPTORES SA\n  El declarante no tiene perceptores\n") << arbol;
  // The print module never ran; the parameter file holds only the marks file's section, the
  // error file is empty, and the data file holds what was made before the error.
  EXPECT_FALSE(fs::exists(b.R("par_visto.txt")));
  EXPECT_EQ(Clave(b.P("QRMPAR.TXT"), "Parametros", "FICHERODATOS"), "<ninguna>");
  EXPECT_NE(Clave(b.P("QRMPAR.TXT"), "QRM", "FicheroMarcasImportacion"), "<ninguna>");
  EXPECT_EQ(Leer(b.P("QRMERR.TXT")), "");
  std::vector<std::string> lineas = LineasCrLf(b.P("QRMDAT.TXT"));
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[0].substr(0, 1), "0");
  EXPECT_EQ(lineas[1].substr(0, 1), "6");
  EXPECT_EQ(Estampas(), "");
  EXPECT_EQ(Ficheros(b.R("tmp"), "QRM"), std::vector<std::string>{});

  // Without it: two declarants and 4 recipients in the totals, each line where it was.
  b.Sql({"UPDATE DECLARANTE SET DESTINO = NULL"});
  ASSERT_TRUE(Correr({a.nif, c.nif}, "P"));
  lineas = LineasCrLf(b.P("QRMDAT.TXT"));
  ASSERT_EQ(lineas.size(), 2u + 4u + 4u);
  // The presenter's counts where F_ENT.TXT puts them in record 0 (from character 189).
  EXPECT_EQ(lineas[0].substr(188, 18), "000000002000000004") << lineas[0];
  for (const std::string& l : lineas) {
    EXPECT_EQ(l.size(), l[0] == '6' ? 100u : l[0] == '8' ? 450u : 250u) << l;
  }
}

TEST_F(Presentacion, WithoutAPresenterNothingRunsAndTheSelectionWindowCloses) {
  b.GuardarDeclarante(a);
  b.Sql({"DELETE FROM PRESENTADOR"});
  Escribir(b.P("QRMDAT.TXT"), "de la vez anterior");
  Modulo(b, kInicio + kCierre);
  rf::ScriptedResponder cajas;
  auto gestor = b.Gestor("C");
  bool cerrada = false;
  ASSERT_TRUE(ConVentana(*gestor, [&](kelt_filing::F_SELECCION& v) {
    Seleccionar(v, {a.nif});
    v.Formulario()->FindAs<rf::CommandButton>("cmd", 1)->Press();
    cerrada = !v.booActivo;
  }));
  EXPECT_TRUE(cerrada);
  EXPECT_TRUE(gestor->booCerrado());
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(cajas.calls()[0].prompt,
            "No hay ningún presentador grabado. Introduzca los datos del presentador antes de imprimir o presentar las "
            "declaraciones.");
  // No run file was made; the last run's files stay as they were.
  EXPECT_EQ(Ficheros(b.R("tmp"), "QRM"), std::vector<std::string>{});
  EXPECT_EQ(Leer(b.P("QRMDAT.TXT")), "de la vez anterior");
  EXPECT_FALSE(fs::exists(b.P("QRMPAR.TXT")));
  EXPECT_FALSE(fs::exists(b.R("par_visto.txt")));
}

TEST_F(Presentacion, CancelledPrintOptionsEndTheRunQuietlyWithEmptyRunFiles) {
  b.GuardarDeclarante(a);
  Escribir(b.P("QRMDAT.TXT"), "de la vez anterior");
  Modulo(b, kInicio + kCierre);
  rf::ScriptedResponder cajas;
  bool refresco = true;
  EXPECT_FALSE(Correr({a.nif}, "P", &refresco,
                      Ventana("F_IMPRESORA", [](rf::Form& f) { f.FindAs<rf::CommandButton>("cmd", 1)->Press(); })));
  EXPECT_FALSE(refresco);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  for (const char* f : {"QRMDAT.TXT", "QRMERR.TXT", "QRMPAR.TXT", "QRMMAR.TXT"}) {
    EXPECT_EQ(Leer(b.P(f)), "") << f;
  }
  EXPECT_FALSE(fs::exists(b.R("par_visto.txt")));
  EXPECT_EQ(Estampas(), "");
}

TEST_F(Presentacion, TheParameterFileNamesTheRunsFilesItsKindAndItsOptions) {
  b.GuardarDeclarante(a);
  b.GuardarDeclarante(c);
  Modulo(b, kInicio + kCierre);
  Escribir(b.P("Instal.ini"), "[Opciones]\r\nTIPO_ORIGEN=C\r\n");
  rf::ScriptedResponder cajas;
  // A paper run in Basque, of returns entered in Basque (the province's Basque name): the
  // signature's day without its leading zero, the month's Basque name.
  b.Sql({"UPDATE PERSONAS SET PRO_DES = 'ARABA' WHERE PRO_COD = 1"});
  b.host->strIdioma = "E";
  g = b.Gestor("E");
  {
    rf::ScriptedDialogs otros;
    otros.pushModal(Ventana("F_IMPRESORA", Opciones("bilbo", "05/01/2006", 2, 0)));
    ColeccionDeclaraciones s = Seleccion(*g, {a.nif, c.nif});
    bool r = false;
    ASSERT_TRUE(b.host->booRealizarPresentacion(s, "P", r, *g)) << Cajas(cajas);
  }
  std::vector<std::string> par = LineasCrLf(b.R("par_visto.txt"));
  ASSERT_EQ(par.size(), 12u);
  const std::string tmp = b.R("tmp") + "/QRM";
  auto ruta = [&](const std::string& l, const std::string& clave) {
    EXPECT_EQ(l.substr(0, clave.size() + 1), clave + "=");
    std::string v = l.substr(clave.size() + 1);
    EXPECT_EQ(v.substr(0, tmp.size()), tmp) << v;
    EXPECT_EQ(v.substr(v.size() - 4), ".tmp") << v;
  };
  EXPECT_EQ(par[0], "[Parametros]");
  ruta(par[1], "FICHERODATOS");
  ruta(par[2], "FICHEROERRORES");
  EXPECT_EQ(std::vector<std::string>(par.begin() + 3, par.begin() + 10),
            (std::vector<std::string>{"FICHEROINTERNET=", "COPIASINTERESADO=2", "COPIASADMINISTRACION=0", "IMPRESORA=PDF",
                                      "QRM=S", "IDIOMA=E", "TIPO_ORIGEN=C"}));
  EXPECT_EQ(par[10], "[QRM]");
  ruta(par[11], "FicheroMarcasImportacion");
  const std::string datos = Leer(b.P("QRMDAT.TXT"));
  EXPECT_NE(datos.find("BILBO                         5 URTARRILA      2006"), std::string::npos) << datos;

  // An Internet run of one declarant: its file named after its NIF, no copies, the origin's
  // default, and no presenter records.
  fs::remove(b.P("Instal.ini"));
  b.Sql({"UPDATE DECLARANTE SET DESTINO = NULL", "UPDATE PERSONAS SET PRO_DES = 'ALAVA' WHERE PRO_COD = 1"});
  b.host->strIdioma = "C";
  g = b.Gestor("C");
  Modulo(b, kInicio + kCierre, 0, true, kFicheroInternet);
  ASSERT_TRUE(Correr({a.nif}, "I")) << Cajas(cajas);
  EXPECT_EQ(Clave(b.R("par_visto.txt"), "Parametros", "FICHEROINTERNET"),
            b.P("INTERNET/2005A00i" + a.nif.substr(0, 8) + ".180"));
  EXPECT_EQ(Clave(b.R("par_visto.txt"), "Parametros", "COPIASINTERESADO"), "");
  EXPECT_EQ(Clave(b.R("par_visto.txt"), "Parametros", "COPIASADMINISTRACION"), "");
  EXPECT_EQ(Clave(b.R("par_visto.txt"), "Parametros", "TIPO_ORIGEN"), "I");
  EXPECT_EQ(Clave(b.R("par_visto.txt"), "Parametros", "IDIOMA"), "C");
  EXPECT_EQ(LineasCrLf(b.P("QRMDAT.TXT"))[0].substr(0, 1), "1");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Presentacion, OnlyARunThatEndedWellWithItsClosingNoteStampsTheDeclarants) {
  b.GuardarDeclarante(a);
  b.GuardarDeclarante(c);
  const std::string grave = "\r\n  \r\n" + kInicio + LineaError("104", "GRV", "Fallo de impresión");
  const std::string sinEstampar = "No se ha marcado ninguna declaración como presentada.";
  // What another workstation does once the print module has started (the stand-in has read its
  // parameters), while it runs.
  std::function<void()> durante;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (!durante || !fs::exists(b.R("par_visto.txt"))) return;
    std::function<void()> hacer = std::move(durante);
    durante = nullptr;
    hacer();
  });
  // Another workstation that holds the write lock for eight seconds: longer than the stamping
  // transaction's begin waits for it (five), shorter than that wait and a statement's after it.
  // The begin fails, while a stamp made without the transaction would go through.
  std::thread otroPuesto;
  std::atomic<bool> bloqueo{false};
  auto bloquear = [&] {
    otroPuesto = std::thread([&bloqueo, ruta = b.Escritura()] {
      relva::db::Database otra;
      if (!otra.open(ruta, false, false) || !otra.beginTrans()) return;
      bloqueo = true;
      std::this_thread::sleep_for(std::chrono::seconds(8));
      otra.rollback();
    });
  };
  using Fila = std::vector<std::pair<std::string, std::string>>;
  struct Caso {
    const char* nombre;
    std::string errores;
    int salida;
    bool escribir, sinDefiniciones, sinModulo;
    bool estampa;
    std::string caja;        // the start of the box's text ("" none)
    bool muestraErrores;     // the error file shown
    // A fault made before the run and undone after it.
    std::function<void()> antes = {}, despues = {};
    std::vector<std::string> nifs = {};  // the selection ({a.nif} when empty), or
    std::vector<Fila> filas = {};        // rows as given
    std::string titulo = {};             // the box's title, when it matters
    bool arranca = true;                 // the print module is started
    bool diceSinEstampar = true;         // the box says that nothing was stamped
  } const casos[] = {
      {"a closing note", kInicio + kCierre, 0, true, false, false, true, "", false},
      {"a serious error after blank lines", grave, 1, true, false, false, false, "", true},
      {"no closing note", kInicio, 0, true, false, false, false, "El módulo de impresión ha terminado sin realizar", true},
      {"an exit status not 0", kInicio + kCierre, 3, true, false, false, false,
       "El módulo de impresión ha terminado sin realizar la presentación. Código de salida: 3", true},
      {"killed", "", -9, false, false, false, false, "El módulo de impresión se ha interrumpido antes de terminar", false},
      {"no error file", "", 0, false, false, false, false, "No se ha podido leer el fichero de errores", false},
      {"no error-file definitions", kInicio + kCierre, 0, true, true, false, false,
       "No se ha podido leer el fichero de errores", false},
      {"no print module", "", 0, true, false, true, false, "", false},
      {"a stamping transaction that cannot begin", kInicio + kCierre, 0, true, false, false, false, sinEstampar + "\r\n",
       false,
       [&] {
         bloqueo = false;
         durante = bloquear;
         vigia.start(10);
       },
       [&] {
         vigia.stop();
         if (otroPuesto.joinable()) otroPuesto.join();
         EXPECT_TRUE(bloqueo);
       },
       {a.nif, c.nif}, {}, "Actualizar Tabla"},
      {"a stamping transaction that cannot commit", kInicio + kCierre, 0, true, false, false, false,
       sinEstampar + "\r\nFOREIGN KEY", false,
       [&] {
         b.Sql({"CREATE TABLE PRUEBA_PADRE (ID INTEGER PRIMARY KEY)",
                "CREATE TABLE PRUEBA_HIJO (ID INTEGER REFERENCES PRUEBA_PADRE (ID) DEFERRABLE INITIALLY DEFERRED)",
                "CREATE TRIGGER PRUEBA_SELLO AFTER UPDATE OF DESTINO ON DECLARANTE BEGIN "
                "INSERT INTO PRUEBA_HIJO VALUES (1); END"});
       },
       [&] { b.Sql({"DROP TRIGGER PRUEBA_SELLO", "DROP TABLE PRUEBA_HIJO", "DROP TABLE PRUEBA_PADRE"}); },
       {a.nif, c.nif}, {}, "Actualizar Tabla"},
      {"one stamp refused", kInicio + kCierre, 0, true, false, false, false, sinEstampar + "\r\n" + c.nif + ": ", false,
       [&] {
         b.Sql({"CREATE TRIGGER PRUEBA_RECHAZO BEFORE UPDATE OF DESTINO ON DECLARANTE WHEN NEW.NIF = '" + c.nif +
                "' BEGIN SELECT RAISE(ABORT, 'sello rechazado'); END"});
       },
       [&] { b.Sql({"DROP TRIGGER PRUEBA_RECHAZO"}); }, {a.nif, c.nif}, {}, "Actualizar Tabla"},
      // A trigger that drops one declarant's stamp without an error, and a declarant whose year
      // another workstation changed while the print module ran: their updates change no row.
      {"one stamp skipped without an error", kInicio + kCierre, 0, true, false, false, false,
       sinEstampar + "\r\n" + c.nif + " (2005): ", false,
       [&] {
         b.Sql({"CREATE TRIGGER PRUEBA_SALTO BEFORE UPDATE OF DESTINO ON DECLARANTE WHEN NEW.NIF = '" + c.nif +
                "' BEGIN SELECT RAISE(IGNORE); END"});
       },
       [&] { b.Sql({"DROP TRIGGER PRUEBA_SALTO"}); }, {a.nif, c.nif}, {}, "Actualizar Tabla"},
      {"a selected declarant's year changed before its stamp", kInicio + kCierre, 0, true, false, false, false,
       sinEstampar + "\r\n" + a.nif + " (2005): ", false,
       [&] {
         durante = [&] { b.Sql({"UPDATE DECLARANTE SET EJERCICIO = 2004 WHERE NIF = '" + a.nif + "'"}); };
         vigia.start(10);
       },
       [&] {
         vigia.stop();
         EXPECT_FALSE(static_cast<bool>(durante));
         b.Sql({"UPDATE DECLARANTE SET EJERCICIO = 2005 WHERE NIF = '" + a.nif + "'"});
       },
       {a.nif, c.nif}, {}, "Actualizar Tabla"},
      // A temporary folder whose name Windows-1252 cannot write: the data file's path cannot go
      // into the parameter file.
      {"a parameter that cannot be written", kInicio + kCierre, 0, false, false, false, false,
       "No se ha podido escribir en el fichero de parámetros del módulo de impresión la clave FICHERODATOS\r\n", false,
       [&] {
         fs::create_directories(b.R("tmp_Ωμέγα"));
         setenv("TMPDIR", b.R("tmp_Ωμέγα").c_str(), 1);
       },
       [&] { setenv("TMPDIR", b.R("tmp").c_str(), 1); }, {}, {}, "Escribir INI", false},
      {"the run files cannot be made", kInicio + kCierre, 0, false, false, false, false,
       "No se han podido crear los ficheros de trabajo de la presentación en la carpeta temporal:", false,
       [&] { setenv("TMPDIR", b.R("no_existe").c_str(), 1); }, [&] { setenv("TMPDIR", b.R("tmp").c_str(), 1); }, {},
       {}, "Realizar Presentacion", false, false},
      {"a year that is no 32-bit number", kInicio + kCierre, 0, false, false, false, false, "", false, {}, {}, {},
       {{{"NIF", a.nif}, {"EJERCICIO", "99999999999"}}}, "Realizar Presentacion", false, false},
      {"a row without its NIF", kInicio + kCierre, 0, false, false, false, false, "", false, {}, {}, {},
       {{{"EJERCICIO", "2005"}}}, "Realizar Presentacion", false, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    b.Sql({"UPDATE DECLARANTE SET DESTINO = NULL, FECHA = NULL, HORA = NULL"});
    fs::remove(b.R("par_visto.txt"));
    Modulo(b, k.errores, k.salida, k.escribir, k.despues ? "sleep 0.3" : "");
    if (k.sinModulo) fs::remove(b.Modimp("Mirkan"));
    if (k.sinDefiniciones) fs::rename(b.Modimp("_PRN/F_LOG.TXT"), b.R("F_LOG.TXT"));
    g = b.Gestor("C");
    ColeccionDeclaraciones s;
    if (k.filas.empty()) {
      s = Seleccion(*g, k.nifs.empty() ? std::vector<std::string>{a.nif} : k.nifs);
    } else {
      for (const Fila& f : k.filas) {
        auto fila = std::make_shared<kelt_filing::FilaBAS>();
        for (const auto& [clave, valor] : f) fila->Add(valor, clave);
        s.Add(fila);
      }
    }
    if (k.antes) k.antes();
    rf::ScriptedResponder cajas;
    rf::ScriptedDialogs guion;
    guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
    guion.pushModal(Ventana("F_MOSTRAR"));
    bool refresco = false;
    const bool r = b.host->booRealizarPresentacion(s, "P", refresco, *g);
    if (k.despues) k.despues();
    EXPECT_EQ(r, k.estampa);
    EXPECT_EQ(refresco, k.estampa);
    // Every declarant of the run stamped, or none: no date, time or kind on any.
    std::string todas;
    for (const std::string& n : k.nifs.empty() ? std::vector<std::string>{a.nif} : k.nifs)
      todas += (todas.empty() ? "" : "\n") + n + "|P";
    EXPECT_EQ(Estampas(), k.estampa ? todas : "");
    EXPECT_EQ(b.Filas("SELECT COUNT(*) FROM DECLARANTE WHERE FECHA IS NOT NULL OR HORA IS NOT NULL"),
              k.estampa ? std::to_string(k.nifs.empty() ? 1 : k.nifs.size()) : "0");
    EXPECT_EQ(fs::exists(b.R("par_visto.txt")), k.arranca && !k.sinModulo);
    EXPECT_EQ(guion.modals().size() == 2, k.muestraErrores) << Cajas(cajas);
    // One box, or none; a case that fails here does not stop the others.
    if (k.caja.empty() && k.titulo.empty() && !k.sinModulo) {
      EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
    } else if (cajas.calls().size() != 1u) {
      ADD_FAILURE() << "one box expected: " << Cajas(cajas);
    } else if (k.sinModulo) {
      EXPECT_EQ(cajas.calls()[0].title, "booLanzarProceso");
    } else {
      if (!k.titulo.empty()) {
        EXPECT_EQ(cajas.calls()[0].title, k.titulo);
      }
      EXPECT_EQ(cajas.calls()[0].prompt.substr(0, k.caja.size()), k.caja) << Cajas(cajas);
      if (k.diceSinEstampar) {
        EXPECT_NE(cajas.calls()[0].prompt.find(sinEstampar), std::string::npos) << Cajas(cajas);
      }
    }
    // Whatever the outcome, the error file is kept under its fixed name.
    if (k.escribir && !k.sinModulo) {
      EXPECT_EQ(Leer(b.P("QRMERR.TXT")), k.errores);
    }
    if (k.sinDefiniciones) fs::rename(b.R("F_LOG.TXT"), b.Modimp("_PRN/F_LOG.TXT"));
    g.reset();
  }
}

// What is filed by Internet is the file: a run is stamped only when the Internet file it named
// is there, was made by this run, and is a whole archive of one whole XML document.
TEST_F(Presentacion, AnInternetRunIsStampedOnlyForAWholeInternetFileOfItsOwn) {
  b.GuardarDeclarante(a);
  const std::string net = b.P("INTERNET/2005A00i" + a.nif.substr(0, 8) + ".180");
  const std::string documento =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<ENVIO>\r\n<RC><HASH>0</HASH></RC>\r\n</ENVIO>\r\n";
  fs::create_directories(b.R("zips/sub"));
  Escribir(b.R("zips/doc.xml"), documento);
  Escribir(b.R("zips/otro.xml"), documento);
  Escribir(b.R("zips/sub/doc.xml"), documento);
  Escribir(b.R("zips/cortado.xml"), documento.substr(0, documento.size() - 10));
  // The archives made by the zip tool.
  const std::string z = "cd '" + b.R("zips") + "' && zip -q -X ";
  for (const std::string& orden : {z + "bueno.zip doc.xml", z + "dos.zip doc.xml otro.xml", z + "carpeta.zip sub/doc.xml",
                                   z + "cortado.zip cortado.xml", "cd '" + b.R("zips") + "' && head -c 120 bueno.zip > truncado.zip",
                                   // Stored, one byte of its document changed: only its CRC tells.
                                   z + "-0 danado.zip doc.xml && printf 'X' | dd of=danado.zip bs=1 seek=50 conv=notrunc 2>/dev/null"})
    ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
  const std::string zips = b.R("zips") + "/";
  const std::string incompleto = "El módulo de impresión no ha dejado completo el fichero para presentar por Internet:\r\n" + net + "\r\n";
  struct Caso {
    const char* nombre;
    std::string guion;  // what the stand-in does with $net
    bool anterior;      // a file of an earlier run at that name
    bool estampa;
    std::string motivo;  // the start of the reason ("" any)
  } const casos[] = {
      {"a whole file", "cp '" + zips + "bueno.zip' \"$net\"", false, true, ""},
      {"a whole file over an earlier one", "cp '" + zips + "bueno.zip' \"$net.n\" && mv \"$net.n\" \"$net\"", true, true, ""},
      {"no file", "", false, false, "No se ha encontrado el archivo"},
      {"the file of an earlier run", "", true, false, "Es el fichero de una presentación anterior"},
      {"an archive cut short", "cp '" + zips + "truncado.zip' \"$net\"", false, false, "No se puede abrir el archivo comprimido"},
      {"random bytes", "head -c 3000 /dev/urandom > \"$net\"", false, false, "No se puede abrir el archivo comprimido"},
      {"a document whose bytes were damaged", "cp '" + zips + "danado.zip' \"$net\"", false, false, "'doc.xml': CRC"},
      {"two documents", "cp '" + zips + "dos.zip' \"$net\"", false, false, "No contiene un único documento XML completo."},
      {"a document in a folder", "cp '" + zips + "carpeta.zip' \"$net\"", false, false,
       "No contiene un único documento XML completo."},
      {"a document cut short", "cp '" + zips + "cortado.zip' \"$net\"", false, false,
       "No contiene un único documento XML completo."},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    b.Sql({"UPDATE DECLARANTE SET DESTINO = NULL, FECHA = NULL, HORA = NULL"});
    fs::remove(net);
    fs::create_directories(b.P("INTERNET"));
    if (k.anterior) fs::copy_file(zips + "bueno.zip", net);
    Modulo(b, kInicio + kCierre, 0, true, k.guion);
    // The print options ask first whether the earlier file may be replaced: yes.
    rf::ScriptedResponder cajas(k.anterior ? std::vector<int>{rf::vbYes} : std::vector<int>{});
    bool refresco = false;
    g = b.Gestor("C");
    ColeccionDeclaraciones s = Seleccion(*g, {a.nif});
    rf::ScriptedDialogs guion;
    guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
    EXPECT_EQ(b.host->booRealizarPresentacion(s, "I", refresco, *g), k.estampa);
    EXPECT_EQ(refresco, k.estampa);
    EXPECT_EQ(Estampas(), k.estampa ? a.nif + "|I" : "");
    const std::size_t previas = k.anterior ? 1 : 0;
    if (k.anterior) {
      ASSERT_GE(cajas.calls().size(), 1u);
      EXPECT_EQ(cajas.calls()[0].prompt, "El Fichero ya existe ¿Desea sobreescribirlo?");
    }
    if (k.estampa) {
      EXPECT_EQ(cajas.calls().size(), previas) << Cajas(cajas);
    } else {
      ASSERT_EQ(cajas.calls().size(), previas + 1) << Cajas(cajas);
      EXPECT_EQ(cajas.calls()[previas].title, " Hay Error Grave");
      const std::string& texto = cajas.calls()[previas].prompt;
      EXPECT_EQ(texto.substr(0, incompleto.size() + k.motivo.size()), incompleto + k.motivo) << texto;
      EXPECT_NE(texto.find("No se ha marcado ninguna declaración como presentada."), std::string::npos) << texto;
    }
    g.reset();
  }
}

TEST_F(Presentacion, EachStampCarriesTheDateTimeAndKindAndANifWithAQuoteIsStampedAsItStands) {
  b.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B1''23', 'COMILLA SL'), ('C9', 'OTRA SL')",
         "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('B1''23', 2005), ('C9', 2004)"});
  rf::ScriptedResponder cajas;
  auto fila = [](const std::string& nif, const std::string& ejercicio) {
    auto f = std::make_shared<kelt_filing::FilaBAS>();
    f->Add(nif, "NIF");
    f->Add(ejercicio, "EJERCICIO");
    return f;
  };
  EXPECT_TRUE(relva::booActualizarTabla(fila("B1'23", "2005"), "I"));
  // Another tax year matches no row: no declarant is stamped, and the stamp says so.
  EXPECT_FALSE(relva::booActualizarTabla(fila("C9", "2005 "), "P"));
  const std::string filas = b.Filas("SELECT NIF, FECHA, HORA, DESTINO FROM DECLARANTE ORDER BY NIF");
  EXPECT_TRUE(std::regex_match(filas, std::regex(R"(B1'23\|(\d\d)/(\d\d)/(\d{4})\|\d\d:\d\d:\d\d\|I\nC9\|NULL\|NULL\|NULL)")))
      << filas;
  // Today's date, as the clock gives it.
  const relva::sys::Date hoy = relva::sys::Date::Now();
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%02d/%02d/%04d", hoy.day, hoy.month, hoy.year);
  EXPECT_EQ(filas.substr(6, 10), fecha);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Presentacion, AContactTelephoneWithBlanksIsReadWithoutThemAndOneThatIsNoNumberIsAValidationError) {
  a.tipoContacto = "P";
  b.GuardarDeclarante(a);
  b.Sql({"UPDATE PRESENTADOR SET TEL_PERSONA = '943 12 34 56', NOM_PERSONA = '  ETXEBERRIA, MIKEL '"});
  Modulo(b, kInicio + kCierre);
  rf::ScriptedResponder cajas;
  ASSERT_TRUE(Correr({a.nif}, "P")) << Cajas(cajas);
  // Record 1: the presenter's contact, its telephone without blanks (TELEFONO from character 59,
  // NOMBRE_CONTACTO after it, as F_ENT.TXT lays them out).
  const std::string l1 = LineasCrLf(b.P("QRMDAT.TXT"))[0];
  EXPECT_EQ(l1.substr(58, 9 + 40), "943123456ETXEBERRIA, MIKEL" + std::string(40 - 17, ' ')) << l1;

  b.Sql({"UPDATE PRESENTADOR SET TEL_PERSONA = '943-12-34'", "UPDATE DECLARANTE SET DESTINO = NULL"});
  rf::ScriptedDialogs guion;
  std::string arbol;
  guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
  guion.pushModal(Ventana("F_ARBOL_ERRORES", [&](rf::Form& f) { arbol = Arbol(f); }));
  g = b.Gestor("C");
  ColeccionDeclaraciones s = Seleccion(*g, {a.nif});
  bool refresco = false;
  EXPECT_FALSE(b.host->booRealizarPresentacion(s, "P", refresco, *g));
  EXPECT_EQ(arbol, "Declarante: CONSTRUCCIONES ARANA SL\n  Teléfono de la persona de contacto: El teléfono de la persona de "
                   "contacto del presentador no es un número: corríjalo en los datos del presentador. '943-12-34'\n")
      << arbol;
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(Estampas(), "");
}

TEST_F(Presentacion, AReturnSummaryNeverAcceptedIsAValidationErrorOfItsDeclarant) {
  a.aceptada = false;
  b.GuardarDeclarante(a);
  Modulo(b, kInicio + kCierre);
  rf::ScriptedResponder cajas;
  rf::ScriptedDialogs guion;
  std::string arbol;
  guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
  guion.pushModal(Ventana("F_ARBOL_ERRORES", [&](rf::Form& f) { arbol = Arbol(f); }));
  g = b.Gestor("C");
  ColeccionDeclaraciones s = Seleccion(*g, {a.nif});
  bool refresco = false;
  EXPECT_FALSE(b.host->booRealizarPresentacion(s, "I", refresco, *g));
  EXPECT_EQ(arbol, "Declarante: CONSTRUCCIONES ARANA SL\n  El resumen de la declaración no se ha aceptado: ábralo desde la "
                   "lista de declarantes, revíselo y acéptelo.\n")
      << arbol;
  EXPECT_FALSE(fs::exists(b.R("par_visto.txt")));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// A province stored under its Basque name is valid in a Spanish run, and one stored under its
// Spanish name in a Basque run; the data file carries each by its code (records 0 and 8 from
// character 187 and 150, record 2 from 76, as F_ENT.TXT lays them out).
TEST_F(Presentacion, AProvinceStoredUnderEitherLanguagesNameIsValidInARunOfEitherLanguage) {
  a.perceptores[1].provincia = 28;  // stored as MADRID, renamed MADRIL below
  b.GuardarDeclarante(a);
  b.GuardarDeclarante(c);
  // The first declarant, the presenter and a recipient under Basque names; the rest in Spanish.
  b.Sql({"UPDATE PERSONAS SET PRO_DES = 'ARABA' WHERE NIF IN ('" + a.nif + "', (SELECT NIF_PRES FROM PRESENTADOR))",
         "UPDATE PERSONAS SET PRO_DES = 'MADRIL' WHERE NIF = '" + a.perceptores[1].nif + "'"});
  Modulo(b, kInicio + kCierre);
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    b.Sql({"UPDATE DECLARANTE SET DESTINO = NULL"});
    rf::ScriptedResponder cajas;
    g = b.Gestor(idioma);
    b.host->strIdioma = idioma;
    ASSERT_TRUE(Correr({a.nif, c.nif}, "P")) << Cajas(cajas);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
    std::vector<std::string> codigos;
    for (const std::string& l : LineasCrLf(b.P("QRMDAT.TXT")))
      codigos.push_back(l.substr(0, 1) + ":" +
                        (l[0] == '0' ? l.substr(186, 2) : l[0] == '8' ? l.substr(149, 2) : l[0] == '2' ? l.substr(75, 2) : ""));
    EXPECT_EQ(codigos, (std::vector<std::string>{"0:01", "6:", "1:", "8:01", "2:48", "2:28", "1:", "8:01", "2:48", "2:48"}));
    EXPECT_EQ(Estampas(), a.nif + "|P\n" + c.nif + "|P");
  }
}

// Every text of the error tree is in the run's language: the groups of a run that ends well, and
// the tree of one that finds an error of every kind (the presenter's rules, a contact telephone
// that is no number, a recipient's rule, a return summary never accepted, a declarant without
// recipients).
TEST_F(Presentacion, EveryTextOfTheErrorTreeIsInTheRunsLanguage) {
  Declarante n = c, sin;
  n.aceptada = false;
  c.nif = Cif('B', 4000004u);
  c.nombre = "TALLERES ARANA SL";
  sin.nif = Cif('A', 2000002u);
  sin.nombre = "ASESORIA SIN PERCEPTORES SA";
  b.GuardarDeclarante(a);
  b.GuardarDeclarante(c);
  Modulo(b, kInicio + kCierre);
  const struct {
    const char* idioma;
    std::vector<std::string> grupos;
    std::string arbol;
  } casos[] = {
      {"C",
       {"Presentador: ASESORES DEL NORTE SL", "Declarante: CONSTRUCCIONES ARANA SL", "Perceptores: ",
        "Perceptor: GARCIA LOPEZ JUAN", "Perceptor: ZUBIA ORTIZ ANE", "Declarante: TALLERES ARANA SL", "Perceptores: ",
        "Perceptor: ALVAREZ PEREZ OSCAR", "Perceptor: NUÑEZ ORTIZ MAITE"},
       "Presentador: ASESORES DEL NORTE SL\n"
       "  Teléfono de contacto: El dato no es correcto\n"
       "  Código postal: El código postal no corresponde a ninguna provincia\n"
       "Declarante: CONSTRUCCIONES ARANA SL\n"
       "  Teléfono de la persona de contacto: El teléfono de la persona de contacto del presentador no es un número: "
       "corríjalo en los datos del presentador. '943-12-34'\n"
       "  Perceptores: \n"
       "    Perceptor: ZUBIA ORTIZ ANE\n"
       "      Modalidad: Falta un dato obligatorio\n"
       "Declarante: TALLERES URIARTE SL\n"
       "  El resumen de la declaración no se ha aceptado: ábralo desde la lista de declarantes, revíselo y acéptelo.\n"
       "Declarante: ASESORIA SIN PERCEPTORES SA\n"
       "  El declarante no tiene perceptores\n"},
      {"E",
       {"Aurkezlea: ASESORES DEL NORTE SL", "Aitortzailea: CONSTRUCCIONES ARANA SL", "Hartzaileak: ",
        "Hartzailea: GARCIA LOPEZ JUAN", "Hartzailea: ZUBIA ORTIZ ANE", "Aitortzailea: TALLERES ARANA SL", "Hartzaileak: ",
        "Hartzailea: ALVAREZ PEREZ OSCAR", "Hartzailea: NUÑEZ ORTIZ MAITE"},
       "Aurkezlea: ASESORES DEL NORTE SL\n"
       "  Harremanetarako telefonoa: Datua ez da zuzena\n"
       "  Posta kodea: Posta-kodea ez dagokio inongo probintziari\n"
       "Aitortzailea: CONSTRUCCIONES ARANA SL\n"
       "  Harremanetarako pertsonaren telefonoa: Aurkezlearen harremanetarako pertsonaren telefonoa ez da zenbaki "
       "bat: zuzendu aurkezlearen datuetan. '943-12-34'\n"
       "  Hartzaileak: \n"
       "    Hartzailea: ZUBIA ORTIZ ANE\n"
       "      Modalitatea: Derrigorrezko datu bat falta da\n"
       "Aitortzailea: TALLERES URIARTE SL\n"
       "  Aitorpenaren laburpena ez da onartu: ireki aitortzaileen zerrendatik, berrikusi eta onartu.\n"
       "Aitortzailea: ASESORIA SIN PERCEPTORES SA\n"
       "  Aitortzaileak ez du hartzailerik\n"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.idioma);
    b.Sql({"UPDATE DECLARANTE SET DESTINO = NULL"});
    rf::ScriptedResponder cajas;
    g = b.Gestor(k.idioma);
    b.host->strIdioma = k.idioma;
    ASSERT_TRUE(Correr({a.nif, c.nif}, "P")) << Cajas(cajas);
    std::vector<std::string> vistos;
    for (const auto& gr : g->objArbolErrores().colErrores()) vistos.push_back(gr->strDescripcion());
    EXPECT_EQ(vistos, k.grupos);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
  // The same declarants with an error of every kind, and two more.
  b.GuardarDeclarante(n);
  b.GuardarDeclarante(sin);
  b.Sql({"UPDATE PERSONAS SET COD_POS = '99001' WHERE NIF = (SELECT NIF_PRES FROM PRESENTADOR)",
         "UPDATE PRESENTADOR SET TEL_PERSONA = '943-12-34'",
         "UPDATE DECLARANTE SET TIPO_CONTACTO = 'P' WHERE NIF = '" + a.nif + "'",
         "UPDATE PERCEPTOR SET MODALIDAD = 3 WHERE NIFPERC = '" + a.perceptores[1].nif + "'"});
  for (const auto& k : casos) {
    SCOPED_TRACE(k.idioma);
    rf::ScriptedResponder cajas;
    rf::ScriptedDialogs guion;
    std::string arbol;
    guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
    guion.pushModal(Ventana("F_ARBOL_ERRORES", [&](rf::Form& f) { arbol = Arbol(f); }));
    g = b.Gestor(k.idioma);
    b.host->strIdioma = k.idioma;
    ColeccionDeclaraciones s = Seleccion(*g, {a.nif, n.nif, sin.nif});
    bool refresco = false;
    EXPECT_FALSE(b.host->booRealizarPresentacion(s, "P", refresco, *g));
    EXPECT_EQ(arbol, k.arbol) << arbol;
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
}

TEST_F(Presentacion, ADataFileThatCannotBeWrittenEndsTheRunWithoutAHalfWrittenRecord) {
  b.GuardarDeclarante(a);
  b.GuardarDeclarante(c);
  Modulo(b, kInicio + kCierre);
  rf::ScriptedResponder cajas;
  g = b.Gestor("C");
  ColeccionDeclaraciones s = Seleccion(*g, {a.nif, c.nif});
  // A disk that fills up after the presenter's records and the first return's.
  struct rlimit antes;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
  auto senal = std::signal(SIGXFSZ, SIG_IGN);
  rf::ScriptedDialogs guion;
  guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
  struct rlimit limite = antes;
  limite.rlim_cur = 100 + 2 + 250 + 2 + 450 + 2 + 250 + 2 + 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
  bool refresco = false;
  const bool r = b.host->booRealizarPresentacion(s, "P", refresco, *g);
  ::setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);
  EXPECT_FALSE(r);
  ASSERT_GE(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Guardar Registros") << Cajas(cajas);
  EXPECT_FALSE(fs::exists(b.R("par_visto.txt")));
  EXPECT_EQ(Estampas(), "");
  // The data file holds whole records only: the presenter's two and the first return's two, not
  // the part of its recipients' block that fitted.
  std::vector<std::string> lineas = LineasCrLf(b.P("QRMDAT.TXT"));
  ASSERT_EQ(lineas.size(), 4u);
  EXPECT_EQ(Leer(b.P("QRMDAT.TXT")).size(), 250u + 2 + 100 + 2 + 250 + 2 + 450 + 2);
}

TEST_F(Presentacion, AnInternetRunWhoseFolderCannotBeMadeFilesNothing) {
  b.GuardarDeclarante(a);
  Modulo(b, kInicio + kCierre);
  Escribir(b.P("INTERNET"), "un fichero donde iría la carpeta");
  rf::ScriptedResponder cajas;
  g = b.Gestor("C");
  ColeccionDeclaraciones s = Seleccion(*g, {a.nif});
  bool refresco = false;
  EXPECT_FALSE(b.host->booRealizarPresentacion(s, "I", refresco, *g));
  ASSERT_EQ(cajas.calls().size(), 2u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt.substr(0, 30), "No se ha podido crear la carpe");
  EXPECT_EQ(cajas.calls()[1].prompt.substr(0, 30), "No se ha podido dar nombre al ");
  EXPECT_FALSE(fs::exists(b.R("par_visto.txt")));
  EXPECT_EQ(Estampas(), "");
}

TEST_F(Presentacion, RunFilesAreMovedByRenameOrByACopyReadBackWhole) {
  rf::ScriptedResponder cajas;
  const std::string origen = b.R("tmp/QRM1.tmp"), destino = b.P("QRMDAT.TXT");
  Escribir(origen, "uno\r\n");
  Escribir(destino, "antiguo");
  ASSERT_TRUE(relva::booMoverFichero(origen, destino));
  EXPECT_EQ(Leer(destino), "uno\r\n");
  EXPECT_FALSE(fs::exists(origen));
  // Where no rename can be made: the copy beside the target, then the run file goes.
  Escribir(origen, "dos\r\n");
  ASSERT_TRUE(relva::booMoverFichero(origen, destino, true));
  EXPECT_EQ(Leer(destino), "dos\r\n");
  EXPECT_FALSE(fs::exists(origen));
  for (const std::string& f : Ficheros(b.P(""))) {
    EXPECT_EQ(f.find(".nuevo"), std::string::npos) << f;
  }
  // A target that cannot be written keeps the run file where it is.
  Escribir(origen, "tres\r\n");
  EXPECT_FALSE(relva::booMoverFichero(origen, b.P("no/existe/QRMDAT.TXT"), true));
  EXPECT_EQ(Leer(origen), "tres\r\n");
  EXPECT_FALSE(relva::booMoverFichero(origen, b.P("no/existe/QRMDAT.TXT")));
  EXPECT_EQ(Leer(origen), "tres\r\n");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}


TEST_F(Presentacion, ARunOfMoreRecipientsThanSixteenBitsCountKeepsEveryGroupApart) {
  const long n = 33000;
  b.GuardarDirecto(1, n);
  const std::string nif = Cif('B', 1000000u);
  Modulo(b, kInicio + kCierre);
  rf::ScriptedResponder cajas;
  ASSERT_TRUE(Correr({nif}, "P")) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // The declarant K_1, its folder K_2, its recipients from K_3 on.
  kelt_filing::ColeccionGrupos& grupos = g->objArbolErrores().colErrores();
  ASSERT_EQ(grupos.Count(), static_cast<std::size_t>(n + 2));
  EXPECT_EQ((*grupos.Item(static_cast<std::size_t>(n + 2)))->strClave(), "K_" + std::to_string(n + 2));
  EXPECT_EQ((*grupos.Item(static_cast<std::size_t>(n + 2)))->strClavePadre(), "K_2");
  std::vector<std::string> lineas = LineasCrLf(b.P("QRMDAT.TXT"));
  ASSERT_EQ(lineas.size(), static_cast<std::size_t>(n + 2));
  // Record 1's count of recipients (TOTAL_PERCEPTORES from character 123).
  EXPECT_EQ(lineas[0].substr(122, 9), "000033000") << lineas[0];
  EXPECT_EQ(Estampas(), nif + "|P");
}

TEST_F(Presentacion, ARepresentativesNewNifReachesTheDataFileWithThePersonsItRepresents) {
  Declarante d;
  d.nif = Cif('B', 5000005u);
  d.nombre = "ASESORIA ERRAZ SL";
  Perceptor representante{Nif(30000031u), "ETXEBERRIA GOMEZ JON", "1000.00"};
  Perceptor hijo = representante, hija = representante;
  hijo.representado = "ETXEBERRIA ORTIZ IKER";
  hijo.base = "200.00";
  hija.representado = "ETXEBERRIA ORTIZ ANE";
  hija.base = "300.00";
  d.perceptores = {representante, hijo, hija};
  b.GuardarDeclarante(d);
  const std::string nuevo = Nif(30000032u);
  const std::string numero = b.Filas("SELECT NUM_PERCEPCION FROM PERCEPTOR WHERE NIFPERC = '" + representante.nif +
                                     "' AND COD_REPRESENTADO = 0");
  ASSERT_FALSE(numero.empty());
  rf::ScriptedResponder cajas;
  {
    // The dialog as the recipient list sets it up for the representative's row.
    relva::clsModNifPrivada cambio;
    relva::F_NIF& f = cambio.frmNif();
    f.strNif = representante.nif;
    f.strIdioma = "C";
    f.strMensajeDup = relva::varObtenerMensaje("CLS", 3, "C");
    f.strTabla = "PERCEPTOR";
    f.strCampo = "NIFPERC";
    f.strMensajeProhibido = relva::varObtenerMensaje("CLS", 3, "C");
    f.strcampoOpcional = "NUM_PERCEPCION";
    f.varValorOpcional = relva::db::Value(std::stoll(numero));
    f.booAgregarNif(d.nif);
    rf::ScriptedDialogs guion;
    guion.pushModal([&](rf::Form& w) {
      w.FindAs<rf::TextBox>("txt", 0)->setText(nuevo);
      w.FindAs<rf::CommandButton>("Cmd", 0)->Press();
    });
    cambio.ModificarNif();
    ASSERT_TRUE(f.booModificado) << Cajas(cajas);
  }
  Modulo(b, kInicio + kCierre);
  ASSERT_TRUE(Correr({d.nif}, "P")) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // Record 2: the declarant's NIF from character 9, the recipient's from 18, its representative's
  // from 27, the name from 36. The represented persons stand under the representative's new NIF.
  std::vector<std::string> vistos;
  for (const std::string& l : LineasCrLf(b.P("QRMDAT.TXT"))) {
    EXPECT_EQ(l.find(representante.nif), std::string::npos) << l;
    if (l[0] == '2') vistos.push_back(l.substr(8, 9) + "|" + l.substr(17, 9) + "|" + l.substr(26, 9) + "|" +
                                      relva::sys::Trim(l.substr(35, 40)));
  }
  std::sort(vistos.begin(), vistos.end());
  const std::string blanco(9, ' ');
  EXPECT_EQ(vistos, (std::vector<std::string>{d.nif + "|" + blanco + "|" + nuevo + "|ETXEBERRIA ORTIZ ANE",
                                              d.nif + "|" + blanco + "|" + nuevo + "|ETXEBERRIA ORTIZ IKER",
                                              d.nif + "|" + nuevo + "|" + blanco + "|ETXEBERRIA GOMEZ JON"}));
}
