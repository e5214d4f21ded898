#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "print_internal.h"

namespace relva::print {

namespace {

struct Substitute {
  const char* requested;  // lower case
  const char* canonical;  // as the family reads back
  const char* family;     // what realises it
};

// The families the forms and reports name, and the metric-compatible fonts that stand in for them.
constexpr Substitute kSubstitutes[] = {
    {"courier new", "Courier New", "Liberation Mono"},
    {"courier", "Courier", "Liberation Mono"},
    {"arial", "Arial", "Liberation Sans"},
    {"ms sans serif", "MS Sans Serif", "Liberation Sans"},
    {"small fonts", "Small Fonts", "Liberation Sans"},
    {"times new roman", "Times New Roman", "Liberation Serif"},
};

// Registers the Liberation files with Qt itself, so that these families come from those files
// whatever fontconfig would pick for the requested names.
void LoadLiberation() {
  static bool done = false;
  if (done || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  done = true;
  const char* dirs[] = {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2",
                        "/usr/share/fonts/liberation"};
  for (const char* dir : dirs) {
    QDir d(QString::fromLatin1(dir));
    const QStringList files = d.entryList({"LiberationMono-*.ttf", "LiberationSans-*.ttf", "LiberationSerif-*.ttf"},
                                          QDir::Files, QDir::Name);
    for (const QString& f : files) QFontDatabase::addApplicationFont(d.filePath(f));
    if (!files.isEmpty()) break;
  }
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace

RealisedFont RealiseFont(const std::string& requested, double points, bool bold, bool italic) {
  LoadLiberation();
  const std::string key = Lower(Trim(requested));
  const Substitute* sub = nullptr;
  for (const Substitute& s : kSubstitutes)
    if (key == s.requested) sub = &s;

  RealisedFont r;
  r.font = QFont(QString::fromUtf8(sub ? sub->family : Trim(requested).c_str()));
  // Twips are the drawing unit: one pixel of this font is one twip, 20 to the point.
  r.font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0))));
  r.font.setBold(bold);
  r.font.setItalic(italic);
  r.font.setHintingPreference(QFont::PreferNoHinting);
  r.font.setKerning(false);
  const QString realised = QFontInfo(r.font).family();
  if (sub && realised.compare(QString::fromLatin1(sub->family), Qt::CaseInsensitive) == 0)
    r.name = sub->canonical;
  else
    r.name = realised.toStdString();
  return r;
}

}  // namespace relva::print
