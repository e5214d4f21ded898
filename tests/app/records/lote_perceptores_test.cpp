// The recipients' loader: a declarant's recipients come in the order of its recipient list (by
// name as the Spanish collation sorts it, then by number), each loaded with what was saved for
// it, alone or with the others, and each one's record of type 2 holds its values in the fields of
// the record's layout.
#include <gtest/gtest.h>

#include "entorno.h"
#include "kelt_objects/gestor_objetos.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"

using namespace prueba;
using relva::forms::ScriptedResponder;

namespace {

struct Perceptor {
  std::string nif, nombre, base = "1000.00", porcentaje = "15";
  int provincia = 48, modalidad = 1, ejerdev = 2005;
  std::string representado = {};
  int provinciaRepresentado = 20;
};

// What a loaded recipient holds: its identity, its person's name and province, its own values,
// and the amount withheld the save computed (base x percentage / 100, to the cent).
struct Esperado {
  std::string nif, codigo, numero, nombre, codProv, descProv, representado, codProvRep, descProvRep, modalidad, base,
      porcentaje, retencion, ejerdev;
};

std::vector<std::pair<std::string, std::string>> Valores(const kelt_objects::ValoresObjeto& r) {
  std::vector<std::pair<std::string, std::string>> v;
  for (const char* p : {"NIFPERC", "COD_REPRESENTADO", "NUM_PERCEPCION", "NOMBRE_PERCEPTOR", "CODPROV_PERC",
                        "DESC_PROV_PERC", "NOMBRE_REPRESENTADO", "CODPROV_REP", "DESC_PROV_REP", "MODALIDAD", "BASERET",
                        "PORCRET", "RETINGR", "EJERDEV"})
    v.emplace_back(p, Valor(r, p));
  return v;
}

std::vector<std::pair<std::string, std::string>> Valores(const Esperado& e) {
  return {{"NIFPERC", e.nif},
          {"COD_REPRESENTADO", e.codigo},
          {"NUM_PERCEPCION", e.numero},
          {"NOMBRE_PERCEPTOR", e.nombre},
          {"CODPROV_PERC", e.codProv},
          {"DESC_PROV_PERC", e.descProv},
          {"NOMBRE_REPRESENTADO", e.representado},
          {"CODPROV_REP", e.codProvRep},
          {"DESC_PROV_REP", e.descProvRep},
          {"MODALIDAD", e.modalidad},
          {"BASERET", e.base},
          {"PORCRET", e.porcentaje},
          {"RETINGR", e.retencion},
          {"EJERDEV", e.ejerdev}};
}

class Lote : public ::testing::Test {
 protected:
  void SetUp() override {
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B01000001', 'CONSTRUCCIONES PEÑA SL')",
           "INSERT INTO DECLARANTE (NIF) VALUES ('B01000001')"});
  }
  // Stored through the controller as a user saves it.
  void Guardar(const Perceptor& p) {
    std::vector<std::pair<std::string, std::string>> v = {
        {"NIFPERC", p.nif},
        {"NOMBRE_PERCEPTOR", p.nombre},
        {"COD_REPRESENTADO", p.representado.empty() ? "0" : "1"},
        {"NUM_PERCEPCION", "#1"},
        {"CODPROV_PERC", "#" + std::to_string(p.provincia)},
        {"DESC_PROV_PERC", p.provincia == 48 ? "BIZKAIA" : "ALAVA"},
        {"MODALIDAD", "#" + std::to_string(p.modalidad)},
        {"BASERET", "$" + p.base},
        {"PORCRET", "$" + p.porcentaje},
        {"EJERDEV", "#" + std::to_string(p.ejerdev)}};
    if (!p.representado.empty()) {
      v.push_back({"NOMBRE_REPRESENTADO", p.representado});
      v.push_back({"CODPROV_REP", "#" + std::to_string(p.provinciaRepresentado)});
      v.push_back({"DESC_PROV_REP", "OLDANEA"});
    }
    kelt_objects::colObjetos set =
        Conjunto({{"PERCEPTOR", Registro("PERCEPTOR", v)}, {"DECLARANTE", Registro("DECLARANTE", {{"NIF", kNif}})}});
    ASSERT_TRUE(relva::clsPerceptor().booCalcular(*set.Item("PERCEPTOR"), "C"));
    ASSERT_TRUE(relva::clsPerceptor().booMEM_BAS(set, true, "C")) << p.nif;
  }
  static constexpr const char* kNif = "B01000001";
  Entorno e;
};

}  // namespace

