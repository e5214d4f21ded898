#include <string>
#include <vector>

#include "comun_test.h"
#include "relva/system/vbstring.h"

using namespace kelt_records;
using namespace prueba;
using relva::forms::ScriptedResponder;

namespace {

std::vector<std::string> Lista(const colTextos& t) {
  std::vector<std::string> v;
  for (const std::string& s : t) v.push_back(s);
  return v;
}

// Field texts of format 2 back into values: prefixed fields lose their marks and amounts with
// implied decimals get their point; the other classes' texts are values as they stand.
std::string AValor(int contador, const std::string& t) {
  using relva::sys::Currency;
  switch (contador) {
    case 8: case 9: case 10: return t.substr(3, t.size() - 4);
    case 11: case 12: return t.substr(2, t.size() - 3);
    case 13: case 14: return Currency::Parse(t)->DividedBy(100)->ToText(2);
    case 15: case 16: return Currency::Parse(t)->DividedBy(1000)->ToText(3);
    default: return t;
  }
}

class Procesador : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(p.booFormatos_Cargar(Fixture("F_PRUEBA.TXT"))); }

  // A record of format 2 with every field given.
  colDatos MacPerceptor() {
    colDatos m;
    const char* valores[] = {"2",   "12345678Z", "PÉREZ ÑÚÑEZ, ANA", "48",    "-12", "15.5", "-1.25", "3",
                             "12",  "5",         "-7",               "3",     "1234.5", "-185.18", "1.5", "-0.001"};
    for (int i = 0; i < 16; ++i) m.Add(clsDato(valores[i]), "K_" + std::to_string(i + 1));
    return m;
  }

  clsProcesadorFicheros p;
};

TEST_F(Procesador, LoadsFormatsAndPlacesFieldsAndTableRows) {
  EXPECT_EQ(p.lngNumFormatos(), 2);
  EXPECT_EQ(p.strNombreFormato(1), "1");
  EXPECT_EQ(p.strNombreFormato(3), "");
  EXPECT_EQ(p.lngLongitudFormato("1"), 124);
  EXPECT_EQ(p.lngLongitudFormato("2"), 131);
  EXPECT_EQ(p.lngNumFilasTabla("1", "MESES"), 3);
  EXPECT_EQ(p.lngLongitudCampo("2", "", "MARCA_N"), 5);
  EXPECT_EQ(p.lngLongitudCampo("1", "MESES", "IMPORTE_MES"), 12);
  EXPECT_EQ(p.lngContadorCampo("2", "DIFERENCIA"), 16);

  colDatos d;
  p.ObtenerDatosFormato("1", d);
  ASSERT_EQ(d.Count(), 13u);  // 5 fields, 3 rows of 2, 2 fields
  struct Esperado {
    int item;
    const char* ordinal;
    const char* inicio;
    const char* fin;
    const char* nombre;
  } esperados[] = {
      {1, "1", "1", "1", "TIPO_REG"},    {5, "5", "18", "57", "NOMBRE"},   {6, "6", "58", "59", "MES"},
      {9, "9", "74", "85", "IMPORTE_MES"}, {12, "12", "100", "114", "TOTAL"}, {13, "13", "115", "124", "RELLENO"},
  };
  for (const Esperado& e : esperados) {
    const colDatos* c = ColeccionDe(d, e.item);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Count(), 13u);
    EXPECT_EQ(Texto(*c, 1), "1");
    EXPECT_EQ(Texto(*c, 2), e.ordinal);
    EXPECT_EQ(Texto(*c, 3), e.inicio) << e.nombre;
    EXPECT_EQ(Texto(*c, 4), e.fin) << e.nombre;
    EXPECT_EQ(Texto(*c, 8), e.nombre);
  }
  const colDatos* relleno = ColeccionDe(d, 13);
  EXPECT_EQ(Texto(*relleno, 7), "");  // FILLER is no default
  EXPECT_EQ(Texto(*relleno, 13), "FILLER");
  EXPECT_TRUE(ColeccionDe(d, 1)->Item(10)->booValor());  // obligatory
  EXPECT_TRUE(ColeccionDe(d, 1)->Item(11)->booValor());  // type-defining

  colDatos d2;
  p.ObtenerDatosFormato("2", d2);
  const colDatos* marca = ColeccionDe(d2, 9);
  EXPECT_EQ(Texto(*marca, 3), "59");
  EXPECT_EQ(Texto(*marca, 4), "67");  // "*@+" + 5 digits + "#"
  EXPECT_EQ(Texto(*ColeccionDe(d2, 14), 9), "Retención");
  EXPECT_EQ(Texto(*ColeccionDe(d2, 17), 7), "V05");
}

TEST_F(Procesador, IdentifiesRecordsByTheirTypeFields) {
  ScriptedResponder cajas;
  // A format with a table has no record without data.
  EXPECT_EQ(p.strMAVAC_FTO("1"), "");
  std::string r1 = "1180" + std::string(120, ' ');
  std::string r2 = p.strMAVAC_FTO(" 2 ");
  ASSERT_EQ(r2.size(), 131u);
  EXPECT_EQ(p.strFormato(r1), "1");
  EXPECT_EQ(p.strFormato(r2), "2");
  // Both sides are trimmed and compared ignoring case.
  EXPECT_EQ(p.strFormato("1180"), "1");
  EXPECT_EQ(p.strFormato("1181"), "");
  EXPECT_EQ(p.strFormato("3"), "");
  EXPECT_EQ(p.strFormato(""), "");
}

