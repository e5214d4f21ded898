// The shipped dictionary: objects, numbering, SQL connections against the write database's
// schema, code lists and the schema's relations.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dictionary_common.h"

using namespace dic;

namespace {

// Both sides are gathered into maps of the same shape, object name to its rows in order, so one
// comparison covers the set of objects, the order of their properties and all 22 columns.
TEST(Diccionario, TextFilesOfThePrintModuleDescribeTheSameProperties) {
  auto bd = Diccionario();
  // Without this floor an empty table and an empty file would compare equal and the test would
  // pass having checked nothing.
  ASSERT_GT(bd.size(), 100u);

  // OBJ_PRO.TXT: one property a line, the lines of an object together, in ORDEN order.
  std::map<std::string, std::vector<std::vector<std::string>>> fichero;
  // Each object once, in the order the file first names it. The maps sort by name and lose that
  // order, which the OBJ_OBJ.TXT check at the end needs.
  std::vector<std::string> ordenFichero;
  for (const auto& l : LineasWindows(Prn("OBJ_PRO.TXT"))) {
    auto c = Partir(l, 22);
    // Partir pads a short line with empty pieces up to 22, so what fails here is a line with more
    // than 22 pieces.
    ASSERT_EQ(c.size(), 22u) << l;
    // A new run starts when the object differs from the previous line's. With lines of objects A,
    // A, B, A the fourth starts a run for an object the map already holds, and the test stops
    // there.
    if (ordenFichero.empty() || ordenFichero.back() != c[0]) {
      ASSERT_EQ(fichero.count(c[0]), 0u) << "object " << c[0] << " in two runs";
      ordenFichero.push_back(c[0]);
    }
    fichero[c[0]].push_back(c);
  }
  // A property obligatory for the print module alone ("P" in the database, which the main program
  // takes as not obligatory) is obligatory in the print module's file.
  std::map<std::string, std::vector<std::vector<std::string>>> tabla;
  for (const auto& p : bd) {
    std::vector<std::string> col = p.col;
    // Changed in a copy of the row, so the "P" stays in bd.
    if (col[6] == "P") col[6] = "S";
    tabla[p.objeto()].push_back(col);
  }
  // Row order within an object counts, as the vectors compare element by element; Diccionario
  // reads by ORDEN. A NULL column reads as "" and so equals an empty piece. Partir trims the
  // file's pieces while the table's values come as stored, so a stored value with outer spaces
  // would show as a difference.
  EXPECT_EQ(fichero, tabla);

  // OBJ_OBJ.TXT: the objects, in the order of the properties file.
  std::vector<std::string> objetos;
  // The minimum of 1 makes index 0 valid even for an empty line, which then gives an object named
  // "" and fails the comparison below.
  for (const auto& l : LineasWindows(Prn("OBJ_OBJ.TXT"))) objetos.push_back(Partir(l, 1)[0]);
  EXPECT_EQ(objetos, ordenFichero);
}

TEST(Diccionario, ObjectsHoldThePropertiesTheProgramsUseWithTheirTypes) {
  auto bd = Diccionario();
  // Each entry lists fields of one object that share a type; an object with several types has an
  // entry for each. Properties of the dictionary that are not listed here are not an error.
  struct {
    const char* objeto;
    const char* tipo;
    std::vector<const char*> campos;
  } usos[] = {
      {"PRESENTADOR", "STR", {"COD_PRESENTADOR", "NIF", "NOMBRE", "TIPO_CONTACTO", "NOMB_PERS", "SIGLAS", "VIA",
                              "LETRA", "ESCALERA", "PISO", "MANO", "MUNICIPIO", "DESCPROV", "COD_POS",
                              "REFERENCIA_IMPRESION_PRES", "NIF_PRES", "NOMBRE_PRES", "NOM_PERSONA_PRES",
                              "NIF_PRES_ADIC", "FIRMA_LOCALIDAD_PRES", "FIRMA_FECHA_DIA_PRES", "FIRMA_FECHA_MES_PRES",
                              "FIRMA_FECHA_ANYO_PRES", "MUNICIPIO_PRES", "PISO_IMPR_PRES", "SELLO_PRES",
                              "COD_POS_IMPR_PRES"}},
      {"PRESENTADOR", "LNG", {"TELF_PERS", "NUMERO", "TOT_DECL", "TOT_PERC", "EJERCICIO_0", "EJERCICIO_6",
                              "TOT_PERC_PRES", "TOT_DECL_PRES", "COD_PROV", "TELEFONO"}},
      {"DECLARANTE", "STR", {"NIF", "NOMBRE", "TIPO_CONTACTO", "NOMB_PERS", "SIGLAS", "VIA", "LETRA", "PISO",
                             "MANO", "ESCALERA", "MUNICIPIO", "DESCPROV", "COD_POS", "TIPODECLARACIONC",
                             "TIPODECLARACIONS", "SIGNOIMPORTEBASE", "NIF_DECL_1", "NOMBRE_DECL_1", "NIF_DECL_8",
                             "NOMBRE_DECL_8", "REFERENCIA_DECL", "REFERENCIA_IMPRESION_DECL", "MARCA_ESTADISTICA",
                             "SIGNO_IMPORTEBASE_DECL", "DECLARACION_DECL_C", "DECLARACION_DECL_S",
                             "FIRMA_LOCALIDAD_DECL", "FIRMA_FECHA_DIA_DECL", "FIRMA_FECHA_MES_DECL",
                             "FIRMA_FECHA_ANYO_DECL", "MUNICIPIO_DECL", "NOMB_PERS_DECL", "PISO_IMPR_DECL",
                             "COD_POS_IMPR_DECL"}},
      {"DECLARANTE", "LNG", {"TELF_PERS", "NUMERO", "TOTAL_PERC", "EJERCICIO_1", "EJERCICIO_8", "MODELO_1",
                             "TOTAL_PERC_DECL", "COD_PROV", "TELEFONO"}},
      {"DECLARANTE", "CUR", {"IMPORTEBASE", "RETENCIONES", "IMPORTENUMBASE_DECL", "IMPORTEBASE_DECL",
                             "RETENCIONES_DECL", "IMP_RESUMEN_01", "IMP_RESUMEN_06", "IMP_RESUMEN_12",
                             "IMP_RESUMEN_TOTAL"}},
      {"DEC_180", "LNG", {"EJERCICIO"}},
      {"DEC_180", "CUR", {"IMP_RESUMEN_01", "IMP_RESUMEN_02", "IMP_RESUMEN_03", "IMP_RESUMEN_04", "IMP_RESUMEN_05",
                          "IMP_RESUMEN_06", "IMP_RESUMEN_07", "IMP_RESUMEN_08", "IMP_RESUMEN_09", "IMP_RESUMEN_10",
                          "IMP_RESUMEN_11", "IMP_RESUMEN_12", "IMP_RESUMEN_TOTAL"}},
      {"DEC_180", "STR", {"RETEN_115", "ACCESO", "VERSION", "FECHA_IMP", "REFERENCIA", "DECL_COMP_DECLN",
                          "DECL_SUST_DECLN", "SOP_COL_DECL_SN", "SOP_IND_SN", "SOP_COL_PRES_SN"}},
      {"PERCEPTOR", "STR", {"NIFPERC", "NIFREPR", "COD_REPRESENTADO", "NOMBRE_PERCEPTOR", "NOMBRE_REPRESENTADO",
                            "DESC_PROV_PERC", "DESC_PROV_REP", "SIGNOBASE", "NIF_DECL_2", "NIF_PERC_PERC",
                            "NIF_REPR_PERC", "NOMBRE_PERC", "SIGNO_BASERET_PERC"}},
      {"PERCEPTOR", "LNG", {"CODPROV_PERC", "CODPROV_REP", "MODALIDAD", "EJERDEV", "NUM_PERCEPCION", "EJERCICIO_2",
                            "MODALIDAD_PERC", "EJERCICIODEV_PERC"}},
      {"PERCEPTOR", "CUR", {"BASERET", "PORCRET", "RETINGR", "BASERETNUM_PERC", "PORCRET_PERC", "RETINGR_PERC"}},
      {"OTROS", "STR", {"MODELO", "FIRMA_LOCALIDAD_6", "FIRMA_LOCALIDAD_8", "FIRMA_FECHA_DIA_6", "FIRMA_FECHA_DIA_8",
                        "FIRMA_FECHA_MES_6", "FIRMA_FECHA_MES_8", "FIRMA_FECHA_ANYO_6", "FIRMA_FECHA_ANYO_8",
                        "TIPO_REG_0", "TIPO_REG_1", "TIPO_REG_2", "TIPO_REG_6", "TIPO_REG_8", "REFERENCIA_8",
                        "EJEMPLAR_ADM_SN", "EJEMPLAR_INT_SN", "PDF_SIGNO_BASE_RET_1", "PDF_SIGNO_BASE_RET_2"}},
      {"OTROS", "LNG", {"EJERCICIO"}},
      {"OTROS", "CUR", {"PDF_BASE_RETENCIONES_1", "PDF_BASE_RETENCIONES_2"}},
      {"INTERNET", "LNG", {"XML_TOTAL_DEC", "XML_EJERCICIO", "XML_TOTAL_PERC"}},
      {"INTERNET", "STR", {"XML_NIF", "XML_NOMBRE", "XML_IDENTIFICADOR", "DESCTIPODECL_INTER", "VERSION",
                           "XML_FIC_NOM", "XML_NOM_FIC_AJUSTADO", "XML_FIC_FECHA", "XML_FIC_TAM", "XML_DOMI_DECL",
                           "XML_PORTAL", "XML_ELEMS_DOMI_DECL", "XML_CODPOSTAL_TXT", "XML_NIFPRES",
                           "XML_NOMBREPRES", "XML_DOMI_PRES", "XML_TELEFONO", "XML_TELPRES", "XML_COMPLEMENTARIA",
                           "XML_SUSTITUTIVA"}},
      {"ETIQUETA", "LNG", {"TOTALREG_ETIQ"}},
      {"ETIQUETA", "STR", {"DOMICILIOPRESEN_ETIQ", "SELLO", "NUMDISCO"}},
      {"PDF180", "STR", {"PDF_BMP_01", "PDF_BMP_02", "PDF_BMP_03", "PDF_BMP_04", "PDF_BMP_05", "PDF_BMP_06",
                         "PDF_BMP_07", "PDF_BMP_08"}},
      {"CONSULTA_PER", "LNG", {"PRO_COD"}},
  };
  for (const auto& u : usos)
    for (const char* campo : u.campos) {
      const Propiedad* p = Buscar(bd, u.objeto, campo);
      // Buscar returns null for an unknown name, so the test must stop before the type is read
      // through the pointer.
      ASSERT_NE(p, nullptr) << u.objeto << "." << campo;
      EXPECT_EQ(p->tipo(), u.tipo) << u.objeto << "." << campo;
    }
  // Every property has both descriptions and a length.
  for (const auto& p : bd) {
    // Columns 3 and 4 are DES_CAS and DES_EUS; the negated "or" fails when either one is empty.
    EXPECT_FALSE(p.col[3].empty() || p.col[4].empty()) << p.objeto() << "." << p.campo();
    EXPECT_GT(p.num(), 0) << p.objeto() << "." << p.campo();
  }
  // Column 7 is VAL_DEF. The results of Buscar are used unchecked here and in the next check
  // because both properties are in the list above, whose ASSERT has already proved that they
  // exist.
  EXPECT_EQ(Buscar(bd, "PRESENTADOR", "COD_PRESENTADOR")->col[7], "PRESENTADOR");
  EXPECT_GE(Buscar(bd, "INTERNET", "XML_NOM_FIC_AJUSTADO")->num(), 20);
}

TEST(Diccionario, FieldCountersAndFormItemsNeverCollide) {
  auto bd = Diccionario();
  // One map for counters and form items together, from the number to the "OBJECT.FIELD" that took
  // it first. A counter 120 and a form item 120 therefore collide, even within the same property.
  std::map<int, std::string> usados;
  auto usar = [&](int n, const Propiedad& p, const char* que) {
    // 0 stands for no number, and partida() also gives 0 for an empty column, so any number of
    // properties can go without one.
    if (n == 0) return;
    // emplace leaves an existing entry as it is, so the message names both the property being
    // added and the first holder of the number.
    auto [it, nuevo] = usados.emplace(n, p.objeto() + "." + p.campo());
    EXPECT_TRUE(nuevo) << que << " " << n << " of " << p.objeto() << "." << p.campo() << " also " << it->second;
  };
  std::map<int, std::string> alternativos;
  for (const auto& p : bd) {
    usar(p.contador(), p, "counter");
    usar(p.partida(), p, "form item");
    // Alternative counters number an image of their own: unique among themselves.
    if (p.alternativo() != 0) {
      auto [it, nuevo] = alternativos.emplace(p.alternativo(), p.objeto() + "." + p.campo());
      EXPECT_TRUE(nuevo) << "alternative counter " << p.alternativo() << " of " << p.objeto() << "." << p.campo()
                         << " also " << it->second;
    }
    // A property with a form item must be an amount.
    if (p.partida() != 0) {
      EXPECT_EQ(p.tipo(), "CUR") << p.objeto() << "." << p.campo();
    }
  }
  // ... and never one of their own object's counters, which can share that image.
  for (const auto& p : bd) {
    // This needs a pass of its own after usados is full: an alternative counter may equal a number
    // that belongs to a later row.
    if (p.alternativo() == 0) continue;
    auto it = usados.find(p.alternativo());
    if (it != usados.end()) {
      // rfind with position 0 tests for a prefix: it gives 0 when the holder belongs to the same
      // object, which fails, and npos otherwise. The dot keeps an object from matching another
      // whose name merely begins with its own. Form items are in usados too, so the object's own
      // form items are also ruled out.
      EXPECT_NE(it->second.rfind(p.objeto() + ".", 0), 0u) << p.objeto() << "." << p.campo();
    }
  }
  // A value repeated under "C<n>" lands on a number that no property uses.
  for (const auto& p : bd)
    for (const auto& item : Partir(p.tag() + "|")) {
      // The tag may hold several items parted by "|". An empty tag gives one empty item, skipped
      // by the length test; "C120" gives 120, which must be neither a counter nor a form item.
      if (item.size() < 2 || item[0] != 'C') continue;
      int n = std::stoi(item.substr(1));
      EXPECT_EQ(usados.count(n), 0u) << p.objeto() << "." << p.campo() << " repeats onto " << n;
    }
}

// Properties without a form item (and without decimals) are stored without a value, so any
// number of them pass the unique index of form items, as 0 does.
TEST(Diccionario, PropertiesWithoutAFormItemStoreNone) {
  namespace fs = std::filesystem;
  std::string plantilla = (fs::temp_directory_path() / "relva-deftool-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs the string's own buffer; from here on
  // plantilla is the path of the created directory.
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path dir = plantilla;
  {
    // The block closes the stream, so the whole file is on disk before the tool reads it.
    std::ofstream o(dir / "OBJETOS.txt", std::ios::binary);
    // The columns are those of OBJETOS. A and B leave PARTIDA and DECIMALES empty, C and D give 0
    // and 2, and E has form item 901. The first two cases come in pairs because a unique index can
    // only refuse a value on its second appearance.
    o << "P|10|A|Uno|Bat|CUR|N||12||0|||IMPORTE|||12||12|N|0|\n"
         "P|20|B|Dos|Bi|CUR|N||12||0|||IMPORTE|||12||12|N|0|\n"
         "P|30|C|Tres|Hiru|CUR|N||12||0|0||IMPORTE|2||12||12|N|0|\n"
         "P|40|D|Cuatro|Lau|CUR|N||12||0|0||IMPORTE|2||12||12|N|0|\n"
         "P|50|E|Cinco|Bost|CUR|N||12||0|901||IMPORTE|2||12||12|N|0|\n";
  }
  auto correr = [](const std::string& orden) { return std::system(orden.c_str()); };
  const std::string d = dir.string();
  ASSERT_EQ(correr(std::string("'") + RELVA_DEFTOOL + "' objects '" + d + "/OBJETOS.txt' '" + d + "/o.sql' '" + d +
                   "/obj.txt' '" + d + "/pro.txt'"),
            0);
  // The second tool builds d.db from the definitions script followed by the o.sql that the first
  // tool has just written, so the two commands cannot change places.
  ASSERT_EQ(correr(std::string("'") + RELVA_SQLBUILD + "' '" + d + "/d.db' '" + RELVA_DATA_SOURCE_DIR +
                   "/definitions/100_objetos.sql' '" + d + "/o.sql' 2>'" + d + "/err.txt'"),
            0);
  {
    Bd bd(d + "/d.db");
    // Filas turns NULL into "", which would look like an empty text. typeof and quote make SQLite
    // spell out the difference: a missing value reads "null" and "NULL", a zero "integer" and "0".
    EXPECT_EQ(bd.Filas("SELECT CAMPO, typeof(PARTIDA), quote(PARTIDA), typeof(DECIMALES) FROM OBJETOS ORDER BY ORDEN"),
              (std::vector<std::vector<std::string>>{{"A", "null", "NULL", "null"},
                                                      {"B", "null", "NULL", "null"},
                                                      {"C", "integer", "0", "integer"},
                                                      {"D", "integer", "0", "integer"},
                                                      {"E", "integer", "901", "integer"}}));
  }
  fs::remove_all(dir);
}

// The documents' database lives in the program folder and is rebuilt when its sources change:
// the rows its users stored are carried over, or the build fails and the old file stays.
TEST(Diccionario, ARebuildKeepsTheStoredRowsOrFailsWithoutTouchingTheOldDatabase) {
  namespace fs = std::filesystem;
  std::string plantilla = (fs::temp_directory_path() / "relva-sqlbuild-XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const std::string d = plantilla;
  // The temporary stream is destroyed at the end of the statement, which closes the file before a
  // build reads it.
  auto escribir = [&](const std::string& nombre, const std::string& sql) {
    std::ofstream(d + "/" + nombre, std::ios::binary) << sql;
  };
  // Builds into DA.MDB.new, carrying over the rows of PERSONAS and RECURSO, and moves the result
  // over DA.MDB only if the tool succeeds. A leftover new file is removed first so that it can't
  // be taken for this build's result. The value returned is 0 when both the build and the move
  // succeed.
  auto construir = [&](const std::string& esquema) {
    std::remove((d + "/DA.MDB.new").c_str());
    std::string orden = std::string("'") + RELVA_SQLBUILD + "' --keep-rows '" + d + "/DA.MDB' PERSONAS,RECURSO '" + d +
                        "/DA.MDB.new' '" + d + "/" + esquema + "' 2>'" + d + "/err.txt' && mv '" + d +
                        "/DA.MDB.new' '" + d + "/DA.MDB'";
    return std::system(orden.c_str());
  };
  // The text the last build wrote to its error stream; each build starts the file afresh. The
  // redirection covers the build tool, not the mv after it.
  auto error = [&] {
    std::ifstream in(d + "/err.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  escribir("v1.sql",
           "CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT, VIA TEXT);"
           "CREATE TABLE RECURSO (SECUENCIA INTEGER PRIMARY KEY, NIF TEXT);"
           "CREATE TABLE MENSAJES (CODIGO INTEGER); INSERT INTO MENSAJES VALUES (1);");
  ASSERT_EQ(construir("v1.sql"), 0) << error();  // a first build: no old file to carry from
  {
    Bd bd(d + "/DA.MDB", true);
    // Filas also runs statements that give no rows: the first step carries out the INSERT and ends
    // the loop, so the result is empty.
    bd.Filas("INSERT INTO PERSONAS VALUES ('12345678Z', 'ARANA, JON', 'KALEA'), ('87654321X', 'ZUBIA, ANE', NULL)");
    bd.Filas("INSERT INTO RECURSO VALUES (1, '12345678Z'), (2, '87654321X')");
  }
  // A column dropped, one added with a default, the messages rewritten: the rows stay, by name.
  escribir("v2.sql",
           "CREATE TABLE PERSONAS (EMAIL TEXT DEFAULT '-', NOMBRE TEXT, NIF TEXT PRIMARY KEY);"
           "CREATE TABLE RECURSO (SECUENCIA INTEGER PRIMARY KEY, NIF TEXT);"
           "CREATE TABLE MENSAJES (CODIGO INTEGER); INSERT INTO MENSAJES VALUES (2);");
  ASSERT_EQ(construir("v2.sql"), 0) << error();
  {
    Bd bd(d + "/DA.MDB");
    // NIF was the first column and is now the last. Copying by position would have put the NIF
    // into EMAIL and VIA into NIF; copying by name leaves EMAIL to its default.
    EXPECT_EQ(bd.Filas("SELECT NIF, NOMBRE, EMAIL FROM PERSONAS ORDER BY NIF"),
              (std::vector<std::vector<std::string>>{{"12345678Z", "ARANA, JON", "-"}, {"87654321X", "ZUBIA, ANE", "-"}}));
    EXPECT_EQ(bd.Filas("SELECT SECUENCIA, NIF FROM RECURSO ORDER BY SECUENCIA"),
              (std::vector<std::vector<std::string>>{{"1", "12345678Z"}, {"2", "87654321X"}}));
    // MENSAJES is not among the tables to keep, so its old row 1 is gone and just the row of the
    // new script remains.
    EXPECT_EQ(bd.Filas("SELECT CODIGO FROM MENSAJES"), (std::vector<std::vector<std::string>>{{"2"}}));
  }
  // Rows that do not fit the new schema, or a kept table gone from it: the build fails and
  // leaves the old database as it was, and no new file.
  for (const char* esquema :
       {"CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT, TELEFONO TEXT NOT NULL);"
        "CREATE TABLE RECURSO (SECUENCIA INTEGER PRIMARY KEY, NIF TEXT);",
        "CREATE TABLE PERSONAS (NIF TEXT PRIMARY KEY, NOMBRE TEXT);"}) {
    SCOPED_TRACE(esquema);
    escribir("v3.sql", esquema);
    // The first schema asks for a TELEFONO that the kept rows lack and gives no default; the
    // second has no RECURSO table to take its rows.
    EXPECT_NE(construir("v3.sql"), 0);
    EXPECT_NE(error().find("the old database is kept"), std::string::npos) << error();
    // construir clears this file before a build and not after one, so on failure it is the tool
    // itself that must leave none behind.
    EXPECT_FALSE(fs::exists(d + "/DA.MDB.new"));
    Bd bd(d + "/DA.MDB");
    EXPECT_EQ(bd.Filas("SELECT COUNT(*) FROM PERSONAS"), (std::vector<std::vector<std::string>>{{"2"}}));
    EXPECT_EQ(bd.Filas("SELECT COUNT(*) FROM RECURSO"), (std::vector<std::vector<std::string>>{{"2"}}));
  }
  fs::remove_all(d);
}

TEST(Diccionario, SqlConnectionsMapExistingPropertiesToColumnsOfTheWriteDatabase) {
  auto bd = Diccionario();
  Bd r(Instalado("RelvaR05.MDB"));
  Bd w(Instalado("RelvaW05.MDB"));
  auto filas = r.Filas("SELECT CONEXION, TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS FROM INTERFACES_BAS");
  ASSERT_FALSE(filas.empty());
  // The set keeps distinct tables, so its size tells whether a connection spans more than one;
  // claves counts the key columns of each connection.
  std::map<std::string, std::set<std::string>> tablasPorConexion;
  std::map<std::string, int> claves;
  for (const auto& f : filas) {
    tablasPorConexion[f[0]].insert(f[1]);
    if (f[3] == "S") ++claves[f[0]];
    EXPECT_NE(Buscar(bd, f[4], f[5]), nullptr) << f[0] << ": " << f[4] << "." << f[5];
    EXPECT_TRUE(f[6] == "TXT" || f[6] == "NUM" || f[6] == "FEC") << f[0] << "." << f[2];
    // An unknown table gives no rows rather than an error, so a missing table and a missing column
    // both show up as size 0.
    auto columnas = w.Filas("SELECT name FROM pragma_table_info('" + f[1] + "') WHERE name = '" + f[2] + "'");
    EXPECT_EQ(columnas.size(), 1u) << "column " << f[1] << "." << f[2] << " of " << f[0];
    // The check of the same property above is an EXPECT and lets the loop go on, so the pointer
    // can still be null here.
    if (const Propiedad* p = Buscar(bd, f[4], f[5]); p && f[6] == "NUM") {
      EXPECT_NE(p->tipo(), "BOO") << f[0] << "." << f[2];
    }
  }
  for (const char* c : {"DATOS_PERSONA", "DATOS_DECLARANTE", "DATOS_DECLARACION", "DATOS_PERSONAPERCEPTOR",
                        "DATOS_PERCEPTOR", "DATOS_PRESENTADOR", "DATOS_PERSONAPRESENTADOR",
                        "DATOS_PERSONA_PRESENTADOR"}) {
    // This comes before the indexing below, since operator[] would add an empty entry for a
    // missing name and spoil the final count of connections.
    ASSERT_EQ(tablasPorConexion.count(c), 1u) << c;
    EXPECT_EQ(tablasPorConexion[c].size(), 1u) << c << " must cover one table";
    // A connection without key columns never got an entry in claves; operator[] then creates it as
    // 0 and the check fails.
    EXPECT_GT(claves[c], 0) << c << " has no key";
  }
  // As the eight names above were all found, a total of eight means that no other connection
  // exists.
  EXPECT_EQ(tablasPorConexion.size(), 8u);
}

TEST(Diccionario, CodeListsAreCompleteInBothLanguages) {
  Bd r(Instalado("RelvaR05.MDB"));
  auto provincias = r.Filas("SELECT CODIGO, TXT_CAS, TXT_EUS FROM LISTA_PROVINCIAS ORDER BY CODIGO");
  ASSERT_EQ(provincias.size(), 52u);
  // Codes must run from 1 to 52 in number order. A gap, a repeated code, a padded "01" or a sort
  // as text, which would put "10" right after "1", breaks the match.
  for (size_t i = 0; i < provincias.size(); ++i) EXPECT_EQ(provincias[i][0], std::to_string(i + 1));
  EXPECT_EQ(r.Filas("SELECT CODIGO FROM LISTA_PROVINCIAS WHERE TXT_CAS = 'OLDANEA'").size(), 1u);
  // The print module's list finds a province by its line; it reads the Spanish name.
  auto lineas = LineasWindows(Prn("PROVINCIAS.txt"));
  // Equal lengths keep provincias[i] within range in the loop below.
  ASSERT_EQ(lineas.size(), 52u);
  // Line i + 1 must hold code i + 1, because the position is what identifies the province there.
  // Partir gets no minimum, so a line with fewer or more than three pieces fails too.
  for (size_t i = 0; i < lineas.size(); ++i)
    EXPECT_EQ(Partir(lineas[i]), (std::vector<std::string>{provincias[i][0], provincias[i][1], provincias[i][2]}));

  auto meses = r.Filas("SELECT CODIGO, TXT_CAS FROM LISTA_MESES ORDER BY CODIGO");
  ASSERT_EQ(meses.size(), 12u);
  EXPECT_EQ(meses[0], (std::vector<std::string>{"1", "ENERO"}));
  EXPECT_EQ(meses[11], (std::vector<std::string>{"12", "DICIEMBRE"}));
  EXPECT_EQ(r.Filas("SELECT CODIGO FROM LISTA_PERIODOS WHERE CODIGO = '00A' AND VALOR = '0'").size(), 1u);
  EXPECT_EQ(r.Filas("SELECT CODIGO FROM LISTA_PERIODOS WHERE VALOR = 'M'").size(), 12u);
  EXPECT_GE(r.Filas("SELECT CODIGO FROM LISTA_SIGLAS").size(), 10u);
  // Grouping gives one row per distinct province, so this asks that each of 52 provinces has some
  // municipality, whatever their number.
  EXPECT_EQ(r.Filas("SELECT PROVINCIA FROM LISTA_MUNICIPIOS GROUP BY PROVINCIA").size(), 52u);

  // No list has a row without its code or either text; code lists are read in the order of their code.
  struct { const char* tabla; const char* codigo; const char* cas; const char* eus; } listas[] = {
      {"LISTA_SIGLAS", "CODIGO", "TXT_CAS", "TXT_EUS"},   {"LISTA_PROVINCIAS", "CODIGO", "TXT_CAS", "TXT_EUS"},
      {"LISTA_MUNICIPIOS", "CONTADOR", "TXT_CAS", "TXT_EUS"}, {"LISTA_PERIODOS", "CODIGO", "TXTCAS", "TXTEUS"},
      {"LISTA_MESES", "CODIGO", "TXT_CAS", "TXT_EUS"}};
  for (const auto& l : listas) {
    // COALESCE turns NULL into '' and TRIM reduces a blank text to '', so one comparison catches
    // missing, empty and blank values. The column names come from the list because LISTA_PERIODOS
    // and LISTA_MUNICIPIOS name theirs differently.
    std::string sql = std::string("SELECT COUNT(*) FROM ") + l.tabla + " WHERE TRIM(COALESCE(" + l.codigo +
                      ", '')) = '' OR TRIM(COALESCE(" + l.cas + ", '')) = '' OR TRIM(COALESCE(" + l.eus + ", '')) = ''";
    EXPECT_EQ(r.Filas(sql)[0][0], "0") << l.tabla;
  }
}

// Both shipped databases declare the programs' collation on every text column, and their indexes,
// which the build made, hold the order in which the programs' connections read them.
TEST(Diccionario, EveryTextColumnOfTheShippedDatabasesCollatesTheSpanishWay) {
  for (const char* nombre : {"RelvaR05.MDB", "RelvaW05.MDB"}) {
    Bd bd(Instalado(nombre));
    std::size_t textos = 0;
    for (auto& t : bd.Filas("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
      for (auto& c : bd.Filas("SELECT name, upper(type) FROM pragma_table_info('" + t[0] + "')")) {
        // Goes by the declared type, upper-cased by the query, so TEXT, VARCHAR and the like count
        // in any case and number columns are passed over.
        if (c[1].find("TEXT") == std::string::npos && c[1].find("CHAR") == std::string::npos) continue;
        const char* colacion = nullptr;
        ASSERT_EQ(sqlite3_table_column_metadata(bd.db(), "main", t[0].c_str(), c[0].c_str(), nullptr, &colacion,
                                                nullptr, nullptr, nullptr),
                  SQLITE_OK);
        EXPECT_STREQ(colacion, "SPANISH") << nombre << ": " << t[0] << "." << c[0];
        ++textos;
      }
    }
    EXPECT_GT(textos, 10u) << nombre;  // the walk above did find the text columns
    // The check compares index entries through the collation that Bd registered on this
    // connection, so an index built in another order is reported. A sound database gives the
    // single row "ok"; problems come as other rows.
    EXPECT_EQ(bd.Filas("PRAGMA integrity_check"), std::vector<std::vector<std::string>>{{"ok"}}) << nombre;
  }
}

// A fresh copy of the empty write database.
class BaseEscritura : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from sharing a copy;
    // overwriting replaces one left by an earlier process with the same id.
    ruta = std::filesystem::temp_directory_path() / ("RelvaW05_" + std::to_string(::getpid()) + ".MDB");
    std::filesystem::copy_file(Instalado("RelvaW05.MDB"), ruta, std::filesystem::copy_options::overwrite_existing);
    bd = std::make_unique<Bd>(ruta.string(), true);
    // SQLite normally leaves foreign keys off for each new connection. Without this the refusals
    // and the cascades that the tests below expect would not happen.
    ASSERT_EQ(bd->Ejecutar("PRAGMA foreign_keys = ON"), SQLITE_OK);
  }
  void TearDown() override {
    // The connection is closed before its file is removed.
    bd.reset();
    std::filesystem::remove(ruta);
  }
  std::filesystem::path ruta;
  std::unique_ptr<Bd> bd;
};

TEST_F(BaseEscritura, HoldsTheTablesABackupCarriesAndTheQueriesTheScreensRead) {
  // The database's own tables (the query planner's figures) aside, as a backup leaves them.
  auto tablas = bd->Filas("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite|_%' ESCAPE '|' "
                          "ORDER BY name");
  std::vector<std::string> nombres;
  for (auto& t : tablas) nombres.push_back(t[0]);
  EXPECT_EQ(nombres, (std::vector<std::string>{"DECLARANTE", "IMPRESION", "LISTA PERIODOS", "MARCAS_IMPORTACION",
                                                "PERCEPTOR", "PERSONAS", "PRESENTADOR", "T_DESTINOS", "T_MODALIDAD",
                                                "T_VERSION"}));
  EXPECT_EQ(bd->Filas("SELECT MAX(NUMERO) FROM T_VERSION")[0][0], "1");
  struct { const char* vista; std::vector<const char*> columnas; } vistas[] = {
      {"LST01", {"C010_NIF", "C020_NOMBRE"}},
      {"LST03", {"C010_COD_REPRESENTADO", "C020_NIF_PERCEPTOR", "C030_NIF_DECLARANTE", "C050_NOMBRE", "C070_BASERET",
                 "C090_RETINGR", "C110_NUM_PERCEPCION"}},
      {"LST04", {"NIF", "NOMBRE", "EJERCICIO", "FECHA", "HORA", "DESTINO"}},
      {"RESUMEN_DECLARANTES", {"NIF", "NOMBRE"}},
      {"RESUMEN_PRESENTADOR", {"NIF", "NOMBRE"}},
      {"CONSULTA_PER_CAS", {"NIF_DECLARANTE", "NIF_PERCEPTOR", "PRO_COD", "BASERET", "RETINGR"}},
      {"CONSULTA_PER_EUS", {"NIF_DECLARANTE", "NIF_PERCEPTOR", "PRO_COD", "BASERET", "RETINGR"}},
  };
  for (const auto& v : vistas)
    for (const char* c : v.columnas)
      EXPECT_EQ(bd->Filas(std::string("SELECT name FROM pragma_table_info('") + v.vista + "') WHERE name = '" + c + "'").size(), 1u)
          << v.vista << "." << c;
}

TEST_F(BaseEscritura, TheRecipientListSortsItsTextsTheSpanishWayAndItsCodesAsNumbers) {
  ASSERT_EQ(bd->Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_DES) VALUES ('11111111H', 'ARANA, JON', 'ÁLAVA'), "
                         "('22222222J', 'OCHOA, ANE', 'ZAMORA')"), SQLITE_OK);
  // The declarant goes in before its payments, which refer to it, and after the persons row that
  // it refers to itself.
  ASSERT_EQ(bd->Ejecutar("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('11111111H', 2005)"), SQLITE_OK);
  // Payment 1: the person itself (province from its row); 2 and 3: people it represents.
  ASSERT_EQ(bd->Ejecutar("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, "
                         "NOMBRE_REPRESENTADO, DESC_PROV_REP) VALUES "
                         "('11111111H', '22222222J', 0, 1, NULL, NULL), "
                         "('11111111H', '22222222J', 2, 2, 'ÑUÑO, LUR', 'ÁVILA'), "
                         "('11111111H', '22222222J', 10, 3, 'NUÑEZ, IKER', 'burgos')"), SQLITE_OK);
  // Gives the payment numbers in the order read, run together: "231" means payment 2, then 3, then
  // 1. The argument is put into the SQL as it is, so it can carry DESC, and the payment number
  // settles ties.
  auto orden = [&](const std::string& columna) {
    std::string r;
    for (auto& f : bd->Filas("SELECT C110_NUM_PERCEPCION FROM LST03 WHERE C030_NIF_DECLARANTE = '11111111H' "
                             "ORDER BY " + columna + ", C110_NUM_PERCEPCION"))
      r += f[0];
    return r;
  };
  // Á beside A, case ignored, Ñ after N and before O; 2 before 10.
  EXPECT_EQ(orden("C060_PROVINCIA"), "231");  // ÁVILA, burgos, ZAMORA
  // No two provinces are equal, so descending is the exact reverse of ascending.
  EXPECT_EQ(orden("C060_PROVINCIA DESC"), "132");
  // By bytes Ñ would sort after O and the result would be "312".
  EXPECT_EQ(orden("C050_NOMBRE"), "321");  // NUÑEZ, ÑUÑO, OCHOA
  // As text, 10 would come before 2 and the result would be "132".
  EXPECT_EQ(orden("C010_COD_REPRESENTADO"), "123");  // 0, 2, 10
  EXPECT_EQ(orden("C010_COD_REPRESENTADO DESC"), "321");
  // The code must sort as a number and still read as a plain "10", without padding or decimals.
  EXPECT_EQ(bd->Filas("SELECT C010_COD_REPRESENTADO FROM LST03 WHERE C110_NUM_PERCEPCION = 3")[0][0], "10");
}

// Ejecutar returns SQLite's extended code, so each refusal is checked for its exact kind: foreign
// key, primary key or unique index. The steps build on one another, and a refused statement leaves
// the rows as they were for the next.
TEST_F(BaseEscritura, KeysAndRelationsGiveTheRefusalsTheProgramsRelyOn) {
  ASSERT_EQ(bd->Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ARANA ETXEBERRIA, JON'), "
                         "('22222222J', 'BIDEGAIN LASA, ANE'), ('33333333P', 'ZUBIRI GOñI, MIKEL')"), SQLITE_OK);
  // A main record whose NIF has no persons row is refused.
  EXPECT_EQ(bd->Ejecutar("INSERT INTO DECLARANTE (NIF) VALUES ('44444444A')"), SQLITE_CONSTRAINT_FOREIGNKEY);
  ASSERT_EQ(bd->Ejecutar("INSERT INTO DECLARANTE (NIF, EJERCICIO, IMP_RESUMEN_01) VALUES ('11111111H', 2005, 1234.5)"), SQLITE_OK);
  // A declarant once; NIFs compare without regard to case.
  EXPECT_EQ(bd->Ejecutar("INSERT INTO DECLARANTE (NIF) VALUES ('11111111h')"), SQLITE_CONSTRAINT_PRIMARYKEY);
  // The codes are 0, 10 and 9, so the highest is not the last one inserted, and as text "9" would
  // beat "10". The amounts add up to 1600 and 240, which the LST04 check below expects.
  ASSERT_EQ(bd->Ejecutar("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, BASERET, RETINGR) "
                         "VALUES ('11111111H', '22222222J', 0, 2, 1000, 150), ('11111111H', '22222222J', 10, 3, 500, 75), "
                         "('11111111H', '22222222J', 9, 4, 100, 15)"), SQLITE_OK);
  // The highest representative code is found as a number.
  EXPECT_EQ(bd->Filas("SELECT MAX(COD_REPRESENTADO) FROM PERCEPTOR WHERE NIFDECL_PERC = '11111111H' AND NIFPERC = '22222222J'")[0][0], "10");
  // Another recipient, but payment number 2 is already taken under this declarant. The refusal
  // comes from a unique index and not from the primary key.
  EXPECT_EQ(bd->Ejecutar("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION) "
                         "VALUES ('11111111H', '33333333P', 0, 2)"), SQLITE_CONSTRAINT_UNIQUE);