TEST_F(Lote, ADeclarantsRecipientsComeInTheListsOrderEachWithWhatWasSavedForIt) {
  // Persons with a represented person or two, a negative base, names that sort by the Spanish
  // rules (Ñ after N, accents as their letters, case ignored), one person with two payments and
  // other persons of one name whose NIFs sort before that one's while their numbers come after.
  // They are numbered from 2 in the order they are saved.
  for (const Perceptor& p : std::vector<Perceptor>{
           {"30000001H", "GARCIA LOPEZ JUAN", "12000.00"},                                          // 2
           {"30000002L", "ARANA URIARTE MIREN", "-100.50", "0", 48, 1, 2004},                       // 3
           {"30000003C", "ZUBIRI ETXEBERRIA JON", "2500.25", "7.5", 20, 2, 2005, "ZUBIRI ALONSO ANE"},  // 4
           {"30000003C", "ZUBIRI ETXEBERRIA JON", "2500.25", "7.5", 20, 2, 2005, "ZUBIRI ALONSO IKER", 1},  // 5
           {"30000004K", "IBAÑEZ MUÑOZ NEREA", "0.01", "15", 1, 1, 2003},                           // 6
           {"30000005E", "ÑANDU PEREZ ANA", "300.00"},                                              // 7
           {"30000006T", "NUÑEZ ABAD LUIS", "400.00"},                                              // 8
           {"30000007R", "NUNEZ ABAD LUIS", "500.00"},                                              // 9
           {"30000008W", "ÁBALOS RUIZ EVA", "600.00"},                                              // 10
           {"30000001H", "GARCIA LOPEZ JUAN", "700.00"},                                            // 11
           {"20000001F", "garcia lopez juan", "800.00"},                                            // 12
           {"10000001G", "GARCIA LOPEZ JUAN", "900.00"}})                                           // 13
    Guardar(p);
  const std::vector<Esperado> esperados = {
      {"30000008W", "0", "10", "ÁBALOS RUIZ EVA", "48", "BIZKAIA", "", "0", "", "1", "600.00", "15.00", "90.00", "2005"},
      {"30000002L", "0", "3", "ARANA URIARTE MIREN", "48", "BIZKAIA", "", "0", "", "1", "-100.50", "0.00", "0.00",
       "2004"},
      {"30000001H", "0", "2", "GARCIA LOPEZ JUAN", "48", "BIZKAIA", "", "0", "", "1", "12000.00", "15.00", "1800.00",
       "2005"},
      {"30000001H", "0", "11", "GARCIA LOPEZ JUAN", "48", "BIZKAIA", "", "0", "", "1", "700.00", "15.00", "105.00",
       "2005"},
      {"20000001F", "0", "12", "garcia lopez juan", "48", "BIZKAIA", "", "0", "", "1", "800.00", "15.00", "120.00",
       "2005"},
      {"10000001G", "0", "13", "GARCIA LOPEZ JUAN", "48", "BIZKAIA", "", "0", "", "1", "900.00", "15.00", "135.00",
       "2005"},
      {"30000004K", "0", "6", "IBAÑEZ MUÑOZ NEREA", "1", "ALAVA", "", "0", "", "1", "0.01", "15.00", "0.00", "2003"},
      {"30000007R", "0", "9", "NUNEZ ABAD LUIS", "48", "BIZKAIA", "", "0", "", "1", "500.00", "15.00", "75.00", "2005"},
      {"30000006T", "0", "8", "NUÑEZ ABAD LUIS", "48", "BIZKAIA", "", "0", "", "1", "400.00", "15.00", "60.00", "2005"},
      {"30000005E", "0", "7", "ÑANDU PEREZ ANA", "48", "BIZKAIA", "", "0", "", "1", "300.00", "15.00", "45.00", "2005"},
      {"30000003C", "1", "4", "ZUBIRI ETXEBERRIA JON", "20", "ALAVA", "ZUBIRI ALONSO ANE", "20", "OLDANEA", "2",
       "2500.25", "7.50", "187.52", "2005"},
      {"30000003C", "2", "5", "ZUBIRI ETXEBERRIA JON", "20", "ALAVA", "ZUBIRI ALONSO IKER", "1", "OLDANEA", "2",
       "2500.25", "7.50", "187.52", "2005"}};
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto declarante;
  ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(declarante, kNif));
  const std::string antes = Valor(declarante, "NIF") + "|" + Valor(declarante, "NOMBRE");

  relva::clsLotePerceptores lote;
  ASSERT_TRUE(lote.booCargar(declarante));
  ASSERT_EQ(lote.lngCantidad(), esperados.size());
  kelt_objects::ValoresObjeto perceptor;  // one record for all, as a run keeps it
  for (std::size_t i = 1; i <= esperados.size(); ++i) {
    const Esperado& x = esperados[i - 1];
    SCOPED_TRACE(x.nif + " " + x.numero);
    EXPECT_EQ(lote.strNif(i), x.nif);
    EXPECT_EQ(lote.strCodRep(i), x.codigo);
    EXPECT_EQ(lote.strNumPercepcion(i), x.numero);
    ASSERT_TRUE(lote.booBAS_MEM(perceptor, declarante, x.nif, x.codigo, std::stoi(x.numero)));
    EXPECT_EQ(Valores(perceptor), Valores(x));
    // One recipient alone loads the same.
    kelt_objects::ValoresObjeto uno;
    ASSERT_TRUE(relva::clsPerceptor().booBAS_MEM(uno, declarante, " " + relva::sys::LCase(x.nif), x.codigo,
                                                 std::stoi(x.numero)));
    EXPECT_EQ(Valores(uno), Valores(x));
  }
  // Asked for in another order than the list's, each recipient is still its own.
  for (std::size_t i = esperados.size(); i >= 1; --i) {
    const Esperado& x = esperados[i - 1];
    ASSERT_TRUE(lote.booBAS_MEM(perceptor, declarante, x.nif, x.codigo, std::stoi(x.numero)));
    EXPECT_EQ(Valores(perceptor), Valores(x)) << x.nif << " " << x.numero << " del revés";
  }
  EXPECT_EQ(Valor(declarante, "NIF") + "|" + Valor(declarante, "NOMBRE"), antes) << "the declarant stays as loaded";
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Lote, AnIdentityThatNamesNoRecipientGivesTheDefaultsWithWhatIsKnownOfItsPerson) {
  Guardar({"30000001H", "GARCIA LOPEZ JUAN", "12000.00"});  // number 2
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES ('30000009A', 'SOLO PERSONA ANE', 20, 'OLDANEA')"});
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto declarante;
  ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(declarante, kNif));
  relva::clsLotePerceptores lote;
  ASSERT_TRUE(lote.booCargar(declarante));
  // NIF, code, number; found; the NIF, code, number and name the record then holds.
  const struct {
    std::string nif, codigo;
    std::int32_t numero;
    bool encontrado;
    std::string nifLeido, codigoLeido, numeroLeido, nombre;
  } casos[] = {{"39999999J", "0", 2, false, "39999999J", "0", "2", ""},
               {"30000001H", "0", 999, false, "30000001H", "0", "999", "GARCIA LOPEZ JUAN"},
               {"30000001H", "5", 2, false, "30000001H", "5", "2", "GARCIA LOPEZ JUAN"},
               {"", "0", 2, true, "", "0", "0", ""},
               {"30000001H", "", 2, true, "", "0", "0", ""},
               {"30000001H", "0", 0, true, "", "0", "0", ""}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nif + "|" + k.codigo + "|" + std::to_string(k.numero));
    kelt_objects::ValoresObjeto delLote, uno;
    EXPECT_EQ(lote.booBAS_MEM(delLote, declarante, k.nif, k.codigo, k.numero), k.encontrado);
    EXPECT_EQ(relva::clsPerceptor().booBAS_MEM(uno, declarante, k.nif, k.codigo, k.numero), k.encontrado);
    for (const auto* r : {&delLote, &uno}) {
      EXPECT_EQ(Valor(*r, "NIFPERC") + "|" + Valor(*r, "COD_REPRESENTADO") + "|" + Valor(*r, "NUM_PERCEPCION") + "|" +
                    Valor(*r, "NOMBRE_PERCEPTOR"),
                k.nifLeido + "|" + k.codigoLeido + "|" + k.numeroLeido + "|" + k.nombre);
      EXPECT_EQ(Valor(*r, "BASERET"), "0.00");
    }
  }
  // A person who is no recipient of the declarant: read alone, its name and province come with
  // the identity, and the answer is still that no such recipient is stored.
  kelt_objects::ValoresObjeto uno;
  EXPECT_FALSE(relva::clsPerceptor().booBAS_MEM(uno, declarante, "30000009A", "0", 2));
  EXPECT_EQ(Valor(uno, "NOMBRE_PERCEPTOR") + "|" + Valor(uno, "CODPROV_PERC") + "|" + Valor(uno, "DESC_PROV_PERC"),
            "SOLO PERSONA ANE|20|OLDANEA");
  kelt_objects::ValoresObjeto persona;
  bool encontrada = false;
  EXPECT_TRUE(relva::clsLotePerceptores().booCargarPersona(persona, " 30000009a", encontrada));
  EXPECT_TRUE(encontrada);
  EXPECT_EQ(Valor(persona, "NIFPERC") + "|" + Valor(persona, "NOMBRE_PERCEPTOR") + "|" + Valor(persona, "CODPROV_PERC"),
            "30000009A|SOLO PERSONA ANE|20");
  EXPECT_TRUE(relva::clsLotePerceptores().booCargarPersona(persona, "39999999J", encontrada));
  EXPECT_FALSE(encontrada);
  EXPECT_EQ(Valor(persona, "NIFPERC") + "|" + Valor(persona, "NOMBRE_PERCEPTOR"), "39999999J|");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// A number stored as a value that is not whole still takes its place in the list by number.
