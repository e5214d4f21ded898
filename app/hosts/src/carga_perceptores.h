#pragma once

// The recipients of one declarant loaded as the recipient controller loads each of them (a new
// record with its definition's defaults, its identity, then the rows of the SQL connections
// DATOS_PERSONAPERCEPTOR and DATOS_PERCEPTOR copied in through those connections), with both
// connections read once for the whole declarant instead of twice for every recipient.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "kelt_objects/tipos.h"

namespace relva::anfitriones {

class CargaPerceptores {
 public:
  // Reads the rows of the declarant's recipients and of their persons. False after a box.
  bool booCargar(kelt_objects::ValoresObjeto& p_Declarante);
  // The record of one recipient of the declarant loaded last; False (with the record's defaults
  // and identity) when its rows were not found, as the controller answers.
  bool booPerceptor(kelt_objects::ValoresObjeto& p_Perceptor, kelt_objects::ValoresObjeto& p_Declarante,
                    const std::string& p_strNif, const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion);

 private:
  static std::string Clave(const std::string& nif, const std::string& codigo, const std::string& numero);
  bool booPreparar();

  bool preparado_ = false;
  kelt_objects::ValoresObjeto prototipo_;
  kelt_objects::colObjetos conjunto_;
  std::string sql_;
  std::size_t columnasPerceptor_ = 0, columnasPersona_ = 0;
  std::size_t posicionNif_ = 0, posicionCodigo_ = 0, posicionNumero_ = 0, posicionNifPersona_ = 0;
  std::unordered_map<std::string, kelt_objects::Fila> personas_, perceptores_;
};

}  // namespace relva::anfitriones
