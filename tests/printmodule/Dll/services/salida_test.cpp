// The diskette output: the split of the submission file at the sizes around the limit, read back
// by cat and cmp; the count of diskettes against the pieces written; the drive dialog; the
// new-disk question; failures with Retry and Cancel.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "comun.h"
#include "file_size_limit.h"
#include "kestro_output/cls_ficheros_salida.h"
#include "kestro_printparams/cls_gestor_mensajes.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"

using kestro_output::clsFicherosSalida;
using relva::forms::ComboBox;
using relva::forms::CommandButton;
using relva::forms::Form;
using relva::forms::Label;
using relva::forms::MsgBoxCall;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;
namespace fs = std::filesystem;

namespace {

// A responder that acts when a box shows (makes the missing folder, then answers Retry).
class Responder {
 public:
  explicit Responder(std::function<int(const MsgBoxCall&)> f) : f_(std::move(f)) {
    previo_ = relva::forms::SetMsgBoxResponder([this](const MsgBoxCall& c) {
      calls.push_back(c);
      return f_(c);
    });
  }
  ~Responder() { relva::forms::SetMsgBoxResponder(std::move(previo_)); }
  std::vector<MsgBoxCall> calls;

 private:
  std::function<int(const MsgBoxCall&)> f_;
  relva::forms::MsgBoxResponder previo_;
};

// Lines of 250 characters, each ended by CR LF, and a last one that brings the file to exactly
// `bytes` bytes. Every line is different, so that a lost or repeated line shows.
std::string Fuente(std::int64_t bytes) {
  std::string s;
  s.reserve(static_cast<std::size_t>(bytes));
  std::int64_t q = bytes / 252, r = bytes % 252;
  std::vector<std::int64_t> largos(static_cast<std::size_t>(q), 250);
  if (r == 1) largos.back() = 251;  // 253 bytes in the last line
  else if (r >= 2) largos.push_back(r - 2);
  for (std::size_t i = 0; i < largos.size(); ++i) {
    std::string n = std::to_string(i + 1);
    std::string l(static_cast<std::size_t>(largos[i]), 'A' + static_cast<char>(i % 26));
    l.replace(0, std::min(n.size(), l.size()), n.substr(0, l.size()));
    s += l + "\r\n";
  }
  return s;
}

class Salida : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(destino);
    mensajes.strFicheroMensajes(prueba::Prn("MENSAJES.TXT"));
    ASSERT_TRUE(mensajes.booCargarTabla());
    progreso.strIdioma("C");
    progreso.Mostrar();
  }
  // Writes the source and keeps a copy of it out of the copier's reach.
  void Origen(const std::string& bytes) {
    prueba::Escribir(fuente, bytes);
    prueba::Escribir(copia, bytes);
  }
  void Preparar(clsFicherosSalida& s, const char* idioma = "C") {
    s.strFicheroDisco = fuente;
    s.strFicheroSalida = "RTPA2005";
    s.strIdioma = idioma;
    s.m_GestorMensajes = &mensajes;
    s.m_GestorProgreso = &progreso;
  }
  std::vector<std::string> Escritos() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(destino)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  std::string Texto(const char* control) const {
    return progreso.Ventana()->FindAs<Label>(control)->Caption();
  }
  prueba::Carpeta dir;
  std::string destino = dir / "DESTINO";
  std::string fuente = dir / "QRD1234.tmp";
  std::string copia = dir / "ORIGINAL";
  kestro_printparams::clsGestorMensajes mensajes;
  kestro_progress::clsGestorProgreso progreso;
};

