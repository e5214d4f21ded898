#include "kelt_filing/cls_ges_presentacion.h"

#include <fstream>

#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/f_avance.h"
#include "kelt_filing/f_forma_pago.h"
#include "kelt_filing/f_impresora.h"
#include "kelt_filing/f_kolmenet.h"
#include "kelt_filing/f_mostrar.h"
#include "kelt_filing/f_seleccion.h"
#include "kelt_filing/xgl_fini.h"
#include "kelt_filing/xgl_for.h"
#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/folders.h"
#include "relva/system/process.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

namespace rf = relva::forms;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {

const int kAncla = 0;

void Caja(const std::string& texto, const std::string& titulo) { rf::MsgBox(texto, rf::vbInformation, titulo); }

// A count read from the settings: its leading number, within what a loop may run.
long Cuenta(const std::string& texto) {
  double v = relva::sys::Val(texto);
  if (!(v > 0)) return 0;
  return v > 1e6 ? 1000000L : static_cast<long>(v);
}

}  // namespace

IPresentacionHost::~IPresentacionHost() = default;
std::optional<bool> IPresentacionHost::booModificarFormaPago(clsGesPresentacion&, FilaDeclaracion&) {
  return std::nullopt;
}
IGrabDatosBanco::~IGrabDatosBanco() = default;

clsGesPresentacion::clsGesPresentacion()
    : strFicConfiguracion(relva::sys::ModuleFolder(&kAncla) + relva::sys::ModuleName(&kAncla) + ".INI") {}

clsGesPresentacion::~clsGesPresentacion() { Cerrar(); }

// The windows and tables exist from the manager's creation on; after Cerrar a new, empty one
// stands in, so that a window still open never reaches a released object.
F_IMPRESORA& clsGesPresentacion::frmImpresora() {
  if (!frmImpresora_) frmImpresora_ = std::make_unique<F_IMPRESORA>();
  return *frmImpresora_;
}
F_AVANCE& clsGesPresentacion::frmAvance() {
  if (!frmAvance_) frmAvance_ = std::make_unique<F_AVANCE>();
  return *frmAvance_;
}
F_AVISOFORMAPAGO& clsGesPresentacion::frmAvisoCartaPago() {
  if (!frmAvisoCartaPago_) frmAvisoCartaPago_ = std::make_unique<F_AVISOFORMAPAGO>();
  return *frmAvisoCartaPago_;
}
F_CAMBIARFP& clsGesPresentacion::frmCambiarFP() {
  if (!frmCambiarFP_) frmCambiarFP_ = std::make_unique<F_CAMBIARFP>();
  return *frmCambiarFP_;
}
clsGesMSG& clsGesPresentacion::objGestorMensajes() {
  if (!objGestorMensajes_) objGestorMensajes_ = std::make_unique<clsGesMSG>();
  return *objGestorMensajes_;
}
clsArbolErrores& clsGesPresentacion::objArbolErrores() {
  if (!objArbolErrores_) {
    objArbolErrores_ = std::make_unique<clsArbolErrores>();
    objArbolErrores_->strModelo(strModelo);
  }
  return *objArbolErrores_;
}

// ------------------------------------------------------------------ configuration

bool clsGesPresentacion::booCargarConfiguracion(const std::string& p_strBDL) {
  static const char* kTitulo = "Cargar Configuracion Gestor de Presentacion";
  rf::Hourglass reloj;
  bool fallo = false;
  configurado_ = false;
  {
    relva::db::Database definiciones;
    if (!definiciones.open(p_strBDL, false, true)) {
      Caja(definiciones.lastError().description, kTitulo);
      fallo = true;
    }
    if (!fallo) {
      clsGesMSG& m = objGestorMensajes();
      m.strIdioma(strIdioma);
      m.strTabla(strNombre + "_MENSAJES");
      m.strCampoCas("DES_CAS");
      m.strCampoEus("DES_EUS");
      if (!m.booCargar(definiciones)) fallo = true;
    }
    if (!fallo && !booCargarCampos(definiciones)) fallo = true;
    if (!fallo && !booCargarCombos(definiciones)) fallo = true;
    if (!fallo) objArbolErrores().strModelo(strModelo);
    if (!fallo) {
      CargarOrdenacionInicial();
      CargarConfiguracionPersonal();
    }
  }  // the definitions database is closed here, whatever happened
  dtbW_ = std::make_unique<relva::db::Database>();
  if (!dtbW_->open(strBD, booExclusivo, false)) {
    Caja(dtbW_->lastError().description, kTitulo);
    dtbW_.reset();
    fallo = true;
  }
  for (auto& c : colCombos) c->CargarValores();
  clsGesMSG& m = objGestorMensajes();
  strMensajePregunta_ = m.strMensaje("M_KOLMENET_PREGUNTA");
  strMensajeCheck_ = m.strMensaje("M_KOLMENET_CHECK");
  strMensajeAviso_ = m.strMensaje("M_KOLMENET_AVISO");
  configurado_ = !fallo;
  return !fallo;
}

