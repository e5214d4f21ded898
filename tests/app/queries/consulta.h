#pragma once

// The query window of a test's program folder, opened as the main window opens it, and what the
// tests read of its result.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entorno.h"
#include "relva/forms/controls.h"
#include "relva/forms/modelview.h"
#include "relva/forms/msgbox.h"
#include "relva_queries/f_consulta_per.h"
#include "relva_textbox/ctl_textbox.h"
#include "window_support.h"

namespace prueba {

class Consulta : public ::testing::Test {
 protected:
  Entorno e;
  std::unique_ptr<relva::F_CONSULTA_PER> v;

  // Opens the window in the language; no box may come up on the way.
  void Abrir(const std::string& idioma = "C", bool desarrollo = false) {
    relva::forms::ScriptedResponder cajas;
    v = std::make_unique<relva::F_CONSULTA_PER>();
    v->strIdioma = idioma;
    v->booDesarrollo = desarrollo;
    v->strBDLectura = e.Lectura();
    v->strBDEscritura = e.Escritura();
    v->Show(relva::forms::vbModeless);
    relva::test::ProcessEvents();
    ASSERT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
  void TearDown() override {
    if (v && v->Loaded()) v->Unload();
    v.reset();
  }
  void Declarante(const std::string& nif) {
    const auto& nifs = v->colNifDeclarantes();
    for (std::size_t i = 1; i <= nifs.Count(); ++i)
      if (*nifs.Item(i) == nif) {
        v->Cbo[0]->setListIndex(static_cast<int>(i) - 1);
        return;
      }
    ADD_FAILURE() << "no declarant " << nif;
  }
  // Runs the search; no box may come up.
  void Buscar() {
    relva::forms::ScriptedResponder cajas;
    v->cmd_Click(0);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  }
  relva::forms::ModelListView& Lista() { return *v->Lis[0]; }
  // The texts of one list column, top to bottom.
  std::vector<std::string> Columna(int c) {
    std::vector<std::string> r;
    for (int i = 1; i <= Lista().Count(); ++i) r.push_back(Lista().Text(i, c));
    return r;
  }
  std::string Estado() { return v->lblEstado[0]->Caption(); }
};

}  // namespace prueba
