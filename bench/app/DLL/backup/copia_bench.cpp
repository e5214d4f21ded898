// Makes and restores a backup of a work database of about 50 MB, beside a baseline that
// compresses the same bytes with the same DCL coder and copies them, and explodes and copies
// them back.
//   bench_kelt_backup [megabytes]   (default 50; BENCH_PASOS=1 also times the restore's steps)

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "kelt_backup/cls_gestor_copia_seguridad.h"
#include "pasos.h"
#include "relva/database/database.h"
#include "relva/dcl/dcl.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;
namespace rf = relva::forms;

namespace {

// Seconds on a clock that never goes backwards. Its zero point means nothing by itself; only
// differences are used.
double Ahora() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, not an
// error.
std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole content; an empty string leaves a file of zero length.
void Escribir(const std::string& ruta, const std::string& bytes) {
  std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.flush();
}

// A write database of at least `bytes`: declarants with 50 recipients each.
bool Llenar(const std::string& bd, std::int64_t bytes) {
  relva::db::Database d;
  if (!d.open(bd, false, false)) return false;
  long num = 0;
  // The size on disk is checked only between batches of 200 declarants and 10,000 recipients, so
  // the file can end up larger than asked by as much as one batch adds.
  for (int lote = 0; static_cast<std::int64_t>(fs::file_size(bd)) < bytes; ++lote) {
    // One transaction per batch, living inside the loop body so that it is over before the file
    // size is read again.
    relva::db::Transaction t(d);
    for (int i = 0; i < 200; ++i) {
      char nif[32];
      // The number runs on across batches, which keeps the keys unique: batch 3, i = 7 gives
      // "D0000607X".
      std::snprintf(nif, sizeof nif, "D%07dX", lote * 200 + i);
      if (!d.execute("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES (?, ?, 48, 'BIZKAIA')",
                     {nif, std::string("DECLARANTE ") + nif}) ||
          !d.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO, ACCESO) VALUES (?, 2005, 'S')", {nif}))
        return false;
      for (int j = 0; j < 50; ++j) {
        char np[32];
        // Joins the declarant's number and the recipient's index: declarant 607 with j = 5 gives
        // "R000060705Y", so no two declarants share a recipient.
        std::snprintf(np, sizeof np, "R%07d%02dY", lote * 200 + i, j);
        if (!d.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {np, std::string("PERCEPTOR ") + np}) ||
            !d.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION, MODALIDAD, BASERET, PORCRET, "
                       "RETINGR, EJERDEV) VALUES (?, ?, ?, 1, ?, 15, ?, 2005)",
                       {nif, np, static_cast<long long>(++num), 1000.0 + j, 150.0 + j}))
          return false;
      }
    }
    if (!t.commit()) return false;
  }
  return true;
}

