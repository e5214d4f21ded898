// Whole runs of Mirkan as a process, on data files and parameter INIs written for them. What they
// leave is read back by independent tools: the diskette file byte by byte against the records
// laid out here from F_ENT.TXT, the Internet file by unzip, xmllint and the keyed digest of its
// body, the printed pages by pdftotext, their barcodes by zxing-cpp and StormLib's explode.
#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <map>
#include <regex>

#include "kestro_external/cls_md5.h"
#include "relva/system/errors.h"
#include "casos_reglas.h"
#include "mirkan_prueba.h"
#include "pdf_lectura.h"
#include "stormlib.h"

using namespace prueba_mirkan;

namespace {

Parametros Papel(const Instalacion& in) {
  Parametros p;
  p.datos = in / "DATOS.TXT";
  p.errores = in / "ERRORES.TXT";
  p.unidad = in / "unidad";
  return p;
}

std::string Texto(const std::string& pdf) {
  std::string t;
  Shell("pdftotext -layout " + Comillas(pdf) + " -", &t);
  return t;
}

// The PDF file whose name starts with the job's title.
std::vector<std::string> Trabajos(const Instalacion& in, const std::string& titulo) {
  std::vector<std::string> v;
  for (const auto& f : Impresos(in))
    if (fs::path(f).filename().string().rfind(titulo, 0) == 0) v.push_back(f);
  return v;
}

// The stamp of a run: "QRM " and nine characters from A to V and 0 to 9.
bool EsSello(const std::string& s) {
  return std::regex_match(s, std::regex("QRM [A-V0-9]{9}"));
}

// The bytes of every PDF417 symbol of a printed page, joined in the order of their macro index.
std::string CodigoDeBarras(const std::string& pdf, int pagina, const std::string& carpeta, int* simbolos) {
  QImage img = prueba_pdf::Imagen(pdf, pagina, 300, QString::fromStdString(carpeta));
  EXPECT_FALSE(img.isNull());
  QImage gris = img.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::PDF417);
  hints.setTryHarder(true);
  ZXing::Results r = ZXing::ReadBarcodes(
      ZXing::ImageView(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                       static_cast<int>(gris.bytesPerLine())),
      hints);
  std::map<int, std::vector<std::uint8_t>> partes;
  for (const auto& x : r) {
    EXPECT_EQ(x.sequenceSize(), static_cast<int>(r.size()));
    EXPECT_EQ(x.sequenceId(), r.front().sequenceId());
    partes[x.sequenceIndex()] = x.bytes();
  }
  *simbolos = static_cast<int>(r.size());
  std::vector<std::uint8_t> todo;
  for (const auto& [i, b] : partes) todo.insert(todo.end(), b.begin(), b.end());
  std::vector<std::uint8_t> claro;
  EXPECT_EQ(storm::Explode(todo, claro), storm::kNoError);
  return std::string(claro.begin(), claro.end());
}

// The records of one run's diskette or Internet file, laid out here: each data-file record as
// read (folded to the host character set), with the fields the print module fills in.
std::string Plegado(std::string s) {
  for (auto [de, a] : std::vector<std::pair<std::string, std::string>>{{"ñ", "Ñ"}, {"á", "A"}, {"é", "E"}, {"í", "I"},
                                                                         {"ó", "O"}, {"ú", "U"}, {"Á", "A"}, {"É", "E"},
                                                                         {"Í", "I"}, {"Ó", "O"}, {"Ú", "U"}}) {
    for (std::size_t p; (p = s.find(de)) != std::string::npos;) s.replace(p, de.size(), a);
  }
  return relva::sys::UCase(s);
}

// Starts the installation's Mirkan on the INI and kills it (SIGKILL) as soon as `cuando`, asked
// about every millisecond with the run's process id, holds; then waits until it is gone. False
// when the run ended, or ten seconds passed, before `cuando` held.
bool MatarCuando(const Instalacion& in, const std::string& ini, const std::function<bool(const std::string&)>& cuando) {
  std::string pid;
  if (Shell(Entorno(in) + " " + Comillas(in.modimp + "/Mirkan") + " " + Comillas(ini) + " >/dev/null 2>&1 & echo $!",
            &pid) != 0)
    return false;
  pid.erase(std::remove_if(pid.begin(), pid.end(), [](char c) { return c < '0' || c > '9'; }), pid.end());
  bool visto = false;
  for (int i = 0; i < 10000 && !visto; ++i) {
    visto = cuando(pid);
    if (!visto) ::usleep(1000);
  }
  Shell("kill -9 " + pid);
  for (int i = 0; i < 400 && Shell("kill -0 " + pid + " 2>/dev/null") == 0 &&
                  Leer("/proc/" + pid + "/stat").find(") Z") == std::string::npos;
       ++i)
    ::usleep(5000);
  return visto;
}

}  // namespace

