/*
 * Holds the fixed data of the three document families in one constant table and finds a family's
 * row by enum value, type text or object name. Other code takes names and titles from the row and
 * builds property names from its prefix, so the table is where a family's names are changed.
 */
#include "dovanic/familia.h"

#include "dovanic/documento.h"

#include "relva/system/vbstring.h"

namespace dovanic {

namespace {

// Rows are filled by position, so their order must follow the fields of Familia. The closing list
// has seven places; a family with six names ends it with nullptr. The first row is also the
// fallback of FamiliaDe.
const Familia kFamilias[] = {
    {TipoDocumento::Requerimiento, "REQUERIMIENTO", "CONTESTACION", "CONT_", "REQUERIMIENTO", "CON_",
     "F_REQ_PERSONAS", "PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ", "CONTESTACION_REQUERIMIENTO", false,
     "CONT_CON_ALEG", "CONT_CON_DOC", "Contestación a Requerimiento", "Agindei erantzuna", "LISTA_REQUERIMIENTO",
     "LST_REQ", 5, 6,
     {"CABECERA_REQUERIMIENTO", "CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION", "REQ_DOCUMENTACION",
      "PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ", nullptr}},
    {TipoDocumento::Rectificacion, "RECTIFICACION", "RECTIFICACION", "RECT_", "RECTIFICACION", "CON_",
     "F_REC_PERSONAS", "PERSONA_CONTRIBUYENTE_REC", "PERSONA_REPRESENTANTE_REC", "ESCRITO_RECTIFICACION", false,
     "RECT_CON_ALEG", "RECT_CON_DOC", "Escrito de Rectificación", "Zuzentze idazkia", "LISTA_RECTIFICACION",
     "LST_RECT", 7, 8,
     {"CABECERA_RECTIFICACION", "ESCRITO_RECTIFICACION", "REC_ALEGACION", "REC_DOCUMENTACION",
      "PERSONA_CONTRIBUYENTE_REC", "PERSONA_REPRESENTANTE_REC", nullptr}},
    {TipoDocumento::Recurso, "RECURSO", "RECURSO", "RECU_", "RECURSO", "REC_", "F_RECU_PERSONAS",
     "PERSONA_RECURRENTE_RECURSO", "PERSONA_REPRESENTANTE_RECURSO", "RECURSO_REPOSICION", true, "RECU_ALEGACION",
     "RECU_DOC", "Recurso de Reposición", "Berraztertzeko errekurtsoa", "LISTA_RECURSO", "LST_RECU", 9, 10,
     {"RECURSO_REPOSICION", "RECURSO_IDENTIFICACION", "RECURSO_SOLICITUD", "RECURSO_ALEGACION",
      "RECURSO_DOCUMENTACION", "PERSONA_RECURRENTE_RECURSO", "PERSONA_REPRESENTANTE_RECURSO"}},
};

}  // namespace

std::string Familia::Propiedad(std::string_view nombre) const { return strPrefijo + std::string(nombre); }

// The middle part comes from the row and varies by family, while the representative's is the fixed
// "REP_".
std::string Familia::PropiedadTitular(std::string_view clave) const {
  return std::string(strPrefijo) + strParteTitular + std::string(clave);
}

std::string Familia::PropiedadRepresentante(std::string_view clave) const {
  return std::string(strPrefijo) + "REP_" + std::string(clave);
}

// Only the exact code "E" gives the Basque name; any other value, even an empty one, gives the
// Spanish one.
const char* Familia::Nombre(std::string_view idioma) const { return idioma == "E" ? strNombreEus : strNombreCas; }

clsDocumento::~clsDocumento() = default;

// Returns a reference, so it needs a row for every input: a value outside the table gets the first
// one.
const Familia& FamiliaDe(TipoDocumento tipo) {
  for (const Familia& f : kFamilias)
    if (f.tipo == tipo) return f;
  return kFamilias[0];
}

// An exact match, null if there is none. The row is static and must not be freed.
const Familia* FamiliaPorTipo(std::string_view tipo) {
  for (const Familia& f : kFamilias)
    if (tipo == f.strTipo) return &f;
  return nullptr;
}

// Compares through SameText instead of ==, unlike FamiliaPorTipo, and also gives null when nothing
// matches.
const Familia* FamiliaPorObjeto(std::string_view objeto) {
  for (const Familia& f : kFamilias)
    if (relva::sys::SameText(objeto, f.strObjeto)) return &f;
  return nullptr;
}

}  // namespace dovanic
