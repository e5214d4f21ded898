// The host reads a declarant's recipients at once and makes their record lines from one image of
// the declarant: the records and the lines must be exactly those of the recipient controller,
// which loads and lays out one recipient at a time, for every kind of recipient.
#include <gtest/gtest.h>

#include "banco.h"
#include "carga_perceptores.h"
#include "kelt_objects/gestor_objetos.h"
#include "lineas_perceptor.h"
#include "relva/database/database.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"

using namespace anfitrion;
namespace rf = relva::forms;

namespace {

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

}  // namespace

TEST(Lineas, TheRecipientsReadAtOnceAndTheirLinesAreTheControllersOwn) {
  Banco b(false);
  b.GuardarPresentador();
  Declarante d;
  d.nif = Cif('B', 1000001u);
  d.nombre = "CONSTRUCCIONES PEÑA SL";
  d.perceptores = {{Nif(30000001u), "GARCIA LOPEZ JUAN", "12000.00"},
                   {Nif(30000002u), "ARANA URIARTE MIREN", "-100.50", "0", 48, 1, 2004},
                   {Nif(30000003u), "ZUBIRI ETXEBERRIA JON", "2500.25", "7.5", 20, 2},
                   {Nif(30000004u), "IBAÑEZ MUÑOZ NEREA", "0.01", "15", 1, 1, 2003}};
  d.perceptores[2].representado = "ZUBIRI ALONSO ANE";
  d.perceptores.push_back(d.perceptores[2]);
  d.perceptores.back().representado = "ZUBIRI ALONSO IKER";
  // Names that sort by the Spanish rules (Ñ after N, accents as their letters), and one person
  // with two payments, which sort by their numbers.
  d.perceptores.push_back({Nif(30000005u), "ÑANDU PEREZ ANA", "300.00"});
  d.perceptores.push_back({Nif(30000006u), "NUÑEZ ABAD LUIS", "400.00"});
  d.perceptores.push_back({Nif(30000007u), "NUNEZ ABAD LUIS", "500.00"});
  d.perceptores.push_back({Nif(30000008u), "ÁBALOS RUIZ EVA", "600.00"});
  d.perceptores.push_back({Nif(30000001u), "GARCIA LOPEZ JUAN", "700.00"});
  // Other persons of that name (the collation ignores case), whose NIFs sort before that one's
  // while their numbers come after.
  d.perceptores.push_back({Nif(20000001u), "garcia lopez juan", "800.00"});
  d.perceptores.push_back({Nif(10000001u), "GARCIA LOPEZ JUAN", "900.00"});
  b.GuardarDeclarante(d);
  rf::ScriptedResponder cajas;
  auto& g = *relva::Globales().objGestorObjetos;
  kelt_objects::ValoresObjeto declarante, declaracion, otros;
  ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(declarante, d.nif));
  ASSERT_TRUE(relva::clsDeclaracion().booBAS_MEM(declaracion, declarante));
  ASSERT_TRUE(g.booCrearObjeto("OTROS", otros));
  g.AsignarValor("OTROS", "REFERENCIA_8", relva::sys::Variant(d.nif), otros);
  kelt_objects::Filas filas;
  ASSERT_TRUE(relva::clsDeclaracion().booObtenerPerceptores(d.nif, filas));
  ASSERT_EQ(filas.Count(), 12u);

  relva::anfitriones::CargaPerceptores carga;
  relva::anfitriones::LineasPerceptor lineas;
  ASSERT_TRUE(carga.booCargar(declarante));
  // The recipients come in the order and with the texts of the declarant's recipient list.
  ASSERT_EQ(carga.Cantidad(), filas.Count());
  for (std::size_t i = 1; i <= filas.Count(); ++i) {
    const kelt_objects::Fila& f = *filas.Item(i);
    EXPECT_EQ(carga.Nif(i), relva::sys::Trim(*f.Item(1))) << i;
    EXPECT_EQ(carga.Codigo(i), relva::sys::Trim(*f.Item(2))) << i;
    EXPECT_EQ(carga.Numero(i), relva::sys::Trim(*f.Item(3))) << i;
  }
  EXPECT_EQ(*filas.Item(1)->Item(4), "ÁBALOS RUIZ EVA");
  EXPECT_EQ(*filas.Item(3)->Item(4), "GARCIA LOPEZ JUAN");
  EXPECT_EQ(*filas.Item(4)->Item(4), "GARCIA LOPEZ JUAN");
  EXPECT_EQ(*filas.Item(5)->Item(4), "garcia lopez juan");
  EXPECT_EQ(*filas.Item(6)->Item(4), "GARCIA LOPEZ JUAN");
  for (std::size_t i = 3; i < 6; ++i) EXPECT_LT(std::stoi(carga.Numero(i)), std::stoi(carga.Numero(i + 1))) << i;
  EXPECT_EQ(carga.Nif(6), Nif(10000001u));
  EXPECT_EQ(*filas.Item(8)->Item(4), "NUNEZ ABAD LUIS");
  EXPECT_EQ(*filas.Item(9)->Item(4), "NUÑEZ ABAD LUIS");
  EXPECT_EQ(*filas.Item(10)->Item(4), "ÑANDU PEREZ ANA");
  ASSERT_TRUE(lineas.booPreparar(declarante, otros));
  // One record for all the recipients, as the run keeps it: each load makes it new.
  kelt_objects::ValoresObjeto otro;
  for (const kelt_objects::Fila& f : filas) {
    const std::string nif = *f.Item(1), codigo = *f.Item(2);
    const std::int32_t numero = std::stoi(*f.Item(3));
    SCOPED_TRACE(nif + " " + codigo);
    kelt_objects::ValoresObjeto uno, declaranteUno = declarante;
    ASSERT_TRUE(relva::clsPerceptor().booBAS_MEM(uno, declaranteUno, nif, codigo, numero));
    ASSERT_TRUE(carga.booPerceptor(otro, declarante, nif, codigo, numero));
    EXPECT_EQ(Texto(otro), Texto(uno));
    EXPECT_EQ(Texto(declarante), Texto(declaranteUno));
    // The line after the changes the run makes to a record before its line (the base without
    // its sign, a represented person standing as the recipient), and with every one of them.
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
      kelt_objects::ListaTextos delControlador;
      ASSERT_TRUE(relva::clsPerceptor().booObtenerRegistros(declarante, declaracion, otro, otros, delControlador));
      std::string linea;
      ASSERT_TRUE(lineas.booLinea(otro, linea));
      ASSERT_EQ(delControlador.Count(), 1u);
      EXPECT_EQ(linea, *delControlador.Item(1)) << vez;
    }
  }
  // A recipient that is not there reads as the controller answers: not found.
  kelt_objects::ValoresObjeto nada;
  EXPECT_FALSE(carga.booPerceptor(nada, declarante, Nif(39999999u), "0", 2));
  kelt_objects::ValoresObjeto nadaControlador, declaranteOtra = declarante;
  EXPECT_FALSE(relva::clsPerceptor().booBAS_MEM(nadaControlador, declaranteOtra, Nif(39999999u), "0", 2));
  EXPECT_EQ(Texto(nada), Texto(nadaControlador));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// A number the name index's order cannot be sorted on here (not a whole number) leaves the order