TEST(Ejecucion, APaperRunOfOneDeclarant) {
  Instalacion in;
  Datos d = Ejemplo(1, 3);
  Declaracion& dec = d.declaraciones[0];
  // Written in lower case with accents: the run folds it to the host character set.
  dec.r1.Pon("NOMBRE", "Construcciones Peña Álvarez SL");
  dec.r8.Pon("NOMBRE", "CONSTRUCCIONES PEÑA ALVAREZ SL");
  dec.r2[1].Pon("EJERDEV", 2005);
  dec.r2[2].Pon("EJERDEV", 2004);
  Parametros p = Papel(in);
  p.qrm = "S";
  p.tipoOrigen = "C";
  p.marcas = in / "MARCAS.TXT";
  EscribirLineas(p.marcas, {"  " + relva::sys::LCase(dec.r1.Valor("NIF")) + " ", "", "B99999999"});
  EscribirLineas(p.datos, d.Lineas());
  EscribirIni(in / "PAR.INI", p);
  ASSERT_EQ(Ejecutar(in, in / "PAR.INI"), 0) << Volcado(LeerErrores(p.errores)) << Cajas(in);
  EXPECT_EQ(Cajas(in), "");

  // The error file: the start note and the closing note of a run that produced its outputs.
  auto errores = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(errores), (std::vector<std::string>{"094", "102"})) << Volcado(errores);
  EXPECT_EQ(errores.back().correlativo, 1);
  EXPECT_EQ(errores.back().descripcion, Mensaje("102", "MEN"));

  // The diskette file: the return's type-1 record stamped, then its recipients with the accrual
  // year 2005 written as 0000; nothing of the type-8 record.
  auto lineas = LineasCrLf(in / "unidad/RTPA2005");
  ASSERT_EQ(lineas.size(), 4u);
  const auto& f1 = FormatosEntrada().at("1");
  const std::string sello = CampoDe(f1, Utf8(lineas[0]), "SELLO_DECL");
  EXPECT_TRUE(EsSello(sello)) << sello;
  Registro r1 = dec.r1;
  r1.Pon("NOMBRE", Plegado(dec.r1.Valor("NOMBRE"))).Pon("SOPORTE_DECL", "D").Pon("ORIG_FICH_DECL", "U").Pon("SELLO_DECL", sello);
  EXPECT_EQ(lineas[0], Cp1252(r1.Linea()));
  EXPECT_EQ(lineas[0].substr(dec.r1.Posicion("NOMBRE").first, 30), "CONSTRUCCIONES PE\xD1" "A ALVAREZ SL");
  Registro r2b = dec.r2[1];
  r2b.Pon("EJERDEV", "0000");
  EXPECT_EQ(lineas[1], Cp1252(dec.r2[0].Linea()));
  EXPECT_EQ(lineas[2], Cp1252(r2b.Linea()));
  EXPECT_EQ(lineas[3], Cp1252(dec.r2[2].Linea()));
  EXPECT_EQ(Leer(in / "unidad/RTPA2005").size(), 4 * 252u);

  // The run's copies in the program's folder.
  EXPECT_EQ(Leer(in.modimp + "/QRMPAR.TXT"), Leer(in / "PAR.INI"));
  EXPECT_EQ(Leer(in.modimp + "/QRMDAT.TXT"), Leer(p.datos));
  EXPECT_EQ(Leer(in.modimp + "/QRMERR.TXT"), Leer(p.errores));
  EXPECT_TRUE(fs::exists(in.modimp + "/QRMPDF.txt"));
  // No temporary file of the run is left behind.
  for (const auto& f : fs::directory_iterator(in / "tmp"))
    EXPECT_NE(f.path().filename().string().substr(0, 2), "QR") << f.path();

  // The barcode payload: the control record and one line per record, laid out by F_PDF.TXT, in
  // whole cents; the type-1 line carries the type-8 record's address and monthly amounts.
  const auto& p1 = FormatosPDF().at("1");
  const auto& p2 = FormatosPDF().at("2");
  std::int64_t base = 0, ret = 0;
  for (const auto& r : dec.r2) {
    base += std::stoll(r.Valor("BASE_RETENCIONES"));
    ret += std::stoll(r.Valor("RETENCIONES"));
  }
  Registro c1(p1);
  c1.Pon("EJERCICIO", 2005)
      .Pon("NIF", dec.r1.Valor("NIF"))
      .Pon("NOMBRE", Plegado(dec.r1.Valor("NOMBRE")))
      .Pon("TELEFONO", dec.r1.Valor("TELEFONO"))
      .Pon("NOMBRE_CONTACTO", "LOPEZ MARTIN ANA")
      .Pon("SIGLAS", "CL")
      .Pon("VIA", "MAYOR")
      .Pon("NUMERO", 5)
      .Pon("MUNICIPIO", "VITORIA-GASTEIZ")
      .Pon("COD_POSTAL", "01001")
      .Pon("COD_PROVINCIA", 1)
      .Pon("TOTAL_PERCEPTORES", 3)
      .Pon("BASE_RETENCIONES", base)
      .Pon("RETENCIONES", ret)
      .Pon("IMPORTE_12", ret)
      .Pon("IMPORTE_TOTAL", ret);
  std::string carga = c1.Linea() + "\r\n";
  for (int i = 0; i < 3; ++i) {
    const Registro& r = dec.r2[i];
    Registro c2(p2);
    c2.Pon("EJERCICIO", 2005)
        .Pon("NIF_DECLARANTE", r.Valor("NIF_DECLARANTE"))
        .Pon("NIF_PERCEPTOR", r.Valor("NIF_PERCEPTOR"))
        .Pon("NOMBRE", r.Valor("NOMBRE"))
        .Pon("COD_PROVINCIA", 1)
        .Pon("MODALIDAD", 1)
        .Pon("BASE_RETENCIONES", r.Valor("BASE_RETENCIONES"))
        .Pon("PORCENTAJE", 1500)
        .Pon("RETENCIONES", r.Valor("RETENCIONES"))
        .Pon("EJERDEV", i == 2 ? 2004 : 0);
    carga += c2.Linea() + "\r\n";
  }
  // The lines are written in the OEM code page (Ñ is the byte A5).
  carga = relva::sys::Encode(carga, relva::sys::CodePage::Cp850).text;
  EXPECT_EQ(Leer(in.modimp + "/QRMPDF.txt"), carga);

  // Printed: the authority's copy (declaration page and barcode page), the labels, the
  // interested party's copy.
  auto declaraciones = Trabajos(in, Mensaje("501", "MEN"));
  ASSERT_EQ(declaraciones.size(), 2u);
  EXPECT_EQ(prueba_pdf::Paginas(declaraciones[0]), 2);
  EXPECT_EQ(prueba_pdf::Paginas(declaraciones[1]), 1);
  std::string hoja = Texto(declaraciones[0]);
  EXPECT_NE(hoja.find(dec.r1.Valor("NIF")), std::string::npos) << hoja;
  EXPECT_NE(hoja.find("CONSTRUCCIONES PEÑA ALVAREZ SL"), std::string::npos) << hoja;
  EXPECT_NE(hoja.find(dec.r1.Valor("REFERENCIA")), std::string::npos);
  EXPECT_NE(hoja.find(sello), std::string::npos);
  EXPECT_NE(hoja.find("V1.0 1-2002"), std::string::npos);
  EXPECT_NE(hoja.find("VITORIA-GASTEIZ, 20 ENERO 2006"), std::string::npos) << hoja;
  int simbolos = 0;
  std::string claro = CodigoDeBarras(declaraciones[0], 2, in / "tmp", &simbolos);
  EXPECT_GE(simbolos, 2);
  ASSERT_EQ(claro.size(), 100 + carga.size());
  EXPECT_EQ(claro.substr(0, 11), "QRMTARVELA1");
  EXPECT_EQ(claro.substr(11, 9), std::string(9 - std::to_string(carga.size()).size(), '0') + std::to_string(carga.size()));
  EXPECT_EQ(claro.substr(97, 3), "QRM");
  EXPECT_EQ(claro.substr(100), carga);
  fs::remove_all(in / "tmp");
  fs::create_directories(in / "tmp");

  auto etiquetas = Trabajos(in, Mensaje("502", "MEN"));
  ASSERT_EQ(etiquetas.size(), 1u);
  EXPECT_EQ(prueba_pdf::Paginas(etiquetas[0]), 1);
  std::string etiqueta = Texto(etiquetas[0]);
  EXPECT_NE(etiqueta.find("1/1"), std::string::npos) << etiqueta;
  EXPECT_NE(etiqueta.find(sello), std::string::npos) << etiqueta;
  EXPECT_NE(etiqueta.find("CL MAYOR 5 2 A"), std::string::npos) << etiqueta;
}

