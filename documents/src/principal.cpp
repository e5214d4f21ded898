/*
 * Owns the engines the program shares (database, messages, screens, objects, connections,
 * printing) and the helpers built on them. booInicializar creates the engines in order of
 * dependence and Finalizar releases them; in between, code reaches them through getters that
 * return null or raise an error. Errors travel as exceptions from Lanzar up to the nearest
 * Atrapar, which shows them, or Ignorar, which drops them. clsGrabacion wraps a database
 * transaction, holding back message boxes and undo actions until its outcome is known.
 */
#include "dovanic/principal.h"

#include <exception>
#include <utility>

#include "dovanic/f_impresora.h"
#include "dovanic/familia.h"
#include "dovanic/texto.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_messages/gestor_mensajes.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/database/database.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace dovanic {

namespace sys = relva::sys;
namespace forms = relva::forms;
using kelt_objects::Filas;
using kelt_objects::ListaSentencias;
using kelt_objects::ParametroSQL;
using kelt_objects::SentenciaSQL;

namespace {

// Sole owner of the engines; a null pointer means not started. The database comes first, so at
// program exit it is destroyed last, after the engines loaded from it.
struct Motores {
  std::unique_ptr<dovanic_storage::clsInterfazAlmacDAO36> bd;
  std::unique_ptr<kelt_messages::clsGestorMensajes> mensajes;
  std::unique_ptr<kelt_screens::clsGestorPantallas> pantallas;
  std::unique_ptr<kelt_objects::clsgestorObjetos> objetos;
  std::unique_ptr<kelt_sql::clsGestorConexSQL> conexiones;
  std::unique_ptr<kestro_layout::ClsProcesadorImpresion> impresion;
};

// A local static is built on first use, so the order in which source files are initialised does
// not matter.
Motores& M() {
  static Motores m;
  return m;
}

// Empty means that no folder was set.
std::string& CarpetaFijada() {
  static std::string c;
  return c;
}

// Turns a null engine into error 91 with the engine's name, so callers of the reference getters
// need no check of their own.
template <class T>
T& Motor(const std::unique_ptr<T>& m, const char* nombre) {
  if (!m) Lanzar(91, nombre);
  return *m;
}

void Informar(const std::string& texto, const std::string& titulo) { forms::MsgBox(texto, forms::vbInformation, titulo); }

// Throws the error again so that the catch clauses can sort it by type. Something thrown that is
// neither a Fallo nor a std::exception gets the text of error 51.
std::string Descripcion(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const Fallo& f) {
    return f.descripcion;
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return sys::ErrorDescription(51);
  }
}

const char* const kConversiones = "Funciones generales de conversión de formatos";

}  // namespace

// ------------------------------------------------------------------------ engines

dovanic_storage::clsInterfazAlmacDAO36* objBDDocumentos() { return M().bd.get(); }
// Pointer getters are for code that can do without an engine: they give null while it does not
// exist. The reference getters below raise an error instead.
kelt_messages::clsGestorMensajes* objGestorMensajes() { return M().mensajes.get(); }
kelt_screens::clsGestorPantallas* objGestorPantallas() { return M().pantallas.get(); }
kelt_objects::clsgestorObjetos* objGestorObjetos() { return M().objetos.get(); }
kelt_sql::clsGestorConexSQL* objGestorConexSQL() { return M().conexiones.get(); }
kestro_layout::ClsProcesadorImpresion* objProcesadorImpresion() { return M().impresion.get(); }

dovanic_storage::clsInterfazAlmacDAO36& BD() { return Motor(M().bd, "objBDDocumentos"); }
kelt_messages::clsGestorMensajes& Mensajes() { return Motor(M().mensajes, "objGestorMensajes"); }
kelt_screens::clsGestorPantallas& Pantallas() { return Motor(M().pantallas, "objGestorPantallas"); }
kelt_objects::clsgestorObjetos& Objetos() { return Motor(M().objetos, "objGestorObjetos"); }
kelt_sql::clsGestorConexSQL& Conexiones() { return Motor(M().conexiones, "objGestorConexSQL"); }
kestro_layout::ClsProcesadorImpresion& Impresion() { return Motor(M().impresion, "objProcesadorImpresion"); }

