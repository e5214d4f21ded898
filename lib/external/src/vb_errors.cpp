#include "kestro_external/vb_errors.h"

#include <cerrno>

namespace kestro_external {

std::string strDescripcionError(int number) {
  switch (number) {
    case 0: return {};
    case vbErrInvalidArgument: return "Llamada a procedimiento o argumento no válidos";
    case vbErrOverflow: return "Desbordamiento";
    case vbErrOutOfMemory: return "Memoria insuficiente";
    case vbErrSubscript: return "El subíndice está fuera del intervalo";
    case vbErrFileNotFound: return "No se encontró el archivo";
    case vbErrFileIO: return "Error de E/S en el dispositivo";
    case vbErrDiskFull: return "Disco lleno";
    case vbErrBadRecordNumber: return "Número de registro incorrecto";
    case vbErrPermissionDenied: return "Permiso denegado";
    case vbErrPathFileAccess: return "Error de acceso a la ruta o al archivo";
    case vbErrPathNotFound: return "No se encontró la ruta de acceso";
    default: return "Error definido por la aplicación o por el objeto";
  }
}

int intErrorDesdeErrno(int err) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return vbErrFileNotFound;
    case ENOTDIR: return vbErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return vbErrPermissionDenied;
    case ENOSPC:
    case EDQUOT: return vbErrDiskFull;
    case EIO: return vbErrFileIO;
    case ENOMEM: return vbErrOutOfMemory;
    default: return vbErrPathFileAccess;
  }
}

}  // namespace kestro_external
