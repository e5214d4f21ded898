// The network manager: one copy in this process, and copies of it run as processes against one
// work folder (tests/app/shell/copia_red.cpp), killed with SIGKILL where a crash is the point.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "copia.h"
#include "entorno.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/gestor_red.h"

using relva::clsGestorRed;
using relva::forms::ScriptedResponder;
namespace fs = std::filesystem;

namespace {

class Red : public ::testing::Test {
 protected:
  void SetUp() override {
    trabajo_ = e_.R("trabajo compartido");
    fs::create_directories(trabajo_);
    fs::copy_file(e_.P("RelvaN05.MDB"), trabajo_ + "/RelvaN05.MDB");
    usuarios_ = trabajo_ + "/_Usuarios";
    bd_ = trabajo_ + "/RelvaN05.MDB";
  }
  std::unique_ptr<clsGestorRed> Nuevo() {
    auto r = std::make_unique<clsGestorRed>(e_.programa.string());
    EXPECT_TRUE(r->booInicializar(usuarios_));
    r->strBD_RED(bd_);
    return r;
  }
  std::string Bloqueos() { return prueba::Filas(bd_, "SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY OBJETO, VALOR"); }
  prueba::Entorno e_;
  std::string trabajo_, usuarios_, bd_;
};

}  // namespace

TEST_F(Red, CopiesTakeTheFirstFreeUserNumberAndGiveItBackWhenTheyEnd) {
  prueba::Copia a(e_.programa.string(), usuarios_, bd_), b(e_.programa.string(), usuarios_, bd_);
  EXPECT_EQ(a.Orden("init"), "init 1 Usuario_0001.TXT");
  EXPECT_EQ(b.Orden("init"), "init 1 Usuario_0002.TXT");
  EXPECT_EQ(a.Orden("shared"), "shared 1");
  EXPECT_EQ(b.Orden("shared"), "shared 1");
  a.Terminar();
  EXPECT_FALSE(fs::exists(usuarios_ + "/Usuario_0001.TXT"));
  EXPECT_TRUE(fs::exists(usuarios_ + "/Usuario_0002.TXT"));
  prueba::Copia c(e_.programa.string(), usuarios_, bd_);
  EXPECT_EQ(c.Orden("init"), "init 1 Usuario_0001.TXT");
  // A copy that dies leaves its file, which is then free: the next copy takes its number.
  c.Matar();
  EXPECT_TRUE(fs::exists(usuarios_ + "/Usuario_0001.TXT"));
  prueba::Copia d(e_.programa.string(), usuarios_, bd_);
  EXPECT_EQ(d.Orden("init"), "init 1 Usuario_0001.TXT");
}

TEST_F(Red, ALockIsRefusedToTheOtherCopyAndTakenOverOnceItsOwnerIsKilled) {
  prueba::Copia a(e_.programa.string(), usuarios_, bd_), b(e_.programa.string(), usuarios_, bd_);
  a.Orden("init");
  b.Orden("init");
  a.Orden("shared");
  b.Orden("shared");
  EXPECT_EQ(a.Orden("lock declarante  12345678Z"), "lock 1 ");
  EXPECT_EQ(a.Orden("lock DECLARANTE 12345678Z"), "lock 1 ");  // its own already
  EXPECT_EQ(b.Orden("lock DECLARANTE 12345678Z"), "lock 0 Usuario_0001.TXT");
  // The refused owner stays named until the next owner test.
  EXPECT_EQ(b.Orden("lock DECLARANTE 00000001R"), "lock 1 Usuario_0001.TXT");
  EXPECT_EQ(Bloqueos(), "DECLARANTE|00000001R|Usuario_0002.TXT\nDECLARANTE|12345678Z|Usuario_0001.TXT");
  a.Matar();
  // The owner is gone: its file can be deleted, its rows go and the lock is this copy's.
  EXPECT_EQ(b.Orden("lock DECLARANTE 12345678Z"), "lock 1 ");
  EXPECT_EQ(Bloqueos(), "DECLARANTE|00000001R|Usuario_0002.TXT\nDECLARANTE|12345678Z|Usuario_0002.TXT");
  EXPECT_FALSE(fs::exists(usuarios_ + "/Usuario_0001.TXT"));
  b.Terminar();
  EXPECT_EQ(Bloqueos(), "");  // a copy that ends removes its locks
}

