// The three doors through which a database of another design comes in: the start of the program,
// a restored backup and the previous year's data. An older design comes up to the current one
// first; a newer one is refused with its reason and changes nothing.

#include <QTimer>

#include "comun.h"
#include "entorno.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/msgbox.h"
#include "relva_schema/diseno_bd.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/recuperacion.h"
#include "relva_shell/relva_main.h"

void relva_registrar_backup(relva::Componentes& c);

namespace {

using namespace prueba_diseno;
namespace rf = relva::forms;
using rf::ScriptedDialogs;
using rf::ScriptedResponder;

void CerrarBienvenida(ScriptedDialogs& d) {
  d.pushModal([](rf::Form& f) {
    ASSERT_EQ(f.Name(), "F_ESCUDO");
    f.FindAs<rf::CommandButton>("cmd")->Press();
  });
}

std::vector<std::string> Filas(const std::string& ruta) {
  relva::db::Database bd;
  EXPECT_TRUE(bd.open(ruta, false, true)) << bd.lastError().description;
  return prueba_diseno::Filas(bd);
}

class Puertas : public ::testing::Test {
 protected:
  void SetUp() override { relva::ComponentesPrograma() = relva::Componentes(); }
  void TearDown() override { relva::ComponentesPrograma() = relva::Componentes(); }
  // A database of the current design holding the rows, to compare with.
  std::string Referencia() {
    const std::string ruta = e_.R("referencia.MDB");
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", ruta);
    Ejecutar(ruta, Datos());
    return ruta;
  }
  std::string Vieja(int diseno, const std::string& nombre) {
    const std::string ruta = e_.R(nombre);
    Crear(ruta, Fixture(diseno));
    Ejecutar(ruta, Datos());
    return ruta;
  }
  prueba::Entorno e_;
};

TEST_F(Puertas, TheProgramStartsOnAWorkDatabaseOfAnEarlierDesignBroughtUpFirst) {
  e_.YaInstalado();
  const std::string trabajo = e_.P("RelvaW05.MDB");
  fs::remove(trabajo);
  fs::copy_file(Vieja(5, "vieja.MDB"), trabajo);
  {
    ScriptedResponder cajas;
    ScriptedDialogs dialogos;
    CerrarBienvenida(dialogos);
    ASSERT_TRUE(relva::Main());
    EXPECT_TRUE(cajas.calls().empty());
  }
  EXPECT_EQ(VersionSqlite3(trabajo), std::to_string(relva::kDisenoEscritura));
  relva::VentanaPrincipal()->Unload();
  EXPECT_EQ(Filas(trabajo), Filas(Referencia()));
}

TEST_F(Puertas, AWorkDatabaseOfANewerDesignStopsTheStartWithItsReason) {
  e_.YaInstalado();
  const std::string trabajo = e_.P("RelvaW05.MDB");
  Ejecutar(trabajo, {"PRAGMA user_version = 99"});
  const std::string md5 = Md5(trabajo);
  ScriptedResponder cajas;
  ScriptedDialogs dialogos;
  EXPECT_FALSE(relva::Main());
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].prompt, "La base de datos '" + trabajo + "' es de un diseño más reciente (99) que el de este "
                                         "programa (" + std::to_string(relva::kDisenoEscritura) +
                                         "): no se puede abrir con esta versión del programa.");
  EXPECT_EQ(cajas.calls()[1].prompt,
            "No se pudo iniciar correctamente la carga de la aplicación 'Retenciones e ingresos a cuenta-2005'.");
  EXPECT_EQ(relva::VentanaPrincipal(), nullptr);
  EXPECT_EQ(Md5(trabajo), md5);
}

