#include "relva/forms/wait.h"

#include <QApplication>
#include <QEventLoop>
#include <algorithm>

namespace relva::forms {

Notifier::~Notifier() {
  for (QEventLoop* l : loops_) l->quit();
}

void Notifier::Notify() {
  for (QEventLoop* l : loops_) l->quit();
}

void Notifier::WaitUntil(const std::function<bool()>& done) {
  if (!QCoreApplication::instance()) return;
  while (!done()) {
    QEventLoop loop;
    loops_.push_back(&loop);
    // A change may have come between the test above and entering the loop only through
    // events, which the loop runs; so no wake-up is lost.
    loop.exec();
    loops_.erase(std::remove(loops_.begin(), loops_.end(), &loop), loops_.end());
  }
}

}  // namespace relva::forms
