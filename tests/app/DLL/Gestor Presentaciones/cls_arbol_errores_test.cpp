/*
 * Checks a model that keeps error groups flat in one keyed collection, each group holding its own
 * error items and the keys of its child groups. Groups must go in first, since errors are added by
 * group key and, below the item limit, a missing group is refused with a message box. Counting and
 * pruning then follow the child keys through that shared collection. The tests put up a
 * ScriptedResponder before anything else, so the boxes raised are recorded and can be checked.
 */
#include "kelt_filing/cls_arbol_errores.h"

#include <gtest/gtest.h>

#include "kelt_filing/cls_ges_msg.h"
#include "relva/forms/msgbox.h"

using namespace kelt_filing;
using relva::forms::ScriptedResponder;

namespace {
// Pruning looks up these three texts, and each one missing from the table raises its own box, so
// tests that expect no box, or an exact number of them, need the table filled.
void FillMessages(clsGesMSG& m) {
  m.AgregarMensaje("M_CANCELAR", "Cancelar", "Utzi");
  m.AgregarMensaje("M_GENERANDO_INFORME", "Generando", "Sortzen");
  m.AgregarMensaje("M_ESPERE", "Espere", "Itxaron");
}
}  // namespace

TEST(clsArbolErrores, LimitOfErrorItems) {
  ScriptedResponder boxes;
  clsArbolErrores a;
  a.AgregarGrupo("Declarante: X", "d1", "", true, "INFORMATIVO");
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(a.booAgregarError("D1", "e", "", ""));
  EXPECT_FALSE(a.booDemasiadosErrores());
  // The 501st item is not stored, yet the call returns True: the group's items and the counter
  // stay at 500, and only the flag shows that the limit was passed.
  EXPECT_TRUE(a.booAgregarError("D1", "501", "", ""));
  EXPECT_TRUE(a.booDemasiadosErrores());
  EXPECT_EQ(a.lngNumErrores(), 500);
  EXPECT_EQ((*a.colErrores().Item("D1"))->colErrores().Count(), 500u);
  // Over the limit even a missing group gives True without a box.
  EXPECT_TRUE(a.booAgregarError("NADA", "x", "", ""));
  EXPECT_TRUE(boxes.calls().empty());

  // Starting over clears the groups, the counter and the flag, while the limit still reads 500.
  a.Inicializar();
  EXPECT_EQ(a.lngNumErrores(), 0);
  EXPECT_FALSE(a.booDemasiadosErrores());
  EXPECT_EQ(a.colErrores().Count(), 0u);
  EXPECT_EQ(a.lngNumeroMaximoErrores(), 500);
}

TEST(clsArbolErrores, GroupKeysAndParents) {
  ScriptedResponder boxes;
  clsArbolErrores a;
  // The key is stored trimmed and upper-cased, so ' k_1 ' and 'K_1' are duplicates: the first
  // group stays and the second is dropped with a box.
  a.AgregarGrupo("Uno", " k_1 ", "", false, "GRUPO");
  a.AgregarGrupo("Otro", "K_1", "", false, "GRUPO");
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt, "Ya existe un grupo de errores con la clave 'K_1'");
  EXPECT_EQ(boxes.calls()[0].buttons, relva::forms::vbOKOnly);
  EXPECT_EQ((*a.colErrores().Item("K_1"))->strDescripcion(), "Uno");
  // The box names the key as trimmed and upper-cased, whatever the caller's text held.
  std::string texto = "Tercero";
  a.AgregarGrupo(texto, "  k_1 ", "", false, "GRUPO");
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[1].prompt, "Ya existe un grupo de errores con la clave 'K_1'");
  EXPECT_EQ(texto, "Tercero");
  EXPECT_EQ((*a.colErrores().Item("K_1"))->strDescripcion(), "Uno");
  boxes.clear();

  a.AgregarGrupo("Huerfano", "K_2", "nadie", false, "ERROR");
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt, "No se encuentra el grupo padre 'NADIE'.");
  EXPECT_EQ(boxes.calls()[0].buttons, relva::forms::vbInformation);
  // A missing parent is reported but does not stop the add, so the group still enters the
  // collection.
  EXPECT_TRUE(a.colErrores().Exists("K_2"));

  a.AgregarGrupo("Hijo", "K_3", "k_1", false, "INFORMATIVO");
  EXPECT_TRUE((*a.colErrores().Item("K_1"))->colHijos().Exists("K_3"));

  boxes.clear();
  EXPECT_TRUE(a.booAgregarError("k_1", "found by other case", "", ""));
  // Adding an error folds the case of the key but does not trim it, unlike AgregarGrupo, so the
  // leading blank makes the lookup fail.
  EXPECT_FALSE(a.booAgregarError(" K_1", "not found with blanks", "", ""));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].prompt, "No existe el grupo de errores ' K_1'");
  EXPECT_EQ(a.lngNumErrores(), 1);
}

