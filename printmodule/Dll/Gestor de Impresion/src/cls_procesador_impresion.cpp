/*
 * Holds page layouts read from a text file and prints data records through them on the current
 * printer. booCargar fills colPaginas with pages and their fields; the printing calls then find a
 * page by its code and hand it the records. Steps run inside detail::Paso, which turns an
 * exception into a message box, while AnotarFallo counts print failures in m_lngFallos, so a print
 * call compares that count before and after to decide its result. A failure also marks the job
 * until FinalizarDocumento, which ends or kills it. The usual order is therefore load, prepare the
 * printer, print, finish the document.
 */
#include "relva/system/errors.h"
#include "kestro_layout/cls_procesador_impresion.h"

#include "comun.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/print/printer.h"
#include "relva/system/textfile.h"

namespace kestro_layout {

using detail::Caja;
namespace sys = relva::sys;
using detail::Error;
using detail::Mayusculas;
using relva::sys::Trim;

namespace {

constexpr const char* kTituloCarga = "Carga del procesador de impresión";
constexpr std::int16_t kCamposLinea = 25;

// The application title, which names print jobs, for the length of one print call.
class TituloAplicacion {
 public:
  // Saves the title in force before replacing it, so that the destructor can put it back on every
  // way out of the print call, an exception included.
  explicit TituloAplicacion(const std::string& titulo) : anterior_(relva::forms::AppTitle()) {
    relva::forms::SetAppTitle(titulo);
  }
  ~TituloAplicacion() { relva::forms::SetAppTitle(anterior_); }

