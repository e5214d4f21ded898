// The whole restore, as the main window's restore command runs it, of any file chosen as the
// backup, onto a work folder of its own that holds a real write database (the installed one with a
// declarant). The restore's file window picks the input; its report is accepted and its
// questions that carry the road on are answered yes, every other box backs out. A link named
// "_TmpCs" in the work folder leads to a folder outside the scratch folder, as one planted by
// anyone who can write a shared work folder. While the restore runs, the write guard stops the
// process at any change outside the scratch folder; afterwards a restore that was refused or
// cancelled must have left the work database byte for byte as it was, and no restore may leave
// a scratch folder of its own behind.
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "kelt_backup/cls_gestor_copia_seguridad.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

namespace fs = std::filesystem;
namespace rf = relva::forms;

namespace {

std::string g_raiz, g_trabajo, g_modelo, g_fuera;

void Falla(const std::string& que) {
  std::fprintf(stderr, "backup: %s\n", que.c_str());
  std::abort();
}

std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The questions whose yes carries the restore on: the report's confirmation, and putting the
// backup's database in place of one that cannot be read.
bool Sigue(const rf::MsgBoxCall& c) {
  return c.prompt.rfind("Al restaurar la copia de seguridad", 0) == 0 ||
         c.prompt.find("¿Desea continuar?") != std::string::npos;
}

// What is in the folder, below it, with each file's bytes.
std::string Contenido(const std::string& carpeta) {
  std::string r;
  for (const auto& e : fs::recursive_directory_iterator(carpeta))
    r += e.path().string() + "\n" + (fs::is_regular_file(e.symlink_status()) ? Leer(e.path().string()) : "") + "\n";
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_raiz = relva::fuzz::ScratchFolder();
  // The folder the planted link leads to, outside the scratch folder (the guard's).
  std::string fuera = fs::path(g_raiz).parent_path().string() + "/relva-fuzz-fuera-XXXXXX";
  if (!::mkdtemp(fuera.data())) Falla("no folder outside the scratch folder");
  g_fuera = fuera;
  std::ofstream(g_fuera + "/del_usuario.txt") << "what a user keeps";
  fs::create_directories(g_fuera + "/sub");
  std::ofstream(g_fuera + "/sub/otro.txt") << "more of it";
  std::atexit([] {
    std::error_code e;
    fs::remove_all(g_fuera, e);
  });
  // Everything the restore may write lies in the scratch folder: its temporary files too.
  fs::create_directories(g_raiz + "/tmp");
  fs::create_directories(g_raiz + "/windows");
  ::setenv("TMPDIR", (g_raiz + "/tmp").c_str(), 1);
  ::setenv("WINDIR", (g_raiz + "/windows").c_str(), 1);
  new QApplication(*argc, *argv);
  rf::SetMsgBoxResponder([](const rf::MsgBoxCall& c) {
    if ((c.buttons & 7) == rf::vbYesNo && Sigue(c)) return static_cast<int>(rf::vbYes);
    return rf::BackOutButton(c.buttons);
  });
  rf::SetUnscriptedHandler([](const std::string&) {});
  // The report, shown without the modal flag, is accepted as soon as it is open.
  auto* t = new QTimer;
  t->setInterval(2);
  QObject::connect(t, &QTimer::timeout, [] {
    for (rf::Form* f : rf::Forms())
      if (f->Name() == "F_INFORME_CS" && f->Loaded() && f->Visible()) {
        if (auto* b = f->FindAs<rf::CommandButton>("Cmd", 0); b && b->Enabled()) b->Press();
        else f->Unload();
        return;
      }
  });
  t->start();
  g_trabajo = g_raiz + "/trabajo";
  g_modelo = g_raiz + "/modelo.MDB";
  // The definitions database gets its lock file beside it: a copy of the program folder's, here.
  fs::copy_file(RELVA_INSTALL_DIR "/RelvaR05.MDB", g_raiz + "/RelvaR05.MDB");
  fs::copy_file(RELVA_INSTALL_DIR "/RelvaW05.MDB", g_modelo);
  {
    relva::db::Database d;
    if (!d.open(g_modelo, false, false) ||
        !d.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ACTUAL')") ||
        !d.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('11111111H', 2005)"))
      Falla("the work database could not be made");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code e;
  fs::remove_all(g_trabajo, e);
  fs::create_directories(g_trabajo);
  fs::copy_file(g_modelo, g_trabajo + "/RelvaW05.MDB");
  fs::create_directory_symlink(g_fuera, g_trabajo + "/_TmpCs");
  relva::fuzz::EmptyFolder(g_raiz + "/tmp");
  const std::string copia =
      relva::fuzz::WriteScratchFile("COPIA.QRM", std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string antes = Leer(g_trabajo + "/RelvaW05.MDB"), fuera = Contenido(g_fuera);

  kelt_backup::clsGestorCopiaSeguridad g;
  g.strIdioma = "C";
  g.strClave = "XTNB_180_2005";
  g.strCarpetaTrabajo = g_trabajo;
  g.strCarpetaSeleccionArchivos = g_trabajo;
  g.strBDLectura = g_raiz + "/RelvaR05.MDB";
  g.strFIni = g_trabajo + "/Relva_2005.ini";
  g.strBDEscritura = "RelvaW05.MDB";
  g.colConsultas.Add("RESUMEN_DECLARANTES");
  g.colConsultas.Add("RESUMEN_PRESENTADOR");
  const std::pair<const char*, bool> kTablas[] = {
      {"PERSONAS", true},   {"PRESENTADOR", true},     {"DECLARANTE", true},  {"PERCEPTOR", true},
      {"MARCAS_IMPORTACION", true}, {"IMPRESION", false}, {"LISTA PERIODOS", false}, {"T_DESTINOS", false},
      {"T_MODALIDAD", false}, {"T_VERSION", false}};
  for (const auto& t : kTablas) g.objConversorBD().booAgregarTabla(t.first, t.second);
  rf::ScriptedDialogs dialogos;
  dialogos.pushModal([&](rf::Form& f) {
    f.FindAs<rf::FolderList>("Carpeta")->setPath(g_raiz);
    auto* lista = f.FindAs<rf::FileList>("Archivo");
    lista->setPattern("*.*");
    if (!lista->setFileName("COPIA.QRM")) Falla("the file window does not offer the backup");
    f.FindAs<rf::CommandButton>("cmd", 0)->Press();
  });
  bool ok, cancelado = false;
  {
    relva::fuzz::WriteGuard guarda(g_raiz);
    ok = g.booRestaurar(cancelado, true);
  }
  if (dialogos.modals().size() != 1) Falla("the file window was not shown once");
  if ((!ok || cancelado) && Leer(g_trabajo + "/RelvaW05.MDB") != antes)
    Falla("a restore that was refused or cancelled changed the work database");
  if (Contenido(g_fuera) != fuera) Falla("the folder the planted link leads to changed");
  for (const auto& f : fs::directory_iterator(g_trabajo)) {
    const std::string n = f.path().filename().string();
    if (n.rfind("_TmpCs", 0) == 0 && n != "_TmpCs") Falla("a scratch folder was left: " + n);
  }
  if (fs::read_symlink(g_trabajo + "/_TmpCs") != fs::path(g_fuera)) Falla("the planted link was changed");
  if (ok && !cancelado && Leer(g_trabajo + "/RelvaW05.MDB") != antes) {
    // What was restored opens, and the data it replaced were kept.
    relva::db::Database d;
    if (!d.open(g_trabajo + "/RelvaW05.MDB", false, true)) Falla("the restored database does not open");
    if (Leer(g_trabajo + "/_bak/RelvaW051.BAK") != antes) Falla("the replaced data were not kept");
  }
  return 0;
}