TEST_F(Procesador, EveryFieldTypeWritesItsExactFileText) {
  struct Caso {
    const char* campo;
    const char* valor;
    const char* texto;  // nullptr: refused
  } casos[] = {
      {"NOMBRE", "  ab  ", "ab                  "},
      {"NOMBRE", "A\tB\r\n", "AB                  "},
      {"NOMBRE", "12345678901234567890", "12345678901234567890"},
      {"NOMBRE", "ÑANDÚ", "ÑANDÚ               "},
      {"NOMBRE", "Ωmega", nullptr},  // not in the file's code page
      // The same within and after the first eight bytes of a longer value.
      {"NOMBRE", "ABCD\tEFGHIJ\r\nKLM", "ABCDEFGHIJKLM       "},
      {"NOMBRE", "ABCDEFGHIJKL\t", "ABCDEFGHIJKL        "},
      {"NOMBRE", "AB\x01" "CDEFGHIJ", "AB\x01" "CDEFGHIJ         "},
      {"NOMBRE", "PEÑA IBÁÑEZ, MARÍA", "PEÑA IBÁÑEZ, MARÍA  "},
      {"NOMBRE", "ABCDEFGHIJ Ñ", "ABCDEFGHIJ Ñ        "},
      {"NOMBRE", "Ωmega 12345678", nullptr},
      {"NOMBRE", "12345678 Ωmega", nullptr},
      {"PROVINCIA", "7", "07"},
      {"PROVINCIA", " 12 ", "12"},
      {"PROVINCIA", "007", "07"},
      {"PROVINCIA", "", "00"},
      {"PROVINCIA", "99", "99"},
      {"PROVINCIA", "100", nullptr},
      {"PROVINCIA", "-1", nullptr},
      {"PROVINCIA", "1.0", nullptr},
      {"PROVINCIA", "1A", nullptr},
      {"AJUSTE", "12", "+0012"},
      {"AJUSTE", "-12", "-0012"},
      {"AJUSTE", "+00012", "+0012"},
      {"AJUSTE", "", "+0000"},
      {"AJUSTE", "-9999", "-9999"},
      {"AJUSTE", "10000", nullptr},
      {"AJUSTE", "+", nullptr},
      {"AJUSTE", "1-2", nullptr},
      {"PORCENTAJE", "12.5", "12.500"},
      {"PORCENTAJE", "1.2300", "01.230"},
      {"PORCENTAJE", "99.999", "99.999"},
      {"PORCENTAJE", "", "00.000"},
      {"PORCENTAJE", "+5", "05.000"},
      {"PORCENTAJE", "100", nullptr},
      {"PORCENTAJE", "1.2345", nullptr},
      {"PORCENTAJE", "-1", nullptr},
      {"VARIACION", "12.5", "+012.500"},
      {"VARIACION", "-0.25", "-000.250"},
      {"VARIACION", ".5", "+000.500"},
      {"VARIACION", "0012.5", "+012.500"},
      {"VARIACION", "", "+000.000"},
      {"VARIACION", "-999.999", "-999.999"},
      {"VARIACION", "1234", nullptr},
      {"VARIACION", "1,5", nullptr},
      {"VARIACION", " 1.5", nullptr},
      {"VARIACION", "1.5.0", nullptr},
      {"MARCA_I", "7", "*\\+007#"},
      {"MARCA_I", "1000", nullptr},
      {"MARCA_N", "12", "*@+00012#"},
      {"MARCA_N", "-12", nullptr},
      {"MARCA_NN", "5", "*&+0005#"},
      {"SALDO_N", "-12", "*@-0012#"},
      {"SALDO_N", "", "*@+0000#"},
      {"SALDO_NN", "3", "*&+003#"},
      {"SALDO_NN", "-1000", nullptr},
      {"BASE", "1234.5", "0000123450"},
      {"BASE", "12", "0000001200"},
      {"BASE", "+5", "0000000500"},
      {"BASE", "", "0000000000"},
      {"BASE", "99999999.99", "9999999999"},
      {"BASE", "100000000", nullptr},
      {"BASE", "1.005", nullptr},
      {"BASE", "1.2500", "0000000125"},
      {"BASE", "-1", nullptr},
      {"BASE", "12,5", nullptr},
      {"BASE", "5 ", nullptr},
      {"RETENCION", "-1.50", "-000000150"},
      {"RETENCION", "1.5", "+000000150"},
      {"RETENCION", "", "+000000000"},
      {"RETENCION", "-9999999.99", "-999999999"},
      {"RETENCION", "10000000", nullptr},
      {"CUOTA", "1.5", "000001500"},
      {"CUOTA", "999999.999", "999999999"},
      {"CUOTA", "1000000", nullptr},
      {"DIFERENCIA", "-0.001", "-00000001"},
      {"DIFERENCIA", "1.2345", nullptr},
  };
  const std::string vacio = p.strMAVAC_FTO("2");
  ASSERT_EQ(vacio.size(), 131u);
  for (const Caso& c : casos) {
    ScriptedResponder cajas;
    std::string r = vacio;
    bool ok = p.booFTO_AsignarValor(r, c.valor, c.campo);
    if (c.texto) {
      EXPECT_TRUE(ok) << c.campo << " '" << c.valor << "'";
      EXPECT_EQ(p.strFTO_ExtraerCampo(r, c.campo), c.texto) << c.campo << " '" << c.valor << "'";
      EXPECT_EQ(relva::sys::Len(r), 131u);
      EXPECT_TRUE(cajas.calls().empty()) << c.campo << " '" << c.valor << "'";
    } else {
      EXPECT_FALSE(ok) << c.campo << " '" << c.valor << "'";
      EXPECT_EQ(r, vacio) << c.campo << " '" << c.valor << "'";
      ASSERT_EQ(cajas.calls().size(), 1u) << c.campo << " '" << c.valor << "'";
      EXPECT_EQ(cajas.calls()[0].title, "Formatear Valor Fichero");
    }
  }
  // Building a record writes each value the same way, with the other fields in their places.
  for (const Caso& c : casos) {
    ScriptedResponder cajas;
    colDatos m = MacPerceptor();
    *m.Item("K_" + std::to_string(p.lngContadorCampo("2", c.campo))) = clsDato(c.valor);
    std::string r = p.strMAC_FTO("2", m);
    if (c.texto) {
      std::string esperado = p.strMAC_FTO("2", MacPerceptor());
      ASSERT_TRUE(p.booFTO_AsignarValor(esperado, c.valor, c.campo));
      EXPECT_EQ(r, esperado) << c.campo << " '" << c.valor << "'";
      EXPECT_EQ(p.strFTO_ExtraerCampo(r, c.campo), c.texto) << c.campo << " '" << c.valor << "'";
      EXPECT_TRUE(cajas.calls().empty()) << c.campo << " '" << c.valor << "'";
    } else {
      EXPECT_EQ(r, "") << c.campo << " '" << c.valor << "'";
      EXPECT_FALSE(cajas.calls().empty()) << c.campo << " '" << c.valor << "'";
    }
  }
}

