/*
 * Tests clsFPFichero, which holds record formats read from an INI definition, by loading it,
 * splitting and building lines, saving, and importing formats from a clsProcesadorFicheros. The
 * fixture writes kIni into a temporary folder and loads it before each of its tests, while the
 * tests of the second suite set up their own object. Where message boxes matter, a
 * ScriptedResponder records them, so that a test can assert which ones were raised or that none
 * was.
 */
#include <string>

#include "comun_test.h"
#include "kelt_records/cls_fp_fichero.h"
#include "relva/system/ini.h"

using namespace kelt_records;
using namespace prueba;
using relva::forms::ScriptedResponder;

namespace {

// Both formats have a numeric key in columns 1 to 3, and its VDEF tells them apart: 001 for
// CABECERA, 2 for DETALLE. In DETALLE the counters skip 2, so NOMBRE is field 2 with counter 3 and
// IMPORTE is field 3 with counter 4; the K_3 and K_4 keys below follow the counters.
const char* const kIni =
    "[General]\n"
    "DES_CAS=Fichero de prueba\n"
    "NUM_FORMATOS=2\n"
    "[Formato01]\nNOMBRE=CABECERA\nNUM_CAMPOS=2\n"
    "[Formato01_Campo01]\nNOMBRE=TIPO\nCLAVE=S\nTIPO=NUM\nP_INICIAL=1\nLONGITUD=3\nVDEF=001\nCONTADOR=1\n"
    "[Formato01_Campo02]\nNOMBRE=TITULO\nTIPO=TXT\nP_INICIAL=4\nLONGITUD=10\nCONTADOR=2\n"
    "[Formato02]\nNOMBRE=DETALLE\nNUM_CAMPOS=3\n"
    "[Formato02_Campo01]\nNOMBRE=TIPO\nCLAVE=S\nTIPO=NUM\nP_INICIAL=1\nLONGITUD=3\nVDEF=2\nCONTADOR=1\n"
    "[Formato02_Campo02]\nNOMBRE=NOMBRE\nOBLIGATORIO=S\nTIPO=TXT\nP_INICIAL=4\nLONGITUD=5\nCONTADOR=3\n"
    "[Formato02_Campo03]\nNOMBRE=IMPORTE\nTIPO=NUM\nP_INICIAL=11\nLONGITUD=10\nCONTADOR=4\nVDEF=0042\n";

class FicheroPersonalizado : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = CarpetaTemporal();
    ruta = carpeta + "FORMATOS.INI";
    ASSERT_TRUE(relva::sys::WriteTextFile(ruta, kIni));
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a loaded
    // f.
    ASSERT_TRUE(f.booCargar(ruta));
  }
  std::string carpeta, ruta;
  clsFPFichero f;
};

TEST_F(FicheroPersonalizado, LoadsFormatsFieldsAndDerivedData) {
  EXPECT_EQ(f.strFichero(), ruta);
  EXPECT_EQ(f.strDescripcionCAS, "Fichero de prueba");
  ASSERT_EQ(f.colFormatos.Count(), 2u);
  // Item returns a pointer to the stored shared pointer, hence the two dereferences. The lookup
  // ignores case.
  const clsFPFormato& d = **f.colFormatos.Item("detalle");
  EXPECT_EQ(d.strClaveFormatoINI(), "Formato02");
  EXPECT_EQ(d.lnglongitud(), 20);  // the last end column; columns 9 and 10 belong to no field
  const clsFPCampo& imp = **d.colCampos.Item("IMPORTE");
  // VDEF=0042 loses its leading zeros on loading, and the save test finds 42 in the written file.
  EXPECT_EQ(imp.strValorDefecto, "42");
  EXPECT_EQ(imp.lngNumero, 3);
  EXPECT_EQ(imp.lngLongitudMaxima, 0);
  EXPECT_TRUE(imp.booImportable);
  EXPECT_EQ(imp.strDescripcionEUS, "@");
  // Numbers are padded to two digits but not cut to them, so 100 keeps all three.
  EXPECT_EQ(clsFPCampo::strClaveCampoINI("Formato01", 100), "Formato01_Campo100");
}

