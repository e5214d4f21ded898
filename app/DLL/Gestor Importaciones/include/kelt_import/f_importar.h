#pragma once

// The import wizard F_IMPORTAR: four steps shown one at a time under a header band that names
// and explains the step, above a row of buttons.
//   step 0  the data file, its record format and its character set;
//   step 1  the file is read record by record: a row of counters and a grid of accepted records
//           for every importable entity; rejected records go to the import log, and what the
//           host finds goes to the error tree;
//   step 2  when accepted records already exist in the program: add or replace their dependents;
//   step 3  the accepted records are handed to the host, a declarant with its recipients at a
//           time, all or nothing.
// The manager (clsGesImportacion) makes the window, gives it its language and itself, shows it
// without making it modal and waits until booActivo clears. Every text comes from the manager's
// message table. Step 1 is reached once per window: afterwards the user goes on or leaves.

#include <cstdint>
#include <string>
#include <vector>

#include "kelt_import/cls_ges_importacion.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"
#include "relva/system/collection.h"

namespace kelt_records {
class clsDato;
using colDatos = relva::sys::Collection<clsDato>;
}  // namespace kelt_records

namespace kelt_import {

namespace detail {
struct ProblemaJuego;
}

// At most this many records in each entity's grid, entries in the log and lines in step 3's list.
inline constexpr int kMaximoFilasGrid = 500;
inline constexpr long kMaximoEntradasLog = 500;
inline constexpr int kMaximoLineasErrores = 500;
// Index of the "Otros" row's controls.
inline constexpr int kFilaOtros = 99;
// The text logged with every line once the host has refused the rest of the file.
inline constexpr const char* kTextoRechazarTodo = "No se tratan más registros debido un error graves en el fichero.";

class RELVA_EXPORT F_IMPORTAR : public relva::forms::Form {
 public:
  F_IMPORTAR();
  // Releases the accepted records under a small progress window.
  ~F_IMPORTAR() override;

  relva::forms::Flag booActivo{true};
  std::string strIdioma = "C";
  clsGesImportacion* objGesImportacion = nullptr;

  // State of the steps, read by the processing and the import run.
  std::int32_t intPaso = 0;
  bool booCargando = false;
  bool booOcupado = false;
  std::string strFicheroLog;
  long lngAltoGrid = 0;
  long lngAltoRectangulo = 0;
  bool booExistentes = false;
  bool booHayDatos = false;
  relva::sys::Collection<clsDatoImp> colDatosImp;
  bool booPrimeraActivacion = false;

  // The controls, by their names and indexes (the rows of the counter panel are made at run
  // time: Find("lblEntidad", k) and so on).
  relva::forms::Frame* fraFondoFijo = nullptr;
  relva::forms::Label* lblMensajePasoTitulo = nullptr;
  relva::forms::Label* lblMensajePasoExplicacion = nullptr;
  relva::forms::PictureBox* imgQRM = nullptr;
  relva::forms::Frame* fraCentral = nullptr;
  relva::forms::Frame* Fra[4] = {};
  relva::forms::TextBox* txt[1] = {};
  relva::forms::CommandButton* cmdBuscar = nullptr;
  relva::forms::ComboBox* cboFormato = nullptr;
  relva::forms::ComboBox* cboJuego = nullptr;
  relva::forms::Label* lbl[10] = {};  // 8 is not used
  relva::forms::Label* lblFichero = nullptr;
  relva::forms::Label* lblTama = nullptr;
  relva::forms::Label* lblProgreso = nullptr;
  relva::forms::Shape* shaRecCabecera = nullptr;
  relva::forms::Label* lblFrase[4] = {};
  relva::forms::OptionButton* opt[2] = {};
  relva::forms::Label* lblNotaPaso2 = nullptr;
  relva::forms::ListBox* lstErrores = nullptr;
  relva::forms::CommandButton* cmd[5] = {};

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  // The buttons; index as cmd(i).
  void cmd_Click(int p_intIndice);
  void cmdBuscar_Click();

  // The checks made before Next leaves the current step; false after the step's message.
  bool booValidarPaso();
  // Shows step intPaso.
  void MostrarPaso();
  // The log of rejected records in its viewer.
  void MostrarRechazados();

  // The counter panel of step 1: a row for every entity, its grid set up from its record format.
  void CargarDatosImportar();
  void ConfigurarGrid(relva::forms::FlexGrid& p_Grid, const clsEntidad& p_Entidad);
  void AgregarFilaGrid(const std::string& p_strRegistro, const std::string& p_strFormato,
                       relva::forms::FlexGrid& p_Grid, std::string& p_strFormatoMotor);
  // The field (its 13 describing values) shows in the grids.
  bool booCampoMostrable(const kelt_records::colDatos& p_colCampo) const;
  void ReiniciarContadores();
  void CrearControl(const std::string& p_strNombre, int p_intIndice, long p_lngTop, const std::string& p_strCaption);

  // Step 1: reads the data file named by lblFichero.
  void ProcesarFichero();
  // Step 3: hands the accepted records to the host.
  void RealizarImportacion();

  // A message box with the standard style flags, titled p_strTitulo; the button's code.
  int lngMsgBox(const std::string& p_strCaption, int p_lngParametros, const std::string& p_strTitulo);
  // A Yes/No question titled with the window's caption: vbYes or vbNo.
  int MensajeSiNo(const std::string& p_strMensaje);

  // The text of a message code ("" when it is missing).
  std::string strMsg(const std::string& p_strCodigo);

  // What the last processing counted: lines read and records logged.
  std::int64_t lngLineasLeidas() const { return lineasLeidas_; }
  std::int64_t lngRegistrosRechazados() const { return rechazados_; }
  // What the last import run did: records stored and records not stored (their groups undone).
  std::int64_t lngRegistrosGrabados() const { return grabados_; }
  std::int64_t lngRegistrosNoGrabados() const { return noGrabados_; }

 private:
  struct Contadores {
    std::int64_t procesados = 0, correctos = 0, erroneos = 0, rechazados = 0;
  };
  void Construir();
  void CargarCombos();
  void lblFrase_Click(int p_intIndice);
  void cboJuego_Click();
  bool booFormatoElegido(std::shared_ptr<clsFtoImportacion>& p_Formato) const;
  // Writes the counters into their labels.
  void MostrarContadores();
  relva::forms::FlexGrid* Grid(int p_intFila) const;
  std::string strJuegoElegido() const;
  // Why a file cannot be read in the chosen character set, as the user is told.
  std::string strRazonJuego(const detail::ProblemaJuego& p_Problema);

  std::vector<Contadores> contadores_;
  std::int64_t otros_ = 0;
  std::int64_t lineasLeidas_ = 0, rechazados_ = 0, grabados_ = 0, noGrabados_ = 0;
  // The field names of each format a grid shows, asked of the engine once per format.
  relva::sys::Collection<std::vector<std::string>> camposGrid_;
};

}  // namespace kelt_import
