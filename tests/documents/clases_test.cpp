// The three document classes: their numbering (also by two processes storing at once, and by
// one killed while it stores), the stores of persons and rows, loading the stored document back,
// the person data the caller gives and the preparation for printing.

#include <QProcess>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <thread>

#include "documentos.h"
#include "dovanic/f_cabecera.h"
#include "dovanic/f_escrito.h"
#include "dovanic/f_personas.h"
#include "dovanic/f_recurso.h"
#include "kelt_objects/gestor_objetos.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/system/vbstring.h"

namespace fs = std::filesystem;
using namespace dovanic;
using prueba::Modal;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;

namespace {

bool Contiene(const std::string& s, const std::string& parte) { return s.find(parte) != std::string::npos; }

// A valid NIF for a number.
std::string Nif(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08d%c", n, "TRWAGMYFPDXBNJZSQVHLCKE"[n % 23]);
  return buf;
}

// An object set holding a new record of the document with these values.
colObjetos Conjunto(clsDocumentoBase& d, const std::vector<std::pair<std::string, Variant>>& valores) {
  colObjetos set;
  ValoresObjeto r;
  d.booNuevo(r);
  for (const auto& [p, v] : valores) Asignar(d.familia().strObjeto, p, v, r);
  set.Add(std::move(r), d.familia().strObjeto);
  return set;
}

// One reply stored as its windows store it: the header (which numbers it), the taxpayer and the
// row's persons part in one transaction, the allegations. Its texts name `marca`.
std::int32_t GuardarContestacion(const std::string& marca, int nif) {
  clsRequerimiento d;
  colObjetos cab = Conjunto(d, {{"CONT_ORGANO", Variant("ORGANO " + marca)}, {"CONT_NUM_REQ", Variant(marca)},
                                {"CONT_CONC_IMP", Variant("MODELO 180")}, {"CONT_EJERCICIO", Variant(std::int32_t{2005})},
                                {"CONT_PERIODO", Variant("10")}});
  if (!d.booMEM_BAS(cab, "C", "CABECERA_REQUERIMIENTO", true, false)) return 0;
  colObjetos per = Conjunto(d, {{"CONT_CON_NIF", Variant(Nif(nif))}, {"CONT_CON_NOM", Variant("PERSONA " + marca)},
                                {"CONT_CON_VIA", Variant("CL " + marca)}});
  clsGrabacion g;
  bool ok = g.ok() && d.booMEM_BAS(per, "C", "PERSONA_CONTRIBUYENTE_REQ", !booExistePersona(Nif(nif)), true) &&
            d.booMEM_BAS(per, "C", "CONTESTACION_REQUERIMIENTO", false, false);
  if (!g.Terminar(ok)) return 0;
  colObjetos ale = Conjunto(d, {{"CONT_CON_ALEG", Variant("ALEGACIONES " + marca)}});
  if (!d.booMEM_BAS(ale, "C", "REQ_ALEGACION", false, false)) return 0;
  return d.lngSecuencia;
}

class Clases : public testing::Test {
 protected:
  prueba::Entorno e;
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
};

TEST_F(Clases, ANewDocumentTakesItsNumberWhenFirstStoredAndEachKindIsNumberedApart) {
  e.Sql({"INSERT INTO RECURSO (SECUENCIA) VALUES (7)"});
  clsRequerimiento d;
  d.strOrgano = "SERVICIO DE TRIBUTOS";
  d.colConceptos.Add("MODELO 180");
  Modal<F_ESCRITO>(dialogos, [&](F_ESCRITO& f) {
    EXPECT_EQ(d.lngSecuencia, 1) << "an empty table: the first reply would be 1, whatever RECURSO holds";
    EXPECT_TRUE(d.booPendiente());
    // Meanwhile another workstation stores its reply 1, with a header of its own.
    e.Sql({"INSERT INTO REQUERIMIENTO (SECUENCIA, ORGANO, NUM_REQ) VALUES (1, 'OTRO ORGANO', 'DE OTRO')"});
    Modal<F_CAB_REQ>(dialogos, [&](F_CAB_REQ& c) {
      EXPECT_EQ(c.txt[2]->Text(), "") << "the other workstation's reply is not this one";
      EXPECT_EQ(c.txt[0]->Text(), "SERVICIO DE TRIBUTOS");
      c.txt[2]->setText("R-7");
      c.cmd[0]->Press();
    });
    f.cmd[0]->Press();
    EXPECT_EQ(d.lngSecuencia, 2);
    EXPECT_FALSE(d.booPendiente());
  });
  d.MostrarRequerimiento("CAS", "180", false);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT SECUENCIA, ORGANO, NUM_REQ FROM REQUERIMIENTO ORDER BY SECUENCIA"),
            "1|OTRO ORGANO|DE OTRO\n2|SERVICIO DE TRIBUTOS|R-7");

