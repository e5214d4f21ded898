#include "kestro_external/settings.h"

#include <dlfcn.h>

#include <filesystem>

#include "ini.h"
#include "kestro_external/xgl_fic.h"

namespace kestro_external {

namespace {

const char kSection[] = "Claves";

std::string LibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&strFicheroAjustesInstalados), &info) && info.dli_fname) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::canonical(info.dli_fname, ec);
    if (!ec) return p.parent_path().string();
  }
  return {};
}

}  // namespace

std::string strFicheroAjustesInstalados() {
  std::string dir = LibraryFolder();
  return dir.empty() ? std::string() : strComponerRuta(dir, "settings/QRM.INI");
}

std::optional<std::string> LeerClave(const std::string& key) {
  const std::string group = strFicheroINIGrupo();
  std::string value = detail::IniRead(group, kSection, key);
  if (!value.empty()) return value;
  const std::string installed = strFicheroAjustesInstalados();
  if (installed.empty()) return std::nullopt;
  value = detail::IniRead(installed, kSection, key);
  if (value.empty()) return std::nullopt;
  // First read on this account: the installed keys move into the Windows folder's INI.
  detail::IniAddMissing(group, kSection, detail::IniSection(installed, kSection));
  return value;
}

}  // namespace kestro_external
