// The data file of a presentation: the presenter's records (runs of several declarants), then
// each declarant's records followed by its recipients', validated on the way into the error
// tree, with the recipients' signs and the declarants' and presenter's totals.
#include <cstdio>
#include <filesystem>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_errors/lista_errores.h"
#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/cls_ges_presentacion.h"
#include "kelt_filing/f_avance.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_rules/ges_val_180.h"
#include "presentacion_interna.h"
#include "relva/forms/msgbox.h"
#include "relva/system/files.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"
#include "relva_records/controladores.h"
#include "relva_shell/relva_main.h"

namespace relva {

using namespace anfitriones;
namespace rf = relva::forms;
using kelt_filing::FilaDeclaracion;

namespace {

std::string Clave(std::int64_t n) { return "K_" + std::to_string(n); }

// The errors of a rule's list added to the group as tree items; false when the conversion
// failed.
bool booAgregarErrores(kelt_filing::clsArbolErrores& arbol, const std::string& grupo,
                       kelt_errors::clsListaErrores& lista, const std::string& idioma) {
  ColeccionErrores items;
  if (!booObtenerColeccion(lista, idioma, items)) return false;
  arbol.AgregarColeccionErrores(grupo, items);
  return true;
}

// A telephone as the presenter's row holds it, read without its blanks: nullopt when what is
// left is not a whole number of at most nine digits.
std::optional<std::int32_t> Telefono(const std::string& texto) {
  std::string digitos;
  for (char c : texto)
    if (c != ' ') digitos += c;
  if (digitos.empty()) return 0;
  if (digitos.size() > 9) return std::nullopt;
  for (char c : digitos)
    if (c < '0' || c > '9') return std::nullopt;
  return static_cast<std::int32_t>(std::stol(digitos));
}

}  // namespace

// ---------------------------------------------------------------- presenter

bool ClsPresentacion::booCargarPresentador(Ejecucion& e) {
  bool fallo = false;
  kelt_filing::clsArbolErrores& arbol = e.gestor->objArbolErrores();
  relva::sys::Collection<std::string> lineas;
  bool ok = Paso(titulos::kPresentador, [&] {
    if (!clsPresentador().booBAS_MEM(e.presentador)) {
      fallo = true;
      rf::MsgBox(Mensaje("PRS", prs::kSinPresentador, strIdioma), rf::vbInformation, titulos::kPresentador);
    }
    if (!fallo) {
      const std::string clave = Clave(e.grupo);
      arbol.AgregarGrupo(e.textoPresentador + Texto("PRESENTADOR", "NOMBRE", e.presentador), clave, "", true,
                         "INFORMATIVO");
      std::unique_ptr<kelt_errors::clsListaErrores> lista = Errores().objCrearListaErrores();
      if (!Validaciones().booValidarPresentador(e.presentador, strIdioma, *lista)) {
        if (!booAgregarErrores(arbol, clave, *lista, strIdioma)) fallo = true;
        e.errorValidacion = true;
      }
    }
    ++e.grupo;
    // Written even when the presenter's validation found errors: the file shows what was made.
    if (!clsPresentador().booObtenerRegistros(e.presentador, e.otros, lineas)) fallo = true;
    if (!fallo) {
      if (!booGuardarRegistros(e, lineas, false)) fallo = true;
      else e.lineasPresentadorEscritas = true;
    }
  });
  return ok && !fallo;
}

bool ClsPresentacion::booUltimarPresentador(Ejecucion& e) {
  bool fallo = false;
  bool ok = Paso(titulos::kUltimarPresentador, [&] {
    Asignar("PRESENTADOR", "TOT_DECL", Variant(static_cast<std::int32_t>(e.seleccion->Count())), e.presentador);
    if (e.totalPerceptores > INT32_MAX) Lanzar(sys::ErrorDescription(sys::err::kOverflow));
    Asignar("PRESENTADOR", "TOT_PERC", Variant(static_cast<std::int32_t>(e.totalPerceptores)), e.presentador);
    // The lines are rewritten in place only over the presenter's own: a run that failed before
    // they were written keeps its file as it stands.
    if (e.errorValidacion || !e.lineasPresentadorEscritas) return;
    relva::sys::Collection<std::string> lineas;
    if (!clsPresentador().booObtenerRegistros(e.presentador, e.otros, lineas) || !booGuardarRegistros(e, lineas, true))
      fallo = true;
  });
  return ok && !fallo;
}

// ---------------------------------------------------------------- each declarant

void ClsPresentacion::ProcesarDeclarante(Ejecucion& e, const FilaDeclaracion& fila) {
  e.lineasDeclarante.Clear();
  e.lineasPerceptores.Clear();
  e.sumaBases = Currency();
  e.sumaRetenciones = Currency();
  e.perceptoresDeclarante = 0;
  e.imagenDeclarante = false;
  if (!Paso(titulos::kDeclarante, [&] {
        const std::string* nif = fila ? fila->Item("NIF") : nullptr;
        if (!nif) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": NIF");
        Asignar("OTROS", "REFERENCIA_8", Variant(*nif), e.otros);
      })) {
    e.fallo = true;
    return;
  }
  if (!booCargarDeclarante(e, fila)) e.fallo = true;
  if (!e.fallo && !booCargarDeclaracion(e)) e.fallo = true;
  if (e.fallo) return;
  kelt_filing::clsArbolErrores& arbol = e.gestor->objArbolErrores();
  if (e.lote.lngCantidad() > 0) {
    ++e.grupo;
    e.carpetaPerceptores = e.grupo;
    arbol.AgregarGrupo(e.textoCarpeta, Clave(e.carpetaPerceptores), e.claveDeclarante, true, "GRUPO");
    for (std::size_t i = 1; i <= e.lote.lngCantidad(); ++i) {
      if (!booCargarPerceptor(e, i)) {
        e.fallo = true;
        return;
      }
    }
  } else {
    arbol.booAgregarError(e.claveDeclarante, e.textoSinPerceptores, "", "");
    e.errorValidacion = true;
  }
  if (!booUltimarDeclarante(e)) e.fallo = true;
}

