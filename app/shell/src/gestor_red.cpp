#include "relva_shell/gestor_red.h"

#include <cstdio>

#include "kestro_external/xgl_fic.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/folders.h"
#include "relva/system/ini.h"
#include "relva/system/vbstring.h"

namespace relva {

using relva::sys::Trim;
using relva::sys::UCase;

namespace {
constexpr const char* kTitulo = "Oldaneko Deze Zavezuza";
std::string Normalizar(const std::string& s) { return UCase(Trim(s)); }
}  // namespace

clsGestorRed::clsGestorRed() : clsGestorRed(relva::sys::ProgramFolder()) {}

clsGestorRed::clsGestorRed(const std::string& p_strCarpetaPrograma) : DtbRed_(std::make_unique<db::Database>()) {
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
    forms::MsgBox("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\nComprobar configuración en: '" +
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
                    forms::vbInformation, "Crear Usuario");
      return false;
    }
  }
  return false;
}

bool clsGestorRed::booAbrir(bool exclusivo) {
  return DtbRed_->open(strBD_RED_, exclusivo, false);
}

bool clsGestorRed::booConectar(bool exclusivo) {
  if (!booHabilitado_) return true;
  if (!booActivo()) {
    forms::MsgBox("No se puede conectar si el usuario no está dado de alta.", forms::vbInformation);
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
      CerrarConexion();
      return false;
    }
  } else {
    // Changing between shared and exclusive, under the gate: nobody else is between the two
    // connections, so the connection given up can always be taken again.
    // Asking releases this copy's locks whether or not the gate is free at this moment.
    EliminarBloqueos(strUsuario_);
    relva::sys::FileLock puerta;
    if (!puerta.Acquire(strBD_RED_ + ".exc", relva::sys::FileLock::Mode::Exclusive)) return false;
    DtbRed_->close();
    if (!booAbrir(exclusivo)) {
      // Refused (another copy has it open): back to what this copy had.
      booAbrir(!exclusivo);
      return false;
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
  if (booInsertar(objeto, valor)) return true;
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
