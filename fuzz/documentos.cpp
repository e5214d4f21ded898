// Fuzz target: the texts a user types into the attached documents, through the documents' own
// windows over the installed document database: the header (or the appealed act), the persons
// (the taxpayer or appellant with the bank account, and the representative), the allegations and
// the documentation, the suspension request and the print options; each dialog validates what it
// was given and stores it, and the document is printed (to PDF), its additional sheets included.
//
// The first byte chooses the document (its lowest two bits: reply, rectification, appeal), the
// language (bit 2: Basque) and a draft print (bit 3); the rest, split at each 0x1E byte, gives
// one text after another to every box of every dialog in the order they open. While the document
// is open, the write guard lets the process change nothing outside its scratch folder (the
// document database, the print jobs and the program's settings live there). A persons window that
// refuses what it was given (it stays open) must leave the stored persons and documents as they
// were. Afterwards the database must be whole, with at most the one document of this input,
// numbered 1.
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "dovanic/documentos.h"
#include "dovanic/f_aleg_docu.h"
#include "dovanic/f_cabecera.h"
#include "dovanic/f_escrito.h"
#include "dovanic/f_impresora.h"
#include "dovanic/f_personas.h"
#include "dovanic/f_recurso.h"
#include "dovanic/f_sol_suspension.h"
#include "dovanic/principal.h"
#include "fuzz_support.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/print/printer.h"
#include "relva_textbox/ctl_textbox.h"

namespace fs = std::filesystem;
using namespace dovanic;

namespace {

std::string g_carpeta, g_baseDatos, g_original;

void Falla(const char* que) {
  std::fprintf(stderr, "documentos: %s\n", que);
  std::abort();
}

// The input's texts, handed out in turn (empty once they run out).
class Textos {
 public:
  explicit Textos(std::string_view resto) {
    std::size_t desde = 0;
    for (std::size_t i = 0; i <= resto.size(); ++i)
      if (i == resto.size() || resto[i] == '\x1e') {
        v_.emplace_back(resto.substr(desde, i - desde));
        desde = i + 1;
      }
  }
  std::string Siguiente() { return i_ < v_.size() ? v_[i_++] : std::string(); }
  // A few bits from the next text, for check boxes.
  unsigned Bits() {
    const std::string t = Siguiente();
    return t.empty() ? 0u : static_cast<unsigned char>(t[0]);
  }

 private:
  std::vector<std::string> v_;
  std::size_t i_ = 0;
};

void Escribir(relva::ctlTextBox* t, Textos& textos) {
  if (t && t->Visible() && t->Enabled()) t->setText(textos.Siguiente());
}

// What the documents have stored: every row of the persons and of the three documents, as text.
std::string Guardado() {
  relva::db::Database bd;
  if (!bd.open(g_baseDatos, false, true)) Falla("the document database cannot be opened");
  std::string r;
  for (const char* tabla : {"PERSONAS", "REQUERIMIENTO", "RECTIFICACION", "RECURSO"}) {
    relva::db::Recordset rs;
    if (!bd.openRecordset(std::string("SELECT * FROM ") + tabla + " ORDER BY 1", rs))
      Falla("a table of the document database cannot be read");
    r += tabla;
    r += '\n';
    for (; !rs.eof(); rs.moveNext()) {
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) {
        const relva::db::Value& v = rs.field(i);
        r += v.isNull() ? std::string("\x1a") : v.text();
        r += '\x1f';
      }
      r += '\n';
    }
  }
  return r;
}

// The user of every window the document opens, whichever comes: fills its boxes with the next
// texts and accepts it; a main window goes through its steps in order and closes.
void Usuario(relva::forms::Form& w, Textos& textos) {
  if (auto* f = dynamic_cast<F_RECURSO*>(&w)) {
    for (int i : {0, 1, 2, 3, 4, 5, 6}) f->cmd[i]->Press();
  } else if (auto* f = dynamic_cast<F_ESCRITO*>(&w)) {
    for (int i : {0, 1, 2, 3, 4, 5}) f->cmd[i]->Press();
  } else if (auto* f = dynamic_cast<F_PERSONAS*>(&w)) {
    for (relva::ctlTextBox* t : f->txt) Escribir(t, textos);
    const std::string antes = Guardado();
    f->cmd[0]->Press();
    // Refused (the window stays open, or says it was not accepted): nothing of it is stored,
    // neither a person nor the document row's part.
    const bool rechazada = f->Loaded() || !f->booAceptar;
    if (rechazada && Guardado() != antes) Falla("a refused persons window stored what it refused");
  } else if (auto* f = dynamic_cast<F_IDENTIFICACION*>(&w)) {
    const unsigned marcas = textos.Bits();
    for (int i = 0; i < 7; ++i)
      if (f->chk[i] && f->chk[i]->Enabled()) f->chk[i]->setValue((marcas >> i) & 1);
    for (relva::ctlTextBox* t : f->txt) Escribir(t, textos);
    f->cmd[0]->Press();
  } else if (auto* f = dynamic_cast<F_CABECERA*>(&w)) {
    for (relva::ctlTextBox* t : f->txt) Escribir(t, textos);
    f->cmd[0]->Press();
  } else if (auto* f = dynamic_cast<F_ALEG_DOCU*>(&w)) {
    f->txtMemo[0]->setText(textos.Siguiente());
    f->cmd[0]->Press();
  } else if (auto* f = dynamic_cast<F_SOL_SUSPENSION*>(&w)) {
    const unsigned marcas = textos.Bits();
    for (int i = 0; i < 4; ++i) f->chk[i]->setValue((marcas >> i) & 1);
    Escribir(f->txt[0], textos);
    f->cmd[0]->Press();
  } else if (auto* f = dynamic_cast<F_IMPRESORA*>(&w)) {
    f->txt[0]->setText(textos.Siguiente());
    f->txt[1]->setText("1");
    f->txt[3]->setText(textos.Siguiente());
    f->Cmd[0]->Press();
    // Options it refused are given as a user corrects them, so that the document prints.
    if (f->Visible()) {
      f->txt[0]->setText("bilbao");
      f->txt[3]->setText("15032006");
      f->Cmd[0]->Press();
    }
  }
  // Any other window (a list, a question) is closed as its user backing out would.
}

