// What the main window's Impresión/Internet and import commands start: the presentation manager
// with the presentation host, and the import manager with the import host, each handed the
// members the shell sets.
#include "kelt_filing/cls_ges_presentacion.h"
#include "kelt_import/servidor_importacion.h"
#include "relva_hosts/cls_importador.h"
#include "relva_hosts/cls_presentacion.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"

namespace relva {

namespace {

class Presentacion : public IPresentacion {
 public:
  Presentacion() : host_(std::make_shared<ClsPresentacion>()) {}
  bool booCargarConfiguracion(const std::string& p_strBDL) override {
    host_->strIdioma = strIdioma;
    gestor_.strIdioma = strIdioma;
    gestor_.strModelo = strModelo;
    gestor_.strBD = strBD;
    gestor_.strCaption = strCaption;
    gestor_.strConsulta = strConsulta;
    gestor_.strFicConfiguracion = strFicConfiguracion;
    gestor_.booExclusivo = booExclusivo;
    gestor_.objPresentacion = host_;
    return gestor_.booCargarConfiguracion(p_strBDL);
  }
  bool booMostrarPantallaSeleccion() override { return gestor_.booMostrarPantallaSeleccion(); }
  void Cerrar() override { gestor_.Cerrar(); }

 private:
  std::shared_ptr<ClsPresentacion> host_;
  kelt_filing::clsGesPresentacion gestor_;
};

}  // namespace

}  // namespace relva

void relva_registrar_hosts(relva::Componentes& c) {
  c.presentacion = [] { return std::make_unique<relva::Presentacion>(); };
  c.importacion = [] {
    return std::make_unique<kelt_import::clsServidorImportacion<relva::IImportacion, relva::clsImportador>>(
        std::make_shared<relva::clsImportador>(), relva::Globales().strCarpetaTrabajo);
  };
}