TEST_F(Procesador, RefusalBoxesNameTheValueAndTheField) {
  ScriptedResponder cajas;
  std::string r = p.strMAVAC_FTO("2");
  EXPECT_FALSE(p.booFTO_AsignarValor(r, "12a", "PROVINCIA"));
  EXPECT_FALSE(p.booFTO_AsignarValor(r, "x", "AJUSTE"));
  EXPECT_FALSE(p.booFTO_AsignarValor(r, "1,5", "VARIACION"));
  EXPECT_FALSE(p.booFTO_AsignarValor(r, "-1", "BASE"));
  ASSERT_EQ(cajas.calls().size(), 4u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Intenta asignar un valor no numérico '12a' en un campo numérico 'PROVINCIA'");
  EXPECT_EQ(cajas.calls()[1].prompt,
            "Intenta asignar un valor no numérico con signo 'x' en un campo numérico 'AJUSTE'");
  EXPECT_EQ(cajas.calls()[2].prompt,
            "Intenta asignar un valor no numérico con 3 decimales '1,5' en un campo numérico 'VARIACION'");
  EXPECT_EQ(cajas.calls()[3].prompt, "Intenta asignar un valor incorrecto '-1' en el campo 'BASE'");
}

TEST_F(Procesador, ARecordWithAValueItsFieldCannotTakeIsNotBuilt) {
  ScriptedResponder cajas;
  colDatos m = MacPerceptor();
  ASSERT_NE(p.strMAC_FTO("2", m), "");
  *m.Item("K_13") = clsDato("1234,5");
  EXPECT_EQ(p.strMAC_FTO("2", m), "");
  EXPECT_TRUE(HayCaja(cajas, "Formatear Valor Fichero",
                      "Intenta asignar un valor incorrecto '1234,5' en el campo 'BASE'"));
  EXPECT_EQ(p.strMAC_FTO("2", colDatos()), "");
  EXPECT_TRUE(HayCaja(cajas, "Generar Registro", "Intenta generar un registro del tipo '2' sin datos."));
  EXPECT_EQ(p.strMAC_FTO("9", MacPerceptor()), "");
  EXPECT_TRUE(HayCaja(cajas, "Generar registro", "No se encuentra el formato '9'."));
}

TEST_F(Procesador, SplitsIntoEveryModelAndBuildsTheIdenticalLine) {
  ScriptedResponder cajas;
  const std::string linea = p.strMAC_FTO("2", MacPerceptor());
  ASSERT_EQ(relva::sys::Len(linea), 131u);
  EXPECT_EQ(linea,
            "212345678ZPÉREZ ÑÚÑEZ, ANA    48-001215.500-001.250*\\+003#*@+00012#*&+0005#*@-0007#*&+003#"
            "0000123450-000018518000001500-00000001V05");

  colDatos mac;
  std::string formato;
  ASSERT_TRUE(p.booFTO_MAC(linea, mac, formato));
  EXPECT_EQ(formato, "2");
  EXPECT_EQ(mac.Count(), 16u);  // VERSION has no counter
  EXPECT_EQ(Texto(mac, "K_9"), "*@+00012#");  // prefix and suffix kept
  EXPECT_EQ(Texto(mac, "K_13"), "0000123450");
  for (int i = 1; i <= 16; ++i) {
    std::string k = "K_" + std::to_string(i);
    *mac.Item(k) = clsDato(AValor(i, Texto(mac, k)));
  }
  EXPECT_EQ(Texto(mac, "K_13"), "1234.50");
  EXPECT_EQ(p.strMAC_FTO("2", mac), linea);

  colDatos mao;
  formato = "   ";
  ASSERT_TRUE(p.booFTO_MAO(linea, mao, formato));
  EXPECT_EQ(formato, "2");
  ASSERT_NE(ColeccionDe(mao, "PERCEPTOR"), nullptr);
  EXPECT_EQ(Texto(*ColeccionDe(mao, "perceptor"), "NOMBRE"), "PÉREZ ÑÚÑEZ, ANA    ");
  colDatos* per = ColeccionDe(mao, "PERCEPTOR");
  for (int i = 1; i <= 16; ++i) {
    std::string prop = *per->KeyAt(static_cast<std::size_t>(i));
    *per->Item(prop) = clsDato(AValor(p.lngContadorCampo("2", i == 2 ? "NIF_PERCEPTOR" : prop), Texto(*per, prop)));
  }
  EXPECT_EQ(p.strMAO_FTO("2", mao), linea);

  colDatos col;
  ASSERT_TRUE(p.booFTO_COL(linea, col));
  EXPECT_EQ(col.Count(), 17u);
  for (int i = 1; i <= 16; ++i) *col.Item(i) = clsDato(AValor(i, Texto(col, i)));
  EXPECT_EQ(p.strCOL_FTO("2", col), linea);

  colDatos map;
  ASSERT_TRUE(p.booFTO_MAP(linea, map));
  ASSERT_EQ(map.Count(), 16u);
  EXPECT_EQ(Texto(*ColeccionDe(map, 4), "PROPIEDAD"), "PROVINCIA");
  EXPECT_EQ(Texto(*ColeccionDe(map, 4), "VALOR"), "48");

  colDatos cv;
  ASSERT_TRUE(p.booFTO_CamposValoresCOL(linea, cv));
  EXPECT_EQ(cv.Count(), 17u);
  EXPECT_EQ(Texto(*ColeccionDe(cv, 17), "CAMPO"), "VERSION");
  EXPECT_TRUE(cajas.calls().empty());

  // A format named for the split is used as it is given.
  colDatos otro;
  std::string blancos = " ";
  EXPECT_FALSE(p.booFTO_MAC(linea, otro, blancos));
  EXPECT_TRUE(HayCaja(cajas, "FTO_MAC"));
}

TEST_F(Procesador, TablesRepeatTheirFieldsRowByRow) {
  ScriptedResponder cajas;
  colDatos datos;
  datos.Add(clsDato("1"), "K_1");
  datos.Add(clsDato("180"), "K_2");
  datos.Add(clsDato("2005"), "K_3");
  datos.Add(clsDato("B12345678"), "K_4");
  datos.Add(clsDato("EMPRESA"), "K_5");
  datos.Add(clsDato("300.75"), "K_8");
  colDatos filas;
  const char* meses[][2] = {{"1", "100.25"}, {"2", "-0.5"}};
  for (auto& m : meses) {
    colDatos f;
    f.Add(clsDato(m[0]), "MES");
    f.Add(clsDato(m[1]), "IMPORTE_MES");
    filas.Add(clsDato(std::move(f)));
  }
  datos.Add(clsDato(std::move(filas)), "MESES");
  const std::string linea = p.strMAC_FTO("1", datos);
  ASSERT_EQ(linea.size(), 124u);
  // Row 3 has no data: its fields take their defaults.
  EXPECT_EQ(linea.substr(57, 42), "01+0000001002502-0000000005000+00000000000");
  EXPECT_EQ(linea.substr(99, 15), "000000000030075");
  EXPECT_EQ(linea.substr(114), std::string(10, ' '));
  EXPECT_TRUE(cajas.calls().empty());

  EXPECT_EQ(p.strFTO_ExtraerCampo(linea, "IMPORTE_MES", "MESES", 2), "-00000000050");
  EXPECT_EQ(p.curFTO_ExtraerCampo(linea, "IMPORTE_MES", "MESES", 1, true), *relva::sys::Currency::Parse("100.25"));

  colDatos col;
  ASSERT_TRUE(p.booFTO_COL(linea, col));
  ASSERT_EQ(col.Count(), 10u);  // 5 fields, 3 rows, 2 fields
  EXPECT_EQ(Texto(*ColeccionDe(col, 7), 2), "-00000000050");

  colDatos cv;
  ASSERT_TRUE(p.booFTO_CamposValoresCOL(linea, cv));
  EXPECT_EQ(Texto(*ColeccionDe(cv, 10), "CAMPO"), "MES3");
  EXPECT_EQ(Texto(*ColeccionDe(cv, 11), "CAMPO"), "IMPORTE_MES3");

  colDatos mao;
  std::string formato;
  ASSERT_TRUE(p.booFTO_MAO(linea, mao, formato));
  ASSERT_EQ(mao.Count(), 5u);  // DECLARANTE, three rows, DEC_180
  EXPECT_EQ(Texto(*ColeccionDe(*ColeccionDe(mao, 3), "DEC_180"), "MES"), "02");

  // The file image leaves the table out; with the rows given again the line comes back.
  colDatos mac;
  formato.clear();
  ASSERT_TRUE(p.booFTO_MAC(linea, mac, formato));
  EXPECT_EQ(mac.Count(), 6u);
  // Amounts with implied decimals travel as values with their point.
  *mac.Item("K_8") = clsDato(p.curFTO_ExtraerCampo(linea, "TOTAL", "", 0, true).ToText(2));
  colDatos filas2;
  for (int r = 1; r <= 3; ++r) {
    colDatos f;
    f.Add(clsDato(p.strFTO_ExtraerCampo(linea, "MES", "MESES", r)), "MES");
    f.Add(clsDato(p.curFTO_ExtraerCampo(linea, "IMPORTE_MES", "MESES", r, true).ToText(2)), "IMPORTE_MES");
    filas2.Add(clsDato(std::move(f)));
  }
  mac.Add(clsDato(std::move(filas2)), "MESES");
  EXPECT_EQ(p.strMAC_FTO("1", mac), linea);

  // Without its rows the table makes the record short, so nothing is built.
  mac.Remove("MESES");
  EXPECT_EQ(p.strMAC_FTO("1", mac), "");
  EXPECT_TRUE(HayCaja(cajas, "Valor Fichero", "No se encuentra la Tabla 'MESES' en el objeto 'MESES'."));
}

TEST_F(Procesador, MissingValuesAreReportedAndTakeTheirDefaults) {
  ScriptedResponder cajas;
  colDatos m = MacPerceptor();
  m.Remove("K_2");  // obligatory NIF_PERCEPTOR
  m.Remove("K_3");  // NOMBRE
  std::string linea = p.strMAC_FTO("2", m);
  ASSERT_EQ(relva::sys::Len(linea), 131u);
  EXPECT_EQ(p.strFTO_ExtraerCampo(linea, "NIF_PERCEPTOR"), std::string(9, ' '));
  ASSERT_EQ(cajas.calls().size(), 3u);
  EXPECT_EQ(cajas.calls()[0].prompt, "El campo NIF_PERCEPTORes obligatorio. No tiene valor");
  EXPECT_EQ(cajas.calls()[0].title, "Carga Maestro");
  EXPECT_EQ(cajas.calls()[1].prompt, "No se encuentra el contador '2' en el objeto 'PERCEPTOR'.");
  EXPECT_EQ(cajas.calls()[2].prompt, "No se encuentra el contador '3' en el objeto 'PERCEPTOR'.");
}

TEST_F(Procesador, ReadsTypedFieldValues) {
  ScriptedResponder cajas;
  const std::string linea = p.strMAC_FTO("2", MacPerceptor());
  EXPECT_EQ(p.lngFTO_ExtraerCampo(linea, "AJUSTE"), -12);
  EXPECT_EQ(p.lngFTO_ExtraerCampo(linea, "PROVINCIA"), 48);
  EXPECT_EQ(p.curFTO_ExtraerCampo(linea, "RETENCION", "", 0, true), *relva::sys::Currency::Parse("-185.18"));
  EXPECT_EQ(p.curFTO_ExtraerCampo(linea, "BASE"), *relva::sys::Currency::Parse("123450"));
  EXPECT_EQ(p.curFTO_ExtraerCampoDecimal(linea, "VARIACION"), *relva::sys::Currency::Parse("-1.25"));
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(p.lngFTO_ExtraerCampo(linea, "MARCA_N"), 0);  // its text holds the prefix
  EXPECT_TRUE(HayCaja(cajas, "FTO_ExtraerCampo"));
  std::string r = linea;
  ASSERT_TRUE(p.booFTO_AsignarValor(r, "s", "NOMBRE"));
  EXPECT_TRUE(p.booFTO_ExtraerCampo(r, "NOMBRE"));
  ASSERT_TRUE(p.booFTO_AsignarValor(r, "N", "NOMBRE"));
  EXPECT_FALSE(p.booFTO_ExtraerCampo(r, "NOMBRE"));
  // A record that ends inside a field gives nothing for it.
  EXPECT_EQ(p.strFTO_ExtraerCampo(linea.substr(0, 9), "NIF_PERCEPTOR", "", 0, "2"), "");
  EXPECT_EQ(p.strFTO_ExtraerCampo(linea.substr(0, 10), "NIF_PERCEPTOR", "", 0, "2"), "12345678Z");
  cajas.clear();
  EXPECT_FALSE(p.booFTO_AsignarValor(r, "1", "NO_EXISTE"));
  EXPECT_TRUE(HayCaja(cajas, "Identificar Campo", "El Nombre del Campo NO_EXISTE no existe en el Formato 2"));
}

TEST_F(Procesador, VerifiesAndCorrectsRecords) {
  ScriptedResponder cajas;
  colDatos m = MacPerceptor();
  *m.Item("K_3") = clsDato("PEREZ");
  std::string linea = p.strMAC_FTO("2", m);
  // Provincia "4A", ajuste without sign, and the prefix of MARCA_N broken.
  linea.replace(30, 2, "4A");
  linea.replace(32, 5, "12345");
  std::size_t marca = linea.find("*@+00012#");
  linea.replace(marca, 1, "X");
  colTextos errores;
  std::string formato;
  EXPECT_FALSE(p.booFTO_Validar_Extendida(linea, errores, formato));
  EXPECT_EQ(formato, "2");
  std::vector<std::string> textos = Lista(errores);
  std::vector<std::string> esperados = {
      "Contenido Alfanumerico en un Campo numérico PROVINCIA 31",
      "Contenido Erroneo en un Campo numérico con signoAJUSTE 33",
      "El prefijo de campo no es correcto MARCA_N 59",
  };
  EXPECT_EQ(textos, esperados);

  colDatos mods;
  std::string corregido = p.strCorregirErroresFormato(linea, "2", mods);
  ASSERT_EQ(corregido.size(), linea.size());
  EXPECT_EQ(p.strFTO_ExtraerCampo(corregido, "PROVINCIA"), "00");
  EXPECT_EQ(p.strFTO_ExtraerCampo(corregido, "AJUSTE"), "+0000");
  EXPECT_EQ(p.strFTO_ExtraerCampo(corregido, "MARCA_N"), "*@+00000#");
  ASSERT_EQ(mods.Count(), 3u);
  EXPECT_EQ(Texto(*ColeccionDe(mods, 1), "ERROR_DESCRIPCION"), "Contenido no numérico, se asume '00'.");
  EXPECT_EQ(Texto(*ColeccionDe(mods, 1), "CAMPO_DESCRIPCION"), "Provincia");
  EXPECT_EQ(Texto(*ColeccionDe(mods, 1), "CAMPO_VALOR"), "4A");
  EXPECT_EQ(Texto(*ColeccionDe(mods, 3), "CAMPO_VALOR"), "00012");
  colTextos sin;
  EXPECT_TRUE(p.booVerificarRegistro_Extendida(corregido, sin, formato));
  EXPECT_TRUE(sin.Empty());
  colDatos nada;
  EXPECT_EQ(p.strCorregirErroresFormato(corregido, "2", nada), corregido);
  EXPECT_TRUE(nada.Empty());

  // A record that ends before an obligatory field.
  colTextos cortos;
  EXPECT_FALSE(p.booFTO_VerificarRegistro("2", cortos, "2"));
  std::vector<std::string> c = Lista(cortos);
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c[0], "El campo NIF_PERCEPTORes obligatorio. No tiene valor.");
  EXPECT_EQ(c.back(), "El registro no pertenece a ninguno de los formatos posibles.");

  colTextos ajeno;
  EXPECT_FALSE(p.booFTO_Validar_Extendida("9 ajeno", ajeno, formato));
  EXPECT_EQ(formato, "");
  ASSERT_EQ(ajeno.Count(), 1u);
  EXPECT_EQ(*ajeno.Item(1), "El registro no pertenece a ninguno de los formatos posibles.");
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(Procesador, CorrectingAShortRecordLeavesOnlyMissingObligatoryData) {
  ScriptedResponder cajas;
  // Format 2 cut after NOMBRE (position 30): every later field is missing. AJUSTE (NUM+-) and the
  // prefixed marks fail empty and are corrected; the fields between them take their defaults.
  const std::string corto = "212345678ZPEREZ               ";
  ASSERT_EQ(corto.size(), 30u);
  colDatos mods;
  std::string corregido = p.strCorregirErroresFormato(corto, "2", mods);
  EXPECT_EQ(corregido, corto +
                           "00"          // PROVINCIA   NUM 2
                           "+0000"       // AJUSTE      NUM+- 5
                           "00.000"      // PORCENTAJE  DEC3 6
                           "+000.000"    // VARIACION   DEC3+- 8
                           "*\\+000#"    // MARCA_I     INE+ 3
                           "*@+00000#"   // MARCA_N     NE+ 5
                           "*&+0000#"    // MARCA_NN    NNE+ 4
                           "*@+0000#"    // SALDO_N     NE+- 5
                           "*&+000#");   // SALDO_NN    NNE+- 4
  colTextos errores;
  std::string formato = "2";
  EXPECT_TRUE(p.booVerificarRegistro_Extendida(corregido, errores, formato));
  EXPECT_EQ(Lista(errores), std::vector<std::string>{});
  // One entry per corrected note; the fields that only filled the gap were not wrong.
  ASSERT_EQ(mods.Count(), 13u);
  EXPECT_EQ(Texto(*ColeccionDe(mods, 1), "ERROR_DESCRIPCION"), "Contenido no numérico, se asume '+0000'.");
  EXPECT_EQ(Texto(*ColeccionDe(mods, 1), "CAMPO_DESCRIPCION"), "Ajuste");

  // Cut inside NOMBRE, before the obligatory NIF and inside a number: after the correction only an
  // obligatory field the record does not reach may still be reported. A text cut short keeps what
  // it holds and takes blanks; a number cut short takes its whole default, never the rest of it
  // ("4" of PROVINCIA, two digits, is no 40), and that is a correction of its own.
  struct Caso {
    std::string registro;
    std::string hasta32;      // the corrected record's first 32 characters
    const char* modificado;   // the value of the field cut short that is reported, or nullptr
  } casos[] = {
      {"212345678ZPEREZ", "212345678ZPEREZ" + std::string(15, ' ') + "00", nullptr},
      {"212345678ZPEREZ               4", "212345678ZPEREZ               00", "4"},
      {"2", "2" + std::string(9 + 20, ' ') + "00", nullptr},
  };
  for (const Caso& c : casos) {
    colDatos m;
    std::string r = p.strCorregirErroresFormato(c.registro, "2", m);
    EXPECT_EQ(r.substr(0, 32), c.hasta32) << c.registro;
    bool visto = false;
    for (std::size_t i = 1; i <= m.Count(); ++i)
      if (Texto(*ColeccionDe(m, i), "CAMPO_DESCRIPCION") == "Provincia") {
        visto = true;
        EXPECT_EQ(Texto(*ColeccionDe(m, i), "CAMPO_VALOR"), c.modificado ? c.modificado : "") << c.registro;
        EXPECT_EQ(Texto(*ColeccionDe(m, i), "ERROR_DESCRIPCION"), "Contenido no numérico, se asume '00'.");
      }
    EXPECT_EQ(visto, c.modificado != nullptr) << c.registro;
    colTextos e;
    std::string f = "2";
    p.booVerificarRegistro_Extendida(r, e, f);
    for (const std::string& t : e) EXPECT_EQ(t.find("es obligatorio."), 14u) << c.registro << ": " << t;
  }
  // A signed number and a number with decimals cut short: whole defaults, both reported.
  colDatos m;
  std::string r = p.strCorregirErroresFormato(corto + "00" + "+1", "2", m);
  EXPECT_EQ(r.substr(30, 7), "00+0000");
  ASSERT_GE(m.Count(), 1u);
  EXPECT_EQ(Texto(*ColeccionDe(m, 1), "CAMPO_DESCRIPCION"), "Ajuste");
  EXPECT_EQ(Texto(*ColeccionDe(m, 1), "CAMPO_VALOR"), "+1");
  m.Clear();
  r = p.strCorregirErroresFormato(corto + "00" + "+0012" + "1.234", "2", m);
  EXPECT_EQ(r.substr(30, 21), "00+001200.000+000.000");
  ASSERT_GE(m.Count(), 1u);
  EXPECT_EQ(Texto(*ColeccionDe(m, 1), "CAMPO_VALOR"), "1.234");

  // Table rows are completed field by field, row by row.
  clsProcesadorFicheros t;
  ASSERT_TRUE(t.booFormatos_Cargar(Definicion(CarpetaTemporal(), "F|1|A|TXT|2\nF|TAB|T|2|2\nF|2|N|NUM|2\n"
                                                                 "F|3|S|NUM+-|3\nF|4|M|NE+|2\n")));
  colDatos mt;
  EXPECT_EQ(t.strCorregirErroresFormato("AB", "F", mt), "AB00+0000+00*@+00#");
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(Procesador, SplitterKeepsEmptyColumnsAndPads) {
  colDatos d;
  ASSERT_TRUE(p.booFSP_COL("A|B|", d, "|", 0));
  EXPECT_EQ(d.Count(), 2u);
  ASSERT_TRUE(p.booFSP_COL(" A |\t| B\r\n", d, "|", 5));
  ASSERT_EQ(d.Count(), 5u);
  EXPECT_EQ(Texto(d, 1), "A");
  EXPECT_EQ(Texto(d, 2), "");
  EXPECT_EQ(Texto(d, 3), "B");
  ASSERT_TRUE(p.booFSP_COL("A||B", d, "||", 0));
  EXPECT_EQ(d.Count(), 1u);  // a separator of two characters splits nothing
}

// Keys and texts of a split, nested, as one text: "{A:{X=1,Y=2},...}".
std::string Forma(const colDatos& c) {
  std::string s = "{";
  for (auto d = c.begin(), fin = c.end(); d != fin; ++d) {
    if (s.size() > 1) s += ",";
    if (d.Key()) s += *d.Key() + (d->booColeccion() ? ":" : "=");
    s += d->booColeccion() ? Forma(*d->col()) : d->strTexto();
  }
  return s + "}";
}

TEST(SplitIntoObjects, ACollectionOfTheFormatsShapeIsRefilledAsAnEmptyOneIsFilled) {
  ScriptedResponder cajas;
  std::string carpeta = CarpetaTemporal();
  // Objects come in the order of their first field; fields of one object may lie apart; a field
  // of no object is left out; "b" is object B, as its collection is keyed.
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Definicion(carpeta,
                                              "R|1|T|NUM|1|1|S|Tipo||A|T\n"
                                              "R|2|U|TXT|3|||U||B|U\n"
                                              "R|3|V|TXT|2|||V||A|V\n"
                                              "R|4|W|TXT|2|||W||||\n"
                                              "R|5|X|TXT|2|||X||b|X\n"
                                              "S|1|T|NUM|1|2|S|Tipo||A|T\n"
                                              "S|2|U|TXT|2|||U||A|U\n"
                                              "D|1|T|NUM|1|3|S|Tipo||A|T\n"
                                              "D|2|U|TXT|2|||U||A|U\n"
                                              "D|3|V|TXT|2|||V||A|u\n")));
  colDatos mao;
  std::string formato;
  ASSERT_TRUE(p.booFTO_MAO("1uuuvvwwxx", mao, formato));
  EXPECT_EQ(Forma(mao), "{A:{T=1,V=vv},B:{U=uuu,X=xx}}");
  const std::string* t = TextoDe(*ColeccionDe(mao, "A"), "V");
  // The same format again, a shorter record among them: the same texts as a split into nothing,
  // in the same places.
  for (const char* linea : {"1abcdeffgh", "1zy", "1uuuvvwwxx"}) {
    formato.clear();
    ASSERT_TRUE(p.booFTO_MAO(linea, mao, formato));
    colDatos nuevo;
    std::string f2;
    ASSERT_TRUE(p.booFTO_MAO(linea, nuevo, f2));
    EXPECT_EQ(Forma(mao), Forma(nuevo)) << linea;
    EXPECT_EQ(formato, "R");
  }
  EXPECT_EQ(TextoDe(*ColeccionDe(mao, "A"), "V"), t);
  // Another format, and collections of other shapes or spellings, are emptied and filled.
  formato.clear();
  ASSERT_TRUE(p.booFTO_MAO("2pq", mao, formato));
  EXPECT_EQ(Forma(mao), "{A:{T=2,U=pq}}");
  colDatos otra;
  colDatos a;
  a.Add(clsDato("0"), "t");
  a.Add(clsDato("zz"), "U");
  otra.Add(clsDato(std::move(a)), "A");
  formato.clear();
  ASSERT_TRUE(p.booFTO_MAO("2pq", otra, formato));
  EXPECT_EQ(Forma(otra), "{A:{T=2,U=pq}}");
  otra.Add(clsDato("suelto"));
  formato.clear();
  ASSERT_TRUE(p.booFTO_MAO("2pq", otra, formato));
  EXPECT_EQ(Forma(otra), "{A:{T=2,U=pq}}");
  EXPECT_TRUE(cajas.calls().empty());
  // A property that comes twice is refused every time, into a filled collection as well.
  formato.clear();
  EXPECT_FALSE(p.booFTO_MAO("3aabb", otra, formato));
  EXPECT_TRUE(HayCaja(cajas, "Carga Maestro"));
  cajas.clear();
  formato.clear();
  EXPECT_FALSE(p.booFTO_MAO("3aabb", otra, formato));
  EXPECT_TRUE(HayCaja(cajas, "Carga Maestro"));
}

