#include "relva/forms/wait.h"

#include <QApplication>
#include <QEventLoop>
#include <algorithm>

namespace relva::forms {

Notifier::~Notifier() {
  *alive_ = false;
  for (QEventLoop* l : loops_) l->quit();
}

void Notifier::Notify() {
  for (QEventLoop* l : loops_) l->quit();
}

void Notifier::WaitUntil(const std::function<bool()>& done) {
  if (!QCoreApplication::instance()) return;
  std::shared_ptr<bool> alive = alive_;
  while (!done()) {
    QEventLoop loop;
    loops_.push_back(&loop);
    // A change may have come between the test above and entering the loop only through
    // events, which the loop runs; so no wake-up is lost.
    loop.exec();
    if (!*alive) return;  // the watched object is gone, and with it what we waited for
    loops_.erase(std::remove(loops_.begin(), loops_.end(), &loop), loops_.end());
  }
}

}  // namespace relva::forms
