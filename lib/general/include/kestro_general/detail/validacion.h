#pragma once

// The staged state every text validator of this library keeps: the text under check, its
// analysis flags and the last error number. Private to the validators; inline so that a
// validator made per check costs no allocation beyond its texts.

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro_general::detail {

class clsValidacion {
 public:
  clsValidacion() { Iniciar_Estado(); }

  void Iniciar_Estado() {
    strValor_.clear();
    strTag_.clear();
    booValor_Iniciado_ = booValor_Cambiado_ = booFormato_Correcto_ = false;
    booValor_Correcto_ = booProvincia_Correcto_ = false;
    intTag_ = 0;
  }

  std::int16_t intError() const { return intError_; }
  void intError(std::int16_t n) { intError_ = n; }
  std::int16_t intTag() const { return intTag_; }
  void intTag(std::int16_t n) { intTag_ = n; }
  const std::string& strTag() const { return strTag_; }
  void strTag(std::string t) { strTag_ = std::move(t); }

  // Assignment: an unchanged, analysed text keeps every result.
  void strValor(std::string_view t) {
    if (t == strValor_ && !booValor_Cambiado_ && booValor_Iniciado_) return;
    strValor_.assign(t.data(), t.size());
    booFormato_Correcto(false);
    intError_ = 0;
    if (!t.empty()) {
      booValor_Iniciado_ = true;
      booValor_Cambiado_ = true;
    } else {
      booValor_Iniciado_ = false;
    }
  }
  // The stored text while one is assigned.
  std::string_view strValor() const {
    return booValor_Iniciado_ ? std::string_view(strValor_) : std::string_view();
  }
  // The stored text whatever the flags (an owner re-assigning it after an option changed).
  const std::string& strValorGuardado() const { return strValor_; }

  void booValor_Iniciado(bool b) { booValor_Iniciado_ = b; }
  void booValor_Cambiado(bool b) { booValor_Cambiado_ = b; }
  void booFormato_Correcto(bool b) {
    booFormato_Correcto_ = b;
    if (!b) booValor_Correcto(false);
  }
  void booValor_Correcto(bool b) {
    booValor_Correcto_ = b;
    if (b) intError_ = 0;
  }
  void booProvincia_Correcto(bool b) {
    booProvincia_Correcto_ = b;
    if (b) intError_ = 0;
  }

  bool booValor_Correcto() const {
    return booValor_Iniciado_ && booFormato_Correcto_ && booValor_Correcto_;
  }
  bool booProvincia_Correcto() const {
    return booValor_Iniciado_ && booFormato_Correcto_ && booProvincia_Correcto_;
  }
  bool booFormato_Correcto() const { return booValor_Iniciado_ && booFormato_Correcto_; }
  bool booValor_Iniciado() const { return booValor_Iniciado_; }
  bool booValor_Cambiado() const { return booValor_Cambiado_; }
  // Changed and assigned: the owner must analyse.
  bool PorAnalizar() const { return booValor_Cambiado_ && booValor_Iniciado_; }

 private:
  std::string strValor_;
  std::string strTag_;
  std::int16_t intError_ = 0;
  std::int16_t intTag_ = 0;
  bool booValor_Iniciado_ = false;
  bool booValor_Cambiado_ = false;
  bool booFormato_Correcto_ = false;
  bool booValor_Correcto_ = false;
  bool booProvincia_Correcto_ = false;
};

}  // namespace kestro_general::detail
