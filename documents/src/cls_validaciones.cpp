/*
 * Checks the data of a document, whole or for one window, and shows the user the first thing that
 * fails. The rules of clsValidaciones each look at one matter; when it fails they add an item to
 * the error list and, in most cases, hand back the property to correct. booValidarDocumento
 * decides which rules apply and in what order, shows the item and moves the focus. Since the box
 * shows the first item of the list, the order of the rules decides what the user sees. Values are
 * read through the object dictionary, and one that cannot be read counts as blank or zero.
 */
#include "dovanic/cls_validaciones.h"

#include "dovanic/familia.h"
#include "dovanic/texto.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kestro_general/valbanco.h"
#include "kestro_general/valnif.h"
#include "relva/forms/form.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace dovanic {

namespace sys = relva::sys;
using relva::sys::Currency;

namespace {

// Names of windows, types and identity numbers are compared in this form, so case and outer blanks
// make no difference.
std::string Norm(const std::string& s) { return sys::UCase(sys::Trim(s)); }

// The object's family; an object that is none of the three documents is a failure of the rule.
const Familia& De(const std::string& objeto) {
  const Familia* f = FamiliaPorObjeto(objeto);
  if (!f) Lanzar(sys::err::kInvalidCall, objeto);
  return *f;
}

// Reads through the dictionary, which reports a missing property or a type that does not match;
// False then, and the holder keeps its value.
template <class T>
bool Leer(const std::string& o, const std::string& p, T& v, const ValoresObjeto& r) {
  return Objetos().RecuperarValor(o, p, v, r);
}

// A failed read gives an empty text, which the rules then treat as a field left blank.
std::string Texto(const std::string& o, const std::string& p, const ValoresObjeto& r) {
  std::string v;
  Leer(o, p, v, r);
  return v;
}

bool Blanco(const std::string& s) { return sys::Trim(s).empty(); }

// Case counts: a lower-case mark is not found when the capital is asked for.
std::size_t Contar(const std::string& s, char c) {
  std::size_t n = 0;
  for (char x : s) n += x == c;
  return n;
}

}  // namespace

// Adds one item under the keys that MostrarErrorValidacion reads. The codes used here are 1
// missing data, 2 wrong NIF, 3 wrong bank account, 4 contested act, 5 guarantee without amount and
// 6 representative equal to the holder. Items go to the end, so the earliest failure stays first.
void clsValidaciones::AnadirError(std::int32_t p_lngCodigo, const std::string& p_strObjeto,
                                  const std::string& p_strTipo, ListaErrores& p_colErrores,
                                  const std::string& p_strPropiedad1, const std::string& p_strPropiedad2) {
  Atrapar("Añadir Error", [&] {
    colError e;
    e.Add(Variant(p_lngCodigo), "COD");
    e.Add(Variant(p_strObjeto), "OBJ");
    e.Add(Variant(p_strPropiedad1), "CMP1");
    e.Add(Variant(p_strPropiedad2), "CMP2");
    e.Add(Variant(p_strTipo), "TIP");
    p_colErrores.Add(std::move(e));
  });
}

// Looks for the first mandatory property without data, in the order in which the dictionary lists
// them. An unexpected failure also answers False.
bool clsValidaciones::booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp,
                                            const std::string& p_strForm, const ValoresObjeto& p_colDatos,
                                            ListaErrores& p_colErrores) {
  bool ok = true;
  if (!Atrapar("Campos obligatorios", [&] {
        kelt_objects::clsgestorObjetos& g = Objetos();
        ListaTextos propiedades;
        g.ObtenerListaPropiedades(p_strObjeto, propiedades);
        const std::string pantalla = Norm(p_strForm);
        for (const std::string& p : propiedades) {
          // The property's tag names the window that shows it. With a window given, the properties
          // of other windows are skipped; with an empty name the whole object is examined.
          if (!pantalla.empty() && Norm(g.strTag(p_strObjeto, p)) != pantalla) continue;
          if (g.booErrorDatoObligatorio(p_strObjeto, p, p_colDatos)) {
            AnadirError(1, p_strObjeto, "GRV", p_colErrores, p);
            p_strProp = p;
            ok = false;
            // This leaves only the step: one missing property is enough, and ok carries the answer
            // out.
            return;
          }
        }
      }))
    return false;
  return ok;
}

