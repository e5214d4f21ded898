/*
 * Prepares an import and runs it: the message table and entities come from the definitions
 * database, the formats and lists from the caller, and the wizard then works on all of them.
 * booInicializar has to come before MostrarVentana, which opens nothing without a format, an
 * entity and a host. Names become keys through one normal form, so registration and lookup agree
 * whatever the case or outer spaces. Failures are caught at each operation, shown in a box where
 * there is something to tell, and turned into false, empty text or 0.
 */
#include "kelt_import/cls_ges_importacion.h"

#include <exception>

#include "kelt_filing/f_avance.h"
#include "kelt_filing/xgl_fini.h"
#include "kelt_import/f_importar.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_validation/cadenas.h"
#include "kestro_external/xgl_fic.h"
#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace kelt_import {

namespace rf = relva::forms;
namespace sys = relva::sys;

namespace {

void Caja(const std::string& texto, const std::string& titulo = {}) { rf::MsgBox(texto, rf::vbInformation, titulo); }

// The text of a C++ failure, shown as the operation's run-time error.
std::string TextoFallo(const std::exception* e) { return e ? e->what() : sys::ErrorDescription(0); }

// Runs the body of an operation and passes its answer through. An exception becomes a box titled
// with the operation and the answer false, so callers of these operations test one boolean and
// need no handler of their own.
template <class F>
bool Protegido(const char* titulo, F&& f) {
  try {
    return f();
  } catch (const std::exception& e) {
    Caja(TextoFallo(&e), titulo);
  } catch (...) {
    Caja(TextoFallo(nullptr), titulo);
  }
  return false;
}

// The normal form of every name used as a key: " perceptor " becomes "PERCEPTOR". A name stored
// without it could miss comparisons such as strPadre == strNombre, which are exact.
std::string Clave(const std::string& nombre) { return sys::UCase(sys::Trim(nombre)); }

// The default INI file lies beside the library itself.
void Ancla() {}

}  // namespace

IAppImportacion::~IAppImportacion() = default;
void IAppImportacion::AntesDeImportar(F_IMPORTAR&) {}

// Constructor and destructor are defined here because the header only declares the processor's
// class, and unique_ptr needs the complete type to create and delete it.
clsFtoImportacion::clsFtoImportacion() : objGesFicheros(std::make_unique<kelt_records::clsProcesadorFicheros>()) {}
clsFtoImportacion::~clsFtoImportacion() = default;

// ---------------------------------------------------------------- entities

bool clsEntidad::booCargar(const kelt_filing::FilaBAS& p_Dato) {
  const std::string sufijo = strIdioma == "E" ? "_EUS" : "_CAS";
  bool ok = true;
  // A missing column shows its box and clears ok, but reading goes on with an empty text, so one
  // pass reports every required column the row lacks.
  auto leer = [&](const std::string& columna, bool clave) {
    const std::string* v = p_Dato.Item(columna);
    if (!v) {
      Caja(sys::Result::Error(sys::err::kInvalidCall, columna).description, "Cargar Entidad");
      ok = false;
      return std::string();
    }
    return clave ? Clave(*v) : *v;
  };
  strNombre = leer("ENTIDAD", true);
  strDescricion = leer("DES" + sufijo, false);
  strDescripcionPlural = leer("DES_PLURAL" + sufijo, false);
  strPadre = leer("PADRE", true);
  strListaMensaje = leer("LISTA_MSG" + sufijo, false);
  strListaCodigo = leer("LISTA_CODIGO", true);
  strListaCampo = leer("LISTA_CAMPO", true);
  strTipoRegistro = leer("TIPO_REGISTRO", true);
  strMensajeRechazo = leer("RECHAZO" + sufijo, false);
  colFrases.Clear();
  // Four texts are added even when a column is missing, so positions 1 to 4 keep matching FRASE1
  // to FRASE4.
  for (int i = 1; i <= 4; ++i) colFrases.Add(leer("FRASE" + std::to_string(i) + sufijo, false));
  colEntidadesAsociadas.Clear();
  // Read directly and not through leer, because this column is optional: absent or blank means
  // that the entity has no associated entities.
  const std::string* asociadas = p_Dato.Item("ENTIDAD_ASOCIADA");
  if (asociadas && !sys::Trim(*asociadas).empty()) {
    relva::sys::Collection<std::string> nombres;
    kelt_validation::DescomponerCadena(*asociadas, ",", nombres, 0, true);
    for (const std::string& n : nombres) {
      // A name listed twice is refused by its key. It is shown and skipped, but ok stays as it
      // was, so the entity still loads with the first one.
      auto st = colEntidadesAsociadas.Add(n, n);
      if (!st)
        Caja(sys::ErrorDescription(st.Number()), "Funciones generales de cadenas de caracteres:DescomponerCadena");
    }
  }
  return ok;
}