bool clsGesPresentacion::booCargarCampos(relva::db::Database& p_Dtb) {
  ColeccionFilas filas;
  // The table's name comes from the manager's own name, never from a user.
  if (!booBAS_CargarColeccion(p_Dtb, filas, "SELECT * FROM " + strNombre + "_CAMPOS ORDER BY ORDEN", 0)) return false;
  bool ok = true;
  for (const FilaBAS& f : filas) {
    auto c = std::make_shared<clsCampoConsulta>();
    c->objGesPresentacion = this;
    if (!c->booCargar(f)) {
      ok = false;
      continue;
    }
    std::string clave = c->strNombre;
    if (!colCampos.Add(std::move(c), clave)) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Cargar Campos");
      ok = false;
    }
  }
  return ok;
}

bool clsGesPresentacion::booCargarCombos(relva::db::Database& p_Dtb) {
  ColeccionFilas filas;
  if (!booBAS_CargarColeccion(p_Dtb, filas, "SELECT * FROM " + strNombre + "_COMBOS ORDER BY ORDEN", 0)) return false;
  bool ok = true;
  for (const FilaBAS& f : filas) {
    auto c = std::make_shared<clsComboConsulta>();
    c->objGesPresentacion = this;
    if (!c->booCargar(f)) {
      ok = false;
      continue;
    }
    std::string clave = c->strNombre;
    if (!colCombos.Add(std::move(c), clave)) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), "Cargar Combos");
      ok = false;
    }
  }
  return ok;
}

void clsGesPresentacion::CargarOrdenacionInicial() {
  colOrden.Clear();
  const long n = static_cast<long>(colCampos.Count());
  for (long orden = 1; orden <= n; ++orden) {
    for (const auto& c : colCampos) {
      if (c->intOrdenInicial != orden) continue;
      colOrden.Add(c, c->strNombre);
      break;
    }
  }
}

std::string clsGesPresentacion::strSeccion() const { return "Gestion de Presentaciones - " + strNombre; }
std::string clsGesPresentacion::strSeccionCampo(std::size_t n) const {
  return strNombre + " - Campo " + std::to_string(n);
}

void clsGesPresentacion::CargarConfiguracionPersonal() {
  static const char* kTitulo = "Cargar Configuracion Personal";
  const std::string s = strSeccion();
  long k = Cuenta(strLeerINI(strFicConfiguracion, s, "Numero Campos Ordenacion", "0"));
  if (k > 0) {
    colOrden.Clear();
    for (long n = 1; n <= k; ++n) {
      std::string nombre = strLeerINI(strFicConfiguracion, s, "Campo Ordenacion " + std::to_string(n), "");
      const std::shared_ptr<clsCampoConsulta>* c = colCampos.Item(nombre);
      if (!c) {
        Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), kTitulo);
        return;
      }
      if (!colOrden.Add(*c, (*c)->strNombre)) {
        Caja(relva::sys::ErrorDescription(relva::sys::err::kDuplicateCollectionKey), kTitulo);
        return;
      }
    }
  }
  long m = Cuenta(strLeerINI(strFicConfiguracion, s, "Numero Campos", "0"));
  for (long n = 1; n <= m; ++n) {
    const std::string sc = strSeccionCampo(static_cast<std::size_t>(n));
    std::string nombre = strLeerINI(strFicConfiguracion, sc, "Nombre", "");
    std::string valor = strLeerINI(strFicConfiguracion, sc, "Valor Seleccion", "");
    const std::shared_ptr<clsCampoConsulta>* c = colCampos.Item(nombre);
    if (!c) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), kTitulo);
      return;
    }
    (*c)->strValorSeleccion = valor;
  }
}

void clsGesPresentacion::GuardarConfiguracionPersonal() {
  const std::string s = strSeccion();
  GrabarINI(strFicConfiguracion, s, "Numero Campos", std::to_string(colCampos.Count()));
  std::size_t n = 0;
  for (const auto& c : colCampos) {
    const std::string sc = strSeccionCampo(++n);
    GrabarINI(strFicConfiguracion, sc, "Nombre", c->strNombre);
    GrabarINI(strFicConfiguracion, sc, "Valor Seleccion", c->strValorSeleccion);
  }
  GrabarINI(strFicConfiguracion, s, "Numero Campos Ordenacion", std::to_string(colOrden.Count()));
  n = 0;
  for (const auto& c : colOrden) GrabarINI(strFicConfiguracion, s, "Campo Ordenacion " + std::to_string(++n), c->strNombre);
}

