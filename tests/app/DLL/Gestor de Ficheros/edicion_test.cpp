/*
 * Edits formats and fields in memory and checks what the processor does with records afterwards.
 * Formats are made by hand or loaded from a fixture, changed through booABM_Campo and its
 * companions, and then read back as grids, record slices or reports. Since a field's position
 * follows from the lengths before it, most edits are followed by fresh extractions that would
 * expose an outdated position or name. Refused edits are recognised by a false result together
 * with the title and prompt of the recorded message box.
 */
#include <string>
#include <vector>

#include "comun_test.h"

using namespace kelt_records;
using namespace prueba;
using relva::forms::ScriptedResponder;

namespace {

// Builds a field definition with its eleven CPO_ keys. Only the four given ones carry a value, but
// the rest are present as empty text, so a test can overwrite one, as the validation test does
// with CPO_CIE.
colDatos Campo(const char* con, const char* nom, const char* tip, const char* lon) {
  colDatos d;
  const char* pares[][2] = {{"CPO_CON", con}, {"CPO_NOM", nom}, {"CPO_TIP", tip}, {"CPO_LON", lon},
                            {"CPO_CIE", ""},  {"CPO_DEF", ""},  {"CPO_DES", ""},  {"CPO_OBL", ""},
                            {"CPO_OBJ", ""},  {"CPO_PRO", ""},  {"CPO_VIS", ""}};
  for (auto& kv : pares) d.Add(clsDato(kv[1]), kv[0]);
  return d;
}

// Copies into a vector so that two lists can be compared, and printed on failure, in one
// EXPECT_EQ.
std::vector<std::string> Lista(const colTextos& t) {
  std::vector<std::string> v;
  for (const std::string& s : t) v.push_back(s);
  return v;
}

TEST(EdicionFormatos, ChangesRemovesAndInsertsFields) {
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booAgregarFormato("F"));
  // The second argument names the field to change, empty for a new one at the end; the last
  // argument is true to remove instead of write.
  ASSERT_TRUE(p.booABM_Campo("F", "", Campo("1", "A", "TXT", "2"), false));
  ASSERT_TRUE(p.booABM_Campo("F", "", Campo("2", "B", "NUM", "3"), false));
  // The same name in other case changes the field in place.
  ASSERT_TRUE(p.booABM_Campo("F", "b", Campo("2", "b", "NUM", "4"), false));
  // Another name takes the old field's place.
  ASSERT_TRUE(p.booABM_Campo("F", "A", Campo("3", "C", "TXT", "1"), false));
  colTextos grid;
  ASSERT_TRUE(p.booGridCampos_Formato("F", grid));
  // Order is that of the field's place, not of the number in the first column: C carries 3 and
  // still comes first, because it replaced A.
  EXPECT_EQ(Lista(grid), (std::vector<std::string>{"3\tC\tTXT\t1\t\t \t\t \t\t\t", "2\tB\tNUM\t4\t\t \t\t \t\t\t"}));
  // A new name that already exists fails and keeps the old field.
  EXPECT_FALSE(p.booABM_Campo("F", "C", Campo("3", "B", "TXT", "1"), false));

  p.InsertarCampoVacio("F", "B");
  p.InsertarCampoVacio("F", "B");
  EXPECT_TRUE(HayCaja(cajas, "Agregar Vacío", "No puede insertar dos Campos vacíos a la vez"));
  // With an empty name the removal takes the place-holder inserted above. Once that is gone, the
  // same call fails and the box speaks of CPO_KKK, the name the place-holder goes by.
  ASSERT_TRUE(p.booABM_Campo("F", "", colDatos(), true));
  EXPECT_FALSE(p.booABM_Campo("F", "", colDatos(), true));
  EXPECT_TRUE(HayCaja(cajas, "Error del Campo", "No existe ' CPO_KKK' en la Colección de Formato"));
  EXPECT_FALSE(p.booABM_Campo("X", "", colDatos(), true));
  EXPECT_TRUE(HayCaja(cajas, "", "No se encuentra el formato 'X'"));