TEST_F(Salida, SizesAroundTheLimitSplitAtLineEndsWithTheCountOfThePiecesWritten) {
  struct Caso {
    std::int64_t bytes;
    std::vector<std::string> ficheros;
    std::vector<std::int64_t> tamanos;
  } casos[] = {
      // 5,555 lines of 250 and one shorter: fewer than 1,400,000 characters, one piece.
      {1399999, {"RTPA2005"}, {1399999}},
      {1400000, {"RTPA2005"}, {1400000}},
      // Above 1,400,000 bytes the pieces take numbers, even when one piece holds every line.
      {1400001, {"RTPA2005.001"}, {1400001}},
      // 5,600 lines of 250 characters close a piece: 1,411,200 bytes with their line ends.
      {4200000, {"RTPA2005.001", "RTPA2005.002", "RTPA2005.003"}, {1411200, 1411200, 1377600}},
      // The last line closes the second piece: there is no third.
      {2822400, {"RTPA2005.001", "RTPA2005.002"}, {1411200, 1411200}},
  };
  for (const Caso& c : casos) {
    for (const auto& e : fs::directory_iterator(destino)) fs::remove(e.path());
    Origen(Fuente(c.bytes));
    ASSERT_EQ(static_cast<std::int64_t>(fs::file_size(fuente)), c.bytes);
    ScriptedResponder cajas;
    clsFicherosSalida s;
    Preparar(s);
    std::int16_t discos = 0;
    ASSERT_TRUE(s.booMostrar(discos, destino)) << c.bytes << prueba::Cajas(cajas);
    EXPECT_TRUE(s.BooAceptar);
    // Written, but under no name until the run publishes them.
    EXPECT_EQ(Escritos(), std::vector<std::string>{}) << c.bytes;
    ASSERT_TRUE(s.booPublicar()) << prueba::Cajas(cajas);
    EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
    EXPECT_EQ(Escritos(), c.ficheros) << c.bytes;
    EXPECT_EQ(discos, static_cast<std::int16_t>(c.ficheros.size())) << c.bytes;
    for (std::size_t i = 0; i < c.ficheros.size() && i < c.tamanos.size(); ++i)
      EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(destino + "/" + c.ficheros[i])), c.tamanos[i]) << c.ficheros[i];
    // The pieces, joined by cat, are the source byte for byte.
    std::string orden = "cat";
    for (const auto& f : c.ficheros) orden += " " + prueba::Comillas(destino + "/" + f);
    std::string salida;
    EXPECT_EQ(prueba::Shell(orden + " | cmp - " + prueba::Comillas(copia), &salida), 0) << c.bytes << salida;
    // The copied source is gone; the progress shows the last piece.
    EXPECT_FALSE(fs::exists(fuente));
    std::string n = std::to_string(c.ficheros.size());
    EXPECT_EQ(Texto("lblProceso"), "Copiando el fichero de soporte " + n + "/" + n);
    EXPECT_EQ(Texto("lblProcesoGeneral"), destino + "/" + c.ficheros.back());
    EXPECT_EQ(progreso.curProgreso(), *relva::sys::Currency::FromInteger(100));
  }
}

TEST_F(Salida, ShortLastPiecesAndShortFilesAreWrittenAndAnEmptyFileIsAFailure) {
  std::string lineas = Fuente(252 * 5600);
  struct {
    std::string bytes;
    std::vector<std::string> ficheros;
  } casos[] = {
      {lineas + "FIN\r\n", {"RTPA2005.001", "RTPA2005.002"}},
      {"0\r\n", {"RTPA2005"}},
  };
  for (const auto& c : casos) {
    for (const auto& e : fs::directory_iterator(destino)) fs::remove(e.path());
    Origen(c.bytes);
    ScriptedResponder cajas;
    clsFicherosSalida s;
    Preparar(s);
    std::int16_t discos = 0;
    ASSERT_TRUE(s.booMostrar(discos, destino)) << prueba::Cajas(cajas);
    ASSERT_TRUE(s.booPublicar()) << prueba::Cajas(cajas);
    EXPECT_EQ(Escritos(), c.ficheros);
    EXPECT_EQ(discos, static_cast<std::int16_t>(c.ficheros.size()));
    EXPECT_EQ(prueba::Leer(destino + "/" + c.ficheros.back()), c.ficheros.size() == 1 ? c.bytes : "FIN\r\n");
  }

  // Nothing to file is not a success.
  for (const auto& e : fs::directory_iterator(destino)) fs::remove(e.path());
  Origen("");
  ScriptedResponder cajas;
  clsFicherosSalida s;
  Preparar(s);
  std::int16_t discos = 0;
  EXPECT_FALSE(s.booMostrar(discos, destino));
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Generar Ficheros");
  EXPECT_EQ(cajas.calls()[0].prompt, mensajes.strMensaje("308", "MEN", "C"));
  EXPECT_TRUE(Escritos().empty());

  // A source that is not there: the box, no copy, a failure.
  cajas.clear();
  clsFicherosSalida falta;
  Preparar(falta);
  falta.strFicheroDisco = dir / "NO_ESTA.tmp";
  EXPECT_FALSE(falta.booMostrar(discos, destino));
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar Parámetros");
  EXPECT_NE(cajas.calls()[0].prompt.find("No se ha encontrado el archivo"), std::string::npos);
  EXPECT_EQ(discos, 1);
  EXPECT_TRUE(Escritos().empty());
}

