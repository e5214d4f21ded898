#pragma once

// What the library's shared windows ask of a document class (the reply, the rectification and
// the appeal): the record keeping of one document while its main window is open. The classes
// implement it; the windows hold the caller's object, never a copy.

#include <cstdint>
#include <string>

#include "dovanic/familia.h"
#include "dovanic/principal.h"
#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace dovanic {

class RELVA_EXPORT clsDocumento {
 public:
  virtual ~clsDocumento();

  // True while the persons dialog shows the person data the caller assigned; False once a
  // person has been stored or a stored document opened (it then shows the stored persons).
  bool booPrimeraVez = true;
  // The document's sequence number, key of its row.
  std::int32_t lngSecuencia = 0;
  Collection<std::string> colConceptos;
  std::string strOrgano;
  bool booVariosModelos = false;

  virtual const Familia& familia() const = 0;
  // Empties the collection and makes it a new record of the document's object.
  virtual bool booNuevo(ValoresObjeto& p_colDatos) = 0;
  // Stores the set's record through one connection: an insert (p_booAlta) or an update; a person
  // row (p_booTolerar) that is stored already is not an error.
  virtual bool booMEM_BAS(colObjetos& p_colObjetos, const std::string& p_strIdioma, const std::string& p_strConexion,
                          bool p_booAlta, bool p_booTolerar) = 0;
  // Loads the stored document of lngSecuencia, its persons included, into an empty set.
  virtual bool booBAS_MEM(colObjetos& p_colObjetos) = 0;
  // Validates the record for one screen (or the whole document with an empty screen name),
  // showing the first error and focusing its field in p_frm.
  virtual bool booValidar(const ValoresObjeto& p_colDatos, const std::string& p_strIdioma, relva::forms::Form* p_frm,
                          const std::string& p_strForm) = 0;
  virtual void RecuperarDatosIdentificativos(const colObjetos& p_colObjetos, std::string& p_strNIF,
                                             std::string& p_strNombre) = 0;
  virtual void Tratar(colObjetos& p_colObjetos, const std::string& p_strIdioma) = 0;
};

}  // namespace dovanic