TEST(CargaFormatos, RefusesBrokenDefinitionFiles) {
  std::string carpeta = CarpetaTemporal();
  struct Caso {
    const char* texto;
    bool ok;
    const char* titulo;
  } casos[] = {
      {"A|1|X|TXT|1|A|S\nB|1|X|TXT|1|B|S\nA|2|Y|TXT|1\n", false, "Error del Formato"},
      {"A|1|X|TXT|1\nA|TAB|T|2|2\nA|2|Y|TXT|1\n", false, "Procesador Ficheros"},
      {"A|1|X|TXT|1\nA|TAB|T|2|2\nA|2|Y|TXT|1\nB|1|X|TXT|1\n", false, "Preocesador Ficheros"},
      {"A|1|X|TXT|1\nA|2|X|NUM|2\nA|3|Z|TXT|1\n", true, "Agregar Campo"},
      {"|1|X|TXT|1\n\n   \nA|1|X|TXT|1\n", true, nullptr},
      // Widths, counters and table sizes that no record, or no saved file, can hold.
      {"A|1|X|TXT|-5\n", false, "Carga Formatos"},
      {"A|1|X|TXT|32768\n", false, "Carga Formatos"},
      {"A|1|X|TXT|32767\n", true, nullptr},
      {"A|-3|X|TXT|1\n", false, "Carga Formatos"},
      {"A|100000|X|TXT|1\n", false, "Carga Formatos"},
      {"A|99999|X|TXT|1\n", true, nullptr},
      {"A|TAB|T|-2|1\nA|1|X|TXT|1\n", false, "Carga Formatos"},
      {"A|TAB|T|1000|1\nA|1|X|TXT|1\n", false, "Carga Formatos"},
      {"A|TAB|T|30000000|1\nA|1|X|TXT|100\n", false, "Carga Formatos"},
      {"A|TAB|T|999|1\nA|1|X|TXT|100\n", true, nullptr},
      {"A|TAB|T|2|100\nA|1|X|TXT|1\n", false, "Carga Formatos"},
  };
  for (const Caso& c : casos) {
    ScriptedResponder cajas;
    clsProcesadorFicheros p;
    EXPECT_EQ(p.booFormatos_Cargar(Definicion(carpeta, c.texto)), c.ok) << c.texto;
    if (c.titulo) EXPECT_TRUE(HayCaja(cajas, c.titulo)) << c.texto;
    else EXPECT_TRUE(cajas.calls().empty()) << c.texto;
  }
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  EXPECT_FALSE(p.booFormatos_Cargar(carpeta + "NO_ESTA.TXT"));
  EXPECT_TRUE(HayCaja(cajas, "Carga Formatos"));

  // 999 rows of 70 fields of 32,767 characters: 2,291,396,311 characters with the first field, more than 32-bit
  // positions reach, though every number fits its column.
  std::string grande = "A|1|X|TXT|1\nA|TAB|T|999|70\n";
  for (int i = 0; i < 70; ++i) grande += "A|-|C" + std::to_string(i) + "|TXT|32767\n";
  cajas.clear();
  EXPECT_FALSE(p.booFormatos_Cargar(Definicion(carpeta, grande)));
  EXPECT_TRUE(HayCaja(cajas, "Carga Formatos",
                      "El formato 'A' define registros de 2291396311 caracteres; un registro tiene como mucho "
                      "2147483646."));
  EXPECT_EQ(p.lngLongitudFormato("A"), 0);
}

