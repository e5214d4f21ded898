// Reading a submission file: its lines with the bytes where they start, the records of the XML
// lines, and the placing of each record in the tree.
#include <gtest/gtest.h>

#include <random>

#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/lectura.h"
#include "relva/forms/msgbox.h"
#include "visor_prueba.h"

using namespace kelt_viewer;
using namespace prueba_visor;
using relva::forms::ScriptedResponder;

namespace {

// Records of the shipped formats, laid out by the test's own reading of F_ENT.TXT.
prueba_mirkan::Registro R0(const std::string& nombre) {
  prueba_mirkan::Registro r(prueba_mirkan::FormatosEntrada().at("0"));
  r.Pon("EJERCICIO", 2005).Pon("NIF", prueba_mirkan::CifEntidad('B', 7654321u)).Pon("NOMBRE", nombre);
  return r;
}
prueba_mirkan::Registro R1(const std::string& nombre, std::uint32_t n = 1) {
  prueba_mirkan::Registro r(prueba_mirkan::FormatosEntrada().at("1"));
  r.Pon("EJERCICIO", 2005).Pon("NIF", prueba_mirkan::CifEntidad('B', 1000000u + n)).Pon("NOMBRE", nombre);
  return r;
}
prueba_mirkan::Registro R2(const std::string& nombre, std::uint32_t n = 1) {
  prueba_mirkan::Registro r = prueba_mirkan::Perceptor(prueba_mirkan::CifEntidad('B', 1000001u), static_cast<int>(n));
  r.Pon("NOMBRE", nombre);
  return r;
}

class Carga : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    visor = Visor(dir / "VISOR.INI");
  }
  // Loads the lines written as a diskette file; the boxes shown go to `cajas`.
  ResultadoCarga Cargar(const std::vector<std::string>& lineas, ArbolGrabado& arbol, ScriptedResponder& cajas,
                        const std::string& nombre = "RTPA2005") {
    (void)cajas;
    prueba_mirkan::EscribirLineas(dir / nombre, lineas);
    return CargarRegistros(*visor, dir / nombre, false, arbol, nullptr);
  }
  std::unique_ptr<clsVisor> visor;
};

}  // namespace

TEST(Lectura, ExtensionsOfPaths) {
  struct {
    const char* ruta;
    const char* ext;
  } casos[] = {{"/a/b/ENVIO.180", "180"}, {"/a/b.d/RTPA2005", "RTPA2005"}, {"x.", ""},
               {"  /a/copia.2005.180 ", "180"}, {"*.180", "180"}, {"*.*", "*"}, {"/a/b/", ""}};
  for (const auto& c : casos) EXPECT_EQ(strExtraerExtension(c.ruta), c.ext) << c.ruta;
}

