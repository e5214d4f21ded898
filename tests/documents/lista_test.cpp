// The list of saved documents: listed, filtered by NIF, sorted, printed and chosen.

#include <gtest/gtest.h>

#include "dovanic/f_lista.h"
#include "entorno.h"
#include "kelt_screens/cls_controlador_grid.h"
#include "pdf.h"
#include "relva/forms/dialogs.h"
#include "relva/print/printer.h"
#include "window_support.h"

using namespace dovanic;
using relva::forms::Form;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;
namespace t = relva::test;

namespace {

// Stands in for the form that opens the list: F_LISTA reports the choice through lngSecuencia and
// numero keeps it. The starting value -1 matches no SECUENCIA inserted below, so a numero still at
// -1 means that no choice was handed over.
struct Origen : IOrigenLista {
  std::int32_t numero = -1;
  void lngSecuencia(std::int32_t n) override { numero = n; }
};

// Each test gets a fresh environment, scripted dialogs, recorded message boxes and an opener. The
// environment is declared first and so destroyed last, after the dialogs and boxes that are used
// on top of it.
class Lista : public testing::Test {
 protected:
  void SetUp() override {
    // The names put accented letters and Ñ where plain byte order would misplace them. ZUBIA GORRI
    // has two requirements, 1 and 3, which gives the sorts a tie and the NIF filter more than one
    // row. No rectification is inserted, and the empty-list test depends on that.
    e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZUBIA GORRI ANE'), "
           "('87654321X', 'ÑAÑEZ ARANA MIKEL'), ('11111111H', 'NUÑEZ PEREZ ITZIAR'), "
           "('22222222J', 'ÁLVAREZ LASA JON'), ('33333333P', 'OCHOA MENDI UNAI')",
           "INSERT INTO REQUERIMIENTO (SECUENCIA, NIF_CONTRIBUYENTE, NUM_REQ, EJERCICIO, PERIODO, CONCEPTO) VALUES "
           "(1, '12345678Z', 'R-001', 2005, '10', 'MODELO 180'), (2, '87654321X', 'R-002', 2005, '10', 'MODELO 180'), "
           "(3, '12345678Z', 'R-003', 2004, '21', 'MODELO 180'), (4, '11111111H', 'R-004', 2005, '10', 'MODELO 180'), "
           "(5, '22222222J', 'R-005', 2005, '10', 'MODELO 180'), (6, '33333333P', 'R-006', 2005, '10', 'MODELO 180')",
           "INSERT INTO RECURSO (SECUENCIA, NIF_RECURRENTE, NUM_LIQUIDACION, EJERCICIO, PERIODO) VALUES "
           "(9, '87654321X', 'L-2005-77', 2005, '10')"});
  }
  // Opens the list of a kind and runs `accion` while it is shown.
  void Abrir(TipoDocumento tipo, const std::string& idioma, const std::string& nif,
             const std::function<void(F_LISTA&)>& accion) {
    // The form is local, so no sort order or selection passes from one call to the next; only
    // origen outlives it.
    F_LISTA f;
    f.strIdioma = idioma;
    f.booRequerimiento = tipo == TipoDocumento::Requerimiento;
    f.booRectificacion = tipo == TipoDocumento::Rectificacion;
    f.booRecurso = tipo == TipoDocumento::Recurso;
    f.strNif = nif;
    f.frmOrigen = &origen;
    // The script has to be queued before Show, because a modal Show returns only when the form is
    // done. The cast is to a reference, so a form of another class would throw std::bad_cast
    // instead of giving a null pointer.
    dialogos.pushModal([&](Form& w) { accion(dynamic_cast<F_LISTA&>(w)); });
    f.Show(relva::forms::vbModal);
  }
  // Starts at row 1 to leave out the headings. A list without documents still has one blank row,
  // so the result is then one empty string and not an empty vector.
  static std::vector<std::string> Columna(F_LISTA& f, int c) {
    std::vector<std::string> v;
    for (int r = 1; r < f.grdLista->Rows(); ++r) v.push_back(f.grdLista->TextMatrix(r, c));
    return v;
  }
  // Reads hidden columns too, since hiding one only sets its width to 0. That is why the expected
  // rows hold both the Spanish and the Basque period.
  static std::vector<std::string> Fila(F_LISTA& f, int r) {
    std::vector<std::string> v;
    for (int c = 0; c < f.grdLista->Cols(); ++c) v.push_back(f.grdLista->TextMatrix(r, c));
    return v;
  }
  prueba::Entorno e;
  ScriptedDialogs dialogos;
  ScriptedResponder cajas;
  Origen origen;
};

using V = std::vector<std::string>;

