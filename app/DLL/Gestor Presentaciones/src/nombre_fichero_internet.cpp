// The name of the Internet submission file of a run.
#include <cstdio>

#include "kelt_filing/cls_ges_presentacion.h"
#include "kestro_external/xgl_fic.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

namespace {

std::string Digitos(long n, int ancho) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*ld", ancho, n);
  return buf;
}

// The corrections are shown with an OK button only, no icon and no title of their own.
void Aviso(const std::string& texto) { relva::forms::MsgBox(texto, relva::forms::vbOKOnly); }

}  // namespace

std::string clsGesPresentacion::strNombreFicheroInternet(std::int16_t p_intEjercicio,
                                                         const std::string& p_strPeriodicidad,
                                                         std::int16_t p_intNumeroPeriodo,
                                                         std::int32_t p_lngNumDeclaraciones,
                                                         const std::string& p_strNif, const std::string& p_strModelo,
                                                         const std::string& p_strRuta) {
  const bool eus = strIdioma == "E";
  std::string periodicidad = relva::sys::UCase(relva::sys::Trim(p_strPeriodicidad));
  // A year outside the name's four digits makes no name: a file named for another year than the
  // returns it holds would be filed as that year's.
  if (p_intEjercicio < 0 || p_intEjercicio > 9999) {
    Aviso(eus ? "Ekitaldi okerra '" + std::to_string(p_intEjercicio) + "': ezin zaio izenik eman Interneteko fitxategiari."
              : "Ejercicio incorrecto '" + std::to_string(p_intEjercicio) +
                    "': no se puede dar nombre al fichero de internet.");
    return {};
  }
  std::string marca = "c", nif;
  if (p_lngNumDeclaraciones == 1) {
    marca = "i";
    nif = relva::sys::Left(relva::sys::UCase(relva::sys::Trim(p_strNif)), 8);
  }
  const std::string extension = "." + relva::sys::UCase(relva::sys::Trim(p_strModelo));
  if (periodicidad != "M" && periodicidad != "T" && periodicidad != "S" && periodicidad != "A") {
    Aviso("Periodicidad para el nombre del fichero de internet incorrecta: '" + periodicidad + "'");
    periodicidad = "X";
  }
  int periodo = p_intNumeroPeriodo;
  if (periodo < 0 || periodo > 12) {
    Aviso("Número de periodo erróneo '" + std::to_string(periodo) + "' se asume 0");
    periodo = 0;
  } else if (periodicidad == "A") {
    periodo = 0;
  } else if (periodicidad != "X") {
    int maximo = periodicidad == "M" ? 12 : periodicidad == "T" ? 4 : 2;
    if (periodo < 1 || periodo > maximo) {
      Aviso("Número de periodo erróneo '" + std::to_string(periodo) + "' para una periodicidad '" + periodicidad +
            "'.(Se asume 0).");
      periodo = 0;
    }
  }
  const std::string raiz = Digitos(p_intEjercicio, 4) + periodicidad + Digitos(periodo, 2) + marca;
  if (p_lngNumDeclaraciones == 1) return kestro_external::strComponerRuta(p_strRuta, raiz + nif + extension);
  for (long n = 1; n <= 4999; ++n) {
    std::string candidato = kestro_external::strComponerRuta(p_strRuta, raiz + "E" + Digitos(n, 6) + extension);
    if (!kestro_external::booExisteFichero(candidato)) return candidato;
  }
  // Every counter is taken: no name is made rather than one that would overwrite a file.
  Aviso(eus ? "Ez dago Interneteko fitxategirako izen librerik '" + p_strRuta + "' karpetan (" + raiz +
                  "E000001etik " + raiz + "E004999ra denak hartuta daude)."
            : "No queda ningún nombre libre para el fichero de internet en la carpeta '" + p_strRuta + "' (del " +
                  raiz + "E000001 al " + raiz + "E004999 todos existen).");
  return {};
}

}  // namespace kelt_filing
