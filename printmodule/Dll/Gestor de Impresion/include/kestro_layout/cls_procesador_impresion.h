#pragma once

// The page-layout print engine: a layout file of pages ("P" lines) and their fields ("C" lines),
// each page drawn on the current printer over its background picture, with the values of a file
// image (texts keyed "K_" + the field's counter) at the fields' places.
//
// Positions are twips from the top-left corner of the printable page; widths count characters of
// the engine's fixed-pitch font. Every failure is reported in a message box where it happens and
// the drawing goes on; nothing throws. A failure of the printer while drawing (no printer, a
// print folder that cannot be written, a picture that cannot be drawn) is told once a job, and
// the page and the job it happened in answer False: a print that failed is never taken for done.
//
// Use, once per run: create the engine, booCargar the layout file, set strRutaArchivo (folder of
// the backgrounds), strImpresora and, for drafts, strBorradorWMF; then per print job
// booInicializarImpresora, one or more ImprimirPagina / MAC_ImprimirListado / COL_ImprimirAnexo
// calls, and FinalizarDocumento.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "relva/system/collection.h"
#include "relva_export.h"

namespace relva::print {
class Picture;
}

namespace kestro_layout {

// A file image: field texts keyed "K_" followed by the counter in decimal digits.
using MAC = relva::sys::Collection<std::string>;
// Rows of a listing (one file image a row) or the records of an annex, consumed from the front.
using colMAC = relva::sys::Collection<MAC>;

class ClsProcesadorImpresion;
class clsPagina;

// One field of a page.
class RELVA_EXPORT clsCampoImpresion {
 public:
  std::string strDescripcion;
  std::string strPagina;
  std::int32_t lngPx = 0;
  std::int32_t lngPy = 0;
  std::int32_t lngLongitud = 0;
  std::string strTipo;  // "TXT", "NUM", "IMP" or "BMP"
  std::string strAlineacion;
  std::int32_t lngContador = 0;
  std::string strObjeto;
  std::string strPropiedad;
  bool booVital = false;
  std::string strTag;
  bool booTabla = false;
  // Row step of a listing, twips; every listing call sets it.
  std::int32_t lngSalto = 200;
  // The page that holds the field (no ownership).
  clsPagina* Pagina = nullptr;

  // Fills the definition from the split fields of a "C" line (1-based field numbers).
  void AsignarPropiedades(const std::vector<std::string>& p_Datos);
  // The value of the field in the data, fitted to its width by its alignment ("" after a box
  // when it is missing).
  std::string strValor(const MAC& p_Datos);
  void ImprimirCampo(const MAC& p_Datos);
  void ImprimirCampoListado(const MAC& p_Datos, std::int32_t p_lngFila, std::int32_t p_lngSalto);
  // Takes position, alignment, value, width and type from one annex record and draws it.
  void ImprimirAnexo(const MAC& p_Datos);
  void ImprimirCampoPrueba();
  std::string StrDatoPrueba();
  // "S"/"N" flags, numbers in plain decimal, tab-separated.
  std::string strPropiedadesGrid() const;

 private:
  void ImprimirTexto(const std::string& p_strTexto, std::int32_t p_lngX, std::int32_t p_lngY);
  std::string strContador() const;
  // Each problem of a field is told once a run, not once per page.
  bool m_booAvisadoFalta = false;
  bool m_booAvisadoLargo = false;
};

// One page of the layout.
class RELVA_EXPORT clsPagina {
 public:
  clsPagina() = default;
  clsPagina(const clsPagina&) = delete;
  clsPagina& operator=(const clsPagina&) = delete;

  std::string strCodigo;
  std::string strDescripcion;
  std::string strFichero;  // background picture, relative to the engine's strRutaArchivo
  bool booVital = false;
  // "BORRADOR:x,y,width,height" (twips) gives the free part of the page where a draft prints its
  // mark and notice; without it the mark goes to the engine's four fixed places.
  std::string strTag;
  // The fields in file order.
  std::vector<std::unique_ptr<clsCampoImpresion>> Campos;
  // The engine that loaded the page (no ownership).
  ClsProcesadorImpresion* Procesador = nullptr;

