// The database transfer of a restore: same versions replace the file, other versions move the
// declared tables' rows into the current design, and anything doubtful changes nothing.
#include <gtest/gtest.h>

#include "kelt_backup/cls_conversion_bd.h"
#include "soporte_copia.h"

namespace {

using namespace prueba_copia;
using kelt_backup::ClsConversionBD;
using relva::forms::ScriptedResponder;

// The write database of the program's previous design: no list-name columns or their triggers,
// no import marks, version 0.
void CrearBDAnterior(const std::string& ruta) {
  // PERSONAS rows go in before the rows that reference them, and declarants before their
  // perceptors. The tests below rely on these exact contents: four persons, one presenter, two
  // declarants and three perceptors, the second of which carries a represented name of its own.
  relva::db::Database d;
  ASSERT_TRUE(d.create(ruta)) << d.lastError().description;
  const char* ddl[] = {
      "CREATE TABLE PERSONAS (NIF TEXT NOT NULL PRIMARY KEY COLLATE SPANISH, NOMBRE TEXT COLLATE SPANISH, "
      "SIGLAS TEXT, VIA TEXT, NUMERO INTEGER, LETRA TEXT, ESCALERA TEXT, PISO TEXT, MANO TEXT, PRO_COD INTEGER, "
      "PRO_DES TEXT, MUN_DES TEXT, COD_POS TEXT)",
      "CREATE TABLE PRESENTADOR (COD_PRESENTADOR TEXT NOT NULL PRIMARY KEY, NIF_PRES TEXT NOT NULL REFERENCES "
      "PERSONAS (NIF), TIPO_CONTACTO TEXT, NOM_PERSONA TEXT, TEL_PERSONA INTEGER)",
      "CREATE TABLE DECLARANTE (NIF TEXT NOT NULL PRIMARY KEY COLLATE SPANISH REFERENCES PERSONAS (NIF), "
      "TIPO_CONTACTO TEXT, NOM_PERSONA TEXT, TEL_PERSONA INTEGER, DECL_COMPLEMENTARIA TEXT, DECL_SUSTITUTIVA TEXT, "
      "EJERCICIO INTEGER, IMP_RESUMEN_01 NUMERIC, IMP_RESUMEN_TOTAL NUMERIC, RETEN_115 TEXT, ACCESO TEXT, "
      "FECHA TEXT, HORA TEXT, DESTINO TEXT)",
      "CREATE TABLE PERCEPTOR (NIFDECL_PERC TEXT NOT NULL REFERENCES DECLARANTE (NIF), NIFPERC TEXT NOT NULL "
      "REFERENCES PERSONAS (NIF), COD_REPRESENTADO INTEGER NOT NULL DEFAULT 0, NUM_PERCEPCION INTEGER NOT NULL "
      "UNIQUE, NOMBRE_REPRESENTADO TEXT, CODPROV_REP INTEGER, DESC_PROV_REP TEXT, MODALIDAD INTEGER, BASERET "
      "NUMERIC, PORCRET NUMERIC, RETINGR NUMERIC, EJERDEV INTEGER, PRIMARY KEY (NIFDECL_PERC, NIFPERC, "
      "COD_REPRESENTADO, NUM_PERCEPCION))",
      "CREATE TABLE IMPRESION (CLAVE TEXT NOT NULL PRIMARY KEY, VALOR TEXT)",
      "CREATE TABLE [LISTA PERIODOS] (CODIGO TEXT NOT NULL PRIMARY KEY, TXTCAS TEXT, TXTEUS TEXT, ORDEN INTEGER, "
      "VALOR TEXT)",
      "CREATE TABLE T_DESTINOS (CODIGO TEXT NOT NULL PRIMARY KEY, DES_CAS TEXT, DES_EUS TEXT)",
      "CREATE TABLE T_MODALIDAD (CODIGO INTEGER NOT NULL PRIMARY KEY, DES_CAS TEXT, DES_EUS TEXT)",
      "CREATE TABLE T_VERSION (NUMERO INTEGER NOT NULL PRIMARY KEY)",
      "INSERT INTO T_VERSION VALUES (0)",
      "INSERT INTO T_DESTINOS VALUES ('P', 'PAPEL ANTIGUO', 'PAPERA ZAHARRA')",
      "INSERT INTO IMPRESION VALUES ('IMPRESORA', 'ANTIGUA')",
      "CREATE VIEW RESUMEN_DECLARANTES AS SELECT D.NIF AS NIF, P.NOMBRE AS NOMBRE, (SELECT COUNT(*) FROM "
      "PERCEPTOR R WHERE R.NIFDECL_PERC = D.NIF) AS PERCEPTORES, (SELECT COALESCE(SUM(R.BASERET), 0) FROM "
      "PERCEPTOR R WHERE R.NIFDECL_PERC = D.NIF) AS IMPORTEBASE, (SELECT COALESCE(SUM(R.RETINGR), 0) FROM "
      "PERCEPTOR R WHERE R.NIFDECL_PERC = D.NIF) AS RETENCIONES FROM DECLARANTE D LEFT JOIN PERSONAS P ON P.NIF "
      "= D.NIF",
      "CREATE VIEW RESUMEN_PRESENTADOR AS SELECT S.NIF_PRES AS NIF, P.NOMBRE AS NOMBRE FROM PRESENTADOR S LEFT "
      "JOIN PERSONAS P ON P.NIF = S.NIF_PRES",
      "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('P0000000A', 'PRESENTADOR ANTERIOR'), ('11111111H', 'GARCÍA "
      "PÉREZ, ANA'), ('22222222J', 'EMPRESA SL'), ('33333333P', 'MUÑOZ, LUIS')",
      "INSERT INTO PRESENTADOR VALUES ('PRESENTADOR', 'P0000000A', 'p', NULL, NULL)",
      "INSERT INTO DECLARANTE (NIF, EJERCICIO, IMP_RESUMEN_01, ACCESO) VALUES ('11111111H', 2005, 150.25, 'S'), "
      "('22222222J', 2005, -3.5, 'N')",
      "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, BASERET, "
      "PORCRET, RETINGR) VALUES ('11111111H', '33333333P', 0, 1, 1, 1000.5, 15, 150.08), ('11111111H', "
      "'33333333P', 1, 2, 2, -20, 15, -3), ('22222222J', '33333333P', 0, 3, 1, 0, 0, 0)",
      "UPDATE PERCEPTOR SET NOMBRE_REPRESENTADO = 'HIJO DE MUÑOZ' WHERE COD_REPRESENTADO = 1",
  };
  // ASSERT returns from this helper only, not from the calling test, so a failed statement is
  // reported here with its text while the test itself goes on.
  for (const char* s : ddl) ASSERT_TRUE(d.execute(s)) << s << ": " << d.lastError().description;
}

// Flattens a query result into one string, so that whole tables can be compared in a single
// expectation. A failed open or query comes back as text in parentheses, so a comparison with
// literal rows fails and shows the reason. A query without rows gives an empty string.
std::string Filas(const std::string& bd, const std::string& sql) {
  relva::db::Database d;
  if (!d.open(bd, false, true)) return "(no abre)";
  relva::db::Recordset rs;
  if (!d.openRecordset(sql, rs)) return "(" + d.lastError().description + ")";
  std::string r;
  for (; !rs.eof(); rs.moveNext()) {
    // The bar follows every value, the last one included, so a declarant reads
    // "22222222J|2005|-3.5|N|" before its line break.
    for (std::size_t i = 0; i < rs.fieldCount(); ++i) r += rs.field(i).text() + "|";
    r += "\n";
  }
  return r;
}

TEST(Conversion, TablesAreDeclaredOnceWhateverTheirCaseOrBlanks) {
  ClsConversionBD c;
  ScriptedResponder cajas;
  EXPECT_TRUE(c.booAgregarTabla("PERCEPTOR", true));
  c.booTransferirTodas = true;
  // Names are compared without outer blanks or case, so " perceptor " repeats "PERCEPTOR". The
  // refusal shows two boxes: the first is titled with the method's name, the second names the
  // table.
  EXPECT_FALSE(c.booAgregarTabla(" perceptor ", false));
  // Even a refused declaration switches this flag off, so it has to be set after the last
  // booAgregarTabla, as the later tests do.
  EXPECT_FALSE(c.booTransferirTodas);
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].title, "booAgregarTabla");
  EXPECT_EQ(cajas.calls()[1].prompt, "Nombre de Tabla repetido 'PERCEPTOR'.");
  ASSERT_EQ(c.colTablas().size(), 1u);
  // The first declaration stands: the refused one passed false, and the stored entry still says
  // true.
  EXPECT_TRUE(c.colTablas()[0].DATOS);
}

