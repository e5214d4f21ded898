/*
 * Runs the validation rules against the installed definitions database rather than against made-up
 * lists. Each test builds its own Instalacion, fills records through Nuevo and Poner, and compares
 * what the readers or validators report with expected text. A ScriptedResponder stands in each
 * test before the installation is prepared, so a message box shown during loading or validation is
 * recorded and can be checked. The findings are gathered in an error list and read back in
 * presentation order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "comun.h"
#include "instalacion.h"

using kelt_rules::Currency;
using kelt_rules::Variant;
using relva::forms::ScriptedResponder;

namespace {

// A read site's memory through the rules' interface gives what the plain read gives, whatever
// changed since its last use: the record, the names asked, or the dictionary behind it.
TEST(Instalacion, UnaLecturaConMemoriaDaLoQueLaLecturaLlana) {
  ScriptedResponder cajas;
  // Two installations loaded from the same folder: b only supplies a second dictionary with equal
  // content, to show that a memory filled through a is not wrongly reused.
  prueba::Instalacion a, b;
  ASSERT_TRUE(a.Preparar(RELVA_INSTALL_DIR));
  ASSERT_TRUE(b.Preparar(RELVA_INSTALL_DIR));
  // Everything a read depends on, held by value except the dictionary, so a and b must outlive the
  // cases.
  struct Lectura {
    const kelt_rules::IGestorObjetos* g;
    std::string objeto, propiedad;
    kelt_rules::ValoresObjeto r;
  };
  kelt_rules::ValoresObjeto perc = a.Nuevo("PERCEPTOR");
  a.Poner(perc, "PERCEPTOR", "NIFPERC", std::string("87654321X"));
  // The variants are altered copies. perc itself keeps its NIF, because several cases and the
  // first read still use it.
  kelt_rules::ValoresObjeto sinNif = perc;
  sinNif.Remove("NIFPERC");
  kelt_rules::ValoresObjeto blanco = perc;
  a.Poner(blanco, "PERCEPTOR", "NIFPERC", std::string("  "));
  const kelt_rules::ValoresObjeto dec = a.Nuevo("DECLARANTE");
  struct Caso {
    const char* nombre;
    Lectura segunda;
  };
  // Each case is the second read made with a memory that the first read has already filled. Most
  // differ from that read in one respect; "another object" changes object, property and record
  // together.
  const std::vector<Caso> casos = {
      {"the same read", {&a.adaptador, "PERCEPTOR", "NIFPERC", perc}},
      {"the property gone from the record", {&a.adaptador, "PERCEPTOR", "NIFPERC", sinNif}},
      {"a blank value", {&a.adaptador, "PERCEPTOR", "NIFPERC", blanco}},
      {"another object's record", {&a.adaptador, "PERCEPTOR", "NIFPERC", dec}},
      {"another property", {&a.adaptador, "PERCEPTOR", "NOMBRE_PERCEPTOR", perc}},
      {"a property of another type", {&a.adaptador, "PERCEPTOR", "BASERET", perc}},
      {"an unknown property", {&a.adaptador, "PERCEPTOR", "NADA", perc}},
      {"another object", {&a.adaptador, "DECLARANTE", "NIF", dec}},
      {"another dictionary", {&b.adaptador, "PERCEPTOR", "NIFPERC", perc}},
  };
  // Makes the three kinds of read, text, amount and missing-value check, and folds results,
  // outputs and boxes into one string, so a single comparison covers them all. With a null m it
  // takes the plain overloads; otherwise all three share the one memory.
  auto leer = [&](const Lectura& l, kelt_rules::RanuraLectura* m) {
    // Without this, boxes from an earlier read would be counted in this one's text.
    cajas.clear();
    // The text and the amount start with values no record here holds, so a failed read that leaves
    // its output alone can be told from one that overwrites it.
    std::string s = "sin leer";
    Currency c = *Currency::Parse("-1");
    bool ls = m ? l.g->RecuperarValor(l.objeto, l.propiedad, s, l.r, *m) : l.g->RecuperarValor(l.objeto, l.propiedad, s, l.r);
    bool lc = m ? l.g->RecuperarValor(l.objeto, l.propiedad, c, l.r, *m) : l.g->RecuperarValor(l.objeto, l.propiedad, c, l.r);
    bool falta = m ? l.g->booErrorDatoObligatorio(l.objeto, l.propiedad, l.r, *m)
                   : l.g->booErrorDatoObligatorio(l.objeto, l.propiedad, l.r);
    std::string t = std::string(ls ? "text " : "no text ") + s + (lc ? " amount " : " no amount ") +
                    std::to_string(c.Ticks()) + (falta ? " missing" : " given");
    for (const auto& caja : cajas.calls()) t += " [" + caja.title + ": " + caja.prompt + "]";
    return t;
  };
  const Lectura primera{&a.adaptador, "PERCEPTOR", "NIFPERC", perc};
  std::map<std::string, std::string> llano;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A fresh memory for each case, so the only thing it can remember is the first read.
    kelt_rules::RanuraLectura m;
    // The first read fills m and must already agree with the plain one. The two calls may run in
    // either order, since each clears the boxes and only one uses m.
    EXPECT_EQ(leer(primera, &m), leer(primera, nullptr));
    // Kept by case name for the checks after the loop, so the names must be distinct.
    llano[c.nombre] = leer(c.segunda, nullptr);
    EXPECT_EQ(leer(c.segunda, &m), llano[c.nombre]);
  }
  // Agreement alone would also hold if both ways were wrong, so some plain results are pinned
  // down. Here the text is read, the amount is not and stays at -1, which is -10000 ticks, and at
  // least one box is shown.
  EXPECT_EQ(llano["the same read"].rfind("text 87654321X no amount -10000 given [", 0), 0u) << llano["the same read"];
  // A property absent from the record fails the read and leaves the text as it was.
  EXPECT_EQ(llano["the property gone from the record"].rfind("no text sin leer", 0), 0u);
  // Two blanks count as no value for a mandatory property.
  EXPECT_NE(llano["a blank value"].find(" missing"), std::string::npos) << llano["a blank value"];
  EXPECT_EQ(llano["another dictionary"], llano["the same read"]);
}

// The rules over the real object dictionary and the delivered definitions: a recipient and a
// return read through the dictionary, their findings with the texts of the installed database.
TEST(Instalacion, ReglasSobreElDiccionarioReal) {
  ScriptedResponder cajas;
  prueba::Instalacion ins;
  ASSERT_TRUE(ins.Preparar(RELVA_INSTALL_DIR));
  // Loading must show no box. The message after << is only evaluated on failure, when the list is
  // not empty and front() is valid.
  ASSERT_TRUE(cajas.calls().empty()) << cajas.calls().front().title << ": " << cajas.calls().front().prompt;

  kelt_rules::ValoresObjeto dec = ins.Nuevo("DECLARANTE");
  ins.Poner(dec, "DECLARANTE", "NIF", std::string("B12345674"));
  ins.Poner(dec, "DECLARANTE", "NOMBRE", std::string("CONSTRUCCIONES ABC SL"));
  ins.Poner(dec, "DECLARANTE", "TIPO_CONTACTO", std::string("O"));
  ins.Poner(dec, "DECLARANTE", "NOMB_PERS", std::string("ANA PEREZ"));
  // One list serves all four validations, so the comparison at the end also shows that the valid
  // records added nothing to it.
  auto lista = ins.errores.objCrearListaErrores();
  EXPECT_TRUE(ins.reglas.booValidarDeclarante(dec, "C", *lista));

  kelt_rules::ValoresObjeto p = ins.Nuevo("PERCEPTOR");
  ins.Poner(p, "PERCEPTOR", "NIFPERC", std::string("87654321X"));
  ins.Poner(p, "PERCEPTOR", "NOMBRE_PERCEPTOR", std::string("LOPEZ GARCIA ANA"));
  ins.Poner(p, "PERCEPTOR", "DESC_PROV_PERC", std::string("ARABA"));
  ins.Poner(p, "PERCEPTOR", "CODPROV_PERC", std::int32_t(1));
  // Consistent amounts: 15 % of 1000 is the 150 set as RETINGR, so this recipient passes.
  ins.Poner(p, "PERCEPTOR", "BASERET", *Currency::Parse("1000"));
  ins.Poner(p, "PERCEPTOR", "PORCRET", *Currency::Parse("15"));
  ins.Poner(p, "PERCEPTOR", "RETINGR", *Currency::Parse("150"));
  EXPECT_TRUE(ins.reglas.booValidarPerceptor(p, dec, "E", *lista));
  // Changing the rate alone yields two findings, one for a rate outside 7,5 and 15 and one for the
  // amount that no longer matches it. The year 2006 adds a third.
  ins.Poner(p, "PERCEPTOR", "PORCRET", *Currency::Parse("12"));
  ins.Poner(p, "PERCEPTOR", "EJERDEV", std::int32_t(2006));
  EXPECT_FALSE(ins.reglas.booValidarPerceptor(p, dec, "E", *lista));

  kelt_rules::ValoresObjeto ret = ins.Nuevo("DEC_180");  // no amounts, answer "_"
  EXPECT_FALSE(ins.reglas.booValidarDeclaracion(ret, *lista));

  std::vector<std::string> vistos;
  for (const kelt_errors::clsRegError* r : lista->OrdenPresentacion()) {
    std::string campo;
    // Each finding is rendered in both languages, whatever language its validation ran in, so four
    // findings give eight texts.
    vistos.push_back(r->strMsgBox(ins.errores, "C", campo));
    vistos.push_back(r->strMsgBox(ins.errores, "E", campo));
  }
  // The return's finding is expected first although it was validated last: presentation order is
  // not the order of insertion.
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "Campo: Retenciones ingresadas con el modelo 115\rError: Indique si ha habido retenciones o "
                        "ingresos a cuenta",
                        "Eremua: 115 ereduarekin ordaindutako atxikipenak\rAkatsa: Adierazi atxikipenik edo konturako "
                        "sarrerarik izan den",
                        "Campo: " + ins.objetos.strDescripcion("PERCEPTOR", "PORCRET", "C") +
                            "\rError: El porcentaje de retención debe ser 7,5 o 15",
                        "Eremua: " + ins.objetos.strDescripcion("PERCEPTOR", "PORCRET", "E") +
                            "\rAkatsa: Atxikipen-ehunekoak 7,5 edo 15 izan behar du",
                        // 150 withheld where 12 % of 1.000 is 120
                        "Campo: Retenciones e ingresos a cuenta\rError: El dato no es correcto",
                        "Eremua: Atxikipenak eta konturako sarrerak\rAkatsa: Datua ez da zuzena",
                        "Campo: " + ins.objetos.strDescripcion("PERCEPTOR", "EJERDEV", "C") +
                            "\rError: El ejercicio de devengo no puede ser posterior a 2005",
                        "Eremua: " + ins.objetos.strDescripcion("PERCEPTOR", "EJERDEV", "E") +
                            "\rAkatsa: Sortzapen-ekitaldia ezin da 2005 baino geroagokoa izan",
                    }));
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls().front().title << ": " << cajas.calls().front().prompt;
}

// The shipped provinces: a presenter's, a declarant's and a recipient's province stored under its
// Spanish or its Basque name is valid in a run of either language, and the lookup gives its code,
// for the provinces whose two names differ and for those whose names agree.
TEST(Instalacion, UnaProvinciaSeConocePorSusDosNombresEnLasDosLenguas) {
  ScriptedResponder cajas;
  prueba::Instalacion ins;
  ASSERT_TRUE(ins.Preparar(RELVA_INSTALL_DIR));
  // Preparar registers this list, so the assertion above has to end the test on failure before the
  // list is dereferenced.
  const kelt_rules::ListaCodigos& provincias = *ins.listas.Item("PROVINCIAS");
  // The first thirteen rows have two different names, the last five the same name twice. Each name
  // is tried in both languages, giving 18 x 2 x 2 = 72 rounds.
  const struct {
    std::int32_t codigo;
    const char *castellano, *euskera;
  } casos[] = {{1, "ALAVA", "ARABA"},         {3, "ALICANTE", "ALACANT"},      {7, "ILLES BALEARS", "BALEAR UHARTEAK"},
               {8, "BARCELONA", "BARTZELONA"}, {12, "CASTELLON", "CASTELLO"},   {14, "CORDOBA", "KORDOBA"},
               {26, "LA RIOJA", "ERRIOXA"},    {28, "MADRID", "MADRIL"},        {30, "MURCIA", "MURTZIA"},
               {31, "NAVARRA", "NAFARROA"},    {34, "PALENCIA", "PALENTZIA"},   {39, "CANTABRIA", "KANTABRIA"},
               {46, "VALENCIA", "VALENTZIA"},  {2, "ALBACETE", "ALBACETE"},     {20, "OLDANEA", "OLDANEA"},
               {48, "BIZKAIA", "BIZKAIA"},     {15, "A CORUÑA", "A CORUÑA"},    {52, "MELILLA", "MELILLA"}};
  // Runs one validator on a new list, so findings never carry over between calls, and returns them
  // as "code field" texts. The validator's own result is ignored, since unrelated gaps in the
  // record may make it false.
  auto errores = [&](auto&& validar) {
    auto lista = ins.errores.objCrearListaErrores();
    validar(*lista);
    std::vector<std::string> r;
    // The findings on the province and its postcode; the rest of these records is not complete.
    for (const kelt_errors::clsRegError* e : lista->OrdenPresentacion()) {
      const std::string campo = e->objCampo().strNombre();
      // "PROV" matches names such as DESCPROV and CODPROV_REP; COD_POS does not contain it and is
      // compared by itself.
      if (campo.find("PROV") != std::string::npos || campo == "COD_POS")
        r.push_back(std::to_string(e->lngCodigo()) + " " + campo);
    }
    return r;
  };
  const std::vector<std::string> ninguno;
  for (const auto& k : casos)
    for (const char* nombre : {k.castellano, k.euskera})
      for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(std::string(nombre) + " " + idioma);
        // Both outputs start at values that are wrong here, so the lookup has to set them.
        bool correcta = false;
        std::int32_t cod = 0;
        EXPECT_TRUE(ins.reglas.booValidarProvincia(provincias, nombre, correcta, idioma, cod));
        EXPECT_TRUE(correcta);
        EXPECT_EQ(cod, k.codigo);
        // Both objects use the same property names, so one body fills either.
        for (const char* objeto : {"PRESENTADOR", "DECLARANTE"}) {
          kelt_rules::ValoresObjeto r = ins.Nuevo(objeto);
          ins.Poner(r, objeto, "NIF", std::string("B12345674"));
          ins.Poner(r, objeto, "NOMBRE", std::string("CONSTRUCCIONES ABC SL"));
          ins.Poner(r, objeto, "TIPO_CONTACTO", std::string("O"));
          ins.Poner(r, objeto, "NOMB_PERS", std::string("ANA PEREZ"));
          ins.Poner(r, objeto, "SIGLAS", std::string("CL"));
          ins.Poner(r, objeto, "VIA", std::string("MAYOR"));
          ins.Poner(r, objeto, "MUNICIPIO", std::string("CAPITAL"));
          ins.Poner(r, objeto, "DESCPROV", std::string(nombre));
          ins.Poner(r, objeto, "CODPROV", k.codigo);
          char cp[8];
          // The postcode starts with the province code in two digits, so the two fields agree:
          // code 1 gives "01001" and 52 gives "52001". Five digits and the terminator fit in the
          // buffer.
          std::snprintf(cp, sizeof cp, "%02d001", k.codigo);
          ins.Poner(r, objeto, "COD_POS", std::string(cp));
          EXPECT_EQ(errores([&](auto& l) {
                      // Copied to a std::string because comparing two char pointers would compare
                      // addresses, not text.
                      std::string o = objeto;
                      return o == "PRESENTADOR" ? ins.reglas.booValidarPresentador(r, idioma, l)
                                                : ins.reglas.booValidarDeclarante(r, idioma, l);
                    }),
                    ninguno)
              << objeto;
        }
        kelt_rules::ValoresObjeto dec = ins.Nuevo("DECLARANTE");
        ins.Poner(dec, "DECLARANTE", "NIF", std::string("B12345674"));
        for (bool representado : {false, true}) {
          kelt_rules::ValoresObjeto p = ins.Nuevo("PERCEPTOR");
          ins.Poner(p, "PERCEPTOR", "NIFPERC", std::string("87654321X"));
          ins.Poner(p, "PERCEPTOR", "NOMBRE_PERCEPTOR", std::string("LOPEZ GARCIA ANA"));
          // In the second pass the recipient's own province is deliberately impossible, and the
          // name under test goes to the represented person. No finding is expected, so the rules
          // must judge the represented person's province and pass over the recipient's.
          ins.Poner(p, "PERCEPTOR", "DESC_PROV_PERC", std::string(representado ? "MARTE" : nombre));
          ins.Poner(p, "PERCEPTOR", "CODPROV_PERC", representado ? std::int32_t(99) : k.codigo);
          if (representado) {
            ins.Poner(p, "PERCEPTOR", "COD_REPRESENTADO", std::string("1"));
            ins.Poner(p, "PERCEPTOR", "NOMBRE_REPRESENTADO", std::string("LOPEZ RUIZ IKER"));
            ins.Poner(p, "PERCEPTOR", "DESC_PROV_REP", std::string(nombre));
            ins.Poner(p, "PERCEPTOR", "CODPROV_REP", k.codigo);
          }
          ins.Poner(p, "PERCEPTOR", "BASERET", *Currency::Parse("1000"));
          ins.Poner(p, "PERCEPTOR", "PORCRET", *Currency::Parse("15"));
          ins.Poner(p, "PERCEPTOR", "RETINGR", *Currency::Parse("150"));
          EXPECT_EQ(errores([&](auto& l) { return ins.reglas.booValidarPerceptor(p, dec, idioma, l); }), ninguno)
              << representado;
        }
      }
  // A name that is neither language's, or one with a blank after it, is not a province in either.
  for (const char* nombre : {"ARABA ", "araba", "VITORIA"})
    for (const char* idioma : {"C", "E"}) {
      // Starts true so that the failed lookup has to clear it. "araba" shows that letter case
      // counts too: names are matched exactly as stored.
      bool correcta = true;
      std::int32_t cod = 0;
      EXPECT_FALSE(ins.reglas.booValidarProvincia(provincias, nombre, correcta, idioma, cod)) << nombre << idioma;
      EXPECT_FALSE(correcta);
    }
  // The recorded boxes are not cleared anywhere in this test, so this covers the loading and every
  // round above.
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls().front().title << ": " << cajas.calls().front().prompt;
}

}  // namespace