TEST_F(Red, OfFourCopiesRacingForOneLockExactlyOneGetsIt) {
  std::vector<std::unique_ptr<prueba::Copia>> copias;
  for (int i = 0; i < 4; ++i) {
    copias.push_back(std::make_unique<prueba::Copia>(e_.programa.string(), usuarios_, bd_));
    ASSERT_EQ(copias.back()->Orden("init").substr(0, 6), "init 1");
    ASSERT_EQ(copias.back()->Orden("shared"), "shared 1");
  }
  std::set<std::string> numeros;
  for (int ronda = 0; ronda < 5; ++ronda) {
    std::string valor = "NIF" + std::to_string(ronda);
    for (auto& c : copias) c->Enviar("lock DECLARANTE " + valor);
    int ganadores = 0;
    for (auto& c : copias) ganadores += c->Respuesta().rfind("lock 1", 0) == 0;
    EXPECT_EQ(ganadores, 1) << valor;
  }
}

TEST_F(Red, ExclusiveAccessIsRefusedWhileAnotherCopyRunsAndNoCopyLosesItsSharedAccess) {
  std::vector<std::unique_ptr<prueba::Copia>> copias;
  for (int i = 0; i < 4; ++i) {
    copias.push_back(std::make_unique<prueba::Copia>(e_.programa.string(), usuarios_, bd_));
    copias.back()->Orden("init");
    ASSERT_EQ(copias.back()->Orden("shared"), "shared 1");
  }
  EXPECT_EQ(copias[0]->Orden("lock DECLARANTE A"), "lock 1 ");
  // All four ask at once, again and again: each is refused and keeps its shared connection.
  for (int ronda = 0; ronda < 10; ++ronda) {
    for (auto& c : copias) c->Enviar("excl");
    for (auto& c : copias) EXPECT_EQ(c->Respuesta(), "excl 0 1");
  }
  // Asking released the asker's locks; the others' locks stay.
  EXPECT_EQ(Bloqueos(), "");
  // Even while another copy is changing mode (it holds the gate), asking releases them.
  EXPECT_EQ(copias[0]->Orden("lock DECLARANTE A"), "lock 1 ");
  {
    relva::sys::FileLock puerta;
    ASSERT_TRUE(puerta.Acquire(bd_ + ".exc", relva::sys::FileLock::Mode::Exclusive));
    EXPECT_EQ(copias[0]->Orden("excl"), "excl 0 1");
    EXPECT_EQ(Bloqueos(), "");
  }
  EXPECT_EQ(copias[1]->Orden("lock DECLARANTE B"), "lock 1 ");
  for (int i = 1; i < 4; ++i) copias[i]->Terminar();
  // Alone now: exclusive access, which empties BLOQUEOS and keeps every other copy out.
  ASSERT_TRUE(prueba::Filas(bd_, "SELECT COUNT(*) FROM BLOQUEOS") == "0");
  EXPECT_EQ(copias[0]->Orden("excl"), "excl 1 1");
  prueba::Copia nueva(e_.programa.string(), usuarios_, bd_);
  nueva.Orden("init");
  EXPECT_EQ(nueva.Orden("shared"), "shared 0");
  EXPECT_EQ(copias[0]->Orden("shared"), "shared 1");
  EXPECT_EQ(nueva.Orden("shared"), "shared 1");
}

