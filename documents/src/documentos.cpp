/*
 * Takes a document from its window to its database rows. Mostrar numbers it, prepares the persons
 * passed in through the Asignar methods and runs the window through a callback; the dialogs call
 * back into booNuevo, booBAS_MEM, booValidar and booMEM_BAS. The table, object and connection
 * names come from the family in f_, so one base class serves the three documents at the end.
 * lngSecuencia and pendiente_ belong together: while pendiente_ is true the number is provisional
 * and no row is read for it. Steps run inside Atrapar with a title, and results start as failure
 * so that an interrupted step counts as one.
 */
#include "dovanic/documentos.h"

#include "dovanic/cls_validaciones.h"
#include "dovanic/f_escrito.h"
#include "dovanic/f_recurso.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_messages/gestor_mensajes.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace dovanic {

namespace forms = relva::forms;
namespace sys = relva::sys;
using kelt_objects::Filas;
using kelt_objects::ListaSentencias;
using kelt_objects::SentenciaSQL;

namespace {

// Reduces a language name to its first letter with the case kept, so "Euskera" gives "E". The
// forms compare that letter exactly, so "e" would not count as Basque.
std::string Letra(const std::string& idioma) { return idioma.empty() ? std::string() : idioma.substr(0, 1); }

void Informar(const std::string& texto, const std::string& titulo) { forms::MsgBox(texto, forms::vbInformation, titulo); }

// A message of the document database's storage group ("CLS").
void AvisarGrabacion(int codigo, const std::string& idioma) {
  Informar(Mensajes().strMensaje("CLS", codigo, idioma), "QRM");
}

}  // namespace

clsDocumentoBase::clsDocumentoBase(TipoDocumento p_Tipo, const Titulos& p_Titulos)
    : f_(FamiliaDe(p_Tipo)), titulos_(p_Titulos) {}

clsDocumentoBase::~clsDocumentoBase() = default;

// ------------------------------------------------------------------------ person properties

void clsDocumentoBase::AsignarCampo(const char* p_strTitulo, const char* p_strClave, const std::string& p_strValor,
                                    bool p_booRepre) {
  // The person's flag is raised before the value is added, so Mostrar prepares that person even
  // when the Add is refused. Giving the same field twice, say two "NIF" for the taxpayer, raises
  // the duplicate key error inside the inner step, under the title "AsignarCampo".
  Atrapar(p_strTitulo, [&] {
    Collection<std::string>& c = p_booRepre ? colRepresentante_ : colContribuyente_;
    (p_booRepre ? booRepresentante_ : booContribuyente_) = true;
    Atrapar("AsignarCampo", [&] {
      if (c.Add(p_strValor, p_strClave).DuplicateKey()) Lanzar(sys::err::kDuplicateCollectionKey);
    });
  });
}

void clsDocumentoBase::AsignarNIF(const std::string& v, bool r) { AsignarCampo("Asignar Nif", "NIF", v, r); }
void clsDocumentoBase::AsignarNombre(const std::string& v, bool r) { AsignarCampo("Asignar Nombre", "NOM", v, r); }
void clsDocumentoBase::AsignarDomicilio(const std::string& v, bool r) {
  AsignarCampo("Asignar domicilio", "VIA", v, r);
}
void clsDocumentoBase::AsignarNumero(const std::string& v, bool r) { AsignarCampo("Asignar número", "NUM", v, r); }
void clsDocumentoBase::AsignarPiso(const std::string& v, bool r) { AsignarCampo("Asignar Piso", "PISO", v, r); }
void clsDocumentoBase::AsignarEscalera(const std::string& v, bool r) {
  AsignarCampo("Asignar Escalera", "ESC", v, r);
}
void clsDocumentoBase::AsignarPuerta(const std::string& v, bool r) { AsignarCampo("Asignar Puerta", "PTA", v, r); }
void clsDocumentoBase::AsignarCPO(const std::string& v, bool r) { AsignarCampo("Asignar CPO", "CPO", v, r); }
void clsDocumentoBase::AsignarMunicipio(const std::string& v, bool r) {
  AsignarCampo("Asignar municipio", "MUN", v, r);
}
void clsDocumentoBase::AsignarProvincia(const std::string& v, bool r) {
  AsignarCampo("Asignar provincia", "PRO", v, r);
}
void clsDocumentoBase::AsignarTelefono(const std::string& v, bool r) {
  AsignarCampo("Asignar Teléfono", "TEL", v, r);
}
void clsDocumentoBase::AsignarEmail(const std::string& v, bool r) { AsignarCampo("Asignar email", "EMAIL", v, r); }

