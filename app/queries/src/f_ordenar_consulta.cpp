/*
 * A dialog for choosing the fields that sort a list. The constructor hands the inherited frame,
 * labels and buttons to the indexed arrays and ties the two buttons to cmd_Click. Form_Load then
 * sets the texts for the language, and fills the lists from CamposOrdenables and, when one was set
 * before, from the earlier order. Accepting sends each chosen field back through booAgregarOrden
 * into Orden, the member that carries the result.
 */
#include "relva_queries/f_ordenar_consulta.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/controls.h"
#include "relva/forms/views.h"
#include "relva_shell/globales.h"

namespace relva {

namespace f = forms;

F_ORDENAR_CONSULTA::F_ORDENAR_CONSULTA()
    : DialogoOrden("F_ORDENAR_CONSULTA", {f::vbFixedSingle, 7635, "lbl", "cmd", false, true}) {
  setStartUpPosition(f::vbStartUpScreen);
  setCaption("Ordenar por ..._");
  fra[0] = marco_;
  const char* cabeceras[2] = {"Campos disponibles_", "Campos por los que se ordenará la lista_"};
  const char* botones[2] = {"&Aceptar_", "&Cancelar_"};
  for (int i = 0; i < 2; ++i) {
    lbl[i] = etiquetas_[i];
    lbl[i]->setCaption(cabeceras[i]);
    cmd[i] = botones_[i];
    cmd[i]->setCaption(botones[i]);
    // The index is captured by value, so each button keeps its own number after the loop ends; 0
    // accepts and 1 cancels.
    cmd[i]->Click = [this, i] { cmd_Click(i); };
  }
  const char* direcciones[3] = {"Ascendente", "-", "Descendente"};
  for (int i = 0; i < 3; ++i) mnuAscDesc[i]->setCaption(direcciones[i]);
}

void F_ORDENAR_CONSULTA::Form_Load() {
  const char* titulo = "Carga de Pantalla";
  Operacion(titulo, [&] {
    auto* pantallas = Globales().objGestorPantallas.get();
    if (!pantallas) throw std::runtime_error("No está cargado el gestor de pantallas.");
    if (auto* d = pantallas->Definicion(strNombre)) d->booInicializarPantalla(*this, strIdioma, false);
  });
  // This runs after the screen definition has been applied, so these captions replace what it may
  // have set. A language other than "C" or "E" gets no new captions here, yet still gets the
  // "Izena" heading below.
  Operacion(titulo, [&] {
    if (strIdioma == "C") {
      mnuAscDesc[0]->setCaption("Ascendente ");
      mnuAscDesc[2]->setCaption("Descendente");
    } else if (strIdioma == "E") {
      mnuAscDesc[0]->setCaption("Behetik gora");
      mnuAscDesc[2]->setCaption("Goitik behera");
    }
  });
  PrepararListas(strIdioma == "C" ? "Nombre" : "Izena");
  std::vector<std::pair<std::string, std::string>> campos;
  for (const Fila& campo : CamposOrdenables) {
    const std::string* d = campo.Item("DESCRIPCION");
    const std::string descripcion = d ? *d : std::string();
    campos.emplace_back(descripcion, strObtenerCampo(descripcion));
  }
  CargarCampos(campos);
  if (booOrdenEstablecido) CargarOrden(Orden, booMismoCampo);
}

void F_ORDENAR_CONSULTA::Form_QueryUnload(int&, int) {}

// Gives the CAMPO of the first row whose DESCRIPCION matches exactly, or an empty text when no row
// matches or the row has no CAMPO.
std::string F_ORDENAR_CONSULTA::strObtenerCampo(const std::string& descripcion) const {
  std::string campo;
  Operacion("Obtener Campo", [&] {
    for (const Fila& c : CamposOrdenables) {
      const std::string* d = c.Item("DESCRIPCION");
      if (d && *d == descripcion) {
        const std::string* bd = c.Item("CAMPO");
        campo = bd ? *bd : std::string();
        // This leaves only the lambda; the result gets out through campo, captured by reference.
        return;
      }
    }
  });
  return campo;
}

bool F_ORDENAR_CONSULTA::booAgregarOrden(const std::string& campo, relva::Orden& orden, const std::string& direccion) {
  return Operacion("Establecer Orden", [&] { orden.Add(NuevoElementoOrden(campo, direccion)); });
}

void F_ORDENAR_CONSULTA::cmd_Click(int index) {
  if (index == 1) {
    Cancelar();
    return;
  }
  Aceptar(Orden, [this](const std::string& campo, const std::string& direccion) {
    // A False from booAgregarOrden becomes an exception here, so the callback itself returns
    // nothing but True.
    if (!booAgregarOrden(campo, Orden, direccion)) throw std::runtime_error("No se ha podido establecer el orden.");
    return true;
  });
}

}  // namespace relva
