#pragma once

// The message table of one component: its bilingual texts, loaded once from a table of the
// definitions database (code, Spanish text, Basque text) and served by code in the
// component's language ("C" Spanish, "E" Basque).

#include <string>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace relva::db {
class Database;
}
namespace relva::forms {
class Form;
}

namespace kelt_filing {

// One entry: the Spanish text under "C", then the Basque text under "E".
using EntradaMensaje = relva::sys::Collection<std::string>;
using ColeccionMensajes = relva::sys::Collection<EntradaMensaje>;

class RELVA_EXPORT clsGesMSG {
 public:
  clsGesMSG();
  ~clsGesMSG();
  clsGesMSG(const clsGesMSG&) = delete;
  clsGesMSG& operator=(const clsGesMSG&) = delete;

  const std::string& strIdioma() const { return idioma_; }
  void strIdioma(const std::string& v) { idioma_ = v; }
  ColeccionMensajes& colMensajes() { return mensajes_; }
  void colMensajes(ColeccionMensajes v) { mensajes_ = std::move(v); }
  const std::string& strCampoCodigo() const { return campoCodigo_; }
  void strCampoCodigo(const std::string& v) { campoCodigo_ = v; }
  const std::string& strCampoCas() const { return campoCas_; }
  void strCampoCas(const std::string& v) { campoCas_ = v; }
  const std::string& strCampoEus() const { return campoEus_; }
  void strCampoEus(const std::string& v) { campoEus_ = v; }
  const std::string& strTabla() const { return tabla_; }
  void strTabla(const std::string& v) { tabla_ = v; }

  // Loads the whole table strTabla from the open database (the definitions database); false
  // after a failure that has been shown. A second load replaces the content.
  bool booCargar(relva::db::Database& p_Dtb);

  // Adds one entry (the loader's step, also used to fill a table by hand); false when the
  // code is already there.
  bool AgregarMensaje(const std::string& codigo, const std::string& cas, const std::string& eus);

  // The text of the code in the current language; "" (after a box) when there is none.
  std::string strMensaje(const std::string& p_strCodigo);

  // Captions the window (when the code is not "") and every control whose tag is not "".
  void CargarMensajes(relva::forms::Form& p_Form, const std::string& p_strCodigoCaption);

 private:
  std::string idioma_ = "C";
  ColeccionMensajes mensajes_;
  std::string campoCodigo_ = "CODIGO", campoCas_ = "DES_CAS", campoEus_ = "DES_EUS", tabla_ = "MENSAJES";
};

}  // namespace kelt_filing
