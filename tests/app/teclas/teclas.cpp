/*
 * Reads the access keys a window offers from the captions of its controls and reports where they
 * are missing or clash. Captions go through Rotulo and TeclaDeAcceso into Usos, the list of
 * visible carriers that the fault, clash, key set and button queries filter. Window controls and
 * top-level menu titles share one scope, while the entries of each menu have a scope of their own,
 * so one letter may serve in two menus. Nothing is cached: a window that changes state has to be
 * asked again.
 */
#include "teclas.h"

#include <QAction>
#include <QMenuBar>
#include <QString>
#include <QWidget>
#include <map>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"

namespace rf = relva::forms;

namespace teclas {

std::string TeclaDeAcceso(const std::string& caption) {
  // Converted to QString so that a letter beyond ASCII counts as one character and gets its proper
  // capital: "&ñ" gives "Ñ".
  QString c = QString::fromStdString(caption);
  // Stopping one short of the end keeps c[i + 1] valid; an empty caption or a lone "&" at the end
  // gives no key.
  for (int i = 0; i + 1 < c.size(); ++i) {
    if (c[i] != '&') continue;
    // Both halves of "&&" are skipped. In "R&&D" the second "&" would otherwise be taken for a
    // marker and give "D".
    if (c[i + 1] == '&') {
      ++i;
      continue;
    }
    return QString(c[i + 1]).toUpper().toStdString();
  }
  return {};
}

namespace {

std::string Nombre(const rf::Control& c) {
  return c.Index() >= 0 ? c.Name() + "(" + std::to_string(c.Index()) + ")" : c.Name();
}

bool Visible(const rf::Form& f, const rf::Control& c) {
  if (auto* m = dynamic_cast<const rf::Menu*>(&c)) {
    // An entry counts as visible only if each menu above it is visible too, since a hidden parent
    // leaves no way to reach it.
    for (const rf::Menu* p = m; p; p = p->ParentMenu())
      if (!p->Visible()) return false;
    return true;
  }
  // Visibility is asked relative to the form, so a window that is loaded but not yet on screen
  // still reports its controls as they would appear.
  return c.Widget() && f.Widget() && c.Widget()->isVisibleTo(f.Widget());
}

// The caption that carries a control's access key, when the control is of a kind that has one.
bool Rotulo(const rf::Control& c, std::string& rotulo) {
  if (auto* b = dynamic_cast<const rf::CommandButton*>(&c)) rotulo = b->Caption();
  else if (auto* k = dynamic_cast<const rf::CheckBox*>(&c)) rotulo = k->Caption();
  else if (auto* o = dynamic_cast<const rf::OptionButton*>(&c)) rotulo = o->Caption();
  else if (auto* r = dynamic_cast<const rf::Frame*>(&c)) rotulo = r->Caption();
  else if (auto* l = dynamic_cast<const rf::Label*>(&c); l && l->Buddy()) rotulo = l->Caption();
  else if (auto* m = dynamic_cast<const rf::Menu*>(&c)) rotulo = m->Caption();
  else return false;
  return true;
}

bool Examinar(const std::string& rotulo) {
  QString t = QString::fromStdString(rotulo).trimmed();
  // Both spellings count: three full stops and the single ellipsis character.
  return t == "..." || t == QString::fromUtf8("…");
}

}  // namespace

namespace {

// One access key of a window as the user finds it: the key, where it acts ("ventana", or the menu
// whose entries share keys), who carries it, and the button it presses (itself, or the button a
// label names), when it presses one.
struct Uso {
  std::string tecla, ambito, quien;
  const rf::Control* control;
  rf::CommandButton* boton;
};

// Every visible control of the window that takes part, with its key ("" for none).
std::vector<Uso> Usos(const rf::Form& f) {
  std::vector<Uso> usos;
  for (const rf::Control* c : f.Controls()) {
    std::string rotulo;
    if (!Rotulo(*c, rotulo) || !Visible(f, *c)) continue;
    Uso u{TeclaDeAcceso(rotulo), "ventana", Nombre(*c) + " \"" + rotulo + "\"", c, nullptr};
    auto* m = dynamic_cast<const rf::Menu*>(c);
    if (m && m->ParentMenu()) u.ambito = "menú " + Nombre(*m->ParentMenu());
    if (auto* b = dynamic_cast<const rf::CommandButton*>(c)) u.boton = const_cast<rf::CommandButton*>(b);
    // A label may name something other than a button, such as a box; the cast then leaves the
    // button null.
    if (auto* l = dynamic_cast<const rf::Label*>(c)) u.boton = dynamic_cast<rf::CommandButton*>(l->Buddy());
    usos.push_back(u);
  }
  return usos;
}

}  // namespace

std::vector<std::string> Faltas(const rf::Form& f, const std::set<std::string>& sinTecla) {
  std::vector<std::string> faltas;
  std::map<std::string, std::vector<std::string>> usos;  // scope and key -> who
  std::set<const rf::Control*> nombrados;                 // buttons a visible label names
  // Gathered in a pass of its own, because a button may come before its label in the control list.
  for (const rf::Control* c : f.Controls())
    if (auto* l = dynamic_cast<const rf::Label*>(c); l && l->Buddy() && Visible(f, *l) && !TeclaDeAcceso(l->Caption()).empty())
      nombrados.insert(l->Buddy());
  for (const Uso& u : Usos(f)) {
    const rf::Control* c = u.control;
    std::string rotulo;
    Rotulo(*c, rotulo);
    auto* m = dynamic_cast<const rf::Menu*>(c);
    // "F_X:cmd" exempts a whole control array, "F_X:cmd(4)" one element of it.
    const bool exento = sinTecla.count(f.Name() + ":" + Nombre(*c)) || sinTecla.count(f.Name() + ":" + c->Name());
    if (u.tecla.empty() && !exento) {
      if (dynamic_cast<const rf::CommandButton*>(c) && !Examinar(rotulo) && !nombrados.count(c))
        faltas.push_back(u.quien + ": a button without an access key");
      if (m && !m->ParentMenu() && !rotulo.empty() && rotulo != "-")
        faltas.push_back(u.quien + ": a menu title without an access key");
    }
    // An exempt control that does carry a key is still counted here, so exemption never hides a
    // shared key.
    if (!u.tecla.empty()) usos[u.ambito + ", " + u.tecla].push_back(u.quien);
  }
  for (const auto& [donde, quienes] : usos) {
    if (quienes.size() < 2) continue;
    std::string s = donde + " shared by";
    for (const std::string& q : quienes) s += " " + q;
    faltas.push_back(s);
  }
  return faltas;
}

std::map<std::string, std::string> TeclasDeLaBarra(const QMenuBar& barra) {
  std::map<std::string, std::string> teclas;
  for (QAction* a : barra.actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    const std::string titulo = a->text().toStdString(), tecla = TeclaDeAcceso(titulo);
    // Titles sharing a key are joined with a space under that key.
    if (!tecla.empty()) teclas[tecla] += (teclas[tecla].empty() ? "" : " ") + ("\"" + titulo + "\"");
  }
  return teclas;
}

std::vector<std::string> ChoquesConLaBarra(const rf::Form& f, const QMenuBar& barra) {
  std::vector<std::string> choques;
  const std::map<std::string, std::string> titulos = TeclasDeLaBarra(barra);
  // Menu entries are left out, as their keys act inside their own menu and not against the bar.
  for (const Uso& u : Usos(f))
    if (u.ambito == "ventana" && !u.tecla.empty() && titulos.count(u.tecla))
      choques.push_back(u.tecla + ": " + u.quien + " and the menu bar's " + titulos.at(u.tecla));
  return choques;
}

std::set<std::string> TeclasDeLaVentana(const rf::Form& f) {
  std::set<std::string> teclas;
  for (const Uso& u : Usos(f))
    if (u.ambito == "ventana" && !u.tecla.empty()) teclas.insert(u.tecla);
  return teclas;
}

std::vector<std::pair<rf::CommandButton*, std::string>> BotonesConTecla(const rf::Form& f) {
  std::vector<std::pair<rf::CommandButton*, std::string>> botones;
  for (const Uso& u : Usos(f))
    if (u.boton && !u.tecla.empty() && u.ambito == "ventana") botones.emplace_back(u.boton, u.tecla);
  return botones;
}

std::vector<std::string> Rotulos(const rf::Form& f) {
  std::vector<std::string> v;
  for (const rf::Control* c : f.Controls()) {
    std::string rotulo;
    if (Rotulo(*c, rotulo))
      v.push_back(Nombre(*c) + (Visible(f, *c) ? "" : " (hidden)") + ": " + rotulo);
  }
  return v;
}

}  // namespace teclas
