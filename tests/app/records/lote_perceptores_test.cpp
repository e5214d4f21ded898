// The recipients of a declarant read at once: the list and the records must be those the
// recipient controller gives one recipient at a time, and each record of type 2 the one the
// shared record algorithm makes from one file image of the declarant, the recipient and OTROS,
// for every kind of recipient.
#include <gtest/gtest.h>

#include "entorno.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"
#include "relva_shell/relva_main.h"

using namespace prueba;
using relva::forms::ScriptedResponder;
using relva::sys::Trim;

namespace {

// Every value of a record with its key and kind, in the record's order.
std::string Texto(const kelt_objects::ValoresObjeto& r) {
  std::string s;
  for (std::size_t i = 1; i <= r.Count(); ++i) {
    const relva::sys::Variant& v = *r.Item(i);
    std::string t;
    if (const auto* x = v.Get<std::string>()) t = "s:" + *x;
    else if (const auto* n = v.Get<std::int32_t>()) t = "l:" + std::to_string(*n);
    else if (const auto* c = v.Get<relva::sys::Currency>()) t = "c:" + c->ToText(4);
    else if (const auto* b = v.Get<bool>()) t = *b ? "b:1" : "b:0";
    else t = v.IsNull() ? "null" : "empty";
    s += *r.KeyAt(i) + "=" + t + ";";
  }
  return s;
}

// The record of type 2 as the shared algorithm of the record controllers makes it: one file image
// of the declarant, the recipient and OTROS in this order, then each object's amounts without
// their point, then each object's repeated values, and the record-format engine's line.
std::string RegistroCompartido(const kelt_objects::ValoresObjeto& declarante, const kelt_objects::ValoresObjeto& perceptor,
                               const kelt_objects::ValoresObjeto& otros) {
  auto& g = *relva::Globales().objGestorObjetos;
  kelt_objects::MAC imagen;
  const std::pair<const char*, const kelt_objects::ValoresObjeto*> objetos[] = {
      {"DECLARANTE", &declarante}, {"PERCEPTOR", &perceptor}, {"OTROS", &otros}};
  for (const auto& [o, r] : objetos) EXPECT_TRUE(g.booObtenerMAC_FIC(*r, o, imagen)) << o;
  for (const auto& o : objetos) relva::ConvertirImportes(imagen, g, o.first);
  for (const auto& o : objetos) relva::AgregarDatosDuplicados(imagen, g, o.first);
  return relva::Globales().objProcesadorFicheros->strMAC_FTO("2", imagen);
}

class Lote : public ::testing::Test {
 protected:
  void SetUp() override {
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B01000001', 'CONSTRUCCIONES PEÑA SL')",
           "INSERT INTO DECLARANTE (NIF) VALUES ('B01000001')"});
  }
  struct Perceptor {
    std::string nif, nombre, base = "1000.00", porcentaje = "15";
    int provincia = 48, modalidad = 1, ejerdev = 2005;
    std::string representado = {};
    int provinciaRepresentado = 20;
  };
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

