// Pictures of the print-module services' windows in both languages, for the documentation:
//   capturas_servicios_impresion <folder>
// The parameter dialog, the progress window and the drive dialog, filled as a run fills them.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QFileDialog>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kestro_output/cls_ficheros_salida.h"
#include "kestro_printparams/cls_gestor_mensajes.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;
namespace rf = relva::forms;

namespace {

// Shared by the whole run: Guardar writes into this folder, and both Guardar and the message box
// responder raise the failure count, which main turns into the exit status.
std::string g_carpeta;
int g_fallos = 0;

// The window as drawn, under a caption band that shows its title (no window manager draws one
// here).
void Guardar(QWidget* w, const std::string& nombre) {
  // Pending layout and paint events are handled first, so that the grab shows the window as it
  // ends up.
  rf::DoEvents();
  std::string ruta = g_carpeta + "/" + nombre;
  // Without a window the pixmap is null and measures 0 by 0. The drawing below still works on a
  // tiny image, and the check before the end counts the failure.
  QPixmap dentro = w ? w->grab() : QPixmap();
  const int banda = 24;
  // One dark pixel stays free at the left, right and bottom: a window of 300 by 200 gives an image
  // of 302 by 225.
  QPixmap imagen(dentro.width() + 2, dentro.height() + banda + 1);
  imagen.fill(QColor(0x40, 0x40, 0x40));
  {
    // The painter has a block of its own because it must have finished with the image before the
    // image is saved.
    QPainter p(&imagen);
    p.fillRect(1, 0, dentro.width(), banda, QColor(0x0a, 0x24, 0x6a));
    QFont f = rf::MakeFont("MS Sans Serif", 8.25, true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, dentro.width() - 16, banda), Qt::AlignVCenter | Qt::AlignLeft, w ? w->windowTitle() : QString());
    p.drawPixmap(1, banda, dentro);
  }
  if (!w || dentro.isNull() || !imagen.save(QString::fromStdString(ruta))) {
    std::fprintf(stderr, "capturas: %s could not be written\n", ruta.c_str());
    ++g_fallos;
    return;
  }
  std::printf("%s\n", ruta.c_str());
}