// A piece of nothing but line ends or blanks is no diskette, counted and written alike; a
// source of such lines is nothing to file.
TEST_F(Salida, LinesWithoutCharactersMakeNoDiskette) {
  const std::string lleno = Fuente(252 * 5600);  // exactly one full piece
  struct {
    const char* que;
    std::string bytes;
    std::vector<std::string> ficheros;
    std::string ultimo;  // the content of the last file
  } casos[] = {
      {"a blank line after a full piece", lleno + "\r\n", {"RTPA2005.001"}, lleno},
      {"blank lines and blanks after a full piece", lleno + "\r\n   \r\n\n", {"RTPA2005.001"}, lleno},
      {"blank lines within a piece stay in it", "\r\nA\r\n\r\nB\r\n", {"RTPA2005"}, "\r\nA\r\n\r\nB\r\n"},
  };
  for (const auto& c : casos) {
    for (const auto& e : fs::directory_iterator(destino)) fs::remove(e.path());
    Origen(c.bytes);
    ScriptedResponder cajas;
    clsFicherosSalida s;
    Preparar(s);
    std::int16_t discos = 0;
    ASSERT_TRUE(s.booMostrar(discos, destino)) << c.que << prueba::Cajas(cajas);
    ASSERT_TRUE(s.booPublicar()) << c.que << prueba::Cajas(cajas);
    EXPECT_EQ(Escritos(), c.ficheros) << c.que;
    EXPECT_EQ(discos, static_cast<std::int16_t>(c.ficheros.size())) << c.que;
    EXPECT_EQ(prueba::Leer(destino + "/" + c.ficheros.back()), c.ultimo) << c.que;
    kestro_output::PlanDisco plan;
    std::string error;
    prueba::Escribir(fuente, c.bytes);
    ASSERT_TRUE(clsFicherosSalida::booPlanificar(fuente, plan, error)) << error;
    EXPECT_EQ(plan.piezas, static_cast<std::int64_t>(c.ficheros.size())) << c.que;
  }
  for (const std::string bytes : {"\r\n", "\r\n\r\n\r\n", "   \r\n\r\n  \n"}) {
    for (const auto& e : fs::directory_iterator(destino)) fs::remove(e.path());
    Origen(bytes);
    ScriptedResponder cajas;
    clsFicherosSalida s;
    Preparar(s);
    std::int16_t discos = 0;
    EXPECT_FALSE(s.booMostrar(discos, destino));
    ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].prompt, mensajes.strMensaje("308", "MEN", "C"));
    EXPECT_TRUE(Escritos().empty());
  }
}

// A piece that cannot be written whole leaves the file of an earlier run as it was and nothing
// of its own; a full disk is told as such.
TEST_F(Salida, AFailedPieceLeavesTheEarlierFileAndNothingElse) {
  const std::string anterior = Fuente(3000);
  prueba::Escribir(destino + "/RTPA2005", anterior);
  Origen(Fuente(600000));
  ScriptedResponder cajas({relva::forms::vbCancel});
  clsFicherosSalida s;
  Preparar(s);
  std::int16_t discos = 0;
  bool ok = true;
  {
    relva::test::FileSizeLimit limite(200000);
    ok = s.booMostrar(discos, destino);
  }
  EXPECT_FALSE(ok);
  EXPECT_FALSE(s.BooAceptar);
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt.rfind(mensajes.strMensaje("305", "MEN", "C") + ": " + destino + "\n", 0), 0u)
      << cajas.calls()[0].prompt;
  EXPECT_EQ(s.strFallo.rfind(mensajes.strMensaje("305", "MEN", "C"), 0), 0u) << s.strFallo;
  std::vector<std::string> todo;
  for (const auto& e : fs::directory_iterator(destino)) todo.push_back(e.path().filename().string());
  EXPECT_EQ(todo, std::vector<std::string>{"RTPA2005"});
  EXPECT_EQ(prueba::Leer(destino + "/RTPA2005"), anterior);
}

