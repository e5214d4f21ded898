#pragma once

// The submission of one print run: the presenter, the returns in the order read, the object sets
// that the outputs fill, the temporary disk file and the run's stamp, with references to the
// run's managers through which every other class reaches them. It checks the presentation's
// totals and produces the outputs: the diskette file, the printed forms with their barcode pages
// and the labels of a paper run, or the Internet file and its summary sheet.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kelt_objects/tipos.h"
#include "kestro_printparams/cls_gestor_errores.h"
#include "mirkan/cls_grupo_perceptor.h"
#include "mirkan/func_especiales_objetos.h"

namespace kelt_objects {
class clsgestorObjetos;
}
namespace kelt_records {
class clsProcesadorFicheros;
}
namespace kestro_printparams {
class clsGestorParametros;
class clsGestorMensajes;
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
namespace kestro_output {
class clsFicherosSalida;
}
namespace relva::sys {
class ReplacementFile;
}

namespace kelt_objects {
class clsDefinicionObjeto;
}

namespace mirkan {

class clsLstDescrip;
class clsValidaciones180;
class clsPresentador;
class clsDeclaracion;
using kelt_objects::colObjetos;
using kelt_objects::MAC;
using kelt_objects::ValoresObjeto;
using kestro_printparams::colErrores;

// The name of the diskette submission file: "RTPA" and the exercise.
inline constexpr const char* kFicheroSalidaDisco = "RTPA2005";

class clsPresentacion {
 public:
  clsPresentacion();
  ~clsPresentacion();
  clsPresentacion(const clsPresentacion&) = delete;
  clsPresentacion& operator=(const clsPresentacion&) = delete;

  // ---- the run's managers (not owned)
  kelt_records::clsProcesadorFicheros* clsProcesadorFicheros = nullptr;
  kestro_printparams::clsGestorParametros* clsGestorParametros = nullptr;
  kestro_printparams::ClsGestorErrores* clsGestorErrores = nullptr;
  kelt_objects::clsgestorObjetos* clsGestorObjetos = nullptr;
  kestro_printparams::clsGestorMensajes* clsGestorMensajes = nullptr;
  // The province names of the printed pages, in the run's language.
  clsLstDescrip* clsListaProvincias = nullptr;
  kestro_xml::clsGestor_XML* clsGestorXML = nullptr;
  kelt_records::clsProcesadorFicheros* clsProcesadorPDF = nullptr;
  kestro_progress::clsGestorProgreso* clsGestorProgreso = nullptr;
  // The province names of the Internet file's data, as its values always are, in Spanish.
  clsLstDescrip* clsProvincias = nullptr;
  // The run's import marks, asked whether a declarant was imported.
  kestro_external::clsGestorMarImpMI* objGestorMarcas = nullptr;
  // The program's folder (with "/"), where the last barcode payload is copied.
  std::string strCarpetaPrograma;
  // A paper run: the returns keep their records in their disk files, for the diskette file, and
  // their barcode payloads, which only the authority's copy reads. An Internet run keeps the
  // records of each return in memory, where the XML generator takes them.
  bool booSalidaPapel = true;

  // ---- owned
  // The objects' attributes the per-record work reads.
  CacheAtributos colAtributos;
  // How a recipient's barcode payload line is made without the objects' whole file images: for
  // each field the payload's format reads, the property that gives it. Made at the first
  // recipient and kept only when it gives that recipient's line byte for byte.
  struct PlanPDF {
    struct Fuente {
      std::string clave;      // "K_" and the field's counter
      std::string objeto;     // "PERCEPTOR" or "OTROS"
      std::string propiedad;
      bool partida = false;   // a line item: its amount without decimals
      bool perceptor = false;  // the property is PERCEPTOR's, else OTROS'
      const kelt_objects::clsDefinicionObjeto* definicion = nullptr;
    };
    bool probado = false, valido = false;
    std::vector<Fuente> fuentes;
    colObjetos trabajo;       // the records the line is made from, reused recipient after recipient
    PlanMAO planMAO;
    MAO mao;                  // the split of the last record, filled again in place for the next
  };
  PlanPDF m_PlanPDF;
  // The split of the last declarant record of each type ("1", "8"), filled again in place for
  // the next declarant, and how its fields go into the declarant's objects.
  struct LecturaDeclarante {
    MAO mao;
    PlanMAO declarante, dec180;
  };
  LecturaDeclarante m_LecturaDeclarante[2];
  const AtributosObjeto& Atributos(std::string_view p_strObjeto) { return colAtributos.De(*clsGestorObjetos, p_strObjeto); }
  std::unique_ptr<clsValidaciones180> objValidaciones180;
  std::unique_ptr<clsPresentador> objPresentador;
  std::vector<std::unique_ptr<clsDeclaracion>> colDeclaraciones;
  colObjetos colOtros;
  colObjetos colInternet;
  std::string strFicheroDisco;
  std::string strSelloDigital;
  // What made an output fail, when an output step can tell (the detail of the run's error).
  std::string strFalloSalidas;

