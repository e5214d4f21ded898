/*
 * Checks how MsgBox gets its answer when nobody is there to click. The innermost live
 * ScriptedResponder answers from its script, then with the box's default button once the script
 * has run out. With no responder but a handler installed, the handler receives the box's text and
 * the answer is the button that backs out. DefaultButton and BackOutButton are also checked alone
 * over tables of styles.
 */
#include "relva/forms/msgbox.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "unscripted.h"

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
  // A style adds a button set and a default flag. A flag pointing past the set's last button falls
  // back to the first, so vbOKOnly + vbDefaultButton2 still gives vbOK.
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

TEST(MsgBox, TheBackingOutButtonIsNeverRetry) {
  // The default flag has no say here: vbAbortRetryIgnore + vbDefaultButton2 defaults to Retry but
  // backs out with Abort. A set without Cancel or Abort gives No, or OK when that is its sole
  // button.
  struct Case { int style; int expected; } cases[] = {
      {vbOKOnly, vbOK},
      {vbOKCancel, vbCancel},
      {vbRetryCancel, vbCancel},
      {vbRetryCancel + vbCritical, vbCancel},
      {vbYesNo, vbNo},
      {vbYesNoCancel + vbDefaultButton1, vbCancel},
      {vbAbortRetryIgnore + vbDefaultButton2, vbAbort},
  };
  for (const Case& c : cases) EXPECT_EQ(BackOutButton(c.style), c.expected) << c.style;
}

TEST(MsgBox, WithoutResponderOrApplicationItAnswersTheDefault) {
  relva::test::UnscriptedAllowed batch;
  EXPECT_EQ(MsgBox("batch", vbRetryCancel + vbDefaultButton2), vbCancel);
}

TEST(MsgBox, ResponderPutsBackTheOneItCovered) {
  // vbRetry stays unread while the inner responders are alive, and answers "cinco" once they are
  // gone.
  ScriptedResponder outer({vbNo, vbRetry});
  EXPECT_EQ(MsgBox("uno", vbYesNo), vbNo);
  {
    ScriptedResponder inner({vbYes});
    EXPECT_EQ(MsgBox("dos", vbYesNo), vbYes);
    {
      ScriptedResponder innermost({vbAbort});
      EXPECT_EQ(MsgBox("tres", vbAbortRetryIgnore), vbAbort);
    }
    EXPECT_EQ(MsgBox("cuatro", vbYesNo + vbDefaultButton2), vbNo);  // inner's script ran out
    ASSERT_EQ(inner.calls().size(), 2u);
    EXPECT_EQ(inner.calls()[1].prompt, "cuatro");
  }
  EXPECT_EQ(MsgBox("cinco", vbRetryCancel), vbRetry);
  // Boxes answered by the nested responders are not recorded here.
  ASSERT_EQ(outer.calls().size(), 2u);
  EXPECT_EQ(outer.calls()[0].prompt, "uno");
  EXPECT_EQ(outer.calls()[1].prompt, "cinco");
}

TEST(MsgBox, AnUnscriptedBoxFailsTheTestWithItsTextAndIsAnsweredByBackingOut) {
  // What every test executable installs (tests/support/unscripted.cpp).
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(MsgBox("¿Borrar el declarante?", vbYesNo + vbDefaultButton2, "Borrar"), vbNo),
                          "Unscripted message box \"Borrar\": ¿Borrar el declarante?");

  std::vector<std::string> seen;
  // The lambda holds a reference to the local seen, so the previous handler must be back before
  // the test ends.
  UnscriptedHandler previous = SetUnscriptedHandler([&](const std::string& d) { seen.push_back(d); });
  SetAppTitle("Relva");
  EXPECT_EQ(MsgBox("Hecho", vbOKCancel), vbCancel);
  EXPECT_EQ(MsgBox("Reintentar", vbRetryCancel), vbCancel);  // never Retry: it would loop
  EXPECT_EQ(MsgBox("Aviso", vbOKOnly), vbOK);
  {
    // An empty script still counts as a responder, so "guion" must be missing from seen.
    ScriptedResponder r;  // a scripted box never reaches the handler
    MsgBox("guion");
  }
  SetUnscriptedHandler(previous);
  EXPECT_EQ(seen, (std::vector<std::string>{"message box \"Relva\": Hecho", "message box \"Relva\": Reintentar",
                                             "message box \"Relva\": Aviso"}));
}
