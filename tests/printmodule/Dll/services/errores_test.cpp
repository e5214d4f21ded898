// The error file: items written as records of the shipped error-file format and read back the
// way the main program reads them, the splitting of long descriptions, and failed writes.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "comun.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kestro_printparams/cls_gestor_errores.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

using kestro_printparams::ClsGestorErrores;
using kestro_printparams::colErrores;
using kestro_printparams::DatosError;
using relva::forms::ScriptedResponder;

namespace {

// The fields of a record of the error-file format, by the widths of the shipped F_LOG.TXT.
struct Registro {
  std::string correlativo, referencia, codigo, tipo, descripcion;
};
Registro Columnas(const std::string& l) {
  EXPECT_EQ(l.size(), 110u) << l;
  auto campo = [&](std::size_t desde, std::size_t n) {
    std::string s = l.substr(desde, n);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  };
  return {campo(0, 5), campo(6, 13), campo(20, 3), campo(24, 5), campo(30, 80)};
}

class Errores : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.booInicializar(prueba::Prn("F_LOG.TXT"))) << prueba::Cajas(cajas);
    g.strFicheroErrores(dir / "ERRORES.TXT");
  }
  prueba::Carpeta dir;
  ScriptedResponder cajas;
  ClsGestorErrores g;
};

TEST_F(Errores, ItemsAreWrittenInOrderAndReadBackByTheMainProgramsFormat) {
  colErrores lista;
  const std::string largo =
      "El importe total de las percepciones no coincide con la suma de los importes declarados por el perceptor "
      "en el ejercicio";  // 118 characters
  ASSERT_TRUE(g.booActualizarColeccionErrores(3, "801", "GRV", largo, "Ref 12345", lista));
  ASSERT_TRUE(g.booActualizarColeccionErrores(0, "111", "MEN", "Presentación cancelada por el usuario", "", lista));
  ASSERT_TRUE(g.booActualizarColeccionErrores(7, "804", "GRV", "", "SIN TEXTO", lista));
  ASSERT_EQ(lista.Count(), 3u);
  for (const DatosError& e : lista) ASSERT_TRUE(g.booGrabarError(e)) << prueba::Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  std::vector<std::string> lineas = prueba::LineasCrLf(dir / "ERRORES.TXT");
  ASSERT_EQ(lineas.size(), 4u);
  Registro r1 = Columnas(lineas[0]), r2 = Columnas(lineas[1]), r3 = Columnas(lineas[2]), r4 = Columnas(lineas[3]);
  EXPECT_EQ(r1.correlativo, "00003");
  EXPECT_EQ(r1.referencia, "Ref 12345");
  EXPECT_EQ(r1.codigo, "801");
  EXPECT_EQ(r1.tipo, "GRV");
  // Cut at the last blank within the first 81 characters; the rest continues on a line of its
  // own with the same return and reference, code "000" and type "-----".
  std::size_t corte = largo.rfind(' ', 80);
  EXPECT_EQ(r1.descripcion, largo.substr(0, corte));
  EXPECT_EQ(r2.correlativo, "00003");
  EXPECT_EQ(r2.referencia, "Ref 12345");
  EXPECT_EQ(r2.codigo, "000");
  EXPECT_EQ(r2.tipo, "-----");
  EXPECT_EQ(r2.descripcion, largo.substr(corte + 1));
  // Windows-1252 on disk: "ó" is the byte F3.
  EXPECT_EQ(lineas[2].substr(30, 12), "Presentaci\xF3n");
  EXPECT_EQ(r3.correlativo, "00000");
  EXPECT_EQ(r3.tipo, "MEN");
  // A serious error without a text still reaches the file, where the main program looks for it.
  EXPECT_EQ(r4.correlativo, "00007");
  EXPECT_EQ(r4.tipo, "GRV");
  EXPECT_EQ(r4.descripcion, "");

  // The main program's reading: the same format, field TIPO_ERROR by name.
  kelt_records::clsProcesadorFicheros host;
  ASSERT_TRUE(host.booFormatos_Cargar(prueba::Prn("F_LOG.TXT")));
  std::vector<std::string> leidas;
  ASSERT_TRUE(relva::sys::ReadLines(dir / "ERRORES.TXT", leidas));
  int graves = 0;
  for (const std::string& l : leidas)
    if (relva::sys::Trim(host.strFTO_ExtraerCampo(l, "TIPO_ERROR", "", 0, "ERROR")) == "GRV") ++graves;
  EXPECT_EQ(graves, 2);

  // A second run to the same file adds to it; a serious error of the run as a whole is "GRV".
  g.strCodigoErroresEjecucion("099");
  ASSERT_TRUE(g.booGrabarErrorEjGrave("Error de ejecución", "REF"));
  lineas = prueba::LineasCrLf(dir / "ERRORES.TXT");
  ASSERT_EQ(lineas.size(), 5u);
  Registro r5 = Columnas(lineas[4]);
  EXPECT_EQ(r5.correlativo, "00000");
  EXPECT_EQ(r5.codigo, "099");
  EXPECT_EQ(r5.tipo, "GRV");
  EXPECT_EQ(r5.descripcion, "Error de ejecuci\xF3n");
}