std::string Prn(const std::string& nombre) { return std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/" + nombre; }

void DialogoParametros(const std::string& idioma, const std::string& sufijo) {
  // The dialog starts from the values it last stored: those of a run being prepared.
  const std::string ini = kestro_printparams::strFicheroDialogoParametros();
  // The stream is a temporary, closed at the end of the statement, so the INI is complete on disk
  // before the dialog reads it.
  std::ofstream(ini, std::ios::binary | std::ios::trunc)
      << "[Parametros]\r\nFICHERODATOS=/home/gestoria/Relva/DATOS.180\r\nFICHEROERRORES=/home/gestoria/Relva/ERRORES.180\r\n"
         "FICHEROINTERNET=\r\nIDIOMA="
      << idioma << "\r\nIMPRESORA=PDF\r\nTIPO_CARACTERES=ANSI\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\n"
                   "TIPO_ORIGEN=C\r\nUNIDAD=/media/gestoria/USB\r\n";
  kestro_printparams::clsGestorParametros g;
  g.booCargar_FicConfiguracion(Prn("PAR_ENTRADA.TXT"));
  rf::ScriptedDialogs d;
  // The handler is queued before the call that opens the dialog, since that call returns only once
  // the dialog is closed. Pressing cancel after the picture is what closes it.
  d.pushModal([&](rf::Form& f) {
    Guardar(f.Widget(), "parametros_" + sufijo + ".png");
    f.FindAs<rf::CommandButton>("cmdCancelar")->Press();
  });
  bool aceptado = false;
  g.booCargar_FicParametros("", aceptado);
}

// This window is not modal, so it needs no queued handler: it is shown, given its texts and
// progress, and grabbed directly.
void Progreso(const std::string& idioma, const std::string& sufijo, kestro_printparams::clsGestorMensajes& m) {
  kestro_progress::clsGestorProgreso p;
  p.strIdioma(idioma);
  p.strTituloProceso("Oldaneko Deze Zavezuza");
  p.curProgreso(relva::sys::Currency());
  p.Mostrar();
  p.strProcesoEnCurso(m.strMensaje("300", "MEN", idioma) + " 2/3");
  p.strProcesoGeneral("/media/gestoria/USB/RTPA2005.002");
  p.curProgreso(*relva::sys::Currency::FromInteger(67));
  Guardar(p.Ventana()->Widget(), "progreso_" + sufijo + ".png");
}

void DialogoUnidad(const std::string& idioma, const std::string& sufijo, kestro_printparams::clsGestorMensajes& m) {
  fs::path dir = fs::temp_directory_path() / ("capturas_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string fuente = (dir / "QRD0001.tmp").string();
  {
    std::ofstream f(fuente, std::ios::binary);
    // Each record is 250 characters and CR LF, 252 bytes, which makes 1,411,452 bytes in all. The
    // enclosing block closes the file before the drive dialog uses it.
    for (int i = 0; i < 5601; ++i) f << std::string(250, '2') << "\r\n";  // two diskettes
  }
  kestro_output::clsFicherosSalida s;
  s.strFicheroDisco = fuente;
  s.strFicheroSalida = "RTPA2005";
  s.strIdioma = idioma;
  // Only the address is handed over; the message table belongs to main and outlives this object.
  s.m_GestorMensajes = &m;
  // A user's own home, proposed first.
  fs::create_directories(dir / "usuario");
  ::setenv("HOME", (dir / "usuario").c_str(), 1);
  ::setenv("WINDIR", (dir / "windows").c_str(), 1);
  rf::ScriptedDialogs d;
  d.pushModal([&](rf::Form& f) {
    Guardar(f.Widget(), "unidad_" + sufijo + ".png");
    f.FindAs<rf::CommandButton>("cmdCancelar")->Press();
  });
  std::int16_t discos = 0;
  s.booMostrar(discos);
  fs::remove_all(dir);
}

// The folder chooser of the drive dialog, Qt's own dialog in the run's language, on a home with
// a few folders.
void DialogoCarpeta(const std::string& idioma, const std::string& sufijo, kestro_printparams::clsGestorMensajes& m) {
  // The folder is named by the process id, so this is the same path that DialogoUnidad put into
  // HOME. Called after it, the chooser opens on the user's own home.
  fs::path dir = fs::temp_directory_path() / ("capturas_" + std::to_string(::getpid())) / "usuario";
  // A user's folders, named in the user's language.
  const std::vector<std::string> carpetas = idioma == "E" ? std::vector<std::string>{"Aitorpenak 2005", "Disketeak", "Dokumentuak"}
                                                          : std::vector<std::string>{"Declaraciones 2005", "Disquetes", "Documentos"};
  // Parent folders are created as well, which is needed because DialogoUnidad removed the whole
  // tree when it ended.
  for (const std::string& c : carpetas) fs::create_directories(dir / c);
  rf::SetPlatformLanguage(idioma);
  int esperas = 0;
  QTimer mirar;
  // ShowFolder does not return while the dialog is open, so a timer served by the dialog's own
  // event loop has to find it among the top-level windows.
  QObject::connect(&mirar, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dlg = qobject_cast<QFileDialog*>(w); dlg && dlg->isVisible()) {
        auto* vista = dlg->findChild<QTreeView*>();
        // The folder model fills in the background. The picture waits until the three folders are
        // listed, but at most 100 ticks of 20 ms, about 2 seconds, and is then taken as it stands.
        if (vista && vista->model()->rowCount(vista->rootIndex()) < 3 && ++esperas < 100) return;
        // Stopped before events are processed again, here and in Guardar; otherwise a further tick
        // could enter this handler a second time and repeat the picture.
        mirar.stop();
        dlg->resize(640, 420);
        QApplication::processEvents();
        Guardar(dlg, "carpeta_" + sufijo + ".png");
        // Closes the chooser as a cancel would, which lets ShowFolder return.
        dlg->reject();
      }
  });
  mirar.start(20);
  rf::CommonDialog cd;
  cd.DialogTitle = m.strMensaje("309", "MEN", idioma);
  cd.InitDir = dir.string();
  cd.ShowFolder();
  rf::SetPlatformLanguage("C");
  // The parent goes too, as it is the folder made for this process.
  fs::remove_all(dir.parent_path());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: capturas_servicios_impresion <folder>\n");
    return 2;
  }
  g_carpeta = argv[1];
  fs::create_directories(g_carpeta);
  QApplication app(argc, argv);
  // No box is expected in a run. One that appears is reported, counted as a failure and answered
  // with its default button, so that the program does not stop and wait for a user.
  rf::SetMsgBoxResponder([](const rf::MsgBoxCall& c) {
    std::fprintf(stderr, "capturas: unexpected box [%s] %s\n", c.title.c_str(), c.prompt.c_str());
    ++g_fallos;
    return rf::DefaultButton(c.buttons);
  });

  // The dialog's INI of the build is left as it was found.
  const std::string ini = kestro_printparams::strFicheroDialogoParametros();
  // DialogoParametros overwrites this file for each language, so its bytes are kept in memory
  // until the end.
  bool habia = fs::exists(ini);
  std::string antes;
  if (habia) {
    std::ifstream f(ini, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    antes = s.str();
  }

  kestro_printparams::clsGestorMensajes m;
  m.strFicheroMensajes(Prn("MENSAJES.TXT"));
  // Leaving here needs no restoring, since the INI has not been touched yet.
  if (!m.booCargarTabla()) return 1;
  // Pairs the program's language code with the suffix of the picture names: "C" gives
  // parametros_es.png, "E" gives parametros_eu.png.
  for (const auto& [idioma, sufijo] : {std::pair<std::string, std::string>{"C", "es"}, {"E", "eu"}}) {
    DialogoParametros(idioma, sufijo);
    Progreso(idioma, sufijo, m);
    DialogoUnidad(idioma, sufijo, m);
    DialogoCarpeta(idioma, sufijo, m);
  }

  // Where there was no INI before, the one written for the pictures is removed instead.
  if (habia) std::ofstream(ini, std::ios::binary | std::ios::trunc) << antes;
  else fs::remove(ini);
  rf::SetMsgBoxResponder({});
  return g_fallos == 0 ? 0 : 1;
}
