#pragma once

// Error lists: the errors one validation found, each checked against the error dictionary,
// with the first-error queries and the order in which they are shown.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kelt_errors/gestor_errores.h"
#include "relva/system/collection.h"
#include "relva_export.h"

namespace kelt_errors {

inline constexpr const char* kCampoGeneral = "$GENERAL";  // the object as a whole
inline constexpr const char* kCampoAviso = "$AVISO";      // a warning on the object as a whole

class RELVA_EXPORT clsCampoRegError {
 public:
  const std::string& strNombre() const { return nombre_; }
  std::int32_t lngNdx() const { return ndx_; }
  const std::string& strValor() const { return valor_; }

 private:
  friend class clsListaErrores;
  std::string nombre_;
  std::int32_t ndx_ = 0;
  std::string valor_;
};

class RELVA_EXPORT clsRegError {
 public:
  std::int32_t lngCodigo() const { return codigo_; }
  const std::string& strObjeto() const { return objeto_; }
  std::int32_t lngObjetoNdx() const { return objetoNdx_; }
  const std::string& strTextoComplementario() const { return complemento_; }
  const clsCampoRegError& objCampo() const { return campo_; }
  const clsCampoRegError& objCampoAdicional() const { return campoAdicional_; }

  // The message text in the language ("E" Basque, any other Spanish): for a real field
  // "Campo: <field>" CR "Error: <text>[. <COMPLEMENT>]" (and the field name copied to
  // p_strCampo); for "$GENERAL" "Error: <text>", for "$AVISO" "Aviso: <text>". "" after a failure.
  std::string strMsgBox(const clsGestorErrores& p_objGestorErrores, std::string_view p_strIdioma,
                        std::string& p_strCampo) const;

  // The orders the record is shown by (object, field with 9999 for a pseudo-field, error) and
  // its grade as stored, taken from the dictionary when it was added.
  std::int32_t lngOrdenObjeto() const { return ordenObjeto_; }
  std::int32_t lngOrdenCampo() const { return ordenCampo_; }
  std::int32_t lngOrdenError() const { return ordenError_; }
  const std::string& strTipo() const { return tipo_; }

 private:
  friend class clsListaErrores;
  std::int32_t codigo_ = 0;
  std::string objeto_;
  std::int32_t objetoNdx_ = 0;
  std::string complemento_;
  clsCampoRegError campo_;
  clsCampoRegError campoAdicional_;
  std::int32_t ordenObjeto_ = 0, ordenCampo_ = 0, ordenError_ = 0;
  std::string tipo_;
};

// Text values kept under field names.
class RELVA_EXPORT clsIdentificacion {
 public:
  // Both come back trimmed and upper-cased; a name already present: box, False.
  bool booAgregarClave(std::string& p_strCampo, std::string& p_strValorCampo);
  // "" after a box when the name is not there.
  std::string strValorClave(std::string& p_strCampo) const;

 private:
  Collection<std::string> claves_;
};

class RELVA_EXPORT clsListaErrores {
 public:
  clsListaErrores();
  ~clsListaErrores();
  clsListaErrores(const clsListaErrores&) = delete;
  clsListaErrores& operator=(const clsListaErrores&) = delete;

  // The records in the order they were added, without keys (count, item and removal by 1-based
  // position).
  Collection<clsRegError>& colErrores() { return errores_; }
  const Collection<clsRegError>& colErrores() const { return errores_; }
  void colErrores(Collection<clsRegError> c) { errores_ = std::move(c); }
  Collection<std::string>& colIdentificadores() { return identificadores_; }

  // The dictionary every error is checked against (an empty one of the list's own until set).
  clsGestorErrores& objGestorErrores() { return Gestor(); }
  const clsGestorErrores& objGestorErrores() const { return Gestor(); }
  void objGestorErrores(clsGestorErrores& g) { gestor_ = &g; }

  // Checks the code, the object and the fields against the dictionary and adds one record.
  // The names come back trimmed and upper-cased (the optional texts only when not blank).
  bool booAgregarError(std::int32_t p_lngCodigo, std::string& p_strObjeto, std::int32_t p_lngObjetoNdx,
                       std::string& p_strCampo, std::string& p_strCampoAdicional, std::int32_t p_lngNdxCampo,
                       std::int32_t p_lngNdxCampoAdicional, std::string& p_strValorCampo,
                       std::string& p_strValorCampoAdicional, std::string& p_strTextoComplementario);
  // The short form the rules use: no additional field, indexes 0, empty value and complement.
  bool booAgregarError(std::int32_t p_lngCodigo, std::string_view p_strObjeto, std::int32_t p_lngObjetoNdx,
                       std::string_view p_strCampo);

  // The lowest-ordered record of the first erroneous field of the first erroneous object, when
  // that group holds a "GRAVE" error (else a plain box and nullptr). The list is not changed.
  const clsRegError* objPrimerError() const;
  // The same for "AVISO", without a box.
  const clsRegError* objPrimerAviso() const;

  // Every record in the order they are shown: the order the loop of taking the first error
  // (whatever its grade) and removing it gives, ties among objects and fields of one order
  // included (field order 9999 for "$GENERAL" and "$AVISO"). O(n log n), and the list is not
  // changed.
  std::vector<const clsRegError*> OrdenPresentacion() const;

 private:
  const clsRegError* Primero(const char* tipo, bool aviso) const;
  // The list's own empty dictionary is made only when no other was given and one is asked for.
  clsGestorErrores& Gestor() const;

  Collection<clsRegError> errores_;
  Collection<std::string> identificadores_;
  mutable std::unique_ptr<clsGestorErrores> propio_;
  clsGestorErrores* gestor_ = nullptr;
};

}  // namespace kelt_errors
