/*
 * Builds the path of a help page, has the desktop open it and tells the user when that fails.
 * Ayuda does the work: the opener's outcome becomes a number, where 33 means success and anything
 * up to 32 leads to a message. MostrarAyuda takes the same path with the folder held in ruta_ and
 * lets no exception out.
 */
#include "kelt_help/gestor_ayuda.h"

#include <exception>

#include "relva/forms/msgbox.h"
#include "relva/system/process.h"

namespace kelt_help {

namespace {
// No program to open pages with: a case of its own, not one of the opener's answers.
constexpr int kSinAbridor = -1;

// The outcomes of the desktop's opener as the numbers the texts are listed by.
int Numero(relva::sys::OpenOutcome o) {
  switch (o) {
    case relva::sys::OpenOutcome::Opened: return 33;
    case relva::sys::OpenOutcome::FileNotFound: return 2;
    case relva::sys::OpenOutcome::PathNotFound: return 3;
    case relva::sys::OpenOutcome::NoAssociation: return 31;
    case relva::sys::OpenOutcome::NoOpener: return kSinAbridor;
    // Leaves the switch for the 0 below, which strTextoResultado has no case for and so shows as
    // "Unknown error".
    case relva::sys::OpenOutcome::Failed: break;
  }
  return 0;
}
}  // namespace

std::string clsGestorAyuda::strPagina(const std::string& p_strRuta, const std::string& p_strNombre,
                                      const std::string& p_strIdioma) {
  // With "/ayuda", "ALTAS" and "E" this gives "/ayuda/ALTAS_E.HTML". The parts go in unchanged, so
  // their case must match the file's where names are case-sensitive.
  return p_strRuta + "/" + p_strNombre + "_" + p_strIdioma + ".HTML";
}

std::string clsGestorAyuda::strTextoResultado(int p_lngResultado) {
  switch (p_lngResultado) {
    case 2: return "File not found";
    case 3: return "Path not found";
    case 5: return "Access denied";
    case 8: return "Out of memory";
    case 11: return "Invalid EXE file or error in EXE image";
    case 26: return "A sharing violation occurred";
    case 27: return "Incomplete or invalid file association";
    case 28: return "DDE Time out";
    case 29: return "DDE transaction failed";
    case 30: return "DDE busy";
    case 31: return "No association for file extension";
    case 32: return "DLL not found";
    default: return "Unknown error";
  }
}

void clsGestorAyuda::Ayuda(const std::string& p_strRuta, const std::string& p_strNombre,
                           const std::string& p_strIdioma, const std::string& p_strMarcador) {
  try {
    std::string pagina = strPagina(p_strRuta, p_strNombre, p_strIdioma);
    // An empty marker and one made of spaces alone both count as no marker.
    bool sinMarcador = p_strMarcador.find_first_not_of(' ') == std::string::npos;
    int resultado = Numero(relva::sys::OpenDocument(pagina, sinMarcador ? std::string_view() : p_strMarcador));
    // Tested before the range below, since -1 is also at most 32 and would come out as "Unknown
    // error".
    if (resultado == kSinAbridor)
      relva::forms::MsgBox(p_strIdioma == "E"
                               ? "Ez da aurkitu orriak irekitzeko programarik (xdg-open): instalatu xdg-utils paketea."
                               : "No se encuentra el programa que abre las páginas (xdg-open): instale el paquete "
                                 "xdg-utils.",
                           relva::forms::vbExclamation);
    else if (resultado <= 32)
      relva::forms::MsgBox(strTextoResultado(resultado), relva::forms::vbOKOnly);
  } catch (const std::exception& e) {
    relva::forms::MsgBox(e.what(), relva::forms::vbInformation, "Gestor Ayuda");
  }
}

void clsGestorAyuda::MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma,
                                  const std::string& p_strMarcador) {
  // Ayuda already reports standard exceptions. Whatever still gets here, such as one thrown while
  // showing that report, is dropped so that a help request cannot stop its caller.
  try {
    Ayuda(ruta_, p_strNombre, p_strIdioma, p_strMarcador);
  } catch (...) {
  }
}

}  // namespace kelt_help