  // The appeal after RECURSO's 7; shown as a draft, its pages carry the draft background.
  clsRecurso r;
  Modal<F_RECURSO>(dialogos, [&](F_RECURSO&) {
    EXPECT_EQ(r.lngSecuencia, 8);
    EXPECT_EQ(objProcesadorImpresion()->strBorradorWMF(), (e.programa / "_DA" / "_WMF" / "BOR.BMP").string());
  });
  r.MostrarRecurso("CAS", "180", true);
}

TEST_F(Clases, ADocumentThatCannotBeNumberedDoesNotOpen) {
  e.Sql({"ALTER TABLE REQUERIMIENTO RENAME TO REQUERIMIENTO_VIEJO"});
  clsRequerimiento d;
  d.MostrarRequerimiento("CAS", "180", false);
  EXPECT_TRUE(dialogos.modals().empty()) << "no window";
  ASSERT_FALSE(cajas.calls().empty());
  EXPECT_EQ(cajas.calls().back().prompt, "No se ha podido dar número al documento nuevo: no se abre");
  EXPECT_EQ(prueba::Abiertos(e.BaseDatos()), 0) << "the engines are released";
  EXPECT_EQ(objBDDocumentos(), nullptr);
}

TEST_F(Clases, APersonAlreadyStoredIsUpdatedAndAnUpdateOfNoRowIsAFailure) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, VIA) VALUES ('12345678Z', 'NOMBRE ANTIGUO', 'CL VIEJA')"});
  clsRequerimiento d;
  colObjetos set = Conjunto(d, {{"CONT_CON_NIF", Variant("12345678Z")}, {"CONT_CON_NOM", Variant("NOMBRE NUEVO")},
                                {"CONT_CON_VIA", Variant("CL NUEVA")}});
  // As the persons dialog found no row (it appeared since): the insert meets it and updates it.
  EXPECT_TRUE(d.booMEM_BAS(set, "C", "PERSONA_CONTRIBUYENTE_REQ", true, true));
  EXPECT_EQ(e.Filas("SELECT NIF, NOMBRE, VIA FROM PERSONAS"), "12345678Z|NOMBRE NUEVO|CL NUEVA");
  EXPECT_FALSE(d.booPrimeraVez);
  // ... and one gone since it was found is stored again.
  e.Sql({"DELETE FROM PERSONAS"});
  EXPECT_TRUE(d.booMEM_BAS(set, "C", "PERSONA_CONTRIBUYENTE_REQ", false, true));
  EXPECT_EQ(e.Filas("SELECT NIF, NOMBRE FROM PERSONAS"), "12345678Z|NOMBRE NUEVO");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // The document's row 9 is not there: its update stores nothing, and says so.
  d.AbrirGuardado(9);
  colObjetos texto = Conjunto(d, {{"CONT_CON_ALEG", Variant("texto")}});
  EXPECT_FALSE(d.booMEM_BAS(texto, "E", "REQ_ALEGACION", false, false));
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "QRM");
  EXPECT_EQ(cajas.calls()[0].prompt, "Agiri hau ez dago jada datu-basean gordeta: aldaketak ez dira gorde");
}

