// The name of the Internet submission file: its stem from year, periodicity and period, the
// one-declaration form with the NIF, the counter form with the first free counter, and the cases
// where no name can be made.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "kelt_filing/cls_ges_presentacion.h"
#include "relva/forms/msgbox.h"

using kelt_filing::clsGesPresentacion;
using relva::forms::ScriptedResponder;

namespace fs = std::filesystem;

namespace {

// Checks the names made by strNombreFicheroInternet and the messages it shows on the way. A name
// is the year in four digits, the periodicity letter and the period in two digits, then either "i"
// with the NIF or "cE" with a six-digit counter, and the model as extension. The fixture supplies
// an empty folder; Crear makes a counter name taken by putting a file there, and F gives the full
// path expected. Corrected input still yields a name and a message, while a bad year or a used-up
// counter yields an empty string.
class NombreInternet : public testing::Test {
 protected:
  void SetUp() override {
    char plantilla[] = "/tmp/relva_internet_XXXXXX";
    f = mkdtemp(plantilla);
  }
  void TearDown() override { fs::remove_all(f); }
  // Only the existence of the file matters to the search; the content is a filler.
  void Crear(const std::string& nombre) { std::ofstream(f / nombre) << "x"; }
  std::string F(const std::string& nombre) const { return (f / nombre).string(); }
  fs::path f;
  clsGesPresentacion g;
};

// Keeps the order in which the boxes appeared, so comparing with a list checks both number and
// sequence.
std::vector<std::string> Textos(const ScriptedResponder& r) {
  std::vector<std::string> t;
  for (const auto& c : r.calls()) t.push_back(c.prompt);
  return t;
}

}  // namespace

TEST_F(NombreInternet, TheWorkedExamples) {
  ScriptedResponder cajas;
  // 2005, "A" and period 0 give "2005A00"; one declaration adds "i" and the NIF without its last
  // character, "12345678"; the model closes with ".180".
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 1, "12345678Z", "180", f), F("2005A00i12345678.180"));
  // With more than one declaration the NIF plays no part and may be empty.
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 3, "", "180", f), F("2005A00cE000001.180"));
  Crear("2005A00cE000001.180");
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 3, "", "180", f), F("2005A00cE000002.180"));
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "T", 3, 1, "12345678Z", "180", f), F("2005T03i12345678.180"));
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "T", 3, 2, "", "180", f), F("2005T03cE000001.180"));
  EXPECT_TRUE(cajas.calls().empty());
  // "T" accepts 3 above but not 5: the period becomes 00, the user is told and the name is still
  // made.
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "T", 5, 1, "12345678Z", "180", f), F("2005T00i12345678.180"));
  EXPECT_EQ(Textos(cajas), (std::vector<std::string>{"Número de periodo erróneo '5' para una periodicidad 'T'.(Se asume 0)."}));
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbOKOnly);
}

TEST_F(NombreInternet, PeriodicityAndPeriodCorrections) {
  // Two checks show in the cases. A period outside the general range, such as 13 or -1, gets the
  // short message and becomes 0; one wrong only for its letter, such as 3 for "S", gets the long
  // one. After the first correction the second is not reported, so "M" with 13 gives one message
  // although "M" with 0 gives its own. "A" turns 7 or 12 into 00 silently. An unknown letter
  // becomes X and keeps its period, 7 giving "2005X07".
  struct Caso {
    std::string periodicidad;
    int periodo;
    std::string raiz;
    std::vector<std::string> mensajes;
  } casos[] = {
      {" t ", 4, "2005T04", {}},
      {"m", 12, "2005M12", {}},
      {"M", 0, "2005M00", {"Número de periodo erróneo '0' para una periodicidad 'M'.(Se asume 0)."}},
      {"S", 0, "2005S00", {"Número de periodo erróneo '0' para una periodicidad 'S'.(Se asume 0)."}},
      {"S", 2, "2005S02", {}},
      {"S", 3, "2005S00", {"Número de periodo erróneo '3' para una periodicidad 'S'.(Se asume 0)."}},
      {"M", 13, "2005M00", {"Número de periodo erróneo '13' se asume 0"}},
      {"T", -1, "2005T00", {"Número de periodo erróneo '-1' se asume 0"}},
      {"A", 7, "2005A00", {}},
      {"A", 12, "2005A00", {}},
      {"Q", 7, "2005X07", {"Periodicidad para el nombre del fichero de internet incorrecta: 'Q'"}},
      {"", 13, "2005X00",
       {"Periodicidad para el nombre del fichero de internet incorrecta: ''", "Número de periodo erróneo '13' se asume 0"}},
  };
  for (const Caso& k : casos) {
    // A responder per case keeps the messages of one case out of the next.
    ScriptedResponder cajas;
    EXPECT_EQ(g.strNombreFicheroInternet(2005, k.periodicidad, static_cast<std::int16_t>(k.periodo), 1, "12345678Z",
                                         "180", f),
              F(k.raiz + "i12345678.180"))
        << k.periodicidad << k.periodo;
    EXPECT_EQ(Textos(cajas), k.mensajes) << k.periodicidad << k.periodo;
  }
}