TEST(CargaFormatos, ARowFarPastATableLiesPastEveryRecord) {
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  // Rows of 98,301 characters: row 32,767 would start past 2^31.
  ASSERT_TRUE(p.booFormatos_Cargar(
      Definicion(CarpetaTemporal(), "F|TAB|T|1|3\nF|1|A|TXT|32767\nF|2|B|TXT|32767\nF|3|C|TXT|32767\n")));
  const std::string registro(98301, 'x');
  EXPECT_EQ(p.strFTO_ExtraerCampo(registro, "C", "T", 1, "F"), std::string(32767, 'x'));
  EXPECT_EQ(p.strFTO_ExtraerCampo(registro, "C", "T", 32767, "F"), "");
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(CargaFormatos, AFormatWithoutTypeFieldsTakesEveryRecord) {
  ScriptedResponder cajas;
  std::string carpeta = CarpetaTemporal();
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Definicion(carpeta, "A|1|X|TXT|2\nB|1|T|TXT|1|B|S\n")));
  EXPECT_EQ(p.strFormato("B "), "A");
  ASSERT_TRUE(p.booFormatos_Cargar(Definicion(carpeta, "B|1|T|TXT|1|b|S\nC|1|T|TXT|1| b|S\n")));
  EXPECT_EQ(p.strFormato("b"), "B");  // the first loaded wins
}

