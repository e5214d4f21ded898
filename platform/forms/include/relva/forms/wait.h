#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "relva_export.h"

class QEventLoop;

namespace relva::forms {

// Something a wait loop can sleep on: whoever changes the watched state calls Notify(),
// which wakes every loop waiting on it so it can look again. No polling.
class RELVA_EXPORT Notifier {
 public:
  Notifier() = default;
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;
  virtual ~Notifier();

  void Notify();
  // Runs window events until done() holds, waking only when notified. Returns at once
  // when done() already holds or when there is no application to run events.
  void WaitUntil(const std::function<bool()>& done);

 private:
  std::vector<QEventLoop*> loops_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // a wait outliving its notifier stops
};

// A value whose every change wakes its waiters: the window's booActivo flag, a search
// window's state. Reads and writes like the plain value.
template <class T>
class Watched : public Notifier {
 public:
  Watched() = default;
  Watched(T v) : v_(std::move(v)) {}
  Watched& operator=(T v) {
    v_ = std::move(v);
    Notify();
    return *this;
  }
  operator const T&() const { return v_; }
  const T& get() const { return v_; }
  // The opener's wait: events run while the value stays as it is.
  void WaitWhile(const T& v) { WaitUntil([&] { return !(v_ == v); }); }

 private:
  T v_{};
};

using Flag = Watched<bool>;

}  // namespace relva::forms
