// Renders the screen engine's own windows as the program shows them and saves each as a PNG:
// the start-up window during a step, and the code-list picker over the provinces in Spanish and
// in Basque.
//   relva_capturas_pantallas <folder>

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <memory>
#include <string>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kelt_screens/f_inicio.h"
#include "kelt_screens/f_lista.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"
#include "relva/forms/msgbox.h"

namespace {

// Pending events run first so that the picture holds the window's latest changes. The outcome is
// printed and returned, and a failure does not stop the run.
bool Guardar(relva::forms::Form& f, const std::string& ruta) {
  QApplication::processEvents();
  bool ok = f.Widget()->grab().save(QString::fromStdString(ruta), "PNG");
  std::printf("%s %s\n", ok ? "wrote" : "could not write", ruta.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  // Read before QApplication is built, which takes the options it knows out of argv. The folder
  // must therefore come ahead of any Qt option such as -platform.
  const std::string carpeta = argv[1];
  QApplication app(argc, argv);
  // Lives for the whole run and records the message boxes that come up; the end of main reads
  // them.
  relva::forms::ScriptedResponder cajas;
  bool ok = true;

  kelt_screens::clsGestorPantallas pantallas;
  std::unique_ptr<kelt_screens::F_INICIO> inicio;
  pantallas.ObtenerPantallaInicio(inicio);
  inicio->strAplicacion = "Retenciones e ingresos a cuenta\r\n\r\nModelo 180\r\n";
  inicio->strEjercicio = "2005";
  inicio->Show();
  inicio->strMensaje("Cargando el gestor de objetos");
  // Guardar stands left of && so that it runs even after an earlier failure, while ok stays false
  // once it was.
  ok = Guardar(*inicio, carpeta + "/F_INICIO.png") && ok;
  inicio->Descargar();
  // The same in a Basque start.
  pantallas.ObtenerPantallaInicio(inicio);
  inicio->strIdioma = "E";
  inicio->strAplicacion = "Atxikipenak eta konturako sarrerak\r\n\r\n180 eredua\r\n";
  inicio->strEjercicio = "2005";
  inicio->Show();
  inicio->strMensaje("Objektuen kudeatzailea kargatzen");
  ok = Guardar(*inicio, carpeta + "/F_INICIO_E.png") && ok;
  inicio->Descargar();

  dovanic_storage::clsInterfazAlmacDAO36 bd;
  dovanic_storage::colListas listas;
  // The || stops at the first failure, so the list is asked for only once the connection is made.
  if (!bd.booConectar(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", false, true) ||
      !bd.booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS", listas))
    return 1;
  for (const char* idioma : {"C", "E"}) {
    relva::forms::ScriptedDialogs dialogos;
    // Queued before the picker opens, because the picture has to be taken while
    // booDesplegarListaDescripciones is still showing it. A form other than F_LISTA would make the
    // cast throw.
    dialogos.pushModal([&](relva::forms::Form& f) {
      auto& lista = dynamic_cast<kelt_screens::F_LISTA&>(f);
      lista.grdLista->setRow(47);  // Bizkaia, the current row
      // With row 44 on top, the current row 47 stands three rows below it, among its neighbours.
      lista.grdLista->setTopRow(44);
      ok = Guardar(f, carpeta + "/F_LISTA_" + idioma + ".png") && ok;
    });
    std::string codigo, descripcion;
    pantallas.booDesplegarListaDescripciones(*listas.Item("PROVINCIAS"), idioma, codigo, descripcion,
                                             std::string(idioma) == "E" ? "Probintzia" : "Provincia");
  }
  for (const auto& c : cajas.calls()) std::fprintf(stderr, "box: [%s] %s\n", c.title.c_str(), c.prompt.c_str());
  // A failed save or a recorded box gives 1, so a run can fail with all its pictures written.
  return ok && cajas.calls().empty() ? 0 : 1;
}