TEST_F(Red, ALockAWindowKeepsOutlastsEveryReleaseOfItsCopyUntilTheLastWindowLetsItGo) {
  prueba::Copia a(e_.programa.string(), usuarios_, bd_), b(e_.programa.string(), usuarios_, bd_);
  a.Orden("init");
  b.Orden("init");
  a.Orden("shared");
  b.Orden("shared");
  EXPECT_EQ(a.Orden("lock DECLARANTE 12345678Z"), "lock 1 ");
  EXPECT_EQ(a.Orden("keep declarante 12345678Z"), "keep 1");
  EXPECT_EQ(a.Orden("keep DECLARANTE 12345678Z"), "keep 1");  // a second window on it
  // Every way the copy releases its locks, with the other copy running: the kept one stays, the
  // others go as they went (a value's release takes only that value).
  for (const char* orden : {"unlock DECLARANTE -", "unlock - -", "unlock DECLARANTE 12345678Z", "shared", "excl"}) {
    SCOPED_TRACE(orden);
    EXPECT_EQ(a.Orden("lock DECLARANTE 00000001R"), "lock 1 ");
    a.Orden(orden);
    EXPECT_EQ(Bloqueos(), std::string(orden) == "unlock DECLARANTE 12345678Z"
                              ? "DECLARANTE|00000001R|Usuario_0001.TXT\nDECLARANTE|12345678Z|Usuario_0001.TXT"
                              : "DECLARANTE|12345678Z|Usuario_0001.TXT");
    EXPECT_EQ(b.Orden("lock DECLARANTE 12345678Z"), "lock 0 Usuario_0001.TXT");
  }
  // Alone, exclusive access empties BLOQUEOS but for it, and shared access keeps it.
  b.Terminar();
  EXPECT_EQ(a.Orden("lock DECLARANTE 00000002W"), "lock 1 ");
  EXPECT_EQ(a.Orden("excl"), "excl 1 1");
  EXPECT_EQ(a.Orden("shared"), "shared 1");
  EXPECT_EQ(Bloqueos(), "DECLARANTE|12345678Z|Usuario_0001.TXT");
  prueba::Copia c(e_.programa.string(), usuarios_, bd_);
  c.Orden("init");
  c.Orden("shared");
  EXPECT_EQ(c.Orden("lock DECLARANTE 12345678Z"), "lock 0 Usuario_0001.TXT");
  // The first window lets go: the second still keeps it. The last one deletes it.
  EXPECT_EQ(a.Orden("let DECLARANTE 12345678Z"), "let 1");
  EXPECT_EQ(c.Orden("lock DECLARANTE 12345678Z"), "lock 0 Usuario_0001.TXT");
  EXPECT_EQ(a.Orden("let DECLARANTE 12345678Z"), "let 0");
  EXPECT_EQ(Bloqueos(), "");
  EXPECT_EQ(c.Orden("lock DECLARANTE 12345678Z"), "lock 1 Usuario_0001.TXT");  // the last refusal's owner
  // Another copy's lock of the same value is not a window's: a value's release still takes it.
  EXPECT_EQ(a.Orden("keep DECLARANTE 12345678Z"), "keep 1");
  a.Orden("unlock DECLARANTE 12345678Z");
  EXPECT_EQ(Bloqueos(), "");
}

TEST_F(Red, AHostileUserNameInTheLockDatabaseDeletesNothingOutsideTheUsersFolder) {
  prueba::Copia a(e_.programa.string(), usuarios_, bd_);
  a.Orden("init");
  a.Orden("shared");
  const std::string victima = e_.R("victima.txt");
  prueba::Escribir(victima, "datos de otro");
  fs::create_directories(e_.R("otra"));
  prueba::Escribir(e_.R("otra/Usuario_0042.TXT"), "fuera");
  // A name inside the users folder that links to a file elsewhere.
  fs::create_symlink(victima, usuarios_ + "/Usuario_0007.TXT");
  const std::string rel = fs::relative(victima, usuarios_).string();
  prueba::Sql(bd_, {"INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'X1', '" + rel + "')",
                    "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'X2', '" + victima + "')",
                    "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'X3', '../otra/Usuario_0042.TXT')",
                    "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'X4', 'usuario_0009.txt')",
                    "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'X5', 'Usuario_0007.TXT')"});
  // Names that are not a user file of the users folder count as running copies.
  EXPECT_EQ(a.Orden("lock DECLARANTE X1"), "lock 0 " + rel);
  EXPECT_EQ(a.Orden("lock DECLARANTE X2"), "lock 0 " + victima);
  EXPECT_EQ(a.Orden("lock DECLARANTE X3"), "lock 0 ../otra/Usuario_0042.TXT");
  EXPECT_EQ(a.Orden("lock DECLARANTE X4"), "lock 0 usuario_0009.txt");
  // A user name that is one: the link goes, not what it points at.
  EXPECT_EQ(a.Orden("lock DECLARANTE X5"), "lock 1 ");
  EXPECT_EQ(prueba::Leer(victima), "datos de otro");
  EXPECT_EQ(prueba::Leer(e_.R("otra/Usuario_0042.TXT")), "fuera");
  EXPECT_FALSE(fs::exists(fs::symlink_status(usuarios_ + "/Usuario_0007.TXT")));
}

