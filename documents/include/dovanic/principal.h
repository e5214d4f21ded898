#pragma once

// The document library's start-up and shared procedures. The library works on six engines of
// its own, all bound to its data folder "_DA" beside the library: the storage and the message
// server on _DA/DA.MDB, the screen engine, the object dictionary and the SQL connections loaded
// from that storage, and the print layout engine on _DA/_PRN/DEF_IMP_DA.TXT with its page
// pictures in _DA/_WMF. A document's show operation starts them (booInicializar), shows its
// main window and releases them (Finalizar); every window and class of the library uses them in
// between. Nothing here is safe for use from more than one thread.
//
// Every procedure catches its own unexpected failures: it shows the description in an
// information box titled with the procedure's title and answers False or an empty value.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kelt_objects/tipos.h"
#include "relva/forms/msgbox.h"
#include "relva/system/collection.h"

namespace dovanic_storage {
class clsInterfazAlmacDAO36;
}
namespace kelt_messages {
class clsGestorMensajes;
}
namespace kelt_screens {
class clsGestorPantallas;
}
namespace kelt_objects {
class clsgestorObjetos;
}
namespace kelt_sql {
class clsGestorConexSQL;
}
namespace kestro_layout {
class ClsProcesadorImpresion;
}
namespace relva::db {
class Database;
}

namespace dovanic {

using kelt_objects::colObjetos;
using kelt_objects::Collection;
using kelt_objects::ListaTextos;
using kelt_objects::ValoresObjeto;
using relva::sys::Variant;

// ------------------------------------------------------------------------ the six engines

// The engine references: empty before start-up, after release and after a start-up that failed.
dovanic_storage::clsInterfazAlmacDAO36* objBDDocumentos();
kelt_messages::clsGestorMensajes* objGestorMensajes();
kelt_screens::clsGestorPantallas* objGestorPantallas();
kelt_objects::clsgestorObjetos* objGestorObjetos();
kelt_sql::clsGestorConexSQL* objGestorConexSQL();
kestro_layout::ClsProcesadorImpresion* objProcesadorImpresion();

// The same, as references: a missing engine is an unexpected failure of the step that needs it
// (run-time error 91, thrown as Fallo).
dovanic_storage::clsInterfazAlmacDAO36& BD();
kelt_messages::clsGestorMensajes& Mensajes();
kelt_screens::clsGestorPantallas& Pantallas();
kelt_objects::clsgestorObjetos& Objetos();
kelt_sql::clsGestorConexSQL& Conexiones();
kestro_layout::ClsProcesadorImpresion& Impresion();

// Starts the six engines in order: the storage on _DA/DA.MDB (shared, writable), the message
// server on the same file (groups "CON" and "CON"), the screen engine, the object dictionary and
// the SQL connections from that storage, the print layout engine on the layout file; then the
// draft background _DA/_WMF/BOR.BMP when p_booPruebas is set, and the picture folder _DA/_WMF.
// The first step that fails ends it with False; whatever it had made is released then, so a
// failed start-up leaves no database open. Engines of an earlier document are replaced.
bool booInicializar(bool p_booPruebas);
// Releases the engines: screen engine, object dictionary, SQL connections, storage (closing the
// database), print layout engine, message server. Errors are ignored.
void Finalizar();

// The folder of the library (the folder that holds _DA), with a trailing slash. Tests place the
// data elsewhere with EstablecerCarpetaBiblioteca ("" goes back to the library's own folder).
std::string strCarpetaBiblioteca();
void EstablecerCarpetaBiblioteca(const std::string& p_strCarpeta);
// The library's files: strCarpetaBiblioteca() joined with "_DA/DA.MDB", "_DA/_PRN/DEF_IMP_DA.TXT",
// "_DA/_WMF" and "_DA/_WMF/BOR.BMP".
std::string strRutaBaseDatos();
std::string strRutaDefinicionImpresion();
std::string strRutaImagenes();
std::string strRutaBorrador();

// ------------------------------------------------------------------------ shared procedures

// Loads one record through a named one-table connection: the connection's SELECT for the current
// key values of the set, run on p_BD (the document database when null); its first row goes into
// the set. False, without a box, when the query finds no row; False after the boxes of a failed
// generation or query.
bool booRecuperarDatosConexion(const std::string& p_strConexion, colObjetos& p_colObjetos,
                               kelt_sql::clsGestorConexSQL& p_Conexiones, kelt_objects::clsgestorObjetos& p_Objetos,
                               dovanic_storage::clsInterfazAlmacDAO36* p_BD = nullptr);

// An error item of a validation: COD (integer), OBJ, CMP1, CMP2, TIP ("GRV" error, "AVI" warning).
using colError = Collection<Variant>;
using ListaErrores = Collection<colError>;

// Shows the first item of the list: the message of group TIP, code COD, in the language, then
// ":", a line feed and the description of property CMP1 of the object when CMP1 is not empty.
// CMP1 comes back in p_strCampo. With p_booPregunta the box asks Yes/No (question icon) and Yes
// sets p_booRespuesta True (No leaves it); otherwise an information box with OK.
void MostrarErrorValidacion(const ListaErrores& p_colErrores, const std::string& p_strObjeto,
                            const std::string& p_strIdioma, const std::string& p_strTitulo, std::string& p_strCampo,
                            bool p_booPregunta, bool& p_booRespuesta);

// Wraps a text into print lines: adds to p_colLineas lines of at most p_intAncho characters
// until it holds p_intMaximo lines or the text is used up, and hands back in p_strResto what
// did not fit (blanks trimmed at both ends; empty when only blanks and line breaks were left).
// A line ends at a line break (CR LF, a lone CR and a lone LF each count as one), else after the
// last blank among its characters (the blank stays at its end), else after p_intAncho
// characters. A line that fills the width exactly and is followed by a line break ends there:
// the break makes no empty line of its own. Lines already in the collection count towards the
// maximum. Linear in the length of the text.
void TextoAColeccion(ListaTextos& p_colLineas, std::string_view p_strTexto, std::int16_t p_intMaximo,
                     std::int16_t p_intAncho, std::string& p_strResto);

// True when PERSONAS holds a row for the NIF (passed as a bound value); False after a failed query.
bool booExistePersona(const std::string& p_strNIF);

// The print options of a document (the window F_IMPRESORA, administration copies hidden): True
// with the place, date, printer and copies for the interested party when the user accepted.
bool booRecuperarDatosImpresion(const std::string& p_strIdioma, std::string& p_strLocalidad, std::string& p_strFecha,
                                std::string& p_strImpresora, std::int16_t& p_intInteresado);

// Adds an empty text under each of the twelve person keys the collection lacks.
void InicializarPersona(Collection<std::string>& p_colPersona);

// Trims the text in place and answers its digits ("  Modelo 180 " gives "180").
std::string strObtenerModelo(std::string& p_strTexto);

// The period's name in LISTA_PERIODOS (TXTEUS for "E", TXTCAS otherwise) for the code's leading
// number; empty for a code without one or one the table lacks.
std::string strDescripcionPeriodo(const std::string& p_strPeriodo, const std::string& p_strIdioma);

// ------------------------------------------------------------------------ number conversions

// Stored text to a 32-bit integer: trimmed; empty or not a number gives 0; a fraction goes to
// the nearest integer, a half to the even one; beyond 32 bits a box and 0.
std::int32_t lngBAS_VAL(const std::string& p_strValor);
double lngPAN_VAL(const std::string& p_strValor);
// 0 gives ""; any other value its decimal digits, with "-" when negative.
std::string strLongVAL_PAN(std::int32_t p_lngValor);
std::string strLongBAS_PAN(const std::string& p_strValor);

// ------------------------------------------------------------------------ failures and stores

// An unexpected failure inside a step: a run-time error's description.
struct Fallo {
  std::string descripcion;
};
[[noreturn]] void Lanzar(int p_intNumero, const std::string& p_strDetalle = {});

// Runs a step: an unexpected failure is shown in an information box with the title; False then.
bool Atrapar(const std::string& p_strTitulo, const std::function<void()>& p_Paso);
// Runs a step whose failures are ignored.
void Ignorar(const std::function<void()>& p_Paso);

// The record of an object set under that key (an unexpected failure when missing).
ValoresObjeto& Registro(colObjetos& p_colObjetos, const std::string& p_strObjeto);
// Typed reads and writes through the library's dictionary (which reports a mismatch itself).
std::string strTexto(const std::string& p_strObjeto, const std::string& p_strPropiedad, const ValoresObjeto& p_Registro);
std::int32_t lngEntero(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                       const ValoresObjeto& p_Registro);
relva::sys::Currency curImporte(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const ValoresObjeto& p_Registro);
void Asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad, const Variant& p_Valor,
             ValoresObjeto& p_Registro);