 private:
  std::string anterior_;
};

}  // namespace

ClsProcesadorImpresion::ClsProcesadorImpresion() = default;
ClsProcesadorImpresion::~ClsProcesadorImpresion() = default;

// Trimmed so that a blank name counts as empty, which makes booInicializarImpresora leave the
// current printer selected.
void ClsProcesadorImpresion::strImpresora(const std::string& v) { m_strImpresora = Trim(v); }
void ClsProcesadorImpresion::TipoLetra(const std::string& v) { m_strTipoLetra = Trim(v); }
std::string ClsProcesadorImpresion::strTipoLetra() const {
  return m_strTipoLetra.empty() ? std::string("COURIER") : m_strTipoLetra;
}
// Blank text resets the size to 0; text that CDbl cannot convert is ignored without a message and
// the earlier size stays.
void ClsProcesadorImpresion::TamañoLetra(const std::string& v) {
  if (Trim(v).empty()) {
    m_dblTamañoLetra = 0;
  } else if (std::optional<double> d = relva::sys::CDbl(v)) {
    m_dblTamañoLetra = *d;
  }
}
// Same rule as the letter size: "  " gives 0, "3" gives 3, and text that is no number keeps the
// earlier count.
void ClsProcesadorImpresion::Copias(const std::string& v) {
  if (Trim(v).empty()) {
    m_lngCopias = 0;
  } else if (std::optional<std::int32_t> n = relva::sys::CLng(v)) {
    m_lngCopias = *n;
  }
}
void ClsProcesadorImpresion::strRutaArchivo(const std::string& v) { m_strRutaArchivo = Trim(v); }

// Loads each picture once and serves later calls from m_imagenes. The pointer belongs to that
// cache and is valid until booCargar clears it. A failed load returns nullptr and is not
// remembered, so the next call for the same path tries the file again.
const relva::print::Picture* ClsProcesadorImpresion::Imagen(const std::string& p_strRuta, std::string& p_strError) {
  auto it = m_imagenes.find(p_strRuta);
  if (it == m_imagenes.end()) {
    relva::print::Picture imagen = relva::print::LoadPicture(p_strRuta, &p_strError);
    if (imagen.IsNull()) return nullptr;
    it = m_imagenes.emplace(p_strRuta, std::make_shared<relva::print::Picture>(std::move(imagen))).first;
  }
  return it->second.get();
}

// The page stays owned by colPaginas: the pointer dies when booCargar clears the collection. An
// unknown code gives nullptr without a box.
clsPagina* ClsProcesadorImpresion::Pagina(const std::string& p_strCodigo) const {
  const std::unique_ptr<clsPagina>* p = colPaginas.Item(p_strCodigo);
  return p ? p->get() : nullptr;
}

// Pagina with a message: a miss shows the error text under the caller's title, then a second box
// with the code. It does not raise m_lngFallos, so callers must test for nullptr themselves.
clsPagina* ClsProcesadorImpresion::Buscar(const std::string& p_strPagina, const std::string& p_strTitulo) const {
  clsPagina* p = Pagina(p_strPagina);
  if (!p) {
    Caja(Error(relva::sys::err::kInvalidCall), p_strTitulo);
    Caja("No se encuentra la página cuyo código es '" + p_strPagina + "'", "");
  }
  return p;
}

// ---------------------------------------------------------------- printer

bool ClsProcesadorImpresion::booInicializarImpresora() {
  // Paso also returns true when its step leaves early, so this flag tells "no printer installed"
  // (false, without a box) from a real selection.
  bool seleccionada = false;
  if (!detail::Paso("Error Impresora", [&] {
        const std::vector<relva::print::PrinterInfo> impresoras = relva::print::Printers();
        if (impresoras.empty()) return;
        // A name that no installed printer has keeps the current printer.
        if (!m_strImpresora.empty()) relva::print::SetCurrentPrinter(m_strImpresora);
        seleccionada = true;
      }))
    return false;
  if (!seleccionada) return false;
  // The result of this step is not used: once a printer is selected the method returns true, and
  // trouble with the reset or the orientation only shows its box.
  detail::Paso(sys::Localized("Inicializar Impresora", "Inprimagailua hasieratu"), [&] {
    RestablecerImpresora();
    relva::print::PrinterObject& p = relva::print::Printer();
    // An orientation outside 16 bits, such as 40000, gives the overflow text and never reaches the
    // printer.
    if (m_lngOrientacion < INT16_MIN || m_lngOrientacion > INT16_MAX)
      Caja(Error(relva::sys::err::kOverflow), sys::Localized("Inicializar Impresora", "Inprimagailua hasieratu"));
    else if (!p.setOrientation(m_lngOrientacion))
      Caja(p.LastError(), sys::Localized("Inicializar Impresora", "Inprimagailua hasieratu"));
  });
  return true;
}

void ClsProcesadorImpresion::EstablecerOrientacion() {
  relva::print::PrinterObject& p = relva::print::Printer();
  if (!p.setOrientation(m_lngOrientacion)) Caja(p.LastError(), "Establecer Orientación");
}

// A job with a noted failure is killed instead of ended and gives false. An exception also gives
// false, without a box.
bool ClsProcesadorImpresion::FinalizarDocumento() {
  relva::print::PrinterObject& p = relva::print::Printer();
  // Copied and cleared before the printer is called, so the next job starts unmarked even if a
  // call below throws.
  const bool fallo = m_booFalloTrabajo;
  m_booFalloTrabajo = false;
  try {
    if (fallo) {
      p.KillDoc();
      return false;
    }
    if (p.EndDoc()) return true;
    AnotarFallo(p.LastError());
    // AnotarFallo has just marked the job again, but this job is over; the mark must not pass to
    // the next one. The count in m_lngFallos stays raised.
    m_booFalloTrabajo = false;
  } catch (...) {
  }
  return false;
}

// Shows at most one box per job. Three failures in a row raise m_lngFallos by 3 and leave the
// third text in m_strUltimoFallo, but only the first is shown, and not even that one if
// p_booYaMostrado says the user has already seen it.
void ClsProcesadorImpresion::AnotarFallo(const std::string& p_strDescripcion, bool p_booYaMostrado) {
  ++m_lngFallos;
  m_strUltimoFallo = p_strDescripcion;
  if (!m_booFalloTrabajo && !p_booYaMostrado) Caja(p_strDescripcion, sys::Localized("Imprimir Documento", "Dokumentua inprimatu"));
  m_booFalloTrabajo = true;
}

// ---------------------------------------------------------------- printing

bool ClsProcesadorImpresion::ImprimirPagina(const MAC& p_Datos, const std::string& p_strPagina,
                                            const std::string& p_strTitulo, bool p_booImprimirSiempre) {
  // Must be a named local: a temporary would restore the old title before the page is printed.
  TituloAplicacion titulo(p_strTitulo);
  return MAC_ImprimirPagina(p_Datos, p_strPagina, p_booImprimirSiempre);
}

bool ClsProcesadorImpresion::MAC_ImprimirPagina(const MAC& p_Datos, const std::string& p_strPagina,
                                                bool p_booImprimirSiempre) {
  const std::int64_t antes = m_lngFallos;
  bool hallada = false;
  const bool paso = detail::Paso(sys::Localized("Imprimir Documento", "Dokumentua inprimatu"), [&] {
    if (clsPagina* p = Buscar(p_strPagina, sys::Localized("Imprimir Documento", "Dokumentua inprimatu"))) {
      hallada = true;
      p->ImprimirPag(p_Datos, p_booImprimirSiempre);
    }
  });
  // True needs all three: no exception, a page found (a miss is not counted as a failure) and no
  // failure noted meanwhile.
  return paso && hallada && m_lngFallos == antes;
}

bool ClsProcesadorImpresion::MAC_ImprimirListado(const MAC& p_Datos, colMAC& p_DatosLista,
                                                 const std::string& p_strPagina, std::int32_t p_lngMax,
                                                 const std::string& p_strTitulo, std::int32_t p_lngSalto) {
  TituloAplicacion titulo(p_strTitulo);
  const std::int64_t antes = m_lngFallos;
  clsPagina* p = nullptr;
  detail::Paso(sys::Localized("Imprimir Documento", "Dokumentua inprimatu"), [&] { p = Buscar(p_strPagina, sys::Localized("Imprimir Documento", "Dokumentua inprimatu")); });
  if (!p) return false;
  bool ok = true;
  // Zero or a negative maximum becomes 1, which avoids a division by zero below and a negative
  // number turning into a huge unsigned one.
  const std::size_t max = p_lngMax < 1 ? 1 : static_cast<std::size_t>(p_lngMax);
  // Counted before ImprimirListado gets the list, which it can change through its non-const
  // reference. With 25 rows and a maximum of 10 there are 2 full pages and 1 for the rest, so 3;
  // an empty list prints nothing and still gives true.
  const std::size_t filas = p_DatosLista.Count();
  const std::size_t paginas = filas / max + (filas % max ? 1 : 0);
  for (std::size_t i = 0; i < paginas; ++i) {
    bool impresa = false;
    // An exception leaves impresa false as well, so it both spoils the result and ends the loop.
    if (!detail::Paso(sys::Localized("Imprimir Documento", "Dokumentua inprimatu"), [&] {
          impresa = p->ImprimirListado(p_Datos, p_DatosLista, static_cast<std::int32_t>(max), p_lngSalto);
        }))
      ok = false;
    // A page that does not qualify consumes no row, and the next would not qualify either.
    if (!impresa) break;
    // Done after the last printed page too, so whatever is printed next starts on a fresh one. A
    // refusal is counted and makes the result false, but the loop goes on.
    if (!NuevaPagina()) AnotarFallo(relva::print::Printer().LastError());
  }
  return ok && m_lngFallos == antes;
}

// Passes the whole collection to the page in one call, and asks for a new page afterwards even
// when that call threw.
bool ClsProcesadorImpresion::COL_ImprimirAnexo(colMAC& p_Datos, const std::string& p_strPagina) {
  const std::int64_t antes = m_lngFallos;
  clsPagina* p = nullptr;
  detail::Paso(sys::Localized("Imprimir Documento", "Dokumentua inprimatu"), [&] { p = Buscar(p_strPagina, sys::Localized("Imprimir Documento", "Dokumentua inprimatu")); });
  if (!p) return false;
  const bool ok = detail::Paso(sys::Localized("Imprimir Documento", "Dokumentua inprimatu"), [&] { p->ImprimirAnexo(p_Datos); });
  if (!NuevaPagina()) AnotarFallo(relva::print::Printer().LastError());
  return ok && m_lngFallos == antes;
}

void ClsProcesadorImpresion::ImprimirDePrueba(const std::string& p_strPagina) {
  detail::Paso("Impresion de prueba", [&] {
    clsPagina* p = Buscar(p_strPagina, "Impresion de prueba");
    // The page is looked up first, so an unknown code never touches the printer.
    if (!p || !booInicializarImpresora()) return;
    p->ImprimirPaginaPrueba();
    FinalizarDocumento();
  });
}

// ---------------------------------------------------------------- inspection

std::int32_t ClsProcesadorImpresion::lngNumPaginas() const { return static_cast<std::int32_t>(colPaginas.Count()); }

// 0 means either a page without fields or an unknown code; no box tells them apart.
std::int32_t ClsProcesadorImpresion::lngNumCampos(const std::string& p_strCodigo) const {
  const clsPagina* p = Pagina(p_strCodigo);
  return p ? static_cast<std::int32_t>(p->Campos.size()) : 0;
}

// Positions count from 1, as booCargar relies on when it takes the last page with Item(Count()).
std::string ClsProcesadorImpresion::strPaginaGrid(std::int16_t p_intPagina) const {
  const std::unique_ptr<clsPagina>* p = colPaginas.Item(p_intPagina);
  if (!p) {
    Caja(Error(relva::sys::err::kSubscript), "Grid Página");
    return {};
  }
  return (*p)->strPropiedadesGrid();
}

std::string ClsProcesadorImpresion::strCamposGrid(const std::string& p_strPagina, std::int32_t p_lngNumCampo) const {
  const clsPagina* p = Pagina(p_strPagina);
  if (!p) {
    Caja(Error(relva::sys::err::kInvalidCall), "Grid Campos");
    return {};
  }
  return p->strPropiedadesCampos(p_lngNumCampo);
}

// Unlike strPaginaGrid, a position without a page gives an empty text and no box.
std::string ClsProcesadorImpresion::strCodigoPagina(std::int16_t p_intPagina) const {
  const std::unique_ptr<clsPagina>* p = colPaginas.Item(p_intPagina);
  return p ? (*p)->strCodigo : std::string();
}

// ---------------------------------------------------------------- loading

bool ClsProcesadorImpresion::booCargar(const std::string& p_strFichero) {
  // The old layout goes before the file is opened, so a failed load does not bring it back; pages
  // read before the failing line remain.
  colPaginas.Clear();
  m_imagenes.clear();
  relva::sys::TextReader lector;
  relva::sys::Result abierto = lector.Open(p_strFichero);
  if (!abierto) {
    Caja(abierto.description, kTituloCarga);
    return false;
  }
  kelt_records::clsProcesadorFicheros divisor;
  bool fallo = false;
  std::string linea;
  while (!fallo && lector.ReadLine(linea)) {
    // The step sets fallo for errors it reports itself, and Paso returns false for an exception.
    // The "|| fallo" at the end is read after the step has run, so the assignment loses neither.
    fallo = !detail::Paso(kTituloCarga, [&] {
      kelt_records::colDatos trozos;
      divisor.booDescomponerRegistro(linea, trozos, m_strSeparadorFicheroCarga, kCamposLinea);
      std::vector<std::string> campos;
      campos.reserve(trozos.Count());
      for (const kelt_records::clsDato& t : trozos) campos.push_back(t.strTexto());
      // Case and outer blanks do not matter: " p" is a page line. Lines of any other type, empty
      // ones included, are skipped without a message.
      const std::string tipo = campos.empty() ? std::string() : Mayusculas(campos[0]);
      if (tipo == "P") {
        auto pagina = std::make_unique<clsPagina>();
        pagina->AsignarPropiedades(campos);
        pagina->Procesador = this;
        // Copied first because the same call moves the page away; reading the code from the moved
        // pointer could dereference null.
        const std::string codigo = pagina->strCodigo;
        relva::sys::CollectionStatus st = colPaginas.Add(std::move(pagina), codigo);
        if (!st) {
          Caja(Error(st.Number()), kTituloCarga);
          fallo = true;
        }
      } else if (tipo == "C") {
        // A field line belongs to the last page read, so each page line must precede its fields. A
        // field before any page finds nothing here and ends the load.
        std::unique_ptr<clsPagina>* ultima = colPaginas.Item(colPaginas.Count());
        if (!ultima) {
          Caja(Error(relva::sys::err::kSubscript), kTituloCarga);
          fallo = true;
          return;
        }
        auto campo = std::make_unique<clsCampoImpresion>();
        campo->AsignarPropiedades(campos);
        // The field also names its page: after page "F1", a field that says "F2" stops the load.
        if (campo->strPagina != (*ultima)->strCodigo) {
          relva::forms::MsgBox("El Campo tiene codigo del tipo no coincidente '" + campo->strDescripcion +
                                   " a la Pagina'",
                               relva::forms::vbOKOnly);
          fallo = true;
          return;
        }
        (*ultima)->AgregarCampo(std::move(campo));
      }
    }) || fallo;
  }
  // ReadLine returns false both at the end of the file and on a read error; the reader's status
  // separates them.
  if (!fallo && !lector.Error()) {
    Caja(lector.Error().description, kTituloCarga);
    fallo = true;
  }
  lector.Close();
  return !fallo;
}

}  // namespace kestro_layout