// ------------------------------------------------------------------------ the show operation

void clsDocumentoBase::Mostrar(const std::string& p_strIdioma, const std::function<void(const std::string&)>& p_Ventana,
                               bool p_booPruebas) {
  // Nothing has to be closed when the initialisation fails, hence the return without Finalizar.
  // From here on there is no early return, so Finalizar is reached whether or not the document got
  // a number.
  if (!booInicializar(p_booPruebas)) return;
  const std::string idioma = Letra(p_strIdioma);
  // A new document that cannot be numbered is not opened: it could only be stored under 0.
  bool numerado = false;
  // CalcularSecuencia leaves 0 when it finds no number, and the test is made afterwards on
  // lngSecuencia. Should this step break off, numerado is still false and the window stays closed.
  Atrapar(titulos_.mostrar, [&] {
    CalcularSecuencia();
    numerado = lngSecuencia > 0;
    if (!numerado) AvisarGrabacion(4, idioma);
  });
  if (numerado) {
    // Persons are prepared before the window opens because the callbacks hand these same
    // collections to the form. A person for whom no Asignar method was called is skipped.
    Atrapar(titulos_.mostrar, [&] {
      if (booContribuyente_) InicializarPersona(colContribuyente_);
      if (booRepresentante_) InicializarPersona(colRepresentante_);
    });
    // The callbacks below show their form modally, so this returns once the user has closed it and
    // Finalizar does not run under an open window.
    Atrapar(titulos_.mostrar, [&] { p_Ventana(idioma); });
  }
  Finalizar();
}

// Gives the highest stored number plus one: 41 in the table yields 42. It reserves nothing, so two
// callers can get the same number unless a transaction keeps them apart, as in
// booInsertarDocumento. On failure the output argument is left as it was.
bool clsDocumentoBase::booCalcularSecuencia(std::int32_t& p_lngSecuencia) {
  SentenciaSQL s;
  s.clase = SentenciaSQL::Select;
  // A table name cannot be bound as a parameter, so it is joined to the text. There are no values
  // to bind, hence the same text for both forms of the statement.
  s.strSQL = s.strParametrizada = std::string("SELECT MAX(SECUENCIA) FROM ") + f_.strTabla;
  Filas filas;
  if (!BD().booRecuperarDatosSQL(s, filas, false) || filas.Count() == 0) return false;
  // Rows and columns count from 1. MAX over an empty table still returns one row, with a null in
  // it, so the missing value is turned into an empty text before the conversion.
  const std::string* maximo = filas.Item(1)->Item(1);
  const std::int32_t n = lngBAS_VAL(maximo ? *maximo : std::string());
  // INT32_MAX is refused because adding 1 would overflow a signed integer.
  if (n < 0 || n == INT32_MAX) return false;
  p_lngSecuencia = n + 1;
  return true;
}

// Gives a new document its provisional number. The number is cleared first, so a failed query
// leaves 0 with pendiente_ false, which Mostrar reads as not numbered. The final number is worked
// out again when the row is inserted.
void clsDocumentoBase::CalcularSecuencia() {
  Atrapar("Calcular secuencia", [&] {
    lngSecuencia = 0;
    std::int32_t n = 0;
    if (booCalcularSecuencia(n)) lngSecuencia = n;
    pendiente_ = lngSecuencia > 0;
  });
}

// Switches the object to a stored document. Clearing pendiente_ is what lets booBAS_MEM query the
// tables. Call it after CalcularSecuencia has run, since that would overwrite both the number and
// the flag.
void clsDocumentoBase::AbrirGuardado(std::int32_t p_lngSecuencia) {
  lngSecuencia = p_lngSecuencia;
  booPrimeraVez = false;
  pendiente_ = false;
}

// Position of a connection in the family's list, counted from 1, or 0 when the name is not in it.
// Parts are read in list order, so comparing this with partesLeidas_ tells whether a part was
// reached: the second connection gives 2, and needs two parts read.
int clsDocumentoBase::intParte(const std::string& p_strConexion) const {
  for (int i = 0; i < 7 && f_.strConexiones[i]; ++i)
    if (sys::SameText(p_strConexion, f_.strConexiones[i])) return i + 1;
  return 0;
}

// ------------------------------------------------------------------------ the record

