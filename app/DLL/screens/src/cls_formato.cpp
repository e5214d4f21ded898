/*
 * Fills a screen format from one table row whose values are keyed by column name. The generic
 * format, trimmed and upper-cased, decides which columns are read; fields that its branch does not
 * touch keep the values they had. A small reader fetches the columns, shows a message for a
 * missing one and remembers the failure, so loading carries on and the final result joins the
 * reader's state with the branch's own checks.
 */
#include "kelt_screens/cls_formato.h"

#include "kelt_screens/func_conversion.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace kelt_screens {

namespace sys = relva::sys;
using relva::forms::MsgBox;
using relva::forms::vbInformation;

namespace {

// The option flags of the table: "S"/"X" yes, "N"/"" no, else a boolean reading of the text.
bool LeerOpcion(const std::string& texto) {
  std::string t = sys::UCase(sys::Trim(texto));
  if (t == "S" || t == "X") return true;
  if (t == "N" || t.empty()) return false;
  if (t == "TRUE" || t == "VERDADERO") return true;
  if (t == "FALSE" || t == "FALSO") return false;
  // Other text counts as yes when it reads as a nonzero number: "1" and "-1" give true, "0" gives
  // false.
  if (auto d = sys::CDbl(t)) return *d != 0;
  return false;
}

// Keeps a reference to the row, so it must not outlive it. One missing column turns ok() false for
// good, while later columns can still be read.
class Lector {
 public:
  explicit Lector(const kelt_objects::Fila& fila) : fila_(fila) {}
  const std::string* Columna(const char* nombre) {
    const std::string* v = fila_.Item(nombre);
    if (!v) {
      MsgBox(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + nombre, vbInformation, "Cargar");
      ok_ = false;
    }
    return v;
  }
  // A missing column leaves destino untouched, so the field keeps its earlier value.
  void Opcion(const char* nombre, bool& destino) {
    if (const std::string* v = Columna(nombre)) destino = LeerOpcion(*v);
  }
  void Numero(const char* nombre, std::int32_t& destino) {
    if (const std::string* v = Columna(nombre)) destino = lngBAS_MEM(*v, 20);
  }
  bool ok() const { return ok_; }

 private:
  const kelt_objects::Fila& fila_;
  bool ok_ = true;
};

}  // namespace

bool clsFormato::booCargar(const kelt_objects::Fila& p_Valores) {
  Lector l(p_Valores);
  bool ok = true;
  if (const std::string* v = l.Columna("FORMATO")) strFormato = sys::UCase(sys::Trim(*v));
  if (const std::string* v = l.Columna("FORMATO_GENERICO")) strFormatoGenerico = sys::UCase(sys::Trim(*v));
  const std::string& g = strFormatoGenerico;
  if (g == "FECHA") {
    lngLongitud = 10;
  } else if (g == "HORA") {
    lngLongitud = 8;
  } else if (g == "IMPORTE") {
    l.Opcion("SEPARADORES_MILES", booSeparadoresMiles);
    l.Opcion("SIGNO", booSigno);
    l.Opcion("PUNTO_COMA", booPuntoComa);
    l.Numero("LONGITUD", lngLongitud);
    // A LONGITUD of 0 becomes 21, and the decimals are set to 2 without consulting DECIMALES.
    if (lngLongitud == 0) lngLongitud = 21;
    lngDecimales = 2;
    l.Opcion("MOSTRAR_CERO", booMostrarCero);
  } else if (g == "NUMERO") {
    l.Opcion("SIGNO", booSigno);
    l.Opcion("SEPARADORES_MILES", booSeparadoresMiles);
    l.Numero("LONGITUD", lngLongitud);
    l.Opcion("PUNTO_COMA", booPuntoComa);
    l.Opcion("MOSTRAR_CERO", booMostrarCero);
    l.Numero("DECIMALES", lngDecimales);
  } else if (g == "CODIGO") {
    l.Opcion("CEROS_DERECHA", booCerosDER);
    l.Opcion("CEROS_IZQUIERDA", booCerosIZQ);
    l.Numero("LONGITUD", lngLongitud);
    l.Opcion("MOSTRAR_CERO", booMostrarCero);
    l.Numero("DECIMALES", lngDecimales);
  } else if (g == "TEXTO") {
    l.Opcion("MAYUSCULAS", booMayusculas);
    // Zero leaves the length open: FormatoDeTrabajo later takes it from the object definitions.
    lngLongitud = 0;
    l.Opcion("CUALQUIER_CARACTER", booCualquierCaracter);
    if (!booCualquierCaracter) {
      l.Opcion("ALFABETICOS", booAlfabeticos);
      l.Opcion("DIGITOS", booDigitos);
      l.Opcion("ESPACIOS", booEspacios);
      if (const std::string* v = l.Columna("OTROS_CARACTERES")) strOtrosCaracteres = sys::Trim(*v);
    } else {
      // Any character and a restriction at the same time: the restriction is not taken.
      bool alfa = false, digitos = false, espacios = false;
      l.Opcion("ALFABETICOS", alfa);
      l.Opcion("DIGITOS", digitos);
      l.Opcion("ESPACIOS", espacios);
      const std::string* otros = l.Columna("OTROS_CARACTERES");
      // An OTROS_CARACTERES made up of blanks alone does not count as a restriction.
      if (alfa || digitos || espacios || (otros && !sys::Trim(*otros).empty())) {
        MsgBox("Error al cargar el formato de pantalla '" + strFormato + "'\nEn un campo del tipo '" + g +
                   "' si ha marcado la opción 'Cualquier Caracter', no puede utilizar ninguna de las siguientes "
                   "opciones: 'Alfabetico', 'Digitos', 'Espacios', 'Otros Caracteres'.",
               vbInformation, "Cargar Formato");
        ok = false;
      }
    }
    // Stored without trimming, unlike OTROS_CARACTERES, so blanks at either end are kept as part
    // of the forbidden set.
    if (const std::string* v = l.Columna("PROHIBIDOS")) strProhibidos = *v;
  } else {
    MsgBox("Formato Genérico desconocido: '" + g + "'", vbInformation, "Cargar Formatos");
    ok = false;
  }
  // A negative length ends as 0, which FormatoDeTrabajo treats as not given.
  if (lngLongitud < 0) lngLongitud = 0;
  return ok && l.ok();
}

}  // namespace kelt_screens
