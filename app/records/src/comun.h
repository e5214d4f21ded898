#pragma once

// What the four record controllers share: the managers they borrow from the shell, the steps of
// an operation (an unexpected failure abandons its step only, shows its description and marks the
// operation failed), the statements of one save run in one transaction of the write database,
// loading through a connection, the file records and the validation.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kelt_objects/tipos.h"
#include "relva/database/database.h"
#include "relva/system/variant.h"

namespace dovanic_storage {
class clsInterfazAlmacDAO36;
}
namespace kelt_errors {
class clsListaErrores;
}
namespace kelt_objects {
class clsgestorObjetos;
}
namespace kelt_rules {
class clsGesVal180;
}
namespace kelt_sql {
class clsGestorConexSQL;
}

namespace relva::registros {

using kelt_objects::colObjetos;
using kelt_objects::Filas;
using kelt_objects::ListaSentencias;
using kelt_objects::ListaTextos;
using kelt_objects::SentenciaSQL;
using kelt_objects::ValoresObjeto;
using relva::sys::Currency;
using relva::sys::Variant;

// An unexpected run-time failure inside a step: its run-time error number and description.
struct Fallo {
  int numero = 0;
  std::string descripcion;
};
[[noreturn]] void Lanzar(int numero, const std::string& detalle = {});

// The managers of the shell; a missing one is an unexpected failure of the step that needs it.
kelt_objects::clsgestorObjetos& Objetos();
kelt_sql::clsGestorConexSQL& Conexiones();
dovanic_storage::clsInterfazAlmacDAO36& Escritura();
dovanic_storage::clsInterfazAlmacDAO36& Lectura();
kelt_rules::clsGesVal180& Validaciones();

// Runs one step of an operation titled `titulo`: an unexpected failure is shown in an
// information box with that title, and `fallo` is set.
void Paso(const std::string& titulo, bool& fallo, const std::function<void()>& paso);

class Grabacion;
// The same inside a save: the box waits until the save's transaction has ended.
void Paso(Grabacion& g, const std::string& titulo, bool& fallo, const std::function<void()>& paso);

// The record of an object set under that name (an unexpected failure when missing).
ValoresObjeto& Registro(colObjetos& set, const std::string& objeto);
const ValoresObjeto& Registro(const colObjetos& set, const std::string& objeto);

// Typed reads and writes through the dictionary.
std::string Texto(const std::string& objeto, const std::string& propiedad, const ValoresObjeto& registro);
std::int32_t Entero(const std::string& objeto, const std::string& propiedad, const ValoresObjeto& registro);
Currency Importe(const std::string& objeto, const std::string& propiedad, const ValoresObjeto& registro);
void Asignar(const std::string& objeto, const std::string& propiedad, const Variant& valor, ValoresObjeto& registro);

// booNUEVO of every controller: the record emptied and made the object with its defaults.
void Nuevo(const std::string& objeto, ValoresObjeto& registro);

// Records moved into a short-lived object set and back, for the operations that take records.
class ConjuntoPrestado {
 public:
  ConjuntoPrestado(std::initializer_list<std::pair<const char*, ValoresObjeto*>> registros);
  ~ConjuntoPrestado();
  ConjuntoPrestado(const ConjuntoPrestado&) = delete;
  ConjuntoPrestado& operator=(const ConjuntoPrestado&) = delete;
  colObjetos& set() { return set_; }

 private:
  colObjetos set_;
  std::vector<std::pair<std::string, ValoresObjeto*>> origen_;
};

// The connection's SELECT run on the write database and its first row copied into the records
// (booRecuperarDatosConexion); False when nothing was found.
bool booRecuperarDatosConexion(const std::string& conexion, colObjetos& set);

// One save or delete: a transaction of the write database (a savepoint inside one a caller
// holds), rolled back unless confirmed. The boxes of failed statements are kept and shown once
// the transaction has ended, so that no box waits for the user while the write database is held.
class Grabacion {
 public:
  explicit Grabacion(const std::string& titulo);
  ~Grabacion();
  Grabacion(const Grabacion&) = delete;
  Grabacion& operator=(const Grabacion&) = delete;

