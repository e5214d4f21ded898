/*
 * Checks validation rules by building records that pass, changing a few fields and comparing the
 * findings, in order, with an expected list of code, object and field. The suite shares one error
 * manager over a database created once, while each test gets its own dictionary, code lists and
 * validator. Table tests send their rows through one runner, which also requires the returned
 * boolean to agree with the list and no message box to appear. Later tests call the lookups and
 * single rules directly, to prove that nothing remembered from an earlier list, record, dictionary
 * or batch leaks into the next answer. The last test leaves the fixture aside and reads the
 * installed definitions database.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

#include <functional>

#include "comun.h"
#include "diccionario_prueba.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_errors/lista_errores.h"
#include "kelt_rules/ges_val_180.h"

using kelt_errors::clsGestorErrores;
using kelt_errors::clsListaErrores;
using kelt_rules::Currency;
using kelt_rules::ValoresObjeto;
using kelt_rules::Variant;
using relva::forms::ScriptedResponder;

namespace {

// The parse result is dereferenced without a check, so the text must be one that parses as an
// amount.
Currency Importe(const char* texto) { return *Currency::Parse(texto); }

// Replaces a field by removing it and adding it again under the same name. The existence check
// comes first so that a misspelt field name fails the test instead of adding a new field. A failed
// ASSERT leaves this function only, so the caller carries on with the record unchanged.
void Poner(ValoresObjeto& r, const std::string& p, Variant v) {
  ASSERT_TRUE(r.Exists(p)) << p;
  r.Remove(p);
  r.Add(std::move(v), p);
}
// The overload decides the type stored: a literal such as "1" is held as text and a plain 1 as a
// 32-bit integer, so the argument must match the type the field is meant to hold.
void Poner(ValoresObjeto& r, const std::string& p, const char* v) { Poner(r, p, Variant(std::string(v))); }
void Poner(ValoresObjeto& r, const std::string& p, int v) { Poner(r, p, Variant(std::int32_t(v))); }
// Needs a name of its own because amounts are written as text too: Poner with "150" would store a
// string, not a Currency.
void PonerImporte(ValoresObjeto& r, const std::string& p, const char* v) { Poner(r, p, Variant(Importe(v))); }

// The error dictionary of the delivered error definitions, with the test objects' fields.
class Reglas : public ::testing::Test {
 public:
  // Runs once before the first test of the suite, so the database is built a single time. The
  // dictionary here is a local one that serves to generate the SQL of the test objects; the rules
  // use the fixture's own.
  static void SetUpTestSuite() {
    dir_ = new prueba::Carpeta;
    prueba::DiccionarioPrueba d;
    prueba::CrearBD(*dir_ / "r.mdb", prueba::Fuente("data/definitions/300_errores.sql") + prueba::SqlObjetos(d));
    errores_ = new clsGestorErrores;
    // The table names and the database path are set before booInicializar, whose success the other
    // tests depend on to get their error lists.
    errores_->strTablaErrores("LISTA_ERRORES");
    errores_->strTablaMaestroObjetos("MAESTRO_OBJETOS");
    errores_->strTablaObjetos("OBJETOS");
    errores_->strBDL(*dir_ / "r.mdb");
    ASSERT_TRUE(errores_->booInicializar());
  }
  // Deletes in the reverse order of creation: the manager was given the path of a file inside the
  // folder, so it goes before the folder object.
  static void TearDownTestSuite() {
    delete errores_;
    delete dir_;
  }
  // GoogleTest builds a new fixture object for each test, so messages, dictionaries or list
  // changes that one test leaves in val or listas do not reach the next.
  void SetUp() override {
    ASSERT_TRUE(val.booInicializar(dic, listas, "PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR", "Titulo"));
  }

  // A presenter that passes: a personal NIF with a name of three words, and no address at all.
  // Filling in NUMERO alone is enough to make the other address fields required.
  ValoresObjeto Presentador() const {
    ValoresObjeto r = dic.Nuevo("PRESENTADOR");
    Poner(r, "NIF", "12345678Z");
    Poner(r, "NOMBRE", "GARCIA LOPEZ JUAN");
    Poner(r, "NOMB_PERS", "ANA PEREZ");
    return r;
  }
  // A declarant that passes, with an entity NIF and a complete address. Its NIF is also the one
  // that recipients are compared with.
  ValoresObjeto Declarante() const {
    ValoresObjeto r = dic.Nuevo("DECLARANTE");
    Poner(r, "NIF", "B12345674");
    Poner(r, "NOMBRE", "CONSTRUCCIONES ABC SL");
    Poner(r, "SIGLAS", "CL");
    Poner(r, "VIA", "MAYOR");
    Poner(r, "NUMERO", 1);
    Poner(r, "MUNICIPIO", "VITORIA-GASTEIZ");
    Poner(r, "DESCPROV", "ALAVA");
    Poner(r, "COD_POS", "01001");
    Poner(r, "TIPO_CONTACTO", "O");
    Poner(r, "NOMB_PERS", "ANA PEREZ");
    Poner(r, "TELF_PERS", 945000000);
    return r;
  }
  // The answer S goes with one amount of 150, so answer and amounts agree. Setting that single
  // field to zero leaves the return without amounts.
  ValoresObjeto Declaracion() const {
    ValoresObjeto r = dic.Nuevo("DEC_180");
    Poner(r, "RETEN_115", "S");
    PonerImporte(r, "IMP_RESUMEN_01", "150");
    return r;
  }
  // The three amounts agree: 15 % of 1000 is 150. COD_REPRESENTADO is "0", which leaves the
  // represented person's name and province out of the check.
  ValoresObjeto Perceptor() const {
    ValoresObjeto r = dic.Nuevo("PERCEPTOR");
    Poner(r, "NIFPERC", "87654321X");
    Poner(r, "COD_REPRESENTADO", "0");
    Poner(r, "NOMBRE_PERCEPTOR", "LOPEZ GARCIA ANA");
    Poner(r, "DESC_PROV_PERC", "ALAVA");
    Poner(r, "CODPROV_PERC", 1);
    Poner(r, "MODALIDAD", 1);
    PonerImporte(r, "BASERET", "1000");
    PonerImporte(r, "PORCRET", "15");
    PonerImporte(r, "RETINGR", "150");
    return r;
  }

  // "code OBJECT.FIELD" per finding, in the order they were added; every finding must have its
  // texts in both languages.
  static std::vector<std::string> Hallazgos(const clsListaErrores& lista) {
    std::vector<std::string> v;
    for (const kelt_errors::clsRegError& r : lista.colErrores()) {
      // Stored before the two text checks, so that v.back() names the finding at hand in their
      // failure messages. A finding about the whole return has $GENERAL as its field name.
      v.push_back(std::to_string(r.lngCodigo()) + " " + r.strObjeto() + "." + r.objCampo().strNombre());
      std::string campo;
      EXPECT_NE(r.strMsgBox(*errores_, "C", campo), "") << v.back();
      EXPECT_NE(r.strMsgBox(*errores_, "E", campo), "") << v.back();
    }
    return v;
  }

  // One row of a table. A null cambio leaves the base record as built, and an empty esperado also
  // means that the validator must return true. As importar is the last member, a row that sets it
  // must write the language out too.
  struct Caso {
    const char* nombre;
    std::function<void(ValoresObjeto&)> cambio;
    std::vector<std::string> esperado;
    const char* idioma = "C";
    bool importar = false;
  };

  // Runs each row on its own: the member function base builds a new record and the manager a new
  // error list, so neither a change nor a finding passes from one row to the next. The validate
  // callback chooses the rule set and which of the row's settings it uses.
  void Probar(const std::vector<Caso>& casos, ValoresObjeto (Reglas::*base)() const,
              const std::function<bool(const ValoresObjeto&, const Caso&, clsListaErrores&)>& validar) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.nombre);
      // Captures message boxes for the length of one row; the last expectation of the loop
      // requires that there were none.
      ScriptedResponder cajas;
      ValoresObjeto r = (this->*base)();
      if (c.cambio) c.cambio(r);
      auto lista = errores_->objCrearListaErrores();
      bool ok = validar(r, c, *lista);
      // Vectors are compared, so the order in which the rules add their findings is part of what
      // is tested.
      EXPECT_EQ(Hallazgos(*lista), c.esperado);
      // The boolean must say the same as the list: true exactly when no finding is expected.
      EXPECT_EQ(ok, c.esperado.empty());
      // The streamed text is evaluated only when the expectation fails, and then there is at least
      // one call, so front() is valid.
      EXPECT_TRUE(cajas.calls().empty()) << cajas.calls().front().title << ": " << cajas.calls().front().prompt;
    }
  }

  // Shared by the whole suite and owned by it: set in SetUpTestSuite, which is static, and deleted
  // in TearDownTestSuite.
  static prueba::Carpeta* dir_;
  static clsGestorErrores* errores_;
  // The validator reads through dic and listas after it is initialised, as the tests that change a
  // list in place show. Both are declared before val so that they are destroyed after it.
  prueba::DiccionarioPrueba dic;
  kelt_rules::colListas listas = prueba::Listas();
  kelt_rules::clsGesVal180 val;
};

prueba::Carpeta* Reglas::dir_ = nullptr;
clsGestorErrores* Reglas::errores_ = nullptr;

// The words needed in a name depend on the NIF. The resident 12345678Z needs three, so GARCIA JUAN
// gives 4; the foreigner X1234567L needs two, so SMITH alone gives 3; the entity B12345674 passes
// with one. Repeated blanks do not count as words.
TEST_F(Reglas, Presentador) {
  using V = std::vector<std::string>;
  // An address is all or nothing: once NUMERO is filled in, the five other fields are each
  // reported as missing, in this order. A province made of blanks does not count as a start and
  // gives no finding.
  const V domicilio5 = {"66 PRESENTADOR.SIGLAS", "66 PRESENTADOR.VIA", "66 PRESENTADOR.DESCPROV",
                        "66 PRESENTADOR.MUNICIPIO", "66 PRESENTADOR.COD_POS"};
  // Fills the five required fields but not NUMERO, so the rows built on it also show that an
  // address without a number is accepted.
  auto completo = [](ValoresObjeto& r) {
    Poner(r, "SIGLAS", "AV");
    Poner(r, "VIA", "GASTEIZ");
    Poner(r, "MUNICIPIO", "VITORIA-GASTEIZ");
    Poner(r, "DESCPROV", "ALAVA");
    Poner(r, "COD_POS", "01008");
  };
  // Rules do not always stop at the first finding: an empty NIF is both missing (1) and not valid
  // (2). The postcode is judged by its first two digits alone: 20001 passes beside ALAVA because
  // 20 is a province code, while 99001 and A1001 give 68. The telephone needs nine digits, so
  // 99999999 fails and 100000000 passes.
  Probar(
      {
          {"correcto", nullptr, {}},
          {"sin NIF", [](auto& r) { Poner(r, "NIF", ""); }, {"1 PRESENTADOR.NIF", "2 PRESENTADOR.NIF"}},
          {"NIF con letra mal", [](auto& r) { Poner(r, "NIF", "12345678A"); }, {"2 PRESENTADOR.NIF"}},
          {"sin nombre", [](auto& r) { Poner(r, "NOMBRE", "  "); }, {"1 PRESENTADOR.NOMBRE"}},
          {"residente con dos palabras", [](auto& r) { Poner(r, "NOMBRE", "GARCIA JUAN"); }, {"4 PRESENTADOR.NOMBRE"}},
          {"tres palabras con blancos dobles", [](auto& r) { Poner(r, "NOMBRE", "GARCIA  LOPEZ   JUAN"); }, {}},
          {"extranjero con dos palabras",
           [](auto& r) { Poner(r, "NIF", "X1234567L"), Poner(r, "NOMBRE", "SMITH JOHN"); }, {}},
          {"extranjero con una palabra",
           [](auto& r) { Poner(r, "NIF", "X1234567L"), Poner(r, "NOMBRE", "SMITH"); }, {"3 PRESENTADOR.NOMBRE"}},
          {"entidad con una palabra", [](auto& r) { Poner(r, "NIF", "B12345674"), Poner(r, "NOMBRE", "ACME"); }, {}},
          {"domicilio solo con número", [](auto& r) { Poner(r, "NUMERO", 12); }, domicilio5},
          {"domicilio completo", completo, {}},
          {"sigla desconocida", [&](auto& r) { completo(r), Poner(r, "SIGLAS", "XX"); }, {"2 PRESENTADOR.SIGLAS"}},
          {"sigla sin texto", [&](auto& r) { completo(r), Poner(r, "SIGLAS", "PZ"); }, {"2 PRESENTADOR.SIGLAS"}},
          {"provincia con blanco final", [&](auto& r) { completo(r), Poner(r, "DESCPROV", "ALAVA "); },
           {"2 PRESENTADOR.DESCPROV"}},
          {"provincia en euskera", [&](auto& r) { completo(r), Poner(r, "DESCPROV", "ARABA"); }, {}, "E"},
          {"provincia castellana en euskera", completo, {}, "E"},
          {"provincia vasca en castellano", [&](auto& r) { completo(r), Poner(r, "DESCPROV", "ARABA"); }, {}},
          {"provincia vasca con blanco final en euskera", [&](auto& r) { completo(r), Poner(r, "DESCPROV", "ARABA "); },
           {"2 PRESENTADOR.DESCPROV"}, "E"},
          {"provincia de blancos", [](auto& r) { Poner(r, "DESCPROV", "   "); }, {}},
          {"código postal de otra provincia", [&](auto& r) { completo(r), Poner(r, "COD_POS", "20001"); }, {}},
          {"código postal sin provincia", [&](auto& r) { completo(r), Poner(r, "COD_POS", "99001"); },
           {"68 PRESENTADOR.COD_POS"}},
          {"código postal con letra", [&](auto& r) { completo(r), Poner(r, "COD_POS", "A1001"); },
           {"68 PRESENTADOR.COD_POS"}},
          {"contacto P con entidad", [](auto& r) {
             // An entity NIF, contact type P and an empty contact name give the single finding 7.
             // The next row keeps the personal NIF and the contact name of the base record and
             // passes with the same type.
             Poner(r, "NIF", "B12345674"), Poner(r, "TIPO_CONTACTO", "P"), Poner(r, "NOMB_PERS", "");
           }, {"7 PRESENTADOR.NOMB_PERS"}},
          {"contacto P con persona", [](auto& r) { Poner(r, "TIPO_CONTACTO", "P"); }, {}},
          {"contacto R sin nombre de contacto", [](auto& r) { Poner(r, "TIPO_CONTACTO", "R"), Poner(r, "NOMB_PERS", ""); },
           {"3 PRESENTADOR.NOMB_PERS"}},
          {"teléfono corto", [](auto& r) { Poner(r, "TELF_PERS", 99999999); }, {"2 PRESENTADOR.TELF_PERS"}},
          {"teléfono de nueve cifras", [](auto& r) { Poner(r, "TELF_PERS", 100000000); }, {}},
          {"teléfono negativo", [](auto& r) { Poner(r, "TELF_PERS", -5); }, {"2 PRESENTADOR.TELF_PERS"}},
      },
      &Reglas::Presentador,
      [&](const ValoresObjeto& r, const Caso& c, clsListaErrores& l) { return val.booValidarPresentador(r, c.idioma, l); });
}

// The contact types work the other way round from the presenter's: here R with an entity gives 8,
// R with a person passes, and P passes. A blank province gives two findings, missing (66) and
// unknown (2), because the rest of the address is filled in.
TEST_F(Reglas, Declarante) {
  Probar(
      {
          {"correcto", nullptr, {}},
          {"contacto R con entidad", [](auto& r) { Poner(r, "TIPO_CONTACTO", "R"); }, {"8 DECLARANTE.NOMB_PERS"}},
          {"contacto R con persona", [](auto& r) {
             Poner(r, "TIPO_CONTACTO", "R"), Poner(r, "NIF", "12345678Z"), Poner(r, "NOMBRE", "GARCIA LOPEZ JUAN");
           }, {}},
          {"contacto P en el declarante", [](auto& r) { Poner(r, "TIPO_CONTACTO", "P"); }, {}},
          {"provincia de blancos", [](auto& r) { Poner(r, "DESCPROV", "  "); },
           {"66 DECLARANTE.DESCPROV", "2 DECLARANTE.DESCPROV"}},
          {"importe en el tope", [](auto& r) { PonerImporte(r, "IMP_BASE", "-9999999999999.99"); }, {}},
          {"importes sobre el tope", [](auto& r) {
             // Both amounts are over the cap, one on each side of zero, yet one finding is
             // expected: the cap rule reports the first such field and no more. The row above
             // shows that -9999999999999.99 is still within it.
             PonerImporte(r, "IMP_BASE", "-10000000000000"), PonerImporte(r, "IMP_RETEN", "10000000000000");
           }, {"71 DECLARANTE.IMP_BASE"}},
      },
      &Reglas::Declarante,
      [&](const ValoresObjeto& r, const Caso& c, clsListaErrores& l) { return val.booValidarDeclarante(r, c.idioma, l); });
}

// The answer must match the amounts. Without amounts, "_" gives 30, S gives 31 on the return as a
// whole, and N passes. With amounts, N gives 32, while S and "_" pass. The answer is compared
// exactly, so a small s without amounts is not taken for S.
TEST_F(Reglas, DeclaracionRespuestaFrenteAImportes) {
  // Clearing this one field is enough, since the base return sets no other amount.
  auto ceros = [](ValoresObjeto& r) { PonerImporte(r, "IMP_RESUMEN_01", "0"); };
  Probar(
      {
          {"con importes y S", nullptr, {}},
          {"sin importes y _", [&](auto& r) { ceros(r), Poner(r, "RETEN_115", "_"); }, {"30 DEC_180.RETEN_115"}},
          {"sin importes y S", ceros, {"31 DEC_180.$GENERAL"}},
          {"sin importes y N", [&](auto& r) { ceros(r), Poner(r, "RETEN_115", "N"); }, {}},
          {"sin importes y s minúscula", [&](auto& r) { ceros(r), Poner(r, "RETEN_115", "s"); }, {}},
          {"céntimo en diciembre y N", [&](auto& r) {
             // One cent in the twelfth field already counts as having amounts, which proves that
             // the check reaches the last field and does not round.
             ceros(r), PonerImporte(r, "IMP_RESUMEN_12", "0.01"), Poner(r, "RETEN_115", "N");
           }, {"32 DEC_180.RETEN_115"}},
          {"céntimo en diciembre y _", [&](auto& r) {
             ceros(r), PonerImporte(r, "IMP_RESUMEN_12", "0.01"), Poner(r, "RETEN_115", "_");
           }, {}},
          {"importe negativo y N", [&](auto& r) {
             // A negative amount counts as well; a test for amounts above zero would let this
             // answer through.
             ceros(r), PonerImporte(r, "IMP_RESUMEN_03", "-5"), Poner(r, "RETEN_115", "N");
           }, {"32 DEC_180.RETEN_115"}},
          {"dos periodos sobre el tope", [](auto& r) {
             // Two fields are over the cap and the first of them, 05, is the one reported. The 150
             // in field 01 and the answer S stay, so no other rule has anything to add.
             PonerImporte(r, "IMP_RESUMEN_05", "10000000000000"), PonerImporte(r, "IMP_RESUMEN_06", "10000000000000");
           }, {"71 DEC_180.IMP_RESUMEN_05"}},
      },
      &Reglas::Declaracion,
      [&](const ValoresObjeto& r, const Caso&, clsListaErrores& l) { return val.booValidarDeclaracion(r, l); });

  // The same question put directly to the public method: false with 150 in field 01, true once it
  // is zero.
  ValoresObjeto r = Declaracion();
  EXPECT_FALSE(val.booSinImportes(r));
  PonerImporte(r, "IMP_RESUMEN_01", "0");
  EXPECT_TRUE(val.booSinImportes(r));
}

// A NIF that is not valid, or is the declarant's own, ends the check. The rows for those two cases
// also set MODALIDAD to 3, which gives a finding by itself; its absence from the expected list
// proves that the later rules did not run.
TEST_F(Reglas, Perceptor) {
  // Returns a change that sets base, percentage and withholding together. The inner lambda
  // captures by value because it is called after base has returned; the pointers it copies are to
  // string literals, which stay valid.
  auto base = [](const char* b, const char* p, const char* ret) {
    return [=](ValoresObjeto& r) {
      PonerImporte(r, "BASERET", b), PonerImporte(r, "PORCRET", p), PonerImporte(r, "RETINGR", ret);
    };
  };
  // A base of -500 with no withholding, so that the year and the percentage decide. At 0 % the
  // year 2004 passes, while 2005 and a missing year (0) give 19. In 2004 a percentage of 15 gives
  // 14.
  auto negativa = [&](int ejercicio, const char* porc) {
    return [=](ValoresObjeto& r) { base("-500", porc, "0")(r), Poner(r, "EJERDEV", ejercicio); };
  };
  // The withholding may differ from base times percentage by up to 3. For 1000 at 15 % that is
  // 150, so 153 passes and 153.01 and 146.99 give 2. Some rows stay inside this margin to single
  // out another rule: 10 at 15 % is 1.50, and -0.50 is 2.00 away, so only the negative sign (11)
  // is reported; 2 at 15 % is 0.30, and 2 is 1.70 away, so only a withholding not below its base
  // (10) is.
  Probar(
      {
          {"correcto", nullptr, {}},
          {"NIF no válido corta el resto", [](auto& r) { Poner(r, "NIFPERC", "1234"), Poner(r, "MODALIDAD", 3); },
           {"2 PERCEPTOR.NIFPERC"}},
          {"sin NIF", [](auto& r) { Poner(r, "NIFPERC", ""); }, {"1 PERCEPTOR.NIFPERC", "2 PERCEPTOR.NIFPERC"}},
          {"NIF del declarante", [](auto& r) { Poner(r, "NIFPERC", "B12345674"), Poner(r, "MODALIDAD", 3); },
           {"74 PERCEPTOR.NIFPERC"}},
          {"representado sin nombre", [](auto& r) {
             // Code "1" brings in the represented person's fields. The province is filled in so
             // that the name is all that is missing; that finding is placed on NOMBRE_PERCEPTOR,
             // while a name with too few words is placed on NOMBRE_REPRESENTADO.
             Poner(r, "COD_REPRESENTADO", "1"), Poner(r, "DESC_PROV_REP", "ALAVA"), Poner(r, "CODPROV_REP", 1);
           }, {"1 PERCEPTOR.NOMBRE_PERCEPTOR"}},
          {"representado con una palabra", [](auto& r) {
             Poner(r, "COD_REPRESENTADO", "1"), Poner(r, "NOMBRE_REPRESENTADO", "LOPEZ"),
                 Poner(r, "DESC_PROV_REP", "ALAVA"), Poner(r, "CODPROV_REP", 1);
           }, {"4 PERCEPTOR.NOMBRE_REPRESENTADO"}},
          {"sin provincia desde pantalla", [](auto& r) { Poner(r, "CODPROV_PERC", 0); }, {"1 PERCEPTOR.DESC_PROV_PERC"}},
          {"sin provincia en importación", [](auto& r) { Poner(r, "CODPROV_PERC", 0); }, {"1 PERCEPTOR.CODPROV_PERC"},
           "C", true},
          {"provincia desconocida", [](auto& r) { Poner(r, "DESC_PROV_PERC", "MARTE"); }, {"2 PERCEPTOR.CODPROV_PERC"}},
          {"provincia en euskera", [](auto& r) { Poner(r, "DESC_PROV_PERC", "ARABA"); }, {}, "E"},
          {"modalidad 3 desde pantalla", [](auto& r) { Poner(r, "MODALIDAD", 3); }, {"1 PERCEPTOR.MODALIDAD"}},
          {"modalidad 3 en importación", [](auto& r) { Poner(r, "MODALIDAD", 3); }, {"18 PERCEPTOR.MODALIDAD"}, "C", true},
          {"base en el límite", base("10000000000", "15", "1500000000"), {}},
          {"base sobre el límite", base("10000000000.01", "15", "1500000000"), {"17 PERCEPTOR.BASERET"}},
          {"base bajo el límite negativo", [&](auto& r) { negativa(2004, "0")(r), PonerImporte(r, "BASERET", "-10000000000.01"); },
           {"72 PERCEPTOR.BASERET"}},
          {"signo n con blanco", [](auto& r) { Poner(r, "SIGNOBASE", " n"); }, {}},
          {"signo S", [](auto& r) { Poner(r, "SIGNOBASE", "S"); }, {"73 PERCEPTOR.SIGNOBASE"}},
          {"retención con 3 de diferencia", base("1000", "15", "153"), {}},
          {"retención con más de 3", base("1000", "15", "153.01"), {"2 PERCEPTOR.RETINGR"}},
          {"retención por debajo con más de 3", base("1000", "15", "146.99"), {"2 PERCEPTOR.RETINGR"}},
          {"porcentaje reducido", base("1000", "7.5", "75"), {}},
          {"porcentaje 12", base("1000", "12", "120"), {"13 PERCEPTOR.PORCRET"}},
          {"porcentaje cero con retención", base("1000", "0", "5"), {"13 PERCEPTOR.PORCRET", "12 PERCEPTOR.RETINGR"}},
          {"base negativa de 2004", negativa(2004, "0"), {}},
          {"base negativa de 2005", negativa(2005, "0"), {"19 PERCEPTOR.BASERET"}},
          {"base negativa sin ejercicio", negativa(0, "0"), {"19 PERCEPTOR.BASERET"}},
          {"base negativa con porcentaje", negativa(2004, "15"), {"14 PERCEPTOR.PORCRET"}},
          {"base cero", base("0", "15", "0"), {"22 PERCEPTOR.BASERET", "10 PERCEPTOR.RETINGR"}},
          {"retención negativa", base("1000", "15", "-10"), {"11 PERCEPTOR.RETINGR", "2 PERCEPTOR.RETINGR"}},
          {"retención negativa pequeña", base("10", "15", "-0.50"), {"11 PERCEPTOR.RETINGR"}},
          {"retención igual a la base", base("2", "15", "2"), {"10 PERCEPTOR.RETINGR"}},
          {"ejercicio 1995", [](auto& r) { Poner(r, "EJERDEV", 1995); }, {}},
          {"ejercicio 2005", [](auto& r) { Poner(r, "EJERDEV", 2005); }, {}},
          {"ejercicio 1994", [](auto& r) { Poner(r, "EJERDEV", 1994); }, {"21 PERCEPTOR.EJERDEV"}},
          {"ejercicio 2006", [](auto& r) { Poner(r, "EJERDEV", 2006); }, {"20 PERCEPTOR.EJERDEV"}},
          {"base sobre el tope de su longitud", base("10000000000000", "15", "1500000000000"),
           {"71 PERCEPTOR.BASERET", "17 PERCEPTOR.BASERET"}},
      },
      &Reglas::Perceptor, [&](const ValoresObjeto& r, const Caso& c, clsListaErrores& l) {
        // The declarant is passed for the NIF comparison. The import flag changes how some
        // findings are reported: a missing province goes on DESC_PROV_PERC from the screen and on
        // CODPROV_PERC in an import, and MODALIDAD 3 gives 1 or 18.
        return val.booValidarPerceptor(r, Declarante(), c.idioma, l, c.importar);
      });
}

TEST_F(Reglas, TextosDeLosErroresEnLosDosIdiomas) {
  ScriptedResponder cajas;
  auto lista = errores_->objCrearListaErrores();
  // The recipient's finding is added before the return's on purpose, so that the order of adding
  // and the order of presentation differ.
  ValoresObjeto p = Perceptor();
  Poner(p, "NIFPERC", "B12345674");
  val.booValidarPerceptor(p, Declarante(), "C", *lista);
  ValoresObjeto d = Declaracion();
  // No amounts but still the answer S, which gives a finding on the return as a whole and not on
  // one field.
  PonerImporte(d, "IMP_RESUMEN_01", "0");
  val.booValidarDeclaracion(d, *lista);
  // An ASSERT, because the items are dereferenced below. Item counts from 1.
  ASSERT_EQ(lista->colErrores().Count(), 2u);
  std::string campo;
  const kelt_errors::clsRegError& nif = *lista->colErrores().Item(1);
  // A finding on a field has two lines, the field's caption and the error, separated by a carriage
  // return, and campo receives the field's internal name. The general finding further down has the
  // error line alone.
  EXPECT_EQ(nif.strMsgBox(*errores_, "C", campo),
            "Campo: NIF del perceptor\rError: El NIF del perceptor no puede ser el del declarante");
  EXPECT_EQ(campo, "NIFPERC");
  EXPECT_EQ(nif.strMsgBox(*errores_, "E", campo),
            "Eremua: Hartzailearen IFZ\rAkatsa: Hartzailearen IFZa ezin da aitorpen-egilearena izan");
  const kelt_errors::clsRegError& general = *lista->colErrores().Item(2);
  EXPECT_EQ(general.strMsgBox(*errores_, "C", campo),
            "Error: Ha indicado que hay retenciones, pero la declaración no tiene importes");
  EXPECT_EQ(general.strMsgBox(*errores_, "E", campo),
            "Akatsa: Atxikipenak daudela adierazi duzu, baina aitorpenak ez du zenbatekorik");
  // Shown in order: the return (object order 3) before the recipient (4).
  EXPECT_EQ(lista->OrdenPresentacion().front(), &general);
  // The first error follows the presentation order too, although the recipient's finding was added
  // earlier.
  EXPECT_EQ(lista->objPrimerError(), &general);
}

TEST_F(Reglas, ConsultasDeListas) {
  const kelt_rules::ListaCodigos& provincias = *listas.Item("PROVINCIAS");
  bool correcta = true;
  std::int32_t cod = 0;
  EXPECT_TRUE(val.booValidarProvincia(provincias, "BIZKAIA", correcta, "E", cod));
  EXPECT_TRUE(correcta);
  EXPECT_EQ(cod, 48);
  // Either language's name, in a run of either language.
  for (const char* idioma : {"C", "E"})
    for (const char* nombre : {"BIZKAIA", "VIZCAYA"}) {
      // Both outputs are set to wrong values before each lookup, so the expectations prove that
      // the call wrote them.
      cod = 0;
      correcta = false;
      EXPECT_TRUE(val.booValidarProvincia(provincias, nombre, correcta, idioma, cod)) << nombre << " " << idioma;
      EXPECT_TRUE(correcta);
      EXPECT_EQ(cod, 48);
    }
  cod = 0;
  // Names are compared with their case: "bizkaia" is not BIZKAIA.
  EXPECT_FALSE(val.booValidarProvincia(provincias, "bizkaia", correcta, "C", cod));
  EXPECT_FALSE(correcta);
  // Only C and E serve as languages here: with X even a name that is in the list is not found.
  EXPECT_FALSE(val.booValidarProvincia(provincias, "VIZCAYA", correcta, "X", cod));
  // Given the province list, the municipality lookup returns the code of the matching row in the
  // same way.
  EXPECT_TRUE(val.booValidarMunicipio(provincias, "GUIPUZCOA", correcta, "C", cod));
  EXPECT_EQ(cod, 20);
  // Codes must run 1..N: with 51 rows coded 1 to 51 and one coded 99, the lookups visit keys up to
  // 52 and fail there, so 99 is never reached.
  kelt_rules::ListaCodigos hueco;
  for (int c : {1, 2, 99}) {
    kelt_rules::FilaCodigo f;
    f.Add(std::to_string(c), "CODIGO");
    f.Add("P" + std::to_string(c), "DES_CAS");
    f.Add("P" + std::to_string(c), "DES_EUS");
    hueco.Add(std::move(f), "K_" + std::to_string(c));
  }
  cod = 0;
  EXPECT_TRUE(val.booValidarProvincia(hueco, "P2", correcta, "C", cod));
  cod = 0;
  // With these three rows the walk finds K_1 and K_2 and stops at K_3, which does not exist, so
  // the row under K_99 is out of reach.
  EXPECT_FALSE(val.booValidarProvincia(hueco, "P99", correcta, "C", cod));
  auto lista = errores_->objCrearListaErrores();
  ValoresObjeto pres = Presentador();
  // The postcode alone starts the address, hence the four missing fields in the expected list. Its
  // prefix 99 does match a row of this list, but one that the walk does not reach, so 68 is
  // expected as well.
  Poner(pres, "COD_POS", "99001");
  kelt_rules::colListas conHueco;
  conHueco.Add(std::move(hueco), "PROVINCIAS");
  ScriptedResponder cajas;
  kelt_rules::clsGesVal180 otra;
  ASSERT_TRUE(otra.booInicializar(dic, conHueco, "PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR", "Titulo"));
  EXPECT_FALSE(otra.booValidarPresentador(pres, "C", *lista));
  EXPECT_EQ(Hallazgos(*lista), (std::vector<std::string>{"66 PRESENTADOR.SIGLAS", "66 PRESENTADOR.VIA",
                                                         "66 PRESENTADOR.DESCPROV", "66 PRESENTADOR.MUNICIPIO",
                                                         "68 PRESENTADOR.COD_POS"}));

  // The abbreviation must match exactly: "cl " differs from CL in its case and its trailing blank,
  // and is refused.
  EXPECT_TRUE(val.booValidarSiglas(*listas.Item("SIGLAS"), "CL"));
  EXPECT_FALSE(val.booValidarSiglas(*listas.Item("SIGLAS"), "cl "));
}

// A name that one language gives one province and the other language another is the province of
// the run's language; a name only one language knows is found in a run of either.
TEST_F(Reglas, UnNombreDeDosProvinciasEsElDeLaLenguaDeLaEjecucion) {
  kelt_rules::ListaCodigos lista;
  // BAT is the Basque name in row 1 and the Spanish name in row 2; the other names appear once.
  for (const auto& [c, cas, eus] : std::vector<std::tuple<int, std::string, std::string>>{
           {1, "UNO", "BAT"}, {2, "BAT", "BI"}, {3, "TRES", "HIRU"}}) {
    kelt_rules::FilaCodigo f;
    f.Add(std::to_string(c), "CODIGO");
    f.Add(cas, "DES_CAS");
    f.Add(eus, "DES_EUS");
    lista.Add(std::move(f), "K_" + std::to_string(c));
  }
  // In C, BAT must give 2 although row 1 already matches in its Basque column: the run's language
  // counts before the order of the rows. In E it gives 1. A codigo of 0 means that the name must
  // not be found, so the expected booleans are derived from it.
  const struct {
    const char* nombre;
    const char* idioma;
    std::int32_t codigo;
  } casos[] = {{"BAT", "C", 2}, {"BAT", "E", 1}, {"UNO", "E", 1}, {"BI", "C", 2},
               {"HIRU", "C", 3}, {"TRES", "E", 3}, {"LAU", "C", 0}, {"LAU", "E", 0}};
  for (const auto& k : casos) {
    bool correcta = false;
    std::int32_t cod = 0;
    EXPECT_EQ(val.booValidarProvincia(lista, k.nombre, correcta, k.idioma, cod), k.codigo != 0)
        << k.nombre << " " << k.idioma;
    EXPECT_EQ(correcta, k.codigo != 0) << k.nombre << " " << k.idioma;
    EXPECT_EQ(cod, k.codigo) << k.nombre << " " << k.idioma;
  }
}

// A list replaced in place (same object, same row count) is read as it now stands, and the
// postcode lookup too.
TEST_F(Reglas, ConsultasLeenLaListaComoEsta) {
  // Builds a list whose keys follow the codes (K_1, K_2 and so on) and whose Basque name is the
  // Spanish one plus " E", so a test can tell which column matched.
  auto hacer = [](const std::vector<std::pair<int, std::string>>& filas) {
    kelt_rules::ListaCodigos l;
    for (const auto& [c, des] : filas) {
      kelt_rules::FilaCodigo f;
      f.Add(std::to_string(c), "CODIGO");
      f.Add(des, "DES_CAS");
      f.Add(des + " E", "DES_EUS");
      l.Add(std::move(f), "K_" + std::to_string(c));
    }
    return l;
  };
  kelt_rules::ListaCodigos lista = hacer({{1, "UNO"}, {2, "DOS"}});
  bool correcta = false;
  std::int32_t cod = 0;
  EXPECT_TRUE(val.booValidarProvincia(lista, "DOS", correcta, "C", cod));
  EXPECT_EQ(cod, 2);
  // The assignment keeps the same object and the same count of two rows, so anything remembered by
  // address and size would still find DOS.
  lista = hacer({{1, "ALFA"}, {2, "BETA"}});
  cod = 0;
  EXPECT_FALSE(val.booValidarProvincia(lista, "DOS", correcta, "C", cod));
  EXPECT_FALSE(correcta);
  cod = 0;
  EXPECT_TRUE(val.booValidarProvincia(lista, "BETA E", correcta, "E", cod));
  EXPECT_EQ(cod, 2);
  // The same count, but row 2 now without its key: the walk fails there.
  lista = hacer({{1, "ALFA"}, {3, "GAMMA"}});
  cod = 0;
  EXPECT_FALSE(val.booValidarProvincia(lista, "GAMMA", correcta, "C", cod));
  // A list gone and another in its place, of the same count.
  {
    // The first list is destroyed before the second is built, so the new one may be given the same
    // address; an answer tied to the address would then be out of date.
    auto otra = std::make_unique<kelt_rules::ListaCodigos>(hacer({{1, "A"}, {2, "B"}}));
    cod = 0;
    EXPECT_TRUE(val.booValidarProvincia(*otra, "B", correcta, "C", cod));
    otra.reset();
    otra = std::make_unique<kelt_rules::ListaCodigos>(hacer({{1, "C"}, {2, "D"}}));
    cod = 0;
    EXPECT_TRUE(val.booValidarProvincia(*otra, "D", correcta, "C", cod));
    EXPECT_EQ(cod, 2);
  }
  // The postcode lookup reads the codes as they now stand.
  kelt_rules::colListas listas2;
  // A separate set of lists and a separate validator, since the rows are replaced while the
  // validator is in use.
  listas2.Add(hacer({{1, "UNO"}, {2, "DOS"}}), "PROVINCIAS");
  kelt_rules::clsGesVal180 otra;
  ScriptedResponder cajas;
  ASSERT_TRUE(otra.booInicializar(dic, listas2, "PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR", "Titulo"));
  // Returns the findings for a presenter with just this postcode. The missing address fields are
  // reported too, which is why the checks below count code 68 instead of comparing whole lists.
  auto conPostal = [&](const std::string& cp) {
    auto l = errores_->objCrearListaErrores();
    ValoresObjeto pres = Presentador();
    Poner(pres, "COD_POS", cp);
    otra.booValidarPresentador(pres, "C", *l);
    return Hallazgos(*l);
  };
  // Prefix 02 matches row 2 here. After the replacement the rows are 1 and 3, the same number, and
  // the same postcode must now give 68.
  const std::vector<std::string> sin68 = conPostal("02001");
  *listas2.Item("PROVINCIAS") = hacer({{1, "UNO"}, {3, "TRES"}});
  std::vector<std::string> ahora = conPostal("02001");
  EXPECT_EQ(std::count(sin68.begin(), sin68.end(), "68 PRESENTADOR.COD_POS"), 0);
  EXPECT_EQ(std::count(ahora.begin(), ahora.end(), "68 PRESENTADOR.COD_POS"), 1);
  // Rows found by their keys whatever the order they were added in, with keys of any case, and
  // columns in any order.
  kelt_rules::ListaCodigos desordenada = hacer({{3, "TRES"}, {1, "UNO"}, {2, "DOS"}});
  for (const auto& [des, codigo] : std::vector<std::pair<std::string, std::int32_t>>{{"UNO", 1}, {"DOS", 2}, {"TRES", 3}}) {
    cod = 0;
    EXPECT_TRUE(val.booValidarProvincia(desordenada, des, correcta, "C", cod)) << des;
    EXPECT_EQ(cod, codigo) << des;
  }
  kelt_rules::ListaCodigos minusculas;
  for (int c : {1, 2}) {
    kelt_rules::FilaCodigo f;
    f.Add("P" + std::to_string(c), "des_cas");
    f.Add("P" + std::to_string(c) + " E", "DES_EUS");
    // The code is ten times the row number, so getting 20 for P2 proves that it comes from the
    // CODIGO column and not from the row's key.
    f.Add(std::to_string(c * 10), "Codigo");
    minusculas.Add(std::move(f), "k_" + std::to_string(c));
  }
  cod = 0;
  EXPECT_TRUE(val.booValidarProvincia(minusculas, "P2", correcta, "C", cod));
  EXPECT_EQ(cod, 20);
  cod = 0;
  EXPECT_TRUE(val.booValidarProvincia(minusculas, "P1 E", correcta, "E", cod));
  EXPECT_EQ(cod, 10);
}

// A recipient's amounts are read once in its check: the same record changed between checks or
// given to the public rules after a change, a missing amount (whose every read shows
// its box) and an amount the NIF rule stops before each get what the record holds then.
TEST_F(Reglas, ImportesDeCadaComprobacion) {
  // Uses a new error list for each call, so the result belongs to that check alone.
  auto hallazgos = [&](const ValoresObjeto& r) {
    auto l = errores_->objCrearListaErrores();
    val.booValidarPerceptor(r, Declarante(), "C", *l);
    return Hallazgos(*l);
  };
  ScriptedResponder cajas;
  ValoresObjeto r = Perceptor();
  EXPECT_EQ(hallazgos(r), std::vector<std::string>{});
  PonerImporte(r, "BASERET", "0"), PonerImporte(r, "RETINGR", "0");
  EXPECT_EQ(hallazgos(r), (std::vector<std::string>{"22 PERCEPTOR.BASERET", "10 PERCEPTOR.RETINGR"}));
  // 12 % of 1000 is 120, so the withholding agrees with the base and the percentage itself is the
  // one thing left to report.
  PonerImporte(r, "BASERET", "1000"), PonerImporte(r, "PORCRET", "12"), PonerImporte(r, "RETINGR", "120");
  EXPECT_EQ(hallazgos(r), std::vector<std::string>{"13 PERCEPTOR.PORCRET"});

  // The public rules, given the record just checked after a change, read it as it is now.
  PonerImporte(r, "PORCRET", "15"), PonerImporte(r, "RETINGR", "153.01");
  auto l = errores_->objCrearListaErrores();
  EXPECT_FALSE(val.booValidarRetencEIngr(r, *l));
  EXPECT_TRUE(val.booValidarPorcRetencion(r, *l));
  EXPECT_EQ(Hallazgos(*l), std::vector<std::string>{"2 PERCEPTOR.RETINGR"});
  EXPECT_TRUE(cajas.calls().empty());

  // Without BASERET the amount cap, base, percentage, withholding and accrual-year rules each
  // read it and each read shows the dictionary's box; the base counts as 0.
  ValoresObjeto sinBase = Perceptor();
  sinBase.Remove("BASERET");
  EXPECT_EQ(hallazgos(sinBase), (std::vector<std::string>{"22 PERCEPTOR.BASERET", "10 PERCEPTOR.RETINGR"}));
  // Five boxes, one for each rule named above; sharing one read among the rules would show fewer.
  EXPECT_EQ(prueba::Titulos(cajas), std::vector<std::string>(5, "Recuperar Valor"));
  // Emptied so that the last expectation of the test speaks for the calls after this point.
  cajas.clear();
  // An invalid NIF ends the check after the caps; the next record's amounts are its own.
  ValoresObjeto malNif = Perceptor();
  // A base of 0 would add 22 and 10, as seen earlier, if the amount rules still ran after the NIF.
  Poner(malNif, "NIFPERC", "1234"), PonerImporte(malNif, "BASERET", "0");
  EXPECT_EQ(hallazgos(malNif), std::vector<std::string>{"2 PERCEPTOR.NIFPERC"});
  EXPECT_EQ(hallazgos(Perceptor()), std::vector<std::string>{});
  EXPECT_TRUE(cajas.calls().empty());
}

// What the rules keep of an object's properties belongs to the dictionary they read through and
// to that object: another dictionary (given either way) and other objects in turn get their own.
TEST_F(Reglas, PropiedadesDeCadaDiccionarioYObjeto) {
  // The test dictionary with BASERET five long (cap 999.99) and COD_REPRESENTADO mandatory.
  class Corto final : public kelt_rules::IGestorObjetos {
   public:
    // Keeps a reference and passes calls on to the wrapped dictionary, apart from the answers it
    // changes for COD_REPRESENTADO and BASERET, so it must not outlive it.
    explicit Corto(const prueba::DiccionarioPrueba& d) : d_(d) {}
    bool RecuperarValor(std::string_view o, std::string_view p, std::string& v, const ValoresObjeto& r) const override {
      return d_.RecuperarValor(o, p, v, r);
    }
    bool RecuperarValor(std::string_view o, std::string_view p, std::int32_t& v, const ValoresObjeto& r) const override {
      return d_.RecuperarValor(o, p, v, r);
    }
    bool RecuperarValor(std::string_view o, std::string_view p, Currency& v, const ValoresObjeto& r) const override {
      return d_.RecuperarValor(o, p, v, r);
    }
    void ObtenerListaPropiedades(std::string_view o, kelt_rules::ListaTextos& l) const override {
      d_.ObtenerListaPropiedades(o, l);
    }
    bool booErrorDatoObligatorio(std::string_view o, std::string_view p, const ValoresObjeto& r) const override {
      if (p == "COD_REPRESENTADO") {
        // Starts empty, and a value of blanks is trimmed to nothing, so both count as missing.
        std::string v;
        d_.RecuperarValor(o, p, v, r);
        return relva::sys::Trim(v).empty();
      }
      return d_.booErrorDatoObligatorio(o, p, r);
    }
    bool booObligatorio(std::string_view o, std::string_view p) const override {
      // Must agree with booErrorDatoObligatorio above: this one says whether the field is
      // mandatory, the other whether the record fails to provide it.
      return p == "COD_REPRESENTADO" || d_.booObligatorio(o, p);
    }
    std::string strTipoDato(std::string_view o, std::string_view p) const override { return d_.strTipoDato(o, p); }
    std::int32_t lngNumero(std::string_view o, std::string_view p) const override {
      // The base record's 1000 is just over the resulting cap of 999.99, so the shorter length
      // shows up as finding 71.
      return p == "BASERET" ? 5 : d_.lngNumero(o, p);
    }

   private:
    const prueba::DiccionarioPrueba& d_;
  } corto(dic);

  ValoresObjeto perc = Perceptor();
  Poner(perc, "COD_REPRESENTADO", "");  // not "0": the represented person's name and province
  Poner(perc, "NOMBRE_REPRESENTADO", "PEREZ RUIZ LUIS"), Poner(perc, "DESC_PROV_REP", "ALAVA");
  Poner(perc, "CODPROV_REP", 1);
  ValoresObjeto decl = Declarante();
  // This amount would break the cap of 999.99 as well. That the declarant gives no finding under
  // the short dictionary proves that a length learnt for the recipient is not applied to it.
  PonerImporte(decl, "IMP_BASE", "1000");
  auto perceptor = [&] {
    auto l = errores_->objCrearListaErrores();
    val.booValidarPerceptor(perc, Declarante(), "C", *l);
    return Hallazgos(*l);
  };
  auto declarante = [&] {
    auto l = errores_->objCrearListaErrores();
    val.booValidarDeclarante(decl, "C", *l);
    return Hallazgos(*l);
  };
  const std::vector<std::string> nada, cortoPerc{"1 PERCEPTOR.COD_REPRESENTADO", "71 PERCEPTOR.BASERET"};
  ScriptedResponder cajas;
  // The second round starts after the short dictionary has been used, so properties kept from it
  // would show up in the first expectations.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    SCOPED_TRACE(vuelta);
    EXPECT_EQ(perceptor(), nada);
    EXPECT_EQ(declarante(), nada);
    // Changes the dictionary alone; further down the same change is made through booInicializar,
    // and both ways must drop what was kept from the previous one.
    val.goGestorObjetos(corto);
    EXPECT_EQ(perceptor(), cortoPerc);
    // Checked between two recipients, so that going from one object to the other and back is
    // covered as well.
    EXPECT_EQ(declarante(), nada);
    EXPECT_EQ(perceptor(), cortoPerc);
    ASSERT_TRUE(val.booInicializar(dic, listas, "PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR", "Titulo"));
    EXPECT_EQ(perceptor(), nada);
    ASSERT_TRUE(val.booInicializar(corto, listas, "PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR", "Titulo"));
    EXPECT_EQ(perceptor(), cortoPerc);
    // Puts the fixture's dictionary back for the next round, and also because corto is local to
    // this test while val is destroyed after it.
    val.goGestorObjetos(dic);
  }
  EXPECT_TRUE(cajas.calls().empty());
}

// A run opens a batch: each province name is looked up once, with the same answers as without
// it, in either language and for either list; once closed, the list is read as it stands again.
TEST_F(Reglas, ProvinciasDeUnLote) {
  // The flag chooses which province is tested: the recipient's own or the represented person's,
  // which needs the code, a name and a province number beside it.
  auto hallazgos = [&](const char* provincia, const char* idioma, bool representado = false) {
    ValoresObjeto r = Perceptor();
    if (representado) {
      Poner(r, "COD_REPRESENTADO", "1"), Poner(r, "NOMBRE_REPRESENTADO", "PEREZ RUIZ LUIS");
      Poner(r, "DESC_PROV_REP", provincia), Poner(r, "CODPROV_REP", 48);
    } else {
      Poner(r, "DESC_PROV_PERC", provincia);
    }
    auto l = errores_->objCrearListaErrores();
    val.booValidarPerceptor(r, Declarante(), idioma, *l);
    return Hallazgos(*l);
  };
  const std::vector<std::string> nada, desconocida{"2 PERCEPTOR.CODPROV_PERC"};
  // One question to ask within a batch. The list mixes names that differ only in case or in a
  // trailing blank, such as ALAVA, "alava" and "ALAVA ", so a remembered answer must not serve a
  // similar name.
  struct Pregunta {
    const char* provincia;
    const char* idioma;
    bool representado;
    std::vector<std::string> esperado;
  };
  // Names compare exactly, in either language's column; the last row (52) is found too.
  const std::vector<Pregunta> preguntas{
      {"ALAVA", "C", false, nada},          {"ARABA", "E", false, nada},
      {"ARABA", "C", false, nada},          {"alava", "C", false, desconocida},
      {"VIZCAYA", "C", true, nada},         {"MARTE", "C", false, desconocida},
      {"PROVINCIA 52", "C", false, nada},   {"PROBINTZIA 52", "E", false, nada},
      {"ALAVA", "E", false, nada},          {"ALAVA ", "C", false, desconocida},
      {"BIZKAIA", "C", true, nada},         {"araba", "E", false, desconocida},
  };
  ScriptedResponder cajas;
  val.AbrirLote();
  // The second pass repeats names that the batch has already looked up, unknown ones included, and
  // must get the same answers.
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const Pregunta& p : preguntas)
      EXPECT_EQ(hallazgos(p.provincia, p.idioma, p.representado), p.esperado)
          << p.provincia << " " << p.idioma << " vuelta " << vuelta;
  val.CerrarLote();
  // Closed: a list changed in place is read as it now stands.
  kelt_rules::ListaCodigos& provincias = *listas.Item("PROVINCIAS");
  // A copy taken before the edit, used later to put the list back. The list is changed only while
  // no batch is open.
  kelt_rules::ListaCodigos antes = provincias;
  // Alters the Spanish name of row 1 inside the validator's own list, without passing the list to
  // it again.
  provincias.Item("K_1")->Item("DES_CAS")->assign("ÁLAVA");
  EXPECT_EQ(hallazgos("ALAVA", "C"), desconocida);
  EXPECT_EQ(hallazgos("ÁLAVA", "C"), nada);
  // A batch opened again forgets what the earlier one found.
  val.AbrirLote();
  EXPECT_EQ(hallazgos("ÁLAVA", "C"), nada);
  val.CerrarLote();
  provincias = antes;
  // The previous batch found ÁLAVA and the list has since been restored, so an answer carried over
  // would wrongly accept it here.
  val.AbrirLote();
  EXPECT_EQ(hallazgos("ÁLAVA", "C"), desconocida);
  EXPECT_EQ(hallazgos("ALAVA", "C"), nada);
  val.CerrarLote();
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(Reglas, ComprobacionAgrupada) {
  ScriptedResponder cajas;
  kelt_rules::colObjetos datos;
  datos.Add(Declarante(), "DECLARANTE");
  datos.Add(Declaracion(), "DEC_180");
  kelt_rules::colGruposValidacion grupos;
  EXPECT_TRUE(val.booValidarModelo180(datos, grupos, "C", *errores_));
  // Title, declarant and return. The collection holds no recipients, which is accepted.
  ASSERT_EQ(grupos.Count(), 3u);
  EXPECT_EQ(grupos.Item("Titulo")->strTitulo, "180");
  EXPECT_EQ(grupos.Item("Titulo")->strTexto, "CONSTRUCCIONES ABC SL");
  EXPECT_EQ(grupos.Item("DECLARANTE")->strTitulo, "");

  val.AgregarMsg("Modelo ", "K_1");
  // Differs from the first key only in case, so it counts as a duplicate: one box is shown and the
  // first text stays, as "Modelo 180" confirms below.
  val.AgregarMsg("Otro", "k_1");
  val.AgregarMsg("Declarante: ", "K_3");
  EXPECT_EQ(prueba::Titulos(cajas), std::vector<std::string>{"Agregar mensaje al Gestor de Validaciones"});
  datos.Item("DECLARANTE")->Remove("NIF");
  // The letter does not fit the number, so the NIF is not valid. It is now a personal one, but the
  // declarant's name has three words, so no name finding joins it and the group holds one error.
  datos.Item("DECLARANTE")->Add(Variant(std::string("12345678A")), "NIF");
  cajas.clear();
  // The same group collection is passed again. Its count goes from 3 to 2, so the call rebuilds it
  // and does not add to the earlier groups.
  EXPECT_FALSE(val.booValidarModelo180(datos, grupos, "C", *errores_));
  ASSERT_EQ(grupos.Count(), 2u);  // no return group after a declarant finding
  // The message stored under K_1 goes in front of the "180" seen before, and the one under K_3
  // becomes the declarant's title.
  EXPECT_EQ(grupos.Item("Titulo")->strTitulo, "Modelo 180");
  EXPECT_EQ(grupos.Item("DECLARANTE")->strTitulo, "Declarante: ");
  EXPECT_EQ(grupos.Item("DECLARANTE")->colErrores->colErrores().Count(), 1u);
  val.VaciarMsg();
  // The second call finds nothing left to clear and must not show a box either.
  val.VaciarMsg();
  EXPECT_TRUE(cajas.calls().empty());
}

// Every code the rules add is defined in the delivered definitions database, with texts in
// both languages and a valid grade; the objects they name are in its object master.
TEST(DefinicionesInstaladas, CodigosDeLasReglas) {
  relva::db::Database bd;
  ASSERT_TRUE(bd.open(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", false, true));
  // Kept by hand: a rule that starts to use a new code needs it added here, or its definition goes
  // unchecked.
  for (int codigo : {1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 30, 31, 32, 66, 68, 71, 72, 73, 74}) {
    relva::db::Recordset rs;
    ASSERT_TRUE(bd.openRecordset("SELECT TXT_CAS, TXT_EUS, TIPO FROM LISTA_ERRORES WHERE CODIGO = ?", rs, {codigo}));
    // Exactly one row, so a duplicated code fails as well as a missing one. It is an ASSERT
    // because the fields are read next, and the first bad code therefore ends the test.
    ASSERT_EQ(rs.recordCount(), 1) << codigo;
    EXPECT_NE(rs.field(0).text(), "") << codigo;
    EXPECT_NE(rs.field(1).text(), "") << codigo;
    // Catches a definition whose second text is just a copy of the first.
    EXPECT_NE(rs.field(0).text(), rs.field(1).text()) << codigo;
    EXPECT_EQ(rs.field(2).text(), "GRAVE") << codigo;
  }
  for (const char* objeto : {"PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR"}) {
    relva::db::Recordset rs;
    ASSERT_TRUE(bd.openRecordset("SELECT DES_CAS, DES_EUS FROM MAESTRO_OBJETOS WHERE OBJETO = ?", rs, {objeto}));
    // An EXPECT, so one absent or repeated object does not keep the others from being checked.
    EXPECT_EQ(rs.recordCount(), 1) << objeto;
  }
}

}  // namespace
