#include "relva/barcode/pdf417.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace relva::barcode {

namespace {

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

}  // namespace

bool WriteBmp(const Symbol& symbol, const std::string& path, int dpi, std::string& error) {
  if (symbol.width <= 0 || symbol.height <= 0 ||
      symbol.dark.size() < static_cast<std::size_t>(symbol.width) * static_cast<std::size_t>(symbol.height)) {
    error = "Símbolo vacío.";
    return false;
  }
  const std::uint32_t stride = ((static_cast<std::uint32_t>(symbol.width) + 31) / 32) * 4;
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(symbol.height);
  const std::uint32_t offset = 14 + 40 + 8;
  const auto ppm = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
  std::vector<std::uint8_t> b;
  b.reserve(offset + imageSize);
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + imageSize);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(symbol.width));
  Put32(b, static_cast<std::uint32_t>(symbol.height));  // bottom-up rows
  Put16(b, 1);
  Put16(b, 1);  // 1 bit per pixel
  Put32(b, 0);  // no compression
  Put32(b, imageSize);
  Put32(b, ppm);
  Put32(b, ppm);
  Put32(b, 2);
  Put32(b, 2);
  // Palette: index 0 black, index 1 white.
  Put32(b, 0x00000000);
  Put32(b, 0x00FFFFFF);
  // Rows start white (index 1), padding bits beyond the width included; dark pixels clear their bit.
  b.resize(offset + imageSize, 0xFF);
  std::uint8_t* row = b.data() + offset;
  for (int y = symbol.height - 1; y >= 0; --y, row += stride) {
    const std::uint8_t* px = symbol.dark.data() + static_cast<std::size_t>(y) * symbol.width;
    for (int x = 0; x < symbol.width; ++x)
      if (px[x]) row[x >> 3] &= static_cast<std::uint8_t>(~(0x80u >> (x & 7)));
  }
  // Created, or replaced: written from its start and then cut to its length. It is not emptied
  // when opened, as "wb" would do: on ext4 a file emptied that way is written out to the disk at
  // its close, and the blocks are short-lived files, usually opened just after their name was
  // taken empty.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "No se puede crear '" + path + "': " + std::strerror(errno);
    return false;
  }
  bool ok = true;
  for (std::size_t hecho = 0; ok && hecho < b.size();) {
    const ssize_t w = ::write(fd, b.data() + hecho, b.size() - hecho);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) ok = false;
    else hecho += static_cast<std::size_t>(w);
  }
  struct stat st {};
  if (ok && ::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(b.size()))
    ok = ::ftruncate(fd, static_cast<off_t>(b.size())) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) error = "No se puede escribir '" + path + "'.";
  return ok;
}

}  // namespace relva::barcode
