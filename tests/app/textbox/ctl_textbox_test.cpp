#include "relva_textbox/ctl_textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "window_support.h"

using namespace relva::forms;
using relva::ctlTextBox;

namespace {

void Activar(Form& f) {
  f.Show();
  f.Widget()->activateWindow();
  QApplication::setActiveWindow(f.Widget());
  QApplication::processEvents();
}

void Tecla(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, m, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, m, text);
  QApplication::sendEvent(w, &release);
}

// Types each character of a UTF-8 text as a key of its own.
void Teclear(ctlTextBox& t, const std::string& texto) {
  QString q = QString::fromStdString(texto);
  for (QChar c : q) {
    int key = c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A')
              : c.isDigit()                     ? Qt::Key_0 + (c.unicode() - '0')
                                                : Qt::Key_unknown;
    Tecla(t.Caja(), key, QString(c));
  }
}

// A window with two typed boxes, as an entry window has them.
struct Ventana : Form {
  Ventana() : Form("F_PRUEBA_TXT") {
    Move(0, 0, 5000, 2000);
    a = Add<ctlTextBox>("txt", 0);
    b = Add<ctlTextBox>("txt", 1);
    a->Move(100, 100, 3000, 300);
    b->Move(100, 600, 3000, 300);
  }
  ctlTextBox* a;
  ctlTextBox* b;
};

struct Config {
  const char* formato;
  bool signo = false, mayusculas = false, cualquiera = true, alfa = false, digitos = false, espacios = false;
  const char* otros = "";
  const char* prohibidos = "";
  int maximo = 0;
};

void Configurar(ctlTextBox& t, const Config& c) {
  t.setStrFormato(c.formato);
  t.setBooSigno(c.signo);
  t.setBooMayusculas(c.mayusculas);
  t.booCualquierCaracter = c.cualquiera;
  t.booAlfabeticos = c.alfa;
  t.booDigitos = c.digitos;
  t.booEspacios = c.espacios;
  t.strOtrosCaracteres = c.otros;
  t.strProhibidos = c.prohibidos;
  t.setLngMaxLength(c.maximo);
}

TEST(TypedTextBox, AcceptedSetFollowsTheFormat) {
  Ventana f;
  ctlTextBox& t = *f.a;
  struct Caso {
    Config c;
    const char* aceptados;
  } casos[] = {
      {{"NUMERO"}, "0123456789,."},
      {{"importe", true}, "0123456789,.-"},
      {{"CODIGO", true}, "0123456789"},
      {{"FECHA"}, ""},
      {{"HORA"}, ""},
      {{"TEXTO"}, ""},
      {{"nada"}, ""},  // an unknown format is "TEXTO"
      {{"TEXTO", false, false, false, true, true, true, "-/"},
       "0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz -/"},
      {{"TEXTO", false, false, false, false, false, false, ""}, ""},  // nothing named: no restriction
      {{"TEXTO", false, false, true, true, true}, ""},  // any character: the others are not read
  };
  for (const Caso& c : casos) {
    Configurar(t, c.c);
    EXPECT_EQ(t.strCaracteresAceptados(), c.aceptados) << c.c.formato;
  }
  t.setStrFormato("  importe ");
  EXPECT_EQ(t.strFormato(), "IMPORTE");
  t.setStrFormato("Moneda");
  EXPECT_EQ(t.strFormato(), "TEXTO");
}