TEST_F(Clases, LoadingEndsBeforeThePersonsThatAreNotGiven) {
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARANA JON'), ('B12345674', 'GESTORIA SL')",
         "INSERT INTO REQUERIMIENTO (SECUENCIA, NUM_REQ, NIF_CONTRIBUYENTE, ALEGACIONES) VALUES "
         "(3, 'R-3', '12345678Z', 'tres'), (4, 'R-4', NULL, 'cuatro'), (5, 'R-5', '12345678Z', 'cinco')",
         "UPDATE REQUERIMIENTO SET NIF_REPRESENTANTE = 'B12345674' WHERE SECUENCIA = 5",
         "INSERT INTO RECURSO (SECUENCIA, NIF_RECURRENTE) VALUES (6, '12345678Z'), (7, '99999999R')"});
  struct Caso {
    TipoDocumento tipo;
    std::int32_t numero;
    bool carga;
    int partes;
    const char* nombre;
  };
  for (const Caso& c : std::vector<Caso>{{TipoDocumento::Requerimiento, 3, true, 5, "ARANA JON"},
                                         {TipoDocumento::Requerimiento, 4, true, 4, ""},
                                         {TipoDocumento::Requerimiento, 5, true, 6, "ARANA JON"},
                                         {TipoDocumento::Requerimiento, 8, false, 0, ""},
                                         {TipoDocumento::Recurso, 6, true, 6, "ARANA JON"},
                                         {TipoDocumento::Recurso, 7, false, 5, ""}}) {
    SCOPED_TRACE(c.numero);
    std::unique_ptr<clsDocumentoBase> d;
    if (c.tipo == TipoDocumento::Recurso) d = std::make_unique<clsRecurso>();
    else d = std::make_unique<clsRequerimiento>();
    d->AbrirGuardado(c.numero);
    colObjetos set;
    EXPECT_EQ(d->booBAS_MEM(set), c.carga);
    EXPECT_EQ(d->intPartesLeidas(), c.partes);
    std::string nif, nombre;
    d->RecuperarDatosIdentificativos(set, nif, nombre);
    EXPECT_EQ(nombre, c.nombre);
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  // A set that holds the record already.
  clsRequerimiento d;
  colObjetos set = Conjunto(d, {});
  EXPECT_FALSE(d.booBAS_MEM(set));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "(Requerimiento) BAS->MEM");
}

TEST_F(Clases, APersonDatumGivenTwiceKeepsTheFirst) {
  clsRecurso d;
  d.AsignarNIF("12345678Z");
  d.AsignarNIF("87654321X");
  d.AsignarNombre("GESTORIA SL", true);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "AsignarCampo");
  EXPECT_EQ(*d.colContribuyente().Item("NIF"), "12345678Z");
  EXPECT_TRUE(d.booContribuyente());
  EXPECT_TRUE(d.booRepresentante());
  EXPECT_EQ(*d.colRepresentante().Item("NOM"), "GESTORIA SL");
}

