// Fuzz target: the import wizard's processing of an import file (step 1) and the import run
// (step 3), with the shipped record formats and entities and a host that checks and stores as the
// program's compares. The first byte's lowest bit chooses the character set (ANSI or ASCII); the
// whole input is the file. While a file is processed and imported, the write guard lets the
// process change nothing outside the work folder (the log of rejected records is the only file
// written). Each run must leave its counts, its accepted records and its log agreeing.
#include <stdlib.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kelt_import/app_importacion.h"
#include "kelt_import/cls_ges_importacion.h"
#include "kelt_import/f_importar.h"
#include "relva/forms/controls.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace fs = std::filesystem;

namespace {

class Anfitrion : public kelt_import::IAppImportacion {
 public:
  void CargarFormato(std::string&) override {}
  bool booIdentificarRegistrosEspeciales(std::string&, std::string&, bool, std::string&) override { return false; }
  bool booValidar(kelt_import::colDatosRegistro& d, const std::string& o, kelt_import::clsGesImportacion&, std::string&,
                  std::string&, bool& rechazar, bool& existe, kelt_import::colModificaciones& m) override {
    const kelt_import::ImagenRegistro* dec = d.Item("DECLARANTE");
    const std::string* nif = dec ? dec->Item("K_24") : nullptr;
    if (o == "DECLARANTE") {
      // A declarant without NIF spoils the rest of the file, as the program's host says.
      if (!nif || relva::sys::Trim(*nif).empty()) {
        rechazar = true;
        booRechazarTodo = true;
        return true;
      }
      existe = nif->size() > 2 && (*nif)[1] == '9';
    } else {
      const kelt_import::ImagenRegistro* per = d.Item("PERCEPTOR");
      const std::string* suyo = per ? per->Item("K_39") : nullptr;
      rechazar =
          !nif || !suyo || relva::sys::UCase(relva::sys::Trim(*suyo)) != relva::sys::UCase(relva::sys::Trim(*nif));
    }
    return m.Empty();
  }
  bool booIniciarGrupo() override { return true; }
  bool booImportar(kelt_import::colDatosRegistro& d, const std::string& o, kelt_import::colDatosRegistro&, std::string&,
                   bool&, bool&, bool, kelt_import::colTextos& errores) override {
    ++importados;
    if (!d.Item(o)) std::abort();
    // Every tenth record cannot be stored: its group is undone.
    if (importados % 10 == 0) {
      errores.Add("no");
      return false;
    }
    return true;
  }
  bool booFinalizarGrupo(bool c) override { return c; }
  long importados = 0;
};

std::string g_carpeta, g_fichero;
kelt_import::clsGesImportacion* g_gestor = nullptr;
kelt_import::F_IMPORTAR* g_ventana = nullptr;
std::shared_ptr<Anfitrion> g_anfitrion;

void Falla(const char* que) {
  std::fprintf(stderr, "importacion: %s\n", que);
  std::abort();
}

long Numero(kelt_import::F_IMPORTAR& w, const char* nombre, int k) {
  auto* l = w.FindAs<relva::forms::Label>(nombre, k);
  return l ? std::atol(l->Caption().c_str()) : -1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  g_carpeta = relva::fuzz::ScratchFolder();
  // Kept until the process ends, with the window: destroying them in the exit handlers would
  // meet Qt's own statics already gone.
  new QApplication(*argc, *argv);
  relva::fuzz::SilenceBoxes();
  g_fichero = g_carpeta + "/datos.txt";
  g_gestor = new kelt_import::clsGesImportacion();
  g_gestor->StrFicheroINI = g_carpeta + "/Relva_2005.INI";
  g_gestor->strCarpetaTrabajo = g_carpeta;
  g_anfitrion = std::make_shared<Anfitrion>();
  g_gestor->objAppImportacion = g_anfitrion;
  if (!g_gestor->booInicializar(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB") ||
      !g_gestor->booAgregarFormato("LUM2002", std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/F_ENT.TXT", "Formato",
                                   false))
    Falla("the definitions did not load");
  g_ventana = new kelt_import::F_IMPORTAR();
  g_ventana->objGesImportacion = g_gestor;
  g_ventana->Show(relva::forms::vbModeless);
  g_ventana->txt[0]->setText(g_fichero);
  g_ventana->intPaso = 1;
  g_ventana->MostrarPaso();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  relva::fuzz::EmptyFolder(g_carpeta);
  relva::fuzz::WriteScratchFile("datos.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  kelt_import::F_IMPORTAR& w = *g_ventana;
  w.cboJuego->setListIndex(size > 0 && (data[0] & 1) ? 1 : 0);
  {
    relva::fuzz::WriteGuard guarda(g_carpeta);
    w.CargarDatosImportar();
    w.ProcesarFichero();
  }

  // The counters agree with the records kept and with the log.
  const auto& entidades = g_gestor->colEntidades;
  long aceptados = 0, rechazadosEntidad = 0;
  for (int k = 0; k < static_cast<int>(entidades.Count()); ++k) {
    long p = Numero(w, "lblProcesados", k), c = Numero(w, "lblCorrectos", k), e = Numero(w, "lblErroneos", k),
         r = Numero(w, "lblRechazados", k);
    if (p != c + e + r) Falla("an entity's counters do not add up");
    aceptados += c + e;
    rechazadosEntidad += r;
  }
  if (aceptados != static_cast<long>(w.colDatosImp.Count())) Falla("the counters and the kept records differ");
  const long otros = Numero(w, "lblRechazados", kelt_import::kFilaOtros);
  if (otros != w.lngRegistrosRechazados() || otros < rechazadosEntidad) Falla("the rejected counts differ");
  // Every kept record belongs to a record kept before it, of its entity's parent.
  for (std::size_t i = 1; i <= w.colDatosImp.Count(); ++i) {
    const kelt_import::clsDatoImp& d = *w.colDatosImp.Item(i);
    const kelt_import::clsEntidad* e = entidades.Item(d.strEntidad);
    if (!e || d.strClave.rfind("K_", 0) != 0) Falla("a kept record without its entity or key");
    if (e->booRaiz() != d.strClavePadre.empty()) Falla("a kept record's parent does not follow its entity");
    if (!d.strClavePadre.empty()) {
      auto pos = w.colDatosImp.IndexOf(d.strClavePadre);
      if (!pos || *pos >= i || w.colDatosImp.Item(*pos)->strEntidad != e->strPadre) Falla("a kept record's parent");
    }
  }
  // The log: one entry per rejected record, at most 500, numbered from 1.
  std::vector<std::string> log;
  relva::sys::ReadLines(w.strFicheroLog, log);
  long entradas = 0;
  // An entry begins with its number right-aligned in 7 and 2 blanks; its other lines with a blank.
  for (const std::string& l : log)
    if (l.size() >= 9 && l[6] >= '0' && l[6] <= '9' && l.compare(7, 2, "  ") == 0) {
      ++entradas;
      if (std::atol(l.substr(0, 7).c_str()) != entradas) Falla("a log entry out of order");
    }
  if (entradas != std::min<long>(otros, kelt_import::kMaximoEntradasLog)) Falla("the log does not hold the rejected");

  // Storing: every kept record is handed on or undone with its group.
  if (!w.colDatosImp.Empty()) {
    g_anfitrion->importados = 0;
    {
      relva::fuzz::WriteGuard guarda(g_carpeta);
      w.RealizarImportacion();
    }
    if (w.lngRegistrosGrabados() + w.lngRegistrosNoGrabados() != static_cast<long>(w.colDatosImp.Count()))
      Falla("stored and undone records do not make up the kept ones");
  }
  return 0;
}