TEST_F(Errores, DescriptionsSplitAtBlanksIntoPiecesOfTheFieldsWidth) {
  struct Caso {
    std::string texto;
    std::size_t w;
    std::vector<std::string> trozos;
  } casos[] = {
      {"abc defgh ijklm nop", 10, {"abc defgh", " ijklm nop"}},  // the worked example
      {"abcdefghij", 10, {"abcdefghij"}},                         // exactly w
      {"abcdefghi j", 10, {"abcdefghi", " j"}},                   // w + 1, the blank before the last
      {"abcde fghij klm", 10, {"abcde", " fghij klm"}},           // a word that ends at w + 1 does not fit
      {"abcd efghi jkl", 10, {"abcd efghi", " jkl"}},             // a word that ends at w fits
      {"abcdefghijklmnopqrstuvwxy z", 10, {"abcdefghij", "klmnopqrst", "uvwxy z"}},
      {" abcdefghijkl", 10, {" abcdefghi", "jkl"}},               // a blank first is no place to cut
      {"", 10, {""}},
      {"ñandú ñandú", 6, {"ñandú", " ñandú"}},                    // characters, not bytes
  };
  for (const Caso& c : casos) EXPECT_EQ(ClsGestorErrores::Trozos(c.texto, c.w), c.trozos) << c.texto;
}

TEST_F(Errores, ARefusedWriteFailsTheRunAndWritesNothing) {
  colErrores lista;
  g.booActualizarColeccionErrores(1, "801", "GRV", "Error grave", "R", lista);
  struct {
    std::string fichero;
    const char* titulo;
  } casos[] = {
      {"", "Grabar Error"},
      {dir / "NO_EXISTE/ERRORES.TXT", "Grabar Error"},
      {dir.ruta.string(), "Grabar Error"},  // a folder
  };
  for (const auto& c : casos) {
    cajas.clear();
    g.strFicheroErrores(c.fichero);
    EXPECT_FALSE(g.booGrabarError(*lista.Item(1))) << c.fichero;
    ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].title, c.titulo);
  }
  // A full disk shows when the file is closed.
  if (prueba::fs::exists("/dev/full")) {
    cajas.clear();
    g.strFicheroErrores("/dev/full");
    EXPECT_FALSE(g.booGrabarError(*lista.Item(1)));
    EXPECT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  }

  // An item that lacks a value, or whose record cannot be built, writes no line at all: an empty
  // line would read back as no error.
  g.strFicheroErrores(dir / "ERRORES.TXT");
  DatosError incompleto = *lista.Item(1);
  incompleto.Remove("REFERENCIA");
  colErrores malos;
  g.booActualizarColeccionErrores(1, "801", "GRV", "Fuera de la p\xC3\xA1gina de c\xC3\xB3" "digos: \xE2\x82\xAC \xE2\x9C\x93", "R", malos);
  g.booActualizarColeccionErrores(-1, "801", "GRV", "Número de declaración negativo", "R", malos);
  for (const DatosError* e : {&incompleto, malos.Item(1), malos.Item(2)}) {
    cajas.clear();
    EXPECT_FALSE(g.booGrabarError(*e));
    EXPECT_FALSE(cajas.calls().empty());
  }
  EXPECT_FALSE(prueba::fs::exists(dir / "ERRORES.TXT") && !prueba::Leer(dir / "ERRORES.TXT").empty());

  // The list stops at the first item that fails and writes none after it.
  colErrores mezcla;
  g.booActualizarColeccionErrores(1, "801", "GRV", "Primero", "R", mezcla);
  mezcla.Add(incompleto);
  g.booActualizarColeccionErrores(3, "803", "GRV", "Tercero", "R", mezcla);
  cajas.clear();
  EXPECT_FALSE(g.booGrabarListaErrores(mezcla));
  std::vector<std::string> lineas = prueba::LineasCrLf(dir / "ERRORES.TXT");
  ASSERT_EQ(lineas.size(), 1u);
  EXPECT_EQ(Columnas(lineas[0]).descripcion, "Primero");
}