// A folder that was set wins. Otherwise the address of this very function tells ModuleFolder which
// module's folder is wanted.
std::string strCarpetaBiblioteca() {
  if (!CarpetaFijada().empty()) return CarpetaFijada();
  return sys::ModuleFolder(reinterpret_cast<const void*>(&strCarpetaBiblioteca));
}

// The closing slash is added here because the path functions append their names directly.
void EstablecerCarpetaBiblioteca(const std::string& p_strCarpeta) { CarpetaFijada() = sys::WithSlash(p_strCarpeta); }

std::string strRutaBaseDatos() { return strCarpetaBiblioteca() + "_DA/DA.MDB"; }
std::string strRutaDefinicionImpresion() { return strCarpetaBiblioteca() + "_DA/_PRN/DEF_IMP_DA.TXT"; }
std::string strRutaImagenes() { return strCarpetaBiblioteca() + "_DA/_WMF"; }
std::string strRutaBorrador() { return strCarpetaBiblioteca() + "_DA/_WMF/BOR.BMP"; }

// Releases what an earlier start left before starting again. The database has to come first, since
// screens, objects and connections load from it.
bool booInicializar(bool p_booPruebas) {
  const std::string titulo = "Inicializar";
  Finalizar();
  Motores& m = M();
  const std::string bd = strRutaBaseDatos();
  // Each step runs only while the ones before it succeeded; an error inside one is its failure.
  auto paso = [&](const std::function<bool()>& hacer) {
    bool ok = false;
    // A step fails by returning false or by throwing; only a throw shows a message here.
    if (!Atrapar(titulo, [&] { ok = hacer(); })) return false;
    return ok;
  };
  bool ok = paso([&] {
    m.bd = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
    return m.bd->booConectar(bd, false, false);
  });
  ok = ok && paso([&] {
    m.mensajes = std::make_unique<kelt_messages::clsGestorMensajes>();
    return m.mensajes->booInicializar(bd, "CON", "CON");
  });
  ok = ok && paso([&] {
    m.pantallas = std::make_unique<kelt_screens::clsGestorPantallas>();
    return m.pantallas->booCargarGestorPantallas(*m.bd);
  });
  ok = ok && paso([&] {
    m.objetos = std::make_unique<kelt_objects::clsgestorObjetos>();
    return m.objetos->booCargarGestorObjetos(*m.bd);
  });
  ok = ok && paso([&] {
    m.conexiones = std::make_unique<kelt_sql::clsGestorConexSQL>();
    return m.conexiones->booCargarConexiones(*m.bd);
  });
  ok = ok && paso([&] {
    m.impresion = std::make_unique<kestro_layout::ClsProcesadorImpresion>();
    if (!m.impresion->booCargar(strRutaDefinicionImpresion())) return false;
    // Has its own Atrapar, so trouble with the draft image is shown but does not fail the
    // start-up.
    if (p_booPruebas) Atrapar(titulo, [&] { m.impresion->strBorradorWMF(strRutaBorrador()); });
    return true;
  });
  if (ok) Atrapar(titulo, [&] { m.impresion->strRutaArchivo(strRutaImagenes()); });
  // A start-up that failed keeps nothing open until the next document.
  if (!ok) Finalizar();
  return ok;
}

// Screens, objects and connections go before the database they were loaded from. Calling it twice
// does no harm, because resetting an empty pointer does nothing.
void Finalizar() {
  Motores& m = M();
  Ignorar([&] { m.pantallas.reset(); });
  Ignorar([&] { m.objetos.reset(); });
  Ignorar([&] { m.conexiones.reset(); });
  Ignorar([&] { m.bd.reset(); });
  Ignorar([&] { m.impresion.reset(); });
  Ignorar([&] { m.mensajes.reset(); });
}

// ------------------------------------------------------------------------ shared procedures

