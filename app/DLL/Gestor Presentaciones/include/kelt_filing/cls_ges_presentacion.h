#pragma once

// The presentation manager: through it the main program prints the stored returns or makes
// their Internet submission file. It loads its set-up from the definitions database (message
// table <name>_MENSAJES, list columns <name>_CAMPOS, filter combos <name>_COMBOS), keeps the
// user's list settings (sort order, filter values) in an INI file, lists the declarations of the
// write database through a saved query, opens the selection window, and serves the presentation
// host during a run: progress window, print options, error tree, the print module's launch, the
// file viewer, the Internet file name and the online filing prompt.
//
// The main program's order: create; set strIdioma, strModelo, strBD, strCaption, strConsulta,
// strFicConfiguracion, booExclusivo and objPresentacion; booCargarConfiguracion with the
// definitions database; when True, booMostrarPantallaSeleccion (it returns when the window has
// closed); in every case Cerrar.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kelt_filing/cls_campo_consulta.h"
#include "kelt_filing/presentacion_host.h"
#include "relva_export.h"

namespace relva::db {
class Database;
}
namespace relva::forms {
class Form;
}

namespace kelt_filing {

class clsArbolErrores;
class clsGesMSG;
class F_AVANCE;
class F_AVISOFORMAPAGO;
class F_CAMBIARFP;
class F_IMPRESORA;
class F_SELECCION;

class RELVA_EXPORT clsGesPresentacion {
 public:
  clsGesPresentacion();
  ~clsGesPresentacion();  // runs Cerrar
  clsGesPresentacion(const clsGesPresentacion&) = delete;
  clsGesPresentacion& operator=(const clsGesPresentacion&) = delete;

  // --- set by the caller ---
  std::string strNombre = "PRESENTACION";  // prefix of the configuration tables and INI sections
  std::string strIdioma = "C";             // "C" Spanish, "E" Basque
  std::string strCaption;                  // the selection window's title
  std::string strBD;                       // the write database
  std::string strConsulta;                 // the saved query that lists the declarations
  bool booExclusivo = false;               // open the write database for exclusive use
  // The personal list settings; by default "<library folder>/Kelt_Filing.INI".
  std::string strFicConfiguracion;
  std::shared_ptr<IPresentacionHost> objPresentacion;
  bool booHabilitarFormaPago = false;  // shows the payment-form button (nothing sets it)
  bool booHabilitarInternet = true;    // shows the Internet button
  std::shared_ptr<IGrabDatosBanco> objGrabDatosBanco;
  std::string strModelo;  // the form number, given to the error tree

  // --- state ---
  // The write database, open from booCargarConfiguracion until Cerrar.
  relva::db::Database* dtbW() const { return dtbW_.get(); }
  ColeccionCampos colCampos;          // list columns, in ORDEN order, keyed by name
  ColeccionCombos colCombos;          // filter combos, in ORDEN order, keyed by name
  ColeccionDeclaraciones colDeclaraciones;  // the last list read, in query order
  ColeccionCampos colOrden;           // the sort order: columns of colCampos, first key first

  // The windows and services the host uses.
  F_IMPRESORA& frmImpresora();
  F_AVANCE& frmAvance();
  F_AVISOFORMAPAGO& frmAvisoCartaPago();
  F_CAMBIARFP& frmCambiarFP();
  F_SELECCION* frmSeleccion() const { return seleccion_; }  // while the selection window is open
  clsGesMSG& objGestorMensajes();
  clsArbolErrores& objArbolErrores();

  // Saves the personal settings (only after a complete configuration load) and releases
  // everything; a second call saves nothing. Called from inside a run, it also makes the open
  // selection window close once that run has ended.
  void Cerrar();
  bool booCargarConfiguracion(const std::string& p_strBDL);
  // The statement that lists the declarations; "" when it cannot be made (a filter that has no
  // literal), after a box.
  std::string strSQL_SELECT();
  void CargarConfiguracionPersonal();
  void GuardarConfiguracionPersonal();
  // Refills colDeclaraciones; after a failure (shown to the user) the list is empty.
  bool booCargarDeclaraciones();
  // Opens the selection window and returns when it has closed; the wait runs window events
  // without spinning.
  bool booMostrarPantallaSeleccion();
  std::string strListaOrdenacion() const;
  bool booComprobarCampoComun(const std::string& p_strCampo, const ColeccionDeclaraciones& p_colDeclaraciones);