TEST(clsArbolErrores, ItemsAreTrimmedAndCompleted) {
  ScriptedResponder boxes;
  clsArbolErrores a;
  a.AgregarGrupo("G", "G", "", true, "GRUPO");
  relva::sys::Collection<ElementoErrorArbol> lista;
  ElementoErrorArbol corto;
  corto.Add(std::string("  solo descripcion "));
  lista.Add(std::move(corto));
  lista.Add(CrearElementoErrorArbol(" d ", " NIF ", " 123 "));
  a.AgregarColeccionErrores("G", lista);
  // The caller's own list is changed: the element that held one text now has three, the added ones
  // empty, so later code can read positions 2 and 3.
  EXPECT_EQ(lista.Item(1)->Count(), 3u);  // completed in place
  auto& items = (*a.colErrores().Item("G"))->colErrores();
  ASSERT_EQ(items.Count(), 2u);
  EXPECT_EQ(*items.Item(1)->Item(1), "solo descripcion");
  EXPECT_EQ(*items.Item(1)->Item(2), "");
  EXPECT_EQ(*items.Item(2)->Item(2), "NIF");
  EXPECT_EQ(*items.Item(2)->Item(3), "123");

  // Stops at the first group that does not exist.
  a.AgregarColeccionErrores("NO", lista);
  // The list holds two items but only one box comes up, because the first failed add ends the
  // loop.
  EXPECT_EQ(boxes.calls().size(), 1u);
}

TEST(clsGrupoErrores, ImagesCountsAndChildren) {
  ScriptedResponder boxes;
  clsGrupoErrores g;
  const std::pair<const char*, int> tipos[] = {{"ERROR", 1}, {" grupo ", 2}, {"Informativo", 3}, {"OTRO", 0}, {"", 0}};
  for (auto [t, i] : tipos) {
    // The type is matched trimmed and without regard to case; an unknown or empty type gives image
    // 0.
    g.strTipoGrupo(t);
    EXPECT_EQ(g.intImagen(), i) << t;
  }

  clsArbolErrores a;
  a.AgregarGrupo("R", "R", "", true, "INFORMATIVO");
  a.AgregarGrupo("C", "C", "R", true, "GRUPO");
  a.AgregarGrupo("N", "N", "C", true, "GRUPO");
  a.booAgregarError("R", "1", "", "");
  a.booAgregarError("C", "2", "", "");
  a.booAgregarError("N", "3", "", "");
  a.booAgregarError("N", "4", "", "");
  // The count takes in the whole branch: 1 item in R, 1 in C and 2 in N make 4, and from C down 3.
  EXPECT_EQ((*a.colErrores().Item("R"))->lngNumeroErrores(a.colErrores()), 4);
  EXPECT_EQ((*a.colErrores().Item("C"))->lngNumeroErrores(a.colErrores()), 3);

  (*a.colErrores().Item("C"))->colHijos().Add("FALTA", "FALTA");
  // One child key without a group makes the whole count 0 rather than a partial sum, even though
  // the broken link sits one level below R.
  EXPECT_EQ((*a.colErrores().Item("R"))->lngNumeroErrores(a.colErrores()), 0);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "lngNumeroErrores");

  (*a.colErrores().Item("C"))->EliminarHijo(" falta ");
  // The child key is trimmed and upper-cased before removal; removing it a second time raises a
  // box.
  EXPECT_FALSE((*a.colErrores().Item("C"))->colHijos().Exists("FALTA"));
  (*a.colErrores().Item("C"))->EliminarHijo("FALTA");
  ASSERT_EQ(boxes.calls().size(), 2u);
  EXPECT_EQ(boxes.calls()[1].title, "Eliminar Hijo");
}

