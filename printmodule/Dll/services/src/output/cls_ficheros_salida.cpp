#include "kestro_output/cls_ficheros_salida.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <string_view>

#include "frm_seleccionar_unidad.h"
#include "kestro_general/general.h"
#include "kestro_general/lector_lineas.h"
#include "kestro_printparams/cls_gestor_mensajes.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "relva/forms/app.h"
#include "relva/forms/files.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace kestro_output {

namespace rf = relva::forms;
namespace sys = relva::sys;

namespace {

// Messages of the print module's table used here (type "MEN").
constexpr const char* kMsgCopia = "300";
constexpr const char* kMsgTitulo = "301";
constexpr const char* kMsgAceptar = "302";
constexpr const char* kMsgCancelar = "303";
constexpr const char* kMsgFallo = "304";
constexpr const char* kMsgDiscoLleno = "305";
constexpr const char* kMsgNoPreparada = "306";
constexpr const char* kMsgSinRuta = "307";
constexpr const char* kMsgVacio = "308";
constexpr const char* kMsgTituloCarpeta = "309";

// The title of the copy's failure boxes, in the run's language.
std::string TituloFallo() { return sys::Localized("Generar Ficheros", "Fitxategiak sortu"); }

// "A:" .. "Z:": a drive letter, which names no folder on this machine.
bool EsLetra(const std::string& u) {
  return u.size() == 2 && u[1] == ':' && ((u[0] >= 'A' && u[0] <= 'Z') || (u[0] >= 'a' && u[0] <= 'z'));
}
bool EsDisquetera(const std::string& u) { return u == "A:" || u == "B:"; }

// The source's lines as the general library's reader gives them, their bytes as they stand (one
// byte a character), with the failures as the file functions number them. A line handed out
// stays valid until the next call; after a failed read the next call reads again from there.
class LectorLineas {
 public:
  sys::Result Abrir(const std::string& ruta) {
    ruta_ = ruta;
    std::string razon;
    if (lector_.Abrir(ruta, razon)) return {};
    return sys::Result::Error(sys::PathErrorFromErrno(errno, ruta), ruta);
  }
  // False at the end of the file or on a failure (then in *error; a repeated call retries).
  bool Siguiente(std::string_view& linea, sys::Result& error) {
    error = {};
    if (lector_.LeerBytes(linea)) return true;
    if (!lector_.Error().empty()) error = sys::Result::Error(sys::ErrorFromErrno(lector_.NumeroError()), ruta_);
    return false;
  }
  void Cerrar() { lector_.Cerrar(); }

 private:
  kestro_general::LectorLineas lector_;
  std::string ruta_;
};

// The split into pieces, the same when the copy is planned and when it is written: each line goes
// to the open piece, which closes after the line that brings its characters (line ends not
// counted) to the limit. A piece that holds nothing but blanks and line ends is no diskette.
class Troceo {
 public:
  // True when the line closes the piece.
  bool Agregar(std::string_view linea) {
    caracteres_ += static_cast<std::int64_t>(linea.size());
    if (!contenido_ && linea.find_first_not_of(' ') != std::string_view::npos) contenido_ = true;
    return caracteres_ >= kTamanoDisco;
  }
  bool Contenido() const { return contenido_; }
  void Nueva() {
    caracteres_ = 0;
    contenido_ = false;
  }

 private:
  std::int64_t caracteres_ = 0;
  bool contenido_ = false;
};

}  // namespace

clsFicherosSalida::clsFicherosSalida() = default;

clsFicherosSalida::~clsFicherosSalida() {
  Descartar();
  m_GestorMensajes = nullptr;
  m_GestorProgreso = nullptr;
}

void clsFicherosSalida::Descartar() { m_Piezas.clear(); }