  // Renaming keeps the place; a name held already (in any case) is refused.
  ASSERT_TRUE(p.booAgregarFormato("G"));
  // The new name is given in lower case but listed as E below.
  ASSERT_TRUE(p.booModificarFormato("F", "e"));
  EXPECT_FALSE(p.booModificarFormato("E", "g"));
  EXPECT_TRUE(HayCaja(cajas, "Error del Formato", "El Formato g definido existe"));
  colDatos nombres;
  p.ColeccionFormato(nombres);
  EXPECT_EQ(Texto(nombres, 1), "E");
  EXPECT_EQ(Texto(nombres, 2), "G");
  // Refused although it differs from the existing E in case and in the blanks around it.
  EXPECT_FALSE(p.booAgregarFormato(" e "));
  EXPECT_FALSE(p.booAgregarFormato(""));
  ASSERT_TRUE(p.booBorrarFormato("G"));
  // The formats of this test were made by hand, with no definition file loaded, and saving ends in
  // a box.
  EXPECT_FALSE(p.booFicheroFor_GuardarCambios());
  EXPECT_TRUE(HayCaja(cajas, "Guardar Cambios"));

  colDatos tipos;
  // An element left in the list beforehand; it would disturb the count and positions checked below
  // if the call only appended.
  tipos.Add(clsDato("x"));
  p.ListaTiposDeCampo(tipos);
  ASSERT_EQ(tipos.Count(), 14u);
  EXPECT_EQ(Texto(tipos, 4), "DEC3+-");
  EXPECT_EQ(Texto(tipos, 14), "CENT3");
}

// Formats and fields are asked for by name over and over on the record roads: what was found
// last must never stand in for what the name means after an edit.
TEST(EdicionFormatos, NamesFindWhatTheyNameAfterEveryEdit) {
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booAgregarFormato("F"));
  ASSERT_TRUE(p.booABM_Campo("F", "", Campo("1", "A", "TXT", "2"), false));
  ASSERT_TRUE(p.booABM_Campo("F", "", Campo("2", "B", "TXT", "3"), false));
  ASSERT_TRUE(p.booAgregarFormato("G"));
  ASSERT_TRUE(p.booABM_Campo("G", "", Campo("1", "B", "TXT", "1"), false));
  ASSERT_TRUE(p.booABM_Campo("G", "", Campo("2", "A", "TXT", "4"), false));
  // Six different characters, so a slice shows by itself where it was taken from.
  const std::string r = "xyzuvw";
  struct Caso {
    const char* formato;
    const char* campo;
    const char* valor;
  };
  auto comprobar = [&](std::initializer_list<Caso> casos) {
    for (const Caso& c : casos)
      EXPECT_EQ(p.strFTO_ExtraerCampo(r, c.campo, {}, 0, c.formato), c.valor) << c.formato << " " << c.campo;
  };
  // F has A at 1-2 and B at 3-5, while G has B at 1 and A at 2-5. Switching between formats,
  // fields and letter case makes a remembered position from the previous lookup give a visibly
  // wrong slice.
  comprobar({{"F", "A", "xy"}, {"G", "A", "yzuv"}, {"f", "b", "zuv"}, {"G", "B", "x"}, {"F", "A", "xy"}});

  // A field put back at the other end, a format made again with another layout, a rename.
  ASSERT_TRUE(p.booABM_Campo("F", "A", colDatos(), true));
  // A now follows B, which moves to 1-3, so A is the single character at 4: u.
  ASSERT_TRUE(p.booABM_Campo("F", "", Campo("3", "A", "TXT", "1"), false));
  ASSERT_TRUE(p.booBorrarFormato("G"));
  ASSERT_TRUE(p.booAgregarFormato("G"));
  ASSERT_TRUE(p.booABM_Campo("G", "", Campo("1", "A", "TXT", "5"), false));
  comprobar({{"F", "A", "u"}, {"F", "B", "xyz"}, {"G", "A", "xyzuv"}, {"F", "A", "u"}});
  ASSERT_TRUE(p.booModificarFormato("F", "H"));
  // After the rename the old name F must find nothing, even though it was looked up successfully a
  // moment ago.
  comprobar({{"H", "B", "xyz"}, {"F", "B", ""}, {"G", "B", ""}});
  EXPECT_TRUE(HayCaja(cajas, "FTO_ExtraerCampo"));
  EXPECT_TRUE(HayCaja(cajas, "Identificar Campo", "El Nombre del Campo B no existe en el Formato G"));
  // Positions count characters: a letter of two bytes before or inside a field, a record cut short.
  EXPECT_EQ(p.strFTO_ExtraerCampo("\xC3\xB1yzuvw", "A", {}, 0, "H"), "u");
  EXPECT_EQ(p.strFTO_ExtraerCampo("\xC3\xB1yzuvw", "B", {}, 0, "H"), "\xC3\xB1yz");
  // Three characters in four bytes: field A is character 4, so it lies beyond the end. Counting
  // bytes would return half a letter here.
  EXPECT_EQ(p.strFTO_ExtraerCampo("xy\xC3\xB1", "A", {}, 0, "H"), "");
  EXPECT_EQ(p.strFTO_ExtraerCampo("xyz", "A", {}, 0, "H"), "");
  EXPECT_EQ(p.strFTO_ExtraerCampo("xyzu", "A", {}, 0, "H"), "u");

  std::string s = r;
  ASSERT_TRUE(p.booFTO_AsignarValor(s, "Q", "A", {}, 0, "H"));
  EXPECT_EQ(s, "xyzQvw");
  // Writing goes by the current names as well: F no longer exists since it became H.
  EXPECT_FALSE(p.booFTO_AsignarValor(s, "Q", "A", {}, 0, "F"));
}

