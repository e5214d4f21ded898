#pragma once

// The recipients of one declarant loaded as the recipient controller loads each of them (a new
// record with its definition's defaults, its identity, then the rows of the SQL connections
// DATOS_PERSONAPERCEPTOR and DATOS_PERCEPTOR copied in through those connections), with both
// connections read once for the whole declarant instead of twice for every recipient.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kelt_objects/tipos.h"

namespace relva::anfitriones {

class CargaPerceptores {
 public:
  // Reads the rows of the declarant's recipients and of their persons, in the order of the
  // declarant's recipient list (by name, then number, as the stored query LST03 gives them).
  // False after a box.
  bool booCargar(kelt_objects::ValoresObjeto& p_Declarante);
  // The recipients read: how many, and the NIF, COD_REPRESENTADO and NUM_PERCEPCION texts of the
  // n-th (from 1), as the recipient list gives them.
  std::size_t Cantidad() const { return filas_; }
  const std::string& Nif(std::size_t n) const { return TextoDe(n, posicionNif_); }
  const std::string& Codigo(std::size_t n) const { return TextoDe(n, posicionCodigo_); }
  const std::string& Numero(std::size_t n) const { return TextoDe(n, posicionNumero_); }
  // The record of one recipient of the declarant loaded last; False (with the record's defaults
  // and identity) when its rows were not found, as the controller answers.
  bool booPerceptor(kelt_objects::ValoresObjeto& p_Perceptor, kelt_objects::ValoresObjeto& p_Declarante,
                    const std::string& p_strNif, const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion);

 private:
  // A recipient's identity as the key of its rows: the NIF upper case without blanks, the code
  // and the number as whole numbers ("2", "2.0" and " 2" alike).
  struct Clave {
    std::string nif;
    long long codigo = 0, numero = 0;
    bool operator==(const Clave&) const = default;
  };
  struct HashClave {
    std::size_t operator()(const Clave& c) const;
  };
  static long long Entero(std::string_view texto);
  const std::string& TextoDe(std::size_t n, std::size_t posicion) const {
    return textos_[orden_[n - 1] * (columnasPerceptor_ + columnasPersona_) + posicion - 1];
  }
  bool booPreparar();
  // One read of the rows; with `indice`, in the order of the recipients' name index, each row
  // with its list name and number, to be put in the list's order here. False when the read
  // failed (after its box), or, for the index order, on a list name or number of a kind this
  // ordering does not know (then `raro`).
  bool booLeer(const std::string& sql, bool indice, const std::string& nif, bool& raro);
  // The row's texts copied into the row handed to a connection, whose texts keep their storage.
  static void Copiar(const std::string* textos, std::size_t n, kelt_objects::Fila& fila);

  bool preparado_ = false;
  kelt_objects::ValoresObjeto prototipo_;
  kelt_objects::colObjetos conjunto_;
  std::string sql_;
  std::size_t columnasPerceptor_ = 0, columnasPersona_ = 0;
  std::size_t posicionNif_ = 0, posicionCodigo_ = 0, posicionNumero_ = 0, posicionNifPersona_ = 0;
  // The declarant's rows, each the recipient connection's columns then the person connection's,
  // one after another; the texts keep their storage from one declarant to the next.
  std::vector<std::string> textos_;
  std::size_t filas_ = 0;
  // The rows in the list's order (each its place among the rows read).
  std::vector<std::size_t> orden_;
  // The statement in the list's order, and the one in the index's order, with the list name and
  // the number after the connections' columns.
  std::string sqlIndice_;
  // Of each row read in the index's order: its list name (raw, or none for NULL) and its number.
  std::vector<std::string> nombresLista_;
  std::vector<char> nombreNulo_;
  std::vector<long long> numeros_;
  // The row of each recipient, and the first row of each person.
  std::unordered_map<Clave, std::size_t, HashClave> perceptores_;
  std::unordered_map<std::string, std::size_t> personas_;
  kelt_objects::Fila filaPerceptor_, filaPersona_;
};

}  // namespace relva::anfitriones