TEST_F(Lote, TheOrderIsTheListsWhateverTheNumbersAre) {
  for (const Perceptor& p : std::vector<Perceptor>{{"30000011K", "GARCIA LOPEZ JUAN", "100.00"},
                                                    {"20000011C", "GARCIA LOPEZ JUAN", "200.00"},
                                                    {"10000011B", "ARANA URIARTE MIREN", "300.00"}})
    Guardar(p);
  e.Sql({"UPDATE PERCEPTOR SET NUM_PERCEPCION = NUM_PERCEPCION + 1.5 WHERE NIFPERC = '30000011K'"});
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto declarante;
  ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(declarante, kNif));
  relva::clsLotePerceptores lote;
  ASSERT_TRUE(lote.booCargar(declarante));
  ASSERT_EQ(lote.lngCantidad(), 3u);
  // By name, then number: the 2 made 3.5 comes after the 3.
  EXPECT_EQ(lote.strNif(1), "10000011B");
  EXPECT_EQ(lote.strNif(2), "20000011C");
  EXPECT_EQ(lote.strNif(3), "30000011K");
  EXPECT_EQ(lote.strNumPercepcion(3), "3.5");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Lote, EachRecordOfType2HoldsTheRecipientsValuesInItsFields) {
  Guardar({"30000002L", "ARANA URIARTE MIREN", "-100.50", "0", 48, 1, 2004});
  Guardar({"30000003C", "ZUBIRI ETXEBERRIA JON", "2500.25", "7.5", 20, 2, 2005, "ZUBIRI ALONSO IKER", 1});
  Guardar({"30000001H", "GARCIA LOPEZ JUAN", "12000.00"});
  ScriptedResponder cajas;
  auto& g = *relva::Globales().objGestorObjetos;
  kelt_objects::ValoresObjeto declarante, declaracion, otros;
  ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(declarante, kNif));
  ASSERT_TRUE(g.booCrearObjeto("OTROS", otros));
  g.AsignarValor("OTROS", "REFERENCIA_8", relva::sys::Variant(std::string(kNif)), otros);
  g.AsignarValor("OTROS", "EJERCICIO", relva::sys::Variant(std::int32_t{2005}), otros);
  relva::clsLotePerceptores lote;
  ASSERT_TRUE(lote.booCargar(declarante));
  ASSERT_TRUE(lote.booPrepararRegistros(declarante, otros));
  ASSERT_EQ(lote.lngCantidad(), 3u);
  // Type, model and year, declarant, recipient, representative, name (40), province, modality,
  // sign, base (13, in cents), percentage (4, in hundredths), withholding (13, in cents), accrual
  // year; each after the changes the presentation makes: the base without its sign, and a
  // represented person standing as the recipient under its representative's NIF.
  const std::string esperadas[] = {
      "21802005B0100000130000002L         " + std::string("ARANA URIARTE MIREN") + std::string(21, ' ') +
          "48" "1" "N" "0000000010050" "0000" "0000000000000" "2004",
      "21802005B0100000130000001H         " + std::string("GARCIA LOPEZ JUAN") + std::string(23, ' ') +
          "48" "1" " " "0000001200000" "1500" "0000000180000" "2005",
      "21802005B01000001         30000003C" + std::string("ZUBIRI ALONSO IKER") + std::string(22, ' ') +
          "01" "2" " " "0000000250025" "0750" "0000000018752" "2005"};
  kelt_objects::ValoresObjeto perceptor;
  for (std::size_t i = 1; i <= 3; ++i) {
    const std::string nif(lote.strNif(i)), codigo(lote.strCodRep(i));
    ASSERT_TRUE(lote.booBAS_MEM(perceptor, declarante, nif, codigo, std::stoi(std::string(lote.strNumPercepcion(i)))));
    relva::sys::Currency base;
    ASSERT_TRUE(g.RecuperarValor("PERCEPTOR", "BASERET", base, perceptor));
    g.AsignarValor("PERCEPTOR", "SIGNOBASE", relva::sys::Variant(std::string(base < relva::sys::Currency() ? "N" : " ")),
                   perceptor);
    g.AsignarValor("PERCEPTOR", "BASERET", relva::sys::Variant(base < relva::sys::Currency() ? *base.Negated() : base),
                   perceptor);
    if (codigo != "0") {
      g.AsignarValor("PERCEPTOR", "NIFREPR", relva::sys::Variant(nif), perceptor);
      g.AsignarValor("PERCEPTOR", "NIFPERC", relva::sys::Variant(std::string()), perceptor);
      g.AsignarValor("PERCEPTOR", "NOMBRE_PERCEPTOR", relva::sys::Variant(Valor(perceptor, "NOMBRE_REPRESENTADO")),
                     perceptor);
      g.AsignarValor("PERCEPTOR", "CODPROV_PERC",
                     relva::sys::Variant(std::int32_t{std::stoi(Valor(perceptor, "CODPROV_REP"))}), perceptor);
    }
    std::string linea;
    ASSERT_TRUE(lote.booObtenerRegistro(perceptor, linea));
    ASSERT_EQ(linea.size(), 250u);
    EXPECT_EQ(linea.substr(0, 113), esperadas[i - 1]) << i;
    // The controller makes one recipient's record the same way.
    kelt_objects::ListaTextos delControlador;
    ASSERT_TRUE(relva::clsPerceptor().booObtenerRegistros(declarante, declaracion, perceptor, otros, delControlador));
    ASSERT_EQ(delControlador.Count(), 1u);
    EXPECT_EQ(delControlador.Item(1)->substr(0, 113), esperadas[i - 1]) << i;
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}
