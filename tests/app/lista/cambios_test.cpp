// What another workstation (another connection, another process) or the list's own connection
// changes between two page reads: the next read shows the data of now, the count and the scroll
// bar follow them, and the selection stays on its record; no read holds the database between
// pages, so the others write at once.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "comun.h"

namespace {

using namespace prueba_lista;
using relva::db::Database;

class Cambios : public ::testing::Test {
 protected:
  Bases b{100};
  Cajas cajas;
  std::unique_ptr<ModeloLista> m = Modelo(b, 10);  // 9 records a page, by ID
  void SetUp() override { m->CargarDatos(); }
  // The IDs the page shows, from its first row to its last.
  std::vector<long> Ids() {
    std::vector<long> v;
    for (long r = m->FirstRow(); r <= m->LastRow(); ++r) {
      std::string t = m->grdLista().TextMatrix(static_cast<int>(r), 1);
      if (!t.empty()) v.push_back(std::stol(t));
    }
    return v;
  }
  // A write of another connection to the same file, and how long it took.
  double OtraConexion(const std::vector<std::string>& sentencias) {
    Database otra;
    EXPECT_TRUE(otra.open(b.carpeta.Fichero("datos.MDB"), false, false)) << otra.lastError().description;
    auto t = std::chrono::steady_clock::now();
    for (const std::string& s : sentencias) EXPECT_TRUE(otra.execute(s)) << otra.lastError().description << "\n" << s;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  }
  void Tecla(int k) { m->grdLista_KeyUp(k, 0); }
};

TEST_F(Cambios, RowsChangedAndDeletedByAnotherConnectionShowAtTheNextPageWithTheSelectionOnItsRecord) {
  m->grdLista_Click(6);  // record 5, ID 5
  ASSERT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "5");
  // Three records before it deleted, two added at the end, one renamed: written at once, the list
  // holding nothing meanwhile.
  EXPECT_LT(OtraConexion({"DELETE FROM T WHERE ID IN (1, 2, 3)", "INSERT INTO T (ID, NOMBRE) VALUES (200, 'NUEVO')",
                          "INSERT INTO T (ID, NOMBRE) VALUES (201, 'OTRO')", "UPDATE T SET NOMBRE = 'CAMBIADO' WHERE ID = 13"}),
            1.0);
  Tecla(34);  // Page Down
  EXPECT_EQ(m->lngNumRegistros(), 99);
  EXPECT_EQ(m->strCuentaRegistros(), "99");
  EXPECT_EQ(m->scbLista().max, 99);
  EXPECT_EQ(m->scbLista().value, 8);
  EXPECT_EQ(Ids(), (std::vector<long>{12, 13, 14, 15, 16, 17, 18, 19, 20})) << "records 9 to 17 of now";
  EXPECT_EQ(m->grdLista().TextMatrix(static_cast<int>(m->FirstRow()) + 1, 2), "CAMBIADO");
  // Page Down selected the first record of the new page.
  EXPECT_EQ(m->intRegistroSeleccionado(), 9);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "12");
  Tecla(35);  // End: the records added
  EXPECT_EQ(Ids(), (std::vector<long>{94, 95, 96, 97, 98, 99, 100, 200, 201}));
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(Cambios, TheSelectedRecordIsFoundAgainOrItsPlaceIsKeptWhenItIsGone) {
  m->scbLista_Cambio(40);
  m->grdLista_Click(4);  // record 43
  ASSERT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "43");
  OtraConexion({"DELETE FROM T WHERE ID <= 10"});
  m->scbLista_Cambio(41);
  EXPECT_EQ(m->intRegistroSeleccionado(), 33) << "ID 43 is the 33rd record now";
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "ID"), "43");
  EXPECT_EQ(Valor(m->colElementoAnterior(), "ID"), "42");
  // The selected record deleted: the selection stays at its place, on the record now there.
  OtraConexion({"DELETE FROM T WHERE ID = 43"});
  std::string texto = "R050";
  m->Buscar(texto, "NOMBRE", 1, false);  // any read finds the change out
  EXPECT_EQ(m->lngNumRegistros(), 89);
  EXPECT_EQ(m->intRegistroSeleccionado(), 39) << "R050 is the 39th record";
  OtraConexion({"DELETE FROM T WHERE ID = 50"});
  Tecla(36);
  EXPECT_EQ(m->intRegistroSeleccionado(), 1);
  EXPECT_EQ(m->lngNumRegistros(), 88);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST_F(Cambios, TheListsOwnConnectionsWritesShowAsWell) {
  ASSERT_TRUE(b.datos.execute("DELETE FROM T WHERE ID BETWEEN 1 AND 9"));
  m->scbLista_Cambio(50);
  EXPECT_EQ(m->lngNumRegistros(), 91);
  EXPECT_EQ(Ids().front(), 60);
}

TEST_F(Cambios, AnotherProcessWritesBetweenTwoPagesWithoutWaitingAndTheListFollows) {
  m->grdLista_Click(3);  // ID 2
  Tecla(34);
  ASSERT_EQ(m->scbLista().value, 8);
  const std::string ruta = b.carpeta.Fichero("datos.MDB");
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    // Another workstation: deletes the first twenty records and renames one, in well under the
    // time a held read would make it wait (its busy wait lasts 5 seconds).
    Database otra;
    if (!otra.open(ruta, false, false)) ::_exit(2);
    auto t = std::chrono::steady_clock::now();
    if (!otra.execute("DELETE FROM T WHERE ID <= 20") || !otra.execute("UPDATE T SET NOMBRE = 'LEJOS' WHERE ID = 60"))
      ::_exit(3);
    ::_exit(std::chrono::steady_clock::now() - t < std::chrono::seconds(1) ? 0 : 4);
  }
  int estado = -1;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado));
  ASSERT_EQ(WEXITSTATUS(estado), 0) << "2: could not open, 3: could not write, 4: had to wait";
  m->scbLista_Cambio(30);
  EXPECT_EQ(m->lngNumRegistros(), 80);
  EXPECT_EQ(m->scbLista().max, 80);
  EXPECT_EQ(Ids(), (std::vector<long>{51, 52, 53, 54, 55, 56, 57, 58, 59}));
  m->scbLista_Cambio(38);
  EXPECT_EQ(m->grdLista().TextMatrix(static_cast<int>(m->FirstRow()) + 1, 2), "LEJOS");
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

}  // namespace