bool clsEntidad::booComprobarExistencia() const {
  // Positions count from 1, and the pointer is null while no texts are loaded. Only an exact "-"
  // turns the question off; an empty first text still asks it.
  const std::string* primera = colFrases.Item(1);
  return primera && *primera != "-";
}

bool clsEntidad::booEsEntidadAsociada(const std::string& p_strEntidad) const {
  return colEntidadesAsociadas.Exists(p_strEntidad);
}

// ---------------------------------------------------------------- the manager

clsGesImportacion::clsGesImportacion() {
  StrFicheroINI = kestro_external::strComponerRuta(sys::ModuleFolder(reinterpret_cast<const void*>(&Ancla)),
                                                   "Gestor Importaciones.INI");
}

clsGesImportacion::~clsGesImportacion() {
  try {
    rf::DoEvents();
    // The release's progress window shows only what the message table holds.
    auto texto = [this](const char* codigo) {
      // Exists is asked first because strMensaje brings up a box for a missing code, which would
      // happen here for a manager released before its message table was loaded.
      return objGestorMensajes.colMensajes().Exists(codigo) ? strMensaje(codigo) : std::string();
    };
    kelt_filing::F_AVANCE avance;
    avance.strTitulo(texto("M_DESCARGA"));
    avance.strCancelar(texto("M_CANCELAR"));
    avance.booAutoIncremento = true;
    avance.booAutoReverse = true;
    avance.Show();
    colFormatosImportacion.Clear();
    colEntidades.Clear();
    colListas.Clear();
    objArbolErrores.Inicializar();
    // Drops only the manager's own share of the host; the host lives on while its creator still
    // holds it, as clsServidorImportacion does.
    objAppImportacion.reset();
    ventana_ = nullptr;
    avance.Descargar(true);
  } catch (...) {
  }
}

std::string clsGesImportacion::strMensaje(const std::string& p_strCodigo) {
  try {
    return objGestorMensajes.strMensaje(p_strCodigo);
  } catch (...) {
    return {};
  }
}

std::string clsGesImportacion::strCarpetaLog() const {
  // A folder of spaces alone counts as empty; any other value is returned as given, untrimmed.
  return sys::Trim(strCarpetaTrabajo).empty() ? sys::UserStateFolder() : strCarpetaTrabajo;
}

bool clsGesImportacion::booAgregarListaCOL(std::shared_ptr<ListaImportacion> p_Lista, const std::string& p_strNombre) {
  return Protegido("Agregar Lista COL", [&] {
    auto st = colListas.Add(std::move(p_Lista), Clave(p_strNombre));
    if (st) return true;
    Caja(sys::ErrorDescription(st.Number()), "Agregar Lista COL");
    rf::MsgBox("Error al agregar la lista '" + p_strNombre + "'");
    return false;
  });
}

