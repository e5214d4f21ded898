// The import marks on a real write database, and the marks file with its INI key.
#include <gtest/gtest.h>

#include <filesystem>

#include "banco.h"
#include "kelt_import/cls_gestor_mar_imp_pa.h"
#include "relva/forms/msgbox.h"
#include "relva/system/ini.h"

using namespace prueba;
namespace rf = relva::forms;
namespace fs = std::filesystem;
using kelt_import::clsGestorMarImpPA;

namespace {

std::vector<std::string> Marcas(relva::db::Database& bd) {
  relva::db::Recordset r;
  EXPECT_TRUE(bd.openRecordset("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY 1", r));
  std::vector<std::string> v;
  for (long i = 0; i < r.recordCount(); ++i) v.push_back(r.row(static_cast<std::size_t>(i))[0].text());
  return v;
}

// A write database whose marks table is the bare one of old installations: no key, no index.
void TablaSinClave(relva::db::Database& bd) {
  ASSERT_TRUE(bd.execute("DROP TABLE MARCAS_IMPORTACION"));
  ASSERT_TRUE(bd.execute("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT(50))"));
}

}  // namespace

TEST(Marcas, MarcarDesmarcarYConsultar) {
  rf::ScriptedResponder cajas;
  for (bool sinClave : {false, true}) {
    SCOPED_TRACE(sinClave ? "tabla sin clave" : "tabla del esquema");
    Banco b;
    if (sinClave) TablaSinClave(b.bd);
    clsGestorMarImpPA m;
    EXPECT_TRUE(m.booMarcar(" abc ", b.bd));
    EXPECT_TRUE(m.booMarcar("ABC", b.bd));
    EXPECT_EQ(Marcas(b.bd), std::vector<std::string>{"ABC"});
    EXPECT_TRUE(m.booMarcado("  aBc", b.bd));
    EXPECT_FALSE(m.booMarcado("AB", b.bd));
    EXPECT_FALSE(m.booMarcado("", b.bd));
    // Empty identifiers change nothing and succeed.
    EXPECT_TRUE(m.booMarcar("  ", b.bd));
    EXPECT_TRUE(m.booDesMarcar("", b.bd, true));
    // 51 characters do not fit: refused without a box.
    EXPECT_FALSE(m.booMarcar(std::string(51, 'Z'), b.bd));
    EXPECT_TRUE(m.booMarcar(std::string(50, 'Z'), b.bd));
    EXPECT_EQ(Marcas(b.bd).size(), 2u);
    // "Begins with" takes the identifier's "_" and "%" as they stand.
    for (const char* id : {"A_1", "A_2", "AB1", "A%", "AX%"}) EXPECT_TRUE(m.booMarcar(id, b.bd));
    EXPECT_TRUE(m.booDesMarcar("a_", b.bd, true));
    EXPECT_TRUE(m.booDesMarcar("A%", b.bd, true));
    EXPECT_TRUE(m.booDesMarcar("ab", b.bd));  // not equal: nothing
    EXPECT_EQ(Marcas(b.bd), (std::vector<std::string>{"AB1", "ABC", "AX%", std::string(50, 'Z')}));
    EXPECT_TRUE(m.booDesMarcar("abc", b.bd, false));
    EXPECT_FALSE(m.booMarcado("ABC", b.bd));
  }
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Marcas, UnaMarcaQueNoSePuedeGrabarDeNuevoSeConserva) {
  rf::ScriptedResponder cajas;
  Banco b;
  clsGestorMarImpPA m;
  ASSERT_TRUE(m.booMarcar("12345678Z", b.bd));
  // The insert after the delete fails: the mark must not be lost with it.
  ASSERT_TRUE(
      b.bd.execute("CREATE TRIGGER NO_MARCAR BEFORE INSERT ON MARCAS_IMPORTACION "
                   "BEGIN SELECT RAISE(ABORT, 'no'); END"));
  EXPECT_FALSE(m.booMarcar("12345678Z", b.bd));
  EXPECT_TRUE(m.booMarcado("12345678Z", b.bd));
  // Inside a caller's transaction too, which stays open and whole.
  ASSERT_TRUE(b.bd.beginTrans());
  ASSERT_TRUE(b.bd.execute("INSERT INTO PERSONAS (NIF) VALUES ('X')"));
  EXPECT_FALSE(m.booMarcar("12345678Z", b.bd));
  EXPECT_EQ(b.bd.transactionDepth(), 1);
  ASSERT_TRUE(b.bd.commitTrans());
  EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM PERSONAS WHERE NIF = 'X'"), 1);
  EXPECT_EQ(Marcas(b.bd), std::vector<std::string>{"12345678Z"});
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Marcas, ComprobarLaTabla) {
  {
    // The schema's table: nothing changes.
    rf::ScriptedResponder cajas;
    Banco b;
    EXPECT_TRUE(clsGestorMarImpPA().booComprobarBD(b.bd));
    EXPECT_TRUE(cajas.calls().empty());
  }
  {
    // No table: made with the identifier as its key.
    rf::ScriptedResponder cajas;
    Banco b;
    ASSERT_TRUE(b.bd.execute("DROP TABLE MARCAS_IMPORTACION"));
    EXPECT_TRUE(clsGestorMarImpPA().booComprobarBD(b.bd));
    relva::db::TableDef def;
    ASSERT_TRUE(b.bd.tableDef("MARCAS_IMPORTACION", def));
    ASSERT_NE(def.field("IDENTIFICADOR"), nullptr);
    EXPECT_TRUE(def.field("IDENTIFICADOR")->primaryKey);
    EXPECT_TRUE(cajas.calls().empty());
  }
  {
    // The bare table of old installations gets an index on the identifier, so that marking the
    // declarants of a large import does not read the whole table for each.
    rf::ScriptedResponder cajas;
    Banco b;
    TablaSinClave(b.bd);
    EXPECT_TRUE(clsGestorMarImpPA().booComprobarBD(b.bd));
    relva::db::Recordset r;
    ASSERT_TRUE(b.bd.openRecordset("EXPLAIN QUERY PLAN SELECT 1 FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = 'A'", r));
    ASSERT_GT(r.recordCount(), 0);
    EXPECT_NE(r.row(0)[3].text().find("USING COVERING INDEX"), std::string::npos) << r.row(0)[3].text();
    EXPECT_TRUE(cajas.calls().empty());
  }
  {
    // A table without the column: the user is asked; No leaves it, Yes makes it again.
    rf::ScriptedResponder cajas({rf::vbNo, rf::vbYes});
    Banco b;
    ASSERT_TRUE(b.bd.execute("DROP TABLE MARCAS_IMPORTACION"));
    ASSERT_TRUE(b.bd.execute("CREATE TABLE MARCAS_IMPORTACION (OTRA TEXT)"));
    EXPECT_FALSE(clsGestorMarImpPA().booComprobarBD(b.bd));
    relva::db::TableDef def;
    ASSERT_TRUE(b.bd.tableDef("MARCAS_IMPORTACION", def));
    EXPECT_NE(def.field("OTRA"), nullptr);
    EXPECT_TRUE(clsGestorMarImpPA().booComprobarBD(b.bd));
    ASSERT_TRUE(b.bd.tableDef("MARCAS_IMPORTACION", def));
    EXPECT_NE(def.field("IDENTIFICADOR"), nullptr);
    EXPECT_EQ(def.field("OTRA"), nullptr);
    ASSERT_EQ(cajas.calls().size(), 2u);
    EXPECT_EQ(cajas.calls()[0].prompt, "Ya existe la tabla 'MARCAS_IMPORTACION' ¿Desea eliminarla?");
  }
}

