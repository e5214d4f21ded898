#include "relva_shell/gestor_red.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "kestro_external/xgl_fic.h"
#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace relva {

using relva::sys::Trim;
using relva::sys::UCase;

namespace {
constexpr const char* kTitulo = "Oldaneko Deze Zavezuza";
std::string Normalizar(const std::string& s) { return UCase(Trim(s)); }
// The program's language, as its windows speak it.
std::string T(const char* es, const char* eu) { return forms::PlatformLanguage() == "E" ? eu : es; }
}  // namespace

clsGestorRed::clsGestorRed() : clsGestorRed(relva::sys::ProgramFolder()) {}

clsGestorRed::clsGestorRed(const std::string& p_strCarpetaPrograma)
    : strCarpetaPrograma_(p_strCarpetaPrograma), DtbRed_(std::make_unique<db::Database>()) {
  strCarpetaUsuarios_ = kestro_external::strComponerRuta(p_strCarpetaPrograma, "_Usuarios");
  LeerConfiguracionRed(p_strCarpetaPrograma);
}

clsGestorRed::~clsGestorRed() {
  enUso_.clear();
  CerrarConexion();
  EliminarUsuario();
}

void clsGestorRed::LeerConfiguracionRed(const std::string& carpetaPrograma) {
  booHabilitado_ = true;
  // Name order, ignoring case: the same INI decides on every machine.
  for (const std::string& nombre : relva::sys::ListFiles(carpetaPrograma, "*.INI")) {
    std::string fichero = kestro_external::strComponerRuta(carpetaPrograma, nombre);
    std::string habilitado = Normalizar(relva::sys::GetProfileString(fichero, "Configuracion Red", "Habilitado"));
    if (habilitado != "SI" && habilitado != "NO") continue;
    booHabilitado_ = habilitado == "SI";
    std::string carpeta = Trim(relva::sys::GetProfileString(fichero, "Configuracion Red", "Carpeta Usuarios"));
    if (!carpeta.empty()) strCarpetaUsuarios_ = carpeta;
    strFicheroConfiguracion_ = fichero;
    break;
  }
}

bool clsGestorRed::booConectado() const { return !booHabilitado_ || DtbRed_->isOpen(); }
bool clsGestorRed::booActivo() const { return !booHabilitado_ || ficheroUsuario_.Held(); }
bool clsGestorRed::booExclusivo() const { return booHabilitado_ && DtbRed_->isOpen() && DtbRed_->isExclusive(); }

bool clsGestorRed::booNombreUsuarioValido(const std::string& n) {
  static const std::string kPrefijo = "Usuario_", kSufijo = ".TXT";
  if (n.size() != kPrefijo.size() + 4 + kSufijo.size()) return false;
  if (n.compare(0, kPrefijo.size(), kPrefijo) != 0) return false;
  if (n.compare(kPrefijo.size() + 4, kSufijo.size(), kSufijo) != 0) return false;
  for (std::size_t i = kPrefijo.size(); i < kPrefijo.size() + 4; ++i)
    if (n[i] < '0' || n[i] > '9') return false;
  return true;
}

bool clsGestorRed::booInicializar(std::string& p_strCarpetaUsuarios) {
  p_strCarpetaUsuarios = Trim(p_strCarpetaUsuarios);
  if (!p_strCarpetaUsuarios.empty()) strCarpetaUsuarios_ = p_strCarpetaUsuarios;
  (void)relva::sys::MkDir(strCarpetaUsuarios_);
  if (!booRegistrarUsuario()) return false;
  return booActivo();
}

bool clsGestorRed::booRegistrarUsuario() {
  if (!booHabilitado_) {
    forms::MsgBox(T("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\nComprobar configuración en: '",
                    "Aplikazioa sareko erabiltzaileen kudeaketarik gabe exekutatuko da.\r\n\r\nEgiaztatu "
                    "konfigurazioa hemen: '") +
                      strFicheroConfiguracion_ + "'.",
                  forms::vbExclamation, kTitulo);
    return true;
  }
  ficheroUsuario_.Release();
  strUsuario_.clear();
  char nombre[32];
  for (int n = 1; n <= 9999; ++n) {
    std::snprintf(nombre, sizeof nombre, "Usuario_%04d.TXT", n);
    std::string ruta = kestro_external::strComponerRuta(strCarpetaUsuarios_, nombre);
    if (ficheroUsuario_.Acquire(ruta, relva::sys::FileLock::Mode::Exclusive)) {
      strUsuario_ = nombre;
      return true;
    }
    // A users folder that cannot hold files gives the same answer for every number.
    if (!relva::sys::FolderExists(strCarpetaUsuarios_)) {
      forms::MsgBox(relva::sys::ErrorDescription(relva::sys::err::kPathNotFound, strCarpetaUsuarios_),
                    forms::vbInformation, T("Crear Usuario", "Erabiltzailea sortu"));
      return false;
    }
  }
  return false;
}

