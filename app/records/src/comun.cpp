/*
 * Gives the record controllers their common machinery: guarded access to the managers held in
 * Globales(), steps that turn a thrown failure into a message box and a flag, and saves that run
 * in one transaction. A save constructs a Grabacion, fills a statement list with booGenerar, runs
 * it with booEjecutar and ends with Terminar, which commits or rolls back before it shows the
 * boxes kept meanwhile. booActualizarPersona works inside such a save and merges three versions of
 * one row. The record accessors throw when a record is missing, so their callers belong inside a
 * Paso.
 */
#include "comun.h"

#include <exception>
#include <optional>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_errors/lista_errores.h"
#include "kelt_objects/definicion_objeto.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_rules/ges_val_180.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/database/sqltext.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

namespace relva::registros {

namespace {

constexpr int kSinObjeto = 91;  // "Variable de objeto o bloque With no establecido"

// An empty owner becomes a Fallo that names the global, so the Paso around the caller reports it
// instead of a null pointer being dereferenced. The reference is borrowed: the object still
// belongs to Globales().
template <class T>
T& Gestor(const std::unique_ptr<T>& p, const char* nombre) {
  if (!p) Lanzar(kSinObjeto, nombre);
  return *p;
}

}  // namespace

// Fallo does not derive from std::exception, so a handler for that type alone lets it through;
// Intentar has a clause for each.
void Lanzar(int numero, const std::string& detalle) {
  throw Fallo{numero, sys::Result::Error(numero, detalle).description};
}

kelt_objects::clsgestorObjetos& Objetos() { return Gestor(Globales().objGestorObjetos, "objGestorObjetos"); }
kelt_sql::clsGestorConexSQL& Conexiones() { return Gestor(Globales().objGestorConexSQL, "objGestorConexSQL"); }
dovanic_storage::clsInterfazAlmacDAO36& Escritura() { return Gestor(Globales().objBDEscritura, "objBDEscritura"); }
dovanic_storage::clsInterfazAlmacDAO36& Lectura() { return Gestor(Globales().objBDLectura, "objBDLectura"); }
kelt_rules::clsGesVal180& Validaciones() { return Gestor(Globales().objGestorValidaciones, "objGestorValidaciones"); }

namespace {
// The description of the unexpected failure of a step, or nothing when it ran through.
std::optional<std::string> Intentar(const std::function<void()>& paso) {
  // What the step did before it threw stays done; only the rest of it is skipped. An exception of
  // another type passes on to the caller.
  try {
    paso();
    return std::nullopt;
  } catch (const Fallo& f) {
    return f.descripcion;
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}
}  // namespace

// The flag is raised here but not cleared, so one variable can run through several steps and tell
// at the end whether one of them failed. A failure with an empty description still counts, because
// the test is on the optional and not on its text.
void Paso(const std::string& titulo, bool& fallo, const std::function<void()>& paso) {
  if (std::optional<std::string> d = Intentar(paso)) {
    fallo = true;
    forms::MsgBox(*d, forms::vbInformation, titulo);
  }
}

// Must come before g.Terminar: that call shows the queue once, and a box added later stays
// unshown.
void Paso(Grabacion& g, const std::string& titulo, bool& fallo, const std::function<void()>& paso) {
  if (std::optional<std::string> d = Intentar(paso)) {
    fallo = true;
    g.Caja(*d, forms::vbInformation, titulo);
  }
}

ValoresObjeto& Registro(colObjetos& set, const std::string& objeto) {
  ValoresObjeto* r = set.Item(objeto);
  if (!r) Lanzar(sys::err::kInvalidCall, objeto);
  return *r;
}

const ValoresObjeto& Registro(const colObjetos& set, const std::string& objeto) {
  const ValoresObjeto* r = set.Item(objeto);
  if (!r) Lanzar(sys::err::kInvalidCall, objeto);
  return *r;
}

// The dictionary reports a mismatch or a missing property itself and leaves the holder as it
// was; the callers go on with it.
std::string Texto(const std::string& objeto, const std::string& propiedad, const ValoresObjeto& registro) {
  // The starting value is also the answer for a property that could not be read: an empty text
  // here, 0 in Entero. Callers cannot tell that from a stored empty or zero value.
  std::string v;
  Objetos().RecuperarValor(objeto, propiedad, v, registro);
  return v;
}

std::int32_t Entero(const std::string& objeto, const std::string& propiedad, const ValoresObjeto& registro) {
  std::int32_t v = 0;
  Objetos().RecuperarValor(objeto, propiedad, v, registro);
  return v;
}

Currency Importe(const std::string& objeto, const std::string& propiedad, const ValoresObjeto& registro) {
  Currency v;
  Objetos().RecuperarValor(objeto, propiedad, v, registro);
  return v;
}

void Asignar(const std::string& objeto, const std::string& propiedad, const Variant& valor, ValoresObjeto& registro) {
  Objetos().AsignarValor(objeto, propiedad, valor, registro);
}

void Nuevo(const std::string& objeto, ValoresObjeto& registro) {
  // Fetched before the record is cleared, so a missing manager throws while the record still has
  // its values.
  kelt_objects::clsgestorObjetos& g = Objetos();
  registro.Clear();
  g.booCrearObjeto(objeto, registro);
}

// Each record is moved out of the caller's variable, which must not be read until this object is
// destroyed. origen_ keeps the addresses, so those variables must outlive it.
ConjuntoPrestado::ConjuntoPrestado(std::initializer_list<std::pair<const char*, ValoresObjeto*>> registros) {
  for (const auto& [objeto, registro] : registros) {
    set_.Add(std::move(*registro), objeto);
    origen_.emplace_back(objeto, registro);
  }
}

ConjuntoPrestado::~ConjuntoPrestado() {
  // Being in the destructor, the return also happens when an exception leaves the scope. A record
  // no longer in the set under its name is not given back, and its variable stays moved-from.
  for (auto& [objeto, registro] : origen_)
    if (ValoresObjeto* r = set_.Item(objeto)) *registro = std::move(*r);
}

bool booRecuperarDatosConexion(const std::string& conexion, colObjetos& set) {
  return relva::booRecuperarDatosConexion(conexion, set, Conexiones(), Objetos());
}

// ---------------------------------------------------------------- one save

Grabacion::Grabacion(const std::string& titulo) : titulo_(titulo) {
  // A missing write database does not throw here: the box is queued and comenzada_ stays false.
  // booEjecutar and booConsultar then answer false, and Terminar shows the box without touching
  // bd_, which is still null.
  if (!Globales().objBDEscritura) {
    Caja(sys::ErrorDescription(kSinObjeto) + ": objBDEscritura", forms::vbInformation, titulo_);
    return;
  }
  bd_ = &Globales().objBDEscritura->Dtb();
  comenzada_ = bd_->beginTrans();
  if (!comenzada_) Caja(bd_->lastError().description, forms::vbInformation, "Error de grabación en Base de Datos ");
}

// Leaving the scope without Terminar, by an early return or an exception, abandons the save: the
// work is rolled back and the kept boxes appear from here.
Grabacion::~Grabacion() {
  if (!terminada_) Terminar(false);
}

bool Grabacion::booGenerar(const char* clase, const std::string& conexion, const colObjetos& set,
                           ListaSentencias& lista) {
  kelt_sql::clsGestorConexSQL& c = Conexiones();
  kelt_objects::clsgestorObjetos& g = Objetos();
  std::string k = clase;
  if (k == "INSERT") return c.booGenerarINSERT(conexion, set, g, lista);
  if (k == "UPDATE") return c.booGenerarUPDATE(conexion, set, g, lista);
  if (k == "DELETE") return c.booGenerarDELETE(conexion, set, g, lista);
  // Any other name, "SELECT" included, ends here.
  return c.booGenerarSELECT(conexion, set, g, lista);
}

bool Grabacion::booEjecutar(const SentenciaSQL& sentencia, bool mostrarError, bool mostrarDuplicado) {
  // Reset first, so that booClaveDuplicada() speaks of the latest statement and not of an earlier
  // one.
  duplicada_ = false;
  if (!comenzada_) return false;
  dovanic_storage::clsInterfazAlmacDAO36& bd = Escritura();
  // Both box switches of the storage are off because its box would open while the transaction is
  // held; the one below is queued instead.
  if (bd.booEjecutarSQL(sentencia, false, false)) return true;
  duplicada_ = bd.booClaveDuplicada();
  // With mostrarError true and mostrarDuplicado false, a duplicate key gives no box but still
  // returns false, and the caller can ask booClaveDuplicada() and act on it.
  if (mostrarError && (mostrarDuplicado || !duplicada_))
    Caja(bd.strUltimoError() + "\r\n\r\n" + sentencia.strSQL, forms::vbInformation,
         "Error de grabación en Base de Datos ");
  return false;
}

bool Grabacion::booConsultar(const std::string& sql, const std::vector<std::string>& valores, Filas& filas) {
  // Without a transaction the query is not run and filas keeps its earlier rows. The qualifier is
  // needed because the member hides the free function of the same name.
  return comenzada_ && registros::booConsultar(sql, valores, filas);
}

void Grabacion::Caja(const std::string& texto, int botones, const std::string& titulo) {
  cajas_.push_back({texto, titulo, botones});
}

bool Grabacion::Terminar(bool confirmar) {
  // A second call does nothing and answers false, even when the first one committed.
  if (terminada_) return false;
  // Set before the work, so the destructor does not end the transaction a second time.
  terminada_ = true;
  bool guardado = false;
  if (comenzada_) {
    if (confirmar) {
      guardado = bd_->commitTrans();
      if (!guardado) {
        // The error text is taken before the rollback, which is a further call on the same
        // database.
        Caja(bd_->lastError().description, forms::vbInformation, "Error de grabación en Base de Datos ");
        bd_->rollback();
      }
    } else {
      bd_->rollback();
    }
  }
  // The queue is emptied into a local first, so a Caja made while a box is open cannot change the
  // vector being walked.
  std::vector<CajaPendiente> cajas = std::move(cajas_);
  for (const CajaPendiente& c : cajas) forms::MsgBox(c.texto, c.botones, c.titulo);
  return guardado;
}

const SentenciaSQL& Primera(const ListaSentencias& lista) { return Sentencia(lista, 1); }

// Statements count from 1, as Primera shows. The reference points into the list, which must
// outlive its use.
const SentenciaSQL& Sentencia(const ListaSentencias& lista, std::size_t i) {
  const SentenciaSQL* s = lista.Item(i);
  if (!s) Lanzar(sys::err::kSubscript);
  return *s;
}

bool booConsultar(const std::string& sql, const std::vector<std::string>& valores, Filas& filas) {
  SentenciaSQL s;
  s.clase = SentenciaSQL::Select;
  // This form keeps its "?" marks and goes with parametros; strSQL is the readable text, such as
  // booEjecutar puts in its box.
  s.strParametrizada = sql;
  // The shown form carries each value as its literal.
  std::size_t i = 0;
  for (char c : sql) {
    // Only sql is scanned, so a "?" inside a value already put in is not taken for a mark. "A = ?
    // AND B = ?" with x and y takes x first, then y; with x alone, the second "?" stays.
    if (c == '?' && i < valores.size()) {
      // A value that has no literal shows as '' in this text only; its bound parameter is still
      // the value itself.
      s.strSQL += db::SqlLiteral(valores[i++], db::LiteralKind::Text).value_or("''");
    } else {
      s.strSQL += c;
    }
  }
  for (const std::string& v : valores) s.parametros.push_back({kelt_objects::ParametroSQL::Texto, v});
  filas.Clear();
  return Escritura().booRecuperarDatosSQL(s, filas, false);
}

// Rows and columns count from 1. The pointer goes into filas and is good only while those rows
// stay; nullptr covers both no row and a row without columns.
const std::string* PrimerValor(const Filas& filas) {
  const kelt_objects::Fila* f = filas.Item(1);
  return f ? f->Item(1) : nullptr;
}

// ---------------------------------------------------------------- the shared person row

namespace {

// The object's properties of the person row: all that its connection maps but the NIF, its key.
std::vector<std::string> PropiedadesPersona(const PersonaCompartida& persona) {
  const kelt_objects::clsDefinicionObjeto* d = Objetos().Definicion(persona.objeto);
  if (!d) Lanzar(sys::err::kInvalidCall, persona.objeto);
  std::vector<std::string> r;
  for (std::size_t i = 1; i <= d->Propiedades().Count(); ++i) {
    std::string p = d->strPropiedad(static_cast<std::int16_t>(i));
    // A property without a field name in this connection is left out, so it takes no part in the
    // comparison or in the refusal.
    if (p != persona.nif && !Conexiones().strNombreCampoBas(persona.conexion, persona.objeto, p).empty())
      r.push_back(std::move(p));
  }
  return r;
}

}  // namespace

// Compares, property by property, what the window read (antes), what is being saved (nuevo) and
// what the row holds (actual). True means there is nothing to object to, even if no statement ran;
// a missing record or property throws, so it needs a Paso around it.
bool booActualizarPersona(Grabacion& g, const PersonaCompartida& persona, const colObjetos& p_Datos,
                          ValoresObjeto& p_Leido, const std::string& p_strIdioma) {
  const std::string objeto = persona.objeto;
  const ValoresObjeto& guardado = Registro(p_Datos, objeto);
  // Trimmed and in upper case on both sides of the comparison below, so " ab1" and "AB1" are the
  // same key.
  const std::string nif = sys::UCase(sys::Trim(Texto(objeto, persona.nif, guardado)));
  // The row as it stands now, inside this save's transaction: no other workstation writes it
  // until the save ends.
  ValoresObjeto ahora;
  bool existe = false;
  if (!persona.leer(ahora, nif, existe)) return false;
  if (!existe) return true;  // nothing stored to keep up to date
  // What the window read of this person; of another NIF, nothing was read of this one.
  ValoresObjeto leido = p_Leido;
  // With another NIF the base becomes a new record with its defaults. Each value that differs from
  // its default then counts as changed, and clashes if the row holds something different from
  // both.
  if (sys::UCase(sys::Trim(Texto(objeto, persona.nif, leido))) != nif) {
    Nuevo(objeto, leido);
    Asignar(objeto, persona.nif, Variant(nif), leido);
  }
  // Each value this save leaves as it was read keeps what the row holds now; each value it
  // changes is written, unless another workstation changed it otherwise meanwhile.
  ValoresObjeto escrito = guardado;
  bool cambia = false;
  std::vector<std::string> choques;
  for (const std::string& p : PropiedadesPersona(persona)) {
    const Variant* nuevo = guardado.Item(p);
    const Variant* antes = leido.Item(p);
    const Variant* actual = ahora.Item(p);
    if (!nuevo || !antes || !actual) Lanzar(sys::err::kInvalidCall, p);
    // Take A as read. Saving A over a row that now holds C keeps C; saving B over C is a clash;
    // saving B over A needs the UPDATE; saving B over a row that already holds B needs nothing.
    if (*nuevo == *antes) {
      *escrito.Item(p) = *actual;
    } else if (*actual != *antes && *actual != *nuevo) {
      choques.push_back(p);
    } else if (*actual != *nuevo) {
      cambia = true;
    }
  }
  // One clash is enough to stop the other changes too, since the statement is built only further
  // down.
  if (!choques.empty()) {
    // Refused whole; the window keeps what the user typed, and a new save of it is the user's
    // answer to the change shown, so it is written over the row's values of now.
    const kelt_objects::clsDefinicionObjeto* d = Objetos().Definicion(objeto);
    std::string lista;
    for (const std::string& p : choques) {
      lista += (lista.empty() ? "" : "; ") + d->strDescripcion(p, p_strIdioma) + " «" +
               d->strValorPAN(p, ahora, p_strIdioma) + "»";
      *leido.Item(p) = *ahora.Item(p);
    }
    // The clashing values now have the row's C as their base, so saving B again finds antes and
    // actual equal and writes it. The other properties keep their earlier base, and a further
    // change to them is still noticed.
    p_Leido = std::move(leido);
    // "%1" and "%2" put in at one pass, so that neither value is read for the other's mark.
    const std::string plantilla = varObtenerMensaje("CLS", persona.mensaje, p_strIdioma);
    std::string texto;
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
      // A "%" at the end, or before another character, is copied as it stands.
      if (plantilla[i] == '%' && i + 1 < plantilla.size() && (plantilla[i + 1] == '1' || plantilla[i + 1] == '2')) {
        texto += plantilla[++i] == '1' ? nif : lista;
      } else {
        texto += plantilla[i];
      }
    }
    g.Caja(texto, forms::vbExclamation, kTitulo);
    return false;
  }
  if (!cambia) return true;
  // The merged record goes into a copy, so p_Datos keeps what the caller put there and only the
  // statement carries the row's newer values.
  colObjetos set = p_Datos;
  *set.Item(objeto) = std::move(escrito);
  ListaSentencias L;
  return g.booGenerar("UPDATE", persona.conexion, set, L) && g.booEjecutar(Primera(L), true, true);
}

// The answer tells whether the read worked and existe whether a row was found: no row gives true
// with existe false.
bool booLeerPersonaConexion(const std::string& titulo, const std::string& objeto, const std::string& conexion,
                            const std::string& propiedadNif, ValoresObjeto& registro, const std::string& nif,
                            bool& existe) {
  existe = false;
  bool fallo = false, leido = false;
  colObjetos set;
  Paso(titulo, fallo, [&] {
    ValoresObjeto r;
    Nuevo(objeto, r);
    Asignar(objeto, propiedadNif, Variant(sys::UCase(sys::Trim(nif))), r);
    set.Add(std::move(r), objeto);
    ListaSentencias sql;
    // This return leaves the step only; leido stays false, so the function answers false although
    // fallo was not raised.
    if (!Conexiones().booGenerarSELECT(conexion, set, Objetos(), sql) || sql.Empty()) return;
    Filas filas;
    if (!Escritura().booRecuperarDatosSQL(*sql.Item(1), filas, false)) return;
    if (!filas.Empty()) {
      Conexiones().booBAS_MEM(conexion, *filas.Item(1), set, Objetos());
      existe = true;
    }
    leido = true;
  });
  // Handed back even after a failed read: the record then has at least its defaults and the NIF.
  // If the step failed before the record entered the set, registro is left alone.
  if (ValoresObjeto* r = set.Item(objeto)) registro = std::move(*r);
  return !fallo && leido;
}

// ---------------------------------------------------------------- file records

bool booObtenerRegistros(const std::string& titulo,
                         std::initializer_list<std::pair<const char*, const ValoresObjeto*>> objetos,
                         std::initializer_list<const char*> tipos, ListaTextos& registros) {
  // The four steps share imagen, each working on what the earlier ones left in it. A failed step
  // does not stop the next, so one call may show several boxes; fallo is tested only at the end.
  bool fallo = false;
  kelt_objects::MAC imagen;
  std::vector<std::string> lineas;
  Paso(titulo, fallo, [&] {
    kelt_objects::clsgestorObjetos& g = Objetos();
    for (const auto& [objeto, registro] : objetos)
      if (!g.booObtenerMAC_FIC(*registro, objeto, imagen)) fallo = true;
  });
  Paso(titulo, fallo, [&] {
    for (const auto& o : objetos) ConvertirImportes(imagen, Objetos(), o.first);
  });
  Paso(titulo, fallo, [&] {
    for (const auto& o : objetos) AgregarDatosDuplicados(imagen, Objetos(), o.first);
  });
  Paso(titulo, fallo, [&] {
    kelt_records::clsProcesadorFicheros& p = Gestor(Globales().objProcesadorFicheros, "objProcesadorFicheros");
    for (const char* tipo : tipos) {
      std::string linea = p.strMAC_FTO(tipo, imagen);
      // An empty line is how a refusal arrives. The loop goes on, so each refused type gets its
      // own box.
      if (linea.empty()) {
        forms::MsgBox(std::string("No se ha podido generar el registro de tipo '") + tipo + "'.", forms::vbInformation,
                      titulo);
        fallo = true;
      }
      lineas.push_back(std::move(linea));
    }
  });
  if (fallo) return false;
  for (std::string& l : lineas) registros.Add(std::move(l));
  return true;
}

// ---------------------------------------------------------------- validation

bool booValidar(const std::string& titulo, std::string& p_strProp, const std::string& idioma,
                const std::function<bool(kelt_errors::clsListaErrores&)>& reglas) {
  // Both flags are needed: valido is still true when the step throws before the rules have
  // answered, and fallo then makes the result false.
  bool fallo = false, valido = true;
  Paso(titulo, fallo, [&] {
    kelt_errors::clsGestorErrores& errores = Gestor(Globales().objGestorErrores, "objGestorErrores");
    std::unique_ptr<kelt_errors::clsListaErrores> lista = errores.objCrearListaErrores();
    // The answer of the rules decides, not the contents of the list: false with an empty list
    // shows no box and still refuses.
    valido = reglas(*lista);
    if (valido) return;
    // Only the first error is shown; the property it names is where the window puts the focus.
    if (const kelt_errors::clsRegError* e = lista->objPrimerError())
      forms::MsgBox(e->strMsgBox(errores, idioma, p_strProp), forms::vbExclamation, kTitulo);
  });
  return valido && !fallo;
}

}  // namespace relva::registros
