// The shipped definitions through the loaders that the programs use: the object dictionary (from
// the definitions database and from the print module's text files), the SQL connections, the
// code lists and the design check of a new write database; then one recipient saved, read back
// and turned into its data-file record.
#include <filesystem>

#include "dictionary_common.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "kestro_printparams/cls_interfaz_almac.h"
#include "relva/forms/msgbox.h"

using namespace dic;
using dovanic_storage::clsInterfazAlmacDAO36;
using kelt_objects::clsgestorObjetos;
using kelt_objects::colObjetos;
using kelt_objects::Currency;
using kelt_objects::Filas;
using kelt_objects::ListaTextos;
using kelt_objects::ValoresObjeto;
using kelt_objects::Variant;
using kelt_sql::clsGestorConexSQL;
using relva::forms::ScriptedResponder;
namespace fs = std::filesystem;

namespace {

// Copies the list, in its order, into a type that gtest can compare with == and print when a
// comparison fails. A comparison of two such vectors therefore fails on a different order as well
// as on a missing name.
std::vector<std::string> Vector(const ListaTextos& l) {
  std::vector<std::string> v;
  for (const std::string& s : l) v.push_back(s);
  return v;
}

// Joins the recorded message boxes, one "[title] prompt" line each. It is streamed into the
// failure texts because the loaders return just a bool, while a box can tell the reason.
std::string Cajas(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "] " + c.prompt + "\n";
  return s;
}

// Gives each test its two connections: lectura reads the installed definitions database in place,
// and escritura works on a temporary copy, so the rows a test inserts never reach the installed
// file.
class Cargadores : public ::testing::Test {
 protected:
  // The process number in the directory name keeps two simultaneous runs apart. Tests of one
  // process share that name, and copy_file without an overwrite option throws when its target
  // exists, so each test depends on the clean-up of the one before.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dic_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    escritura_ = (dir_ / "RelvaW05.MDB").string();
    fs::copy_file(Instalado("RelvaW05.MDB"), escritura_);
    ASSERT_TRUE(lectura.booConectar(Instalado("RelvaR05.MDB"), false, true)) << Cajas(cajas);
    ASSERT_TRUE(escritura.booConectar(escritura_, false, false)) << Cajas(cajas);
  }
  // Closes both connections before deleting the directory that holds the write copy. gtest also
  // runs this when an ASSERT in SetUp fails, so a half-finished set-up leaves no copy behind to
  // stop the next test.
  void TearDown() override {
    escritura.CerrarBD();
    lectura.CerrarBD();
    fs::remove_all(dir_);
  }
  // Declared before the connections, so it is built first and destroyed last: a box raised at any
  // time in their lives finds it in place.
  ScriptedResponder cajas;
  fs::path dir_;
  std::string escritura_;
  clsInterfazAlmacDAO36 lectura, escritura;
};