TEST_F(Clases, PreparingAnAppealForPrintingMarksItsKindsWithAnX) {
  struct Caso {
    const char* valor;
    const char* impreso;
  };
  clsRecurso d;
  for (const Caso& c : std::vector<Caso>{{" s ", "X"}, {"S", "X"}, {"N", ""}, {"", ""}, {"SI", ""}, {"X", ""}}) {
    SCOPED_TRACE(c.valor);
    colObjetos set = Conjunto(d, {{"RECU_PROV_APRE", Variant(c.valor)}, {"RECU_SEGURO", Variant(c.valor)},
                                  {"RECU_PERIODO", Variant("10")}});
    d.Tratar(set, "E");
    const ValoresObjeto& r = Registro(set, "RECURSO");
    EXPECT_EQ(strTexto("RECURSO", "RECU_PROV_APRE", r), c.impreso);
    EXPECT_EQ(strTexto("RECURSO", "RECU_SEGURO", r), c.impreso);
    EXPECT_EQ(strTexto("RECURSO", "RECU_OTROS", r), "") << "the default N";
    EXPECT_EQ(strTexto("RECURSO", "RECU_PER_DES", r), "Urtekoa");
    d.Tratar(set, "E");
    EXPECT_EQ(strTexto("RECURSO", "RECU_PROV_APRE", r), "") << "a second preparation clears the X";
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

// A store that fails half-way through leaves nothing of it: the appellant stored, then the
// representative refused, and the appeal's row not yet inserted.
TEST_F(Clases, APersonsStoreThatFailsMidwayLeavesNothingAndTheNumberFree) {
  e.Sql({"CREATE TRIGGER RECHAZO BEFORE INSERT ON PERSONAS WHEN NEW.NIF = 'B12345674' "
         "BEGIN SELECT RAISE(ABORT, 'rechazado'); END"});
  clsRecurso d;
  prueba::Declarante(d);
  auto personas = [&](F_PERSONAS& p) {
    p.txt[14]->setText("B12345674");
    p.txt[15]->setText("GESTORIA ALDAI SL");
    p.txt[16]->setText("CL GRAN VIA");
    p.txt[19]->setText("48001");
    p.txt[20]->setText("BILBAO");
    p.txt[21]->setText("BIZKAIA");
    p.cmd[0]->Press();
  };
  Modal<F_RECURSO>(dialogos, [&](F_RECURSO& f) {
    Modal<F_PERSONAS>(dialogos, [&](F_PERSONAS& p) {
      personas(p);
      EXPECT_TRUE(p.Visible()) << "the dialog stays open";
      EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS"), "0") << prueba::Cajas(cajas);
      EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM RECURSO"), "0");
      EXPECT_EQ(d.lngSecuencia, 1);
      EXPECT_TRUE(d.booPendiente()) << "the number is still free";
      ASSERT_FALSE(cajas.calls().empty());
      EXPECT_TRUE(Contiene(cajas.calls().back().prompt, "rechazado")) << prueba::Cajas(cajas);
      // Once the database takes the representative, the same Aceptar stores all.
      e.Sql({"DROP TRIGGER RECHAZO"});
      cajas.clear();
      p.cmd[0]->Press();
    });
    f.cmd[0]->Press();
    EXPECT_FALSE(f.booAlta);
    EXPECT_TRUE(f.cmd[1]->Enabled());
  });
  d.MostrarRecurso("CAS", "180", false);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NIF FROM PERSONAS ORDER BY NIF"), "12345678Z\nB12345674");
  EXPECT_EQ(e.Filas("SELECT SECUENCIA, NIF_RECURRENTE, NIF_REPRESENTANTE FROM RECURSO"), "1|12345678Z|B12345674");
}

// ------------------------------------------------------------------------ other processes

// Run in a process of its own by the tests below (DOVANIC_HIJO names the program folder): waits
// for the start file, then stores DOVANIC_N replies (0: until it is killed), each named after
// DOVANIC_ID, and writes one line per stored reply.
TEST(DISABLED_Hijo, GuardaContestaciones) {
  const char* carpeta = std::getenv("DOVANIC_HIJO");
  ASSERT_NE(carpeta, nullptr);
  const std::string id = std::getenv("DOVANIC_ID");
  const int n = std::atoi(std::getenv("DOVANIC_N"));
  const fs::path salida = std::getenv("DOVANIC_SALIDA");
  ScriptedResponder cajas;
  EstablecerCarpetaBiblioteca(carpeta);
  ASSERT_TRUE(booInicializar(false)) << prueba::Cajas(cajas);
  while (!fs::exists(salida)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  for (int i = 1; n == 0 || i <= n; ++i) {
    const std::string marca = "H" + id + "-" + std::to_string(i);
    const std::int32_t numero = GuardarContestacion(marca, std::stoi(id) * 10000 + i);
    ASSERT_GT(numero, 0) << marca << prueba::Cajas(cajas);
    std::printf("%s %d\n", marca.c_str(), numero);
    std::fflush(stdout);
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  Finalizar();
}

// Run in a process of its own: starts storing a reply's persons and is killed before the store
// ends, leaving the database's journal of the store behind it.
TEST(DISABLED_Hijo, MuereAMitadDeUnaGrabacion) {
  ScriptedResponder cajas;
  EstablecerCarpetaBiblioteca(std::getenv("DOVANIC_HIJO"));
  ASSERT_TRUE(booInicializar(false));
  clsRequerimiento d;
  colObjetos cab = Conjunto(d, {{"CONT_NUM_REQ", Variant("A MEDIAS")}});
  ASSERT_TRUE(d.booMEM_BAS(cab, "C", "CABECERA_REQUERIMIENTO", true, false));
  clsGrabacion g;
  for (int i = 0; i < 300; ++i) {
    colObjetos per = Conjunto(d, {{"CONT_CON_NIF", Variant(Nif(500 + i))}, {"CONT_CON_NOM", Variant(std::string(200, 'x'))}});
    ASSERT_TRUE(d.booMEM_BAS(per, "C", "PERSONA_CONTRIBUYENTE_REQ", true, true));
  }
  ::raise(SIGKILL);
}

std::unique_ptr<QProcess> Hijo(const prueba::Entorno& e, int id, int n, const fs::path& salida,
                               const char* prueba = "GuardaContestaciones") {
  auto p = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DOVANIC_HIJO", QString::fromStdString(e.programa.string()));
  env.insert("DOVANIC_ID", QString::number(id));
  env.insert("DOVANIC_N", QString::number(n));
  env.insert("DOVANIC_SALIDA", QString::fromStdString(salida.string()));
  p->setProcessEnvironment(env);
  p->start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
           {"--gtest_also_run_disabled_tests", QString("--gtest_filter=DISABLED_Hijo.") + prueba});
  EXPECT_TRUE(p->waitForStarted(10000));
  return p;
}

void ComprobarIntegridad(const prueba::Entorno& e);

// Every stored reply: its header, its taxpayer and its allegations name one and the same store.
void ComprobarEnteras(const prueba::Entorno& e, int esperadas) {
  const std::string filas =
      e.Filas("SELECT R.SECUENCIA, R.NUM_REQ, R.ORGANO, P.NOMBRE, R.ALEGACIONES FROM REQUERIMIENTO R "
              "LEFT JOIN PERSONAS P ON P.NIF = R.NIF_CONTRIBUYENTE ORDER BY R.SECUENCIA");
  std::istringstream in(filas);
  std::string l;
  int n = 0;
  while (std::getline(in, l)) {
    ++n;
    SCOPED_TRACE(l);
    const auto c = [&] {
      std::vector<std::string> v;
      std::string x;
      std::istringstream s(l);
      while (std::getline(s, x, '|')) v.push_back(x);
      return v;
    }();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0], std::to_string(n)) << "numbers 1, 2, 3 ... without a gap or a repeat";
    EXPECT_EQ(c[2], "ORGANO " + c[1]);
    EXPECT_TRUE(c[3] == "NULL" || c[3] == "PERSONA " + c[1]);
    EXPECT_TRUE(c[4] == "NULL" || (c[3] != "NULL" && c[4] == "ALEGACIONES " + c[1]));
  }
  if (esperadas >= 0) {
    EXPECT_EQ(n, esperadas);
  }
  ComprobarIntegridad(e);
}

// The database is sound and no taxpayer's NIF stands in a row without its person.
void ComprobarIntegridad(const prueba::Entorno& e) {
  EXPECT_EQ(e.Filas("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM REQUERIMIENTO R LEFT JOIN PERSONAS P ON P.NIF = R.NIF_CONTRIBUYENTE "
                    "WHERE R.NIF_CONTRIBUYENTE IS NOT NULL AND P.NIF IS NULL"),
            "0");
}

TEST_F(Clases, TwoProcessesStoringAtOnceGetDistinctNumbersAndBothReopenWhole) {
  const fs::path salida = e.raiz / "empezar";
  auto a = Hijo(e, 1, 25, salida), b = Hijo(e, 2, 25, salida);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  { std::ofstream(salida) << "ya"; }
  ASSERT_TRUE(a->waitForFinished(120000));
  ASSERT_TRUE(b->waitForFinished(120000));
  EXPECT_EQ(a->exitCode(), 0) << a->readAllStandardOutput().toStdString();
  EXPECT_EQ(b->exitCode(), 0) << b->readAllStandardOutput().toStdString();
  ComprobarEnteras(e, 50);
  // Both processes' replies are there, interleaved, and each reopens whole.
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM REQUERIMIENTO WHERE NUM_REQ LIKE 'H1-%'"), "25");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM REQUERIMIENTO WHERE NUM_REQ LIKE 'H2-%'"), "25");
  for (std::int32_t n = 1; n <= 50; ++n) {
    clsRequerimiento d;
    d.AbrirGuardado(n);
    colObjetos set;
    ASSERT_TRUE(d.booBAS_MEM(set)) << n;
    EXPECT_EQ(d.intPartesLeidas(), 5);
    const ValoresObjeto& r = Registro(set, "CONTESTACION");
    const std::string marca = strTexto("CONTESTACION", "CONT_NUM_REQ", r);
    EXPECT_EQ(strTexto("CONTESTACION", "CONT_CON_NOM", r), "PERSONA " + marca);
    EXPECT_EQ(strTexto("CONTESTACION", "CONT_CON_ALEG", r), "ALEGACIONES " + marca);
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Clases, AProcessKilledWhileItStoresLeavesNoStoreHalfDone) {
  const fs::path salida = e.raiz / "empezar";
  auto a = Hijo(e, 3, 0, salida);
  { std::ofstream(salida) << "ya"; }
  // Killed at some moment of its tenth store or later.
  int guardadas = 0;
  for (int i = 0; i < 600 && guardadas < 10; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    a->waitForReadyRead(0);
    guardadas += a->readAllStandardOutput().count('\n');
  }
  ASSERT_GE(guardadas, 10);
  ::kill(static_cast<pid_t>(a->processId()), SIGKILL);
  ASSERT_TRUE(a->waitForFinished(10000));
  // The next start undoes a store the kill cut short.
  ASSERT_TRUE(booInicializar(false)) << prueba::Cajas(cajas);
  ComprobarEnteras(e, -1);
  // The database goes on taking documents, numbered after the last one kept.
  const std::string antes = e.Filas("SELECT MAX(SECUENCIA) FROM REQUERIMIENTO");
  EXPECT_EQ(GuardarContestacion("DESPUES", 99), std::stoi(antes) + 1) << prueba::Cajas(cajas);
  ComprobarEnteras(e, -1);
}

// The journal a killed store leaves undoes it: the library starts on the database as it was.
TEST_F(Clases, AStoreCutShortByAKilledProcessIsUndoneAtTheNextStart) {
  Finalizar();
  auto a = Hijo(e, 4, 0, e.raiz / "empezar", "MuereAMitadDeUnaGrabacion");
  ASSERT_TRUE(a->waitForFinished(60000));
  ASSERT_EQ(a->exitStatus(), QProcess::CrashExit) << a->readAllStandardOutput().toStdString();
  EXPECT_TRUE(fs::exists(e.BaseDatos() + "-journal")) << "the store was cut short";
  ASSERT_TRUE(booInicializar(false)) << prueba::Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  ComprobarIntegridad(e);
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS"), "0");
  EXPECT_EQ(e.Filas("SELECT NUM_REQ, NIF_CONTRIBUYENTE FROM REQUERIMIENTO"), "A MEDIAS|NULL");
}

}  // namespace
