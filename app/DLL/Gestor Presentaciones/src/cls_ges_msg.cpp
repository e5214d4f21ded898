#include "kelt_filing/cls_ges_msg.h"

#include "kelt_filing/xgl_bas.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "ventana.h"

namespace kelt_filing {

clsGesMSG::clsGesMSG() = default;

clsGesMSG::~clsGesMSG() {
  mensajes_.Clear();
  detail::DoEvents();
}

bool clsGesMSG::AgregarMensaje(const std::string& codigo, const std::string& cas, const std::string& eus) {
  EntradaMensaje e;
  e.Add(cas, "C");
  e.Add(eus, "E");
  return static_cast<bool>(mensajes_.Add(std::move(e), codigo));
}

bool clsGesMSG::booCargar(relva::db::Database& p_Dtb) {
  mensajes_.Clear();
  // Table and column names come from the component's own settings, never from user input.
  const std::string sql = "SELECT " + campoCas_ + "," + campoEus_ + "," + campoCodigo_ + " FROM " + tabla_;
  ColeccionFilas filas;
  if (!booBAS_CargarColeccion(p_Dtb, filas, sql, 0)) return false;
  auto texto = [](const FilaBAS& f, const std::string& campo) {
    const std::string* s = f.Item(campo);
    return s ? *s : std::string();
  };
  for (const FilaBAS& f : filas) {
    if (!AgregarMensaje(texto(f, campoCodigo_), texto(f, campoCas_), texto(f, campoEus_))) {
      relva::forms::MsgBox(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey),
                           relva::forms::vbInformation);
      return false;
    }
  }
  return true;
}

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo) {
  if (const EntradaMensaje* e = mensajes_.Item(p_strCodigo))
    if (const std::string* t = e->Item(idioma_)) return *t;
  relva::forms::MsgBox("No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" + idioma_ + "'.",
                       relva::forms::vbInformation);
  return {};
}

void clsGesMSG::CargarMensajes(relva::forms::Form& p_Form, const std::string& p_strCodigoCaption) {
  if (!p_strCodigoCaption.empty()) p_Form.setCaption(strMensaje(p_strCodigoCaption));
  // Controls without a caption (a text box with a tag) are passed over without a box.
  for (relva::forms::Control* c : p_Form.Controls()) {
    if (c->Tag().empty() || !c->HasProperty("Caption")) continue;
    c->SetProperty("Caption", relva::forms::Value(strMensaje(c->Tag())));
  }
}

}  // namespace kelt_filing
