// What the main window's Consultas command opens: the recipients' query window.
#include <memory>

#include "relva_queries/f_consulta_per.h"
#include "relva_shell/componentes.h"

namespace relva {

namespace {

class VentanaConsulta : public IVentanaConsulta {
 public:
  // The opener's settings reach the window when it asks for it, before showing it.
  forms::Form& Ventana() override {
    ventana_.strIdioma = strIdioma;
    ventana_.booDesarrollo = booDesarrollo;
    ventana_.strBDLectura = strBDLectura;
    ventana_.strBDEscritura = strBDEscritura;
    return ventana_;
  }
  forms::Flag& booActivo() override { return ventana_.booActivo; }

 private:
  F_CONSULTA_PER ventana_;
};

}  // namespace

}  // namespace relva

void relva_registrar_queries(relva::Componentes& c) {
  c.consulta = [] { return std::make_unique<relva::VentanaConsulta>(); };
}