TEST_F(Lista, EveryReplySortedByNameInSpanishOrderThenByNIFKeepingTheChoice) {
  // The width of the appeal list is taken first, as the base for the comparison below: the reply
  // list must be exactly 1500 wider.
  long anchoRecursos = 0;
  Abrir(TipoDocumento::Recurso, "C", "", [&](F_LISTA& f) { anchoRecursos = f.Width(); });
  Abrir(TipoDocumento::Requerimiento, "C", "", [&](F_LISTA& f) {
    EXPECT_EQ(f.Caption(), "Documentos guardados");
    EXPECT_EQ(f.cmd[1]->Caption(), "&Ordenar por NIF");
    EXPECT_EQ(Fila(f, 0), (V{"NIF", "Apellidos y nombre o razón social", "Nº requerimiento", "Ejercicio", "Período",
                             "Período (euskera)", "Nº documento", "Concepto impositivo"}));
    // Á beside A, Ñ after N and before O.
    EXPECT_EQ(Columna(f, 1), (V{"ÁLVAREZ LASA JON", "NUÑEZ PEREZ ITZIAR", "ÑAÑEZ ARANA MIKEL", "OCHOA MENDI UNAI",
                                "ZUBIA GORRI ANE", "ZUBIA GORRI ANE"}));
    // Period code '10' was stored, and the row shows it described in both languages. Column 6
    // holds the SECUENCIA, here 4, and the checks below use it to recognise the document wherever
    // the sort puts it.
    EXPECT_EQ(Fila(f, 2), (V{"11111111H", "NUÑEZ PEREZ ITZIAR", "R-004", "2005", "Anual", "Urtekoa", "4",
                             "MODELO 180"}));
    EXPECT_GT(f.grdLista->ColWidth(4), 0);
    EXPECT_EQ(f.grdLista->ColWidth(5), 0) << "the Basque period is hidden in Spanish";
    EXPECT_GT(f.grdLista->ColWidth(6), 0) << "the reply list shows the document's number";
    EXPECT_EQ(f.grdLista->ColWidth(7), 0);
    EXPECT_EQ(f.Width(), anchoRecursos + 1500);
    t::Screenshot(f, "lista-requerimientos-es");
    // The fourth document chosen, then the sort by NIF: it stays chosen.
    f.Controlador().SeleccionarFilaGrid(*f.grdLista, 2);
    // This button switches between the two orders. Its caption names the order the next press will
    // give, while strCampoOrden names the current one, so the two always differ here.
    f.cmd[1]->Press();
    EXPECT_EQ(f.strCampoOrden(), "NIF");
    EXPECT_EQ(f.cmd[1]->Caption(), "&Ordenar por nombre");
    EXPECT_EQ(Columna(f, 0), (V{"11111111H", "12345678Z", "12345678Z", "22222222J", "33333333P", "87654321X"}));
    // Document 4 was in row 2 by name and is in row 1 by NIF, as 11111111H is the lowest. The
    // selection therefore follows the document and not the row number.
    EXPECT_EQ(f.Controlador().lngFilaSeleccionada(), 1);
    EXPECT_EQ(f.grdLista->TextMatrix(f.Controlador().lngFilaSeleccionada(), 6), "4");
    // Sorting again: by name, the first caption, the same document.
    f.cmd[1]->Press();
    EXPECT_EQ(f.strCampoOrden(), "NOMBRE");
    EXPECT_EQ(f.cmd[1]->Caption(), "&Ordenar por NIF");
    EXPECT_EQ(f.grdLista->TextMatrix(f.Controlador().lngFilaSeleccionada(), 6), "4");
    // Choosing it hands its number to the opener and closes the list.
    f.cmd[2]->Press();
    EXPECT_FALSE(f.Visible());
  });
  // Checked after Abrir has returned: the form is gone by then, but origen belongs to the fixture
  // and still holds the number.
  EXPECT_EQ(origen.numero, 4);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Lista, TheNIFFiltersAsAValueOfTheQuery) {
  // The blanks around the NIF must not stop it from matching. Both documents share name and NIF,
  // so neither sort key separates them, and they are expected as 1 and then 3.
  Abrir(TipoDocumento::Requerimiento, "C", " 12345678Z ", [&](F_LISTA& f) {
    EXPECT_EQ(Columna(f, 6), (V{"1", "3"}));
    EXPECT_EQ(f.grdLista->TextMatrix(2, 4), "Primer trimestre");
    // A double click chooses as Modificar does.
    f.Controlador().SeleccionarFilaGrid(*f.grdLista, 2);
    f.grdLista->DblClick();
  });
  EXPECT_EQ(origen.numero, 3);
  // Cleared so that the second half can show that leaving with no choice writes nothing; otherwise
  // the 3 from the double click would remain.
  origen.numero = -1;
  // Pasted into the query text, this would make the condition true for every row and list all six
  // documents. Bound as a value, it is compared with the NIF as a whole and matches none.
  Abrir(TipoDocumento::Requerimiento, "C", "x' OR '1'='1", [&](F_LISTA& f) {
    EXPECT_EQ(f.Controlador().lngFilas(), 0) << "the text is a value, never part of the query";
    f.cmd[3]->Press();
  });
  EXPECT_EQ(origen.numero, -1);
}

