// The folder and file helpers of the backup library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "funciones_ficheros.h"
#include "relva/forms/app.h"
#include "relva/system/files.h"
#include "soporte_copia.h"

namespace {

using namespace prueba_copia;
using namespace kelt_backup;
using relva::forms::ScriptedResponder;

std::vector<std::string> Ordenada(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(Ficheros, ListingsLeaveOutHiddenFilesAndGiveSubFoldersFirst) {
  Carpeta c("fich_lista");
  fs::create_directories(c / "A");
  fs::create_directories(c / "B");
  fs::create_directories(c / ".oculta");
  for (const char* f : {"A/a1.txt", "A/a2.QRM", "B/b1.txt", "raiz.txt", "raiz.qrm", ".escondido"}) Escribir(c / f, "x");
  std::vector<std::string> l = {"algo de antes"};
  ScriptedResponder cajas;
  ASSERT_TRUE(booObtenerListaArchivos(c.str(), "", l, false));
  EXPECT_EQ(Ordenada(l), (std::vector<std::string>{"raiz.qrm", "raiz.txt"}));
  ASSERT_TRUE(booObtenerListaArchivos(c.str(), "*.QRM", l, false));
  EXPECT_EQ(Ordenada(l), (std::vector<std::string>{"raiz.qrm"}));
  // Recursive: full paths, A's files, then B's, then the folder's own; added to what was there.
  std::vector<std::string> r = {"antes"};
  ASSERT_TRUE(booObtenerListaArchivos(c.str(), "*.*", r, true));
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0], "antes");
  std::vector<std::string> carpetas;
  ASSERT_TRUE(booObtenerListaCarpetas(c.str(), carpetas));
  EXPECT_EQ(Ordenada(carpetas), (std::vector<std::string>{"A", "B"}));
  // The sub-folders come in the order the folder gives them, each before the folder's own files.
  std::size_t i = 1;
  for (const std::string& sub : carpetas) {
    std::vector<std::string> esperados;
    for (const auto& e : fs::directory_iterator(c / sub)) esperados.push_back(e.path().string());
    ASSERT_LE(i + esperados.size(), r.size());
    std::vector<std::string> de(r.begin() + static_cast<long>(i), r.begin() + static_cast<long>(i + esperados.size()));
    EXPECT_EQ(Ordenada(de), Ordenada(esperados)) << sub;
    i += esperados.size();
  }
  EXPECT_EQ(Ordenada({r.begin() + static_cast<long>(i), r.end()}),
            (std::vector<std::string>{c / "raiz.qrm", c / "raiz.txt"}));
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Ficheros, NamesWithoutExtension) {
  struct Caso {
    const char *ruta, *nombre;
  } casos[] = {
      {"/datos/RELVAW05.MDB", "RELVAW05"}, {"/datos/copia.2005.bak", "copia.2005"},
      {"/datos/.ext", ""},                 {"/datos/sin", "sin"},
      {"  /x/RelvaW05.MDB ", "RelvaW05"},
  };
  for (const Caso& k : casos) EXPECT_EQ(strExtraerNombreSinExtension(k.ruta), k.nombre) << k.ruta;
}

TEST(Ficheros, FilesCompareByTheirBytes) {
  Carpeta c("fich_comp");
  std::string grande(200000, 'a');
  std::string otro = grande;
  otro.back() = 'b';
  Escribir(c / "1", grande);
  Escribir(c / "2", grande);
  Escribir(c / "3", otro);
  Escribir(c / "4", grande + "a");
  Escribir(c / "v1", "");
  Escribir(c / "v2", "");
  ScriptedResponder cajas;
  EXPECT_TRUE(booCompararFicheros(c / "1", c / "2"));
  EXPECT_FALSE(booCompararFicheros(c / "1", c / "3"));
  EXPECT_FALSE(booCompararFicheros(c / "1", c / "4"));
  EXPECT_TRUE(booCompararFicheros(c / "v1", c / "v2"));
  EXPECT_FALSE(booCompararFicheros(c / "1", c / "no"));
  EXPECT_TRUE(cajas.calls().empty());
}

TEST(Ficheros, EmptyingAndDeletingFolders) {
  Carpeta c("fich_borrar");
  fs::create_directories(c / "T/sub/subsub");
  for (const char* f : {"T/a", "T/b", "T/sub/c", "T/sub/subsub/d"}) Escribir(c / f, "x");
  fs::permissions(c / "T/b", fs::perms::owner_read);
  // A link in the folder goes, never what it points at.
  Escribir(c / "fuera", "no se toca");
  fs::create_symlink(c / "fuera", c / "T/enlace");
  fs::create_directory_symlink(c.str(), c / "T/sub/carpeta_enlace");
  ScriptedResponder cajas;
  VaciarCarpeta(c / "T");
  // Emptying stops at the read-only file, with its box, and leaves the sub-folders.
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Vaciar Carpeta");
  EXPECT_TRUE(fs::exists(c / "T/b"));
  EXPECT_TRUE(fs::exists(c / "T/sub/c"));
  cajas.clear();
  EXPECT_TRUE(booEliminarCarpeta(c / "T"));
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].title << ": " << cajas.calls()[0].prompt;
  EXPECT_FALSE(fs::exists(c / "T"));
  EXPECT_EQ(Leer(c / "fuera"), "no se toca");
  // A hidden file stays, so the folder cannot go; a folder that is not there fails too.
  fs::create_directories(c / "H");
  Escribir(c / "H/.oculto", "x");
  EXPECT_FALSE(booEliminarCarpeta(c / "H"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "No se pudo borrar la carpeta '" + c / "H" + "'");
  EXPECT_EQ(cajas.calls()[0].buttons, relva::forms::vbCritical);
  cajas.clear();
  EXPECT_FALSE(booEliminarCarpeta(c / "NO"));
  EXPECT_FALSE(cajas.calls().empty());
  EXPECT_EQ(relva::forms::MousePointer(), relva::forms::vbDefault);
}

