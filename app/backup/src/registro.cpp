// What the main window's backup and restore commands start: the backup manager of the backup
// library, with the shell's members handed over as it sets them.
#include "kelt_backup/cls_gestor_copia_seguridad.h"
#include "relva_schema/diseno_bd.h"
#include "relva_shell/componentes.h"

namespace relva {

namespace {

class CopiaSeguridad : public IGestorCopiaSeguridad {
 public:
  // A backup of an earlier design is brought to this one before it replaces the work database.
  CopiaSeguridad() {
    gestor_.objConversorBD().PrepararOrigen = [this](const std::string& p_strBD) {
      return booActualizarDisenoEscritura(p_strBD, strIdioma);
    };
  }
  bool booAgregarTablaConversor(const std::string& p_strTabla, bool p_booTraspasarDatos) override {
    return gestor_.objConversorBD().booAgregarTabla(p_strTabla, p_booTraspasarDatos);
  }
  bool booAgregarFichero(std::string& p_strSubRuta, std::string& p_strArchivo) override {
    return gestor_.booAgregarFichero(p_strSubRuta, p_strArchivo);
  }
  bool booSalvar(std::string& p_strFichero, bool& p_booCancelado) override {
    Pasar();
    return gestor_.booSalvar(p_strFichero, p_booCancelado);
  }
  bool booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor) override {
    Pasar();
    return gestor_.booRestaurar(p_booCancelado, p_booUtilizarConversor);
  }
  bool booBDLegible(const std::string& p_strBD, std::string& p_strMotivo) override {
    return gestor_.objConversorBD().booBDLegible(p_strBD, p_strMotivo);
  }

 private:
  void Pasar() {
    gestor_.strIdioma = strIdioma;
    gestor_.strClave = strClave;
    gestor_.strModelo = strModelo;
    gestor_.intEjercicio = intEjercicio;
    gestor_.strCarpetaTrabajo = strCarpetaTrabajo;
    gestor_.strCarpetaSeleccionArchivos = strCarpetaSeleccionArchivos;
    gestor_.strBDLectura = strBDLectura;
    gestor_.strFIni = strFIni;
    gestor_.strBDEscritura = strBDEscritura;
    gestor_.colConsultas = colConsultas;
  }
  kelt_backup::clsGestorCopiaSeguridad gestor_;
};

}  // namespace

}  // namespace relva

void relva_registrar_backup(relva::Componentes& c) {
  c.copiaSeguridad = [] { return std::make_unique<relva::CopiaSeguridad>(); };
}