TEST_F(Lista, AKindWithoutDocumentsOffersOnlyLeaving) {
  origen.numero = 7;  // an earlier choice of the same opener
  Abrir(TipoDocumento::Rectificacion, "E", "", [&](F_LISTA& f) {
    EXPECT_EQ(f.Caption(), "Gordetako agiriak");
    EXPECT_EQ(f.grdLista->Rows(), 2) << "the headings and one blank row";
    EXPECT_EQ(f.grdLista->TextMatrix(1, 1), "");
    for (int i : {0, 1, 2}) EXPECT_FALSE(f.cmd[i]->Enabled()) << i;
    EXPECT_TRUE(f.cmd[3]->Enabled());
    // The one blank row is no document, so a double click on it must neither close the form nor
    // call the opener.
    f.grdLista->DblClick();
    EXPECT_TRUE(f.Visible());
    t::Screenshot(f, "lista-rectificaciones-eu");
    f.cmd[3]->Press();
  });
  EXPECT_EQ(origen.numero, 7) << "leaving without a choice writes nothing";
}

TEST_F(Lista, TheBasqueListShowsTheBasquePeriod) {
  Abrir(TipoDocumento::Recurso, "E", "", [&](F_LISTA& f) {
    EXPECT_EQ(f.cmd[1]->Caption(), "IFZren arabera &ordenatu");
    EXPECT_EQ(f.cmd[2]->Caption(), "&Aldatu");
    EXPECT_EQ(Fila(f, 0)[2], "Likidazio/espediente zk.");
    // The appeal was inserted without a concept, so the last column is empty. Both periods are
    // filled in, and only the widths checked next decide which one is seen.
    EXPECT_EQ(Fila(f, 1), (V{"87654321X", "ÑAÑEZ ARANA MIKEL", "L-2005-77", "2005", "Anual", "Urtekoa", "9", ""}));
    EXPECT_EQ(f.grdLista->ColWidth(4), 0);
    EXPECT_GT(f.grdLista->ColWidth(5), 0);
    EXPECT_EQ(f.grdLista->ColWidth(6), 0) << "only the reply list shows the document's number";
    t::Screenshot(f, "lista-recursos-eu");
  });
  // These two openings check nothing themselves; they only take the screenshots for the remaining
  // kind and language pairs.
  Abrir(TipoDocumento::Recurso, "C", "", [&](F_LISTA& f) { t::Screenshot(f, "lista-recursos-es"); });
  Abrir(TipoDocumento::Requerimiento, "E", "", [&](F_LISTA& f) { t::Screenshot(f, "lista-requerimientos-eu"); });
}

TEST_F(Lista, PrintingListsEveryDocumentWithTheVisibleColumns) {
  // The PDF printer has to be current before the print button is pressed, so that the output
  // becomes a file that e.Pdfs() can find.
  relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName);
  Abrir(TipoDocumento::Requerimiento, "C", "", [&](F_LISTA& f) {
    // One row is selected on purpose: the print must still list all six documents, not just the
    // chosen one.
    f.Controlador().SeleccionarFilaGrid(*f.grdLista, 3);
    f.cmd[0]->Press();
  });
  auto pdfs = e.Pdfs();
  ASSERT_EQ(pdfs.size(), 1u) << prueba::Cajas(cajas);
  std::string texto;
  for (const std::string& l : prueba_pdf::Lineas(pdfs[0], 1)) texto += l + "\n";
  EXPECT_NE(texto.find("CONTESTACIONES A REQUERIMIENTOS"), std::string::npos) << texto;
  EXPECT_NE(texto.find("NÚMERO DE CONTESTACIONES: 6"), std::string::npos) << texto;
  for (const char* nombre : {"ÁLVAREZ LASA JON", "NUÑEZ PEREZ ITZIAR", "ÑAÑEZ ARANA MIKEL", "OCHOA MENDI UNAI"})
    EXPECT_NE(texto.find(nombre), std::string::npos) << nombre;
  EXPECT_NE(texto.find(" 6. 12345678Z ZUBIA GORRI ANE"), std::string::npos) << "six numbered lines\n" << texto;
  EXPECT_EQ(texto.find(" 7. "), std::string::npos);
  EXPECT_EQ(texto.find("Urtekoa"), std::string::npos) << "a hidden column is not printed";
  // Every reply has this concept stored, so its absence from the page can only come from column 7
  // being hidden.
  EXPECT_EQ(texto.find("MODELO 180"), std::string::npos);
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

}  // namespace