std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  g_carpeta = relva::fuzz::ScratchFolder();
  // Everything the program and Qt keep lives in the scratch folder.
  for (const char* d : {"programa", "windows", "pdf", "home", "tmp"}) fs::create_directories(g_carpeta + "/" + d);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("WINDIR", (g_carpeta + "/windows").c_str(), 1);
  ::setenv("RELVA_PRINT_DIR", (g_carpeta + "/pdf").c_str(), 1);
  ::setenv("HOME", (g_carpeta + "/home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (g_carpeta + "/home/.config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (g_carpeta + "/home/.cache").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (g_carpeta + "/tmp").c_str(), 1);
  ::chmod((g_carpeta + "/tmp").c_str(), 0700);
  // Kept until the process ends: destroying it in the exit handlers would meet Qt's own statics
  // already gone.
  new QApplication(*argc, *argv);
  relva::fuzz::SilenceBoxes();
  fs::copy(fs::path(RELVA_INSTALL_DIR) / "_DA", g_carpeta + "/programa/_DA", fs::copy_options::recursive);
  EstablecerCarpetaBiblioteca(g_carpeta + "/programa");
  g_baseDatos = g_carpeta + "/programa/_DA/DA.MDB";
  g_original = Leer(g_baseDatos);
  if (g_original.empty()) Falla("the document database is missing");
  relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A new document database and no print jobs of earlier inputs.
  relva::fuzz::EmptyFolder(g_carpeta + "/pdf");
  fs::remove(g_baseDatos + "-journal");
  {
    std::ofstream out(g_baseDatos, std::ios::binary | std::ios::trunc);
    out.write(g_original.data(), static_cast<std::streamsize>(g_original.size()));
  }
  const unsigned eleccion = size > 0 ? data[0] : 0;
  Textos textos(size > 0 ? std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string_view());
  const std::string idioma = (eleccion & 4) ? "EUS" : "CAS";
  const bool borrador = (eleccion & 8) != 0;
  {
    relva::forms::ScriptedDialogs dialogos;
    for (int i = 0; i < 16; ++i) dialogos.pushModal([&](relva::forms::Form& w) { Usuario(w, textos); });
    relva::fuzz::WriteGuard guarda(g_carpeta);
    switch (eleccion & 3) {
      case 0: {
        clsRequerimiento d;
        d.colConceptos.Add(textos.Siguiente());
        d.strOrgano = textos.Siguiente();
        d.MostrarRequerimiento(idioma, "180", borrador);
        break;
      }
      case 1: {
        clsRectificacion d;
        d.colConceptos.Add(textos.Siguiente());
        d.strOrgano = textos.Siguiente();
        d.MostrarRectificacion(idioma, "180", borrador);
        break;
      }
      default: {
        clsRecurso d;
        d.colConceptos.Add(textos.Siguiente());
        d.MostrarRecurso(idioma, "180", borrador);
        break;
      }
    }
  }

  // The database is whole, and holds at most this input's document, numbered 1.
  relva::db::Database bd;
  relva::db::Recordset rs;
  if (!bd.open(g_baseDatos, false, true)) Falla("the document database cannot be opened");
  if (!bd.openRecordset("PRAGMA integrity_check", rs) || rs.recordCount() != 1 || rs.row(0)[0].text() != "ok")
    Falla("the document database is damaged");
  for (const char* tabla : {"REQUERIMIENTO", "RECTIFICACION", "RECURSO"}) {
    relva::db::Recordset n;
    if (!bd.openRecordset(std::string("SELECT COUNT(*), COALESCE(MAX(SECUENCIA), 1) FROM ") + tabla, n) ||
        n.row(0)[0].integer() > 1 || n.row(0)[1].integer() != 1)
      Falla("a document more, or one numbered otherwise");
  }
  relva::db::Recordset huerfanos;
  if (!bd.openRecordset("PRAGMA foreign_key_check", huerfanos) || huerfanos.recordCount() != 0)
    Falla("a row refers to a missing one");
  return 0;
}
