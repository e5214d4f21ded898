// The printed pages of form 180 as the installation ships them: DEF_IMP.TXT, its backgrounds and
// the data dictionary together. Each page is printed from object records filled in a Spanish and a
// Basque run and read back from the PDF (every value where its box is); the barcode page is
// rendered at 300 dpi and its blocks decoded by zxing-cpp.
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diccionario_prueba.h"
#include "kestro_external/cls_pdf.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "pdf_lectura.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"

using kestro_layout::ClsProcesadorImpresion;
using kestro_layout::MAC;
using relva::forms::ScriptedResponder;

namespace {

// One "[title] prompt" line for each box the code under test raised. It goes into the failure
// messages, so a failed load or print shows what the engine had to say.
std::string Cajas(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "] " + c.prompt + "\n";
  return s;
}

// The object records that make each page's data, in the order the print module adds them.
const std::map<std::string, std::vector<std::string>> kObjetosDePagina = {
    {"18001", {"PRESENTADOR", "DEC_180", "OTROS"}},
    {"18011", {"PRESENTADOR", "DECLARANTE", "DEC_180", "OTROS", "PDF180"}},
    {"18002", {"PRESENTADOR", "DECLARANTE", "DEC_180", "OTROS", "PDF180"}},
    {"18003", {"INTERNET"}},
    {"18004", {"PRESENTADOR", "ETIQUETA"}},
    {"18005", {"DECLARANTE", "ETIQUETA"}},
};

// A picture block's size: 345 x 178 pixels at 100 dpi.
constexpr double kBloqueAncho = 345 * 14.4, kBloqueAlto = 178 * 14.4;

// Edges count as inside, so a field that runs exactly up to its box's border still lies in it.
struct Rect {
  double x0, y0, x1, y1;
  bool Contiene(double a0, double b0, double a1, double b1) const {
    return a0 >= x0 && b0 >= y0 && a1 <= x1 && b1 <= y1;
  }
};

// The boxes of a background: its rect elements, in twips (the drawing's user units).
std::vector<Rect> Cajas(const std::string& svg) {
  // Only x, y, width and height are read, as written in the file, and a missing one counts as 0.
  // An unreadable or malformed file ends the loop early, because atEnd() is also true after an
  // error.
  QFile f(QString::fromStdString(svg));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << svg;
  QXmlStreamReader x(&f);
  std::vector<Rect> out;
  while (!x.atEnd())
    if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("rect")) {
      const auto a = x.attributes();
      const double rx = a.value("x").toDouble(), ry = a.value("y").toDouble();
      out.push_back({rx, ry, rx + a.value("width").toDouble(), ry + a.value("height").toDouble()});
    }
  return out;
}

