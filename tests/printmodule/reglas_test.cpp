// The form's rules and the record order, each broken once in a data file that is otherwise
// valid, run through the run controller inside the test: the serious errors the error file lists
// and how the run ends.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "kestro_external/cls_gestor_mar_imp_mi.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "mirkan/cls_main.h"
#include "casos_reglas.h"
#include "mirkan_prueba.h"
#include "relva/forms/form.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"

using namespace prueba_mirkan;
using relva::forms::ScriptedResponder;

namespace {

struct Corrida {
  std::vector<Error> errores;
  mirkan::ResultadoEjecucion resultado = mirkan::ResultadoEjecucion::kSinFicheroErrores;
  std::string cajas;
};

// A run inside the test, in a print-module folder of its own.
class Reglas : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"TMPDIR", "RELVA_PRINT_DIR", "WINDIR", "HOME"}) anteriores_.emplace_back(v, Env(v));
    ::setenv("TMPDIR", (in / "tmp").c_str(), 1);
    ::setenv("RELVA_PRINT_DIR", (in / "print").c_str(), 1);
    ::setenv("WINDIR", (in / "windows").c_str(), 1);
    ::setenv("HOME", (in / "home").c_str(), 1);
    p.datos = in / "DATOS.TXT";
    p.errores = in / "ERRORES.TXT";
    p.unidad = in / "unidad";
    // A run that passes files its diskette file and prints nothing.
    p.copiasAdministracion = 0;
    p.copiasInteresado = 0;
  }
  void TearDown() override {
    for (const auto& [v, valor] : anteriores_) {
      if (valor) ::setenv(v.c_str(), valor->c_str(), 1);
      else ::unsetenv(v.c_str());
    }
  }
  static std::optional<std::string> Env(const char* v) {
    const char* x = std::getenv(v);
    return x ? std::optional<std::string>(x) : std::nullopt;
  }

  Corrida Correr(const std::vector<std::string>& lineas, const std::function<void(kestro_progress::clsGestorProgreso&)>&
                                                               antes = {}) {
    EscribirLineas(p.datos, lineas);
    for (const auto& f : fs::directory_iterator(in / "print")) fs::remove_all(f.path());
    for (const auto& f : fs::directory_iterator(in / "unidad")) fs::remove_all(f.path());
    const std::string ini = in / "PAR.INI";
    EscribirIni(ini, p);
    ScriptedResponder cajas;
    Corrida c;
    c.resultado = CorrerEnProceso(in, ini, antes).resultado;
    if (fs::exists(p.errores)) c.errores = LeerErrores(p.errores);
    for (const auto& k : cajas.calls()) c.cajas += "[" + k.title + "] " + k.prompt + "\n";
    return c;
  }
  Corrida Correr(const Datos& d) { return Correr(d.Lineas()); }

  Instalacion in{false};
  Parametros p;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> anteriores_;
};

// The codes after the start note, in order.
std::vector<std::string> Tras094(const Corrida& c) {
  std::vector<std::string> v = Codigos(c.errores);
  if (!v.empty() && v.front() == "094") v.erase(v.begin());
  return v;
}

}  // namespace

TEST_F(Reglas, EachRuleBrokenOnce) {
  const std::vector<Caso> casos = CasosReglas();
  for (const Caso& c : casos) {
    Datos d = Ejemplo(c.declarantes, c.perceptores);
    c.cambio(d);
    if (c.cuadrar) Cuadrar(d);
    Corrida r = Correr(d);
    EXPECT_EQ(Tras094(r), c.codigos) << c.que << "\n" << Volcado(r.errores) << r.cajas;
    const bool pasa = c.codigos == std::vector<std::string>{"102"};
    EXPECT_EQ(r.resultado, pasa ? mirkan::ResultadoEjecucion::kSalidas : mirkan::ResultadoEjecucion::kSinSalidas) << c.que;
    EXPECT_EQ(fs::exists(in / "unidad/RTPA2005"), pasa) << c.que;
    EXPECT_TRUE(r.cajas.empty()) << c.que << "\n" << r.cajas;
  }
}