// A link planted at a piece's name is replaced by the piece; what it pointed to stays.
TEST_F(Salida, ALinkAtTheDisketteNameIsReplacedNotFollowed) {
  prueba::Escribir(dir / "VICTIMA", "ajeno");
  fs::create_symlink(dir / "VICTIMA", destino + "/RTPA2005");
  Origen(Fuente(2520));
  ScriptedResponder cajas;
  clsFicherosSalida s;
  Preparar(s);
  std::int16_t discos = 0;
  ASSERT_TRUE(s.booMostrar(discos, destino)) << prueba::Cajas(cajas);
  ASSERT_TRUE(s.booPublicar()) << prueba::Cajas(cajas);
  EXPECT_FALSE(fs::is_symlink(destino + "/RTPA2005"));
  EXPECT_EQ(prueba::Leer(destino + "/RTPA2005"), prueba::Leer(copia));
  EXPECT_EQ(prueba::Leer(dir / "VICTIMA"), "ajeno");
}

// The dialog proposes the user's home the first time, then the folder of the last copy; never the
// root, from which the folder chooser does not start either.
TEST_F(Salida, TheDriveDialogOffersTheVolumesAndAnyFolderAndProposesTheLastOne) {
  std::string dos = Fuente(252 * 5601);  // two pieces
  const std::string casa = dir / "casa";
  fs::create_directory(casa);
  prueba::Entorno entorno({{"WINDIR", dir / "windows"}, {"HOME", casa}});
  struct Vez {
    const char* idioma;
    std::string propuesta;  // the entry proposed, first in the list
  } const veces[] = {{"C", casa}, {"E", destino}};
  for (const Vez& v : veces) {
    const char* idioma = v.idioma;
    for (const auto& e : fs::directory_iterator(destino)) fs::remove(e.path());
    Origen(dos);
    ScriptedResponder cajas;
    ScriptedDialogs dialogos;
    dialogos.pushFile(destino);
    dialogos.pushModal([&](Form& f) {
      EXPECT_EQ(f.Caption(), mensajes.strMensaje("301", "MEN", idioma));
      EXPECT_EQ(f.FindAs<CommandButton>("cmdAceptar")->Caption(), mensajes.strMensaje("302", "MEN", idioma));
      EXPECT_EQ(f.FindAs<CommandButton>("cmdCancelar")->Caption(), mensajes.strMensaje("303", "MEN", idioma));
      EXPECT_EQ(f.FindAs<Label>("lblTotalDiscos")->Caption(), "1.44 MB Diskette 1/2");
      auto* cbo = f.FindAs<ComboBox>("cboUnidad");
      auto* volumenes = f.FindAs<relva::forms::DriveList>("Drive1");
      EXPECT_FALSE(volumenes->Visible());
      // The proposal first and chosen, then every volume.
      ASSERT_EQ(cbo->ListCount(), volumenes->ListCount() + 1);
      EXPECT_EQ(cbo->List(0), v.propuesta);
      EXPECT_EQ(cbo->ListIndex(), 0);
      for (int i = 0; i < volumenes->ListCount(); ++i) EXPECT_EQ(cbo->List(i + 1), volumenes->List(i));
      EXPECT_TRUE(f.FindAs<CommandButton>("cmdAceptar")->Default());
      for (const char* c : {"lblTotalDiscos", "cboUnidad", "cmdExaminar", "cmdAceptar", "cmdCancelar"}) {
        EXPECT_LE(f.Find(c)->Left() + f.Find(c)->Width(), f.ScaleWidth()) << c;
        EXPECT_LE(f.Find(c)->Top() + f.Find(c)->Height(), f.ScaleHeight()) << c;
      }
      // The root chosen: the folder chooser starts at home all the same.
      for (int i = 0; i < cbo->ListCount(); ++i)
        if (cbo->List(i) == "/") cbo->setListIndex(i);
      f.FindAs<CommandButton>("cmdExaminar")->Press();
      EXPECT_EQ(cbo->List(cbo->ListIndex()), destino);
      f.FindAs<CommandButton>("cmdAceptar")->Press();
    });
    clsFicherosSalida s;
    Preparar(s, idioma);
    std::int16_t discos = 0;
    ASSERT_TRUE(s.booMostrar(discos)) << prueba::Cajas(cajas);
    ASSERT_TRUE(s.booPublicar()) << prueba::Cajas(cajas);
    EXPECT_TRUE(s.BooAceptar);
    EXPECT_EQ(discos, 2);
    ASSERT_EQ(dialogos.files().size(), 1u);
    EXPECT_TRUE(dialogos.files()[0].folder);
    EXPECT_EQ(dialogos.files()[0].title, mensajes.strMensaje("309", "MEN", idioma));
    EXPECT_EQ(dialogos.files()[0].initDir, casa);
    EXPECT_EQ(Escritos(), (std::vector<std::string>{"RTPA2005.001", "RTPA2005.002"}));
    EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  }
  // A folder kept that is gone, and no home: the first volume that is not the root, if any.
  fs::remove_all(destino);
  fs::remove_all(casa);
  ScriptedDialogs dialogos;
  dialogos.pushModal([&](Form& f) {
    auto* cbo = f.FindAs<ComboBox>("cboUnidad");
    ASSERT_EQ(cbo->ListCount(), f.FindAs<relva::forms::DriveList>("Drive1")->ListCount());
    if (cbo->ListIndex() >= 0) {
      EXPECT_NE(cbo->List(cbo->ListIndex()), "/");
    }
    f.FindAs<CommandButton>("cmdCancelar")->Press();
  });
  Origen(dos);
  clsFicherosSalida s;
  Preparar(s);
  std::int16_t discos = 0;
  EXPECT_TRUE(s.booMostrar(discos));
  EXPECT_FALSE(s.BooAceptar);
  fs::create_directory(destino);

  // Cancelled, by its button or by its close box: nothing copied, the source stays.
  for (auto cerrar : std::vector<std::function<void(Form&)>>{
           [](Form& f) { f.FindAs<CommandButton>("cmdCancelar")->Press(); }, [](Form& f) { f.Widget()->close(); }}) {
    for (const auto& e : fs::directory_iterator(destino)) fs::remove(e.path());
    Origen(dos);
    ScriptedResponder cajas;
    ScriptedDialogs dialogos;
    dialogos.pushModal(cerrar);
    clsFicherosSalida s;
    Preparar(s);
    std::int16_t discos = 0;
    EXPECT_TRUE(s.booMostrar(discos, "   "));
    EXPECT_FALSE(s.BooAceptar);
    EXPECT_EQ(discos, 2);
    EXPECT_TRUE(Escritos().empty());
    EXPECT_TRUE(fs::exists(fuente));
    EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
  }
}