  // The transaction began (else its failure was kept to be shown).
  bool ok() const { return comenzada_; }
  // Generates the connection's statements of one kind into the list: "INSERT", "UPDATE",
  // "DELETE". False when the generation fails (the connections show why).
  bool booGenerar(const char* clase, const std::string& conexion, const colObjetos& set, ListaSentencias& lista);
  // Runs a statement with the two switches of the storage: a failure's box, and that box also
  // for a duplicate key. booClaveDuplicada() tells the last failure's kind.
  bool booEjecutar(const SentenciaSQL& sentencia, bool mostrarError, bool mostrarDuplicado);
  bool booClaveDuplicada() const { return duplicada_; }
  // A query inside the transaction, its values bound; rows as the storage gives them.
  bool booConsultar(const std::string& sql, const std::vector<std::string>& valores, Filas& filas);
  // A box shown after the transaction ends (in its order among the statements' boxes).
  void Caja(const std::string& texto, int botones, const std::string& titulo);
  // Ends the transaction: kept when `confirmar` and it commits, else rolled back; then shows the
  // boxes. True when the work was kept.
  bool Terminar(bool confirmar);

 private:
  struct CajaPendiente {
    std::string texto, titulo;
    int botones;
  };
  std::string titulo_;
  relva::db::Database* bd_ = nullptr;
  bool comenzada_ = false, terminada_ = false, duplicada_ = false;
  std::vector<CajaPendiente> cajas_;
};

// A person row that records of several declarants share (the persons store, keyed by NIF), as
// the person connection of one object maps it.
struct PersonaCompartida {
  const char* objeto;    // the record's object: "PERCEPTOR", "DECLARANTE", "PRESENTADOR"
  const char* conexion;  // its connection to the person row
  const char* nif;       // the property of the NIF, the row's key
  int mensaje;           // the CLS message of a refusal ("%1" the NIF, "%2" the values)
  // The row as it stands now: a new record of the object with the NIF and the row's values
  // (existe: it is stored); False when the read failed (after its box).
  std::function<bool(ValoresObjeto& registro, const std::string& nif, bool& existe)> leer;
};

// The person row of a save that knows what its window read of it (p_Leido: the record as the
// window read the row, when it loaded the record or looked its NIF up; of another NIF, nothing
// was read of this one). Inside the save's transaction, each value the save leaves as it was read
// keeps what the row holds now, and each value it changes is written, unless another workstation
// changed it otherwise meanwhile: then nothing is written, the box of persona.mensaje names those
// values with what the row holds now, p_Leido takes them (so that saving again writes the user's
// over them) and the answer is False.
bool booActualizarPersona(Grabacion& g, const PersonaCompartida& persona, const colObjetos& p_Datos,
                          ValoresObjeto& p_Leido, const std::string& p_strIdioma);

// The person row of the NIF (trimmed, upper case) read through the connection's SELECT into a new
// record of the object, as PersonaCompartida::leer answers (an unexpected failure is shown titled
// `titulo`).
bool booLeerPersonaConexion(const std::string& titulo, const std::string& objeto, const std::string& conexion,
                            const std::string& propiedadNif, ValoresObjeto& registro, const std::string& nif,
                            bool& existe);

// The first statement of a generated list, or statement i (an unexpected failure when there is
// none).
const SentenciaSQL& Primera(const ListaSentencias& lista);
const SentenciaSQL& Sentencia(const ListaSentencias& lista, std::size_t i);

// A query of the write database with its values bound as statement parameters.
bool booConsultar(const std::string& sql, const std::vector<std::string>& valores, Filas& filas);
// The declarant's recipient list (the stored query LST03, by name, then number): each row the
// NIF, representative code, number and name; the declarant's NIF is its one value.
inline constexpr const char* kListaPerceptores =
    "SELECT [C020_NIF_PERCEPTOR], [C010_COD_REPRESENTADO], [C110_NUM_PERCEPCION], [C050_NOMBRE] FROM [LST03] "
    "WHERE [C030_NIF_DECLARANTE] = ? ORDER BY [C050_NOMBRE], [C110_NUM_PERCEPCION]";
inline constexpr std::size_t kColumnasListaPerceptores = 4;
// The first column of the first row, or nullptr.
const std::string* PrimerValor(const Filas& filas);

// The file records of an operation titled `titulo`: one file image of the objects' records in
// their order, its amounts without their point and its repeated values, and one record line per
// type. The lines are appended only when every one was built; a record the record-format engine
// refuses is reported and the answer is False.
bool booObtenerRegistros(const std::string& titulo,
                         std::initializer_list<std::pair<const char*, const ValoresObjeto*>> objetos,
                         std::initializer_list<const char*> tipos, ListaTextos& registros);

// The shared validation: the rule set runs on a new error list; when it finds errors, the first
// is shown in a warning box with the program's title, and the property it names (when it names
// one) goes to p_strProp.
bool booValidar(const std::string& titulo, std::string& p_strProp, const std::string& idioma,
                const std::function<bool(kelt_errors::clsListaErrores&)>& reglas);

}  // namespace relva::registros
