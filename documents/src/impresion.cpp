/*
 * Prepares what a document needs for printing: the texts of its record, keyed by counter, and the
 * extra sheets for a text, which a clsInformeBase lays out and prints.
 */
#include "impresion.h"

#include "dovanic/cls_informe_base.h"
#include "kelt_objects/gestor_objetos.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/system/vbstring.h"

namespace dovanic {

namespace sys = relva::sys;

void ImagenImpresion(const std::string& p_strObjeto, const ValoresObjeto& p_Registro,
                     relva::sys::Collection<std::string>& p_Imagen) {
  kelt_objects::clsgestorObjetos& o = Objetos();
  o.booObtenerMAC_IMP(p_Registro, p_strObjeto, p_Imagen, false, "C");
  ListaTextos propiedades;
  o.ObtenerListaPropiedades(p_strObjeto, propiedades);
  for (const std::string& p : propiedades) {
    const std::int32_t contador = o.lngContador(p_strObjeto, p);
    // Properties without a counter or of another type keep the text booObtenerMAC_IMP gave them.
    if (contador == 0 || sys::UCase(o.strTipoDato(p_strObjeto, p)) != "CODIGO") continue;
    std::int32_t valor = 0;
    // Only a value that was read and is zero gets blanked: with counter 12, a code of 0 empties
    // "K_12", while 48001 stays as it is.
    if (!o.RecuperarValor(p_strObjeto, p, valor, p_Registro) || valor != 0) continue;
    const std::string clave = "K_" + std::to_string(contador);
    if (std::string* t = p_Imagen.Item(clave)) t->clear();
  }
}

bool booHojasAdicionales(const std::string& p_strTexto, const std::string& p_strTitulo,
                         const std::string& p_strSubTitulo, const std::string& p_strEtiquetaNIF,
                         const std::string& p_strNIF, const std::string& p_strNombre,
                         const std::string& p_strImpresora) {
  clsInformeBase informe;
  std::string texto = p_strTexto;
  // The text must end in a carriage return: "abc" becomes "abc\r", and a text that already ends in
  // one is unchanged.
  if (texto.empty() || texto.back() != '\r') texto += '\r';
  informe.strImpresora = p_strImpresora;
  // A draft's sheets carry its mark as its pages do.
  if (kestro_layout::ClsProcesadorImpresion* motor = objProcesadorImpresion())
    informe.strBorrador = sys::Trim(motor->strBorradorWMF());
  informe.m_Texto = texto;
  informe.Orientacion = 1;
  informe.strTitulo = p_strTitulo;
  informe.strSubTitulo = p_strSubTitulo;
  informe.Literal_Total = "";
  // Opens the header line that the next four items fill from left to right.
  informe.AddLineaCabecera();
  informe.AddItemCabecera(p_strEtiquetaNIF, 5);
  informe.AddItemCabecera(p_strNIF, 10);
  informe.AddItemCabecera(" - ", 3);
  informe.AddItemCabecera(p_strNombre, 40);
  informe.ModoTexto = true;
  // The texts, the header and the mode are all set before this call, and printing comes last.
  informe.Inicializar();
  return informe.booImpreso();
}

}  // namespace dovanic
