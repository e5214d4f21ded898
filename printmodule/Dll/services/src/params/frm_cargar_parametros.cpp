/*
 * Builds the parameter dialog from colPlantillaForm, shows the values stored in the INI and writes
 * the edited ones back. The caller fills the template first, then booCrearControles loads the rows
 * and records them in filas_, which the later steps walk. OnShown enlarges the window if its frame
 * takes too much room. Accepting and cancelling both only hide the form, so booAceptar tells the
 * caller which of them happened.
 */
#include "frm_cargar_parametros.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "kestro_printparams/func_modulo_impresion.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace kestro_printparams {

namespace rf = relva::forms;
namespace sys = relva::sys;

namespace {

// Design layout, in twips.
constexpr long kAncho = 10035;
constexpr long kPrimeraFila = 200;
constexpr long kAltoFila = 500;
constexpr long kAltoMinimo = 1650;  // both buttons below the top margin, whatever the rows
constexpr long kMargen = 120;

struct Textos {
  const char* titulo;
  const char* aceptar;
  const char* cancelar;
  const char* elegir;
};
constexpr Textos kCastellano{"Cargar Parámetros", "&Aceptar", "&Cancelar", "Seleccione un Archivo"};
constexpr Textos kEuskera{"Parametroak kargatu", "&Onartu", "&Utzi", "Aukeratu fitxategi bat"};

// Only the exact text "E" selects Basque; everything else falls back to Spanish.
const Textos& TextosDe(const std::string& idioma) { return idioma == "E" ? kEuskera : kCastellano; }

// Returns a reference, so a missing field yields a static empty string that outlives the call.
const std::string& Campo(const EntradaPlantilla& e, int i) {
  static const std::string vacio;
  const std::string* s = e.Item(i);
  return s ? *s : vacio;
}

}  // namespace

frmCargarParametros::frmCargarParametros() : Form("frmCargarParametros") {
  strFicheroINI_ = strFicheroDialogoParametros();
  setCaption(kCastellano.titulo);
  setBorderStyle(rf::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, kAncho, kAltoMinimo);

  // Element 0 of each control array is the pattern for the rows. It carries the left position and
  // size, while booCrearControles sets the top of each loaded row.
  auto* lbl = Add<rf::Label>("lblEntradaTexto", 0);
  lbl->Move(180, 0, 3075, 255);
  auto* txt = Add<rf::TextBox>("txtEntradaParametro", 0);
  txt->Move(3360, 0, 4515, 315);
  // The printer row shows its stored text even when that printer is not installed.
  auto* cbo = Add<rf::ComboBox>("cboLista", 0, nullptr, 0);
  cbo->Move(3360, 0, 4515, 315);
  auto* cmd = Add<rf::CommandButton>("cmdEscogerFichero", 0);
  cmd->Move(7980, 0, 435, 315);
  cmd->setCaption("...");

  cmdAceptar = Add<rf::CommandButton>("cmdAceptar");
  cmdAceptar->Move(8640, 0, 1215, 375);
  cmdAceptar->setCaption(kCastellano.aceptar);
  cmdAceptar->setDefault(true);
  cmdAceptar->Click = [this] { cmdAceptar_Click(); };
  cmdCancelar = Add<rf::CommandButton>("cmdCancelar");
  cmdCancelar->Move(8640, 0, 1215, 375);
  cmdCancelar->setCaption(kCastellano.cancelar);
  cmdCancelar->Click = [this] { cmdCancelar_Click(); };
}

