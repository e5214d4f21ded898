// The return's record controller: its values in the declarant's row, the year and the total, the
// validation of the form-115 answer, the recipient listing and clearing a return.
#include <gtest/gtest.h>

#include "entorno.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"

using namespace prueba;
using relva::clsDeclaracion;
using relva::forms::ScriptedResponder;

namespace {

// Four persons, of whom two are declarants. 87654321X and 22222222J have only a person row, so
// they can serve as recipients or as a NIF without a return, and the second declarant, 11111111H,
// shows whether a write or a listing reaches beyond the one asked for.
class Declaraciones : public ::testing::Test {
 protected:
  void SetUp() override {
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARANA ETXEBERRIA, JON'), "
           "('87654321X', 'ZUBIA, ANE'), ('11111111H', 'ALDAI, UNAI'), ('22222222J', 'MENDI, LUR')",
           "INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES ('12345678Z', 'R'), ('11111111H', 'R')"});
  }
  kelt_objects::ValoresObjeto Declarante(const char* nif = "12345678Z") { return Registro("DECLARANTE", {{"NIF", nif}}); }
  Entorno e;
};

TEST_F(Declaraciones, TheTotalIsTheExactSumOfTheTwelveAmountsAndTheYear2005) {
  // Both values are wrong on purpose: the calculation must replace the year 2004 and the total 99,
  // not keep or add to them. With none of the twelve amounts set the total is 0.00, not empty.
  kelt_objects::ValoresObjeto vacia = Registro("DEC_180", {{"EJERCICIO", "#2004"}, {"IMP_RESUMEN_TOTAL", "$99"}});
  clsDeclaracion().Calcular(vacia);
  EXPECT_EQ(Valor(vacia, "EJERCICIO"), "2005");
  EXPECT_EQ(Valor(vacia, "IMP_RESUMEN_TOTAL"), "0.00");

  std::vector<std::pair<std::string, std::string>> v;
  // The amounts use all four decimals of Currency, mix signs and put 100000 beside 0.0001, so
  // rounding to cents at any step would show. Before the last one they add up to 101022.9581, and
  // taking off 250.25 gives 100772.7081.
  const char* importes[] = {"0.0001", "1000.1234", "-0.0002", "12.5", "0", "3.3333",
                            "0.0001", "7", "0.0005", "100000", "0.0009", "-250.25"};
  for (int i = 0; i < 12; ++i) {
    char p[20];
    // The two-digit padding matters: the properties run from IMP_RESUMEN_01 to IMP_RESUMEN_12.
    std::snprintf(p, sizeof p, "IMP_RESUMEN_%02d", i + 1);
    v.emplace_back(p, std::string("$") + importes[i]);
  }
  kelt_objects::ValoresObjeto r = Registro("DEC_180", v);
  clsDeclaracion().Calcular(r);
  EXPECT_EQ(r.Item("IMP_RESUMEN_TOTAL")->Get<relva::sys::Currency>()->ToText(4), "100772.7081");
}

TEST_F(Declaraciones, AReturnIsStoredInItsDeclarantsRowAndLoadsBack) {
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto r = Registro(
      "DEC_180", {{"IMP_RESUMEN_03", "$1500.25"}, {"IMP_RESUMEN_12", "$10"}, {"RETEN_115", "N"}, {"ACCESO", "S"}});
  clsDeclaracion().Calcular(r);
  kelt_objects::colObjetos set = Conjunto({{"DEC_180", r}, {"DECLARANTE", Declarante()}});
  // Saved as already stored, so the declarant's existing row is updated. The total comes from the
  // earlier calculation, 1500.25 + 10 = 1510.25; a month without an amount stays NULL instead of
  // becoming 0, and the other declarant's row keeps its NULLs.
  ASSERT_TRUE(clsDeclaracion().booMEM_BAS(set, false, "C")) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NIF, EJERCICIO, IMP_RESUMEN_01, IMP_RESUMEN_03, IMP_RESUMEN_12, IMP_RESUMEN_TOTAL, "
                    "RETEN_115, ACCESO FROM DECLARANTE ORDER BY NIF"),
            "11111111H|NULL|NULL|NULL|NULL|NULL|NULL|NULL\n12345678Z|2005|NULL|1500.25|10|1510.25|N|S");

  kelt_objects::ValoresObjeto decl = Declarante(), leida;
  ASSERT_TRUE(clsDeclaracion().booBAS_MEM(leida, decl)) << Cajas(cajas);
  EXPECT_EQ(Valor(decl, "NIF"), "12345678Z");  // the declarant's record is given back
  for (const char* p : {"EJERCICIO", "IMP_RESUMEN_01", "IMP_RESUMEN_03", "IMP_RESUMEN_12", "IMP_RESUMEN_TOTAL",
                        "RETEN_115", "ACCESO"})
    EXPECT_EQ(Valor(leida, p), Valor(r, p)) << p;
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declaraciones, ANewReturnCannotBeStoredAndAMissingDeclarantLoadsNothing) {
  ScriptedResponder cajas;
  kelt_objects::colObjetos set =
      Conjunto({{"DEC_180", Registro("DEC_180", {{"IMP_RESUMEN_01", "$5"}})}, {"DECLARANTE", Declarante()}});
  std::string antes = e.Filas("SELECT * FROM DECLARANTE");
  // A return has no row of its own, only columns in its declarant's, so saving it as new is
  // refused with one message even though the declarant exists. The dump of the whole table proves
  // that nothing was written.
  EXPECT_FALSE(clsDeclaracion().booMEM_BAS(set, true, "C"));
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "(Declaración) MEM->BAS");
  EXPECT_EQ(e.Filas("SELECT * FROM DECLARANTE"), antes);

  cajas.clear();
  kelt_objects::ValoresObjeto otro = Declarante("87654321X"), r;
  // This NIF belongs to a person without a declarant row. The load fails without a message and
  // leaves the record with its default values, which is why RETEN_115 is compared with that of a
  // freshly made record.
  EXPECT_FALSE(clsDeclaracion().booBAS_MEM(r, otro));
  EXPECT_EQ(Valor(r, "RETEN_115"), Valor(Registro("DEC_180"), "RETEN_115"));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declaraciones, TheAnswerOnForm115IsCheckedAgainstTheAmounts) {
  // With an amount of 0 only "N" passes; with 10 only "N" fails. The same answer can therefore be
  // right or wrong depending on the total, which is calculated before each validation.
  struct Caso {
    const char* importe;
    const char* respuesta;
    bool valida;
    const char* propiedad;  // of the first error; "" for an error on the return as a whole
  } casos[] = {{"0", "_", false, "RETEN_115"}, {"0", "S", false, ""},  {"0", "N", true, ""},
               {"10", "N", false, "RETEN_115"}, {"10", "S", true, ""}, {"10", "_", true, ""}};
  for (const Caso& c : casos) {
    kelt_objects::ValoresObjeto r =
        Registro("DEC_180", {{"IMP_RESUMEN_06", std::string("$") + c.importe}, {"RETEN_115", c.respuesta}});
    clsDeclaracion().Calcular(r);
    kelt_objects::colObjetos set = Conjunto({{"DEC_180", r}});
    ScriptedResponder cajas;
    // A new string for each case, so nothing is left over from the one before. An empty name fits
    // both a valid return and an error on the return as a whole; the result and the number of
    // messages tell them apart.
    std::string prop;
    EXPECT_EQ(clsDeclaracion().booVALIDAR(set, prop, "E"), c.valida) << c.importe << " " << c.respuesta;
    EXPECT_EQ(prop, c.propiedad) << c.importe << " " << c.respuesta;
    EXPECT_EQ(cajas.calls().size(), c.valida ? 0u : 1u) << Cajas(cajas);
  }
}

