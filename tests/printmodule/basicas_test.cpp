// The print module's own helpers: the host character set's OEM form, version marks, paths and padding, the run
// stamp, the record-text conversions, the path shortening of the Internet sheet, the province
// list and the word count of names.
#include <gtest/gtest.h>

#include <iconv.h>

#include <limits>
#include <set>

#include "kelt_objects/gestor_objetos.h"
#include "kestro_printparams/cls_interfaz_almac.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/cls_lst_descrip.h"
#include "mirkan/cls_referencia.h"
#include "mirkan/cls_validaciones180.h"
#include "mirkan/func_conversion.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/funciones_basicas.h"
#include "mirkan/principal.h"
#include "mirkan_prueba.h"
#include "relva/forms/msgbox.h"

using namespace mirkan;
using relva::forms::ScriptedResponder;
using relva::sys::Currency;

namespace {

Currency C(const char* texto) { return *Currency::Parse(texto); }

// The code page 850 byte of one Windows-1252 byte, by iconv: an independent reading of CP850.
std::string Oem(const std::string& cp1252) {
  iconv_t cd = ::iconv_open("CP850", "CP1252");
  std::string in = cp1252, out(in.size() * 4, '\0');
  char* pi = in.data();
  char* po = out.data();
  std::size_t ni = in.size(), no = out.size();
  ::iconv(cd, &pi, &ni, &po, &no);
  ::iconv_close(cd);
  out.resize(out.size() - no);
  return out;
}

}  // namespace

TEST(JuegoHost, TheOemFormIsTheBasicFormInCodePage850) {
  // Ñ and the marks the basic form keeps, in code page 850 as iconv writes it; a line of plain
  // ASCII too, which both code pages keep.
  struct Caso {
    std::string entrada, basica;
  } casos[] = {
      {"Año <*> ñ", "AÑO <*> Ñ"},
      {"21802005b1000001 perez & cia. <1*2> 08001", "21802005B1000001 PEREZ & CIA. <1*2> 08001"},
      {"tab\there {x}", "TAB HERE  X "},
  };
  for (const Caso& c : casos) {
    std::string t = c.entrada;
    std::string oem = strCadenaHOST_OEM(t);
    EXPECT_EQ(prueba_mirkan::Cp1252(oem), Oem(prueba_mirkan::Cp1252(c.basica))) << c.entrada;
  }
  std::string t = "Año";
  EXPECT_EQ(prueba_mirkan::Cp1252(strCadenaHOST_OEM(t))[1], '\xA5');
}

TEST(LecturaPropiedades, ReadsByTheSameNameFollowRecordsOfEveryLayout) {
  // A property read by the same text from records that hold it in other places, before and
  // after it moves to the end, and from records large enough to look keys up by map.
  kelt_objects::clsgestorObjetos g;
  auto registro = [](std::vector<std::pair<std::string, std::string>> valores) {
    ValoresObjeto r;
    for (auto& [k, v] : valores) r.Add(relva::sys::Variant(v), k);
    return r;
  };
  ValoresObjeto a = registro({{"NOMBRE", "a"}, {"NIF", "1"}});
  ValoresObjeto b = registro({{"NIF", "2"}, {"OTRO", "x"}, {"nombre", "b"}});
  std::vector<std::pair<std::string, std::string>> muchos;
  for (int i = 0; i < 20; ++i) muchos.emplace_back("P" + std::to_string(i), std::to_string(i));
  muchos.emplace_back("NOMBRE", "c");
  ValoresObjeto c = registro(muchos);
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    EXPECT_EQ(LeerValor<std::string>(g, "X", "NOMBRE", a), "a");
    EXPECT_EQ(LeerValor<std::string>(g, "X", "NOMBRE", b), "b");
    EXPECT_EQ(LeerValor<std::string>(g, "X", "NOMBRE", c), "c");
    EXPECT_EQ(LeerValor<std::string>(g, "X", "NIF", b), "2");
    // The value moves to the end of its record, as a new value does.
    ASSERT_TRUE(a.MoveToEnd("NOMBRE", relva::sys::Variant(std::string("a"))));
    ASSERT_TRUE(c.MoveToEnd("NOMBRE", relva::sys::Variant(std::string("c"))));
    ASSERT_TRUE(c.Remove("P" + std::to_string(vuelta)));
  }
}