bool frmCargarParametros::booCrearControles() {
  try {
    // The patterns themselves are never shown, because the visible rows start at index 1.
    for (const char* n : {"lblEntradaTexto", "txtEntradaParametro", "cmdEscogerFichero", "cboLista"})
      Find(n, 0)->setVisible(false);

    // The captions speak the language of the run last prepared here.
    for (const EntradaPlantilla& e : colPlantillaForm) {
      if (!sys::EqualsNoCase(Campo(e, plantilla::kNombre), "IDIOMA")) continue;
      std::string v = INI_strLeerString(strFicheroINI_, Campo(e, plantilla::kSeccion), Campo(e, plantilla::kClave), "");
      // A blank language falls back to the template's default whatever booValdef says, unlike the
      // text rows below.
      if (sys::Trim(v).empty()) v = Campo(e, plantilla::kDefecto);
      strIdioma_ = sys::UCase(sys::Trim(v)) == "E" ? "E" : "C";
      break;
    }
    // Its boxes and file dialogs speak the same language as its captions.
    rf::SetPlatformLanguage(strIdioma_);
    const Textos& t = TextosDe(strIdioma_);
    setCaption(t.titulo);
    cmdAceptar->setCaption(t.aceptar);
    cmdCancelar->setCaption(t.cancelar);

    std::vector<std::string> impresoras;
    long top = kPrimeraFila;
    int tab = 0;
    int indice = 0;
    // The row list is rebuilt on each call, so the accept step sees only the rows of the current
    // template.
    filas_.clear();
    for (const EntradaPlantilla& e : colPlantillaForm) {
      const std::string& tipo = Campo(e, plantilla::kTipoEntrada);
      bool conFichero = tipo == "SFC";
      bool lista = tipo == "PRI";
      // Entries of other kinds get no row and use up no index, which keeps the row numbers
      // consecutive.
      if (tipo != "TXT" && !conFichero && !lista) continue;
      ++indice;
      auto* lbl = dynamic_cast<rf::Label*>(LoadElement("lblEntradaTexto", indice));
      rf::Control* entrada = LoadElement(lista ? "cboLista" : "txtEntradaParametro", indice);
      rf::CommandButton* cmd = conFichero ? dynamic_cast<rf::CommandButton*>(LoadElement("cmdEscogerFichero", indice)) : nullptr;
      if (!lbl || !entrada || (conFichero && !cmd)) throw std::runtime_error("No se puede cargar el control de la fila " + std::to_string(indice));

      lbl->setCaption(Campo(e, plantilla::kClave) + ":");
      // The tag ties the input to its parameter by name, the same name kept in filas_.
      entrada->setTag(Campo(e, plantilla::kNombre));
      lbl->setTop(top + 50);
      entrada->setTop(top);
      lbl->setTabIndex(tab);
      entrada->setTabIndex(tab + 1);
      lbl->setVisible(true);
      entrada->setVisible(true);
      if (cmd) {
        cmd->setTop(top);
        cmd->setTabIndex(tab + 2);
        cmd->setVisible(true);
        // The index is captured by value, since the local counter goes on changing and is gone by
        // the time the button is clicked.
        cmd->Click = [this, indice] { cmdEscogerFichero_Click(indice); };
      }

      std::string valor = INI_strLeerString(strFicheroINI_, Campo(e, plantilla::kSeccion), Campo(e, plantilla::kClave), "");
      if (lista) {
        auto* cbo = static_cast<rf::ComboBox*>(entrada);
        // The printers are listed when the first printer row needs them and reused by the later
        // rows.
        if (impresoras.empty())
          for (const auto& p : relva::print::Printers()) impresoras.push_back(p.DeviceName);
        for (const std::string& p : impresoras) cbo->AddItem(p);
        cbo->setText(valor);
      } else {
        // The template default replaces a blank stored value only when booValdef is set. A printer
        // row never gets it and shows the stored text as it is.
        if (booValdef && sys::Trim(valor).empty()) valor = Campo(e, plantilla::kDefecto);
        static_cast<rf::TextBox*>(entrada)->setText(valor);
      }
      filas_.push_back({Campo(e, plantilla::kNombre), indice, lista});
      top += kAltoFila;
      // A file row takes three tab positions (label, box, button) and the others two, so the next
      // row carries on without gaps.
      tab += conFichero ? 3 : 2;
    }

    long n = static_cast<long>(filas_.size());
    // Three rows give 500 * 3 + 700 = 2200, with the buttons at 750 and 1200. One row would give
    // 1200, so the minimum of 1650 applies and the buttons stand at 200 and 650.
    long alto = std::max(kAltoFila * n + 700, kAltoMinimo);
    setHeight(alto);
    cmdAceptar->setTop(alto - 1450);
    cmdCancelar->setTop(alto - 1000);
    cmdAceptar->setTabIndex(tab);
    cmdCancelar->setTabIndex(tab + 1);
    return true;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbOKCancel, "booCrearControles");
    return false;
  }
}

void frmCargarParametros::OnShown() {
  // The window's height counts its frame; the buttons and the rows must lie inside what is left.
  long necesario = cmdCancelar->Top() + cmdCancelar->Height();
  // The bottom of the last row: for three rows, 200 + 500 * 2 + 315 = 1515. Here the cancel button
  // reaches lower, to 1200 + 375 = 1575, and with the margin 1695 is needed.
  if (!filas_.empty()) necesario = std::max(necesario, kPrimeraFila + kAltoFila * static_cast<long>(filas_.size() - 1) + 315);
  necesario += kMargen;
  long falta = necesario - ScaleHeight();
  if (falta > 0) {
    // Growing the outer height by the shortfall leaves the frame's share unchanged; the form is
    // then centred again for its new size.
    setHeight(Height() + falta);
    CentreOnScreen();
  }
}

std::string frmCargarParametros::TextoFila(const Fila& f) const {
  // The lista flag must match the array the row was loaded from, as both arrays share the same
  // numbering.
  if (f.lista) return FindAs<rf::ComboBox>("cboLista", f.indice)->Text();
  return FindAs<rf::TextBox>("txtEntradaParametro", f.indice)->Text();
}

void frmCargarParametros::cmdAceptar_Click() {
  // Set first and taken back on each failing path, so it stays true only when all rows were
  // written.
  booAceptar = true;
  for (const Fila& f : filas_) {
    const EntradaPlantilla* e = colPlantillaForm.Item(f.nombre);
    if (!e) {
      booAceptar = false;
      return;
    }
    std::string valor = TextoFila(f);
    // Rows are written one by one, so values stored before a failing row remain in the INI even if
    // the user then cancels.
    sys::Result r = sys::WriteProfileString(strFicheroINI_, Campo(*e, plantilla::kSeccion), Campo(*e, plantilla::kClave), valor);
    if (!r) {
      // The window stays open: the user can correct the value or cancel.
      booAceptar = false;
      rf::MsgBox(r.description, rf::vbInformation, TextosDe(strIdioma_).titulo);
      return;
    }
  }
  Hide();
}

void frmCargarParametros::cmdCancelar_Click() {
  booAceptar = false;
  Hide();
}

void frmCargarParametros::cmdEscogerFichero_Click(int indice) {
  // Cleared so that a name left from an earlier choice cannot be taken for a new one.
  cdlSeleccionarFichero.FileName.clear();
  cdlSeleccionarFichero.Filter = "*.*";
  cdlSeleccionarFichero.DialogTitle = TextosDe(strIdioma_).elegir;
  if (!cdlSeleccionarFichero.ShowOpen()) return;
  if (cdlSeleccionarFichero.FileName.empty()) return;
  // Only the text box changes here; the INI gets the path when the dialog is accepted.
  if (auto* txt = FindAs<rf::TextBox>("txtEntradaParametro", indice)) txt->setText(cdlSeleccionarFichero.FileName);
}

}  // namespace kestro_printparams
