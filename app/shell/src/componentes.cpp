/*
 * Holds what the program's replaceable parts share: the destructors of their interfaces, the
 * single Componentes object where main has the parts registered, and the settings a backup manager
 * gets before a restore.
 */
#include "relva_shell/componentes.h"

#include <utility>

#include "kestro_external/xgl_fic.h"
#include "relva_shell/globales.h"
#include "relva_shell/programa.h"

namespace relva {

// Destroying an implementation also runs its interface's destructor, so each of these needs a body
// to link.
IRegistros::~IRegistros() = default;
IVentanaConsulta::~IVentanaConsulta() = default;
IGestorCopiaSeguridad::~IGestorCopiaSeguridad() = default;
IImportacion::~IImportacion() = default;
IVisor::~IVisor() = default;
IPresentacion::~IPresentacion() = default;
IDocumento::~IDocumento() = default;

// Sets properties and starts nothing. The work folder in Globales() must already be known, and the
// manager should be new, as the queries are added without emptying colConsultas.
void PrepararRestauracion(IGestorCopiaSeguridad& p_Gestor, const std::string& p_strIdioma) {
  p_Gestor.strIdioma = p_strIdioma;
  p_Gestor.strClave = std::string("XTNB_") + "180" + "_" + "2005";
  p_Gestor.strCarpetaTrabajo = Globales().strCarpetaTrabajo;
  p_Gestor.strCarpetaSeleccionArchivos = Globales().strCarpetaTrabajo;
  p_Gestor.strBDLectura = kestro_external::strComponerRuta(strCarpetaPrograma(), kBDLectura);
  p_Gestor.strFIni = strFicheroINIPrograma();
  p_Gestor.strBDEscritura = kBDEscritura;
  p_Gestor.colConsultas.Add("RESUMEN_DECLARANTES");
  p_Gestor.colConsultas.Add("RESUMEN_PRESENTADOR");
  const std::pair<const char*, bool> kTablas[] = {
      {"PERSONAS", true},           {"PRESENTADOR", true}, {"DECLARANTE", true},     {"PERCEPTOR", true},
      {"MARCAS_IMPORTACION", true}, {"IMPRESION", false},  {"LISTA PERIODOS", false}, {"T_DESTINOS", false},
      {"T_MODALIDAD", false},       {"T_VERSION", false}};
  for (const auto& t : kTablas) p_Gestor.booAgregarTablaConversor(t.first, t.second);
}

// Created on the first call, so parts can be registered before Main() runs; later calls return the
// same object.
Componentes& ComponentesPrograma() {
  static Componentes c;
  return c;
}

}  // namespace relva
