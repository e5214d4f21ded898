/*
 * Prints two lines through ImprimirCadena to the PDF printer, then examines the finished file with
 * the pdftotext and pdffonts command-line tools. Both tools must be installed for the checks to
 * pass.
 */
#include "kelt_filing/xgl_imp.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "relva/print/printer.h"

namespace fs = std::filesystem;

namespace {
// Collects a command's standard output in pieces of up to 511 characters. If the pipe cannot be
// opened the result is empty, so the searches that follow fail.
std::string Salida(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}
}  // namespace

TEST(ImprimirCadena, PrintsLinesInCourierOfTheGivenSizeAndWeight) {
  fs::path dir = fs::temp_directory_path() / ("kelt_imp_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ::setenv("RELVA_PRINT_DIR", dir.c_str(), 1);
  ASSERT_TRUE(relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName));
  kelt_filing::ImprimirCadena(false, "Primera línea", 8);
  EXPECT_EQ(relva::print::Printer().FontName(), "Courier New");
  EXPECT_EQ(relva::print::Printer().FontSize(), 8);
  kelt_filing::ImprimirCadena(true, "Segunda en negrita", 10);
  EXPECT_TRUE(relva::print::Printer().FontBold());
  // Both lines belong to one document, which has to be ended before its PDF is read.
  ASSERT_TRUE(relva::print::Printer().EndDoc());
  std::string pdf = relva::print::LastPdfPath();
  ASSERT_FALSE(pdf.empty());

  // The final "-" sends the text to standard output, and the quotes keep a path with spaces whole.
  std::string text = Salida("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Primera línea\n"), std::string::npos);
  EXPECT_NE(text.find("Segunda en negrita"), std::string::npos);
  EXPECT_LT(text.find("Primera"), text.find("Segunda"));  // one line each, in order
  std::string fonts = Salida("pdffonts '" + pdf + "'");
  // The printer still reports Courier New, but the PDF carries Liberation Mono in its place.
  EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("LiberationMono-Bold"), std::string::npos) << fonts;
  fs::remove_all(dir);
}