  void Terminar();
  std::int32_t intEjercicio() const;
  std::string strReferencia() const;
  SumaImportes curBaseRIC() const;
  SumaImportes curRETIC() const;
  // The presentation's totals against the returns read, and the declarant NIFs: "800", "801",
  // "832".
  bool booValidar(colErrores& p_colErrores);
  // The barcode blocks of every return, made before any output of a paper run whose authority's
  // copy prints them: a return whose payload needs more blocks than a symbol run allows fails
  // the run before anything is written or printed.
  bool booPrepararCodigosBarras();
  // The printed forms, their barcode pages and the labels of a paper run.
  bool booObtenerSalidas(kestro_progress::clsGestorProgreso& p_GestorProgreso,
                         kestro_layout::ClsProcesadorImpresion& p_ProcesadorImpresion, bool p_booExistePresentador);

  // ---- diskette file
  void CrearFicherosTemporales();
  bool booAsignarValoresPorDefecto();
  bool booObtenerFicheroDisquette();
  // Builds the diskette file and copies it to the drive of "UNIDAD" or the one the user picks.
  // p_booCancelado: the user cancelled the drive choice (a failure is never a cancel). The
  // pieces copied take their names only with booPublicarDisco.
  bool booSeleccionarUnidad(bool& p_booCancelado);
  // Gives the diskette pieces of the run their names, once every other output has been made;
  // True when there were none. A run that does not publish them leaves the files of those names
  // as they were (Terminar drops them).
  bool booPublicarDisco();
  std::int16_t intTotalDiscos() const { return m_intTotalDiscos; }

  // ---- Internet run
  bool booObtenerInternet(kestro_progress::clsGestorProgreso& p_GestorProgreso,
                          kestro_layout::ClsProcesadorImpresion& p_ProcesadorImpresion, colErrores& p_colErrores);
  bool booImprimirHojaInternet(kestro_layout::ClsProcesadorImpresion& p_ProcesadorImpresion,
                               kestro_progress::clsGestorProgreso& p_GestorProgreso);
  bool booCalcularDatosComunes();
  // Writes the Internet file into its folder without a name; it takes its name only with
  // booPublicarInternet.
  bool booGenerarFicheroInternet(colErrores& p_colErrores);
  // Gives the Internet file of the run its name, once its summary sheet was made; True when
  // there is none. A run that does not publish it leaves the file of that name as it was
  // (Terminar drops it).
  bool booPublicarInternet();

  // ---- shared by the outputs
  // Adds the step to the bar and shows the step's message.
  void ActualizarVentanaProgreso(kestro_progress::clsGestorProgreso& p_GestorProgreso, const std::string& p_strCodigo,
                                 std::int32_t p_lngPaso, const std::string& p_strCodigoDetalle,
                                 const std::string& p_strDetalle);
  std::string strIdioma() const;
  std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo) const;

  // ---- compositions and fields (private in spirit; open for the tests of their rules)
  void ComponerPresentador(bool p_booAdministracion);
  void ComponerDeclaraciones(bool p_booAdministracion, std::size_t p_intIndice);
  void ComponerEtiquetas(bool p_booExistePresentador, colObjetos& p_colEtiqueta);
  bool booCalcularDatosXML(bool p_booPresentador, colObjetos& p_colObjetos);
  static void AnadirPalabra(std::string& p_strTexto, const std::string& p_strPalabra);
  std::string strDomicilioPresentador();
  bool booCalcularTelefono(colObjetos& p_colObjetos, bool p_booPresentador);
  bool booEsPersonaContacto(const ValoresObjeto& p_Objeto, const std::string& p_strObjeto, std::string& p_strTelefono);

  // The object records the outputs work on.
  ValoresObjeto* RegistroPresentador();
  ValoresObjeto* RegistroDeclarante(std::size_t p_intIndice);  // 1-based

 private:
  bool booAgregarNifsDeclarantes();
  bool booImprimirPresentador(bool p_booAdministracion, kestro_layout::ClsProcesadorImpresion& p_ProcesadorImpresion);
  bool booImprimirDeclaraciones(bool p_booAdministracion, kestro_layout::ClsProcesadorImpresion& p_ProcesadorImpresion,
                                kestro_progress::clsGestorProgreso& p_GestorProgreso, std::int32_t p_lngIncremento);
  bool booCalcularBMP(clsDeclaracion& p_Declaracion, ValoresObjeto& p_PDF180);
  // p_booCopiar: the payload is also copied to the program folder (QRMPDF.txt).
  bool booHacerBloques(clsDeclaracion& p_Declaracion, bool p_booCopiar = true);
  // The first failure of the outputs is the detail of the run's error.
  void AnotarFalloSalidas(const std::string& p_strTexto);
  bool Impresa(const kestro_layout::ClsProcesadorImpresion& p_ProcesadorImpresion, bool p_booOk);
  void CopiarFicheroPDF(const std::string& p_strFichero);
  bool booImprimirEtiquetas(kestro_progress::clsGestorProgreso& p_GestorProgreso, bool p_booExistePresentador,
                            kestro_layout::ClsProcesadorImpresion& p_ProcesadorImpresion);
  bool booObtenerDatosInternet(colErrores& p_colErrores, kestro_progress::clsGestorProgreso& p_GestorProgreso);
  void ErrorPresentacion(const std::string& p_strCodigo, colErrores& p_colErrores);

  std::int16_t m_intTotalDiscos = 0;
  // The diskette copy whose pieces wait for the end of the run.
  std::unique_ptr<kestro_output::clsFicherosSalida> m_SalidaDisco;
  // The Internet file, whole and waiting for the end of the run.
  std::unique_ptr<relva::sys::ReplacementFile> m_FicheroInternet;
};

}  // namespace mirkan
