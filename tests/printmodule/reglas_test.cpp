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
#include <QAbstractItemView>
#include <QAction>
#include <QRegularExpression>
#include <QTranslator>
#include <QTreeView>
#include <QComboBox>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "kestro_external/cls_gestor_mar_imp_mi.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "mirkan/cls_main.h"
#include "casos_reglas.h"
#include "mirkan_prueba.h"
#include "shown_texts.h"
#include "relva/forms/form.h"
#include "relva/forms/app.h"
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

// Every box and dialog the print module shows on a user's roads, in both languages, read off the
// screen: the drive dialog and its folder chooser, a drive folder that cannot be written, a
// diskette drive with no disk, an error file that cannot be made, parameters that do not
// validate, an output that is an input, a data file that is not there, and the cancel question.
// A Basque run shows no word that the Spanish run of the same road shows (names of the authority,
// of files and of settings aside), and a Spanish run no word of the English that Qt would show.
TEST_F(Reglas, EveryBoxAndDialogOfARunSpeaksTheRunsLanguage) {
  relva::forms::LoadPlatformTranslations();
  relva::test::SourceTexts fuentes;
  QCoreApplication::installTranslator(&fuentes);
  fs::create_directories(in / "home/zzz");
  const Datos d = Ejemplo(1, 2);
  // A run long enough for its user to press Cancel while it reads.
  const Datos largo = Ejemplo(1, 20000);
  struct Camino {
    const char* que;
    std::function<void(Parametros&)> cambio;
    int cajas;        // the boxes expected
    bool dialogos;    // the drive dialog and its folder chooser
    bool cancela = false;  // the user presses the progress window's Cancel
  } const caminos[] = {
      {"the drive dialog and its folder chooser", [](Parametros& q) { q.unidad.clear(); }, 0, true},
      {"a drive folder that is not there", [&](Parametros& q) { q.unidad = in / "no-existe/unidad"; }, 1, false},
      {"a diskette drive with no disk", [](Parametros& q) { q.unidad = "a"; }, 1, false},
      // These stop the start: their box, then the one that says the start failed.
      {"an error file that cannot be made", [&](Parametros& q) { q.errores = in / "no-existe/ERRORES.TXT"; }, 2, false},
      {"a parameter that is no number", [](Parametros& q) { q.copiasInteresado = -7; }, 2, false},
      {"an output that is an input", [&](Parametros& q) { q.errores = q.datos; }, 2, false},
      {"no data file", [&](Parametros& q) { q.datos = in / "NO_HAY.TXT"; }, 1, false},
      // The question, answered No: the run goes on.
      {"the cancel question", [](Parametros&) {}, 1, false, true},
      {"no printer", [](Parametros& q) {
         q.copiasInteresado = 1;
         ::setenv("RELVA_NO_PDF_PRINTER", "1", 1);
       }, 1, false},
      {"an Internet file whose folder is not there",
       [&](Parametros& q) { q.internet = in / "no-existe/ENVIO.180"; }, 1, false},
  };
  for (const Camino& c : caminos) {
    SCOPED_TRACE(c.que);
    std::map<std::string, QStringList> vistos;
    std::map<std::string, int> cajas;
    for (const char* idioma : {"C", "E"}) {
      QStringList& textos = vistos[idioma];
      int& n = cajas[idioma];
      bool examinado = false, carpeta = false, cancelado = false;
      int espera = 0;
      // Two lookers: a box shown from one's turn (the cancel question) is answered by the other,
      // as a timer does not fire again while its own turn runs.
      QTimer mirar, otro;
      auto mira = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (!w->isVisible()) continue;
          if (auto* caja = qobject_cast<QMessageBox*>(w)) {
            ++n;
            textos << relva::test::ShownTexts(caja);
            QAbstractButton* atras = caja->button(QMessageBox::Cancel);
            if (!atras) atras = caja->button(QMessageBox::No);
            (atras ? atras : caja->buttons().front())->click();
            return;
          }
          if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
            // Its list filled: the folders of the home it opens at.
            auto* vista = dlg->findChild<QTreeView*>();
            if (vista && vista->model()->rowCount(vista->rootIndex()) == 0 && ++espera < 100) return;
            carpeta = true;
            textos << relva::test::ShownTexts(dlg);
            dlg->reject();
            return;
          }
          if (c.cancela && !cancelado && w->objectName() == "frmProgreso") {
            // Pressed at once: the run lets its events run only now and then.
            if (auto* b = w->findChild<QPushButton*>("cmdCancelar")) {
              cancelado = true;
              b->click();
            }
            return;
          }
          if (w->objectName() == "frmSeleccionarUnidad") {
            textos << relva::test::ShownTexts(w);
            auto* b = w->findChild<QPushButton*>(examinado ? "cmdCancelar" : "cmdExaminar");
            examinado = true;
            if (b) QTimer::singleShot(0, b, [b] { b->click(); });
            return;
          }
        }
      };
      QObject::connect(&mirar, &QTimer::timeout, mira);
      QObject::connect(&otro, &QTimer::timeout, mira);
      Parametros q = p;
      q.idioma = idioma;
      c.cambio(q);
      if (q.datos == p.datos) EscribirLineas(q.datos, (c.cancela ? largo : d).Lineas());
      EscribirIni(in / "PAR.INI", q);
      if (q.copiasInteresado < 0) {
        // What the Windows profile call reads as it stands: a count that is no number.
        std::string t = Leer(in / "PAR.INI");
        t.replace(t.find("COPIASINTERESADO=-7"), 19, "COPIASINTERESADO=x");
        Escribir(in / "PAR.INI", t);
      }
      relva::forms::UnscriptedHandler previo = relva::forms::SetUnscriptedHandler(nullptr);
      relva::forms::MsgBoxResponder responder = relva::forms::SetMsgBoxResponder({});
      mirar.start(c.cancela ? 1 : 20);
      otro.start(7);
      CorrerEnProceso(in, in / "PAR.INI");
      mirar.stop();
      otro.stop();
      ::setenv("RELVA_NO_PDF_PRINTER", "0", 1);
      relva::forms::SetMsgBoxResponder(responder);
      relva::forms::SetUnscriptedHandler(previo);
      relva::forms::SetPlatformLanguage("C");
      EXPECT_EQ(n, c.cajas) << idioma << ": " << textos.join(" | ").toStdString();
      EXPECT_EQ(examinado && carpeta, c.dialogos) << idioma;
      EXPECT_EQ(cancelado, c.cancela) << idioma;
    }
    // Names that both languages share: the authority, the INI, the diskette label, settings'
    // and files' names.
    std::set<std::string> comunes = {"oldaneko", "deze", "zavezuza", "ini", "diskette", "f_datos", "f_errores",
                                     "datos", "errores", "txt", "rtpa", "home", "zzz", "parametros",
                                     "copiasinteresado", "internet", "pdf", "xml"};
    using relva::test::Words;
    EXPECT_EQ(relva::test::Common(Words(vistos["E"]), Words(vistos["C"]), comunes), "")
        << vistos["E"].join(" | ").toStdString();
    // Qt's English, and the month names and kinds of a file list left untranslated.
    QStringList ingles = fuentes.seen;
    ingles << relva::test::kUntranslatedEnglish;
    EXPECT_EQ(relva::test::Common(Words(vistos["C"]), Words(ingles), comunes), "")
        << vistos["C"].join(" | ").toStdString();
    fuentes.seen.clear();
  }
  QCoreApplication::removeTranslator(&fuentes);
  EXPECT_FALSE(fs::exists(in / "no-existe"));
}
