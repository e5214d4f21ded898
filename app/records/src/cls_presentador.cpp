/*
 * Keeps the single presenter, whose values are split between a presenter row with a fixed key and
 * a person row found by NIF, which declarants and recipients can share. Loading makes an empty
 * object, reads the presenter row and then the person row. Saving and deleting generate their
 * statements first, pick them by position and run them inside one Grabacion, which is closed with
 * Terminar on each way out. The steps of a method share one fallo flag, and a later step runs only
 * while it is false.
 */
#include "comun.h"
#include "kelt_rules/ges_val_180.h"
#include "relva/system/vbstring.h"
#include "relva_records/controladores.h"

namespace relva {

using namespace registros;

namespace {

constexpr const char* kClavePresentador = "PRESENTADOR";  // the key of the single presenter row

// Message of the box for a person row that another workstation changed in the values this save
// changes: "%1" the NIF, "%2" each of those values with what the row holds now.
constexpr int kMensajePersonaCambiada = 11;

// The presenter's person row, read as the presenter's load reads it.
const PersonaCompartida& PersonaPresentador() {
  // Built on the first call and kept, so the returned reference stays valid; booLeerPersona and
  // the save in booMEM_BAS use this same object.
  static const PersonaCompartida p{"PRESENTADOR", "DATOS_PERSONAPRESENTADOR", "NIF", kMensajePersonaCambiada,
                                   [](ValoresObjeto& r, const std::string& nif, bool& existe) {
                                     return booLeerPersonaConexion("(presentador) BAS->MEM", "PRESENTADOR",
                                                                   "DATOS_PERSONAPRESENTADOR", "NIF", r, nif, existe);
                                   }};
  return p;
}

}  // namespace

bool clsPresentador::booObtenerRegistros(const ValoresObjeto& p_Presentador, const ValoresObjeto& p_Otros,
                                         ListaTextos& p_Registros) {
  return registros::booObtenerRegistros("(Presentador) ObtenerRegistros",
                                        {{"PRESENTADOR", &p_Presentador}, {"OTROS", &p_Otros}}, {"0", "6"},
                                        p_Registros);
}

bool clsPresentador::booNUEVO(ValoresObjeto& p_Datos) {
  bool fallo = false;
  Paso("Nuevo Presentador", fallo, [&] { Nuevo("PRESENTADOR", p_Datos); });
  return !fallo;
}

// False means either a failed step or a missing row, and p_Datos has been reset by then. The
// presenter row must come first: after the reset only COD_PRESENTADOR is set, so the NIF that
// finds the person row is known only once the presenter row is read.
bool clsPresentador::booBAS_MEM(ValoresObjeto& p_Datos) {
  const std::string titulo = "(presentador) BAS->MEM";
  bool fallo = false, encontrado = false;
  booNUEVO(p_Datos);
  ConjuntoPrestado conjunto({{"PRESENTADOR", &p_Datos}});
  Paso(titulo, fallo, [&] {
    Asignar("PRESENTADOR", "COD_PRESENTADOR", kClavePresentador, Registro(conjunto.set(), "PRESENTADOR"));
  });
  if (!fallo) Paso(titulo, fallo, [&] { encontrado = registros::booRecuperarDatosConexion("DATOS_PRESENTADOR", conjunto.set()); });
  if (!fallo && encontrado)
    Paso(titulo, fallo,
         [&] { encontrado = registros::booRecuperarDatosConexion("DATOS_PERSONAPRESENTADOR", conjunto.set()); });
  return !fallo && encontrado;
}

bool clsPresentador::booLeerPersona(ValoresObjeto& p_Datos, const std::string& p_strNif, bool& p_booEncontrada) {
  return PersonaPresentador().leer(p_Datos, p_strNif, p_booEncontrada);
}

bool clsPresentador::booMEM_BAS(colObjetos& p_Datos, bool p_booAlta, const std::string& p_strIdioma,
                                bool p_booImportacion, ValoresObjeto* p_Leido) {
  const std::string titulo = "(Presentador) MEM->BAS";
  bool fallo = false;
  Grabacion g(titulo);
  if (!g.ok()) return g.Terminar(false);
  ListaSentencias L;
  // The order here fixes the numbers used below: 1 inserts the person, 2 inserts the presenter, 3
  // updates the presenter, 4 updates the person. Moving one call means renumbering each Sentencia.
  Paso(g, titulo, fallo, [&] {
    if (!g.booGenerar("INSERT", "DATOS_PERSONAPRESENTADOR", p_Datos, L) ||
        !g.booGenerar("INSERT", "DATOS_PRESENTADOR", p_Datos, L) ||
        !g.booGenerar("UPDATE", "DATOS_PRESENTADOR", p_Datos, L) ||
        !g.booGenerar("UPDATE", "DATOS_PERSONAPRESENTADOR", p_Datos, L))
      fallo = true;
  });
  if (fallo) return g.Terminar(false);
  Paso(g, titulo, fallo, [&] {
    bool personaExistia = false;
    if (p_booAlta) {
      // Reaches only the statements of a new presenter; the person update at the end passes true
      // even in an import.
      bool cajas = !p_booImportacion;
      // A duplicate key is an expected outcome here. If the presenter's NIF is already stored as a
      // declarant, statement 1 fails, personaExistia becomes true, statement 2 adds the presenter
      // row and the person is updated at the end.
      if (!g.booEjecutar(Sentencia(L, 1), cajas, false)) {
        if (!g.booClaveDuplicada()) {
          fallo = true;
          return;
        }
        personaExistia = true;
      }
      // A presenter row stored already is updated instead; a person row this save inserted goes
      // back with a presenter that cannot be stored.
      if (!g.booEjecutar(Sentencia(L, 2), cajas, false) &&
          (!g.booClaveDuplicada() || !g.booEjecutar(Sentencia(L, 3), cajas, false))) {
        fallo = true;
        return;
      }
    } else if (!g.booEjecutar(Sentencia(L, 3), true, false)) {
      fallo = true;
      return;
    }
    // A person row this save did not insert takes the presenter's values; when the window tells
    // what it read of the person, only those this save changed from that.
    if (!p_booAlta || personaExistia) {
      // The plain assignment loses no earlier failure, because the failing branches above have
      // already returned.
      if (p_Leido) fallo = !booActualizarPersona(g, PersonaPresentador(), p_Datos, *p_Leido, p_strIdioma);
      else if (!g.booEjecutar(Sentencia(L, 4), true, true)) fallo = true;
    }
  });
  return g.Terminar(!fallo);
}

bool clsPresentador::booELIMINAR(ValoresObjeto& p_Datos, const std::string&) {
  const std::string titulo = "(Presentador) ELIMINAR";
  bool fallo = false;
  ConjuntoPrestado conjunto({{"PRESENTADOR", &p_Datos}});
  Grabacion g(titulo);
  if (!g.ok()) return g.Terminar(false);
  ListaSentencias L;
  // Both deletes are generated and counted before either runs, since they are picked by position:
  // 1 is the person, 2 the presenter.
  Paso(g, titulo, fallo, [&] {
    if (!g.booGenerar("DELETE", "DATOS_PERSONAPRESENTADOR", conjunto.set(), L) ||
        !g.booGenerar("DELETE", "DATOS_PRESENTADOR", conjunto.set(), L) || L.Count() != 2)
      fallo = true;
  });
  if (!fallo)
    Paso(g, titulo, fallo, [&] {
      // The person row goes only when no declarant or recipient shares it.
      std::string nif = Texto("PRESENTADOR", "NIF", Registro(conjunto.set(), "PRESENTADOR"));
      Filas filas;
      // One row from either table is enough to keep the person, so only emptiness is tested. A NIF
      // with one declarant row and three recipient rows still gives a single row, and statement 1
      // is skipped.
      if (!g.booConsultar("SELECT 1 FROM [DECLARANTE] WHERE [NIF] = ? UNION ALL "
                          "SELECT 1 FROM [PERCEPTOR] WHERE [NIFPERC] = ? LIMIT 1",
                          {nif, nif}, filas)) {
        // A failed query must not pass for an empty one, or a person still in use would be
        // deleted.
        fallo = true;
        return;
      }
      if (filas.Empty() && !g.booEjecutar(Sentencia(L, 1), true, false)) {
        fallo = true;
        return;
      }
      if (!g.booEjecutar(Sentencia(L, 2), true, true)) fallo = true;
    });
  return g.Terminar(!fallo);
}

bool clsPresentador::booVALIDAR(colObjetos& p_Datos, std::string& p_strProp, const std::string& p_strIdioma) {
  return booValidar("(Presentador) VALIDAR", p_strProp, p_strIdioma, [&](kelt_errors::clsListaErrores& lista) {
    return Validaciones().booValidarPresentador(Registro(p_Datos, "PRESENTADOR"), p_strIdioma, lista);
  });
}

void clsPresentador::Calcular(ValoresObjeto& p_Datos) {
  bool fallo = false;
  Paso("Calcular", fallo, [&] {
    // Case and outer spaces do not count, so " p " is taken as "P"; with another value, or none,
    // the record stays as it is.
    if (sys::UCase(sys::Trim(Texto("PRESENTADOR", "TIPO_CONTACTO", p_Datos))) != "P") return;
    // Replaces a contact name entered earlier with the presenter's own name.
    Asignar("PRESENTADOR", "NOMB_PERS", Texto("PRESENTADOR", "NOMBRE", p_Datos), p_Datos);
    Asignar("PRESENTADOR", "TELF_PERS", Variant(Entero("PRESENTADOR", "TELF_PERS", p_Datos)), p_Datos);
  });
}

}  // namespace relva
