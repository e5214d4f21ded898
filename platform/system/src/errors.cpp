/*
 * Turns run-time error numbers and errno values into error codes and Spanish or Basque messages. A
 * constant table maps each number to its two texts, and one atomic language value, reached through
 * a dynamic symbol lookup, picks between them whenever a text is built. Texts are copied out at
 * that moment, so changing the language later leaves strings already returned as they were. The
 * errno functions give only a number, which can then be turned into a message or a filled Result.
 */
#include "relva/system/errors.h"

#include <dlfcn.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "relva_export.h"

namespace relva::sys {

namespace {

// One error number with its two texts, held as pointers to string literals, so entries own nothing
// and need no release. A "|" in a text marks where ErrorDescription puts the detail.
struct Entry {
  int number;
  const char* text;   // Spanish
  const char* basque;
};

// Each row needs both texts: ErrorDescription walks the chosen one up to its terminator without a
// null check. Find compares the rows one by one, so the ascending order is for the reader only; if
// a number appeared twice, the first row would win.
const Entry kTable[] = {
    {3, "Return sin GoSub",
     "Return GoSub gabe"},
    {5, "Llamada a procedimiento o argumento no válido",
     "Prozedura-dei edo argumentu baliogabea"},
    {6, "Desbordamiento",
     "Gainezkatzea"},
    {7, "Memoria insuficiente",
     "Ez dago memoria nahikoa"},
    {9, "Subíndice fuera del intervalo",
     "Azpindizea tartetik kanpo dago"},
    {10, "Esta matriz es fija o está temporalmente bloqueada",
     "Matrize hau finkoa da edo aldi baterako blokeatuta dago"},
    {11, "División por cero",
     "Zeroz zatitzea"},
    {13, "No coinciden los tipos",
     "Motak ez datoz bat"},
    {14, "Espacio de cadena insuficiente",
     "Ez dago kate-espazio nahikoa"},
    {28, "Espacio de pila insuficiente",
     "Ez dago pila-espazio nahikoa"},
    {35, "No se ha definido Sub o Function",
     "Sub edo Function ez dago definituta"},
    {48, "Error al cargar la DLL",
     "Errorea DLLa kargatzean"},
    {51, "Error interno",
     "Barne-errorea"},
    {52, "Nombre o número de archivo incorrecto",
     "Fitxategiaren izena edo zenbakia okerra da"},
    {53, "No se ha encontrado el archivo",
     "Ez da fitxategia aurkitu"},
    {54, "Modo de archivo incorrecto",
     "Fitxategiaren modua okerra da"},
    {55, "El archivo ya está abierto",
     "Fitxategia irekita dago jada"},
    {57, "Error de E/S de dispositivo",
     "Gailuaren sarrera/irteera errorea"},
    {58, "El archivo ya existe",
     "Fitxategia badago jada"},
    {59, "Longitud de registro incorrecta",
     "Erregistroaren luzera okerra da"},
    {61, "Disco lleno",
     "Diskoa beteta dago"},
    {62, "La entrada sobrepasa el final del archivo",
     "Sarrerak fitxategiaren amaiera gainditzen du"},
    {63, "Número de registro incorrecto",
     "Erregistroaren zenbakia okerra da"},
    {67, "Demasiados archivos",
     "Fitxategi gehiegi"},
    {68, "Dispositivo no disponible",
     "Gailua ez dago erabilgarri"},
    {70, "Permiso denegado",
     "Baimena ukatu da"},
    {71, "El disco no está listo",
     "Diskoa ez dago prest"},
    {74, "No se puede cambiar el nombre con una unidad de disco distinta",
     "Ezin zaio izena aldatu beste disko-unitate batera"},
    {75, "Error de acceso a la ruta o el archivo",
     "Errorea bidea edo fitxategia atzitzean"},
    {76, "No se ha encontrado la ruta de acceso",
     "Ez da bidea aurkitu"},
    {91, "Variable de objeto o bloque With no establecido",
     "Objektu-aldagaia edo With blokea ezarri gabe dago"},
    {92, "Bucle For no inicializado",
     "For begizta hasieratu gabe dago"},
    {94, "Uso no válido de Null",
     "Null balioaren erabilera baliogabea"},
    {380, "El valor de la propiedad no es válido",
     "Propietatearen balioa ez da baliozkoa"},
    {424, "Se requiere un objeto",
     "Objektu bat behar da"},
    {438, "El objeto no admite esta propiedad o método",
     "Objektuak ez du propietate edo metodo hau onartzen"},
    {457, "Esta clave ya está asociada con un elemento de esta colección",
     "Gako hau bilduma honetako elementu bati lotuta dago jada"},
    {3021, "No hay ningún registro activo.",
     "Ez dago erregistro aktiborik."},
    {3022, "Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores "
     "duplicados en el índice, clave principal o relación. Cambie los datos en el campo o los "
     "campos que contienen datos duplicados, quite el índice o vuelva a definir el índice para "
     "permitir entradas duplicadas e inténtelo de nuevo.",
     "Taulan eskatutako aldaketak ez dira behar bezala egin, indizean, gako nagusian edo erlazioan balio bikoiztuak sortuko lituzketelako. Aldatu datu bikoiztuak dituen eremuko edo eremuetako datuak, kendu indizea edo definitu berriro indizea sarrera bikoiztuak onartzeko, eta saiatu berriro."},
    {3024, "No se pudo encontrar el archivo '|'.",
     "Ezin izan da '|' fitxategia aurkitu."},
    {3044, "'|' no es una ruta de acceso válida.",
     "'|' ez da baliozko bidea."},
    {3051, "No se puede abrir el archivo '|'. Otro usuario lo tiene abierto en modo exclusivo o no tiene permiso para ver sus datos.",
     "Ezin da '|' fitxategia ireki. Beste erabiltzaile batek modu esklusiboan irekita dauka, edo ez duzu haren datuak ikusteko baimenik."},
    {3078, "No se encuentra la tabla o la consulta de entrada '|'.",
     "Ez da aurkitu '|' sarrera-taula edo -kontsulta."},
    {3201, "No se puede agregar o cambiar el registro porque se necesita un registro relacionado en la tabla '|'.",
     "Ezin da erregistroa gehitu edo aldatu, '|' taulan erlazionatutako erregistro bat behar delako."},
    {3260, "No se pudo actualizar; bloqueado por el usuario '|' en el equipo '|'.",
     "Ezin izan da eguneratu; '|' erabiltzaileak blokeatuta dauka '|' ordenagailuan."},
    {32755, "Se ha seleccionado Cancelar.",
     "Utzi hautatu da."},
};

const Entry* Find(int number) {
  for (const Entry& e : kTable)
    if (e.number == number) return &e;
  return nullptr;
}

// The program's language, one for the whole process. This library is linked into several shared
// libraries and the programs, each with its own copy of it: every copy uses the slot of the
// first module loaded that carries one, so that the language set through any of them holds for
// all of them.
std::atomic<int> ownLanguage{0};  // 0 Spanish, 1 Basque

}  // namespace

// C linkage keeps the name unmangled, so it has to match the string given to dlsym in LanguageSlot
// letter for letter. It hands out the address rather than the value, so another module can write
// the language as well as read it.
extern "C" RELVA_EXPORT std::atomic<int>* relva_sys_language_slot() { return &ownLanguage; }

namespace {

// The static local is initialised once, even with several threads arriving together, so the lookup
// runs on the first use only and this copy then keeps the same slot.
std::atomic<int>& LanguageSlot() {
  static std::atomic<int>* slot = [] {
    using Get = std::atomic<int>* (*)();
    if (void* f = ::dlsym(RTLD_DEFAULT, "relva_sys_language_slot")) return reinterpret_cast<Get>(f)();
    // When the lookup finds no such symbol, this module falls back on its own variable.
    return &ownLanguage;
  }();
  return *slot;
}

}  // namespace

// Only "E" selects Basque, in either case and with blanks or tabs anywhere: " e " gives 1.
// Everything else, "ES" and the empty text included, gives Spanish.
void SetLanguage(std::string_view language) {
  std::string l;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 0x7F have where char is signed.
  for (char c : language)
    if (c != ' ' && c != '\t') l += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  LanguageSlot() = l == "E" ? 1 : 0;
}

// Gives "E" or "C", both of which SetLanguage takes back to the same language.
std::string Language() { return LanguageSlot() == 1 ? "E" : "C"; }

std::string Localized(std::string_view spanish, std::string_view basque) {
  return std::string(LanguageSlot() == 1 ? basque : spanish);
}

bool IsKnownError(int number) { return Find(number) != nullptr; }

// A number outside the table gets the general text and its detail is dropped; IsKnownError tells
// the two cases apart.
std::string ErrorDescription(int number, std::string_view detail) {
  const Entry* entry = Find(number);
  if (!entry) return Localized("Error definido por la aplicación o el objeto", "Aplikazioak edo objektuak definitutako errorea");
  const char* text = LanguageSlot() == 1 ? entry->basque : entry->text;
  std::string out;
  // Going byte by byte is sound in UTF-8, since "|" is ASCII and cannot occur inside a longer
  // character.
  for (const char* p = text; *p; ++p) {
    if (*p == '|') out += detail;
    else out += *p;
  }
  return out;
}

// Here the detail follows the standard text after a colon: in Spanish, number 53 with "a.txt"
// gives "No se ha encontrado el archivo: a.txt". An empty detail adds no colon.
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

// Several errno values share one code, so the original cause cannot be recovered from the result.
// Call it only after a failure: 0 is not singled out and falls to the default, a device error.
int ErrorFromErrno(int errnum) {
  switch (errnum) {
    case ENOENT: return err::kFileNotFound;
    case ENOTDIR: return err::kPathNotFound;
    case EEXIST: return err::kFileExists;
    case EACCES:
    case EPERM:
    case EROFS: return err::kPathFileAccess;
    case EBUSY:
    // A file that is busy, or a non-blocking lock held elsewhere, counts as permission denied,
    // apart from the access errors above.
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

// ENOENT does not say whether the file or its directory is missing, so the parent is looked up to
// decide. With no directory "/datos", "/datos/x.txt" gives kPathNotFound; if it exists,
// kFileNotFound.
int PathErrorFromErrno(int errnum, const std::string& path) {
  if (errnum == ENOENT) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, meaning the current directory, and skips the check.
    // The overload with ec does not throw on a failed query but answers false, which counts as a
    // missing path.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return err::kPathNotFound;
  }
  return ErrorFromErrno(errnum);
}

}  // namespace relva::sys