TEST(EdicionFormatos, RecordsStayUsableAfterALoadedFormatIsEdited) {
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Fixture("F_PRUEBA.TXT")));
  // Built before the edits, so this is a record in the layout of format 2.
  std::string linea = p.strMAVAC_FTO("2");
  // Removing the type field: the format then takes every record, and nothing points at the
  // removed field.
  ASSERT_TRUE(p.booABM_Campo("1", "TIPO_REG", colDatos(), true));
  ASSERT_TRUE(p.booABM_Campo("1", "MODELO", colDatos(), true));
  // The record belongs to format 2, yet format 1 is the answer once its two fields are gone.
  EXPECT_EQ(p.strFormato(linea), "1");
  colDatos mac;
  // The format is named beforehand, since recognising the record would now lead to format 1.
  std::string formato = "2";
  EXPECT_TRUE(p.booFTO_MAC(linea, mac, formato));
}

TEST(EdicionFormatos, FieldsArePlacedAgainAfterEveryEdit) {
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Fixture("F_PRUEBA.TXT")));
  // Format 2 as loaded: PROVINCIA at 31-32 of 131 characters.
  // Each step: the edit, then where PROVINCIA starts and how long a record is.
  auto comprobar = [&](int inicio, int longitud) {
    // The lambda runs after several edits; the trace tells which of them a failure belongs to. An
    // ASSERT in here leaves only the lambda, so later steps still run.
    SCOPED_TRACE("PROVINCIA at " + std::to_string(inicio));
    EXPECT_EQ(p.lngLongitudFormato("2"), longitud);
    std::string r = p.strMAVAC_FTO("2");
    ASSERT_EQ(r.size(), static_cast<std::size_t>(longitud));
    ASSERT_TRUE(p.booFTO_AsignarValor(r, "48", "PROVINCIA"));
    // Assigning must replace characters in place; a value that shifted the rest would change the
    // length.
    ASSERT_EQ(r.size(), static_cast<std::size_t>(longitud));
    EXPECT_EQ(r.substr(static_cast<std::size_t>(inicio - 1), 2), "48");
    EXPECT_EQ(p.strFTO_ExtraerCampo(r, "PROVINCIA"), "48");
    // The constant V05 closes the layout as loaded, so nothing is expected after it at first. Once
    // EXTRA is added behind it, the expected tail is its three zeros.
    EXPECT_EQ(r.substr(r.rfind("V05") + 3), std::string(static_cast<std::size_t>(longitud) - r.rfind("V05") - 3, '0'));
  };
  comprobar(31, 131);
  ASSERT_TRUE(p.booABM_Campo("2", "NOMBRE", Campo("3", "NOMBRE", "TXT", "25"), false));  // 20 -> 25
  comprobar(36, 136);
  ASSERT_TRUE(p.booABM_Campo("2", "NIF_PERCEPTOR", colDatos(), true));  // 9 characters fewer
  // 36 - 9 = 27 for the start and 136 - 9 = 127 for the length.
  comprobar(27, 127);
  ASSERT_TRUE(p.booABM_Campo("2", "", Campo("17", "EXTRA", "NUM", "3"), false));  // at the end
  comprobar(27, 130);
  std::string r = p.strMAVAC_FTO("2");
  ASSERT_TRUE(p.booFTO_AsignarValor(r, "5", "EXTRA"));
  // Index 124 is character 125: V05 fills 125-127 and EXTRA 128-130, where 5 is filled on the left
  // to 005.
  EXPECT_EQ(r.substr(124), "V05005");
  // A place-holder takes no room until it is filled (a record built meanwhile meets its blank type).
  p.InsertarCampoVacio("2", "PROVINCIA");
  comprobar(27, 130);
  EXPECT_TRUE(HayCaja(cajas, "", "Tipo de campo desconocido ' '"));
  // Drops the box caused by the blank type, so that the final check covers just the steps from
  // here on.
  cajas.clear();
  // CPO_KKK addresses the place-holder. NUEVO takes its place before PROVINCIA at 27-30, which
  // pushes PROVINCIA from 27 to 31 and the length from 130 to 134.
  ASSERT_TRUE(p.booABM_Campo("2", "CPO_KKK", Campo("18", "NUEVO", "TXT", "4"), false));
  comprobar(31, 134);
  colDatos d;
  p.ObtenerDatosFormato("2", d);
  EXPECT_EQ(Texto(*ColeccionDe(d, 3), 8), "NUEVO");
  // Elements 3 and 4 of a field's row are its first and last character, element 8 its name.
  EXPECT_EQ(Texto(*ColeccionDe(d, 3), 3), "27");
  EXPECT_EQ(Texto(*ColeccionDe(d, 3), 4), "30");
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(EdicionFormatos, ChecksFieldDefinitions) {
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booAgregarFormato("F"));
  // One definition and the single error it should raise. The cases go in pairs around a limit:
  // DEC3 passes with length 5 while DEC3+- needs 6, as the sign takes a character too. A fixed
  // value in cie must fit type and length, so 1.5 fails for three decimals and +1.500 passes,
  // whereas the word FILLER is accepted even in a NUM of 4.
  struct Caso {
    const char* con;
    const char* tip;
    const char* lon;
    const char* cie;
    const char* clave;    // nullptr: passes
    const char* mensaje;
  } casos[] = {
      {"-", "DEC3+-", "5", "", "CPO_LON", "La longitud del campo no puede ser inferior a 6"},
      {"-", "DEC3", "5", "", nullptr, nullptr},
      {"12a", "TXT", "1", "", "CPO_CON", "Dato No Numérico, Ni Guión"},
      {"", "TXT", "1", "", "CPO_CON", "Falta Dato Obligatorio"},
      {"TAB", "txt", "1", "", "CPO_TIP", "No se encuentra el tipo del campo 'txt'"},
      {"1", "NUM+-", "1", "", "CPO_LON", "La longitud del campo no puede ser inferior a 2"},
      {"1", "CENT", "", "", "CPO_LON", "La longitud de un campo no puede ser 0"},
      {"1", "DEC3+-", "6", "+1.500", nullptr, nullptr},
      {"1", "DEC3", "6", "1.5", "CPO_CIE", "Dato no Numérico con 3 decimales"},
      {"1", "NUM", "4", "-12", "CPO_CIE", "Dato no Numérico"},
      {"1", "NUM+-", "4", "12", "CPO_CIE", "Dato no Numérico con signo"},
      {"1", "NUM", "4", "12345", "CPO_CIE", "La longitud del valor ciego no puede superar la longitud del campo"},
      {"1", "NUM", "4", "FILLER", nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    ScriptedResponder cajas;
    colDatos d = Campo(c.con, "X", c.tip, c.lon);
    *d.Item("CPO_CIE") = clsDato(c.cie);
    // The definition to validate also names the format it belongs to, which Campo does not set.
    d.Add(clsDato("F"), "FOR_NOM");
    colDatos errores;
    bool ok = p.booValidarCampo(d, errores, "X");
    EXPECT_EQ(ok, c.clave == nullptr) << c.tip << " " << c.lon << " " << c.cie;
    if (c.clave) {
      // Exactly one error is expected; ASSERT stops before element 1 is read from an empty
      // collection.
      ASSERT_EQ(errores.Count(), 1u) << c.tip << " " << c.lon;
      EXPECT_EQ(Texto(*ColeccionDe(errores, 1), "CAMPO"), c.clave);
      EXPECT_EQ(Texto(*ColeccionDe(errores, 1), "MENSAJE"), c.mensaje);
    }
  }
}