TEST_F(Lote, TheRecipientsReadAtOnceAreTheControllersOwnAndTheirRecordsTheSharedOnes) {
  // Persons with a represented person or two, a negative base, names that sort by the Spanish
  // rules (Ñ after N, accents as their letters), one person with two payments (they sort by their
  // numbers), and other persons of one name (the collation ignores case) whose NIFs sort before
  // that one's while their numbers come after.
  const std::vector<Perceptor> perceptores = {{"30000001H", "GARCIA LOPEZ JUAN", "12000.00"},
                                              {"30000002L", "ARANA URIARTE MIREN", "-100.50", "0", 48, 1, 2004},
                                              {"30000003C", "ZUBIRI ETXEBERRIA JON", "2500.25", "7.5", 20, 2, 2005,
                                               "ZUBIRI ALONSO ANE"},
                                              {"30000003C", "ZUBIRI ETXEBERRIA JON", "2500.25", "7.5", 20, 2, 2005,
                                               "ZUBIRI ALONSO IKER", 1},
                                              {"30000004K", "IBAÑEZ MUÑOZ NEREA", "0.01", "15", 1, 1, 2003},
                                              {"30000005E", "ÑANDU PEREZ ANA", "300.00"},
                                              {"30000006T", "NUÑEZ ABAD LUIS", "400.00"},
                                              {"30000007R", "NUNEZ ABAD LUIS", "500.00"},
                                              {"30000008W", "ÁBALOS RUIZ EVA", "600.00"},
                                              {"30000001H", "GARCIA LOPEZ JUAN", "700.00"},
                                              {"20000001F", "garcia lopez juan", "800.00"},
                                              {"10000001G", "GARCIA LOPEZ JUAN", "900.00"}};
  for (const Perceptor& p : perceptores) Guardar(p);
  ScriptedResponder cajas;
  auto& g = *relva::Globales().objGestorObjetos;
  kelt_objects::ValoresObjeto declarante, declaracion, otros;
  ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(declarante, kNif));
  ASSERT_TRUE(g.booCrearObjeto("OTROS", otros));
  g.AsignarValor("OTROS", "REFERENCIA_8", relva::sys::Variant(std::string(kNif)), otros);
  g.AsignarValor("OTROS", "EJERCICIO", relva::sys::Variant(std::int32_t{2005}), otros);
  kelt_objects::Filas filas;
  ASSERT_TRUE(relva::clsDeclaracion().booObtenerPerceptores(kNif, filas));
  ASSERT_EQ(filas.Count(), perceptores.size());

  relva::clsLotePerceptores lote;
  ASSERT_TRUE(lote.booCargar(declarante));
  // The recipients come in the order and with the texts of the declarant's recipient list.
  ASSERT_EQ(lote.lngCantidad(), filas.Count());
  for (std::size_t i = 1; i <= filas.Count(); ++i) {
    const kelt_objects::Fila& f = *filas.Item(i);
    EXPECT_EQ(lote.strNif(i), Trim(*f.Item(1))) << i;
    EXPECT_EQ(lote.strCodRep(i), Trim(*f.Item(2))) << i;
    EXPECT_EQ(lote.strNumPercepcion(i), Trim(*f.Item(3))) << i;
  }
  std::vector<std::string> nombres;
  for (const kelt_objects::Fila& f : filas) nombres.push_back(*f.Item(4));
  EXPECT_EQ(nombres, (std::vector<std::string>{"ÁBALOS RUIZ EVA", "ARANA URIARTE MIREN", "GARCIA LOPEZ JUAN",
                                               "GARCIA LOPEZ JUAN", "garcia lopez juan", "GARCIA LOPEZ JUAN",
                                               "IBAÑEZ MUÑOZ NEREA", "NUNEZ ABAD LUIS", "NUÑEZ ABAD LUIS",
                                               "ÑANDU PEREZ ANA", "ZUBIRI ALONSO ANE", "ZUBIRI ALONSO IKER"}));
  auto numero = [&](std::size_t i) { return std::stoi(std::string(lote.strNumPercepcion(i))); };
  for (std::size_t i = 3; i < 6; ++i) EXPECT_LT(numero(i), numero(i + 1)) << i;
  EXPECT_EQ(lote.strNif(6), "10000001G");

  ASSERT_TRUE(lote.booPrepararRegistros(declarante, otros));
  // One record for all the recipients, as a run keeps it: each load makes it new.
  kelt_objects::ValoresObjeto otro;
  for (const kelt_objects::Fila& f : filas) {
    const std::string nif = *f.Item(1), codigo = *f.Item(2);
    const std::int32_t numero = std::stoi(*f.Item(3));
    SCOPED_TRACE(nif + " " + codigo);
    kelt_objects::ValoresObjeto uno, declaranteUno = declarante;
    ASSERT_TRUE(relva::clsPerceptor().booBAS_MEM(uno, declaranteUno, nif, codigo, numero));
    ASSERT_TRUE(lote.booBAS_MEM(otro, declarante, nif, codigo, numero));
    EXPECT_EQ(Texto(otro), Texto(uno));
    EXPECT_EQ(Texto(declarante), Texto(declaranteUno));
    // The record after the changes a run makes before it (the base without its sign, a
    // represented person standing as the recipient), and with every one of them.
    for (int vez = 0; vez < 2; ++vez) {
      relva::sys::Currency base;
      ASSERT_TRUE(g.RecuperarValor("PERCEPTOR", "BASERET", base, otro));
      std::string signo = vez == 1 ? "N" : " ";
      if (base < relva::sys::Currency()) {
        signo = "N";
        base = base.Negated().value_or(base);
      }
      g.AsignarValor("PERCEPTOR", "BASERET", relva::sys::Variant(base), otro);
      g.AsignarValor("PERCEPTOR", "SIGNOBASE", relva::sys::Variant(signo), otro);
      if (codigo != "0" || vez == 1) {
        g.AsignarValor("PERCEPTOR", "NIFREPR", relva::sys::Variant(nif), otro);
        g.AsignarValor("PERCEPTOR", "NIFPERC", relva::sys::Variant(std::string()), otro);
      }
      std::string linea;
      ASSERT_TRUE(lote.booObtenerRegistro(otro, linea));
      EXPECT_EQ(linea, RegistroCompartido(declarante, otro, otros)) << vez;
      kelt_objects::ListaTextos delControlador;
      ASSERT_TRUE(relva::clsPerceptor().booObtenerRegistros(declarante, declaracion, otro, otros, delControlador));
      ASSERT_EQ(delControlador.Count(), 1u);
      EXPECT_EQ(*delControlador.Item(1), linea) << vez;
    }
  }
  // Asked for in another order than the list's, each recipient is still its own.
  for (std::size_t i = filas.Count(); i >= 1; --i) {
    const kelt_objects::Fila& f = *filas.Item(i);
    SCOPED_TRACE(*f.Item(1) + " " + *f.Item(2) + " del revés");
    kelt_objects::ValoresObjeto uno, declaranteUno = declarante;
    ASSERT_TRUE(relva::clsPerceptor().booBAS_MEM(uno, declaranteUno, *f.Item(1), *f.Item(2), std::stoi(*f.Item(3))));
    ASSERT_TRUE(lote.booBAS_MEM(otro, declarante, *f.Item(1), *f.Item(2), std::stoi(*f.Item(3))));
    EXPECT_EQ(Texto(otro), Texto(uno));
  }
  // A recipient that is not there, and identities that name none, read as the controller answers.
  const struct {
    std::string nif, codigo;
    std::int32_t numero;
    bool encontrado;
  } otros_casos[] = {{"39999999J", "0", 2, false}, {"30000001H", "0", 999, false}, {"30000001H", "5", 2, false},
                     {"", "0", 2, true},           {"30000001H", "", 2, true},      {"30000001H", "0", 0, true}};
  for (const auto& k : otros_casos) {
    SCOPED_TRACE(k.nif + "|" + k.codigo + "|" + std::to_string(k.numero));
    kelt_objects::ValoresObjeto nada, nadaControlador, declaranteOtra = declarante;
    EXPECT_EQ(lote.booBAS_MEM(nada, declarante, k.nif, k.codigo, k.numero), k.encontrado);
    EXPECT_EQ(relva::clsPerceptor().booBAS_MEM(nadaControlador, declaranteOtra, k.nif, k.codigo, k.numero),
              k.encontrado);
    EXPECT_EQ(Texto(nada), Texto(nadaControlador));
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// A number the name index's order cannot be sorted on here (not a whole number) leaves the order
// to the database: the recipients still come as the recipient list gives them.
TEST_F(Lote, ANumberThatIsNotWholeLeavesTheOrderToTheDatabase) {
  for (const Perceptor& p : std::vector<Perceptor>{{"30000011K", "GARCIA LOPEZ JUAN", "100.00"},
                                                    {"20000011C", "GARCIA LOPEZ JUAN", "200.00"},
                                                    {"10000011B", "ARANA URIARTE MIREN", "300.00"}})
    Guardar(p);
  e.Sql({"UPDATE PERCEPTOR SET NUM_PERCEPCION = NUM_PERCEPCION + 0.5 WHERE NIFPERC = '30000011K'"});
  ScriptedResponder cajas;
  kelt_objects::ValoresObjeto declarante;
  ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(declarante, kNif));
  kelt_objects::Filas filas;
  ASSERT_TRUE(relva::clsDeclaracion().booObtenerPerceptores(kNif, filas));
  ASSERT_EQ(filas.Count(), 3u);
  relva::clsLotePerceptores lote;
  ASSERT_TRUE(lote.booCargar(declarante));
  ASSERT_EQ(lote.lngCantidad(), filas.Count());
  for (std::size_t i = 1; i <= filas.Count(); ++i) {
    EXPECT_EQ(lote.strNif(i), Trim(*filas.Item(i)->Item(1))) << i;
    EXPECT_EQ(lote.strNumPercepcion(i), Trim(*filas.Item(i)->Item(3))) << i;
  }
  // By name, then number: the NIF that sorts last comes first of its name.
  EXPECT_EQ(lote.strNif(1), "10000011B");
  EXPECT_EQ(lote.strNif(2), "30000011K");
  EXPECT_EQ(lote.strNif(3), "20000011C");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}
