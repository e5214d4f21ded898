// Running the import (step 3) into a real write database through the test host: each declarant
// with its recipients all or nothing, the records in order with their ancestors, the marks, the
// replace choice, the skipped records and the listed texts; and the whole wizard driven through
// its four steps.
#include <gtest/gtest.h>

#include "banco.h"
#include "kelt_import/cls_gestor_mar_imp_pa.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "window_support.h"

using namespace prueba;
namespace rf = relva::forms;

namespace {

const std::string kD1 = "11111111H", kD2 = "22222222J", kD3 = "33333333P";

std::vector<std::string> TresDeclarantes() {
  return {Declarante(kD1, "EMPRESA UNO SA"),    Perceptor(kD1, "44444444A", "UNO A"),
          Perceptor(kD1, "55555555K", "UNO B"), Declarante(kD2, "EMPRESA DOS SL"),
          Perceptor(kD2, "66666666Q", "DOS A"), Perceptor(kD2, "77777777B", "DOS B"),
          Declarante(kD3, "EMPRESA TRES SL"),   Perceptor(kD3, "88888888Y", "TRES A")};
}

std::vector<std::string> Lista(kelt_import::F_IMPORTAR& w) {
  std::vector<std::string> l;
  for (int i = 0; i < w.lstErrores->ListCount(); ++i) l.push_back(w.lstErrores->List(i));
  return l;
}

}  // namespace

TEST(Importacion, CadaDeclaranteConSusPerceptoresTodoONada) {
  rf::ScriptedResponder cajas;
  Banco b;
  // The second declarant's first recipient cannot be stored.
  b.anfitrion->fallarPerceptores = {"66666666Q"};
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero(TresDeclarantes())));
  Banco::Procesar(*w);
  ASSERT_EQ(w->colDatosImp.Count(), 8u);
  w->RealizarImportacion();
  EXPECT_TRUE(cajas.calls().empty());

  EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM DECLARANTE"), 2);
  EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM DECLARANTE WHERE NIF = '" + kD2 + "'"), 0);
  EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD1 + "'"), 2);
  EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD3 + "'"), 1);
  EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD2 + "'"), 0);
  // Not even the person row the failed recipient stored first, nor its declarant's mark.
  EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM PERSONAS WHERE NIF IN ('66666666Q', '" + kD2 + "')"), 0);
  kelt_import::clsGestorMarImpPA marcas;
  EXPECT_TRUE(marcas.booMarcado(kD1, b.bd));
  EXPECT_FALSE(marcas.booMarcado(kD2, b.bd));
  EXPECT_TRUE(marcas.booMarcado(kD3, b.bd));

  // The host saw three groups; after the failure no further record of its group was handed on.
  std::vector<std::string> orden;
  for (const Llamada& l : b.anfitrion->llamadas) {
    if (l.miembro == "iniciar") orden.push_back("[");
    if (l.miembro == "finalizar") orden.push_back(l.confirmar ? "]" : "]x");
    if (l.miembro == "booImportar") orden.push_back(l.nif);
  }
  EXPECT_EQ(orden, (std::vector<std::string>{"[", kD1, "44444444A", "55555555K", "]", "[", kD2, "66666666Q", "]x", "[",
                                             kD3, "88888888Y", "]"}));
  const kelt_import::clsEntidad& dec = *b.gestor->colEntidades.Item("DECLARANTE");
  EXPECT_EQ(Lista(*w), (std::vector<std::string>{dec.strDescricion +
                                                     " n.º 2 de su lista: no se ha grabado, ni tampoco sus registros "
                                                     "dependientes; sus cambios se han deshecho.",
                                                 "Registros grabados: 5. Registros no grabados: 3."}));
  EXPECT_EQ(w->lngRegistrosGrabados(), 5);
  EXPECT_EQ(w->lngRegistrosNoGrabados(), 3);
  EXPECT_EQ(w->lbl[9]->Caption(), b.gestor->strMensaje("M_FINAL_IMPORTACION"));
  EXPECT_EQ(b.anfitrion->antesDeImportar, 1);
}