// The same rule for a single property, whichever window shows it.
bool clsValidaciones::booCampoObligatorio(const std::string& p_strObjeto, const std::string& p_strProp,
                                          const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores) {
  bool ok = true;
  if (!Atrapar("Campo obligatorio", [&] {
        if (Objetos().booErrorDatoObligatorio(p_strObjeto, p_strProp, p_colDatos)) {
          AnadirError(1, p_strObjeto, "GRV", p_colErrores, p_strProp);
          ok = false;
        }
      }))
    return false;
  return ok;
}

// Checks the NIF of the holder, or that of the representative when p_booContribuyente is False. A
// blank NIF of the holder is passed on to the check like any other value.
bool clsValidaciones::booNIF_Correcto(const std::string& p_strObjeto, std::string& p_strProp,
                                      const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores,
                                      bool p_booContribuyente) {
  const std::string titulo = "NIF correcto";
  std::string propiedad, valor;
  Atrapar(titulo, [&] {
    const Familia& f = De(p_strObjeto);
    propiedad = p_booContribuyente ? f.PropiedadTitular("NIF") : f.PropiedadRepresentante("NIF");
  });
  // Reading is a step apart from choosing the property, so a failure in one is shown and the
  // function still reaches an answer.
  Atrapar(titulo, [&] { valor = Texto(p_strObjeto, propiedad, p_colDatos); });
  // A representative is optional: a blank NIF of one is not examined.
  if (!p_booContribuyente && Blanco(valor)) return true;
  // Starts as False, so a check that breaks off counts as a wrong NIF.
  bool correcto = false;
  Atrapar(titulo, [&] {
    kestro_general::clsValNIF v;
    v.strValor(valor);
    correcto = v.booVal_Correcto();
  });
  if (correcto) return true;
  AnadirError(2, p_strObjeto, "GRV", p_colErrores, propiedad);
  p_strProp = propiedad;
  return false;
}

bool clsValidaciones::booDatosBancarios_Correctos(const std::string& p_strObjeto, std::string& p_strProp,
                                                  const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores) {
  const std::string titulo = "Datos bancarios correctos";
  std::string entidad, sucursal, dc, cuenta;
  // Four separate steps: a part that cannot be read stays empty and the others are still read.
  Atrapar(titulo, [&] { entidad = Texto(p_strObjeto, "RECU_REC_CODENT", p_colDatos); });
  Atrapar(titulo, [&] { sucursal = Texto(p_strObjeto, "RECU_REC_CODSUC", p_colDatos); });
  Atrapar(titulo, [&] { dc = Texto(p_strObjeto, "RECU_REC_DIGCON", p_colDatos); });
  Atrapar(titulo, [&] { cuenta = Texto(p_strObjeto, "RECU_REC_NUMCTA", p_colDatos); });
  // An account left blank or all zeros is no account.
  if (sys::Val(entidad) + sys::Val(sucursal) + sys::Val(dc) + sys::Val(cuenta) <= 0) return true;
  // Reached as soon as one part holds a number above zero, so an account with only its bank code
  // filled in is validated, not skipped. A check that breaks off counts as invalid.
  bool valida = false;
  Atrapar(titulo, [&] {
    kestro_general::clsValBanco b;
    b.strEntidad(entidad);
    b.strSucursal(sucursal);
    b.strDC(dc);
    b.strCuenta(cuenta);
    valida = b.booValidar();
  });
  if (valida) return true;
  // Whichever of the four parts is wrong, the error is placed on the account number.
  AnadirError(3, p_strObjeto, "GRV", p_colErrores, "RECU_REC_NUMCTA");
  p_strProp = "RECU_REC_NUMCTA";
  return false;
}