bool clsDocumentoBase::booNuevo(ValoresObjeto& p_colDatos) {
  // Empties the record before it is filled, so values of an earlier use do not remain. Removing
  // item 1 repeatedly works because the rest move up.
  return Atrapar(titulos_.nuevo, [&] {
    while (p_colDatos.Count() > 0) p_colDatos.Remove(1);
    Objetos().booCrearObjeto(f_.strObjeto, p_colDatos);
  });
}

// Chooses how a part is stored: p_booTolerar takes the person's path, where insert and update can
// stand in for each other; otherwise p_booAlta decides between a strict insert and a strict
// update.
bool clsDocumentoBase::booMEM_BAS(colObjetos& p_colObjetos, const std::string& p_strIdioma,
                                  const std::string& p_strConexion, bool p_booAlta, bool p_booTolerar) {
  bool ok = false;
  Atrapar(titulos_.memBas, [&] {
    // The record may come fresh from a dialog, which does not fill in the number. The update needs
    // it here; the insert replaces it with the final one.
    Asignar(f_.strObjeto, f_.Propiedad("SECUENCIA"), Variant(lngSecuencia), Registro(p_colObjetos, f_.strObjeto));
    if (p_booTolerar)
      ok = booGuardarPersona(p_colObjetos, p_strConexion, p_booAlta);
    else if (p_booAlta)
      ok = booInsertarDocumento(p_colObjetos, p_strIdioma, p_strConexion);
    else
      ok = booActualizarDocumento(p_colObjetos, p_strIdioma, p_strConexion);
  });
  return ok;
}

bool clsDocumentoBase::booGuardarPersona(colObjetos& p_colObjetos, const std::string& p_strConexion, bool p_booAlta) {
  dovanic_storage::clsInterfazAlmacDAO36& bd = BD();
  // Generates and runs one statement. A connection that produces no statement counts as a failure,
  // and the second flag goes to booEjecutarSQL to say whether a duplicate key is to be announced.
  auto ejecutar = [&](bool insertar, bool mensajeDuplicado) {
    ListaSentencias sql;
    const bool generada = insertar ? Conexiones().booGenerarINSERT(p_strConexion, p_colObjetos, Objetos(), sql)
                                   : Conexiones().booGenerarUPDATE(p_strConexion, p_colObjetos, Objetos(), sql);
    if (!generada || !sql.Item(1)) return false;
    return bd.booEjecutarSQL(*sql.Item(1), true, mensajeDuplicado);
  };
  bool ok;
  if (p_booAlta) {
    // A person stored since the caller looked is brought up to date, not passed over.
    ok = ejecutar(true, false);
    // A duplicate key is an expected outcome of the first attempt, so that one runs with the
    // message off. Another kind of failure is not retried as an update.
    if (!ok && bd.booClaveDuplicada()) ok = ejecutar(false, true);
  } else {
    ok = ejecutar(false, true);
    // ... and one gone since then is stored again.
    if (ok && bd.lngRegistrosAfectados() == 0) ok = ejecutar(true, true);
  }
  if (ok) booPrimeraVez = false;
  return ok;
}

bool clsDocumentoBase::booInsertarDocumento(colObjetos& p_colObjetos, const std::string& p_strIdioma,
                                            const std::string& p_strConexion) {
  // The number is taken inside the transaction of the insert, which holds the database's write
  // lock from its start: another workstation numbering at the same time waits for it.
  clsGrabacion g;
  if (!g.ok()) return g.Terminar(false);
  const std::int32_t previo = lngSecuencia;
  const bool pendientePrevio = pendiente_;
  // Registered before lngSecuencia changes, with the old values captured by copy. If the insert is
  // undone, the object again has its provisional number and can be saved another time.
  g.AlDeshacer([this, previo, pendientePrevio] {
    lngSecuencia = previo;
    pendiente_ = pendientePrevio;
  });
  std::int32_t numero = 0;
  // The number shown on opening may be taken by now. If the window opened with 8 and another
  // workstation has since stored 8, this gives 9.
  bool ok = booCalcularSecuencia(numero);
  if (ok) {
    lngSecuencia = numero;
    // booMEM_BAS put the provisional number in the record, so the record must be given the new one
    // before the INSERT is generated from it.
    Asignar(f_.strObjeto, f_.Propiedad("SECUENCIA"), Variant(numero), Registro(p_colObjetos, f_.strObjeto));
    ListaSentencias sql;
    ok = Conexiones().booGenerarINSERT(p_strConexion, p_colObjetos, Objetos(), sql) && sql.Item(1) &&
         BD().booEjecutarSQL(*sql.Item(1), true, false);
    if (!ok && BD().booClaveDuplicada()) AvisarGrabacion(1, p_strIdioma);
  }
  // Cleared before Terminar, so that if the undo runs there it has the last word and puts the flag
  // back.
  if (ok) pendiente_ = false;
  return g.Terminar(ok);
}