bool booRecuperarDatosConexion(const std::string& p_strConexion, colObjetos& p_colObjetos,
                               kelt_sql::clsGestorConexSQL& p_Conexiones, kelt_objects::clsgestorObjetos& p_Objetos,
                               dovanic_storage::clsInterfazAlmacDAO36* p_BD) {
  bool ok = false;
  Atrapar("Recuperar datos conexion", [&] {
    ListaSentencias sql;
    if (!p_Conexiones.booGenerarSELECT(p_strConexion, p_colObjetos, p_Objetos, sql)) return;
    // Items count from 1; only the first statement is run, and below only its first row is loaded.
    const SentenciaSQL* s = sql.Item(1);
    if (!s) return;
    Filas filas;
    // A null p_BD means the shared database; if that is not open, BD() raises an error that the
    // Atrapar around it shows.
    dovanic_storage::clsInterfazAlmacDAO36& bd = p_BD ? *p_BD : BD();
    if (!bd.booRecuperarDatosSQL(*s, filas, false) || filas.Count() == 0) return;
    p_Conexiones.booBAS_MEM(p_strConexion, *filas.Item(1), p_colObjetos, p_Objetos);
    ok = true;
  });
  return ok;
}

// Shows the first error of the list and gives back the field it concerns. p_booRespuesta is set to
// true on Yes and left alone otherwise, so the caller must start it at false.
void MostrarErrorValidacion(const ListaErrores& p_colErrores, const std::string& p_strObjeto,
                            const std::string& p_strIdioma, const std::string& p_strTitulo, std::string& p_strCampo,
                            bool p_booPregunta, bool& p_booRespuesta) {
  const std::string titulo = "Mostrar Error";
  const colError* error = nullptr;
  std::string texto, campo;
  Atrapar(titulo, [&] {
    error = p_colErrores.Item(1);
    if (!error) Lanzar(sys::err::kSubscript);
  });
  // An empty list has been reported by now, and p_strCampo keeps its old value.
  if (!error) return;
  auto valor = [&](const char* clave) {
    const Variant* v = error->Item(clave);
    if (!v) Lanzar(sys::err::kInvalidCall, clave);
    return *v;
  };
  Atrapar(titulo, [&] {
    Variant tip = valor("TIP"), cod = valor("COD");
    // Get gives null when the Variant holds another type, which is raised as a type mismatch.
    const std::string* grupo = tip.Get<std::string>();
    const std::int32_t* codigo = cod.Get<std::int32_t>();
    if (!grupo || !codigo) Lanzar(sys::err::kTypeMismatch);
    texto = Mensajes().strMensaje(*grupo, *codigo, p_strIdioma);
  });
  // A step of its own: if the field or its description fails, the message text found above is
  // still shown.
  Atrapar(titulo, [&] {
    Variant c = valor("CMP1");
    if (const std::string* s = c.Get<std::string>()) campo = *s;
    if (!sys::Trim(campo).empty()) texto += ":\n" + Objetos().strDescripcion(p_strObjeto, campo, p_strIdioma);
  });
  p_strCampo = campo;
  Atrapar(titulo, [&] {
    if (p_booPregunta) {
      if (forms::MsgBox(texto, forms::vbYesNo | forms::vbQuestion, p_strTitulo) == forms::vbYes) p_booRespuesta = true;
    } else {
      forms::MsgBox(texto, forms::vbOKOnly | forms::vbInformation, p_strTitulo);
    }
  });
}

// Cuts the text into lines and leaves what did not fit in p_strResto. The maximum covers lines
// already in the collection: with 2 present and a maximum of 5, at most 3 are added. For "uno dos
// tres" with width 8 and room for one line, the line is "uno dos " and the rest is "tres".
void TextoAColeccion(ListaTextos& p_colLineas, std::string_view p_strTexto, std::int16_t p_intMaximo,
                     std::int16_t p_intAncho, std::string& p_strResto) {
  Atrapar("Texto a colección", [&] {
    CortadorTexto cortador(p_strTexto);
    while (static_cast<long>(p_colLineas.Count()) < p_intMaximo && cortador.QuedaTexto())
      p_colLineas.Add(std::string(cortador.Siguiente(p_intAncho)));
    p_strResto = cortador.Resto();
  });
}

