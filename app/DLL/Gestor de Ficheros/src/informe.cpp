#include "informe.h"

#include "campo.h"
#include "formato.h"
#include "relva/system/vbstring.h"

namespace kelt_records {

void clsInformeErrores::Inicializar(const std::string&, const std::string& registro) {
  strRegistro = registro;
  strRegistroCorregido = registro;
  colNotas.clear();
}

void clsInformeErrores::AgregarNota(const ClsCampo& campo, std::int32_t fila, std::string_view valor,
                                    std::int32_t error, const std::string& desCas, const std::string& desEus) {
  clsInformeNota n;
  n.strCampo = campo.strNombreCampo();
  n.strDescripcionCampo = campo.strCampoDescripcion();
  n.lngFila = fila;
  n.strValor = std::string(valor);
  n.lngContador = campo.lngContador();
  n.lngError = error;
  n.strDesCas = relva::sys::Trim(desCas);
  n.strDesEus = relva::sys::Trim(desEus);
  if (error != 1) {
    bool rechazado = false;
    std::string defecto = campo.strValorFichero_ValDefect(rechazado);
    // A default that does not fit its own field corrects nothing.
    // The characters between a short record's end and the field are those of the defaults of the
    // fields lying there, not blanks that their checks would refuse.
    if (!rechazado && formato && campo.lngPosicionInicial(fila) > 0)
      formato->CompletarHasta(strRegistroCorregido, campo.lngPosicionInicial(fila), this);
    if (!rechazado && campo.booPonerTexto(strRegistroCorregido, defecto, fila)) {
      n.booCorregido = true;
      n.strValorCorregido = defecto;
    }
  }
  colNotas.push_back(std::move(n));
}

std::int32_t clsInformeErrores::lngCorregidos() const {
  std::int32_t n = 0;
  for (const clsInformeNota& nota : colNotas)
    if (nota.booCorregido) ++n;
  return n;
}

void clsInformeErrores::InformeModificaciones(colDatos& avisos) const {
  for (const clsInformeNota& n : colNotas) {
    if (!n.booCorregido || n.lngContador == 0) continue;
    colDatos e;
    e.Add(clsDato("Contenido no numérico, se asume '" + n.strValorCorregido + "'."), "ERROR_DESCRIPCION");
    e.Add(clsDato(n.strDescripcionCampo), "CAMPO_DESCRIPCION");
    e.Add(clsDato(n.strValor), "CAMPO_VALOR");
    avisos.Add(clsDato(std::move(e)));
  }
}

}  // namespace kelt_records