TEST(Conversion, TheVersionIsTheHighestNumberAndAnUnreadableOneIsAFailureNotAMatch) {
  Carpeta dir("conv_version");
  std::string actual = NuevaBD(dir.str(), "A.MDB"), otra = NuevaBD(dir.str(), "B.MDB");
  {
    // The inner block ends the connection's life before lngVersionBD reads the file.
    relva::db::Database d;
    ASSERT_TRUE(d.open(otra, false, false));
    // A new database already holds version 1, so the table now has 1, 7 and 3. The 3 follows the 7
    // so that the row inserted last is not the highest.
    ASSERT_TRUE(d.execute("INSERT INTO T_VERSION VALUES (7), (3)"));
  }
  ClsConversionBD c;
  ScriptedResponder cajas;
  EXPECT_EQ(c.lngVersionBD(actual), 1);
  EXPECT_EQ(c.lngVersionBD(otra), 7);
  EXPECT_TRUE(cajas.calls().empty());
  // A missing file gives 0 and one box. The number alone does not mean failure, since
  // CrearBDAnterior stores 0 as a genuine version and its transfer succeeds.
  EXPECT_EQ(c.lngVersionBD(dir / "NO.MDB"), 0);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se encuentra la base de datos cuya versión desea consultar.\r\n\r\nBase de datos: " +
                                         dir / "NO.MDB");
  EXPECT_EQ(cajas.calls()[0].title, "Nueva Versión");
  // Two databases whose version cannot be read are not "equal": the origin replaces nothing.
  std::string sinVersion1 = NuevaBD(dir.str(), "C.MDB"), sinVersion2 = NuevaBD(dir.str(), "D.MDB");
  for (const std::string& b : {sinVersion1, sinVersion2}) {
    relva::db::Database d;
    ASSERT_TRUE(d.open(b, false, false));
    ASSERT_TRUE(d.execute("DELETE FROM T_VERSION"));
  }
  // Gives the origin rows that the destination lacks, so a replacement by mistake would change the
  // destination's digest.
  Rellenar(sinVersion1, 3, 1, "ORIGEN");
  const std::string md5 = Md5(sinVersion2);
  cajas.clear();
  EXPECT_FALSE(c.booTranspasarDatos(sinVersion1, sinVersion2));
  EXPECT_EQ(Md5(sinVersion2), md5);
  // Neither file has a version, yet only one box appears: the transfer stops at the first failure.
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Nueva Versión");
  // A file that is no database is refused the same way.
  Escribir(dir / "E.MDB", "no soy una base de datos");
  cajas.clear();
  EXPECT_FALSE(c.booTranspasarDatos(dir / "E.MDB", actual));
  EXPECT_EQ(cajas.calls().size(), 1u);
}

