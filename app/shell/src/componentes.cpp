#include "relva_shell/componentes.h"

namespace relva {

IRegistros::~IRegistros() = default;
IVentanaConsulta::~IVentanaConsulta() = default;
IGestorCopiaSeguridad::~IGestorCopiaSeguridad() = default;
IImportacion::~IImportacion() = default;
IVisor::~IVisor() = default;
IPresentacion::~IPresentacion() = default;
IDocumento::~IDocumento() = default;

Componentes& ComponentesPrograma() {
  static Componentes c;
  return c;
}

}  // namespace relva