TEST(Ejecucion, AnInternetRunOfThreeDeclarantsAndTheirPresenter) {
  Instalacion in;
  Datos d = Ejemplo(3, 2);
  d.declaraciones[1].r1.Pon("DECL_COMPLEMENTARIA", "C");
  Parametros p;
  p.datos = in / "DATOS.TXT";
  p.errores = in / "ERRORES.TXT";
  p.idioma = "E";
  fs::create_directories(in / "envio");
  p.internet = in / "envio/ENVIO.180";
  EscribirLineas(p.datos, d.Lineas());
  EscribirIni(in / "PAR.INI", p);
  ASSERT_EQ(Ejecutar(in, in / "PAR.INI"), 0) << Volcado(LeerErrores(p.errores)) << Cajas(in);
  EXPECT_EQ(Cajas(in), "");
  auto errores = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(errores), (std::vector<std::string>{"094", "102"})) << Volcado(errores);
  EXPECT_EQ(errores.back().correlativo, 3);
  EXPECT_EQ(errores.back().descripcion, Mensaje("102", "MEN", "E"));
  // The file alone in its folder (no work file left), no diskette file.
  std::vector<std::string> enCarpeta;
  for (const auto& f : fs::directory_iterator(in / "envio")) enCarpeta.push_back(f.path().filename().string());
  EXPECT_EQ(enCarpeta, std::vector<std::string>{"ENVIO.180"});
  EXPECT_FALSE(fs::exists(in / "unidad/RTPA2005"));

  std::string salida;
  ASSERT_EQ(Shell("unzip -tq " + Comillas(p.internet), &salida), 0) << salida;
  std::string documento;
  ASSERT_EQ(Shell("unzip -p " + Comillas(p.internet), &documento), 0);
  Escribir(in / "doc.xml", documento);
  ASSERT_EQ(Shell("xmllint --noout " + Comillas(in / "doc.xml"), &salida), 0) << salida;
  auto xpath = [&](const std::string& e) { return XPath(in / "doc.xml", e); };
  // The presenter's block first, then the returns in the order read.
  EXPECT_EQ(xpath("count(/ENVIO/RD/DECLAR)"), "4");
  EXPECT_EQ(xpath("string(/ENVIO/RD/@NUMERO)"), "4");
  EXPECT_EQ(xpath("string(/ENVIO/R0/MODELO)"), "180");
  EXPECT_EQ(xpath("string(/ENVIO/R0/EJERCICIO)"), "2005");
  EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RI/NIF)"), d.r0->Valor("NIF"));
  EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RP/CMP[@ID='COLECTIVA_PRESENTADOR'])"), "X");
  EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RP/CMP[@ID='NUMERO_DECLARACIONES'])"), "3");
  EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RP/CMP[@ID='DOMICILIO'])"), "AV GASTEIZ");
  EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RP/CMP[@ID='PORTAL'])"), "12 B");
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 2);
    const Declaracion& dec = d.declaraciones[i];
    EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='" + n + "']/RI/NIF)"), dec.r1.Valor("NIF"));
    EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='" + n + "']/RP/CMP[@ID='COLECTIVA_DECLARANTE'])"), "X");
    EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='" + n + "']/RP/CMP[@ID='NIF_PRESENTADOR'])"), d.r0->Valor("NIF"));
    EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='" + n + "']/RP/CMP[@ID='DOMICILIO_PRESENTADOR'])"),
              "AV GASTEIZ 12 B 3 D VITORIA-GASTEIZ 01008 ALAVA");
    EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='" + n + "']/RP/CMP[@ID='COMPLEMENTARIA'])"), i == 1 ? "X" : "");
    EXPECT_EQ(xpath("count(/ENVIO/DATOS/REG[@NAME='" + n + "']/SUBREG)"), "3");
  }
  // The record lines: the presenter's type-0 record and each type-1 record with the medium "I",
  // the origin "M" (no authority flag) and the run's stamp; the recipients as read.
  const auto& f0 = FormatosEntrada().at("0");
  const auto& f1 = FormatosEntrada().at("1");
  std::string l0 = xpath("string(/ENVIO/DATOS/REG[@NAME='1']/SUBREG[@ORDEN='1'])");
  const std::string sello = CampoDe(f0, l0, "SELLO_PRES");
  EXPECT_TRUE(EsSello(sello)) << l0;
  Registro r0 = *d.r0;
  r0.Pon("NOMBRE_CONTACTO", "ETXEBERRIA LARRAÑAGA MIKEL").Pon("SOPORTE_PRES", "I").Pon("ORIG_FICH_PRES", "M").Pon("SELLO_PRES", sello);
  EXPECT_EQ(l0, r0.Linea());
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 2);
    Registro r1 = d.declaraciones[i].r1;
    r1.Pon("SOPORTE_DECL", "I").Pon("ORIG_FICH_DECL", "M").Pon("SELLO_DECL", sello);
    EXPECT_EQ(xpath("string(/ENVIO/DATOS/REG[@NAME='" + n + "']/SUBREG[@ORDEN='1'])"), r1.Linea());
    EXPECT_EQ(xpath("string(/ENVIO/DATOS/REG[@NAME='" + n + "']/SUBREG[@ORDEN='3'])"), d.declaraciones[i].r2[1].Linea());
    (void)f1;
  }
  // The HASH: the keyed digest of the document's body (the key of the installed settings padded
  // to 64 characters, then the body between the control section and the end).
  std::string clave;
  for (const auto& l : LineasCrLf(Instalado("settings/QRM.INI")))
    if (l.rfind("ClaveMarca=", 0) == 0) clave = l.substr(11);
  ASSERT_FALSE(clave.empty());
  const std::size_t finRc = documento.find("</RC>\r\n");
  const std::size_t finEnvio = documento.rfind("\r\n</ENVIO>");
  ASSERT_NE(finRc, std::string::npos);
  ASSERT_NE(finEnvio, std::string::npos);
  const std::string cuerpo = documento.substr(finRc + 7, finEnvio - finRc - 7);
  const std::string hash = xpath("string(/ENVIO/RC/HASH)");
  const std::string conClave = clave + std::string(64 - clave.size(), ' ') + cuerpo;
  kestro_external::clsMD5 md5;
  std::string esperado = md5.DigestStrToHexStr(Utf8(conClave));
  EXPECT_TRUE(relva::sys::UCase(hash) == relva::sys::UCase(esperado)) << hash << " " << esperado;
  // Where the digest's finishing rules agree with RFC 1321, md5sum says the same.
  if (conClave.size() % 64 != 0 && conClave.size() % 64 <= 55) {
    Escribir(in / "con-clave.bin", conClave);
    std::string md5sum;
    Shell("md5sum " + Comillas(in / "con-clave.bin"), &md5sum);
    EXPECT_EQ(relva::sys::UCase(md5sum.substr(0, 32)), relva::sys::UCase(hash));
  }

  // The summary sheet, the run's only printed page.
  auto impresos = Impresos(in);
  ASSERT_EQ(impresos.size(), 1u);
  EXPECT_EQ(fs::path(impresos[0]).filename().string().rfind(Mensaje("504", "MEN", "E"), 0), 0u) << impresos[0];
  std::string hoja = Texto(impresos[0]);
  for (const std::string& t : {std::string("AURKEZLEA / PRESENTADOR"), std::string("Taldekakoa / Colectiva"),
                               d.r0->Valor("NIF"), std::string("ENVIO.180"), std::string("V1.0 2-2002")})
    EXPECT_NE(hoja.find(t), std::string::npos) << t << "\n" << hoja;
}

// Every rule of a recipient or a return broken once, each in a return of its own, in one
// presentation that the program runs: each return's items name it and come in its order; the
// returns that break nothing have none; the run files nothing.
TEST(Ejecucion, EachReturnOfAPresentationBreaksItsOwnRule) {
  Instalacion in;
  Datos todo = Ejemplo(2, 1);
  todo.declaraciones.clear();
  std::vector<std::pair<std::string, const Caso*>> referencias;
  const std::vector<Caso> casos = CasosReglas();
  int n = 0;
  for (const Caso& c : casos) {
    if (c.declarantes != 1 || !c.cuadrar || c.detiene) continue;
    Datos uno;
    uno.declaraciones.push_back(Declarante(100 + ++n, c.perceptores));
    c.cambio(uno);
    referencias.emplace_back(uno.declaraciones[0].r1.Valor("REFERENCIA"), &c);
    todo.declaraciones.push_back(uno.declaraciones[0]);
  }
  ASSERT_GT(n, 30);
  Cuadrar(todo);
  Parametros p = Papel(in);
  p.copiasAdministracion = 0;
  p.copiasInteresado = 0;
  EscribirLineas(p.datos, todo.Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1) << Cajas(in);
  auto e = LeerErrores(p.errores);
  ASSERT_GE(e.size(), 2u) << Cajas(in);
  EXPECT_EQ(e.front().codigo, "094");
  EXPECT_EQ(e.back().codigo, "103");
  std::map<std::string, std::vector<std::string>> porReferencia;
  for (std::size_t i = 1; i + 1 < e.size(); ++i) porReferencia[e[i].referencia].push_back(e[i].codigo);
  std::size_t vistos = 0;
  for (const auto& [ref, c] : referencias) {
    std::vector<std::string> esperado = c->codigos;
    esperado.pop_back();  // the run's closing note, "102" or "103"
    EXPECT_EQ(porReferencia[ref], esperado) << c->que << " (" << ref << ")\n" << Volcado(e);
    vistos += esperado.size();
  }
  EXPECT_EQ(vistos, e.size() - 2) << "items of no return\n" << Volcado(e);
  EXPECT_FALSE(fs::exists(in / "unidad/RTPA2005"));
  EXPECT_TRUE(Impresos(in).empty());
}

// A rule whose failure refuses its record stops the reading there: the return after it is never
// read, and the presenter's totals then miss it.
TEST(Ejecucion, ARefusedDeclarantRecordStopsTheReading) {
  Instalacion in;
  Parametros p = Papel(in);
  for (const Caso& c : CasosReglas()) {
    if (!c.detiene) continue;
    Datos uno;
    uno.declaraciones.push_back(Declarante(201, c.perceptores));
    c.cambio(uno);
    Datos todo = Ejemplo(2, 1);
    todo.declaraciones = {uno.declaraciones[0], Declarante(202, 1)};
    Cuadrar(todo);
    EscribirLineas(p.datos, todo.Lineas());
    EscribirIni(in / "PAR.INI", p);
    EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1) << c.que << Cajas(in);
    auto e = LeerErrores(p.errores);
    std::vector<std::string> esperado = {"094"};
    esperado.insert(esperado.end(), c.codigos.begin(), c.codigos.end() - 1);
    for (const char* presentador : {"800", "801", "103"}) esperado.push_back(presentador);
    EXPECT_EQ(Codigos(e), esperado) << c.que << "\n" << Volcado(e);
    for (const Error& x : e) EXPECT_NE(x.referencia, todo.declaraciones[1].r1.Valor("REFERENCIA")) << c.que;
  }
}

TEST(Ejecucion, RunsThatFindNothingToFileEndWithASeriousError) {
  Instalacion in;
  Parametros p = Papel(in);
  EscribirIni(in / "PAR.INI", p);
  // An empty data file.
  Escribir(p.datos, "");
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  auto e = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "120", "103"})) << Volcado(e);
  // A data file written in UTF-8: its letters are two bytes, so its records are too long.
  Datos d = Ejemplo(1, 1);
  d.declaraciones[0].r1.Pon("NOMBRE", "ÑANDÚ Y CÍA SL");
  std::string utf8;
  for (const auto& l : d.Lineas()) utf8 += l + "\r\n";
  Escribir(p.datos, utf8);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  e = LeerErrores(p.errores);
  ASSERT_GE(e.size(), 4u) << Volcado(e);
  EXPECT_EQ(e[1].codigo, "050");
  EXPECT_EQ(e.back().codigo, "103");
  EXPECT_TRUE(Impresos(in).empty());
  EXPECT_FALSE(fs::exists(in / "unidad/RTPA2005"));
  EXPECT_EQ(Cajas(in), "");
  // Lines that fail their record format, each ending the reading with its complaints ("050").
  const Datos uno = Ejemplo(1, 2);
  const Declaracion& d1 = uno.declaraciones[0];
  struct {
    const char* que;
    std::vector<std::string> lineas;
    std::vector<std::string> codigos;  // one "050" for however many complaints
  } malas[] = {
      {"a truncated line", {d1.r1.Linea(), d1.r8.Linea(), d1.r2[0].Linea(), d1.r2[1].Linea().substr(0, 200)},
       {"094", "050", "099", "103"}},
      {"a line one character too long", {d1.r1.Linea() + "X"}, {"094", "050", "103"}},
      {"an unknown record type", {d1.r1.Linea(), d1.r8.Linea(), "7" + d1.r2[1].Linea().substr(1)},
       {"094", "050", "099", "103"}},
  };
  for (const auto& c : malas) {
    EscribirLineas(p.datos, c.lineas);
    EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1) << c.que;
    e = LeerErrores(p.errores);
    std::vector<std::string> codigos;
    for (const auto& x : Codigos(e))
      if (codigos.empty() || x != "050" || codigos.back() != "050") codigos.push_back(x);
    EXPECT_EQ(codigos, c.codigos) << c.que << "\n" << Volcado(e);
    EXPECT_FALSE(fs::exists(in / "unidad/RTPA2005")) << c.que;
  }
  EXPECT_TRUE(Impresos(in).empty());
}

TEST(Ejecucion, AnOemDataFileIsReadThroughItsCodePage) {
  Instalacion in;
  Datos d = Ejemplo(1, 1);
  d.declaraciones[0].r1.Pon("NOMBRE", "PEÑA Y COMPAÑIA SL");
  d.declaraciones[0].r8.Pon("NOMBRE", "PEÑA Y COMPAÑIA SL");
  std::string oem;
  for (const auto& l : d.Lineas()) oem += relva::sys::Encode(l, relva::sys::CodePage::Cp850).text + "\r\n";
  Parametros p = Papel(in);
  p.caracteres = "ASCII";
  p.copiasAdministracion = 0;
  p.copiasInteresado = 0;
  Escribir(p.datos, oem);
  EscribirIni(in / "PAR.INI", p);
  ASSERT_EQ(Ejecutar(in, in / "PAR.INI"), 0) << Volcado(LeerErrores(p.errores)) << Cajas(in);
  // Read as code page 850, Ñ is Ñ again in the Windows-1252 diskette file.
  auto lineas = LineasCrLf(in / "unidad/RTPA2005");
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(lineas[0].substr(d.declaraciones[0].r1.Posicion("NOMBRE").first, 18), "PE\xD1" "A Y COMPA\xD1" "IA SL");
  // Without copies nothing is printed.
  EXPECT_TRUE(Impresos(in).empty());
}

TEST(Ejecucion, RunsThatCannotStartWriteNoErrorFile) {
  Instalacion in;
  Parametros p = Papel(in);
  // The data file is missing: the box names it, and there is no error file.
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 2);
  EXPECT_FALSE(fs::exists(p.errores));
  EXPECT_NE(Cajas(in).find(Mensaje("534", "MEN") + " (" + p.datos + ")"), std::string::npos) << Cajas(in);
  // "-" names no file: the box without a path.
  fs::remove(in / "cajas.txt");
  p.datos = "-";
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 2);
  EXPECT_NE(Cajas(in).find(Mensaje("534", "MEN") + "\n"), std::string::npos) << Cajas(in);
  // A parameter INI that does not exist.
  fs::remove(in / "cajas.txt");
  EXPECT_EQ(Ejecutar(in, in / "FALTA.INI"), 2);
  EXPECT_NE(Cajas(in).find("[Inicializar Objetos] Error en la inicialización de objetos"), std::string::npos)
      << Cajas(in);
  // An error file that cannot be written: the run has failed, whatever it found, and it is
  // found before the first output.
  fs::remove(in / "cajas.txt");
  p = Papel(in);
  p.errores = in / "no/existe/ERRORES.TXT";
  EscribirLineas(p.datos, Ejemplo(1, 1).Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 2);
  EXPECT_FALSE(fs::exists(in.modimp + "/QRMERR.TXT"));
  EXPECT_TRUE(fs::is_empty(in / "unidad"));
  EXPECT_TRUE(Impresos(in).empty());
  EXPECT_NE(Cajas(in).find("[Grabar Error] " + relva::sys::ErrorDescription(76)), std::string::npos) << Cajas(in);
}

// A Basque run as the program makes it: a box shown before the parameters are read (a marks file
// that is not there) already speaks Basque, under the Basque title of the program, and so do the
// boxes of a start that fails; in Spanish, the same boxes in Spanish.
TEST(Ejecucion, BoxesOfABasqueRunAreBasqueFromItsFirstBox) {
  Instalacion in;
  Parametros p = Papel(in);
  p.marcas = in / "no-existe/MARCAS.TXT";
  p.errores = in / "no-existe/ERRORES.TXT";
  EscribirLineas(p.datos, Ejemplo(1, 1).Lineas());
  for (const char* idioma : {"E", "C"}) {
    SCOPED_TRACE(idioma);
    fs::remove(in / "cajas.txt");
    p.idioma = idioma;
    EscribirIni(in / "PAR.INI", p);
    EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 2);
    const bool eu = std::string(idioma) == "E";
    const std::string esperado =
        eu ? "[Oldaneko Deze Zavezuza - 180 eredua-2005 V.1.0] Ezin da '" + p.marcas + "' fitxategia atzitu.\n"
             "[Errorea idatzi] Ez da bidea aurkitu: " + p.errores + "\n"
             "[Objektuak hasieratu] Errorea objektuak hasieratzean\n"
           : "[Oldaneko Deze Zavezuza - Modelo 180-2005 V.1.0] No se puede acceder al fichero '" + p.marcas + "'.\n"
             "[Grabar Error] No se ha encontrado la ruta de acceso: " + p.errores + "\n"
             "[Inicializar Objetos] Error en la inicialización de objetos\n";
    EXPECT_EQ(Cajas(in), esperado);
  }
}

