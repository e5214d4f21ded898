#pragma once

// The form's validation rules for the presenter, the declarant, the return and each recipient.
// Every rule reads properties through the object dictionary and reports each finding as an error
// code with its object and property into an error list; the texts come from the error definitions.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kelt_errors/lista_errores.h"
#include "kelt_rules/gestor_objetos_reglas.h"
#include "relva_export.h"

namespace kestro_general {
class clsValNIF;
}

namespace kelt_rules {

using kelt_errors::clsListaErrores;

// One group of the grouped whole-return check: title, second text and the findings.
struct GrupoValidacion {
  std::string strTitulo;
  std::string strTexto;
  std::unique_ptr<clsListaErrores> colErrores;  // an empty list for the title group
};
using colGruposValidacion = Collection<GrupoValidacion>;

class RELVA_EXPORT clsGesVal180 {
 public:
  clsGesVal180();
  ~clsGesVal180();
  clsGesVal180(const clsGesVal180&) = delete;
  clsGesVal180& operator=(const clsGesVal180&) = delete;

  const IGestorObjetos& goGestorObjetos() const { return *gestor_; }
  void goGestorObjetos(const IGestorObjetos& g) {
    gestor_ = &g;
    propiedades_.Clear();
    ultimasPropiedades_ = nullptr;
  }
  std::string strOBJ_PRESENTADOR, strOBJ_DECLARANTE, strOBJ_DECLARACION, strOBJ_PERCEPTOR, strOBJ_TITULO;

  // Keeps the dictionary and the code lists (neither copied: both must outlive the rules) and
  // the five object names ("PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR", "Titulo").
  bool booInicializar(const IGestorObjetos& p_GesObj, const colListas& p_Listas, std::string p_strObjPresentador,
                      std::string p_strObjDeclarante, std::string p_strObjDeclaracion, std::string p_strObjPerceptor,
                      std::string p_strObjTitulo);

  // Each True when no rule found anything; the findings go to the list.
  bool booValidarPresentador(const ValoresObjeto& p_colDatos, std::string_view p_strIdioma,
                             clsListaErrores& p_objListaErrores);
  bool booValidarDeclarante(const ValoresObjeto& p_colDatos, std::string_view p_strIdioma,
                            clsListaErrores& p_objListaErrores);
  bool booValidarDeclaracion(const ValoresObjeto& p_colDatos, clsListaErrores& p_objListaErrores);
  bool booValidarPerceptor(const ValoresObjeto& p_colDatos, const ValoresObjeto& p_colDatosDeclarante,
                           std::string_view p_strIdioma, clsListaErrores& p_objListaErrores,
                           bool p_booImportar = false);
  // The grouped check of one return (object set keyed by object name). The groups' lists are
  // made by the error dictionary given.
  bool booValidarModelo180(const colObjetos& p_colDatos, colGruposValidacion& p_colErrores,
                           std::string_view p_strIdioma, kelt_errors::clsGestorErrores& p_objGestorErrores);

  // Code-list lookups.
  bool booValidarSiglas(const ListaCodigos& p_colSiglas, std::string_view p_strCod) const;
  // A province name of either language ("C" Spanish, "E" Basque: the run's language first) gives
  // its row's code; the language chooses only which name wins when the two languages name
  // different provinces alike.
  bool booValidarProvincia(const ListaCodigos& p_colProvincias, std::string_view p_strProv, bool& p_booCorrecta,
                           std::string_view p_strIdioma, std::int32_t& p_lngCod) const;
  bool booValidarMunicipio(const ListaCodigos& p_colMunicipio, std::string_view p_strMunicipio, bool& p_booCorrecta,
                           std::string_view p_strIdioma, std::int32_t& p_lngCod) const;

  // While a batch is open, a recipient's province is looked up in its code list once per name
  // and language: the caller (a run over many recipients) changes no code list until it closes
  // the batch. Outside a batch every lookup reads the list as it stands.
  void AbrirLote();
  void CerrarLote();

  // Titles of the grouped check, under "K_1", "K_2", "K_3", "K_5".
  void AgregarMsg(const std::string& p_strValor, const std::string& p_strKey);
  void VaciarMsg();

  // The recipient's withholding rules (findings on "PERCEPTOR").
  bool booValidarModalidad(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores, bool p_booImportar);
  bool booValidarBaseRetenciones(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores);
  bool booValidarPorcRetencion(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores);
  bool booValidarRetencEIngr(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores);
  bool booValidarEjDevengo(const ValoresObjeto& p_Datos, clsListaErrores& p_objListaErrores);

  // All twelve summary amounts of the return are 0.
  bool booSinImportes(const ValoresObjeto& p_colDatos);

