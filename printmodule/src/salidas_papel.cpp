// The paper outputs of a submission: the authority's copy (presenter page, declaration pages and
// barcode pages), the labels, and the interested party's copies.
#include <exception>

#include "kelt_objects/gestor_objetos.h"
#include "kestro_external/cls_pdf.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "kestro_printparams/cls_gestor_parametros.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "mirkan/cls_declaracion.h"
#include "mirkan/cls_declarante.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/cls_presentador.h"
#include "mirkan/func_especiales_objetos.h"
#include "mirkan/funciones_basicas.h"
#include "mirkan/principal.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;
using kelt_objects::Currency;

namespace {

constexpr const char* kNota = "MEN";
constexpr int kBloquesMaximos = 8;

// 100 divided by the divisor, to the nearest whole number, halves to even; 0 without a divisor.
std::int32_t Incremento(std::int64_t divisor) {
  // Examples: 3 gives 33, 6 gives 17 (16 remainder 4, and 8 > 6), and 8 gives 12, because 12.5 is
  // a tie and 12 is even. The steps need not add up to 100: six steps of 17 make 102.
  if (divisor <= 0) return 0;
  std::int64_t q = 100 / divisor, r = 100 % divisor;
  if (2 * r > divisor || (2 * r == divisor && q % 2 != 0)) ++q;
  return static_cast<std::int32_t>(q);
}

// Pads to two digits: 1 gives PDF_BMP_01. booCalcularBMP stores under these names and
// booImprimirDeclaraciones reads them back, also through the literal PDF_BMP_01, so the pattern
// must stay the same in all three places.
std::string NombreBloque(int n) { return std::string("PDF_BMP_") + (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Runs the whole job in order: authority's copy, labels, interested party's copies. A failed step
// only sets ok to false and the later steps still run, so a false result can go with paper that
// was partly printed.
bool clsPresentacion::booObtenerSalidas(kestro_progress::clsGestorProgreso& progreso,
                                        kestro_layout::ClsProcesadorImpresion& impresion, bool existePresentador) {
  bool ok = true;
  const char* titulo = "Obtener Salidas";
  // Takes steps that return bool. A std::exception is shown and counted as a failure; an exception
  // of another type would leave the method.
  auto paso = [&](auto&& hacer) {
    try {
      if (!hacer()) ok = false;
    } catch (const std::exception& e) {
      MostrarFallo(e.what(), titulo);
      ok = false;
    }
  };
  progreso.curProgreso(Currency());
  ActualizarVentanaProgreso(progreso, "400", 0, "", "");
  // Reads a number of copies. Text that is not a 16-bit number is reported and counts as 0 copies,
  // so that output is skipped while the other one still goes ahead.
  auto copias = [&](const char* nombre) -> std::int16_t {
    std::string t = sys::Trim(clsGestorParametros->strParametro(nombre));
    std::optional<std::int16_t> n = sys::CInt(t);
    if (!n) {
      MostrarFallo(sys::ErrorDescription(sys::err::kTypeMismatch, nombre), titulo);
      ok = false;
      return 0;
    }
    return *n;
  };
  std::int16_t interesado = copias("COP_INT");
  std::int16_t administracion = copias("COP_ADM");
  // The authority gets one copy at most: a COP_ADM of 3 prints one. COP_INT has no such cap, and
  // zero or a negative number prints nothing in either case.
  if (administracion > 1) administracion = 1;
  // Has to come before any page: booImprimirPresentador and booImprimirDeclaraciones look DEC_180
  // up in colOtros and report a failure when it is not there.
  paso([&] { return booAgregarObjeto(*clsGestorObjetos, "DEC_180", colOtros); });
  ActualizarVentanaProgreso(progreso, "401", 0, "", "");

  const std::int64_t n = static_cast<std::int64_t>(colDeclaraciones.size());
  // Each copy advances the bar once per declaration, and once more for the presenter page if there
  // is one. Four declarations with a presenter give Incremento(5) = 20 for one copy and
  // Incremento(10) = 10 for two. Without declarations or presenter the divisor is 0, and so is the
  // step.
  auto incremento = [&](std::int64_t cuenta) {
    return existePresentador ? Incremento((n + 1) * cuenta) : Incremento(cuenta * n);
  };
  if (administracion == 1) {
    std::int32_t inc = incremento(administracion);
    if (existePresentador) {
      ActualizarVentanaProgreso(progreso, "401", inc, "846", strReferencia());
      paso([&] { return booImprimirPresentador(true, impresion); });
    }
    paso([&] { return booImprimirDeclaraciones(true, impresion, progreso, inc); });
    progreso.curProgreso(Currency());
    ActualizarVentanaProgreso(progreso, "404", 0, "", "");
    paso([&] { return booImprimirEtiquetas(progreso, existePresentador, impresion); });
  }
  progreso.curProgreso(Currency());
  ActualizarVentanaProgreso(progreso, "402", 0, "", "");
  if (interesado >= 1) {
    std::int32_t inc = incremento(interesado);
    // Copies come out collated: presenter page and declarations of one copy, then those of the
    // next. booImprimirDeclaraciones ends the document, so this happens once per copy.
    for (std::int16_t c = 0; c < interesado; ++c) {
      if (existePresentador) {
        ActualizarVentanaProgreso(progreso, "402", inc, "846", strReferencia());
        paso([&] { return booImprimirPresentador(false, impresion); });
      }
      paso([&] { return booImprimirDeclaraciones(false, impresion, progreso, inc); });
    }
  }
  return ok;
}

// Prints page 18001 from the PRESENTADOR, DEC_180 and OTROS records. A missing record or an
// exception is shown at once; a page that fails to print is only noted in strFalloSalidas.
bool clsPresentacion::booImprimirPresentador(bool administracion, kestro_layout::ClsProcesadorImpresion& impresion) {
  bool ok = true;
  const char* titulo = " Imprimir Presentador";
  try {
    const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
    std::string tituloPagina = strMensaje("500", kNota);
    MAC pagina;
    ValoresObjeto* dec180 = colOtros.Item("DEC_180");
    if (dec180) g.AsignarValor("DEC_180", "VERSION", strMarcaVersion(*clsGestorParametros, "2002"), *dec180);
    // The presenter and OTROS records are fetched after this composition, and all three pointers
    // are checked together before the first one is dereferenced below.
    ComponerPresentador(administracion);
    const ValoresObjeto* presentador = RegistroPresentador();
    const ValoresObjeto* otros = colOtros.Item("OTROS");
    if (!presentador || !dec180 || !otros) {
      MostrarFallo(sys::ErrorDescription(sys::err::kInvalidCall), titulo);
      return false;
    }
    g.booObtenerMAC_IMP(*presentador, "PRESENTADOR", pagina, false, "C");
    g.booObtenerMAC_IMP(*dec180, "DEC_180", pagina, false, "C");
    g.booObtenerMAC_IMP(*otros, "OTROS", pagina, false, "C");
    if (!impresion.ImprimirPagina(pagina, "18001", tituloPagina, false)) {
      AnotarFalloSalidas(impresion.strUltimoFallo());
      ok = false;
    }
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), titulo);
    ok = false;
  }
  return ok;
}

// For each declaration it composes the data, prints page 18011 and, for the authority, prints the
// barcode page and deletes its images. Each stage is a separate step sharing ok, and the steps
// throw to report a missing record.
bool clsPresentacion::booImprimirDeclaraciones(bool administracion, kestro_layout::ClsProcesadorImpresion& impresion,
                                               kestro_progress::clsGestorProgreso& progreso, std::int32_t incremento) {
  bool ok = true;
  const char* titulo = "Imprimir caratula de Declarante con datos de operadores";
  auto paso = [&](auto&& hacer) { Paso(titulo, hacer, &ok); };
  const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
  std::string tituloPagina = strMensaje("501", kNota);
  paso([&] { impresion.booInicializarImpresora(); });
  paso([&] {
    ValoresObjeto* dec180 = colOtros.Item("DEC_180");
    if (!dec180) throw std::runtime_error(sys::ErrorDescription(sys::err::kInvalidCall, "DEC_180"));
    g.AsignarValor("DEC_180", "VERSION", strMarcaVersion(*clsGestorParametros, "2002"), *dec180);
  });
  // i counts from 1 because ComponerDeclaraciones and RegistroDeclarante are given it that way;
  // only the index into colDeclaraciones is shifted by one.
  for (std::size_t i = 1; i <= colDeclaraciones.size(); ++i) {
    clsDeclaracion& d = *colDeclaraciones[i - 1];
    // The page data and the PDF180 record are new for each declaration, so block names of the
    // previous one cannot turn up on this one's pages.
    MAC pagina;
    ValoresObjeto pdf180;
    paso([&] { ActualizarVentanaProgreso(progreso, administracion ? "401" : "402", incremento, "846", d.strReferencia()); });
    if (administracion) paso([&] { g.booCrearObjeto("PDF180", pdf180); });
    paso([&] { ComponerDeclaraciones(administracion, i); });
    if (administracion) {
      paso([&] {
        // A failure here is noted with the declaration's reference, but page 18011 is still
        // attempted. The lambda returns nothing, so it has to clear ok itself.
        if (!booCalcularBMP(d, pdf180)) {
          ok = false;
          // The barcode blocks of a declaration could not be made (more than eight, as a rule).
          AnotarFalloSalidas("PDF417 Ref.: " + d.strReferencia());
        }
      });
    }
    // All four records are checked before the first is copied, so a missing one leaves pagina
    // without data from any of them.
    paso([&] {
      const ValoresObjeto* presentador = RegistroPresentador();
      const ValoresObjeto* declarante = RegistroDeclarante(i);
      const ValoresObjeto* dec180 = colOtros.Item("DEC_180");
      const ValoresObjeto* otros = colOtros.Item("OTROS");
      if (!presentador || !declarante || !dec180 || !otros)
        throw std::runtime_error(sys::ErrorDescription(sys::err::kInvalidCall));
      g.booObtenerMAC_IMP(*presentador, "PRESENTADOR", pagina, false, "C");
      g.booObtenerMAC_IMP(*declarante, "DECLARANTE", pagina, false, "C");
      g.booObtenerMAC_IMP(*dec180, "DEC_180", pagina, false, "C");
      g.booObtenerMAC_IMP(*otros, "OTROS", pagina, false, "C");
      // The same pagina serves 18011 and 18002, so the block names must be in it before the first
      // of the two is printed.
      if (administracion) g.booObtenerMAC_IMP(pdf180, "PDF180", pagina, false, "C");
    });
    paso([&] { return Impresa(impresion, impresion.ImprimirPagina(pagina, "18011", tituloPagina, false)); });
    if (administracion) {
      // Blocks are stored from 01 upwards, so an empty first name means there are none: no barcode
      // page is printed and nothing needs deleting.
      std::string primero;
      paso([&] { g.RecuperarValor("PDF180", "PDF_BMP_01", primero, pdf180); });
      if (!primero.empty()) {
        paso([&] { return Impresa(impresion, impresion.ImprimirPagina(pagina, "18002", tituloPagina, false)); });
        // Deletes the images only after page 18002 has been attempted. It walks all eight names
        // instead of a count: with three blocks, 04 to 08 come back empty and are skipped. A file
        // that cannot be deleted is reported and the rest are still tried.
        for (int n = 1; n <= kBloquesMaximos; ++n) {
          paso([&] {
            std::string bloque;
            g.RecuperarValor("PDF180", NombreBloque(n), bloque, pdf180);
            if (bloque.empty()) return;
            if (sys::Result r = sys::Kill(bloque); !r) {
              MostrarFallo(r.description, titulo);
              ok = false;
            }
          });
        }
        // The files behind these names have just been deleted. booCalcularBMP lowered
        // booBloquesHechos on success, so a later print makes new images and does not rely on this
        // emptied list.
        d.colBloquesPDF.clear();
      }
    }
  }
  paso([&] { return Impresa(impresion, impresion.FinalizarDocumento()); });
  return ok;
}

// Makes the barcode images of one declaration and keeps their file names in colBloquesPDF.
// booBloquesHechos goes up only after the last name is stored; an early return may leave a partial
// list, but with the flag down booCalcularBMP starts again.
bool clsPresentacion::booHacerBloques(clsDeclaracion& d, bool p_booCopiar) {
  try {
    d.colBloquesPDF.clear();
    d.booBloquesHechos = false;
    kestro_external::clsPDF pdf;
    if (p_booCopiar) CopiarFicheroPDF(d.strFicheroPDF);
    pdf.booBorrarBMPsCreados(false);
    // The same limit bounds the deletion loop in booImprimirDeclaraciones. Raising it here alone
    // would leave the extra images on disk.
    pdf.intNum_Maximo_Bloques(kBloquesMaximos);
    pdf.intFormato(58);
    pdf.strNF_Origen(d.strFicheroPDF);
    bool controlRegistro = true;
    if (!pdf.booGenerar(controlRegistro)) return false;
    for (std::int16_t n = 1; n <= pdf.intNum_Bloques(); ++n) {
      std::optional<std::string> nombre = pdf.strNF_Bloque(n);
      if (!nombre) return false;
      d.colBloquesPDF.push_back(*nombre);
    }
    d.booBloquesHechos = true;
    return true;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Calcular BMP");
    return false;
  }
}

// Makes the images of all declarations ahead of printing and stops at the first failure.
// booCalcularBMP later uses them without generating them again.
bool clsPresentacion::booPrepararCodigosBarras() {
  // Only the authority's copy carries barcodes.
  std::optional<std::int16_t> copias = sys::CInt(sys::Trim(clsGestorParametros->strParametro("COP_ADM")));
  // An unreadable COP_ADM is not a failure here: booObtenerSalidas reads the same parameter and
  // reports it.
  if (!copias || *copias < 1) return true;
  // The program folder keeps the payload of the last declaration whose images were asked for:
  // copied for that one alone, not replaced once for each.
  for (std::size_t i = 0; i < colDeclaraciones.size(); ++i) {
    clsDeclaracion& d = *colDeclaraciones[i];
    const bool ultima = i + 1 == colDeclaraciones.size();
    if (!booHacerBloques(d, ultima)) {
      // The failing declaration is now the last one asked for, so its payload is the one to keep.
      // If the second of three fails, it is copied here; the third would already have been copied
      // inside booHacerBloques.
      if (!ultima) CopiarFicheroPDF(d.strFicheroPDF);
      AnotarFalloSalidas("PDF417 Ref.: " + d.strReferencia());
      return false;
    }
  }
  return true;
}

// Puts the block file names into the PDF180 record, generating the images first unless
// booPrepararCodigosBarras has done so. A name that cannot be assigned makes the result false, but
// the remaining ones are still tried.
bool clsPresentacion::booCalcularBMP(clsDeclaracion& d, ValoresObjeto& pdf180) {
  bool ok = true;
  try {
    if (!d.booBloquesHechos && !booHacerBloques(d)) return false;
    for (std::size_t n = 1; n <= d.colBloquesPDF.size(); ++n)
      if (!clsGestorObjetos->AsignarValor("PDF180", NombreBloque(static_cast<int>(n)), d.colBloquesPDF[n - 1], pdf180))
        ok = false;
    // Prepared images serve one print only, since booImprimirDeclaraciones deletes them
    // afterwards.
    d.booBloquesHechos = false;
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), "Calcular BMP");
    ok = false;
  }
  return ok;
}