TEST(TypedTextBox, KeyFilterRefusesWhatTheFormatDoesNotTake) {
  Ventana f;
  Activar(f);
  ASSERT_TRUE(f.a->SetFocus());
  struct Caso {
    Config c;
    const char* tecleado;
    const char* queda;
  } casos[] = {
      {{"NUMERO"}, "1a+ -2,3.4", "12,3.4"},  // letters, plus, space and an unsigned minus refused
      {{"NUMERO", true}, "-12,5", "-12,5"},
      {{"CODIGO"}, "12-a,3", "123"},
      {{"FECHA"}, "ab/12", "ab/12"},          // no restriction on dates
      {{"HORA"}, "x9:30", "x9:30"},
      {{"TEXTO"}, "a<b>c[d]e'f\"g|h*i", "abcdefghi"},  // refused in every format
      // Above 126 only ñ and Ñ; a typed accented vowel (a dead key) comes in as its plain letter.
      {{"TEXTO"}, "áéñÑü€x", "aeñÑux"},
      {{"TEXTO", false, true, false, true, false, true}, "IBÁÑEZ ÍÓÚÜ", "IBAÑEZ IOUU"},
      {{"TEXTO", false, true, false, true}, "ñ1a b", "ÑAB"},  // upper case, letters only
      {{"TEXTO", false, true}, "ab c", "AB C"},
      {{"TEXTO", false, false, false, false, true, false, "-"}, "12-a 3", "12-3"},
      {{"TEXTO", false, false, true, false, false, false, "", ";"}, "a;b", "ab"},  // forbidden
      {{"NUMERO", false, false, true, false, false, false, "", "."}, "1.2,3", "12,3"},
      {{"TEXTO", false, false, true, false, false, false, "", "", 3}, "abcdef", "abc"},
  };
  for (const Caso& c : casos) {
    Configurar(*f.a, c.c);
    f.a->setText("");
    Teclear(*f.a, c.tecleado);
    EXPECT_EQ(f.a->Caja()->text().toStdString(), c.queda) << c.tecleado;
  }

  // Length 0 takes any number of characters; a full box takes a key again over a selection.
  Configurar(*f.a, {"TEXTO"});
  f.a->setText("");
  std::string largo(60, 'x');
  Teclear(*f.a, largo);
  EXPECT_EQ(f.a->Text(), largo);
  Configurar(*f.a, {"TEXTO", false, false, true, false, false, false, "", "", 3});
  f.a->setText("abc");
  f.a->Caja()->setSelection(1, 1);
  Teclear(*f.a, "Z");
  EXPECT_EQ(f.a->Text(), "aZc");

  // The length limits the user, not the program: a longer text written stays whole, takes no
  // further key, and once shortened takes keys up to the length again; a paste takes what fits.
  Configurar(*f.a, {"NUMERO", false, false, true, false, false, false, "", "", 5});
  f.a->setText("1.234.567");
  EXPECT_EQ(f.a->Text(), "1.234.567");
  f.a->Caja()->end(false);
  Teclear(*f.a, "8");
  EXPECT_EQ(f.a->Text(), "1.234.567");
  f.a->Caja()->selectAll();
  Tecla(f.a->Caja(), Qt::Key_Backspace, QString(QChar(8)));
  Teclear(*f.a, "1234567");
  EXPECT_EQ(f.a->Text(), "12345");
  f.a->setText("");
  QApplication::clipboard()->setText("987654321");
  f.a->Caja()->paste();
  EXPECT_EQ(f.a->Text(), "98765");

  // Control keys go through the same rules: a digits-only box refuses Ctrl+V and Ctrl+C.
  QApplication::clipboard()->setText("999");
  Configurar(*f.a, {"CODIGO"});
  f.a->setText("12");
  Tecla(f.a->Caja(), Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
  EXPECT_EQ(f.a->Text(), "12");
  EXPECT_EQ(f.a->FiltrarTecla(3), 0u);
  Configurar(*f.a, {"TEXTO"});
  EXPECT_EQ(f.a->FiltrarTecla(3), 3u);
  EXPECT_EQ(f.a->FiltrarTecla(8), 8u);
  EXPECT_EQ(f.a->FiltrarTecla(13), 0u);
  EXPECT_EQ(f.a->FiltrarTecla(10), 0u);

  // An input method hands over its composed text without a key: it comes in as typing does.
  Configurar(*f.a, {"TEXTO", false, true, false, true, false, true});
  f.a->setText("");
  QInputMethodEvent compuesto;
  compuesto.setCommitString(QString::fromStdString("IBÁÑEZ"));
  QApplication::sendEvent(f.a->Caja(), &compuesto);
  EXPECT_EQ(f.a->Text(), "IBAÑEZ");
  f.Unload();
}

TEST(TypedTextBox, PastedAndWrittenTextIsCheckedAsTypingIs) {
  Ventana f;
  Activar(f);
  ASSERT_TRUE(f.a->SetFocus());
  // Anything may be typed, yet a paste still loses what no key could put in; an accented
  // letter comes in as its plain letter.
  Configurar(*f.a, {"TEXTO"});
  f.a->setText("");
  QApplication::clipboard()->setText(QString::fromStdString("O'Brian | <b>\t\"Ñú\"\r\n*;"));
  Tecla(f.a->Caja(), Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
  EXPECT_EQ(f.a->Text(), "OBrian  bÑu;");
  // The same through the context menu's road (no key at all).
  f.a->setText("");
  f.a->Caja()->paste();
  EXPECT_EQ(f.a->Text(), "OBrian  bÑu;");
  // A paste into an amount box keeps its digits and separators only; upper case applies.
  Configurar(*f.a, {"IMPORTE"});
  f.a->setText("");
  QApplication::clipboard()->setText("1.234,5 EUR-");
  f.a->Caja()->paste();
  EXPECT_EQ(f.a->Text(), "1.234,5");
  Configurar(*f.a, {"TEXTO", false, true, false, true, true});
  f.a->setText("");
  QApplication::clipboard()->setText("bi1-x");
  f.a->Caja()->paste();
  EXPECT_EQ(f.a->Text(), "BI1X");

  // Writing Text trims the value and keeps every character of it: the key filter is for keys
  // and pastes, and a stored value shown and saved back must not change. The box raises Change.
  int cambios = 0;
  f.b->Change = [&] { ++cambios; };
  Configurar(*f.b, {"TEXTO"});
  f.b->setText("  Calle [Mayor] | 5  ");
  EXPECT_EQ(f.b->Text(), "Calle [Mayor] | 5");
  EXPECT_EQ(f.b->Caja()->text().toStdString(), "Calle [Mayor] | 5");
  EXPECT_EQ(cambios, 1);
  f.b->setText("MUÑOZ GARCÍA, Çelik Müller Àngel");
  EXPECT_EQ(f.b->Text(), "MUÑOZ GARCÍA, Çelik Müller Àngel");
  // A name box of upper-case letters keeps a stored apostrophe and accent, and a key typed into
  // the value checks that key alone.
  Configurar(*f.b, {"TEXTO", false, true, false, true, false, true});
  f.b->setText("O'NEILL GARCÍA");
  EXPECT_EQ(f.b->Text(), "O'NEILL GARCÍA");
  ASSERT_TRUE(f.b->SetFocus());
  f.b->Caja()->end(false);
  Teclear(*f.b, "z1");
  EXPECT_EQ(f.b->Text(), "O'NEILL GARCÍAZ");
  // A stored negative in an amount box that takes no sign keeps its sign.
  Configurar(*f.b, {"IMPORTE"});
  f.b->setText("-1.234,50");
  EXPECT_EQ(f.b->Text(), "-1.234,50");
  ASSERT_TRUE(f.a->SetFocus());
  EXPECT_EQ(f.b->Text(), "-1.234,50");
  f.b->setText("");
  cambios = 1;
  ASSERT_TRUE(f.b->SetProperty("Text", "  x  "));
  Value v;
  ASSERT_TRUE(f.b->GetProperty("Text", v));
  EXPECT_EQ(v.ToText(), "x");
  EXPECT_EQ(cambios, 2);
  f.Unload();
}

TEST(TypedTextBox, FocusShowsInverseColoursAndRemembersTheEnteredText) {
  Ventana f;
  Activar(f);
  f.a->setText("Bilbao");
  ASSERT_TRUE(f.b->SetFocus());
  QApplication::processEvents();
  EXPECT_EQ(f.a->lngBackColor(), RGB(255, 255, 255));  // without the focus: black on white
  ASSERT_TRUE(f.a->SetFocus());
  QApplication::processEvents();
  EXPECT_EQ(f.a->strValorGotFocus, "Bilbao");
  EXPECT_EQ(f.a->Caja()->selectedText().toStdString(), "Bilbao");
  EXPECT_EQ(f.a->lngBackColor(), RGB(0, 0, 255));
  EXPECT_EQ(f.a->Caja()->palette().color(QPalette::Text), QColor(255, 255, 255));
  ASSERT_TRUE(f.b->SetFocus());
  QApplication::processEvents();
  EXPECT_EQ(f.a->lngBackColor(), RGB(255, 255, 255));
  EXPECT_EQ(f.a->Caja()->palette().color(QPalette::Text), QColor(0, 0, 0));
  EXPECT_FALSE(f.a->Caja()->hasSelectedText());

  // Enabled resets the background to white either way; a colour written after it stays.
  f.a->setEnabled(false);
  EXPECT_FALSE(f.a->Enabled());
  EXPECT_EQ(f.a->lngBackColor(), RGB(255, 255, 255));
  ASSERT_TRUE(f.a->SetProperty("lngBackColor", static_cast<long long>(0xC0FFFF)));
  EXPECT_EQ(f.a->Caja()->palette().color(QPalette::Base), QColor(255, 255, 192));
  EXPECT_FALSE(f.a->SetFocus());
  ASSERT_TRUE(f.a->SetProperty("Enabled", true));
  EXPECT_TRUE(f.a->Enabled());
  EXPECT_EQ(f.a->lngBackColor(), RGB(255, 255, 255));

  // Enfocar applies the focus-in behaviour at once.
  f.a->setText("Gasteiz");
  ASSERT_TRUE(f.a->Invoke("Enfocar"));
  EXPECT_TRUE(f.a->HasFocus());
  EXPECT_EQ(f.a->strValorGotFocus, "Gasteiz");

  // Without a tab stop the inner box leaves the tab chain.
  f.b->setTabStop(false);
  EXPECT_FALSE(f.b->Caja()->focusPolicy() & Qt::TabFocus);
  f.b->setTabStop(true);
  EXPECT_TRUE(f.b->Caja()->focusPolicy() & Qt::TabFocus);
  f.Unload();
}

TEST(TypedTextBox, LeavingANumberFitsItToItsDigitsAndRefusesOneTooLong) {
  // Leaving a box never drops a significant digit: a number with more integer digits than the
  // width, or more non-zero decimals than the box takes, is refused; only zeros are dropped.
  struct Caso {
    const char* formato;
    const char* tecleado;
    int digitos, decimales;
    const char* queda;           // nullptr: refused with a box, the box gets back its earlier text
    const char* aviso = nullptr;  // what the box says of the refused number
  } casos[] = {
      {"NUMERO", "1234567", 5, 0, nullptr, "demasiadas cifras enteras: se admiten como máximo 5."},
      {"IMPORTE", "-1234567,999", 7, 2, nullptr, "demasiadas cifras enteras: se admiten como máximo 5."},
      {"NUMERO", ",567", 7, 2, nullptr, "demasiados decimales: se admiten como máximo 2."},
      {"NUMERO", "1234,56", 4, 0, nullptr, "no puede llevar decimales."},
      {"NUMERO", "1.234,5", 9, 2, "1.234,5"},  // nothing exceeds the widths: kept as typed
      {"NUMERO", "1234567", 0, 0, "1234567"},  // no widths set
      {"IMPORTE", "-12,345", 5, 2, nullptr, "demasiados decimales: se admiten como máximo 2."},
      {"IMPORTE", "0001234", 5, 0, "01234"},   // only zeros dropped: the same number
      {"IMPORTE", "12,500", 5, 2, "12,50"},
      {"NUMERO", "1234,000", 4, 0, "1234"},
      {"IMPORTE", "12.345.678,910", 10, 2, "12345678,91"},
      {"IMPORTE", "12.345.678,912", 10, 2, nullptr, "demasiados decimales: se admiten como máximo 2."},
      {"IMPORTE", "12.345.678,9", 9, 2, nullptr, "demasiadas cifras enteras: se admiten como máximo 7."},
      {"IMPORTE", "123456789012,3", 12, 2, nullptr, "demasiadas cifras enteras: se admiten como máximo 10."},
      // Without decimals the screen writes thousands as "1.234": the point groups thousands.
      {"NUMERO", "1.234", 5, 0, "1.234"},
      {"NUMERO", "-12.345", 7, 0, "-12.345"},
      {"NUMERO", "1.234", 3, 0, nullptr, "demasiadas cifras enteras: se admiten como máximo 3."},
      {"NUMERO", "1.5", 5, 0, nullptr, "no puede llevar decimales."},  // a point where no decimals go
      // With decimals a lone point is the decimal mark.
      {"NUMERO", "1.234", 5, 2, nullptr, "demasiados decimales: se admiten como máximo 2."},
      {"TEXTO", "1234567", 5, 0, "1234567"},   // only numbers are fitted
  };
  for (const Caso& c : casos) {
    Ventana f;
    Activar(f);
    ScriptedResponder boxes;
    f.a->setStrFormato(c.formato);
    f.a->setBooSigno(true);
    f.a->lngNumeroMaximoDigitos = c.digitos;
    f.a->lngDecimales = c.decimales;
    f.a->setText("77");
    ASSERT_TRUE(f.b->SetFocus());
    QApplication::processEvents();
    ASSERT_TRUE(f.a->SetFocus());
    QApplication::processEvents();
    f.a->Caja()->setText(QString::fromStdString(c.tecleado));
    ASSERT_TRUE(f.b->SetFocus());
    QApplication::processEvents();
    if (c.queda) {
      EXPECT_EQ(f.a->Text(), c.queda) << c.tecleado;
      EXPECT_TRUE(boxes.calls().empty()) << c.tecleado;
    } else {
      EXPECT_EQ(f.a->Text(), "77") << c.tecleado;
      ASSERT_EQ(boxes.calls().size(), 1u) << c.tecleado;
      EXPECT_NE(boxes.calls()[0].prompt.find(c.aviso), std::string::npos) << boxes.calls()[0].prompt;
      EXPECT_NE(boxes.calls()[0].prompt.find(c.tecleado), std::string::npos);
    }
    f.Unload();
  }
  // The refusal speaks the window's language.
  Ventana f;
  Activar(f);
  ScriptedResponder boxes;
  ASSERT_TRUE(f.a->SetProperty("strIdioma", "E"));
  f.a->setStrFormato("NUMERO");
  f.a->lngNumeroMaximoDigitos = 3;
  ASSERT_TRUE(f.a->SetFocus());
  f.a->Caja()->setText("12345");
  ASSERT_TRUE(f.b->SetFocus());
  QApplication::processEvents();
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_NE(boxes.calls()[0].prompt.find("gehienez 3"), std::string::npos);
  f.Unload();
}

TEST(TypedTextBox, OnlyTheBoxThatHoldsTheFocusShowsItsColours) {
  // A refused Aceptar: the box that had the focus loses it to a message box, and the window
  // moves the focus to the field at fault before it is active again.
  Ventana f;
  Activar(f);
  ASSERT_TRUE(f.a->SetFocus());
  QApplication::processEvents();
  ASSERT_EQ(f.a->lngBackColor(), RGB(0, 0, 255));
  QWidget caja;
  caja.show();
  caja.activateWindow();
  QApplication::setActiveWindow(&caja);
  QApplication::processEvents();
  f.b->Enfocar();
  caja.hide();
  Activar(f);
  EXPECT_EQ(f.b->lngBackColor(), RGB(0, 0, 255));
  EXPECT_EQ(f.a->lngBackColor(), RGB(255, 255, 255));
  EXPECT_EQ(f.a->Caja()->palette().color(QPalette::Text), QColor(0, 0, 0));
  // Back from a box with the focus where it was, the box keeps its colours.
  caja.show();
  QApplication::setActiveWindow(&caja);
  QApplication::processEvents();
  caja.hide();
  Activar(f);
  EXPECT_TRUE(f.b->HasFocus());
  EXPECT_EQ(f.b->lngBackColor(), RGB(0, 0, 255));
  // Coming back to a box whose colours went meanwhile shows them again.
  f.a->Enfocar();
  ASSERT_EQ(f.b->lngBackColor(), RGB(255, 255, 255));
  caja.show();
  QApplication::setActiveWindow(&caja);
  QApplication::processEvents();
  caja.hide();
  Activar(f);
  EXPECT_EQ(f.a->lngBackColor(), RGB(0, 0, 255));
  EXPECT_EQ(f.b->lngBackColor(), RGB(255, 255, 255));
  f.Unload();
}

TEST(TypedTextBox, EveryWayOfPressingAButtonChecksTheNumberFirst) {
  // A number too long for its box is refused however a button is pressed, and the button does not
  // act on it; a number that fits is fitted before the button reads it. Enter and Esc keep the
  // focus in the box, and a click or an access key gives it back to the box once it refused.
  // Space on a focused button comes after the focus left the box, which refused then.
  enum Forma { kIntro, kEsc, kClic, kTecla, kEspacio };
  struct Caso {
    Forma forma;
    const char* boton;     // aceptar (default), cancelar (cancel), otro (neither)
    const char* tras;      // what the button reads after the refusal ("" when it does not act)
  } casos[] = {
      {kIntro, "aceptar", ""},       {kEsc, "cancelar", ""},       {kClic, "aceptar", ""},
      {kClic, "cancelar", ""},       {kClic, "otro", ""},          {kTecla, "aceptar", ""},
      {kTecla, "cancelar", ""},      {kTecla, "otro", ""},         {kEspacio, "aceptar", "aceptar 77"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.boton) + " " + std::to_string(c.forma));
    Ventana f;
    std::vector<std::string> leidos;
    std::map<std::string, CommandButton*> botones;
    int fila = 0;
    for (const char* nombre : {"aceptar", "cancelar", "otro"}) {
      auto* b = f.Add<CommandButton>(std::string("cmd_") + nombre);
      b->Move(3300, 100 + 500 * fila++, 1200, 400);
      b->setCaption(std::string("&") + nombre);
      b->Click = [&leidos, &f, nombre] { leidos.push_back(std::string(nombre) + " " + f.a->Text()); };
      botones[nombre] = b;
    }
    botones["aceptar"]->setDefault(true);
    botones["cancelar"]->setCancel(true);
    CommandButton& boton = *botones[c.boton];
    f.a->setStrFormato("NUMERO");
    f.a->lngNumeroMaximoDigitos = 5;
    f.a->setText("77");
    Activar(f);
    auto pulsar = [&] {
      switch (c.forma) {
        case kIntro: Tecla(f.a->Caja(), Qt::Key_Return, "\r"); break;
        case kEsc: Tecla(f.a->Caja(), Qt::Key_Escape, QString(QChar(27))); break;
        case kClic: QTest::mouseClick(boton.Widget(), Qt::LeftButton); break;
        case kTecla: relva::test::Stroke(nullptr, Qt::Key_A + (c.boton[0] - 'a'), Qt::AltModifier); break;
        case kEspacio:
          relva::test::Focus(boton);
          QTest::keyClick(boton.Widget(), Qt::Key_Space);
          break;
      }
      QApplication::processEvents();
    };
    for (const char* tecleado : {"1234567", "0001234"}) {
      ASSERT_TRUE(relva::test::Focus(*f.a));
      ScriptedResponder boxes;
      f.a->Caja()->selectAll();
      Teclear(*f.a, tecleado);
      pulsar();
      if (std::string(tecleado) == "1234567") {
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_NE(boxes.calls()[0].prompt.find("'1234567'"), std::string::npos);
        EXPECT_EQ(f.a->Text(), "77");
        EXPECT_EQ(leidos, *c.tras ? std::vector<std::string>{c.tras} : std::vector<std::string>{})
            << "the button does not act on a refused number";
        if (c.forma != kEspacio) {
          EXPECT_TRUE(f.a->HasFocus());
        }
      } else {
        EXPECT_TRUE(boxes.calls().empty());
        ASSERT_FALSE(leidos.empty());
        EXPECT_EQ(leidos.back(), std::string(c.boton) + " 01234");
      }
    }
    f.Unload();
  }
}

TEST(TypedTextBox, PropertiesByNameAndTheRegisteredKind) {
  Form f("F_TABLA");
  ASSERT_TRUE(IsControlKindRegistered("ctlTextBox"));
  ASSERT_TRUE(f.Build({ControlSpec::Of("CTLTEXTBOX", "txtNif", -1, 100, 100, 2000, 300),
                       ControlSpec::Of("ctlTextBox", "txtImporte", 2, 100, 500, 2000, 300)}));
  EXPECT_EQ(f.Add(ControlSpec::Of("ctlNoExiste", "x")), nullptr);
  Control* c = f.Find("txtImporte", 2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TypeName(), "ctlTextBox");
  EXPECT_EQ(c->Width(), 2000);
  // What the screen engine writes, by name.
  struct {
    const char* nombre;
    Value valor;
  } escritos[] = {
      {"lngMaxLength", 15}, {"strFormato", "importe"}, {"booSigno", true}, {"booMayusculas", false},
      {"lngDecimales", 2}, {"lngNumeroMaximoDigitos", 15}, {"strToolTipText", "Base de retenciones"},
      {"intAlineacion", 1}, {"booCualquierCaracter", true}, {"booAlfabeticos", false}, {"booDigitos", false},
      {"booEspacios", false}, {"strOtrosCaracteres", ""}, {"strProhibidos", ""}, {"lngBackColor", 0xC0FFFF},
      {"Enabled", true}, {"TabStop", true}, {"booTabStop", true}, {"strIdioma", "C"}, {"Text", "1.234,56"},
  };
  for (auto& e : escritos) EXPECT_TRUE(c->SetProperty(e.nombre, e.valor)) << e.nombre;
  auto* t = static_cast<ctlTextBox*>(c);
  EXPECT_EQ(t->strFormato(), "IMPORTE");
  EXPECT_EQ(t->lngMaxLength(), 15);
  EXPECT_EQ(t->Caja()->toolTip().toStdString(), "Base de retenciones");
  EXPECT_TRUE(t->Caja()->alignment() & Qt::AlignRight);
  EXPECT_EQ(t->strCaracteresAceptados(), "0123456789,.-");
  EXPECT_FALSE(c->SetProperty("strCaracteresAceptados", "x"));  // read only
  EXPECT_FALSE(c->SetProperty("lngCodigo", 3));
  EXPECT_FALSE(c->SetProperty("MaxLength", 3));  // the standard box's name: not this kind's
  EXPECT_FALSE(c->HasProperty("Caption"));

  // The code kept beside the text.
  struct {
    const char* codigo;
    const char* guardado;
    long long numero;
  } codigos[] = {{" 48a ", "48A", 48}, {"x1", "X1", 0}, {"2.5", "2.5", 2}, {"3.5", "3.5", 4},
                 {"99999999999", "99999999999", 0}, {"", "", 0}};
  for (auto& k : codigos) {
    ASSERT_TRUE(c->SetProperty("strCodigo", k.codigo));
    Value v;
    ASSERT_TRUE(c->GetProperty("strCodigo", v));
    EXPECT_EQ(v.ToText(), k.guardado);
    ASSERT_TRUE(c->GetProperty("lngCodigo", v));
    EXPECT_EQ(v.Int(), k.numero) << k.codigo;
  }
  // Loading an array element copies the element's set-up.
  auto* copia = dynamic_cast<ctlTextBox*>(f.LoadElement("txtImporte", 3));
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->strFormato(), "IMPORTE");
  EXPECT_EQ(copia->lngMaxLength(), 15);
}

}  // namespace
