// The main window's backup and restore commands, as a user runs them, with the backup library
// registered behind them.
#include <gtest/gtest.h>

#include "entorno.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/gestor_red.h"
#include "relva_shell/mdi.h"
#include "relva_shell/relva_main.h"
#include <QTimer>

#include "relva/forms/files.h"

void relva_registrar_backup(relva::Componentes& c);

namespace {

namespace fs = std::filesystem;
namespace rf = relva::forms;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;

// The library's windows are driven through their controls, by name, as a user would.
std::function<void(rf::Form&)> Guardar(const std::string& carpeta, const std::string& nombre) {
  return [carpeta, nombre](rf::Form& f) {
    EXPECT_EQ(f.Name(), "F_GUARDAR");
    f.FindAs<rf::FolderList>("Carpeta")->setPath(carpeta);
    f.FindAs<rf::TextBox>("txtArchivo")->setText(nombre);
    f.FindAs<rf::CommandButton>("cmd", 0)->Press();
  };
}

std::function<void(rf::Form&)> Elegir(const std::string& carpeta, const std::string& nombre) {
  return [carpeta, nombre](rf::Form& f) {
    EXPECT_EQ(f.Name(), "F_ELEGIR");
    f.FindAs<rf::FolderList>("Carpeta")->setPath(carpeta);
    EXPECT_TRUE(f.FindAs<rf::FileList>("Archivo")->setFileName(nombre));
    f.FindAs<rf::CommandButton>("cmd", 0)->Press();
  };
}

// Runs the action once the report window (shown without the modal flag) is open.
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

TEST(ProgramaCopia, TheMainWindowsCommandsMakeAndRestoreABackup) {
  prueba::Entorno e;
  e.YaInstalado();
  relva::ComponentesPrograma() = relva::Componentes();
  relva_registrar_backup(relva::ComponentesPrograma());
  {
    ScriptedDialogs d;
    ASSERT_TRUE(relva::Main());
  }
  relva::Mdi& mdi = *relva::VentanaPrincipal();
  ASSERT_TRUE(mdi.Menu("MnuHacerCopia")->Enabled());
  ASSERT_TRUE(mdi.Menu("MnuRecuperarCopia")->Enabled());
  const std::string bd = relva::Globales().strCarpetaTrabajo + "/RelvaW05.MDB";
  prueba::Sql(bd, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'GARCÍA, ANA')",
                   "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('11111111H', 2005)"});
  const std::string copias = e.R("copias");
  fs::create_directories(copias);
  {
    ScriptedDialogs d;
    d.pushModal(Guardar(copias, "mi copia"));
    ScriptedResponder cajas;
    mdi.Menu("MnuHacerCopia")->Choose();
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, "La copia de seguridad se ha realizado correctamente en: " + copias + "/mi copia.QRM");
  }
  ASSERT_TRUE(fs::exists(copias + "/mi copia.QRM"));
  EXPECT_EQ(prueba::Leer(copias + "/mi copia.QRM").substr(10, 13), "XTNB_180_2005");
  EXPECT_TRUE(relva::Globales().objBDEscritura->Dtb().isOpen());
  prueba::Sql(bd, {"DELETE FROM DECLARANTE", "DELETE FROM PERSONAS"});
  {
    ScriptedDialogs d;
    d.pushModal(Elegir(copias, "mi copia.QRM"));
    bool principalHabilitada = true, exclusivo = false;
    AlAbrirInforme espera([&](relva::forms::Form& f) {
      principalHabilitada = mdi.Enabled();
      exclusivo = relva::Globales().objGestorRed->booExclusivo();
      EXPECT_EQ(f.FindAs<relva::forms::Label>("Lbl", 4)->Caption(), "Nº Declarantes: 1");
      f.FindAs<rf::CommandButton>("Cmd", 0)->Press();
    });
    ScriptedResponder cajas({relva::forms::vbYes, relva::forms::vbOK});
    mdi.Menu("MnuRecuperarCopia")->Choose();
    ASSERT_EQ(cajas.calls().size(), 2u);
    EXPECT_EQ(cajas.calls()[1].prompt, "Los datos de la copia de seguridad se han recuperado correctamente.");
    EXPECT_FALSE(principalHabilitada);
    EXPECT_TRUE(exclusivo);
  }
  EXPECT_EQ(prueba::Filas(bd, "SELECT NIF, NOMBRE_LISTA FROM DECLARANTE"), "11111111H|GARCÍA, ANA");
  EXPECT_TRUE(relva::Globales().objBDEscritura->Dtb().isOpen());
  EXPECT_FALSE(relva::Globales().objGestorRed->booExclusivo());
  EXPECT_TRUE(mdi.Enabled());
  EXPECT_TRUE(fs::exists(relva::Globales().strCarpetaTrabajo + "/_bak/RelvaW051.BAK"));
  EXPECT_FALSE(fs::exists(relva::Globales().strCarpetaTrabajo + "/_TmpCs"));
  relva::ComponentesPrograma() = relva::Componentes();
}

}  // namespace