// Keeps the first failure only; later ones are dropped while the text is not empty.
void clsPresentacion::AnotarFalloSalidas(const std::string& texto) {
  if (strFalloSalidas.empty()) strFalloSalidas = texto;
}

// Wraps the print call itself: the argument is evaluated before this body runs, so strUltimoFallo
// is read right after the call that failed.
bool clsPresentacion::Impresa(const kestro_layout::ClsProcesadorImpresion& impresion, bool ok) {
  if (!ok) AnotarFalloSalidas(impresion.strUltimoFallo());
  return ok;
}

// A best-effort copy: the result is ignored and exceptions are swallowed, so a failed copy does
// not stop the barcodes.
void clsPresentacion::CopiarFicheroPDF(const std::string& fichero) {
  try {
    booCopiarArchivo(fichero, strComponerRuta(strCarpetaPrograma, "QRMPDF.txt"));
  } catch (...) {
  }
}

bool clsPresentacion::booImprimirEtiquetas(kestro_progress::clsGestorProgreso& progreso, bool existePresentador,
                                           kestro_layout::ClsProcesadorImpresion& impresion) {
  bool ok = true;
  const char* titulo = "Imprimir Etiquetas";
  auto paso = [&](auto&& hacer) { Paso(titulo, hacer, &ok); };
  const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
  paso([&] { impresion.booInicializarImpresora(); });
  colObjetos etiqueta;
  paso([&] {
    if (!booAgregarObjeto(g, "ETIQUETA", etiqueta)) ok = false;
  });
  const char* pagina = existePresentador ? "18004" : "18005";
  std::int32_t pasoProgreso = 0;
  // With no disks this step throws, pasoProgreso stays 0 and the loop below has no turns, but the
  // document is still ended.
  paso([&] {
    if (m_intTotalDiscos <= 0) throw std::runtime_error(sys::ErrorDescription(sys::err::kDivisionByZero));
    pasoProgreso = Incremento(m_intTotalDiscos);
  });
  ComponerEtiquetas(existePresentador, etiqueta);
  std::string tituloPagina = strMensaje("502", kNota);
  for (std::int16_t n = 1; n <= m_intTotalDiscos; ++n) {
    paso([&] {
      ActualizarVentanaProgreso(progreso, "404", pasoProgreso, "846", "");
      MAC datos;
      ValoresObjeto* e = etiqueta.Item("ETIQUETA");
      if (!e) throw std::runtime_error(sys::ErrorDescription(sys::err::kInvalidCall, "ETIQUETA"));
      // The label record is composed once and reused; only this field changes, for instance "2/5"
      // on the second of five disks.
      g.AsignarValor("ETIQUETA", "NUMDISCO", std::to_string(n) + "/" + std::to_string(m_intTotalDiscos), *e);
      // Without a presenter the label carries the first declarant; the position counts from 1.
      const ValoresObjeto* persona = existePresentador ? RegistroPresentador() : RegistroDeclarante(1);
      if (!persona) throw std::runtime_error(sys::ErrorDescription(sys::err::kInvalidCall));
      g.booObtenerMAC_IMP(*persona, existePresentador ? "PRESENTADOR" : "DECLARANTE", datos, false, "C");
      g.booObtenerMAC_IMP(*e, "ETIQUETA", datos, false, "C");
      return Impresa(impresion, impresion.ImprimirPagina(datos, pagina, tituloPagina, false));
    });
  }
  paso([&] { return Impresa(impresion, impresion.FinalizarDocumento()); });
  return ok;
}

}  // namespace mirkan