TEST(clsArbolErrores, PruningRemovesWholeEmptyBranches) {
  ScriptedResponder boxes;
  clsGesMSG m;
  FillMessages(m);
  clsArbolErrores a;
  a.AgregarGrupo("Root", "R", "", true, "INFORMATIVO");
  a.AgregarGrupo("Child", "C", "R", true, "GRUPO");
  a.AgregarGrupo("Grandchild", "G", "C", true, "GRUPO");
  a.AgregarGrupo("Keep", "K", "", true, "INFORMATIVO");
  a.AgregarGrupo("Sub", "S", "K", true, "GRUPO");
  a.AgregarGrupo("Empty root", "E", "", true, "INFORMATIVO");
  a.booAgregarError("R", "root error", "", "");
  a.booAgregarError("S", "deep error", "", "");
  // G has no errors and goes, which leaves C without errors or children, so C goes too. K has no
  // errors of its own but stays because its child S has one.
  a.EliminarNodosVacios(&m);
  EXPECT_TRUE(boxes.calls().empty());
  std::vector<std::string> left;
  for (const auto& g : a.colErrores()) left.push_back(g->strClave());
  EXPECT_EQ(left, (std::vector<std::string>{"R", "K", "S"}));
  EXPECT_TRUE((*a.colErrores().Item("R"))->colHijos().Empty());
  EXPECT_TRUE((*a.colErrores().Item("K"))->colHijos().Exists("S"));
}

TEST(clsArbolErrores, PruningAllEmptyAndMissingParent) {
  ScriptedResponder boxes;
  clsGesMSG m;
  FillMessages(m);
  clsArbolErrores a;
  a.AgregarGrupo("A", "A", "", true, "GRUPO");
  a.AgregarGrupo("B", "B", "A", true, "GRUPO");
  a.EliminarNodosVacios(&m);
  EXPECT_EQ(a.colErrores().Count(), 0u);

  clsArbolErrores o;
  o.AgregarGrupo("Orphan", "O", "MISSING", true, "GRUPO");
  o.AgregarGrupo("Parent", "P", "", true, "GRUPO");
  o.AgregarGrupo("Child", "C", "P", true, "GRUPO");
  boxes.clear();
  // O names a parent that was never added, which raises the box. P only becomes empty when C is
  // removed, so it would take a further pass to prune it.
  o.EliminarNodosVacios(&m);
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "Eliminar Nodos Vacios");
  // The pass under way finished (orphan and child gone); no second pass took the parent.
  EXPECT_EQ(o.colErrores().Count(), 1u);
  EXPECT_TRUE(o.colErrores().Exists("P"));
}

TEST(clsArbolErrores, PruningLooksMissingTextsUpOnce) {
  ScriptedResponder boxes;
  clsGesMSG m;  // empty table
  clsArbolErrores a;
  for (int i = 0; i < 50; ++i) a.AgregarGrupo("g", "K_" + std::to_string(i), "", false, "GRUPO");
  a.EliminarNodosVacios(&m);
  EXPECT_EQ(a.colErrores().Count(), 0u);
  // With 50 groups to prune, a lookup for each group would raise 150 boxes; three show that the
  // texts are fetched once per call.
  EXPECT_EQ(boxes.calls().size(), 3u);  // M_CANCELAR, M_GENERANDO_INFORME, M_ESPERE
}