 private:
  bool booValidarPersona(const ValoresObjeto& datos, std::string_view idioma, clsListaErrores& lista,
                         bool declarante);
  bool booValidarObligatorios(const std::string& objeto, const ValoresObjeto& datos, clsListaErrores& lista);
  bool booValidarTopesImportes(const std::string& objeto, const ValoresObjeto& datos, clsListaErrores& lista);
  // `analizado`, when given, is nif already analysed (as booNifCorrecto does it).
  bool booValidarNombre(const std::string& nif, const std::string& nombre, const std::string& objeto,
                        const std::string& campo, clsListaErrores& lista,
                        const kestro_general::clsValNIF* analizado = nullptr);
  bool booValidarDomicilio(const std::string& objeto, const ValoresObjeto& datos, clsListaErrores& lista);
  bool booValidarCodigoPostal(const ListaCodigos& provincias, std::string_view cp, bool& encontrado,
                              std::int32_t& cod) const;

  // Each read site passes its own memory of the property it reads.
  std::string S(const std::string& objeto, std::string_view propiedad, const ValoresObjeto& datos,
                RanuraLectura& m) const;
  std::int32_t L(const std::string& objeto, std::string_view propiedad, const ValoresObjeto& datos,
                 RanuraLectura& m) const;
  Currency C(const std::string& objeto, std::string_view propiedad, const ValoresObjeto& datos,
             RanuraLectura& m) const;
  // An amount of the recipient being checked: a read that succeeded is answered again from
  // `leido` (the record stays as it is during the check); a failed one is read anew, boxes and
  // all. Outside a recipient's check, a plain read.
  Currency CPerceptor(std::string_view propiedad, const ValoresObjeto& datos, RanuraLectura& m,
                      std::optional<Currency>& leido) const;
  const ListaCodigos* Lista(std::string_view nombre) const;
  std::string strMensajeValidacion(int n) const;

  // What the mandatory and amount-cap rules need of an object, taken once from the dictionary:
  // its mandatory properties and its amounts with their lengths, in definition order.
  struct Importe {
    std::string nombre;
    std::int32_t num;
    mutable RanuraLectura ranura;
    std::optional<Currency> tope;  // none for a length beyond every amount
    // Which of the recipient's remembered amounts this one is, by its name; -1 for none.
    int recordado = -1;
  };
  struct Obligatoria {
    std::string nombre;
    mutable RanuraLectura ranura;
  };
  struct PropiedadesObjeto {
    std::vector<Obligatoria> obligatorias;
    std::vector<Importe> importes;
  };
  const PropiedadesObjeto& Propiedades(const std::string& objeto);
  Collection<PropiedadesObjeto> propiedades_;
  // The entry found last and the name it was asked by, looked at first; dropped whenever
  // propiedades_ changes.
  const PropiedadesObjeto* ultimasPropiedades_ = nullptr;
  std::string ultimoObjeto_;

  // The recipient's amounts read so far in its check (BASERET, PORCRET, RETINGR), for the
  // record `datos` only.
  struct Leidos {
    const ValoresObjeto* datos = nullptr;
    std::optional<Currency> importe[3];
  };
  mutable Leidos leidos_;

  // The read sites' memories; the presenter's and the declarant's rules share their sites, so
  // those come in pairs: [0] the presenter, [1] the declarant.
  struct Ranuras {
    RanuraLectura nifPerc, representado, nifDeclarante, nombrePerc[2], provinciaPerc[2], codProvPerc[2];
    RanuraLectura modalidad, baseRet[4], signoBase, porcRet[2], retIngr, ejerDev;
    RanuraLectura nif[2], nombre[2], descprov[2], codpos[2], nombPers[2], telefono[2], tipoContacto[2];
    RanuraLectura siglas[2], via[2], numero[2], letra[2], piso[2], mano[2], escalera[2], municipio[2],
        descprovDom[2], codposDom[2];
    RanuraLectura reten115, resumen[12], nombreTitulo;
  };
  mutable Ranuras ranuras_;


  // The answers of booValidarProvincia within the open batch, by list, language and name.
  struct ProvinciaRecordada {
    bool ok = false;
    bool correcta = false;
    std::int32_t cod = 0;
  };
  bool ProvinciaDelLote(const ListaCodigos& lista, std::string_view prov, bool& correcta, std::string_view idioma,
                        std::int32_t& cod);
  bool lote_ = false;
  const ListaCodigos* loteLista_ = nullptr;
  std::string loteIdioma_;
  std::unordered_map<std::string, ProvinciaRecordada> loteProvincias_;

  std::unique_ptr<IGestorObjetos> vacio_;
  const IGestorObjetos* gestor_;
  const colListas* listas_ = nullptr;
  Collection<std::string> colTextos_;
};

// The NIF and person-kind tests the rules use.
RELVA_EXPORT bool booNifCorrecto(std::string_view p_strNif);
RELVA_EXPORT bool booPersonaFisica(std::string_view p_strNif, bool& p_booPF);
RELVA_EXPORT bool booNifExtranjero(std::string_view p_strNif, bool& p_booExtranjero);

}  // namespace kelt_rules
