// What the main window's viewer command starts: the viewer behind the shell's seam.
#include "kelt_viewer/cls_visor.h"
#include "relva_shell/componentes.h"

namespace {

class VisorPrograma : public relva::IVisor {
 public:
  // The settings are copied here rather than at construction, so values set on this object up to
  // this call reach visor_, which works from its own members; a later change has no effect until
  // booInicializar runs again.
  bool booInicializar() override {
    visor_.strFicheroConfiguracion = strFicheroConfiguracion;
    visor_.strIdioma = strIdioma;
    visor_.strBDL = strBDL;
    visor_.strFicFormatoEntrada = strFicFormatoEntrada;
    visor_.strMascaraFicDisquete = strMascaraFicDisquete;
    visor_.strMascaraFicInternet = strMascaraFicInternet;
    return visor_.booInicializar();
  }
  void Mostrar() override { visor_.Mostrar(); }

 private:
  kelt_viewer::clsVisor visor_;
};

}  // namespace

void relva_registrar_visor(relva::Componentes& c) {
  // Stores a factory: no viewer is built at registration, and each call returns a new one with its
  // own state.
  c.visor = [] { return std::make_unique<VisorPrograma>(); };
}