// The dictionary is loaded once and shared by the tests, which only fill records from it. The
// folder, the environment and the printer are set anew for each test, so the PDFs and temporary
// files of one test are not met by the next.
class Formularios : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ScriptedResponder cajas;
    dic_ = new kelt_objects::clsgestorObjetos();
    auto almacen = prueba_dic::Almacen();
    ASSERT_TRUE(dic_->booCargarGestorObjetos(almacen)) << Cajas(cajas);
  }
  static void TearDownTestSuite() {
    delete dic_;
    dic_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    setenv("RELVA_PRINT_DIR", dir_.path().toUtf8().constData(), 1);
    setenv("RELVA_NO_PDF_PRINTER", "0", 1);
    setenv("TMPDIR", dir_.path().toUtf8().constData(), 1);
    setenv("WINDIR", dir_.path().toUtf8().constData(), 1);
    relva::print::Printer().KillDoc();
    ASSERT_TRUE(relva::print::SetCurrentPrinter("PDF"));
  }
  void TearDown() override {
    // dir_ is deleted with the fixture, and the next test's QTemporaryDir is created under TMPDIR
    // before its SetUp runs. Left pointing at the deleted folder, TMPDIR would make that creation
    // fail.
    relva::print::Printer().KillDoc();
    setenv("TMPDIR", tmp_.c_str(), 1);
  }

  bool Cargar(ClsProcesadorImpresion& m) {
    m.strRutaArchivo(prueba_dic::Wmf(""));
    return m.booCargar(prueba_dic::Prn("DEF_IMP.TXT"));
  }

  // Page data as the print module makes it: each object's record filled, its print texts added.
  MAC DatosDePagina(const std::string& pagina, const std::string& idioma,
                    const std::map<std::string, std::string>& fijos = {}) {
    // A property named in fijos as "OBJECT.FIELD" takes that text. The others get a generated
    // value from a seed that runs on through all the objects of the page, so equal fields of two
    // objects are not filled from the same seed. Fixed properties do not advance it.
    ScriptedResponder cajas;
    const auto props = prueba_dic::Propiedades();
    const prueba_dic::Textos t = prueba_dic::TextosDe(idioma);
    MAC datos;
    int semilla = 0;
    // Each object gets a fresh record, but all of them add to the same datos, as a page can draw
    // its fields from several objects. An unknown page code throws here.
    for (const std::string& objeto : kObjetosDePagina.at(pagina)) {
      kelt_objects::ValoresObjeto r;
      EXPECT_TRUE(dic_->booCrearObjeto(objeto, r)) << objeto;
      // Properties with counter 0 are left alone: a printed text is looked up as "K_" plus its
      // counter, and the layout's fields are matched by it.
      for (const auto& p : props)
        if (p.objeto == objeto && p.contador != 0) {
          auto f = fijos.find(objeto + "." + p.campo);
          const relva::sys::Variant v =
              f != fijos.end() ? relva::sys::Variant(f->second) : prueba_dic::Valor(p, t, ++semilla);
          EXPECT_TRUE(dic_->AsignarValor(objeto, p.campo, v, r)) << objeto << "." << p.campo << Cajas(cajas);
        }
      EXPECT_TRUE(dic_->booObtenerMAC_IMP(r, objeto, datos, false, "C")) << objeto << Cajas(cajas);
    }
    EXPECT_TRUE(cajas.calls().empty()) << pagina << ":\n" << Cajas(cajas);
    return datos;
  }

  // Ends the job; the PDF it wrote.
  std::string Terminar(ClsProcesadorImpresion& m) {
    // A job that printed nothing leaves the last path as it was, which is returned as an empty
    // string. That is how a caller tells a suppressed page from a printed one, so the path must be
    // noted before the job ends.
    const std::string antes = relva::print::LastPdfPath();
    m.FinalizarDocumento();
    return relva::print::LastPdfPath() == antes ? std::string() : relva::print::LastPdfPath();
  }

  static kelt_objects::clsgestorObjetos* dic_;
  // Taken when the fixture is built, before SetUp redirects TMPDIR, so TearDown can put the
  // earlier value back.
  const std::string tmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  QTemporaryDir dir_;
};

kelt_objects::clsgestorObjetos* Formularios::dic_ = nullptr;

}  // namespace

TEST_F(Formularios, TheLayoutHoldsEveryPageThePrintModulePrints) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m)) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  std::set<std::string> codigos;
  for (int i = 1; i <= m.lngNumPaginas(); ++i) codigos.insert(m.strCodigoPagina(static_cast<std::int16_t>(i)));
  // The same six codes are the keys of kObjetosDePagina, over which the next tests loop. A page
  // added to the layout fails here until it is listed in both.
  EXPECT_EQ(codigos, (std::set<std::string>{"18001", "18002", "18003", "18004", "18005", "18011"}));
  for (const auto& c : codigos) {
    const kestro_layout::clsPagina* p = m.Pagina(c);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(prueba_dic::Wmf(p->strFichero)))) << p->strFichero;
    // The barcode page prints only with its first block; every other page always.
    EXPECT_EQ(p->booVital, c != "18002") << c;
  }
  EXPECT_TRUE(QFile::exists(QString::fromStdString(prueba_dic::Wmf("KESBOR.BMP"))));
}

