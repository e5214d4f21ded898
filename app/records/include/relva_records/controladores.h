#pragma once

// The record controllers of the four kinds of return record: the declarant (clsDeclarante), its
// return (clsDeclaracion, the DEC_180 values in the declarant's row), its recipients
// (clsPerceptor) and the single presenter (clsPresentador). A controller keeps no data: create
// one when needed, for one call or for the life of a window; every operation works through the
// managers of the shell (Globales()), which must be loaded.
//
// Shared contract:
// - Records are object records of the dictionary; an object set holds them keyed "PRESENTADOR",
//   "DECLARANTE", "DEC_180", "PERCEPTOR", "OTROS".
// - An unexpected failure abandons its step only; it is shown in an information box titled with
//   the operation's name ("(Declarante) MEM->BAS", ...) and the operation answers False. Once a
//   step has failed, no later step reads or writes the database.
// - Each save and delete is one transaction of the write database (a savepoint inside one the
//   caller holds, as the import host does for a whole file): it is kept whole or not at all, and
//   the boxes of its failed statements are shown once it has ended. Two workstations saving new
//   recipients at once therefore never get one number (the numbering reads the highest number
//   inside the transaction that inserts).
// - booValidar... shows the first error of the rules in a warning box titled
//   "Oldaneko Deze Zavezuza" and gives the property it names in p_strProp (left as it was when
//   the error names none).
// - booObtenerRegistros appends the record lines (fixed-width, as F_ENT.TXT builds them) after
//   those the list holds, only when every one was built; a record the record-format engine
//   refuses is reported and the answer is False. The records given are not changed.
//
// What the presentation host calls: clsPresentador::booBAS_MEM and booObtenerRegistros (types
// "0" and "6"), clsDeclarante::booBAS_MEM and booObtenerRegistros ("1", "8"),
// clsDeclaracion::booBAS_MEM, and for the recipients of each declarant clsLotePerceptores (its
// recipient list, the recipients' records and their records "2", all of them at once).
// The import host saves with booMEM_BAS: declarants and recipients as new, returns with p_booAlta
// False, and the presenter as new with p_booImportacion True.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "kelt_objects/tipos.h"

namespace relva::db {
class Database;
}