TEST(MarcaVersion, FormsOfTheMarkAndTheTitle) {
  EXPECT_EQ(strMarcaVersion(true, "2002", {1, 0, 0}), "V1.0 1-2002");
  EXPECT_EQ(strMarcaVersion(false, "2002", {1, 0, 0}), "V1.0 2-2002");
  EXPECT_EQ(strMarcaVersion(false, "   ", {1, 0, 0}), "V1.0 2");
  EXPECT_EQ(strMarcaVersion(true, "2002", {2, 3, 4}), "V2.3.4 1-2002");
  EXPECT_EQ(strTituloVersion({1, 0, 0}), "Oldaneko Deze Zavezuza - Modelo 180-2005 V.1.0");
  EXPECT_EQ(strTituloVersion({1, 0, 7}), "Oldaneko Deze Zavezuza - Modelo 180-2005 V.1.0.7");
  // The program as built.
  EXPECT_EQ(strTituloVersion(), "Oldaneko Deze Zavezuza - Modelo 180-2005 V.1.0");
}

TEST(Principal, PathsAndPadding) {
  struct {
    const char *carpeta, *nombre, *ruta;
  } rutas[] = {{"/a/", "/x", "/a/x"},     {"", "/x", "/x"},      {"/a", "//x", "/a//x"},
               {" /a ", " x ", "/a/x"},   {"/a", "x", "/a/x"},   {"/a/", " / x", "/a/x"}};
  for (const auto& r : rutas) EXPECT_EQ(strComponerRuta(r.carpeta, r.nombre), r.ruta) << r.carpeta << "+" << r.nombre;
  EXPECT_EQ(strRellenar("ab", 4), "ab  ");
  EXPECT_EQ(strRellenar("abcde", 4), "abcd");
  EXPECT_EQ(strRellenar("ñañañ", 4), "ñaña");
  EXPECT_EQ(strRellenar("", 0), "");
}

