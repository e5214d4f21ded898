#pragma once

// The parameters of a print run. A template (PAR_ENTRADA.TXT: one parameter a line, nine "|"
// fields: required flag, value kind, INI section, INI key, parameter name, counter, -, default,
// input kind) says which parameters a run has and where its parameter INI holds them; the values
// are read from the INI named on the command line or, without one, from the INI that the
// parameter dialog writes ("~FicPar.ini" in the library's folder).

#include <cstdint>
#include <string>
#include <string_view>

#include "kestro_printparams/func_modulo_impresion.h"
#include "relva_export.h"

namespace kestro_printparams {

// One template entry: its nine fields in order (further fields kept, never read).
using EntradaPlantilla = ListaTextos;
// Template entries keyed by parameter name (case ignored), in file order.
using colPlantilla = relva::sys::Collection<EntradaPlantilla>;

// The fields of a template entry, 1-based as the template counts them.
namespace plantilla {
inline constexpr int kObligatorio = 1;
inline constexpr int kTipoValor = 2;
inline constexpr int kSeccion = 3;
inline constexpr int kClave = 4;
inline constexpr int kNombre = 5;
inline constexpr int kContador = 6;
inline constexpr int kDefecto = 8;
inline constexpr int kTipoEntrada = 9;
inline constexpr int kCampos = 9;
}  // namespace plantilla

// The text that stands for the name of the system's default printer in a default.
inline constexpr const char* kImpresoraDefecto = "$(PRINTER)";

class RELVA_EXPORT clsGestorParametros {
 public:
  clsGestorParametros();
  ~clsGestorParametros();
  clsGestorParametros(const clsGestorParametros&) = delete;
  clsGestorParametros& operator=(const clsGestorParametros&) = delete;

  // The INI the values were read from; empty until booCargar_FicParametros found one.
  const std::string& strFicheroParametros() const { return strFicheroParametros_; }
  void strFicheroParametros(std::string p) {
    strFicheroParametros_ = std::move(p);
    qrmLeido_ = false;
  }
  // Stored for the caller; nothing here uses it.
  const std::string& strFicheroINI() const { return strFicheroINI_; }
  void strFicheroINI(std::string p) { strFicheroINI_ = std::move(p); }

  // Replace the default of the named template entry (values loaded afterwards see it).
  void FicheroDatosDefecto(const std::string& p_strValor, const std::string& p_strNomClave);
  void FicheroLOGDefecto(const std::string& p_strValor, const std::string& p_strNomClave);

  // The value of a parameter converted to a 32-bit integer; 0 after a box when it is none.
  std::int32_t lngParametro(const std::string& p_strNombre);
  // The value of a parameter by name; "QRM" answers "S" or "N" from the authority flag. An
  // unknown name answers "" after a box.
  std::string strParametro(const std::string& p_strNombre);
  // Stores a value under a name, at the end of the values.
  void strParametro(const std::string& p_strNombre, const std::string& p_strValor);
  // The authority flag: key "QRM" of section "Parametros" of the loaded INI is "S", read at
  // every call.
  bool BooQrm();
  // The value of the first template entry whose counter equals the number; "" without one.
  std::string strParametroCont(std::int16_t p_intContador);

  // Loads the template, replacing the one loaded before. False after a box on a missing file,
  // a repeated name or the name "QRM".
  bool booCargar_FicConfiguracion(const std::string& p_strFichero);
  // Reads every parameter of the template. p_strFichero is the parameter INI (the command line:
  // surrounding blanks and one pair of quotes are dropped); it must exist. Empty: the parameter
  // dialog asks, and p_booAceptado tells whether the user accepted; the values are read from the
  // dialog's INI either way. False when no INI results, when the named INI does not exist or
  // cannot be read.
  bool booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado, bool p_booValDef = false);
  // Checks the values against the template; the first failure in template order goes to
  // p_strError and answers False.
  bool booValidarParametros(std::string& p_strError);

  // What was loaded.
  const colPlantilla& colPlantillaParametros() const { return colPlantillaParametros_; }
  const ListaTextos& colValoresParametros() const { return colValoresParametros_; }

 private:
  bool CambiarDefecto(const std::string& valor, const std::string& nombre);
  std::string strFicheroParametros_;
  std::string strFicheroINI_;
  // The QRM key as read from the parameter file: read once for each file loaded, not for
  // every declarant that asks.
  bool qrmLeido_ = false;
  bool qrm_ = false;
  colPlantilla colPlantillaParametros_;
  ListaTextos colValoresParametros_;
};

// The path of the parameter dialog's INI: the library's folder and "~FicPar.ini".
RELVA_EXPORT std::string strFicheroDialogoParametros();

}  // namespace kestro_printparams
