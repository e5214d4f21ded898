#pragma once

// What the import wizard needs of the program that imports: its import host, the object that
// checks and stores the records of an import file. The program hands one host to the import
// manager (clsGesImportacion::objAppImportacion) for each import.
//
// The wizard calls the host, in this order:
//   once per file        CargarFormato, then booRechazarTodo = false
//   for every line       a read of booRechazarTodo (true: the line is refused unchecked), then
//                        booIdentificarRegistrosEspeciales
//   for every record     booValidar, once the record's format, entity and ancestors are known
//   once before storing  AntesDeImportar (optional)
//   for every group      booIniciarGrupo, booImportar for each of its records in file order,
//                        booFinalizarGrupo
//
// A group is a record of an entity without parent (a declarant) with every record that depends
// on it (its recipients): the accepted records from one such record up to the next. The host
// stores a group all or nothing: what booImportar stores between booIniciarGrupo and
// booFinalizarGrupo(false) is undone. Once booImportar answers false, the wizard hands on no more
// records of that group and closes it with false; the next group starts afresh.
//
// Every collection argument is the wizard's own, passed by reference: the host reads it and may
// change it during the call, and the wizard keeps what the host left in it (a record text, a
// format name, a key, a flag). Nothing the host gets outlives the call. A member that throws is a
// failure of the wizard's step: the wizard shows the exception's text and goes on as after any
// failed step.
//
// Every member runs on the user-interface thread, never re-entered.

#include <string>

#include "kelt_filing/cls_arbol_errores.h"
#include "relva/system/collection.h"
#include "relva_export.h"

namespace kelt_import {

class clsGesImportacion;
class F_IMPORTAR;

// A record's values in the record-format engine's file-image shape: the field texts as the
// record holds them, keyed "K_" followed by the field's counter in the format's definition
// ("K_24" is the declarant's NIF of a declarant record, "K_39" that of a recipient record).
using ImagenRegistro = relva::sys::Collection<std::string>;

// Whether two images hold the same items under the same keys, in the same order.
inline bool booMismaImagen(const ImagenRegistro& a, const ImagenRegistro& b) {
  if (a.Count() != b.Count()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    const std::string *ka = i.Key(), *kb = j.Key();
    if ((ka == nullptr) != (kb == nullptr) || (ka && *ka != *kb) || *i != *j) return false;
  }
  return true;
}

// A record with its ancestors: the record's own file image under its entity's name, then the file
// image of its parent record under the parent's entity name, and so on up to an entity without
// parent. A recipient's data hold "PERCEPTOR" and "DECLARANTE".
using colDatosRegistro = relva::sys::Collection<ImagenRegistro>;

// The corrections the record-format engine made to a record before it was checked, as items of
// the error tree: description, field description and the field's value, in that order.
using colModificaciones = relva::sys::Collection<kelt_filing::ElementoErrorArbol>;

// Texts, in order, without keys.
using colTextos = relva::sys::Collection<std::string>;

class RELVA_EXPORT IAppImportacion {
 public:
  virtual ~IAppImportacion();

  // Set to false by the wizard before it reads a file and read by it before every line. While it
  // is true every further line of the file is refused without being checked and logged as such.
  // The host sets it when a record it refuses spoils the rest of the file.
  bool booRechazarTodo = false;

  // Once before a file is read: the path of the chosen format's definition file.
  virtual void CargarFormato(std::string& p_strFicheroFormato) = 0;

  // For every line not refused by booRechazarTodo, before the wizard identifies it. p_strReg is
  // the line (already in the host character set), p_strFormato comes in empty, and
  // p_booFtoPersonalizado is false. True: the host has recognised a special record and leaves
  // its format's name in p_strFormato (it may also have changed p_strReg); the wizard then goes
  // on with that record and format. False: the wizard identifies the record itself.
  virtual bool booIdentificarRegistrosEspeciales(std::string& p_strReg, std::string& p_strFormato,
                                                 bool p_booFtoPersonalizado, std::string& p_strFicheroFormato) = 0;

  // Checks one identified record before the wizard keeps it.
  //   p_Datos               the record with its ancestors (the latest accepted record of each);
  //   p_strObjeto           the record's entity name ("DECLARANTE", "PERCEPTOR");
  //   p_objGestorImportacion the import manager: its error tree (objArbolErrores) takes the
  //                         record's findings, grouped under p_strClave within p_strClavePadre;
  //   p_strClave            the record's key, "K_" and a running number unique in the file;
  //   p_strClavePadre       the key of its parent record ("" for an entity without parent);
  //   p_booRechazar         false on entry; true: the record must not be imported (the wizard
  //                         refuses it and logs it with its entity's rejection text);
  //   p_booExiste           false on entry; true: the record is already in the program (the
  //                         wizard then asks, before importing, whether the dependent records
  //                         stored for it are kept or replaced);
  //   p_colModificaciones   the corrections the wizard made to the record's format.
  // Answers false when it found anything to report (validation errors or corrections) or a step
  // failed: the wizard still keeps such a record, counted as erroneous, unless it is refused.
  virtual bool booValidar(colDatosRegistro& p_Datos, const std::string& p_strObjeto,
                          clsGesImportacion& p_objGestorImportacion, std::string& p_strClave,
                          std::string& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                          colModificaciones& p_colModificaciones) = 0;

  // Optional: once before the records are stored, with the wizard's window. Whatever it does or
  // fails to do, the import goes on. A host without anything to do there leaves it as it is.
  virtual void AntesDeImportar(F_IMPORTAR& p_Ventana);

  // Opens a group: what booImportar stores from now until booFinalizarGrupo is kept or undone as
  // one. False: the group cannot be stored (its records are not handed on).
  virtual bool booIniciarGrupo() = 0;

  // Stores one kept record, in file order; a parent always before its dependents.
  //   p_Datos                 the record with its ancestors, as in booValidar but following the
  //                           parent keys stored with the records;
  //   p_strObjeto             the record's entity name;
  //   p_colDatosSiguiente     the same data of the next kept record; empty for the last;
  //   p_strEntidadSiguiente   the next kept record's entity name; "" for the last;
  //   p_boolSiguienteTratado  false on entry; true: the host has stored the next record with
  //                           this one, and the wizard skips it;
  //   p_booReemplazar         the user's choice to replace the dependent records already stored
  //                           for records that exist in the program;
  //   p_booImportable         always true;
  //   p_colErrores            empty on entry: texts the wizard lists to the user.
  // False: the record could not be stored; the wizard undoes its group.
  virtual bool booImportar(colDatosRegistro& p_Datos, const std::string& p_strObjeto,
                           colDatosRegistro& p_colDatosSiguiente, std::string& p_strEntidadSiguiente,
                           bool& p_boolSiguienteTratado, bool& p_booReemplazar, bool p_booImportable,
                           colTextos& p_colErrores) = 0;

  // Closes the group opened by booIniciarGrupo. p_booConfirmar true: keep what the group stored;
  // false: undo it. Answers whether the group's records are stored now (false after a commit that
  // failed, and always after an undo).
  virtual bool booFinalizarGrupo(bool p_booConfirmar) = 0;
};

}  // namespace kelt_import