TEST_F(Cargadores, DictionaryConnectionsAndCodeListsLoadWithoutABoxAndTheDesignCheckPasses) {
  clsgestorObjetos objetos;
  ASSERT_TRUE(objetos.booCargarGestorObjetos(lectura)) << Cajas(cajas);
  // A fixed count: adding an object to the definitions database, or removing one, means changing
  // this number.
  EXPECT_EQ(objetos.Objetos().Count(), 9u);
  clsGestorConexSQL conexiones;
  ASSERT_TRUE(conexiones.booCargarConexiones(lectura)) << Cajas(cajas);

  // The start-up's code lists (the error list belongs to the error definitions).
  dovanic_storage::colListas listas;
  // The first argument is also the name under which the list is fetched from listas below. The key
  // column differs between lists: MUNICIPIOS goes by CONTADOR, the other four by CODIGO.
  ASSERT_TRUE(lectura.booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", listas));
  ASSERT_TRUE(lectura.booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS", listas));
  ASSERT_TRUE(lectura.booAgregarLista("MUNICIPIOS", "CONTADOR", true, "TXT_CAS", "TXT_EUS", "CONTADOR", "LISTA_MUNICIPIOS", listas));
  // This list's text columns are written without the underscore that the other four lists have.
  ASSERT_TRUE(lectura.booAgregarLista("PERIODOS", "CODIGO", false, "TXTCAS", "TXTEUS", "CODIGO", "LISTA_PERIODOS", listas));
  ASSERT_TRUE(lectura.booAgregarLista("MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES", listas));
  const auto* provincias = listas.Item("PROVINCIAS");
  ASSERT_NE(provincias, nullptr);
  // Together with the loop below this leaves no room for a gap or a stray key: 52 entries, and
  // each of K_1 to K_52 is found.
  ASSERT_EQ(provincias->Count(), 52u);
  // The rules walk the provinces by key from 1 upwards.
  for (int i = 1; i <= 52; ++i) EXPECT_NE(provincias->Item("K_" + std::to_string(i)), nullptr) << i;
  const auto* meses = listas.Item("MESES");
  ASSERT_NE(meses, nullptr);
  // Items can be fetched by position, counted from 1, so 12 is the last month. The text loaded
  // from the column TXT_CAS is read under the name DES_CAS.
  EXPECT_EQ(*meses->Item(12)->Item("DES_CAS"), "DICIEMBRE");

  kelt_objects::ListaDiseno diseno;
  // The expected design comes from the loaded SQL connections, not from a list kept in the test,
  // and the copied write database is then checked against it.
  conexiones.DiseñoBaseDatos(diseno);
  EXPECT_EQ(diseno.Count(), 8u);
  EXPECT_TRUE(escritura.booValidarDiseñoBaseDatos(diseno)) << Cajas(cajas);
  // Catches a box raised by a call that nevertheless returned true.
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// Runs the same loader over two storages and takes the dictionary loaded from the database as the
// expected result, property by property.
TEST_F(Cargadores, ThePrintModulesTextFilesGiveTheSameDictionary) {
  clsgestorObjetos bd, texto;
  ASSERT_TRUE(bd.booCargarGestorObjetos(lectura));
  // The print module's storage over its text files.
  kestro_printparams::clsInterfazAlmac almacen;
  // The storage is told both of its files before it is handed to the loader.
  almacen.strFicheroObjetos(Prn("OBJ_OBJ.TXT"));
  almacen.strFicheroPropiedades(Prn("OBJ_PRO.TXT"));
  ASSERT_TRUE(texto.booCargarGestorObjetos(almacen)) << Cajas(cajas);
  // The loop below walks the fields listed by Diccionario(), so an object present in one
  // dictionary alone might not be met there; the count shows it.
  ASSERT_EQ(texto.Objetos().Count(), bd.Objetos().Count());
  for (const auto& p : Diccionario()) {
    const std::string& o = p.objeto();
    const std::string& c = p.campo();
    ListaTextos a, b;
    bd.ObtenerListaPropiedades(o, a);
    texto.ObtenerListaPropiedades(o, b);
    // Names and order must both agree. The test stops here on a difference, since the comparisons
    // by field that follow would mostly repeat it.
    ASSERT_EQ(Vector(a), Vector(b)) << o;
    EXPECT_EQ(texto.strTipoMemoria(o, c), bd.strTipoMemoria(o, c)) << o << "." << c;
    EXPECT_EQ(texto.lngNumero(o, c), bd.lngNumero(o, c)) << o << "." << c;
    EXPECT_EQ(texto.lngContador(o, c), bd.lngContador(o, c)) << o << "." << c;
    EXPECT_EQ(texto.lngContadorAlternativo(o, c), bd.lngContadorAlternativo(o, c)) << o << "." << c;
    EXPECT_EQ(texto.lngPartida(o, c), bd.lngPartida(o, c)) << o << "." << c;
    EXPECT_EQ(texto.strTag(o, c), bd.strTag(o, c)) << o << "." << c;
    EXPECT_EQ(texto.strTipoDato(o, c), bd.strTipoDato(o, c)) << o << "." << c;
    EXPECT_EQ(texto.intDecimales(o, c), bd.intDecimales(o, c)) << o << "." << c;
    EXPECT_EQ(texto.varValorDefecto(o, c), bd.varValorDefecto(o, c)) << o << "." << c;
    // Descriptions are kept by language letter, so both languages are compared.
    EXPECT_EQ(texto.strDescripcion(o, c, "C"), bd.strDescripcion(o, c, "C")) << o << "." << c;
    EXPECT_EQ(texto.strDescripcion(o, c, "E"), bd.strDescripcion(o, c, "E")) << o << "." << c;
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// Follows one recipient through the whole chain: objects in memory, INSERT, SELECT, a second set
// of objects, the keyed image and at last the fixed-width record.
TEST_F(Cargadores, ARecipientIsStoredReadBackAndWrittenAsItsRecord) {
  clsgestorObjetos g;
  clsGestorConexSQL sql;
  ASSERT_TRUE(g.booCargarGestorObjetos(lectura));
  ASSERT_TRUE(sql.booCargarConexiones(lectura));
  colObjetos set;
  for (const char* o : {"DECLARANTE", "DEC_180", "PERCEPTOR", "OTROS"}) {
    ValoresObjeto r;
    ASSERT_TRUE(g.booCrearObjeto(o, r));
    // Moves the new object into the set, which holds it from then on under its object name; later
    // calls find it by that name.
    set.Add(std::move(r), o);
  }
  // The references are taken after the last Add to the set, so no later insertion can move the
  // objects under them.
  ValoresObjeto& decl = *set.Item("DECLARANTE");
  ValoresObjeto& perc = *set.Item("PERCEPTOR");
  g.AsignarValor("DECLARANTE", "NIF", "11111111H", decl);
  g.AsignarValor("DECLARANTE", "NOMBRE", "ARANA ETXEBERRIA, JON", decl);
  g.AsignarValor("DECLARANTE", "COD_POS", "01001", decl);
  g.AsignarValor("PERCEPTOR", "NIFPERC", "22222222J", perc);
  g.AsignarValor("PERCEPTOR", "NOMBRE_PERCEPTOR", "BIDEGAIN LASA, ANE", perc);
  g.AsignarValor("PERCEPTOR", "COD_REPRESENTADO", "0", perc);
  g.AsignarValor("PERCEPTOR", "NUM_PERCEPCION", Variant(std::int32_t{2}), perc);
  g.AsignarValor("PERCEPTOR", "CODPROV_PERC", Variant(std::int32_t{20}), perc);
  g.AsignarValor("PERCEPTOR", "MODALIDAD", Variant(std::int32_t{1}), perc);
  // Parse gives a result that has to be dereferenced, so these literals must be valid amounts. The
  // three agree with each other: 15 per cent of 1000.00 is 150.00.
  g.AsignarValor("PERCEPTOR", "BASERET", Variant(*Currency::Parse("1000.00")), perc);
  g.AsignarValor("PERCEPTOR", "PORCRET", Variant(*Currency::Parse("15")), perc);
  g.AsignarValor("PERCEPTOR", "RETINGR", Variant(*Currency::Parse("150.00")), perc);
  g.AsignarValor("PERCEPTOR", "EJERDEV", Variant(std::int32_t{2004}), perc);

  // Saved as the controllers save: person rows first, then the declarant and the recipient.
  for (const char* c : {"DATOS_PERSONA", "DATOS_DECLARANTE", "DATOS_PERSONAPERCEPTOR", "DATOS_PERCEPTOR"}) {
    kelt_objects::ListaSentencias l;
    // The statement list is new in each round, so the count of 1 checked next belongs to this
    // connection alone.
    ASSERT_TRUE(sql.booGenerarINSERT(c, set, g, l)) << c << Cajas(cajas);
    ASSERT_EQ(l.Count(), 1u) << c;
    ASSERT_TRUE(escritura.booEjecutarSQL(*l.Item(1), true, true)) << c << Cajas(cajas);
  }
  // Read back into a fresh recipient.
  colObjetos leido;
  for (const char* o : {"DECLARANTE", "PERCEPTOR"}) {
    ValoresObjeto r;
    g.booCrearObjeto(o, r);
    leido.Add(std::move(r), o);
  }
  // These four values identify the stored row. The amounts are left unassigned in the fresh
  // objects, so when they match below they can only have come from the database.
  g.AsignarValor("DECLARANTE", "NIF", "11111111H", *leido.Item("DECLARANTE"));
  g.AsignarValor("PERCEPTOR", "NIFPERC", "22222222J", *leido.Item("PERCEPTOR"));
  g.AsignarValor("PERCEPTOR", "COD_REPRESENTADO", "0", *leido.Item("PERCEPTOR"));
  g.AsignarValor("PERCEPTOR", "NUM_PERCEPCION", Variant(std::int32_t{2}), *leido.Item("PERCEPTOR"));
  kelt_objects::ListaSentencias sel;
  ASSERT_TRUE(sql.booGenerarSELECT("DATOS_PERCEPTOR", leido, g, sel)) << Cajas(cajas);
  Filas filas;
  ASSERT_TRUE(escritura.booRecuperarDatosSQL(*sel.Item(1), filas)) << Cajas(cajas);
  ASSERT_EQ(filas.Count(), 1u);
  // Carries the row's columns back into the objects of leido, the opposite way to the INSERT.
  ASSERT_TRUE(sql.booBAS_MEM("DATOS_PERCEPTOR", *filas.Item(1), leido, g)) << Cajas(cajas);
  // CODPROV_REP is given no value by this test, so it checks that an unassigned field also
  // survives the round trip.
  for (const char* c : {"BASERET", "PORCRET", "RETINGR", "MODALIDAD", "EJERDEV", "CODPROV_REP"})
    EXPECT_EQ(*perc.Item(c), *leido.Item("PERCEPTOR")->Item(c)) << c;

  // The recipient's file image (declarant, recipient, presentation values), amounts tagged
  // "IMP" without their point and "C<n>" values repeated, as the record controllers make it.
  kelt_objects::MAC imagen;
  // The three objects add to one image, whose entries have keys of the form K_n, n being the
  // property's counter.
  for (const char* o : {"DECLARANTE", "PERCEPTOR", "OTROS"}) ASSERT_TRUE(g.booObtenerMAC_FIC(*set.Item(o), o, imagen));
  for (const char* o : {"DECLARANTE", "PERCEPTOR", "OTROS"}) {
    ListaTextos props;
    g.ObtenerListaPropiedades(o, props);
    for (const std::string& p : props) {
      // A property with a counter of zero or less has no entry to look up and is skipped, as is
      // one whose key is not in the image.
      std::int32_t n = g.lngContador(o, p);
      std::string* t = n > 0 ? imagen.Item("K_" + std::to_string(n)) : nullptr;
      if (!t) continue;
      std::string tag = g.strTag(o, p);
      // Done before the copies below, so they lose the point too: 1000.00 becomes 100000, which
      // the record shows as 0000000100000.
      if (tag.find("IMP") != std::string::npos) t->erase(std::remove(t->begin(), t->end(), '.'), t->end());
      // The tag is split at its bars: with "IMP|C7" the value is added again under K_7. The size
      // test leaves out a lone "C", which has no number.
      for (const auto& item : Partir(tag + "|"))
        if (item.size() > 1 && item[0] == 'C') imagen.Add(*t, "K_" + item.substr(1));
    }
  }
  kelt_records::colDatos mac;
  // Hands the image to the record processor's own collection under the same keys; positions run
  // from 1.
  for (size_t i = 1; i <= imagen.Count(); ++i) mac.Add(kelt_records::clsDato(*imagen.Item(i)), *imagen.KeyAt(i));
  kelt_records::clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Prn("F_ENT.TXT")));
  std::string registro = p.strMAC_FTO("2", mac);
  // Fatal, because the slices below rely on the full length; substr throws when it starts beyond
  // the end.
  ASSERT_EQ(registro.size(), 250u) << Cajas(cajas);
  // 1 + 3 + 4 + 9 + 9 characters, that is record type, form, year and the two NIFs, then nine
  // blanks, make 35.
  EXPECT_EQ(registro.substr(0, 35), "2180200511111111H22222222J         ");
  // The name has 18 characters and is filled with 22 blanks to its width of 40.
  EXPECT_EQ(registro.substr(35, 40), std::string("BIDEGAIN LASA, ANE") + std::string(22, ' '));
  // Province, modality, sign, base, percentage, withholding, accrual year.
  EXPECT_EQ(registro.substr(75, 38), "201 0000000100000150000000000150002004");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

}  // namespace
