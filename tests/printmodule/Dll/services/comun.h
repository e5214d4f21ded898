#pragma once

// What the tests of the print-module services share: a folder of their own, files written as
// the system writes them (Windows-1252 bytes, CR LF), and the boxes a test caused.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "relva/forms/msgbox.h"

namespace prueba {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, removed afterwards.
struct Carpeta {
  Carpeta() {
    std::string tmpl = (fs::temp_directory_path() / "kestro_XXXXXX").string();
    ruta = ::mkdtemp(tmpl.data());
  }
  ~Carpeta() {
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
  std::string operator/(const std::string& nombre) const { return (ruta / nombre).string(); }
  fs::path ruta;
};

// Environment variables set for a scope, put back as they were afterwards.
class Entorno {
 public:
  explicit Entorno(std::vector<std::pair<std::string, std::string>> valores) {
    for (auto& [v, x] : valores) {
      const char* antes = std::getenv(v.c_str());
      antes_.push_back({v, antes != nullptr, antes ? antes : ""});
      ::setenv(v.c_str(), x.c_str(), 1);
    }
  }
  ~Entorno() {
    for (const auto& a : antes_) {
      if (a.habia) ::setenv(a.nombre.c_str(), a.valor.c_str(), 1);
      else ::unsetenv(a.nombre.c_str());
    }
  }
  Entorno(const Entorno&) = delete;
  Entorno& operator=(const Entorno&) = delete;

 private:
  struct Antes {
    std::string nombre;
    bool habia;
    std::string valor;
  };
  std::vector<Antes> antes_;
};

// Bytes as they stand.
inline void Escribir(const std::string& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << bytes;
}
inline std::string Leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
// Lines, each followed by CR LF.
inline void EscribirLineas(const std::string& ruta, const std::vector<std::string>& lineas) {
  std::string s;
  for (const auto& l : lineas) s += l + "\r\n";
  Escribir(ruta, s);
}
// The lines of a file ended by CR LF (a last line without an end is kept).
inline std::vector<std::string> LineasCrLf(const std::string& ruta) {
  std::string s = Leer(ruta);
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < s.size()) {
    std::size_t e = s.find("\r\n", p);
    if (e == std::string::npos) {
      out.push_back(s.substr(p));
      break;
    }
    out.push_back(s.substr(p, e - p));
    p = e + 2;
  }
  return out;
}

// The boxes shown, one line each: "[title] prompt".
inline std::string Cajas(const relva::forms::ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "] " + c.prompt + "\n";
  return s;
}

// A file of the shipped installation.
inline std::string Prn(const std::string& nombre) { return std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/" + nombre; }

// The output of a shell command and its exit status.
inline int Shell(const std::string& orden, std::string* salida = nullptr) {
  std::string cmd = orden + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int st = ::pclose(p);
  if (salida) *salida = out;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

inline std::string Comillas(const std::string& s) { return "'" + s + "'"; }

}  // namespace prueba