TEST(Lectura, RecordsOfXmlLines) {
  struct {
    const char* linea;
    bool subreg;
    LineaXML estado;
    const char* registro;
  } casos[] = {
      {"<SUBREG ORDEN='1'>ABC</SUBREG>", true, LineaXML::Registro, "ABC"},
      {"<subreg>ABC</subreg>", true, LineaXML::Registro, "ABC"},
      {"  <SUBREG>ABC</SUBREG>", false, LineaXML::Registro, "ABC"},  // indented: not a record line
      {"<SUBREG ORDEN='2'></SUBREG>", true, LineaXML::Vacia, ""},
      {"<SUBREG ORDEN='2'>ABC", true, LineaXML::SinCerrar, ""},
      {"<SUBREG", true, LineaXML::Vacia, ""},
      // The references the print module writes, decoded; anything else stays as written.
      {"<SUBREG>PE&#209;A &amp; HIJOS &lt;SL&gt; &quot;X&quot; &apos;Y&apos;</SUBREG>", true, LineaXML::Registro,
       "PEÑA & HIJOS <SL> \"X\" 'Y'"},
      {"<SUBREG>A&#x9;B&#10;C</SUBREG>", true, LineaXML::Registro, "A\tB\nC"},
      {"<SUBREG>&nbsp; &#0; &#xD800; &#1114112; &#12a; &amp</SUBREG>", true, LineaXML::Registro,
       "&nbsp; &#0; &#xD800; &#1114112; &#12a; &amp"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(booLineaSubregistro(c.linea), c.subreg) << c.linea;
    std::string r = "sucio";
    EXPECT_EQ(RegistroXML(c.linea, r), c.estado) << c.linea;
    EXPECT_EQ(r, c.registro) << c.linea;
  }
}

TEST_F(Carga, ACollectiveFileHangsEachRecordUnderTheLastOfItsParentType) {
  const std::vector<std::string> lineas = {R0("ASESORES").Linea(), R1("PRIMERO", 1).Linea(), R1("SEGUNDO", 2).Linea(),
                                           R2("ANA", 1).Linea(), R2("LUIS", 2).Linea()};
  ArbolGrabado arbol;
  ScriptedResponder cajas;
  ResultadoCarga r = Cargar(lineas, arbol, cajas);
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(r.fin, ResultadoCarga::Completa);
  EXPECT_EQ(r.registros, 5);
  EXPECT_EQ(arbol.Lineas(), ArbolEsperado(lineas));
  // Two records of the parent type, then a child: it hangs under the second.
  EXPECT_EQ(arbol.nodos[3].clavePadre, "K_3");
  EXPECT_TRUE(visor->objGesTipos().booFicheroColectivo);
  // Each node knows where its line starts: 252 bytes a record with its CR LF.
  for (std::size_t i = 0; i < arbol.nodos.size(); ++i) EXPECT_EQ(arbol.nodos[i].posicion, 1 + 252 * std::int64_t(i));
}

TEST_F(Carga, AnIndividualFileStartsAtItsDeclarant) {
  const std::vector<std::string> lineas = {R1("UNICO").Linea(), R2("ANA", 1).Linea(), R2("LUIS", 2).Linea()};
  ArbolGrabado arbol;
  ScriptedResponder cajas;
  Cargar(lineas, arbol, cajas);
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(arbol.Lineas(), ArbolEsperado(lineas));
  EXPECT_FALSE(visor->objGesTipos().booFicheroColectivo);
}

// A record whose parent has no node yet stops the load with its line and types named; an
// earlier load leaves no node key behind that it could be hung under.
TEST_F(Carga, ARecordWithoutItsParentStopsTheLoadEvenAfterAnotherFile) {
  ArbolGrabado primero;
  ScriptedResponder cajas;
  Cargar({R1("UNICO").Linea(), R2("ANA").Linea()}, primero, cajas);
  ASSERT_EQ(primero.nodos.size(), 2u);

  ArbolGrabado arbol;
  ResultadoCarga r = Cargar({R2("HUERFANO").Linea(), R1("TARDE").Linea()}, arbol, cajas, "OTRO");
  EXPECT_EQ(r.fin, ResultadoCarga::Detenida);
  EXPECT_TRUE(arbol.nodos.empty());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Arbol");
  EXPECT_EQ(cajas.calls()[0].prompt,
            "Línea 1: el registro de tipo «Perceptor» no va precedido de ningún registro de tipo «Declarante». "
            "La lectura del fichero se detiene aquí.");

  // A presenter's record in an individual file has no place; the nodes before it stay.
  cajas.clear();
  ArbolGrabado otro;
  r = Cargar({R1("UNICO").Linea(), R0("TARDE").Linea(), R2("ANA").Linea()}, otro, cajas, "TERCERO");
  EXPECT_EQ(r.fin, ResultadoCarga::Detenida);
  EXPECT_EQ(otro.nodos.size(), 1u);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt.rfind("Línea 2: un registro de tipo «Presentador» no puede ir", 0), 0u)
      << cajas.calls()[0].prompt;
}