TEST(Importacion, LosRegistrosLleganEnOrdenConSusAntepasadosYElSiguiente) {
  rf::ScriptedResponder cajas;
  Banco b;
  // The host stores the record after the first recipient together with it.
  b.anfitrion->tratarSiguienteTras = "44444444A";
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero(TresDeclarantes())));
  Banco::Procesar(*w);
  w->RealizarImportacion();
  EXPECT_TRUE(cajas.calls().empty());
  std::vector<Llamada> imp;
  for (const Llamada& l : b.anfitrion->llamadas)
    if (l.miembro == "booImportar") imp.push_back(l);
  ASSERT_EQ(imp.size(), 7u);
  EXPECT_EQ(imp[0].entidadesDatos, std::vector<std::string>{"DECLARANTE"});
  EXPECT_EQ(imp[0].entidadSiguiente, "PERCEPTOR");
  EXPECT_EQ(imp[1].nif, "44444444A");
  EXPECT_EQ(imp[1].entidadesDatos, (std::vector<std::string>{"PERCEPTOR", "DECLARANTE"}));
  EXPECT_EQ(imp[1].nifDeclaranteDatos, kD1);
  // "55555555K" was skipped; the next one came with the flag clear.
  EXPECT_EQ(imp[2].nif, kD2);
  EXPECT_EQ(imp.back().nif, "88888888Y");
  EXPECT_EQ(imp.back().entidadSiguiente, "");
  // Nothing existed, so nothing is replaced.
  for (const Llamada& l : imp) {
    EXPECT_FALSE(l.reemplazar);
  }
}

TEST(Importacion, LosTextosDelAnfitrionSeListanHasta500) {
  rf::ScriptedResponder cajas;
  Banco b;
  b.anfitrion->erroresPorRegistro = 100;
  b.anfitrion->fallarPerceptores = {"55555555K"};
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero(TresDeclarantes())));
  Banco::Procesar(*w);
  w->RealizarImportacion();
  EXPECT_TRUE(cajas.calls().empty());
  std::vector<std::string> l = Lista(*w);
  // 7 records handed on, 100 texts each, also after the failed one; 500 listed, then the summary.
  ASSERT_EQ(l.size(), 501u);
  EXPECT_EQ(l[0], "Aviso 1.1");
  // The undone group is named as soon as it closes, between its texts and the next group's.
  EXPECT_EQ(l[300].rfind("Declarante n.º 1 ", 0), 0u) << l[300];
  EXPECT_EQ(l[301], "Aviso 4.1");
  EXPECT_EQ(l[499], "Aviso 5.99");
  EXPECT_EQ(l[500], "Registros grabados: 5. Registros no grabados: 3.");
  EXPECT_EQ(w->lstErrores->ListIndex(), 500);
}

TEST(Importacion, TrasUnPasoFallidoDeLaImportacionNoSeListanLosTextosDelAnfitrion) {
  rf::ScriptedResponder cajas;
  Banco b;
  b.anfitrion->erroresPorRegistro = 1;
  // The host throws while it stores the second declarant's first recipient (the fifth record).
  b.anfitrion->lanzarCon = {"66666666Q"};
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero(TresDeclarantes())));
  Banco::Procesar(*w);
  w->RealizarImportacion();
  // The failure is shown once, in the run's own box.
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Realizar Importación");
  EXPECT_EQ(cajas.calls()[0].prompt, "El anfitrión ha fallado.");
  // The host's texts up to the failure, none after it; the undone group and the summary still.
  const kelt_import::clsEntidad& dec = *b.gestor->colEntidades.Item("DECLARANTE");
  EXPECT_EQ(Lista(*w), (std::vector<std::string>{"Aviso 1.1", "Aviso 2.1", "Aviso 3.1", "Aviso 4.1",
                                                 dec.strDescricion +
                                                     " n.º 2 de su lista: no se ha grabado, ni tampoco sus registros "
                                                     "dependientes; sus cambios se han deshecho.",
                                                 "Registros grabados: 5. Registros no grabados: 3."}));
  // The run went on: the third declarant was stored.
  EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD3 + "'"), 1);
  EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM DECLARANTE WHERE NIF = '" + kD2 + "'"), 0);
}