TEST(Ejecucion, ACancelledDriveChoiceFilesNothing) {
  Instalacion in;
  Parametros p = Papel(in);
  p.unidad.clear();  // the drive dialog asks; its user backs out
  EscribirLineas(p.datos, Ejemplo(1, 2).Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  auto e = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "108", "111"})) << Volcado(e);
  EXPECT_EQ(e[1].tipo, "GRV");
  EXPECT_NE(Cajas(in).find("[dialogo]"), std::string::npos) << Cajas(in);
  EXPECT_TRUE(Impresos(in).empty());
}

TEST(Ejecucion, InternetFilesBeyondTheirLimitsAreRefused) {
  Instalacion in;
  Parametros p;
  p.datos = in / "DATOS.TXT";
  p.errores = in / "ERRORES.TXT";
  // A name without ".180".
  p.internet = in / "ENVIO.XML";
  EscribirLineas(p.datos, Ejemplo(1, 1).Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  auto e = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "125", "103"})) << Volcado(e);
  // A folder that does not exist: the file's generation fails.
  p.internet = in / "no/existe/ENVIO.180";
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  e = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "107", "103"})) << Volcado(e);
  EXPECT_EQ(e[1].tipo, "GRV");
  EXPECT_NE(Cajas(in).find("[Generar Fichero Internet] " + relva::sys::ErrorDescription(76)), std::string::npos);
  fs::remove(in / "cajas.txt");
  // 101 returns: the generator refuses the 102 blocks; nothing is written, nothing printed.
  p.internet = in / "ENVIO.180";
  EscribirLineas(p.datos, Ejemplo(101, 1).Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  e = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "105", "103"})) << Volcado(e);
  EXPECT_EQ(e[1].correlativo, 101);
  EXPECT_EQ(e[1].referencia, "----------");
  EXPECT_FALSE(fs::exists(p.internet));
  EXPECT_TRUE(Impresos(in).empty());
  EXPECT_EQ(Cajas(in), "");
}

TEST(Ejecucion, AHundredThousandRecipientsWithTheLargestAmountsAddUpExactly) {
  Instalacion in;
  // Each base as large as the declared total of all 100,000 can hold in the currency's range:
  // 922,337,203,600,000 cents in all.
  const int n = 100000;
  const std::int64_t base = 9223372036, ret = 1383505805;  // 15 % within half a cent
  Datos d = Ejemplo(1, 0);
  Declaracion& dec = d.declaraciones[0];
  const std::string nif = dec.r1.Valor("NIF");
  for (int i = 1; i <= n; ++i) {
    Registro r = Perceptor(nif, i, base);
    r.Pon("RETENCIONES", ret);
    dec.r2.push_back(std::move(r));
  }
  Cuadrar(d);
  ASSERT_EQ(dec.r1.Valor("BASE_RETENCIONES"), "922337203600000");
  Parametros p;
  p.datos = in / "DATOS.TXT";
  p.errores = in / "ERRORES.TXT";
  p.internet = in / "ENVIO.180";
  EscribirLineas(p.datos, d.Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 0);
  auto e = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "102"})) << Volcado(e) << Cajas(in);
  std::string documento;
  Shell("unzip -p " + Comillas(p.internet), &documento);
  Escribir(in / "doc.xml", documento);
  auto xpath = [&](const std::string& e) { return XPath(in / "doc.xml", e); };
  EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RP/CMP[@ID='BASE_RETENCIONES'])"), "9.223.372.036.000,00");
  EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RP/CMP[@ID='RETENCIONES'])"), "1.383.505.805.000,00");
  EXPECT_EQ(xpath("count(/ENVIO/DATOS/REG[@NAME='1']/SUBREG)"), "100001");
}

TEST(Ejecucion, ADisketteFileOfSeveralPiecesHasALabelForEach) {
  Instalacion in;
  // 15 returns of 380 recipients: more than 1,400,000 bytes, each return's barcodes within
  // their eight blocks.
  Datos d = Ejemplo(15, 380);
  Parametros p = Papel(in);
  p.copiasInteresado = 0;
  EscribirLineas(p.datos, d.Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 0) << Cajas(in);
  auto e = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "102"})) << Volcado(e);
  // The pieces, cut at line ends after 5,600 records, make the whole file: the presenter's
  // record and the returns'.
  std::string uno = Leer(in / "unidad/RTPA2005.001"), dos = Leer(in / "unidad/RTPA2005.002");
  EXPECT_FALSE(fs::exists(in / "unidad/RTPA2005.003"));
  EXPECT_EQ(uno.size(), 5600 * 252u);
  EXPECT_EQ((uno + dos).size(), (1 + 15 * 381) * 252u);
  auto etiquetas = Trabajos(in, Mensaje("502", "MEN"));
  ASSERT_EQ(etiquetas.size(), 1u);
  EXPECT_EQ(prueba_pdf::Paginas(etiquetas[0]), 2);
  std::string t = Texto(etiquetas[0]);
  EXPECT_NE(t.find("1/2"), std::string::npos);
  EXPECT_NE(t.find("2/2"), std::string::npos);
  // 5,700 recipients, 15 returns and the presenter's record.
  EXPECT_NE(t.find("5.716"), std::string::npos) << t;
}

