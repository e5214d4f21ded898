// What the main window's and the declarant list's document commands start: the three documents
// of the document library behind the shell's seam.
#include <memory>

#include "dovanic/documentos.h"
#include "relva_shell/componentes.h"

namespace {

// One document: the shell's members and person data are handed over as the shell sets them,
// the issuing body and the concepts just before the document is shown.
template <class Documento>
class DocumentoPrograma : public relva::IDocumento {
 public:
  using Mostrador = void (Documento::*)(const std::string&, const std::string&, bool);
  explicit DocumentoPrograma(Mostrador mostrar) : mostrar_(mostrar) {}

  void Mostrar(std::string& p_strIdioma, std::string& p_strModelo, bool& p_booPruebas) override {
    documento_.strOrgano = strOrgano;
    documento_.colConceptos = colConceptos;
    (documento_.*mostrar_)(p_strIdioma, p_strModelo, p_booPruebas);
  }
  void AsignarNIF(const std::string& v, bool r) override { documento_.AsignarNIF(v, r); }
  void AsignarNombre(const std::string& v, bool r) override { documento_.AsignarNombre(v, r); }
  void AsignarDomicilio(const std::string& v, bool r) override { documento_.AsignarDomicilio(v, r); }
  void AsignarNumero(const std::string& v, bool r) override { documento_.AsignarNumero(v, r); }
  void AsignarPiso(const std::string& v, bool r) override { documento_.AsignarPiso(v, r); }
  void AsignarEscalera(const std::string& v, bool r) override { documento_.AsignarEscalera(v, r); }
  void AsignarPuerta(const std::string& v, bool r) override { documento_.AsignarPuerta(v, r); }
  void AsignarCPO(const std::string& v, bool r) override { documento_.AsignarCPO(v, r); }
  void AsignarMunicipio(const std::string& v, bool r) override { documento_.AsignarMunicipio(v, r); }
  void AsignarProvincia(const std::string& v, bool r) override { documento_.AsignarProvincia(v, r); }

 private:
  Documento documento_;
  Mostrador mostrar_;
};

}  // namespace

void relva_registrar_documentos(relva::Componentes& c) {
  c.documento = [](relva::TipoDocumento tipo) -> std::unique_ptr<relva::IDocumento> {
    switch (tipo) {
      case relva::TipoDocumento::Requerimiento:
        return std::make_unique<DocumentoPrograma<dovanic::clsRequerimiento>>(
            &dovanic::clsRequerimiento::MostrarRequerimiento);
      case relva::TipoDocumento::Rectificacion:
        return std::make_unique<DocumentoPrograma<dovanic::clsRectificacion>>(
            &dovanic::clsRectificacion::MostrarRectificacion);
      case relva::TipoDocumento::Recurso:
        return std::make_unique<DocumentoPrograma<dovanic::clsRecurso>>(&dovanic::clsRecurso::MostrarRecurso);
    }
    return nullptr;
  };
}
