// Editing, saving and printing the loaded formats; the data-file treatment.

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "procesador_impl.h"
#include "relva/print/printer.h"
#include "relva/system/errors.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kelt_records {

namespace {
// The system's text for an invalid call, shown by the methods below when a format cannot be found
// or renamed.
std::string DescInvalido() { return relva::sys::ErrorDescription(relva::sys::err::kInvalidCall); }
}  // namespace

// The name is trimmed and put in upper case before it serves both as the format's own name and as
// its key. A blank name gives False with no box; a name already taken is told to the user.
bool clsProcesadorFicheros::booAgregarFormato(const std::string& formato) {
  std::string nombre = Mayusculas(formato);
  if (nombre.empty()) return false;
  auto f = std::make_unique<ClsFormato>();
  f->strNombre(nombre);
  if (!impl_->formatos.Add(std::move(f), nombre)) {
    Caja("Ya hay un formato con el mismo código", "Error del Formato");
    return false;
  }
  return true;
}

bool clsProcesadorFicheros::booBorrarFormato(const std::string& formato) {
  if (!impl_->formatos.Remove(formato)) {
    Caja("No existe " + formato + "' en la Colección de Formatos", "Error del Formato");
    return false;
  }
  return true;
}

// Refused when the old name is not there, the new one is blank, or the new one is already a key,
// which includes renaming a format to its own name.
bool clsProcesadorFicheros::booModificarFormato(const std::string& viejo, const std::string& nuevo) {
  auto& col = impl_->formatos;
  std::string n = Mayusculas(nuevo);
  if (!col.Exists(viejo) || n.empty() || col.Exists(n)) {
    Caja(DescInvalido(), "Modificar Formato");
    Caja("El Formato " + nuevo + " definido existe", "Error del Formato");
    return false;
  }
  // Takes the format out but leaves its emptied entry, which AddBefore still needs as the mark for
  // the place. From A, B, C, renaming B to D gives A, D, B, C and, after Remove, A, D, C. Nothing
  // may walk the collection before Remove, since the old entry holds a null pointer.
  std::unique_ptr<ClsFormato> f = std::move(*col.Item(viejo));
  f->strNombre(n);
  // Under the new name in the old one's place.
  col.AddBefore(std::move(f), n, viejo);
  col.Remove(viejo);
  return true;
}

// One entry for three edits: `borrar` deletes whatever `datos` holds, a `campo` that is not blank
// modifies that field, and a blank one adds a new field. The positions are recomputed even when
// the edit failed, because that call stands first in the final condition.
bool clsProcesadorFicheros::booABM_Campo(const std::string& formato, const std::string& campo, const colDatos& datos,
                                         bool borrar) {
  ClsFormato* f = impl_->Formato(formato);
  if (!f) {
    CajaSimple("No se encuentra el formato '" + formato + "'");
    return false;
  }
  bool ok = borrar                                  ? f->booBorrarCampo(campo)
            : !relva::sys::Trim(campo).empty() ? f->booModificarCampo(campo, datos)
                                               : f->booAgregarCampo(datos, true);
  // The items after the edited one move: their positions are fixed again at once.
  return f->booAgregar_LngIni_Campos() && ok;
}

void clsProcesadorFicheros::InsertarCampoVacio(const std::string& formato, const std::string& campo) {
  ClsFormato* f = impl_->Formato(formato);
  if (!f) {
    Caja(DescInvalido(), "Insertar Campo Vacio");
    CajaSimple("No se encuentra el formato '" + formato + "'");
    return;
  }
  f->AgregarCampoVacio(campo);
  // An inserted field shifts those behind it, so the positions are fixed again here as in
  // booABM_Campo.
  f->booAgregar_LngIni_Campos();
}

void clsProcesadorFicheros::ColeccionFormato(colDatos& datos) const {
  datos.Clear();
  for (const auto& f : impl_->formatos) datos.Add(clsDato(f->strNombre()));
}

bool clsProcesadorFicheros::booGridCampos_Formato(const std::string& formato, colTextos& lista) const {
  ClsFormato* f = impl_->Formato(formato);
  if (!f) {
    Caja(DescInvalido(), "Grid Campos");
    return false;
  }
  return f->booGridCampos(lista);
}

