// What the main window starts of the return records: the presenter's load and window, a new
// declarant, and the two list windows; and the import mark a deleted declarant loses.
#include "kelt_import/cls_gestor_mar_imp_pa.h"
#include "relva_records/controladores.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/componentes.h"
#include "relva_shell/relva_main.h"
#include "relva_shell/mdi.h"

namespace relva {

namespace {

class RegistrosPrograma : public IRegistros {
 public:
  bool booPresentadorBAS_MEM(colObjetos& Datos) override {
    ValoresObjeto presentador;
    bool ok = clsPresentador().booBAS_MEM(presentador);
    if (Datos.Exists("PRESENTADOR")) Datos.Remove("PRESENTADOR");
    Datos.Add(std::move(presentador), "PRESENTADOR");
    return ok;
  }
  void MostrarVentanaPresentador(const std::string& strIdioma, colObjetos& Datos) override {
    F_PRESENTADOR ventana;
    ventana.strIdioma = strIdioma;
    if (const ValoresObjeto* p = Datos.Item("PRESENTADOR")) ventana.Datos.Add(*p, "PRESENTADOR");
    ventana.Show(forms::vbModal, VentanaPrincipal());
  }
  bool booDeclaranteNUEVO(ValoresObjeto& Datos) override { return clsDeclarante().booNUEVO(Datos); }
  std::unique_ptr<forms::Form> CrearListaDeclarantes(colObjetos Datos, const std::string& strIdioma,
                                                     const std::string& strNif, bool booSeleccionar) override {
    auto lista = std::make_unique<F_DECLARANTE_LISTA>();
    lista->Datos = std::move(Datos);
    lista->strIdioma = strIdioma;
    lista->strNif = strNif;
    lista->booSeleccionar = booSeleccionar;
    return lista;
  }
  std::unique_ptr<forms::Form> CrearListaPerceptores(colObjetos Datos, const std::string& strIdioma) override {
    auto lista = std::make_unique<F_PERCEPTOR_LISTA>();
    lista->Datos = std::move(Datos);
    lista->strIdioma = strIdioma;
    return lista;
  }
};

}  // namespace

}  // namespace relva

void relva_registrar_records(relva::Componentes& c) {
  c.registros = std::make_shared<relva::RegistrosPrograma>();
  relva::EstablecerDesmarcadorImportacion([](const std::string& p_strIdentificador, relva::db::Database& p_Dtb,
                                             bool p_booIncluirPrefijos) {
    return kelt_import::clsGestorMarImpPA().booDesMarcar(p_strIdentificador, p_Dtb, p_booIncluirPrefijos);
  });
}