TEST_F(Formularios, EveryFieldIsAPropertyOfItsPageAndWideEnoughForItsLongestValue) {
  ScriptedResponder cajas;
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m));
  const auto props = prueba_dic::Propiedades();
  for (const auto& [codigo, objetos] : kObjetosDePagina) {
    for (const auto& c : m.Pagina(codigo)->Campos) {
      const std::string donde = codigo + " " + c->strDescripcion;
      const prueba_dic::Propiedad* p = prueba_dic::Buscar(props, c->strObjeto, c->strPropiedad);
      // Has to be an assertion that stops the test, since p is read right below.
      ASSERT_NE(p, nullptr) << donde << ": " << c->strObjeto << "." << c->strPropiedad;
      // The layout names a property twice, by object and name and by counter. The value is fetched
      // by the counter alone, so a mismatch would print another property's text in this box.
      EXPECT_EQ(p->contador, c->lngContador) << donde;
      // An object missing from the page's list is never added to its data, and the field would
      // have no value to print.
      EXPECT_NE(std::find(objetos.begin(), objetos.end(), p->objeto), objetos.end()) << donde;
      // For a picture the text is a file name and the space it takes is the picture's, so the
      // length in characters says nothing.
      if (c->strTipo == "BMP") continue;
      // Never cut: the field holds the longest text the property can have.
      EXPECT_GE(c->lngLongitud, prueba_dic::LargoMaximo(*p)) << donde;
      // Amounts and counts line up on their last digit.
      if (p->tipo == "CUR" || p->tipoDato == "ENTERO_EDIT") {
        EXPECT_EQ(c->strAlineacion, "D") << donde;
      }
    }
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Formularios, EveryFieldLiesInsideABoxOfItsBackgroundAndNoTwoMeet) {
  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m));
  for (const auto& [codigo, objetos] : kObjetosDePagina) {
    const kestro_layout::clsPagina* p = m.Pagina(codigo);
    const std::vector<Rect> cajas = Cajas(prueba_dic::Wmf(p->strFichero));
    ASSERT_FALSE(cajas.empty()) << codigo;
    std::vector<Rect> ocupados;
    for (const auto& c : p->Campos) {
      // What a field covers: its characters in the 8 pt cell, or a block picture.
      const double x0 = c->lngPx, y0 = c->lngPy - 10;
      // A character cell is 96 twips wide: a field of 10 characters at x 1000 covers 1000 to 1960.
      // A picture at the same x reaches 5968, as 345 * 14.4 is 4968.
      const double x1 = x0 + (c->strTipo == "BMP" ? kBloqueAncho : c->lngLongitud * 96.0);
      const double y1 = c->strTipo == "BMP" ? y0 + kBloqueAlto : c->lngPy + 171;
      EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= 11420 && y1 <= 16360) << codigo << " " << c->strDescripcion;
      bool dentro = false;
      // One box must hold the whole field. Lying across two neighbouring boxes is not enough.
      for (const Rect& r : cajas) dentro |= r.Contiene(x0, y0, x1, y1);
      EXPECT_TRUE(dentro) << codigo << " " << c->strDescripcion << " at " << c->lngPx << "," << c->lngPy;
      // The comparisons are strict, so fields may touch: one that ends at 1960 and another that
      // starts there do not meet. Checking against the earlier fields alone covers each pair once.
      for (const Rect& o : ocupados) EXPECT_FALSE(x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1) << codigo << " " << c->strDescripcion;
      ocupados.push_back({x0, y0, x1, y1});
    }
  }
}

