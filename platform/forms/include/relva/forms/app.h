#pragma once

#include <string>

#include "relva_export.h"

class QColor;
class QFont;
class QString;

namespace relva::forms {

// Twips: 1440 to the inch; at 96 dpi 15 twips make one pixel. The scale follows the
// logical dpi of the primary screen (96 when there is no screen).
RELVA_EXPORT double TwipsPerPixelX();
RELVA_EXPORT double TwipsPerPixelY();
RELVA_EXPORT int TwipsToPixelsX(long twips);
RELVA_EXPORT int TwipsToPixelsY(long twips);
RELVA_EXPORT long PixelsToTwipsX(int pixels);
RELVA_EXPORT long PixelsToTwipsY(int pixels);

// Screen.Width and Screen.Height, in twips (the available desktop of the primary screen).
RELVA_EXPORT long ScreenWidth();
RELVA_EXPORT long ScreenHeight();

// VB colours: &HBBGGRR, or a system colour &H800000nn (nn: 2 active caption, 4 menu,
// 5 window, 8 window text, 12 application workspace, 13 highlight, 14 highlight text,
// 15 button face, 18 button text).
constexpr long vbSystemColor(int index) { return static_cast<long>(0x80000000u | static_cast<unsigned>(index)); }
RELVA_EXPORT long RGB(int red, int green, int blue);
RELVA_EXPORT QColor ToQColor(long vbColor);
RELVA_EXPORT long FromQColor(const QColor& color);

// The installed families that stand in for the fonts the windows name
// ("MS Sans Serif", "Arial", "Small Fonts" -> Liberation Sans; "Courier New" -> Liberation Mono;
// "Times New Roman" -> Liberation Serif; the symbol font "Wingdings" -> Symbola). Registered as
// Qt substitutions on first use.
RELVA_EXPORT std::string SubstituteFontFamily(const std::string& family);
RELVA_EXPORT QFont MakeFont(const std::string& family, double points, bool bold = false, bool italic = false);
RELVA_EXPORT void RegisterFontSubstitutions();
// A symbol font draws pictures where other fonts draw letters. The text of a control set in
// "Wingdings" is shown with each character the windows use replaced by the Unicode character of
// its picture ("&": U+1F4D6, an open book), which the substitute family draws; any other text,
// and text in any other font, is shown as it stands. Mnemonic marks ("&x", "&&") are kept.
RELVA_EXPORT QString SymbolFontText(const std::string& family, const QString& text);

// App.Major, App.Minor and App.Revision: the program's version as its build carries it (1.0.0
// in this edition: RELVA_PROGRAM_VERSION in the root CMakeLists.txt). A test may set another.
struct AppVersion {
  int Major = 0, Minor = 0, Revision = 0;
};
RELVA_EXPORT const AppVersion& App();
RELVA_EXPORT void SetAppVersion(int major, int minor, int revision);

// Screen.MousePointer: vbDefault (0) or vbHourglass (11). Setting the hourglass twice still
// needs one reset; the reset restores exactly what this layer set.
constexpr int vbDefault = 0;
constexpr int vbHourglass = 11;
RELVA_EXPORT void SetMousePointer(int pointer);
RELVA_EXPORT int MousePointer();

// Hourglass for a scope, balanced on every way out; nests.
class RELVA_EXPORT Hourglass {
 public:
  Hourglass();
  ~Hourglass();
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

// The language of the platform's own texts (the standard buttons of message boxes, the file and
// folder dialogs, the reasons of the system layer's errors): "E" Basque, any other value Spanish
// (the default). Qt's Spanish translations are loaded into the application on first use, when
// they are installed; Qt carries no Basque, so in Basque the message boxes give their standard
// buttons Basque captions of their own, and the file and folder dialogs take the layer's own
// Basque texts for their labels, buttons, tips, menus and columns. Message boxes show Spanish
// buttons even without the translations.
RELVA_EXPORT void SetPlatformLanguage(const std::string& language);
RELVA_EXPORT std::string PlatformLanguage();
// Loads Qt's Spanish translations (once; a QApplication must exist); true when they are in use.
RELVA_EXPORT bool LoadPlatformTranslations();

// DoEvents: runs the pending window events.
RELVA_EXPORT void DoEvents();
// The pending window events but the user's input (keys, mouse), which waits for the next DoEvents:
// a long task keeps its windows painted without taking a click meant for after it.
RELVA_EXPORT void DoEventsWithoutInput();

// Moves the focus to the next control of the active window, as a Tab key would.
RELVA_EXPORT void SendTab();

}  // namespace relva::forms
