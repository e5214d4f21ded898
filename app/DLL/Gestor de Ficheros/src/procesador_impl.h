#pragma once

#include <cstddef>
#include <memory>
#include <optional>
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
  // The view of the last record asked about: a line is identified, checked and split by one
  // call after another, and a record past ASCII costs a table of its characters each time. It
  // is made over a copy of the text, so that no change the caller makes to its own string can
  // reach it; a text that differs in any byte gets a view of its own. A call made while the
  // remembered view is in use (from inside a box's event loop) gets a view of its own.
  mutable std::string textoVista;
  mutable VistaRegistro vista{std::string_view()};
  mutable bool hayVista = false, vistaEnUso = false;
  class Vista {
   public:
    Vista(const Impl& impl, const std::string& registro) : impl_(impl) {
      if (impl.vistaEnUso) {
        propia_.emplace(registro);
        v_ = &*propia_;
        return;
      }
      if (!impl.hayVista || impl.textoVista != registro) {
        impl.hayVista = false;
        impl.textoVista = registro;
        impl.vista.Ver(impl.textoVista);
        impl.hayVista = true;
      }
      impl.vistaEnUso = true;
      v_ = &impl.vista;
    }
    ~Vista() {
      if (!propia_) impl_.vistaEnUso = false;
    }
    Vista(const Vista&) = delete;
    Vista& operator=(const Vista&) = delete;
    operator const VistaRegistro&() const { return *v_; }

   private:
    const Impl& impl_;
    std::optional<VistaRegistro> propia_;
    const VistaRegistro* v_ = nullptr;
  };

  // The first format, in load order, that identifies the record.
  ClsFormato* objFormato(const VistaRegistro& v) const {
    for (const auto& f : formatos)
      if (f->booIdentificarRegistro(v)) return f.get();
    return nullptr;
  }
};

}  // namespace kelt_records