// One store of several statements on the document database: a transaction (a savepoint inside
// one a caller holds), rolled back unless Terminar(true) commits it. The boxes shown while it is
// open that only inform (an OK button alone) are kept and shown once it has ended, so that no box
// waits for the user while the database is held; any other box is shown at once.
class clsGrabacion {
 public:
  clsGrabacion();
  ~clsGrabacion();
  clsGrabacion(const clsGrabacion&) = delete;
  clsGrabacion& operator=(const clsGrabacion&) = delete;

  // The transaction began (else its failure is kept to be shown).
  bool ok() const { return comenzada_; }
  // Ends it: committed when p_booConfirmar and the commit succeeds, else rolled back; then the
  // kept boxes are shown. True when the work was kept.
  bool Terminar(bool p_booConfirmar);
  // What to put back in memory should this store's work be undone: run (last first) when it is
  // rolled back, or when the store around it is; dropped once the outermost store commits.
  void AlDeshacer(std::function<void()> p_Accion);

 private:
  struct Caja {
    std::string texto, titulo;
    int botones;
  };
  relva::db::Database* bd_ = nullptr;
  bool comenzada_ = false, terminada_ = false;
  std::vector<Caja> cajas_;
  relva::forms::MsgBoxResponder anterior_;  // the responder it covers while open
  bool respondiendo_ = false;
  std::vector<std::function<void()>> deshacer_;
  clsGrabacion* exterior_ = nullptr;  // the store open around this one
};

}  // namespace dovanic
