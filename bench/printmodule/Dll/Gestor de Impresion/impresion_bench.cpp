// The authority's copy of a presentation printed to the PDF printer through the layout engine:
// the presenter's page and, per declaration, its declaration page and its barcode page with the
// declaration's own PDF417 blocks. Beside it, the same pages drawn straight on the printer layer
// (each background, every value at its place, every block) as the baseline. Page data and blocks
// are made before the clock starts; the time ends when the PDF file is written.
//   QT_QPA_PLATFORM=offscreen bench_kestro_layout [declarations]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "kelt_objects/gestor_objetos.h"
#include "kestro_external/cls_pdf.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "kestro_printparams/cls_interfaz_almac.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"

using kestro_layout::ClsProcesadorImpresion;
using kestro_layout::MAC;

namespace {

const std::string kInstalacion = RELVA_INSTALL_DIR;
const std::string kPrn = kInstalacion + "/MODIMP/_PRN/";
const std::string kWmf = kInstalacion + "/MODIMP/_WMF/";

struct Declaracion {
  MAC datos;  // the page data of its two pages
  std::vector<std::string> bloques;
};

// Every property of the page's objects with a value of its type, as a run fills them.
MAC Datos(const kelt_objects::clsgestorObjetos& dic, const std::vector<std::string>& objetos, int n,
          const std::vector<std::string>& bloques) {
  MAC datos;
  for (const std::string& o : objetos) {
    kelt_objects::ValoresObjeto r;
    dic.booCrearObjeto(o, r);
    kelt_objects::ListaTextos props;
    dic.ObtenerListaPropiedades(o, props);
    for (const std::string& p : props) {
      if (dic.lngContador(o, p) == 0) continue;
      const std::string tipo = dic.strTipoMemoria(o, p);
      const int largo = dic.lngNumero(o, p);
      if (tipo == "CUR") {
        dic.AsignarValor(o, p, relva::sys::Currency::FromTicks((123456789LL + n * 1000) * 100), r);
      } else if (tipo == "LNG") {
        dic.AsignarValor(o, p, static_cast<std::int32_t>(largo >= 4 ? 2005 + n % 7 : 7), r);
      } else if (tipo == "STR") {
        std::string v = (o == "PDF180") ? std::string() : "VALOR " + std::to_string(n) + " PEÑA & CÍA";
        if (o == "PDF180") {
          const std::size_t b = static_cast<std::size_t>(std::stoi(p.substr(8)));
          if (b <= bloques.size()) v = bloques[b - 1];
        }
        dic.AsignarValor(o, p, relva::sys::Left(v, static_cast<std::size_t>(largo)), r);
      }
    }
    dic.booObtenerMAC_IMP(r, o, datos, false, "C");
  }
  return datos;
}

// The same page drawn straight on the printer: background, values at their places, pictures.
void Directo(const kestro_layout::clsPagina& p, const MAC& datos, relva::print::Picture& fondo) {
  relva::print::PrinterObject& pr = relva::print::Printer();
  pr.PaintPicture(fondo, 0, 0);
  for (const auto& c : p.Campos) {
    const std::string* v = datos.Item("K_" + std::to_string(c->lngContador));
    if (!v || v->empty()) continue;
    pr.setCurrentX(c->lngPx);
    pr.setCurrentY(c->lngPy - 10);
    if (c->strTipo == "BMP")
      pr.PaintPicture(relva::print::LoadPicture(*v), c->lngPx, c->lngPy - 10);
    else
      pr.Print(*v);
  }
  pr.NewPage();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  relva::forms::ScriptedResponder cajas;
  const int n = argc > 1 ? std::atoi(argv[1]) : relva::bench::Size(100, 2);
  QTemporaryDir dir;
  setenv("RELVA_PRINT_DIR", dir.path().toUtf8().constData(), 1);
  relva::print::SetCurrentPrinter("PDF");

  kelt_objects::clsgestorObjetos dic;
  kestro_printparams::clsInterfazAlmac almacen;
  almacen.strFicheroObjetos(kPrn + "OBJ_OBJ.TXT");
  almacen.strFicheroPropiedades(kPrn + "OBJ_PRO.TXT");
  if (!dic.booCargarGestorObjetos(almacen)) return 1;

  // Each declaration's payload and blocks, off the clock.
  std::vector<Declaracion> decl(static_cast<std::size_t>(n));
  std::size_t totalBloques = 0;
  for (int i = 0; i < n; ++i) {
    std::string payload;
    std::uint32_t azar = 180u + static_cast<std::uint32_t>(i);
    while (payload.size() < 7000) {
      azar = azar * 1103515245u + 12345u;
      payload += std::to_string(azar % 1000000007u) + (azar & 0x100 ? "\r\n" : " ");
    }
    const std::string origen = dir.filePath(QString("QRP%1.TXT").arg(i)).toStdString();
    std::ofstream(origen, std::ios::binary) << payload;
    kestro_external::clsPDF pdf;
    pdf.booBorrarBMPsCreados(false);
    pdf.intNum_Maximo_Bloques(8);
    pdf.strNF_Origen(origen);
    bool rc = true;
    if (!pdf.booGenerar(rc)) {
      std::fprintf(stderr, "declaration %d: no blocks\n", i);
      return 1;
    }
    for (int b = 1; b <= pdf.intNum_Bloques(); ++b)
      decl[static_cast<std::size_t>(i)].bloques.push_back(*pdf.strNF_Bloque(static_cast<std::int16_t>(b)));
    totalBloques += decl[static_cast<std::size_t>(i)].bloques.size();
    decl[static_cast<std::size_t>(i)].datos =
        Datos(dic, {"PRESENTADOR", "DECLARANTE", "DEC_180", "OTROS", "PDF180"}, i, decl[static_cast<std::size_t>(i)].bloques);
  }
  const MAC presentador = Datos(dic, {"PRESENTADOR", "DEC_180", "OTROS"}, 0, {});
  const int paginas = 1 + 2 * n;

  // The engine.
  ClsProcesadorImpresion motor;
  motor.strRutaArchivo(kWmf);
  if (!motor.booCargar(kPrn + "DEF_IMP.TXT") || !motor.booInicializarImpresora()) return 1;
  QElapsedTimer t;
  t.start();
  motor.ImprimirPagina(presentador, "18001", "Modelo 180");
  for (const Declaracion& d : decl) {
    motor.ImprimirPagina(d.datos, "18011", "Modelo 180");
    motor.ImprimirPagina(d.datos, "18002", "Modelo 180");
  }
  motor.FinalizarDocumento();
  const double segMotor = static_cast<double>(t.nsecsElapsed()) / 1e9;
  const std::string pdfMotor = relva::print::LastPdfPath();

  // The baseline: the same pages straight on the printer layer.
  relva::print::Picture fondos[3] = {relva::print::LoadPicture(kWmf + "18001.SVG"),
                                     relva::print::LoadPicture(kWmf + "18011.SVG"),
                                     relva::print::LoadPicture(kWmf + "18002.SVG")};
  relva::print::PrinterObject& pr = relva::print::Printer();
  pr.setFontName("Courier New");
  pr.setFontSize(8);
  t.restart();
  Directo(*motor.Pagina("18001"), presentador, fondos[0]);
  for (const Declaracion& d : decl) {
    Directo(*motor.Pagina("18011"), d.datos, fondos[1]);
    Directo(*motor.Pagina("18002"), d.datos, fondos[2]);
  }
  pr.EndDoc();
  const double segBase = static_cast<double>(t.nsecsElapsed()) / 1e9;

  const double ritmo = paginas / segMotor;
  std::printf("%d declarations, %d pages, %zu barcode blocks\n", n, paginas, totalBloques);
  std::printf("  layout engine:  %7.3f s  %7.1f pages/s  (%s)\n", segMotor, ritmo, pdfMotor.c_str());
  std::printf("  printer layer:  %7.3f s  %7.1f pages/s  (baseline)\n", segBase, paginas / segBase);
  std::printf("  engine / baseline: %.2f\n", segMotor / segBase);
  if (!cajas.calls().empty()) {
    for (const auto& c : cajas.calls()) std::fprintf(stderr, "[%s] %s\n", c.title.c_str(), c.prompt.c_str());
    return 1;
  }
  if (!relva::bench::Smoke() && ritmo < 50) {
    std::printf("  below the 50 pages a second asked\n");
    return 1;
  }
  return 0;
}