TEST_F(Formularios, EachPagePrintsEveryValueWhereItsBoxIsInBothLanguages) {
  for (const std::string idioma : {"C", "E"}) {
    // 18002 is left out because it needs real block pictures, which the barcode test makes.
    for (const std::string codigo : {"18001", "18011", "18003", "18004", "18005"}) {
      ScriptedResponder cajas;
      ClsProcesadorImpresion m;
      ASSERT_TRUE(Cargar(m));
      ASSERT_TRUE(m.booInicializarImpresora());
      const MAC datos = DatosDePagina(codigo, idioma);
      m.ImprimirPagina(datos, codigo, "Modelo 180");
      const std::string pdf = Terminar(m);
      ASSERT_FALSE(pdf.empty()) << codigo << Cajas(cajas);
      EXPECT_TRUE(cajas.calls().empty()) << codigo << " " << idioma << ":\n" << Cajas(cajas);
      ASSERT_EQ(prueba_pdf::Paginas(pdf), 1) << codigo;
      const auto palabras = prueba_pdf::Palabras(pdf, 1);
      int vistos = 0;
      for (const auto& c : m.Pagina(codigo)->Campos) {
        const std::string valor = relva::sys::Trim(*datos.Item("K_" + std::to_string(c->lngContador)));
        if (valor.empty() || c->strTipo == "BMP") continue;
        const int largo = static_cast<int>(relva::sys::Len(valor));
        // Keeps sobra from going negative in the sums below.
        ASSERT_LE(largo, c->lngLongitud) << codigo << " " << c->strDescripcion;
        // Where the value's first character goes by the alignment's blanks.
        const int sobra = c->lngLongitud - largo;
        // With 3 blanks to spare, "D" puts 3 in front. "C" rounds half to even: 1.5 becomes 2
        // behind and leaves 1 in front, while 5 to spare give 2 behind and 3 in front.
        const int delante = c->strAlineacion == "D"   ? sobra
                            : c->strAlineacion == "C" ? sobra - static_cast<int>(std::nearbyint(sobra / 2.0))
                                                      : 0;
        // Linea keeps only the words that lie wholly within the value's own width and joins them
        // with one blank. A shifted or cut value therefore differs, and a value may hold only
        // single blanks inside.
        EXPECT_EQ(prueba_pdf::Linea(palabras, c->lngPx + delante * 96, c->lngPy, largo * 96), valor)
            << codigo << " " << idioma << " " << c->strDescripcion;
        ++vistos;
      }
      // Without a minimum, a page whose values all came out empty would pass unchecked.
      EXPECT_GT(vistos, 5) << codigo;
    }
  }
}