TEST(Principal, AppendsAndCopies) {
  prueba_mirkan::Carpeta dir;
  ScriptedResponder cajas;
  EXPECT_TRUE(booAgregarRegistro(dir / "a.txt", "uno"));
  EXPECT_TRUE(booAgregarRegistro(dir / "a.txt", "dos ñ"));
  EXPECT_EQ(prueba_mirkan::Leer(dir / "a.txt"), "uno\r\ndos \xF1\r\n");
  prueba_mirkan::Escribir(dir / "b.txt", "tres\ncuatro");  // LF and a last line without its end
  EXPECT_TRUE(booAgregarFichero(dir / "b.txt", dir / "a.txt"));
  EXPECT_EQ(prueba_mirkan::Leer(dir / "a.txt"), "uno\r\ndos \xF1\r\ntres\r\ncuatro\r\n");
  EXPECT_TRUE(cajas.calls().empty());
  // A missing source: the box of the append and False; the target stays.
  EXPECT_FALSE(booAgregarFichero(dir / "falta.txt", dir / "a.txt"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Agregar Fichero");
  // The same text is not copied over itself; a failed copy is silent.
  EXPECT_TRUE(booRealizarCopia(dir / "a.txt", dir / "a.txt"));
  EXPECT_TRUE(booRealizarCopia(dir / "falta.txt", dir / "c.txt"));
  EXPECT_FALSE(prueba_mirkan::fs::exists(dir / "c.txt"));
  EXPECT_EQ(cajas.calls().size(), 1u);
}

TEST(Sello, FormOfTheStamp) {
  // A source that gives a fixed sequence: the characters follow from the date and time.
  auto fijo = [](std::vector<double> v) {
    auto i = std::make_shared<std::size_t>(0);
    return [v, i]() { return v[(*i)++ % v.size()]; };
  };
  relva::sys::Date d = *relva::sys::Date::Make(2005, 12, 31, 23, 59, 0);
  {
    // Every draw odd (0.1 * 10 = 1): letters from A: n mod 22.
    clsReferencia r(fijo({0.15}), [&] { return d; });
    // second 0 -> A, hour 23 -> B, day 31 -> J, month 12 -> M, minute 59 -> P, year 2005 -> D
    std::string s = r.strValor();
    EXPECT_EQ(s.substr(0, 10), "QRM ABJMPD");
    EXPECT_EQ(s.size(), 13u);
  }
  {
    // Every draw even: digits from 9 down: 9 - n mod 10.
    clsReferencia r(fijo({0.05}), [&] { return d; });
    // second 0 -> 9, hour 23 -> 6, day 31 -> 8, month 12 -> 7, minute 59 -> 0, year 2005 -> 4
    EXPECT_EQ(r.strValor().substr(0, 10), "QRM 968704");
  }
  {
    // Filler: m = 1000 x, k = (100 x) mod 10; k of 7 to 9 gives the digit of m.
    clsReferencia r(fijo({0.15, 0.15, 0.15, 0.15, 0.15, 0.15, 0.123, 0.08}), [&] { return d; });
    r.intLongitud(11);
    std::string s = r.strValor();
    ASSERT_EQ(s.size(), 11u);
    EXPECT_EQ(s.back(), '3');  // m = 123, k = 8: "0" + 123 mod 10
    r.intLongitud(10);  // ignored
    EXPECT_EQ(r.strValor().size(), 11u);
    r.strPrefijo("AB");
    EXPECT_EQ(r.strValor().substr(0, 4), "AB  ");
    r.strPrefijo("ABCDEF");
    EXPECT_EQ(r.strValor().substr(0, 4), "ABCD");
    r.strPrefijo("");
    EXPECT_EQ(r.strValor().substr(0, 4), "ABCD");
  }
  {
    // The clock-seeded maker: 13 characters from A to V and 0 to 9 after "QRM ".
    clsReferencia r;
    std::set<std::string> distintos;
    for (int i = 0; i < 20; ++i) {
      std::string s = r.strValor();
      ASSERT_EQ(s.size(), 13u);
      EXPECT_EQ(s.substr(0, 4), "QRM ");
      for (char c : s.substr(4)) EXPECT_TRUE((c >= 'A' && c <= 'V') || (c >= '0' && c <= '9')) << s;
      distintos.insert(s);
    }
    EXPECT_GT(distintos.size(), 1u);
  }
}

TEST(Conversiones, RecordTextsToValues) {
  ScriptedResponder cajas;
  EXPECT_TRUE(booLeerFIC(" x "));
  EXPECT_TRUE(booLeerFIC("S"));
  EXPECT_FALSE(booLeerFIC("SI"));
  EXPECT_FALSE(booLeerFIC("N"));
  EXPECT_FALSE(booLeerFIC(""));
  struct {
    const char* texto;
    std::int32_t valor;
  } enteros[] = {{"12.5", 12}, {"13.5", 14}, {"7 abc", 7}, {"", 0}, {"  0042", 42}, {"-3", -3}, {"00000000012345", 12345},
                 {"000000012", 12}, {"999999999", 999999999}, {"2147483647", 2147483647}, {"0", 0}};
  for (const auto& e : enteros) EXPECT_EQ(lngLeerFIC(e.texto), e.valor) << e.texto;
  struct {
    const char* texto;
    const char* valor;
  } importes[] = {{"1234.567", "1234.57"}, {"-0.125", "-0.13"}, {"1.234.56", "1.23"}, {"0.005", "0.01"},
                  {"+3.4", "3.40"},        {"", "0"},           {"12", "12"},         {"+000000000012345", "12345"},
                  {"-000000000000050", "-50"}, {"922337203685477", "922337203685477"}, {"  12.5 ", "12.50"},
                  // fourteen digits and fewer, with a sign or blanks or a stray character
                  {"-00000000000050", "-50"}, {"99999999999999", "99999999999999"}, {"+7", "7"}, {"-7", "-7"},
                  {"12 3", "123"}, {"+", "0"}, {"4x", "4"}, {" 00000000000000 ", "0"}};
  for (const auto& i : importes) EXPECT_EQ(curLeerFIC(i.texto), C(i.valor)) << i.texto;
  EXPECT_TRUE(cajas.calls().empty());
  // Beyond the range: the box, 0 and the failure.
  bool error = false;
  EXPECT_EQ(curLeerFIC("999999999999999", &error), Currency());
  EXPECT_TRUE(error);
  error = false;
  EXPECT_EQ(lngLeerFIC("99999999999", &error), 0);
  EXPECT_TRUE(error);
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].title, "PAN->MEM (currency)");
  EXPECT_EQ(cajas.calls()[1].title, "PAN->MEM (long)");
  EXPECT_EQ(strLeerFIC("  ABC  "), "ABC");
}