// One of the two texts is enough. The answer is False only when both are empty, and the property
// handed back is that of the allegations.
bool clsValidaciones::booAlegDocRellenas(const std::string& p_strObjeto, std::string& p_strProp,
                                         const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores) {
  const std::string titulo = "Alegaciones/documentación rellenas";
  std::string alegaciones, documentacion, propiedad;
  Atrapar(titulo, [&] {
    const Familia& f = De(p_strObjeto);
    propiedad = f.strAlegaciones;
    alegaciones = Texto(p_strObjeto, f.strAlegaciones, p_colDatos);
    documentacion = Texto(p_strObjeto, f.strDocumentacion, p_colDatos);
  });
  // A text of only blanks and line breaks has nothing to print: it counts as not written.
  if (!booTextoVacio(alegaciones) || !booTextoVacio(documentacion)) return true;
  // A warning, not an error, and without a property, so its message is shown with no field
  // description. The caller turns it into a question.
  AnadirError(1, p_strObjeto, "AVI", p_colErrores);
  p_strProp = propiedad;
  return false;
}

// Tells whether anything about a representative is filled in apart from the NIF; the first field
// found ends the search. It adds no error: the caller decides what the answer means.
bool clsValidaciones::booExisteDatoRepresentante(const std::string& p_strObjeto, const std::string& p_strPrefijo,
                                                 const ValoresObjeto& p_colDatos) {
  bool existe = false;
  Atrapar("Existe dato representante", [&] {
    for (const char* clave : {"NOM", "VIA", "NUM", "PISO"})
      if (!Blanco(Texto(p_strObjeto, p_strPrefijo + clave, p_colDatos))) {
        existe = true;
        return;
      }
    std::int32_t cpo = 0;
    // The postal code is read as a whole number, so 0 stands for one not written.
    Leer(p_strObjeto, p_strPrefijo + "CPO", cpo, p_colDatos);
    if (cpo != 0) {
      existe = true;
      return;
    }
    for (const char* clave : {"MUN", "PRO", "TEL", "EMAIL"})
      if (!Blanco(Texto(p_strObjeto, p_strPrefijo + clave, p_colDatos))) {
        existe = true;
        return;
      }
  });
  return existe;
}

// The answer runs opposite to that of the other rules: True means that the field is missing, and
// the error has then been added.
bool clsValidaciones::booCampoRepresentante(const std::string& p_strPropiedad, const std::string& p_strObjeto,
                                            const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores) {
  bool falta = false;
  Atrapar("Campo representante", [&] {
    // The dictionary's type decides how the field is read. A property of a type other than these
    // three is never reported as missing.
    const std::string tipo = Norm(Objetos().strTipoDato(p_strObjeto, p_strPropiedad));
    if (tipo == "TEXTO") {
      falta = Blanco(Texto(p_strObjeto, p_strPropiedad, p_colDatos));
    } else if (tipo == "ENTERO" || tipo == "CODIGO") {
      // A code held as a whole number (the postal code) is missing when it is 0, as an integer.
      std::int32_t v = 0;
      // If the read fails v keeps its 0, and the field counts as missing.
      Leer(p_strObjeto, p_strPropiedad, v, p_colDatos);
      falta = v == 0;
    }
  });
  if (falta) AnadirError(1, p_strObjeto, "GRV", p_colErrores, p_strPropiedad);
  return falta;
}

