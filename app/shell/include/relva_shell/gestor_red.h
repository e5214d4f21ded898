#pragma once

// The network manager: registers this running copy as a user of the work folder, holds the
// shared (or, for the operations that need every other workstation out, exclusive) connection
// to the lock database, and takes and releases record locks, one row of BLOQUEOS each.
//
// - A running copy holds an exclusive flock on its user file "Usuario_NNNN.TXT" in the users
//   folder for the whole run. A user file is stale exactly when its lock can be taken, so a
//   copy that died (even by SIGKILL) leaves nothing that keeps its number or its locks.
// - The lock database's shared and exclusive connections are the database layer's shared and
//   exclusive opens (flock on "<lock database>.lck"). Changing between them happens under a
//   second, exclusive flock on "<lock database>.exc" (the gate): only one copy at a time is
//   between the two connections, so a copy whose exclusive request is refused always gets its
//   shared connection back, and the shared one is given up only while the exclusive one is
//   sure to be taken.
// - Taking over the lock of a copy that is gone deletes only a user file whose name is
//   "Usuario_" + four digits + ".TXT" inside the users folder, whatever a row of BLOQUEOS says;
//   a row naming anything else is treated as held by a running copy.
// - A window that works on a locked record (a recipient list, an entry window) keeps its lock for
//   as long as it is open (Retener ... Soltar): no release of this copy's locks deletes that row
//   meanwhile, neither Desbloquear nor a change of connection, and the exclusive connection
//   leaves it in BLOQUEOS. The last window to let it go deletes it.
// - Network management is switched off by [Configuracion Red] Habilitado=NO in the first INI
//   file of the program folder (in name order) whose Habilitado holds SI or NO; every operation
//   then succeeds and does nothing.
// - The lock database holds only rows of running copies. One that is missing or damaged (no
//   database, no table BLOQUEOS with its columns, or pages that fail the engine's check) is said
//   to be so, naming the file, in the program's language; when no other copy is registered in
//   the users folder and none has it open, a connection first makes it again from the program
//   folder's copy of the same name. Otherwise the connection held stays as it was, and
//   booBDDanada tells the caller that the refusal was the lock database's and has been shown.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "relva/system/files.h"

namespace relva::db {
class Database;
class Value;
}

namespace relva {

class clsGestorRed {
 public:
  // Reads the network configuration from the INI files of the program folder.
  clsGestorRed();
  explicit clsGestorRed(const std::string& p_strCarpetaPrograma);
  // Releases this copy's locks, closes the lock database, closes and deletes the user file.
  ~clsGestorRed();
  clsGestorRed(const clsGestorRed&) = delete;
  clsGestorRed& operator=(const clsGestorRed&) = delete;

  const std::string& strBD_RED() const { return strBD_RED_; }
  void strBD_RED(std::string p) { strBD_RED_ = std::move(p); }
  const std::string& strUsuarioenLinea() const { return strUsuarioenLinea_; }
  void strUsuarioenLinea(std::string p) { strUsuarioenLinea_ = std::move(p); }
  bool booConectado() const;
  bool booActivo() const;

  // Registers this copy: claims the first free user file of the users folder (created when
  // missing). The argument is trimmed in place and, when not empty, is the users folder.
  bool booInicializar(std::string& p_strCarpetaUsuarios);
  bool booInicializar(const std::string& p_strCarpetaUsuarios) {
    std::string c = p_strCarpetaUsuarios;
    return booInicializar(c);
  }
  // (Re)opens the shared connection and deletes this copy's leftover rows.
  bool booConectarAccesoCompartido();
  // Opens the exclusive connection (no other copy has the lock database open) and empties
  // BLOQUEOS; when refused, the shared connection stays (or is restored) and the answer is False.
  bool booConectarAccesoExclusivo();
  // Locks the object's value for this copy; True when this copy holds the lock afterwards.
  bool booBloquear(const std::string& p_strObjeto, const std::string& p_strValor);
  // Both empty: every lock of this copy; a value: that lock, whoever holds it; only an object:
  // this copy's locks of that object. A lock that one of this copy's windows keeps stays.
  void Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor);
  // A window of this copy works on the record that this copy has locked: the lock stays until
  // as many Soltar as Retener; the last Soltar deletes its row.
  void Retener(const std::string& p_strObjeto, const std::string& p_strValor);
  void Soltar(const std::string& p_strObjeto, const std::string& p_strValor);
  // True while some window keeps a lock.
  bool booBloqueosEnUso() const { return !enUso_.empty(); }

  // What the configuration decided, and this copy's user name ("Usuario_0007.TXT").
  bool booHabilitado() const { return booHabilitado_; }
  const std::string& strFicheroConfiguracion() const { return strFicheroConfiguracion_; }
  const std::string& strUsuario() const { return strUsuario_; }
  const std::string& strCarpetaUsuarios() const { return strCarpetaUsuarios_; }
  bool booExclusivo() const;
  // The last connection or lock was refused because the lock database itself is missing or
  // damaged; the reason has been shown, so the caller says nothing of other users.
  bool booBDDanada() const { return booBDDanada_; }

  // The user-file names a copy registers under: "Usuario_" + four digits + ".TXT".
  static bool booNombreUsuarioValido(const std::string& p_strNombre);

 private:
  void LeerConfiguracionRed(const std::string& carpetaPrograma);
  bool booRegistrarUsuario();
  bool booConectar(bool exclusivo);
  bool booAbrir(bool exclusivo);
  void CerrarConexion();
  void EliminarUsuario();
  void EliminarBloqueos(const std::string& usuario);
  bool booUsuarioEnLinea(const std::string& usuario);
  std::string strUsuarioBloqueo(const std::string& objeto, const std::string& valor);
  bool booInsertar(const std::string& objeto, const std::string& valor);
  // What is wrong with the lock database, found by an open that failed or on the open connection.
  enum class Dano { Ninguno, Falta, NoEsBD, SinTabla, Paginas };
  static Dano DanoDeConexion(relva::db::Database& bd);
  Dano DanoAlAbrir() const;
  std::string strDano(Dano d) const;
  bool booOtroUsuarioRegistrado() const;
  std::string strCopiaPrograma() const;
  bool booCopiaUtilizable(const std::string& origen) const;
  // Whether the lock database can be made again from the program folder's copy (a sound copy,
  // another file, no other copy registered); when not, says what is wrong and why.
  bool booPuedeRehacer(Dano d);
  // Makes it again while nobody has it open, and says so; says why when it cannot.
  bool booRehacer(Dano d);
  std::string strRemedioOtros() const;
  void Avisar(Dano d, const std::string& remedio, int icono);
  // The condition that spares the rows this copy's windows keep (with its values added to p),
  // "" when they keep none.
  std::string strRetenidos(std::vector<db::Value>& p) const;

  std::string strBD_RED_;
  std::string strUsuarioenLinea_;
  bool booHabilitado_ = true;
  std::string strFicheroConfiguracion_;
  std::string strCarpetaUsuarios_;
  std::string strCarpetaPrograma_;
  bool booBDDanada_ = false;
  Dano danoAbrir_ = Dano::Ninguno;
  std::string strUsuario_;
  relva::sys::FileLock ficheroUsuario_;
  std::unique_ptr<relva::db::Database> DtbRed_;
  // The locks this copy's windows keep (object and value, as stored), and how many windows each.
  std::map<std::pair<std::string, std::string>, int> enUso_;
};

}  // namespace relva
