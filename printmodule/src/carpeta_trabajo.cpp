#include "mirkan/carpeta_trabajo.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "relva/system/folders.h"

namespace mirkan {

namespace fs = std::filesystem;
namespace sys = relva::sys;

namespace {

// The file whose lock the run holds while it lives.
constexpr const char* kVivo = ".vivo";
// A folder without its lock file is one being made, unless it is older than this.
constexpr auto kSinCerrojo = std::chrono::hours(1);

}  // namespace

clsCarpetaTrabajo::~clsCarpetaTrabajo() {
  if (m_strRuta.empty()) return;
  std::error_code ec;
  fs::remove_all(m_strRuta, ec);
  m_Vivo.Release();
}

void clsCarpetaTrabajo::EliminarAbandonadas(const std::string& p_strBase) {
  std::error_code ec;
  const std::string prefijo = kPrefijo;
  for (fs::directory_iterator it(p_strBase, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    if (nombre.compare(0, prefijo.size(), prefijo) != 0) continue;
    struct stat st {};
    // Only real folders of this user: never a link, never another user's.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    const std::string vivo = (it->path() / kVivo).string();
    const sys::LockState estado = sys::ProbeLock(vivo);
    bool abandonada = estado == sys::LockState::Free;
    if (estado == sys::LockState::Missing) {
      const auto edad = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(st.st_mtime);
      abandonada = edad > kSinCerrojo;
    }
    if (abandonada) {
      std::error_code e;
      fs::remove_all(it->path(), e);
    }
  }
}

bool clsCarpetaTrabajo::booCrear(const std::string& p_strBase) {
  EliminarAbandonadas(p_strBase);
  std::string plantilla = sys::WithSlash(p_strBase) + kPrefijo + std::to_string(::getpid()) + "-XXXXXX";
  if (!::mkdtemp(plantilla.data())) return false;
  ::chmod(plantilla.c_str(), 0700);
  if (!m_Vivo.Acquire(plantilla + "/" + kVivo)) {
    std::error_code ec;
    fs::remove_all(plantilla, ec);
    return false;
  }
  m_strRuta = sys::WithSlash(plantilla);
  return true;
}

}  // namespace mirkan
