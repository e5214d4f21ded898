// The online filing prompt: its switches, its answers and what they write, and the login page
// opened through the desktop's opener (a script of the test stands in for it).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "entorno_presentacion.h"
#include "kelt_filing/f_kolmenet.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/system/ini.h"

using namespace kelt_filing;
using prueba::Cajas;
namespace rf = relva::forms;
using rf::ScriptedResponder;

namespace {

// Runs the prompt of F_KOLMENET with a scripted user and checks its three results: the value
// returned, the Mostrar entry left in the INI file and the address handed to the desktop's opener.
// The opener is replaced by a small shell script named in RELVA_OPEN_COMMAND, which logs its
// argument. A test sets switches with Poner, acts on the window inside the callback given to
// Llamar, then reads the outcome with Mostrar and Abiertas. Llamar builds a new form for each
// call, so within a test only the INI file and the script's files carry over from one call to the
// next.
class Kolmenet : public testing::Test {
 protected:
  void SetUp() override {
    abridor = c.P("abrir.sh");
    // The script adds its first argument as one line to abiertas.txt, then exits with the number
    // found in the file codigo, or 0 when that file does not exist. The stream is a temporary, so
    // the text is on disk and the file closed before chmod runs.
    std::ofstream(abridor) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << c.P("abiertas.txt") << "'\nexit "
                           << "$(cat '" << c.P("codigo") << "' 2>/dev/null || echo 0)\n";
    ::chmod(abridor.c_str(), 0755);
    setenv("RELVA_OPEN_COMMAND", abridor.c_str(), 1);
  }
  // The variable belongs to the whole process; left set, it would point later tests at a script in
  // this test's folder.
  void TearDown() override { unsetenv("RELVA_OPEN_COMMAND"); }
  // Gives the whole log, one line per opened address. If the script has not run there is no file,
  // the stream does not open and the result is empty.
  std::string Abiertas() const {
    std::ifstream f(c.P("abiertas.txt"));
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // A failed ASSERT inside this helper marks the test as failed but returns only from the helper;
  // the calling test goes on.
  void Poner(const std::string& clave, const std::string& valor) {
    ASSERT_TRUE(relva::sys::WriteProfileString(c.Ini(), "Kolmenet", clave, valor));
  }
  // The default "<no>" tells an entry that was never written from one that is present but empty.
  std::string Mostrar() const { return relva::sys::GetProfileString(c.Ini(), "kolmenet", "Mostrar", "<no>"); }
  // One call of the prompt with the user's part while the window is up (nullptr: nothing shown).
  bool Llamar(const std::function<void(rf::Form&)>& usuario, const std::string& idioma = "C",
              const std::string& pregunta = "¿Abrir Kolmenet?") {
    rf::ScriptedDialogs guion;
    bool mostrada = false;
    // The handler runs while the prompt is up, so it both records that the window appeared and
    // plays the user. With a null callback an appearance is itself the failure.
    guion.pushModal([&](rf::Form& f) {
      mostrada = true;
      if (usuario) usuario(f);
      else ADD_FAILURE() << "the prompt was shown";
    });
    F_KOLMENET k;
    bool r = k.booConectarKolmenet(idioma, pregunta, "No volver a preguntar.", "Debe estar dado de alta", c.Ini());
    if (usuario) {
      EXPECT_TRUE(mostrada);
    }
    // The return value and the form's own flag must agree, whether or not the window was shown.
    EXPECT_EQ(r, k.booSiPulsado);
    EXPECT_EQ(k.booActivo, !mostrada);  // cleared when the window unloads
    return r;
  }
  // Button 0 is the yes and button 1 the no, in either language.
  static void Pulsar(rf::Form& f, int i) { f.FindAs<rf::CommandButton>("cmd", i)->Press(); }
  prueba::Carpeta c;
  std::string abridor;
};

}  // namespace

// The INI file has no entries here, so this fixes the defaults: the prompt is shown, the box is
// offered and the built-in Spanish address is used. Mostrar goes from absent to "S".
TEST_F(Kolmenet, YesOpensTheSpanishPageAndAsksAgainNextTime) {
  ScriptedResponder cajas;
  EXPECT_TRUE(Llamar([](rf::Form& f) {
    EXPECT_EQ(f.Caption(), "Kolmenet");
    EXPECT_TRUE(f.AlwaysOnTop());
    EXPECT_EQ(f.FindAs<rf::Label>("lblPregunta")->Caption(), "¿Abrir Kolmenet?");
    EXPECT_EQ(f.FindAs<rf::Label>("lblAviso")->Caption(), "Debe estar dado de alta");
    EXPECT_EQ(f.FindAs<rf::CommandButton>("cmd", 0)->Caption(), "&Sí");
    EXPECT_TRUE(f.FindAs<rf::CheckBox>("chk")->Visible());
    Pulsar(f, 0);
  }));
  EXPECT_EQ(Abiertas(), std::string(kKolmenetPaginaCas) + "\n");
  EXPECT_EQ(Mostrar(), "S");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Kolmenet, TickedAndNoStopsTheQuestionAndOffShowsNothing) {
  ScriptedResponder cajas;
  EXPECT_FALSE(Llamar([](rf::Form& f) {
    // A click on the box's text ticks it.
    f.FindAs<rf::Label>("lblCheck")->Click();
    EXPECT_EQ(f.FindAs<rf::CheckBox>("chk")->Value(), rf::vbChecked);
    Pulsar(f, 1);
  }));
  EXPECT_EQ(Mostrar(), "N");
  EXPECT_EQ(Abiertas(), "");
  std::ifstream antes(c.Ini(), std::ios::binary);
  // The bytes are compared, not just Mostrar, so a suppressed prompt that rewrote any part of the
  // file would be noticed.
  std::string contenido((std::istreambuf_iterator<char>(antes)), {});
  EXPECT_FALSE(Llamar(nullptr));
  std::ifstream despues(c.Ini(), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(despues)), {}), contenido);
  // A lower-case "s" between blanks counts as yes; present but empty as no.
  Poner("Mostrar", " s ");
  // Llamar fails if a callback is given and no window appears, so this call is what proves that "
  // s " still asks.
  EXPECT_FALSE(Llamar([](rf::Form& f) { Pulsar(f, 1); }));
  Poner("Mostrar", "");
  EXPECT_FALSE(Llamar(nullptr));
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