TEST_F(Procesador, SavedFormatsLoadBackField_ForField) {
  ScriptedResponder cajas;
  std::string carpeta = CarpetaTemporal();
  ASSERT_TRUE(p.booFormatos_Guardar(carpeta + "COPIA.TXT"));
  clsProcesadorFicheros q;
  ASSERT_TRUE(q.booFormatos_Cargar(carpeta + "COPIA.TXT"));
  for (const char* f : {"1", "2"}) {
    colDatos a, b;
    p.ObtenerDatosFormato(f, a);
    q.ObtenerDatosFormato(f, b);
    ASSERT_EQ(a.Count(), b.Count());
    for (std::size_t i = 1; i <= a.Count(); ++i)
      for (std::size_t k = 1; k <= 13; ++k)
        EXPECT_EQ(Texto(*ColeccionDe(a, i), k), Texto(*ColeccionDe(b, i), k)) << f << " " << i << " " << k;
  }
  EXPECT_EQ(q.strMAC_FTO("2", MacPerceptor()), p.strMAC_FTO("2", MacPerceptor()));
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(EdicionFormatos, WritesTheDefinitionLineOfAField) {
  ScriptedResponder cajas;
  std::string carpeta = CarpetaTemporal();
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booAgregarFormato("t1"));
  colDatos d;
  const char* pares[][2] = {{"CPO_CON", "3"},   {"CPO_NOM", "nif"},       {"CPO_TIP", "TXT"}, {"CPO_LON", "9"},
                            {"CPO_CIE", ""},    {"CPO_DEF", "S"},         {"CPO_DES", ""},    {"CPO_OBL", "S"},
                            {"CPO_OBJ", "PERCEPTOR"}, {"CPO_PRO", "NIF"}, {"CPO_VIS", ""}};
  for (auto& kv : pares) d.Add(clsDato(kv[1]), kv[0]);
  ASSERT_TRUE(p.booABM_Campo("T1", "", d, false));
  *d.Item("CPO_CON") = clsDato("-");
  *d.Item("CPO_NOM") = clsDato("RESTO");
  *d.Item("CPO_VIS") = clsDato("FILLER");
  ASSERT_TRUE(p.booABM_Campo("T1", "", d, false));
  ASSERT_TRUE(p.booFormatos_Guardar(carpeta + "T1.TXT"));
  std::vector<std::string> lineas;
  ASSERT_TRUE(relva::sys::ReadLines(carpeta + "T1.TXT", lineas));
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(lineas[0], " ");
  EXPECT_EQ(lineas[1],
            " T1   |     3 | NIF                             | TXT |     9 |        | S |    | S | PERCEPTOR | NIF");
  EXPECT_EQ(lineas[2].substr(0, 16), " T1   |  -    | ");
  EXPECT_EQ(lineas[2].substr(lineas[2].size() - 8), "| FILLER");

  // A place-holder never filled cannot be saved; the file stays as it was.
  p.InsertarCampoVacio("T1", "RESTO");
  EXPECT_FALSE(p.booFormatos_Guardar(carpeta + "T1.TXT"));
  EXPECT_TRUE(HayCaja(cajas, "Campo", "CPO_NOM - Falta Dato Obligatorio"));
  std::vector<std::string> despues;
  ASSERT_TRUE(relva::sys::ReadLines(carpeta + "T1.TXT", despues));
  EXPECT_EQ(despues, lineas);
}

