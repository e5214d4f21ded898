#pragma once

// What the tests of the three documents share: driving their windows and dialogs as a user does,
// texts of numbered lines, and the printed PDFs read back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dovanic/documentos.h"
#include "entorno.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"

namespace prueba {

// The next modal window is a W: `accion` acts on it as the user (it fails the test otherwise).
template <class W>
void Modal(relva::forms::ScriptedDialogs& d, std::function<void(W&)> accion) {
  d.pushModal([accion](relva::forms::Form& w) {
    W* v = dynamic_cast<W*>(&w);
    ASSERT_NE(v, nullptr) << "the window shown is " << w.Name();
    accion(*v);
  });
}

// The declarant the tests' documents name: ARANA ETXEBERRIA JON, 12345678Z, of Vitoria-Gasteiz.
void Declarante(dovanic::clsDocumentoBase& d);

// A header dialog W opened for the document, with `accion` run while it is shown; its booAceptar.
template <class W, class D>
bool AbrirCabecera(relva::forms::ScriptedDialogs& dialogos, D& d, bool alta, std::function<void(W&)> accion,
                   const std::string& idioma = "C") {
  W f;
  f.strIdioma = idioma;
  f.booAlta = alta;
  f.strModelo = "180";
  f.PasarClase(&d);
  Modal<W>(dialogos, std::move(accion));
  f.Show(relva::forms::vbModal);
  return f.booAceptar;
}

// The tax concept the main program hands every document: its message "PAN" 65 in the language
// ("E" Basque, else Spanish), read from the installed definitions database.
std::string ConceptoDelPrograma(const std::string& idioma);

// A text of `n` lines, each a paragraph of its own ending in CR LF: "<prefix> 01 ...", shorter
// than the narrowest listing (95 characters), so that each prints as one line.
std::string Lineas(const std::string& prefijo, int n);
// The line `i` (from 1) of such a text, as printed.
std::string Linea(const std::string& prefijo, int i);

// The print options accepted with the place, the date typed as digits and the copies.
void Opciones(relva::forms::ScriptedDialogs& d, const std::string& lugar, const std::string& fecha, int copias = 1);
// The free-text dialog: its text replaced by `texto` and accepted.
void TextoLibre(relva::forms::ScriptedDialogs& d, const std::string& texto);

// The whole text of a PDF, page by page (pdftotext -layout), blank runs made one blank.
std::vector<std::string> PaginasPdf(const std::string& pdf);
// The text of one page with its blank runs made one blank, as one string.
std::string Plano(const std::vector<std::string>& lineas);
// The words printed in a field of the layout on a page (from 1): the field at x, y twips, `ancho`
// characters of the layout's font wide, joined by blanks.
std::string TextoCampo(const std::string& pdf, int pagina, long x, long y, int ancho);
// With RELVA_MUESTRAS_DIR set, keeps a copy of the printed PDF there as <nombre>.pdf (the docs
// script renders them); nothing otherwise.
void Muestra(const std::string& pdf, const std::string& nombre);

}  // namespace prueba