namespace relva {

using kelt_objects::colObjetos;
using kelt_objects::Filas;
using kelt_objects::ListaTextos;
using kelt_objects::ValoresObjeto;

class clsDeclarante {
 public:
  // The declarant's records of types "1" and "8" from DECLARANTE, DEC_180 and OTROS.
  bool booObtenerRegistros(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Declaracion,
                           const ValoresObjeto& p_Otros, ListaTextos& p_Registros);
  bool booNUEVO(ValoresObjeto& p_Datos);
  // A new declarant for the NIF (trimmed, upper case) loaded from its persons row and its own
  // row: True only when both were found; an empty NIF gives True with the defaults.
  bool booBAS_MEM(ValoresObjeto& p_Datos, const std::string& p_strNif);
  // Stores p_Datos("DECLARANTE"): with p_booAlta a new declarant (its person row inserted, or
  // taken over and overwritten when the NIF is already a person's; message CLS 1 when the
  // declarant exists), otherwise the person and the declarant updated.
  // p_Leido, when given, is the declarant as its window read it: its person's values are those
  // the window read of the person row (when it loaded the declarant or looked its NIF up; the
  // defaults for a person not stored then). A person row this save does not insert then takes
  // only the values this save changes from those and keeps the others as they are stored now;
  // when another workstation has meanwhile changed one of the values this save changes, and
  // otherwise, nothing is saved, message CLS 10 names them with what the row holds now, and
  // p_Leido takes those values, so that saving again writes the user's over them. Without it
  // (the import host) the person row takes all of the record's values.
  bool booMEM_BAS(colObjetos& p_Datos, bool p_booAlta, const std::string& p_strIdioma,
                  ValoresObjeto* p_Leido = nullptr);
  // A new declarant record with the NIF and its person's values as stored now, as a window reads
  // them to save them later (p_booEncontrada: the person is stored); False when the read failed.
  bool booLeerPersona(ValoresObjeto& p_Datos, const std::string& p_strNif, bool& p_booEncontrada);
  // Deletes the declarant's row (its recipients with it; the person row stays) and its import mark.
  bool booELIMINAR(ValoresObjeto& p_Datos, const std::string& p_strIdioma);
  bool booVALIDAR(colObjetos& p_Datos, std::string& p_strProp, const std::string& p_strIdioma);
  // The contact person: TIPO_CONTACTO "P" takes the presenter's contact name and telephone, "R"
  // the declarant's own name (upper case compared, not trimmed).
  void Calcular(const ValoresObjeto& p_Presentador, ValoresObjeto& p_Declarante);
};

class clsDeclaracion {
 public:
  // The declarant's recipients from LST03, ordered by name: each row NIF, representative code,
  // recipient number, name. True also when the query fails (with no rows).
  bool booObtenerPerceptores(const std::string& p_strNifRet, Filas& p_Datos);
  bool booNUEVO(ValoresObjeto& p_Datos);
  // The return of the declarant p_Declarante ("NIF"); False when the declarant's row is not found.
  bool booBAS_MEM(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante);
  // Updates the return's values in the declarant's row; must be called with p_booAlta False
  // (True fails with the box "(Declaración) MEM->BAS" and writes nothing).
  bool booMEM_BAS(colObjetos& p_Datos, bool p_booAlta, const std::string& p_strIdioma);
  // Clears the return's values in the declarant's row (the declarant and its recipients stay).
  bool booELIMINAR(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante, const std::string& p_strIdioma);
  // EJERCICIO 2005 and IMP_RESUMEN_TOTAL the exact sum of the twelve period amounts.
  void Calcular(ValoresObjeto& p_Datos);
  bool booVALIDAR(colObjetos& p_Datos, std::string& p_strProp, const std::string& p_strIdioma);
};

class clsPerceptor {
 public:
  // The recipient's record of type "2" from DECLARANTE, PERCEPTOR and OTROS (p_Declaracion is
  // not read).
  bool booObtenerRegistros(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Declaracion,
                           const ValoresObjeto& p_Perceptor, const ValoresObjeto& p_Otros,
                           ListaTextos& p_RegistrosPerceptor);
  bool booNUEVO(ValoresObjeto& p_Datos);
  // The recipient (declarant's NIF, p_strNif, p_strCodRep, p_lngNumPercepcion); an incomplete
  // identity (empty NIF, a code before "0", a number of 0 or less) gives True and defaults.
  bool booBAS_MEM(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                  const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion);
  // Numbers and stores p_Datos("PERCEPTOR") of p_Datos("DECLARANTE"). A new represented person
  // (code after "0") takes the code of the same name under that declarant and NIF, else the
  // highest code plus one; a new recipient takes the highest NUM_PERCEPCION plus one (2 for the
  // first). Both are written into the record. A stored recipient keeps its code and number.
  // The person row is inserted when missing and, for code "0", updated when it existed.
  // p_Leido, when given, is the recipient as its window read it: its person's values are those
  // the window read of the person row (when it loaded the recipient or looked its NIF up; the
  // defaults for a person not stored then). The person row then takes only the values this save
  // changes from those, and keeps the others as they are stored now; when another workstation
  // has meanwhile changed one of the values this save changes, and otherwise, nothing is saved
  // and message CLS 9 names them with what the row holds now, and p_Leido takes those values, so
  // that saving again writes the user's over them. Without it (the import host) the person row
  // takes all of the record's values.
  bool booMEM_BAS(colObjetos& p_Datos, bool p_booAlta, const std::string& p_strIdioma,
                  ValoresObjeto* p_Leido = nullptr);
  // A new recipient record with the NIF and its person's values as stored now, as a window reads
  // them to save them later (p_booEncontrada: the person is stored); False when the read failed.
  bool booLeerPersona(ValoresObjeto& p_Datos, const std::string& p_strNif, bool& p_booEncontrada);
  // Deletes the recipient's row; the person row stays.
  bool booELIMINAR(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante, const std::string& p_strIdioma);
  bool booVALIDAR(colObjetos& p_Datos, std::string& p_strProp, const std::string& p_strIdioma);
  // RETINGR = BASERET x PORCRET / 100, rounded half away from zero to 2 decimals.
  bool booCalcular(ValoresObjeto& p_Datos, const std::string& p_strIdioma);

 private:
  bool booObtenerMaxCodRepresentado(const std::string& p_strNifDecl, const std::string& p_strNifPerc,
                                    std::string& p_strMax);
};

// The recipients' loader and record maker, for one recipient (clsPerceptor uses it) and for
// every recipient of one declarant at once, for a run over all of them (the presentation host's
// data file): the declarant's recipient list (clsDeclaracion::booObtenerPerceptores) and the rows
// of its recipients with their persons read once, each recipient's record loaded from them as
// clsPerceptor::booBAS_MEM loads it, and each record of type "2" made from one image of the
// declarant and OTROS made once per declarant. Unlike the controllers it keeps state: what it
// read, and the image.
class clsLotePerceptores {
 public:
  clsLotePerceptores();
  ~clsLotePerceptores();
  clsLotePerceptores(const clsLotePerceptores&) = delete;
  clsLotePerceptores& operator=(const clsLotePerceptores&) = delete;