TEST_F(NombreInternet, TheNifModelYearAndFolder) {
  ScriptedResponder cajas;
  // A NIF of nine characters loses its last one; it is written in upper case, trimmed.
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 1, " 12345678z ", " 180 ", f), F("2005A00i12345678.180"));
  // Five characters are kept whole, giving "X1234"; the model is put in upper case too.
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 1, "x1234", "abc", f), F("2005A00iX1234.ABC"));
  // Short years are padded with zeros to four digits, and 9999 is the last one that fits.
  EXPECT_EQ(g.strNombreFicheroInternet(5, "A", 0, 1, "X1234", "180", f), F("0005A00iX1234.180"));
  EXPECT_EQ(g.strNombreFicheroInternet(9999, "A", 0, 1, "X1234", "180", f), F("9999A00iX1234.180"));
  // One declaration: no test that the file exists. Zero: the counter form.
  Crear("2005A00iX1234.180");
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 1, "X1234", "180", f), F("2005A00iX1234.180"));
  // Zero declarations ignore the NIF although one is given.
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 0, "X1234", "180", f), F("2005A00cE000001.180"));
  // An empty folder gives the name alone; a folder ending in a separator gets no second one.
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 1, "X1234", "180", ""), "2005A00iX1234.180");
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 1, "X1234", "180", f.string() + "/"), F("2005A00iX1234.180"));
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(NombreInternet, TheCounterFormTakesTheFirstGap) {
  ScriptedResponder cajas;
  // 1, 2 and 4 are taken, so the answer is 3 and not the highest plus one.
  for (const char* n : {"2005A00cE000001.180", "2005A00cE000002.180", "2005A00cE000004.180"}) Crear(n);
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 2, "", "180", f), F("2005A00cE000003.180"));
  EXPECT_TRUE(cajas.calls().empty());
}

TEST_F(NombreInternet, AYearOutsideFourDigitsOrNoFreeCounterGivesNoNameAndSaysWhy) {
  // Both values fit in 16 bits, so the cast below leaves them as they are and the message can
  // quote them.
  for (int ano : {10000, -1}) {
    ScriptedResponder cajas;
    EXPECT_EQ(g.strNombreFicheroInternet(static_cast<std::int16_t>(ano), "A", 0, 1, "12345678Z", "180", f), "");
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt,
              "Ejercicio incorrecto '" + std::to_string(ano) + "': no se puede dar nombre al fichero de internet.");
  }
  // Fills the counters 1 to 4999. 5000 is still free on disk, yet no name comes back, so 4999 is
  // the last counter tried.
  for (int n = 1; n <= 4999; ++n) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "2005A00cE%06d.180", n);
    Crear(nombre);
  }
  ScriptedResponder cajas;
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 2, "", "180", f), "");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_NE(cajas.calls()[0].prompt.find("No queda ningún nombre libre para el fichero de internet"), std::string::npos);
  EXPECT_NE(cajas.calls()[0].prompt.find(f.string()), std::string::npos);
  // In Basque the same reason.
  g.strIdioma = "E";
  // The earlier responder is still alive; the newest one receives the box, so this count starts
  // from zero.
  ScriptedResponder eus;
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 2, "", "180", f), "");
  ASSERT_EQ(eus.calls().size(), 1u);
  EXPECT_NE(eus.calls()[0].prompt.find("Ez dago Interneteko fitxategirako izen librerik"), std::string::npos);
  // A name for one declaration is still made.
  EXPECT_EQ(g.strNombreFicheroInternet(2005, "A", 0, 1, "12345678Z", "180", f), F("2005A00i12345678.180"));
}
