#pragma once

// The start-up module of the main program: the start-up sequence and its release, the
// previous-year offer of the first start, the preparation of file-record values, and the
// display of error lists.

#include <cstddef>
#include <functional>
#include <string>

#include "kelt_errors/lista_errores.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_objects/tipos.h"
#include "relva/system/collection.h"

namespace relva {

class Mdi;

// The start-up sequence: completes the installation and finds the work folder, hands the
// write database to Vesk, registers the user, opens the databases, loads every manager of
// Globales(), offers the previous-year recovery on the first start of the first workstation,
// and shows the main window. True with the main window shown; after a failed start the final
// box is shown, every manager is released and no window stays.
bool Main();
// How long the start waits for Vesk before it asks whether to go on waiting or to start without
// the copy (two minutes; tests shorten it).
void EstablecerEsperaVesk(int p_intMilisegundos);
// The main window of the run (null before a successful start).
Mdi* VentanaPrincipal();
// Destroys the main window object (after it unloaded), before the application that shows
// windows ends.
void DestruirVentanaPrincipal();
// Releases the managers of Globales() (the lock manager deletes the user file and its locks).
void LiberarObjetosGlobales();
bool booCompletarInstalacionArchivos();
// What runs once the main window has unloaded and the managers are released (the program
// ends its event loop there).
void EstablecerFinPrograma(std::function<void()> p_Fin);
void FinPrograma();
bool booCargarListas();

// The previous-year offer and the three procedures its finder uses (bd_anterior.h).
void RecuperarDatosEjercicioAnterior(const std::string& strIdioma);

// File images: ConvertirImportes takes the "." out of the amounts (tag containing "IMP"), then
// AgregarDatosDuplicados copies each field to the further counters its tag names ("C<n>").
void ConvertirImportes(kelt_objects::MAC& colImagen, const kelt_objects::clsgestorObjetos& objGestorObjetos,
                       const std::string& strObjeto);
void AgregarDatosDuplicados(kelt_objects::MAC& colImagen, const kelt_objects::clsgestorObjetos& objGestorObjetos,
                            const std::string& strObjeto);

// Error lists.
using EntradaError = relva::sys::Collection<std::string>;  // description, field, value (empty ones left out)
using ColeccionErrores = relva::sys::Collection<EntradaError>;
inline constexpr std::size_t kSinPosicion = static_cast<std::size_t>(-1);
// The list's first grave error in a warning box titled strTitulo.
void MostrarError(const kelt_errors::clsListaErrores& objListaErrores, const std::string& strIdioma,
                  const std::string& strTitulo, std::string strPropiedad);
// Every error of the list, warnings too, in display order (object, field, error definition),
// appended as text entries; the list is emptied. True unless a failure was reported.
bool booObtenerColeccion(kelt_errors::clsListaErrores& objListaErrores, const std::string& strIdioma,
                         ColeccionErrores& colResultado);
// 1-based position of the first error with that object, field and code; kSinPosicion when none.
std::size_t intClaveError(const kelt_errors::clsListaErrores& objListaErrores, const std::string& strObjeto,
                          const std::string& strCampo, std::int32_t lngCodigo);

}  // namespace relva
