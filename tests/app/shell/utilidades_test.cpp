// The shell's stateless helpers: splitting texts, folder creation, the version in a caption, the
// stored form of names, the file-image preparation of amounts and repeated fields, and turning an
// error list into the error tree's entries.
#include <gtest/gtest.h>

#include <filesystem>

#include "entorno.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_errors/lista_errores.h"
#include "kelt_objects/gestor_objetos.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/relva_main.h"
#include "relva_shell/utilidades.h"

using namespace relva;
using relva::forms::ScriptedResponder;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> Items(const relva::sys::Collection<std::string>& c) {
  std::vector<std::string> v;
  for (const std::string& s : c) v.push_back(s);
  return v;
}
}  // namespace

TEST(DescomponerCadena, SplitsAtTheSeparatorsFirstCharacter) {
  struct Caso {
    const char *texto, *sep;
    int minimo;
    bool trim;
    std::vector<std::string> esperado;
  } const kCasos[] = {
      {"a,b", ",", 0, false, {"a", "b"}},
      {" a , b ,  ", ",", 0, false, {" a ", " b ", "  "}},  // a tail of blanks is a last item
      {" a , b ,  ", ",", 0, true, {"a", "b"}},
      {",a", ",", 0, false, {"", "a"}},                     // a leading separator: empty first item
      {"a,", ",", 0, false, {"a"}},                         // a trailing one adds nothing
      {"a,,b", ",", 0, false, {"a", "", "b"}},
      {"a;b|c", ";|", 0, false, {"a", "b|c"}},              // only the first character counts
      {"a|b", "", 0, false, {"a", "b"}},                    // an empty separator means "|"
      {"", ",", 3, false, {"", "", ""}},                    // filled up to the minimum
      {"a", ",", 3, false, {"a", "", ""}},
  };
  for (const Caso& c : kCasos) {
    relva::sys::Collection<std::string> col;
    col.Add("resto");
    DescomponerCadena(c.texto, c.sep, col, static_cast<std::int16_t>(c.minimo), c.trim, false);
    EXPECT_EQ(Items(col), c.esperado) << '"' << c.texto << '"';
  }
}