TEST(InformesFormatos, ListsFormatsAsTextAndTreatsDataFiles) {
  ScriptedResponder cajas;
  std::string carpeta = CarpetaTemporal();
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Fixture("F_PRUEBA.TXT")));
  ASSERT_TRUE(p.booFormato_A_Fichero("1", carpeta + "INFORME.TXT"));
  std::vector<std::string> l;
  ASSERT_TRUE(relva::sys::ReadLines(carpeta + "INFORME.TXT", l));
  ASSERT_EQ(l.size(), 18u);  // 3 heading lines, 13 field lines, a blank line and the length
  EXPECT_EQ(l[0], std::string(100, '-'));
  EXPECT_EQ(l[1], "    Formato: 1");
  EXPECT_EQ(l[3], "    1     1     1     1     1 NUM  1         TIPO_REG                                ");
  // The leading columns are field number, first character, last character and length: 88 to 99
  // makes 12. The last field ends at 124, which is the record length in the closing line.
  EXPECT_EQ(l[13], "   11    88    99    12     7 CENT+          IMPORTE_MES                             ");
  EXPECT_EQ(l[15], "   13   115   124    10       TXT            RELLENO                                 ");
  EXPECT_EQ(l[16], "");
  EXPECT_EQ(l[17], "    Formato: 1  tiene longitud de Registro 124");

  // A data file of records typed INI, DEC and FIR by their first field.
  clsProcesadorFicheros q;
  ASSERT_TRUE(q.booFormatos_Cargar(Definicion(carpeta, "R|1|TIPO|TXT|3\nR|2|DATO|TXT|2\n")));
  std::string datos;
  // Of these records 01, 02, 04 and 06 are listed. Left out are 00, a DEC before any INI; 03, a
  // further DEC after 02; 05, a DEC after the FIR; and the empty line.
  for (const char* t : {"DEC00", "INI01", "DEC02", "", "DEC03", "FIR04", "DEC05", "INI06"}) datos += std::string(t) + "\r\n";
  ASSERT_TRUE(relva::sys::WriteTextFile(carpeta + "DATOS.TXT", datos));
  colDatos c;
  q.TratarFicheroDatos(carpeta + "DATOS.TXT", c);
  ASSERT_EQ(c.Count(), 4u * 4u);  // records 01, 02, 04 and 06, each under its heading
  EXPECT_EQ(Texto(c, 2), "    Formato: INI");
  // A record takes four elements, the heading second and the split fields fourth, so the fields of
  // record n are at 4n; inside them, element 2 is DATO.
  EXPECT_EQ(Texto(*ColeccionDe(c, 8), 2), "02");
  EXPECT_EQ(Texto(*ColeccionDe(c, 12), 2), "04");
  EXPECT_EQ(Texto(*ColeccionDe(c, 16), 2), "06");

  colTextos tres;
  tres.Add("a");
  tres.Add("b");
  tres.Add("c");
  ASSERT_TRUE(p.booCOL_FTX(carpeta + "TRES.TXT", tres, true));
  std::string bytes;
  ASSERT_TRUE(relva::sys::ReadBytes(carpeta + "TRES.TXT", bytes));
  // Line breaks stand between the lines only; the last one ends without CR LF.
  EXPECT_EQ(bytes, "a\r\nb\r\nc");
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(InformesFormatos, ListsAMasterDataSetThroughAFormat) {
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Fixture("F_PRUEBA.TXT")));
  colDatos mao;
  std::string formato;
  ASSERT_TRUE(p.booFTO_MAO(p.strMAVAC_FTO("2"), mao, formato));
  colTextos lista;
  ASSERT_TRUE(p.booLstbox_Maestro_For("2", mao, lista));
  std::vector<std::string> l = Lista(lista);
  // Six heading lines and one line for each of the 16 fields, so the properties run from index 6
  // to 21.
  ASSERT_EQ(l.size(), 6u + 16u);
  EXPECT_EQ(l[4], "    Objeto: PERCEPTOR");
  EXPECT_EQ(l[6], "    Propiedad  TIPO_REG 2");
  EXPECT_EQ(l[21], "    Propiedad  DIFERENCIA +00000000");
  EXPECT_TRUE(ColeccionDe(mao, "PERCEPTOR")->Empty());  // listing consumes the data set
}

}  // namespace