// Lines shaped like records (a format's length, or a format's type digit first) that are no
// record of a shown type are shown at the top with their number and reason; they take no record
// key and the records around them are placed as ever. Blank lines and lines of no record's shape
// are passed over.
TEST_F(Carga, LinesShapedLikeRecordsAreShownWithTheirLineAndReason) {
  prueba_mirkan::Registro r8(prueba_mirkan::FormatosEntrada().at("8"));
  r8.Pon("EJERCICIO", 2005).Pon("NIF", prueba_mirkan::CifEntidad('B', 1000001u)).Pon("NOMBRE", "X");
  std::string corto = R2("CORTO", 2).Linea();
  corto.pop_back();
  std::string largo = R2("LARGO", 3).Linea() + "Z";
  std::string letras = R2("LETRAS", 4).Linea();
  const auto pos = R2("LETRAS", 4).Posicion("BASE_RETENCIONES");
  letras.replace(pos.first, 3, "ABC");
  const std::vector<std::string> lineas = {R1("UNICO").Linea(), "", "   \t ", "9 NADA QUE VER", r8.Linea(), corto,
                                           largo, letras, std::string(250, 'x'), "0 CORTO", std::string(100, 'z'),
                                           std::string(99, 'z'), std::string(250, ' '), R2("BUENO", 5).Linea()};
  ArbolGrabado arbol;
  ScriptedResponder cajas;
  ResultadoCarga r = Cargar(lineas, arbol, cajas);
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(r.fin, ResultadoCarga::Completa);
  EXPECT_EQ(r.registros, 2);
  EXPECT_EQ(r.senalados, 7);
  std::vector<std::string> esperado = {
      "K_1<: Declarante: UNICO",
      "L_5<: Línea 5: registro de un tipo desconocido",  // format 8 is no record type of the viewer
      "L_6<: Línea 6: registro de tipo «Perceptor» de 249 caracteres; su tipo tiene 250",
      "L_7<: Línea 7: registro de tipo «Perceptor» de 251 caracteres; su tipo tiene 250",
      "L_8<: Línea 8: registro de tipo «Perceptor» con datos que no cumplen su formato (Contenido Alfanumerico en "
      "un Campo numérico BASE_RETENCIONES " + std::to_string(pos.first + 1) + ")",
      "L_9<: Línea 9: registro de un tipo desconocido",    // 250 characters
      "L_10<: Línea 10: registro de un tipo desconocido",  // a type digit first
      "L_11<: Línea 11: registro de un tipo desconocido",  // 100 characters, format 6's length
      "K_2<K_1: Perceptor: BUENO",
  };
  EXPECT_EQ(arbol.Lineas(), esperado);
  // 252 bytes of the record with its CR LF, then the blank lines and the line of no shape.
  EXPECT_EQ(arbol.nodos[1].posicion, 1 + 252 + 2 + 7 + 16);
}

TEST_F(Carga, AFileWithoutRecordsIsRefusedWithItsReasonAndShowsNoLine) {
  prueba_mirkan::Registro r8(prueba_mirkan::FormatosEntrada().at("8"));
  r8.Pon("EJERCICIO", 2005).Pon("NIF", prueba_mirkan::CifEntidad('B', 1000001u)).Pon("NOMBRE", "X");
  const std::string sin = "El fichero «VACIO» no contiene ningún registro de presentación.";
  struct Caso {
    std::vector<std::string> lineas;
    std::string caja;
  } casos[] = {
      {{}, sin},
      {{"", "", ""}, sin},
      {{"   ", "\x1A"}, sin},
      {{"texto de otro programa", "9 NADA QUE VER"}, sin},
      {{"", r8.Linea(), std::string(250, 'x')},
       sin + " Líneas con forma de registro que no se pueden mostrar: 2; la primera: Línea 2: registro de un tipo "
             "desconocido."},
  };
  for (const Caso& k : casos) {
    ArbolGrabado arbol;
    ScriptedResponder cajas;
    ResultadoCarga r = Cargar(k.lineas, arbol, cajas, "VACIO");
    EXPECT_EQ(r.fin, ResultadoCarga::SinRegistros);
    EXPECT_EQ(r.registros + r.senalados, 0);
    EXPECT_TRUE(arbol.nodos.empty());
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "Cargar Arbol");
    EXPECT_EQ(cajas.calls()[0].prompt, k.caja);
  }
}

// 100 kB of random bytes: no record, and no tree of marked lines either.
TEST_F(Carga, RandomBytesAreRefusedWithTheirReason) {
  std::mt19937 azar(2005);
  std::string bytes(100 * 1024, '\0');
  for (char& c : bytes) c = static_cast<char>(azar() & 0xFF);
  prueba_mirkan::Escribir(dir / "ALEATORIO", bytes);
  ArbolGrabado arbol;
  ScriptedResponder cajas;
  ResultadoCarga r = CargarRegistros(*visor, dir / "ALEATORIO", false, arbol, nullptr);
  EXPECT_EQ(r.fin, ResultadoCarga::SinRegistros);
  EXPECT_TRUE(arbol.nodos.empty());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt.rfind("El fichero «ALEATORIO» no contiene ningún registro de presentación.", 0), 0u)
      << cajas.calls()[0].prompt;
}

