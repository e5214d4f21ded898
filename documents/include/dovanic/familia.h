#pragma once

// The three documents of the library and what each one names: its dictionary object and
// property prefix, its table, its persons screen and connections, its texts, its list of saved
// documents and its printed titles. Everything the shared windows and rules need to know of a
// kind of document comes from here.

#include <string>
#include <string_view>

namespace dovanic {

enum class TipoDocumento { Requerimiento, Rectificacion, Recurso };

struct Familia {
  TipoDocumento tipo;
  const char* strTipo;        // the kind as the persons dialog takes it: "REQUERIMIENTO", ...
  const char* strObjeto;      // the dictionary object, also the record's key in an object set
  const char* strPrefijo;     // "CONT_", "RECT_", "RECU_"
  const char* strTabla;       // the document table
  const char* strParteTitular;  // "CON_" taxpayer, "REC_" appellant
  const char* strPantallaPersonas;
  const char* strConexionTitular;
  const char* strConexionRepresentante;
  const char* strConexionDocumento;  // the document row's part that the persons screen fills
  bool booFilaBancaria;              // the appeal's bank account row
  const char* strAlegaciones;        // the allegations and documentation properties
  const char* strDocumentacion;
  const char* strNombreCas;  // the document's name: validation box titles, overflow titles
  const char* strNombreEus;
  // The list of saved documents: its SQL connection, list object and the message codes ("PAN")
  // of its two printed titles.
  const char* strConexionLista;
  const char* strObjetoLista;
  int intTituloLista1;
  int intTituloLista2;
  // The document's connections in the order a stored document is loaded through them, the two
  // person connections last (the unused places are null).
  const char* strConexiones[7];

  // Property names: prefix + name ("CONT_" + "ORGANO"), a person's: prefix + part + key.
  std::string Propiedad(std::string_view nombre) const;
  std::string PropiedadTitular(std::string_view clave) const;
  std::string PropiedadRepresentante(std::string_view clave) const;
  // The document's name in the language ("E" Basque, any other code Spanish).
  const char* Nombre(std::string_view idioma) const;
};

const Familia& FamiliaDe(TipoDocumento tipo);
// By the persons dialog's kind ("REQUERIMIENTO", "RECTIFICACION", "RECURSO") or by the
// dictionary object; nullptr for any other text.
const Familia* FamiliaPorTipo(std::string_view tipo);
const Familia* FamiliaPorObjeto(std::string_view objeto);

// The person keys, in the order the documents show and store them.
inline constexpr const char* kClavesPersona[12] = {"NIF", "NOM", "VIA", "NUM", "PISO", "CPO",
                                                   "MUN", "PRO", "TEL", "EMAIL", "ESC", "PTA"};

}  // namespace dovanic
