// The print module's message table: loading MENSAJES.TXT, the lines that stop a load, and the
// lookups by code, type and language; the shipped file.
#include <gtest/gtest.h>

#include "comun.h"
#include "kestro_printparams/cls_gestor_mensajes.h"

using kestro_printparams::clsGestorMensajes;
using relva::forms::ScriptedResponder;

namespace {

class Mensajes : public ::testing::Test {
 protected:
  bool Cargar(const std::string& bytes) {
    prueba::Escribir(dir / "MENSAJES.TXT", bytes);
    m.strFicheroMensajes(dir / "MENSAJES.TXT");
    return m.booCargarTabla();
  }
  prueba::Carpeta dir;
  ScriptedResponder cajas;
  clsGestorMensajes m;
};

TEST_F(Mensajes, LookupsByCodeTypeAndLanguage) {
  ASSERT_TRUE(Cargar("301|MEN|S|B\r\n1|MEN|uno|bat\r\n001|MEN|cero uno|zero bat\r\n 7 |GRV|  con blancos  | zuriuneekin \r\n"
                     "8|MEN||\r\n9|MEN|Espa\xF1" "a|Espainia\r\n"))
      << prueba::Cajas(cajas);
  struct {
    const char* codigo;
    const char* tipo;
    const char* idioma;
    const char* texto;
  } casos[] = {
      {"301", "men", "e", "B"},   {" 301 ", "MEN", "C", "S"}, {"301", "MEN", "X", "S"},   {"301", "MEN", "", "S"},
      {"301", "MEN", " E ", "B"}, {"1", "MEN", "C", "uno"},   {"001", "MEN", "C", "cero uno"},
      {"7", "grv", "C", "con blancos"}, {"7", "GRV", "E", "zuriuneekin"},
      {"8", "MEN", "C", ""},      {"9", "MEN", "C", "España"},
  };
  for (const auto& c : casos) EXPECT_EQ(m.strMensaje(c.codigo, c.tipo, c.idioma), c.texto) << c.codigo << c.tipo << c.idioma;
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // A message that is not there: one warning box and an empty text.
  EXPECT_EQ(m.strMensaje(" 302 ", "men", "C"), "");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Mensaje");
  EXPECT_EQ(cajas.calls()[0].prompt, "No se encuentra el mensaje Tipo: 'MEN', Código: '302'");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbExclamation);
  EXPECT_EQ(m.strMensaje("7", "MEN", "C"), "");  // code and type together name a message
  // Asked in Basque, the box is Basque.
  cajas.clear();
  EXPECT_EQ(m.strMensaje("302", "MEN", "E"), "");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Mezua");
  EXPECT_EQ(cajas.calls()[0].prompt, "Ez da mezua aurkitu. Mota: 'MEN', kodea: '302'");
}

TEST_F(Mensajes, LinesThatStopTheLoad) {
  struct {
    const char* bytes;
    const char* titulo;  // "" when the load stops without a box
    const char* cargado;  // a code loaded before the failure
  } casos[] = {
      {"1|MEN|a|b\r\n2|MEN|a|b|\r\n3|MEN|a|b\r\n", "", "1"},                 // five fields
      {"1|MEN|a|b\r\n\r\n3|MEN|a|b\r\n", "Cargar Tabla", "1"},              // a blank line
      {"1|MEN|a|b\r\n2|MEN|a|b\r\n\r\n", "Cargar Tabla", "2"},              // also at the end
      {"1|MEN|a|b\r\n2|MEN|a\r\n", "Cargar Tabla", "1"},                    // three fields
      {"1|MEN|a|b\r\n 1 | men |c|d\r\n", "Agregar Mensaje", "1"},           // the same key
  };
  for (const auto& c : casos) {
    cajas.clear();
    clsGestorMensajes nuevo;
    prueba::Escribir(dir / "M.TXT", c.bytes);
    nuevo.strFicheroMensajes(dir / "M.TXT");
    EXPECT_FALSE(nuevo.booCargarTabla()) << c.bytes;
    if (*c.titulo) {
      ASSERT_EQ(cajas.calls().size(), 1u) << c.bytes;
      EXPECT_EQ(cajas.calls()[0].title, c.titulo);
      EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbInformation);
    } else {
      EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
    }
    EXPECT_EQ(nuevo.strMensaje(c.cargado, "MEN", "C"), "a") << c.bytes;
  }
  // Loading twice: the first line is already there.
  cajas.clear();
  ASSERT_TRUE(Cargar("1|MEN|a|b\r\n"));
  EXPECT_FALSE(m.booCargarTabla());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Agregar Mensaje");
  // A file that is not there.
  cajas.clear();
  clsGestorMensajes falta;
  falta.strFicheroMensajes(dir / "NO_ESTA.TXT");
  EXPECT_FALSE(falta.booCargarTabla());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Tabla");
}

TEST_F(Mensajes, TheShippedFileLoadsAndHoldsTheServicesMessagesInBothLanguages) {
  // Every line a message of four fields in Windows-1252 with CR LF: iconv reads it as that code
  // page, and no line is left without its CR.
  std::string salida;
  ASSERT_EQ(prueba::Shell("iconv -f WINDOWS-1252 -t UTF-8 " + prueba::Comillas(prueba::Prn("MENSAJES.TXT")), &salida), 0);
  std::string bytes = prueba::Leer(prueba::Prn("MENSAJES.TXT"));
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
    EXPECT_EQ(bytes[i - 1], '\r') << i;
  EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("est\xE1 lleno"), std::string::npos);  // "á" as its Windows-1252 byte

  m.strFicheroMensajes(prueba::Prn("MENSAJES.TXT"));
  ASSERT_TRUE(m.booCargarTabla()) << prueba::Cajas(cajas);
  for (const char* codigo : {"300", "301", "302", "303", "304", "305", "306", "307", "308", "309"}) {
    std::string cas = m.strMensaje(codigo, "MEN", "C"), eus = m.strMensaje(codigo, "MEN", "E");
    EXPECT_FALSE(cas.empty()) << codigo;
    EXPECT_FALSE(eus.empty()) << codigo;
    EXPECT_NE(cas, eus) << codigo;
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

}  // namespace
