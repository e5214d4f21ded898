#pragma once

// The main program's presentation host: what the selection window of the presentation manager
// calls when the user prints the selected returns (run kind "P") or makes their Internet
// submission file ("I").
//
// One run, on the user-interface thread:
//   - the print options are asked (the manager's dialog);
//   - the presenter (runs of several declarants only), each declarant, its return and its
//     recipients are loaded through the record controllers, validated into the manager's error
//     tree and written as fixed-width records to the run's data file, the presenter's records
//     rewritten with the totals at the end;
//   - with no validation error, the print module's parameter INI and the import-marks file are
//     written and the print module runs as a child process, the windows kept painted meanwhile;
//   - its exit status and its error file are read: only a run that ended well (status 0, the
//     closing note of a run that produced its outputs, no serious error; for an Internet run, a
//     whole Internet file that this run made) stamps the declarants, all in one transaction or
//     none;
//   - the run's four files are kept under fixed names in the program folder (QRMDAT.TXT,
//     QRMERR.TXT, QRMPAR.TXT, QRMMAR.TXT).
// Every failure is told to the user where it happens; a run that fails stamps nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "kelt_filing/presentacion_host.h"
#include "relva/system/collection.h"

namespace relva {

class ClsPresentacion : public kelt_filing::IPresentacionHost {
 public:
  ClsPresentacion();
  ~ClsPresentacion() override;
  ClsPresentacion(const ClsPresentacion&) = delete;
  ClsPresentacion& operator=(const ClsPresentacion&) = delete;

  // "C" Spanish, "E" Basque: the messages, the month name and the parameter file's IDIOMA.
  std::string strIdioma = "C";

  // At least one row; at most 100 for an Internet file (messages VAL 10 and VAL 11).
  bool booValidarSeleccion(kelt_filing::ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                           kelt_filing::ColeccionTextos& p_colErrores) override;
  // One run of the selection (rows with "NIF" and "EJERCICIO"). True only when the print module
  // produced its outputs and the declarants were stamped; p_booRefresh comes back True once the
  // stamping was done.
  bool booRealizarPresentacion(kelt_filing::ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                               bool& p_booRefresh, kelt_filing::clsGesPresentacion& p_Presentacion) override;

  struct Ejecucion;

 private:
  // The steps of a run, each on the run's own state.
  void NombreFicheroInternet(Ejecucion& e);
  bool booOpcionesImpresion(Ejecucion& e);
  bool booCrearOtros(Ejecucion& e);
  void GenerarFicheroDatos(Ejecucion& e);
  bool booCargarPresentador(Ejecucion& e);
  void ProcesarDeclarante(Ejecucion& e, const kelt_filing::FilaDeclaracion& fila);
  bool booCargarDeclarante(Ejecucion& e, const kelt_filing::FilaDeclaracion& fila);
  bool booCalcularPersonaContacto(Ejecucion& e);
  bool booCargarDeclaracion(Ejecucion& e);
  bool booCargarPerceptor(Ejecucion& e, std::size_t fila);
  bool booUltimarDeclarante(Ejecucion& e);
  bool booUltimarPresentador(Ejecucion& e);
  bool booGuardarRegistros(Ejecucion& e, relva::sys::Collection<std::string>& p_colRegistros, bool p_booInicio);
  bool booEscribirINIParametros(Ejecucion& e);
  void EscribirMarcas(Ejecucion& e);
  bool booEjecutarModuloImpresion(Ejecucion& e);
  void Estampar(Ejecucion& e);
  void MoverFicherosEjecucion(Ejecucion& e);

  kelt_filing::clsGesPresentacion* manager_ = nullptr;
};

// How the print module's error file reads: serious errors, the closing note of a run that
// produced its outputs, or a file that could not be read at all.
struct ResultadoFicheroErrores {
  bool booLeido = false;       // the definitions loaded and the file was read to its end
  bool booGrave = false;       // a record of type "GRV"
  bool booCierreSalidas = false;  // the note "102": the outputs were made
  std::string strMotivo;       // why it could not be read
};
// Reads the error file by the error-file record format of the definitions file (F_LOG.TXT):
// blank lines are skipped, each other line's TIPO_ERROR and CODIGO are taken.
ResultadoFicheroErrores LeerFicheroErrores(const std::string& p_strFicheroErrores,
                                           const std::string& p_strDefiniciones);

// Stamps one declarant of a selection (its "NIF" as it stands and its "EJERCICIO" read as a
// number) with today's date (DD/MM/YYYY), the time (HH:MM:SS) and the run kind, on the write
// database. False when the statement was refused or a step failed (after a box titled
// "Actualizar Tabla").
bool booActualizarTabla(const kelt_filing::FilaDeclaracion& p_Fila, const std::string& p_strTipo);

// Moves a run file to its fixed name: a rename over it; where no rename can be made (another
// file system), a copy beside the target, flushed to disk, read back equal, then renamed over
// it. The run file is deleted only once its copy is in place; on any failure it stays where it
// was. True when the fixed name holds the run file's content.
bool booMoverFichero(const std::string& p_strOrigen, const std::string& p_strDestino, bool p_booForzarCopia = false);

}  // namespace relva
