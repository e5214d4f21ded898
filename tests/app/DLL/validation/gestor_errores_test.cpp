/*
 * Exercises the error dictionary (clsGestorErrores) and the lists of errors it creates
 * (clsListaErrores) against small databases built for each test. The dictionary is given its table
 * names and database path, then booInicializar loads error codes, objects and fields; a list made
 * from it checks each added record against those definitions. From the list come the first error,
 * the first warning and the whole order of presentation, which two tests compare with a loop that
 * takes records out one at a time. Message boxes go to a ScriptedResponder, so a failure is
 * checked by its return value and by the text or title of its box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "comun.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_errors/lista_errores.h"

using kelt_errors::clsGestorErrores;
using kelt_errors::clsListaErrores;
using kelt_errors::clsRegError;
using relva::forms::ScriptedResponder;

namespace {

// Every test that uses these tables adds its own rows after them. Some load failures declare their
// tables by hand instead, to leave one out or to put a view in its place.
const char* kTablas = R"(
CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);
CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT COLLATE SPANISH, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);
CREATE TABLE OBJETOS (OBJETO TEXT COLLATE SPANISH, ORDEN INTEGER, CAMPO TEXT COLLATE SPANISH, DES_CAS TEXT, DES_EUS TEXT);
)";

// The rows are inserted in another order than their ORDEN, so a load that ignored ORDEN would
// show: codes 1, 2, 3, 4 have ORDEN 1, 5, 0, 9 and must come out as 3, 1, 2, 4. Object B comes
// before A, and NOMBRE before NIF within A. Code 4 has the type 'aviso ' in lower case with a
// trailing blank, which must still count as a warning.
const char* kFilas = R"(
INSERT INTO LISTA_ERRORES VALUES (1, 'Falta', 'Falta E', 'GRAVE', 1);
INSERT INTO LISTA_ERRORES VALUES (2, 'Incorrecto', 'Okerra', 'GRAVE', 5);
INSERT INTO LISTA_ERRORES VALUES (3, 'Aviso bajo', 'Ohar baxua', 'AVISO', 0);
INSERT INTO LISTA_ERRORES VALUES (4, 'Aviso', 'Oharra', 'aviso ', 9);
INSERT INTO MAESTRO_OBJETOS VALUES ('A', 'Objeto A', 'A objektua', 2);
INSERT INTO MAESTRO_OBJETOS VALUES ('B', 'Objeto B', 'B objektua', 1);
INSERT INTO OBJETOS VALUES ('A', 2, 'NIF', 'NIF de A', 'A-ren IFZa');
INSERT INTO OBJETOS VALUES ('A', 1, 'NOMBRE', 'Nombre de A', 'A-ren izena');
INSERT INTO OBJETOS VALUES ('B', 1, 'X', 'Campo X', 'X eremua');
INSERT INTO OBJETOS VALUES ('B', 2, 'Y', 'Campo Y', 'Y eremua');
)";

// Members are destroyed in reverse order, so the folder with the database outlives the dictionary
// that reads it.
class Diccionario : public ::testing::Test {
 protected:
  // Only creates the database and configures the dictionary; nothing is loaded until the test
  // calls booInicializar. The table names are given in lower case, one with a trailing blank, yet
  // the boxes quote them as LISTA_ERRORES and OBJETOS, so this also covers their normalisation.
  void Preparar(const std::string& sql) {
    prueba::CrearBD(dir / "d.mdb", sql);
    gestor.strTablaErrores("lista_errores ");
    gestor.strTablaMaestroObjetos("MAESTRO_OBJETOS");
    gestor.strTablaObjetos("objetos");
    gestor.strBDL(dir / "d.mdb");
  }
  prueba::Carpeta dir;
  clsGestorErrores gestor;
  ScriptedResponder cajas;
};

TEST_F(Diccionario, CargaEnOrdenYBuscaSinMayusculas) {
  Preparar(std::string(kTablas) + kFilas);
  ASSERT_TRUE(gestor.booInicializar());
  EXPECT_TRUE(cajas.calls().empty());
  ASSERT_EQ(gestor.colErrores().Count(), 4u);
  EXPECT_EQ(gestor.colErrores().Item(1)->lngCodigo, 3);  // ORDEN order
  EXPECT_EQ(gestor.objDefError(4)->strTipo, "aviso ");   // kept as stored
  ASSERT_EQ(gestor.colObjetos().Count(), 2u);
  EXPECT_EQ(gestor.colObjetos().Item(1)->strNombre, "B");
  // objDefCampo takes both names by reference and writes back the form it searched for, so they
  // must be variables: "  a " returns as "A" and " nif" as "NIF".
  std::string obj = "  a ", campo = " nif";
  const kelt_errors::clsDefCampo* c = gestor.objDefCampo(obj, campo);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->strDesEus, "A-ren IFZa");
  EXPECT_EQ(obj, "A");
  EXPECT_EQ(campo, "NIF");
  // Item accepts a position counted from 1 or a name. Position 1 is NOMBRE because its ORDEN is 1
  // and that of NIF is 2, although NIF was inserted first.
  EXPECT_EQ(gestor.colObjetos().Item("A")->colCampos.Item(1)->strNombre, "NOMBRE");
}

TEST_F(Diccionario, BusquedasFallidasMuestranUnaCaja) {
  Preparar(std::string(kTablas) + kFilas);
  ASSERT_TRUE(gestor.booInicializar());
  EXPECT_EQ(gestor.objDefError(99), nullptr);
  // The object is looked up first: with "zz" unknown, the box speaks of the object and the field
  // is never reported. The field gets its own box only once the object is found, as with "a"
  // below.
  std::string obj = "zz", campo = "nif";
  EXPECT_EQ(gestor.objDefCampo(obj, campo), nullptr);
  obj = "a";
  campo = "nada";
  EXPECT_EQ(gestor.objDefCampo(obj, campo), nullptr);
  ASSERT_EQ(cajas.calls().size(), 3u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No existe el error con código 99 en la tabla de errores LISTA_ERRORES");
  EXPECT_EQ(cajas.calls()[0].title, "Propiedad Obtener Error");
  EXPECT_EQ(cajas.calls()[1].prompt, "No existe el objeto ZZ en la tabla de objetos OBJETOS");
  EXPECT_EQ(cajas.calls()[2].prompt, "No existe el campo NADA en el objeto A");
  EXPECT_EQ(cajas.calls()[2].title, "Propiedad Obtener Campo");
}

// The two counts are what the collections hold after the failed load. They are not always zero,
// because a failed load keeps what it had already taken in.
struct CasoCarga {
  const char* nombre;
  std::string sql;
  std::vector<std::string> textos;  // the boxes, in order
  std::size_t errores, objetos;
};

TEST_F(Diccionario, FallosDeCarga) {
  const std::string t = kTablas;
  // Errors and objects load separately: with the invalid type on row 2, row 1 stays, row 3 is
  // never reached (1 error, not 2), and object A is still loaded. The type is quoted in upper case
  // with its blank kept, hence the two spaces after ERROR. An object joins the collection only
  // after its fields have loaded, so a repeated field, or a missing OBJETOS table, leaves 0
  // objects although the master table lists A. Names that differ only in case, 'A' and 'a', are
  // repeats, and the box quotes the later one as stored.
  const CasoCarga casos[] = {
      {"tipo inválido", t + "INSERT INTO LISTA_ERRORES VALUES (1,'a','b','GRAVE',1);"
                            "INSERT INTO LISTA_ERRORES VALUES (2,'a','b','error ',2);"
                            "INSERT INTO LISTA_ERRORES VALUES (3,'a','b','GRAVE',3);"
                            "INSERT INTO MAESTRO_OBJETOS VALUES ('A','a','a',1);",
       {"El tipo de error ERROR  es inválido"}, 1, 1},
      {"código repetido", t + "INSERT INTO LISTA_ERRORES VALUES (12,'a','b','GRAVE',1);"
                              "INSERT INTO LISTA_ERRORES VALUES (12,'c','d','GRAVE',2);",
       {"El error con código 12 ya existe en la tabla de errores LISTA_ERRORES de la base de datos"}, 1, 0},
      {"objeto repetido", t + "INSERT INTO MAESTRO_OBJETOS VALUES ('A','a','a',1);"
                              "INSERT INTO MAESTRO_OBJETOS VALUES ('a','b','b',2);",
       {"El objeto a ya existe en la tabla de maestro MAESTRO_OBJETOS de la base de datos"}, 0, 1},
      {"campo repetido", t + "INSERT INTO MAESTRO_OBJETOS VALUES ('A','a','a',1);"
                             "INSERT INTO OBJETOS VALUES ('A',1,'NIF','a','a');"
                             "INSERT INTO OBJETOS VALUES ('A',2,'nif','b','b');",
       {"El campo nif del objeto A ya existe en la tabla de objetos OBJETOS de la base de datos"}, 0, 0},
      {"código no numérico", t + "INSERT INTO LISTA_ERRORES VALUES ('x','a','b','GRAVE',1);", {"No coinciden los tipos"}, 0, 0},
      {"tabla de errores que es una consulta",
       "CREATE TABLE E (CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);"
       "CREATE VIEW LISTA_ERRORES AS SELECT * FROM E;"
       "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);",
       {"No existe la tabla de errores LISTA_ERRORES en la base de datos"}, 0, 0},
      {"sin tabla de campos", "CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);"
                              "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);"
                              "INSERT INTO MAESTRO_OBJETOS VALUES ('A','a','a',1);",
       {"No existe la tabla de objetos OBJETOS en la base de datos"}, 0, 0},
  };
  for (const CasoCarga& c : casos) {
    SCOPED_TRACE(c.nombre);
    prueba::Carpeta d;
    prueba::CrearBD(d / "d.mdb", c.sql);
    // A new dictionary for each case, since one that has already loaded something would not start
    // from empty collections.
    clsGestorErrores g;
    g.strTablaErrores("LISTA_ERRORES");
    g.strTablaMaestroObjetos("MAESTRO_OBJETOS");
    g.strTablaObjetos("OBJETOS");
    g.strBDL(d / "d.mdb");
    // The responder belongs to the fixture and is shared by all the cases; without this, each case
    // would also see the boxes of the ones before it.
    cajas.clear();
    EXPECT_FALSE(g.booInicializar());
    std::vector<std::string> textos;
    for (const auto& call : cajas.calls()) textos.push_back(call.prompt);
    EXPECT_EQ(textos, c.textos);
    EXPECT_EQ(g.colErrores().Count(), c.errores);
    EXPECT_EQ(g.colObjetos().Count(), c.objetos);
  }
}

// The table of fields is looked for only when there is an object whose fields must be read, so
// with an empty master table its absence goes unnoticed. A dictionary loads once: a second
// booInicializar returns false with a box, and a caller that wants a reload needs a new object.
TEST_F(Diccionario, SinTablaDeCamposYMaestroVacioCarga_SegundaCargaFalla) {
  Preparar("CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);"
           "INSERT INTO LISTA_ERRORES VALUES (5,'a','b','MENSAJE',1);"
           "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);");
  EXPECT_TRUE(gestor.booInicializar());
  EXPECT_FALSE(gestor.booInicializar());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Errores");
}

// No table names are set here: opening the database fails first, and the single box shows that the
// load stops there.
TEST_F(Diccionario, BaseQueNoExiste) {
  gestor.strBDL(dir / "no.mdb");
  EXPECT_FALSE(gestor.booInicializar());
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Abrir Base Datos");
}

// Members of a derived class are destroyed before those of its base, so the list goes before the
// dictionary that made it and against which it checks its records.
class Lista : public Diccionario {
 protected:
  void SetUp() override {
    Preparar(std::string(kTablas) + kFilas);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use lista
    // without checking it for null.
    ASSERT_TRUE(gestor.booInicializar());
    lista = gestor.objCrearListaErrores();
  }
  // Short form for tests that do not care about the rewritten names: the literals become
  // temporaries, so the normalised object and field are lost.
  bool Agregar(int codigo, const char* objeto, const char* campo) { return lista->booAgregarError(codigo, objeto, 0, campo); }
  std::unique_ptr<clsListaErrores> lista;
};

TEST_F(Lista, AgregarNormalizaYComprueba) {
  std::string obj = " a ", campo = " nif ", adicional, valor = " abc ", valorAd = "  ", comp = "falta";
  // The names and the value are written back trimmed and in upper case, so the caller sees what
  // was stored. The additional field is empty here, and its value of two blanks comes back
  // untouched.
  ASSERT_TRUE(lista->booAgregarError(2, obj, 3, campo, adicional, 1, 0, valor, valorAd, comp));
  EXPECT_EQ(obj, "A");
  EXPECT_EQ(campo, "NIF");
  EXPECT_EQ(valor, "ABC");
  EXPECT_EQ(valorAd, "  ");
  const clsRegError& r = *lista->colErrores().Item(1);
  EXPECT_EQ(r.objCampo().strValor(), "ABC");
  EXPECT_EQ(r.lngObjetoNdx(), 3);
  EXPECT_EQ(r.objCampoAdicional().strNombre(), "");

  // Each refusal shows one box and adds nothing: code 99 is undefined, object C is unknown, and X
  // is a field of B, not of A.
  EXPECT_FALSE(Agregar(99, "A", "NIF"));
  EXPECT_FALSE(Agregar(1, "C", "NIF"));
  EXPECT_FALSE(Agregar(1, "A", "X"));
  // $GENERAL is accepted in either case although OBJETOS has no such field: it marks an error of
  // the object as a whole.
  EXPECT_TRUE(Agregar(1, "A", "$general"));
  // The additional field is checked against the same object as the main one, so NADA is refused
  // even though NIF is good. Of the six attempts, only the first and the $general one remain in
  // the list.
  obj = "A", campo = "NIF", adicional = "NADA";
  EXPECT_FALSE(lista->booAgregarError(1, obj, 0, campo, adicional, 0, 0, valor, valorAd, comp));
  EXPECT_EQ(lista->colErrores().Count(), 2u);
  EXPECT_EQ(prueba::Titulos(cajas), (std::vector<std::string>{"Propiedad Obtener Error", "Propiedad Obtener Objeto",
                                                              "Propiedad Obtener Campo", "Propiedad Obtener Campo"}));

  clsListaErrores suelta;  // not made by the dictionary: knows no code
  EXPECT_FALSE(suelta.booAgregarError(1, "A", 0, "NIF"));
}

// The text joins the field's description and the error's text with a carriage return, then adds
// the complement in upper case. "E" chooses Basque, while "C" and the unknown "X" give Spanish.
// Records under $GENERAL or $AVISO have no field line, and code 4, a warning under $AVISO, is
// headed Aviso or Oharra instead of Error or Akatsa.
TEST_F(Lista, TextosEnLosDosIdiomas) {
  std::string obj = "A", campo = "NIF", ad, v, va, comp = "falta";
  lista->booAgregarError(2, obj, 0, campo, ad, 0, 0, v, va, comp);
  Agregar(1, "B", "$GENERAL");
  Agregar(4, "B", "$AVISO");
  std::string c = "sin tocar";
  EXPECT_EQ(lista->colErrores().Item(1)->strMsgBox(gestor, "C", c), "Campo: NIF de A\rError: Incorrecto. FALTA");
  EXPECT_EQ(c, "NIF");
  EXPECT_EQ(lista->colErrores().Item(1)->strMsgBox(gestor, "E", c), "Eremua: A-ren IFZa\rAkatsa: Okerra. FALTA");
  // Set again because the calls above left NIF in it. The four calls that follow concern no real
  // field and must leave the variable alone, which the last check confirms.
  c = "sin tocar";
  EXPECT_EQ(lista->colErrores().Item(2)->strMsgBox(gestor, "X", c), "Error: Falta");
  EXPECT_EQ(lista->colErrores().Item(2)->strMsgBox(gestor, "E", c), "Akatsa: Falta E");
  EXPECT_EQ(lista->colErrores().Item(3)->strMsgBox(gestor, "C", c), "Aviso: Aviso");
  EXPECT_EQ(lista->colErrores().Item(3)->strMsgBox(gestor, "E", c), "Oharra: Oharra");
  EXPECT_EQ(c, "sin tocar");
}

TEST_F(Lista, PrimerErrorYPrimerAviso) {
  EXPECT_EQ(lista->objPrimerError(), nullptr);  // empty: box
  EXPECT_EQ(lista->objPrimerAviso(), nullptr);  // silently
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No existe ningún error Grave en la lista de errores");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbOKOnly);

  Agregar(2, "A", "NOMBRE");
  Agregar(2, "B", "$GENERAL");
  Agregar(1, "B", "Y");
  Agregar(2, "B", "X");
  Agregar(3, "B", "X");  // AVISO with the lowest order in the group
  const clsRegError* p = lista->objPrimerError();
  ASSERT_NE(p, nullptr);  // B (order 1) before A, field X (order 1), then the lowest error order
  // Group B/X holds code 2 (GRAVE, ORDEN 5) and code 3 (AVISO, ORDEN 0). The serious error is what
  // lets objPrimerError answer for the group, but the record returned is the one with the lowest
  // ORDEN, so callers must be ready to receive a warning from it.
  EXPECT_EQ(p->lngCodigo(), 3);
  EXPECT_EQ(p->objCampo().strNombre(), "X");
  EXPECT_EQ(lista->objPrimerAviso(), p);
  // Asking for the first record takes nothing out; a caller that wants the next one must remove it
  // itself.
  EXPECT_EQ(lista->colErrores().Count(), 5u);
}

// The group is chosen before the types are looked at. B/X comes first and holds only warnings, so
// objPrimerError gives null and a box; it does not move on to A/NIF, where code 1 is serious. Null
// therefore does not mean that the list has no serious error.
TEST_F(Lista, GrupoSoloDeAvisos) {
  Agregar(4, "B", "X");
  Agregar(3, "B", "X");
  Agregar(1, "A", "NIF");
  cajas.clear();
  EXPECT_EQ(lista->objPrimerError(), nullptr);
  EXPECT_EQ(cajas.calls().size(), 1u);
  ASSERT_NE(lista->objPrimerAviso(), nullptr);
  // Code 3 has ORDEN 0 and code 4 has ORDEN 9, so the one added later wins.
  EXPECT_EQ(lista->objPrimerAviso()->lngCodigo(), 3);
}

// The order of presentation is what the old display loop gave: first error, then remove the
// first record with its object, field and code, again and again (on groups that hold a
// serious error, where the loop works).
TEST_F(Lista, OrdenDePresentacionIgualAlBucleDePrimerError) {
  // A fixed seed and a plain remainder, with no library distribution, give the same records on
  // every platform, so a failure can be repeated.
  std::mt19937 azar(7);
  // Six fields and two codes make 12 combinations for 300 records, so repeats are certain and the
  // handling of equal records is tested too.
  const std::pair<const char*, const char*> campos[] = {{"A", "NIF"}, {"A", "NOMBRE"}, {"A", "$GENERAL"},
                                                        {"B", "X"},   {"B", "Y"},      {"B", "$AVISO"}};
  for (int i = 0; i < 300; ++i) {
    auto [o, c] = campos[azar() % 6];
    Agregar(1 + static_cast<int>(azar() % 2), o, c);  // both GRAVE
  }
  // Must be computed before the loop below, which empties the list. The results are then copied
  // into tuples, because these pointers refer to records that the loop removes.
  std::vector<const clsRegError*> orden = lista->OrdenPresentacion();
  ASSERT_EQ(orden.size(), 300u);
  std::vector<std::tuple<std::string, std::string, int>> esperado, obtenido;
  for (const clsRegError* r : orden) obtenido.emplace_back(r->strObjeto(), r->objCampo().strNombre(), r->lngCodigo());
  while (lista->colErrores().Count() > 0) {
    const clsRegError* p = lista->objPrimerError();
    ASSERT_NE(p, nullptr);
    // Copied before the removal, since p may point to the very record that is taken out.
    esperado.emplace_back(p->strObjeto(), p->objCampo().strNombre(), p->lngCodigo());
    for (std::size_t i = 1; i <= lista->colErrores().Count(); ++i) {
      const clsRegError* r = lista->colErrores().Item(i);
      // Compares contents, not pointers: among repeats it is the earliest record that goes.
      if (r->strObjeto() == p->strObjeto() && r->objCampo().strNombre() == p->objCampo().strNombre() &&
          r->lngCodigo() == p->lngCodigo()) {
        lista->colErrores().Remove(i);
        // Remove shifts the positions of the records behind it, so the scan stops here and the
        // next round starts again from 1.
        break;
      }
    }
  }
  EXPECT_EQ(obtenido, esperado);
}

// Objects, fields and errors that share their orders, and groups of warnings only: the loop
// then picks, among equals, the one whose earliest remaining record comes first, so objects and
// fields of one order take turns as their records are taken out.
const char* kFilasEmpates = R"(
INSERT INTO LISTA_ERRORES VALUES (1, 'Falta', 'Falta E', 'GRAVE', 1);
INSERT INTO LISTA_ERRORES VALUES (2, 'Mal', 'Gaizki', 'GRAVE', 1);
INSERT INTO LISTA_ERRORES VALUES (3, 'Aviso', 'Oharra', 'AVISO', 1);
INSERT INTO LISTA_ERRORES VALUES (4, 'Otro', 'Beste', 'GRAVE', 2);
INSERT INTO MAESTRO_OBJETOS VALUES ('P', 'Objeto P', 'P objektua', 1);
INSERT INTO MAESTRO_OBJETOS VALUES ('Q', 'Objeto Q', 'Q objektua', 1);
INSERT INTO MAESTRO_OBJETOS VALUES ('R', 'Objeto R', 'R objektua', 2);
INSERT INTO OBJETOS VALUES ('P', 1, 'F1', 'F1 de P', 'P-ren F1');
INSERT INTO OBJETOS VALUES ('P', 1, 'F2', 'F2 de P', 'P-ren F2');
INSERT INTO OBJETOS VALUES ('Q', 1, 'X', 'X de Q', 'Q-ren X');
INSERT INTO OBJETOS VALUES ('R', 3, 'Z', 'Z de R', 'R-ren Z');
)";

// Loads the dictionary full of ties, where codes 1, 2 and 3 share one ORDEN, as do objects P and Q
// and fields F1 and F2. Only the position of a record in the list can decide between them.
class ListaEmpates : public Diccionario {
 protected:
  void SetUp() override {
    Preparar(std::string(kTablas) + kFilasEmpates);
    ASSERT_TRUE(gestor.booInicializar());
    lista = gestor.objCrearListaErrores();
  }
  // A refused record would shift the positions the tests count on, so it fails at once. The helper
  // returns void because ASSERT_TRUE needs it, and a failure leaves only the helper, not the test.
  void Agregar(int codigo, const char* objeto, const char* campo) {
    ASSERT_TRUE(lista->booAgregarError(codigo, objeto, 0, campo));
  }
  // Turns each pointer into the record's position in the list, counted from 1, by identity, so two
  // records with equal contents stay distinct. It needs the list unchanged since the order was
  // computed; a pointer not found adds nothing and leaves the result shorter.
  std::vector<std::size_t> Posiciones(const std::vector<const clsRegError*>& orden) {
    std::vector<std::size_t> out;
    for (const clsRegError* r : orden)
      for (std::size_t i = 1; i <= lista->colErrores().Count(); ++i)
        if (lista->colErrores().Item(i) == r) out.push_back(i);
    return out;
  }
  std::unique_ptr<clsListaErrores> lista;
};

TEST_F(ListaEmpates, ObjetosYCamposDelMismoOrdenSeTurnan) {
  Agregar(1, "P", "$GENERAL");  // 1
  Agregar(1, "Q", "X");         // 2
  Agregar(3, "P", "$AVISO");    // 3
  Agregar(2, "P", "$GENERAL");  // 4
  Agregar(4, "R", "Z");         // 5
  Agregar(2, "P", "F2");        // 6
  Agregar(1, "P", "F1");        // 7
  // Pass 1: P and Q share order 1, P's record 1 is the earliest; P's fields: F2 (order 1, record
  // 6) before F1 (record 7); group F2 holds record 6 alone. Pass 2: P again (record 1), F1 is now
  // P's only field of order 1. Pass 3: P, whose earliest is record 1: $GENERAL ($AVISO also 9999,
  // but at 3), codes 1 and 2 share order 1, record 1 first. Pass 4: Q's record 2 is now the
  // earliest of order 1. Pass 5: P's $AVISO (3) before $GENERAL (4). Then 4, then R.
  EXPECT_EQ(Posiciones(lista->OrdenPresentacion()), (std::vector<std::size_t>{6, 7, 1, 2, 3, 4, 5}));
}

// The loop as the main program runs it: the first error (a group of warnings answers through
// objPrimerAviso), then the first record of its object, field and code taken out.
TEST_F(ListaEmpates, OrdenDePresentacionIgualAlBucleConEmpates) {
  std::mt19937 azar(11);
  const std::pair<const char*, const char*> campos[] = {{"P", "F1"},       {"P", "F2"}, {"P", "$GENERAL"},
                                                        {"P", "$AVISO"},   {"Q", "X"},  {"Q", "$GENERAL"},
                                                        {"Q", "$AVISO"},   {"R", "Z"},  {"R", "$AVISO"}};
  for (int i = 0; i < 400; ++i) {
    auto [o, c] = campos[azar() % 9];
    // Codes 1 to 4 include 3, the only warning, so some groups end up with warnings alone,
    // sometimes only after their serious errors have been taken out.
    Agregar(1 + static_cast<int>(azar() % 4), o, c);
  }
  std::vector<std::tuple<std::string, std::string, int>> esperado, obtenido;
  for (const clsRegError* r : lista->OrdenPresentacion())
    obtenido.emplace_back(r->strObjeto(), r->objCampo().strNombre(), r->lngCodigo());
  while (lista->colErrores().Count() > 0) {
    const clsRegError* p = lista->objPrimerError();
    // objPrimerError gives null when the first group holds only warnings, and objPrimerAviso then
    // answers for that same group. Between them they must find a record while any remains, or the
    // loop could not go on.
    if (!p) p = lista->objPrimerAviso();
    ASSERT_NE(p, nullptr);
    esperado.emplace_back(p->strObjeto(), p->objCampo().strNombre(), p->lngCodigo());
    for (std::size_t i = 1; i <= lista->colErrores().Count(); ++i) {
      const clsRegError* r = lista->colErrores().Item(i);
      if (r->strObjeto() == p->strObjeto() && r->objCampo().strNombre() == p->objCampo().strNombre() &&
          r->lngCodigo() == p->lngCodigo()) {
        // Taking out the earliest equal record matters more here than in the test without ties:
        // the positions that remain decide which object or field goes next.
        lista->colErrores().Remove(i);
        break;
      }
    }
  }
  EXPECT_EQ(obtenido, esperado);
}

// Keys are compared after trimming and in upper case, so "Nif" repeats " nif " and is refused,
// leaving X1 in place. Looking up an unknown key gives an empty text and a box, so a caller cannot
// tell it from an empty value by the result alone.
TEST(Identificacion, ClavesUnicas) {
  ScriptedResponder cajas;
  kelt_errors::clsIdentificacion id;
  std::string campo = " nif ", valor = " x1 ";
  EXPECT_TRUE(id.booAgregarClave(campo, valor));
  EXPECT_EQ(campo, "NIF");
  EXPECT_EQ(valor, "X1");
  campo = "Nif";
  EXPECT_FALSE(id.booAgregarClave(campo, valor));
  std::string c = "nif";
  EXPECT_EQ(id.strValorClave(c), "X1");
  c = "otro";
  EXPECT_EQ(id.strValorClave(c), "");
  EXPECT_EQ(prueba::Titulos(cajas), (std::vector<std::string>{"Agregar Clave", "Valor Clave"}));
}

}  // namespace
