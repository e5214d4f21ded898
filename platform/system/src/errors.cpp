#include "relva/system/errors.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace relva::sys {

namespace {

struct Entry {
  int number;
  const char* text;
};

const Entry kTable[] = {
    {3, "Return sin GoSub"},
    {5, "Llamada a procedimiento o argumento no válido"},
    {6, "Desbordamiento"},
    {7, "Memoria insuficiente"},
    {9, "Subíndice fuera del intervalo"},
    {10, "Esta matriz es fija o está temporalmente bloqueada"},
    {11, "División por cero"},
    {13, "No coinciden los tipos"},
    {14, "Espacio de cadena insuficiente"},
    {28, "Espacio de pila insuficiente"},
    {35, "No se ha definido Sub o Function"},
    {48, "Error al cargar la DLL"},
    {51, "Error interno"},
    {52, "Nombre o número de archivo incorrecto"},
    {53, "No se ha encontrado el archivo"},
    {54, "Modo de archivo incorrecto"},
    {55, "El archivo ya está abierto"},
    {57, "Error de E/S de dispositivo"},
    {58, "El archivo ya existe"},
    {59, "Longitud de registro incorrecta"},
    {61, "Disco lleno"},
    {62, "La entrada sobrepasa el final del archivo"},
    {63, "Número de registro incorrecto"},
    {67, "Demasiados archivos"},
    {68, "Dispositivo no disponible"},
    {70, "Permiso denegado"},
    {71, "El disco no está listo"},
    {74, "No se puede cambiar el nombre con una unidad de disco distinta"},
    {75, "Error de acceso a la ruta o el archivo"},
    {76, "No se ha encontrado la ruta de acceso"},
    {91, "Variable de objeto o bloque With no establecido"},
    {92, "Bucle For no inicializado"},
    {94, "Uso no válido de Null"},
    {380, "El valor de la propiedad no es válido"},
    {424, "Se requiere un objeto"},
    {438, "El objeto no admite esta propiedad o método"},
    {457, "Esta clave ya está asociada con un elemento de esta colección"},
    {3021, "No hay ningún registro activo."},
    {3022,
     "Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores "
     "duplicados en el índice, clave principal o relación. Cambie los datos en el campo o los "
     "campos que contienen datos duplicados, quite el índice o vuelva a definir el índice para "
     "permitir entradas duplicadas e inténtelo de nuevo."},
    {3024, "No se pudo encontrar el archivo '|'."},
    {3044, "'|' no es una ruta de acceso válida."},
    {3051, "No se puede abrir el archivo '|'. Otro usuario lo tiene abierto en modo exclusivo o no tiene permiso para ver sus datos."},
    {3078, "No se encuentra la tabla o la consulta de entrada '|'."},
    {3201, "No se puede agregar o cambiar el registro porque se necesita un registro relacionado en la tabla '|'."},
    {3260, "No se pudo actualizar; bloqueado por el usuario '|' en el equipo '|'."},
    {32755, "Se ha seleccionado Cancelar."},
};

const char* Find(int number) {
  for (const Entry& e : kTable)
    if (e.number == number) return e.text;
  return nullptr;
}

}  // namespace

bool IsKnownError(int number) { return Find(number) != nullptr; }

std::string ErrorDescription(int number, std::string_view detail) {
  const char* text = Find(number);
  if (!text) return "Error definido por la aplicación o el objeto";
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '|') out += detail;
    else out += *p;
  }
  return out;
}

Result Result::Error(int number, std::string_view detail) {
  Result r;
  r.number = number;
  r.description = ErrorDescription(number);
  if (!detail.empty()) {
    r.description += ": ";
    r.description += detail;
  }
  return r;
}

int ErrorFromErrno(int errnum) {
  switch (errnum) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EEXIST: return err::kFileExists;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPathFileAccess;
    case EBUSY:
    case EWOULDBLOCK: return err::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::kDiskFull;  // no room for the file on that disk
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL: return err::kBadFileName;
    case ENXIO:
    case ENODEV: return err::kDeviceUnavailable;
    case EISDIR: return err::kPathFileAccess;
    default: return err::kDeviceIO;
  }
}

}  // namespace relva::sys

namespace relva::sys {

int PathErrorFromErrno(int errnum, const std::string& path) {
  if (errnum == ENOENT) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return err::kPathNotFound;
  }
  return ErrorFromErrno(errnum);
}

}  // namespace relva::sys