TEST_F(Red, LocksAreStoredTrimmedInUpperCaseAndReleasedByTheirRules) {
  auto a = Nuevo(), b = Nuevo();
  ASSERT_TRUE(a->booConectarAccesoCompartido());
  ASSERT_TRUE(b->booConectarAccesoCompartido());
  EXPECT_TRUE(a->booBloquear(" declarante ", " 12345678z "));
  EXPECT_TRUE(a->booBloquear("DECLARANTE", ""));  // an empty value locks "-"
  EXPECT_TRUE(a->booBloquear("OTRO", "1"));
  EXPECT_TRUE(b->booBloquear("DECLARANTE", "2"));
  EXPECT_EQ(Bloqueos(),
            "DECLARANTE|-|Usuario_0001.TXT\nDECLARANTE|12345678Z|Usuario_0001.TXT\nDECLARANTE|2|Usuario_0002.TXT\n"
            "OTRO|1|Usuario_0001.TXT");
  // Only an object: this copy's rows of that object.
  a->Desbloquear("declarante", "");
  EXPECT_EQ(Bloqueos(), "DECLARANTE|2|Usuario_0002.TXT\nOTRO|1|Usuario_0001.TXT");
  // A value: that row, whoever holds it.
  a->Desbloquear("DECLARANTE", "2");
  EXPECT_EQ(Bloqueos(), "OTRO|1|Usuario_0001.TXT");
  // Both empty: every row of this copy.
  a->Desbloquear("", "");
  EXPECT_EQ(Bloqueos(), "");
  {
    ScriptedResponder cajas;
    EXPECT_FALSE(a->booBloquear("  ", "1"));  // no object: refused, and nothing stored
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Debe especificar el Objeto que desea bloquear.");
    EXPECT_EQ(cajas.calls()[0].title, "Red");
  }
  EXPECT_EQ(Bloqueos(), "");
}

TEST_F(Red, ConnectingNeedsARegisteredUserAndTheLockDatabasesPath) {
  clsGestorRed sinAlta(e_.programa.string());
  ScriptedResponder cajas;
  EXPECT_FALSE(sinAlta.booConectarAccesoCompartido());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se puede conectar si el usuario no está dado de alta.");
  clsGestorRed sinRuta(e_.programa.string());
  ASSERT_TRUE(sinRuta.booInicializar(usuarios_));
  EXPECT_FALSE(sinRuta.booConectarAccesoExclusivo());
  EXPECT_EQ(cajas.calls().back().prompt,
            "Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");
  // A lock database that does not exist, and of which the program folder holds no copy: said,
  // with the file, and refused.
  cajas.clear();
  sinRuta.strBD_RED(trabajo_ + "/no-existe.MDB");
  EXPECT_FALSE(sinRuta.booConectarAccesoCompartido());
  EXPECT_FALSE(sinRuta.booConectado());
  EXPECT_TRUE(sinRuta.booBDDanada());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "La base de datos de bloqueos '" + trabajo_ + "/no-existe.MDB' no existe.\r\n\r\n"
                                     "No se puede crear de nuevo: la copia de la carpeta del programa ('" +
                                         e_.P("no-existe.MDB") +
                                         "') falta, está dañada o es el mismo fichero. Vuelva a instalar el programa.");
}