  // --- services to the host during a run ---
  void MostrarFormularioAvance();
  void MostrarFormularioImpresion();
  // Starts the command line (program and arguments split by the Windows rules, no shell) and
  // waits for its end, keeping the windows painted meanwhile; True when it started.
  bool booLlamarModuloImpresion(const std::string& p_strComando);
  // The same with the program and its arguments apart; the exit status, when asked for, is the
  // program's, or 128 + the signal that ended it.
  bool booLlamarModuloImpresion(const std::string& p_strPrograma, const std::vector<std::string>& p_colArgumentos,
                                int* p_intCodigoSalida = nullptr);
  // Shows the text file in the viewer, modally; a file that cannot be read is reported.
  void booMostrarFichero(const std::string& p_strFichero);
  // Brings the open selection window to the front; nothing when none is open.
  void booActivarFormularioSeleccion();
  void ActivarFormularioSeleccion();
  // The online filing prompt, with this manager's language, texts and settings file.
  bool booMostrarConexionKolmeNet();
  // The path of the Internet submission file: "<year><periodicity><period>i<NIF, 8>.<model>" for
  // one declaration, "<year><periodicity><period>cE<nnnnnn>.<model>" with the first free counter
  // (1 to 4999) otherwise. Empty, after a box saying why, when the year is outside 0..9999 or no
  // counter is free.
  std::string strNombreFicheroInternet(std::int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                       std::int16_t p_intNumeroPeriodo, std::int32_t p_lngNumDeclaraciones,
                                       const std::string& p_strNif, const std::string& p_strModelo,
                                       const std::string& p_strRuta);

  // --- payment form (no caller in the program) ---
  // Hides the caller's window while the manager's notice is shown modally.
  void MostrarFormularioAvisoCartaPago(relva::forms::Form* p_Formulario);
  void MostrarFormularioCambiarFP();
  // The run's summary: how many returns go by direct debit and by payment letter, with OK and
  // Cancel (p_booCancelado); nothing is shown when both are 0.
  void MostrarMensajeDomiciliacionCartaPago(std::int16_t p_intDomi, std::int16_t p_intCP, bool& p_booCancelado,
                                            relva::forms::Form* p_Formulario);
  void MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje);

  // True after a complete booCargarConfiguracion, until Cerrar.
  bool booConfigurado() const { return configurado_; }
  bool booCerrado() const { return cerrado_; }

 private:
  bool booCargarCampos(relva::db::Database& p_Dtb);
  bool booCargarCombos(relva::db::Database& p_Dtb);
  void CargarOrdenacionInicial();
  std::string strListaCampos(const ColeccionCampos& p_col) const;
  bool booClausulaWhere(std::string& p_strWhere);
  std::string strSeccion() const;
  std::string strSeccionCampo(std::size_t n) const;

  std::unique_ptr<relva::db::Database> dtbW_;
  std::unique_ptr<F_IMPRESORA> frmImpresora_;
  std::unique_ptr<F_AVANCE> frmAvance_;
  std::unique_ptr<F_AVISOFORMAPAGO> frmAvisoCartaPago_;
  std::unique_ptr<F_CAMBIARFP> frmCambiarFP_;
  std::unique_ptr<clsGesMSG> objGestorMensajes_;
  std::unique_ptr<clsArbolErrores> objArbolErrores_;
  F_SELECCION* seleccion_ = nullptr;
  std::string strMensajePregunta_, strMensajeCheck_, strMensajeAviso_;
  bool configurado_ = false;
  bool cerrado_ = false;
  bool camposRetenidos_ = true;
};

}  // namespace kelt_filing
