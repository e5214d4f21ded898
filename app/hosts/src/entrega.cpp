// The hand-off of a presentation to the print module and its result: the parameter INI, the
// marks file, the print module's run, its error file, the stamps, and the run files kept under
// their fixed names.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_filing/cls_ges_presentacion.h"
#include "kelt_filing/xgl_fini.h"
#include "kelt_import/cls_gestor_mar_imp_pa.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kestro_external/xgl_fic.h"
#include "presentacion_interna.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/files.h"
#include "relva/system/ini.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"
#include "relva/zip/zip.h"
#include "relva_shell/programa.h"

namespace relva {

using namespace anfitriones;
namespace rf = relva::forms;
using kestro_external::strComponerRuta;

namespace {

std::string Opcion(const ClsPresentacion::Ejecucion& e, const char* clave) {
  const std::string* v = e.colOpcionesImpresion.Item(clave);
  return v ? *v : std::string();
}

std::string DosCifras(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- parameter file and marks

bool ClsPresentacion::booEscribirINIParametros(Ejecucion& e) {
  const std::string tipoOrigen =
      kelt_filing::strLeerINI(strComponerRuta(strCarpetaPrograma(), "Instal.ini"), "Opciones", "TIPO_ORIGEN", "I");
  const std::pair<const char*, std::string> claves[] = {
      {"FICHERODATOS", e.datos},
      {"FICHEROERRORES", e.errores},
      {"FICHEROINTERNET", Opcion(e, "FICNET")},
      {"COPIASINTERESADO", Opcion(e, "INT")},
      {"COPIASADMINISTRACION", Opcion(e, "ADM")},
      {"IMPRESORA", Opcion(e, "IMP")},
      {"QRM", "S"},
      {"IDIOMA", strIdioma},
      {"TIPO_ORIGEN", tipoOrigen},
  };
  // Key by key. The print module takes a missing key for its default, and a missing
  // FICHEROINTERNET for a paper run: a key that cannot be written stops the run here.
  for (const auto& [clave, valor] : claves) {
    sys::Result r = sys::WriteProfileString(e.parametros, "Parametros", clave, valor);
    if (!r) {
      rf::MsgBox(Mensaje("PRS", prs::kParametro, strIdioma) + " " + clave + "\r\n" + r.description + "\r\n\r\n" +
                     Mensaje("PRS", prs::kSinEstampar, strIdioma),
                 rf::vbInformation, titulos::kIni);
      e.fallo = true;
      return false;
    }
  }
  return true;
}

void ClsPresentacion::EscribirMarcas(Ejecucion& e) {
  bool escrito = Paso(titulos::kRun, [&] {
    // The import library writes the marks file and its path into the parameter file; without
    // them the print module must not run (it has told why).
    if (!kelt_import::clsGestorMarImpPA().booGenerarFicheroMarcas(Escritura().Dtb(), e.marcas, e.parametros))
      e.fallo = true;
  });
  if (!escrito) e.fallo = true;
}

// ---------------------------------------------------------------- the print module and its result

namespace {

// What names a file apart from any other that may take its name: a file replaced in place is a
// new file, so one that is still the same as before the run was not made by the run.
struct Identidad {
  bool existe = false;
  dev_t dispositivo = 0;
  ino_t nodo = 0;
  off_t tamano = 0;
  struct timespec modificado {};
  bool operator==(const Identidad& o) const {
    return existe == o.existe && dispositivo == o.dispositivo && nodo == o.nodo && tamano == o.tamano &&
           modificado.tv_sec == o.modificado.tv_sec && modificado.tv_nsec == o.modificado.tv_nsec;
  }
};

Identidad IdentidadDe(const std::string& ruta) {
  Identidad i;
  struct stat st {};
  if (ruta.empty() || ::stat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return i;
  i.existe = true;
  i.dispositivo = st.st_dev;
  i.nodo = st.st_ino;
  i.tamano = st.st_size;
  i.modificado = st.st_mtim;
  return i;
}

bool TerminaEn(std::string_view texto, std::string_view fin) {
  while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\r' || texto.back() == '\n' || texto.back() == '\t'))
    texto.remove_suffix(1);
  return texto.size() >= fin.size() && texto.substr(texto.size() - fin.size()) == fin;
}

// Whether the Internet file is a whole submission: the reason why not in p_strMotivo.
bool booFicheroInternetCompleto(const std::string& p_strFichero, std::string& p_strMotivo, const std::string& p_strIdioma) {
  p_strMotivo.clear();
  if (!sys::FileExists(p_strFichero)) {
    p_strMotivo = sys::ErrorDescription(sys::err::kFileNotFound, p_strFichero);
    return false;
  }
  // Read through: the archive's directory against its entries and each entry's CRC.
  std::vector<relva::zip::EntrySummary> entradas;
  std::string error;
  if (!relva::zip::ReadThrough(p_strFichero, entradas, error)) {
    p_strMotivo = error;
    return false;
  }
  // One document under a bare name, an XML submission from its declaration to its end.
  const bool uno = entradas.size() == 1;
  const relva::zip::EntrySummary* d = uno ? &entradas[0] : nullptr;
  if (!d || d->name.empty() || d->name.find_first_of("/\\") != std::string::npos ||
      d->head.rfind("<?xml", 0) != 0 || !TerminaEn(d->tail, "</ENVIO>")) {
    p_strMotivo = Mensaje("PRS", prs::kSinDocumento, p_strIdioma);
    return false;
  }
  return true;
}

}  // namespace

bool ClsPresentacion::booEjecutarModuloImpresion(Ejecucion& e) {
  // The program and the parameter file as one argument, never through a shell.
  const std::string programa = strComponerRuta(strCarpetaPrograma(), "MODIMP/Mirkan");
  // An Internet file of that name from an earlier run is not this run's.
  const Identidad antes = e.tipo == "I" ? IdentidadDe(e.internet) : Identidad{};
  int codigo = -1;
  // The windows are painted while it runs; the manager tells a program that did not start.
  if (!e.gestor->booLlamarModuloImpresion(programa, {e.parametros}, &codigo)) {
    e.fallo = true;
    return false;
  }
  e.codigoSalida = codigo;
  ResultadoFicheroErrores r =
      LeerFicheroErrores(e.errores, strComponerRuta(strCarpetaPrograma(), "MODIMP/_PRN/F_LOG.TXT"));
  const std::string sinEstampar = "\r\n\r\n" + Mensaje("PRS", prs::kSinEstampar, strIdioma);
  if (r.booLeido && r.booGrave) {
    // The print module says why it made nothing.
    e.gestor->booMostrarFichero(e.errores);
    e.fallo = true;
    return false;
  }
  if (codigo != 0) {
    // Ended without its outputs and without a serious error to say why: killed, or stopped
    // before it could write its error file.
    std::string motivo = codigo > 128 ? Mensaje("PRS", prs::kSenal, strIdioma) + " " + std::to_string(codigo - 128)
                                      : Mensaje("PRS", prs::kSinSalidas, strIdioma) + " " + std::to_string(codigo);
    rf::MsgBox(motivo + sinEstampar, rf::vbInformation, titulos::kErrorGrave);
    std::int64_t tamano = 0;
    if (r.booLeido && sys::FileLen(e.errores, tamano) && tamano > 0) e.gestor->booMostrarFichero(e.errores);
    e.fallo = true;
    return false;
  }
  if (!r.booLeido) {
    // An error file that cannot be read says nothing of the run: it is not taken for a good one.
    rf::MsgBox(Mensaje("PRS", prs::kErroresIlegibles, strIdioma) + "\r\n" + r.strMotivo + sinEstampar,
               rf::vbInformation, titulos::kErrorGrave);
    e.fallo = true;
    return false;
  }
  if (!r.booCierreSalidas) {
    rf::MsgBox(Mensaje("PRS", prs::kSinSalidas, strIdioma) + " 0" + sinEstampar, rf::vbInformation,
               titulos::kErrorGrave);
    e.gestor->booMostrarFichero(e.errores);
    e.fallo = true;
    return false;
  }
  if (e.tipo == "I") {
    // What is filed by Internet is the file: the run's own, whole.
    std::string motivo;
    if (IdentidadDe(e.internet) == antes && antes.existe) motivo = Mensaje("PRS", prs::kInternetAnterior, strIdioma);
    else booFicheroInternetCompleto(e.internet, motivo, strIdioma);
    if (!motivo.empty()) {
      rf::MsgBox(Mensaje("PRS", prs::kInternetIncompleto, strIdioma) + "\r\n" + e.internet + "\r\n" + motivo +
                     sinEstampar,
                 rf::vbInformation, titulos::kErrorGrave);
      e.fallo = true;
      return false;
    }
  }
  return true;
}

ResultadoFicheroErrores LeerFicheroErrores(const std::string& p_strFicheroErrores,
                                           const std::string& p_strDefiniciones) {
  ResultadoFicheroErrores r;
  kelt_records::clsProcesadorFicheros formatos;
  if (!sys::FileExists(p_strDefiniciones) || !formatos.booFormatos_Cargar(p_strDefiniciones)) {
    r.strMotivo = sys::ErrorDescription(sys::err::kFileNotFound, p_strDefiniciones);
    return r;
  }
  sys::TextReader lector;
  sys::Result abierto = lector.Open(p_strFicheroErrores);
  if (!abierto) {
    r.strMotivo = abierto.description;
    return r;
  }
  std::string linea;
  while (lector.ReadLine(linea)) {
    if (sys::Trim(linea).empty()) continue;
    const std::string tipo = sys::Trim(formatos.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, ""));
    if (tipo == "GRV") {
      r.booGrave = true;
      r.booLeido = true;
      return r;
    }
    if (tipo == "MEN" && sys::Trim(formatos.strFTO_ExtraerCampo(linea, "CODIGO", "", 0, "")) == "102")
      r.booCierreSalidas = true;
  }
  if (!lector.Error()) {
    r.strMotivo = lector.Error().description;
    return r;
  }
  r.booLeido = true;
  return r;
}

// ---------------------------------------------------------------- stamping

namespace {

// One stamp; a statement the database refused, or one that stamped other than the one row of
// the declarant (a trigger that skipped it, a row whose year changed since it was selected),
// gives its reason.
bool booEstampar(const kelt_filing::FilaDeclaracion& p_Fila, const std::string& p_strTipo,
                 const std::string& p_strIdioma, std::string& p_strMotivo) {
  p_strMotivo.clear();
  bool ejecutada = false;
  bool ok = Paso(titulos::kActualizar, [&] {
    const std::string* nif = p_Fila ? p_Fila->Item("NIF") : nullptr;
    const std::string* ejercicio = p_Fila ? p_Fila->Item("EJERCICIO") : nullptr;
    if (!nif || !ejercicio) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": NIF, EJERCICIO");
    const std::int32_t anio = NumeroInicial(*ejercicio);
    const sys::Date ahora = sys::Date::Now();
    const std::string fecha = DosCifras(ahora.day) + "/" + DosCifras(ahora.month) + "/" + std::to_string(ahora.year);
    const std::string hora = DosCifras(ahora.hour) + ":" + DosCifras(ahora.minute) + ":" + DosCifras(ahora.second);
    // The values travel as parameters; a refused statement leaves this declarant unstamped.
    relva::db::Database& bd = Escritura().Dtb();
    ejecutada = bd.execute(
        "UPDATE DECLARANTE SET FECHA = ?, HORA = ?, DESTINO = ? WHERE NIF = ? AND EJERCICIO = ?",
        {relva::db::Value(fecha), relva::db::Value(hora), relva::db::Value(p_strTipo), relva::db::Value(*nif),
         relva::db::Value(static_cast<long long>(anio))});
    if (!ejecutada) {
      p_strMotivo = sys::Trim(*nif) + ": " + bd.lastError().description;
    } else if (bd.recordsAffected() != 1) {
      ejecutada = false;
      p_strMotivo = sys::Trim(*nif) + " (" + std::to_string(anio) + "): " + Mensaje("PRS", prs::kSinFila, p_strIdioma);
    }
  });
  return ok && ejecutada;
}

}  // namespace

bool booActualizarTabla(const kelt_filing::FilaDeclaracion& p_Fila, const std::string& p_strTipo) {
  std::string motivo;
  return booEstampar(p_Fila, p_strTipo, "C", motivo);
}

void ClsPresentacion::Estampar(Ejecucion& e) {
  relva::db::Database* bd = nullptr;
  if (!Paso(titulos::kActualizar, [&] { bd = &Escritura().Dtb(); })) {
    e.fallo = true;
    return;
  }
  auto sinEstampar = [&](const std::string& motivo) {
    rf::MsgBox(Mensaje("PRS", prs::kSinEstampar, strIdioma) + (motivo.empty() ? "" : "\r\n" + motivo),
               rf::vbInformation, titulos::kActualizar);
    e.fallo = true;
  };
  // All the stamps of a run, or none: a run is filed whole.
  if (!bd->beginTrans()) {
    sinEstampar(bd->lastError().description);
    return;
  }
  for (const kelt_filing::FilaDeclaracion& fila : *e.seleccion) {
    std::string motivo;
    if (!booEstampar(fila, e.tipo, strIdioma, motivo)) {
      bd->rollback();
      sinEstampar(motivo);
      return;
    }
  }
  if (!bd->commitTrans()) {
    std::string motivo = bd->lastError().description;
    bd->rollback();
    sinEstampar(motivo);
    return;
  }
  *e.refresco = true;
}

// ---------------------------------------------------------------- the run files

namespace {

bool booIguales(const std::string& a, const std::string& b) {
  std::string x, y;
  return sys::ReadBytes(a, x) && sys::ReadBytes(b, y) && x == y;
}

// The bytes of the file written to a new file beside the target, flushed to disk.
bool booCopiarASalvo(const std::string& origen, const std::string& copia) {
  std::string bytes;
  if (!sys::ReadBytes(origen, bytes)) return false;
  int fd = ::open(copia.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t hecho = 0;
  while (hecho < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    hecho += static_cast<std::size_t>(n);
  }
  bool ok = hecho == bytes.size() && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok;
}

}  // namespace

bool booMoverFichero(const std::string& p_strOrigen, const std::string& p_strDestino, bool p_booForzarCopia) {
  if (!sys::FileExists(p_strOrigen)) return false;
  if (!p_booForzarCopia) {
    if (::rename(p_strOrigen.c_str(), p_strDestino.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
  }
  // Another file system: a copy beside the target, put in place only once it is whole and read
  // back equal; then the run file goes.
  const std::string copia = p_strDestino + ".nuevo";
  ::unlink(copia.c_str());
  if (!booCopiarASalvo(p_strOrigen, copia) || !booIguales(p_strOrigen, copia) ||
      ::rename(copia.c_str(), p_strDestino.c_str()) != 0) {
    ::unlink(copia.c_str());
    return false;
  }
  ::unlink(p_strOrigen.c_str());
  return true;
}

void ClsPresentacion::MoverFicherosEjecucion(Ejecucion& e) {
  const std::string carpeta = strCarpetaPrograma();
  const std::pair<std::string*, const char*> ficheros[] = {
      {&e.datos, "QRMDAT.TXT"}, {&e.errores, "QRMERR.TXT"}, {&e.parametros, "QRMPAR.TXT"}, {&e.marcas, "QRMMAR.TXT"}};
  // A file that cannot be moved stays where the run made it, whole.
  for (const auto& [fichero, nombre] : ficheros)
    if (!fichero->empty()) booMoverFichero(*fichero, strComponerRuta(carpeta, nombre));
}

}  // namespace relva
