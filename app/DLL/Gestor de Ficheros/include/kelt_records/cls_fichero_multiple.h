#pragma once

// A container of several files in one: each entry is a one-line header (nine digits with the
// length of its record plus 2, a blank, the record {size},{name},{description}, CR LF) followed
// by the file's bytes. Extraction never writes outside its target folder: an entry whose name is
// not a plain file name, or whose size runs past the container's end, is refused.

#include <cstdint>
#include <string>
#include <vector>

#include "kelt_records/datos.h"
#include "relva_export.h"

namespace kelt_records {

// The brace list of a collection's texts: {a},{b},{c}.
RELVA_EXPORT std::string strComponerRegistroEspecial(const colDatos& p_colDatos);
// The brace items of a text, trimmed, in order (the collection is emptied first).
RELVA_EXPORT bool booDescomponerRegistroEspecial(const std::string& p_strRegistro, colDatos& p_colDatos);

class RELVA_EXPORT clsFicheroMultiple {
 public:
  const std::string& strNombre() const { return nombre_; }
  bool booCrear(const std::string& p_strFichero);
  bool booAbrir(const std::string& p_strFichero);
  void Cerrar();
  bool booAgregarFichero(const std::string& p_strFichero, const std::string& p_strDescripcion);
  // One entry (1-based) or, with 0, every entry, into a folder (the container's when empty;
  // the folder used is written back). A new name replaces the stored one for a single entry.
  bool booExtraerFichero(std::int32_t& p_lngFichero, std::string& p_strNuevaRuta,
                         const std::string& p_strNuevoNombre = {});
  std::string strItemNombre(std::int32_t p_lngFichero) const;
  std::int32_t lngItemPosicion(std::int32_t p_lngFichero) const;
  std::int32_t lngItemTamano(std::int32_t p_lngFichero) const;
  std::string strItemDescripcion(std::int32_t p_lngFichero) const;
  std::int32_t lngItemNumero() const { return static_cast<std::int32_t>(items_.size()); }

 private:
  struct Item {
    std::string nombre;
    std::string descripcion;
    std::int32_t tamano = 0;
    std::int32_t posicion = 0;
  };
  bool booCargarIndice();
  const Item* Entrada(std::int32_t n) const;

  std::string nombre_;
  std::vector<Item> items_;
};

}  // namespace kelt_records