// The list, written in one go as a run writes it, holds the very records the record engine
// composes from the format for each piece of each item.
TEST_F(Errores, AListIsWrittenAsTheRecordEngineComposesItsRecords) {
  struct {
    std::int16_t numero;
    const char* codigo;
    const char* tipo;
    std::string descripcion;
    const char* referencia;
  } items[] = {
      {0, "094", "MEN", "Inicio del proceso de impresión: 01/02/2006 10:11:12 /home/ana/DATOS.TXT", ""},
      {32767, "801", "GRV",
       "  El importe de las percepciones no coincide con la suma declarada por el perceptor PEÑA IBÁÑEZ en "
       "el ejercicio 2005 y su base " + std::string(120, 'x') + " fin  ",
       " R000000000001 "},
      {12, "", "", "", "UNA REFERENCIA MAS LARGA QUE SU CAMPO"},
      {7, "099", "GRV", "Ref.: R000000000007", "R000000000007"},
      // Latin-1's ends (U+00A0 and U+00FF) and beyond it, where Windows-1252 has other bytes.
      {8, "801", "MEN", "\u00A1Atenci\u00F3n!\u00A0\u00ABPe\u00F1a\u00BB \u00BFs\u00ED? \u00FF", "R8"},
      {9, "801", "MEN", "Importe en \u20AC de \u0152UVRE \u00C1LAVA", "R9"},
  };
  colErrores lista;
  for (const auto& i : items)
    ASSERT_TRUE(g.booActualizarColeccionErrores(i.numero, i.codigo, i.tipo, i.descripcion, i.referencia, lista));
  ASSERT_TRUE(g.booGrabarListaErrores(lista)) << prueba::Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);

  kelt_records::clsProcesadorFicheros motor;
  ASSERT_TRUE(motor.booFormatos_Cargar(prueba::Prn("F_LOG.TXT")));
  const std::int32_t ancho = motor.lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR");
  std::string esperado;
  for (const auto& i : items) {
    const auto trozos = ClsGestorErrores::Trozos(i.descripcion, static_cast<std::size_t>(ancho));
    for (std::size_t k = 0; k < trozos.size(); ++k) {
      kelt_records::colDatos campos;
      for (const std::string& v : {std::to_string(i.numero), std::string(), std::string(i.referencia), std::string(),
                                   k == 0 ? std::string(i.codigo) : std::string("000"), std::string(),
                                   k == 0 ? std::string(i.tipo) : std::string("-----"), std::string(), trozos[k]})
        campos.Add(kelt_records::clsDato(v));
      const std::string linea = motor.strCOL_FTO("ERROR", campos);
      ASSERT_EQ(relva::sys::Len(linea), 110u) << linea;
      esperado += relva::sys::Encode(linea, relva::sys::CodePage::Windows1252).text + "\r\n";
    }
  }
  EXPECT_EQ(prueba::Leer(dir / "ERRORES.TXT"), esperado);
}

TEST(ErroresFormato, AFormatThatCannotBeLoadedFailsTheStart) {
  prueba::Carpeta dir;
  ScriptedResponder cajas;
  ClsGestorErrores g;
  EXPECT_FALSE(g.booInicializar(dir / "F_LOG.TXT"));
  EXPECT_FALSE(cajas.calls().empty());
}

}  // namespace