// Hands both times back through the references. They are only meaningful when it returns true,
// that is, when the coder succeeded both ways and the final copy equals the database.
bool Baseline(const std::string& bd, const std::string& carpeta, double& guardar, double& restaurar) {
  // Compress into a file beside the backups and copy it, as a backup at least must.
  double t0 = Ahora();
  if (relva::dcl::CompressFile2File(bd, carpeta + "/base.dcl") != relva::dcl::Result::Ok) return false;
  fs::copy_file(carpeta + "/base.dcl", carpeta + "/base.copia", fs::copy_options::overwrite_existing);
  guardar = Ahora() - t0;
  t0 = Ahora();
  if (relva::dcl::ExtractFile2File(carpeta + "/base.copia", carpeta + "/base.mdb") != relva::dcl::Result::Ok)
    return false;
  fs::copy_file(carpeta + "/base.mdb", carpeta + "/base.destino", fs::copy_options::overwrite_existing);
  restaurar = Ahora() - t0;
  // The comparison runs after both clocks have been read, so reading the two files is not part of
  // either time.
  return Leer(carpeta + "/base.destino") == Leer(bd);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const long mb = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(50L, 2L);
  rf::SetUnscriptedHandler([](const std::string& d) { std::fprintf(stderr, "unexpected: %s\n", d.c_str()); });
  const fs::path raiz = fs::temp_directory_path() / ("bench_copia_" + std::to_string(::getpid()));
  // Process ids are reused, so a directory of this name may remain from an earlier run, and the
  // plain copy of the database below fails if its target exists.
  fs::remove_all(raiz);
  fs::create_directories(raiz / "trabajo");
  fs::create_directories(raiz / "copias");
  const std::string trabajo = (raiz / "trabajo").string(), copias = (raiz / "copias").string();
  const std::string bd = trabajo + "/RelvaW05.MDB";
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/RelvaW05.MDB", bd);
  if (!Llenar(bd, mb * 1024 * 1024)) {
    std::fprintf(stderr, "the work database could not be filled\n");
    return 1;
  }
  // Kept in memory because the file itself is overwritten before the restore; it is the reference
  // for the final comparison.
  const std::string original = Leer(bd);
  std::printf("work database: %.1f MB\n", original.size() / 1048576.0);

  // Gives the saving and the restoring manager the same settings. They are separate objects, so
  // the restore has to work from the backup file and cannot lean on state left by the save.
  auto preparar = [&](kelt_backup::clsGestorCopiaSeguridad& g) {
    g.strClave = "XTNB_180_2005";
    g.strModelo = "180";
    g.intEjercicio = 2005;
    g.strCarpetaTrabajo = trabajo;
    g.strCarpetaSeleccionArchivos = copias;
    g.strBDLectura = std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB";
    g.strFIni = trabajo + "/Relva_2005.ini";
  };
  rf::ScriptedResponder cajas({rf::vbYes});
  double guardar = 0, restaurar = 0;
  {
    kelt_backup::clsGestorCopiaSeguridad g;
    preparar(g);
    g.booAgregarFichero("", "RelvaW05.MDB");
    rf::ScriptedDialogs d;
    // The script for the dialog must be in place before booSalvar() opens it. It chooses the
    // folder, types the name and presses the button as a user would; that time counts in the
    // measurement.
    d.pushModal([&](rf::Form& f) {
      f.FindAs<rf::FolderList>("Carpeta")->setPath(copias);
      f.FindAs<rf::TextBox>("txtArchivo")->setText("copia");
      f.FindAs<rf::CommandButton>("cmd", 0)->Press();
    });
    std::string fichero;
    // Starts as true, so a call that reports success without clearing it is treated as a failure.
    bool cancelado = true;
    double t0 = Ahora();
    if (!g.booSalvar(fichero, cancelado) || cancelado) {
      std::fprintf(stderr, "the backup failed\n");
      return 1;
    }
    guardar = Ahora() - t0;
    std::printf("backup file: %.1f MB\n", fs::file_size(fichero) / 1048576.0);
  }
  // The work database changes; the restore must bring the original back byte for byte.
  Escribir(bd, "");
  // Puts back the installed database, which lacks the rows added by Llenar, so a restore that did
  // nothing would fail the comparison.
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/RelvaW05.MDB", bd, fs::copy_options::overwrite_existing);
  {
    kelt_backup::clsGestorCopiaSeguridad g;
    preparar(g);
    g.colConsultas.Add("RESUMEN_DECLARANTES");
    g.colConsultas.Add("RESUMEN_PRESENTADOR");
    for (const char* t : {"PERSONAS", "PRESENTADOR", "DECLARANTE", "PERCEPTOR", "MARCAS_IMPORTACION"})
      g.objConversorBD().booAgregarTabla(t, true);
    for (const char* t : {"IMPRESION", "LISTA PERIODOS", "T_DESTINOS", "T_MODALIDAD", "T_VERSION"})
      g.objConversorBD().booAgregarTabla(t, false);
    rf::ScriptedDialogs d;
    d.pushModal([&](rf::Form& f) {
      f.FindAs<rf::FolderList>("Carpeta")->setPath(copias);
      // Must match the name typed when saving, "copia", plus the extension of the backup file.
      f.FindAs<rf::FileList>("Archivo")->setFileName("copia.QRM");
      f.FindAs<rf::CommandButton>("cmd", 0)->Press();
    });
    QTimer informe;
    // The report window opens while booRestaurar() is still running, so it is looked for every 5
    // ms from a timer. The wait until the next tick is part of the restore time.
    informe.setInterval(5);
    QObject::connect(&informe, &QTimer::timeout, [&] {
      for (rf::Form* f : rf::Forms())
        if (f->Name() == "F_INFORME_CS" && f->Loaded()) {
          // The timer is stopped before the press, since handling the press may process events and
          // a further tick would press again. The return then leaves the loop, because the press
          // may change the list of forms being walked.
          informe.stop();
          f->FindAs<rf::CommandButton>("Cmd", 0)->Press();
          return;
        }
    });
    informe.start();
    // The answer for the restore's own question is queued before the call that needs it.
    cajas.push(rf::vbYes);
    bool cancelado = true;
    double t0 = Ahora();
    // The steps print the time elapsed since the restore began, not their own length; the length
    // of one is the difference from the line before.
    if (std::getenv("BENCH_PASOS"))
      kelt_backup::ObservadorPasos() = [&](kelt_backup::Paso p) { std::printf("  %s %.3f\n", kelt_backup::NombrePaso(p), Ahora() - t0); };
    if (!g.booRestaurar(cancelado, true) || cancelado) {
      std::fprintf(stderr, "the restore failed\n");
      return 1;
    }
    restaurar = Ahora() - t0;
  }
  // Checked before the baseline, so that the baseline compresses the very bytes the backup was
  // made from.
  if (Leer(bd) != original) {
    std::fprintf(stderr, "the restored database differs from the original\n");
    return 1;
  }
  double baseG = 0, baseR = 0;
  // Runs after the restore and leaves its files in the folder of the backups, so they are not
  // there yet when the dialogs look into it.
  if (!Baseline(bd, copias, baseG, baseR)) {
    std::fprintf(stderr, "the baseline failed\n");
    return 1;
  }
  // The factor is the time divided by its baseline: 3 s against 2 s prints x1.50.
  std::printf("backup:  %.2f s (baseline compress + copy %.2f s, x%.2f)\n", guardar, baseG, guardar / baseG);
  std::printf("restore: %.2f s (baseline explode + copy %.2f s, x%.2f), the report of the declarants included\n",
              restaurar, baseR, restaurar / baseR);
  fs::remove_all(raiz);
  return 0;
}
