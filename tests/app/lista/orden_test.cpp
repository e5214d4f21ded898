// The sort order: the window's default, the order saved per list in the program's INI and read
// back in preference, and the query reopened in an order of the list's own columns only.

#include "comun.h"

#include "relva/system/ini.h"

namespace {

using namespace prueba_lista;
using relva::OrdenLista;

// Binary mode keeps the line ends of the text as given. The stream closes on return, so the text
// is in the file before a control reads it.
void Escribir(const std::string& ini, const std::string& texto) {
  std::ofstream out(ini, std::ios::binary);
  out << texto;
}

std::string Clave(const std::string& ini, const std::string& clave) {
  return relva::sys::GetProfileString(ini, "CONF_PRUEBA", clave, "<none>");
}

std::vector<std::string> Entradas(const std::shared_ptr<OrdenLista>& o) {
  std::vector<std::string> v;
  if (!o) return {"<none>"};
  for (std::size_t i = 1; i <= o->Count(); ++i)
    v.push_back(*o->Item(i)->Item("CAMPO") + " " + *o->Item(i)->Item("TIPO_ORDEN"));
  return v;
}

class Orden : public ::testing::Test {
 protected:
  Bases b{30};
  Cajas cajas;
  // The order of the steps matters: the INI text has to be in place before the list loads, and the
  // default has to be set before CargarDatos, which opens the query with it. An empty ini text
  // writes no file at all.
  std::unique_ptr<ModeloLista> Cargar(const std::string& ini, const std::string& defecto, const std::string& tipo) {
    if (!ini.empty()) Escribir(b.ini, ini);
    auto m = Modelo(b, 10, "PRUEBA", "");
    m->booEstablecerOrden(defecto, nullptr, tipo);
    m->CargarDatos();
    return m;
  }
};

TEST_F(Orden, WithoutASavedOrderTheWindowsDefaultApplies) {
  auto m = Cargar("", "NOMBRE", "DESC");
  EXPECT_EQ(Entradas(m->Orden()), std::vector<std::string>{"NOMBRE DESC"});
  EXPECT_EQ(Pagina(*m), Rango(1, 9)) << "record numbers follow the order";
  EXPECT_EQ(m->grdLista().TextMatrix(2, 2), "R030");
  EXPECT_FALSE(relva::sys::IniFile().Load(b.ini) && std::filesystem::exists(b.ini))
      << "the default is not written: the order is only saved once the sort button was used";
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(Orden, ASavedOrderComesFirstAndItsEntriesReadAsTheyWereWritten) {
  auto m = Cargar("[CONF_PRUEBA]\r\nNUMEROCAMPOS=3\r\nCAMPO_1=PORC\r\nORDEN_1=\r\nCAMPO_2=\r\nORDEN_2=DESC\r\n"
                  "CAMPO_3=ID\r\nORDEN_3=desc\r\n",
                  "NOMBRE", "ASC");
  // Entry 1 has an empty direction and becomes ASC; entry 2 has a direction but no field and is
  // skipped; entry 3 keeps its lower case and still sorts descending.
  EXPECT_EQ(Entradas(m->Orden()), (std::vector<std::string>{"PORC ASC", "ID desc"}));
  EXPECT_EQ(m->grdLista().TextMatrix(2, 1), "30") << "all PORC alike, then ID descending";
  // Held in a variable so that the first collection stays alive; otherwise the second could be
  // given the same address.
  auto otra = m->Orden();
  EXPECT_NE(otra.get(), m->Orden().get()) << "a new collection at every read";
}

TEST_F(Orden, ACountThatIsNoNumberGivesAnEmptyOrderAndTheQueryUnsorted) {
  // R001 changes from ID 1 to 1000. Under the default NOMBRE DESC, ID 30 would come first, so 2 in
  // the first row shows that a count that is no number does not fall back to the default.
  ASSERT_TRUE(b.datos.execute("UPDATE T SET ID = 1000 WHERE ID = 1"));
  auto m = Cargar("[CONF_PRUEBA]\r\nNUMEROCAMPOS=abc\r\n", "NOMBRE", "DESC");
  auto o = m->Orden();
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->Empty());
  EXPECT_EQ(m->grdLista().TextMatrix(2, 1), "2") << "the table's own order: the changed row comes last";
}

TEST_F(Orden, AListSwitchedOffInConfiguracionListasTakesNoDefault) {
  auto m = Cargar("[CONFIGURACIONLISTAS]\r\nPRUEBA=S\r\n", "NOMBRE", "DESC");
  EXPECT_FALSE(m->booEstablecerOrden("NOMBRE", nullptr, "DESC"));
  // There is no collection at all here, unlike the empty one that a count that is no number gives.
  EXPECT_EQ(Entradas(m->Orden()), std::vector<std::string>{"<none>"});
  EXPECT_EQ(m->grdLista().TextMatrix(2, 2), "R001");
}

TEST_F(Orden, StoringWritesOnlyOnceTheSortButtonWasUsedAndKeepsStaleKeys) {
  auto m = Cargar("[CONF_PRUEBA]\r\nNUMEROCAMPOS=3\r\nCAMPO_1=A\r\nCAMPO_2=B\r\nCAMPO_3=C\r\nORDEN_3=DESC\r\n", "ID", "ASC");
  auto una = std::make_shared<OrdenLista>();
  ASSERT_TRUE(relva::clsControlLista::booEstablecerOrden("NOMBRE", *una, "DESC"));
  m->Orden(una);
  EXPECT_EQ(Clave(b.ini, "NUMEROCAMPOS"), "3") << "not written before the sort button";
  m->booOrdenDialogo = true;
  m->Orden(una);
  EXPECT_EQ(Clave(b.ini, "NUMEROCAMPOS"), "1");
  EXPECT_EQ(Clave(b.ini, "CAMPO_1"), "NOMBRE");
  EXPECT_EQ(Clave(b.ini, "ORDEN_1"), "DESC");
  EXPECT_EQ(Clave(b.ini, "CAMPO_3"), "C") << "keys above the count stay";
  m->Orden(std::make_shared<OrdenLista>());
  EXPECT_EQ(Clave(b.ini, "NUMEROCAMPOS"), "0");
  // Several fields: the same collection passed to each call.
  auto varias = std::make_shared<OrdenLista>();
  // Each call adds its field to varias and stores the whole collection, so the count ends at 2. A
  // new collection for each call would store only that call's field.
  m->booEstablecerOrden("PORC", varias, "DESC");
  m->booEstablecerOrden("ID", varias, "DESC");
  EXPECT_EQ(Clave(b.ini, "NUMEROCAMPOS"), "2");
  EXPECT_NE(m->Orden().get(), varias.get()) << "read back from the INI as a new collection";
  EXPECT_EQ(Entradas(m->Orden()), (std::vector<std::string>{"PORC DESC", "ID DESC"}));
}

TEST_F(Orden, WithoutAnIniFileEveryReadAndStoreWarns) {
  auto m = Modelo(b, 10, "PRUEBA", "");
  m->FicheroINI("");
  cajas.clear();
  EXPECT_FALSE(m->booEstablecerOrden("NOMBRE", nullptr, "DESC"));
  m->CargarDatos();
  ASSERT_EQ(cajas.calls().size(), 2u) << cajas.Textos();
  for (const auto& c : cajas.calls()) {
    EXPECT_EQ(c.prompt, "Debe indicar primero el Fichero INI del programa.");
    EXPECT_EQ(c.title, "CtrlLista");
    EXPECT_EQ(c.buttons, relva::forms::vbExclamation);
  }
  EXPECT_EQ(m->grdLista().TextMatrix(2, 2), "R001") << "loaded without an order";
}

TEST_F(Orden, OnlyTheListsOwnColumnsCanSortItWhateverTheIniSays) {
  auto m = Cargar("[CONF_PRUEBA]\r\nNUMEROCAMPOS=2\r\nCAMPO_1=NOMBRE] DESC; DROP TABLE T; --\r\n"
                  "CAMPO_2=ID\r\nORDEN_2=DESC; DELETE FROM T\r\n",
                  "NOMBRE", "ASC");
  // The entry that names no column costs one box and is left out, and the load goes on with ID
  // alone. Its direction is not DESC, so ID sorts ascending and record 1 comes first.
  ASSERT_EQ(cajas.calls().size(), 1u) << cajas.Textos();
  EXPECT_EQ(cajas.calls()[0].prompt,
            "El campo 'NOMBRE] DESC; DROP TABLE T; --' no es una columna de la lista.\r\nen ctrlLista.Ordenar.\r\n");
  EXPECT_EQ(m->grdLista().TextMatrix(2, 1), "1") << "the direction is DESC only when it says exactly DESC";
  relva::db::Recordset rs;
  ASSERT_TRUE(b.datos.openRecordset("SELECT COUNT(*) FROM T", rs));
  EXPECT_EQ(rs.field(0).integer(), 30);
}

}  // namespace
