// Every order of the list, either way, over values of every kind (nulls, numbers, texts in the
// programs' collation and in the bytes' order, blobs), is an order the database's own ORDER BY
// could give, and a change to the data since the list was read shows in the next order.

#include "comun.h"

#include "relva_lista/cls_control_lista.h"

namespace {

using namespace prueba_lista;
using relva::db::Value;

class OrdenMemoria : public ::testing::Test {
 protected:
  Bases b{0};
  Cajas cajas;
  std::unique_ptr<ModeloLista> m;

  void SetUp() override {
    // NOMBRE sorts by the programs' collation, FECHA (a plain TEXT) by its bytes, IMPORTE
    // (NUMERIC) holds numbers, texts that are no number, a blob and nulls.
    const std::vector<Value> nombres = {"PÉREZ", "perez", "PEREZ", "PERFIL", "Ñu",    "NUÑO", "nuño", Value(),
                                        "ÁLVAREZ", "alvarez", "ZAPATA", "",    " ",     "123",  "A-B",  "AB",
                                        "0012A",  "0012B",   "12",     "Z9",  "pérez", "OCHOA", "NUNO", "Á"};
    const std::vector<Value> importes = {10,      10.0, 9.5,  Value(), "ABC", "abc", -3,  1e20, 2,  Value::Blob("\x01"),
                                         "10",    0.1,  -3.0, 7,       "b",   Value(), 2.5, 3,    -1, Value::Blob(""),
                                         9223372036854775807LL, 9223372036854775808.0, 1,    "Á"};
    const std::vector<Value> fechas = {"2005-01-02", "2005-1-3", "a", "B", "Ñ",  "O", Value(), "", "b", "A",
                                       "2005-01-02", "ñ",        "o", "Z", "z",  "á", "a",     "Á", " ", "0",
                                       "9",          "A",        "~", "é"};
    relva::db::Transaction tr(b.datos);
    for (std::size_t i = 0; i < nombres.size(); ++i)
      ASSERT_TRUE(b.datos.execute("INSERT INTO T (ID, NOMBRE, IMPORTE, PORC, FECHA, PORC0) VALUES (?, ?, ?, ?, ?, ?)",
                                  {static_cast<long>(i + 1), nombres[i], importes[i], static_cast<long>(i % 3),
                                   fechas[i], 1}));
    ASSERT_TRUE(tr.commit());
    m = Modelo(b, 10, "PRUEBA", "ID");
    m->CargarDatos();
  }

  void Ordena(const std::string& campo, const char* tipo) {
    auto o = std::make_shared<relva::OrdenLista>();
    ASSERT_TRUE(relva::clsControlLista::booEstablecerOrden(campo, *o, tipo));
    m->Orden(o);
    m->MoverPrimero();
    m->CargarElementos(false, m->Orden());
  }

  std::vector<long> Ids() {
    std::vector<long> v;
    for (long p = 0; p < m->lngNumRegistros(); ++p) {
      const auto* f = m->Registros().Registro(p);
      v.push_back(f ? (*f)[0].integer() : -1);
    }
    return v;
  }

  // Every record once, and each next to the one before as the database compares them: in that
  // direction, no record stands after one that the database puts behind it.
  void EnOrden(const std::string& campo, bool desc) {
    std::vector<long> ids = Ids();
    std::vector<long> todos = ids;
    std::sort(todos.begin(), todos.end());
    std::vector<long> esperados;
    relva::db::Recordset rs;
    ASSERT_TRUE(b.datos.openRecordset("SELECT ID FROM T ORDER BY ID", rs));
    for (const auto& r : rs.rows()) esperados.push_back(r[0].integer());
    ASSERT_EQ(todos, esperados) << campo << ": every record once";
    const std::string antes = desc ? "(a.X IS NULL AND b.X IS NOT NULL) OR a.X < b.X"
                                   : "(b.X IS NULL AND a.X IS NOT NULL) OR b.X < a.X";
    std::string sql = "SELECT count(*) FROM (SELECT ID, " + campo + " AS X FROM T) a, (SELECT ID, " + campo +
                      " AS X FROM T) b WHERE a.ID = ? AND b.ID = ? AND (" + antes + ")";
    for (std::size_t i = 1; i < ids.size(); ++i) {
      relva::db::Recordset c;
      ASSERT_TRUE(b.datos.openRecordset(sql, c, {ids[i - 1], ids[i]})) << b.datos.lastError().description;
      EXPECT_EQ(c.field(0).integer(), 0) << campo << (desc ? " DESC" : " ASC") << ": record " << ids[i]
                                         << " comes after " << ids[i - 1];
    }
  }
};

TEST_F(OrdenMemoria, EveryFieldEitherWayGivesTheDatabasesOrder) {
  for (const char* campo : {"NOMBRE", "IMPORTE", "FECHA", "ID", "PORC"}) {
    Ordena(campo, "ASC");
    EnOrden(campo, false);
    Ordena(campo, "DESC");
    EnOrden(campo, true);
    Ordena(campo, "ASC");
    EnOrden(campo, false);
  }
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(OrdenMemoria, TheSelectedRecordIsFoundAgainInTheNewOrder) {
  Ordena("NOMBRE", "ASC");
  Ordena("NOMBRE", "DESC");
  relva::ElementoLista valores;
  m->InicializarColeccionSeleccion(valores);
  ModeloLista::ModificarCampoElementoSel(valores, "ID", "11");  // ZAPATA: first but the nulls last
  m->Posicionar(valores);
  EXPECT_EQ(m->intRegistroSeleccionado(), 1);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "NOMBRE"), "ZAPATA");
  EXPECT_EQ(m->grdLista().TextMatrix(m->grdLista().rowSel, 2), "ZAPATA") << "the page shows it where it stands";
}

TEST_F(OrdenMemoria, AChangeToTheDataSinceTheReadSendsTheOrderToTheDatabase) {
  Ordena("NOMBRE", "ASC");
  // Written on the list's own connection, even inside a transaction not yet committed.
  {
    relva::db::Transaction tr(b.datos);
    ASSERT_TRUE(b.datos.execute("INSERT INTO T (ID, NOMBRE) VALUES (100, 'AAA')"));
    Ordena("NOMBRE", "DESC");
    EXPECT_EQ(m->lngNumRegistros(), 25);
    EnOrden("NOMBRE", true);
    ASSERT_TRUE(tr.commit());
  }
  Ordena("NOMBRE", "ASC");
  // Committed by another connection to the same file.
  {
    relva::db::Database otra;
    ASSERT_TRUE(otra.open(b.carpeta.Fichero("datos.MDB"), false, false)) << otra.lastError().description;
    ASSERT_TRUE(otra.execute("UPDATE T SET NOMBRE = 'ZZZ' WHERE ID = 100"));
    ASSERT_TRUE(otra.execute("DELETE FROM T WHERE ID = 1"));
  }
  Ordena("NOMBRE", "DESC");
  EXPECT_EQ(m->lngNumRegistros(), 24);
  EXPECT_EQ(Ids().front(), 100) << "ZZZ first";
  EnOrden("NOMBRE", true);
  // A new order of other fields, or of two, is read too.
  Ordena("IMPORTE", "DESC");
  EnOrden("IMPORTE", true);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

}  // namespace