// to the database: the recipients still come as the recipient list gives them.
TEST(Lineas, ANumberThatIsNotWholeLeavesTheOrderToTheDatabase) {
  Banco b(false);
  b.GuardarPresentador();
  Declarante d;
  d.nif = Cif('B', 1000002u);
  d.nombre = "DERRIBOS SL";
  d.perceptores = {{Nif(30000011u), "GARCIA LOPEZ JUAN", "100.00"},
                   {Nif(20000011u), "GARCIA LOPEZ JUAN", "200.00"},
                   {Nif(10000011u), "ARANA URIARTE MIREN", "300.00"}};
  b.GuardarDeclarante(d);
  {
    relva::db::Database w;
    ASSERT_TRUE(w.open(b.Escritura(), false, false));
    ASSERT_TRUE(w.execute("UPDATE PERCEPTOR SET NUM_PERCEPCION = NUM_PERCEPCION + 0.5 WHERE NIFPERC = ?",
                          {Nif(30000011u)}));
  }
  rf::ScriptedResponder cajas;
  kelt_objects::ValoresObjeto declarante;
  ASSERT_TRUE(relva::clsDeclarante().booBAS_MEM(declarante, d.nif));
  kelt_objects::Filas filas;
  ASSERT_TRUE(relva::clsDeclaracion().booObtenerPerceptores(d.nif, filas));
  ASSERT_EQ(filas.Count(), 3u);
  relva::anfitriones::CargaPerceptores carga;
  ASSERT_TRUE(carga.booCargar(declarante));
  ASSERT_EQ(carga.Cantidad(), filas.Count());
  for (std::size_t i = 1; i <= filas.Count(); ++i) {
    EXPECT_EQ(carga.Nif(i), relva::sys::Trim(*filas.Item(i)->Item(1))) << i;
    EXPECT_EQ(carga.Numero(i), relva::sys::Trim(*filas.Item(i)->Item(3))) << i;
  }
  // By name, then number: the NIF that sorts last comes first of its name.
  EXPECT_EQ(carga.Nif(1), Nif(10000011u));
  EXPECT_EQ(carga.Nif(2), Nif(30000011u));
  EXPECT_EQ(carga.Nif(3), Nif(20000011u));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}