namespace {

const std::string kNoEsBD = "no es una base de datos o está dañada";
const std::string kSinTabla = "no tiene la tabla 'BLOQUEOS' con sus columnas 'OBJETO', 'VALOR' y 'USUARIO'";

std::string Aleatorio(std::size_t n) {
  std::mt19937 g(180);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(g());
  return s;
}

// Writes over the start of the file in place, as a failing disk or another program would: the
// copies that have it open keep their connections to the same file.
void Estropear(const std::string& ruta) {
  int fd = ::open(ruta.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  const std::string basura = Aleatorio(4096);
  ASSERT_EQ(::pwrite(fd, basura.data(), basura.size(), 0), static_cast<ssize_t>(basura.size()));
  ::close(fd);
}

std::string Sqlite3(const std::string& bd, const std::string& sql) {
  std::string out;
  FILE* p = ::popen(("sqlite3 -readonly '" + bd + "' '" + sql + "' 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  ::pclose(p);
  return out;
}

}  // namespace

TEST_F(Red, AMissingOrDamagedLockDatabaseIsSaidAndMadeAgainFromTheProgramFoldersCopyWhenNoOtherCopyRuns) {
  struct Caso {
    const char* nombre;
    std::function<void(const std::string&)> danar;
    std::string motivo;
  };
  const Caso casos[] = {
      {"missing", [](const std::string& bd) { fs::remove(bd); }, "no existe"},
      {"zero length", [](const std::string& bd) { prueba::Escribir(bd, ""); }, kSinTabla},
      {"random bytes with a journal",
       [](const std::string& bd) {
         prueba::Escribir(bd, Aleatorio(8192));
         prueba::Escribir(bd + "-journal", Aleatorio(1024));
       },
       kNoEsBD},
      {"cut short", [](const std::string& bd) { fs::resize_file(bd, 4096); }, kNoEsBD},
      {"another program's database",
       [](const std::string& bd) {
         fs::remove(bd);
         relva::db::Database otra;
         ASSERT_TRUE(otra.create(bd, false));
         ASSERT_TRUE(otra.execute("CREATE TABLE CLIENTES (NOMBRE TEXT)"));
       },
       kSinTabla},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs::copy_file(e_.P("RelvaN05.MDB"), bd_, fs::copy_options::overwrite_existing);
    c.danar(bd_);
    ScriptedResponder cajas;
    auto red = Nuevo();
    EXPECT_TRUE(red->booConectarAccesoCompartido());
    EXPECT_FALSE(red->booBDDanada());
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "La base de datos de bloqueos '" + bd_ + "' " + c.motivo +
                                           ".\r\n\r\nComo ningún otro puesto de trabajo tiene abierto el programa, se "
                                           "ha creado de nuevo a partir de la copia de la carpeta del programa ('" +
                                           e_.P("RelvaN05.MDB") + "').");
    EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbInformation);
    // The new file serves, as sqlite3 reads it: no journal of the damaged one was played into it.
    EXPECT_FALSE(fs::exists(bd_ + "-journal"));
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "12345678Z"));
    EXPECT_EQ(Sqlite3(bd_, "SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS"), "DECLARANTE|12345678Z|Usuario_0001.TXT\n");
  }
}

TEST_F(Red, ADamagedLockDatabaseIsLeftAsItWasWhileAnotherCopyIsRegisteredOrWhenItIsTheProgramFoldersOwn) {
  prueba::Copia otra(e_.programa.string(), usuarios_, bd_);
  otra.Orden("init");  // registered, at its start
  const std::string danada = Aleatorio(8192);
  prueba::Escribir(bd_, danada);
  {
    ScriptedResponder cajas;
    auto red = Nuevo();
    EXPECT_FALSE(red->booConectarAccesoCompartido());
    EXPECT_TRUE(red->booBDDanada());
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt,
              "La base de datos de bloqueos '" + bd_ + "' " + kNoEsBD +
                  ".\r\n\r\nOtro puesto de trabajo tiene abierto el programa. Ciérrelo en todos los puestos y vuelva a "
                  "iniciarlo: la base de datos de bloqueos se creará de nuevo a partir de la copia de la carpeta del "
                  "programa.");
    EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbExclamation);
    EXPECT_EQ(prueba::Leer(bd_), danada);
  }
  // Once the other copy has ended, the next start makes it again.
  otra.Terminar();
  {
    ScriptedResponder cajas;
    auto red = Nuevo();
    EXPECT_TRUE(red->booConectarAccesoCompartido());
    EXPECT_EQ(cajas.calls().size(), 1u);
  }
  // A single-user installation's lock database is the program folder's own copy: nothing to make it from.
  const std::string propia = e_.P("RelvaN05.MDB");
  prueba::Escribir(propia, danada);
  ScriptedResponder cajas;
  auto red = std::make_unique<clsGestorRed>(e_.programa.string());
  ASSERT_TRUE(red->booInicializar(e_.P("_Usuarios")));
  red->strBD_RED(propia);
  EXPECT_FALSE(red->booConectarAccesoCompartido());
  EXPECT_TRUE(red->booBDDanada());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "La base de datos de bloqueos '" + propia + "' " + kNoEsBD +
                                         ".\r\n\r\nNo se puede crear de nuevo: la copia de la carpeta del programa ('" +
                                         propia + "') falta, está dañada o es el mismo fichero. Vuelva a instalar el "
                                                  "programa.");
  EXPECT_EQ(prueba::Leer(propia), danada);
}