// ------------------------------------------------------------------ the list

std::string clsGesPresentacion::strListaCampos(const ColeccionCampos& p_col) const {
  std::string r;
  for (const auto& c : p_col) {
    if (!r.empty()) r += ",";
    r += c->strCampoTabla();
  }
  return r;
}

bool clsGesPresentacion::booClausulaWhere(std::string& p_strWhere) {
  p_strWhere.clear();
  std::string condiciones;
  for (const auto& c : colCampos) {
    std::string literal = c->strValorSQL();
    if (literal == "NULL") continue;
    if (literal.empty()) {
      // A filter that cannot be written is never dropped: the list would show what the combos
      // say it does not.
      Caja(strIdioma == "E" ? "'" + c->strDescripcion + "' zutabearen iragazkia ezin da erabili kontsultan."
                            : "El filtro de la columna '" + c->strDescripcion + "' no se puede usar en la consulta.",
           "Clausula Where");
      return false;
    }
    if (!condiciones.empty()) condiciones += " AND ";
    condiciones += c->strCampoTabla() + "=" + literal;
  }
  if (!condiciones.empty()) p_strWhere = " WHERE " + condiciones;
  return true;
}

std::string clsGesPresentacion::strSQL_SELECT() {
  std::string where;
  if (!booClausulaWhere(where)) return {};
  std::string sql = "SELECT " + strListaCampos(colCampos) + " FROM " + strConsulta + where;
  if (!colOrden.Empty()) sql += " ORDER BY " + strListaCampos(colOrden);
  return sql;
}

bool clsGesPresentacion::booCargarDeclaraciones() {
  colDeclaraciones.Clear();
  std::string sql = strSQL_SELECT();
  if (sql.empty()) return false;
  if (!dtbW_) {
    Caja(relva::sys::ErrorDescription(91), "Cargar Declaraciones");
    return false;
  }
  ColeccionFilas filas;
  if (!booBAS_CargarColeccion(*dtbW_, filas, sql, 0)) return false;  // shown; the list stays empty
  std::vector<std::string> importes;
  for (const auto& c : colCampos)
    if (c->strFormateo == "IMPORTE") importes.push_back(c->strCampoTabla());
  for (FilaBAS& f : filas) {
    for (const std::string& campo : importes)
      if (std::string* v = f.Item(campo)) *v = strCurrencyBAS_PAN(*v, "E");
    colDeclaraciones.Add(std::make_shared<FilaBAS>(std::move(f)));
  }
  return true;
}

bool clsGesPresentacion::booMostrarPantallaSeleccion() {
  auto ventana = std::make_unique<F_SELECCION>();
  ventana->objGesPresentacion = this;
  seleccion_ = ventana.get();
  ventana->Show();
  bool mostrada = ventana->Formulario() && ventana->Formulario()->Loaded();
  if (!mostrada) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "Mostrar Pantalla Seleccion");
  } else {
    // Runs window events until the window has unloaded; it sleeps between events.
    ventana->booActivo.WaitWhile(true);
  }
  seleccion_ = nullptr;
  ventana.reset();
  return mostrada;
}

std::string clsGesPresentacion::strListaOrdenacion() const {
  std::string r;
  for (const auto& c : colOrden) {
    if (!r.empty()) r += ", ";
    r += c->strDescripcion;
  }
  return r;
}

bool clsGesPresentacion::booComprobarCampoComun(const std::string& p_strCampo,
                                                const ColeccionDeclaraciones& p_colDeclaraciones) {
  if (p_colDeclaraciones.Count() < 2) return true;
  std::string primero;
  bool hayPrimero = false;
  for (const FilaDeclaracion& f : p_colDeclaraciones) {
    const std::string* v = f ? f->Item(p_strCampo) : nullptr;
    if (!v) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), "");
      return false;
    }
    std::string t = UCase(Trim(*v));
    if (!hayPrimero) {
      primero = t;
      hayPrimero = true;
    } else if (t != primero) {
      return false;
    }
  }
  return true;
}

// ------------------------------------------------------------------ services of a run

void clsGesPresentacion::MostrarFormularioAvance() {
  F_AVANCE& a = frmAvance();
  a.strTitulo(objGestorMensajes().strMensaje("M_TRANSMISION"));
  a.strCancelar(objGestorMensajes().strMensaje("M_CANCELAR"));
  a.Show();
}

void clsGesPresentacion::MostrarFormularioImpresion() { frmImpresora().Show(); }