TEST(DescomponerCadena, KeyedPiecesLeaveARepeatedOneOutAfterItsBox) {
  ScriptedResponder cajas;
  relva::sys::Collection<std::string> col;
  DescomponerCadena("a,b,a,c", ",", col, 0, false, true);
  EXPECT_EQ(Items(col), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(col.Exists("b"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Funciones generales de cadenas de caracteres:DescomponerCadena");
}

TEST(Carpetas, AWholePathIsMadeLevelByLevel) {
  prueba::Entorno e(false);
  std::string ruta = e.R("a/b b/c");
  EXPECT_TRUE(booCrearRutaCompleta(ruta + "/"));
  EXPECT_TRUE(fs::is_directory(ruta));
  EXPECT_TRUE(booCrearRutaCompleta(ruta));  // all there: nothing to do
  EXPECT_TRUE(booCrearRutaCompleta(""));
  prueba::Escribir(e.R("fichero"), "x");
  EXPECT_FALSE(booCrearRutaCompleta(e.R("fichero/sub")));  // a level that is a file
  EXPECT_FALSE(booEsDirectorio(e.R("fichero")));
  EXPECT_TRUE(booEsDirectorio(ruta));
  EXPECT_EQ(strRutaCorta(e.R("no-existe")), "");
  EXPECT_EQ(strRutaCorta(ruta), ruta);
}

TEST(Version, TheCaptionEndsWithTheVersionOrItsTestForm) {
  EXPECT_EQ(strTextoVersion({1, 2, 0}), " (v1.2)");
  EXPECT_EQ(strTextoVersion({1, 2, 3}), " (Test v1.2.3)");
  relva::forms::Form f("F");
  f.setCaption("Programa");
  PonerVersionEnTitulo(f, {1, 2, 0});
  PonerVersionEnTitulo(f, {1, 2, 0});  // twice appends twice
  EXPECT_EQ(f.Caption(), "Programa (v1.2) (v1.2)");
}

TEST(Nombres, AreStoredUpperCaseWithTheirPunctuationByTheKindOfNIF) {
  struct Caso {
    const char *nombre, *nif, *esperado;
  } const kCasos[] = {
      // 12345678Z: a natural person (12345678 mod 23 = 14, letter Z).
      {"j.a. perez,  luis ", "12345678Z", "J A PEREZ LUIS"},
      // B00000000: a company (digit sum 0, control digit 0): punctuation stays, blanks collapse.
      {"Acme,   S.L.", "B00000000", "ACME, S.L."},
      // No valid NIF: only trimmed and upper case.
      {" acme,   s.l. ", "12345678A", "ACME,   S.L."},
      {" x  y ", "", "X  Y"},
      {"   ", "12345678Z", ""},
      // A person's punctuation at either end goes with the blanks around it.
      {",.juan  perez.", "12345678Z", "JUAN PEREZ"},
      {" .,. ", "12345678Z", ""},
      {"ibáñez, maría", "12345678Z", "IBÁÑEZ MARÍA"},
      {" ,acme  sl ", "B00000000", ",ACME SL"},
  };
  for (const Caso& c : kCasos) EXPECT_EQ(strFormatearNombre(c.nombre, c.nif), c.esperado) << c.nombre;
}

namespace {

// A dictionary of one object over rows held in memory, as the object library reads them.
class AlmacenPropiedades : public kelt_objects::IAlmacenamiento {
 public:
  // name, memory type, counter, tag
  std::vector<std::vector<std::string>> propiedades;
  bool booRecuperarDatos(kelt_objects::ListaTextos& Campos, kelt_objects::ListaTextos&, kelt_objects::Filas&,
                         kelt_objects::ListaTextos&, kelt_objects::Filas& Datos) override {
    Datos.Clear();
    if (Campos.Count() == 1) {
      kelt_objects::Fila f;
      f.Add("PERCEPTOR");
      Datos.Add(std::move(f));
      return true;
    }
    int orden = 0;
    for (const auto& p : propiedades) {
      std::vector<std::string> r = {"PERCEPTOR", std::to_string(++orden), p[0], "d", "d", p[1], "N", "", "20",
                                    p[3],        p[2],  "0", "", "TEXTO", "0", "", "0", "", "0", "N", "0", ""};
      kelt_objects::Fila f;
      for (std::size_t i = 0; i < Campos.Count(); ++i) f.Add(i < r.size() ? r[i] : std::string());
      Datos.Add(std::move(f));
    }
    return true;
  }
};

kelt_objects::MAC Imagen(std::initializer_list<std::pair<const char*, const char*>> v) {
  kelt_objects::MAC m;
  for (const auto& [k, t] : v) m.Add(t, k);
  return m;
}

}  // namespace

TEST(ImagenFichero, AmountsLoseTheirPointsAndRepeatedFieldsTakeTheSameText) {
  AlmacenPropiedades almacen;
  almacen.propiedades = {
      {"IMPORTE", "CUR", "12", "imp, C45 "},  // the tag is read trimmed and in upper case
      {"NIF", "STR", "7", "C7X,C"},          // "C7X" names K_7 ... itself: a duplicate key; "C" alone passes
      {"BASE", "CUR", "13", "IMP"},
      {"IMPORTE_SIN_TAG", "CUR", "14", ""},  // no tag: never touched
      {"SIN_CONTADOR", "CUR", "0", "IMP,C50"},
  };
  kelt_objects::clsgestorObjetos objetos;
  ASSERT_TRUE(objetos.booCargarGestorObjetos(almacen));
  kelt_objects::MAC imagen = Imagen({{"K_12", "100.50"}, {"K_7", "12345678Z"}, {"K_13", "1.234.567"}, {"K_14", "9.99"}});
  ConvertirImportes(imagen, objetos, "PERCEPTOR");
  EXPECT_EQ(*imagen.Item("K_12"), "10050");
  EXPECT_EQ(*imagen.Item("K_13"), "1234567");  // several points all go
  EXPECT_EQ(*imagen.Item("K_14"), "9.99");
  EXPECT_EQ(*imagen.Item("K_7"), "12345678Z");

  ScriptedResponder cajas;
  AgregarDatosDuplicados(imagen, objetos, "PERCEPTOR");
  EXPECT_EQ(*imagen.Item("K_45"), "10050");  // copied without its point
  EXPECT_FALSE(imagen.Exists("K_50"));
  // C7X names K_7, which holds the field itself: the two boxes, the text unchanged.
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].title, "Agregar Datos Duplicados");
  EXPECT_EQ(cajas.calls()[1].prompt, "PERCEPTOR:NIF -> K_7(12345678Z)");
  EXPECT_EQ(imagen.Count(), 5u);

  // A second run finds every target there: two boxes per duplicate, the image unchanged.
  cajas.clear();
  AgregarDatosDuplicados(imagen, objetos, "PERCEPTOR");
  EXPECT_EQ(cajas.calls().size(), 4u);
  EXPECT_EQ(imagen.Count(), 5u);

  // A property whose field is missing from the image is a failure of its own, shown once.
  cajas.clear();
  kelt_objects::MAC corta = Imagen({{"K_12", "1.5"}});
  ConvertirImportes(corta, objetos, "PERCEPTOR");
  EXPECT_EQ(*corta.Item("K_12"), "15");
  ASSERT_EQ(cajas.calls().size(), 2u);  // K_7 and K_13 are missing
  EXPECT_EQ(cajas.calls()[0].title, "Convertir Importes");
}

namespace {

// An error dictionary of two objects with one field each, a grave error and a warning.
void Diccionario(kelt_errors::clsGestorErrores& g) {
  relva::sys::Collection<kelt_errors::clsDefError> errores;
  auto error = [&](int codigo, const char* cas, const char* eus, const char* tipo, int orden) {
    kelt_errors::clsDefError d;
    d.lngCodigo = codigo;
    d.strDesCas = cas;
    d.strDesEus = eus;
    d.strTipo = tipo;
    d.lngOrden = orden;
    errores.Add(d, std::to_string(codigo));
  };
  error(1, "Falta un dato", "Datu bat falta da", "GRAVE", 1);
  error(90, "Revise el dato", "Berrikusi datua", "AVISO", 2);
  g.colErrores(std::move(errores));
  relva::sys::Collection<kelt_errors::clsDefObjeto> objetos;
  auto objeto = [&](const char* nombre, int orden, const char* campo, const char* cas, const char* eus) {
    kelt_errors::clsDefObjeto o;
    o.strNombre = nombre;
    o.lngOrden = orden;
    kelt_errors::clsDefCampo c;
    c.strNombre = campo;
    c.strDesCas = cas;
    c.strDesEus = eus;
    c.lngOrden = 1;
    o.colCampos.Add(c, campo);
    objetos.Add(std::move(o), nombre);
  };
  objeto("DECLARANTE", 1, "NIF", "NIF del declarante", "Aitortzailearen IFZa");
  objeto("PERCEPTOR", 2, "BASE", "Base", "Oinarria");
  g.colObjetos(std::move(objetos));
}

std::vector<std::string> Entrada(const ColeccionErrores& c, std::size_t i) {
  const EntradaError* e = c.Item(i);
  return e ? Items(*e) : std::vector<std::string>{};
}

}  // namespace

TEST(ListaErrores, EveryErrorWarningsTooBecomesAnEntryInDisplayOrder) {
  kelt_errors::clsGestorErrores gestor;
  Diccionario(gestor);
  kelt_errors::clsListaErrores lista;
  lista.objGestorErrores(gestor);
  // Added out of display order, warnings first: a loop that took the first error in the list
  // and stopped at a warning would stop here.
  std::string per = "PERCEPTOR", dec = "DECLARANTE", base = "BASE", nif = "NIF", gen = "$GENERAL", vacio;
  std::string v1 = "-5", v0, nada;
  ASSERT_TRUE(lista.booAgregarError(90, per, 1, base, vacio, 0, 0, v1, nada, nada));
  ASSERT_TRUE(lista.booAgregarError(90, dec, 1, gen, vacio, 0, 0, v0, nada, nada));
  ASSERT_TRUE(lista.booAgregarError(1, dec, 1, nif, vacio, 0, 0, v0, nada, nada));
  ASSERT_TRUE(lista.booAgregarError(1, dec, 1, nif, vacio, 0, 0, v0, nada, nada));  // the same twice
  EXPECT_EQ(intClaveError(lista, "DECLARANTE", "NIF", 1), 3u);
  EXPECT_EQ(intClaveError(lista, "DECLARANTE", "NIF", 2), kSinPosicion);

  ColeccionErrores entradas;
  ASSERT_TRUE(booObtenerColeccion(lista, "C", entradas));
  ASSERT_EQ(entradas.Count(), 4u);
  // The declarant's field errors, its general warning (no field description, no value), then
  // the recipient's warning with its value.
  EXPECT_EQ(Entrada(entradas, 1), (std::vector<std::string>{"Falta un dato", "NIF del declarante"}));
  EXPECT_EQ(Entrada(entradas, 2), (std::vector<std::string>{"Falta un dato", "NIF del declarante"}));
  EXPECT_EQ(Entrada(entradas, 3), (std::vector<std::string>{"Revise el dato"}));
  EXPECT_EQ(Entrada(entradas, 4), (std::vector<std::string>{"Revise el dato", "Base", "-5"}));
  EXPECT_EQ(lista.colErrores().Count(), 0u);

  // Basque descriptions for "E"; an empty list appends nothing.
  ASSERT_TRUE(lista.booAgregarError(90, per, 1, base, vacio, 0, 0, v1, nada, nada));
  ColeccionErrores vascas;
  ASSERT_TRUE(booObtenerColeccion(lista, "E", vascas));
  EXPECT_EQ(Entrada(vascas, 1), (std::vector<std::string>{"Berrikusi datua", "Oinarria", "-5"}));
  ASSERT_TRUE(booObtenerColeccion(lista, "C", vascas));
  EXPECT_EQ(vascas.Count(), 1u);
}

TEST(ListaErrores, AListOfManyErrorsConvertsInOneSort) {
  kelt_errors::clsGestorErrores gestor;
  Diccionario(gestor);
  kelt_errors::clsListaErrores lista;
  lista.objGestorErrores(gestor);
  // More errors than a 16-bit position could count.
  for (int i = 0; i < 40000; ++i) ASSERT_TRUE(lista.booAgregarError(90, "PERCEPTOR", i + 1, "BASE"));
  ColeccionErrores entradas;
  ASSERT_TRUE(booObtenerColeccion(lista, "C", entradas));
  EXPECT_EQ(entradas.Count(), 40000u);
}

TEST(ListaErrores, TheFirstGraveErrorIsShownInAWarningBox) {
  prueba::Entorno e(false);
  Globales().objGestorErrores = std::make_unique<kelt_errors::clsGestorErrores>();
  Diccionario(*Globales().objGestorErrores);
  kelt_errors::clsListaErrores lista;
  lista.objGestorErrores(*Globales().objGestorErrores);
  ASSERT_TRUE(lista.booAgregarError(1, "DECLARANTE", 1, "NIF"));
  ScriptedResponder cajas;
  MostrarError(lista, "E", "Oldaneko Deze Zavezuza", "");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbExclamation);
  EXPECT_NE(cajas.calls()[0].prompt.find("Datu bat falta da"), std::string::npos);
}