  void AsignarPropiedades(const std::vector<std::string>& p_Datos);
  void AgregarCampo(std::unique_ptr<clsCampoImpresion> p_Campo);

  // Prints the page when it qualifies (forced, vital, or a vital field with a value), then
  // starts a new page; a page that does not qualify draws nothing.
  void ImprimirPag(const MAC& p_Datos, bool p_booImprimirSiempre);
  // One listing page: the header fields from p_Datos and up to p_lngMax rows taken from the
  // front of p_DatosList. True when the page qualified and was drawn.
  bool ImprimirListado(const MAC& p_Datos, colMAC& p_DatosList, std::int32_t p_lngMax, std::int32_t p_lngSalto);
  // One annex page of free fields; p_Datos is emptied.
  void ImprimirAnexo(colMAC& p_Datos);
  void ImprimirPaginaPrueba();
  // The background and, when a draft picture is set, the draft watermark.
  void ImprimirPreImpreso();

  std::string strPropiedadesGrid() const;
  std::string strPropiedadesCampos(std::int32_t p_lngNum) const;

 private:
  std::string strRutaFondo() const;
  void ImprimirContenido(const MAC& p_Datos);
  void ImprimirPaginaListado(const MAC& p_Datos, colMAC& p_DatosList, std::int32_t p_lngMax,
                             std::int32_t p_lngSalto);
  void ImprimirBorrador();
  // True when the page or one of its vital fields with a value makes it print.
  bool booCumpleVital(const MAC& p_Datos, const char* p_strTitulo);
};

class RELVA_EXPORT ClsProcesadorImpresion {
 public:
  ClsProcesadorImpresion();
  ~ClsProcesadorImpresion();
  ClsProcesadorImpresion(const ClsProcesadorImpresion&) = delete;
  ClsProcesadorImpresion& operator=(const ClsProcesadorImpresion&) = delete;

  const std::string& strSeparadorFicheroCarga() const { return m_strSeparadorFicheroCarga; }
  void strSeparadorFicheroCarga(const std::string& v) { m_strSeparadorFicheroCarga = v; }
  // A non-blank path turns the draft watermark on.
  const std::string& strBorradorWMF() const { return m_strBorradorWMF; }
  void strBorradorWMF(const std::string& v) { m_strBorradorWMF = v; }

  // Selects the printer named strImpresora (the current one stays when it is empty or not
  // installed) and prepares it. False when no printer is installed.
  bool booInicializarImpresora();
  void EstablecerOrientacion();
  // The page with every field's test value, as a print job of its own.
  void ImprimirDePrueba(const std::string& p_strPagina);
  // An annex page of free fields (records of "K_PX", "K_PY", "K_ALIN", "K_VALOR", "K_LON",
  // "K_TIP"); p_Datos is emptied. False when the page could not be drawn.
  bool COL_ImprimirAnexo(colMAC& p_Datos, const std::string& p_strPagina);
  // Prints the page with the data, the print job named p_strTitulo. False when the page is not
  // loaded or could not be drawn; a page that does not qualify draws nothing and answers True.
  bool ImprimirPagina(const MAC& p_Datos, const std::string& p_strPagina, const std::string& p_strTitulo,
                      bool p_booImprimirSiempre = false);
  bool MAC_ImprimirPagina(const MAC& p_Datos, const std::string& p_strPagina, bool p_booImprimirSiempre = false);
  // A listing: p_lngMax rows a page (below 1 counts as 1), the rows taken from p_DatosLista.
  bool MAC_ImprimirListado(const MAC& p_Datos, colMAC& p_DatosLista, const std::string& p_strPagina,
                           std::int32_t p_lngMax, const std::string& p_strTitulo, std::int32_t p_lngSalto = 200);
  // Ends the print job; nothing drawn means no job. False when the job failed: a drawing of it
  // failed (the job is then dropped, so that no partial print is sent or written) or the
  // printer could not end it.
  bool FinalizarDocumento();