// The list is cleared once, before the loop, and the same list is then handed to each format in
// collection order.
void clsProcesadorFicheros::ResumenFormatos(colTextos& lista) const {
  lista.Clear();
  for (const auto& f : impl_->formatos) f->booGridCampos(lista);
}

void clsProcesadorFicheros::ListaTiposDeCampo(colDatos& col) const { ClsCampo::ObtenerListaTipos(col); }

bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(colDatos& datos) const {
  datos.Clear();
  // A format that fails does not end the loop: the others still get their turn, and the result is
  // False if one of them failed.
  bool ok = true;
  for (const auto& f : impl_->formatos)
    if (!f->booExiste_Si_No_Tabla(datos)) ok = false;
  return ok;
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const std::string& formato, colDatos& maestro,
                                                  colTextos& lista) const {
  ClsFormato* f = impl_->Formato(formato);
  if (!f) {
    Caja(DescInvalido(), "Listbox_MAO");
    return false;
  }
  return f->booLstbox_Maestro_For(maestro, lista);
}

bool clsProcesadorFicheros::booTratarFicheroFor(const std::string& fichero) {
  if (fichero.empty()) {
    Caja("No se pueden abrir el fichero '" + fichero + " ' nombre Vacío", "Guardar Cambios");
    return false;
  }
  return booFormatos_Cargar(fichero);
}

// Saving under a given name leaves the remembered file name as it was, so
// booFicheroFor_GuardarCambios goes on writing to that one.
bool clsProcesadorFicheros::booFicheroFor_Guardar(const std::string& fichero) const {
  if (fichero.empty()) {
    Caja("No se pueden abrir el fichero '" + fichero + " ' nombre Vacío", "Guardar Cambios");
    return false;
  }
  return booFormatos_Guardar(fichero);
}

bool clsProcesadorFicheros::booFicheroFor_GuardarCambios() const {
  if (impl_->ficheroFormatos.empty()) {
    Caja("No se pueden guardar los cambios si no se ha cargado previamente el formato", "Guardar Cambios");
    return false;
  }
  return booFormatos_Guardar(impl_->ficheroFormatos);
}

// The lines of all the formats are gathered in memory first; if one format refuses, the result is
// False and the file on disk is not touched.
bool clsProcesadorFicheros::booFormatos_Guardar(const std::string& fichero) const {
  colTextos lineas;
  for (const auto& f : impl_->formatos)
    if (!f->booFicheroFormato(impl_->separador, lineas)) return false;
  return booGenerarFichero(fichero, lineas);
}

bool clsProcesadorFicheros::booGenerarFichero(const std::string& fichero, const colTextos& datos) const {
  return booCOL_FTX(fichero, datos, false);
}