// The NIF goes as a parameter, so a quote in it cannot alter the statement. A failed query also
// gives false, so false does not prove that the person is absent.
bool booExistePersona(const std::string& p_strNIF) {
  bool existe = false;
  Atrapar("Existe persona", [&] {
    SentenciaSQL s;
    s.clase = SentenciaSQL::Select;
    s.strParametrizada = "SELECT NOMBRE FROM PERSONAS WHERE NIF = ?";
    s.parametros.push_back(ParametroSQL{ParametroSQL::Texto, p_strNIF});
    s.strSQL = s.strParametrizada;
    Filas filas;
    existe = BD().booRecuperarDatosSQL(s, filas, false) && filas.Count() > 0;
  });
  return existe;
}

bool booRecuperarDatosImpresion(const std::string& p_strIdioma, std::string& p_strLocalidad, std::string& p_strFecha,
                                std::string& p_strImpresora, std::int16_t& p_intInteresado) {
  const std::string titulo = "Recuperar Datos impresión";
  bool aceptado = false;
  F_IMPRESORA f;
  Atrapar(titulo, [&] {
    f.strIdioma = p_strIdioma;
    f.booAdministracion = false;
    // Modal, so the next line runs after the form has closed; the object itself lives on and still
    // answers strValorParametro.
    f.Show(forms::vbModal);
    aceptado = f.booAceptarPulsado;
  });
  if (!aceptado) return false;
  // Each value is a separate step: one that fails is shown and leaves its output as it was, while
  // the others are still read and the result stays true.
  Atrapar(titulo, [&] { p_strLocalidad = f.strValorParametro("LOC"); });
  Atrapar(titulo, [&] { p_strFecha = f.strValorParametro("FEC"); });
  Atrapar(titulo, [&] { p_strImpresora = f.strValorParametro("IMP"); });
  Atrapar(titulo, [&] {
    // A number that does not fit in 16 bits, such as 40000, is reported and p_intInteresado keeps
    // its value.
    std::optional<std::int16_t> n = sys::CInt(sys::Val(f.strValorParametro("INT")));
    if (!n) Lanzar(sys::err::kOverflow);
    p_intInteresado = *n;
  });
  return true;
}

// Adds only the keys that are missing, so values already given stay and later code can count on
// all twelve.
void InicializarPersona(Collection<std::string>& p_colPersona) {
  for (const char* clave : {"NIF", "NOM", "VIA", "NUM", "PISO", "CPO", "MUN", "PRO", "TEL", "EMAIL", "ESC", "PTA"})
    if (!p_colPersona.Exists(clave)) p_colPersona.Add(std::string(), clave);
}

// Also trims the caller's own string. Digits are joined wherever they stand: "Mod. 300-A" gives
// "300", and a text without digits gives an empty result.
std::string strObtenerModelo(std::string& p_strTexto) {
  std::string digitos;
  Atrapar("Obtener modelo", [&] {
    p_strTexto = sys::Trim(p_strTexto);
    for (char c : p_strTexto)
      if (c >= '0' && c <= '9') digitos += c;
  });
  return digitos;
}

std::string strDescripcionPeriodo(const std::string& p_strPeriodo, const std::string& p_strIdioma) {
  std::string nombre;
  Atrapar("Descripción período", [&] {
    // A code without a leading number names no period (the table has no period 0).
    std::string t = sys::Trim(p_strPeriodo);
    if (t.empty() || !((t[0] >= '0' && t[0] <= '9') || t[0] == '+' || t[0] == '-' || t[0] == '.')) return;
    // Val reads the leading number, so "3T" looks up ORDEN 3.
    std::optional<std::int32_t> orden = sys::CLng(sys::Val(t));
    if (!orden) Lanzar(sys::err::kOverflow);
    // A column name cannot be a parameter, so it is picked from two constants and never taken from
    // the input.
    const char* columna = p_strIdioma == "E" ? "TXTEUS" : "TXTCAS";
    SentenciaSQL s;
    s.clase = SentenciaSQL::Select;
    s.strParametrizada = std::string("SELECT ") + columna + " FROM LISTA_PERIODOS WHERE ORDEN = ?";
    s.parametros.push_back(ParametroSQL{ParametroSQL::Numero, std::to_string(*orden)});
    s.strSQL = std::string("SELECT ") + columna + " FROM LISTA_PERIODOS WHERE ORDEN = " + std::to_string(*orden);
    Filas filas;
    if (!BD().booRecuperarDatosSQL(s, filas, false) || filas.Count() == 0) return;
    // First column of the first row; a null there leaves the name empty.
    if (const std::string* v = filas.Item(1)->Item(1)) nombre = *v;
  });
  return nombre;
}

