#include <cmath>

#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_rules/ges_val_180.h"
#include "kelt_objects/definicion_objeto.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_records/controladores.h"
#include "relva_shell/lookups.h"
#include "relva_shell/programa.h"

namespace relva {

using namespace registros;

namespace {

// Message of the box for a recipient that is stored already (CLS 5 is the question whether to
// take a known person's data).
constexpr int kMensajePerceptorDuplicado = 8;

// Message of the box for a person row that another workstation changed in the values this save
// changes: "%1" the NIF, "%2" each of those values with what the row holds now.
constexpr int kMensajePersonaCambiada = 9;

// A number read from the start of a database text, plus one, as text without decimals.
std::string Siguiente(const std::string& texto) {
  double n = std::floor(sys::Val(texto));
  return std::to_string(static_cast<long long>(n) + 1);
}

// The recipient's person row, read as the recipients' loader reads it.
const PersonaCompartida& PersonaPerceptor() {
  static const PersonaCompartida p{"PERCEPTOR", "DATOS_PERSONAPERCEPTOR", "NIFPERC", kMensajePersonaCambiada,
                                   [](ValoresObjeto& r, const std::string& nif, bool& existe) {
                                     return clsLotePerceptores().booCargarPersona(r, nif, existe);
                                   }};
  return p;
}

}  // namespace

// The one way a recipient's record is made, whether for one recipient or for a declarant's all.
bool clsPerceptor::booObtenerRegistros(const ValoresObjeto& p_Declarante, const ValoresObjeto&,
                                       const ValoresObjeto& p_Perceptor, const ValoresObjeto& p_Otros,
                                       ListaTextos& p_RegistrosPerceptor) {
  clsLotePerceptores lote;
  std::string linea;
  if (!lote.booPrepararRegistros(p_Declarante, p_Otros) || !lote.booObtenerRegistro(p_Perceptor, linea)) return false;
  p_RegistrosPerceptor.Add(std::move(linea));
  return true;
}

bool clsPerceptor::booNUEVO(ValoresObjeto& p_Datos) {
  bool fallo = false;
  Paso("Perceptor NUEVO", fallo, [&] { Nuevo("PERCEPTOR", p_Datos); });
  return !fallo;
}

bool clsPerceptor::booBAS_MEM(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                              const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion) {
  // The recipients' one loader, for this recipient alone.
  clsLotePerceptores lote;
  return lote.booCargarPerceptor(p_Datos, p_Declarante, p_strNif, p_strCodRep, p_lngNumPercepcion);
}

bool clsPerceptor::booMEM_BAS(colObjetos& p_Datos, bool p_booAlta, const std::string& p_strIdioma,
                              ValoresObjeto* p_Leido) {
  const std::string titulo = "(Perceptor) MEM->BAS";
  bool fallo = false;
  // The numbers are read and the row inserted in one write transaction, so that no other
  // workstation can take the same number in between.
  Grabacion g(titulo);
  if (!g.ok()) return g.Terminar(false);
  std::string codigo;
  // 1. The representative code of a new represented person: the code of the same name under
  // this declarant and NIF, else the next free one. A stored recipient keeps its code, which is
  // part of its key.
  Paso(g, titulo, fallo, [&] {
    ValoresObjeto& p = Registro(p_Datos, "PERCEPTOR");
    codigo = Texto("PERCEPTOR", "COD_REPRESENTADO", p);
    if (!p_booAlta || !(codigo > "0")) return;
    std::string nifPerc = Texto("PERCEPTOR", "NIFPERC", p);
    std::string nifDecl = Texto("DECLARANTE", "NIF", Registro(p_Datos, "DECLARANTE"));
    std::string nombre = strFormatearNombre(Texto("PERCEPTOR", "NOMBRE_REPRESENTADO", p), nifPerc);
    Filas filas;
    if (g.booConsultar("SELECT [COD_REPRESENTADO] FROM [PERCEPTOR] WHERE [NIFDECL_PERC] = ? AND [NIFPERC] = ? "
                       "AND [NOMBRE_REPRESENTADO] = ?",
                       {nifDecl, nifPerc, nombre}, filas) &&
        !filas.Empty()) {
      const std::string* v = PrimerValor(filas);
      codigo = v && !sys::Trim(*v).empty() ? sys::Trim(*v) : "0";
    } else {
      std::string maximo;
      if (!booObtenerMaxCodRepresentado(nifDecl, nifPerc, maximo)) {
        fallo = true;
        return;
      }
      codigo = Siguiente(maximo);
    }
    Asignar("PERCEPTOR", "COD_REPRESENTADO", codigo, p);
  });
  // 2. The number of a new recipient: the highest over every declarant, plus one (the first is 2).
  if (!fallo && p_booAlta)
    Paso(g, titulo, fallo, [&] {
      Filas filas;
      if (!g.booConsultar("SELECT MAX([NUM_PERCEPCION]) FROM [PERCEPTOR]", {}, filas)) {
        fallo = true;
        return;
      }
      const std::string* v = PrimerValor(filas);
      std::string maximo = v && !sys::Trim(*v).empty() ? *v : "1";
      std::optional<std::int32_t> n = sys::CLng(std::floor(sys::Val(maximo)) + 1);
      if (!n) Lanzar(sys::err::kOverflow);
      Asignar("PERCEPTOR", "NUM_PERCEPCION", Variant(*n), Registro(p_Datos, "PERCEPTOR"));
    });
  // 3. Person INSERT, recipient INSERT, person UPDATE, recipient UPDATE.
  ListaSentencias L;
  if (!fallo)
    Paso(g, titulo, fallo, [&] {
      if (!g.booGenerar("INSERT", "DATOS_PERSONAPERCEPTOR", p_Datos, L) ||
          !g.booGenerar("INSERT", "DATOS_PERCEPTOR", p_Datos, L) ||
          !g.booGenerar("UPDATE", "DATOS_PERSONAPERCEPTOR", p_Datos, L) ||
          !g.booGenerar("UPDATE", "DATOS_PERCEPTOR", p_Datos, L))
        fallo = true;
    });
  bool personaExistia = false;
  if (!fallo)
    Paso(g, titulo, fallo, [&] {
      if (p_booAlta) {
        // 4. A new recipient; a person row inserted here goes back with a recipient that fails.
        if (!g.booEjecutar(Sentencia(L, 1), true, false)) {
          if (!g.booClaveDuplicada()) {
            fallo = true;
            return;
          }
          personaExistia = true;
        }
        if (!g.booEjecutar(Sentencia(L, 2), true, false)) {
          if (g.booClaveDuplicada())
            g.Caja(varObtenerMensaje("CLS", kMensajePerceptorDuplicado, p_strIdioma), forms::vbInformation, kTitulo);
          fallo = true;
          return;
        }
      } else if (!g.booEjecutar(Sentencia(L, 4), true, true)) {
        // 5. A stored recipient.
        fallo = true;
        return;
      }
      // 6. The person's own recipient row (code "0") keeps the person row up to date; a
      // represented person never changes its representative's person data.
      if ((!p_booAlta || personaExistia) && codigo == "0") {
        if (p_Leido) fallo = !booActualizarPersona(g, PersonaPerceptor(), p_Datos, *p_Leido, p_strIdioma);
        else if (!g.booEjecutar(Sentencia(L, 3), true, true)) fallo = true;
      }
    });
  return g.Terminar(!fallo);
}


bool clsPerceptor::booLeerPersona(ValoresObjeto& p_Datos, const std::string& p_strNif, bool& p_booEncontrada) {
  return clsLotePerceptores().booCargarPersona(p_Datos, p_strNif, p_booEncontrada);
}

bool clsPerceptor::booObtenerMaxCodRepresentado(const std::string& p_strNifDecl, const std::string& p_strNifPerc,
                                                std::string& p_strMax) {
  bool fallo = false, leido = false;
  p_strMax.clear();
  Paso("", fallo, [&] {
    Filas filas;
    // The column is a number, so "10" comes after "9".
    leido = booConsultar("SELECT MAX([COD_REPRESENTADO]) FROM [PERCEPTOR] WHERE [NIFDECL_PERC] = ? AND [NIFPERC] = ?",
                         {p_strNifDecl, p_strNifPerc}, filas);
    if (!leido) return;
    const std::string* v = PrimerValor(filas);
    p_strMax = v && !sys::Trim(*v).empty() ? sys::Trim(*v) : "0";
  });
  return !fallo && leido;
}

bool clsPerceptor::booELIMINAR(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante, const std::string&) {
  const std::string titulo = "(Perceptor) ELIMINAR";
  bool fallo = false;
  ConjuntoPrestado conjunto({{"PERCEPTOR", &p_Datos}, {"DECLARANTE", &p_Declarante}});
  Grabacion g(titulo);
  if (!g.ok()) return g.Terminar(false);
  Paso(g, titulo, fallo, [&] {
    ListaSentencias L;
    if (!g.booGenerar("DELETE", "DATOS_PERCEPTOR", conjunto.set(), L) || !g.booEjecutar(Primera(L), true, false))
      fallo = true;
  });
  return g.Terminar(!fallo);
}

bool clsPerceptor::booVALIDAR(colObjetos& p_Datos, std::string& p_strProp, const std::string& p_strIdioma) {
  return booValidar("(Perceptor) VALIDAR", p_strProp, p_strIdioma, [&](kelt_errors::clsListaErrores& lista) {
    return Validaciones().booValidarPerceptor(Registro(p_Datos, "PERCEPTOR"), Registro(p_Datos, "DECLARANTE"),
                                              p_strIdioma, lista, false);
  });
}

bool clsPerceptor::booCalcular(ValoresObjeto& p_Datos, const std::string&) {
  bool fallo = false;
  Paso("Calcular", fallo, [&] {
    Currency base = Importe("PERCEPTOR", "BASERET", p_Datos);
    Currency porcentaje = Importe("PERCEPTOR", "PORCRET", p_Datos);
    std::optional<Currency> producto = base.Times(porcentaje);
    if (!producto) Lanzar(sys::err::kOverflow);
    std::optional<Currency> cuota = producto->DividedBy(100);
    if (!cuota) Lanzar(sys::err::kOverflow);
    Asignar("PERCEPTOR", "RETINGR", Variant(cuota->RoundHalfAwayFromZero(2)), p_Datos);
  });
  return true;
}

}  // namespace relva
