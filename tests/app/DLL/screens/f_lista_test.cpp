#include "kelt_screens/f_lista.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/grid.h"
#include "relva/forms/msgbox.h"

namespace ks = kelt_screens;
using kelt_objects::Fila;
using kelt_objects::Filas;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;

namespace {

Filas Lista(std::initializer_list<std::array<const char*, 3>> filas) {
  Filas l;
  for (const auto& f : filas) {
    Fila r;
    r.Add(std::string(f[0]), "CODIGO");
    r.Add(std::string(f[1]), "DES_CAS");
    r.Add(std::string(f[2]), "DES_EUS");
    l.Add(std::move(r), "K_" + std::string(f[0]));
  }
  return l;
}

// The provinces of the authority and two more, in the code list's own order.
Filas Provincias() {
  return Lista({{"48", "Bizkaia", "Bizkaia"},
                {"1", "Araba/Álava", "Araba"},
                {"20", "Gipuzkoa", "Gipuzkoa"},
                {"9", "Burgos", "Burgos"},
                {"31", "Navarra", "Nafarroa"}});
}

struct Resultado {
  bool aceptado = false;
  std::string codigo = "x", descripcion = "x";
};

// Opens the picker through the screen manager; `usuario` acts on the open window.
Resultado Elegir(const Filas& lista, const std::string& idioma, std::function<void(ks::F_LISTA&)> usuario,
                 const std::string& titulo = "Provincia", std::int32_t ancho = 0, std::int32_t alto = 0,
                 bool ordenable = true, const std::string& op1 = {}, const std::string& op2 = {}) {
  ScriptedDialogs dialogos;
  dialogos.pushModal([&](relva::forms::Form& f) {
    auto* l = dynamic_cast<ks::F_LISTA*>(&f);
    ASSERT_NE(l, nullptr);
    usuario(*l);
  });
  ks::clsGestorPantallas g;
  Resultado r;
  r.aceptado = g.booDesplegarListaDescripciones(lista, idioma, r.codigo, r.descripcion, titulo, ancho, alto, ordenable,
                                                op1, op2);
  EXPECT_EQ(dialogos.modals(), std::vector<std::string>{"F_LISTA"});
  return r;
}

std::string Fila0(ks::F_LISTA& l, int fila) { return l.grdLista->TextMatrix(fila, 0); }

TEST(CodeListPicker, ShowsTheListInTheWindowsLanguageAndHandsBackTheAcceptedRow) {
  ScriptedResponder cajas;
  Resultado r = Elegir(Provincias(), "C", [](ks::F_LISTA& l) {
    EXPECT_EQ(l.Caption(), " Provincia");
    EXPECT_EQ(l.cmd0->Caption(), "&Aceptar");
    EXPECT_EQ(l.cmd1->Caption(), "&Cancelar");
    EXPECT_EQ(l.opt0->Caption(), "Ordenar por código");
    EXPECT_EQ(l.opt1->Caption(), "Ordenar por descripción");
    EXPECT_TRUE(l.opt0->Value());
    EXPECT_TRUE(l.opt0->Visible() && l.opt1->Visible());
    ASSERT_EQ(l.grdLista->Rows(), 5);  // no spare row after the list
    EXPECT_EQ(l.grdLista->FixedRows(), 0);
    EXPECT_EQ(l.grdLista->TextMatrix(0, 0), "48");  // the list's own order
    EXPECT_EQ(l.grdLista->TextMatrix(1, 1), "Araba/Álava");
    EXPECT_EQ(l.grdLista->ColWidth(0), 1000);
    EXPECT_EQ(l.grdLista->ColWidth(1), 3500);
    EXPECT_EQ(l.grdLista->ColAlignment(0), relva::forms::flexAlignCenterTop);
    EXPECT_EQ(l.grdLista->ColAlignment(1), relva::forms::flexAlignLeftTop);
    // The first row is the current one, selected whole.
    EXPECT_EQ(l.grdLista->Row(), 0);
    EXPECT_EQ(l.grdLista->Col(), 0);
    EXPECT_EQ(l.grdLista->ColSel(), 1);
    // The design size is the inside of the window, whatever its frame takes.
    EXPECT_EQ(l.ScaleWidth(), 5460);
    EXPECT_EQ(l.ScaleHeight(), 3540);
    EXPECT_EQ(l.cmd1->Left() + l.cmd1->Width(), 5340);  // the controls in their design places
    l.cmd0->Press();  // accepting without touching the grid
  });
  EXPECT_TRUE(r.aceptado);
  EXPECT_EQ(r.codigo, "48");
  EXPECT_EQ(r.descripcion, "Bizkaia");

  r = Elegir(Provincias(), "E", [](ks::F_LISTA& l) {
    EXPECT_EQ(l.cmd0->Caption(), "&Onartu");
    EXPECT_EQ(l.cmd1->Caption(), "&Utzi");
    EXPECT_EQ(l.opt0->Caption(), "Ordenatu kodearen arabera");
    EXPECT_EQ(l.opt1->Caption(), "Ordenatu deskripzioaren arabera");
    EXPECT_EQ(l.grdLista->TextMatrix(1, 1), "Araba");
    EXPECT_EQ(l.grdLista->TextMatrix(4, 1), "Nafarroa");
    // A click on a cell selects its whole row; a double click accepts that row.
    l.grdLista->setCol(1);
    l.grdLista->setRow(4);
    EXPECT_EQ(l.grdLista->Col(), 0);
    EXPECT_EQ(l.grdLista->ColSel(), 1);
    EXPECT_EQ(l.grdLista->RowSel(), 4);
    l.grdLista->DblClick();
  });
  EXPECT_TRUE(r.aceptado);
  EXPECT_EQ(r.codigo, "31");
  EXPECT_EQ(r.descripcion, "Nafarroa");

  // Any other language is Spanish; an empty title is the authority's.
  r = Elegir(Provincias(), "", [](ks::F_LISTA& l) {
    EXPECT_EQ(l.Caption(), " Oldaneko Deze Zavezuza");
    EXPECT_EQ(l.grdLista->TextMatrix(1, 1), "Araba/Álava");
    l.cmd1->Press();
  }, "");
  EXPECT_FALSE(r.aceptado);
  EXPECT_EQ(r.codigo, "");
  EXPECT_EQ(r.descripcion, "");
  // Closing it with its close box is no choice either.
  r = Elegir(Provincias(), "e", [](ks::F_LISTA& l) {
    EXPECT_EQ(l.cmd0->Caption(), "&Aceptar");
    l.Unload(relva::forms::vbFormControlMenu);
  });
  EXPECT_FALSE(r.aceptado);
  EXPECT_EQ(r.codigo, "");
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(CodeListPicker, SortsByCodeAsNumbersOrByDescriptionAndFindsWhatIsTyped) {
  Resultado r = Elegir(Provincias(), "C", [](ks::F_LISTA& l) {
    l.opt1->setValue(true);
    EXPECT_EQ(Fila0(l, 0), "1");   // Araba/Álava
    EXPECT_EQ(Fila0(l, 1), "48");  // Bizkaia
    EXPECT_EQ(Fila0(l, 4), "31");  // Navarra
    EXPECT_EQ(l.grdLista->Row(), 0);
    EXPECT_EQ(l.grdLista->ColSel(), 1);
    l.opt0->setValue(true);
    const char* codigos[] = {"1", "9", "20", "31", "48"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Fila0(l, i), codigos[i]);
    l.opt1->setValue(true);
    l.cmd0->Press();
  });
  EXPECT_EQ(r.codigo, "1");
  EXPECT_EQ(r.descripcion, "Araba/Álava");

  // Typing in the grid selects the first row whose code, or else description, begins so.
  auto teclear = [](ks::F_LISTA& l, const char* texto) {
    for (const char* c = texto; *c; ++c) {
      QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(*c)));
      QApplication::sendEvent(l.grdLista->View(), &k);
    }
  };
  r = Elegir(Provincias(), "C", [&](ks::F_LISTA& l) {
    teclear(l, "2");
    EXPECT_EQ(l.grdLista->Row(), 2);  // code 20
    EXPECT_EQ(l.grdLista->ColSel(), 1);
    l.cmd0->Press();
  });
  EXPECT_EQ(r.codigo, "20");
  r = Elegir(Provincias(), "C", [&](ks::F_LISTA& l) {
    teclear(l, "na");
    l.cmd0->Press();
  });
  EXPECT_EQ(r.codigo, "31");
  r = Elegir(Provincias(), "E", [&](ks::F_LISTA& l) {
    teclear(l, "bu");
    l.cmd0->Press();
  });
  EXPECT_EQ(r.descripcion, "Burgos");
}

