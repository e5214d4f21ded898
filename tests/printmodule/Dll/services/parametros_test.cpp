// The run's parameters: the template, the values from a parameter INI as the main program writes
// it, the template's defaults, the checks, the lookups and the statistics mark.
#include <gtest/gtest.h>

#include <cstdlib>

#include "comun.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "kestro_printparams/cls_marcas_especiales.h"
#include "relva/print/printer.h"

using kestro_printparams::clsGestorParametros;
using kestro_printparams::clsMarcasEspeciales;
using relva::forms::ScriptedResponder;

namespace {

// Fixture with a folder, a recorder of message boxes and a parameter manager fresh for each test.
// The template goes in first, because it says which section and key of the INI feeds which
// parameter; then an INI gives the values. Most tests end by looking at cajas.calls(), since a
// load or lookup may return a plausible value and still have shown a box.
class Parametros : public ::testing::Test {
 protected:
  // A template of the given lines, loaded.
  void Plantilla(const std::vector<std::string>& lineas) {
    prueba::EscribirLineas(dir / "PAR.TXT", lineas);
    // ASSERT_TRUE returns without a value, so it needs a void function. It ends this helper only:
    // the calling test goes on after a failure here.
    ASSERT_TRUE(g.booCargar_FicConfiguracion(dir / "PAR.TXT")) << prueba::Cajas(cajas);
  }
  // The values of the template from an INI of these lines.
  bool Valores(const std::vector<std::string>& ini) {
    prueba::EscribirLineas(dir / "PAR.INI", ini);
    // Starts false so that the check below proves the load set it. The result is handed back
    // rather than asserted, and the check is an EXPECT because this function returns a bool.
    bool aceptado = false;
    bool ok = g.booCargar_FicParametros(dir / "PAR.INI", aceptado);
    EXPECT_TRUE(aceptado);
    return ok;
  }
  prueba::Carpeta dir;
  ScriptedResponder cajas;
  clsGestorParametros g;
};

TEST_F(Parametros, TheMainProgramsIniGivesEveryParameterThePrintModuleReads) {
  ASSERT_TRUE(g.booCargar_FicConfiguracion(prueba::Prn("PAR_ENTRADA.TXT"))) << prueba::Cajas(cajas);
  // As the main program writes it: Windows-1252, CR LF ("año" with the byte F1).
  prueba::Escribir(dir / "QRMPAR.INI",
                   "[Parametros]\r\nFICHERODATOS=/trabajo/a\xF1o/DATOS.TXT\r\nFICHEROERRORES=/trabajo/ERRORES.TXT\r\n"
                   "FICHEROINTERNET=\r\nCOPIASINTERESADO=2\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=Oficina 2\r\n"
                   "IDIOMA=E\r\nTIPO_ORIGEN=C\r\nQRM=S\r\n[QRM]\r\nFicheroMarcasImportacion=/trabajo/MARCAS.TXT\r\n");
  // The same path bare, in quotes, and in quotes with blanks around them: each must end as the
  // bare path in strFicheroParametros. All three loads go through the same manager, so loading
  // over earlier values is covered too.
  for (const std::string& argumento :
       {dir / "QRMPAR.INI", "\"" + (dir / "QRMPAR.INI") + "\"", "  \"" + (dir / "QRMPAR.INI") + "\" "}) {
    bool aceptado = false;
    ASSERT_TRUE(g.booCargar_FicParametros(argumento, aceptado)) << argumento << prueba::Cajas(cajas);
    EXPECT_TRUE(aceptado);
    EXPECT_EQ(g.strFicheroParametros(), dir / "QRMPAR.INI");
    // Parameters are asked for by the template's name, not by the INI key: COPIASINTERESADO=2
    // comes back as COP_INT. The byte F1 comes back as the UTF-8 "ñ". TIPO_CARACTERES and UNIDAD
    // have no line in the INI, so "ANSI" and "" come from the template.
    const std::pair<const char*, const char*> esperados[] = {
        {"F_DATOS", "/trabajo/año/DATOS.TXT"}, {"F_ERRORES", "/trabajo/ERRORES.TXT"}, {"F_INTERNET", ""},
        {"IDIOMA", "E"}, {"IMPRESORA", "Oficina 2"}, {"TIPO_CARACTERES", "ANSI"}, {"COP_ADM", "1"},
        {"COP_INT", "2"}, {"TIPO_ORIGEN", "C"}, {"UNIDAD", ""}};
    for (const auto& [nombre, valor] : esperados) EXPECT_EQ(g.strParametro(nombre), valor) << nombre;
    EXPECT_TRUE(g.BooQrm());
    // QRM answers like a parameter although no template may declare it (see TemplateLines); the
    // name is matched without regard to blanks or case.
    EXPECT_EQ(g.strParametro(" qrm "), "S");
    EXPECT_EQ(g.lngParametro("COP_INT"), 2);
    // Filled beforehand so that the check after it shows a successful validation empties the text.
    std::string error = "antes";
    EXPECT_TRUE(g.booValidarParametros(error));
    EXPECT_EQ(error, "");
  }
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Parametros, WhatTheIniLacksOrLeavesEmptyTakesTheTemplatesDefault) {
  // The fields are mandatory mark, type, section, key, name, counter, one not used here, default
  // and input kind. FALTA is a key in two sections, P and Otra, under different names, so each
  // must get its own default. The third line has blanks around its fields and only eight of them.
  Plantilla({"S|NUM|P|COPIAS|COPIAS|1||3|TXT", "N|TXT|P|VACIA|VACIA|2||defecto|TXT", " N | TXT | P | FALTA | FALTA | 3 | | otro ",
             "N|TXT|P|IMPR|IMPR|4|| $(printer) |PRI", "N|TXT|Otra|FALTA|SECCION|5||de otra|TXT"});
  // VACIA and IMPR are present but empty, the others absent; both kinds must fall back to the
  // default.
  ASSERT_TRUE(Valores({"[P]", "VACIA=", "IMPR="})) << prueba::Cajas(cajas);
  EXPECT_EQ(g.strParametro("COPIAS"), "3");
  EXPECT_EQ(g.strParametro("vacia"), "defecto");
  EXPECT_EQ(g.strParametro("FALTA"), "otro");
  EXPECT_EQ(g.strParametro("SECCION"), "de otra");
  // The printer marker stands for the system's default printer.
  EXPECT_EQ(g.strParametro("IMPR"), relva::print::Printer().DeviceName());
  EXPECT_FALSE(g.BooQrm());  // no QRM key: "N"
  EXPECT_EQ(g.strParametro("QRM"), "N");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // No printer at all: the marker gives an empty value.
  ::setenv("RELVA_NO_PDF_PRINTER", "1", 1);
  // A machine may still list printers with the variable set, so the empty value is checked only
  // when the list is really empty. The values are loaded again, under the changed environment,
  // before IMPR is asked for.
  if (relva::print::Printers().empty()) {
    ASSERT_TRUE(Valores({"[P]"}));
    EXPECT_EQ(g.strParametro("IMPR"), "");
  }
  ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);

