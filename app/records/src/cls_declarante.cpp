#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_rules/ges_val_180.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_records/controladores.h"
#include "relva_shell/lookups.h"
#include "relva_shell/programa.h"

namespace relva {

using namespace registros;

namespace {

DesmarcadorImportacion& Desmarcador() {
  static DesmarcadorImportacion d;
  return d;
}

// Message of the box for a person row that another workstation changed in the values this save
// changes: "%1" the NIF, "%2" each of those values with what the row holds now.
constexpr int kMensajePersonaCambiada = 10;

// The declarant's person row, read as the declarant's load reads it.
const PersonaCompartida& PersonaDeclarante() {
  static const PersonaCompartida p{"DECLARANTE", "DATOS_PERSONA", "NIF", kMensajePersonaCambiada,
                                   [](ValoresObjeto& r, const std::string& nif, bool& existe) {
                                     return booLeerPersonaConexion("(declarante) BAS->MEM", "DECLARANTE",
                                                                   "DATOS_PERSONA", "NIF", r, nif, existe);
                                   }};
  return p;
}

}  // namespace

void EstablecerDesmarcadorImportacion(DesmarcadorImportacion p_Desmarcador) {
  Desmarcador() = std::move(p_Desmarcador);
}

bool clsDeclarante::booObtenerRegistros(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Declaracion,
                                        const ValoresObjeto& p_Otros, ListaTextos& p_Registros) {
  return registros::booObtenerRegistros(
      "(Declarante) ObtenerRegistros",
      {{"DECLARANTE", &p_Declarante}, {"DEC_180", &p_Declaracion}, {"OTROS", &p_Otros}}, {"1", "8"}, p_Registros);
}

bool clsDeclarante::booNUEVO(ValoresObjeto& p_Datos) {
  bool fallo = false;
  Paso("Nuevo Declarante", fallo, [&] { Nuevo("DECLARANTE", p_Datos); });
  return !fallo;
}

bool clsDeclarante::booBAS_MEM(ValoresObjeto& p_Datos, const std::string& p_strNif) {
  const std::string titulo = "(declarante) BAS->MEM";
  bool fallo = false, encontrado = true;
  std::string nif = sys::UCase(sys::Trim(p_strNif));
  booNUEVO(p_Datos);
  ConjuntoPrestado conjunto({{"DECLARANTE", &p_Datos}});
  if (nif.empty()) return true;
  Paso(titulo, fallo, [&] { Asignar("DECLARANTE", "NIF", nif, Registro(conjunto.set(), "DECLARANTE")); });
  if (!fallo) Paso(titulo, fallo, [&] { encontrado = registros::booRecuperarDatosConexion("DATOS_PERSONA", conjunto.set()); });
  if (!fallo && encontrado)
    Paso(titulo, fallo, [&] { encontrado = registros::booRecuperarDatosConexion("DATOS_DECLARANTE", conjunto.set()); });
  return !fallo && encontrado;
}

bool clsDeclarante::booLeerPersona(ValoresObjeto& p_Datos, const std::string& p_strNif, bool& p_booEncontrada) {
  return PersonaDeclarante().leer(p_Datos, p_strNif, p_booEncontrada);
}

bool clsDeclarante::booMEM_BAS(colObjetos& p_Datos, bool p_booAlta, const std::string& p_strIdioma,
                               ValoresObjeto* p_Leido) {
  const std::string titulo = "(Declarante) MEM->BAS";
  bool fallo = false;
  Grabacion g(titulo);
  if (!g.ok()) return g.Terminar(false);
  ListaSentencias L;
  Paso(g, titulo, fallo, [&] {
    const char* clase = p_booAlta ? "INSERT" : "UPDATE";
    if (!g.booGenerar(clase, "DATOS_PERSONA", p_Datos, L) || !g.booGenerar(clase, "DATOS_DECLARANTE", p_Datos, L))
      fallo = true;
  });
  if (fallo) return g.Terminar(false);
  Paso(g, titulo, fallo, [&] {
    if (!p_booAlta) {
      // The person first; the declarant only when the person was stored. When the window tells what
      // it read of the person, only the values this save changed from that are written.
      bool persona = p_Leido ? booActualizarPersona(g, PersonaDeclarante(), p_Datos, *p_Leido, p_strIdioma)
                             : g.booEjecutar(Sentencia(L, 1), true, true);
      if (!persona || !g.booEjecutar(Sentencia(L, 2), true, true)) fallo = true;
      return;
    }
    if (g.booEjecutar(Sentencia(L, 1), true, false)) {
      // A new person row: a declarant row that cannot be stored takes it back with it.
      if (!g.booEjecutar(Sentencia(L, 2), true, true)) fallo = true;
      return;
    }
    if (!g.booClaveDuplicada()) {
      fallo = true;
      return;
    }
    // The person is stored already (as a presenter, a recipient or a declarant).
    if (!g.booEjecutar(Sentencia(L, 2), true, false)) {
      if (g.booClaveDuplicada())
        g.Caja(varObtenerMensaje("CLS", 1, p_strIdioma), forms::vbInformation, kTitulo);
      fallo = true;
      return;
    }
    // The stored person takes this declarant's name and address; when the window tells what it
    // read of the person, only the values this save changed from that.
    if (p_Leido) {
      if (!booActualizarPersona(g, PersonaDeclarante(), p_Datos, *p_Leido, p_strIdioma)) fallo = true;
      return;
    }
    ListaSentencias persona;
    if (!g.booGenerar("UPDATE", "DATOS_PERSONA", p_Datos, persona) || !g.booEjecutar(Primera(persona), true, true))
      fallo = true;
  });
  return g.Terminar(!fallo);
}

bool clsDeclarante::booELIMINAR(ValoresObjeto& p_Datos, const std::string&) {
  const std::string titulo = "(Declarante) ELIMINAR";
  bool fallo = false;
  ConjuntoPrestado conjunto({{"DECLARANTE", &p_Datos}});
  Grabacion g(titulo);
  if (!g.ok()) return g.Terminar(false);
  std::string nif;
  Paso(g, titulo, fallo, [&] {
    nif = Texto("DECLARANTE", "NIF", Registro(conjunto.set(), "DECLARANTE"));
    ListaSentencias L;
    // The database deletes the declarant's recipients with it; the person row stays.
    if (!g.booGenerar("DELETE", "DATOS_DECLARANTE", conjunto.set(), L) || !g.booEjecutar(Primera(L), true, false))
      fallo = true;
  });
  if (!fallo)
    Paso(g, titulo, fallo, [&] {
      if (Desmarcador()) Desmarcador()(nif, Escritura().Dtb(), false);
    });
  return g.Terminar(!fallo);
}

bool clsDeclarante::booVALIDAR(colObjetos& p_Datos, std::string& p_strProp, const std::string& p_strIdioma) {
  return booValidar("(Declarante) VALIDAR", p_strProp, p_strIdioma, [&](kelt_errors::clsListaErrores& lista) {
    return Validaciones().booValidarDeclarante(Registro(p_Datos, "DECLARANTE"), p_strIdioma, lista);
  });
}

void clsDeclarante::Calcular(const ValoresObjeto& p_Presentador, ValoresObjeto& p_Declarante) {
  bool fallo = false;
  Paso("Calcular", fallo, [&] {
    std::string tipo = sys::UCase(Texto("DECLARANTE", "TIPO_CONTACTO", p_Declarante));
    if (tipo == "P") {
      std::string nombre = Texto("PRESENTADOR", "NOMB_PERS", p_Presentador);
      std::int32_t telefono = Entero("PRESENTADOR", "TELF_PERS", p_Presentador);
      Asignar("DECLARANTE", "NOMB_PERS", nombre, p_Declarante);
      Asignar("DECLARANTE", "TELF_PERS", Variant(telefono), p_Declarante);
    } else if (tipo == "R") {
      Asignar("DECLARANTE", "NOMB_PERS", Texto("DECLARANTE", "NOMBRE", p_Declarante), p_Declarante);
    }
  });
}

}  // namespace relva