TEST_F(Declaraciones, TheRecipientsOfADeclarantComeOrderedByNameWithFourTexts) {
  e.Sql({"INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO) VALUES "
         "('12345678Z', '87654321X', 0, 5, NULL), ('12345678Z', '87654321X', 1, 3, 'BERRIO, GORKA'), "
         "('12345678Z', '22222222J', 0, 4, NULL), ('11111111H', '22222222J', 0, 2, NULL)"});
  ScriptedResponder cajas;
  kelt_objects::Filas filas;
  // The list starts with a row in it to show that the call replaces the contents instead of
  // appending. The second call empties it again and still succeeds, because having no recipients
  // is not an error.
  filas.Add(kelt_objects::Fila());
  ASSERT_TRUE(clsDeclaracion().booObtenerPerceptores("12345678Z", filas));
  std::string s;
  for (const auto& f : filas) {
    ASSERT_EQ(f.Count(), 4u);
    for (const std::string& t : f) s += t + "|";
    s += "\n";
  }
  // Each row holds NIF, code, number and name. The name is the represented person's where there is
  // one, so 87654321X appears once as BERRIO and once as ZUBIA, and it is this name that sorts.
  // The recipient of 11111111H is left out.
  EXPECT_EQ(s, "87654321X|1|3|BERRIO, GORKA|\n22222222J|0|4|MENDI, LUR|\n87654321X|0|5|ZUBIA, ANE|\n");
  ASSERT_TRUE(clsDeclaracion().booObtenerPerceptores("87654321X", filas));
  EXPECT_EQ(filas.Count(), 0u);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Declaraciones, ClearingAReturnKeepsItsDeclarantAndRecipients) {
  e.Sql({"UPDATE DECLARANTE SET EJERCICIO = 2005, IMP_RESUMEN_01 = 10, IMP_RESUMEN_TOTAL = 10, RETEN_115 = 'S', "
         "ACCESO = 'S', FECHA = '2006-01-31' WHERE NIF = '12345678Z'",
         "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION) VALUES "
         "('12345678Z', '87654321X', 0, 2)"});
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto decl = Declarante(), r;
  ASSERT_TRUE(clsDeclaracion().booBAS_MEM(r, decl));
  // Clearing sets the return's columns to NULL in place. The row itself stays, with its contact
  // type and its FECHA, and so does the recipient that hangs from it.
  ASSERT_TRUE(clsDeclaracion().booELIMINAR(r, decl, "C")) << Cajas(cajas);
  EXPECT_EQ(e.Filas("SELECT NIF, TIPO_CONTACTO, EJERCICIO, IMP_RESUMEN_01, IMP_RESUMEN_TOTAL, RETEN_115, ACCESO, FECHA "
                    "FROM DECLARANTE WHERE NIF = '12345678Z'"),
            "12345678Z|R|NULL|NULL|NULL|NULL|NULL|2006-01-31");
  EXPECT_EQ(e.Filas("SELECT COUNT(*) FROM PERCEPTOR"), "1");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

}  // namespace
