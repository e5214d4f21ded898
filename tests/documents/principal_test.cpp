// The library's start-up over its installed data and over damaged copies, and its shared
// procedures.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "dovanic/principal.h"
#include "dovanic/texto.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "entorno.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;
using namespace dovanic;
using relva::forms::ScriptedResponder;

namespace {

// True only when all six engine pointers are null; one engine left bound is enough to make it
// false. It serves both after Finalizar and after a start-up that failed.
bool NingunMotor() {
  return !objBDDocumentos() && !objGestorMensajes() && !objGestorPantallas() && !objGestorObjetos() &&
         !objGestorConexSQL() && !objProcesadorImpresion();
}

TEST(Inicio, StartsTheSixEnginesOnTheInstalledDataAndReleasesThem) {
  // This test calls booInicializar itself and so makes the environment with false. The tests
  // further down that use a default Entorno work with the engines straight away.
  prueba::Entorno e(false);
  ScriptedResponder cajas;
  // An ASSERT, because the lines below go through the engine pointers and would crash if the
  // start-up had failed.
  ASSERT_TRUE(booInicializar(false)) << prueba::Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  ASSERT_TRUE(objBDDocumentos() && objGestorMensajes() && objGestorPantallas() && objGestorObjetos() &&
              objGestorConexSQL() && objProcesadorImpresion());
  EXPECT_TRUE(objBDDocumentos()->Dtb().isOpen());
  // Documents are stored in this database, so it has to be open for writing.
  EXPECT_FALSE(objBDDocumentos()->Dtb().isReadOnly());
  EXPECT_EQ(objProcesadorImpresion()->strBorradorWMF(), "") << "no draft background outside test mode";
  EXPECT_EQ(objProcesadorImpresion()->strRutaArchivo(), (e.programa / "_DA" / "_WMF").string());
  for (const char* pagina : {"1", "11", "2", "12", "3", "13", "4", "14"})
    EXPECT_NE(objProcesadorImpresion()->Pagina(pagina), nullptr) << pagina;
  EXPECT_NE(objGestorObjetos()->Definicion("RECURSO"), nullptr);
  EXPECT_NE(objGestorPantallas()->Interfaz("F_RECU_PERSONAS"), nullptr);
  // Shows that the count does notice the open database; without this, the 0 expected after
  // Finalizar would prove little.
  EXPECT_GE(prueba::Abiertos(e.BaseDatos()), 1);
  Finalizar();
  EXPECT_TRUE(NingunMotor());
  EXPECT_EQ(prueba::Abiertos(e.BaseDatos()), 0) << "releasing the storage closes the database";

  // Test mode draws the draft background on every page.
  ASSERT_TRUE(booInicializar(true));
  // This is a second start-up in the same process, so it also shows that Finalizar leaves the
  // library able to start again.
  EXPECT_EQ(objProcesadorImpresion()->strBorradorWMF(), (e.programa / "_DA" / "_WMF" / "BOR.BMP").string());
  EXPECT_TRUE(fs::exists(objProcesadorImpresion()->strBorradorWMF()));
}

// A start-up that fails at any step keeps nothing bound and no file open.
TEST(Inicio, AFailedStepReleasesWhatTheStartUpHadMade) {
  // A way to spoil the installed data, with the name shown when its case fails.
  struct Caso {
    const char* nombre;
    std::function<void(const prueba::Entorno&)> danar;
  };
  // The cases stop the start-up at different steps. The later the failing step, the more engines
  // already exist and have to be released: with the layout file missing, everything before step 6
  // has been done.
  const std::vector<Caso> casos = {
      {"no database (Cancel at the retry box)", [](const prueba::Entorno& e) { fs::remove(e.BaseDatos()); }},
      {"not a database",
       [](const prueba::Entorno& e) { std::ofstream(e.BaseDatos(), std::ios::trunc) << std::string(9000, 'x'); }},
      {"screens table missing (step 3)", [](const prueba::Entorno& e) { e.Sql({"DROP TABLE INTERFACES_PAN"}); }},
      {"objects table missing (step 4)", [](const prueba::Entorno& e) { e.Sql({"DROP TABLE OBJETOS"}); }},
      {"connections table missing (step 5)", [](const prueba::Entorno& e) { e.Sql({"DROP TABLE INTERFACES_BAS"}); }},
      {"no layout file (step 6)",
       [](const prueba::Entorno& e) { fs::remove(e.programa / "_DA" / "_PRN" / "DEF_IMP_DA.TXT"); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Every case gets its own environment, so damage from one cannot reach the next, and the
    // damage is done before the start-up reads the data.
    prueba::Entorno e(false);
    c.danar(e);
    // A retry box is cancelled; information boxes take the same answer and go on.
    ScriptedResponder cajas(std::vector<int>(20, relva::forms::vbCancel));
    EXPECT_FALSE(booInicializar(false));
    EXPECT_FALSE(cajas.calls().empty()) << "the failing engine says why";
    EXPECT_TRUE(NingunMotor());
    // Null pointers alone would not reveal a connection that was left open, so the open files are
    // counted as well.
    EXPECT_EQ(prueba::Abiertos(e.BaseDatos()), 0);
  }
}

TEST(Inicio, ANewStartUpReplacesTheEnginesOfTheLastDocument) {
  prueba::Entorno e;
  const auto* antes = objBDDocumentos();
  ASSERT_TRUE(booInicializar(false));
  // The environment had already started the engines. If that first set were still alive, its two
  // connections would add to the new ones and the count would be 4.
  EXPECT_EQ(prueba::Abiertos(e.BaseDatos()), 2) << "the storage and the message server, once each";
  (void)antes;
}

// ------------------------------------------------------------------------ text wrapping

struct CasoTexto {
  // The text to cut, the greatest number of lines, the width in characters, the lines expected and
  // the text expected back as not yet placed.
  std::string texto;
  int maximo, ancho;
  std::vector<std::string> lineas;
  std::string resto;
};

TEST(TextoAColeccion, CutsAtBreaksAndBlanksAndHandsBackTheRest) {
  // A line is cut after the last blank that fits and keeps that blank: "abc def ghi" at width 4
  // with one line allowed gives "abc " and hands back "def ghi". Without a blank the cut falls at
  // the width itself, so "abcdefgh" at width 3 becomes "abc", "def" and "gh".
  const std::vector<CasoTexto> casos = {
      {"abc def", 3, 4, {"abc ", "def"}, ""},
      {"abcdefgh", 5, 3, {"abc", "def", "gh"}, ""},
      {"abc def ghi", 1, 4, {"abc "}, "def ghi"},
      // A last piece cut at exactly the width makes no empty line after it.
      {"abcd", 5, 4, {"abcd"}, ""},
      // CR LF, a lone CR and a lone LF are one break each; the character after a lone CR stays.
      {"ab\r\ncd\rxy\nzz", 9, 10, {"ab", "cd", "xy", "zz"}, ""},
      // Two breaks in a row: an empty line between.
      {"a\r\n\r\nb", 5, 10, {"a", "", "b"}, ""},
      // A line that fills the width takes the break after it.
      {"abcd\r\nef", 5, 4, {"abcd", "ef"}, ""},
      // What is left after the last line, only line breaks and blanks, is no rest.
      {"uno\r\ndos\r\n \r\n\r\n", 2, 10, {"uno", "dos"}, ""},
      {"uno\r\ndos\r\ntres\r\n", 2, 10, {"uno", "dos"}, "tres\r\n"},
      // Widths count characters, not bytes.
      {"ñáé úüç", 3, 4, {"ñáé ", "úüç"}, ""},
      {"", 3, 4, {}, ""},
  };
  for (const CasoTexto& c : casos) {
    SCOPED_TRACE(c.texto);
    ListaTextos l;
    // Starts with a wrong value, so the cases that expect an empty rest prove that the call clears
    // it.
    std::string resto = "x";
    TextoAColeccion(l, c.texto, static_cast<std::int16_t>(c.maximo), static_cast<std::int16_t>(c.ancho), resto);
    std::vector<std::string> v;
    // Copied to a vector so that the lines can be compared, and printed on failure, as a whole.
    for (const std::string& x : l) v.push_back(x);
    EXPECT_EQ(v, c.lineas);
    EXPECT_EQ(resto, c.resto);
  }
  // Lines already in the collection count towards the maximum: nothing is added.
  ListaTextos llena;
  llena.Add(std::string("uno"));
  llena.Add(std::string("dos"));
  std::string resto;
  // The collection already holds the two lines allowed, so the whole text comes back as the rest,
  // without its outer blanks. Compare "tres\r\n" in the table above, where the final line break is
  // kept.
  TextoAColeccion(llena, "  tres cuatro  ", 2, 10, resto);
  EXPECT_EQ(llena.Count(), 2u);
  EXPECT_EQ(resto, "tres cuatro");
}

TEST(TextoAColeccion, CountsAndPagesFollowTheSameCutting) {
  EXPECT_EQ(lngContarLineas("", 100), 0);
  // Text made only of breaks and blanks counts as no text, in line with the table's rule that such
  // a remainder is no rest.
  EXPECT_EQ(lngContarLineas("\r\n\r\n  ", 100), 0);
  // 250 characters at width 100 give lines of 100, 100 and 50.
  EXPECT_EQ(lngContarLineas(std::string(250, 'a'), 100), 3);
  // Each paragraph fills its line exactly and takes the CR LF after it, so there are two lines
  // with no empty ones between or after them.
  EXPECT_EQ(lngContarLineas(std::string(100, 'a') + "\r\n" + std::string(100, 'b') + "\r\n", 100), 2);
  std::string t;
  for (int i = 0; i < 130; ++i) t += "linea\r\n";
  // 130 lines fill two pages and one line more opens a third, which is what 65 lines a page give.
  EXPECT_EQ(lngPaginasTexto(t), 2);
  EXPECT_EQ(lngPaginasTexto(t + "una mas"), 3);
  EXPECT_EQ(lngPaginasTexto("\r\n"), 0);
}

// ------------------------------------------------------------------------ shared procedures

TEST(Procedimientos, NumberConversionsModelDigitsAndPersonKeys) {
  ScriptedResponder cajas;
  EXPECT_EQ(lngBAS_VAL(" 12 "), 12);
  EXPECT_EQ(lngBAS_VAL(""), 0);
  EXPECT_EQ(lngBAS_VAL("abc"), 0);
  EXPECT_EQ(lngBAS_VAL("2,5"), 2) << "half to even, Spanish decimal comma";
  EXPECT_EQ(lngBAS_VAL("3,5"), 4);
  // In Spanish notation the point groups thousands, so this is one thousand two hundred and
  // thirty-four and not a fraction.
  EXPECT_EQ(lngPAN_VAL("1.234"), 1234.0);
  EXPECT_TRUE(cajas.calls().empty());
  // The number does not fit in 32 bits. The result is 0, just as for "abc", so only the box tells
  // an overflow from text that is no number.
  EXPECT_EQ(lngBAS_VAL("99999999999"), 0);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Funciones generales de conversión de formatos:lngBAS_VAL");
  // Zero is shown as an empty field, while a negative number keeps its sign.
  EXPECT_EQ(strLongVAL_PAN(0), "");
  EXPECT_EQ(strLongVAL_PAN(-5), "-5");
  EXPECT_EQ(strLongBAS_PAN(" 104 "), "104");

  std::string concepto = "  Modelo 180  ";
  // Besides returning the digits, the call trims the string passed to it, as the next check shows.
  EXPECT_EQ(strObtenerModelo(concepto), "180");
  EXPECT_EQ(concepto, "Modelo 180");
  std::string sin = "Modelo";
  EXPECT_EQ(strObtenerModelo(sin), "");

  Collection<std::string> p;
  // Two fields are set beforehand: the call must add the missing keys with empty values, up to
  // twelve, and leave these two as they are.
  p.Add(std::string("x"), "NIF");
  p.Add(std::string("y"), "NOM");
  InicializarPersona(p);
  ASSERT_EQ(p.Count(), 12u);
  EXPECT_EQ(*p.Item("NIF"), "x");
  EXPECT_EQ(*p.Item("NOM"), "y");
  EXPECT_EQ(*p.Item("PTA"), "");
}

TEST(Procedimientos, PersonsAndPeriodsAreLookedUpWithBoundValues) {
  prueba::Entorno e;
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARANA ETXEBERRIA JON')"});
  ScriptedResponder cajas;
  EXPECT_TRUE(booExistePersona("12345678Z"));
  EXPECT_FALSE(booExistePersona("87654321X"));
  // As part of the query text this would match any stored person and give true; as a bound value
  // it is just a NIF that nobody has.
  EXPECT_FALSE(booExistePersona("x' OR '1'='1"));
  // The same code is described in Spanish with "C" and in Basque with "E". Codes may have two or
  // three digits, and one that is not found gives an empty text without a box.
  EXPECT_EQ(strDescripcionPeriodo("10", "C"), "Anual");
  EXPECT_EQ(strDescripcionPeriodo("10", "E"), "Urtekoa");
  EXPECT_EQ(strDescripcionPeriodo("21", "C"), "Primer trimestre");
  EXPECT_EQ(strDescripcionPeriodo("112", "E"), "Abendua");
  EXPECT_EQ(strDescripcionPeriodo("", "C"), "") << "an empty code names no period";
  EXPECT_EQ(strDescripcionPeriodo("99", "C"), "");
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST(Procedimientos, TheValidationDisplayShowsTheMessageAndTheField) {
  prueba::Entorno e;
  ListaErrores l;
  // An error is a small keyed record: the message code, the object, up to two fields and the type.
  // Type GRV shows a box with only OK, and AVI below asks a Yes or No question.
  colError err;
  err.Add(Variant(std::int32_t{2}), "COD");
  err.Add(Variant("CONTESTACION"), "OBJ");
  err.Add(Variant("CONT_CON_NIF"), "CMP1");
  err.Add(Variant(""), "CMP2");
  err.Add(Variant("GRV"), "TIP");
  l.Add(err);
  // The answers are used in order, one for each of the three calls below.
  ScriptedResponder cajas({relva::forms::vbOK, relva::forms::vbYes, relva::forms::vbNo});
  std::string campo;
  bool respuesta = false;
  MostrarErrorValidacion(l, "CONTESTACION", "C", "Contestación a Requerimiento", campo, false, respuesta);
  EXPECT_EQ(campo, "CONT_CON_NIF");
  ASSERT_EQ(cajas.calls().size(), 1u);
  // The prompt joins the text of message 2 and, on a new line, the description of the field in
  // CMP1. The caller gets that field's name back in campo.
  EXPECT_EQ(cajas.calls()[0].prompt, "El NIF no es correcto:\nNIF del contribuyente");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbOKOnly | relva::forms::vbInformation);
  EXPECT_EQ(cajas.calls()[0].title, "Contestación a Requerimiento");

  ListaErrores aviso;
  colError a;
  a.Add(Variant(std::int32_t{1}), "COD");
  a.Add(Variant("RECURSO"), "OBJ");
  a.Add(Variant(""), "CMP1");
  a.Add(Variant(""), "CMP2");
  a.Add(Variant("AVI"), "TIP");
  aviso.Add(a);
  // campo still holds the field from the first error, so finding it empty afterwards shows that
  // the call overwrites it even when the warning names no field.
  MostrarErrorValidacion(aviso, "RECURSO", "E", "Berraztertzeko errekurtsoa", campo, true, respuesta);
  EXPECT_TRUE(respuesta);
  EXPECT_EQ(campo, "");
  EXPECT_EQ(cajas.calls()[1].prompt, "Ez duzu alegaziorik ez agiririk idatzi. Jarraitu nahi duzu?");
  EXPECT_EQ(cajas.calls()[1].buttons, relva::forms::vbYesNo | relva::forms::vbQuestion);
  // Has to be reset: the call does not write the answer on No, so the true left by the previous
  // Yes would remain.
  respuesta = false;
  MostrarErrorValidacion(aviso, "RECURSO", "E", "Berraztertzeko errekurtsoa", campo, true, respuesta);
  EXPECT_FALSE(respuesta) << "No leaves the answer as the caller set it";
}

TEST(Procedimientos, ARecordIsLoadedThroughAConnection) {
  prueba::Entorno e;
  e.Sql({"INSERT INTO REQUERIMIENTO (SECUENCIA, ORGANO, NUM_REQ, EJERCICIO, PERIODO) VALUES "
         "(7, 'HACIENDA FORAL', 'R-2005/113', 2005, '10')"});
  prueba::DocumentoPrueba d(TipoDocumento::Requerimiento);
  // Builds a set with one new record in which the sequence number is filled in, and loads the rest
  // through the connection. The set is returned with the result so that a failed load can be
  // examined too.
  auto cargar = [&](std::int32_t secuencia) {
    colObjetos set;
    ValoresObjeto r;
    d.booNuevo(r);
    // Assigned before the record is moved into the set, because r must not be used after the move.
    Asignar("CONTESTACION", "CONT_SECUENCIA", Variant(secuencia), r);
    set.Add(std::move(r), "CONTESTACION");
    bool ok = booRecuperarDatosConexion("CABECERA_REQUERIMIENTO", set, Conexiones(), Objetos());
    return std::make_pair(ok, set);
  };
  ScriptedResponder cajas;
  // Row 7 exists, so its NUM_REQ and EJERCICIO columns must arrive in the CONT_ properties of the
  // record.
  auto [ok, set] = cargar(7);
  ASSERT_TRUE(ok);
  EXPECT_EQ(strTexto("CONTESTACION", "CONT_NUM_REQ", *set.Item("CONTESTACION")), "R-2005/113");
  EXPECT_EQ(lngEntero("CONTESTACION", "CONT_EJERCICIO", *set.Item("CONTESTACION")), 2005);
  auto [ninguno, vacio] = cargar(8);
  EXPECT_FALSE(ninguno);
  EXPECT_EQ(strTexto("CONTESTACION", "CONT_NUM_REQ", *vacio.Item("CONTESTACION")), "") << "the set stays as it was";
  EXPECT_TRUE(cajas.calls().empty()) << "no row is no box: " << prueba::Cajas(cajas);
}

// A store keeps its information boxes until its transaction has ended, and a failed one
// leaves nothing behind.
TEST(Procedimientos, AStoreShowsItsBoxesOnceTheDatabaseIsFree) {
  prueba::Entorno e;
  ScriptedResponder cajas;
  {
    // The store lives in its own block, so it has ended and been destroyed before the boxes are
    // counted.
    clsGrabacion g;
    ASSERT_TRUE(g.ok());
    // This insert succeeds on purpose, so that the rollback has a row to undo; the next one is
    // refused for its null NIF.
    ASSERT_TRUE(BD().booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'A')", true, false));
    EXPECT_FALSE(BD().booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (NULL, 'B')", true, false));
    EXPECT_TRUE(cajas.calls().empty()) << "no box while the database is held";
    // Ending with false undoes the transaction and returns false, and only then may the box that
    // was held back appear.
    EXPECT_FALSE(g.Terminar(false));
  }
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Error de grabación en Base de Datos ");
  EXPECT_NE(cajas.calls()[0].prompt.find("INSERT INTO PERSONAS"), std::string::npos) << cajas.calls()[0].prompt;
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERSONAS"), "0") << "rolled back";
  {
    clsGrabacion g;
    // The same NIF goes in again, now with true at the end, so the row has to be found afterwards.
    ASSERT_TRUE(BD().booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'A')", true, false));
    EXPECT_TRUE(g.Terminar(true));
  }
  EXPECT_EQ(e.Filas("SELECT NIF, NOMBRE FROM PERSONAS"), "12345678Z|A");
}

}  // namespace