// The tick and the button act separately: the tick alone turns Mostrar to "N", while the yes still
// opens the page and returns true.
TEST_F(Kolmenet, TickedAndYesOpensThePageAndStopsTheQuestion) {
  ScriptedResponder cajas;
  EXPECT_TRUE(Llamar([](rf::Form& f) {
    f.FindAs<rf::CheckBox>("chk")->setValue(rf::vbChecked);
    Pulsar(f, 0);
  }));
  EXPECT_EQ(Mostrar(), "N");
  EXPECT_EQ(Abiertas(), std::string(kKolmenetPaginaCas) + "\n");
}

TEST_F(Kolmenet, WithoutTheBoxEveryAnswerKeepsAsking) {
  ScriptedResponder cajas;
  // Switching the box off hides its text label too, so the user has no means of stopping the
  // question, and a no leaves Mostrar at "S".
  Poner("MostrarCheck", "n");
  Poner("Mostrar", "S");
  EXPECT_FALSE(Llamar([](rf::Form& f) {
    EXPECT_FALSE(f.FindAs<rf::CheckBox>("chk")->Visible());
    EXPECT_FALSE(f.FindAs<rf::Label>("lblCheck")->Visible());
    Pulsar(f, 1);
  }));
  EXPECT_EQ(Mostrar(), "S");
}

// The language " e " is accepted with blanks and in lower case, and selects both the captions and
// the WWWEus address. An empty question falls back to the Spanish text even then.
TEST_F(Kolmenet, BasqueCaptionsAndPageWithTheBuiltInSpanishTextsWhenNoneIsGiven) {
  ScriptedResponder cajas;
  Poner("WWWEus", "https://kolmenet.example.eus/sarrera");
  EXPECT_TRUE(Llamar(
      [](rf::Form& f) {
        EXPECT_EQ(f.FindAs<rf::CommandButton>("cmd", 0)->Caption(), "&Bai");
        EXPECT_EQ(f.FindAs<rf::CommandButton>("cmd", 1)->Caption(), "&Ez");
        EXPECT_EQ(f.FindAs<rf::Label>("lblPregunta")->Caption(),
                  "¿Desea Acceder a la página de Kolmenet para realizar la transmisión de la declaración?");
        Pulsar(f, 0);
      },
      " e ", ""));
  EXPECT_EQ(Abiertas(), "https://kolmenet.example.eus/sarrera\n");
}

TEST_F(Kolmenet, OnlyWebAddressesAreOpenedAndAFailureIsNeverAYes) {
  // Each of these is refused before the opener is reached. The last one, two blanks, counts as a
  // bad address, unlike a missing WWWCas, for which the built-in page opens.
  for (const char* direccion : {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "http://", "ftp://x.org/",
                                "https:/sin-servidor", "  "}) {
    // A new responder for each address makes the count of one box apply to that address alone.
    ScriptedResponder cajas;
    Poner("WWWCas", direccion);
    EXPECT_FALSE(Llamar([](rf::Form& f) { Pulsar(f, 0); })) << direccion;
    ASSERT_EQ(cajas.calls().size(), 1u) << direccion;
    EXPECT_EQ(cajas.calls()[0].title, "Abrir con programa asociado");
    EXPECT_NE(cajas.calls()[0].prompt.find("no es válida"), std::string::npos);
    EXPECT_EQ(Mostrar(), "S");  // the answer is still handled
  }
  EXPECT_EQ(Abiertas(), "");
  // A web address the desktop cannot open.
  Poner("WWWCas", "HTTPS://kolmenet.example.eus/acceso?x=1");
  // From here the script exits with 4: it still logs the address, so the log shows the attempt
  // while the call returns false. The upper-case scheme is accepted and passed on unchanged.
  std::ofstream(c.P("codigo")) << "4";
  ScriptedResponder cajas;
  EXPECT_FALSE(Llamar([](rf::Form& f) { Pulsar(f, 0); }));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_NE(cajas.calls()[0].prompt.find("No se pudo abrir la página de Kolmenet"), std::string::npos);
  EXPECT_EQ(Abiertas(), "HTTPS://kolmenet.example.eus/acceso?x=1\n");
}

TEST_F(Kolmenet, AnAddressLongerThan255CharactersIsCut) {
  // 29 characters of prefix and 300 letters make 329; the opener gets the prefix and 226 letters,
  // and the call still counts as a yes.
  std::string larga = "https://kolmenet.example.eus/" + std::string(300, 'a');
  Poner("WWWCas", larga);
  ScriptedResponder cajas;
  EXPECT_TRUE(Llamar([](rf::Form& f) { Pulsar(f, 0); }));
  EXPECT_EQ(Abiertas(), larga.substr(0, 255) + "\n");
}

TEST_F(Kolmenet, TheCloseBoxWritesNothing) {
  ScriptedResponder cajas;
  // Closing with the window's own box is not an answer: Mostrar stays absent, so the next call
  // would ask again.
  EXPECT_FALSE(Llamar([](rf::Form& f) { f.Unload(rf::vbFormControlMenu); }));
  EXPECT_EQ(Mostrar(), "<no>");
  EXPECT_EQ(Abiertas(), "");
}
