#include "kelt_filing/cls_ges_msg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "relva/forms/msgbox.h"

using namespace kelt_filing;
using relva::forms::ScriptedResponder;

TEST(clsGesMSG, LookupByCodeAndLanguage) {
  ScriptedResponder boxes;
  clsGesMSG m;
  EXPECT_EQ(m.strIdioma(), "C");
  EXPECT_EQ(m.strTabla(), "MENSAJES");
  EXPECT_EQ(m.strCampoCodigo(), "CODIGO");
  ASSERT_TRUE(m.AgregarMensaje("M_SALIR", "Salir", "Irten"));
  ASSERT_TRUE(m.AgregarMensaje("M_VACIO", "", ""));
  EXPECT_FALSE(m.AgregarMensaje("m_salir", "otra", "beste"));

  EXPECT_EQ(m.strMensaje("M_SALIR"), "Salir");
  EXPECT_EQ(m.strMensaje("m_salir"), "Salir");
  m.strIdioma("e");
  EXPECT_EQ(m.strMensaje("M_SALIR"), "Irten");
  EXPECT_EQ(m.strMensaje("M_VACIO"), "");
  EXPECT_TRUE(boxes.calls().empty());

  EXPECT_EQ(m.strMensaje(" M_SALIR"), "");
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt, "No se pudo encontrar el mensaje ' M_SALIR' en el idioma 'e'.");
  EXPECT_EQ(boxes.calls()[0].buttons, relva::forms::vbInformation);

  m.strIdioma("F");
  EXPECT_EQ(m.strMensaje("M_SALIR"), "");
  EXPECT_EQ(boxes.calls().size(), 2u);
}

TEST(clsGesMSG, CaptionsAWindowByTags) {
  ScriptedResponder boxes;
  clsGesMSG m;
  m.AgregarMensaje("M_TITULO", "Título", "Izenburua");
  m.AgregarMensaje("M_SALIR", "Salir", "Irten");
  QWidget w;
  w.setWindowTitle("antes");
  auto* b = new QPushButton(&w);
  b->setProperty("Tag", "M_SALIR");
  auto* l = new QLabel("sin tag", &w);
  auto* t = new QLineEdit(&w);
  t->setProperty("Tag", "M_SALIR");  // no caption: skipped without a box
  auto* x = new QLabel(&w);
  x->setProperty("Tag", "M_FALTA");

  m.CargarMensajes(&w, "");
  EXPECT_EQ(w.windowTitle().toStdString(), "antes");
  EXPECT_EQ(b->text().toStdString(), "Salir");
  EXPECT_EQ(l->text().toStdString(), "sin tag");
  EXPECT_EQ(t->text().toStdString(), "");
  EXPECT_EQ(x->text().toStdString(), "");
  EXPECT_EQ(boxes.calls().size(), 1u);

  m.strIdioma("E");
  m.CargarMensajes(&w, "M_TITULO");
  EXPECT_EQ(w.windowTitle().toStdString(), "Izenburua");
  EXPECT_EQ(b->text().toStdString(), "Irten");
}
