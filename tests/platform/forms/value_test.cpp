/*
 * Checks which contents a Value agrees to read as an integer, a double or a boolean, and how it
 * writes itself as text.
 */
#include "relva/forms/value.h"

#include <gtest/gtest.h>

using relva::forms::Value;

TEST(Value, ConversionsSucceedOnlyForWhatTheyCanRead) {
  // The three results are reused throughout, so each value is checked right after the conversion
  // that wrote it.
  long long i = 0;
  double d = 0;
  bool b = false;
  EXPECT_TRUE(Value(" -42 ").ToInt(i));
  EXPECT_EQ(i, -42);
  EXPECT_TRUE(Value(2.5).ToInt(i));
  EXPECT_EQ(i, 2);  // halves to even
  // Numeric text rounds as a double does: 3.5 goes to the even 4.
  EXPECT_TRUE(Value("3.5").ToInt(i));
  EXPECT_EQ(i, 4);
  EXPECT_FALSE(Value("12a").ToInt(i));
  EXPECT_FALSE(Value("").ToInt(i));
  EXPECT_FALSE(Value().ToInt(i));
  EXPECT_TRUE(Value("1.25").ToDouble(d));
  EXPECT_DOUBLE_EQ(d, 1.25);
  EXPECT_TRUE(Value("true").ToBool(b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(Value("0").ToBool(b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(Value("quizá").ToBool(b));
  EXPECT_TRUE(Value(true).ToInt(i));
  EXPECT_EQ(i, -1);  // True is -1, as the platform counts it
  EXPECT_EQ(Value(7).ToText(), "7");
  EXPECT_EQ(Value(0.1).ToText(), "0.1");
  EXPECT_EQ(Value(false).ToText(), "False");
  EXPECT_EQ(Value().ToText(), "");
}
