#pragma once

// Completing the installation at every start, and the first-run choice of a single-user or a
// network installation with its shared work folder.

#include <string>
#include <vector>

namespace relva {

// Copies each file that the program INI lists ([Configuracion] ArchivosInstalacion = N, then
// [ArchivosInstalacion<i>] NombreOrigen and NombreDestino1..99) to every target that does not
// exist yet. Names may begin with ($APPPATH), ($SYSPATH) or ($WINPATH) (any case); they keep
// their own case otherwise.
class clsInstalacion {
 public:
  bool booCompletarInstalacion();
  std::string strResolverFichero(const std::string& p_strFichero) const;
};

// The installation configuration: the kind of installation and the work folder, from section
// [Instalacion] of the program INI, and the first-run dialogue that sets them.
class ClsConfInstalacion {
 public:
  std::string StrFicheroINI;
  // The language of the first-run dialogs ("E" Basque, any other Spanish).
  std::string strIdioma = "C";

  bool booPrimerPuesto() const { return booPrimerPuesto_; }
  bool booPrimeraVez() const;
  std::string strTipoInstalacion() const;
  // The program folder for "LOCAL"; otherwise CarpetaRed, trimmed, its case kept.
  std::string strCarpetaTrabajo() const;
  // A file that a network installation places in the shared folder; an empty name is ignored.
  void AgregarArchivosRed(const std::string& p_strArchivo);
  // On a first start: asks for the kind of installation (and, for a network one, the shared
  // folder, accepted when it holds all or none of the registered files, which are then copied
  // there) and writes TipoInstalacion and CarpetaRed.
  bool booCompletarInstalacion();

 private:
  bool booInstalarArchivosRed(const std::string& p_strRuta);
  bool booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino);
  std::vector<std::string> colArchivosRed_;
  bool booPrimerPuesto_ = true;
};

// Whether the previous year's recovery has been offered for a work folder: a small file of the
// program's own there (the program's name and ".REC"), so that a first start interrupted after
// the shared files were copied offers it again on the next start, of any workstation, while one
// that made the offer keeps every later start from making it again. Only a regular file whose
// text says the offer was made counts, never a link.
std::string strMarcaRecuperacion(const std::string& p_strCarpeta);
bool booRecuperacionOfrecida(const std::string& p_strCarpeta);

// The claim of the offer: the mark file is opened (made when missing; a link at its name is
// removed, never followed) and held under an exclusive lock by the one copy that makes the offer,
// from before the offer until its answer is written. Another copy that finds it held is not
// offered it. A copy that stops between its claim and the answer (killed, its power cut) loses
// the lock with its life and leaves the mark unanswered, so the next first start offers it again.
class clsMarcaRecuperacion {
 public:
  enum class Estado {
    Tomada,   // this copy holds the claim
    Ocupada,  // another copy holds it now
    Fallo     // the mark cannot be made or locked (the reason in p_strMotivo)
  };
  clsMarcaRecuperacion() = default;
  // Gives the claim up without an answer.
  ~clsMarcaRecuperacion();
  clsMarcaRecuperacion(const clsMarcaRecuperacion&) = delete;
  clsMarcaRecuperacion& operator=(const clsMarcaRecuperacion&) = delete;

  Estado Tomar(const std::string& p_strCarpeta, std::string& p_strMotivo);
  // With the claim taken: the mark already said that the offer was made.
  bool booYaOfrecida() const { return booOfrecida_; }
  // Writes that the offer was made (whatever its answer) and gives the claim up; false with the
  // reason when it cannot be written.
  bool booAnotarOfrecida(std::string& p_strMotivo);

 private:
  void Soltar();
  int fd_ = -1;
  bool booOfrecida_ = false;
  std::string strRuta_;
};

}  // namespace relva
