// One QApplication for every test of an executable that drives windows (offscreen), made before
// the first test runs.
#include <QApplication>
#include <gtest/gtest.h>

namespace {
class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "relva_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) app_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};
[[maybe_unused]] const testing::Environment* const kQt = testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace
