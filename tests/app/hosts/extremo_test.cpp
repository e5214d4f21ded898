// The main road from end to end: returns stored through the record controllers, selected in the
// selection window, run by the program's host through the real print module. What a run leaves
// is read back by independent tools: the data file and the diskette file byte for byte against
// records laid out here from F_ENT.TXT, the Internet file by unzip and xmllint with its HASH
// recomputed from the digest's rules, the printed forms by pdftotext, their barcodes by zxing-cpp
// and StormLib's explode; the stamps from the write database.
#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include <fcntl.h>
#include <unistd.h>

#include <QImage>
#include <QTimer>
#include <csignal>
#include <regex>
#include <sstream>

#include "banco.h"
#include "kelt_filing/f_avance.h"
#include "kelt_filing/f_seleccion.h"
#include "kestro_external/cls_md5.h"
#include "mirkan_prueba.h"
#include "pdf_lectura.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/views.h"
#include "relva/system/vbstring.h"
#include "stormlib.h"
#include "window_support.h"

using namespace anfitrion;
namespace rf = relva::forms;
namespace pm = prueba_mirkan;

namespace {

rf::CommandButton* Boton(kelt_filing::F_SELECCION& v, int i) {
  return v.Formulario()->FindAs<rf::CommandButton>("cmd", i);
}

// Three declarants and their presenter: one with a represented person and a negative base, one
// plain, one imported (its mark makes the print module flag it).
struct Ejemplo {
  Presentador presentador;
  std::vector<Declarante> declarantes;
  Ejemplo() {
    Declarante a;
    a.nif = Cif('B', 1000001u);
    a.nombre = "CONSTRUCCIONES PEÑA SL";
    a.perceptores = {{Nif(30000001u), "GARCIA LOPEZ, JUAN", "12000.00"},
                     {Nif(30000002u), "ARANA URIARTE, MIREN", "-100.50", "0", 48, 1, 2004},
                     {Nif(30000003u), "ZUBIRI ETXEBERRIA, JON", "2500.25"}};
    a.perceptores[2].representado = "ZUBIRI ALONSO, ANE";
    Declarante b;
    b.nif = Cif('A', 2000002u);
    b.nombre = "TALLERES DEL NORTE SA";
    b.perceptores = {{Nif(30000011u), "IBAÑEZ MUÑOZ, NEREA", "800.00", "7.5"}};
    Declarante c;
    c.nif = Cif('B', 3000003u);
    c.nombre = "ASESORIA ZABALA SL";
    c.perceptores = {{Nif(30000021u), "ALVAREZ PEREZ, OSCAR", "1500.00"},
                     {Nif(30000022u), "NUÑEZ ORTIZ, MAITE", "300.10"}};
    declarantes = {a, b, c};
  }
};

// The cents of a decimal text without its sign.
std::int64_t Centimos(const std::string& importe) {
  std::string t = importe[0] == '-' ? importe.substr(1) : importe;
  std::size_t punto = t.find('.');
  std::string e = t.substr(0, punto), d = punto == std::string::npos ? "00" : t.substr(punto + 1);
  while (d.size() < 2) d += "0";
  return std::stoll(e) * 100 + std::stoll(d.substr(0, 2));
}
// The withholding of a base at a percentage, in cents, rounded half away from zero.
std::int64_t Retencion(std::int64_t base, const std::string& porcentaje) {
  std::int64_t p = Centimos(porcentaje);  // hundredths of a per cent
  std::int64_t num = base * p;
  return (num + 5000) / 10000;
}

// The records of a run as this test lays them out from the Parts' rules: per declarant 1, 8 and
// its recipients in name order; the presenter's 0 and 6 first in a run of several.
struct Esperado {
  std::vector<std::string> lineas;
};

std::string Ref(const std::string& nif) { return nif; }

Esperado Registros(const Ejemplo& x, const std::vector<int>& elegidos, bool papel) {
  Esperado e;
  const auto& F = pm::FormatosEntrada();
  std::int64_t total = 0;
  std::vector<std::string> cuerpo;
  for (int i : elegidos) {
    const Declarante& d = x.declarantes[i];
    std::vector<Perceptor> ps = d.perceptores;
    // In recipient-name order: a represented person under its own name.
    auto nombre = [](const Perceptor& p) { return p.representado.empty() ? p.nombre : p.representado; };
    std::sort(ps.begin(), ps.end(), [&](const Perceptor& a, const Perceptor& b) { return nombre(a) < nombre(b); });
    std::int64_t base = 0, ret = 0;
    std::vector<std::string> lineas2;
    for (const Perceptor& p : ps) {
      const std::int64_t b = Centimos(p.base);
      const bool negativa = p.base[0] == '-';
      const std::int64_t r = Retencion(b, p.porcentaje);
      base += negativa ? -b : b;
      ret += r;
      pm::Registro r2(F.at("2"));
      r2.Pon("EJERCICIO", 2005).Pon("NIF_DECLARANTE", d.nif).Pon("MODALIDAD", p.modalidad).Pon("BASE_RETENCIONES", b);
      r2.Pon("PORCENTAJE", Centimos(p.porcentaje)).Pon("RETENCIONES", r).Pon("EJERDEV", p.ejerdev);
      r2.Pon("SIGNO_BASE", negativa ? "N" : " ");
      if (p.representado.empty()) {
        r2.Pon("NIF_PERCEPTOR", p.nif).Pon("NOMBRE", p.nombre).Pon("COD_PROVINCIA", p.provincia);
      } else {
        r2.Pon("NIF_REPRESENTANTE", p.nif).Pon("NOMBRE", p.representado).Pon("COD_PROVINCIA", p.provinciaRepresentado);
      }
      lineas2.push_back(r2.Linea());
    }
    pm::Registro r1(F.at("1"));
    r1.Pon("EJERCICIO", 2005).Pon("NIF", d.nif).Pon("NOMBRE", d.nombre).Pon("TELEFONO", d.telefono);
    r1.Pon("NOMBRE_CONTACTO", d.nombreContacto).Pon("REFERENCIA", Ref(d.nif));
    r1.Pon("TOTAL_PERCEPTORES", static_cast<std::int64_t>(ps.size()));
    r1.Pon("SIGNO_BASE", base < 0 ? "N" : " ").Pon("BASE_RETENCIONES", base < 0 ? -base : base).Pon("RETENCIONES", ret);
    pm::Registro r8(F.at("8"));
    r8.Pon("EJERCICIO", 2005).Pon("NIF", d.nif).Pon("NOMBRE", d.nombre).Pon("REFERENCIA", Ref(d.nif));
    r8.Pon("SIGLAS", "CL").Pon("VIA", "MAYOR").Pon("NUMERO", 5).Pon("PISO", "2").Pon("MANO", "A");
    r8.Pon("MUNICIPIO", "VITORIA-GASTEIZ").Pon("COD_POSTAL", "01001").Pon("COD_PROVINCIA", 1);
    r8.Pon("IMPORTE_12", ret).Pon("IMPORTE_TOTAL", ret).Pon("RETEN_115", "S");
    if (papel)
      r8.Pon("FIRMA_LOCALIDAD", "VITORIA-GASTEIZ").Pon("FIRMA_DIA", "20").Pon("FIRMA_MES", "ENERO").Pon("FIRMA_ANYO", "2006");
    cuerpo.push_back(r1.Linea());
    cuerpo.push_back(r8.Linea());
    for (auto& l : lineas2) cuerpo.push_back(l);
    total += static_cast<std::int64_t>(ps.size());
  }
  if (elegidos.size() > 1) {
    const Presentador& p = x.presentador;
    pm::Registro r0(F.at("0"));
    r0.Pon("EJERCICIO", 2005).Pon("NIF", p.nif).Pon("NOMBRE", p.nombre).Pon("TELEFONO", p.telefono);
    r0.Pon("NOMBRE_CONTACTO", p.contacto).Pon("SIGLAS", "AV").Pon("VIA", "GASTEIZ").Pon("NUMERO", 12);
    r0.Pon("LETRA", "B").Pon("PISO", "3").Pon("MANO", "D").Pon("MUNICIPIO", "VITORIA-GASTEIZ");
    r0.Pon("COD_POSTAL", "01008").Pon("COD_PROVINCIA", 1);
    r0.Pon("TOTAL_DECLARANTES", static_cast<std::int64_t>(elegidos.size())).Pon("TOTAL_PERCEPTORES", total);
    r0.Pon("REFERENCIA", p.nif);
    pm::Registro r6(F.at("6"));
    r6.Pon("EJERCICIO", 2005).Pon("NIF", p.nif);
    if (papel)
      r6.Pon("FIRMA_LOCALIDAD", "VITORIA-GASTEIZ").Pon("FIRMA_DIA", "20").Pon("FIRMA_MES", "ENERO").Pon("FIRMA_ANYO", "2006");
    e.lineas.push_back(r0.Linea());
    e.lineas.push_back(r6.Linea());
  }
  for (auto& l : cuerpo) e.lineas.push_back(l);
  return e;
}

// A record line in the ANSI code page with some of its fields replaced.
std::string Con(const std::string& linea, const std::string& formato,
                const std::vector<std::pair<std::string, std::string>>& campos) {
  std::string bytes = pm::Cp1252(linea);
  pm::Registro r(pm::FormatosEntrada().at(formato));
  for (const auto& [campo, valor] : campos) {
    auto [pos, ancho] = r.Posicion(campo);
    std::string v = pm::Cp1252(valor);
    v.resize(ancho, ' ');
    bytes.replace(pos, ancho, v);
  }
  return bytes;
}

std::string Texto(const std::vector<std::string>& lineas) {
  std::string s;
  for (const auto& l : lineas) s += pm::Cp1252(l) + "\r\n";
  return s;
}

class Extremo : public ::testing::Test {
 protected:
  void SetUp() override {
    b.GuardarPresentador(x.presentador);
    for (const Declarante& d : x.declarantes) b.GuardarDeclarante(d);
  }
  Banco b;
  Ejemplo x;
};

}  // namespace

TEST_F(Extremo, AnInternetRunOfThreeDeclarantsIsFiledAndStamped) {
  // The third declarant came in through an import: the print module flags it.
  b.Sql({"INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('" + x.declarantes[2].nif + "')"});
  rf::ScriptedResponder cajas;
  rf::ScriptedDialogs guion;
  auto g = b.Gestor("C");
  guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
  // No online filing now.
  guion.pushModal(Ventana("F_KOLMENET", [](rf::Form& k) { k.FindAs<rf::CommandButton>("cmd", 1)->Press(); }));
  ASSERT_TRUE(ConVentana(*g, [&](kelt_filing::F_SELECCION& v) {
    Seleccionar(v, {x.declarantes[0].nif, x.declarantes[1].nif, x.declarantes[2].nif});
    Boton(v, 2)->Press();
  }));
  EXPECT_EQ(guion.modals(), (std::vector<std::string>{"F_IMPRESORA", "F_KOLMENET"})) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(Leer(b.CajasModulo()), "");

  // The data file, kept under its fixed name, record for record as the Parts lay it out.
  // The list shows them by name: the selection goes in that order.
  const std::vector<int> orden = {2, 0, 1};
  const Esperado esperado = Registros(x, orden, false);
  EXPECT_EQ(Leer(b.P("QRMDAT.TXT")), Texto(esperado.lineas));
  // The parameter file the print module ran with.
  const std::string par = b.P("QRMPAR.TXT");
  const std::string internet = b.P("INTERNET/2005A00cE000001.180");
  EXPECT_EQ(Clave(par, "Parametros", "FICHEROINTERNET"), internet);
  EXPECT_EQ(Clave(par, "Parametros", "COPIASINTERESADO"), "");
  EXPECT_EQ(Clave(par, "Parametros", "QRM"), "S");
  EXPECT_EQ(Clave(par, "Parametros", "IDIOMA"), "C");
  EXPECT_EQ(Clave(par, "Parametros", "TIPO_ORIGEN"), "I");
  EXPECT_EQ(Clave(par, "Parametros", "IMPRESORA"), "PDF");
  EXPECT_NE(Clave(par, "QRM", "FicheroMarcasImportacion"), "<ninguna>");
  EXPECT_EQ(Leer(b.P("QRMMAR.TXT")), x.declarantes[2].nif + "\r\n");
  // No run file is left in the temporary folder.
  EXPECT_EQ(Ficheros(b.R("tmp"), "QRM"), std::vector<std::string>{});

  // The Internet file: one zipped XML document, well formed, with the records as laid out here.
  std::string salida;
  ASSERT_EQ(pm::Shell("unzip -tq " + pm::Comillas(internet), &salida), 0) << salida;
  std::string documento;
  ASSERT_EQ(pm::Shell("unzip -p " + pm::Comillas(internet), &documento), 0);
  Escribir(b.R("doc.xml"), documento);
  ASSERT_EQ(pm::Shell("xmllint --noout " + pm::Comillas(b.R("doc.xml")), &salida), 0) << salida;
  auto xpath = [&](const std::string& e) { return pm::XPath(b.R("doc.xml"), e); };
  EXPECT_EQ(xpath("count(/ENVIO/RD/DECLAR)"), "4");
  EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RI/NIF)"), x.presentador.nif);
  const std::string l0 = xpath("string(/ENVIO/DATOS/REG[@NAME='1']/SUBREG[@ORDEN='1'])");
  const std::string sello = pm::CampoDe(pm::FormatosEntrada().at("0"), l0, "SELLO_PRES");
  EXPECT_TRUE(std::regex_match(sello, std::regex("QRM [A-V0-9]{9}"))) << l0;
  // Record by record, in the list's order (by name): each return's type 1 with the medium, its
  // origin mark (W imported, X not: parameters QRM "S" and TIPO_ORIGEN "I") and the run's stamp,
  // and its recipients as the data file has them, the accrual year of the tax year itself as 0.
  std::size_t k = 2;
  for (std::size_t i = 0; i < orden.size(); ++i) {
    const Declarante& d = x.declarantes[orden[i]];
    const std::string n = std::to_string(i + 2);
    EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='" + n + "']/RI/NIF)"), d.nif);
    EXPECT_EQ(pm::Cp1252(xpath("string(/ENVIO/DATOS/REG[@NAME='" + n + "']/SUBREG[@ORDEN='1'])")),
              Con(esperado.lineas[k], "1",
                  {{"SOPORTE_DECL", "I"}, {"ORIG_FICH_DECL", orden[i] == 2 ? "W" : "X"}, {"SELLO_DECL", sello}}))
        << i;
    k += 2;
    for (std::size_t j = 0; j < d.perceptores.size(); ++j, ++k) {
      const std::string ejerdev = pm::CampoDe(pm::FormatosEntrada().at("2"), esperado.lineas[k], "EJERDEV");
      EXPECT_EQ(pm::Cp1252(xpath("string(/ENVIO/DATOS/REG[@NAME='" + n + "']/SUBREG[@ORDEN='" + std::to_string(j + 2) +
                                 "'])")),
                Con(esperado.lineas[k], "2", {{"EJERDEV", ejerdev == "2005" ? "0000" : ejerdev}}));
    }
  }
  // The HASH, recomputed: the keyed digest of the body (the installed key padded to 64).
  std::string clave;
  for (const auto& l : LineasCrLf(std::string(RELVA_INSTALL_DIR) + "/settings/QRM.INI"))
    if (l.rfind("ClaveMarca=", 0) == 0) clave = l.substr(11);
  ASSERT_FALSE(clave.empty());
  const std::size_t finRc = documento.find("</RC>\r\n");
  const std::size_t finEnvio = documento.rfind("\r\n</ENVIO>");
  ASSERT_NE(finRc, std::string::npos);
  ASSERT_NE(finEnvio, std::string::npos);
  const std::string conClave = clave + std::string(64 - clave.size(), ' ') + documento.substr(finRc + 7, finEnvio - finRc - 7);
  kestro_external::clsMD5 md5;
  EXPECT_EQ(relva::sys::UCase(xpath("string(/ENVIO/RC/HASH)")), relva::sys::UCase(md5.DigestStrToHexStr(pm::Utf8(conClave))));

  // The three declarants stamped as filed by Internet, in one run.
  const std::string filas = b.Filas("SELECT NIF, DESTINO, length(FECHA), length(HORA) FROM DECLARANTE ORDER BY NIF");
  for (const Declarante& d : x.declarantes) {
    EXPECT_NE(filas.find(d.nif + "|I|10|8"), std::string::npos) << filas;
  }
  const std::string fecha = b.Filas("SELECT DISTINCT FECHA FROM DECLARANTE");
  EXPECT_TRUE(std::regex_match(fecha, std::regex(R"(\d\d/\d\d/2\d\d\d)"))) << fecha;
  // Its summary sheet printed.
  EXPECT_EQ(Ficheros(b.Impresos()).size(), 1u);
}

TEST_F(Extremo, APaperRunOfOneDeclarantIsPrintedWithItsBarcodesAndStamped) {
  b.UnidadPorDefecto(b.Unidad());
  rf::ScriptedResponder cajas;
  rf::ScriptedDialogs guion;
  auto g = b.Gestor("C");
  guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
  ASSERT_TRUE(ConVentana(*g, [&](kelt_filing::F_SELECCION& v) {
    Seleccionar(v, {x.declarantes[0].nif});
    Boton(v, 1)->Press();
  }));
  EXPECT_EQ(guion.modals(), (std::vector<std::string>{"F_IMPRESORA"})) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(Leer(b.CajasModulo()), "");

  // One declarant: no presenter records.
  const Esperado esperado = Registros(x, {0}, true);
  EXPECT_EQ(Leer(b.P("QRMDAT.TXT")), Texto(esperado.lineas));
  EXPECT_EQ(Clave(b.P("QRMPAR.TXT"), "Parametros", "FICHEROINTERNET"), "");
  EXPECT_EQ(Clave(b.P("QRMPAR.TXT"), "Parametros", "COPIASINTERESADO"), "1");

  // The diskette file: the type-1 record stamped, its recipients as the data file has them.
  auto lineas = LineasCrLf(b.Unidad() + "/RTPA2005");
  ASSERT_EQ(lineas.size(), 4u);
  const auto& f1 = pm::FormatosEntrada().at("1");
  const std::string sello = pm::CampoDe(f1, pm::Utf8(lineas[0]), "SELLO_DECL");
  EXPECT_TRUE(std::regex_match(sello, std::regex("QRM [A-V0-9]{9}"))) << sello;
  EXPECT_EQ(lineas[0], Con(esperado.lineas[0], "1", {{"SOPORTE_DECL", "D"}, {"ORIG_FICH_DECL", "X"}, {"SELLO_DECL", sello}}));
  for (std::size_t i = 1; i < 4; ++i) {
    // The accrual year of the tax year itself is written as 0000.
    const std::string ejerdev = pm::CampoDe(pm::FormatosEntrada().at("2"), esperado.lineas[i + 1], "EJERDEV");
    EXPECT_EQ(lineas[i], Con(esperado.lineas[i + 1], "2", {{"EJERDEV", ejerdev == "2005" ? "0000" : ejerdev}})) << i;
  }

  // The forms: the authority's copy with its barcode page, the interested party's copy and the
  // labels; the declaration names the declarant, the signature's place and date.
  std::vector<std::string> pdfs = Ficheros(b.Impresos());
  ASSERT_GE(pdfs.size(), 2u);
  std::string declaracion;
  // The authority's copy is the declaration with its barcode page.
  int copias = 0;
  for (const std::string& f : pdfs)
    if (f.rfind(pm::Mensaje("501", "MEN"), 0) == 0) {
      ++copias;
      if (prueba_pdf::Paginas(b.Impresos() + "/" + f) == 2) declaracion = b.Impresos() + "/" + f;
    }
  EXPECT_EQ(copias, 2);
  ASSERT_FALSE(declaracion.empty());
  std::string hoja;
  pm::Shell("pdftotext -layout " + pm::Comillas(declaracion) + " -", &hoja);
  EXPECT_NE(hoja.find(x.declarantes[0].nif), std::string::npos) << hoja;
  EXPECT_NE(hoja.find("VITORIA-GASTEIZ, 20 ENERO 2006"), std::string::npos) << hoja;
  EXPECT_NE(hoja.find(sello), std::string::npos) << hoja;
  // The barcode page: PDF417 symbols of one macro sequence that explode to the return's data.
  QImage img = prueba_pdf::Imagen(declaracion, 2, 300, QString::fromStdString(b.R("tmp")));
  ASSERT_FALSE(img.isNull());
  QImage gris = img.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::PDF417);
  hints.setTryHarder(true);
  ZXing::Results r = ZXing::ReadBarcodes(ZXing::ImageView(gris.constBits(), gris.width(), gris.height(),
                                                          ZXing::ImageFormat::Lum, static_cast<int>(gris.bytesPerLine())),
                                         hints);
  ASSERT_GE(r.size(), 2u);
  std::map<int, std::vector<std::uint8_t>> partes;
  for (const auto& s : r) partes[s.sequenceIndex()] = s.bytes();
  std::vector<std::uint8_t> todo, claro;
  for (const auto& [i, bytes] : partes) todo.insert(todo.end(), bytes.begin(), bytes.end());
  ASSERT_EQ(storm::Explode(todo, claro), storm::kNoError);
  const std::string datos(claro.begin(), claro.end());
  EXPECT_EQ(datos.substr(0, 11), "QRMTARVELA1");
  EXPECT_NE(datos.find(x.declarantes[0].nif), std::string::npos);
  EXPECT_NE(datos.find(x.declarantes[0].perceptores[0].nif), std::string::npos);

  const std::string filas = b.Filas("SELECT NIF, DESTINO FROM DECLARANTE WHERE DESTINO IS NOT NULL");
  EXPECT_EQ(filas, x.declarantes[0].nif + "|P");
}

namespace {

// The child processes of this test that run the print module.
std::vector<pid_t> Modulos() {
  std::vector<pid_t> v;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string n = e.path().filename().string();
    if (n.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat = Leer(e.path().string() + "/stat");
    std::size_t cierre = stat.rfind(')');
    if (cierre == std::string::npos || stat.find("(Mirkan)") == std::string::npos) continue;
    std::istringstream resto(stat.substr(cierre + 2));
    char estado = 0;
    long padre = 0;
    resto >> estado >> padre;
    if (padre == ::getpid()) v.push_back(static_cast<pid_t>(std::stol(n)));
  }
  return v;
}

// Whether the process has a file open in the folder (one without a name there too).
bool AbiertoEn(pid_t p, const std::string& carpeta) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(p) + "/fd", ec)) {
    std::error_code el;
    const std::string destino = fs::read_symlink(e.path(), el).string();
    if (!el && destino.rfind(carpeta + "/", 0) == 0) return true;
  }
  return false;
}

// The program's host as the selection window calls it, keeping what each run answered.
class Grabador : public kelt_filing::IPresentacionHost {
 public:
  explicit Grabador(std::shared_ptr<relva::ClsPresentacion> host) : host_(std::move(host)) {}
  bool booValidarSeleccion(kelt_filing::ColeccionDeclaraciones& d, const std::string& t,
                           kelt_filing::ColeccionTextos& e) override {
    return host_->booValidarSeleccion(d, t, e);
  }
  bool booRealizarPresentacion(kelt_filing::ColeccionDeclaraciones& d, const std::string& t, bool& r,
                               kelt_filing::clsGesPresentacion& g) override {
    respuestas.push_back(host_->booRealizarPresentacion(d, t, r, g));
    return respuestas.back();
  }
  std::vector<bool> respuestas;

 private:
  std::shared_ptr<relva::ClsPresentacion> host_;
};

// A run of the selection with the window's button (1 paper, 2 Internet); the modal windows that
// come are answered in order; the boxes and the host's answers are recorded.
struct Corrida {
  std::vector<std::string> modales;
  std::string cajas;
  std::vector<rf::MsgBoxCall> llamadas;
  std::vector<bool> respuestas;
};
Corrida Correr(Banco& b, const std::vector<std::string>& nifs, int boton,
               std::vector<std::function<void(rf::Form&)>> ventanas, const std::string& idioma = "C") {
  Corrida c;
  rf::ScriptedResponder cajas;
  rf::ScriptedDialogs guion;
  for (auto& v : ventanas) guion.pushModal(std::move(v));
  b.host->strIdioma = idioma;
  auto g = b.Gestor(idioma);
  auto grabador = std::make_shared<Grabador>(b.host);
  g->objPresentacion = grabador;
  EXPECT_TRUE(ConVentana(*g, [&](kelt_filing::F_SELECCION& v) {
    Seleccionar(v, nifs);
    Boton(v, boton)->Press();
  }));
  c.modales = guion.modals();
  c.cajas = Cajas(cajas);
  c.llamadas = cajas.calls();
  c.respuestas = grabador->respuestas;
  return c;
}

const std::string kSinEstampar = "No se ha marcado ninguna declaración como presentada.";

// Two declarants of 1,500 recipients each: a paper run of them takes a while to print.
std::vector<Declarante> Grandes() {
  std::vector<Declarante> grandes;
  for (int i = 0; i < 2; ++i) {
    Declarante g;
    g.nif = Cif('B', 4000000u + static_cast<std::uint32_t>(i));
    g.nombre = "GRANDE " + std::string(1, static_cast<char>('A' + i)) + " SL";
    for (int j = 0; j < 1500; ++j)
      g.perceptores.push_back({Nif(40000000u + static_cast<std::uint32_t>(i * 10000 + j)), "PERCEPTOR GRANDE JON", "100.00"});
    grandes.push_back(g);
  }
  return grandes;
}

}  // namespace

TEST_F(Extremo, RunsThatFailStampNothingAndLeaveNoFileThatLooksComplete) {
  const std::string d = x.declarantes[0].nif;
  auto sinEstampas = [&] { return b.Filas("SELECT COUNT(*) FROM DECLARANTE WHERE DESTINO IS NOT NULL OR FECHA IS NOT NULL"); };
  std::string texto;
  auto mostrado = [&](rf::Form& f) { texto = f.FindAs<rf::TextBox>("txt") ? f.FindAs<rf::TextBox>("txt")->Text() : ""; };
  {
    SCOPED_TRACE("the drive choice cancelled");
    Corrida c = Correr(b, {d}, 1, {Ventana("F_IMPRESORA", Opciones()), Ventana("F_MOSTRAR", mostrado)});
    EXPECT_EQ(c.respuestas, std::vector<bool>{false});
    EXPECT_EQ(c.modales, (std::vector<std::string>{"F_IMPRESORA", "F_MOSTRAR"})) << c.cajas;
    EXPECT_TRUE(c.llamadas.empty()) << c.cajas;
    EXPECT_NE(Leer(b.CajasModulo()).find("[dialogo]"), std::string::npos) << Leer(b.CajasModulo());
    EXPECT_NE(Leer(b.P("QRMERR.TXT")).find(" GRV "), std::string::npos) << Leer(b.P("QRMERR.TXT"));
    EXPECT_EQ(Ficheros(b.Unidad()), std::vector<std::string>{});
    EXPECT_EQ(Ficheros(b.Impresos()), std::vector<std::string>{});
    EXPECT_EQ(sinEstampas(), "0");
  }
  {
    SCOPED_TRACE("a diskette folder that cannot be written");
    Escribir(b.R("no_es_carpeta"), "un fichero");
    b.UnidadPorDefecto(b.R("no_es_carpeta/disco"));
    Corrida c = Correr(b, {d}, 1, {Ventana("F_IMPRESORA", Opciones()), Ventana("F_MOSTRAR")});
    EXPECT_EQ(c.respuestas, std::vector<bool>{false});
    EXPECT_EQ(c.modales, (std::vector<std::string>{"F_IMPRESORA", "F_MOSTRAR"})) << c.cajas;
    EXPECT_NE(Leer(b.P("QRMERR.TXT")).find(" GRV "), std::string::npos) << Leer(b.P("QRMERR.TXT"));
    EXPECT_EQ(Ficheros(b.Impresos()), std::vector<std::string>{});
    EXPECT_EQ(Ficheros(b.R("no_es_carpeta")), std::vector<std::string>{});
    EXPECT_EQ(sinEstampas(), "0");
  }
  {
    SCOPED_TRACE("no printer");
    b.UnidadPorDefecto(b.Unidad());
    // The diskette file of an earlier run in the drive folder.
    const std::string anterior = "de una presentación anterior\r\n";
    Escribir(b.Unidad() + "/RTPA2005", anterior);
    // The printer goes between the print options and the print module's run.
    Corrida c = Correr(b, {d}, 1,
                       {Ventana("F_IMPRESORA",
                                [](rf::Form& f) {
                                  Opciones()(f);
                                  setenv("RELVA_NO_PDF_PRINTER", "1", 1);
                                }),
                        Ventana("F_MOSTRAR")});
    setenv("RELVA_NO_PDF_PRINTER", "0", 1);
    EXPECT_EQ(c.respuestas, std::vector<bool>{false});
    EXPECT_EQ(c.modales, (std::vector<std::string>{"F_IMPRESORA", "F_MOSTRAR"})) << c.cajas;
    EXPECT_NE(Leer(b.P("QRMERR.TXT")).find(" GRV "), std::string::npos) << Leer(b.P("QRMERR.TXT"));
    EXPECT_EQ(sinEstampas(), "0");
    // The diskette file was copied before the printing failed: the drive folder holds the
    // earlier file as it was, and nothing of this run, under any name.
    EXPECT_EQ(Ficheros(b.Unidad()), std::vector<std::string>{"RTPA2005"});
    EXPECT_EQ(Leer(b.Unidad() + "/RTPA2005"), anterior);
    fs::remove(b.Unidad() + "/RTPA2005");
  }
  {
    SCOPED_TRACE("the print module killed midway");
    // Enough recipients for the run to take a while.
    std::vector<Declarante> grandes = Grandes();
    b.GuardarDeclarantes(grandes);
    int muertos = 0;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      for (pid_t p : Modulos())
        if (::kill(p, SIGKILL) == 0) ++muertos;
    });
    vigia.start(5);
    Corrida c = Correr(b, {grandes[0].nif, grandes[1].nif}, 2,
                       {Ventana("F_IMPRESORA", Opciones()), Ventana("F_MOSTRAR")});
    vigia.stop();
    EXPECT_GE(muertos, 1);
    EXPECT_EQ(c.respuestas, std::vector<bool>{false});
    ASSERT_EQ(c.llamadas.size(), 1u) << c.cajas;
    EXPECT_EQ(c.llamadas[0].prompt.rfind("El módulo de impresión se ha interrumpido antes de terminar la presentación. Señal: 9",
                                         0),
              0u);
    // No Internet file under its name, nor a piece of one beside it.
    EXPECT_EQ(Ficheros(b.P("INTERNET")), std::vector<std::string>{});
    EXPECT_EQ(sinEstampas(), "0");
  }
}

// A run that the real print module filed whole, whose stamp the database drops for one of its
// declarants without an error (a trigger that skips it): none of them is recorded as filed, the
// box names the declarant the database did not stamp, and the run answers False.
TEST_F(Extremo, ARunWhoseStampTheDatabaseSkipsForOneDeclarantStampsNone) {
  const Declarante& saltado = x.declarantes[1];
  b.Sql({"CREATE TRIGGER PRUEBA_SALTO BEFORE UPDATE OF DESTINO ON DECLARANTE WHEN NEW.NIF = '" + saltado.nif +
         "' BEGIN SELECT RAISE(IGNORE); END"});
  Corrida c = Correr(b, {x.declarantes[0].nif, saltado.nif, x.declarantes[2].nif}, 2,
                     {Ventana("F_IMPRESORA", Opciones())});
  EXPECT_EQ(c.respuestas, std::vector<bool>{false});
  EXPECT_EQ(c.modales, std::vector<std::string>{"F_IMPRESORA"}) << c.cajas;
  // The print module made its outputs: the run's closing note, and a whole Internet file.
  EXPECT_EQ(Leer(b.CajasModulo()), "");
  EXPECT_NE(Leer(b.P("QRMERR.TXT")).find(" 102 "), std::string::npos) << Leer(b.P("QRMERR.TXT"));
  std::string salida;
  EXPECT_EQ(pm::Shell("unzip -tq " + pm::Comillas(b.P("INTERNET/2005A00cE000001.180")), &salida), 0) << salida;
  ASSERT_EQ(c.llamadas.size(), 1u) << c.cajas;
  EXPECT_EQ(c.llamadas[0].title, "Actualizar Tabla");
  EXPECT_EQ(c.llamadas[0].prompt.rfind(kSinEstampar + "\r\n" + saltado.nif + " (2005): ", 0), 0u) << c.cajas;
  EXPECT_EQ(b.Filas("SELECT COUNT(*) FROM DECLARANTE WHERE DESTINO IS NOT NULL OR FECHA IS NOT NULL OR HORA IS NOT NULL"),
            "0");
}

// Killed once its diskette file is in the drive folder, while it prints: nothing of the run has
// a name there, the earlier file stays, and nothing is stamped. The next run to that folder
// removes what a killed copy leaves under its own hidden names, and only that.
TEST_F(Extremo, APaperRunKilledAfterItsDisketteCopyLeavesTheDriveFolderAsItWas) {
  std::vector<Declarante> grandes = Grandes();
  b.GuardarDeclarantes(grandes);
  b.UnidadPorDefecto(b.Unidad());
  const std::string anterior = "de una presentación anterior\r\n";
  Escribir(b.Unidad() + "/RTPA2005", anterior);
  int muertos = 0;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    for (pid_t p : Modulos())
      if (AbiertoEn(p, b.Unidad()) && ::kill(p, SIGKILL) == 0) ++muertos;
  });
  vigia.start(5);
  // The interested party's copies only: returns this large need more barcode blocks than the
  // authority's copy holds.
  Corrida c = Correr(b, {grandes[0].nif, grandes[1].nif}, 1,
                     {Ventana("F_IMPRESORA", Opciones("vitoria-gasteiz", "20/1/2006", 2, 0))});
  vigia.stop();
  ASSERT_EQ(muertos, 1) << c.cajas << Leer(b.P("QRMERR.TXT"));
  EXPECT_EQ(c.respuestas, std::vector<bool>{false});
  ASSERT_EQ(c.llamadas.size(), 1u) << c.cajas;
  EXPECT_EQ(c.llamadas[0].prompt.rfind("El módulo de impresión se ha interrumpido antes de terminar la presentación. Señal: 9", 0),
            0u)
      << c.cajas;
  EXPECT_NE(c.llamadas[0].prompt.find(kSinEstampar), std::string::npos) << c.cajas;
  EXPECT_EQ(b.Filas("SELECT COUNT(*) FROM DECLARANTE WHERE DESTINO IS NOT NULL OR FECHA IS NOT NULL"), "0");
  EXPECT_EQ(Leer(b.Unidad() + "/RTPA2005"), anterior);
  // Where the file system has files without a name, nothing at all is left beside it.
  const int sinNombre = ::open(b.Unidad().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (sinNombre >= 0) {
    ::close(sinNombre);
    EXPECT_EQ(Ficheros(b.Unidad()), std::vector<std::string>{"RTPA2005"});
  }

  // What a copy killed on a file system without them leaves, a piece of an earlier run, and a
  // link of such a hidden name planted towards a file elsewhere.
  Escribir(b.Unidad() + "/.RTPA2005.~0BADF00D", "datos de los perceptores");
  Escribir(b.Unidad() + "/RTPA2005.002", "pieza de una presentación anterior\r\n");
  Escribir(b.R("ajeno.txt"), "ajeno");
  fs::create_symlink(b.R("ajeno.txt"), b.Unidad() + "/.RTPA2005.~0BADF00E");
  const Declarante& uno = x.declarantes[1];
  Corrida d = Correr(b, {uno.nif}, 1, {Ventana("F_IMPRESORA", Opciones())});
  EXPECT_EQ(d.respuestas, std::vector<bool>{true});
  EXPECT_TRUE(d.llamadas.empty()) << d.cajas;
  EXPECT_EQ(Ficheros(b.Unidad()), (std::vector<std::string>{".RTPA2005.~0BADF00E", "RTPA2005"}));
  EXPECT_TRUE(fs::is_symlink(b.Unidad() + "/.RTPA2005.~0BADF00E"));
  EXPECT_EQ(Leer(b.R("ajeno.txt")), "ajeno");
  // This run's diskette file: its return's record and its one recipient's.
  const auto lineas = LineasCrLf(b.Unidad() + "/RTPA2005");
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[0].substr(0, 1), "1");
  EXPECT_NE(lineas[0].find(uno.nif), std::string::npos) << lineas[0];
  EXPECT_EQ(b.Filas("SELECT NIF, DESTINO FROM DECLARANTE WHERE DESTINO IS NOT NULL"), uno.nif + "|P");
}

// A program folder whose path Windows-1252 cannot write: the Internet file's path cannot go into
// the parameter file, and without it the print module would make a paper run. The run stops
// before the print module starts, says why, and files nothing.
TEST(ExtremoCarpeta, AnInternetRunWhoseFileThePrintModuleCannotBeToldOfFilesNothing) {
  Banco b(true, "programa Ωμέγα");
  Ejemplo x;
  b.GuardarPresentador(x.presentador);
  for (const Declarante& d : x.declarantes) b.GuardarDeclarante(d);
  b.UnidadPorDefecto(b.Unidad());
  Corrida c = Correr(b, {x.declarantes[0].nif}, 2, {Ventana("F_IMPRESORA", Opciones())});
  EXPECT_EQ(c.respuestas, std::vector<bool>{false});
  EXPECT_EQ(c.modales, std::vector<std::string>{"F_IMPRESORA"}) << c.cajas;
  ASSERT_EQ(c.llamadas.size(), 1u) << c.cajas;
  EXPECT_EQ(c.llamadas[0].title, "Escribir INI");
  const std::string clave = "No se ha podido escribir en el fichero de parámetros del módulo de impresión la clave FICHEROINTERNET\r\n";
  EXPECT_EQ(c.llamadas[0].prompt.substr(0, clave.size()), clave) << c.cajas;
  EXPECT_NE(c.llamadas[0].prompt.find(kSinEstampar), std::string::npos) << c.cajas;
  EXPECT_EQ(b.Filas("SELECT COUNT(*) FROM DECLARANTE WHERE DESTINO IS NOT NULL OR FECHA IS NOT NULL"), "0");
  // The print module never ran: nothing printed, copied, filed or written to its error file.
  EXPECT_EQ(Clave(b.P("QRMPAR.TXT"), "Parametros", "FICHEROINTERNET"), "<ninguna>");
  EXPECT_EQ(Leer(b.P("QRMERR.TXT")), "");
  EXPECT_EQ(Ficheros(b.Impresos()), std::vector<std::string>{});
  EXPECT_EQ(Ficheros(b.Unidad()), std::vector<std::string>{});
  EXPECT_EQ(Ficheros(b.P("INTERNET")), std::vector<std::string>{});
}

TEST_F(Extremo, PicturesOfARunUnderWayAndOfItsErrorTreeInBothLanguages) {
  std::vector<Declarante> grandes;
  for (int i = 0; i < 2; ++i) {
    Declarante g;
    g.nif = Cif('B', 4000000u + static_cast<std::uint32_t>(i));
    g.nombre = i ? "TALLERES DEL NORTE SA" : "CONSTRUCCIONES ARANA SL";
    for (int j = 0; j < 1500; ++j)
      g.perceptores.push_back({Nif(40000000u + static_cast<std::uint32_t>(i * 10000 + j)),
                               j % 2 ? "GARCIA LOPEZ JUAN" : "ZUBIA ORTIZ ANE", "100.00"});
    grandes.push_back(g);
  }
  // A recipient whose percentage the form does not allow, and a return never accepted.
  grandes[0].perceptores[7].porcentaje = "19";
  grandes[1].aceptada = false;
  b.GuardarDeclarantes(grandes);
  for (const char* idioma : {"C", "E"}) {
    const std::string sufijo = std::string(idioma) == "E" ? "eu" : "es";
    bool visto = false;
    kelt_filing::clsGesPresentacion* gestor = nullptr;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
      if (visto || !gestor || !gestor->frmAvance().Cargado() || gestor->frmAvance().lngPasos() < 200) return;
      visto = true;
      relva::test::Screenshot(*gestor->frmAvance().Formulario(), "avance_" + sufijo);
      EXPECT_NE(gestor->frmAvance().strMensajeMostrado(), "");
      EXPECT_EQ(gestor->frmAvance().strTituloMostrado(),
                std::string(idioma) == "E" ? "Aitorpenen aurkezpena prestatzen" : "Preparando la presentación de las declaraciones");
    });
    vigia.start(1);
    rf::ScriptedResponder cajas;
    rf::ScriptedDialogs guion;
    std::string arbol;
    guion.pushModal(Ventana("F_IMPRESORA", Opciones()));
    guion.pushModal(Ventana("F_ARBOL_ERRORES", [&](rf::Form& f) {
      relva::test::Screenshot(f, "arbol_errores_" + sufijo);
      arbol = Arbol(f);
    }));
    b.host->strIdioma = idioma;
    auto g = b.Gestor(idioma);
    gestor = g.get();
    ASSERT_TRUE(ConVentana(*g, [&](kelt_filing::F_SELECCION& v) {
      Seleccionar(v, {grandes[0].nif, grandes[1].nif});
      Boton(v, 1)->Press();
    }));
    vigia.stop();
    EXPECT_TRUE(visto);
    EXPECT_EQ(guion.modals(), (std::vector<std::string>{"F_IMPRESORA", "F_ARBOL_ERRORES"})) << Cajas(cajas);
    // Only the groups that hold errors, with their parents.
    const std::string grupo = std::string(idioma) == "E" ? "Hartzaileak: " : "Perceptores: ";
    const std::string declarante = std::string(idioma) == "E" ? "Aitortzailea: " : "Declarante: ";
    EXPECT_EQ(arbol.substr(0, declarante.size() + 24), declarante + "CONSTRUCCIONES ARANA SL\n") << arbol;
    EXPECT_NE(arbol.find("  " + grupo + "\n    " + (std::string(idioma) == "E" ? "Hartzailea" : "Perceptor") + ": "),
              std::string::npos)
        << arbol;
    EXPECT_NE(arbol.find(declarante + "TALLERES DEL NORTE SA\n  "), std::string::npos) << arbol;
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
    EXPECT_EQ(b.Filas("SELECT COUNT(*) FROM DECLARANTE WHERE DESTINO IS NOT NULL"), "0");
  }
}
