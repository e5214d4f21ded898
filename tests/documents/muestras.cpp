// Sample printouts of the documents' layout pages for docs/documentos/ (tools/muestras-documentos):
// each page of _DA/_PRN/DEF_IMP_DA.TXT filled with sample values through the print layout engine
// and the library's print image, as printed and as a draft (its name ending "-borrador"), and a
// draft's additional sheet, written as a PDF a page into the folder given.
//   muestras_documentos <folder>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "dovanic/cls_informe_base.h"
#include "dovanic/principal.h"
#include "kelt_objects/gestor_objetos.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/variant.h"

namespace fs = std::filesystem;
using namespace dovanic;

namespace {

// Creates an empty record of the given object and then assigns the values one by one, by property
// name and in the order given.
ValoresObjeto Registro(const std::string& objeto, const std::vector<std::pair<std::string, Variant>>& valores) {
  ValoresObjeto r;
  Objetos().booCrearObjeto(objeto, r);
  for (const auto& [p, v] : valores) Asignar(objeto, p, v, r);
  return r;
}

// Sample taxpayer (CON) and representative (REP) data, with the document's prefix before each
// name: "CONT_" gives "CONT_CON_NIF". Some fields are left out on purpose or not, such as the
// representative's floor and telephone, so those print without a sample value.
std::vector<std::pair<std::string, Variant>> Personas(const std::string& p) {
  return {{p + "CON_NIF", Variant("12345678Z")},
          {p + "CON_NOM", Variant("ARANA ETXEBERRIA JON")},
          {p + "CON_VIA", Variant("CL MAYOR")},
          {p + "CON_NUM", Variant("12")},
          {p + "CON_PISO", Variant("3")},
          {p + "CON_PTA", Variant("B")},
          {p + "CON_CPO", Variant(std::int32_t{1001})},
          {p + "CON_MUN", Variant("VITORIA-GASTEIZ")},
          {p + "CON_PRO", Variant("ALAVA")},
          {p + "CON_TEL", Variant("945123456")},
          {p + "REP_NIF", Variant("B12345674")},
          {p + "REP_NOM", Variant("GESTORIA ALDAI SL")},
          {p + "REP_VIA", Variant("CL GRAN VIA")},
          {p + "REP_NUM", Variant("25")},
          {p + "REP_CPO", Variant(std::int32_t{48001})},
          {p + "REP_MUN", Variant("BILBAO")},
          {p + "REP_PRO", Variant("BIZKAIA")},
          {p + "REP_EMAIL", Variant("gestoria@aldai.example")}};
}

// Turns columns of lines into the rows the print engine takes. The longest column sets the number
// of rows and shorter ones are filled with empty strings, so every row has every key. With four
// lines in column 58 and two in column 59, rows three and four carry an empty "K_59".
kestro_layout::colMAC Filas(const std::vector<std::pair<int, std::vector<std::string>>>& columnas) {
  kestro_layout::colMAC filas;
  std::size_t n = 0;
  for (const auto& c : columnas) n = std::max(n, c.second.size());
  for (std::size_t i = 0; i < n; ++i) {
    kestro_layout::MAC f;
    for (const auto& [k, lineas] : columnas) f.Add(i < lineas.size() ? lineas[i] : std::string(), "K_" + std::to_string(k));
    filas.Add(std::move(f));
  }
  return filas;
}

}  // namespace

