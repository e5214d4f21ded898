/*
 * Loads definition files and takes a record through the processor in both directions. The system's
 * own definitions must load without a message box. Then one record is built from an object and
 * property dictionary, split back into that shape and into a flat field collection, and rebuilt
 * from the latter, which has to give the same line.
 */
#include <string>

#include "comun_test.h"
#include "relva/system/vbstring.h"

using namespace kelt_records;
using namespace prueba;
using relva::forms::ScriptedResponder;
using relva::sys::Collection;
using relva::sys::Variant;

namespace {

std::string Formatos(const std::string& nombre) {
  return std::string(RELVA_FIXTURES_DIR) + "/../../data/formats/" + nombre;
}

TEST(DefinicionesDelSistema, LoadWithoutABox) {
  for (const char* f : {"F_ENT.TXT", "F_LOG.TXT", "F_PDF.TXT"}) {
    ScriptedResponder cajas;
    clsProcesadorFicheros p;
    EXPECT_TRUE(p.booFormatos_Cargar(Formatos(f))) << f;
    EXPECT_GT(p.lngNumFormatos(), 0) << f;
    EXPECT_TRUE(cajas.calls().empty()) << f << ": " << (cajas.calls().empty() ? "" : cajas.calls()[0].prompt);
  }
}

TEST(DefinicionesDelSistema, ObjectDictionaryShapesBuildAndSplit) {
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Fixture("F_PRUEBA.TXT")));
  Collection<Collection<Variant>> conjunto;
  Collection<Variant> per;
  // The values come in different kinds on purpose: text, an integer, currency and an empty
  // Variant, all of which must end up as fixed-width text.
  per.Add(Variant(std::string("2")), "TIPO_REG");
  per.Add(Variant(std::string("12345678Z")), "NIF");
  per.Add(Variant(std::int32_t{48}), "PROVINCIA");
  per.Add(Variant(*relva::sys::Currency::Parse("1234.5")), "BASE");
  per.Add(Variant(*relva::sys::Currency::Parse("-185.18")), "RETENCION");
  per.Add(Variant(), "NOMBRE");
  for (const char* prop : {"AJUSTE", "PORCENTAJE", "VARIACION", "MARCA_I", "MARCA_N", "MARCA_NN", "SALDO_N",
                           "SALDO_NN", "CUOTA", "DIFERENCIA"})
    per.Add(Variant(std::string("")), prop);
  conjunto.Add(std::move(per), "PERCEPTOR");
  std::string linea = p.strMAO_FTO("2", conjunto);
  ASSERT_EQ(linea.size(), 131u);
  EXPECT_EQ(p.strFTO_ExtraerCampo(linea, "PROVINCIA"), "48");
  // Amounts are stored without a decimal point: 1234.5 becomes 123450 hundredths, filled with
  // zeros to 10 characters. The signed RETENCION spends its first character on the sign and keeps
  // nine digits.
  EXPECT_EQ(p.strFTO_ExtraerCampo(linea, "BASE"), "0000123450");
  EXPECT_EQ(p.strFTO_ExtraerCampo(linea, "RETENCION"), "-000018518");

  Collection<Collection<Variant>> leido;
  std::string formato;
  ASSERT_TRUE(p.booFTO_MAO(linea, leido, formato));
  ASSERT_NE(leido.Item("PERCEPTOR"), nullptr);
  EXPECT_EQ(*leido.Item("PERCEPTOR")->Item("NIF")->Get<std::string>(), "12345678Z");

  Collection<std::string> mac;
  formato.clear();
  ASSERT_TRUE(p.booFTO_MAC(linea, mac, formato));
  EXPECT_EQ(*mac.Item("K_4"), "48");
  *mac.Item("K_13") = "1234.50";
  *mac.Item("K_14") = "-185.18";
  // K_ and a number is the key of a field by its place in the format; K_4 is PROVINCIA. The
  // blanked fields must be filled just as they were from the dictionary, or the rebuilt line
  // differs.
  for (const char* k : {"K_8", "K_9", "K_10", "K_11", "K_12", "K_15", "K_16"}) *mac.Item(k) = "";
  EXPECT_EQ(p.strMAC_FTO("2", mac), linea);
  EXPECT_TRUE(cajas.calls().empty());
}

}  // namespace
