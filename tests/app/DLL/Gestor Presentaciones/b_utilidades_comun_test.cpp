#include "kelt_filing/b_utilidades_comun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;
using namespace kelt_filing;

TEST(booLanzarProceso, StartsWaitsAndReports) {
  relva::forms::ScriptedResponder boxes;
  EXPECT_TRUE(booLanzarProceso("   ", true));
  EXPECT_TRUE(booLanzarProceso("", {}, true));
  EXPECT_TRUE(boxes.calls().empty());

  // Waits for the child: the file it writes after a pause is there on return.
  fs::path out = fs::temp_directory_path() / ("kelt_lanzar_" + std::to_string(::getpid()) + " con blanco");
  fs::remove(out);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(booLanzarProceso("/bin/sh", {"-c", "sleep 0.2; echo hecho > \"$1\"", "sh", out.string()}, false));
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(150));
  EXPECT_TRUE(fs::exists(out));  // a path with a blank travels as one argument
  fs::remove(out);

  EXPECT_TRUE(booLanzarProceso("/bin/true", true));
  EXPECT_FALSE(booLanzarProceso("/no/existe/programa --x", true));
  ASSERT_EQ(boxes.calls().size(), 1u);
  EXPECT_EQ(boxes.calls()[0].title, "booLanzarProceso");
  EXPECT_EQ(boxes.calls()[0].buttons, relva::forms::vbInformation);
}