TEST_F(Reglas, RecordOrderAndMalformedFiles) {
  Datos uno = Ejemplo(1, 2), dos = Ejemplo(2, 1);
  const auto& d1 = uno.declaraciones[0];
  Declaracion d2 = Declarante(2, 1);
  std::string truncada = d1.r2[1].Linea().substr(0, 200);
  std::string tipo7 = "7" + d1.r2[1].Linea().substr(1);
  struct {
    const char* que;
    std::vector<std::string> lineas;
    std::vector<std::string> codigos;
  } casos[] = {
      {"a type-8 record first", {d1.r8.Linea(), d1.r1.Linea()}, {"803", "103"}},
      {"two type-8 records", {d1.r1.Linea(), d1.r8.Linea(), d1.r8.Linea(), d1.r2[0].Linea()}, {"803", "099", "103"}},
      {"a recipient right after the type-1 record", {d1.r1.Linea(), d1.r2[0].Linea()}, {"804", "099", "103"}},
      {"a return without its type-8 record", {d1.r1.Linea()}, {"804", "099", "103"}},
      {"a return without its type-8 record, then another",
       {d1.r1.Linea(), d2.r1.Linea(), d2.r8.Linea(), d2.r2[0].Linea()},
       {"804", "099", "850", "103"}},
      {"the type-0 record without its type-6 record",
       {dos.r0->Linea(), dos.declaraciones[0].r1.Linea(), dos.declaraciones[0].r8.Linea()},
       {"805", "099", "800", "801", "103"}},
      {"the type-6 record first", {dos.r6->Linea(), dos.r0->Linea()}, {"805", "851", "103"}},
      {"presenter records and no return", {dos.r0->Linea(), dos.r6->Linea()}, {"851", "103"}},
      {"a truncated line", {d1.r1.Linea(), d1.r8.Linea(), d1.r2[0].Linea(), truncada}, {"050", "099", "103"}},
      {"a line one character too long", {d1.r1.Linea() + "X"}, {"050", "103"}},
      {"an unknown record type", {d1.r1.Linea(), d1.r8.Linea(), tipo7}, {"050", "099", "103"}},
      {"blank lines only", {"", "    ", ""}, {"852", "103"}},
      {"an empty file", {}, {"120", "103"}},
  };
  for (const auto& c : casos) {
    Corrida r = Correr(c.lineas);
    std::vector<std::string> codigos = Tras094(r);
    // A line that fails its format gives one "050" per complaint.
    std::vector<std::string> sinRepetir;
    for (const auto& x : codigos)
      if (sinRepetir.empty() || x != "050" || sinRepetir.back() != "050") sinRepetir.push_back(x);
    EXPECT_EQ(sinRepetir, c.codigos) << c.que << "\n" << Volcado(r.errores) << r.cajas;
    EXPECT_EQ(r.resultado, mirkan::ResultadoEjecucion::kSinSalidas) << c.que;
    EXPECT_TRUE(HayGrave(r.errores)) << c.que;
    EXPECT_TRUE(Impresos(in).empty()) << c.que;
  }
}

TEST_F(Reglas, DescriptionsNumbersAndReferencesOfTheErrorItems) {
  Datos d = Ejemplo(1, 2);
  P(d, 0, 0).Pon("MODALIDAD", 3);
  P(d, 0, 1).Pon("NIF_PERCEPTOR", "30010002a").Pon("EJERCICIO", 0);
  Cuadrar(d);
  for (const char* idioma : {"C", "E"}) {
    p.idioma = idioma;
    Corrida r = Correr(d);
    ASSERT_EQ(r.errores.size(), 7u) << Volcado(r.errores);
    const std::string ref = d.declaraciones[0].r8.Valor("REFERENCIA");
    const std::string nif1 = P(d, 0, 0).Valor("NIF_PERCEPTOR");
    // The first recipient: its amount rule, with the recipient's NIF.
    EXPECT_EQ(r.errores[1].codigo, "825");
    EXPECT_EQ(r.errores[1].tipo, "GRV");
    EXPECT_EQ(r.errores[1].correlativo, 1);
    EXPECT_EQ(r.errores[1].referencia, ref);
    EXPECT_EQ(r.errores[1].descripcion, Mensaje("825", "GRV", idioma) + "  NIF: " + nif1);
    // The second: required data with the property's description, the exercise alone, and the NIF
    // as the validator holds it (upper case; the line was folded to upper case when read).
    EXPECT_EQ(r.errores[2].codigo, "095");
    EXPECT_EQ(r.errores[2].descripcion, Mensaje("095", "GRV", idioma) + (std::string(idioma) == "E" ? "Ekitaldia" : "Ejercicio"));
    EXPECT_EQ(r.errores[3].codigo, "834");
    EXPECT_EQ(r.errores[3].descripcion, Mensaje("834", "GRV", idioma));
    EXPECT_EQ(r.errores[4].codigo, "810");
    EXPECT_EQ(r.errores[4].descripcion, Mensaje("810", "GRV", idioma) + " : 30010002A");
    // The return's close: its number of returns, its reference.
    EXPECT_EQ(r.errores[5].codigo, "099");
    EXPECT_EQ(r.errores[5].correlativo, 1);
    EXPECT_EQ(r.errores[5].referencia, ref);
    EXPECT_EQ(r.errores[5].descripcion, Mensaje("099", "GRV", idioma) + ": Ref.: " + ref);
    EXPECT_EQ(r.errores[6].codigo, "103");
    EXPECT_EQ(r.errores[6].tipo, "MEN");
    EXPECT_EQ(r.errores[6].correlativo, 1);
    // The start note names the data file.
    EXPECT_EQ(r.errores[0].descripcion.substr(0, Mensaje("094", "MEN", idioma).size() + 2), Mensaje("094", "MEN", idioma) + ": ");
    EXPECT_NE(r.errores[0].descripcion.find(p.datos), std::string::npos) << r.errores[0].descripcion;
  }
  // Presenter-level errors: number 0 and the presentation's reference.
  Datos dos = Ejemplo(2, 1);
  dos.r0->Pon("TOTAL_DECLARANTES", 3);
  p.idioma = "C";
  Corrida r = Correr(dos);
  ASSERT_EQ(Tras094(r), (std::vector<std::string>{"800", "103"})) << Volcado(r.errores);
  EXPECT_EQ(r.errores[1].correlativo, 0);
  EXPECT_EQ(r.errores[1].referencia, dos.r0->Valor("REFERENCIA"));
  EXPECT_EQ(r.errores[1].descripcion, Mensaje("800", "GRV"));
  EXPECT_EQ(r.errores[2].correlativo, 2);
}