  // Reads the declarant's recipient list and the rows of its recipients and of their persons.
  // False after a box; what was read before is gone either way.
  bool booCargar(ValoresObjeto& p_Declarante);
  // The recipients read: how many, and the NIF, COD_REPRESENTADO and NUM_PERCEPCION texts of the
  // n-th (from 1) as the recipient list gives them, in its order (until the next read).
  std::size_t lngCantidad() const;
  std::string_view strNif(std::size_t n) const;
  std::string_view strCodRep(std::size_t n) const;
  std::string_view strNumPercepcion(std::size_t n) const;
  // The record of one recipient of the declarant read last, as clsPerceptor::booBAS_MEM answers
  // for it: False (with the defaults and the identity) when its rows were not read.
  bool booBAS_MEM(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                  const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion);
  // One recipient read and loaded (clsPerceptor::booBAS_MEM).
  bool booCargarPerceptor(ValoresObjeto& p_Datos, ValoresObjeto& p_Declarante, const std::string& p_strNif,
                          const std::string& p_strCodRep, std::int32_t p_lngNumPercepcion);
  // A new recipient record with the NIF (trimmed, upper case) and its person's values as they
  // are stored now (p_booEncontrada), else the defaults and the NIF; False when the read failed
  // (after its box).
  bool booCargarPersona(ValoresObjeto& p_Datos, const std::string& p_strNif, bool& p_booEncontrada);

  // The image of the declarant and OTROS that the next records share. False after a box (then no
  // record is made until a new image is).
  bool booPrepararRegistros(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Otros);
  // The record of type "2" of one recipient, over the image prepared last. False after a box.
  bool booObtenerRegistro(const ValoresObjeto& p_Perceptor, std::string& p_strRegistro);

 private:
  struct Carga;
  struct Imagen;
  std::unique_ptr<Carga> carga_;
  std::unique_ptr<Imagen> imagen_;
};

class clsPresentador {
 public:
  // The presenter's records of types "0" and "6" from PRESENTADOR and OTROS.
  bool booObtenerRegistros(const ValoresObjeto& p_Presentador, const ValoresObjeto& p_Otros,
                           ListaTextos& p_Registros);
  bool booNUEVO(ValoresObjeto& p_Datos);
  // The stored presenter (key "PRESENTADOR"); False when none is stored (the record then holds
  // the key and the defaults).
  bool booBAS_MEM(ValoresObjeto& p_Datos);
  // Stores p_Datos("PRESENTADOR"); a save as new that finds a presenter row updates it.
  // p_booImportacion silences the boxes of the new-record statements. p_Leido, when given, is the
  // presenter as its window read it, and the person row takes only what this save changes of it,
  // as clsDeclarante::booMEM_BAS does (the refusal's message is CLS 11); without it the person
  // row takes all of the record's values.
  bool booMEM_BAS(colObjetos& p_Datos, bool p_booAlta, const std::string& p_strIdioma,
                  bool p_booImportacion = false, ValoresObjeto* p_Leido = nullptr);
  // A new presenter record with the NIF and its person's values as stored now (as
  // clsDeclarante::booLeerPersona).
  bool booLeerPersona(ValoresObjeto& p_Datos, const std::string& p_strNif, bool& p_booEncontrada);
  // Deletes the presenter and its person row, unless a declarant or recipient shares that row.
  bool booELIMINAR(ValoresObjeto& p_Datos, const std::string& p_strIdioma);
  bool booVALIDAR(colObjetos& p_Datos, std::string& p_strProp, const std::string& p_strIdioma);
  // TIPO_CONTACTO "P" (trimmed, upper case): the contact name is the presenter's name.
  void Calcular(ValoresObjeto& p_Datos);
};

// What the declarant controller's delete asks of the import library: remove the declarant's
// import mark (booDesMarcar with the NIF, the write database and False). The import library sets
// it when it is built; until then nothing is removed. It runs inside the delete's transaction.
using DesmarcadorImportacion = std::function<bool(const std::string& p_strIdentificador, relva::db::Database& p_Dtb,
                                                  bool p_booIncluirPrefijos)>;
void EstablecerDesmarcadorImportacion(DesmarcadorImportacion p_Desmarcador);

}  // namespace relva