// A lock database that opens but cannot serve as one is closed again: what is wrong with it is
// then told by DanoAlAbrir, as for one that does not open.
bool clsGestorRed::booAbrir(bool exclusivo) {
  danoAbrir_ = Dano::Ninguno;
  if (!DtbRed_->open(strBD_RED_, exclusivo, false)) {
    const int n = DtbRed_->lastError().number;
    if (n == db::err::kFileNotFound) danoAbrir_ = Dano::Falta;
    else if (n == db::err::kNotDatabase) danoAbrir_ = Dano::NoEsBD;
    return false;
  }
  danoAbrir_ = DanoDeConexion(*DtbRed_);
  if (danoAbrir_ == Dano::Ninguno) return true;
  DtbRed_->close();
  return false;
}

clsGestorRed::Dano clsGestorRed::DanoAlAbrir() const { return danoAbrir_; }

// Only what the file itself gives counts: a read that waits on another copy and gives up is no
// damage.
clsGestorRed::Dano clsGestorRed::DanoDeConexion(db::Database& bd) {
  auto fallo = [&](Dano d) { return bd.lastError().number == db::err::kNotDatabase ? Dano::NoEsBD : d; };
  db::Recordset columnas;
  if (!bd.openRecordset("SELECT UPPER(name) FROM pragma_table_info('BLOQUEOS')", columnas))
    return fallo(Dano::Ninguno);
  int halladas = 0;
  for (const auto& fila : columnas.rows()) {
    const std::string c = fila[0].text();
    if (c == "OBJETO" || c == "VALOR" || c == "USUARIO") ++halladas;
  }
  if (halladas != 3) return Dano::SinTabla;
  db::Recordset paginas;
  if (!bd.openRecordset("PRAGMA quick_check", paginas)) return fallo(Dano::Ninguno);
  if (paginas.eof() || paginas.field(std::size_t{0}).text() != "ok") return Dano::Paginas;
  return Dano::Ninguno;
}

std::string clsGestorRed::strDano(Dano d) const {
  switch (d) {
    case Dano::Falta: return T("no existe", "ez dago");
    case Dano::NoEsBD: return T("no es una base de datos o está dañada", "ez da datu-base bat edo hondatuta dago");
    case Dano::SinTabla:
      return T("no tiene la tabla 'BLOQUEOS' con sus columnas 'OBJETO', 'VALOR' y 'USUARIO'",
               "ez dauka 'BLOQUEOS' taula bere 'OBJETO', 'VALOR' eta 'USUARIO' zutabeekin");
    case Dano::Paginas: return T("está dañada", "hondatuta dago");
    case Dano::Ninguno: break;
  }
  return {};
}

void clsGestorRed::Avisar(Dano d, const std::string& remedio, int icono) {
  booBDDanada_ = true;
  forms::MsgBox(T("La base de datos de bloqueos '", "'") + strBD_RED_ + T("' ", "' blokeo-datu-basea: ") + strDano(d) +
                    ".\r\n\r\n" + remedio,
                icono, kTitulo);
}

// The program folder's copy of the lock database, under the same file name.
std::string clsGestorRed::strCopiaPrograma() const {
  const std::size_t corte = strBD_RED_.find_last_of('/');
  return kestro_external::strComponerRuta(strCarpetaPrograma_,
                                          corte == std::string::npos ? strBD_RED_ : strBD_RED_.substr(corte + 1));
}

