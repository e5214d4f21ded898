#pragma once

// What a window shows a person, read off the screen, and the words of it: for tests that a
// window speaks one language and no other.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <set>
#include <string>

namespace relva::test {

// Every text a window shows: its title, labels, buttons and their tips, the entries of its
// combos, the headers and cells of its views, its menu entries.
inline QStringList ShownTexts(QWidget* w) {
  QStringList out{w->windowTitle()};
  if (auto* box = qobject_cast<QMessageBox*>(w)) out << box->text() << box->informativeText();
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!c->isVisibleTo(w)) continue;
    out << c->toolTip();
    if (auto* l = qobject_cast<QLabel*>(c)) out << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) out << b->text();
    if (auto* x = qobject_cast<QComboBox*>(c))
      for (int i = 0; i < x->count(); ++i) out << x->itemText(i);
    if (auto* v = qobject_cast<QAbstractItemView*>(c); v && v->model()) {
      QAbstractItemModel* m = v->model();
      const QModelIndex root = v->rootIndex();
      for (int k = 0; k < m->columnCount(root); ++k) out << m->headerData(k, Qt::Horizontal).toString();
      for (int r = 0; r < m->rowCount(root); ++r)
        for (int k = 0; k < m->columnCount(root); ++k) out << m->index(r, k, root).data().toString();
    }
  }
  for (QAction* a : w->findChildren<QAction*>()) out << a->text() << a->toolTip();
  return out;
}

// The words of texts, lower-cased, of three letters or more; access keys, paths (anything with a
// "/") and numbers aside: what reads as a language.
inline std::set<std::string> Words(const QStringList& texts) {
  std::set<std::string> v;
  for (QString t : texts) {
    t.remove('&');
    for (const QString& piece : t.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
      if (piece.contains('/')) continue;
      for (const QString& w : piece.split(QRegularExpression("[^\\p{L}]+"), Qt::SkipEmptyParts))
        if (w.size() >= 3) v.insert(w.toLower().toStdString());
    }
  }
  return v;
}

// Installed over the others, it records the source text of every translation Qt asks for and
// answers none: the English that a window would show untranslated.
class SourceTexts : public QTranslator {
 public:
  QString translate(const char*, const char* source, const char*, int) const override {
    if (source) seen << QString::fromUtf8(source);
    return {};
  }
  bool isEmpty() const override { return false; }
  mutable QStringList seen;
};

// The month names and kinds that a file list shows in English when nothing translates them.
inline const char* kUntranslatedEnglish = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec Folder Directory Drive File Computer";

// The words of `a` that are in `b` too and are none of `shared`, joined by blanks.
inline std::string Common(const std::set<std::string>& a, const std::set<std::string>& b,
                          const std::set<std::string>& shared) {
  std::string out;
  for (const std::string& w : a)
    if (b.count(w) && !shared.count(w)) out += w + " ";
  return out;
}

}  // namespace relva::test