TEST_F(Puertas, ThePreviousYearsDataOfAnEarlierDesignComeAsFromADatabaseOfThisOne) {
  // The same previous year's rows in design 1 and in the current design give the same copy.
  const std::string antigua = Vieja(1, "RelvaW04.MDB");
  const std::string actual = Referencia();
  const std::string md5 = Md5(antigua);
  auto recuperar = [&](const std::string& anterior, const std::string& destino) {
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", destino);
    ScriptedResponder cajas;
    EXPECT_TRUE(relva::booRecuperarDatos(anterior, destino, true, "C"));
    EXPECT_TRUE(cajas.calls().empty());
    return Filas(destino);
  };
  EXPECT_EQ(recuperar(antigua, e_.R("desde_antigua.MDB")), recuperar(actual, e_.R("desde_actual.MDB")));
  EXPECT_EQ(NumerosErroneos(e_.R("desde_antigua.MDB")), "");
  EXPECT_EQ(Md5(antigua), md5) << "the previous database is only read";
  for (const auto& f : fs::directory_iterator(e_.tmp))
    EXPECT_EQ(f.path().filename().string().rfind("relva_diseno_", 0), std::string::npos) << f.path() << " left behind";
  // One of a newer design brings nothing.
  Ejecutar(actual, {"PRAGMA user_version = 99"});
  const std::string destino = e_.R("destino.MDB");
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", destino);
  const std::string md5Destino = Md5(destino);
  ScriptedResponder cajas;
  EXPECT_FALSE(relva::booRecuperarDatos(actual, destino, true, "E"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_NE(cajas.calls()[0].prompt.find("diseinu berriagokoa da (99)"), std::string::npos) << cajas.calls()[0].prompt;
  EXPECT_EQ(Md5(destino), md5Destino);
}

// Runs the action once the restore's contents window (shown without the modal flag) is open.
struct AlAbrirInforme {
  explicit AlAbrirInforme(std::function<void(rf::Form&)> accion) {
    t.setInterval(5);
    QObject::connect(&t, &QTimer::timeout, [this, accion] {
      for (rf::Form* f : rf::Forms())
        if (f->Name() == "F_INFORME_CS" && f->Loaded()) {
          t.stop();
          accion(*f);
          return;
        }
    });
    t.start();
  }
  QTimer t;
};

TEST_F(Puertas, ARestoredBackupOfAnEarlierDesignIsBroughtUpBeforeItReplacesTheWorkDatabase) {
  e_.YaInstalado();
  relva_registrar_backup(relva::ComponentesPrograma());
  {
    ScriptedDialogs d;
    CerrarBienvenida(d);
    ASSERT_TRUE(relva::Main());
  }
  relva::Mdi& mdi = *relva::VentanaPrincipal();
  const std::string trabajo = relva::Globales().strCarpetaTrabajo + "/RelvaW05.MDB";
  const std::string actual = e_.R("actual.MDB");
  fs::copy_file(trabajo, actual);
  // A backup made of a work database of design 6.
  relva::Globales().objBDEscritura->CerrarBD();
  fs::remove(trabajo);
  fs::copy_file(Vieja(6, "vieja.MDB"), trabajo);
  const std::string copias = e_.R("copias");
  fs::create_directories(copias);
  {
    ScriptedDialogs d;
    d.pushModal([&](rf::Form& f) {
      f.FindAs<rf::FolderList>("Carpeta")->setPath(copias);
      f.FindAs<rf::TextBox>("txtArchivo")->setText("antigua");
      f.FindAs<rf::CommandButton>("cmd", 0)->Press();
    });
    ScriptedResponder cajas({rf::vbOK});
    mdi.Menu("MnuHacerCopia")->Choose();
  }
  ASSERT_TRUE(fs::exists(copias + "/antigua.QRM"));
  // This year's work database in place again, then the backup restored.
  relva::Globales().objBDEscritura->CerrarBD();
  fs::remove(trabajo);
  fs::copy_file(actual, trabajo);
  {
    ScriptedDialogs d;
    d.pushModal([&](rf::Form& f) {
      f.FindAs<rf::FolderList>("Carpeta")->setPath(copias);
      EXPECT_TRUE(f.FindAs<rf::FileList>("Archivo")->setFileName("antigua.QRM"));
      f.FindAs<rf::CommandButton>("cmd", 0)->Press();
    });
    AlAbrirInforme acepta([](rf::Form& f) { f.FindAs<rf::CommandButton>("Cmd", 0)->Press(); });
    ScriptedResponder cajas({rf::vbYes, rf::vbOK});
    mdi.Menu("MnuRecuperarCopia")->Choose();
    ASSERT_EQ(cajas.calls().size(), 2u);
    EXPECT_EQ(cajas.calls()[1].prompt, "Los datos de la copia de seguridad se han recuperado correctamente.");
  }
  mdi.Unload();
  EXPECT_EQ(VersionSqlite3(trabajo), std::to_string(relva::kDisenoEscritura));
  EXPECT_EQ(Filas(trabajo), Filas(Referencia()));
  EXPECT_EQ(NumerosErroneos(trabajo), "");
}

}  // namespace