bool clsGesImportacion::booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD,
                                           const std::string& p_strNombre) {
  return Protegido("Agregar Lista SQL", [&] {
    relva::db::Database bd;
    if (!bd.open(p_strBD, false, true)) {
      Caja(bd.lastError().description, "Agregar Lista SQL");
      return false;
    }
    auto lista = std::make_shared<ListaImportacion>();
    // The statement is the caller's own; the loader shows why it fails.
    if (!kelt_filing::booBAS_CargarColeccion(bd, *lista, p_strSQL, 0)) return true;
    return booAgregarListaCOL(std::move(lista), p_strNombre);
  });
}

bool clsGesImportacion::booInicializar(const std::string& p_strBDL) {
  return Protegido("Inicializar", [&] {
    relva::db::Database bd;
    if (!bd.open(p_strBDL, false, true)) {
      Caja(bd.lastError().description, "Inicializar");
      return false;
    }
    bool ok = true;
    // Table, language and column names must be set before booCargar, which reads by them. With the
    // default strNombre the table is "IMPORTACION_MENSAJES".
    objGestorMensajes.strTabla(strNombre + "_MENSAJES");
    objGestorMensajes.strIdioma(strIdioma);
    objGestorMensajes.strCampoCas("DES_CAS");
    objGestorMensajes.strCampoEus("DES_EUS");
    if (!objGestorMensajes.booCargar(bd)) ok = false;
    // The messages load first because the check for no entities below takes its text from them;
    // without messages the entities are not tried.
    if (ok && !booCargarEntidades(bd)) ok = false;
    bd.close();
    objArbolErrores.strModelo(strModelo);
    // Without an entity every line of every file would be refused: nothing to import with.
    if (ok && colEntidades.Empty()) {
      Caja(strMensaje("M_SIN_ENTIDADES"), "Inicializar");
      ok = false;
    }
    return ok;
  });
}

bool clsGesImportacion::booCargarEntidades(relva::db::Database& p_Dtb) {
  return Protegido("Cargar Entidades", [&] {
    kelt_filing::ColeccionFilas filas;
    // A table that cannot be read leaves no entity to import with: a failure (after the
    // loader's box).
    if (!kelt_filing::booBAS_CargarColeccion(p_Dtb, filas, "SELECT * FROM IMPORTACION_ENTIDADES ORDER BY ORDEN", 0))
      return false;
    bool ok = true;
    // Loading stops at the first entity that fails. colEntidades is not emptied beforehand, so
    // this is meant to run once per manager: a second run would find the names already taken.
    for (const kelt_filing::FilaBAS& fila : filas) {
      clsEntidad e;
      e.strIdioma = strIdioma;
      bool cargada = e.booCargar(fila);
      // Copied before e is moved into the collection, because the name is also the key and is
      // needed for the error message afterwards.
      std::string nombre = e.strNombre;
      if (cargada) {
        auto st = colEntidades.Add(std::move(e), nombre);
        if (!st) {
          Caja(sys::ErrorDescription(st.Number()), "Cargar Entidades");
          cargada = false;
        }
      }
      if (!cargada) {
        rf::MsgBox("Error al cargar la entidad '" + nombre + "'");
        ok = false;
        break;
      }
    }
    // Every entity that names associated entities becomes a dependent of each of them.
    for (const clsEntidad& e : colEntidades) {
      for (const std::string& a : e.colEntidadesAsociadas) {
        clsEntidad* asociada = colEntidades.Item(a);
        if (!asociada) {
          Caja(sys::Result::Error(sys::err::kInvalidCall, a).description, "Cargar Entidades");
          ok = false;
          // Goes on after an unknown name so that the others are still linked or reported; the
          // answer is false all the same.
          continue;
        }
        if (!asociada->colEntidadesDependientes.Exists(e.strNombre))
          asociada->colEntidadesDependientes.Add(e.strNombre, e.strNombre);
      }
    }
    return ok;
  });
}