// ------------------------------------------------------------------------ number conversions

std::int32_t lngBAS_VAL(const std::string& p_strValor) {
  std::int32_t valor = 0;
  Atrapar(std::string(kConversiones) + ":lngBAS_VAL", [&] {
    std::string t = sys::Trim(p_strValor);
    if (t.empty() || !sys::IsNumeric(t)) return;
    std::optional<std::int32_t> v = sys::CLng(t);
    if (!v) Lanzar(sys::err::kOverflow);
    valor = *v;
  });
  return valor;
}

// The result is a double, yet it passes through a 32-bit integer, so no fraction survives.
double lngPAN_VAL(const std::string& p_strValor) { return static_cast<double>(lngBAS_VAL(p_strValor)); }

// Zero is shown as empty text, so through strLongBAS_PAN "0", "" and "abc" all come out blank.
std::string strLongVAL_PAN(std::int32_t p_lngValor) { return p_lngValor == 0 ? std::string() : std::to_string(p_lngValor); }

std::string strLongBAS_PAN(const std::string& p_strValor) { return strLongVAL_PAN(lngBAS_VAL(p_strValor)); }

// ------------------------------------------------------------------------ failures and records

void Lanzar(int p_intNumero, const std::string& p_strDetalle) {
  // Always throws, so code after a call to Lanzar can rely on the condition that was tested.
  throw Fallo{sys::Result::Error(p_intNumero, p_strDetalle).description};
}

// The boundary where errors become message boxes. What the step did before it failed is not
// undone, and an Atrapar around this one sees no error, so callers that depend on the step must
// test the result.
bool Atrapar(const std::string& p_strTitulo, const std::function<void()>& p_Paso) {
  try {
    p_Paso();
    return true;
  } catch (...) {
    Informar(Descripcion(std::current_exception()), p_strTitulo);
    return false;
  }
}

void Ignorar(const std::function<void()>& p_Paso) {
  try {
    p_Paso();
  } catch (...) {
  }
}

// The reference points into the collection and holds only while that entry stays there. A missing
// record is raised as an error with its name.
ValoresObjeto& Registro(colObjetos& p_colObjetos, const std::string& p_strObjeto) {
  ValoresObjeto* r = p_colObjetos.Item(p_strObjeto);
  if (!r) Lanzar(sys::err::kInvalidCall, p_strObjeto);
  return *r;
}

// The variable starts empty, so a value that RecuperarValor leaves unset reads as empty text; the
// two functions below do the same with zero.
std::string strTexto(const std::string& o, const std::string& p, const ValoresObjeto& r) {
  std::string v;
  Objetos().RecuperarValor(o, p, v, r);
  return v;
}

std::int32_t lngEntero(const std::string& o, const std::string& p, const ValoresObjeto& r) {
  std::int32_t v = 0;
  Objetos().RecuperarValor(o, p, v, r);
  return v;
}

relva::sys::Currency curImporte(const std::string& o, const std::string& p, const ValoresObjeto& r) {
  relva::sys::Currency v;
  Objetos().RecuperarValor(o, p, v, r);
  return v;
}

void Asignar(const std::string& o, const std::string& p, const Variant& v, ValoresObjeto& r) {
  Objetos().AsignarValor(o, p, v, r);
}

// ------------------------------------------------------------------------ stores

