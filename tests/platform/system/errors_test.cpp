/*
 * Checks that error numbers have their Spanish texts, with an object's name filled in where one is
 * given, and that errno values turn into those numbers.
 */
#include "relva/system/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace relva::sys;

TEST(Errors, EveryNumberTheSystemRaisesHasItsSpanishText) {
  for (int n : {5, 6, 9, 11, 13, 52, 53, 55, 57, 58, 61, 62, 63, 70, 75, 76, 94, 457, 3022, 3201,
                32755}) {
    EXPECT_TRUE(IsKnownError(n)) << n;
    // 999999 is an unknown number with the general text, so a text that differs from it belongs to
    // the number itself.
    EXPECT_NE(ErrorDescription(n), ErrorDescription(999999)) << n;
  }
  EXPECT_EQ(ErrorDescription(5), "Llamada a procedimiento o argumento no válido");
  EXPECT_EQ(ErrorDescription(53), "No se ha encontrado el archivo");
  EXPECT_EQ(ErrorDescription(32755), "Se ha seleccionado Cancelar.");
  EXPECT_EQ(ErrorDescription(999999), "Error definido por la aplicación o el objeto");
  EXPECT_NE(ErrorDescription(3022).find("duplicados"), std::string::npos);
}

TEST(Errors, DatabaseTextsNameTheirObject) {
  EXPECT_EQ(ErrorDescription(3201, "DECLARANTES"),
            "No se puede agregar o cambiar el registro porque se necesita un registro "
            "relacionado en la tabla 'DECLARANTES'.");
  // Without a name the quotes stay, with nothing between them.
  EXPECT_EQ(ErrorDescription(3024), "No se pudo encontrar el archivo ''.");
}

TEST(Errors, FileErrnoMapsToTheRuntimeNumbers) {
  EXPECT_EQ(ErrorFromErrno(ENOENT), 53);
  EXPECT_EQ(ErrorFromErrno(ENOTDIR), 76);
  EXPECT_EQ(ErrorFromErrno(EEXIST), 58);
  EXPECT_EQ(ErrorFromErrno(EACCES), 75);
  // EWOULDBLOCK is what a non-blocking lock request gets when another holder has the file.
  EXPECT_EQ(ErrorFromErrno(EWOULDBLOCK), 70);
  EXPECT_EQ(ErrorFromErrno(ENOSPC), 61);
  EXPECT_EQ(ErrorFromErrno(EFBIG), 61);  // no room for the file on that disk
  EXPECT_EQ(ErrorFromErrno(EIO), 57);
}