// Strict counterpart of the person's update: a missing row is reported, not inserted, because a
// document gets its number from booInsertarDocumento.
bool clsDocumentoBase::booActualizarDocumento(colObjetos& p_colObjetos, const std::string& p_strIdioma,
                                              const std::string& p_strConexion) {
  ListaSentencias sql;
  if (!Conexiones().booGenerarUPDATE(p_strConexion, p_colObjetos, Objetos(), sql) || !sql.Item(1)) return false;
  if (!BD().booEjecutarSQL(*sql.Item(1), true, false)) {
    if (BD().booClaveDuplicada()) AvisarGrabacion(1, p_strIdioma);
    return false;
  }
  // An update of a row that is not there stores nothing: that is no success.
  if (BD().lngRegistrosAfectados() == 0) {
    AvisarGrabacion(2, p_strIdioma);
    return false;
  }
  return true;
}

// Builds the document's record with defaults and then reads its parts in list order. False does
// not mean an empty set: a new document, or a read that stopped halfway, still leaves a record to
// show, and partesLeidas_ says how far it got.
bool clsDocumentoBase::booBAS_MEM(colObjetos& p_colObjetos) {
  bool ok = false;
  partesLeidas_ = 0;
  Atrapar(titulos_.basMem, [&] {
    // The set must not hold this object yet; merging a second read into an old record would mix
    // two documents.
    if (p_colObjetos.Exists(f_.strObjeto)) Lanzar(sys::err::kDuplicateCollectionKey, f_.strObjeto);
    ValoresObjeto r;
    booNuevo(r);
    p_colObjetos.Add(std::move(r), f_.strObjeto);
    // The record was moved into the set, so it is fetched again from there; r no longer holds it.
    ValoresObjeto& registro = Registro(p_colObjetos, f_.strObjeto);
    Asignar(f_.strObjeto, f_.Propiedad("SECUENCIA"), Variant(lngSecuencia), registro);
    // A new document has no row yet: nothing stored under its number can be its own.
    if (pendiente_ || lngSecuencia <= 0) return;
    auto blanco = [&](const std::string& p) { return sys::Trim(strTexto(f_.strObjeto, p, registro)).empty(); };
    // The order of the list matters, because the persons' NIF are looked up in what earlier parts
    // have read. A blank NIF means there is no such person: the loop ends there and the read still
    // counts as complete. If the third connection is the representative's and its NIF is blank,
    // two parts are counted and the result is true.
    for (const char* c : f_.strConexiones) {
      if (!c) break;
      if (std::string(c) == f_.strConexionTitular && blanco(f_.PropiedadTitular("NIF"))) break;
      if (std::string(c) == f_.strConexionRepresentante && blanco(f_.PropiedadRepresentante("NIF"))) break;
      // Leaves the step with ok still false; the parts counted so far remain valid for the
      // dialogs.
      if (!booRecuperarDatosConexion(c, p_colObjetos, Conexiones(), Objetos())) return;
      ++partesLeidas_;
    }
    ok = true;
  });
  return ok;
}

bool clsDocumentoBase::booValidar(const ValoresObjeto& p_colDatos, const std::string& p_strIdioma,
                                  relva::forms::Form* p_frm, const std::string& p_strForm) {
  bool valido = false;
  Atrapar(titulos_.validar,
          [&] { valido = booValidarDocumento(f_, p_colDatos, p_strIdioma, p_frm, p_strForm); });
  return valido;
}

void clsDocumentoBase::RecuperarDatosIdentificativos(const colObjetos& p_colObjetos, std::string& p_strNIF,
                                                     std::string& p_strNombre) {
  Atrapar("Recuperar datos identificativos", [&] {
    const ValoresObjeto* r = p_colObjetos.Item(f_.strObjeto);
    // Raised before either output is written, so without a record the caller keeps its own values.
    if (!r) Lanzar(sys::err::kInvalidCall, f_.strObjeto);
    p_strNIF = strTexto(f_.strObjeto, f_.PropiedadTitular("NIF"), *r);
    p_strNombre = strTexto(f_.strObjeto, f_.PropiedadTitular("NOM"), *r);
  });
}

