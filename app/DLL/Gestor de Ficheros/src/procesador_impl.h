#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "formato.h"
#include "kelt_records/cls_procesador_ficheros.h"

namespace kelt_records {

struct clsProcesadorFicheros::Impl {
  std::string separador = "|";
  std::string ficheroFormatos;
  relva::sys::Collection<std::unique_ptr<ClsFormato>> formatos;
  // The first file image made of each format, whose key map the later ones share.
  mutable relva::sys::Collection<clsProcesadorFicheros::Textos> formasMAC;

  // Where the last format asked for by name was found: a run asks for the same few formats
  // over and over, and the slot is checked against the name before it is used.
  mutable std::size_t huecoFormato = 0;
  ClsFormato* Formato(const std::string& nombre) const {
    const auto* p = formatos.ItemHint(nombre, huecoFormato);
    return p ? p->get() : nullptr;
  }
  // The first format, in load order, that identifies the record.
  ClsFormato* objFormato(const VistaRegistro& v) const {
    for (const auto& f : formatos)
      if (f->booIdentificarRegistro(v)) return f.get();
    return nullptr;
  }
};

}  // namespace kelt_records