namespace {
// The innermost store still open, or null. It returns a reference to the pointer so that a store
// can put itself in and take itself out.
clsGrabacion*& GrabacionAbierta() {
  static clsGrabacion* g = nullptr;
  return g;
}
}  // namespace

// Begins the transaction and from then on collects the message boxes raised while it is open. If
// it cannot begin, the error is queued and appears when Terminar runs.
clsGrabacion::clsGrabacion() {
  dovanic_storage::clsInterfazAlmacDAO36* bd = objBDDocumentos();
  if (!bd) {
    cajas_.push_back({sys::ErrorDescription(91) + ": objBDDocumentos", "Error de grabación en Base de Datos ",
                      forms::vbInformation});
    return;
  }
  bd_ = &bd->Dtb();
  comenzada_ = bd_->beginTrans();
  if (!comenzada_) {
    cajas_.push_back({bd_->lastError().description, "Error de grabación en Base de Datos ", forms::vbInformation});
    return;
  }
  // Open stores form a stack through exterior_, so they must end in reverse order of opening.
  exterior_ = GrabacionAbierta();
  GrabacionAbierta() = this;
  anterior_ = forms::SetMsgBoxResponder([this](const forms::MsgBoxCall& c) {
    // The low three bits hold the set of buttons: an OK box with an information icon is 64, and 64
    // & 7 = 0, so it is queued and answered with OK. Yes/No with a question icon is 36, and 36 & 7
    // = 4, so it is asked at once.
    if ((c.buttons & 7) == forms::vbOKOnly && !respondiendo_) {
      cajas_.push_back({c.prompt, c.title, c.buttons});
      return static_cast<int>(forms::vbOK);
    }
    // A box that asks waits for its answer now, from what this store covers.
    forms::MsgBoxResponder propio = forms::SetMsgBoxResponder(anterior_);
    respondiendo_ = true;
    int r = forms::MsgBox(c.prompt, c.buttons, c.title);
    respondiendo_ = false;
    forms::SetMsgBoxResponder(std::move(propio));
    return r;
  });
}

// Leaving the scope without Terminar, as an exception does, rolls the work back.
clsGrabacion::~clsGrabacion() {
  if (!terminada_) Terminar(false);
}

// Ends the transaction, settles the undo actions and then shows the queued boxes. It works once: a
// further call gives false even if the first one saved.
bool clsGrabacion::Terminar(bool p_booConfirmar) {
  if (terminada_) return false;
  terminada_ = true;
  // The former responder returns first; otherwise the boxes shown at the end would land in this
  // queue again.
  if (comenzada_) forms::SetMsgBoxResponder(std::move(anterior_));
  if (comenzada_) GrabacionAbierta() = exterior_;
  bool guardado = false;
  if (comenzada_) {
    if (p_booConfirmar) {
      guardado = bd_->commitTrans();
      if (!guardado) {
        cajas_.push_back({bd_->lastError().description, "Error de grabación en Base de Datos ", forms::vbInformation});
        bd_->rollback();
      }
    } else {
      bd_->rollback();
    }
  }
  std::vector<std::function<void()>> deshacer = std::move(deshacer_);
  if (guardado && exterior_) {
    // Kept for now: the store around this one may still be undone.
    for (auto& a : deshacer) exterior_->deshacer_.push_back(std::move(a));
  } else if (!guardado) {
    // Undone from last to first, since a later action may build on an earlier one: A then B is
    // undone as B, then A. One that throws does not stop the rest.
    for (auto a = deshacer.rbegin(); a != deshacer.rend(); ++a) Ignorar(*a);
  }
  std::vector<Caja> cajas = std::move(cajas_);
  // Shown only after the transaction has ended. Inside another store, the OK boxes go to that
  // store's queue and wait for its end.
  for (const Caja& c : cajas) forms::MsgBox(c.texto, c.botones, c.titulo);
  return guardado;
}

// An action registered after the end is dropped. Otherwise it runs if this store, or one around it
// that takes it over, is not saved.
void clsGrabacion::AlDeshacer(std::function<void()> p_Accion) {
  if (terminada_) return;
  deshacer_.push_back(std::move(p_Accion));
}

}  // namespace dovanic