TEST_F(Salida, AFailedCopyShowsTheSystemsTextAndRetryCopiesAgain) {
  Origen(Fuente(5000));
  std::string falta = dir / "FALTA";
  Responder r([&](const MsgBoxCall&) {
    fs::create_directory(falta);  // the user fixes it, then Retry
    return relva::forms::vbRetry;
  });
  clsFicherosSalida s;
  Preparar(s);
  std::int16_t discos = 0;
  ASSERT_TRUE(s.booMostrar(discos, falta + "/"));
  ASSERT_TRUE(s.booPublicar());
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].title, "Generar Ficheros");
  EXPECT_EQ(r.calls[0].buttons, relva::forms::vbRetryCancel + relva::forms::vbCritical);
  EXPECT_EQ(r.calls[0].prompt, "No existe la ruta de acceso: " + falta + "\nNo se ha encontrado la ruta de acceso: " +
                                   falta + "/RTPA2005");
  EXPECT_TRUE(s.BooAceptar);
  EXPECT_EQ(prueba::Shell("cmp " + prueba::Comillas(falta + "/RTPA2005") + " " + prueba::Comillas(copia)), 0);
  EXPECT_EQ(Texto("lblProceso"), "Copiando el fichero de soporte 1/1");
}

TEST_F(Salida, CancellingAFailureOrTheNewDiskQuestionEndsTheCopy) {
  // A file named as the destination cannot be replaced by the copy: a failure of its own kind.
  fs::create_directory(destino + "/RTPA2005");
  struct Caso {
    std::string unidad;
    const char* idioma;
    std::string titulo;
    std::string texto;  // the beginning of the box's text
  } casos[] = {
      {destino, "C", "Generar Ficheros", mensajes.strMensaje("304", "MEN", "C") + ": " + destino + "\n"},
      {dir / "FALTA", "E", "Generar Ficheros", mensajes.strMensaje("307", "MEN", "E") + ": " + dir / "FALTA"},
      // A drive letter names no folder here: the drive is not ready, and only A: and B: ask for a disk.
      {" c: ", "C", "Generar Ficheros", mensajes.strMensaje("306", "MEN", "C") + ": C:\n"},
      {"a", "C", "Atención...", "Inserte un disco en la unidad A:"},
      {"a:", "C", "Atención...", "Inserte un disco en la unidad A:"},
      {"B:", "E", "Atención...", "Sar ezazu disko unitatean:B:"},
  };
  for (const Caso& c : casos) {
    Origen(Fuente(1000));
    ScriptedResponder cajas({relva::forms::vbCancel});
    clsFicherosSalida s;
    Preparar(s, c.idioma);
    std::int16_t discos = 0;
    EXPECT_FALSE(s.booMostrar(discos, c.unidad)) << c.unidad;
    EXPECT_FALSE(s.BooAceptar) << c.unidad;
    ASSERT_EQ(cajas.calls().size(), 1u) << c.unidad << prueba::Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].title, c.titulo);
    EXPECT_EQ(cajas.calls()[0].prompt.rfind(c.texto, 0), 0u) << cajas.calls()[0].prompt;
    if (c.titulo == "Atención...") {
      EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbOKCancel);
    } else {
      EXPECT_GT(cajas.calls()[0].prompt.size(), c.texto.size() + 2) << "the system's text";
    }
    EXPECT_FALSE(fs::exists(fuente));
  }
  EXPECT_EQ(Escritos(), std::vector<std::string>{"RTPA2005"});
  EXPECT_TRUE(fs::is_directory(destino + "/RTPA2005"));
}