// A recipient's amounts come as whole hundredths: over 100 to the nearest ten-thousandth, a half
// to the even one; the sign text makes the base negative only as a single N of either case.
TEST(Conversiones, HundredthsToUnitsAndTheSign) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct {
    std::int64_t ticks, esperado;
  } casos[] = {
      {0, 0},
      {123450000, 1234500},                 // 12,345 hundredths: 123.45
      {999999999999990000, 9999999999999900},  // the largest whole amount of the file: 999,999,999,999.99
      {-123450000, -1234500},
      {1, 0},       {49, 0},     {51, 1},     {-51, -1},
      {50, 0},      {150, 2},    {250, 2},    {350, 4},   // halves to the even ten-thousandth
      {-50, 0},     {-150, -2},  {-250, -2},  {-350, -4},
      {kMax, 92233720368547758},    // ...807 over 100: 58.07, rounded down
      {kMin, -92233720368547758},   // ...808 over 100: 58.08, rounded toward zero
      {kMax - 7, 92233720368547758}, {kMin + 8, -92233720368547758},
  };
  for (const auto& c : casos)
    EXPECT_EQ(clsValidaciones180::curCentesimas(Currency::FromTicks(c.ticks)).Ticks(), c.esperado) << c.ticks;
  for (const char* n : {"N", "n"}) EXPECT_TRUE(clsValidaciones180::booSignoNegativo(n)) << n;
  for (const char* s : {"", " ", "S", " N", "N ", "NN", "\xc3\x91", "\xc3\xb1", "-"})
    EXPECT_FALSE(clsValidaciones180::booSignoNegativo(s)) << s;
}

TEST(Conversiones, PathsShortenedToAWidth) {
  struct {
    const char* ruta;
    std::int32_t ancho;
    const char* esperado;
  } casos[] = {
      {"C:/ENVIO/F.180", 20, "C:/ENVIO/F.180"},
      {"C:/ENVIO/F.180", 14, "C:/...IO/F.180"},
      {"C:/ENVIO/F.180", 9, "F.180"},
      {"C:/Documents and Settings/x/FICHERO.180", 20, "C:/.../x/FICHERO.180"},
      {"/home/ana/envios/2005/PRESENTACION.180", 30, "/...vios/2005/PRESENTACION.180"},
      {"/x/ABCDEFGHIJKLMNOPQRSTU", 20, "####################"},
  };
  for (const auto& c : casos) {
    std::string r = strAjustarRuta(c.ruta, c.ancho);
    EXPECT_EQ(r, c.esperado) << c.ruta << " " << c.ancho;
    EXPECT_LE(relva::sys::Len(r), static_cast<std::size_t>(c.ancho));
  }
}

TEST(Provincias, LookupIsByPosition) {
  prueba_mirkan::Carpeta dir;
  ScriptedResponder cajas;
  clsLstDescrip l;
  l.intNumeroCampos = 2;
  l.intPosicionClave = 1;
  l.intPosicionDescripcion = 2;
  l.strSeparador = "|";
  prueba_mirkan::EscribirLineas(dir / "p.txt", {"7|  ALAVA  ", "", "   ", "x|BIZ\tKAIA|otro", "SOLO"});
  ASSERT_TRUE(l.booCargar_FicDescripciones(dir / "p.txt"));
  ASSERT_TRUE(l.booCargar_FicDescripciones(dir / "p.txt"));  // emptied first
  EXPECT_EQ(l.Count(), 3u);
  std::string d = "antes";
  EXPECT_TRUE(l.booObtenerDescripcion(1, d));
  EXPECT_EQ(d, "ALAVA");
  EXPECT_TRUE(l.booObtenerDescripcion(2, d));
  EXPECT_EQ(d, "BIZKAIA");
  EXPECT_TRUE(l.booObtenerDescripcion(3, d));
  EXPECT_EQ(d, "");
  d = "antes";
  for (int c : {0, -1, 4}) EXPECT_FALSE(l.booObtenerDescripcion(c, d));
  EXPECT_EQ(d, "antes");
  EXPECT_TRUE(cajas.calls().empty());
  // Keys differing in case are the same key: the load stops there, the entries before stay.
  prueba_mirkan::EscribirLineas(dir / "q.txt", {"a|UNO", "A|DOS", "b|TRES"});
  EXPECT_FALSE(l.booCargar_FicDescripciones(dir / "q.txt"));
  EXPECT_EQ(l.Count(), 1u);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Configuración");
}