TEST(Conversion, EqualVersionsReplaceTheDestinationWhole) {
  Carpeta dir("conv_igual");
  std::string origen = NuevaBD(dir.str(), "O.MDB"), destino = NuevaBD(dir.str(), "D.MDB");
  // The two files get different amounts of data, so the equal digests below can only come from the
  // transfer.
  Rellenar(origen, 20, 3, "ORIGEN");
  Rellenar(destino, 2, 1, "DESTINO");
  ClsConversionBD c;  // no table declared: equal versions need none
  ScriptedResponder cajas;
  EXPECT_TRUE(c.booTranspasarDatos(origen, destino));
  // Equal digests mean the file was copied byte for byte, not row by row; nothing of the
  // destination's own rows is left.
  EXPECT_EQ(Md5(destino), Md5(origen));
  EXPECT_TRUE(cajas.calls().empty());
  cajas.clear();
  // Each parameter is left empty in turn while the other is valid, so each box can be tied to its
  // own check.
  EXPECT_FALSE(c.booTranspasarDatos("", destino));
  EXPECT_FALSE(c.booTranspasarDatos(origen, ""));
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Debe establecer el parametro 'strBD_Origen'.");
  EXPECT_EQ(cajas.calls()[1].prompt, "Debe establecer el parametro 'strBD_Destino'.");
}

