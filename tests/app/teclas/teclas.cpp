#include "teclas.h"

#include <QString>
#include <QWidget>
#include <map>

#include "relva/forms/controls.h"
#include "relva/forms/form.h"

namespace rf = relva::forms;

namespace teclas {

std::string TeclaDeAcceso(const std::string& caption) {
  QString c = QString::fromStdString(caption);
  for (int i = 0; i + 1 < c.size(); ++i) {
    if (c[i] != '&') continue;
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
    for (const rf::Menu* p = m; p; p = p->ParentMenu())
      if (!p->Visible()) return false;
    return true;
  }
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
  return t == "..." || t == QString::fromUtf8("…");
}

}  // namespace

std::vector<std::string> Faltas(const rf::Form& f, const std::set<std::string>& sinTecla) {
  std::vector<std::string> faltas;
  std::map<std::string, std::vector<std::string>> usos;  // scope and key -> who
  std::set<const rf::Control*> nombrados;                 // buttons a visible label names
  for (const rf::Control* c : f.Controls())
    if (auto* l = dynamic_cast<const rf::Label*>(c); l && l->Buddy() && Visible(f, *l) && !TeclaDeAcceso(l->Caption()).empty())
      nombrados.insert(l->Buddy());
  for (const rf::Control* c : f.Controls()) {
    std::string rotulo;
    if (!Rotulo(*c, rotulo) || !Visible(f, *c)) continue;
    const std::string tecla = TeclaDeAcceso(rotulo);
    const std::string quien = Nombre(*c) + " \"" + rotulo + "\"";
    std::string ambito = "ventana";
    auto* m = dynamic_cast<const rf::Menu*>(c);
    if (m && m->ParentMenu()) ambito = "menú " + Nombre(*m->ParentMenu());
    const bool exento = sinTecla.count(f.Name() + ":" + Nombre(*c)) || sinTecla.count(f.Name() + ":" + c->Name());
    if (tecla.empty() && !exento) {
      if (dynamic_cast<const rf::CommandButton*>(c) && !Examinar(rotulo) && !nombrados.count(c))
        faltas.push_back(quien + ": a button without an access key");
      if (m && !m->ParentMenu() && !rotulo.empty() && rotulo != "-")
        faltas.push_back(quien + ": a menu title without an access key");
    }
    if (!tecla.empty()) usos[ambito + ", " + tecla].push_back(quien);
  }
  for (const auto& [donde, quienes] : usos) {
    if (quienes.size() < 2) continue;
    std::string s = donde + " shared by";
    for (const std::string& q : quienes) s += " " + q;
    faltas.push_back(s);
  }
  return faltas;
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