// Until the run publishes them the pieces have no name: a copy dropped (or released) leaves the
// earlier set as it was, and a published one replaces the whole earlier set, pieces this copy
// did not write included, without following a link.
TEST_F(Salida, PiecesTakeTheirNamesWhenPublishedAndReplaceTheWholeEarlierSet) {
  const std::string dos = Fuente(252 * 5601);  // two pieces
  auto anteriores = [&] {
    for (const auto& e : fs::directory_iterator(destino)) fs::remove_all(e.path());
    for (const char* f : {"RTPA2005", "RTPA2005.001", "RTPA2005.002", "RTPA2005.003"})
      prueba::Escribir(destino + "/" + f, std::string("anterior ") + f);
    prueba::Escribir(destino + "/otro.txt", "del usuario");
    prueba::Escribir(dir / "VICTIMA", "ajeno");
    fs::create_symlink(dir / "VICTIMA", destino + "/RTPA2005.004");
    fs::create_directory(destino + "/RTPA2005.005");
  };
  const std::vector<std::string> antes = {"RTPA2005",     "RTPA2005.001", "RTPA2005.002", "RTPA2005.003",
                                          "RTPA2005.004", "RTPA2005.005", "otro.txt"};
  auto intactos = [&] {
    EXPECT_EQ(Escritos(), antes);
    for (const char* f : {"RTPA2005", "RTPA2005.001", "RTPA2005.002", "RTPA2005.003"})
      EXPECT_EQ(prueba::Leer(destino + "/" + f), std::string("anterior ") + f) << f;
  };
  for (const std::string fin : {"dropped", "released", "published"}) {
    SCOPED_TRACE(fin);
    anteriores();
    Origen(dos);
    ScriptedResponder cajas;
    auto s = std::make_unique<clsFicherosSalida>();
    Preparar(*s);
    std::int16_t discos = 0;
    ASSERT_TRUE(s->booMostrar(discos, destino)) << prueba::Cajas(cajas);
    intactos();
    if (fin == "dropped") {
      s->Descartar();
      intactos();
      EXPECT_TRUE(s->booPublicar());  // nothing left to name
      intactos();
    } else if (fin == "released") {
      s.reset();
      intactos();
    } else {
      ASSERT_TRUE(s->booPublicar()) << prueba::Cajas(cajas);
      EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
      EXPECT_EQ(Escritos(), (std::vector<std::string>{"RTPA2005.001", "RTPA2005.002", "RTPA2005.005", "otro.txt"}));
      std::string salida;
      EXPECT_EQ(prueba::Shell("cat " + prueba::Comillas(destino + "/RTPA2005.001") + " " +
                                  prueba::Comillas(destino + "/RTPA2005.002") + " | cmp - " + prueba::Comillas(copia),
                              &salida),
                0)
          << salida;
      EXPECT_EQ(prueba::Leer(dir / "VICTIMA"), "ajeno");
      EXPECT_EQ(prueba::Leer(destino + "/otro.txt"), "del usuario");
    }
  }
}