TEST(Conversion, ThePreviousDesignsRowsComeIntoTheCurrentDesignAndItsCodeTablesStay) {
  Carpeta dir("conv_anterior");
  std::string origen = dir / "ANTERIOR.MDB", destino = NuevaBD(dir.str(), "ACTUAL.MDB");
  CrearBDAnterior(origen);
  // The destination starts with rows of its own, so any left behind by the emptying would show up
  // in the comparisons with the origin.
  Rellenar(destino, 50, 2, "ACTUAL");
  {
    relva::db::Database d;
    ASSERT_TRUE(d.open(destino, false, false));
    // The origin holds 'ANTIGUA' under this same key, so the later comparison shows whether a
    // table declared without data was overwritten.
    ASSERT_TRUE(d.execute("INSERT INTO IMPRESION VALUES ('IMPRESORA', 'PDF')"));
  }
  // Must be read before the transfer, as it is the reference for the tables whose rows have to
  // stay.
  const std::string codigos = Filas(destino, "SELECT * FROM [LISTA PERIODOS] ORDER BY CODIGO") +
                              Filas(destino, "SELECT * FROM T_DESTINOS ORDER BY CODIGO") +
                              Filas(destino, "SELECT * FROM T_MODALIDAD ORDER BY CODIGO") +
                              Filas(destino, "SELECT * FROM IMPRESION ORDER BY CLAVE");
  ClsConversionBD c;
  // Declared children first: the transfer still fills the parents first and empties them last.
  const std::pair<const char*, bool> kTablas[] = {
      {"PERCEPTOR", true},     {"DECLARANTE", true},      {"PRESENTADOR", true}, {"PERSONAS", true},
      {"MARCAS_IMPORTACION", true}, {"IMPRESION", false}, {"LISTA PERIODOS", false}, {"T_DESTINOS", false},
      {"T_MODALIDAD", false},  {"T_VERSION", false}};
  // The second value marks a table whose rows are transferred. All ten tables of the destination
  // are declared, because the check before the transfer refuses any difference.
  for (const auto& t : kTablas) ASSERT_TRUE(c.booAgregarTabla(t.first, t.second));
  ScriptedResponder cajas;
  ASSERT_TRUE(c.booTranspasarDatos(origen, destino)) << (cajas.calls().empty() ? "" : cajas.calls()[0].prompt);
  // The data tables hold exactly the origin's rows, column by column where both designs have it.
  EXPECT_EQ(Filas(destino, "SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF"),
            Filas(origen, "SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NIF"));
  // Literal values are used here so that decimals and the negative amount are checked against
  // fixed text.
  EXPECT_EQ(Filas(destino, "SELECT NIF, EJERCICIO, IMP_RESUMEN_01, ACCESO FROM DECLARANTE ORDER BY NIF"),
            "11111111H|2005|150.25|S|\n22222222J|2005|-3.5|N|\n");
  EXPECT_EQ(Filas(destino,
                  "SELECT NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, BASERET, RETINGR, "
                  "NOMBRE_REPRESENTADO FROM PERCEPTOR ORDER BY NUM_PERCEPCION"),
            Filas(origen,
                  "SELECT NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, BASERET, RETINGR, "
                  "NOMBRE_REPRESENTADO FROM PERCEPTOR ORDER BY NUM_PERCEPCION"));
  // The view joins PRESENTADOR to PERSONAS, so this one row shows that both tables came across and
  // still match.
  EXPECT_EQ(Filas(destino, "SELECT * FROM RESUMEN_PRESENTADOR"), "P0000000A|PRESENTADOR ANTERIOR|\n");
  // The origin had no import marks: the table is empty, not missing.
  EXPECT_EQ(Contar(destino, "SELECT COUNT(*) FROM MARCAS_IMPORTACION"), 0);
  // The current design's list names are made for the rows that came in.
  EXPECT_EQ(Filas(destino, "SELECT NIF, NOMBRE_LISTA FROM DECLARANTE ORDER BY NIF"),
            "11111111H|GARCÍA PÉREZ, ANA|\n22222222J|EMPRESA SL|\n");
  // Perceptors 1 and 3 have no represented name and take the one in PERSONAS for 33333333P;
  // perceptor 2 uses its represented name instead.
  EXPECT_EQ(Filas(destino, "SELECT NUM_PERCEPCION, NOMBRE_LISTA FROM PERCEPTOR ORDER BY NUM_PERCEPCION"),
            "1|MUÑOZ, LUIS|\n2|HIJO DE MUÑOZ|\n3|MUÑOZ, LUIS|\n");
  // Tables without data keep the destination's rows; the version stays the current program's.
  EXPECT_EQ(Filas(destino, "SELECT * FROM [LISTA PERIODOS] ORDER BY CODIGO") +
                Filas(destino, "SELECT * FROM T_DESTINOS ORDER BY CODIGO") +
                Filas(destino, "SELECT * FROM T_MODALIDAD ORDER BY CODIGO") +
                Filas(destino, "SELECT * FROM IMPRESION ORDER BY CLAVE"),
            codigos);
  // T_VERSION was declared without data, so the origin's 0 did not replace the destination's 1.
  EXPECT_EQ(c.lngVersionBD(destino), 1);
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Conversion, ADestinationThatDoesNotMatchTheDeclaredTablesChangesNothing) {
  Carpeta dir("conv_tablas");
  std::string origen = dir / "ANTERIOR.MDB", destino = NuevaBD(dir.str(), "ACTUAL.MDB");
  CrearBDAnterior(origen);
  Rellenar(destino, 5, 1, "ACTUAL");
  const std::string md5 = Md5(destino);
  // The first case declares nine of the ten tables and the second adds an eleventh that the
  // database lacks. The counts differ in both, yet the first reports a table name: names are
  // checked before counts, and the count message appears only when every table present is
  // declared.
  struct Caso {
    const char* nombre;
    std::vector<std::pair<const char*, bool>> tablas;
    std::string mensaje;
  } casos[] = {
      {"a table not declared",
       {{"PERSONAS", true}, {"PRESENTADOR", true}, {"DECLARANTE", true}, {"PERCEPTOR", true},
        {"IMPRESION", false}, {"LISTA PERIODOS", false}, {"T_DESTINOS", false}, {"T_MODALIDAD", false},
        {"T_VERSION", false}},
       "No se encuentra la tabla 'MARCAS_IMPORTACION'."},
      {"a declared table missing",
       {{"PERSONAS", true}, {"PRESENTADOR", true}, {"DECLARANTE", true}, {"PERCEPTOR", true},
        {"MARCAS_IMPORTACION", true}, {"IMPRESION", false}, {"LISTA PERIODOS", false}, {"T_DESTINOS", false},
        {"T_MODALIDAD", false}, {"T_VERSION", false}, {"T_NUEVA", false}},
       "El número de tablas de la BD 10 es diferente al de tablas consignadas 11."},
  };
  for (const Caso& k : casos) {
    // A new converter for each case, since declared tables accumulate in the object.
    ClsConversionBD c;
    for (const auto& t : k.tablas) c.booAgregarTabla(t.first, t.second);
    ScriptedResponder cajas;
    EXPECT_FALSE(c.booTranspasarDatos(origen, destino)) << k.nombre;
    ASSERT_EQ(cajas.calls().size(), 1u) << k.nombre;
    EXPECT_EQ(cajas.calls()[0].prompt, k.mensaje);
    EXPECT_EQ(Md5(destino), md5) << k.nombre;
  }
  // With the check skipped, only the declared data tables get the origin's rows.
  ClsConversionBD c;
  c.booAgregarTabla("PERSONAS", true);
  c.booAgregarTabla("MARCAS_IMPORTACION", true);
  // Skips the comparison of declared and existing tables, which would refuse two tables out of
  // ten. It comes after the declarations because each of them may switch it off.
  c.booTransferirTodas = true;
  ScriptedResponder cajas;
  // PERSONAS cannot be emptied while the destination's declarants refer to it: all is undone.
  EXPECT_FALSE(c.booTranspasarDatos(origen, destino));
  // The digest covers the whole file, so it also shows that MARCAS_IMPORTACION was left as it was.
  EXPECT_EQ(Md5(destino), md5);
  ASSERT_EQ(cajas.calls().size(), 1u);
  // This title belongs to the copying of rows, so the failure came after the table check had been
  // passed over.
  EXPECT_EQ(cajas.calls()[0].title, "Copia Registro de Tablas");
  ClsConversionBD m;
  m.booAgregarTabla("MARCAS_IMPORTACION", true);
  m.booTransferirTodas = true;
  // Nothing blocks the emptying of this table, so the same origin and destination now succeed. The
  // origin has no such table, which leaves it empty.
  EXPECT_TRUE(m.booTranspasarDatos(origen, destino));
  EXPECT_EQ(Contar(destino, "SELECT COUNT(*) FROM MARCAS_IMPORTACION"), 0);
  // The five declarants are those Rellenar made; the origin has two, so an undeclared table was
  // not touched.
  EXPECT_EQ(Contar(destino, "SELECT COUNT(*) FROM DECLARANTE"), 5);
}

