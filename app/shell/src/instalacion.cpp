/*
 * Puts files in place for an installation and keeps a mark file about a recovery offer. One class
 * copies the files listed in the program's INI. Another asks on a first run whether to work
 * locally or in a network folder, puts the registered files there and then stores the choice, from
 * which the working folder is later read. The mark class claims its file under a lock, and the
 * claim ends by recording the offer or by being released. Whether an offer was made is decided by
 * the first words of the file, so text and lock work together.
 */
#include "relva_shell/instalacion.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <memory>

#include "kelt_filing/b_utilidades_comun.h"
#include "kelt_filing/xgl_fini.h"
#include "kelt_records/xgl_rutas.h"
#include "kestro_external/xgl_fic.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/vbstring.h"
#include "relva_shell/programa.h"
#include "relva_shell/utilidades.h"
#include "relva_shell/ventanas_instalacion.h"

namespace relva {

using kestro_external::strComponerRuta;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {

bool EmpiezaPor(const std::string& texto, const std::string& prefijo) {
  return texto.size() >= prefijo.size() && sys::EqualsNoCase(std::string_view(texto).substr(0, prefijo.size()), prefijo);
}

std::string NombreFichero(const std::string& ruta) { return kelt_records::strExtraerNombreFichero(ruta); }

}  // namespace

// A marker counts only at the start and in any letter case: "($apppath) datos.txt" becomes
// "datos.txt" inside the program folder. Text without a marker comes back trimmed and otherwise
// unchanged.
std::string clsInstalacion::strResolverFichero(const std::string& p_strFichero) const {
  std::string nombre = Trim(p_strFichero);
  struct {
    const char* marca;
    std::string (*carpeta)();
  } const kMarcas[] = {
      {"($APPPATH)", [] { return strCarpetaPrograma(); }},
      {"($SYSPATH)", [] { return strDirectorioSystem(); }},
      {"($WINPATH)", [] { return kestro_external::strDirectorioWindows(); }},
  };
  for (const auto& m : kMarcas) {
    std::string marca = m.marca;
    if (!EmpiezaPor(nombre, marca)) continue;
    return strComponerRuta(m.carpeta(), Trim(nombre.substr(marca.size())));
  }
  return nombre;
}

// Section "Configuracion" holds the number of files; each file N then has its own section
// "ArchivosInstalacionN" with one source and numbered targets. Only an unreadable count gives
// false, so true doesn't mean that each copy succeeded.
bool clsInstalacion::booCompletarInstalacion() {
  const std::string carpeta = strCarpetaPrograma(), ini = strNombrePrograma() + ".INI";
  auto leer = [&](const std::string& seccion, const std::string& clave) {
    return kelt_filing::strLeerINI_Ruta(carpeta, ini, seccion, clave, "");
  };
  std::string texto = Trim(kelt_filing::strLeerINI_Ruta(carpeta, ini, "Configuracion", "ArchivosInstalacion", "0"));
  // A blank count is read as 0, and with 0 or a negative number the loop below does nothing.
  std::optional<std::int16_t> n = sys::CInt(texto.empty() ? std::string("0") : texto);
  if (!n) {
    forms::MsgBox(sys::ErrorDescription(sys::err::kTypeMismatch), forms::vbInformation,
                  forms::PlatformLanguage() == "E" ? "Instalazioa osatu" : "Completar Instalación");
    return false;
  }
  for (int i = 1; i <= *n; ++i) {
    std::string seccion = "ArchivosInstalacion" + std::to_string(i);
    std::string origen = strResolverFichero(leer(seccion, "NombreOrigen"));
    // Targets must be numbered without gaps: with NombreDestino1 and NombreDestino3 filled in, the
    // search ends at 2 and the third is never read.
    for (int j = 1; j <= 99; ++j) {
      std::string valor = Trim(leer(seccion, "NombreDestino" + std::to_string(j)));
      if (valor.empty()) break;
      std::string destino = strResolverFichero(valor);
      // A missing source or target folder, or a refused write, leaves the target missing.
      if (!origen.empty() && !kestro_external::booExisteFichero(destino)) (void)sys::FileCopy(origen, destino);
    }
  }
  return true;
}

// A missing entry reads as "S", so an INI without it is treated as a first run.
bool ClsConfInstalacion::booPrimeraVez() const {
  return UCase(Trim(kelt_filing::strLeerINI(StrFicheroINI, "Instalacion", "PrimeraVez", "S"))) == "S";
}

std::string ClsConfInstalacion::strTipoInstalacion() const {
  return UCase(Trim(kelt_filing::strLeerINI(StrFicheroINI, "Instalacion", "TipoInstalacion", "LOCAL")));
}

// Any type other than "LOCAL" leads to CarpetaRed, and a blank folder there falls back to the
// program folder.
std::string ClsConfInstalacion::strCarpetaTrabajo() const {
  if (strTipoInstalacion() == "LOCAL") return strCarpetaPrograma();
  // The folder keeps its case: on this system "/srv/Datos" and "/SRV/DATOS" are two folders.
  std::string carpeta = Trim(kelt_filing::strLeerINI(StrFicheroINI, "Instalacion", "CarpetaRed", strCarpetaPrograma()));
  return carpeta.empty() ? strCarpetaPrograma() : carpeta;
}

void ClsConfInstalacion::AgregarArchivosRed(const std::string& p_strArchivo) {
  if (Trim(p_strArchivo).empty()) return;
  colArchivosRed_.push_back(Trim(p_strArchivo));
}

// The outer loop asks for local or network, the inner one for a folder. Cancelling the folder
// window or failing a copy leads back to the first question; the loop ends only with local work or
// with the files in place.
bool ClsConfInstalacion::booCompletarInstalacion() {
  if (!booPrimeraVez()) return true;
  const std::string bdl = strComponerRuta(strCarpetaPrograma(), kBDLectura);
  bool red = false;
  std::string carpeta;
  for (;;) {
    {
      F_RED ventana(bdl, strIdioma);
      ventana.Show(forms::vbModal);
      red = ventana.booRed;
    }
    if (!red) break;
    // Without this, a folder left over from a failed copy would be used again when the user
    // cancels the next folder window.
    carpeta.clear();
    for (;;) {
      F_RUTA_BD ruta(bdl, strIdioma);
      ruta.Show(forms::vbModal);
      if (!ruta.booAceptado) break;
      std::size_t presentes = 0;
      for (const std::string& f : colArchivosRed_)
        if (kestro_external::booExisteFichero(strComponerRuta(ruta.strRuta, NombreFichero(f)))) ++presentes;
      // A folder must hold none or all of the files: with three registered, 0 or 3 found is
      // accepted, 1 or 2 is refused and asked again.
      if (presentes == 0 || presentes == colArchivosRed_.size()) {
        carpeta = ruta.strRuta;
        break;
      }
      forms::MsgBox(strIdioma == "E" ? "Adierazitako bidea: " + ruta.strRuta + " ez da baliozkoa."
                                     : "La ruta indicada: " + ruta.strRuta + " no es válida.",
                    forms::vbInformation, "QRM");
    }
    if (!carpeta.empty() && booInstalarArchivosRed(carpeta)) break;
  }
  // Written only after the loop has settled, so the INI never names a folder whose copy failed.
  // Local work blanks CarpetaRed.
  kelt_filing::GrabarINI(StrFicheroINI, "Instalacion", "TipoInstalacion", red ? "RED" : "LOCAL");
  kelt_filing::GrabarINI(StrFicheroINI, "Instalacion", "CarpetaRed", red ? carpeta : std::string());
  return true;
}

// Files already present are kept and turn booPrimerPuesto_ false. The first failed copy ends the
// run, and files copied before it stay.
bool ClsConfInstalacion::booInstalarArchivosRed(const std::string& p_strRuta) {
  forms::Hourglass reloj;
  for (const std::string& f : colArchivosRed_) {
    std::string destino = strComponerRuta(p_strRuta, NombreFichero(f));
    if (kestro_external::booExisteFichero(destino)) {
      booPrimerPuesto_ = false;
      continue;
    }
    if (!booCopiarArchivoRed(f, destino)) return false;
  }
  return true;
}

bool ClsConfInstalacion::booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino) {
  sys::Result r = sys::FileCopy(p_strOrigen, p_strDestino);
  if (r) return true;
  const bool eus = strIdioma == "E";
  forms::MsgBox(r.description + (eus ? "\r\nJatorria: " : "\r\nOrigen: ") + p_strOrigen +
                    (eus ? "\r\nHelburua: " : "\r\nDestino: ") + p_strDestino,
                forms::vbInformation, eus ? "Sareko fitxategia kopiatu" : "Copiar Archivo de Red");
  return false;
}

