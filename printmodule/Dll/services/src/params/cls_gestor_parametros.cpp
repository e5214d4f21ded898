#include "kestro_printparams/cls_gestor_parametros.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "frm_cargar_parametros.h"
#include "lectura.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kestro_printparams {

namespace rf = relva::forms;
namespace sys = relva::sys;

namespace {

// The validator's texts, Spanish and Basque: what is wrong, then the entry and its section.
struct MensajeValidacion {
  const char* castellano;
  const char* euskera;
};
constexpr MensajeValidacion kMensajeNumerico = {
    "Error en Fichero de Parámetros. No hay un dato numérico en la entrada '",
    "Errorea parametro-fitxategian. Ez dago zenbakizko daturik"};
constexpr MensajeValidacion kMensajeMayorQueCero = {
    "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada '",
    "Errorea parametro-fitxategian. Zero baino handiagoa den zenbaki bat behar da"};
constexpr MensajeValidacion kMensajeValor = {"Error en Fichero de Parámetros. Se espera un valor en la entrada '",
                                             "Errorea parametro-fitxategian. Balio bat behar da"};

// A run-time error: its number's text, shown in an information box under the operation's title.
void Caja(int numero, const std::string& titulo, std::string_view detalle = {}) {
  rf::MsgBox(sys::Result::Error(numero, detalle).description, rf::vbInformation, titulo);
}

const std::string& Campo(const EntradaPlantilla& e, int i) {
  static const std::string vacio;
  const std::string* s = e.Item(i);
  return s ? *s : vacio;
}

// A number of a parameter: blanks around, an optional sign, digits with at most one decimal
// mark ("," or "."), no thousands marks and no exponent.
std::optional<double> Numero(std::string_view texto) {
  std::string t = sys::Trim(texto);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digitos = false, marca = false;
  std::string normal = t.substr(0, i);
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      digitos = true;
      normal += c;
    } else if ((c == ',' || c == '.') && !marca) {
      marca = true;
      normal += '.';
    } else {
      return std::nullopt;
    }
  }
  if (!digitos) return std::nullopt;
  return std::strtod(normal.c_str(), nullptr);
}

// The argument of the command line: blanks around and one pair of quotes dropped.
std::string SinComillas(const std::string& argumento) {
  std::string s = sys::Trim(argumento);
  if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\'')))
    s = sys::Trim(s.substr(1, s.size() - 2));
  return s;
}

}  // namespace

std::string strFicheroDialogoParametros() {
  return sys::ModuleFolder(reinterpret_cast<const void*>(&strFicheroDialogoParametros)) + "~FicPar.ini";
}

clsGestorParametros::clsGestorParametros() = default;
clsGestorParametros::~clsGestorParametros() = default;

bool clsGestorParametros::CambiarDefecto(const std::string& valor, const std::string& nombre) {
  EntradaPlantilla* e = colPlantillaParametros_.Item(nombre);
  if (!e) {
    Caja(sys::err::kInvalidCall, "Establecer valor Parámetro", nombre);
    return false;
  }
  while (e->Count() < static_cast<std::size_t>(plantilla::kCampos)) e->Add(std::string());
  *e->Item(plantilla::kDefecto) = valor;
  return true;
}

void clsGestorParametros::FicheroDatosDefecto(const std::string& valor, const std::string& nombre) {
  CambiarDefecto(valor, nombre);
}

void clsGestorParametros::FicheroLOGDefecto(const std::string& valor, const std::string& nombre) {
  CambiarDefecto(valor, nombre);
}

std::int32_t clsGestorParametros::lngParametro(const std::string& nombre) {
  std::string texto = strParametro(nombre);
  std::optional<double> v = Numero(texto);
  if (!v) {
    Caja(sys::err::kTypeMismatch, "lngParametro");
    return 0;
  }
  std::optional<std::int32_t> n = sys::CLng(*v);
  if (!n) {
    Caja(sys::err::kOverflow, "lngParametro");
    return 0;
  }
  return *n;
}

std::string clsGestorParametros::strParametro(const std::string& nombre) {
  if (sys::UCase(sys::Trim(nombre)) == "QRM") return BooQrm() ? "S" : "N";
  const std::string* v = colValoresParametros_.Item(nombre);
  if (!v) {
    Caja(sys::err::kInvalidCall, "strParametro", nombre);
    return {};
  }
  return *v;
}

void clsGestorParametros::strParametro(const std::string& nombre, const std::string& valor) {
  if (!colValoresParametros_.Remove(nombre)) Caja(sys::err::kInvalidCall, "Establecer valor Parámetro", nombre);
  colValoresParametros_.Add(valor, nombre);
}

bool clsGestorParametros::BooQrm() {
  try {
    if (sys::Trim(strFicheroParametros_).empty()) {
      rf::MsgBox("No se puede recupera Qrm antes de cargar el fichero de parámetros", rf::vbOKOnly);
      return false;
    }
    if (!qrmLeido_) {
      qrm_ = sys::UCase(sys::Trim(INI_strLeerString(strFicheroParametros_, "Parametros", "QRM", "N"))) == "S";
      qrmLeido_ = true;
    }
    return qrm_;
  } catch (...) {
    return false;
  }
}