bool clsGesPresentacion::booLlamarModuloImpresion(const std::string& p_strComando) {
  std::vector<std::string> partes = relva::sys::SplitCommandLine(Trim(p_strComando));
  if (partes.empty()) return true;
  std::string programa = partes.front();
  partes.erase(partes.begin());
  return booLlamarModuloImpresion(programa, partes);
}

bool clsGesPresentacion::booLlamarModuloImpresion(const std::string& p_strPrograma,
                                                  const std::vector<std::string>& p_colArgumentos,
                                                  int* p_intCodigoSalida) {
  if (Trim(p_strPrograma).empty()) return true;
  // The windows are repainted while the print module runs; the selection window has every
  // control disabled meanwhile and refuses to close.
  relva::sys::Result r =
      relva::sys::RunAndWaitWhile(Trim(p_strPrograma), p_colArgumentos, [] { rf::DoEvents(); }, p_intCodigoSalida, 50);
  if (r) return true;
  Caja(r.description, "booLanzarProceso");
  return false;
}

void clsGesPresentacion::booMostrarFichero(const std::string& p_strFichero) {
  std::ifstream prueba(p_strFichero, std::ios::binary);
  if (!prueba) {
    Caja(relva::sys::ErrorDescription(relva::sys::err::kFileNotFound, p_strFichero), "Mostrar Fichero");
    return;
  }
  prueba.close();
  F_MOSTRAR visor;
  visor.strTitulo = strCaption;
  visor.strFichero = p_strFichero;
  visor.EstiloTexto();
  visor.Show();
}

void clsGesPresentacion::booActivarFormularioSeleccion() {
  if (seleccion_) seleccion_->Show();
}

void clsGesPresentacion::ActivarFormularioSeleccion() { booActivarFormularioSeleccion(); }

bool clsGesPresentacion::booMostrarConexionKolmeNet() {
  F_KOLMENET prompt;
  return prompt.booConectarKolmenet(strIdioma, strMensajePregunta_, strMensajeCheck_, strMensajeAviso_,
                                    strFicConfiguracion);
}

// ------------------------------------------------------------------ payment form

void clsGesPresentacion::MostrarFormularioAvisoCartaPago(rf::Form* p_Formulario) {
  if (p_Formulario) p_Formulario->Hide();
  frmAvisoCartaPago().Show();
  if (p_Formulario) p_Formulario->Show();
}

void clsGesPresentacion::MostrarFormularioCambiarFP() { frmCambiarFP().Show(); }

void clsGesPresentacion::MostrarMensajeDomiciliacionCartaPago(std::int16_t p_intDomi, std::int16_t p_intCP,
                                                              bool& p_booCancelado, rf::Form* p_Formulario) {
  if (p_Formulario) p_Formulario->Hide();
  p_booCancelado = false;
  std::string texto;
  clsGesMSG& m = objGestorMensajes();
  std::string titulo = m.strMensaje("M_MENTITULO");
  if (p_intDomi > 0) texto = m.strMensaje("M_MENSAJE1") + std::to_string(p_intDomi) + "\r\n";
  if (p_intCP > 0) texto += m.strMensaje("M_MENSAJE2") + std::to_string(p_intCP);
  if (p_intDomi != 0 || p_intCP != 0)
    if (rf::MsgBox(texto, rf::vbInformation | rf::vbOKCancel, titulo) == rf::vbCancel) p_booCancelado = true;
  if (p_Formulario) p_Formulario->Show();
}

void clsGesPresentacion::MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje) {
  clsGesMSG& m = objGestorMensajes();
  std::string titulo = m.strMensaje("M_MENTITULO2");
  rf::MsgBox(Trim(m.strMensaje(p_strMensaje)), rf::vbInformation, titulo);
}

// ------------------------------------------------------------------ closing

void clsGesPresentacion::Cerrar() {
  // The settings are written once, and only over a complete load: a partial one would overwrite
  // the user's saved filters and sort order.
  if (camposRetenidos_ && configurado_) GuardarConfiguracionPersonal();
  camposRetenidos_ = false;
  configurado_ = false;
  cerrado_ = true;
  colCombos.Clear();
  colOrden.Clear();
  colCampos.Clear();
  colDeclaraciones.Clear();
  objPresentacion.reset();
  objGrabDatosBanco.reset();
  frmImpresora_.reset();
  frmAvance_.reset();
  frmAvisoCartaPago_.reset();
  frmCambiarFP_.reset();
  objGestorMensajes_.reset();
  objArbolErrores_.reset();
  // A selection window still open (the host closed the manager from inside a run) closes once
  // the run has returned; the manager's wait then ends and releases it.
  if (seleccion_) seleccion_->CerrarAlTerminar();
  dtbW_.reset();
}

}  // namespace kelt_filing