// The representative is all or nothing: either no data at all, or a NIF different from the
// holder's together with the main fields of name and address.
bool clsValidaciones::booDatosRepresentanteCorrectos(const std::string& p_strObjeto, std::string& p_strProp,
                                                     const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores) {
  bool ok = true;
  if (!Atrapar("Datos del representante correctos", [&] {
        const Familia& f = De(p_strObjeto);
        const std::string prefijo = std::string(f.strPrefijo) + "REP_";
        const std::string propNif = prefijo + "NIF";
        const std::string nif = Texto(p_strObjeto, propNif, p_colDatos);
        if (Blanco(nif)) {
          // Without a NIF any other data is an error, placed on the NIF, since it belongs to
          // nobody identified. With no data either, there is no representative and the rule holds.
          if (booExisteDatoRepresentante(p_strObjeto, prefijo, p_colDatos)) {
            AnadirError(1, p_strObjeto, "GRV", p_colErrores, propNif);
            p_strProp = propNif;
            ok = false;
          }
          return;
        }
        const std::string titular = Texto(p_strObjeto, f.PropiedadTitular("NIF"), p_colDatos);
        // Compared without regard to case or outer blanks, so the same NIF typed in another way is
        // still recognised as the holder's.
        if (Norm(nif) == Norm(titular)) {
          AnadirError(6, p_strObjeto, "GRV", p_colErrores, propNif);
          p_strProp = propNif;
          ok = false;
          return;
        }
        // Only these five are required. Number, floor, telephone and e-mail may stay blank,
        // although booExisteDatoRepresentante counts them as data.
        for (const char* clave : {"NOM", "VIA", "CPO", "MUN", "PRO"}) {
          const std::string p = prefijo + clave;
          if (booCampoRepresentante(p, p_strObjeto, p_colDatos, p_colErrores)) {
            p_strProp = p;
            ok = false;
            return;
          }
        }
      }))
    return false;
  return ok;
}

// Exactly one kind of contested act must be marked in the appeal: none fails, and so do two.
bool clsValidaciones::booActoRecurrido(std::string& p_strProp, const ValoresObjeto& p_colDatos,
                                       ListaErrores& p_colErrores) {
  // The marks are joined into one text, so that counting a letter counts the boxes marked.
  std::string marcas;
  Atrapar("Acto recurrido", [&] {
    for (const char* p : {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION", "RECU_COMPENSA",
                          "RECU_SANCION", "RECU_OTROS"})
      marcas += Texto("RECURSO", p, p_colDatos);
  });
  // Marks as the dialogs store them ("S"), or as printing prepares them ("X"); case counts.
  const std::size_t s = Contar(marcas, 'S');
  // The "X" marks are looked at only when there is no "S": "SS" fails with 2, "X" alone passes,
  // and "SX" passes because its single "S" decides.
  const bool uno = s > 0 ? s == 1 : Contar(marcas, 'X') == 1;
  if (uno) return true;
  // No property goes into the item, because the error concerns the group of marks and not one
  // field.
  AnadirError(4, "RECURSO", "GRV", p_colErrores);
  p_strProp = "RECU_LIQ_ING_DEV";
  return false;
}

// A guarantee marked in the appeal needs an amount above zero. With none marked, the amount is not
// examined.
bool clsValidaciones::booGarantia(std::string& p_strProp, const ValoresObjeto& p_colDatos, ListaErrores& p_colErrores) {
  std::string marcas;
  Currency importe;
  Atrapar("Garantía", [&] {
    for (const char* p : {"RECU_DEPOSITO", "RECU_AVAL", "RECU_FIANZA", "RECU_SEGURO"})
      marcas += Texto("RECURSO", p, p_colDatos);
  });
  // The amount starts at zero, so if it cannot be read a marked guarantee fails.
  Atrapar("Garantía", [&] { Leer(std::string("RECURSO"), std::string("RECU_IMP_GARAN"), importe, p_colDatos); });
  // One mark or several will do here, unlike the contested act, where the count must be exactly
  // one.
  const bool elegida = Contar(marcas, 'S') > 0 || Contar(marcas, 'X') > 0;
  // A guarantee offered for nothing, or for a negative amount, guarantees nothing.
  if (!elegida || importe > Currency()) return true;
  AnadirError(5, "RECURSO", "GRV", p_colErrores, "RECU_IMP_GARAN");
  p_strProp = "RECU_IMP_GARAN";
  return false;
}

// ------------------------------------------------------------------------ the documents' order