// Every line ends in CR LF, except the last when `sinSalto`: "A" and "B" give "A\r\nB\r\n", or
// "A\r\nB" with it. An empty collection writes an empty file.
bool clsProcesadorFicheros::booCOL_FTX(const std::string& fichero, const colTextos& datos, bool sinSalto) const {
  std::string texto;
  std::size_t i = 0, n = datos.Count();
  for (const std::string& l : datos) {
    texto += l;
    if (++i < n || !sinSalto) texto += "\r\n";
  }
  // Written beside the target and moved over it, so that a failed write leaves the old file.
  std::string temporal = fichero + ".~" + std::to_string(::getpid());
  relva::sys::Result r = relva::sys::WriteTextFile(temporal, texto);
  if (!r) {
    std::remove(temporal.c_str());
    Caja(r.description, "COL_FXT");
    return false;
  }
  std::error_code ec;
  // The temporary file lies in the target's own folder because a rename cannot cross file systems.
  // Where the target exists it is replaced in one step, so a reader finds the old file or the new
  // one, not half of it.
  std::filesystem::rename(temporal, fichero, ec);
  if (ec) {
    std::remove(temporal.c_str());
    Caja(relva::sys::ErrorDescription(relva::sys::PathErrorFromErrno(ec.value(), fichero), fichero), "COL_FXT");
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- printouts

namespace {
// A blank name takes all the formats. An unknown one leaves `lineas` empty, with no box.
void InformeFormatos(const clsProcesadorFicheros::Impl& impl, const std::string& formato, colTextos& lineas) {
  std::string nombre = Mayusculas(formato);
  lineas.Clear();
  for (const auto& f : impl.formatos)
    if (nombre.empty() || nombre == f->strNombre()) f->ObtenerInforme(lineas);
}
}  // namespace

// A blank name calls this method again for each format, so each is closed as a printed document of
// its own; a failure does not stop the rest. booFormato_A_Fichero instead puts all of them in one
// file.
bool clsProcesadorFicheros::booFormato_A_Impresora(const std::string& formato) const {
  if (relva::sys::Trim(formato).empty()) {
    bool ok = true;
    for (const auto& f : impl_->formatos)
      if (!booFormato_A_Impresora(f->strNombre())) ok = false;
    return ok;
  }
  colTextos lineas;
  InformeFormatos(*impl_, formato, lineas);
  return booGenerarImpreso(lineas, true);
}

bool clsProcesadorFicheros::booFormato_A_Fichero(const std::string& formato, const std::string& fichero) const {
  colTextos lineas;
  InformeFormatos(*impl_, formato, lineas);
  return booGenerarFichero(fichero, lineas);
}

bool clsProcesadorFicheros::booGenerarImpreso(const colTextos& datos, bool finalizar) const {
  return booCOL_IMP(datos, finalizar);
}

bool clsProcesadorFicheros::booCOL_IMP(const colTextos& datos, bool finalizar) const {
  relva::print::PrinterObject& p = relva::print::Printer();
  bool ok = true;
  for (const std::string& l : datos) {
    // A fixed-width font keeps columns padded with blanks in line.
    p.setFontName("Courier New");
    p.setFontSize(8);
    if (!p.Print(l)) {
      Caja(p.LastError(), "COL_IMP");
      return false;
    }
  }
  // With `finalizar` False the document stays open and a later call can add to it. Printing()
  // guards the case of no lines, where no document may have been started.
  if (finalizar && p.Printing() && !p.EndDoc()) {
    Caja(p.LastError(), "COL_IMP");
    ok = false;
  }
  return ok;
}

// Each line is split into values, the first being its type, and booCambioEstado decides whether it
// goes into `contenedor`. A line that goes in adds four entries: a three-line heading with the
// type, then its values.
void clsProcesadorFicheros::TratarFicheroDatos(const std::string& fichero, colDatos& contenedor) const {
  contenedor.Clear();
  std::string estado = " ";
  relva::sys::TextReader r;
  relva::sys::Result abierto = r.Open(fichero);
  if (!abierto) {
    Caja(abierto.description, "Tratamiento Datos");
    return;
  }
  bool parar = false;
  std::string linea;
  while (r.ReadLine(linea)) {
    // After a line that cannot be handled the rest is still read but skipped; what was gathered
    // before it stays in `contenedor`.
    if (parar || relva::sys::Trim(linea).empty()) continue;
    colDatos valores;
    if (!booDescomponerRegistroDatos(linea, valores)) {
      parar = true;
      continue;
    }
    if (valores.Empty()) continue;
    const std::string* tipo = TextoDe(valores, 1);
    if (!tipo) {
      Caja(relva::sys::ErrorDescription(relva::sys::err::kTypeMismatch), "Tratamiento Datos");
      parar = true;
      continue;
    }
    if (booCambioEstado(*tipo, estado)) {
      contenedor.Add(clsDato(std::string(100, '-')));
      contenedor.Add(clsDato("    Formato: " + *tipo));
      contenedor.Add(clsDato(std::string(100, '-')));
      // The move comes last because `tipo` was obtained from `valores` and the heading above still
      // reads it.
      contenedor.Add(clsDato(std::move(valores)));
    }
  }
  // ReadLine gives False both at the end and on a failed read, so the reader's error is looked at
  // once the loop is over.
  if (!r.Error()) Caja(r.Error().description, "Tratamiento Datos");
}

}  // namespace kelt_records
