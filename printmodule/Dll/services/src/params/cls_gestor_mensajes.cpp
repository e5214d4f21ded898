#include "kestro_printparams/cls_gestor_mensajes.h"

#include <exception>

#include "cls_tabla_mensajes.h"
#include "lectura.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kestro_printparams {

namespace rf = relva::forms;
namespace sys = relva::sys;

// ------------------------------------------------------------------ clsTablaMensajes

std::string clsTablaMensajes::strClaveMensaje(const std::string& codigo, const std::string& tipo) {
  return "K_" + sys::UCase(sys::Trim(codigo)) + "_" + sys::UCase(sys::Trim(tipo));
}

bool clsTablaMensajes::booAgregarMensaje(const std::string& codigo, const std::string& tipo, RegistroMensaje registro,
                                         int* error) {
  sys::CollectionStatus st = mensajes_.Add(std::move(registro), strClaveMensaje(codigo, tipo));
  if (error) *error = st.Number();
  return static_cast<bool>(st);
}

const std::string* clsTablaMensajes::strMensaje(const std::string& codigo, const std::string& tipo,
                                                const std::string& idioma) const {
  const RegistroMensaje* r = mensajes_.Item(strClaveMensaje(codigo, tipo));
  if (!r) return nullptr;
  static const std::string vacio;
  if (idioma == "C") return r->Item("DES_CAS");
  if (idioma == "E") return r->Item("DES_EUS");
  return &vacio;
}

// ------------------------------------------------------------------ clsGestorMensajes

clsGestorMensajes::clsGestorMensajes() : tabla_(std::make_unique<clsTablaMensajes>()) {}
clsGestorMensajes::~clsGestorMensajes() = default;

bool clsGestorMensajes::booCargarTabla() {
  const char* titulo = "Cargar Tabla";
  try {
    long numero = 0;
    return detail::booRecorrerLineas(strFicheroMensajes_, titulo, [&](const std::string& linea) {
      ++numero;
      // Split at every "|", nothing trimmed: the texts are stored as they stand.
      std::vector<std::string> campos;
      std::size_t desde = 0;
      for (;;) {
        std::size_t barra = linea.find('|', desde);
        campos.push_back(linea.substr(desde, barra == std::string::npos ? std::string::npos : barra - desde));
        if (barra == std::string::npos) break;
        desde = barra + 1;
      }
      if (campos.size() > 4) return false;
      if (campos.size() < 4) {
        rf::MsgBox(sys::Result::Error(sys::err::kSubscript, "línea " + std::to_string(numero)).description,
                   rf::vbInformation, titulo);
        return false;
      }
      RegistroMensaje registro;
      registro.Add(campos[0], "CODIGO");
      registro.Add(campos[1], "TIPO");
      registro.Add(campos[2], "DES_CAS");
      registro.Add(campos[3], "DES_EUS");
      int error = 0;
      if (!tabla_->booAgregarMensaje(campos[0], campos[1], std::move(registro), &error)) {
        rf::MsgBox(sys::Result::Error(error, clsTablaMensajes::strClaveMensaje(campos[0], campos[1])).description,
                   rf::vbInformation, "Agregar Mensaje");
        return false;
      }
      return true;
    });
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, titulo);
    return false;
  }
}

std::string clsGestorMensajes::strMensaje(const std::string& codigo, const std::string& tipo,
                                          const std::string& idioma) const {
  try {
    std::string c = sys::UCase(sys::Trim(codigo));
    std::string t = sys::UCase(sys::Trim(tipo));
    std::string i = sys::UCase(sys::Trim(idioma)) == "E" ? "E" : "C";
    const std::string* texto = tabla_->strMensaje(c, t, i);
    if (!texto) {
      rf::MsgBox(i == "E" ? "Ez da mezua aurkitu. Mota: '" + t + "', kodea: '" + c + "'"
                          : "No se encuentra el mensaje Tipo: '" + t + "', Código: '" + c + "'",
                 rf::vbExclamation, i == "E" ? "Mezua" : "Mensaje");
      return {};
    }
    return sys::Trim(*texto);
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, sys::Localized("Obtener Mensaje", "Mezua lortu"));
    return {};
  }
}

}  // namespace kestro_printparams