bool ClsPresentacion::booCargarDeclarante(Ejecucion& e, const FilaDeclaracion& fila) {
  bool fallo = false;
  kelt_filing::clsArbolErrores& arbol = e.gestor->objArbolErrores();
  bool ok = Paso(titulos::kDeclarante, [&] {
    const std::string* nif = fila ? fila->Item("NIF") : nullptr;
    if (!nif) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": NIF");
    if (!clsDeclarante().booBAS_MEM(e.declarante, *nif)) {
      fallo = true;
      rf::MsgBox(Mensaje("PRS", prs::kSinDeclarante, strIdioma) + " " + sys::Trim(*nif), rf::vbInformation,
                 titulos::kDeclarante);
    }
    const std::string nombre = Texto("DECLARANTE", "NOMBRE", e.declarante);
    e.claveDeclarante = Clave(e.grupo);
    if (!fallo) arbol.AgregarGrupo(e.textoDeclarante + nombre, e.claveDeclarante, "", true, "INFORMATIVO");
    e.gestor->frmAvance().Avanzar(nombre);
    if (!fallo && !booCalcularPersonaContacto(e)) fallo = true;
    if (!fallo) {
      std::unique_ptr<kelt_errors::clsListaErrores> lista = Errores().objCrearListaErrores();
      if (!Validaciones().booValidarDeclarante(e.declarante, strIdioma, *lista)) {
        if (!booAgregarErrores(arbol, e.claveDeclarante, *lista, strIdioma)) fallo = true;
        e.errorValidacion = true;
      }
    }
  });
  return ok && !fallo;
}

bool ClsPresentacion::booCalcularPersonaContacto(Ejecucion& e) {
  return Paso(titulos::kContacto, [&] {
    if (sys::UCase(Texto("DECLARANTE", "TIPO_CONTACTO", e.declarante)) != "P") return;
    Filas filas;
    if (!Escritura().booRecuperarDatosSQL("SELECT NOM_PERSONA, TEL_PERSONA FROM PRESENTADOR", filas)) return;
    const kelt_objects::Fila* f = filas.Item(1);
    if (!f) return;
    const std::string* nombre = f->Item(1);
    const std::string* telefono = f->Item(2);
    Asignar("DECLARANTE", "NOMB_PERS", Variant(sys::Trim(nombre ? *nombre : std::string())), e.declarante);
    // A telephone typed with blanks is read without them; one that is still not a number is a
    // fault of the declarant's data, which the user mends, not a failure of the run.
    std::optional<std::int32_t> numero = Telefono(telefono ? *telefono : std::string());
    if (numero) {
      Asignar("DECLARANTE", "TELF_PERS", Variant(*numero), e.declarante);
    } else {
      e.gestor->objArbolErrores().booAgregarError(e.claveDeclarante, Mensaje("PRS", prs::kTelefono, strIdioma),
                                                  Mensaje("PRS", prs::kTelefonoCampo, strIdioma),
                                                  sys::Trim(*telefono));
      e.errorValidacion = true;
    }
  });
}