TEST(Marcas, ElFicheroDeMarcasYSuClave) {
  {
    rf::ScriptedResponder cajas;
    Banco b;
    TablaSinClave(b.bd);
    ASSERT_TRUE(b.bd.execute("INSERT INTO MARCAS_IMPORTACION VALUES ('B'), ('A'), (NULL), ('  ')"));
    const std::string marcas = (b.raiz / "MARCAS.TXT").string(), ini = (b.raiz / "PAR.INI").string();
    relva::sys::WriteProfileString(ini, "Parametros", "FICHERODATOS", "D.TXT");
    EXPECT_TRUE(clsGestorMarImpPA().booGenerarFicheroMarcas(b.bd, marcas, ini));
    EXPECT_EQ(LeerBytes(marcas), "A\r\nB\r\n");
    EXPECT_EQ(relva::sys::GetProfileString(ini, "QRM", "FicheroMarcasImportacion"), marcas);
    EXPECT_EQ(relva::sys::GetProfileString(ini, "Parametros", "FICHERODATOS"), "D.TXT");
    // Written again whole; an empty table gives an empty file.
    ASSERT_TRUE(b.bd.execute("DELETE FROM MARCAS_IMPORTACION"));
    EXPECT_TRUE(clsGestorMarImpPA().booGenerarFicheroMarcas(b.bd, marcas, ini));
    EXPECT_EQ(LeerBytes(marcas), "");
    EXPECT_TRUE(cajas.calls().empty());
    // Nothing beside it is left behind.
    int ficheros = 0;
    for (const auto& e : fs::directory_iterator(b.raiz))
      ficheros += e.path().filename().string().rfind("MARCAS", 0) == 0;
    EXPECT_EQ(ficheros, 1);
  }
  {
    // A folder that does not exist: a box, false, and the INI as it was.
    rf::ScriptedResponder cajas;
    Banco b;
    const std::string ini = (b.raiz / "PAR.INI").string();
    EXPECT_FALSE(clsGestorMarImpPA().booGenerarFicheroMarcas(b.bd, (b.raiz / "no" / "MARCAS.TXT").string(), ini));
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "booGenerarFicheroMarcas");
    EXPECT_FALSE(fs::exists(ini));
  }
  {
    // The INI cannot be written: the print module would not find the marks, so it is a failure.
    rf::ScriptedResponder cajas;
    Banco b;
    const std::string marcas = (b.raiz / "MARCAS.TXT").string();
    EXPECT_FALSE(clsGestorMarImpPA().booGenerarFicheroMarcas(b.bd, marcas, (b.raiz / "no" / "PAR.INI").string()));
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "booGenerarFicheroMarcas");
  }
}
