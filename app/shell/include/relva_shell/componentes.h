#pragma once

// What the main window's commands start, as the later parts of the program supply it.
//
// The shell runs every command of the main window as its own algorithm: the presenter check,
// exclusive access to the shared data and the return to shared access on every path, closing
// and reopening the write database around a backup or restore, the waits for the windows that
// are not modal, and the messages. What a command starts (the declarant list, the backup
// manager, the import wizard, ...) comes from another part of the program through the
// interfaces below, which carry the members the shell sets and calls, by the names the shell
// uses for them.
//
// A part plugs in with a registration function that fills its entry of the components, named
// in its CMakeLists.txt; the program (app/CMakeLists.txt) calls every such function before the
// start-up:
//
//   // app/records/src/registro.cpp
//   #include "relva_shell/componentes.h"
//   void relva_registrar_records(relva::Componentes& c) {
//     c.registros = std::make_shared<MisRegistros>();
//   }
//
//   # app/records/CMakeLists.txt
//   set_property(GLOBAL APPEND PROPERTY RELVA_APP_REGISTROS relva_registrar_records)
//
// The main window enables a menu entry only when what it starts is registered: an entry whose
// part has not landed stays disabled and does nothing. Tests fill ComponentesPrograma() with
// stand-ins directly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kelt_objects/tipos.h"
#include "relva/forms/form.h"
#include "relva/forms/wait.h"
#include "relva/system/collection.h"

namespace relva {

using kelt_objects::colObjetos;
using kelt_objects::ValoresObjeto;

// Return records and their windows. One object serves the whole run.
class IRegistros {
 public:
  virtual ~IRegistros();
  // The stored presenter into Datos, keyed "PRESENTADOR" (clsPresentador.booBAS_MEM).
  virtual bool booPresentadorBAS_MEM(colObjetos& Datos) = 0;
  // The presenter window F_PRESENTADOR in that language, with Datos("PRESENTADOR"), shown
  // modally; it stores the presenter itself when accepted.
  virtual void MostrarVentanaPresentador(const std::string& strIdioma, colObjetos& Datos) = 0;
  // A new, empty declarant record (clsDeclarante.booNUEVO).
  virtual bool booDeclaranteNUEVO(ValoresObjeto& Datos) = 0;
  // The declarant list F_DECLARANTE_LISTA, filled and not yet shown: Datos holds "DECLARANTE";
  // with booSeleccionar it opens on the row whose C010_NIF is strNif. The main window shows it
  // as its child and keeps it until it unloads.
  virtual std::unique_ptr<relva::forms::Form> CrearListaDeclarantes(colObjetos Datos, const std::string& strIdioma,
                                                                   const std::string& strNif,
                                                                   bool booSeleccionar) = 0;
  // The recipient list F_PERCEPTOR_LISTA of Datos("DECLARANTE"), with Datos("PERCEPTOR").
  virtual std::unique_ptr<relva::forms::Form> CrearListaPerceptores(colObjetos Datos,
                                                                   const std::string& strIdioma) = 0;
};

// The query window F_CONSULTA_PER; the members are set before it is shown.
class IVentanaConsulta {
 public:
  virtual ~IVentanaConsulta();
  std::string strIdioma = "C";
  bool booDesarrollo = true;
  std::string strBDLectura;
  std::string strBDEscritura;
  virtual relva::forms::Form& Ventana() = 0;
  // True from its load until its unload.
  virtual relva::forms::Flag& booActivo() = 0;
};

// The backup manager clsGestorCopiaSeguridad.
class IGestorCopiaSeguridad {
 public:
  virtual ~IGestorCopiaSeguridad();
  std::string strIdioma = "C";
  std::string strClave;
  std::string strModelo;
  std::int16_t intEjercicio = 0;
  std::string strCarpetaTrabajo;
  std::string strCarpetaSeleccionArchivos;
  std::string strBDLectura;
  std::string strFIni;
  // The write database's file name in the work folder.
  std::string strBDEscritura;
  relva::sys::Collection<std::string> colConsultas;
  // objConversorBD.booAgregarTabla
  virtual bool booAgregarTablaConversor(const std::string& p_strTabla, bool p_booTraspasarDatos) = 0;
  virtual bool booAgregarFichero(std::string& p_strSubRuta, std::string& p_strArchivo) = 0;
  virtual bool booSalvar(std::string& p_strFichero, bool& p_booCancelado) = 0;
  virtual bool booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor) = 0;
  // The restore's own test of a work database: true when it can be read; otherwise why not.
  virtual bool booBDLegible(const std::string& p_strBD, std::string& p_strMotivo) = 0;
};