TEST(Importacion, ElAsistenteDeCuatroPasos) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    rf::ScriptedResponder cajas;
    Banco b(idioma);
    // The first declarant is already in the program, with a recipient the file does not bring.
    ASSERT_TRUE(b.bd.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('" + kD1 +
                             "', 'EMPRESA UNO SA'), "
                             "('99999999R', 'ANTIGUO')"));
    ASSERT_TRUE(b.bd.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('" + kD1 + "', 2005)"));
    ASSERT_TRUE(b.bd.execute("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, NUM_PERCEPCION) VALUES ('" + kD1 +
                             "', '99999999R', 1)"));
    const std::string fichero = b.Escribir("datos.txt", Fichero(TresDeclarantes()));
    auto w = b.Asistente();
    w->txt[0]->setText(fichero);
    relva::test::Screenshot(*w, std::string("importacion-paso0-") + (b.gestor->strIdioma == "E" ? "eu" : "es"));
    EXPECT_EQ(w->intPaso, 0);
    EXPECT_FALSE(w->cmd[0]->Enabled());
    EXPECT_FALSE(w->cmd[3]->Visible());
    EXPECT_EQ(w->cboFormato->Text(), "Fichero con el formato de presentación del modelo 180");
    EXPECT_EQ(w->cboJuego->Text(), "ANSI");

    w->cmd[1]->Press();
    EXPECT_EQ(w->intPaso, 1);
    EXPECT_EQ(w->colDatosImp.Count(), 8u);
    EXPECT_TRUE(w->booExistentes);
    EXPECT_TRUE(w->cmd[3]->Visible());
    EXPECT_TRUE(w->cmd[4]->Visible());
    EXPECT_FALSE(w->cmd[0]->Enabled());
    EXPECT_EQ(b.gestor->strParametroIni("Fichero"), fichero);
    relva::test::Screenshot(*w, std::string("importacion-paso1-") + (b.gestor->strIdioma == "E" ? "eu" : "es"));

    w->cmd[1]->Press();
    EXPECT_EQ(w->intPaso, 2);
    EXPECT_TRUE(w->cmd[0]->Enabled());
    EXPECT_EQ(w->cmd[1]->Caption(), b.gestor->strMensaje("M_IMPORTAR"));
    EXPECT_TRUE(w->opt[0]->Enabled());
    EXPECT_EQ(w->lblFrase[3]->Caption(), *b.gestor->colEntidades.Item("DECLARANTE")->colFrases.Item(4));
    // Import without a choice: the step asks for one.
    w->cmd[1]->Press();
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].prompt, b.gestor->strMensaje("M_ERROR_SELECCION"));
    EXPECT_EQ(cajas.calls()[0].title, w->Caption());
    EXPECT_EQ(w->intPaso, 2);
    // Back to step 1 keeps its results; at step 2 again the choice is cleared.
    w->lblFrase[3]->Click();
    EXPECT_TRUE(w->opt[1]->Value());
    w->cmd[0]->Press();
    EXPECT_EQ(w->intPaso, 1);
    EXPECT_EQ(w->colDatosImp.Count(), 8u);
    w->cmd[1]->Press();
    EXPECT_FALSE(w->opt[1]->Value());
    w->lblFrase[3]->Click();
    relva::test::Screenshot(*w, std::string("importacion-paso2-") + (b.gestor->strIdioma == "E" ? "eu" : "es"));

    w->cmd[1]->Press();
    EXPECT_EQ(w->intPaso, 3);
    EXPECT_EQ(cajas.calls().size(), 1u);
    relva::test::Screenshot(*w, std::string("importacion-paso3-") + (b.gestor->strIdioma == "E" ? "eu" : "es"));
    // Replaced: the old recipient is gone, the file's are there.
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFPERC = '99999999R'"), 0);
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM PERCEPTOR"), 5);
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM DECLARANTE"), 3);
    EXPECT_EQ(b.Contar("SELECT COUNT(*) FROM MARCAS_IMPORTACION"), 3);
    for (const Llamada& l : b.anfitrion->llamadas) {
      if (l.miembro == "booImportar") {
        EXPECT_TRUE(l.reemplazar);
      }
    }
    // After the import the buttons stay as the step leaves them, and the window closes at once.
    EXPECT_FALSE(w->cmd[0]->Enabled());
    EXPECT_FALSE(w->cmd[1]->Enabled());
    EXPECT_TRUE(w->cmd[2]->Enabled());
    w->cmd[2]->Press();
    EXPECT_FALSE(w->booActivo.get());
    EXPECT_EQ(cajas.calls().size(), 1u);
  }
}
