#pragma once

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

  ClsFormato* Formato(const std::string& nombre) const {
    auto* p = const_cast<relva::sys::Collection<std::unique_ptr<ClsFormato>>&>(formatos).Item(nombre);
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