TEST(CodeListPicker, DescriptionsSortInSpanishOrder) {
  // Accented letters beside their base letter, Ñ after N and before O, case ignored.
  Filas lista = Lista({{"1", "Zuazo", "Zuazo"},
                       {"2", "Ñandú", "Ñandú"},
                       {"3", "ávila", "Ávila"},
                       {"4", "Ocaña", "Ocaña"},
                       {"5", "Nuñez", "Nuñez"},
                       {"6", "Abad", "Abad"},
                       {"7", "Écija", "Écija"},
                       {"8", "Ezcaray", "Ezcaray"}});
  Elegir(lista, "C", [](ks::F_LISTA& l) {
    l.opt1->setValue(true);
    std::vector<std::string> orden;
    for (int i = 0; i < 8; ++i) orden.push_back(l.grdLista->TextMatrix(i, 1));
    EXPECT_EQ(orden, (std::vector<std::string>{"Abad", "ávila", "Écija", "Ezcaray", "Nuñez", "Ñandú", "Ocaña",
                                                "Zuazo"}));
    l.cmd1->Press();
  });
}

TEST(CodeListPicker, OptionsSizesEmptyListsAndWideDescriptions) {
  ScriptedResponder cajas;
  // Blank option captions take the language's own; given ones stand as they are; hidden options.
  Elegir(Provincias(), "C", [](ks::F_LISTA& l) {
    EXPECT_EQ(l.opt0->Caption(), "Ordenar por código");
    EXPECT_EQ(l.opt1->Caption(), "Por nombre");
    EXPECT_FALSE(l.opt0->Visible());
    EXPECT_FALSE(l.opt1->Visible());
  }, "Provincia", 0, 0, false, "   ", "Por nombre");

  // A width of 8000: the grid and the buttons follow; the height stays the design's.
  Elegir(Provincias(), "C", [](ks::F_LISTA& l) {
    EXPECT_EQ(l.Width(), 8000);  // as given, frame included
    EXPECT_EQ(l.ScaleHeight(), 3540);
    EXPECT_EQ(l.grdLista->Width(), 5265 + 8000 - 5460);
    EXPECT_EQ(l.cmd0->Left(), 2970 + 8000 - 5460);
    EXPECT_EQ(l.cmd1->Left(), 4185 + 8000 - 5460);
    EXPECT_EQ(l.opt0->Left(), 120);
    EXPECT_EQ(l.grdLista->Height(), 2805);
  }, "Provincia", 8000, 0);

  // An empty list: one blank row, nothing to accept.
  Filas vacia;
  Resultado r = Elegir(vacia, "C", [](ks::F_LISTA& l) {
    EXPECT_EQ(l.grdLista->Rows(), 1);
    EXPECT_EQ(l.grdLista->TextMatrix(0, 0), "");
    EXPECT_FALSE(l.cmd0->Enabled());
    EXPECT_FALSE(l.grdLista->Enabled());
    l.cmd0->Press();  // disabled: nothing happens
    EXPECT_TRUE(l.Visible());
  });
  EXPECT_FALSE(r.aceptado);

  // A description wider than 3500 twips widens its column to its width in capitals.
  std::string larga = "Comunidad foral con un nombre de provincia muy largo";
  Elegir(Lista({{"1", larga.c_str(), "x"}, {"2", "Corta", "y"}}), "C", [&](ks::F_LISTA& l) {
    long ancho = l.picImagen->TextWidth(relva::sys::UCase(larga));
    EXPECT_GT(ancho, 3500);
    EXPECT_EQ(l.grdLista->ColWidth(1), ancho);
    EXPECT_EQ(l.grdLista->ColWidth(0), 1000);
  });
  EXPECT_TRUE(cajas.calls().empty());
}

}  // namespace
