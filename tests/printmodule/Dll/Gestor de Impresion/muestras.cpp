// Sample printouts for docs/: a declaration's page and its barcode page, filled as the print
// module fills them for a return of a Spanish or a Basque run, printed to the PDF printer.
//   muestras_formularios es|eu <folder>     writes <folder>/declaracion.pdf and codigos.pdf
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "kelt_objects/gestor_objetos.h"
#include "kestro_external/cls_pdf.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "kestro_printparams/cls_interfaz_almac.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"

namespace fs = std::filesystem;
using relva::sys::Currency;
using relva::sys::Variant;

namespace {

// The dictionary, the layout and the backgrounds are all read from below this folder, which is
// fixed when the program is built.
const std::string kInstalacion = RELVA_INSTALL_DIR;

// A tick is a ten-thousandth of a euro, hence the factor of 100: 1954732 cents become 195473200
// ticks, or 19,547.32 euros.
Currency Euros(long long centimos) { return Currency::FromTicks(centimos * 100); }

// One map for each dictionary object, from property name to value. The barcode object has none
// here, because its values are known only once the blocks are generated.
struct Muestra {
  std::map<std::string, Variant> declarante, presentador, dec180, otros;
};

Muestra Datos(bool euskera) {
  Muestra m;
  const std::string lugar = euskera ? "DONOSTIA" : "VITORIA-GASTEIZ";
  const std::string mes = euskera ? "abendua" : "diciembre";
  // Each value is given its type outright, so that the Variant holds a string, a 32-bit integer or
  // a Currency.
  m.declarante = {
      {"NIF_DECL_1", std::string(euskera ? "B20123456" : "B01987654")},
      {"NOMBRE_DECL_1",
       std::string(euskera ? "ZUBIZARRETA ETA ÜRKIOLA ANAIAK S.L." : "CONSTRUCCIONES PEÑA & HIJOS S.L.")},
      {"EJERCICIO_1", std::int32_t{2005}},
      {"SIGLAS", std::string(euskera ? "KL" : "CL")},
      {"VIA", std::string(euskera ? "NAGUSIA" : "DE LA CONSTITUCIÓN")},
      {"NUMERO", std::int32_t{euskera ? 14 : 27}},
      {"LETRA", std::string("B")},
      {"ESCALERA", std::string("2")},
      {"PISO_IMPR_DECL", std::string("3")},
      {"MANO", std::string(euskera ? "EZ" : "IZ")},
      {"MUNICIPIO_DECL", std::string(euskera ? "DONOSTIA / SAN SEBASTIÁN" : "VITORIA-GASTEIZ")},
      {"COD_POS_IMPR_DECL", std::string(euskera ? "20004" : "01002")},
      {"TELEFONO", std::int32_t{euskera ? 943123456 : 945654321}},
      {"NOMB_PERS_DECL", std::string(euskera ? "IÑAKI AGIRRE ETXEBERRIA" : "MARÍA JOSÉ O'NEILL")},
      {"TOTAL_PERC_DECL", std::int32_t{euskera ? 12 : 248}},
      {"IMPORTEBASE_DECL", Euros(euskera ? 9876543 : 123456789)},
      {"RETENCIONES_DECL", Euros(euskera ? 1876536 : 23456784)},
      {"REFERENCIA_IMPRESION_DECL", std::string("1802005123456")},
  };
  const long long mensual = euskera ? 156378 : 1954732;
  // Only months 3, 6, 9 and 12 carry an amount, each worth three months, so the column adds up to
  // the total of twelve. For the Spanish sample that is 4 times 58,641.96, or 234,567.84, the same
  // figure as RETENCIONES_DECL. Change mensual and that field together.
  for (int i = 1; i <= 12; ++i) {
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    m.declarante["IMP_RESUMEN_" + n] = Euros(i % 3 == 0 ? mensual * 3 : 0);
  }
  m.declarante["IMP_RESUMEN_TOTAL"] = Euros(mensual * 12);
  m.presentador = {{"SELLO_PRES", std::string("7A3F90C21B8E4")}};
  m.dec180 = {{"FECHA_IMP", lugar + ", 31 " + mes + " 2005"},
              {"REFERENCIA", std::string("1802005123456")},
              {"SOP_IND_SN", std::string("X")},
              {"VERSION", std::string("Relva 2005 v1.0.0")}};
  m.otros = {{"EJEMPLAR_ADM_SN", std::string("X")}};
  return m;
}

// Fills one object's record and adds its print texts to datos, which gathers the objects of
// successive calls. It stops at the first property the dictionary refuses, before anything of that
// object is added.
bool Registro(const kelt_objects::clsgestorObjetos& dic, const std::string& objeto,
              const std::map<std::string, Variant>& valores, kestro_layout::MAC& datos) {
  kelt_objects::ValoresObjeto r;
  if (!dic.booCrearObjeto(objeto, r)) return false;
  for (const auto& [p, v] : valores)
    if (!dic.AsignarValor(objeto, p, v, r)) return false;
  return dic.booObtenerMAC_IMP(r, objeto, datos, false, "C");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "es" && std::string(argv[1]) != "eu")) {
    std::fprintf(stderr, "usage: muestras_formularios es|eu <folder>\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const bool euskera = std::string(argv[1]) == "eu";
  // Made absolute because the print folder, the payload and the final names are all built from it.
  const fs::path salida = fs::absolute(argv[2]);
  fs::create_directories(salida);
  setenv("RELVA_PRINT_DIR", salida.c_str(), 1);
  relva::forms::ScriptedResponder cajas;

  kelt_objects::clsgestorObjetos dic;
  kestro_printparams::clsInterfazAlmac almacen;
  almacen.strFicheroObjetos(kInstalacion + "/MODIMP/_PRN/OBJ_OBJ.TXT");
  almacen.strFicheroPropiedades(kInstalacion + "/MODIMP/_PRN/OBJ_PRO.TXT");
  if (!dic.booCargarGestorObjetos(almacen)) return 1;

  // The return's barcode blocks, from a payload of its records.
  const fs::path payload = salida / "QRPMUESTRA.TXT";
  {
    // The enclosing block closes the file before the generator reads it. Binary mode keeps the
    // line ends exactly as written.
    std::ofstream f(payload, std::ios::binary);
    for (int i = 0; i < 60; ++i)
      f << "2180" << (euskera ? "B20123456" : "B01987654") << 10000000 + i * 7919 << "PERCEPTOR " << i
        << std::string(120, ' ') << 100000 + i * 37 << "\r\n";
  }
  kestro_external::clsPDF pdf;
  // The pictures must still exist when page 18002 is printed, so they are kept here and removed at
  // the end.
  pdf.booBorrarBMPsCreados(false);
  pdf.intNum_Maximo_Bloques(8);
  pdf.strNF_Origen(payload.string());
  bool rc = true;
  if (!pdf.booGenerar(rc)) return 1;
  // Only the blocks actually made are assigned. The limit of 8 keeps the number to one digit, as
  // the name with its leading 0 requires.
  std::map<std::string, Variant> bloques;
  for (int b = 1; b <= pdf.intNum_Bloques(); ++b)
    bloques["PDF_BMP_0" + std::to_string(b)] = *pdf.strNF_Bloque(static_cast<std::int16_t>(b));

  const Muestra m = Datos(euskera);
  // Both pages print from this one set of data, so it holds the objects of either.
  kestro_layout::MAC datos;
  if (!Registro(dic, "PRESENTADOR", m.presentador, datos) || !Registro(dic, "DECLARANTE", m.declarante, datos) ||
      !Registro(dic, "DEC_180", m.dec180, datos) || !Registro(dic, "OTROS", m.otros, datos) ||
      !Registro(dic, "PDF180", bloques, datos))
    return 1;

  kestro_layout::ClsProcesadorImpresion motor;
  motor.strRutaArchivo(kInstalacion + "/MODIMP/_WMF");
  if (!motor.booCargar(kInstalacion + "/MODIMP/_PRN/DEF_IMP.TXT")) return 1;
  relva::print::SetCurrentPrinter("PDF");
  // Each page is a job of its own, ended before the rename, so that LastPdfPath names the file of
  // that page and not of the other. A PDF of the same name from an earlier run is replaced.
  for (const auto& [pagina, nombre] : {std::pair{"18011", "declaracion"}, std::pair{"18002", "codigos"}}) {
    motor.booInicializarImpresora();
    motor.ImprimirPagina(datos, pagina, nombre);
    motor.FinalizarDocumento();
    fs::rename(relva::print::LastPdfPath(), salida / (std::string(nombre) + ".pdf"));
  }
  // Only now, with both pages written, are the pictures no longer needed.
  for (int b = 1; b <= pdf.intNum_Bloques(); ++b) fs::remove(*pdf.strNF_Bloque(static_cast<std::int16_t>(b)));
  fs::remove(payload);
  for (const auto& c : cajas.calls()) std::fprintf(stderr, "[%s] %s\n", c.title.c_str(), c.prompt.c_str());
  // A message box counts as a failure even when both PDFs were written, so a caller can rely on 0
  // meaning that the engine raised none.
  return cajas.calls().empty() ? 0 : 1;
}
