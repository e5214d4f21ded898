#pragma once

// The state of one presentation run, shared by the run's parts (the run itself, its data file,
// and the hand-off to the print module).

#include <cstdint>
#include <string>

#include "comun.h"
#include "kelt_filing/presentacion_host.h"
#include "relva_hosts/cls_presentacion.h"
#include "relva_records/controladores.h"

namespace relva {

struct ClsPresentacion::Ejecucion {
  kelt_filing::ColeccionDeclaraciones* seleccion = nullptr;
  std::string tipo;  // "P" paper, "I" Internet
  bool* refresco = nullptr;
  kelt_filing::clsGesPresentacion* gestor = nullptr;

  // LOC, FEC, IMP, INT, ADM, DIA, MES, ANIO, FICNET.
  relva::sys::Collection<std::string> colOpcionesImpresion;
  // The four run files, made in this order.
  std::string datos, parametros, errores, marcas;
  bool fallo = false;
  bool errorValidacion = false;
  bool individual = false;
  std::int32_t ejercicio = 0;
  std::string nif;       // of a single-declarant run
  std::string internet;  // the Internet file's path ("" when none could be made)
  // The print module's exit status (-1 before it ran).
  int codigoSalida = -1;

  // The error tree: the group counter, and the keys of the current declarant's group and of its
  // recipients' folder. 64 bits: a run of any size keeps its keys apart.
  std::int64_t grupo = 1;
  std::int64_t carpetaPerceptores = 1;
  std::string claveDeclarante;

  // The records of the run.
  kelt_objects::ValoresObjeto presentador, declarante, declaracion, otros;
  bool lineasPresentadorEscritas = false;
  // The declarant under way: its lines, its sums and count.
  relva::sys::Collection<std::string> lineasDeclarante, lineasPerceptores;
  // The declarant's recipient list and its recipients' records, read for the whole declarant,
  // and their lines, with the declarant's part of their image made at its first recipient.
  clsLotePerceptores lote;
  bool imagenDeclarante = false;
  // The recipient under way: each load makes it new, over the room the last one left.
  kelt_objects::ValoresObjeto perceptor;
  relva::sys::Currency sumaBases, sumaRetenciones;
  std::int64_t perceptoresDeclarante = 0;
  std::int64_t totalPerceptores = 0;

  // Texts of the error tree in the run's language, looked up once a run.
  std::string textoPresentador, textoDeclarante, textoCarpeta, textoPerceptor, textoSinPerceptores;
  // Where each of the recipient step's own assignments found its property the last time: the
  // records are filled alike, so the next one finds it there again.
  std::size_t huecos[6] = {};
};

// The titles of the steps' boxes.
namespace titulos {
inline constexpr const char* kRun = "Realizar Presentacion";
inline constexpr const char* kValidar = "Validar Seleccion";
inline constexpr const char* kNombreInternet = "Nombre de Fichero Internet";
inline constexpr const char* kImpresora = "Selección impresora";
inline constexpr const char* kPresentador = "Cargar Presentador";
inline constexpr const char* kUltimarPresentador = "Ultimar Presentador";
inline constexpr const char* kDeclarante = "Cargar Declarante";
inline constexpr const char* kContacto = "Calcular Persona de Contacto";
inline constexpr const char* kDeclaracion = "Cargar Declaración";
inline constexpr const char* kPerceptor = "Cargar Perceptor";
inline constexpr const char* kUltimarDeclarante = "Ultimar Declarante";
inline constexpr const char* kGuardar = "Guardar Registros";
inline constexpr const char* kIni = "Escribir INI";
inline constexpr const char* kErrorGrave = " Hay Error Grave";
inline constexpr const char* kActualizar = "Actualizar Tabla";
}  // namespace titulos

// Messages of the host's own failures (group "PRS").
namespace prs {
inline constexpr int kFicherosTemporales = 1;
inline constexpr int kCarpetaInternet = 2;
inline constexpr int kSinNombreInternet = 3;
inline constexpr int kErroresIlegibles = 4;
inline constexpr int kSinSalidas = 5;
inline constexpr int kSinEstampar = 6;
inline constexpr int kTelefono = 7;
inline constexpr int kSinPresentador = 8;
inline constexpr int kSinDeclarante = 9;
inline constexpr int kSinDeclaracion = 10;
inline constexpr int kSinPerceptor = 11;
inline constexpr int kTelefonoCampo = 13;
inline constexpr int kSenal = 14;
inline constexpr int kParametro = 15;
inline constexpr int kInternetIncompleto = 16;
inline constexpr int kInternetAnterior = 17;
inline constexpr int kSinDocumento = 18;
inline constexpr int kSinFila = 19;
}  // namespace prs

}  // namespace relva
