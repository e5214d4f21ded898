#pragma once

// The backup manager: makes a backup file of files of the work folder and restores one.
//
// A backup file is a text header (one line with its length, key, date, time, comment and
// member count, then one line per member with its sub-path, name and sizes) followed by the
// members compressed with the PKWARE Data Compression Library, back to back.
//
// A backup is written under a temporary name in its folder, read back and compared with its
// sources, and only then takes its name: a failed backup leaves the earlier file as it was. A
// restore extracts into a scratch folder of its own in the work folder ("_TmpCs" and six random
// characters, mode 0700, made once the backup is chosen and removed at the end whatever
// happens), shows what the backup holds for
// the user to accept, keeps a copy of the work database in "_bak" (the newest three are kept; a
// "_bak" that is a link is refused) and then puts the restored database in place in one step;
// nothing of the work folder changes before that. A work database that is missing or cannot be
// read is replaced whole by the backup's, once the user agrees, and a damaged one is kept in
// "_bak" under its name, "_DANADA" and a number.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kelt_backup/cls_conversion_bd.h"
#include "relva/system/collection.h"
#include "relva_export.h"

namespace kelt_backup {

struct AccesoPrueba;

class RELVA_EXPORT clsGestorCopiaSeguridad {
 public:
  clsGestorCopiaSeguridad();
  ~clsGestorCopiaSeguridad();
  clsGestorCopiaSeguridad(const clsGestorCopiaSeguridad&) = delete;
  clsGestorCopiaSeguridad& operator=(const clsGestorCopiaSeguridad&) = delete;

  // Key written into every backup and required of every backup restored.
  std::string strClave;
  // The saved files are read from it; the restored file is written into it.
  std::string strCarpetaTrabajo;
  // Where the file windows open.
  std::string strCarpetaSeleccionArchivos;
  // Form model and tax year, parts of the proposed file name.
  std::string strModelo;
  std::int16_t intEjercicio = 0;
  std::string strIdioma = "C";
  // Definitions database and program INI, passed to the contents report.
  std::string strBDLectura;
  std::string strFIni;
  // The write database's file name in the work folder: the only file a restore replaces whole
  // when it is missing or cannot be read. Empty: no file is replaced whole.
  std::string strBDEscritura;
  // Stored queries that the contents report shows.
  relva::sys::Collection<std::string> colConsultas;
  // The last safety copy made by a restore.
  std::string strFicheroBAK;
  // Captions of the report's list and count; empty keeps the report's own.
  std::string strTituloListaElementos;
  std::string strTituloNumElementos;

  ClsConversionBD& objConversorBD() { return *objConversorBD_; }
  void objConversorBD(std::shared_ptr<ClsConversionBD> p_obj);

  // Adds a file of the work folder to the backup list; nothing is checked.
  bool booAgregarFichero(const std::string& p_strSubRuta, const std::string& p_strArchivo);
  // Asks for the backup file, writes and checks it. p_booCancelado: the user gave up;
  // p_strFichero: the chosen path (kept on a cancel in the window, emptied when writing failed).
  // True when nothing failed, a cancel included.
  bool booSalvar(std::string& p_strFichero, bool& p_booCancelado);
  // Asks for a backup file and restores it into the work folder, through the converter when
  // p_booUtilizarConversor, else by a plain copy. True when nothing failed, a cancel included.
  bool booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor);

  // One file to save, and one member entry of a backup (texts as the file holds them).
  struct Fichero {
    std::string SUBRUTINA, NOMBRE;
  };
  struct Cabecera {
    std::string SUBRUTINA, NOMBRE, TAMCOMP, TAMORIG;
  };

 private:
  friend struct AccesoPrueba;
  enum class Modo { Comprobar, Restaurar };
  enum class Contenido { Aceptado, NoAceptado, Fallo };

  bool booCrearFichero(const std::string& p_strFicheroDatos, const std::string& p_strFichero);
  bool booRecuperarCabeceras(const std::string& p_strFichero);
  bool booRecomponerFicheros(const std::string& p_strFichero, Modo p_Modo, bool& p_booCancelado,
                             const std::string& p_strCarpeta, std::string& p_strFicheroExtraido);
  bool booComprobarCopia(const std::string& p_strFichero);
  bool booComprobarArchivo(const std::string& p_strMiembro, const std::string& p_strOrigen,
                           const std::string& p_strTamOrig);
  Contenido booAceptarContenido(const std::string& p_strFichero, const std::string& p_strMiembro,
                                const std::string& p_strTamOrig);
  bool booExtraerMiembro(const std::string& p_strDestino, const std::string& p_strMiembro,
                         const std::string& p_strTamOrig);
  void MostrarProgresoRestauracion();
  bool booDescomprimirFichero(const std::string& p_strDestino, const std::string& p_strMiembro,
                              const std::string& p_strTamOrig);
  bool booCopiaSeguridadTrabajo(const std::string& p_strDestino);
  bool booGuardarDanada(const std::string& p_strDestino);
  void Avance(const std::string& p_strMensaje);

  std::shared_ptr<ClsConversionBD> objConversorBD_;
  std::vector<Fichero> colFicheros_;
  std::vector<Cabecera> colCabeceras_;
  // Every line of the header last read had its layout's width and ended in CR LF.
  bool booCabeceraExacta_ = false;
  struct Progreso;
  std::unique_ptr<Progreso> progreso_;
};

// The fixed-width field of the header: trimmed, then padded with blanks or cut to the width.
RELVA_EXPORT std::string strAjustar(const std::string& p_strTexto, std::size_t p_lngAncho);
// A member's path: the first part with a "/" added when it ends in none, then the second part
// without one leading "/", both trimmed. The header's "\" separators stand for "/".
RELVA_EXPORT std::string strComponerRutaCs(const std::string& p_strPrimera, const std::string& p_strSegunda);

}  // namespace kelt_backup
