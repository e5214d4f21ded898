/*
 * Checks a message table that returns a text by its code in the current language, 'C' for the
 * first text and 'E' for the second, and answers a failed lookup with a box and an empty string.
 */
#include "kelt_filing/cls_ges_msg.h"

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

  // Codes match in either case but are not trimmed. A stored blank such as M_VACIO also returns an
  // empty text, so only the box tells the two apart.
  EXPECT_EQ(m.strMensaje(" M_SALIR"), "");
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt, "No se pudo encontrar el mensaje ' M_SALIR' en el idioma 'e'.");
  EXPECT_EQ(boxes.calls()[0].buttons, relva::forms::vbInformation);

  m.strIdioma("F");
  EXPECT_EQ(m.strMensaje("M_SALIR"), "");
  EXPECT_EQ(boxes.calls().size(), 2u);
}