  // A NIF change of the declarant: refused while the new NIF has no persons row, then carried
  // to the recipients.
  EXPECT_EQ(bd->Ejecutar("UPDATE DECLARANTE SET NIF = '55555555K' WHERE NIF = '11111111H'"), SQLITE_CONSTRAINT_FOREIGNKEY);
  ASSERT_EQ(bd->Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('55555555K', 'ARANA ETXEBERRIA, JON')"), SQLITE_OK);
  ASSERT_EQ(bd->Ejecutar("UPDATE DECLARANTE SET NIF = '55555555K' WHERE NIF = '11111111H'"), SQLITE_OK);
  // All three payments followed the declarant to its new NIF, though the UPDATE named DECLARANTE
  // alone.
  EXPECT_EQ(bd->Filas("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = '55555555K'")[0][0], "3");
  // A persons row that a record uses stays.
  EXPECT_EQ(bd->Ejecutar("DELETE FROM PERSONAS WHERE NIF = '22222222J'"), SQLITE_CONSTRAINT_FOREIGNKEY);

  auto lst03 = bd->Filas("SELECT C010_COD_REPRESENTADO, C050_NOMBRE, C070_BASERET FROM LST03 "
                         "WHERE C030_NIF_DECLARANTE = '55555555K' ORDER BY C110_NUM_PERCEPCION");
  ASSERT_EQ(lst03.size(), 3u);
  // The first payment has code 0 and no name of its own, so the view shows the name from the
  // recipient's persons row.
  EXPECT_EQ(lst03[0], (std::vector<std::string>{"0", "BIDEGAIN LASA, ANE", "1000"}));
  auto lst04 = bd->Filas("SELECT NIF, NOMBRE, TOTAL_PERC, IMPORTEBASE, RETENCIONES FROM LST04");
  ASSERT_EQ(lst04.size(), 1u);
  // One row for the declarant, with its 3 payments counted and summed: 1000 + 500 + 100 = 1600 and
  // 150 + 75 + 15 = 240.
  EXPECT_EQ(lst04[0], (std::vector<std::string>{"55555555K", "ARANA ETXEBERRIA, JON", "3", "1600", "240"}));

  // Deleting the declarant deletes its recipients and keeps the persons.
  ASSERT_EQ(bd->Ejecutar("DELETE FROM DECLARANTE WHERE NIF = '55555555K'"), SQLITE_OK);
  EXPECT_EQ(bd->Filas("SELECT COUNT(*) FROM PERCEPTOR")[0][0], "0");
  // The three persons inserted at the start and the one added for the NIF change; the refused
  // DELETE took none away.
  EXPECT_EQ(bd->Filas("SELECT COUNT(*) FROM PERSONAS")[0][0], "4");
}

}  // namespace
