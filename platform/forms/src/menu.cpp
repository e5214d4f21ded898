/*
 * Builds a form's menus from Qt actions. A top-level entry gets a QMenu on the menu bar at once,
 * while an entry below another starts as a plain action and turns into a submenu when its first
 * child is added. Click comes from triggered for a plain entry and from aboutToShow for one that
 * opens a menu.
 */
#include "relva/forms/controls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "internal.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"

namespace relva::forms {

// ------------------------------------------------------------------ Menu

Menu::Menu(Form& f, const std::string& name, int index, Control* parentMenu)
    : Control(f, name, index, nullptr, kEnabled | kVisible), parent_(dynamic_cast<Menu*>(parentMenu)) {
  if (!parent_) {
    sub_ = new QMenu(f.Widget());
    action_ = sub_->menuAction();
    f.MenuBar()->addAction(action_);
    f.topMenus_.push_back(this);
    QObject::connect(sub_, &QMenu::aboutToShow, sub_, [this] {
      if (!Dying() && Click) Click();
    });
  } else {
    action_ = new QAction(f.Widget());
    // action_ must exist before this call, because the parent puts it into its own menu.
    parent_->AddItem(this);
  }
  QObject::connect(action_, &QAction::triggered, action_, [this] {
    if (!Dying() && !sub_ && Click) Click();
  });
}

Menu::~Menu() {
  Form& f = Parent();
  // The menus and actions are children of the form's widget, which takes them along when the whole
  // form goes.
  if (f.dying_) return;
  // Comes before the deletes below, since the parent still needs action_ to take it out.
  if (parent_) parent_->RemoveItem(this);
  auto& top = f.topMenus_;
  top.erase(std::remove(top.begin(), top.end(), this), top.end());
  // The menu owns its menuAction, so action_ goes with it and must not be deleted as well.
  if (sub_) delete sub_;
  else delete action_;
}

void Menu::AddItem(Menu* item) {
  BecomeSubmenu();
  items_.push_back(item);
  sub_->addAction(item->action_);
}

void Menu::RemoveItem(Menu* item) {
  items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
  if (sub_) sub_->removeAction(item->action_);
}

// Swaps the plain action for the action of a new menu. A top-level entry, or one that already has
// children, returns at once.
void Menu::BecomeSubmenu() {
  if (sub_) return;
  sub_ = new QMenu(Parent().Widget());
  QAction* old = action_;
  action_ = sub_->menuAction();
  action_->setText(old->text());
  action_->setEnabled(old->isEnabled());
  action_->setVisible(old->isVisible());
  if (parent_ && parent_->sub_) {
    // Inserting before the old action keeps the place: A, B, C becomes A, new B, B, C and then A,
    // new B, C.
    parent_->sub_->insertAction(old, action_);
    parent_->sub_->removeAction(old);
  }
  delete old;
  QObject::connect(sub_, &QMenu::aboutToShow, sub_, [this] {
    if (!Dying() && Click) Click();
  });
}

void Menu::setCaption(const std::string& c) {
  caption_ = c;
  // "-" makes the entry a separator line; a separator that kept the text would show it (styles
  // draw a separator's text as a section heading).
  const bool separator = c == "-";
  action_->setSeparator(separator);
  action_->setText(separator ? QString() : Q(c));
}

bool Menu::Enabled() const { return action_->isEnabled(); }
void Menu::setEnabled(bool on) { action_->setEnabled(on); }
bool Menu::Visible() const { return visible_; }
void Menu::setVisible(bool on) {
  visible_ = on;
  action_->setVisible(on);
  if (!parent_ && !Parent().MDIChild()) {
    // The bar stays while at least one top-level menu is visible and disappears with the last one.
    // Entries inside a menu do not affect it.
    bool any = false;
    for (Menu* m : Parent().TopMenus()) any = any || m->visible_;
    Parent().MenuBar()->setVisible(any);
  }
}
bool Menu::Checked() const { return action_->isChecked(); }
void Menu::setChecked(bool on) {
  // Qt shows a check mark only on a checkable action, so this comes first.
  action_->setCheckable(true);
  action_->setChecked(on);
}

void Menu::Choose() {
  if (Enabled() && !Dying() && Click) Click();
}

bool Menu::HasOwn(std::string_view n) const { return SameName(n, "Caption") || SameName(n, "Checked"); }
bool Menu::GetOwn(std::string_view n, Value& out, const std::vector<Value>&) const {
  if (SameName(n, "Caption")) out = caption_;
  else if (SameName(n, "Checked")) out = Checked();
  else if (SameName(n, "Enabled")) out = Enabled();
  else if (SameName(n, "Visible")) out = Visible();
  else return false;
  return true;
}
bool Menu::SetOwn(std::string_view n, const Value& v, const std::vector<Value>&) {
  bool b;
  if (SameName(n, "Caption")) { setCaption(v.ToText()); return true; }
  if (SameName(n, "Checked")) return v.ToBool(b) && (setChecked(b), true);
  return false;
}
// The container is ignored; the sibling goes under the same parent menu.
Control* Menu::CreateSibling(Form& f, const std::string& n, int i, Control*) const { return f.Add<Menu>(n, i, parent_); }
// Copies tag, caption and enabled state only, without the base class copy.
void Menu::CopyFrom(const Control& o) {
  auto& m = static_cast<const Menu&>(o);
  setTag(m.Tag());
  setCaption(m.caption_);
  setEnabled(m.Enabled());
}

}  // namespace relva::forms