// A Ctrl-Z that ends the file, on a line of its own or right after the last record (with the
// line's end after it or not), is no line of the file: the last record is shown, and read back
// for its detail, without it.
TEST_F(Carga, ACtrlZAtTheEndOfTheFileIsPassedOver) {
  const std::string r1 = R1("UNICO").Linea(), r2 = R2("ANA").Linea();
  for (const std::string& fin : {std::string("\x1A"), std::string("\r\n\x1A"), std::string("\r\n\x1A\x1A"),
                                 std::string("\x1A\r\n"), std::string("\r\n\x1A\r\n")}) {
    SCOPED_TRACE(::testing::PrintToString(fin));
    prueba_mirkan::Escribir(dir / "CTRLZ", r1 + "\r\n" + r2 + fin);
    ArbolGrabado arbol;
    ScriptedResponder cajas;
    ResultadoCarga r = CargarRegistros(*visor, dir / "CTRLZ", false, arbol, nullptr);
    EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
    EXPECT_EQ(r.senalados, 0);
    EXPECT_EQ(arbol.Lineas(), ArbolEsperado({r1, r2}));
    ASSERT_EQ(arbol.nodos.size(), 2u);
    std::string linea;
    ASSERT_TRUE(booLeerLinea(dir / "CTRLZ", arbol.nodos[1].posicion, linea));
    EXPECT_EQ(linea, r2);
    EXPECT_EQ(visor->strObtenerFormato(linea), "2");
  }
}

// An Internet document: only the "<SUBREG" lines that start the line carry records.
TEST_F(Carga, TheRecordsOfAnInternetDocument) {
  const std::string r1 = R1("PEÑA & HIJOS <SL>").Linea(), r2 = R2("ANA").Linea();
  auto escapar = [](std::string s) {
    std::string o;
    for (char c : s) o += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return o;
  };
  prueba_mirkan::EscribirLineas(
      dir / "doc.xml", {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "<ENVIO>", "<DATOS>", "<REG NAME='1'>",
                        "<SUBREG ORDEN='1'>" + escapar(r1) + "</SUBREG>", "  <SUBREG ORDEN='2'>" + r2 + "</SUBREG>",
                        "<SUBREG ORDEN='3'>" + r2 + "</SUBREG>", "<SUBREG ORDEN='4'>" + r2, "</REG>", "</DATOS>",
                        "</ENVIO>"});
  ArbolGrabado arbol;
  ScriptedResponder cajas;
  CargarRegistros(*visor, dir / "doc.xml", true, arbol, nullptr);
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(arbol.Lineas(), (std::vector<std::string>{"K_1<: Declarante: PEÑA & HIJOS <SL>", "K_2<K_1: Perceptor: ANA",
                                                      "L_8<: Línea 8: elemento XML de registro sin cerrar"}));
  std::string linea;
  ASSERT_TRUE(booLeerLinea(dir / "doc.xml", arbol.nodos[1].posicion, linea));
  EXPECT_EQ(strRegistroXML(linea), r2);
}

TEST_F(Carga, ACancelStopsTheReadingAndKeepsTheNodes) {
  struct Cancelar : AvanceLectura {
    int llamadas = 0;
    std::int64_t ultimo = 0;
    void Avanzar(std::int64_t leidos, std::int64_t) override { ultimo = leidos; }
    bool Cancelado() override { return ++llamadas > 2; }
  } avance;
  prueba_mirkan::EscribirLineas(dir / "f", {R1("A").Linea(), R2("B").Linea(), R2("C").Linea(), R2("D").Linea()});
  ArbolGrabado arbol;
  ScriptedResponder cajas;
  ResultadoCarga r = CargarRegistros(*visor, dir / "f", false, arbol, &avance);
  EXPECT_EQ(r.fin, ResultadoCarga::Cancelada);
  EXPECT_EQ(arbol.nodos.size(), 2u);
  EXPECT_EQ(avance.ultimo, 2 * 252);
  EXPECT_TRUE(cajas.calls().empty());
}