  // The dialog's INI missing (a first run cancelled) is no error: every default. A named INI
  // that does not exist is one.
  prueba::Escribir(dir / "QRM.INI", "[Parametros]\r\nQRM= s \r\n");
  bool aceptado = false;
  ASSERT_TRUE(g.booCargar_FicParametros(dir / "QRM.INI", aceptado));
  // " s " counts as S, and the answer turns from the false seen earlier in this test to true.
  EXPECT_TRUE(g.BooQrm());
}

// The QRM mark follows the parameter file loaded last, and the file named last, however often it
// was asked before.
TEST_F(Parametros, TheQrmMarkIsThatOfTheFileLoadedOrNamedLast) {
  Plantilla({"N|TXT|Parametros|IDIOMA|IDIOMA|1||C|TXT"});
  struct Paso {
    const char* contenido;  // of PAR.INI, loaded again
    bool qrm;
  };
  // The expected answer changes at every step, so a mark kept from the previous load would show.
  // The last INI has no QRM key and must give N, not the S before it.
  for (const Paso& p : {Paso{"QRM=S", true}, Paso{"QRM=N", false}, Paso{"QRM= s ", true}, Paso{"IDIOMA=E", false}}) {
    ASSERT_TRUE(Valores({"[Parametros]", p.contenido})) << p.contenido << prueba::Cajas(cajas);
    // Asked repeatedly, so that an answer remembered by the first call is exercised before the
    // next load has to replace it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.BooQrm(), p.qrm) << p.contenido;
    EXPECT_EQ(g.strParametro("QRM"), p.qrm ? "S" : "N") << p.contenido;
  }
  prueba::EscribirLineas(dir / "OTRO.INI", {"[Parametros]", "QRM=S"});
  // Naming the file is enough here: no load follows, yet the mark comes from OTRO.INI and no
  // longer from PAR.INI.
  g.strFicheroParametros(dir / "OTRO.INI");
  EXPECT_TRUE(g.BooQrm());
  prueba::EscribirLineas(dir / "OTRO.INI", {"[Parametros]", "QRM=N"});
  // The same path again with new content: naming a file must drop the earlier answer even when the
  // name has not changed.
  g.strFicheroParametros(dir / "OTRO.INI");
  EXPECT_FALSE(g.BooQrm());
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Parametros, ANamedParameterFileThatDoesNotExistFailsAndLoadsNothing) {
  // The entry has a default on purpose: had the load gone on without the INI, the count of values
  // below would be 1 instead of 0.
  Plantilla({"S|TXT|Parametros|FICHERODATOS|F_DATOS|1||DATOS.TXT|SFC"});
  for (const std::string& argumento : {dir / "NO_ESTA.INI", "\"" + (dir / "NO_ESTA.INI") + "\""}) {
    cajas.clear();
    bool aceptado = false;
    EXPECT_FALSE(g.booCargar_FicParametros(argumento, aceptado));
    ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].title, "Cargar Parámetros");
    EXPECT_NE(cajas.calls()[0].prompt.find("No se ha encontrado el archivo"), std::string::npos);
    EXPECT_NE(cajas.calls()[0].prompt.find(dir / "NO_ESTA.INI"), std::string::npos);
    // Nothing was read: no run on the template's defaults.
    EXPECT_EQ(g.colValoresParametros().Count(), 0u);
    EXPECT_EQ(g.strFicheroParametros(), "");
  }
  cajas.clear();
  // With no parameter file BooQrm gives false and shows a box, so false alone does not tell "N"
  // from "nothing loaded".
  EXPECT_FALSE(g.BooQrm());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se puede recupera Qrm antes de cargar el fichero de parámetros");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbOKOnly);
}