std::string strMarcaRecuperacion(const std::string& p_strCarpeta) {
  return strComponerRuta(p_strCarpeta, strNombrePrograma() + ".REC");
}

namespace {
// What an answered mark says first; a claimed one says the offer is under way.
constexpr std::string_view kOfrecida = "Recuperacion de datos del ejercicio anterior ofrecida";

// pread takes its own offset, so the descriptor's position neither matters nor moves. Reading
// stops at about 4096 bytes, as callers look only at the beginning.
std::string TextoDe(int fd) {
  std::string texto;
  char buf[512];
  ssize_t n;
  off_t en = 0;
  while ((n = ::pread(fd, buf, sizeof buf, en)) > 0 && texto.size() < 4096) {
    texto.append(buf, static_cast<std::size_t>(n));
    en += n;
  }
  return texto;
}

// Truncating first keeps the tail of a longer old text from surviving. Short writes continue from
// the bytes done, and fsync must succeed before the text counts as written.
bool Escribir(int fd, const std::string& texto) {
  if (::ftruncate(fd, 0) != 0) return false;
  std::size_t hecho = 0;
  while (hecho < texto.size()) {
    ssize_t n = ::pwrite(fd, texto.data() + hecho, texto.size() - hecho, static_cast<off_t>(hecho));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    hecho += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0;
}

std::string Motivo(int e, const std::string& ruta) { return sys::ErrorDescription(sys::PathErrorFromErrno(e, ruta), ruta); }
}  // namespace

// Only looks: it neither creates the mark nor takes the lock. A claimed mark gives false, since
// its text continues with "en curso" where an answered one has "ofrecida".
bool booRecuperacionOfrecida(const std::string& p_strCarpeta) {
  const std::string ruta = strMarcaRecuperacion(p_strCarpeta);
  struct stat st;
  // Checked before opening because opening a named pipe for reading could block.
  if (::lstat(ruta.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ofrecida = TextoDe(fd).rfind(kOfrecida, 0) == 0;
  ::close(fd);
  return ofrecida;
}

clsMarcaRecuperacion::~clsMarcaRecuperacion() { Soltar(); }

// Resetting to -1 makes a second call harmless.
void clsMarcaRecuperacion::Soltar() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
  fd_ = -1;
}

// Tomada keeps the descriptor and its lock in this object; Ocupada means another holder has the
// lock and sets no reason; Fallo fills p_strMotivo.
clsMarcaRecuperacion::Estado clsMarcaRecuperacion::Tomar(const std::string& p_strCarpeta, std::string& p_strMotivo) {
  // An flock belongs to the open file, so a lock still held by this object would make the new
  // attempt report Ocupada.
  Soltar();
  booOfrecida_ = false;
  strRuta_ = strMarcaRecuperacion(p_strCarpeta);
  int fd = -1;
  for (int intento = 0; intento < 3 && fd < 0; ++intento) {
    fd = ::open(strRuta_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != ELOOP) break;
    // A link planted at its name is no mark: it goes, and what it points to stays as it was.
    if (::unlink(strRuta_.c_str()) != 0 && errno != ENOENT) break;
  }
  if (fd < 0) {
    p_strMotivo = Motivo(errno, strRuta_);
    return Estado::Fallo;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    p_strMotivo = Motivo(EISDIR, strRuta_);
    return Estado::Fallo;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return Estado::Ocupada;
    p_strMotivo = Motivo(e, strRuta_);
    return Estado::Fallo;
  }
  fd_ = fd;
  // Read only once the lock is held. An answered mark is left as it is, so claiming it again
  // doesn't undo the answer.
  booOfrecida_ = TextoDe(fd_).rfind(kOfrecida, 0) == 0;
  if (!booOfrecida_ &&
      !Escribir(fd_, "Recuperacion de datos del ejercicio anterior en curso desde el " +
                         sys::Format(sys::Date::Now(), "dd/mm/yyyy hh:nn:ss") + " en " + sys::ComputerName() + "\r\n")) {
    p_strMotivo = Motivo(errno, strRuta_);
    Soltar();
    return Estado::Fallo;
  }
  return Estado::Tomada;
}

// Needs a mark claimed by Tomar and gives up the lock whether or not the write succeeds, so a
// second call fails with EBADF. A mark already answered keeps its earlier date.
bool clsMarcaRecuperacion::booAnotarOfrecida(std::string& p_strMotivo) {
  if (fd_ < 0) {
    p_strMotivo = Motivo(EBADF, strRuta_);
    return false;
  }
  const bool escrita =
      booOfrecida_ || Escribir(fd_, std::string(kOfrecida) + " el " + sys::Format(sys::Date::Now(), "dd/mm/yyyy hh:nn:ss") +
                                        " en " + sys::ComputerName() + "\r\n");
  if (!escrita) p_strMotivo = Motivo(errno, strRuta_);
  Soltar();
  return escrita;
}

}  // namespace relva