int main(int argc, char** argv) {
  // The exit code is 2 for a missing argument, 1 when the start-up fails or a PDF was not made,
  // and 0 when all were.
  if (argc < 2) {
    std::fprintf(stderr, "muestras_documentos <folder>\n");
    return 2;
  }
  QApplication app(argc, argv);
  // Made absolute at once, so that the path put in the environment and the renames further down do
  // not depend on the working directory.
  const fs::path salida = fs::absolute(argv[1]);
  fs::create_directories(salida);
  ::setenv("RELVA_PRINT_DIR", salida.c_str(), 1);
  // Nobody is there to answer a box, so each one is written to stderr and answered with Cancel,
  // which also ends a retry question instead of repeating it.
  relva::forms::SetMsgBoxResponder([](const relva::forms::MsgBoxCall& c) {
    std::fprintf(stderr, "muestras: %s: %s\n", c.title.c_str(), c.prompt.c_str());
    return static_cast<int>(relva::forms::vbCancel);
  });
  EstablecerCarpetaBiblioteca(RELVA_INSTALL_DIR);
  if (!booInicializar(false)) return 1;
  relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName);
  // Taken only after the start-up has made the engine, and not used again after Finalizar, which
  // releases it.
  kestro_layout::ClsProcesadorImpresion& p = Impresion();
  // The texts as the documents wrap them: 100 characters a line, 95 on the appeal.
  auto lineas = [](const std::string& texto, int ancho) {
    // At most 17 lines are cut. Text beyond them would go to resto, which is dropped here; the
    // sample texts are far shorter.
    ListaTextos l;
    std::string resto;
    TextoAColeccion(l, texto, 17, static_cast<std::int16_t>(ancho), resto);
    std::vector<std::string> v;
    for (const std::string& x : l) v.push_back(x);
    return v;
  };
  // Two paragraphs divided by CR LF, each longer than a line, so the sample shows both a forced
  // break and a cut at the width.
  const std::string alegaciones =
      "Que en relación con el requerimiento de referencia, el resumen anual de retenciones del ejercicio 2005 se "
      "presentó en plazo, como acredita el justificante que se acompaña.\r\nQue las diferencias observadas se deben "
      "a un error material en la base de retención de un perceptor, ya corregido mediante declaración "
      "complementaria.";
  const std::string documentacion =
      "Copia del justificante de presentación.\r\nCertificado de retenciones del perceptor 23456789D.";
  // One page to print: its layout code, the object that supplies the values, the prefix of that
  // object's properties, the name of the PDF, and the listing as pairs of column number and
  // wrapped lines.
  struct Muestra {
    std::string codigo, objeto, prefijo, nombre;
    std::vector<std::pair<int, std::vector<std::string>>> listado;
  };
  // A one-digit code is the Spanish page and the same code with a 1 before it is the Basque one,
  // as 3 and 13. The loop below relies on this and takes a code of two characters as Basque. The
  // appeal needs two pages, with the allegations on the first and the documents on the second.
  const std::vector<Muestra> muestras = {
      {"1", "CONTESTACION", "CONT_", "contestacion-es", {{58, lineas(alegaciones, 100)}, {59, lineas(documentacion, 100)}}},
      {"11", "CONTESTACION", "CONT_", "contestacion-eu", {{58, lineas(alegaciones, 100)}, {59, lineas(documentacion, 100)}}},
      {"2", "RECTIFICACION", "RECT_", "rectificacion-es", {{26, lineas(alegaciones, 100)}, {27, lineas(documentacion, 100)}}},
      {"12", "RECTIFICACION", "RECT_", "rectificacion-eu", {{26, lineas(alegaciones, 100)}, {27, lineas(documentacion, 100)}}},
      {"3", "RECURSO", "RECU_", "recurso-1-es", {{103, lineas(alegaciones, 95)}}},
      {"13", "RECURSO", "RECU_", "recurso-1-eu", {{103, lineas(alegaciones, 95)}}},
      {"4", "RECURSO", "RECU_", "recurso-2-es", {{111, lineas(documentacion, 95)}}},
      {"14", "RECURSO", "RECU_", "recurso-2-eu", {{111, lineas(documentacion, 95)}}},
  };
  // The concept the program hands every document, in the page's language.
  auto concepto = [](bool eus) {
    relva::db::Database d;
    relva::db::Recordset rs;
    // The tests run left to right, so the record count is read only after the query has succeeded.
    // A database that does not open, a failed query or no row all fall back to a fixed text, and
    // the sample is still printed.
    if (!d.open(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", false, true) ||
        !d.openRecordset(std::string("SELECT ") + (eus ? "TXT_EUS" : "TXT_CAS") +
                             " FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 65",
                         rs) ||
        rs.recordCount() == 0)
      return std::string("MODELO 180");
    return rs.row(0)[0].text();
  };
  // A page that gives no PDF is counted and the run goes on, so one failure does not stop the
  // other samples.
  int fallos = 0;
  // Each page as printed, then as a draft prints it.
  for (const bool borrador : {false, true}) {
  // Set once for each pass. The empty string of the first pass means no draft background, and the
  // second pass prints the same eight pages again with it.
  p.strBorradorWMF(borrador ? strRutaBorrador() : std::string());
  for (const Muestra& m : muestras) {
    const std::string nombre = m.nombre + (borrador ? "-borrador" : "");
    auto valores = Personas(m.prefijo);
    // The appeal calls its person REC instead of CON. The prefix "RECU_CON_" has nine characters,
    // so "RECU_CON_NIF" keeps "NIF" and becomes "RECU_REC_NIF"; the REP properties stay as they
    // are.
    if (m.objeto == "RECURSO")
      for (auto& v : valores)
        if (v.first.rfind("RECU_CON_", 0) == 0) v.first = "RECU_REC_" + v.first.substr(9);
    valores.insert(valores.end(), {{m.prefijo + "SECUENCIA", Variant(std::int32_t{7})},
                                   {m.prefijo + "ORGANO", Variant("SERVICIO DE TRIBUTOS DIRECTOS")},
                                   {m.prefijo + "CONC_IMP", Variant(concepto(m.codigo.size() == 2))},
                                   {m.prefijo + "EJERCICIO", Variant(std::int32_t{2005})},
                                   {m.prefijo + "PER_DES", Variant(m.codigo.size() == 2 ? "Urtekoa" : "Anual")},
                                   {m.prefijo + "FIRMA_FEC", Variant("VITORIA-GASTEIZ 15/03/2006")}});
    // Values that only one kind of document has are added under their full names, after the
    // renaming above, so it does not touch them.
    if (m.objeto == "CONTESTACION") valores.push_back({"CONT_NUM_REQ", Variant("R-2006/00452")});
    if (m.objeto == "RECURSO")
      valores.insert(valores.end(), {{"RECU_REC_CODENT", Variant("2085")}, {"RECU_REC_CODSUC", Variant("0103")},
                                     {"RECU_REC_DIGCON", Variant("92")}, {"RECU_REC_NUMCTA", Variant("0300731702")},
                                     {"RECU_LIQ_ING_DEV", Variant("X")}, {"RECU_NUM_LIQ", Variant("L-2006-0077")},
                                     {"RECU_IMPORTE", Variant(*relva::sys::Currency::Parse("1234.56"))},
                                     {"RECU_AVAL", Variant("X")},
                                     {"RECU_IMP_GARAN", Variant(*relva::sys::Currency::Parse("1500"))},
                                     {"RECU_HOJAS_ALEG", Variant("")}, {"RECU_HOJAS_DOC", Variant("1")},
                                     {"RECU_HOJAS_DOC_TOT", Variant("1")}});
    ValoresObjeto r = Registro(m.objeto, valores);
    kestro_layout::MAC imagen;
    // The record is turned into its print image first; the engine then combines that image, the
    // listing rows and the page code into one document.
    Objetos().booObtenerMAC_IMP(r, m.objeto, imagen, false, "C");
    kestro_layout::colMAC filas = Filas(m.listado);
    relva::print::Printer().setJobName(nombre);
    p.booInicializarImpresora();
    p.MAC_ImprimirListado(imagen, filas, m.codigo, 18, nombre, 200);
    // The document is closed before its path is asked for, so that the rename moves a finished
    // file.
    p.FinalizarDocumento();
    if (relva::print::LastPdfPath().empty()) ++fallos;
    else fs::rename(relva::print::LastPdfPath(), salida / (nombre + ".pdf"));
  }
  }
  // An additional sheet of a draft.
  clsInformeBase hoja;
  hoja.m_Texto = alegaciones + "\r";
  hoja.strTitulo = "Contestación a Requerimiento";
  hoja.strSubTitulo = "Alegaciones: hojas adicionales";
  hoja.strBorrador = strRutaBorrador();
  // The heading line is added first, and the four items then fill it in the order in which they
  // are to be read.
  hoja.AddLineaCabecera();
  hoja.AddItemCabecera("NIF: ", 5);
  hoja.AddItemCabecera("12345678Z", 10);
  hoja.AddItemCabecera(" - ", 3);
  hoja.AddItemCabecera("ARANA ETXEBERRIA JON", 40);
  hoja.ModoTexto = true;
  relva::print::Printer().setJobName("hoja-adicional-borrador");
  hoja.Inicializar();
  // The report says itself whether it was printed, so its own flag is asked here before the path
  // is used.
  if (!hoja.booImpreso()) ++fallos;
  else fs::rename(relva::print::LastPdfPath(), salida / "hoja-adicional-borrador.pdf");
  Finalizar();
  return fallos ? 1 : 0;
}
