#pragma once

// The library's three documents, what the main program creates: the reply to a requirement
// (clsRequerimiento), the letter of rectification (clsRectificacion) and the appeal for
// reconsideration (clsRecurso).
//
// Use: create; from the declarant list, assign the taxpayer's (appellant's) data with AsignarNIF
// ... AsignarEmail; write strOrgano and colConceptos; call the show operation (MostrarRequerimiento,
// MostrarRectificacion, MostrarRecurso) with the language, the form number and the testing flag
// (the draft background on every printed page). The show operation starts the library's engines,
// shows the document's main window modally and releases the engines when it has closed; when the
// engines cannot start, or the document database cannot number a new document, no window opens.
//
// While its window is open the object keeps the document's record for the windows: each step
// stores its own columns of the document's row through one connection. A new document takes its
// number when its row is first stored, inside the write transaction of that insert (the largest
// stored number plus one), so two workstations storing at once never share a number; until then
// lngSecuencia holds the number the document would take, and nothing is loaded under it.

#include <cstdint>
#include <functional>
#include <string>

#include "dovanic/documento.h"
#include "relva_export.h"

namespace dovanic {

class RELVA_EXPORT clsDocumentoBase : public clsDocumento {
 public:
  ~clsDocumentoBase() override;

  const Familia& familia() const override { return f_; }

  // The person's data: the taxpayer's (appellant's) with p_booRepre False, else the
  // representative's. A key given twice keeps its first value (box "AsignarCampo").
  void AsignarNIF(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarNombre(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarDomicilio(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarNumero(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarPiso(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarEscalera(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarPuerta(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarCPO(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarMunicipio(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarProvincia(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarTelefono(const std::string& p_strValor, bool p_booRepre = false);
  void AsignarEmail(const std::string& p_strValor, bool p_booRepre = false);

  // ---- for the library's windows
  bool booNuevo(ValoresObjeto& p_colDatos) override;
  // A person row (p_booTolerar) is inserted, or updated when it is stored already (also when it
  // appeared since the caller looked). The document's row is inserted (p_booAlta), taking its
  // number then, or updated; an update that finds no row is a failure the user is told of.
  bool booMEM_BAS(colObjetos& p_colObjetos, const std::string& p_strIdioma, const std::string& p_strConexion,
                  bool p_booAlta, bool p_booTolerar) override;
  bool booBAS_MEM(colObjetos& p_colObjetos) override;
  bool booValidar(const ValoresObjeto& p_colDatos, const std::string& p_strIdioma, relva::forms::Form* p_frm,
                  const std::string& p_strForm) override;
  void RecuperarDatosIdentificativos(const colObjetos& p_colObjetos, std::string& p_strNIF,
                                     std::string& p_strNombre) override;
  void Tratar(colObjetos& p_colObjetos, const std::string& p_strIdioma) override;

  // The stored document chosen in the list of saved documents: later loads and stores are of it.
  void AbrirGuardado(std::int32_t p_lngSecuencia);
  // How many of the document's connections the last booBAS_MEM read, in their order: a window
  // that stores one part knows from it whether the stored part was read before it is replaced.
  int intPartesLeidas() const { return partesLeidas_; }
  // The place of a connection among the document's (from 1), 0 when it is not one of them.
  int intParte(const std::string& p_strConexion) const;
  // The document has no row yet: its number is not taken.
  bool booPendiente() const { return pendiente_; }

  // The person data the caller assigned, completed to the twelve keys by the show operation.
  Collection<std::string>& colContribuyente() { return colContribuyente_; }
  Collection<std::string>& colRepresentante() { return colRepresentante_; }
  bool booContribuyente() const { return booContribuyente_; }
  bool booRepresentante() const { return booRepresentante_; }

 protected:
  // Box titles of the operations that differ between the documents.
  struct Titulos {
    const char* mostrar;
    const char* nuevo;
    const char* memBas;
    const char* validar;
    const char* basMem;
  };
  clsDocumentoBase(TipoDocumento p_Tipo, const Titulos& p_Titulos);

  // The show operation: the engines, the number, then `ventana` with the language letter, then
  // the release of the engines.
  void Mostrar(const std::string& p_strIdioma, const std::function<void(const std::string&)>& p_Ventana,
               bool p_booPruebas);
  // The largest stored number plus one: true with it, false after the storage's box.
  bool booCalcularSecuencia(std::int32_t& p_lngSecuencia);

 private:
  void AsignarCampo(const char* p_strTitulo, const char* p_strClave, const std::string& p_strValor, bool p_booRepre);
  bool booGuardarPersona(colObjetos& p_colObjetos, const std::string& p_strConexion, bool p_booAlta);
  bool booInsertarDocumento(colObjetos& p_colObjetos, const std::string& p_strIdioma,
                            const std::string& p_strConexion);
  bool booActualizarDocumento(colObjetos& p_colObjetos, const std::string& p_strIdioma,
                              const std::string& p_strConexion);
  void CalcularSecuencia();
  void BooleanToCheck(const std::string& p_strPropiedad, ValoresObjeto& p_Registro);

  const Familia& f_;
  Titulos titulos_;
  Collection<std::string> colContribuyente_, colRepresentante_;
  bool booContribuyente_ = false, booRepresentante_ = false;
  bool pendiente_ = false;  // numbered by the show operation, not stored yet
  int partesLeidas_ = 0;
};

// The reply to a requirement ("Contestación a Requerimiento").
class RELVA_EXPORT clsRequerimiento : public clsDocumentoBase {
 public:
  clsRequerimiento();
  void MostrarRequerimiento(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas);
};

// The letter of rectification ("Escrito de Rectificación"); the main program's entries for it
// stay hidden.
class RELVA_EXPORT clsRectificacion : public clsDocumentoBase {
 public:
  clsRectificacion();
  void MostrarRectificacion(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas);
};

// The appeal for reconsideration ("Recurso de Reposición"), with its request to suspend the
// appealed act against a guarantee. The person assigned is the appellant.
class RELVA_EXPORT clsRecurso : public clsDocumentoBase {
 public:
  clsRecurso();
  void MostrarRecurso(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas);
};

}  // namespace dovanic
