#pragma once

// One return of the submission: its declarant, its recipients, and, in a paper run, two temporary
// files that receive its records for the diskette file (with medium, origin and stamp filled in)
// and their barcode payload lines (CrearFicherosTemporales makes them).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kestro_printparams/cls_gestor_errores.h"
#include "relva/system/textfile.h"

namespace mirkan {

class clsPresentacion;
class clsDeclarante;
class clsGrupoPerceptor;
using kestro_printparams::colErrores;

class clsDeclaracion {
 public:
  clsDeclaracion();
  ~clsDeclaracion();
  clsDeclaracion(const clsDeclaracion&) = delete;
  clsDeclaracion& operator=(const clsDeclaracion&) = delete;

  clsPresentacion* objPresentacion = nullptr;
  std::unique_ptr<clsDeclarante> objDeclarante;
  std::unique_ptr<clsGrupoPerceptor> objGrupoPerceptor;
  std::int16_t intNumeroDeclaracion = 0;
  std::string strFicheroPDF;
  std::string strFicheroDisco;
  // In an Internet run: the return's records as they would stand in its disk file, with their
  // types.
  std::vector<std::string> colRegistrosInternet;
  std::vector<std::string> colTiposInternet;
  // In a paper run: the barcode block images of the payload, made before the outputs; the
  // barcode page deletes them once printed, Terminar any left.
  std::vector<std::string> colBloquesPDF;
  bool booBloquesHechos = false;

  // Releases the declarant and the recipients and deletes both temporary files.
  void Terminar();
  std::int32_t intEjercicio() const;
  std::string strReferencia() const;
  std::string strNIFDeclarante() const;
  // The declared totals against the recipients read: "801", "840", "841".
  bool booValidarDeclaracion(colErrores& p_colErrores);
  void CrearFicherosTemporales();
  void EliminarFicherosTemporales();
  // A type-1 or type-2 record: stamps a type-1 line ("D", the statistics mark, the stamp), writes
  // "0000" for an accrual year of 2005, and appends the line to the disk file. The payload of a
  // type-2 record follows it at once; that of the type-1 record waits for the return's type-8
  // record (booGuardarRegistroPDFDeclarante), whose data it carries too.
  bool booGuardarRegistro(std::string& p_strRegistro, std::string& p_strTipo);
  // The payload line of the type-1 record, once the type-8 record has been loaded.
  bool booGuardarRegistroPDFDeclarante();
  // Closes the temporary files, which stay open while the return is read; the outputs read them.
  bool booCerrarFicheros();

 private:
  void AgregarErrorDeclaracion(const std::string& p_strCodigo, colErrores& p_colErrores);
  // The payload line of a record, or "" when it could not be built.
  std::string strCalcularRegistroPDF(const std::string& p_strRegistro, const std::string& p_strTipo);
  // A recipient's payload line from the fields its format reads (the submission's plan), and
  // from the objects' whole file images; "" when it could not be built.
  std::string strRegistroPDFPerceptor(const std::string& p_strRegistro);
  std::string strCalcularRegistroPDFLento(const std::string& p_strRegistro);
  bool booAnexar(relva::sys::TextWriter& p_Fichero, const std::string& p_strRuta, const std::string& p_strLinea);
  bool booGuardarPDF(const std::string& p_strRegistro, const std::string& p_strTipo);

  relva::sys::TextWriter m_Disco;
  relva::sys::TextWriter m_PDF;
  std::string m_strRegistroDeclarante;
  bool m_booPDFDeclarantePendiente = false;
};

}  // namespace mirkan