bool ClsPresentacion::booCargarDeclaracion(Ejecucion& e) {
  bool fallo = false;
  bool leidos = false;
  const bool ok = Paso(titulos::kDeclaracion, [&] {
    if (!clsDeclaracion().booBAS_MEM(e.declaracion, e.declarante)) {
      fallo = true;
      rf::MsgBox(Mensaje("PRS", prs::kSinDeclaracion, strIdioma) + " " + Texto("DECLARANTE", "NIF", e.declarante),
                 rf::vbInformation, titulos::kDeclaracion);
      return;
    }
    if (sys::UCase(sys::Trim(Texto("DEC_180", "ACCESO", e.declaracion))) != "S") {
      e.gestor->objArbolErrores().booAgregarError(e.claveDeclarante, Mensaje("PAN", 24, strIdioma), "", "");
      e.errorValidacion = true;
    }
    // The recipient list and the records of its recipients, read at once (the recipient step
    // takes them one by one).
    if (!e.lote.booCargar(e.declarante)) fallo = true;
    else leidos = true;
    e.perceptoresDeclarante = static_cast<std::int64_t>(e.lote.lngCantidad());
  });
  // Another failure of the step only shows its box; but one before this declarant's recipients
  // were read would leave the list of the declarant before it in their place.
  if (!ok && !leidos) fallo = true;
  return !fallo;
}

// ---------------------------------------------------------------- each recipient

bool ClsPresentacion::booCargarPerceptor(Ejecucion& e, std::size_t n) {
  bool fallo = false;
  kelt_filing::clsArbolErrores& arbol = e.gestor->objArbolErrores();
  ValoresObjeto& perceptor = e.perceptor;
  bool hecha = false;
  const bool ok = Paso(titulos::kPerceptor, [&] {
    if (n < 1 || n > e.lote.lngCantidad()) Lanzar(sys::ErrorDescription(sys::err::kSubscript));
    const std::string nif(e.lote.strNif(n));
    const std::string codigo = sys::Trim(e.lote.strCodRep(n));
    std::string signo = " ";
    // A load that does not report success fails the step; the steps that are not guarded still
    // run, so that the tree shows where the run stopped.
    const std::int32_t numero = NumeroInicial(std::string(e.lote.strNumPercepcion(n)));
    if (!e.lote.booBAS_MEM(perceptor, e.declarante, nif, codigo, numero)) {
      fallo = true;
      rf::MsgBox(Mensaje("PRS", prs::kSinPerceptor, strIdioma) + " " + sys::Trim(nif), rf::vbInformation,
                 titulos::kPerceptor);
    }
    ++e.grupo;
    const std::string clave = Clave(e.grupo);
    const std::string nombre =
        Texto("PERCEPTOR", codigo == "0" ? "NOMBRE_PERCEPTOR" : "NOMBRE_REPRESENTADO", perceptor);
    e.gestor->frmAvance().Avanzar(nombre);
    if (!fallo) {
      arbol.AgregarGrupo(e.textoPerceptor + nombre, clave, Clave(e.carpetaPerceptores), true, "INFORMATIVO");
      std::unique_ptr<kelt_errors::clsListaErrores> lista = Errores().objCrearListaErrores();
      if (!Validaciones().booValidarPerceptor(perceptor, e.declarante, strIdioma, *lista)) {
        if (!booAgregarErrores(arbol, clave, *lista, strIdioma)) fallo = true;
        e.errorValidacion = true;
      }
    }
    Currency base = Importe("PERCEPTOR", "BASERET", perceptor);
    if (!fallo) {
      // The sums take the signed amounts; one that does not fit is left out of its sum.
      for (auto [suma, importe] : {std::pair{&e.sumaBases, base},
                                   std::pair{&e.sumaRetenciones, Importe("PERCEPTOR", "RETINGR", perceptor)}}) {
        std::optional<Currency> s = suma->Plus(importe);
        if (s) *suma = *s;
        else rf::MsgBox(sys::ErrorDescription(sys::err::kOverflow), rf::vbInformation, "");
      }
    }
    if (base < Currency()) {
      signo = "N";
      base = base.Negated().value_or(base);
    }
    Asignar("PERCEPTOR", "BASERET", Variant(base), perceptor, e.huecos[0]);
    Asignar("PERCEPTOR", "SIGNOBASE", Variant(std::move(signo)), perceptor, e.huecos[1]);
    if (sys::Trim(Texto("PERCEPTOR", "COD_REPRESENTADO", perceptor)) != "0") {
      // A represented person: its representative's NIF goes to NIFREPR, its own name and
      // province stand as the recipient's.
      Asignar("PERCEPTOR", "NIFREPR", Variant(Texto("PERCEPTOR", "NIFPERC", perceptor)), perceptor, e.huecos[2]);
      Asignar("PERCEPTOR", "NIFPERC", Variant(std::string()), perceptor, e.huecos[3]);
      Asignar("PERCEPTOR", "NOMBRE_PERCEPTOR", Variant(Texto("PERCEPTOR", "NOMBRE_REPRESENTADO", perceptor)),
              perceptor, e.huecos[4]);
      Asignar("PERCEPTOR", "CODPROV_PERC", Variant(Entero("PERCEPTOR", "CODPROV_REP", perceptor)), perceptor,
              e.huecos[5]);
    }
    if (!fallo && !e.errorValidacion) {
      // The line the recipient controller makes from the declarant, the recipient and OTROS.
      std::string linea;
      if (!e.imagenDeclarante) e.imagenDeclarante = e.lote.booPrepararRegistros(e.declarante, e.otros);
      if (!e.imagenDeclarante || !e.lote.booObtenerRegistro(perceptor, linea)) fallo = true;
      else e.lineasPerceptores.Add(std::move(linea));
      e.perceptoresDeclarante = static_cast<std::int64_t>(e.lineasPerceptores.Count());
      hecha = !fallo;
    }
  });
  // Another failure of the step only shows its box; but one that stopped it before the
  // recipient's line was made would leave the recipient out of the data file.
  if (!ok && !hecha && !e.errorValidacion) fallo = true;
  return !fallo;
}

