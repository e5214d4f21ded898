#pragma once

// The main program's import host: what the import wizard calls to check and to store each record
// of an import file of form 180 (the registered format "LUM2002", record formats of F_ENT.TXT).
//
// It knows two entities: "DECLARANTE", its own parent, and "PERCEPTOR", whose parent is the last
// declarant before it. Checking builds the object records from the record's file image
// (texts keyed "K_" + the property's counter), completes them (names formatted, the recipient's
// NIF chosen, the base's sign, the province's description, the contact type), validates them
// with the form's rules and writes one group per record into the wizard's error tree; it tells
// the wizard whether the record is correct, refused, or of a declarant already stored.
// Storing goes through the record controllers: a new declarant with its return and its import
// mark, the recipients under their declarant; with the user's choice to replace, a stored
// declarant's recipients are deleted when its first record of the import is stored (a declarant
// the file brings in several blocks keeps the recipients of every block). Each declarant with its
// recipients is stored in one transaction of the write database, and a controller that fails
// undoes the whole group.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kelt_import/app_importacion.h"
#include "kelt_objects/tipos.h"

namespace relva {

class clsImportador : public kelt_import::IAppImportacion {
 public:
  clsImportador();
  ~clsImportador() override;

  // "C" Spanish, "E" Basque: messages, province descriptions and the rules' texts.
  std::string strIdioma = "C";

  void CargarFormato(std::string& p_strFicheroFormato) override;
  // Every line is left to the wizard to identify: always False.
  bool booIdentificarRegistrosEspeciales(std::string& p_strReg, std::string& p_strFormato, bool p_booFtoPersonalizado,
                                         std::string& p_strFicheroFormato) override;
  bool booValidar(kelt_import::colDatosRegistro& p_Datos, const std::string& p_strObjeto,
                  kelt_import::clsGesImportacion& p_objGestorImportacion, std::string& p_strClave,
                  std::string& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                  kelt_import::colModificaciones& p_colModificaciones) override;
  bool booIniciarGrupo() override;
  bool booImportar(kelt_import::colDatosRegistro& p_Datos, const std::string& p_strObjeto,
                   kelt_import::colDatosRegistro& p_colDatosSiguiente, std::string& p_strEntidadSiguiente,
                   bool& p_boolSiguienteTratado, bool& p_booReemplazar, bool p_booImportable,
                   kelt_import::colTextos& p_colErrores) override;
  bool booFinalizarGrupo(bool p_booConfirmar) override;

  // A declarant's group and its recipients' group in the manager's tree, for a declarant that is
  // not imported; nothing for another entity. Failures are ignored.
  void AgregarNoImportable(const std::string& p_strTexto, const std::string& p_strEntidad,
                           const std::string& p_strClave, const std::string& p_strClavePadre,
                           kelt_import::clsGesImportacion& p_objGesImp);
  // The description of the province code in the list (rows "K_1", "K_2", ... with "CODIGO",
  // "DES_CAS", "DES_EUS") in the language ("C" or "E"): True when one was found.
  bool booObtenerDescProv(const kelt_objects::Filas& p_colProvincias, std::int32_t p_lngCod,
                          const std::string& p_strIdioma, std::string& p_strProv);

 private:
  struct Propiedad {
    std::string nombre, clave, tipo;
    bool importe = false;
  };
  const std::vector<Propiedad>& Propiedades(const std::string& p_strObjeto);
  bool booObtenerObjetoDesdeMAC(const kelt_import::ImagenRegistro& p_Imagen, kelt_objects::ValoresObjeto& p_Objeto,
                                const std::string& p_strObjeto);
  bool booDarFormato(kelt_objects::ValoresObjeto& p_Perceptor, bool& p_booRepresentado);
  bool booDarFormatoDeclarante(const kelt_import::ImagenRegistro& p_Imagen, kelt_objects::ValoresObjeto& p_Declarante,
                               bool p_booDosValores);
  // The declarant's record made from its image in p_Datos and completed.
  bool booDeclaranteDesdeImagen(kelt_import::colDatosRegistro& p_Datos, kelt_objects::ValoresObjeto& p_Declarante);
  bool booValidarDeclarante(kelt_import::colDatosRegistro& p_Datos, kelt_import::clsGesImportacion& p_Gestor,
                            const std::string& p_strClave, const std::string& p_strClavePadre, bool& p_booRechazar,
                            bool& p_booExiste, kelt_import::colModificaciones& p_colModificaciones);
  bool booValidarPerceptor(kelt_import::colDatosRegistro& p_Datos, kelt_import::clsGesImportacion& p_Gestor,
                           const std::string& p_strClave, const std::string& p_strClavePadre, bool& p_booRechazar,
                           bool& p_booExiste, kelt_import::colModificaciones& p_colModificaciones);
  bool booImportarDeclarante(kelt_import::colDatosRegistro& p_Datos, bool p_booReemplazar, bool p_booImportable);
  bool booImportarPerceptor(kelt_import::colDatosRegistro& p_Datos, bool p_booImportable);
  bool booExiste(const std::string& p_strNif);
  // Whether the stored recipients of this declarant are still to be replaced in this import; the
  // first ask notes them as replaced.
  bool booReemplazarAhora(const std::string& p_strNif);
  const std::string& strContactoPresentador();

  kelt_objects::Collection<std::vector<Propiedad>> propiedades_;
  // Looked up once a file: the presenter's contact name, and whether the last declarant NIF
  // asked about is stored.
  std::optional<std::string> contactoPresentador_;
  std::string ultimoNif_;
  bool ultimoExiste_ = false;
  int nivel_ = 0;
  // The declarants (NIFs trimmed, upper case) whose stored recipients this import has replaced,
  // and those replaced in the group still open, which count only once it is kept.
  std::set<std::string> reemplazados_, reemplazadosGrupo_;
};

}  // namespace relva
