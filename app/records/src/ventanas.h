#pragma once

// What the entry and list windows of the return records share: the screen engine's calls on a
// window, the field aids of the person fields (postcode, province, NIF), the layout of the
// person fields that the declarant and presenter windows have alike, and the common looks.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kelt_objects/tipos.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva_lista/ctrl_lista.h"
#include "relva_textbox/ctl_textbox.h"

namespace kelt_screens {
class clsGestorPantallas;
}
namespace relva {
class clsGestorRed;
}

namespace relva::registros {

// VB colours (&HBBGGRR).
constexpr long kBlanco = 0xFFFFFF;
constexpr long kAzulOscuro = 0x800000;     // &H00800000&: the title strips
constexpr long kAmarilloPalido = 0xC0FFFF;  // the declarant line of the recipient windows

kelt_screens::clsGestorPantallas& Pantallas();

// A step of a window's handler: an unexpected failure is shown in an information box with the
// title, and the answer is False. Ignorar runs a step whose failures the window ignores.
bool Atrapar(const std::string& titulo, const std::function<void()>& paso);
void Ignorar(const std::function<void()>& paso);

// Loading steps 1 and 2: the captions of the screen in the language (not centred), then the
// bound controls prepared, each trapped under the title. False when either failed (a row that
// names a control the window lacks has been reported): the window then does not open.
bool InicializarVentana(forms::Form& f, const std::string& pantalla, const std::string& idioma,
                        const std::string& titulo);
// The screen engine's transfers of the screen's bindings; an unexpected failure propagates.
void PAN_MEM_Interfaz(forms::Form& f, const std::string& pantalla, kelt_objects::colObjetos& set,
                      const std::string& idioma);
void MEM_PAN_Interfaz(forms::Form& f, const std::string& pantalla, const kelt_objects::colObjetos& set,
                      const std::string& idioma);

// The title strip: white on dark blue, 12 points, bold.
void EstiloTitulo(forms::Label& l);

// A child window of the main window that closes only through its own buttons.
void VentanaHija(forms::Form& f, const std::string& caption, long ancho, long alto, bool teclasPrimero);
// The outer frame of a window with its title strip and the authority's shield: an entry
// window's shield stands below the title, a list's beside it.
struct Cabecera {
  forms::Frame* marco = nullptr;
  forms::Label* titulo = nullptr;
  forms::PictureBox* escudo = nullptr;
};
Cabecera CrearCabecera(forms::Form& f, const std::string& marco, int indice, long ancho, long alto,
                       const std::string& titulo, bool lista);
// An entry window's "Aceptar" and "Cancelar" buttons side by side, `paso` apart, taking the next
// two tab stops; `click` gets the button's index.
void CrearBotonesAceptar(forms::Form& f, forms::CommandButton* (&cmd)[2], forms::Control* marco, long izquierda,
                         long arriba, long paso, long alto, int& tab, const std::function<void(int)>& click);
// A list window's control on its frame: the list of that height, and below it its button strip
// and record count.
ctrlLista* CrearLista(forms::Form& f, const std::string& nombre, forms::Control* marco, long alto);
// The value under `campo` of a list's selected row, trimmed ("" when none).
std::string strCampoSeleccionado(const ctrlLista& lista, const std::string& campo);
// The user's lock manager (a missing one is an unexpected failure).
clsGestorRed& Red();
// The twelve person values of a persons row (NIF ... COD_POS) into txt(0) to txt(11).
void RellenarPersona(ctlTextBox* const* txt, const kelt_objects::Fila& fila);
// The frame placed in the middle of the window, raised by the height of the first button.
void Centrar(forms::Form& f, forms::Control& marco, forms::Control& boton);

// The postcode when its field is left: 0 empties it, four characters take a "0" in front.
std::string strCodigoPostalAlSalir(const std::string& texto);
// The postcode of a record built from the screen: below 10 it takes a "0" in front, then zeros
// at the end up to five characters; five or more characters stay.
std::string strCodigoPostalNormalizado(const std::string& texto);
// A province left as "OLDANIA" (trimmed, any case) is "OLDANEA".
std::string strProvinciaOldania(const std::string& texto);
// The NIF as the validator pads it (a short value with zeros to 8 or 9 characters).
std::string strNifFormateado(const std::string& texto);
// The province's code in the list of provinces (by the description in the language); 0 when
// no description is equal to it.
std::int32_t lngCodigoProvincia(const std::string& descripcion, const std::string& idioma, bool& encontrada);

// The person fields of the declarant and presenter windows, laid out in `marco`: NIF and name,
// the address row with the abbreviation picker, the province with its picker, municipality
// and postcode; and below `arribaContacto` the contact name and telephone. txt and lbl are
// indexed as the windows have them (0-11, 13, 14; lbl 15 the contact heading).
struct CamposPersona {
  ctlTextBox* txt[15] = {};
  forms::Label* lbl[16] = {};
  forms::CommandButton* cmdL[2] = {};
  forms::Line* Line1 = nullptr;
};
void CrearCamposPersona(forms::Form& f, forms::Control* marco, CamposPersona& c, long arribaContacto,
                        long arribaNombreContacto);

// The code-list picker over the list of colListas for the property's bound control on screen
// `pantalla`: the chosen description (or the code, with `poner_codigo`) and the code go to the
// control, which gets the focus. Nothing changes when the user cancels or nothing is bound.
void ElegirDeLista(forms::Form& f, const std::string& pantalla, const std::string& objeto,
                   const std::string& propiedad, const std::string& lista, const std::string& titulo,
                   const std::string& idioma, bool poner_codigo, bool enfocar = true);

// While an entry window opened by a list is open, the list's buttons and list control are
// disabled; they take back their states when it closes.
class ComandosSuspendidos {
 public:
  explicit ComandosSuspendidos(forms::Form& lista);
  ~ComandosSuspendidos();
  ComandosSuspendidos(const ComandosSuspendidos&) = delete;
  ComandosSuspendidos& operator=(const ComandosSuspendidos&) = delete;

 private:
  std::vector<std::pair<forms::Control*, bool>> estados_;
};

}  // namespace relva::registros