TEST_F(FicheroPersonalizado, IdentifiesReadsValidatesAndBuildsLines) {
  ScriptedResponder cajas;
  colDatos v;
  std::string formato;
  colTextos errores;
  // The key 002 matches VDEF=2 by value. Columns 4 to 8 give NOMBRE, xx fills the unowned columns
  // 9 and 10, and 11 to 20 give IMPORTE. The format name goes in empty and comes back filled.
  ASSERT_TRUE(f.booRecuperarValoresRegistro("002ab   xx0000000007", v, formato, true, false, &errores));
  EXPECT_EQ(formato, "DETALLE");
  EXPECT_EQ(Texto(v, "NOMBRE"), "ab   ");
  EXPECT_EQ(Texto(v, "IMPORTE"), "0000000007");
  // "1  " is the key value 1 of the first format.
  formato.clear();
  EXPECT_TRUE(f.booRecuperarValoresRegistro("1  TITULO", v, formato));
  EXPECT_EQ(formato, "CABECERA");
  // The file image is keyed by counter, after a validation by name.
  formato.clear();
  colDatos mac;
  // The call reports failure yet still fills the image with the raw texts. Five blanks in the
  // obligatory NOMBRE raise no error; only the letter in IMPORTE does.
  EXPECT_FALSE(f.booFTO_MAC("002     xx00000000A7", mac, formato, true, false, &errores));
  EXPECT_EQ(Texto(mac, "K_4"), "00000000A7");
  EXPECT_EQ(Texto(mac, "K_3"), "     ");
  ASSERT_EQ(errores.Count(), 1u);
  EXPECT_EQ(*errores.Item(1), "El campo 'IMPORTE' es númerico, pero tiene contenido alfanumérico: '00000000A7'.");
  formato.clear();
  colTextos otros;
  EXPECT_FALSE(f.booRecuperarValoresRegistro("999", v, formato, false, false, &otros));
  EXPECT_EQ(*otros.Item(1), "El registro no pertenece a ninguno de los formatos posibles");

  colDatos valores;
  valores.Add(clsDato("2"), "TIPO");
  valores.Add(clsDato("ab"), "NOMBRE");
  valores.Add(clsDato("123"), "IMPORTE");
  // The format name is trimmed and matched ignoring case. The key 2 becomes 002, ab is padded to
  // five columns, two blanks fill the gap, and 123 is padded with zeros to ten digits.
  EXPECT_EQ(f.strGenerarRegistro(" detalle ", valores), "002ab     0000000123");
  EXPECT_TRUE(cajas.calls().empty());
  // A number that does not fit, or is no number, leaves the line unbuilt.
  *valores.Item("IMPORTE") = clsDato("12345678901");
  // Eleven digits do not fit the ten columns of IMPORTE.
  EXPECT_EQ(f.strGenerarRegistro("DETALLE", valores), "");
  *valores.Item("IMPORTE") = clsDato("12A4");
  EXPECT_EQ(f.strGenerarRegistro("DETALLE", valores), "");
  EXPECT_EQ(cajas.calls().size(), 2u);
}

TEST_F(FicheroPersonalizado, SavesAndLoadsBackAndSavesOneField) {
  std::string copia = carpeta + "COPIA.INI";
  ASSERT_TRUE(f.booGuardar(copia));
  clsFPFichero g;
  ASSERT_TRUE(g.booCargar(copia));
  colDatos a, b;
  f.ObtenerDatosFormato("DETALLE", a);
  g.ObtenerDatosFormato("DETALLE", b);
  ASSERT_EQ(a.Count(), 3u);
  for (std::size_t i = 1; i <= 3; ++i)
    for (std::size_t k = 1; k <= 13; ++k) EXPECT_EQ(Texto(*ColeccionDe(a, i), k), Texto(*ColeccionDe(b, i), k));
  EXPECT_EQ(relva::sys::GetProfileString(copia, "Formato02_Campo03", "VDEF"), "42");

  // Works on a copy, so the loaded field stays unchanged until booModificarCampo is given the new
  // one. A length of 6 ends at column 9, still before IMPORTE at 11.
  auto c = std::make_shared<clsFPCampo>(**g.colFormatos.Item("DETALLE")->get()->colCampos.Item("NOMBRE"));
  c->lnglongitud = 6;
  ASSERT_TRUE(g.booModificarCampo("DETALLE", c));
  // The new length is already in the file without a call to booGuardar.
  EXPECT_EQ(relva::sys::GetProfileString(copia, "Formato02_Campo02", "LONGITUD"), "6");

  ScriptedResponder cajas;
  clsFPFichero nuevo;
  EXPECT_FALSE(nuevo.booGuardarCampo("DETALLE", "NOMBRE"));
  EXPECT_TRUE(HayCaja(cajas, "Guadar Campo: 'NOMBRE' del Formato 'DETALLE'.",
                      "No se puede guardar un campo sin haber cargado antes el fichero."));
}

TEST(FicheroPersonalizadoCarga, RefusesAFileWithoutItsFormatCount) {
  ScriptedResponder cajas;
  std::string carpeta = CarpetaTemporal();
  ASSERT_TRUE(relva::sys::WriteTextFile(carpeta + "MAL.INI", "[General]\nDES_CAS=x\n"));
  clsFPFichero f;
  EXPECT_FALSE(f.booCargar(carpeta + "MAL.INI"));
  // A failed load leaves no file name behind.
  EXPECT_EQ(f.strFichero(), "");
  EXPECT_TRUE(HayCaja(cajas, "Cargar Formato"));
}

TEST(FicheroPersonalizadoCarga, ConvertsTheFormatsOfARecordProcessor) {
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Fixture("F_PRUEBA.TXT")));
  clsFPFichero f;
  // Skipping a format raises a box but does not make the import fail.
  EXPECT_TRUE(f.booImportarFormato(p));
  // Format 1 holds a table and is skipped; format 2 converts with its other types as texts.
  ASSERT_EQ(f.colFormatos.Count(), 1u);
  EXPECT_TRUE(HayCaja(cajas, "", "No se puede importar el formato '1' ya que contiene tablas."));
  const clsFPFormato& d = **f.colFormatos.Item("2");
  EXPECT_EQ(d.lnglongitud(), 131);
  const clsFPCampo& marca = **d.colCampos.Item("MARCA_N");
  EXPECT_EQ(marca.strTipo, "TXT");
  // The width of 9 is the three-character prefix, five digits and the closing mark, so the field
  // covers columns 59 to 67.
  EXPECT_EQ(marca.lngPosicionInicial, 59);
  EXPECT_EQ(marca.lnglongitud, 9);
  EXPECT_FALSE((*d.colCampos.Item("VERSION"))->booImportable);
  std::string linea = p.strMAVAC_FTO("2");
  EXPECT_TRUE(d.booIdentificarRegistro(linea));
  EXPECT_FALSE(f.booImportarFormato(p));  // the same names again
}

}  // namespace