// A copy that cannot be named fails and says so; nothing is left under a name.
TEST_F(Salida, APublicationThatFailsIsAFailedCopy) {
  Origen(Fuente(3000));
  ScriptedResponder cajas({relva::forms::vbCancel});
  clsFicherosSalida s;
  Preparar(s);
  std::int16_t discos = 0;
  ASSERT_TRUE(s.booMostrar(discos, destino)) << prueba::Cajas(cajas);
  // The folder goes before the pieces could be named in it.
  fs::remove_all(destino);
  EXPECT_FALSE(s.booPublicar());
  EXPECT_FALSE(s.BooAceptar);
  ASSERT_EQ(cajas.calls().size(), 1u) << prueba::Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].title, "Generar Ficheros");
  EXPECT_FALSE(s.strFallo.empty());
  EXPECT_FALSE(fs::exists(destino));
}

// What a copy killed before it named its pieces leaves (hidden files of its own, on a file system
// without unnamed files) is removed by the next copy to that folder; nothing else is touched, no
// link followed, and a hidden file that a live copy holds stays.
TEST_F(Salida, TheNextCopyRemovesOnlyTheStaleHiddenPiecesOfAKilledOne) {
  prueba::Escribir(dir / "VICTIMA", "ajeno");
  for (const char* f : {".RTPA2005.~0000ABCD", ".RTPA2005.002.~1234ABCD", ".RTPA2005.~5555AAAA", ".OTRO.~0000ABCD",
                        ".RTPA2005.~abcd1234", ".RTPA2005.~0000ABC", ".RTPA2005.1.~0000ABCD"})
    prueba::Escribir(destino + "/" + f, "datos de perceptores");
  fs::create_symlink(dir / "VICTIMA", destino + "/.RTPA2005.~6666BBBB");
  fs::create_directory(destino + "/.RTPA2005.~7777CCCC");
  prueba::Escribir(destino + "/.RTPA2005.~7777CCCC/dentro", "x");
  // A copy under way holds its hidden file.
  int vivo = ::open((destino + "/.RTPA2005.~5555AAAA").c_str(), O_RDONLY);
  ASSERT_GE(vivo, 0);
  ASSERT_EQ(::flock(vivo, LOCK_EX), 0);
  Origen(Fuente(3000));
  ScriptedResponder cajas;
  clsFicherosSalida s;
  Preparar(s);
  std::int16_t discos = 0;
  ASSERT_TRUE(s.booMostrar(discos, destino)) << prueba::Cajas(cajas);
  ASSERT_TRUE(s.booPublicar()) << prueba::Cajas(cajas);
  ::close(vivo);
  EXPECT_EQ(Escritos(), (std::vector<std::string>{".OTRO.~0000ABCD", ".RTPA2005.1.~0000ABCD", ".RTPA2005.~0000ABC",
                                                  ".RTPA2005.~5555AAAA", ".RTPA2005.~6666BBBB", ".RTPA2005.~7777CCCC",
                                                  ".RTPA2005.~abcd1234", "RTPA2005"}));
  EXPECT_TRUE(fs::is_symlink(destino + "/.RTPA2005.~6666BBBB"));
  EXPECT_EQ(prueba::Leer(dir / "VICTIMA"), "ajeno");
  EXPECT_EQ(prueba::Leer(destino + "/.RTPA2005.~7777CCCC/dentro"), "x");
  EXPECT_EQ(prueba::Leer(destino + "/RTPA2005"), prueba::Leer(copia));
}

TEST(NormalizarUnidad, DrivesAndFolders) {
  struct {
    const char* unidad;
    const char* normal;
  } casos[] = {{"a", "A:"}, {" b ", "B:"}, {"a:", "A:"}, {"c:", "C:"}, {"D:", "D:"}, {"a:\\", "A:"},
               {"c:\\Datos\\Modelo 180\\", "/Datos/Modelo 180"},
               {"/media/usb/", "/media/usb"}, {" /media/Mi Disco ", "/media/Mi Disco"}, {"/", "/"}};
  for (const auto& c : casos) EXPECT_EQ(clsFicherosSalida::strNormalizarUnidad(c.unidad), c.normal) << c.unidad;
}

}  // namespace
