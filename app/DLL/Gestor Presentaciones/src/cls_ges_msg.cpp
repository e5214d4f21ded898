#include "kelt_filing/cls_ges_msg.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include "relva/forms/msgbox.h"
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

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo) {
  if (const EntradaMensaje* e = mensajes_.Item(p_strCodigo))
    if (const std::string* t = e->Item(idioma_)) return *t;
  relva::forms::MsgBox("No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" + idioma_ + "'.",
                       relva::forms::vbInformation);
  return {};
}

namespace {
// Sets the caption of a control that has one; false for controls without a caption.
bool SetCaption(QWidget* w, const QString& text) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
  else return false;
  return true;
}
}  // namespace

void clsGesMSG::CargarMensajes(QWidget* p_Form, const std::string& p_strCodigoCaption) {
  if (!p_Form) return;
  if (!p_strCodigoCaption.empty()) p_Form->setWindowTitle(QString::fromStdString(strMensaje(p_strCodigoCaption)));
  // Controls in the window's order, each with its tag kept as the "Tag" property.
  for (QWidget* w : p_Form->findChildren<QWidget*>()) {
    QString tag = w->property("Tag").toString();
    if (tag.isEmpty()) continue;
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w) && !qobject_cast<QGroupBox*>(w)) continue;
    SetCaption(w, QString::fromStdString(strMensaje(tag.toStdString())));
  }
}

}  // namespace kelt_filing