// Sets what a restore of the write database needs (the key, the work folder, the contents
// report and the tables the converter takes), as the main window's restore and the start-up's
// give it.
void PrepararRestauracion(IGestorCopiaSeguridad& p_Gestor, const std::string& p_strIdioma);

// The import wizard manager clsGesImportacion with its host clsImportador:
// strIdioma goes to both.
class IImportacion {
 public:
  virtual ~IImportacion();
  std::string strIdioma = "C";
  std::string StrFicheroINI;
  std::string strModelo;
  virtual bool booInicializar(const std::string& p_strBDL) = 0;
  virtual bool booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD,
                                  const std::string& p_strNombre) = 0;
  virtual bool booAgregarFormato(const std::string& p_strNombre, const std::string& p_strFichero,
                                 const std::string& p_strDescripcion, bool p_booEditable,
                                 const std::string& p_strAvisoFormato) = 0;
  // Shows the wizard and returns when it closes, running window events meanwhile.
  virtual void MostrarVentana() = 0;
};

// The submission-file viewer clsVisor.
class IVisor {
 public:
  virtual ~IVisor();
  std::string strFicheroConfiguracion;
  std::string strIdioma = "C";
  std::string strBDL;
  std::string strFicFormatoEntrada;
  std::string strMascaraFicDisquete;
  std::string strMascaraFicInternet;
  virtual bool booInicializar() = 0;
  // Shows the viewer and returns when it closes, running window events meanwhile.
  virtual void Mostrar() = 0;
};

// The presentation manager clsGesPresentacion with its host ClsPresentacion:
// strIdioma goes to both.
class IPresentacion {
 public:
  virtual ~IPresentacion();
  std::string strIdioma = "C";
  std::string strModelo;
  std::string strBD;
  std::string strCaption;
  std::string strConsulta;
  std::string strFicConfiguracion;
  bool booExclusivo = false;
  virtual bool booCargarConfiguracion(const std::string& p_strBDL) = 0;
  virtual bool booMostrarPantallaSeleccion() = 0;
  virtual void Cerrar() = 0;
};

// The attached documents of the document library.
enum class TipoDocumento { Requerimiento, Recurso, Rectificacion };
class IDocumento {
 public:
  virtual ~IDocumento();
  std::string strOrgano;
  relva::sys::Collection<std::string> colConceptos;
  // MostrarRequerimiento, MostrarRecurso or MostrarRectificacion: opens the document's window
  // modally and returns when it closes.
  virtual void Mostrar(std::string& p_strIdioma, std::string& p_strModelo, bool& p_booPruebas) = 0;
  // The interested person's data, which the declarant list hands over before Mostrar (with
  // p_booRepre False: the person's own; True: the representative's). A document that takes none
  // keeps these.
  virtual void AsignarNIF(const std::string&, bool /*p_booRepre*/ = false) {}
  virtual void AsignarNombre(const std::string&, bool = false) {}
  virtual void AsignarDomicilio(const std::string&, bool = false) {}
  virtual void AsignarNumero(const std::string&, bool = false) {}
  virtual void AsignarPiso(const std::string&, bool = false) {}
  virtual void AsignarEscalera(const std::string&, bool = false) {}
  virtual void AsignarPuerta(const std::string&, bool = false) {}
  virtual void AsignarCPO(const std::string&, bool = false) {}
  virtual void AsignarMunicipio(const std::string&, bool = false) {}
  virtual void AsignarProvincia(const std::string&, bool = false) {}
};

struct Componentes {
  std::shared_ptr<IRegistros> registros;
  std::function<std::unique_ptr<IVentanaConsulta>()> consulta;
  std::function<std::unique_ptr<IGestorCopiaSeguridad>()> copiaSeguridad;
  std::function<std::unique_ptr<IImportacion>()> importacion;
  std::function<std::unique_ptr<IVisor>()> visor;
  std::function<std::unique_ptr<IPresentacion>()> presentacion;
  std::function<std::unique_ptr<IDocumento>(TipoDocumento)> documento;
};

// The program's one set of components.
Componentes& ComponentesPrograma();

}  // namespace relva