TEST_F(Red, ALockDatabaseDamagedWhileCopiesRunIsSaidAsSuchAndTheCopyKeepsItsConnection) {
  auto red = Nuevo();
  ASSERT_TRUE(red->booConectarAccesoCompartido());
  prueba::Copia otra(e_.programa.string(), usuarios_, bd_);
  otra.Orden("init");
  ASSERT_EQ(otra.Orden("shared"), "shared 1");
  ASSERT_TRUE(red->booBloquear("DECLARANTE", "A"));
  Estropear(bd_);
  const std::string danada = "La base de datos de bloqueos '" + bd_ + "' " + kNoEsBD + ".\r\n\r\n";
  {
    // A lock: the file's fault, not another user's.
    ScriptedResponder cajas;
    EXPECT_FALSE(red->booBloquear("DECLARANTE", "B"));
    EXPECT_TRUE(red->booBDDanada());
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt,
              danada + "No se puede bloquear el registro. Cierre el programa en todos los puestos de trabajo y vuelva "
                       "a iniciarlo: la base de datos de bloqueos se creará de nuevo a partir de la copia de la carpeta "
                       "del programa.");
  }
  {
    // Exclusive access while the other copy runs: said, and the shared connection stays.
    ScriptedResponder cajas;
    EXPECT_FALSE(red->booConectarAccesoExclusivo());
    EXPECT_TRUE(red->booBDDanada());
    EXPECT_TRUE(red->booConectado());
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt.substr(0, danada.size()), danada);
    EXPECT_NE(cajas.calls()[0].prompt.find("Otro puesto de trabajo tiene abierto el programa."), std::string::npos);
  }
  // Alone, the next connection makes it again, and locking works again.
  otra.Terminar();
  ScriptedResponder cajas;
  EXPECT_TRUE(red->booConectarAccesoExclusivo());
  EXPECT_TRUE(red->booExclusivo());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_NE(cajas.calls()[0].prompt.find("se ha creado de nuevo"), std::string::npos);
  EXPECT_TRUE(red->booConectarAccesoCompartido());
  EXPECT_TRUE(red->booBloquear("DECLARANTE", "B"));
  EXPECT_EQ(Bloqueos(), "DECLARANTE|B|Usuario_0001.TXT");
}

TEST_F(Red, WithNetworkManagementSwitchedOffEverythingSucceedsAndNothingIsWritten) {
  // The first INI in name order whose Habilitado holds SI or NO decides; other words are skipped.
  prueba::Escribir(e_.P("A.INI"), "[Configuracion Red]\r\nHabilitado=quizas\r\n");
  prueba::Escribir(e_.P("B.ini"), "[Configuracion Red]\r\nHabilitado= no \r\n");
  prueba::Escribir(e_.P("C.INI"), "[Configuracion Red]\r\nHabilitado=SI\r\n");
  ScriptedResponder cajas;
  clsGestorRed red(e_.programa.string());
  EXPECT_FALSE(red.booHabilitado());
  EXPECT_TRUE(red.booInicializar(usuarios_));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
                                     "Comprobar configuración en: '" + e_.P("B.ini") + "'.");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbExclamation);
  EXPECT_TRUE(red.booConectarAccesoCompartido());
  EXPECT_TRUE(red.booConectarAccesoExclusivo());
  EXPECT_TRUE(red.booBloquear("DECLARANTE", "1"));
  EXPECT_TRUE(red.booActivo());
  EXPECT_TRUE(red.booConectado());
  EXPECT_TRUE(fs::is_empty(usuarios_));
  EXPECT_EQ(Bloqueos(), "");
}
