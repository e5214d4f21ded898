#pragma once

// The run controller of the print module: it owns the run's managers, loads the definitions
// from the program's folder, checks the data file, reads and dispatches every record, closes the
// presentation with its checks and outputs, and writes the error file.

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "kestro_printparams/cls_gestor_errores.h"

namespace kelt_objects {
class clsgestorObjetos;
}
namespace kelt_records {
class clsProcesadorFicheros;
}
namespace kestro_printparams {
class clsGestorParametros;
class clsGestorMensajes;
class clsInterfazAlmac;
}  // namespace kestro_printparams
namespace kestro_progress {
class clsGestorProgreso;
}
namespace kestro_external {
class clsGestorMarImpMI;
}
namespace kestro_layout {
class ClsProcesadorImpresion;
}
namespace kestro_xml {
class clsGestor_XML;
}

namespace mirkan {

class clsPresentacion;
class clsReferencia;
class clsLstDescrip;
using kestro_printparams::colErrores;

// How a run ended, for the program's exit status.
enum class ResultadoEjecucion {
  // The outputs were produced and the error file (closing note "102") written.
  kSalidas = 0,
  // The run ended without outputs; the error file says why.
  kSinSalidas = 1,
  // No error file: the run stopped before reading (parameters, definitions, data file missing,
  // parameter dialog cancelled) or the error file could not be written.
  kSinFicheroErrores = 2,
};

class clsMain {
 public:
  // The program's folder (with or without a final "/"): definitions in "_PRN", pictures in "_WMF",
  // and the run's copies.
  explicit clsMain(std::string p_strCarpetaPrograma);
  ~clsMain();
  clsMain(const clsMain&) = delete;
  clsMain& operator=(const clsMain&) = delete;

  // The whole command-line text: the path of the parameter INI; empty asks in the dialog.
  std::string strLineaComandos;
  // The run's import marks (not owned).
  kestro_external::clsGestorMarImpMI* objGestorMarcas = nullptr;
  // The program's version (the watermark and the marks depend on its revision).
  int intRevision() const;

  bool booRealizarDeclaraciones(kestro_progress::clsGestorProgreso& p_GestorProgreso);
  ResultadoEjecucion Resultado() const { return m_Resultado; }

  // ---- the managers, for the tests and the fuzz harness
  std::unique_ptr<kestro_printparams::clsGestorParametros> clsGestorParametros;
  std::unique_ptr<kelt_records::clsProcesadorFicheros> clsProcesadorFicheros;
  std::unique_ptr<kestro_layout::ClsProcesadorImpresion> clsProcesadorImpresion;
  std::unique_ptr<kestro_printparams::clsInterfazAlmac> clsInterfazAlmac;
  std::unique_ptr<kelt_objects::clsgestorObjetos> clsGestorObjetos;
  std::unique_ptr<kestro_printparams::ClsGestorErrores> clsGestorErrores;
  std::unique_ptr<kelt_records::clsProcesadorFicheros> clsProcesadorPDF;
  std::unique_ptr<kestro_xml::clsGestor_XML> clsGestorXML;
  std::unique_ptr<kestro_printparams::clsGestorMensajes> clsGestorMensajes;
  std::unique_ptr<mirkan::clsReferencia> clsReferencia;
  // The province names: in the run's language for what is printed, in Spanish for the Internet
  // file's data.
  std::unique_ptr<clsLstDescrip> clsListaProvincias;
  std::unique_ptr<clsLstDescrip> clsProvincias;
  bool booAceptado = true;

  bool booInicializarAplicacion();
  // Reads the data file and ends the presentation with its outputs and its error file.
  bool booLeerFicheroDatos(kestro_progress::clsGestorProgreso& p_GestorProgreso);

 private:
  bool booComprobarFicheroDatos();
  // False, with the reason, when an output of the run names one of its inputs (the data file,
  // the parameter INI, the import marks) or the other output.
  bool booComprobarEntradasSalidas(std::string& p_strError);
  bool booLeerRegistro(std::string& p_strRegistro, const std::string& p_strTipo, std::int64_t& p_lngPosicion,
                       std::int16_t& p_intNumeroDeclaracion);
  bool booFinalizarDeclaracion(std::int64_t& p_lngPosicion, bool& p_booErrorLectura);
  bool booCerrarDeclaracion(bool p_booComprobarTotales);
  void AgregarError(const std::string& p_strCodigo, const std::string& p_strTipo, std::int16_t p_intNumero,
                    const std::string& p_strReferencia, const std::string& p_strDetalle);
  void Progreso(std::int64_t p_lngPosicion);
  bool booEscribirFicheroErrores();
  std::string Ruta(const std::string& p_strNombre) const;
  std::string Prn(const std::string& p_strNombre) const;

  std::string m_strCarpeta;
  clsPresentacion* objPresentacion = nullptr;
  std::unique_ptr<clsPresentacion> m_Presentacion;
  kestro_progress::clsGestorProgreso* clsGestorProgreso = nullptr;
  std::int64_t lngLongitudFichero = 0;
  std::unique_ptr<colErrores> colErroresImpresion;
  bool booExistePresentador = false;
  bool booDeclaracionCorrecta = true;
  bool booHayErrores = false;
  std::int64_t m_lngLinea = 0;
  // The error file is written among the run's working files and put in place when complete.
  std::string m_strFicheroErrores;
  bool m_booCerrado102 = false;
  bool m_booErroresEscritos = false;
  ResultadoEjecucion m_Resultado = ResultadoEjecucion::kSinFicheroErrores;
  // The copy of the data file, made beside the reading; done before any output is made.
  std::jthread m_CopiaDatos;
};

}  // namespace mirkan
