/*
 * Checks how a path is split into folder and file name, and how the last occurrence of a character
 * is found. Only the slash divides a path; positions count from one, and zero means not found.
 */
#include <gtest/gtest.h>

#include "kelt_records/xgl_rutas.h"

using namespace kelt_records;

TEST(Rutas, FolderAndNameOfPaths) {
  struct Caso {
    const char* ruta;
    const char* carpeta;
    const char* nombre;
  } casos[] = {
      {" /datos/A.TXT ", "/datos/", "A.TXT"},
      {"A.TXT", "", "A.TXT"},
      {"/datos/", "/datos/", ""},
      {"//servidor/comun/B.MDB", "//servidor/comun/", "B.MDB"},
      {"C:\\DATOS\\A.TXT", "", "C:\\DATOS\\A.TXT"},
      {"/datos/ A.TXT", "/datos/", "A.TXT"},
      {"/Gestor de Ficheros/F_ENT.TXT", "/Gestor de Ficheros/", "F_ENT.TXT"},
      {"", "", ""},
      {"/", "/", ""},
  };
  // Outer blanks are dropped but inner ones stay, as in "/Gestor de Ficheros/". A path with
  // backslashes comes back whole as the name.
  for (const Caso& c : casos) {
    EXPECT_EQ(strExtraerRuta(c.ruta), c.carpeta) << c.ruta;
    EXPECT_EQ(strExtraerNombreFichero(c.ruta), c.nombre) << c.ruta;
  }
}

TEST(Rutas, LastCharacterSearch) {
  EXPECT_EQ(strBurcarCaracterDesdeElFinal("A/B/C", "/"), 4);
  EXPECT_EQ(strBurcarCaracterDesdeElFinal("ABC", ""), 0);
  EXPECT_EQ(strBurcarCaracterDesdeElFinal("", "A"), 0);
  EXPECT_EQ(strBurcarCaracterDesdeElFinal("abcA", "A"), 4);
  EXPECT_EQ(strBurcarCaracterDesdeElFinal("abcA", "a"), 1);
  // There is no "x" here, yet the dot at 4 is found: the second argument need not occur as a
  // whole.
  EXPECT_EQ(strBurcarCaracterDesdeElFinal("a.b.c", ".x"), 4);
  EXPECT_EQ(strBurcarCaracterDesdeElFinal("ABC", "Z"), 0);
  // Positions count characters, not bytes.
  EXPECT_EQ(strBurcarCaracterDesdeElFinal("año/ñ", "ñ"), 5);
  EXPECT_EQ(strBurcarCaracterDesdeElFinal("año/x", "/"), 4);
}