TEST(Provincias, TheInstalledListHasTheFiftyTwoCodesInOrder) {
  ScriptedResponder cajas;
  clsLstDescrip l;
  l.intNumeroCampos = 2;
  l.intPosicionClave = 1;
  l.intPosicionDescripcion = 2;
  l.strSeparador = "|";
  ASSERT_TRUE(l.booCargar_FicDescripciones(prueba_mirkan::Prn("PROVINCIAS.txt")));
  std::string d;
  for (int c = 1; c <= 52; ++c) EXPECT_TRUE(l.booObtenerDescripcion(c, d)) << c;
  EXPECT_FALSE(l.booObtenerDescripcion(53, d));
  ASSERT_TRUE(l.booObtenerDescripcion(1, d));
  EXPECT_EQ(d, "ALAVA");
  ASSERT_TRUE(l.booObtenerDescripcion(48, d));
  EXPECT_EQ(d, "BIZKAIA");
  // Both languages stand in the file; the module reads the Spanish name.
  auto lineas = prueba_mirkan::LineasCrLf(prueba_mirkan::Prn("PROVINCIAS.txt"));
  ASSERT_EQ(lineas.size(), 52u);
  EXPECT_EQ(prueba_mirkan::Utf8(lineas[27]), "28|MADRID|MADRIL");
}

TEST(Palabras, BlanksAndCommasSeparateWords) {
  struct {
    const char* texto;
    int palabras;
  } casos[] = {{"GARCIA LOPEZ, JUAN", 3}, {"GARCIA,LOPEZ", 2}, {"A ,, B", 2}, {"  , ,  ", 0}, {"", 0},
               {"SAN-JUAN DE LA CRUZ", 4}, {"ABC.DEF", 1},      {"A\tB", 1},   {"A, ,B", 2}};
  for (const auto& c : casos) EXPECT_EQ(clsValidaciones180::intObtenerNumeroPalabras(c.texto), c.palabras) << c.texto;
}

TEST(Mensajes, EveryCodeOfTheModuleIsThereInBothLanguages) {
  // The codes the module records or shows, with their types.
  const char* graves[] = {"012", "013", "050", "095", "099", "104", "105", "106", "107", "108", "109", "110",
                          "120", "125", "800", "801", "802", "803", "804", "805", "809", "810", "811", "812",
                          "813", "814", "815", "817", "818", "819", "820", "821", "822", "823", "824", "825",
                          "826", "827", "830", "832", "833", "834", "835", "836", "837", "838", "840", "841",
                          "847", "848", "850", "851", "852"};
  const char* notas[] = {"094", "100", "101", "102", "103", "111", "114", "149", "229", "400",
                         "401", "402", "404", "500", "501", "502", "504", "534", "846"};
  std::map<std::string, std::vector<std::string>> tabla;
  for (const std::string& bytes : prueba_mirkan::LineasCrLf(prueba_mirkan::Prn("MENSAJES.TXT"))) {
    std::string l = prueba_mirkan::Utf8(bytes);
    std::vector<std::string> f = prueba_mirkan::Columnas(l);
    ASSERT_EQ(f.size(), 4u) << l;
    tabla[f[0] + "/" + f[1]] = f;
  }
  auto comprobar = [&](const char* codigo, const char* tipo) {
    auto it = tabla.find(std::string(codigo) + "/" + tipo);
    ASSERT_NE(it, tabla.end()) << codigo << " " << tipo;
    EXPECT_FALSE(it->second[2].empty()) << codigo;
    EXPECT_FALSE(it->second[3].empty()) << codigo;
    EXPECT_NE(it->second[2], it->second[3]) << codigo << ": the Basque text is the Spanish one";
  };
  for (const char* c : graves) comprobar(c, "GRV");
  for (const char* c : notas) comprobar(c, "MEN");
}