bool booValidarDocumento(const Familia& f, const ValoresObjeto& r, const std::string& idioma, relva::forms::Form* frm,
                         const std::string& pantalla) {
  // Runs the rules for one window, or for the whole document when pantalla is empty, and answers
  // True when nothing failed or when the user chose to go on. frm may be null: the error is then
  // shown but no control takes the focus.
  clsValidaciones v;
  ListaErrores errores;
  const std::string objeto = f.strObjeto;
  const std::string titulo = f.Nombre(idioma);
  const std::string nombre = Norm(pantalla);
  const bool documento = nombre.empty();
  // The window's name is in capitals by now, so the family's name for it matches only if it is
  // written in capitals too.
  const bool personas = nombre == f.strPantallaPersonas;
  const bool recurso = f.tipo == TipoDocumento::Recurso;
  bool fallo = false;
  // Shows the first error of the list; the control of `campo` takes the focus when a window asked.
  auto mostrar = [&](const std::string& campo) {
    std::string cmp;
    bool respuesta = false;
    // The question flag is False here, so the box only informs; cmp and respuesta are needed for
    // the call alone.
    MostrarErrorValidacion(errores, objeto, idioma, titulo, cmp, false, respuesta);
    // A field the screen binds to no control (a header's lists) takes no focus, without a box.
    if (frm && !campo.empty())
      Ignorar([&] {
        const kelt_screens::clsInterfazPantalla* i = Pantallas().Interfaces.Item(Norm(pantalla));
        if (i && i->Controles.Exists(Pantallas().strClaveCampoInterfaz(objeto, campo)))
          Pantallas().Enfocar(objeto, campo, *frm, pantalla);
      });
    // Set even when the focus could not be moved: this flag holds back the rules that follow and
    // makes the final answer False.
    fallo = true;
  };
  std::string prop;
  const std::string nif = f.PropiedadTitular("NIF");
  // The holder's NIF goes before the general search for mandatory fields, so a window with several
  // gaps asks for it first.
  if (personas && !v.booCampoObligatorio(objeto, nif, r, errores)) mostrar(nif);
  // Testing fallo first means that the rule is not even run after a failure, so it adds no second
  // item.
  if (!fallo && personas && !v.booNIF_Correcto(objeto, prop, r, errores, true)) mostrar(prop);
  // The mandatory fields always run; they count only when nothing failed before them.
  std::string obligatorio;
  bool completos = v.booCamposObligatorios(objeto, obligatorio, pantalla, r, errores);
  // When nothing failed before, the list was empty until this rule ran, so the item shown is its
  // own. Otherwise the earlier error has been shown already and this one stays silent.
  if (!fallo && !completos) mostrar(obligatorio);
  if (!fallo && personas && !v.booNIF_Correcto(objeto, prop, r, errores, false)) mostrar(prop);
  // Comes after the check of the representative's NIF, so the comparison with the holder's is made
  // only on one that passed or is blank.
  if (!fallo && personas && !v.booDatosRepresentanteCorrectos(objeto, prop, r, errores)) mostrar(prop);
  if (!fallo && personas && recurso && !v.booDatosBancarios_Correctos(objeto, prop, r, errores)) mostrar(prop);
  // Runs for the whole appeal or for the window that holds these marks. The empty argument below
  // shows the error without moving the focus.
  if (!fallo && recurso && (documento || nombre == "F_IDENTIFICACION") && !v.booActoRecurrido(prop, r, errores))
    mostrar({});
  if (!fallo && recurso && (documento || nombre == "F_SOL_SUSPENSION") && !v.booGarantia(prop, r, errores))
    mostrar(prop);
  // Last of all, and only for the whole document, because it is the one failure the user may
  // overrule.
  if (!fallo && documento && !v.booAlegDocRellenas(objeto, prop, r, errores)) {
    std::string cmp;
    bool seguir = false;
    MostrarErrorValidacion(errores, objeto, idioma, titulo, cmp, true, seguir);
    // Yes lets the document through without texts; No stops it, and the focus is not moved.
    fallo = !seguir;
  }
  return !fallo;
}

}  // namespace dovanic
