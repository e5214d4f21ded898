#include <cstdio>

#include "comun.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_rules/ges_val_180.h"
#include "relva/system/errors.h"
#include "relva_records/controladores.h"

namespace relva {

using namespace registros;

namespace {

std::string PropiedadPeriodo(int periodo) {
  char s[20];
  std::snprintf(s, sizeof s, "IMP_RESUMEN_%02d", periodo);
  return s;
}

}  // namespace

bool clsDeclaracion::booObtenerPerceptores(const std::string& p_strNifRet, Filas& p_Datos) {
  bool fallo = false;
  // A failed query leaves the list empty; its box is the storage's.
  Paso("Obtener Perceptores", fallo, [&] { booConsultar(kListaPerceptores, {p_strNifRet}, p_Datos); });
  return !fallo;
}

bool clsDeclaracion::booNUEVO(ValoresObjeto& p_Datos) {
  bool fallo = false;
  Paso("Declaración NUEVA", fallo, [&] { Nuevo("DEC_180", p_Datos); });
  return !fallo;
}

bool clsDeclaracion::booBAS_MEM(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante) {
  bool fallo = false, encontrado = false;
  booNUEVO(p_Datos);
  ConjuntoPrestado conjunto({{"DEC_180", &p_Datos}, {"DECLARANTE", &p_Declarante}});
  Paso("(Declaración) BAS->MEM", fallo,
       [&] { encontrado = registros::booRecuperarDatosConexion("DATOS_DECLARACION", conjunto.set()); });
  return !fallo && encontrado;
}

bool clsDeclaracion::booMEM_BAS(colObjetos& p_Datos, bool p_booAlta, const std::string&) {
  const std::string titulo = "(Declaración) MEM->BAS";
  bool fallo = false;
  Grabacion g(titulo);
  if (!g.ok()) return g.Terminar(false);
  ListaSentencias L;
  // The return has no row of its own: it is stored by updating its declarant's row, so a new
  // return generates nothing and the first statement is missing.
  Paso(g, titulo, fallo, [&] {
    if (!p_booAlta && !g.booGenerar("UPDATE", "DATOS_DECLARACION", p_Datos, L)) fallo = true;
  });
  if (!fallo)
    Paso(g, titulo, fallo, [&] {
      if (!g.booEjecutar(Primera(L), true, true)) fallo = true;
    });
  return g.Terminar(!fallo);
}

bool clsDeclaracion::booELIMINAR(ValoresObjeto&, ValoresObjeto& p_Declarante, const std::string&) {
  const std::string titulo = "(Declaración) ELIMINAR";
  bool fallo = false;
  // The return's values live in the declarant's row: clearing them is an update of that row
  // with every value empty (a delete through the connection would take the declarant and its
  // recipients with it).
  ValoresObjeto vacia;
  Paso(titulo, fallo, [&] {
    kelt_objects::clsgestorObjetos& g = Objetos();
    Nuevo("DEC_180", vacia);
    ListaTextos propiedades;
    g.ObtenerListaPropiedades("DEC_180", propiedades);
    for (const std::string& p : propiedades) {
      std::string tipo = g.strTipoMemoria("DEC_180", p);
      Variant v = tipo == "LNG" ? Variant(std::int32_t{0})
                  : tipo == "CUR" ? Variant(Currency())
                  : tipo == "BOO" ? Variant(false)
                                  : Variant(std::string());
      g.AsignarValor("DEC_180", p, v, vacia);
    }
  });
  if (fallo) return false;
  ConjuntoPrestado conjunto({{"DEC_180", &vacia}, {"DECLARANTE", &p_Declarante}});
  Grabacion g(titulo);
  if (!g.ok()) return g.Terminar(false);
  Paso(g, titulo, fallo, [&] {
    ListaSentencias L;
    if (!g.booGenerar("UPDATE", "DATOS_DECLARACION", conjunto.set(), L) || L.Count() != 1) {
      fallo = true;
      return;
    }
    if (!g.booEjecutar(Primera(L), true, false)) fallo = true;
  });
  return g.Terminar(!fallo);
}

void clsDeclaracion::Calcular(ValoresObjeto& p_Datos) {
  bool fallo = false;
  Paso("Calcular", fallo, [&] {
    Asignar("DEC_180", "EJERCICIO", Variant(std::int32_t{2005}), p_Datos);
    Currency total;
    for (int periodo = 1; periodo <= 12; ++periodo) {
      std::optional<Currency> suma = total.Plus(Importe("DEC_180", PropiedadPeriodo(periodo), p_Datos));
      if (!suma) Lanzar(sys::err::kOverflow);
      total = *suma;
    }
    Asignar("DEC_180", "IMP_RESUMEN_TOTAL", Variant(total), p_Datos);
  });
}

bool clsDeclaracion::booVALIDAR(colObjetos& p_Datos, std::string& p_strProp, const std::string& p_strIdioma) {
  return booValidar("(Declarción) VALIDAR", p_strProp, p_strIdioma, [&](kelt_errors::clsListaErrores& lista) {
    return Validaciones().booValidarDeclaracion(Registro(p_Datos, "DEC_180"), lista);
  });
}

}  // namespace relva
