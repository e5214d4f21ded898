#include "kestro_general/detail/validacion.h"

#include <gtest/gtest.h>

using kestro_general::detail::clsValidacion;

TEST(Validacion, NewStateIsEmpty) {
  clsValidacion s;
  EXPECT_EQ(s.strValor(), "");
  EXPECT_FALSE(s.booValor_Iniciado());
  EXPECT_FALSE(s.booValor_Cambiado());
  EXPECT_FALSE(s.booFormato_Correcto());
  EXPECT_FALSE(s.booValor_Correcto());
  EXPECT_FALSE(s.booProvincia_Correcto());
  EXPECT_EQ(s.intError(), 0);
}

TEST(Validacion, AssignmentCycle) {
  clsValidacion s;
  s.strValor("abc");
  EXPECT_TRUE(s.booValor_Iniciado());
  EXPECT_TRUE(s.booValor_Cambiado());
  s.booFormato_Correcto(true);
  s.booValor_Correcto(true);
  s.booValor_Cambiado(false);
  s.intError(7);

  // The same text again changes nothing, not even the error the owner set.
  s.strValor("abc");
  EXPECT_EQ(s.intError(), 7);
  EXPECT_TRUE(s.booValor_Correcto());
  EXPECT_FALSE(s.booValor_Cambiado());

  // Another case is another text.
  s.strValor("ABC");
  EXPECT_TRUE(s.booValor_Cambiado());
  EXPECT_FALSE(s.booFormato_Correcto());
  EXPECT_EQ(s.intError(), 0);

  // The empty text leaves no value; the gated flags answer False.
  s.booFormato_Correcto(true);
  s.booValor_Correcto(true);
  s.booValor_Cambiado(false);
  s.strValor("");
  EXPECT_FALSE(s.booValor_Iniciado());
  EXPECT_FALSE(s.booFormato_Correcto());
  EXPECT_FALSE(s.booValor_Correcto());
  EXPECT_EQ(s.strValor(), "");
}

TEST(Validacion, FlagsAreGated) {
  clsValidacion s;
  s.strValor("x");
  s.intError(3);
  s.booValor_Correcto(true);  // stored, clears the error, but the format gate is shut
  EXPECT_EQ(s.intError(), 0);
  EXPECT_FALSE(s.booValor_Correcto());

  s.booProvincia_Correcto(true);
  s.booFormato_Correcto(true);
  EXPECT_TRUE(s.booProvincia_Correcto());
  // The province flag survives a new assignment and is answered again with a correct format.
  s.strValor("y");
  EXPECT_FALSE(s.booProvincia_Correcto());
  s.booFormato_Correcto(true);
  EXPECT_TRUE(s.booProvincia_Correcto());
  // Clearing the format clears the value flag.
  s.booValor_Correcto(true);
  s.booFormato_Correcto(false);
  s.booFormato_Correcto(true);
  EXPECT_FALSE(s.booValor_Correcto());
}
