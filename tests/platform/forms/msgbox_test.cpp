#include "relva/forms/msgbox.h"

#include <gtest/gtest.h>

using namespace relva::forms;

TEST(MsgBox, ResponderRecordsEveryBoxAndAnswersFromItsScript) {
  SetAppTitle("Oldaneko Deze Zavezuza");
  ScriptedResponder r({vbNo, vbCancel});
  EXPECT_EQ(MsgBox("¿Desea salir?", vbYesNo + vbQuestion), vbNo);
  EXPECT_EQ(MsgBox("Error", vbOKCancel, "Cargar"), vbCancel);
  EXPECT_EQ(MsgBox("Fin", vbOKOnly), vbOK);  // script exhausted: default button
  ASSERT_EQ(r.calls().size(), 3u);
  EXPECT_EQ(r.calls()[0].title, "Oldaneko Deze Zavezuza");
  EXPECT_EQ(r.calls()[0].buttons, vbYesNo + vbQuestion);
  EXPECT_EQ(r.calls()[1].title, "Cargar");
}

TEST(MsgBox, DefaultButtonFollowsTheDefaultFlags) {
  struct Case { int style; int expected; } cases[] = {
      {vbOKOnly, vbOK},
      {vbYesNo, vbYes},
      {vbYesNo + vbDefaultButton2, vbNo},
      {vbYesNoCancel + vbDefaultButton3, vbCancel},
      {vbAbortRetryIgnore + vbDefaultButton2, vbRetry},
      {vbOKOnly + vbDefaultButton2, vbOK},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultButton(c.style), c.expected) << c.style;
}

TEST(MsgBox, WithoutResponderOrApplicationItAnswersTheDefault) {
  EXPECT_EQ(MsgBox("batch", vbRetryCancel + vbDefaultButton2), vbCancel);
}
