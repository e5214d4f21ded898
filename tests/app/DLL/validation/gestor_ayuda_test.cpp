/*
 * Checks that clsGestorAyuda builds the path of a help page, hands it to an external opener and
 * turns failures into message boxes. Abridor points RELVA_OPEN_COMMAND at a small script, so no
 * desktop program runs and the argument can be read back from a file. A ScriptedResponder alive
 * during the calls records the boxes. Several tests also need the real installation: pages under
 * RELVA_INSTALL_DIR, and xdg-open and xmllint on the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "comun.h"
#include "kelt_help/gestor_ayuda.h"

using kelt_help::clsGestorAyuda;
using relva::forms::ScriptedResponder;

namespace {

// An opener in place of the desktop's: records its argument and ends with the given status.
class Abridor {
 public:
  // printf '%s' adds no newline, so Argumento() can be compared with the exact path. The script is
  // closed before anyone runs it, as its text could otherwise still sit in the stream's buffer.
  explicit Abridor(int estado) {
    std::ofstream s(dir / "abrir.sh");
    s << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir / "argumento") << "'\nexit " << estado << "\n";
    s.close();
    std::filesystem::permissions(dir / "abrir.sh", std::filesystem::perms::owner_all);
    ::setenv("RELVA_OPEN_COMMAND", (dir / "abrir.sh").c_str(), 1);
  }
  ~Abridor() { ::unsetenv("RELVA_OPEN_COMMAND"); }
  std::string Argumento() const {
    std::ifstream f(dir / "argumento");
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // Destroyed after the destructor's body, so the variable is unset while the script's folder
  // still exists.
  prueba::Carpeta dir;
};

std::vector<std::string> Textos(const ScriptedResponder& r) {
  std::vector<std::string> t;
  for (const auto& c : r.calls()) t.push_back(c.prompt);
  return t;
}

TEST(Ayuda, AbrePaginaYMarcador) {
  Abridor abridor(0);
  ScriptedResponder cajas;
  std::string carpeta = std::string(RELVA_INSTALL_DIR) + "/_html";
  clsGestorAyuda ayuda;
  ayuda.strRuta(carpeta);
  ayuda.MostrarAyuda("Normativa", "C");
  EXPECT_EQ(abridor.Argumento(), carpeta + "/Normativa_C.HTML");
  ayuda.MostrarAyuda("Normativa", "E", "   ");  // blanks: no bookmark
  EXPECT_EQ(abridor.Argumento(), carpeta + "/Normativa_E.HTML");
  ayuda.Ayuda(carpeta, "Normativa", "E", "perceptores");
  EXPECT_EQ(abridor.Argumento(), "file://" + carpeta + "/Normativa_E.HTML#perceptores");
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Ayuda, FallosEnCajasSinTitulo) {
  Abridor abridor(3);
  ScriptedResponder cajas;
  clsGestorAyuda ayuda;
  ayuda.MostrarAyuda("Normativa", "C");  // no folder set: looks at "/Normativa_C.HTML"
  // Here the folder itself is missing, hence "Path not found"; in the call above only the file
  // was.
  ayuda.Ayuda(abridor.dir / "nada", "Normativa", "C");
  std::ofstream(abridor.dir / "Tema_C.HTML") << "<html></html>";
  // The page now exists, so the opener does run, and its exit status 3 becomes "No association for
  // file extension".
  ayuda.Ayuda(abridor.dir.ruta(), "Tema", "C");
  ayuda.Ayuda(abridor.dir.ruta(), "Tema", "c");  // the name keeps its case
  EXPECT_EQ(Textos(cajas), (std::vector<std::string>{"File not found", "Path not found",
                                                     "No association for file extension", "File not found"}));
  for (const auto& c : cajas.calls()) EXPECT_EQ(c.buttons, relva::forms::vbOKOnly);
}

TEST(Ayuda, SinProgramaQueAbraLasPaginasLoDiceAsi) {
  prueba::Carpeta dir;
  ::setenv("RELVA_OPEN_COMMAND", (dir / "no-existe").c_str(), 1);
  ScriptedResponder cajas;
  clsGestorAyuda ayuda;
  std::string carpeta = std::string(RELVA_INSTALL_DIR) + "/_html";
  // The box speaks the language of the page asked for: "C" gives Spanish, "E" Basque.
  ayuda.Ayuda(carpeta, "Normativa", "C");
  ayuda.Ayuda(carpeta, "Normativa", "E");
  ::unsetenv("RELVA_OPEN_COMMAND");
  EXPECT_EQ(Textos(cajas),
            (std::vector<std::string>{
                "No se encuentra el programa que abre las páginas (xdg-open): instale el paquete xdg-utils.",
                "Ez da aurkitu orriak irekitzeko programarik (xdg-open): instalatu xdg-utils paketea."}));
}

// The program that opens the pages is installed (xdg-utils).
TEST(Ayuda, ElAbridorDelEscritorioEstaInstalado) {
  EXPECT_EQ(std::system("command -v xdg-open > /dev/null"), 0);
}

TEST(Ayuda, TextosDeLosResultados) {
  EXPECT_EQ(clsGestorAyuda::strTextoResultado(26), "A sharing violation occurred");
  EXPECT_EQ(clsGestorAyuda::strTextoResultado(32), "DLL not found");
  EXPECT_EQ(clsGestorAyuda::strTextoResultado(0), "Unknown error");
  EXPECT_EQ(clsGestorAyuda::strPagina("", "Normativa", "C"), "/Normativa_C.HTML");
}

// The installed pages are well-formed HTML (read by an independent parser) in both languages,
// and carry the bookmarks the program may open.
TEST(Ayuda, PaginasInstaladas) {
  for (const char* idioma : {"C", "E"}) {
    std::string pagina = std::string(RELVA_INSTALL_DIR) + "/_html/Normativa_" + idioma + ".HTML";
    ASSERT_TRUE(std::filesystem::exists(pagina)) << pagina;
    // The shell's status must be 0, so a machine without xmllint fails here even if the page is
    // good.
    EXPECT_EQ(std::system(("xmllint --html --noout '" + pagina + "' 2>/dev/null").c_str()), 0) << pagina;
    std::ifstream f(pagina);
    std::string html((std::istreambuf_iterator<char>(f)), {});
    // The closing quote is part of the search, so an id that merely starts with one of these names
    // does not count.
    for (const char* marca : {"presentador", "declaracion", "perceptores", "errores"})
      EXPECT_NE(html.find(std::string("id=\"") + marca + "\""), std::string::npos) << marca;
  }
}

}  // namespace