// Runs the same conversion from the restore side: a backup is made from a folder holding the
// previous design and restored over a working folder holding the current one. The dialog and
// message answers must be queued before booRestaurar, which takes them as it runs.
TEST(Conversion, ABackupOfThePreviousVersionIsRestoredThroughTheTransfer) {
  Carpeta trabajo("conv_rest"), anterior("conv_rest_anterior"), copias("conv_rest_copias");
  std::string bd = NuevaBD(trabajo.str());
  Rellenar(bd, 7, 2, "ACTUAL");
  CrearBDAnterior(anterior / "RelvaW05.MDB");
  std::string copia = HacerCopia(anterior.str(), copias.str(), "anterior");
  kelt_backup::clsGestorCopiaSeguridad g;
  Preparar(g, trabajo.str());
  Declarar(g);
  relva::forms::ScriptedDialogs d;
  d.pushModal(Elegir(copia));
  AlAbrirInforme espera(AceptarPulsado);
  ScriptedResponder cajas({relva::forms::vbYes});
  // Starts as true so that the false expected below proves that booRestaurar set it.
  bool cancelado = true;
  ASSERT_TRUE(g.booRestaurar(cancelado, true)) << cajas.calls().back().prompt;
  EXPECT_FALSE(cancelado);
  // Only the backup's two declarants remain, with none of the seven that were in the working
  // database.
  EXPECT_EQ(Filas(bd, "SELECT NIF, NOMBRE FROM RESUMEN_DECLARANTES ORDER BY NIF"),
            "11111111H|GARCÍA PÉREZ, ANA|\n22222222J|EMPRESA SL|\n");
  // A plain file replacement would have left the backup's version 0 here; 1 shows that the rows
  // were moved into the current design.
  EXPECT_EQ(Contar(bd, "SELECT MAX(NUMERO) FROM T_VERSION"), 1);
  EXPECT_EQ(Contar(bd, "SELECT COUNT(*) FROM PERCEPTOR"), 3);
}

}  // namespace