  // A failure of the printer while drawing: the first of a job is told in a box (unless it
  // already was), and the job and the page it happened in answer False.
  void AnotarFallo(const std::string& p_strDescripcion, bool p_booYaMostrado = false);
  // The description of the last such failure ("" when none).
  const std::string& strUltimoFallo() const { return m_strUltimoFallo; }

  const std::string& strImpresora() const { return m_strImpresora; }
  void strImpresora(const std::string& v);
  std::int32_t lngOrientacion() const { return m_lngOrientacion; }
  void lngOrientacion(std::int32_t v) { m_lngOrientacion = v; }
  void TipoLetra(const std::string& v);
  std::string strTipoLetra() const;
  // Empty text sets 0; a text that is no number leaves the size as it was.
  void TamañoLetra(const std::string& v);
  double dblTamañoLetra() const { return m_dblTamañoLetra; }
  void Copias(const std::string& v);
  std::int32_t lngCopias() const { return m_lngCopias; }
  const std::string& strRutaArchivo() const { return m_strRutaArchivo; }
  void strRutaArchivo(const std::string& v);

  std::int32_t lngNumPaginas() const;
  std::int32_t lngNumCampos(const std::string& p_strCodigo) const;
  std::string strPaginaGrid(std::int16_t p_intPagina) const;
  std::string strCamposGrid(const std::string& p_strPagina, std::int32_t p_lngNumCampo) const;
  std::string strCodigoPagina(std::int16_t p_intPagina) const;

  bool booCargar(const std::string& p_strFichero);

  // The page with that code (case ignored), or nullptr.
  clsPagina* Pagina(const std::string& p_strCodigo) const;

  // A picture file loaded once a run (backgrounds, the draft image and repeated pictures).
  const relva::print::Picture* Imagen(const std::string& p_strRuta, std::string& p_strError);

 private:
  // The page, or nullptr after the two boxes of a code that is not loaded.
  clsPagina* Buscar(const std::string& p_strPagina, const std::string& p_strTitulo) const;

  std::string m_strSeparadorFicheroCarga = "@";
  std::string m_strBorradorWMF;
  std::string m_strImpresora;
  std::int32_t m_lngOrientacion = 1;
  std::string m_strTipoLetra = "COURIER NEW";
  double m_dblTamañoLetra = 8.0;
  std::int32_t m_lngCopias = 1;
  std::string m_strRutaArchivo;
  relva::sys::Collection<std::unique_ptr<clsPagina>> colPaginas;
  std::map<std::string, std::shared_ptr<relva::print::Picture>> m_imagenes;
  std::int64_t m_lngFallos = 0;     // failures since the engine was made
  bool m_booFalloTrabajo = false;   // the job under way had one
  std::string m_strUltimoFallo;
};

// Module B_Impresion: the printer's drawing state and the fitting of texts into a width.
RELVA_EXPORT void RestablecerImpresora();
// False when the printer refused (no printer).
RELVA_EXPORT bool NuevaPagina();
RELVA_EXPORT std::string strAlinearDerecha(const std::string& p_strTexto, std::int32_t p_intLongitud);
RELVA_EXPORT std::string strCentrar(const std::string& p_strTexto, std::int32_t p_intLongitud);
RELVA_EXPORT std::string strAlinearIzquierda(const std::string& p_strTexto, std::int32_t p_intLongitud);
// "D", "C" or "I" (trimmed, any case); any other code gives "".
RELVA_EXPORT std::string strAlinear(const std::string& p_strCodigo, const std::string& p_strTexto,
                                    std::int32_t p_intLongitud);

}  // namespace kestro_layout