// A return whose barcode payload needs more blocks than a symbol run allows fails the run before
// its first output: no diskette file, nothing printed.
TEST(Ejecucion, ABarcodeThatCannotHoldAReturnFailsBeforeAnyOutput) {
  Instalacion in;
  Parametros p = Papel(in);
  p.copiasInteresado = 0;
  EscribirLineas(p.datos, Ejemplo(1, 1000).Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  auto e = LeerErrores(p.errores);
  ASSERT_EQ(Codigos(e), (std::vector<std::string>{"094", "104", "103"})) << Volcado(e);
  EXPECT_EQ(e[1].tipo, "GRV");
  EXPECT_NE(e[1].descripcion.find("PDF417"), std::string::npos) << e[1].descripcion;
  EXPECT_TRUE(fs::is_empty(in / "unidad"));
  EXPECT_TRUE(Impresos(in).empty());
}

// The barcode payload of a return as the rules lay it out: the type-1 line with the type-8
// record's address and monthly amounts and the presenter's NIF, then one line per recipient,
// in whole cents and in the OEM code page.
std::string CargaEsperada(const Declaracion& dec, const std::string& nifPresentador) {
  const auto& p1 = FormatosPDF().at("1");
  const auto& p2 = FormatosPDF().at("2");
  std::int64_t base = 0, ret = 0;
  for (const auto& r : dec.r2) {
    base += std::stoll(r.Valor("BASE_RETENCIONES"));
    ret += std::stoll(r.Valor("RETENCIONES"));
  }
  Registro c1(p1);
  c1.Pon("EJERCICIO", 2005)
      .Pon("NIF", dec.r1.Valor("NIF"))
      .Pon("NOMBRE", Plegado(dec.r1.Valor("NOMBRE")))
      .Pon("NIF_PRESENTADOR", nifPresentador)
      .Pon("TELEFONO", dec.r1.Valor("TELEFONO"))
      .Pon("NOMBRE_CONTACTO", dec.r1.Valor("NOMBRE_CONTACTO"))
      .Pon("SIGLAS", dec.r8.Valor("SIGLAS"))
      .Pon("VIA", dec.r8.Valor("VIA"))
      .Pon("NUMERO", dec.r8.Valor("NUMERO"))
      .Pon("MUNICIPIO", dec.r8.Valor("MUNICIPIO"))
      .Pon("COD_POSTAL", dec.r8.Valor("COD_POSTAL"))
      .Pon("COD_PROVINCIA", dec.r8.Valor("COD_PROVINCIA"))
      .Pon("TOTAL_PERCEPTORES", static_cast<std::int64_t>(dec.r2.size()))
      .Pon("BASE_RETENCIONES", base)
      .Pon("RETENCIONES", ret)
      .Pon("IMPORTE_12", ret)
      .Pon("IMPORTE_TOTAL", ret);
  std::string carga = c1.Linea() + "\r\n";
  for (const Registro& r : dec.r2) {
    const std::string dev = r.Valor("EJERDEV");
    const std::int64_t ejerdev = dev.empty() || std::stoll(dev) == 2005 ? 0 : std::stoll(dev);
    Registro c2(p2);
    c2.Pon("EJERCICIO", 2005)
        .Pon("NIF_DECLARANTE", r.Valor("NIF_DECLARANTE"))
        .Pon("NIF_PERCEPTOR", r.Valor("NIF_PERCEPTOR"))
        .Pon("NOMBRE", r.Valor("NOMBRE"))
        .Pon("COD_PROVINCIA", r.Valor("COD_PROVINCIA"))
        .Pon("MODALIDAD", r.Valor("MODALIDAD"))
        .Pon("BASE_RETENCIONES", r.Valor("BASE_RETENCIONES"))
        .Pon("PORCENTAJE", r.Valor("PORCENTAJE"))
        .Pon("RETENCIONES", r.Valor("RETENCIONES"))
        .Pon("EJERDEV", ejerdev);
    carga += c2.Linea() + "\r\n";
  }
  return relva::sys::Encode(carga, relva::sys::CodePage::Cp850).text;
}

TEST(Ejecucion, APaperRunOfTwoDeclarantsAndTheirPresenter) {
  Instalacion in;
  Datos d = Ejemplo(2, 3);
  d.declaraciones[1].r2[0].Pon("EJERDEV", 2005);
  Parametros p = Papel(in);
  EscribirLineas(p.datos, d.Lineas());
  EscribirIni(in / "PAR.INI", p);
  ASSERT_EQ(Ejecutar(in, in / "PAR.INI"), 0) << Volcado(LeerErrores(p.errores)) << Cajas(in);
  EXPECT_EQ(Cajas(in), "");
  auto e = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "102"})) << Volcado(e);
  EXPECT_EQ(e.back().correlativo, 2);

  // The diskette file: the presenter's type-0 record stamped (medium "D", origin "M" without the
  // authority flag, the run's stamp), then each return's type-1 record stamped and its
  // recipients; neither the type-6 nor the type-8 records.
  auto lineas = LineasCrLf(in / "unidad/RTPA2005");
  ASSERT_EQ(lineas.size(), 9u);
  const auto& f0 = FormatosEntrada().at("0");
  const std::string sello = CampoDe(f0, Utf8(lineas[0]), "SELLO_PRES");
  EXPECT_TRUE(EsSello(sello)) << sello;
  Registro r0 = *d.r0;
  r0.Pon("SOPORTE_PRES", "D").Pon("ORIG_FICH_PRES", "M").Pon("SELLO_PRES", sello);
  EXPECT_EQ(lineas[0], Cp1252(r0.Linea()));
  std::size_t l = 1;
  for (const Declaracion& dec : d.declaraciones) {
    Registro r1 = dec.r1;
    r1.Pon("SOPORTE_DECL", "D").Pon("ORIG_FICH_DECL", "M").Pon("SELLO_DECL", sello);
    EXPECT_EQ(lineas[l++], Cp1252(r1.Linea()));
    for (Registro r2 : dec.r2) {
      if (r2.Valor("EJERDEV") == "2005") r2.Pon("EJERDEV", "0000");
      EXPECT_EQ(lineas[l++], Cp1252(r2.Linea()));
    }
  }
  for (const std::string& x : lineas) {
    EXPECT_NE(x.substr(0, 1), "6");
    EXPECT_NE(x.substr(0, 1), "8");
  }

  // Printed: the authority's copy (the presenter's page, then each return's page and barcode
  // page), the labels, the interested party's copy (the presenter's page and the returns').
  auto impresos = Impresos(in);
  ASSERT_EQ(impresos.size(), 3u);
  EXPECT_EQ(prueba_pdf::Paginas(impresos[0]), 5);
  EXPECT_EQ(prueba_pdf::Paginas(impresos[1]), 1);
  EXPECT_EQ(prueba_pdf::Paginas(impresos[2]), 3);
  for (const std::string& copia : {impresos[0], impresos[2]}) {
    std::string hoja;
    Shell("pdftotext -layout -f 1 -l 1 " + Comillas(copia) + " -", &hoja);
    for (const std::string& t : {d.r0->Valor("NIF"), std::string("ASESORES DEL NORTE SL"), std::string("AV"),
                                 std::string("GASTEIZ"), sello, std::string("P000000000001")})
      EXPECT_NE(hoja.find(t), std::string::npos) << t << "\n" << hoja;
    // Its totals: two returns, six recipients.
    EXPECT_TRUE(std::regex_search(hoja, std::regex("\\b2\\b"))) << hoja;
    EXPECT_TRUE(std::regex_search(hoja, std::regex("\\b6\\b"))) << hoja;
  }
  // The label is the presenter's: its NIF and name, its address, the records of the diskette.
  std::string etiqueta = Texto(impresos[1]);
  for (const std::string& t : {d.r0->Valor("NIF"), std::string("ASESORES DEL NORTE SL"), std::string("AV GASTEIZ 12"),
                               std::string("1/1"), sello})
    EXPECT_NE(etiqueta.find(t), std::string::npos) << t << "\n" << etiqueta;
  EXPECT_TRUE(std::regex_search(etiqueta, std::regex("\\b9\\b"))) << etiqueta;

  // Each return's barcodes, decoded, are its payload.
  for (int i = 0; i < 2; ++i) {
    int simbolos = 0;
    const std::string claro = CodigoDeBarras(impresos[0], 3 + 2 * i, in / "tmp", &simbolos);
    const std::string carga = CargaEsperada(d.declaraciones[static_cast<std::size_t>(i)], d.r0->Valor("NIF"));
    EXPECT_GE(simbolos, 2);
    ASSERT_EQ(claro.size(), 100 + carga.size()) << i;
    EXPECT_EQ(claro.substr(0, 11), "QRMTARVELA1");
    EXPECT_EQ(claro.substr(100), carga) << i;
  }
  // The program folder keeps the payload of the last return.
  EXPECT_EQ(Leer(in.modimp + "/QRMPDF.txt"), CargaEsperada(d.declaraciones[1], d.r0->Valor("NIF")));
}

// The presenter's page names its province, found by its code, in the run's language; the
// Internet file's data keep the Spanish name in either language (the Internet run's test).
TEST(Ejecucion, ThePresentersPageNamesItsProvinceInTheRunsLanguage) {
  const struct {
    const char* idioma;
    const char* nombre;
    const char* otro;
  } casos[] = {{"C", "ALAVA", "ARABA"}, {"E", "ARABA", "ALAVA"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.idioma);
    Instalacion in;
    Datos d = Ejemplo(2, 1);
    Parametros p = Papel(in);
    p.idioma = k.idioma;
    EscribirLineas(p.datos, d.Lineas());
    EscribirIni(in / "PAR.INI", p);
    ASSERT_EQ(Ejecutar(in, in / "PAR.INI"), 0) << Volcado(LeerErrores(p.errores)) << Cajas(in);
    auto impresos = Impresos(in);
    ASSERT_EQ(impresos.size(), 3u);
    for (const std::string& copia : {impresos[0], impresos[2]}) {
      std::string hoja;
      Shell("pdftotext -layout -f 1 -l 1 " + Comillas(copia) + " -", &hoja);
      EXPECT_NE(hoja.find(k.nombre), std::string::npos) << hoja;
      EXPECT_EQ(hoja.find(k.otro), std::string::npos) << hoja;
    }
  }
}