// Turns a stored flag into a check mark: "S" or " s " becomes "X", and "N" or blank becomes an
// empty text. Run it once on a record, since a second pass would find "X", which is not "S", and
// clear it.
void clsDocumentoBase::BooleanToCheck(const std::string& p_strPropiedad, ValoresObjeto& p_Registro) {
  std::string valor;
  Atrapar("BooleanToCheck", [&] { valor = strTexto(f_.strObjeto, p_strPropiedad, p_Registro); });
  Atrapar("BooleanToCheck", [&] {
    Asignar(f_.strObjeto, p_strPropiedad, Variant(sys::UCase(sys::Trim(valor)) == "S" ? "X" : ""), p_Registro);
  });
}

// Changes the loaded record in place, replacing the appeal's flags with marks and deriving PER_DES
// from the period code in the language given. After it the flags no longer hold their stored
// values.
void clsDocumentoBase::Tratar(colObjetos& p_colObjetos, const std::string& p_strIdioma) {
  Atrapar("Tratar", [&] {
    ValoresObjeto& r = Registro(p_colObjetos, f_.strObjeto);
    if (f_.tipo == TipoDocumento::Recurso)
      for (const char* p : {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION", "RECU_COMPENSA",
                            "RECU_SANCION", "RECU_OTROS", "RECU_DEPOSITO", "RECU_AVAL", "RECU_FIANZA", "RECU_SEGURO"})
        BooleanToCheck(p, r);
    const std::string periodo = strTexto(f_.strObjeto, f_.Propiedad("PERIODO"), r);
    Asignar(f_.strObjeto, f_.Propiedad("PER_DES"), Variant(strDescripcionPeriodo(periodo, p_strIdioma)), r);
  });
}

// ------------------------------------------------------------------------ the three documents

clsRequerimiento::clsRequerimiento()
    : clsDocumentoBase(TipoDocumento::Requerimiento, {"Mostrar Requerimiento", "Nuevo Requerimiento", "MEM->BAS",
                                                      "VALIDAR Requerimiento", "(Requerimiento) BAS->MEM"}) {}

// Mostrar runs the callback before it returns, which is why the lambda can capture the arguments
// by reference. The form lives inside the callback and takes what it needs before Show; a person
// who was not given is not passed.
void clsRequerimiento::MostrarRequerimiento(const std::string& p_strIdioma, const std::string& p_strModelo,
                                            bool p_booPruebas) {
  Mostrar(
      p_strIdioma,
      [&](const std::string& idioma) {
        F_REQUER f;
        f.strIdioma = idioma;
        f.strModelo = p_strModelo;
        f.PasarClase(this);
        if (booContribuyente()) f.PasarContribuyente(colContribuyente());
        if (booRepresentante()) f.PasarRepresentante(colRepresentante());
        f.Show(forms::vbModal);
      },
      p_booPruebas);
}

clsRectificacion::clsRectificacion()
    : clsDocumentoBase(TipoDocumento::Rectificacion, {"Mostrar Rectificación", "Nueva Rectificación", "MEM->BAS",
                                                      "VALIDAR Rectificación", "(Rectificación) BAS->MEM"}) {}

void clsRectificacion::MostrarRectificacion(const std::string& p_strIdioma, const std::string& p_strModelo,
                                            bool p_booPruebas) {
  Mostrar(
      p_strIdioma,
      [&](const std::string& idioma) {
        F_RECTIF f;
        f.strIdioma = idioma;
        f.strModelo = p_strModelo;
        f.PasarClase(this);
        if (booContribuyente()) f.PasarContribuyente(colContribuyente());
        if (booRepresentante()) f.PasarRepresentante(colRepresentante());
        f.Show(forms::vbModal);
      },
      p_booPruebas);
}

// The titles fill Titulos by position: show, new, store, validate, read. Changing their order
// would put the wrong title on an error.
clsRecurso::clsRecurso()
    : clsDocumentoBase(TipoDocumento::Recurso, {"Mostrar Recurso", "Nuevo Recurso", "(Recurso)MEM->BAS",
                                                "VALIDAR Recurso", "(Recurso) BAS->MEM"}) {}

void clsRecurso::MostrarRecurso(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas) {
  Mostrar(
      p_strIdioma,
      [&](const std::string& idioma) {
        F_RECURSO f;
        f.strIdioma = idioma;
        f.strModelo = p_strModelo;
        f.PasarClase(this);
        // The taxpayer's fields enter this form through PasarRecurrente, unlike the other two
        // documents.
        if (booContribuyente()) f.PasarRecurrente(colContribuyente());
        if (booRepresentante()) f.PasarRepresentante(colRepresentante());
        f.Show(forms::vbModal);
      },
      p_booPruebas);
}

}  // namespace dovanic