bool clsGesImportacion::booAgregarFormato(const std::string& p_strNombre, const std::string& p_strFichero,
                                          const std::string& p_strDescripcion, bool p_booEditable,
                                          const std::string& p_strAvisoFormato) {
  bool ok = Protegido("Agregar Formato", [&] {
    auto f = std::make_shared<clsFtoImportacion>();
    // A definition file the processor refuses gives no format to read files with (the processor
    // has said why).
    if (!f->objGesFicheros->booFormatos_Cargar(p_strFichero)) return false;
    f->strNombre = Clave(p_strNombre);
    f->strFichero = p_strFichero;
    f->strDescripcion = p_strDescripcion;
    f->booEditable = p_booEditable;
    f->strNotaAviso = p_strAvisoFormato;
    // The key needs its own copy: reading f->strNombre in the same call that moves f could find
    // the pointer already empty.
    std::string nombre = f->strNombre;
    auto st = colFormatosImportacion.Add(std::move(f), nombre);
    if (!st) {
      Caja(sys::ErrorDescription(st.Number()), "Agregar Formato");
      rf::MsgBox("Error al agregar el formato '" + p_strDescripcion + "' - " + p_strNombre + ".->" + p_strFichero);
      return false;
    }
    return true;
  });
  return ok;
}

void clsGesImportacion::MostrarVentana() {
  try {
    if (colFormatosImportacion.Empty()) {
      Caja(strMensaje("M_SIN_FORMATO"));
      return;
    }
    if (colEntidades.Empty()) {
      Caja(strMensaje("M_SIN_ENTIDADES"));
      return;
    }
    if (!objAppImportacion) {
      Caja("No se ha establecido el objeto de importación.", "MostrarVentana");
      return;
    }
    F_IMPORTAR ventana;
    ventana.strIdioma = strIdioma;
    ventana.objGesImportacion = this;
    // Set before Show, so that the host and PreguntaSiNo can reach the window from its first event
    // on.
    ventana_ = &ventana;
    ventana.Show(rf::vbModeless);
    // Show returns at once for a modeless window. This wait keeps the local window alive, with
    // events running, until booActivo clears; returning earlier would destroy it while in use.
    ventana.booActivo.WaitWhile(true);
    ventana_ = nullptr;
  } catch (const std::exception& e) {
    // The window has already been destroyed by the time a handler runs, so the pointer is cleared
    // before the box is shown.
    ventana_ = nullptr;
    Caja(TextoFallo(&e), "MostrarVentana");
  } catch (...) {
    ventana_ = nullptr;
    Caja(TextoFallo(nullptr), "MostrarVentana");
  }
}

std::string clsGesImportacion::strParametroIni(const std::string& p_strNombre) const {
  try {
    return kelt_filing::strLeerINI(StrFicheroINI, "Importacion", p_strNombre, "");
  } catch (...) {
    // A failed read looks the same as an absent key: the caller gets "" and falls back on its
    // default.
    return {};
  }
}

void clsGesImportacion::strParametroIni(const std::string& p_strNombre, const std::string& p_strValor) {
  try {
    // A setting that cannot be written is lost without a box, and the import goes on.
    kelt_filing::GrabarINI(StrFicheroINI, "Importacion", p_strNombre, p_strValor);
  } catch (...) {
  }
}

std::int32_t clsGesImportacion::lngNumeroEntidad(const std::string& p_strNombre) const {
  const std::string buscado = Clave(p_strNombre);
  std::int32_t i = 0;
  // Walks the entities because the position is wanted, not the item: with DECLARANTE and PERCEPTOR
  // in that order, " perceptor " gives 2.
  for (const clsEntidad& e : colEntidades) {
    ++i;
    if (Clave(e.strNombre) == buscado) return i;
  }
  return 0;
}

int clsGesImportacion::PreguntaSiNo(const std::string& p_strMensaje) {
  try {
    // 0 is neither vbYes nor vbNo, so callers must compare with the button they expect and not
    // treat "not vbNo" as consent.
    return ventana_ ? ventana_->MensajeSiNo(p_strMensaje) : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace kelt_import