// A print that fails is a failed run: the prints of a paper run or the summary sheet of an
// Internet run that no printer takes, or whose PDF cannot be written, end with a serious error
// and exit 1. The diskette file of a paper run and the Internet file take their names only once
// everything was printed, so an earlier file of that name stays as it was and nothing of this
// run is left beside it.
TEST(Ejecucion, APrintThatFailsIsAFailedRun) {
  struct Caso {
    const char* que;
    bool internet;
    std::string entorno;
  };
  Instalacion in;
  Escribir(in / "fichero", "no es una carpeta");
  const Caso casos[] = {
      {"a print folder that cannot be made", false, "RELVA_PRINT_DIR=" + Comillas(in / "fichero/print")},
      {"no printer at all", false, "RELVA_NO_PDF_PRINTER=1"},
      {"an Internet run whose sheet cannot be written", true, "RELVA_PRINT_DIR=" + Comillas(in / "fichero/print")},
      {"an Internet run with no printer at all", true, "RELVA_NO_PDF_PRINTER=1"},
  };
  const std::string anterior = "de una presentación anterior\r\n";
  for (const Caso& c : casos) {
    for (const char* dir : {"unidad", "print", "envio"}) {
      fs::remove_all(in / dir);
      fs::create_directories(in / dir);
    }
    fs::remove(in / "cajas.txt");
    Escribir(in / "unidad/RTPA2005", anterior);
    Escribir(in / "envio/ENVIO.180", anterior);
    Parametros p = Papel(in);
    if (c.internet) p.internet = in / "envio/ENVIO.180";
    EscribirLineas(p.datos, Ejemplo(1, 2).Lineas());
    EscribirIni(in / "PAR.INI", p);
    EXPECT_EQ(Ejecutar(in, in / "PAR.INI", {}, c.entorno), 1) << c.que;
    auto e = LeerErrores(p.errores);
    ASSERT_EQ(Codigos(e), (std::vector<std::string>{"094", "104", "103"})) << c.que << "\n" << Volcado(e);
    EXPECT_EQ(e[1].tipo, "GRV");
    EXPECT_TRUE(Impresos(in).empty()) << c.que;
    for (const char* dir : {"unidad", "envio"}) {
      std::vector<std::string> nombres;
      for (const auto& f : fs::directory_iterator(in / dir)) nombres.push_back(f.path().filename().string());
      EXPECT_EQ(nombres, std::vector<std::string>{dir == std::string("unidad") ? "RTPA2005" : "ENVIO.180"})
          << c.que;
    }
    // Compared whole; a difference is not printed, as a new file is an archive.
    EXPECT_TRUE(Leer(in / "unidad/RTPA2005") == anterior) << c.que;
    EXPECT_TRUE(Leer(in / "envio/ENVIO.180") == anterior) << c.que;
    EXPECT_NE(Cajas(in).find("[Imprimir Documento]"), std::string::npos) << c.que << Cajas(in);
  }
}

// Unattended, a box is answered with its backing-out button: a drive that cannot be written to
// ends the run as a failure with its reason, and the question for a disk cancels the run;
// neither loops.
TEST(Ejecucion, AnUnattendedRunBacksOutOfItsBoxes) {
  Instalacion in;
  Parametros p = Papel(in);
  p.unidad = in / "no/existe";
  EscribirLineas(p.datos, Ejemplo(1, 2).Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  auto e = LeerErrores(p.errores);
  ASSERT_EQ(Codigos(e), (std::vector<std::string>{"094", "104", "103"})) << Volcado(e);
  EXPECT_NE(e[1].descripcion.find(Mensaje("307", "MEN")), std::string::npos) << e[1].descripcion;
  std::string cajas = Cajas(in);
  EXPECT_EQ(std::count(cajas.begin(), cajas.end(), '\n'), 1) << cajas;
  EXPECT_EQ(cajas.rfind("[Generar Ficheros] ", 0), 0u) << cajas;
  EXPECT_TRUE(Impresos(in).empty());

  fs::remove(in / "cajas.txt");
  p.unidad = "a";
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  e = LeerErrores(p.errores);
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "108", "111"})) << Volcado(e);
  cajas = Cajas(in);
  EXPECT_EQ(std::count(cajas.begin(), cajas.end(), '\n'), 1) << cajas;
  EXPECT_EQ(cajas.rfind("[Atención...] ", 0), 0u) << cajas;
}

// The presenter's records come before the returns: placed after one, they are refused and the
// run files nothing.
TEST(Ejecucion, PresenterRecordsAfterAReturnAreRefused) {
  Instalacion in;
  Datos d = Ejemplo(2, 3);
  std::vector<std::string> l = d.Lineas();
  // Presenter, return 1 (1, 8 and three recipients), return 2: the presenter's two records
  // moved to after the first return.
  std::rotate(l.begin(), l.begin() + 2, l.begin() + 7);
  ASSERT_EQ(l[5].substr(0, 1), "0");
  Parametros p = Papel(in);
  EscribirLineas(p.datos, l);
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  auto e = LeerErrores(p.errores);
  // Reading stops at the refused record; the return read is closed, and the presenter's totals
  // (its records refused) are not those of the returns.
  EXPECT_EQ(Codigos(e), (std::vector<std::string>{"094", "805", "099", "800", "801", "103"})) << Volcado(e);
  EXPECT_TRUE(fs::is_empty(in / "unidad"));
  EXPECT_TRUE(Impresos(in).empty());
}

// An error met at a declarant's first record carries its return's reference, which that record
// holds.
TEST(Ejecucion, ErrorsAtADeclarantsFirstRecordNameItsReturn) {
  Instalacion in;
  Datos d = Ejemplo(1, 2);
  d.declaraciones[0].r1.Pon("EJERCICIO", 2004);
  Parametros p = Papel(in);
  EscribirLineas(p.datos, d.Lineas());
  EscribirIni(in / "PAR.INI", p);
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 1);
  auto e = LeerErrores(p.errores);
  ASSERT_EQ(Codigos(e), (std::vector<std::string>{"094", "834", "099", "103"})) << Volcado(e);
  const std::string ref = d.declaraciones[0].r1.Valor("REFERENCIA");
  EXPECT_EQ(e[1].referencia, ref);
  EXPECT_EQ(e[2].referencia, ref);
}

// The run's copy of a data file of a megabyte and more is that file, whole, once the run has
// ended: on a run that files and on one whose reading stops at a damaged record early on.
TEST(Ejecucion, TheRunsCopyOfALargeDataFileIsWholeWhenTheRunEnds) {
  struct Caso {
    const char* que;
    bool danado;
    int salida;
  } casos[] = {{"filed", false, 0}, {"reading stopped", true, 1}};
  for (const Caso& c : casos) {
    Instalacion in;
    Parametros p;
    p.datos = in / "DATOS.TXT";
    p.errores = in / "ERRORES.TXT";
    p.internet = in / "ENVIO.180";
    std::vector<std::string> lineas = Ejemplo(20, 300).Lineas();
    if (c.danado) lineas[3].pop_back();
    EscribirLineas(p.datos, lineas);
    ASSERT_GT(fs::file_size(p.datos), 1u << 20);
    Escribir(in.modimp + "/QRMDAT.TXT", "de la vez anterior");
    EscribirIni(in / "PAR.INI", p);
    EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), c.salida) << c.que << Volcado(LeerErrores(p.errores)) << Cajas(in);
    EXPECT_TRUE(Leer(in.modimp + "/QRMDAT.TXT") == Leer(p.datos)) << c.que;
  }
}

// Links planted at the names of the run's outputs are replaced by the outputs; the files they
// pointed to stay as they were.
TEST(Ejecucion, LinksAtTheOutputsNamesAreReplacedNotFollowed) {
  Instalacion in;
  Parametros p = Papel(in);
  const std::vector<std::string> nombres = {in / "unidad/RTPA2005",     in.modimp + "/QRMDAT.TXT",
                                            in.modimp + "/QRMPAR.TXT", in.modimp + "/QRMERR.TXT",
                                            in.modimp + "/QRMPDF.txt", p.errores};
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    Escribir(in / ("ajeno" + std::to_string(i)), "ajeno " + std::to_string(i));
    fs::create_symlink(in / ("ajeno" + std::to_string(i)), nombres[i]);
  }
  EscribirLineas(p.datos, Ejemplo(1, 2).Lineas());
  EscribirIni(in / "PAR.INI", p);
  ASSERT_EQ(Ejecutar(in, in / "PAR.INI"), 0) << Volcado(LeerErrores(p.errores)) << Cajas(in);
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    EXPECT_EQ(Leer(in / ("ajeno" + std::to_string(i))), "ajeno " + std::to_string(i)) << nombres[i];
    EXPECT_FALSE(fs::is_symlink(nombres[i])) << nombres[i];
    EXPECT_TRUE(fs::is_regular_file(nombres[i])) << nombres[i];
  }
  EXPECT_EQ(LineasCrLf(in / "unidad/RTPA2005").size(), 3u);
  EXPECT_EQ(Leer(in.modimp + "/QRMDAT.TXT"), Leer(p.datos));
  EXPECT_EQ(Leer(in.modimp + "/QRMPAR.TXT"), Leer(in / "PAR.INI"));
  EXPECT_EQ(Leer(in.modimp + "/QRMERR.TXT"), Leer(p.errores));
  EXPECT_EQ(Codigos(LeerErrores(p.errores)), (std::vector<std::string>{"094", "102"}));
}