// A link in a folder's place leads elsewhere: neither emptying nor deleting reaches into it.
TEST(Ficheros, AFolderThatIsALinkIsNeitherEmptiedNorDeletedInto) {
  Carpeta c("fich_enlace");
  fs::create_directories(c / "otra/sub");
  Escribir(c / "otra/a", "x");
  Escribir(c / "otra/sub/b", "y");
  fs::create_directory_symlink(c / "otra", c / "enlace");
  ScriptedResponder cajas;
  VaciarCarpeta(c / "enlace");
  EXPECT_FALSE(booEliminarCarpeta(c / "enlace"));
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[0].title, "Vaciar Carpeta");
  EXPECT_EQ(cajas.calls()[1].prompt, "No se pudo borrar la carpeta '" + c / "enlace" + "'");
  EXPECT_EQ(Leer(c / "otra/a"), "x");
  EXPECT_EQ(Leer(c / "otra/sub/b"), "y");
  EXPECT_TRUE(fs::is_symlink(c / "enlace"));
}

TEST(Ficheros, AFolderOfTheLibrarysOwnIsFreshPrivateAndGoesWithAllItHolds) {
  Carpeta c("fich_propia");
  Escribir(c / "fuera", "no se toca");
  ScriptedResponder cajas;
  std::string ruta;
  {
    CarpetaPropia a, b;
    ASSERT_TRUE(a.Crear(c.str(), "_TmpCs"));
    ASSERT_TRUE(b.Crear(c.str(), "_TmpCs"));
    ruta = a.Ruta();
    EXPECT_NE(a.Ruta(), b.Ruta());
    EXPECT_EQ(fs::path(ruta).filename().string().size(), 12u);
    EXPECT_EQ(fs::path(ruta).parent_path(), fs::path(c.str()));
    EXPECT_EQ(fs::symlink_status(ruta).permissions(), fs::perms::owner_all);
    // What a restore leaves in it, hidden files and links included.
    fs::create_directories(ruta + "/_bak/sub");
    Escribir(ruta + "/_bak/sub/x", "1");
    Escribir(ruta + "/.oculto", "2");
    fs::create_symlink(c / "fuera", ruta + "/enlace");
    fs::create_directory_symlink(c.str(), ruta + "/_bak/carpeta");
    EXPECT_TRUE(a.Eliminar());
    EXPECT_FALSE(fs::exists(ruta));
    // One put in its place under its name is not its own and stays.
    const std::string otra = b.Ruta();
    fs::rename(otra, c / "movida");
    fs::create_directories(otra);
    Escribir(otra + "/ajeno", "3");
  }
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(Leer(c / "fuera"), "no se toca");
  std::size_t quedan = 0;
  for (const auto& e : fs::directory_iterator(c.str()))
    if (e.path().filename().string().rfind("_TmpCs", 0) == 0) {
      ++quedan;
      EXPECT_EQ(Leer(e.path().string() + "/ajeno"), "3");
    }
  EXPECT_EQ(quedan, 1u);
  // Its own folder, moved away, was emptied through what it holds of it; its name was not reused.
  EXPECT_TRUE(fs::is_directory(c / "movida"));
  EXPECT_TRUE(fs::is_empty(c / "movida"));
  // A folder that cannot be made says why.
  CarpetaPropia d;
  EXPECT_FALSE(d.Crear(c / "no/existe", "_TmpCs"));
  EXPECT_EQ(errno, ENOENT);
}

TEST(Ficheros, DatabaseObjectsAndFolders) {
  Carpeta c("fich_bd");
  std::string bd = NuevaBD(c.str());
  ScriptedResponder cajas;
  EXPECT_TRUE(booExisteObjetoBD(bd, 1, "PERCEPTOR"));
  EXPECT_TRUE(booExisteObjetoBD(bd, 1, "[LISTA PERIODOS]"));
  EXPECT_FALSE(booExisteObjetoBD(bd, 1, "RESUMEN_DECLARANTES"));
  EXPECT_TRUE(booExisteObjetoBD(bd, 2, "RESUMEN_DECLARANTES"));
  EXPECT_FALSE(booExisteObjetoBD(bd, 2, "NO_EXISTE"));
  EXPECT_FALSE(booExisteObjetoBD(bd, 3, "PERCEPTOR"));
  EXPECT_TRUE(cajas.calls().empty());
  // Held open by another user: it cannot be opened exclusively.
  relva::db::Database otro;
  ASSERT_TRUE(otro.open(bd, false, true));
  EXPECT_FALSE(booExisteObjetoBD(bd, 2, "RESUMEN_DECLARANTES"));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Comprobar Base de Datos");
  otro.close();
  EXPECT_TRUE(booCrearRutaCompleta(c / "x/y/z"));
  EXPECT_TRUE(booEsDirectorio(c / "x/y/z"));
  EXPECT_FALSE(booEsDirectorio(bd));
  Escribir(c / "fichero", "x");
  EXPECT_FALSE(booCrearRutaCompleta(c / "fichero/z"));
  EXPECT_EQ(strRutaCorta(bd), bd);
  EXPECT_EQ(strRutaCorta(c / "no"), "");
}

}  // namespace
