// The format printout on the printer "PDF", read back with pdftotext.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "comun_test.h"
#include "relva/print/printer.h"

using namespace kelt_records;
using namespace prueba;

namespace {

// One application for the run, ended at its close.
class EntornoQt : public testing::Environment {
 public:
  void SetUp() override {
    // Qt keeps referring to argc and argv for as long as the application lives, so they must
    // outlast this call.
    static int argc = 1;
    static char nombre[] = "test_kelt_records";
    static char* argv[] = {nombre, nullptr};
    // An application that already exists is left alone; app_ then stays null and TearDown deletes
    // nothing.
    if (!QCoreApplication::instance()) app_ = new QGuiApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QGuiApplication* app_ = nullptr;
};
// GoogleTest takes ownership of the environment. Registering it from a static initializer puts it
// in place before the tests run.
const testing::Environment* const kQt = testing::AddGlobalTestEnvironment(new EntornoQt);

std::string Texto(const std::string& pdf) {
  // The final dash sends the text to standard output, where popen can read it. If the pipe cannot
  // be opened the result is empty, and the searches for expected text fail.
  std::string orden = "pdftotext -layout '" + pdf + "' -";
  std::string salida;
  if (FILE* f = ::popen(orden.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) salida.append(buf, n);
    ::pclose(f);
  }
  return salida;
}

TEST(Impresion, PrintsTheFormatReportAsOneJobPerFormat) {
  std::string carpeta = CarpetaTemporal();
  ::setenv("RELVA_PRINT_DIR", carpeta.c_str(), 1);
  ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
  ASSERT_TRUE(relva::print::SetCurrentPrinter("PDF"));
  relva::forms::ScriptedResponder cajas;
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Fixture("F_PRUEBA.TXT")));
  std::string antes = relva::print::LastPdfPath();
  ASSERT_TRUE(p.booFormato_A_Impresora("2"));
  std::string pdf = relva::print::LastPdfPath();
  // A path different from the one before the call shows that this print made a new file.
  ASSERT_NE(pdf, antes);
  std::string t = Texto(pdf);
  EXPECT_NE(t.find("Formato: 2"), std::string::npos) << t;
  EXPECT_NE(t.find("MARCA_N"), std::string::npos);
  EXPECT_NE(t.find("tiene longitud de Registro 131"), std::string::npos);
  // Only the requested format may appear, though both are loaded.
  EXPECT_EQ(t.find("Formato: 1"), std::string::npos);
  EXPECT_TRUE(cajas.calls().empty());
  ::unsetenv("RELVA_PRINT_DIR");
}

}  // namespace
