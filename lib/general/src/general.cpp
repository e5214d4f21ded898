#include "kestro_general/general.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <fstream>
#include <signal.h>
#include <thread>

#include "errores.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"
#include "texto.h"

namespace kestro_general {

namespace sys = relva::sys;

namespace {

std::string PrimerCaracter(std::string_view s) {
  if (s.empty()) return {};
  return std::string(detail::Trocear(s.substr(0, std::min<std::size_t>(s.size(), 4))).front());
}

std::string Repetir(const std::string& c, std::size_t n) {
  std::string out;
  out.reserve(c.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += c;
  return out;
}

// The digits of a number with its sign apart.
struct ConSigno {
  std::string signo;
  std::string digitos;
  long ancho;
};

ConSigno Separar(std::string_view numero, std::int16_t longitud) {
  if (!numero.empty() && (numero[0] == '+' || numero[0] == '-'))
    return {std::string(1, numero[0]), std::string(numero.substr(1)), longitud - 1L};
  return {std::string(), std::string(numero), static_cast<long>(longitud)};
}

// Profile functions take a bare file name in the Windows folder.
std::string RutaIni(const std::string& fichero) {
  if (fichero.find('/') == std::string::npos) return sys::WindowsFolder() + fichero;
  return fichero;
}

std::string SinBarraFinal(std::string s) {
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// Round half to even of m / 2.
long MitadAlPar(long m) {
  long q = m / 2;
  if (m % 2 != 0 && q % 2 != 0) ++q;
  return q;
}

}  // namespace

void General::Parar(std::int32_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string General::strGetTempPath() { return sys::TempFolder(); }

std::optional<std::string> General::strGetShortFileName(const std::string& nombre) {
  if (booStrVacio(nombre)) return std::nullopt;
  std::string corto = sys::ShortPath(nombre);
  return corto.empty() ? nombre : corto;
}

bool General::booStrVacio(std::string_view s) { return detail::RecortarBlancos(s).empty(); }

std::string General::strAddBS(std::string_view p) {
  std::string s(detail::RecortarBlancos(p));
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string General::strAlinNumeroDer(std::string_view numero, std::int16_t longitud,
                                      std::string_view relleno) {
  ConSigno n = Separar(numero, longitud);
  std::string c = PrimerCaracter(relleno);
  if (n.ancho < 0 || c.empty()) return n.signo + n.digitos;
  std::size_t len = sys::Len(n.digitos), ancho = static_cast<std::size_t>(n.ancho);
  if (len < ancho) return n.signo + Repetir(c, ancho - len) + n.digitos;
  return n.signo + sys::Right(n.digitos, ancho);
}

std::string General::strAlinNumeroIzq(std::string_view numero, std::int16_t longitud,
                                      std::string_view relleno) {
  ConSigno n = Separar(numero, longitud);
  std::string c = PrimerCaracter(relleno);
  if (n.ancho < 0 || c.empty()) return n.signo + n.digitos;
  std::size_t len = sys::Len(n.digitos), ancho = static_cast<std::size_t>(n.ancho);
  if (len < ancho) return n.signo + n.digitos + Repetir(c, ancho - len);
  return n.signo + sys::Left(n.digitos, ancho);
}

std::string General::strAlinCadenaIzq(std::string_view s, std::int16_t ancho, std::string_view relleno) {
  std::string c = PrimerCaracter(relleno);
  if (ancho < 0 || c.empty()) return std::string(s);
  std::size_t len = sys::Len(s), w = static_cast<std::size_t>(ancho);
  return len < w ? std::string(s) + Repetir(c, w - len) : sys::Left(s, w);
}

std::string General::strAlinCadenaDer(std::string_view s, std::int16_t ancho, std::string_view relleno) {
  std::string c = PrimerCaracter(relleno);
  if (ancho < 0 || c.empty()) return std::string(s);
  std::size_t len = sys::Len(s), w = static_cast<std::size_t>(ancho);
  return len < w ? Repetir(c, w - len) + std::string(s) : sys::Right(s, w);
}

std::string General::strAlinCadenaCen(std::string_view s, std::int16_t ancho, std::string_view relleno) {
  std::string c = PrimerCaracter(relleno);
  if (ancho < 0 || c.empty()) return std::string(s);
  std::size_t len = sys::Len(s), w = static_cast<std::size_t>(ancho);
  if (len >= w) return sys::Left(s, w);
  long m = static_cast<long>(w - len);
  long derecha = MitadAlPar(m);
  return Repetir(c, static_cast<std::size_t>(m - derecha)) + std::string(s) +
         Repetir(c, static_cast<std::size_t>(derecha));
}

double General::dblMax(double a, double b) { return a >= b ? a : b; }
double General::dblMin(double a, double b) { return a <= b ? a : b; }

double General::dblRound(double x, std::int16_t d) {
  if (!std::isfinite(x)) return 0;
  if (x == std::floor(x) && d >= 0) return x;
  double factor = std::pow(10.0, d);
  double y = x * factor;
  double w = std::floor(y);
  if (y - w >= 0.5) w += 1;
  double r = w / factor;
  return std::isfinite(r) ? r : 0;
}

double General::dblTruncar(double x, std::int16_t d) {
  if (!std::isfinite(x) || x == std::floor(x)) return x;
  double factor = std::pow(10.0, d);
  double r = std::floor(x * factor) / factor;
  return std::isfinite(r) ? r : x;
}

sys::Currency General::curRound(sys::Currency c, std::int16_t d) {
  constexpr std::int64_t kEscala = sys::Currency::kScale;
  if (c.Ticks() % kEscala == 0 && d >= 0) return c;
  std::optional<sys::Currency> factor = sys::CCur(std::pow(10.0, d));
  if (!factor || factor->Ticks() == 0) return {};
  std::optional<sys::Currency> y = c.Times(*factor);
  if (!y) return {};
  std::int64_t t = y->Ticks();
  std::int64_t suelo = t / kEscala * kEscala;
  if (t % kEscala != 0 && t < 0) suelo -= kEscala;
  std::int64_t w = suelo;
  if (t - suelo >= kEscala / 2) w += kEscala;
  std::optional<sys::Currency> r =
      sys::CCur(sys::Currency::FromTicks(w).ToDouble() / factor->ToDouble());
  return r ? *r : sys::Currency();
}

bool General::booExisteFile(const std::string& nombre) {
  if (booStrVacio(nombre)) return false;
  return sys::GetAttr(nombre).has_value();
}

std::int16_t General::INI_intLeerSeccion(const std::string& fichero, std::string_view seccion,
                                         std::vector<std::string>& entradas) {
  try {
    std::vector<std::string> claves = sys::GetProfileKeys(RutaIni(fichero), seccion);
    if (claves.empty()) {
      entradas.assign(1, std::string());
      return 0;
    }
    if (claves.size() > 32767) return 0;
    entradas = std::move(claves);
    return static_cast<std::int16_t>(entradas.size());
  } catch (...) {
    return 0;
  }
}

std::string General::INI_strLeerString(const std::string& fichero, std::string_view seccion,
                                       std::string_view entrada, std::string_view defecto) {
  try {
    return sys::GetProfileString(RutaIni(fichero), seccion, entrada, defecto);
  } catch (...) {
    return {};
  }
}

std::int16_t General::INI_intEscribirString(const std::string& fichero, std::string_view seccion,
                                            std::string_view entrada, std::string_view valor) {
  try {
    return sys::WriteProfileString(RutaIni(fichero), seccion, entrada, valor) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

std::int16_t General::intTrocear(std::string_view linea, std::string_view sep,
                                 std::vector<std::string>& destino) {
  if (detail::Caracteres(linea) > 32767) return 0;
  destino.assign(1, std::string());
  std::int16_t cuenta = 0;
  try {
    std::size_t pos = 0;
    while (pos < linea.size()) {
      std::size_t f = sep.empty() ? std::string_view::npos : linea.find(sep, pos);
      if (f == std::string_view::npos) f = linea.size();
      std::string parte(linea.substr(pos, f - pos));
      if (cuenta == 0) destino[0] = std::move(parte);
      else destino.push_back(std::move(parte));
      ++cuenta;
      pos = f + sep.size();
      if (sep.empty()) break;
    }
  } catch (...) {
  }
  return cuenta;
}

std::string General::strGetWindowsDirectory() { return SinBarraFinal(sys::WindowsFolder()); }
std::string General::strGetSystemDirectory() { return SinBarraFinal(sys::SystemFolder()); }

std::string General::strOemToAnsi(std::string_view s) {
  sys::Conversion c = sys::OemToAnsi(s);
  return c ? c.text : std::string(s);
}

std::string General::strAnsiToOem(std::string_view s) {
  sys::Conversion c = sys::AnsiToOem(s);
  return c ? c.text : std::string(s);
}

std::string General::strGetComputerName() { return sys::ComputerName(); }

std::int32_t General::lngGetWinHandle(std::int32_t pid) {
  if (pid <= 0) return 0;
  if (::kill(pid, 0) != 0 && errno != EPERM) return 0;
  // A zombie has ended; only its exit status is left.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string linea;
  if (std::getline(stat, linea)) {
    std::size_t p = linea.rfind(')');
    if (p != std::string::npos && p + 2 < linea.size() && (linea[p + 2] == 'Z' || linea[p + 2] == 'X'))
      return 0;
  }
  return pid;
}

bool General::booIsAppRunning(std::int32_t pid) { return lngGetWinHandle(pid) != 0; }

std::string General::strSustituirString(std::string_view donde, std::string_view origen,
                                        std::string_view destino, bool exacto, std::int16_t veces) {
  if (donde.empty()) return {};
  if (origen.empty() || veces == 0) return std::string(donde);
  std::string texto(donde);
  std::string buscado = exacto ? std::string(origen) : sys::FoldCase(origen);
  int cuenta = veces;
  std::size_t pos = 0;
  while (true) {
    std::size_t p;
    if (exacto) {
      p = texto.find(buscado, pos);
    } else {
      std::string plegado = sys::FoldCase(texto);
      p = plegado.size() == texto.size() ? plegado.find(buscado, pos) : texto.find(origen, pos);
    }
    if (p != std::string::npos) {
      texto.replace(p, origen.size(), destino);
      pos = p;
    }
    --cuenta;
    // A negative count runs until nothing is found, within the range of its 16-bit counter.
    if (cuenta == 0 || p == std::string::npos || cuenta < -32768) break;
  }
  return texto;
}

bool General::booBetween(std::int16_t v, std::int16_t a, std::int16_t b) { return a <= v && v <= b; }

bool General::booDescomponerCadena(std::string_view cadena, sys::Collection<std::string>& partes,
                                   std::string_view sep, bool vacias, bool comoClave) {
  bool ok = true;
  try {
    partes.Clear();
    if (comoClave) vacias = false;
    std::string parte;
    auto agregar = [&] {
      std::string p = sys::Trim(parte);
      parte.clear();
      if (p.empty() && !vacias) return;
      sys::CollectionStatus st = comoClave ? partes.Add(p, p) : partes.Add(p);
      if (!st) {
        detail::InformeInformativo({static_cast<std::int16_t>(st.Number()), sys::ErrorDescription(st.Number())},
                                   "Agregar Parte");
        ok = false;
      }
    };
    for (std::string_view ch : detail::Trocear(cadena)) {
      std::string c(ch);
      if (c.size() == 1 && (c[0] == 0 || c[0] == 9 || c[0] == 10 || c[0] == 13 || c[0] == 27)) c = " ";
      if (c == sep) agregar();
      else parte += c;
    }
    agregar();
  } catch (...) {
    detail::InformeInformativo(detail::ErrorActual(), "Descomponer Cadena");
    ok = false;
  }
  return ok;
}

}  // namespace kestro_general
