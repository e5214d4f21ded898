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
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "kelt_import/app_importacion.h"
#include "kelt_objects/tipos.h"

namespace kelt_rules {
class clsGesVal180;
}

namespace relva {

namespace db {
class Database;
}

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
    // Where the image held the key last: images of one format keep each field in one place.
    mutable std::size_t huecoImagen = static_cast<std::size_t>(-1);
    // The key map of an image that lacked the key: the images of one format share one, and an
    // image sharing it lacks the key too. Held, so that its keys stay as they are.
    mutable std::shared_ptr<const void> sinClave;
    // The dictionary's memory of the property, for the value written from the image.
    mutable kelt_objects::Ranura ranura;
  };
  // The dictionary's memories of the properties read and written in every recipient, one for
  // each use (a read after a write finds the value elsewhere than the write did).
  struct Ranuras {
    kelt_objects::Ranura nifPerc, nifRepr, nombre, ponerNifPerc, numPercepcion, ponerNombre[2], codRepresentado,
        signoBase, baseRet, ponerBaseRet, codProv, ponerCodProv[2], ponerDescProv[2];
    kelt_objects::Ranura validarNifPerc, validarNifRepr, validarNombre[2], nifDeclarante;
    kelt_objects::Ranura modalidad, ponerModalidad;
  };
  Ranuras ranuras_;
  const std::vector<Propiedad>& Propiedades(const std::string& p_strObjeto);
  bool booObtenerObjetoDesdeMAC(const kelt_import::ImagenRegistro& p_Imagen, kelt_objects::ValoresObjeto& p_Objeto,
                                const std::string& p_strObjeto);
  bool booDarFormato(kelt_objects::ValoresObjeto& p_Perceptor, bool& p_booRepresentado);
  bool booDarFormatoDeclarante(const kelt_import::ImagenRegistro& p_Imagen, kelt_objects::ValoresObjeto& p_Declarante,
                               bool p_booDosValores);
  // The declarant's record made from its image in p_Datos and completed; it stays the host's,
  // valid until the next call.
  bool booDeclaranteDesdeImagen(kelt_import::colDatosRegistro& p_Datos,
                                const kelt_objects::ValoresObjeto*& p_Declarante);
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
  // The text of message "GRP" n in the host's language, looked up once a file.
  const std::string& strGrupo(std::int32_t p_lngNumero);
  // Keeps the journals of a group's statements in memory while it is open (true), as the
  // connection had them once it is closed (false).
  void DiariosEnMemoria(relva::db::Database& bd, bool p_booGrupoAbierto);
  // The description of a province code in the shell's list "PROVINCIAS" in the host's
  // language, as booObtenerDescProv finds it, from the list's rows read once.
  bool booDescripcionProvincia(std::int32_t p_lngCod, std::string& p_strProv);

  kelt_objects::Collection<std::vector<Propiedad>> propiedades_;
  // The recipient's record of the check, and the set {"PERCEPTOR", "DECLARANTE"} of the save:
  // made anew for each record in the room of the one before.
  kelt_objects::ValoresObjeto perceptor_;
  kelt_objects::colObjetos conjuntoPerceptor_;
  // Looked up once a file: the presenter's contact name, and whether the last declarant NIF
  // asked about is stored.
  std::optional<std::string> contactoPresentador_;
  std::map<std::int32_t, std::string> grupos_;
  std::string idiomaGrupos_, ultimoGrupo_;
  // The rules' batch this host opened, closed with the host.
  kelt_rules::clsGesVal180* lote_ = nullptr;
  std::string ultimoNif_, ultimoNifDado_;
  bool ultimoExiste_ = false;
  // Where the recipient's and the declarant's images held their NIFs last.
  std::size_t huecoNifPerceptor_ = static_cast<std::size_t>(-1), huecoNifDeclarante_ = static_cast<std::size_t>(-1);
  // The declarant record last made from an image, with that image: a recipient's declarant is
  // the same image for every recipient of a block. Kept only when its making showed no box.
  kelt_import::ImagenRegistro imagenDeclarante_;
  kelt_objects::ValoresObjeto registroDeclarante_;
  bool declaranteHecho_ = false;
  // The rows of the province list read in order up to the first missing key: each code's value
  // and its description in the language they were read for.
  struct Provincia {
    std::optional<double> codigo;
    std::string descripcion;
  };
  const kelt_objects::Filas* listaProvincias_ = nullptr;
  std::size_t huecoProvincias_ = static_cast<std::size_t>(-1);  // where the shell's lists held it last
  std::string idiomaProvincias_;
  std::vector<Provincia> provincias_;
  std::unordered_map<std::int32_t, std::size_t> primeraProvincia_;  // each whole code's first row
  // A recipient's group text and its parent's key, made again for each recipient.
  std::string textoGrupo_, clavePadre_;
  // The connection's temporary store before the group, while a group has it in memory.
  std::optional<int> almacenTemporal_;
  int nivel_ = 0;
  // The declarants (NIFs trimmed, upper case) whose stored recipients this import has replaced,
  // and those replaced in the group still open, which count only once it is kept.
  std::set<std::string> reemplazados_, reemplazadosGrupo_;
};

}  // namespace relva