TEST_F(Formularios, TheBarcodePageCarriesItsBlocksAtTheirNaturalSizeAndTheyDecodeAt300Dpi) {
  ScriptedResponder cajas;
  // A declaration's payload, grown until it takes five blocks.
  std::string payload;
  // A fixed start and 32-bit wraparound give the same payload in every run.
  std::uint32_t azar = 180;
  const std::string origen = dir_.filePath("QRPDATOS.TXT").toStdString();
  kestro_external::clsPDF pdf417;
  int bloques = 0;
  while (bloques < 5) {
    for (int i = 0; i < 100; ++i) {
      azar = azar * 1103515245u + 12345u;
      payload += std::to_string(azar % 1000000007u) + (azar & 0x100 ? "\r\n" : " ");
    }
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before booGenerar reads it.
    std::ofstream(origen, std::ios::binary | std::ios::trunc) << payload;
    // The block pictures are needed after generation, by the printed page and by the decoder
    // below.
    pdf417.booBorrarBMPsCreados(false);
    pdf417.intNum_Maximo_Bloques(8);
    pdf417.intFormato(58);
    pdf417.strNF_Origen(origen);
    bool rc = true;
    ASSERT_TRUE(pdf417.booGenerar(rc)) << payload.size() << Cajas(cajas);
    bloques = pdf417.intNum_Bloques();
  }
  ASSERT_LE(bloques, 8);
  std::map<std::string, std::string> fijos;
  // All eight properties are fixed, with empty text past the last block. One left out would get a
  // generated value instead of a picture's path.
  for (int n = 1; n <= 8; ++n)
    fijos["PDF180.PDF_BMP_0" + std::to_string(n)] = n <= bloques ? *pdf417.strNF_Bloque(static_cast<std::int16_t>(n)) : "";

  ClsProcesadorImpresion m;
  ASSERT_TRUE(Cargar(m));
  const MAC datos = DatosDePagina("18002", "C", fijos);
  m.ImprimirPagina(datos, "18002", "Modelo 180");
  const std::string pdf = Terminar(m);
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  // Without its first block the page is not printed.
  fijos["PDF180.PDF_BMP_01"] = "";
  m.ImprimirPagina(DatosDePagina("18002", "C", fijos), "18002", "Modelo 180");
  EXPECT_EQ(Terminar(m), "");

  // Each block, read from its file and from the printed page, gives the same segment.
  const QImage pagina = prueba_pdf::Imagen(pdf, 1, 300, dir_.path());
  ASSERT_FALSE(pagina.isNull());
  // One byte a pixel is what Lum expects. QImage pads its rows, so the row length is passed along
  // with the width.
  const QImage gris = pagina.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::PDF417);
  hints.setTryHarder(true);
  const ZXing::Results impresos =
      ZXing::ReadBarcodes(ZXing::ImageView(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                           static_cast<int>(gris.bytesPerLine())),
                          hints);
  ASSERT_EQ(static_cast<int>(impresos.size()), bloques);
  std::map<int, std::vector<std::uint8_t>> porIndice;
  for (const ZXing::Result& r : impresos) {
    EXPECT_EQ(r.sequenceSize(), bloques);
    EXPECT_EQ(r.sequenceId(), impresos.front().sequenceId());
    porIndice[r.sequenceIndex()] = r.bytes();
  }
  // As many different indices as blocks means that no segment was read twice in place of another.
  ASSERT_EQ(static_cast<int>(porIndice.size()), bloques);
  const kestro_layout::clsPagina* p = m.Pagina("18002");
  for (int n = 1; n <= bloques; ++n) {
    QImage bmp(QString::fromStdString(*pdf417.strNF_Bloque(static_cast<std::int16_t>(n))));
    const QImage g = bmp.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::Result r = ZXing::ReadBarcode(
        ZXing::ImageView(g.constBits(), g.width(), g.height(), ZXing::ImageFormat::Lum,
                         static_cast<int>(g.bytesPerLine())),
        hints);
    ASSERT_TRUE(r.isValid()) << n;
    // The segment is looked up by the index decoded from the file, so the order in which the
    // page's blocks were found does not matter.
    EXPECT_EQ(porIndice[r.sequenceIndex()], r.bytes()) << n;
    // Natural size: one module of 0.254 mm is three dots at 300 dpi; the block's top-left pixel
    // row and column of the picture lie at its field's place.
    const kestro_layout::clsCampoImpresion* campo = nullptr;
    // Block 1 has counter 350, block 2 has 351, and so on up to 357 for block 8.
    for (const auto& c : p->Campos)
      if (c->lngContador == 349 + n) campo = c.get();
    ASSERT_NE(campo, nullptr) << n;
    // The 240 twips are the printer's 12 pt margin, and 1440 twips make an inch: a field at 720
    // starts at dot 200.
    const int x = static_cast<int>(std::lround((240 + campo->lngPx) * 300 / 1440.0));
    const int y = static_cast<int>(std::lround((240 + campo->lngPy - 10) * 300 / 1440.0));
    // The ink there, edges counted by their grey, is the block's: three by three dots a pixel.
    const QImage recorte = gris.copy(QRect(x - 6, y - 6, bmp.width() * 3 + 12, bmp.height() * 3 + 12));
    double tinta = 0;
    for (int yy = 0; yy < recorte.height(); ++yy)
      for (int xx = 0; xx < recorte.width(); ++xx) tinta += (255 - qGray(recorte.pixel(xx, yy))) / 255.0;
    int oscurosBmp = 0;
    for (int yy = 0; yy < g.height(); ++yy)
      for (int xx = 0; xx < g.width(); ++xx) oscurosBmp += qGray(g.pixel(xx, yy)) < 128;
    // Decoding would also succeed at another scale, but the ink would not match. For 20000 dark
    // pixels it must be 180000 dots, give or take 3600.
    EXPECT_NEAR(tinta, oscurosBmp * 9.0, oscurosBmp * 9.0 * 0.02) << n;
  }
}
