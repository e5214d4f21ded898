// Text files in the ANSI (Windows-1252) and OEM (850) code pages: every byte reads as one
// character, writing the text back gives the same bytes, and a file splits into the lines of its
// text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "relva/system/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace relva::sys;
  if (size == 0) return 0;
  const CodePage cp = data[0] & 1 ? CodePage::Cp850 : CodePage::Windows1252;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Conversion text = Decode(bytes, cp);
  if (!text.ok) std::abort();
  const Conversion again = Encode(text.text, cp);
  if (!again.ok || again.text != bytes) std::abort();
  const std::string file = relva::fuzz::WriteScratchFile("fuzz.txt", bytes);
  std::vector<std::string> lines;
  if (!ReadLines(file, lines, cp) || lines != SplitLines(text.text)) std::abort();
  if (cp == CodePage::Windows1252) {
    const Conversion oem = OemToAnsi(text.text);  // the ANSI reading of an OEM file, corrected
    if (oem.ok && (!AnsiToOem(oem.text).ok || AnsiToOem(oem.text).text != text.text)) std::abort();
  }
  return 0;
}