TEST(ImportesPerceptor, EachRecipientLeavesTheRecordAsTheDictionaryWouldHaveIt) {
  // The amounts rule over one record refilled in place recipient after recipient, beside a copy
  // that takes every amount from the dictionary, moved to the end: same order, same values.
  // Between recipients the record is laid out anew twice (an amount moved by another hand, a
  // new property at the end), where the amounts no longer stand last in their order.
  kelt_objects::clsgestorObjetos g;
  kestro_printparams::clsInterfazAlmac almacen;
  almacen.strFicheroObjetos(prueba_mirkan::Prn("OBJ_OBJ.TXT"));
  almacen.strFicheroPropiedades(prueba_mirkan::Prn("OBJ_PRO.TXT"));
  ASSERT_TRUE(g.booCargarGestorObjetos(almacen));
  clsPresentacion presentacion;
  presentacion.clsGestorObjetos = &g;
  clsValidaciones180 reglas;
  reglas.objPresentacion = &presentacion;
  ValoresObjeto inicial;
  ASSERT_TRUE(g.booCrearObjeto("PERCEPTOR", inicial));
  colObjetos set;
  set.Add(inicial, "PERCEPTOR");
  ValoresObjeto referencia = inicial;
  auto cur = [](const char* t) { return *Currency::Parse(t); };
  struct Perceptor {
    const char *base, *signo, *porcentaje, *retencion;  // as the data file holds them: hundredths
    const char *baseEsperada, *porcentajeEsperado, *retencionEsperada;
    int cambio;  // 1: BASERETNUM_PERC moved to the end before; 2: a new last property
  } perceptores[] = {
      {"1234567", " ", "1500", "185185", "12345.67", "15", "1851.85", 0},
      {"100", "N", "1", "1", "-1", "0.01", "0.01", 0},
      {"0", " ", "0", "0", "0", "0", "0", 1},
      {"99999999999", " ", "4500", "4499999999", "999999999.99", "45", "44999999.99", 0},
      {"250", "N", "2100", "53", "-2.5", "21", "0.53", 2},
      {"7", " ", "18", "1", "0.07", "0.18", "0.01", 0},
  };
  ValoresObjeto& r = *set.Item("PERCEPTOR");
  for (const Perceptor& p : perceptores) {
    for (ValoresObjeto* x : {&r, &referencia}) {
      if (p.cambio == 1) {
        ASSERT_TRUE(x->MoveToEnd("BASERETNUM_PERC", relva::sys::Variant(Currency())));
      }
      if (p.cambio == 2) {
        ASSERT_TRUE(x->Add(relva::sys::Variant(std::string("x")), "OTRA_PROPIEDAD"));
      }
      // Read in place, as the split record fills it.
      *x->Item("BASERETNUM_PERC") = relva::sys::Variant(cur(p.base));
      *x->Item("SIGNO_BASERET_PERC") = relva::sys::Variant(std::string(p.signo));
      *x->Item("PORCRET_PERC") = relva::sys::Variant(cur(p.porcentaje));
      *x->Item("RETINGR_PERC") = relva::sys::Variant(cur(p.retencion));
    }
    Currency base;
    kestro_printparams::colErrores errores;
    ASSERT_TRUE(reglas.booValidarImportes(set, errores, base)) << p.base;
    EXPECT_EQ(base, cur(p.baseEsperada)) << p.base;
    ASSERT_TRUE(g.AsignarValor("PERCEPTOR", "BASERETNUM_PERC", cur(p.baseEsperada), referencia));
    ASSERT_TRUE(g.AsignarValor("PERCEPTOR", "PORCRET_PERC", cur(p.porcentajeEsperado), referencia));
    ASSERT_TRUE(g.AsignarValor("PERCEPTOR", "RETINGR_PERC", cur(p.retencionEsperada), referencia));
    ASSERT_EQ(r.Count(), referencia.Count());
    for (std::size_t i = 1; i <= r.Count(); ++i) {
      ASSERT_TRUE(r.KeyAt(i) && referencia.KeyAt(i));
      EXPECT_EQ(*r.KeyAt(i), *referencia.KeyAt(i)) << p.base << " at " << i;
      EXPECT_TRUE(*r.Item(i) == *referencia.Item(i)) << p.base << " " << *r.KeyAt(i);
    }
    EXPECT_EQ(*r.KeyAt(r.Count()), "RETINGR_PERC");
  }
}