std::string clsGestorParametros::strParametroCont(std::int16_t contador) {
  for (const EntradaPlantilla& e : colPlantillaParametros_) {
    std::optional<double> c = Numero(Campo(e, plantilla::kContador));
    if (!c || *c != contador) continue;
    const std::string* v = colValoresParametros_.Item(Campo(e, plantilla::kNombre));
    if (!v) {
      Caja(sys::err::kInvalidCall, "strParametro", Campo(e, plantilla::kNombre));
      return {};
    }
    return *v;
  }
  return {};
}

bool clsGestorParametros::booCargar_FicConfiguracion(const std::string& fichero) {
  const std::string titulo = "Cargar Configuración";
  try {
    colPlantillaParametros_.Clear();
    return detail::booRecorrerLineas(fichero, titulo.c_str(), [&](const std::string& linea) {
      // Blanks, tabs and line ends are all the splitter would drop: such a line holds nothing.
      if (linea.find_first_not_of(" \t\r\n") == std::string::npos) return true;
      EntradaPlantilla e;
      if (!booDescomponerLinea(linea, e, "|", plantilla::kCampos)) return false;
      const std::string nombre = Campo(e, plantilla::kNombre);
      if (sys::UCase(sys::Trim(nombre)) == "QRM") {
        rf::MsgBox("No se puede utilizar QRM como parametro", rf::vbOKOnly);
        return false;
      }
      if (sys::CollectionStatus st = colPlantillaParametros_.Add(std::move(e), nombre); !st) {
        Caja(st.Number(), titulo, nombre);
        return false;
      }
      return true;
    });
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, titulo);
    return false;
  }
}

bool clsGestorParametros::booCargar_FicParametros(const std::string& fichero, bool& aceptado, bool valDef) {
  const std::string titulo = "Cargar Parámetros";
  try {
    aceptado = true;
    colValoresParametros_.Clear();
    qrmLeido_ = false;
    std::string ini = SinComillas(fichero);
    if (!ini.empty()) {
      // A named INI must be there: a run on the template's defaults would print the wrong data.
      std::error_code ec;
      std::filesystem::path p = std::filesystem::absolute(ini, ec);
      if (!ec) ini = p.lexically_normal().string();
      if (!sys::FileExists(ini)) {
        Caja(sys::err::kFileNotFound, titulo, ini);
        return false;
      }
    } else {
      frmCargarParametros dlg;
      dlg.booValdef = valDef;
      dlg.colPlantillaForm = colPlantillaParametros_;
      if (dlg.booCrearControles()) {
        dlg.Show(rf::vbModal);
        aceptado = dlg.booAceptar;
        ini = dlg.strFicheroINI();
      }
      dlg.Unload();
    }
    if (ini.empty()) return false;
    strFicheroParametros_ = ini;

    sys::IniFile valores;
    if (sys::Result leido = valores.Load(ini); !leido) {
      rf::MsgBox(leido.description, rf::vbInformation, titulo);
      return false;
    }
    bool ok = true;
    for (const EntradaPlantilla& e : colPlantillaParametros_) {
      std::string valor = valores.Get(Campo(e, plantilla::kSeccion), Campo(e, plantilla::kClave), {});
      if (valor.empty()) {
        // The default printer is asked of the print system only when the INI names none.
        valor = Campo(e, plantilla::kDefecto);
        if (sys::UCase(sys::Trim(valor)) == kImpresoraDefecto) valor = relva::print::Printer().DeviceName();
      }
      if (sys::CollectionStatus st = colValoresParametros_.Add(valor, Campo(e, plantilla::kNombre)); !st) {
        Caja(st.Number(), titulo, Campo(e, plantilla::kNombre));
        ok = false;
      }
    }
    return ok;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, titulo);
    return false;
  }
}

bool clsGestorParametros::booValidarParametros(std::string& error) {
  error.clear();
  try {
    for (const EntradaPlantilla& e : colPlantillaParametros_) {
      const std::string* v = colValoresParametros_.Item(Campo(e, plantilla::kNombre));
      const std::string valor = v ? *v : std::string();
      const bool obligatorio = Campo(e, plantilla::kObligatorio) == "S";
      const std::string tipo = sys::UCase(sys::Trim(Campo(e, plantilla::kTipoValor)));
      const MensajeValidacion* fallo = nullptr;
      if (tipo == "NUM") {
        std::optional<double> n = Numero(valor);
        if (!sys::Trim(valor).empty() && !n) fallo = &kMensajeNumerico;
        else if (obligatorio && !(n && *n > 0)) fallo = &kMensajeMayorQueCero;
      } else if (tipo == "TXT") {
        if (obligatorio && valor.empty()) fallo = &kMensajeValor;
      }
      if (fallo) {
        error = sys::Language() == "E"
                    ? std::string(fallo->euskera) + " '" + Campo(e, plantilla::kSeccion) + "' ataleko '" +
                          Campo(e, plantilla::kClave) + "' sarreran"
                    : std::string(fallo->castellano) + Campo(e, plantilla::kClave) + "' de la sección '" +
                          Campo(e, plantilla::kSeccion) + "'";
        return false;
      }
    }
  } catch (...) {
  }
  return true;
}

}  // namespace kestro_printparams