TEST(ValoresFichero, HelpersAndStateMachine) {
  clsProcesadorFicheros p;
  EXPECT_EQ(p.strCUR_FIC(*relva::sys::Currency::Parse("-1234.5"), 2, ".", true), "-1234.50");
  EXPECT_EQ(p.strCUR_FIC(*relva::sys::Currency::Parse("12"), 0, ","), "12,");
  // Rounded half away from zero; beyond the amount's four decimals come zeros.
  EXPECT_EQ(p.strCUR_FIC(*relva::sys::Currency::Parse("1234.5678"), 2, ","), "1234,57");
  EXPECT_EQ(p.strCUR_FIC(*relva::sys::Currency::Parse("-0.125"), 2, "."), "-0.13");
  EXPECT_EQ(p.strCUR_FIC(*relva::sys::Currency::Parse("1234.5678"), 6, ","), "1234,567800");
  EXPECT_EQ(p.strCUR_FIC(*relva::sys::Currency::Parse("-0.5"), 5, "."), "-0.50000");
  EXPECT_EQ(p.strLNG_FIC(-42), "-42");
  EXPECT_EQ(p.strBOO_FIC_SN(true), "S");
  EXPECT_EQ(p.strBOO_FIC_X(false), " ");
  std::string estado = " ";
  std::vector<int> tomados;
  const char* tipos[] = {"INI", "DEC", "DEC", "DEC", "FIR", "INI", "DEC", "FIR"};
  for (int i = 0; i < 8; ++i)
    if (booCambioEstado(tipos[i], estado)) tomados.push_back(i + 1);
  EXPECT_EQ(tomados, (std::vector<int>{1, 2, 5, 6, 7, 8}));
}

}  // namespace