TEST_F(Reglas, ACancelledRunFilesNothingAndSaysSoSeriously) {
  Datos d = Ejemplo(1, 2);
  Corrida r = Correr(d.Lineas(), [](kestro_progress::clsGestorProgreso& progreso) {
    ScriptedResponder si({relva::forms::vbYes});
    progreso.strIdioma("C");
    progreso.Mostrar();
    progreso.Ventana()->FindAs<relva::forms::CommandButton>("cmdCancelar")->Press();
    ASSERT_TRUE(progreso.booCancelado());
  });
  EXPECT_EQ(Tras094(r), (std::vector<std::string>{"108", "111"})) << Volcado(r.errores);
  EXPECT_EQ(r.resultado, mirkan::ResultadoEjecucion::kSinSalidas);
  EXPECT_TRUE(Impresos(in).empty());
  EXPECT_FALSE(fs::exists(in / "unidad/RTPA2005"));
}

// A run in Basque as its user sees it: the buttons of a real box and the texts of the real folder
// dialog of the drive choice, read off the screen. The boxes speak Basque; the dialog, which Qt
// has no Basque for, Spanish.
TEST_F(Reglas, ABasqueRunSpeaksItsLanguageInItsBoxesAndDialogs) {
  p.idioma = "E";
  EscribirLineas(p.datos, Ejemplo(1, 2).Lineas());
  QStringList botones, dialogo;
  bool examinado = false;
  QTimer mirar;
  QObject::connect(&mirar, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      if (auto* caja = qobject_cast<QMessageBox*>(w)) {
        for (QAbstractButton* b : caja->buttons()) botones << b->text().remove('&');
        if (QAbstractButton* atras = caja->button(QMessageBox::Cancel)) atras->click();
        else caja->buttons().front()->click();
        return;
      }
      if (auto* d = qobject_cast<QFileDialog*>(w)) {
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
          if (!b->text().isEmpty()) dialogo << b->text().remove('&');
        for (QLabel* l : d->findChildren<QLabel*>())
          if (!l->text().isEmpty()) dialogo << l->text().remove('&');
        d->reject();
        return;
      }
      if (w->objectName() == "frmSeleccionarUnidad") {
        // The folder dialog first, then the drive dialog backs out.
        auto* b = w->findChild<QPushButton*>(examinado ? "cmdCancelar" : "cmdExaminar");
        examinado = true;
        if (b) QTimer::singleShot(0, b, [b] { b->click(); });
        return;
      }
    }
  });
  auto correr = [&] {
    EscribirIni(in / "PAR.INI", p);
    relva::forms::UnscriptedHandler antes = relva::forms::SetUnscriptedHandler(nullptr);
    relva::forms::MsgBoxResponder responder = relva::forms::SetMsgBoxResponder({});
    mirar.start(20);
    CorrerEnProceso(in, in / "PAR.INI");
    mirar.stop();
    relva::forms::SetMsgBoxResponder(responder);
    relva::forms::SetUnscriptedHandler(antes);
  };
  // No drive named: the drive dialog, and from it the folder dialog.
  p.unidad.clear();
  correr();
  EXPECT_TRUE(examinado);
  EXPECT_TRUE(dialogo.contains("Cancelar")) << dialogo.join("|").toStdString();
  for (const char* ingles : {"Look in:", "Directory:", "Choose", "Cancel"})
    EXPECT_FALSE(dialogo.contains(ingles)) << ingles << ": " << dialogo.join("|").toStdString();
  // A drive folder that is not there: the copy fails and asks whether to try again.
  p.unidad = in / "no-existe/unidad";
  correr();
  botones.sort();
  EXPECT_EQ(botones.join("|").toStdString(), "Berriro saiatu|Utzi");
  EXPECT_FALSE(fs::exists(in / "no-existe"));
}