// An output that is one of the run's inputs (or the other output) is refused before anything is
// written: the data file, the INI and the marks stay as they were.
TEST(Ejecucion, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  Instalacion in;
  struct Caso {
    const char* que;
    std::function<void(Parametros&)> cambio;
  } casos[] = {
      {"the error file is the data file", [&](Parametros& p) { p.errores = p.datos; }},
      {"the error file is the data file by another path",
       [&](Parametros& p) { p.errores = in / "unidad/../DATOS.TXT"; }},
      {"the error file is a hard link of the data file",
       [&](Parametros& p) {
         fs::create_hard_link(p.datos, in / "ENLACE.TXT");
         p.errores = in / "ENLACE.TXT";
       }},
      {"the error file is the INI", [&](Parametros& p) { p.errores = in / "PAR.INI"; }},
      {"the error file is the marks file", [&](Parametros& p) { p.errores = p.marcas; }},
      {"the Internet file is the data file",
       [&](Parametros& p) {
         fs::rename(p.datos, in / "DATOS.180");
         p.datos = in / "DATOS.180";
         p.internet = p.datos;
       }},
      {"the Internet file is the error file", [&](Parametros& p) { p.internet = p.errores = in / "SALIDA.180"; }},
      {"the data file is a diskette file of the drive",
       [&](Parametros& p) {
         fs::rename(p.datos, in / "unidad/RTPA2005");
         p.datos = in / "unidad/RTPA2005";
       }},
  };
  for (const Caso& c : casos) {
    for (const char* dir : {"unidad", "print"}) {
      fs::remove_all(in / dir);
      fs::create_directories(in / dir);
    }
    fs::remove(in / "ENLACE.TXT");
    fs::remove(in / "cajas.txt");
    Parametros p = Papel(in);
    p.marcas = in / "MARCAS.TXT";
    EscribirLineas(p.marcas, {"B99999999"});
    EscribirLineas(p.datos, Ejemplo(1, 2).Lineas());
    c.cambio(p);
    EscribirIni(in / "PAR.INI", p);
    const std::string antesDatos = Leer(p.datos), antesIni = Leer(in / "PAR.INI"), antesMarcas = Leer(p.marcas);
    EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 2) << c.que;
    EXPECT_EQ(Leer(p.datos), antesDatos) << c.que;
    EXPECT_EQ(Leer(in / "PAR.INI"), antesIni) << c.que;
    EXPECT_EQ(Leer(p.marcas), antesMarcas) << c.que;
    EXPECT_NE(Cajas(in).find("[Fichero INI]"), std::string::npos) << c.que << Cajas(in);
    EXPECT_TRUE(Impresos(in).empty()) << c.que;
    std::vector<std::string> enUnidad;
    for (const auto& f : fs::directory_iterator(in / "unidad")) enUnidad.push_back(f.path().filename().string());
    EXPECT_TRUE(enUnidad.empty() || p.datos == in / "unidad/RTPA2005") << c.que;
    EXPECT_FALSE(fs::exists(in.modimp + "/QRMDAT.TXT")) << c.que;
    fs::remove(in / "SALIDA.180");
    if (p.datos != in / "DATOS.TXT") fs::remove(p.datos);
    p.datos = in / "DATOS.TXT";
  }
}

// A run killed midway leaves its working files only in its own private folder, and the next run
// removes that folder; nothing is left beside the Internet file.
TEST(Ejecucion, AKilledRunLeavesNothingAnotherRunDoesNotRemove) {
  Instalacion in;
  fs::create_directories(in / "envio");
  Parametros p;
  p.datos = in / "DATOS.TXT";
  p.errores = in / "ERRORES.TXT";
  p.internet = in / "envio/ENVIO.180";
  EscribirLineas(p.datos, Ejemplo(1, 20000).Lineas());
  EscribirIni(in / "PAR.INI", p);
  // Killed once it has working files of its own.
  ASSERT_TRUE(MatarCuando(in, in / "PAR.INI", [&](const std::string&) {
    for (const auto& e : fs::recursive_directory_iterator(in / "tmp", fs::directory_options::skip_permission_denied))
      if (e.path().filename().string().rfind("QR", 0) == 0) return true;
    return false;
  }));
  std::vector<std::string> arriba;
  for (const auto& e : fs::directory_iterator(in / "tmp")) arriba.push_back(e.path().filename().string());
  ASSERT_EQ(arriba.size(), 1u) << arriba[0] << " " << arriba.back();
  EXPECT_EQ(arriba[0].rfind("relva-mirkan-", 0), 0u) << arriba[0];
  EXPECT_EQ(fs::status(in / ("tmp/" + arriba[0])).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(in / "envio"));

  // The next run removes the dead run's folder, and its own.
  EscribirLineas(p.datos, Ejemplo(1, 2).Lineas());
  EXPECT_EQ(Ejecutar(in, in / "PAR.INI"), 0) << Cajas(in);
  EXPECT_TRUE(fs::is_empty(in / "tmp"));
  std::vector<std::string> envio;
  for (const auto& e : fs::directory_iterator(in / "envio")) envio.push_back(e.path().filename().string());
  EXPECT_EQ(envio, std::vector<std::string>{"ENVIO.180"});
}

// An Internet run killed while its summary sheet prints, its Internet file made but not yet
// named: the earlier file of that name stays byte for byte and nothing is left beside it; the
// next run puts its own in place.
TEST(Ejecucion, AnInternetRunKilledWhileItsSheetPrintsLeavesTheEarlierFile) {
  Instalacion in;
  fs::create_directories(in / "envio");
  const std::string anterior = "PK de una presentación anterior";
  Escribir(in / "envio/ENVIO.180", anterior);
  Parametros p;
  p.datos = in / "DATOS.TXT";
  p.errores = in / "ERRORES.TXT";
  p.internet = in / "envio/ENVIO.180";
  EscribirLineas(p.datos, Ejemplo(1, 20000).Lineas());
  EscribirIni(in / "PAR.INI", p);
  // Killed once it has the sheet's document open in the print folder.
  const std::string impresos = (in / "print") + "/";
  ASSERT_TRUE(MatarCuando(in, in / "PAR.INI", [&](const std::string& pid) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/" + pid + "/fd", ec)) {
      std::error_code ec2;
      if (fs::read_symlink(e.path(), ec2).string().rfind(impresos, 0) == 0) return true;
    }
    return false;
  })) << "the run never printed";
  auto nombres = [&] {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(in / "envio")) v.push_back(e.path().filename().string());
    return v;
  };
  EXPECT_EQ(nombres(), std::vector<std::string>{"ENVIO.180"});
  EXPECT_TRUE(Leer(p.internet) == anterior) << "the Internet file is not the earlier one";

  EscribirLineas(p.datos, Ejemplo(1, 2).Lineas());
  ASSERT_EQ(Ejecutar(in, in / "PAR.INI"), 0) << Cajas(in);
  EXPECT_EQ(nombres(), std::vector<std::string>{"ENVIO.180"});
  std::string salida;
  EXPECT_EQ(Shell("unzip -tq " + Comillas(p.internet), &salida), 0) << salida;
}
