#include "kestro_general/valbanco.h"

#include "errores.h"
#include "texto.h"

namespace kestro_general {

namespace {
constexpr int kPesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
constexpr char kLetrasFijo[] = "ABCDEFGHYJKLMNXPQRSTUVW";

bool TodoDigitos(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!detail::EsDigito(c)) return false;
  return true;
}

std::string Rellenar(std::string_view t, std::size_t ancho) {
  std::string_view s = detail::RecortarBlancos(t);
  if (!TodoDigitos(s)) return std::string(t);
  std::string out(s.size() < ancho ? ancho - s.size() : 0, '0');
  out.append(s);
  return out;
}

bool DigitosNoCero(std::string_view s, std::size_t ancho) {
  if (s.size() != ancho || !TodoDigitos(s)) return false;
  return s.find_first_not_of('0') != std::string_view::npos;
}

// 11 - (sum mod 11), with 10 giving 1 and 11 giving 0.
char Digito(std::string_view digitos, int primerPeso) {
  int suma = 0;
  for (std::size_t i = 0; i < digitos.size(); ++i) suma += (digitos[i] - '0') * kPesos[primerPeso + i];
  int d = 11 - suma % 11;
  if (d == 10) d = 1;
  if (d == 11) d = 0;
  return static_cast<char>('0' + d);
}
}  // namespace

void clsValBanco::strEntidad(std::string_view t) { strEntidad_ = Rellenar(t, 4); }
void clsValBanco::strSucursal(std::string_view t) { strSucursal_ = Rellenar(t, 4); }
void clsValBanco::strDC(std::string_view t) { strDC_ = Rellenar(t, 2); }
void clsValBanco::strCuenta(std::string_view t) { strCuenta_ = Rellenar(t, 10); }

bool clsValBanco::booValidar() const {
  // Over-long or non-numeric parts would shift the weights or count as zeros: refused.
  if (!DigitosNoCero(strEntidad_, 4) || !DigitosNoCero(strCuenta_, 10)) return false;
  if (strSucursal_.size() != 4 || !TodoDigitos(strSucursal_)) return false;
  if (strDC_.size() != 2 || !TodoDigitos(strDC_)) return false;
  char d1 = Digito(strEntidad_ + strSucursal_, 2);
  char d2 = Digito(strCuenta_, 0);
  return strDC_[0] == d1 && strDC_[1] == d2;
}

clsValNumFijo::clsValNumFijo() = default;
clsValNumFijo::~clsValNumFijo() = default;

std::string clsValNumFijo::strLetraControl() const {
  return estado_.booFormato_Correcto() ? strLetraControl_ : std::string();
}

void clsValNumFijo::strValor(std::string_view t) {
  try {
    std::string s = detail::RecortadoMayusculas(t);
    std::size_t n = detail::Caracteres(s);
    if (booAutoFormato_ && n >= 1 && n <= 7) {
      if (detail::EsDigito(s.front())) {
        s.insert(0, (detail::EsDigito(s.back()) ? 7 : 8) - n, '0');
      } else {
        // Type letter, 7 digits and the control letter: 9 characters in all.
        std::size_t primero = detail::Trocear(s).front().size();
        s.insert(primero, 9 - n, '0');
      }
    }
    estado_.strValor(s);
    if (estado_.PorAnalizar()) {
      strLetraControl_.clear();
      strTipo_.clear();
      Analizar();
      if (estado_.booFormato_Correcto()) {
        const std::string& v = estado_.strValorGuardado();
        if (!strLetraControl_.empty() && detail::Trocear(v).back() == strLetraControl_)
          estado_.booValor_Correcto(true);
      }
    }
    estado_.booValor_Cambiado(false);
  } catch (...) {
    // This validator ends an assignment silently on a run-time error.
  }
}

void clsValNumFijo::Analizar() {
  std::vector<std::string_view> c = detail::Trocear(estado_.strValorGuardado());
  std::size_t inicio = detail::EsDigito(c.front()) ? 0 : 1;
  std::size_t resto = c.size() - inicio;
  if (resto > 8) return estado_.intError(1);
  if (resto < 8) return estado_.intError(2);
  std::string w = "1048";
  for (std::size_t i = inicio; i < inicio + 7; ++i) {
    if (!detail::EsDigito(c[i])) return estado_.intError(5);
    w += c[i][0];
  }
  int o = 0, e = 0;
  for (std::size_t i = 0; i < w.size(); ++i) (i % 2 == 0 ? o : e) += w[i] - '0';
  long v = std::stol(std::to_string(o) + std::to_string(e));
  strLetraControl_ = std::string(1, kLetrasFijo[v % 23]);
  if (inicio == 1) strTipo_ = std::string(c.front());
  estado_.booFormato_Correcto(true);
}

}  // namespace kestro_general