bool clsFicherosSalida::booEsPieza(std::string_view nombre) const {
  const std::string_view base = strFicheroSalida;
  if (base.empty() || nombre.substr(0, base.size()) != base) return false;
  std::string_view resto = nombre.substr(base.size());
  if (resto.empty()) return true;
  return resto.size() == 4 && resto[0] == '.' &&
         std::all_of(resto.begin() + 1, resto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string clsFicherosSalida::Mensaje(const std::string& codigo) const {
  return m_GestorMensajes ? m_GestorMensajes->strMensaje(codigo, "MEN", strIdioma) : std::string();
}

std::string clsFicherosSalida::strNormalizarUnidad(const std::string& unidad) {
  std::string u = sys::Trim(unidad);
  if (u.size() == 1 && std::isalpha(static_cast<unsigned char>(u[0]))) u += ":";
  // "a:\" is the drive itself; "c:\datos" the folder that the system's paths name so here.
  if (u.size() > 2 && EsLetra(u.substr(0, 2)) && (u[2] == '\\' || u[2] == '/')) {
    if (u.find_first_not_of("\\/", 2) == std::string::npos) u.resize(2);
    else u = relva::forms::DrivePathToLocal(u);
  }
  if (EsLetra(u)) return sys::UCase(u);
  while (u.size() > 1 && u.back() == '/') u.pop_back();
  return u;
}

std::string clsFicherosSalida::strDestino(const std::string& unidad, std::int64_t n) const {
  std::string base = unidad == "/" ? "/" : unidad + "/";
  base += strFicheroSalida;
  if (n > 0) base += "." + sys::Format(n, "000");
  return base;
}

bool clsFicherosSalida::booPlanificar(const std::string& fichero, PlanDisco& plan, std::string& error) {
  plan = {};
  LectorLineas lector;
  if (sys::Result r = lector.Abrir(fichero); !r) {
    error = r.description;
    return false;
  }
  std::string_view linea;
  sys::Result r;
  Troceo troceo;
  while (lector.Siguiente(linea, r)) {
    ++plan.lineas;
    if (troceo.Agregar(linea)) {
      if (troceo.Contenido()) ++plan.piezas;
      troceo.Nueva();
    }
  }
  if (troceo.Contenido()) ++plan.piezas;
  if (!r) {
    error = r.description;
    return false;
  }
  std::int64_t bytes = 0;
  if (sys::Result len = sys::FileLen(fichero, bytes); !len) {
    error = len.description;
    return false;
  }
  plan.bytes = bytes;
  return true;
}

void clsFicherosSalida::Progreso(std::int64_t n, std::int64_t total, const std::string& texto,
                                 const std::string& destino) {
  if (!m_GestorProgreso) return;
  sys::Currency pct = *sys::Currency::FromInteger(n * 100);
  if (total > 0) pct = sys::Currency::FromInteger(n * 100)->DividedBy(total)->RoundHalfEven(0);
  m_GestorProgreso->curProgreso(pct);
  m_GestorProgreso->strProcesoEnCurso(texto + " " + std::to_string(n) + "/" + std::to_string(total));
  m_GestorProgreso->strProcesoGeneral(destino);
}

bool clsFicherosSalida::booMostrar(std::int16_t& total, const std::string& unidad) {
  bool ok = true;
  std::int64_t bytes = 0;
  std::int64_t piezas = 1;
  try {
    PlanDisco plan;
    std::string error;
    if (booPlanificar(strFicheroDisco, plan, error)) {
      bytes = plan.bytes;
      piezas = std::max<std::int64_t>(plan.piezas, 1);
    } else {
      rf::MsgBox(error, rf::vbInformation, sys::Localized("Cargar Parámetros", "Parametroak kargatu"));
      ok = false;
    }
    if (piezas > std::numeric_limits<std::int16_t>::max()) {
      rf::MsgBox(sys::ErrorDescription(sys::err::kOverflow), rf::vbInformation, sys::Localized("Cargar Parámetros", "Parametroak kargatu"));
      total = std::numeric_limits<std::int16_t>::max();
      return false;
    }
    total = static_cast<std::int16_t>(piezas);

    std::string destino;
    if (!sys::Trim(unidad).empty()) {
      destino = strNormalizarUnidad(unidad);
      BooAceptar = true;
    } else {
      frmSeleccionarUnidad dlg;
      dlg.lblTotalDiscos->setCaption(sys::Trim(dlg.lblTotalDiscos->Caption()) + std::to_string(piezas));
      dlg.setCaption(Mensaje(kMsgTitulo));
      dlg.cmdAceptar->setCaption(Mensaje(kMsgAceptar));
      dlg.cmdCancelar->setCaption(Mensaje(kMsgCancelar));
      dlg.strTituloCarpeta = Mensaje(kMsgTituloCarpeta);
      dlg.Show(rf::vbModal);
      rf::DoEvents();
      BooAceptar = dlg.BooAceptar;
      if (!BooAceptar) return ok;
      destino = dlg.strUnidad();
    }
    if (!booGenerarFicheros(destino, piezas, bytes)) ok = false;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, sys::Localized("Cargar Parámetros", "Parametroak kargatu"));
    ok = false;
  }
  return ok;
}

bool clsFicherosSalida::booNuevoDisco(const std::string& unidad) {
  try {
    // A drive letter has no medium on this machine; a folder is read as such.
    bool legible = !EsLetra(unidad) && kestro_general::General::booExisteFile(unidad);
    if (legible) return true;
    std::string texto = strIdioma == "C" ? "Inserte un disco en la unidad " + sys::UCase(unidad)
                                         : "Sar ezazu disko unitatean:" + sys::UCase(unidad);
    return rf::MsgBox(texto, rf::vbOKCancel, sys::Localized("Atención...", "Adi...")) == rf::vbOK;
  } catch (const std::exception& e) {
    rf::MsgBox(e.what(), rf::vbInformation, sys::Localized("Nuevo Disco", "Disko berria"));
    return false;
  }
}

bool clsFicherosSalida::booReintentar(const std::string& unidad, const std::function<sys::Result()>& hacer) {
  for (;;) {
    sys::Result r = hacer();
    if (r) return true;
    const char* codigo = kMsgFallo;
    switch (r.number) {
      case sys::err::kDiskFull: codigo = kMsgDiscoLleno; break;
      case 71:
      case sys::err::kDeviceUnavailable:
      case sys::err::kDeviceIO: codigo = kMsgNoPreparada; break;
      case sys::err::kPathNotFound: codigo = kMsgSinRuta; break;
      default: break;
    }
    rf::SetMousePointer(rf::vbDefault);
    std::string texto = Mensaje(codigo) + ": " + unidad + "\n" + r.description;
    if (rf::MsgBox(texto, rf::vbRetryCancel + rf::vbCritical, TituloFallo()) != rf::vbRetry) {
      BooAceptar = false;
      strFallo = texto;
      for (char& c : strFallo)
        if (c == '\n') c = ' ';
      return false;
    }
    rf::SetMousePointer(rf::vbHourglass);
  }
}

bool clsFicherosSalida::booGenerarFicheros(const std::string& unidad, std::int64_t total, std::int64_t bytes) {
  strFallo.clear();
  Descartar();
  m_strUnidad = unidad;
  if (unidad.empty()) return false;
  if (!sys::FileExists(strFicheroDisco)) return true;
  // What an earlier copy to this folder that was killed left there under hidden names.
  if (!EsLetra(unidad)) sys::RemoveStaleReplacements(unidad, [this](std::string_view n) { return booEsPieza(n); });

  auto paso = [&](const std::function<sys::Result()>& hacer) { return booReintentar(unidad, hacer); };

  const std::string texto = Mensaje(kMsgCopia);
  const bool porPiezas = bytes > kTamanoDisco;
  const bool disquetera = EsDisquetera(unidad);
  std::int64_t n = 0;
  std::string pieza;
  Troceo troceo;
  bool parado = false;

  // A piece is built whole, then written into the destination as a file without a name, which
  // booPublicar gives it with the others.
  auto volcar = [&]() -> bool {
    ++n;
    const std::string destino = strDestino(unidad, porPiezas ? n : 0);
    Progreso(n, total, texto, destino);
    if (disquetera && !booNuevoDisco(unidad)) {
      BooAceptar = false;
      return false;
    }
    return paso([&] {
      if (EsLetra(unidad)) return sys::Result::Error(71, unidad);
      auto f = std::make_unique<sys::ReplacementFile>();
      sys::Result r = f->Open(destino);
      if (r) r = f->Write(pieza);
      if (r) m_Piezas.push_back({destino, std::move(f)});
      return r;
    });
  };

  LectorLineas lector;
  if (!paso([&] { return lector.Abrir(strFicheroDisco); })) {
    parado = true;
  } else {
    std::string_view linea;
    sys::Result error;
    for (;;) {
      bool hay = false;
      if (!paso([&] {
            hay = lector.Siguiente(linea, error);
            return error;
          })) {
        parado = true;
        break;
      }
      if (!hay) break;
      pieza.append(linea);
      pieza += "\r\n";
      if (troceo.Agregar(linea)) {
        if (troceo.Contenido() && !volcar()) {
          parado = true;
          break;
        }
        pieza.clear();
        troceo.Nueva();
      }
    }
  }
  lector.Cerrar();
  if (!parado && troceo.Contenido() && !volcar()) parado = true;

  bool ok = !parado;
  if (ok && n == 0) {
    // Nothing to file: not a success.
    rf::MsgBox(Mensaje(kMsgVacio), rf::vbInformation, TituloFallo());
    ok = false;
  }
  if (parado) {
    Descartar();
    sys::Kill(strFicheroDisco);
    return false;
  }
  if (!paso([&] { return sys::Kill(strFicheroDisco); })) {
    Descartar();
    return false;
  }
  return ok;
}

bool clsFicherosSalida::booPublicar() {
  if (m_Piezas.empty()) return true;
  strFallo.clear();
  const std::string unidad = m_strUnidad;
  // Every piece gets its hidden name first; only then do they take their names, one rename each.
  bool ok = true;
  for (Pieza& p : m_Piezas)
    if (!booReintentar(unidad, [&] { return p.fichero->Stage(); })) {
      ok = false;
      break;
    }
  for (std::size_t i = 0; ok && i < m_Piezas.size(); ++i) {
    if (sys::Result r = m_Piezas[i].fichero->Commit(); !r) {
      // A rename in its own folder that fails: the pieces before it are in place, the rest not.
      std::string texto = Mensaje(kMsgFallo) + ": " + unidad + "\n" + r.description;
      rf::MsgBox(texto, rf::vbCritical, TituloFallo());
      BooAceptar = false;
      strFallo = texto;
      for (char& c : strFallo)
        if (c == '\n') c = ' ';
      ok = false;
    }
  }
  std::vector<std::string> hechas;
  for (const Pieza& p : m_Piezas) hechas.push_back(p.destino.substr(p.destino.find_last_of('/') + 1));
  Descartar();
  if (!ok) return false;
  // The pieces of this name that an earlier copy left and this one did not write: a set of
  // pieces is one run's. Files and links (a link is removed, never followed); a folder stays.
  if (DIR* d = ::opendir(unidad.c_str())) {
    std::vector<std::string> viejas;
    while (dirent* e = ::readdir(d))
      if (booEsPieza(e->d_name) && std::find(hechas.begin(), hechas.end(), e->d_name) == hechas.end())
        viejas.emplace_back(e->d_name);
    for (const std::string& v : viejas) {
      struct stat st {};
      if (::fstatat(::dirfd(d), v.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        ::unlinkat(::dirfd(d), v.c_str(), 0);
    }
    ::closedir(d);
  }
  return true;
}

}  // namespace kestro_output