// The field texts of an image, with their keys, in order.
std::string Forma(const clsProcesadorFicheros::Textos& t) {
  std::string s;
  for (auto i = t.begin(); i != t.end(); ++i) s += (i.Key() ? *i.Key() : std::string("?")) + "=" + *i + ";";
  return s;
}

TEST(SplitIntoTexts, ImagesOfOneFormatAreEachTheirOwnAndFollowTheFormatsLoaded) {
  ScriptedResponder cajas;
  std::string carpeta = CarpetaTemporal();
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Definicion(carpeta,
                                              "R|1|T|NUM|1|1|S|Tipo||A|T\n"
                                              "R|2|U|TXT|3|||U||A|U\n"
                                              "R|3|V|TXT|2|||V||A|V\n")));
  using Textos = clsProcesadorFicheros::Textos;
  Textos a, b, c;
  std::string f;
  ASSERT_TRUE(p.booFTO_MAC("1abcde", a, f));
  EXPECT_EQ(Forma(a), "K_1=1;K_2=abc;K_3=de;");
  // One image changed, a key added and one taken away: the next ones of the format keep theirs.
  ASSERT_TRUE(a.Add("x", "W"));
  ASSERT_TRUE(a.Remove("k_2"));
  f.clear();
  ASSERT_TRUE(p.booFTO_MAC("1fghij", b, f));
  EXPECT_EQ(Forma(b), "K_1=1;K_2=fgh;K_3=ij;");
  ASSERT_NE(b.Item("k_2"), nullptr);
  EXPECT_EQ(*b.Item("k_2"), "fgh");
  EXPECT_EQ(b.Item("W"), nullptr);
  ASSERT_TRUE(b.Add("y", "W"));
  f.clear();
  ASSERT_TRUE(p.booFTO_MAC("1klmno", c, f));
  EXPECT_EQ(Forma(c), "K_1=1;K_2=klm;K_3=no;");
  EXPECT_EQ(Forma(a), "K_1=1;K_3=de;W=x;");
  EXPECT_EQ(Forma(b), "K_1=1;K_2=fgh;K_3=ij;W=y;");
  // The same format's name loaded again with other fields: images take the new fields.
  ASSERT_TRUE(p.booFormatos_Cargar(Definicion(carpeta,
                                              "R|1|T|NUM|1|1|S|Tipo||A|T\n"
                                              "R|2|Z|TXT|5|||Z||A|Z\n")));
  f.clear();
  ASSERT_TRUE(p.booFTO_MAC("1abcde", c, f));
  EXPECT_EQ(Forma(c), "K_1=1;K_2=abcde;");
  EXPECT_EQ(c.Item("K_3"), nullptr);
  EXPECT_TRUE(cajas.calls().empty());
}

// One line after another through the same processor and the same string, as an import reads
// them: identified, checked and split. Each is split by its own characters, whatever came
// before it in that string: a change of one byte, a change to a text past ASCII of the same
// size in bytes, a short line, NULs inside.
TEST(SplitIntoTexts, EachLineIsReadAsItIsNowWhateverTheLineBeforeIt) {
  ScriptedResponder cajas;
  std::string carpeta = CarpetaTemporal();
  const std::string definicion = Definicion(carpeta,
                                            "R|1|T|NUM|1|1|S|Tipo||A|T\n"
                                            "R|2|U|TXT|3|||U||A|U\n"
                                            "R|3|V|TXT|2|||V||A|V\n");
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(definicion));
  struct {
    std::string linea, u, v;
  } casos[] = {
      {"1\xC3\x91" "a\xC3\x91" "de", "\xC3\x91" "a\xC3\x91", "de"},
      {"1\xC3\x91" "a\xC3\x91" "df", "\xC3\x91" "a\xC3\x91", "df"},  // only the last byte differs
      {"1abcde", "abc", "de"},
      {"1\xC3\x91" "bcd", "\xC3\x91" "bc", "d"},  // as many bytes as the line before, one character less
      {"1ab", "ab", ""},
      {std::string("1a\0cde", 6), std::string("a\0c", 3), "de"},
      {std::string("1a\0cdf", 6), std::string("a\0c", 3), "df"},  // differs only past the NUL
      {"1abcde", "abc", "de"},
  };
  std::string linea;
  clsProcesadorFicheros::Textos mac;
  for (const auto& c : casos) {
    linea.assign(c.linea);  // the same string, its buffer reused
    SCOPED_TRACE(testing::PrintToString(c.linea));
    EXPECT_EQ(p.strFormato(linea), "R");
    colTextos errores, erroresNuevo;
    std::string f = "R", fNuevo = "R";
    const bool valido = p.booVerificarRegistro_Extendida(linea, errores, f);
    // A processor that has seen no line before finds the same.
    clsProcesadorFicheros nuevo;
    ASSERT_TRUE(nuevo.booFormatos_Cargar(definicion));
    EXPECT_EQ(nuevo.booVerificarRegistro_Extendida(linea, erroresNuevo, fNuevo), valido);
    EXPECT_EQ(Lista(errores), Lista(erroresNuevo));
    f.clear();
    p.booFTO_MAC(linea, mac, f);
    EXPECT_EQ(f, "R");
    ASSERT_NE(mac.Item("K_2"), nullptr);
    ASSERT_NE(mac.Item("K_3"), nullptr);
    EXPECT_EQ(*mac.Item("K_2"), c.u);
    EXPECT_EQ(*mac.Item("K_3"), c.v);
    // One field asked for alone comes whole or not at all.
    EXPECT_EQ(p.strFTO_ExtraerCampo(linea, "U", "", 0, "R"), c.linea.size() < 4 ? "" : c.u);
  }
  EXPECT_TRUE(cajas.calls().empty());
}
