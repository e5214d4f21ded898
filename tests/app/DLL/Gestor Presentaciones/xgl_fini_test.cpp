/*
 * Checks reading and writing INI values, first by full path and then by folder and file name,
 * together with the rules that join the two. WINDIR points into a temporary directory for each
 * test, so the ($WINDIR) macro resolves there and not to a real system folder.
 */
#include "kelt_filing/xgl_fini.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "kelt_filing/b_utilidades_comun.h"

namespace fs = std::filesystem;
using namespace kelt_filing;

namespace {
class IniTest : public testing::Test {
 protected:
  // WINDIR has to be set before a test resolves the macro, because the folder is taken from the
  // environment.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kelt_fini_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "windows");
    ::setenv("WINDIR", (dir_ / "windows").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("WINDIR");
    fs::remove_all(dir_);
  }
  fs::path dir_;
};
}  // namespace

TEST_F(IniTest, ReadsAndWritesByPath) {
  std::string ini = (dir_ / "Kelt_Filing.ini").string();
  // The file does not exist yet, so the given default comes back.
  EXPECT_EQ(strLeerINI(ini, "Gestion de Presentaciones - PRESENTACION", "Numero Campos", "0"), "0");
  EXPECT_EQ(strLeerINI(ini, "S", "K", ""), "");
  GrabarINI(ini, "Gestion de Presentaciones - PRESENTACION", "Numero Campos", "3");
  // Section and key are matched without regard to case.
  EXPECT_EQ(strLeerINI(ini, "gestion de presentaciones - presentacion", "numero campos", "0"), "3");
  std::string largo(300, 'x');
  GrabarINI(ini, "S", "Largo", largo);
  EXPECT_EQ(strLeerINI(ini, "S", "Largo", ""), largo);  // whole, not cut at 255
}

TEST_F(IniTest, FolderMacroAndPaths) {
  std::string win = strObtenerDirectorioWindows();
  EXPECT_EQ(win, (dir_ / "windows").string());
  // Blanks around the folder and the macro's letter case are ignored, and a separator is added.
  // Below, a folder already ending in a slash gets no second one, and an empty folder means the
  // current directory.
  EXPECT_EQ(strRutaFichero(" ($windir) ", "QRM.INI"), win + "/QRM.INI");
  EXPECT_EQ(strRutaFichero("/datos/", " a.ini "), "/datos/a.ini");
  EXPECT_EQ(strRutaFichero("/datos", "a.ini"), "/datos/a.ini");
  EXPECT_EQ(strRutaFichero("", "a.ini"), fs::current_path().string() + "/a.ini");
  // The macro counts only when it is the whole folder text; with a subfolder behind it, the text
  // is kept literally.
  EXPECT_EQ(strRutaFichero("($WINDIR)/SUB", "a.ini"), "($WINDIR)/SUB/a.ini");  // not the macro
  // A zero or negative length gives an empty string instead of failing.
  EXPECT_EQ(strRecortarBuffer("abcdef", 3), "abc");
  EXPECT_EQ(strRecortarBuffer("abcdef", 0), "");
  EXPECT_EQ(strRecortarBuffer("abcdef", -2), "");

  EXPECT_EQ(strLeerINI_Ruta("($WINDIR)", "QRM.INI", "OPCIONES IMPRESION", "Interesado", "1"), "1");
  // Writing creates the file in the resolved folder, which the existence check confirms
  // independently of the reader.
  GrabarINI_Ruta("($WINDIR)", "QRM.INI", "OPCIONES IMPRESION", "Localidad", "Vitoria-Gasteiz");
  EXPECT_TRUE(fs::exists(dir_ / "windows" / "QRM.INI"));
  EXPECT_EQ(strLeerINI_Ruta("($WINDIR)", "QRM.INI", "OPCIONES IMPRESION", "Localidad", ""), "Vitoria-Gasteiz");
  std::string largo(300, 'y');
  GrabarINI_Ruta("($WINDIR)", "QRM.INI", "S", "K", largo);
  EXPECT_EQ(strLeerINI_Ruta("($WINDIR)", "QRM.INI", "S", "K", ""), largo);
}
