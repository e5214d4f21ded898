#include "kelt_backup/cls_gestor_copia_seguridad.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <fstream>
#include <limits>
#include <vector>

#include "comun.h"
#include "funciones_ficheros.h"
#include "kelt_backup/cls_llamar_informe.h"
#include "kelt_filing/f_avance.h"
#include "kelt_records/xgl_rutas.h"
#include "kestro_external/cls_compresor_pkware.h"
#include "kestro_external/xgl_fic.h"
#include "kestro_general/lector_lineas.h"
#include "pasos.h"
#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/textfile.h"
#include "relva/system/variant.h"
#include "ventanas_ficheros.h"

namespace kelt_backup {

namespace sys = relva::sys;
namespace rf = relva::forms;
using kestro_external::booBorrarFichero;
using kestro_external::booExisteFichero;
using sys::Trim;
using sys::UCase;

const char* NombrePaso(Paso p) {
  switch (p) {
    case Paso::Comprimir: return "Comprimir";
    case Paso::Escribir: return "Escribir";
    case Paso::Comprobar: return "Comprobar";
    case Paso::Renombrar: return "Renombrar";
    case Paso::Leer: return "Leer";
    case Paso::Extraer: return "Extraer";
    case Paso::GuardarActual: return "GuardarActual";
    case Paso::Traspasar: return "Traspasar";
    case Paso::ComprobarRestaurada: return "ComprobarRestaurada";
    case Paso::Limpiar: return "Limpiar";
  }
  return "";
}

std::function<void(Paso)>& ObservadorPasos() {
  static std::function<void(Paso)> observador;
  return observador;
}

namespace {

const char kTituloPrograma[] = "Oldaneko Deze Zavezuza";
constexpr std::size_t kBloque = 1 << 16;
// The widths of the header line and of an entry line, without their CR LF.
constexpr std::size_t kAnchoCabecera = 118, kAnchoEntrada = 63;
// A first line far longer than a header line is no header: it is not read whole.
constexpr std::size_t kLineaMaxima = 4096;

// ---------------------------------------------------------------- small file tools

bool Escribir(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = ENOSPC;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Copies the whole of a file to the end of a descriptor; false with errno set.
bool AnadirFichero(const std::string& origen, int destino) {
  int in = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  std::vector<char> buf(kBloque);
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!Escribir(destino, buf.data(), static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  int e = errno;
  ::close(in);
  errno = e;
  return ok;
}

int ErrorDe(int errnum, const std::string& ruta) { return sys::PathErrorFromErrno(errnum, ruta); }

// A number of a header field: its digits, trimmed; nullopt (type mismatch) for anything else,
// and overflow beyond the limit.
int LeerNumero(const std::string& campo, std::int64_t limite, std::int64_t& valor) {
  std::string t = Trim(campo);
  if (t.empty()) return sys::err::kTypeMismatch;
  valor = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return sys::err::kTypeMismatch;
    valor = valor * 10 + (c - '0');
    if (valor > limite) return sys::err::kOverflow;
  }
  return 0;
}

// Paths inside a backup use "\", as the platform that made the format did.
std::string ConBarrasLocales(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}
std::string ConBarrasCopia(std::string s) {
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// A member's sub-path and name stay inside the restore folder: nothing absolute, no drive,
// no ".." component.
bool booRutaMiembroSegura(const std::string& subruta, const std::string& nombre) {
  std::string s = ConBarrasLocales(Trim(subruta)), n = ConBarrasLocales(Trim(nombre));
  if (n.empty()) return false;
  for (const std::string& parte : {s, n}) {
    if (!parte.empty() && parte[0] == '/') return false;
    if (parte.find(':') != std::string::npos || parte.find('\0') != std::string::npos) return false;
    std::size_t desde = 0;
    while (desde <= parte.size()) {
      std::size_t barra = parte.find('/', desde);
      if (barra == std::string::npos) barra = parte.size();
      if (Trim(parte.substr(desde, barra - desde)) == "..") return false;
      desde = barra + 1;
    }
  }
  return true;
}

std::string Campo(const std::string& linea, std::size_t desde, std::size_t ancho) {
  return sys::Mid(linea, desde, ancho);
}

// The temporary file of the outside-component wrappers, in a folder of our choice.
std::string Temporal(const std::string& carpeta) {
  int error = 0;
  return kestro_external::CrearFicheroUnico(carpeta.empty() ? sys::TempFolder() : carpeta, "QRM", error);
}

// A write that failed for want of room: a full disk, a quota, or a file larger than the disk
// (or the process) may hold.
bool SinEspacio(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// A text of the library's own from the definitions database, Spanish or Basque, with "%1" given;
// "" when it cannot be read there.
std::string TextoDefinido(const std::string& bd, bool castellano, const std::string& codigo, const std::string& uno) {
  relva::db::Database dtb;
  relva::db::Recordset rs;
  if (Trim(bd).empty() || !dtb.open(bd, false, true) ||
      !dtb.openRecordset(std::string("SELECT ") + (castellano ? "DES_CAS" : "DES_EUS") +
                             " FROM COPIASEGURIDAD_MENSAJES WHERE CODIGO = ?",
                         rs, {codigo}) ||
      rs.eof())
    return {};
  std::string texto = rs.field(std::size_t{0}).text();
  for (std::size_t p = texto.find("%1"); p != std::string::npos; p = texto.find("%1", p + uno.size()))
    texto.replace(p, 2, uno);
  return texto;
}

// The extraction's message; a write that found no room says so, naming the work folder's disk.
void CajaNoDescomprimido(const std::string& idioma, const std::string& bdLectura, int error,
                         const std::string& carpeta) {
  const bool castellano = booCastellanoSoloC(idioma);
  std::string texto = castellano ? "No se ha podido descomprimir el fichero" : "Fitxategia ezin izan da deskonprimatu";
  if (SinEspacio(error)) {
    std::string motivo = TextoDefinido(bdLectura, castellano, "M_SIN_ESPACIO", carpeta);
    if (motivo.empty()) motivo = sys::ErrorDescription(sys::err::kDiskFull);
    texto += "\r\n\r\n" + motivo;
  }
  Caja(texto, "QRM");
}

// The size of an extracted member must be the one its entry gives, when it gives one.
bool TamanoEsperado(const std::string& ruta, const std::string& tamOrig) {
  std::int64_t esperado = 0, real = -1;
  if (LeerNumero(tamOrig, std::numeric_limits<std::int64_t>::max() / 16, esperado) != 0) return true;
  return sys::FileLen(ruta, real) && real == esperado;
}

// A new file under a hidden temporary name beside `ruta`, made exclusively, that takes the
// name only when complete; -1 with errno set.
int CrearJunto(const std::string& ruta, std::string& temporal) {
  std::size_t barra = ruta.find_last_of('/');
  std::string carpeta = barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
  std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
  temporal = carpeta + "." + nombre + ".XXXXXX";
  int fd = ::mkostemp(temporal.data(), O_CLOEXEC);
  if (fd < 0) {
    temporal.clear();
    return -1;
  }
  // The backup gets the mode a file written in its place would get.
  mode_t m = ::umask(0);
  ::umask(m);
  (void)::fchmod(fd, 0666 & ~m);
  return fd;
}

}  // namespace

// ---------------------------------------------------------------- fields and paths

std::string strAjustar(const std::string& texto, std::size_t ancho) {
  std::string t = Trim(texto);
  std::size_t largo = sys::Len(t);
  if (largo >= ancho) return sys::Left(t, ancho);
  return t + std::string(ancho - largo, ' ');
}

std::string strComponerRutaCs(const std::string& primera, const std::string& segunda) {
  std::string a = ConBarrasLocales(Trim(primera)), b = ConBarrasLocales(Trim(segunda));
  if (a.empty() || a.back() != '/') a += '/';
  if (!b.empty() && b[0] == '/') b.erase(0, 1);
  return a + b;
}

// ---------------------------------------------------------------- progress

struct clsGestorCopiaSeguridad::Progreso {
  kelt_filing::F_AVANCE avance;
  bool mostrado = false;
  void Mostrar(const std::string& titulo, long pasos) {
    avance.Clear();
    avance.lngMinimo = 0;
    avance.lngMaximo = pasos > 0 ? pasos : 1;
    avance.strTitulo(titulo);
    avance.Show();
    mostrado = true;
  }
  void Ocultar() {
    if (mostrado) avance.Descargar(false);
    mostrado = false;
  }
};

void clsGestorCopiaSeguridad::Avance(const std::string& mensaje) {
  if (!progreso_ || !progreso_->mostrado) return;
  progreso_->avance.Avanzar(mensaje);
  // The step that follows may be long: its text is shown and painted before it starts.
  progreso_->avance.strMensaje(mensaje);
  rf::DoEvents();
}

// ---------------------------------------------------------------- the class

clsGestorCopiaSeguridad::clsGestorCopiaSeguridad()
    : objConversorBD_(std::make_shared<ClsConversionBD>()), progreso_(std::make_unique<Progreso>()) {}

clsGestorCopiaSeguridad::~clsGestorCopiaSeguridad() = default;

void clsGestorCopiaSeguridad::objConversorBD(std::shared_ptr<ClsConversionBD> p) {
  if (p) objConversorBD_ = std::move(p);
}

bool clsGestorCopiaSeguridad::booAgregarFichero(const std::string& subruta, const std::string& archivo) {
  try {
    colFicheros_.push_back({subruta, archivo});
    return true;
  } catch (const std::exception&) {
    CajaError(sys::err::kOverflow, "Agregar fichero");
    return false;
  }
}

bool clsGestorCopiaSeguridad::booCrearFichero(const std::string& datos, const std::string& fichero) {
  if (Trim(fichero).empty()) return false;
  sys::Date ahora = sys::Date::Now();
  std::string texto = strAjustar("", 10) + strAjustar(strClave, 40) + strAjustar(sys::Format(ahora, "dd/mm/yyyy"), 12) +
                      strAjustar(sys::Format(ahora, "hh:nn:ss"), 10) + strAjustar("Comentario", 40) +
                      strAjustar(std::to_string(colFicheros_.size()), 6) + "\r\n";
  for (const Cabecera& c : colCabeceras_)
    texto += strAjustar(ConBarrasCopia(c.SUBRUTINA), 30) + strAjustar(c.NOMBRE, 15) + strAjustar(c.TAMCOMP, 9) +
             strAjustar(c.TAMORIG, 9) + "\r\n";
  sys::Conversion cabecera = sys::Encode(texto, sys::CodePage::Windows1252);
  if (!cabecera) {
    Caja(cabecera.error, "Crear fichero");
    return false;
  }
  // The header length counts the header line and the entry lines; it takes the first ten places.
  std::string largo = strAjustar(std::to_string(cabecera.text.size()), 10);
  cabecera.text.replace(0, 10, largo);
  int fd = ::open(fichero.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    CajaError(ErrorDe(errno, fichero), "Crear fichero", fichero);
    return false;
  }
  if (!Escribir(fd, cabecera.text.data(), cabecera.text.size())) {
    int e = errno;
    ::close(fd);
    CajaError(ErrorDe(e, fichero), "Crear fichero", fichero);
    return false;
  }
  bool ok = AnadirFichero(datos, fd) && ::fsync(fd) == 0;
  int e = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (!ok) CajaError(ErrorDe(e, fichero), "Concatenar Ficheros", fichero);
  return ok;
}

bool clsGestorCopiaSeguridad::booRecuperarCabeceras(const std::string& fichero) {
  colCabeceras_.clear();
  booCabeceraExacta_ = false;
  const char* titulo = "Recuperar cabeceras";
  kestro_general::LectorLineas lector;
  lector.LongitudMaxima(kLineaMaxima);
  std::string error;
  if (!lector.Abrir(fichero, error)) {
    CajaError(ErrorDe(errno, fichero), titulo, fichero);
    return false;
  }
  // 0, or the run-time error of a line that cannot be read.
  auto leer = [&](std::string& linea) -> int {
    if (lector.Leer(linea)) return 0;
    if (lector.Excedida()) return sys::err::kTypeMismatch;
    if (!lector.Error().empty()) return ErrorDe(EIO, fichero);
    return sys::err::kInputPastEnd;
  };
  std::string linea;
  if (int e = leer(linea)) {
    CajaError(e, titulo);
    return false;
  }
  // Whether every line has the width of its layout and ends in CR LF, as the header length counts it.
  bool exacta = lector.Bytes() == kAnchoCabecera && lector.BytesFin() == 2;
  std::string clave = Trim(Campo(linea, 11, 40));
  if (UCase(clave) != UCase(Trim(strClave))) {
    Caja("La clave no coincide con la de ésta copia de " + std::string("seguridad (") + strClave + ")",
         "Restaurar copia de seguridad");
    return false;
  }
  std::int64_t miembros = 0;
  if (int e = LeerNumero(sys::Right(linea, 6), 32767, miembros)) {
    CajaError(e, titulo);
    return false;
  }
  for (std::int64_t i = 0; i < miembros; ++i) {
    if (int e = leer(linea)) {
      colCabeceras_.clear();
      CajaError(e, titulo);
      return false;
    }
    exacta = exacta && lector.Bytes() == kAnchoEntrada && lector.BytesFin() == 2;
    colCabeceras_.push_back({Campo(linea, 1, 30), Campo(linea, 31, 15), Campo(linea, 46, 9), sys::Right(linea, 9)});
  }
  booCabeceraExacta_ = exacta;
  return true;
}

bool clsGestorCopiaSeguridad::booRecomponerFicheros(const std::string& fichero, Modo modo, bool& cancelado,
                                                    const std::string& carpeta, std::string& extraido) {
  const char* titulo = "Recomponer ficheros";
  cancelado = false;
  extraido.clear();
  std::ifstream in(fichero, std::ios::binary);
  if (!in) {
    CajaError(ErrorDe(errno, fichero), titulo, fichero);
    return false;
  }
  // Everything the split relies on is checked before any member is taken: sizes that are
  // numbers, a header length where the entry lines end, and members that fill the file exactly.
  char digitos[10] = {};
  in.read(digitos, 10);
  std::int64_t largoCabecera = 0, total = 0, tamano = -1;
  if (in.gcount() != 10) {
    CajaError(sys::err::kInputPastEnd, titulo);
    return false;
  }
  if (int e = LeerNumero(std::string(digitos, 10), std::numeric_limits<std::int32_t>::max(), largoCabecera)) {
    CajaError(e, titulo);
    return false;
  }
  std::vector<std::int64_t> tamanos;
  for (const Cabecera& c : colCabeceras_) {
    std::int64_t n = 0;
    if (int e = LeerNumero(c.TAMCOMP, std::numeric_limits<std::int32_t>::max(), n)) {
      CajaError(e, titulo);
      return false;
    }
    tamanos.push_back(n);
    total += n;
  }
  sys::FileLen(fichero, tamano);
  if (largoCabecera + total > tamano) {
    CajaError(sys::err::kInputPastEnd, titulo);
    return false;
  }
  // The header length is the layout's: the header line and one entry line a member, each with
  // its CR LF; the members fill the rest of the file exactly.
  const std::int64_t largoFormato = static_cast<std::int64_t>(kAnchoCabecera + 2 + (kAnchoEntrada + 2) * colCabeceras_.size());
  if (!booCabeceraExacta_ || largoCabecera != largoFormato || largoCabecera + total != tamano) {
    Caja("La copia de seguridad '" + fichero + "' está dañada.", titulo);
    return false;
  }
  if (modo == Modo::Restaurar) {
    for (const Cabecera& c : colCabeceras_) {
      if (!booRutaMiembroSegura(c.SUBRUTINA, c.NOMBRE)) {
        Caja(booCastellanoSoloC(strIdioma) ? "No se ha podido descomprimir el fichero"
                                           : "Fitxategia ezin izan da deskonprimatu",
             "QRM");
        return false;
      }
    }
  }
  in.seekg(largoCabecera);
  bool fallo = false;
  std::vector<char> buf(kBloque);
  for (std::size_t i = 0; i < colCabeceras_.size() && !fallo; ++i) {
    const Cabecera& c = colCabeceras_[i];
    const std::string destino = strComponerRutaCs(carpeta, strComponerRutaCs(c.SUBRUTINA, c.NOMBRE));
    // In a restore nothing is written outside its folder, the member's temporary file included.
    const std::string temporal = Temporal(modo == Modo::Restaurar ? carpeta : std::string());
    if (temporal.empty()) {
      if (modo == Modo::Restaurar && SinEspacio(errno)) CajaNoDescomprimido(strIdioma, strBDLectura, errno, strCarpetaTrabajo);
      else CajaError(ErrorDe(errno, carpeta), titulo, carpeta);
      fallo = true;
      break;
    }
    int fd = ::open(temporal.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    bool ok = fd >= 0;
    std::int64_t resto = tamanos[i];
    while (ok && resto > 0) {
      std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(resto, static_cast<std::int64_t>(buf.size())));
      in.read(buf.data(), static_cast<std::streamsize>(n));
      if (static_cast<std::size_t>(in.gcount()) != n) {
        errno = EIO;
        ok = false;
        break;
      }
      ok = Escribir(fd, buf.data(), n);
      resto -= static_cast<std::int64_t>(n);
    }
    int e = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
      ok = false;
      e = errno;
    }
    if (!ok) {
      // The member's bytes are the first the restore writes into the work folder's disk.
      if (modo == Modo::Restaurar && SinEspacio(e)) CajaNoDescomprimido(strIdioma, strBDLectura, e, strCarpetaTrabajo);
      else CajaError(ErrorDe(e, temporal), titulo, temporal);
      fallo = true;
    } else if (modo == Modo::Comprobar) {
      if (!booComprobarArchivo(temporal, destino, c.TAMORIG)) fallo = true;
    } else if (colCabeceras_.size() == 1) {
      Avance(booEuskeraSoloE(strIdioma) ? Trim(c.NOMBRE) + " fitxategia deskonprimatzen"
                                        : "Descomprimiendo el fichero " + Trim(c.NOMBRE));
      switch (booAceptarContenido(fichero, temporal, c.TAMORIG)) {
        case Contenido::Aceptado:
          if (!booDescomprimirFichero(destino, temporal, c.TAMORIG)) fallo = true;
          break;
        case Contenido::NoAceptado: cancelado = true; break;
        case Contenido::Fallo: fallo = true; break;
      }
    } else {
      if (!booDescomprimirFichero(destino, temporal, c.TAMORIG)) fallo = true;
    }
    if (!fallo) extraido = destino;
    booBorrarFichero(temporal);
  }
  return !fallo;
}

bool clsGestorCopiaSeguridad::booComprobarArchivo(const std::string& miembro, const std::string& origen,
                                                  const std::string& tamOrig) {
  try {
    std::string extraido = Temporal({});
    if (extraido.empty()) {
      CajaError(ErrorDe(errno, sys::TempFolder()), "booComprobarArchivo");
      return false;
    }
    kestro_external::clsCompresorPkware pk;
    bool ok = pk.bPKWExtract(miembro, extraido) && TamanoEsperado(extraido, tamOrig) &&
              booCompararFicheros(extraido, origen);
    booBorrarFichero(extraido);
    return ok;
  } catch (const std::exception&) {
    CajaError(sys::err::kOverflow, "booComprobarArchivo");
    return false;
  }
}

bool clsGestorCopiaSeguridad::booComprobarCopia(const std::string& fichero) {
  colCabeceras_.clear();
  if (!booRecuperarCabeceras(fichero)) return false;
  bool cancelado = false;
  std::string extraido;
  return booRecomponerFicheros(fichero, Modo::Comprobar, cancelado, strCarpetaTrabajo, extraido);
}

bool clsGestorCopiaSeguridad::booExtraerMiembro(const std::string& destino, const std::string& miembro,
                                                const std::string& tamOrig) {
  kestro_external::clsCompresorPkware pk;
  const bool extraido = pk.bPKWExtract(miembro, destino);
  const int error = extraido ? 0 : errno;
  if (extraido && TamanoEsperado(destino, tamOrig)) return true;
  // What a damaged member gave is not left under the target's name.
  if (!TamanoEsperado(destino, tamOrig)) booBorrarFichero(destino);
  CajaNoDescomprimido(strIdioma, strBDLectura, error, strCarpetaTrabajo);
  return false;
}

bool clsGestorCopiaSeguridad::booDescomprimirFichero(const std::string& destino, const std::string& miembro,
                                                     const std::string& tamOrig) {
  try {
    if (!Trim(destino).empty() && sys::GetAttr(destino).has_value()) {
      const std::string carpeta = kelt_records::strExtraerRuta(destino);
      CrearDirectorio(carpeta + "_bak");
      const std::string base = carpeta + "_bak/" + strExtraerNombreSinExtension(destino);
      std::string candidata;
      for (int n = 1; n <= 32767 && candidata.empty(); ++n) {
        std::string c = base + std::to_string(n) + ".BAK";
        if (!sys::GetAttr(c).has_value()) candidata = c;
      }
      if (candidata.empty()) {
        Caja(booCastellanoSoloC(strIdioma) ? "No se ha podido descomprimir el fichero"
                                           : "Fitxategia ezin izan da deskonprimatu",
             "QRM");
        return false;
      }
      if (int n = kestro_external::intCopiarFichero(destino, candidata)) {
        CajaError(n, "Descomprimir fichero", destino);
        return false;
      }
      strFicheroBAK = candidata;
    }
    return booExtraerMiembro(destino, miembro, tamOrig);
  } catch (const std::exception&) {
    CajaError(sys::err::kOverflow, "Descomprimir fichero");
    return false;
  }
}

clsGestorCopiaSeguridad::Contenido clsGestorCopiaSeguridad::booAceptarContenido(const std::string& fichero,
                                                                                const std::string& miembro,
                                                                                const std::string& tamOrig) {
  try {
    const std::string informe = Temporal(kelt_records::strExtraerRuta(miembro));
    if (informe.empty()) {
      if (SinEspacio(errno)) CajaNoDescomprimido(strIdioma, strBDLectura, errno, strCarpetaTrabajo);
      else CajaError(ErrorDe(errno, miembro), "Aceptar Contenido");
      return Contenido::Fallo;
    }
    // The report's copy goes once the report is done: the member is then extracted beside it
    // on the same disk, which need not hold both.
    struct Borrar {
      const std::string& ruta;
      ~Borrar() { booBorrarFichero(ruta); }
    } borrar{informe};
    if (!booExtraerMiembro(informe, miembro, tamOrig)) return Contenido::Fallo;
    // Without queries to show, whatever the member holds is accepted.
    if (colConsultas.Count() == 0) return Contenido::Aceptado;
    // A member that is no database, or one that cannot be opened, is a damaged backup.
    {
      relva::db::Database dtb;
      if (!dtb.open(informe, true, true)) {
        Caja(dtb.lastError().description, "Comprobar Base de Datos");
        return Contenido::Fallo;
      }
    }
    if (booExisteObjetoBD(informe, 2, "RESUMEN_DECLARANTES")) {
      progreso_->Ocultar();
      int puntero = rf::MousePointer();
      rf::SetMousePointer(rf::vbDefault);
      bool aceptado = false;
      {
        ClsLLamarInforme llamada;
        llamada.strBDL = strBDLectura;
        llamada.strConfiguracion = strFIni;
        llamada.strRutaCs = fichero;
        llamada.strIdioma = strIdioma;
        llamada.strBDE = informe;
        for (const std::string& c : colConsultas) llamada.booAgregarConsultas(c);
        llamada.strTituloListaElementos = strTituloListaElementos;
        llamada.strTituloNumElementos = strTituloNumElementos;
        llamada.MostrarFormularioInforme();
        aceptado = llamada.booAceptar;
      }
      rf::SetMousePointer(puntero == rf::vbDefault ? rf::vbHourglass : puntero);
      if (aceptado) MostrarProgresoRestauracion();
      return aceptado ? Contenido::Aceptado : Contenido::NoAceptado;
    }
    Caja(booCastellanoSoloC(strIdioma)
             ? "No se recuperarán los datos por no ser una copia de seguridad de este ejercicio"
             : "Ez dira berreskuratuko datuak ez izateagaitik oraingo ekitaldikoak segurtasun-kopia",
         "QRM");
    return Contenido::NoAceptado;
  } catch (const std::exception&) {
    CajaError(sys::err::kOverflow, "Aceptar Contenido");
    return Contenido::Fallo;
  }
}

void clsGestorCopiaSeguridad::MostrarProgresoRestauracion() {
  progreso_->Mostrar(booEuskeraSoloE(strIdioma) ? "Segurtasun kopia berreskuratzen"
                                                : "Restaurando la copia de seguridad",
                     6);
}

// ---------------------------------------------------------------- save

bool clsGestorCopiaSeguridad::booSalvar(std::string& p_strFichero, bool& p_booCancelado) {
  const char* titulo = "Salvar fichero";
  bool fallo = false;
  bool euskera = booEuskeraSoloE(strIdioma);
  std::string datos;
  try {
    datos = kestro_external::clsFicTemporal().strCrear();
    if (datos.empty()) {
      CajaError(ErrorDe(errno, sys::TempFolder()), titulo, sys::TempFolder());
      return false;
    }
    p_booCancelado = false;
    colCabeceras_.clear();
    {
      F_GUARDAR ventana;
      ventana.strIdioma = strIdioma;
      ventana.strPathDefecto = strCarpetaSeleccionArchivos;
      ventana.strArchivoDefecto = "Copia Seguridad " + strModelo + " " + std::to_string(intEjercicio);
      ventana.Show(rf::vbModal);
      if (!ventana.booAceptar) {
        p_booCancelado = true;
      } else {
        p_strFichero = ventana.strArchivoEscogido();
        if (booExisteFichero(p_strFichero)) {
          int r = rf::MsgBox(euskera ? "Fitxategi hau badago. Gainean idatzi nahi duzu?"
                                     : "El Fichero ya existe ¿Desea sobreescribirlo?",
                             rf::vbQuestion | rf::vbYesNo, kTituloPrograma);
          if (r == rf::vbNo) p_booCancelado = true;
        }
      }
    }
    if (!p_booCancelado) {
      int puntero = rf::MousePointer();
      rf::SetMousePointer(rf::vbHourglass);
      progreso_->Mostrar(euskera ? "Segurtasun kopia sortzen" : "Creando la copia de seguridad",
                         static_cast<long>(colFicheros_.size()) + 3);
      kestro_external::clsCompresorPkware pk;
      for (const Fichero& f : colFicheros_) {
        if (fallo) break;
        Avance(euskera ? Trim(f.NOMBRE) + " fitxategia konprimatzen" : "Comprimiendo el fichero " + Trim(f.NOMBRE));
        if (ObservadorPasos()) ObservadorPasos()(Paso::Comprimir);
        const std::string origen = strComponerRutaCs(strCarpetaTrabajo, strComponerRutaCs(f.SUBRUTINA, f.NOMBRE));
        const std::string miembro = Temporal({});
        if (miembro.empty()) {
          CajaError(ErrorDe(errno, sys::TempFolder()), titulo, sys::TempFolder());
          fallo = true;
          break;
        }
        if (!pk.bPKWCompress(origen, miembro)) {
          Caja(booCastellanoSoloC(strIdioma) ? "No se ha podido comprimir el fichero"
                                             : "Fitxategia ezin izan da konprimatu",
               "QRM");
          fallo = true;
        }
        if (!fallo) {
          std::int64_t comp = 0, orig = 0;
          if (!sys::FileLen(miembro, comp) || !sys::FileLen(origen, orig)) {
            CajaError(sys::err::kFileNotFound, "Rellenar cabeceras", origen);
            fallo = true;
          } else {
            colCabeceras_.push_back({f.SUBRUTINA, f.NOMBRE, std::to_string(comp), std::to_string(orig)});
          }
        }
        if (!fallo) {
          int fd = ::open(datos.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
          bool ok = fd >= 0 && AnadirFichero(miembro, fd);
          int e = errno;
          if (fd >= 0 && ::close(fd) != 0 && ok) {
            ok = false;
            e = errno;
          }
          if (!ok) {
            CajaError(ErrorDe(e, datos), "Agregar fichero binario", datos);
            fallo = true;
          }
        }
        booBorrarFichero(miembro);
      }
      // The backup is written beside its place under a temporary name, checked there, and only
      // then takes its name: a backup that fails leaves the earlier file as it was.
      std::string temporal;
      if (!fallo) {
        Avance(euskera ? "Segurtasun kopia idazten" : "Escribiendo la copia de seguridad");
        if (ObservadorPasos()) ObservadorPasos()(Paso::Escribir);
        int fd = CrearJunto(p_strFichero, temporal);
        if (fd < 0) {
          CajaError(ErrorDe(errno, p_strFichero), "Crear fichero", p_strFichero);
          p_strFichero.clear();
          fallo = true;
        } else {
          ::close(fd);
          if (!booCrearFichero(datos, temporal)) {
            p_strFichero.clear();
            fallo = true;
          }
        }
      }
      if (!fallo) {
        Avance(euskera ? "Segurtasun kopia egiaztatzen" : "Comprobando la copia de seguridad");
        if (ObservadorPasos()) ObservadorPasos()(Paso::Comprobar);
        if (!booComprobarCopia(temporal)) fallo = true;
      }
      if (!fallo) {
        if (ObservadorPasos()) ObservadorPasos()(Paso::Renombrar);
        if (::rename(temporal.c_str(), p_strFichero.c_str()) != 0) {
          CajaError(ErrorDe(errno, p_strFichero), titulo, p_strFichero);
          fallo = true;
        }
      }
      if (fallo && !temporal.empty()) ::unlink(temporal.c_str());
      progreso_->Ocultar();
      rf::SetMousePointer(puntero);
    }
  } catch (const std::exception&) {
    CajaError(sys::err::kOverflow, titulo);
    fallo = true;
    progreso_->Ocultar();
  }
  if (!datos.empty()) booBorrarFichero(datos);
  return !fallo;
}

// ---------------------------------------------------------------- restore

namespace {

// The work folder's "_bak" holds the copies of the data a restore replaced. It is used only when
// it is a folder of its own: a link in its place (to anywhere) is never written through.
bool booCarpetaCopiasAceptable(const std::string& carpeta) {
  struct stat st;
  if (::lstat(carpeta.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISDIR(st.st_mode);
}

// The folder open, made private when missing; -1 with errno set when it is a link, no folder,
// or cannot be made.
int AbrirCarpetaCopias(const std::string& carpeta) {
  if (::mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  return ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The number of a name the restore gives its copies (base, a number from 1 to 32767 without
// leading zeros, extension); 0 for any other name.
int NumeroDeCopia(const std::string& nombre, const std::string& base, const std::string& ext) {
  if (nombre.size() <= base.size() + ext.size() || nombre.compare(0, base.size(), base) != 0 ||
      nombre.compare(nombre.size() - ext.size(), ext.size(), ext) != 0)
    return 0;
  const std::string digitos = nombre.substr(base.size(), nombre.size() - base.size() - ext.size());
  if (digitos.size() > 5 || digitos[0] == '0') return 0;
  int n = 0;
  for (char c : digitos) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= 32767 ? n : 0;
}

struct Copia {
  std::string nombre;
  int numero = 0;
  struct timespec hora {};
};

// The regular files of the folder that carry the names of the restore's copies.
std::vector<Copia> CopiasEn(int carpeta, const std::string& base, const std::string& ext) {
  std::vector<Copia> v;
  int otro = ::dup(carpeta);
  if (otro < 0) return v;
  DIR* d = ::fdopendir(otro);
  if (!d) {
    ::close(otro);
    return v;
  }
  ::rewinddir(d);
  while (dirent* e = ::readdir(d)) {
    const int n = NumeroDeCopia(e->d_name, base, ext);
    struct stat st;
    if (n == 0 || ::fstatat(carpeta, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    v.push_back({e->d_name, n, st.st_mtim});
  }
  ::closedir(d);
  return v;
}

bool Anterior(const Copia& a, const Copia& b) {
  if (a.hora.tv_sec != b.hora.tv_sec) return a.hora.tv_sec < b.hora.tv_sec;
  if (a.hora.tv_nsec != b.hora.tv_nsec) return a.hora.tv_nsec < b.hora.tv_nsec;
  return a.numero < b.numero;
}

// Copies a file into a new file of the folder (never over one there, never through a link);
// 0, or errno. What could not be completed is removed.
int CopiarNuevo(const std::string& origen, int carpeta, const std::string& nombre) {
  int fd = ::openat(carpeta, nombre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  bool ok = AnadirFichero(origen, fd) && ::fsync(fd) == 0;
  int e = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) e = errno;
  if (e != 0) ::unlinkat(carpeta, nombre.c_str(), 0);
  return e;
}

// A new copy of `origen` in the folder under base + n + ext: n follows the highest number there
// (the first free one once 32767 is taken); its name, or "" with errno set.
std::string NuevaCopia(const std::string& origen, int carpeta, const std::string& base, const std::string& ext) {
  std::vector<Copia> hay = CopiasEn(carpeta, base, ext);
  int mayor = 0;
  for (const Copia& c : hay) mayor = std::max(mayor, c.numero);
  std::vector<int> candidatos;
  for (int n = mayor + 1; n <= 32767; ++n) candidatos.push_back(n);
  if (candidatos.empty())
    for (int n = 1; n <= 32767; ++n) candidatos.push_back(n);
  int e = EEXIST;
  for (int n : candidatos) {
    const std::string nombre = base + std::to_string(n) + ext;
    e = CopiarNuevo(origen, carpeta, nombre);
    if (e == 0) return nombre;
    if (e != EEXIST) break;
  }
  errno = e;
  return {};
}

constexpr std::size_t kCopiasGuardadas = 3;

// Only the newest copies stay; the others of the restore's own names go, nothing else.
void PodarCopias(int carpeta, const std::string& base, const std::string& ext, const std::string& nueva) {
  std::vector<Copia> hay = CopiasEn(carpeta, base, ext);
  std::sort(hay.begin(), hay.end(), [](const Copia& a, const Copia& b) { return Anterior(b, a); });
  std::size_t otras = 0;  // kept besides the new one, newest first
  for (const Copia& c : hay) {
    if (c.nombre == nueva) continue;
    if (otras < kCopiasGuardadas - 1) {
      ++otras;
      continue;
    }
    ::unlinkat(carpeta, c.nombre.c_str(), 0);
  }
}

std::string Extension(const std::string& ruta) {
  const std::string nombre = kelt_records::strExtraerNombreFichero(ruta);
  const std::size_t punto = nombre.find_last_of('.');
  return punto == std::string::npos || punto == 0 ? std::string() : nombre.substr(punto);
}

}  // namespace

bool clsGestorCopiaSeguridad::booCopiaSeguridadTrabajo(const std::string& destino) {
  const std::string carpeta = kelt_records::strExtraerRuta(destino) + "_bak";
  Descriptor bak{AbrirCarpetaCopias(carpeta)};
  std::string nombre;
  if (bak.fd >= 0) nombre = NuevaCopia(destino, bak.fd, strExtraerNombreSinExtension(destino), ".BAK");
  if (nombre.empty()) {
    Caja("No se pudo guardar una copia de '" + destino + "' en '" + carpeta + "': " +
         sys::ErrorDescription(ErrorDe(errno, carpeta), carpeta));
    return false;
  }
  strFicheroBAK = carpeta + "/" + nombre;
  PodarCopias(bak.fd, strExtraerNombreSinExtension(destino), ".BAK", nombre);
  return true;
}

bool clsGestorCopiaSeguridad::booGuardarDanada(const std::string& destino) {
  const std::string carpeta = kelt_records::strExtraerRuta(destino) + "_bak";
  const std::string base = strExtraerNombreSinExtension(destino) + "_DANADA", ext = Extension(destino);
  Descriptor bak{AbrirCarpetaCopias(carpeta)};
  std::string nombre;
  int error = errno;
  if (bak.fd >= 0) {
    // A hard link keeps the very bytes without reading them (a damaged file may not read
    // whole); where the folder cannot hold one, a copy.
    std::vector<Copia> hay = CopiasEn(bak.fd, base, ext);
    int mayor = 0;
    for (const Copia& c : hay) mayor = std::max(mayor, c.numero);
    for (int n = mayor + 1; n <= 32767 && nombre.empty(); ++n) {
      const std::string candidato = base + std::to_string(n) + ext;
      if (::linkat(AT_FDCWD, destino.c_str(), bak.fd, candidato.c_str(), 0) == 0) {
        nombre = candidato;
      } else if (errno != EEXIST) {
        error = CopiarNuevo(destino, bak.fd, candidato);
        if (error == 0) nombre = candidato;
        else if (error != EEXIST) break;
      }
    }
    // The database layer's files beside it go with it: a journal left beside the restored
    // database would be played into it.
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
      if (nombre.empty()) break;
      const std::string junto = destino + sufijo;
      struct stat st;
      if (::lstat(junto.c_str(), &st) != 0) continue;
      if (::renameat(AT_FDCWD, junto.c_str(), bak.fd, (nombre + sufijo).c_str()) != 0) {
        error = errno;
        Caja("No se pudo apartar '" + junto + "' a '" + carpeta + "': " +
             sys::ErrorDescription(ErrorDe(error, junto), junto));
        return false;
      }
    }
  }
  if (nombre.empty()) {
    Caja("No se pudo guardar una copia de '" + destino + "' en '" + carpeta + "': " +
         sys::ErrorDescription(ErrorDe(error, carpeta), carpeta));
    return false;
  }
  strFicheroBAK = carpeta + "/" + nombre;
  return true;
}

bool clsGestorCopiaSeguridad::booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor) {
  const char* titulo = "Restaurar";
  bool fallo = false;
  p_booCancelado = false;
  const bool euskera = booEuskeraSoloE(strIdioma);
  const std::string copias = strComponerRutaCs(strCarpetaTrabajo, "_bak");
  // A scratch folder of this restore's own: nothing under a name someone else may hold (a link
  // named "_TmpCs", say) is ever emptied or written into.
  CarpetaPropia temporal;
  std::string carpeta;
  try {
    if (!booCarpetaCopiasAceptable(copias)) {
      Caja(euskera ? "'" + copias + "' karpeta, oraingo datuen kopiak gordetzen diren lekua, esteka bat da edo ez "
                         "da karpeta. Ez da ezer berreskuratu."
                   : "La carpeta '" + copias + "', donde se guardan las copias de los datos actuales, es un enlace o "
                         "no es una carpeta. No se ha restaurado nada.",
           titulo);
      fallo = true;
    }
    std::string fichero;
    if (!fallo) {
      F_ELEGIR ventana;
      ventana.strIdioma = strIdioma;
      ventana.strPathDefecto = strCarpetaSeleccionArchivos;
      ventana.AddExtension("*.QRM", "Copia de seguridad", "Segurtasun  kopia");
      ventana.Show(rf::vbModal);
      if (ventana.booAceptar) fichero = ventana.strArchivoEscogido();
      else p_booCancelado = true;
    }
    // The scratch folder is made only once a backup was chosen: the file window, which opens on
    // the work folder, never lists it, and a cancelled window leaves none behind.
    if (!fallo && !p_booCancelado) {
      if (temporal.Crear(strCarpetaTrabajo, "_TmpCs")) {
        carpeta = temporal.Ruta();
      } else {
        Caja("No se pudo crear '" + strComponerRutaCs(strCarpetaTrabajo, "_TmpCs") + "'.");
        fallo = true;
      }
    }
    std::string extraido;
    if (!fallo && !p_booCancelado) {
      int puntero = rf::MousePointer();
      rf::SetMousePointer(rf::vbHourglass);
      MostrarProgresoRestauracion();
      Avance(euskera ? "Segurtasun kopia irakurtzen" : "Leyendo la copia de seguridad");
      if (ObservadorPasos()) ObservadorPasos()(Paso::Leer);
      if (Trim(fichero).empty()) {
        fallo = true;
      } else if (!booRecuperarCabeceras(fichero)) {
        fallo = true;
      } else {
        if (ObservadorPasos()) ObservadorPasos()(Paso::Extraer);
        if (!booRecomponerFicheros(fichero, Modo::Restaurar, p_booCancelado, carpeta, extraido)) fallo = true;
      }
      rf::SetMousePointer(puntero);
    }
    if (!fallo && !p_booCancelado) {
      const std::string destino = strComponerRutaCs(strCarpetaTrabajo, kelt_records::strExtraerNombreFichero(extraido));
      // How the work database stands: one that reads takes the backup's data; one that is
      // missing or cannot be read is replaced whole, if the user agrees, and a damaged one is
      // kept aside.
      enum class Estado { Legible, Falta, Danada } estado = Estado::Legible;
      std::string motivo;
      if (!booExisteFichero(extraido)) {
        Caja("No se pudo completar la restauración ya que no se encontró el archivo temporal de la copia: '" +
             extraido + "'.");
        fallo = true;
      } else if (!booExisteFichero(destino)) {
        estado = Estado::Falta;
      } else if (!objConversorBD_->booBDLegible(destino, motivo)) {
        estado = Estado::Danada;
      }
      // Only the write database is replaced whole: a backup's member names the file it takes
      // the place of, and no other file of the work folder is put at a backup's mercy.
      if (!fallo && estado != Estado::Legible &&
          (strBDEscritura.empty() ||
           UCase(kelt_records::strExtraerNombreFichero(destino)) != UCase(Trim(strBDEscritura)))) {
        if (estado == Estado::Falta) Caja("No se pudo encontrar la base de datos del programa.");
        else
          Caja(euskera ? "'" + destino + "' datu-basea ezin da irakurri (" + motivo + ")."
                       : "La base de datos '" + destino + "' no se puede leer (" + motivo + ").",
               titulo);
        fallo = true;
      }
      if (!fallo && estado != Estado::Legible) {
        progreso_->Ocultar();
        if (!objConversorBD_->booComprobarOrigen(extraido)) {
          fallo = true;
        } else {
          const std::string pregunta =
              estado == Estado::Falta
                  ? (euskera ? "Ez da aurkitu programaren datu-basea ('" + destino +
                                   "').\r\n\r\nJarraitzen baduzu, segurtasun-kopiakoa jarriko da haren lekuan. "
                                   "Jarraitu nahi duzu?"
                             : "No se pudo encontrar la base de datos del programa ('" + destino +
                                   "').\r\n\r\nSi continúa, la de la copia de seguridad ocupará su lugar. "
                                   "¿Desea continuar?")
                  : (euskera ? "Programaren datu-basea ('" + destino + "') ezin da irakurri (" + motivo +
                                   ").\r\n\r\nJarraitzen baduzu, '" + copias +
                                   "' karpetan gordeko da, eta segurtasun-kopiakoak osorik ordeztuko du. "
                                   "Jarraitu nahi duzu?"
                             : "La base de datos del programa ('" + destino + "') no se puede leer (" + motivo +
                                   ").\r\n\r\nSi continúa, se guardará aparte en la carpeta '" + copias +
                                   "' y la de la copia de seguridad la sustituirá entera. ¿Desea continuar?");
          int r = rf::MsgBox(pregunta, rf::vbQuestion | rf::vbYesNo | rf::vbDefaultButton2,
                             euskera ? "Segurtasun kopia berreskuratu" : "Restaurar copia de seguridad");
          if (r != rf::vbYes) p_booCancelado = true;
          else MostrarProgresoRestauracion();
        }
      }
      if (!fallo && !p_booCancelado) {
        int puntero = rf::MousePointer();
        rf::SetMousePointer(rf::vbHourglass);
        // The work database is kept before anything replaces it.
        Avance(euskera ? "Oraingo datuen kopia gordetzen" : "Guardando una copia de los datos actuales");
        if (ObservadorPasos()) ObservadorPasos()(Paso::GuardarActual);
        strFicheroBAK.clear();
        if (estado == Estado::Legible && !booCopiaSeguridadTrabajo(destino)) fallo = true;
        if (estado == Estado::Danada && !booGuardarDanada(destino)) fallo = true;
        if (!fallo) {
          Avance(euskera ? "Datuak igarotzen" : "Traspasando los datos");
          if (ObservadorPasos()) ObservadorPasos()(Paso::Traspasar);
          bool ok = estado == Estado::Legible && p_booUtilizarConversor
                        ? objConversorBD_->booTranspasarDatos(extraido, destino)
                        : kestro_external::booCopiarFichero(extraido, destino);
          if (!ok) fallo = true;
        }
        // From here the restored database is in place: what it must hold before it is used
        // is done to it now, before it is checked.
        if (!fallo && (p_booUtilizarConversor || estado != Estado::Legible)) {
          // The database now in place must open; otherwise what was there goes back.
          Avance(euskera ? "Berreskuratutako datuak egiaztatzen" : "Comprobando los datos restaurados");
          if (ObservadorPasos()) ObservadorPasos()(Paso::ComprobarRestaurada);
          relva::db::Database dtb;
          relva::db::Recordset rs;
          bool abre = dtb.open(destino, false, true) && dtb.openRecordset("SELECT MAX(NUMERO) FROM T_VERSION", rs) &&
                      !rs.eof() && !rs.field(std::size_t{0}).isNull();
          std::string error = dtb.lastError().description;
          dtb.close();
          if (!abre) {
            Caja("La base de datos restaurada no se puede abrir (" + error + "); se recuperan los datos anteriores.",
                 titulo);
            if (strFicheroBAK.empty()) booBorrarFichero(destino);
            else kestro_external::booCopiarFichero(strFicheroBAK, destino);
            fallo = true;
          }
        }
        rf::SetMousePointer(puntero);
      }
    }
  } catch (const std::exception&) {
    CajaError(sys::err::kOverflow, titulo);
    fallo = true;
  }
  if (ObservadorPasos()) ObservadorPasos()(Paso::Limpiar);
  progreso_->Ocultar();
  // A scratch file that cannot go is shown in its box; the restore's outcome stands.
  temporal.Eliminar();
  return !fallo;
}

}  // namespace kelt_backup
