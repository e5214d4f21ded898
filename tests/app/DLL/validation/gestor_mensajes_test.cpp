/*
 * Follows a message text through the three places clsGestorMensajes can take it from: a global
 * table and a local one held in memory, a cache of single texts, and the database itself. The
 * tests change the database under a running server to see which of them answered: an old text
 * means memory, a new one a fresh read. Boxes go to a ScriptedResponder. A last test reads the
 * installed database instead of a sample.
 */
#include <gtest/gtest.h>

#include "comun.h"
#include "kelt_messages/gestor_mensajes.h"

using kelt_messages::clsGestorMensajes;
using relva::forms::ScriptedResponder;

namespace {

class Mensajes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each group serves one check: CON 1 has blanks that must be trimmed, CON 64 holds a quote,
    // DOB repeats a code, and VAL has 501 codes, one more than the cache keeps.
    std::string sql =
        "CREATE TABLE MENSAJES (OBJETO TEXT COLLATE SPANISH, CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT);"
        "INSERT INTO MENSAJES VALUES ('CON', 1, '  Sí  ', 'Bai');"
        "INSERT INTO MENSAJES VALUES ('CON', 64, 'O''Neill', 'Ez');"
        "INSERT INTO MENSAJES VALUES ('PAN', 5, 'Panel', 'Panela');"
        "INSERT INTO MENSAJES VALUES ('DOB', 1, 'uno', 'bat');"
        "INSERT INTO MENSAJES VALUES ('DOB', 1, 'otro', 'beste');";
    for (int i = 1; i <= 501; ++i)
      sql += "INSERT INTO MENSAJES VALUES ('VAL', " + std::to_string(i) + ", 'v" + std::to_string(i) + "', 'e" +
             std::to_string(i) + "');";
    prueba::CrearBD(dir / "m.mdb", sql);
  }
  // Reads a message's text behind the server's back, as the next database read will find it.
  void Cambiar(const std::string& sql) {
    relva::db::Database bd;
    ASSERT_TRUE(bd.open(dir / "m.mdb", false, false));
    ASSERT_TRUE(bd.execute(sql)) << bd.lastError().description;
  }
  prueba::Carpeta dir;
  ScriptedResponder cajas;
};

TEST_F(Mensajes, GlobalLocalEInmediato) {
  clsGestorMensajes m;
  // CON becomes the global table and PAN the local one; VAL is neither, so its texts come from the
  // database through the cache. Any language other than "E" or "e" gives Spanish, even "X" or an
  // empty one.
  ASSERT_TRUE(m.booInicializar(dir / "m.mdb", " con ", "pan"));
  EXPECT_EQ(m.strMensaje("con", 1, "c"), "Sí");
  EXPECT_EQ(m.strMensaje(" Con ", 64, "X"), "O'Neill");
  EXPECT_EQ(m.strMensaje("CON", 1, "e"), "Bai");
  EXPECT_EQ(m.strMensaje("pan", 5, ""), "Panel");
  EXPECT_EQ(m.strMensaje("val", 7, "E"), "e7");
  EXPECT_TRUE(cajas.calls().empty());
  // Missing in a held table: exclamation box; missing in the database: nothing, not cached.
  EXPECT_EQ(m.strMensaje("CON", 2, "c"), "");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se encuentra el mensaje número '2':'C' en la tabla 'CON'");
  EXPECT_EQ(cajas.calls()[0].title, "Mensaje");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbExclamation);
  EXPECT_EQ(m.strMensaje("VAL", 999, "C"), "");
  EXPECT_EQ(cajas.calls().size(), 1u);
  // The single entry is VAL 7 in Basque: texts from the held tables do not enter the cache.
  EXPECT_EQ(m.lngTextosEnCache(), 1u);
  // A quote in an object name is data, not SQL.
  EXPECT_EQ(m.strMensajeInmediato("X' OR '1'='1", 1, "C"), "");
}

TEST_F(Mensajes, LaCacheGuardaLosUltimos500) {
  clsGestorMensajes m;
  ASSERT_TRUE(m.booInicializar(dir / "m.mdb", "CON", "CON"));
  for (int i = 1; i <= 500; ++i) ASSERT_EQ(m.strMensaje("VAL", i, "C"), "v" + std::to_string(i));
  Cambiar("UPDATE MENSAJES SET TXT_CAS = 'nuevo' WHERE OBJETO = 'VAL' AND CODIGO IN (1, 2)");
  EXPECT_EQ(m.strMensaje("VAL", 1, "C"), "v1");  // from the cache
  // Code 1 goes although it was read just above: the cache drops the text that entered first, and
  // a hit does not renew its place.
  EXPECT_EQ(m.strMensaje("VAL", 501, "C"), "v501");  // evicts code 1
  EXPECT_EQ(m.lngTextosEnCache(), 500u);
  EXPECT_EQ(m.strMensaje("VAL", 1, "C"), "nuevo");  // read again, evicts code 2
  // Enters in place of code 3, which the next line therefore reads again; its text is still v3
  // because the update touched only codes 1 and 2.
  EXPECT_EQ(m.strMensaje("VAL", 2, "C"), "nuevo");
  EXPECT_EQ(m.strMensaje("VAL", 3, "C"), "v3");
  // A new start empties the cache; a failed one keeps it.
  EXPECT_FALSE(m.booInicializar(dir / "no.mdb", "CON", "CON"));
  EXPECT_EQ(m.lngTextosEnCache(), 500u);
  ASSERT_TRUE(m.booInicializar(dir / "m.mdb", "CON", "CON"));
  EXPECT_EQ(m.lngTextosEnCache(), 0u);
}

TEST_F(Mensajes, CodigoRepetidoYCambioDeTablaLocal) {
  clsGestorMensajes m;
  EXPECT_FALSE(m.booInicializar(dir / "m.mdb", "CON", "DOB"));
  EXPECT_EQ(prueba::Titulos(cajas), (std::vector<std::string>{"Agregar Mensaje", "Agregar Mensaje"}));
  // Reads straight from the database, so it answers even after the start has failed.
  EXPECT_EQ(m.strMensajeInmediato("DOB", 1, "C"), "uno");  // the first record the engine gives

  ASSERT_TRUE(m.booInicializar(dir / "m.mdb", "CON", "PAN"));
  EXPECT_FALSE(m.booCargarTablaMensajes("  "));
  EXPECT_TRUE(m.booCargarTablaMensajes("pan"));
  Cambiar("UPDATE MENSAJES SET TXT_CAS = 'cambiado' WHERE CODIGO = 5");
  EXPECT_EQ(m.strMensaje("PAN", 5, "C"), "Panel");  // held in memory
  // There is one local table, so loading VAL drops PAN. PAN 5 was never cached while it was held,
  // and the next request finds the changed text.
  EXPECT_TRUE(m.booCargarTablaMensajes("val"));
  EXPECT_EQ(m.strMensaje("PAN", 5, "C"), "cambiado");  // no longer local: read now
}

TEST(MensajesInstalados, GrupoConEnLosDosIdiomas) {
  ScriptedResponder cajas;
  clsGestorMensajes m;
  // The same table may be both global and local.
  ASSERT_TRUE(m.booInicializar(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", "CON", "CON"));
  for (int codigo = 1; codigo <= 10; ++codigo) {
    EXPECT_NE(m.strMensaje("CON", codigo, "C"), "") << codigo;
    EXPECT_NE(m.strMensaje("CON", codigo, "E"), "") << codigo;
  }
  EXPECT_EQ(m.strMensaje("CON", 6, "E"), "Laguntza");
  EXPECT_TRUE(cajas.calls().empty());
}

}  // namespace
