// The viewer behind the main window's seam: the component the program registers takes what the
// main window sets and opens the viewer on the installed files.
#include <QTimer>
#include <gtest/gtest.h>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/componentes.h"
#include "visor_prueba.h"

void relva_registrar_visor(relva::Componentes& c);

namespace rf = relva::forms;

namespace {
class Registro : public prueba_visor::Entorno {};
}  // namespace

TEST_F(Registro, TheRegisteredViewerOpensOnWhatTheMainWindowSets) {
  relva::Componentes c;
  relva_registrar_visor(c);
  ASSERT_TRUE(c.visor);
  std::unique_ptr<relva::IVisor> v = c.visor();
  v->strFicheroConfiguracion = dir / "VISOR.INI";
  v->strIdioma = "E";
  v->strBDL = prueba_visor::Instalado("VISOR.MDB");
  v->strFicFormatoEntrada = prueba_visor::Instalado("MODIMP/_PRN/F_ENT.TXT");
  v->strMascaraFicDisquete = "*.*";
  v->strMascaraFicInternet = "*.180";
  ASSERT_TRUE(v->booInicializar());
  std::string visto;
  QTimer::singleShot(0, [&] {
    for (rf::Form* f : rf::Forms()) {
      if (f->Name() != "F_PANTALLA_VISOR" || !f->Loaded()) continue;
      visto = f->Caption() + " | " + f->FindAs<rf::Label>("Lbl", 0)->Caption();
      f->FindAs<rf::CommandButton>("cmd", 3)->Press();
    }
  });
  v->Mostrar();
  EXPECT_EQ(visto, "Aurkezpen-fitxategien ikustailea - 180 eredua | &Fitxategia ireki");

  // A viewer database that is not there: one box, and the main window opens nothing.
  std::unique_ptr<relva::IVisor> w = c.visor();
  w->strFicFormatoEntrada = prueba_visor::Instalado("MODIMP/_PRN/F_ENT.TXT");
  w->strMascaraFicInternet = "*.180";
  w->strBDL = dir / "VISOR.MDB";
  rf::ScriptedResponder cajas;
  EXPECT_FALSE(w->booInicializar());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Falta (o no existe) la base de datos de lectura.'" + dir / "VISOR.MDB" + "'");
}