// A copy that is another file than the lock database and is a sound lock database itself.
bool clsGestorRed::booCopiaUtilizable(const std::string& origen) const {
  struct stat a{}, b{};
  if (::stat(origen.c_str(), &a) != 0) return false;
  if (::stat(strBD_RED_.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino) return false;
  db::Database copia;
  return copia.open(origen, false, true) && DanoDeConexion(copia) == Dano::Ninguno;
}

// Another copy is registered while its user file is held; this copy's own file is not counted.
bool clsGestorRed::booOtroUsuarioRegistrado() const {
  for (const std::string& nombre : relva::sys::ListFiles(strCarpetaUsuarios_, "Usuario_*.TXT")) {
    if (!booNombreUsuarioValido(nombre) || nombre == strUsuario_) continue;
    if (relva::sys::ProbeLock(kestro_external::strComponerRuta(strCarpetaUsuarios_, nombre)) ==
        relva::sys::LockState::Held)
      return true;
  }
  return false;
}

std::string clsGestorRed::strRemedioOtros() const {
  return T("Otro puesto de trabajo tiene abierto el programa. Ciérrelo en todos los puestos y vuelva a iniciarlo: la "
           "base de datos de bloqueos se creará de nuevo a partir de la copia de la carpeta del programa.",
           "Beste lanpostu batek programa irekita dauka. Itxi lanpostu guztietan eta abiarazi berriro: "
           "blokeo-datu-basea berriro sortuko da programaren karpetako kopiatik.");
}

bool clsGestorRed::booPuedeRehacer(Dano d) {
  const std::string origen = strCopiaPrograma();
  if (!booCopiaUtilizable(origen)) {
    Avisar(d,
           T("No se puede crear de nuevo: la copia de la carpeta del programa ('",
             "Ezin da berriro sortu: programaren karpetako kopia ('") +
               origen +
               T("') falta, está dañada o es el mismo fichero. Vuelva a instalar el programa.",
                 "') falta da, hondatuta dago edo fitxategi bera da. Instalatu berriro programa."),
           forms::vbCritical);
    return false;
  }
  if (booOtroUsuarioRegistrado()) {
    Avisar(d, strRemedioOtros(), forms::vbExclamation);
    return false;
  }
  return true;
}

bool clsGestorRed::booRehacer(Dano d) {
  const std::string origen = strCopiaPrograma();
  // Nobody may have it open while it is replaced: the database layer's openers hold its lock file.
  relva::sys::FileLock abierta;
  if (!abierta.Acquire(strBD_RED_ + ".lck", relva::sys::FileLock::Mode::Exclusive)) {
    Avisar(d, strRemedioOtros(), forms::vbExclamation);
    return false;
  }
  // A journal left by the damaged file would be played into the new one.
  for (const char* sufijo : {"-journal", "-wal", "-shm"}) (void)::unlink((strBD_RED_ + sufijo).c_str());
  relva::sys::Result r = relva::sys::FileCopy(origen, strBD_RED_);
  if (!r) {
    Avisar(d,
           T("No se ha podido crear de nuevo a partir de '", "Ezin izan da berriro sortu '") + origen +
               T("': ", "' kopiatik: ") + r.description,
           forms::vbCritical);
    return false;
  }
  forms::MsgBox(T("La base de datos de bloqueos '", "'") + strBD_RED_ + T("' ", "' blokeo-datu-basea: ") + strDano(d) +
                    T(".\r\n\r\nComo ningún otro puesto de trabajo tiene abierto el programa, se ha creado de nuevo a "
                      "partir de la copia de la carpeta del programa ('",
                      ".\r\n\r\nBeste lanposturik ez daukanez programa irekita, berriro sortu da programaren "
                      "karpetako kopiatik ('") +
                    origen + "').",
                forms::vbInformation, kTitulo);
  return true;
}

bool clsGestorRed::booConectar(bool exclusivo) {
  if (!booHabilitado_) return true;
  booBDDanada_ = false;
  if (!booActivo()) {
    forms::MsgBox(T("No se puede conectar si el usuario no está dado de alta.",
                    "Ezin da konektatu erabiltzaileari alta eman ez bazaio."),
                  forms::vbInformation);
    return false;
  }
  if (strBD_RED_.empty()) {
    CerrarConexion();
    forms::MsgBox("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar", forms::vbOKOnly);
    return false;
  }
  bool abierta = DtbRed_->isOpen() && DtbRed_->path() == strBD_RED_;
  if (abierta && DtbRed_->isExclusive() == exclusivo) {
    // Already in that mode: release the locks as a new connection would.
    EliminarBloqueos(exclusivo ? std::string() : strUsuario_);
    return true;
  }
  if (!abierta) {
    // A first connection (or another lock database): nothing to keep.
    CerrarConexion();
    if (!booAbrir(exclusivo)) {
      // A lock database that is missing or damaged is said to be so, and made again where it can be.
      const Dano d = DanoAlAbrir();
      if (d == Dano::Ninguno || !booPuedeRehacer(d) || !booRehacer(d) || !booAbrir(exclusivo)) {
        CerrarConexion();
        return false;
      }
    }
  } else {
    // Changing between shared and exclusive, under the gate: nobody else is between the two
    // connections, so the connection given up can always be taken again.
    // Asking releases this copy's locks whether or not the gate is free at this moment.
    EliminarBloqueos(strUsuario_);
    relva::sys::FileLock puerta;
    if (!puerta.Acquire(strBD_RED_ + ".exc", relva::sys::FileLock::Mode::Exclusive)) return false;
    // A lock database that went missing or was damaged under the connection: the connection is
    // given up only when the file can be made again.
    struct stat st{};
    const Dano d = ::stat(strBD_RED_.c_str(), &st) != 0 ? Dano::Falta : DanoDeConexion(*DtbRed_);
    if (d != Dano::Ninguno) {
      if (!booPuedeRehacer(d)) return false;
      DtbRed_->close();
      if (!booRehacer(d) || !booAbrir(exclusivo)) {
        booAbrir(!exclusivo);
        return false;
      }
    } else {
      DtbRed_->close();
      if (!booAbrir(exclusivo)) {
        // Refused (another copy has it open): back to what this copy had. A file found damaged
        // only now (another one put under its name) is made again where it can be.
        const Dano ahora = DanoAlAbrir();
        if (ahora == Dano::Ninguno || !booPuedeRehacer(ahora) || !booRehacer(ahora) || !booAbrir(exclusivo)) {
          booAbrir(!exclusivo);
          return false;
        }
      }
    }
  }
  EliminarBloqueos(exclusivo ? std::string() : strUsuario_);
  return true;
}

bool clsGestorRed::booConectarAccesoCompartido() { return booConectar(false); }

bool clsGestorRed::booConectarAccesoExclusivo() {
  if (!booHabilitado_) return true;
  if (booConectar(true)) return true;
  // The shared connection is still there when the change was refused; a first connection that
  // failed gets one now.
  if (!DtbRed_->isOpen()) booConectar(false);
  return false;
}

void clsGestorRed::CerrarConexion() {
  if (DtbRed_->isOpen()) {
    if (!strUsuario_.empty()) EliminarBloqueos(strUsuario_);
    DtbRed_->close();
  }
}

void clsGestorRed::EliminarUsuario() {
  if (ficheroUsuario_.Held()) (void)ficheroUsuario_.RemoveAndRelease();
  strUsuario_.clear();
}

std::string clsGestorRed::strRetenidos(std::vector<db::Value>& p) const {
  if (enUso_.empty()) return {};
  std::string c;
  for (const auto& [clave, veces] : enUso_) {
    c += (c.empty() ? "" : " OR ") + std::string("([OBJETO] = ? AND [VALOR] = ?)");
    p.emplace_back(clave.first);
    p.emplace_back(clave.second);
  }
  p.emplace_back(strUsuario_);
  return " AND NOT ((" + c + ") AND [USUARIO] = ?)";
}

void clsGestorRed::EliminarBloqueos(const std::string& usuario) {
  if (!DtbRed_->isOpen()) return;
  std::vector<db::Value> p;
  if (usuario.empty()) {
    DtbRed_->execute("DELETE FROM [BLOQUEOS] WHERE 1" + strRetenidos(p), db::Params(std::move(p)));
  } else {
    p.emplace_back(usuario);
    const std::string resto = Normalizar(usuario) == Normalizar(strUsuario_) ? strRetenidos(p) : std::string();
    DtbRed_->execute("DELETE FROM [BLOQUEOS] WHERE [USUARIO] = ?" + resto, db::Params(std::move(p)));
  }
}

bool clsGestorRed::booInsertar(const std::string& objeto, const std::string& valor) {
  if (!DtbRed_->isOpen()) return false;
  return DtbRed_->execute("INSERT INTO [BLOQUEOS] ([OBJETO], [VALOR], [USUARIO]) VALUES (?, ?, ?)",
                          {objeto, valor, strUsuario_});
}

std::string clsGestorRed::strUsuarioBloqueo(const std::string& objeto, const std::string& valor) {
  if (!DtbRed_->isOpen()) return {};
  db::Recordset rs;
  if (!DtbRed_->openRecordset("SELECT [USUARIO] FROM [BLOQUEOS] WHERE [OBJETO] = ? AND [VALOR] = ?", rs,
                              {objeto, valor}))
    return {};
  if (rs.eof()) return {};
  return rs.field(std::size_t{0}).text();
}

bool clsGestorRed::booUsuarioEnLinea(const std::string& usuario) {
  strUsuarioenLinea_.clear();
  // Only a user file of the users folder can be taken over; any other name counts as a copy
  // that runs, so that no row can make this copy delete a file elsewhere.
  if (!booNombreUsuarioValido(usuario)) {
    strUsuarioenLinea_ = usuario;
    return true;
  }
  relva::sys::Result r = relva::sys::Kill(kestro_external::strComponerRuta(strCarpetaUsuarios_, usuario));
  if (!r && r.number != relva::sys::err::kFileNotFound) {
    strUsuarioenLinea_ = usuario;
    return true;
  }
  return false;
}

bool clsGestorRed::booBloquear(const std::string& p_strObjeto, const std::string& p_strValor) {
  if (!booHabilitado_) return true;
  std::string objeto = Normalizar(p_strObjeto), valor = Normalizar(p_strValor);
  if (objeto.empty()) {
    forms::MsgBox("Debe especificar el Objeto que desea bloquear.", forms::vbExclamation, "Red");
    return false;
  }
  if (valor.empty()) valor = "-";
  booBDDanada_ = false;
  if (booInsertar(objeto, valor)) return true;
  // A refusal that is no duplicate row may be the lock database's own damage: said as such.
  if (DtbRed_->isOpen() && DtbRed_->lastError().number != db::err::kDuplicateKey) {
    if (const Dano d = DanoDeConexion(*DtbRed_); d != Dano::Ninguno) {
      Avisar(d,
             booCopiaUtilizable(strCopiaPrograma())
                 ? T("No se puede bloquear el registro. Cierre el programa en todos los puestos de trabajo y vuelva a "
                     "iniciarlo: la base de datos de bloqueos se creará de nuevo a partir de la copia de la carpeta "
                     "del programa.",
                     "Ezin da erregistroa blokeatu. Itxi programa lanpostu guztietan eta abiarazi berriro: "
                     "blokeo-datu-basea berriro sortuko da programaren karpetako kopiatik.")
                 : T("No se puede bloquear el registro. Vuelva a instalar el programa.",
                     "Ezin da erregistroa blokeatu. Instalatu berriro programa."),
             forms::vbExclamation);
      return false;
    }
  }
  std::string propietario = strUsuarioBloqueo(objeto, valor);
  if (Normalizar(propietario) == Normalizar(strUsuario_) && !propietario.empty()) return true;
  if (propietario.empty()) return false;
  if (booUsuarioEnLinea(propietario)) return false;
  EliminarBloqueos(propietario);
  return booInsertar(objeto, valor);
}

void clsGestorRed::Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor) {
  if (!booHabilitado_ || !DtbRed_->isOpen()) return;
  std::string objeto = Normalizar(p_strObjeto), valor = Normalizar(p_strValor);
  if (objeto.empty() && valor.empty()) {
    EliminarBloqueos(strUsuario_);
    return;
  }
  std::vector<db::Value> p{db::Value(objeto)};
  std::string sql = "DELETE FROM [BLOQUEOS] WHERE [OBJETO] = ?";
  if (!valor.empty()) {
    sql += " AND [VALOR] = ?";
    p.emplace_back(valor);
  } else {
    sql += " AND [USUARIO] = ?";
    p.emplace_back(strUsuario_);
  }
  sql += strRetenidos(p);
  DtbRed_->execute(sql, db::Params(std::move(p)));
}

namespace {
std::pair<std::string, std::string> ClaveBloqueo(const std::string& p_strObjeto, const std::string& p_strValor) {
  std::string objeto = Normalizar(p_strObjeto), valor = Normalizar(p_strValor);
  return {objeto, valor.empty() ? std::string("-") : valor};
}
}  // namespace

void clsGestorRed::Retener(const std::string& p_strObjeto, const std::string& p_strValor) {
  if (!booHabilitado_) return;
  auto clave = ClaveBloqueo(p_strObjeto, p_strValor);
  if (clave.first.empty()) return;
  ++enUso_[clave];
}

void clsGestorRed::Soltar(const std::string& p_strObjeto, const std::string& p_strValor) {
  auto it = enUso_.find(ClaveBloqueo(p_strObjeto, p_strValor));
  if (it == enUso_.end() || --it->second > 0) return;
  const auto clave = it->first;
  enUso_.erase(it);
  if (DtbRed_->isOpen())
    DtbRed_->execute("DELETE FROM [BLOQUEOS] WHERE [OBJETO] = ? AND [VALOR] = ? AND [USUARIO] = ?",
                     {clave.first, clave.second, strUsuario_});
}

}  // namespace relva