// A reserved or repeated name fails the whole load, even after a good line, and names compare
// without blanks or case: " qrm " is QRM, "Nombre" is "NOMBRE". Five fields are enough, and lines
// that are empty or only blanks and tabs are skipped.
TEST_F(Parametros, TemplateLines) {
  struct Caso {
    std::vector<std::string> lineas;
    bool ok;
    const char* titulo;  // of the one box when it fails
    const char* texto;
  } casos[] = {
      {{"S|TXT|P|K|A|1||d|TXT", " N | TXT |P|K2| qrm |2"}, false, "", "No se puede utilizar QRM como parametro"},
      {{"S|TXT|P|K|Nombre", "S|TXT|P|K2|NOMBRE"}, false, "Cargar Configuración", "Esta clave ya está asociada"},
      {{"S|TXT|P|K|CINCO"}, true, "", ""},
      {{"", "   ", "\t", " S | TXT | P | K | A | 1 |  | d | TXT | extra", ""}, true, "", ""},
  };
  for (const Caso& c : casos) {
    cajas.clear();
    prueba::EscribirLineas(dir / "PAR.TXT", c.lineas);
    EXPECT_EQ(g.booCargar_FicConfiguracion(dir / "PAR.TXT"), c.ok) << c.lineas[0];
    if (!c.ok) {
      ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
      // An empty title in the table means that the title is not compared.
      if (*c.titulo) {
        EXPECT_EQ(cajas.calls()[0].title, c.titulo);
      }
      EXPECT_NE(cajas.calls()[0].prompt.find(c.texto), std::string::npos) << cajas.calls()[0].prompt;
      // rfind with position 0 tests for a prefix; only the QRM case starts this way, so only its
      // buttons are compared.
      if (std::string(c.texto).rfind("No se puede", 0) == 0) {
        EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbOKOnly);
      }
    } else {
      EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
    }
  }
  // The last template: one entry, fields trimmed, the tenth kept, nine at least.
  ASSERT_EQ(g.colPlantillaParametros().Count(), 1u);
  // Found as "a" though declared as "A". Items count from 1, so 4 is the key, 5 the name and 8 the
  // default; item 7 was two blanks and is trimmed to nothing.
  const auto& e = *g.colPlantillaParametros().Item("a");
  ASSERT_EQ(e.Count(), 10u);
  EXPECT_EQ(*e.Item(4), "K");
  EXPECT_EQ(*e.Item(7), "");
  EXPECT_EQ(*e.Item(8), "d");
  EXPECT_EQ(*e.Item(10), "extra");

  // A five-field line: counter, default and input kind empty.
  prueba::EscribirLineas(dir / "PAR.TXT", {"S|TXT|P|K|CINCO"});
  ASSERT_TRUE(g.booCargar_FicConfiguracion(dir / "PAR.TXT"));
  const auto& cinco = *g.colPlantillaParametros().Item("CINCO");
  // Short lines are padded to nine fields, so items 6 to 9 can be read without asking how long the
  // line was.
  ASSERT_EQ(cinco.Count(), 9u);
  EXPECT_EQ(*cinco.Item(6), "");
  EXPECT_EQ(*cinco.Item(9), "");

  cajas.clear();
  EXPECT_FALSE(g.booCargar_FicConfiguracion(dir / "NO_ESTA.TXT"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Configuración");
  // A failed load does not keep the previous template: CINCO is gone.
  EXPECT_EQ(g.colPlantillaParametros().Count(), 0u);
}

TEST_F(Parametros, ChecksReportTheFirstFailingEntryInTemplateOrder) {
  const std::string numerico = "Error en Fichero de Parámetros. No hay un dato numérico en la entrada 'K' de la sección 'P'";
  const std::string mayor =
      "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada 'K' de la sección 'P'";
  const std::string valor = "Error en Fichero de Parámetros. Se espera un valor en la entrada 'K' de la sección 'P'";
  // The numeric test comes before the one for greater than 0: a mandatory "x" is not numeric,
  // while a mandatory "" is reported as not above 0. Comma and point both serve as decimal sign,
  // but "1e3" and "1.234,5" are refused. Optional numbers may be empty or negative. The type is
  // read without blanks or case, whereas a lower-case "s" does not make an entry mandatory. An
  // empty FEC passes.
  struct Caso {
    const char* obligatorio;
    const char* tipo;
    const char* valor;
    std::string error;
  } casos[] = {
      {"S", "NUM", "0", mayor},   {"S", "NUM", "", mayor},     {"S", "NUM", "-1", mayor},
      {"S", "NUM", "2", ""},      {"S", "NUM", "1,5", ""},     {"S", "NUM", "0.5", ""},
      {"N", "NUM", "", ""},       {"N", "NUM", "-3", ""},      {"N", "NUM", "abc", numerico},
      {"S", "NUM", "1e3", numerico}, {"S", " num ", "x", numerico}, {"N", "NUM", "1.234,5", numerico},
      {"S", "TXT", "", valor},    {"S", "TXT", "a", ""},       {"N", "TXT", "", ""},
      {"s", "TXT", "", ""},       {"S", "FEC", "", ""},
  };
  for (const Caso& c : casos) {
    // The default field is left empty, so that "K=" reaches the check as an empty value.
    Plantilla({std::string(c.obligatorio) + "|" + c.tipo + "|P|K|NOMBRE|1|||TXT"});
    ASSERT_TRUE(Valores({"[P]", std::string("K=") + c.valor}));
    std::string error = "antes";
    EXPECT_EQ(g.booValidarParametros(error), c.error.empty()) << c.obligatorio << c.tipo << c.valor;
    EXPECT_EQ(error, c.error) << c.obligatorio << c.tipo << c.valor;
  }
  // PRIMERA and SEGUNDA are both missing and without default; only the earlier one may be
  // reported.
  Plantilla({"S|TXT|P|BIEN|BIEN|1", "S|NUM|P|PRIMERA|PRIMERA|2", "S|TXT|Q|SEGUNDA|SEGUNDA|3"});
  ASSERT_TRUE(Valores({"[P]", "BIEN=x"}));
  std::string error;
  EXPECT_FALSE(g.booValidarParametros(error));
  EXPECT_EQ(error,
            "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada 'PRIMERA' de la sección 'P'");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Parametros, LookupsByNameAndCounter) {
  // DOS and TRES share counter 2, and the counter of CUATRO is not a number.
  Plantilla({"S|TXT|P|A|UNO|1||a|TXT", "S|NUM|P|B|DOS|2||12|TXT", "S|TXT|P|C|TRES|2||c|TXT", "S|TXT|P|D|CUATRO|x"});
  ASSERT_TRUE(Valores({"[P]"}));
  EXPECT_EQ(g.strParametroCont(2), "12");  // the first entry with that counter
  EXPECT_EQ(g.strParametroCont(1), "a");
  // An unknown counter gives an empty text without a box, unlike an unknown name below.
  EXPECT_EQ(g.strParametroCont(9), "");
  EXPECT_EQ(g.lngParametro("DOS"), 12);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  // Each call checks its own fallback value, and the loop then checks that exactly one box with
  // the given title came with it.
  struct Caja {
    std::function<void()> llamada;
    const char* titulo;
  } fallos[] = {
      {[&] { EXPECT_EQ(g.lngParametro("UNO"), 0); }, "lngParametro"},
      {[&] { EXPECT_EQ(g.strParametro("NINGUNO"), ""); }, "strParametro"},
      {[&] { g.FicheroDatosDefecto("x", "NINGUNO"); }, "Establecer valor Parámetro"},
  };
  for (auto& f : fallos) {
    cajas.clear();
    f.llamada();
    ASSERT_EQ(cajas.calls().size(), 1u) << f.titulo;
    EXPECT_EQ(cajas.calls()[0].title, f.titulo);
  }

  // A new value goes to the end; an unknown name is reported and then added.
  cajas.clear();
  g.strParametro("UNO", "nuevo");
  EXPECT_TRUE(cajas.calls().empty());
  // Setting a value removes the old one and appends the new: of the four values, UNO moves from
  // first to fourth. Code that relies on positions must allow for this.
  EXPECT_EQ(*g.colValoresParametros().KeyAt(4), "UNO");
  EXPECT_EQ(g.strParametro("UNO"), "nuevo");
  g.strParametro("CINCO", "5");
  EXPECT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(g.strParametro("CINCO"), "5");

  // A changed default reaches the values loaded afterwards only.
  g.FicheroDatosDefecto("/otro/DATOS.TXT", "uno");
  g.FicheroLOGDefecto("/otro/ERRORES.TXT", "TRES");
  EXPECT_EQ(g.strParametro("UNO"), "nuevo");
  ASSERT_TRUE(Valores({"[P]"}));
  EXPECT_EQ(g.strParametro("UNO"), "/otro/DATOS.TXT");
  EXPECT_EQ(g.strParametro("TRES"), "/otro/ERRORES.TXT");
  EXPECT_EQ(*g.colPlantillaParametros().Item("UNO")->Item(5), "UNO");  // the entry keeps its other fields
}

// Without QRM the mark is M whatever the rest. With it, origin C (blanks and case ignored) gives U
// when imported and V when not; another origin, empty or "CC" included, gives W or X in the same
// way.
TEST(MarcasEspeciales, StatisticsMark) {
  struct {
    bool qrm;
    const char* origen;
    bool importado;
    const char* marca;
  } casos[] = {
      {false, "C", true, "M"}, {false, "X", false, "M"}, {false, "", true, "M"},
      {true, "C", true, "U"},  {true, " c ", true, "U"}, {true, "C", false, "V"},
      {true, "B", true, "W"},  {true, "", true, "W"},    {true, "B", false, "X"},
      {true, "", false, "X"},  {true, "CC", false, "X"},
  };
  clsMarcasEspeciales m;
  for (const auto& c : casos)
    EXPECT_EQ(m.strMarcaEstadistica(c.qrm, c.origen, c.importado), c.marca) << c.qrm << "'" << c.origen << "'" << c.importado;
}

}  // namespace