// ---------------------------------------------------------------- the declarant's totals

bool ClsPresentacion::booUltimarDeclarante(Ejecucion& e) {
  bool fallo = false;
  bool ok = Paso(titulos::kUltimarDeclarante, [&] {
    if (e.sumaBases < Currency()) {
      Asignar("DECLARANTE", "SIGNOIMPORTEBASE", Variant(std::string("N")), e.declarante);
      Asignar("DECLARANTE", "IMPORTEBASE", Variant(e.sumaBases.Negated().value_or(e.sumaBases)), e.declarante);
    } else {
      Asignar("DECLARANTE", "SIGNOIMPORTEBASE", Variant(std::string(" ")), e.declarante);
      Asignar("DECLARANTE", "IMPORTEBASE", Variant(e.sumaBases), e.declarante);
    }
    Asignar("DECLARANTE", "RETENCIONES", Variant(e.sumaRetenciones), e.declarante);
    if (e.perceptoresDeclarante > INT32_MAX) Lanzar(sys::ErrorDescription(sys::err::kOverflow));
    Asignar("DECLARANTE", "TOTAL_PERC", Variant(static_cast<std::int32_t>(e.perceptoresDeclarante)), e.declarante);
    e.totalPerceptores += e.perceptoresDeclarante;
    if (!e.errorValidacion &&
        !clsDeclarante().booObtenerRegistros(e.declarante, e.declaracion, e.otros, e.lineasDeclarante)) {
      fallo = true;
      return;
    }
    if (!booGuardarRegistros(e, e.lineasDeclarante, false) || !booGuardarRegistros(e, e.lineasPerceptores, false)) {
      fallo = true;
      return;
    }
    ++e.grupo;
  });
  return ok && !fallo;
}

// ---------------------------------------------------------------- writing lines

bool ClsPresentacion::booGuardarRegistros(Ejecucion& e, relva::sys::Collection<std::string>& p_colRegistros,
                                          bool p_booInicio) {
  if (p_colRegistros.Empty()) return true;
  bool ok = Paso(titulos::kGuardar, [&] {
    // One block of lines, each ended by CR LF, in the ANSI code page: the block is encoded whole
    // before the file is touched, so a character it cannot hold writes nothing.
    std::string texto;
    std::size_t largo = 0;
    for (const std::string& l : p_colRegistros) largo += l.size() + 2;
    texto.reserve(largo);
    for (const std::string& l : p_colRegistros) {
      texto += l;
      texto += "\r\n";
    }
    sys::Conversion c = sys::Encode(texto, sys::CodePage::Windows1252);
    if (!c) Lanzar(c.error);
    if (!p_booInicio) {
      // A block that cannot be written whole (a full disk) is taken back, so that the file holds
      // whole records only.
      std::int64_t antes = 0;
      sys::FileLen(e.datos, antes);
      sys::Result r = sys::WriteBytes(e.datos, c.text, true);
      if (!r) {
        std::error_code ec;
        std::filesystem::resize_file(e.datos, static_cast<std::uintmax_t>(antes), ec);
        Lanzar(r.description);
      }
    } else {
      // Over the first lines in place: fixed-width records, so the rest stays as it is.
      std::FILE* f = std::fopen(e.datos.c_str(), "r+b");
      if (!f) Lanzar(sys::ErrorDescription(sys::err::kFileNotFound, e.datos));
      bool escrito = std::fwrite(c.text.data(), 1, c.text.size(), f) == c.text.size();
      escrito = std::fclose(f) == 0 && escrito;
      if (!escrito) Lanzar(sys::ErrorDescription(57, e.datos));
    }
  });
  p_colRegistros.Clear();
  return ok;
}

}  // namespace relva
