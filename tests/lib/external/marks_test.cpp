/*
 * Checks that import marks are read from the file an INI setting names, and that identifiers are
 * then looked up in them. INI and mark files are written to a sandbox folder, loaded, and queried.
 * A scripted responder records message boxes, so a test can tell a silent result from a reported
 * one.
 */
#include <string>

#include <gtest/gtest.h>

#include "kestro_external/cls_gestor_mar_imp_mi.h"
#include "relva/forms/msgbox.h"
#include "test_support.h"

using kestro_external::clsGestorMarImpMI;

TEST(MarcasImportacion, LoadsTrimmedUpperCaseIdentifiersOnce) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  // One load meets outer blanks, a line of blanks, lower case, a repeated identifier and a last
  // line with no line end.
  test_ext::Write(box / "marcas.txt", "  12345678z \r\n\r\n   \r\nb1234567a\r\n12345678Z");
  test_ext::Write(box / "param.ini", "[QRM]\r\nFicheroMarcasImportacion=  " + box / "marcas.txt" + "  \r\n");
  clsGestorMarImpMI marks;
  ASSERT_TRUE(marks.booCargarFicheroMarcas(box / "param.ini"));
  EXPECT_TRUE(marks.booMarcado("12345678Z"));
  EXPECT_TRUE(marks.booMarcado(" 12345678z  "));
  EXPECT_TRUE(marks.booMarcado("B1234567A"));
  EXPECT_FALSE(marks.booMarcado("00000000T"));
  // The file holds a line of blanks, yet the empty identifier must not count as marked.
  EXPECT_FALSE(marks.booMarcado(""));
  EXPECT_TRUE(boxes.calls().empty());
}

TEST(MarcasImportacion, NoMarksNamedMeansTrueAndNoneMarked) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  test_ext::Write(box / "nosection.ini", "[OTRA]\r\nFicheroMarcasImportacion=x\r\n");
  test_ext::Write(box / "blank.ini", "[QRM]\r\nFicheroMarcasImportacion=   \r\n");
  for (const std::string& ini : {std::string(), box / "nosection.ini", box / "blank.ini", box / "absent.ini"}) {
    clsGestorMarImpMI marks;
    // X is added before the load, so the later check shows that a load finding no marks also drops
    // those already held.
    marks.AgregarIdentificador("X");
    EXPECT_TRUE(marks.booCargarFicheroMarcas(ini)) << ini;
    EXPECT_FALSE(marks.booMarcado("X")) << ini;
  }
  EXPECT_TRUE(boxes.calls().empty());
}

TEST(MarcasImportacion, AMissingFileGivesABoxAndReplacesEarlierMarks) {
  test_ext::Sandbox box;
  relva::forms::ScriptedResponder boxes;
  test_ext::Write(box / "marcas.txt", "A1\r\n");
  test_ext::Write(box / "good.ini", "[QRM]\r\nFicheroMarcasImportacion=" + box / "marcas.txt" + "\r\n");
  test_ext::Write(box / "bad.ini", "[QRM]\r\nFicheroMarcasImportacion=" + box / "nada.txt" + "\r\n");
  clsGestorMarImpMI marks;
  ASSERT_TRUE(marks.booCargarFicheroMarcas(box / "good.ini"));
  ASSERT_TRUE(marks.booMarcado("a1"));
  // The failed load does not keep the old list: A1, marked a moment ago, is gone afterwards.
  EXPECT_FALSE(marks.booCargarFicheroMarcas(box / "bad.ini"));
  EXPECT_FALSE(marks.booMarcado("A1"));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt, "No se puede acceder al fichero '" + box / "nada.txt" + "'.");
}
