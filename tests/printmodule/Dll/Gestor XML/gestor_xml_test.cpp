// The Internet submission file, read back with independent tools: unzip for the archive, xmllint
// for the document (well-formed, and its values as a parser reads them), md5sum and OpenSSL's
// MD5 core for the HASH.
// OpenSSL keeps its low-level MD5 calls, the only ones that expose the chaining values, as
// deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "kestro_xml/cls_gestor_xml.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <openssl/md5.h>

#include "relva/forms/msgbox.h"
#include "relva/system/textfile.h"

namespace fs = std::filesystem;
using kestro_xml::clsGestor_XML;
using kestro_xml::colRegistros;
using kestro_xml::MAC;
using relva::forms::ScriptedResponder;

namespace {

const std::string kClave = "ClaveDePruebaXML-22car";  // 22 characters

std::string Cajas(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "] " + c.prompt + "\n";
  return s;
}

std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Escribir(const std::string& ruta, const std::string& bytes) { std::ofstream(ruta, std::ios::binary) << bytes; }

std::string Cp1252(const std::string& utf8) { return relva::sys::Encode(utf8, relva::sys::CodePage::Windows1252).text; }

// Runs a command line of the test's own (paths it made); its standard output.
std::string Ejecutar(const std::string& orden, int* estado = nullptr) {
  std::string out;
  if (FILE* p = ::popen(orden.c_str(), "r")) {
    char b[4096];
    for (std::size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) out.append(b, n);
    const int rc = ::pclose(p);
    if (estado) *estado = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  return out;
}

std::string Comillas(const std::string& s) { return "'" + s + "'"; }

MAC Datos(std::initializer_list<std::pair<int, std::string>> v) {
  MAC m;
  for (const auto& [k, t] : v) m.Add(t, "K_" + std::to_string(k));
  return m;
}
colRegistros Registros(std::initializer_list<std::string> v) {
  colRegistros c;
  for (const auto& r : v) c.Add(r);
  return c;
}

// A folder of its own as temporary, Windows and state folder, with the mark key installed.
class Xml : public ::testing::Test {
 protected:
  void SetUp() override {
    static const fs::path base = fs::temp_directory_path();
    raiz_ = base / ("xml_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    for (const char* d : {"tmp", "win", "estado", "salida"}) fs::create_directories(raiz_ / d);
    setenv("TMPDIR", (raiz_ / "tmp").c_str(), 1);
    setenv("WINDIR", (raiz_ / "win").c_str(), 1);
    setenv("XDG_STATE_HOME", (raiz_ / "estado").c_str(), 1);
    Escribir((raiz_ / "win" / "QRM.INI").string(), "[Claves]\r\nClaveMarca=" + kClave + "\r\nClaveVisor=x\r\n");
  }
  void TearDown() override {
    fs::remove_all(raiz_);
    setenv("TMPDIR", tmp_.c_str(), 1);
  }
  std::string Ruta(const std::string& n) const { return (raiz_ / n).string(); }
  bool Cargar(clsGestor_XML& g, const std::string& lineas) {
    Escribir(Ruta("F_XML.TXT"), Cp1252(lineas));
    return g.booCargarFormato(Ruta("F_XML.TXT"));
  }
  std::vector<std::string> Temporales() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(raiz_ / "tmp")) v.push_back(e.path().filename().string());
    return v;
  }
  fs::path raiz_;
  const std::string tmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
};

// Sections of the kind the print module uses: a header R0, a control section RC, the plain
// identification RI and the attribute section RP.
const char* kFormato =
    "RC|MODELO||180|||S|S|||\r\n"
    "RC|HASH|||||||\r\n"
    "R0|MODELO|22||DECLARANTE|MODELO_1|S|S|N|3\r\n"
    "R0|EJERCICIO|23\r\n"
    "RI|NIF|130\r\n"
    "RI|NOMBRE|131\r\n"
    "RI|VACIO|0|V\r\n"
    "RP|DOMICILIO|312||||S|N\r\n"
    "RP|IMPORTE|157||||S|S\r\n"
    "RP|NOTA|0|fija||||S\r\n";

// The hostile texts of names and addresses.
const std::string kNombre = "PEÑA & MÜLLER <S.L.> \"LA 'UNIÓN'\"";
const std::string kDomicilio = "CL O'DONNELL & Cª > 5";

// The HASH by the digest's finishing rules, over an MD5 core of its own (OpenSSL's): the key's
// 64-byte block (blanks after the key), then the body of L bytes. Every whole block is hashed,
// except a last full one when L is a non-zero multiple of 64, which is counted but not hashed;
// the bit count is that of all 64 + L bytes. The last block, of r = L mod 64 bytes, finishes as
// RFC 1321 pads it for r 0 to 55; for r = 56 the count follows its bytes with no 0x80; for r 57
// to 63 the count takes the place of its bytes beyond the 56th.
std::string HashPorLasReglas(const std::string& clave, const std::string& cuerpo) {
  const std::string mensaje = clave + std::string(64 - clave.size(), ' ') + cuerpo;
  const std::size_t n = mensaje.size(), r = n % 64;
  const std::size_t enteros = r == 0 && !cuerpo.empty() ? n - 64 : n - r;
  std::string fin = r == 0 ? std::string() : mensaje.substr(n - r);
  if (r <= 55) {
    fin += '\x80';
    fin.resize(56, '\0');
  } else {
    fin.resize(56);
  }
  const std::uint64_t bits = static_cast<std::uint64_t>(n) * 8;
  for (int i = 0; i < 8; ++i) fin += static_cast<char>((bits >> (8 * i)) & 0xFF);
  MD5_CTX c;
  MD5_Init(&c);
  MD5_Update(&c, mensaje.data(), enteros);
  MD5_Update(&c, fin.data(), fin.size());  // one whole block: hashed at once
  std::string hex;
  char b[3];
  for (MD5_LONG w : {c.A, c.B, c.C, c.D})
    for (int i = 0; i < 4; ++i) {
      std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>((w >> (8 * i)) & 0xFF));
      hex += b;
    }
  return hex;
}

}  // namespace

TEST_F(Xml, LayoutLinesBecomeSectionsOfElements) {
  ScriptedResponder cajas;
  clsGestor_XML g;
  ASSERT_TRUE(Cargar(g,
                     "A|UNO|7\r\n"
                     "A| DOS | 0012 |  fijo  |OBJ|PROP| s | S |FTO|40|mas|campos\r\n"
                     "A|TR\tES|x|v||| SI |n\r\n"
                     "rp|CUATRO\r\n"
                     "RP|CINCO|1.234\r\n"))
      << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(g.lngNumSecciones(), 3u);
  const auto* a = g.Seccion("A");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->size(), 3u);
  EXPECT_EQ((*a)[0].strNombre, "UNO");
  EXPECT_EQ((*a)[0].lngContador, 7);
  EXPECT_FALSE((*a)[0].booTratable);
  EXPECT_EQ((*a)[0].lngLongitud, 0);
  EXPECT_EQ((*a)[1].strNombre, "DOS");
  EXPECT_EQ((*a)[1].lngContador, 12);
  EXPECT_EQ((*a)[1].strVDefecto, "fijo");
  EXPECT_EQ((*a)[1].strObjeto, "OBJ");
  EXPECT_EQ((*a)[1].strPropiedad, "PROP");
  EXPECT_TRUE((*a)[1].booTratable);    // field 7
  EXPECT_TRUE((*a)[1].booImprimible);  // field 8
  EXPECT_EQ((*a)[1].strFTO_XML, "FTO");
  EXPECT_EQ((*a)[1].lngLongitud, 40);
  EXPECT_EQ((*a)[2].strNombre, "TRES");  // the tab goes, the two sides join
  EXPECT_EQ((*a)[2].lngContador, 0);
  EXPECT_EQ((*a)[2].strVDefecto, "v");
  EXPECT_FALSE((*a)[2].booTratable);  // "SI" is not "S"
  // Keys that differ in case are two sections.
  ASSERT_NE(g.Seccion("rp"), nullptr);
  ASSERT_NE(g.Seccion("RP"), nullptr);
  EXPECT_EQ(g.Seccion("RP")->at(0).lngContador, 1234);
  EXPECT_EQ(g.Seccion("rP"), nullptr);
}

TEST_F(Xml, ASectionThatComesBackFailsTheLoad) {
  for (const char* lineas : {"A|X\r\nB|Y\r\nA|Z\r\n", "A|X\r\n\r\nA|Z\r\n"}) {
    ScriptedResponder cajas;
    clsGestor_XML g;
    EXPECT_FALSE(Cargar(g, lineas)) << lineas;
    ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
    EXPECT_EQ(cajas.calls()[0].title, "Cargar formatos");
  }
  ScriptedResponder cajas;
  clsGestor_XML g;
  EXPECT_FALSE(g.booCargarFormato(Ruta("no-hay.txt")));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Cargar formatos");
}

TEST(LineaXml, ElementLinesInBothFormsWithEveryReservedCharacterEscaped) {
  const bool si = true, no = false;
  struct Caso {
    const char* nombre;
    std::string valor;
    const bool* imp;
    const bool* prc;
    const char* esperado;
  } casos[] = {
      {"NOMBRE", "", nullptr, nullptr, "<NOMBRE />"},
      {"NOMBRE", "   ", nullptr, nullptr, "<NOMBRE />"},
      {"NOMBRE", "v", nullptr, nullptr, "<NOMBRE>v</NOMBRE>"},
      {"NOMBRE", " a b ", nullptr, nullptr, "<NOMBRE> a b </NOMBRE>"},
      {"ID", "v", &si, &no, "<CMP ID='ID' IMP='S' PRC='N'>v</CMP>"},
      {"ID", "", &si, &no, "<CMP ID='ID' IMP='S' PRC='N' />"},
      {"ID", "x", &no, &si, "<CMP ID='ID' IMP='N' PRC='S'>x</CMP>"},
      {"N", "A&B<C>D\"E'F", nullptr, nullptr, "<N>A&amp;B&lt;C&gt;D&quot;E&apos;F</N>"},
      {"O'K", "1", &si, &si, "<CMP ID='O&apos;K' IMP='S' PRC='S'>1</CMP>"},
      {"N", "a\r\nb", nullptr, nullptr, "<N>a&#13;&#10;b</N>"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(clsGestor_XML::strFormarLineaXML(c.nombre, c.valor, c.imp, c.prc), c.esperado) << c.esperado;
}

TEST_F(Xml, TheArchiveHoldsOneWellFormedDocumentWhoseHashIsTheKeyedDigestOfItsBody) {
  ScriptedResponder cajas;
  // The padding of one record takes the body through every length modulo 64, so the HASH meets
  // each of the digest's finishing rules: those where it is RFC 1321's MD5 (checked by md5sum
  // too) and those where it is not (a full last block, and the remainders 56 to 63).
  std::set<std::size_t> restos;
  bool conMd5sum = false;
  for (int relleno = 0; relleno < 64; ++relleno) {
    const std::string archivo = Ruta("salida/ENVIO.180");
    std::string documento;
    {
      clsGestor_XML g;
      g.lngMaxTamaño = 5000000;
      ASSERT_TRUE(Cargar(g, kFormato)) << Cajas(cajas);
      g.AddDeclaracion(Datos({{130, "A0000001A"}, {131, kNombre}, {312, kDomicilio}, {157, "1.234,56"}}),
                       Registros({"0180PRESENTADOR" + std::string(relleno, ' ')}));
      g.AddDeclaracion(Datos({{130, "B0000002B"}, {131, "IBÁÑEZ"}, {312, ""}, {157, "-5,00"}}),
                       Registros({"1180 & <registro> 'uno'", "2180 perceptor ñ ü"}));
      g.AddDeclaracion(Datos({{130, "C0000003C"}, {131, "SIN REGISTROS"}, {312, "   "}, {157, ""}}), {});
      ASSERT_TRUE(g.booGenerarFichero(archivo, Datos({{22, "180"}, {23, "2005"}}))) << Cajas(cajas);
      EXPECT_EQ(g.strCodigoError, "");
      EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
      documento = Ejecutar("unzip -p " + Comillas(archivo));
      if (relleno == 0) {
        // One entry under a bare name, unencrypted.
        int estado = -1;
        Ejecutar("unzip -tq " + Comillas(archivo), &estado);
        EXPECT_EQ(estado, 0);
        const std::string entradas = Ejecutar("unzip -Z1 " + Comillas(archivo));
        EXPECT_EQ(std::count(entradas.begin(), entradas.end(), '\n'), 1) << entradas;
        EXPECT_EQ(entradas.find('/'), std::string::npos) << entradas;
        // The plain copy is the same document, readable by its owner only.
        const std::string copia = Ruta("estado/relva/QRMNET.TXT");
        EXPECT_EQ(g.strQRMNET, copia);
        EXPECT_EQ(Leer(copia), documento);
        struct stat st {};
        ASSERT_EQ(::stat(copia.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        // No work file is left but the manager's own list of declarations.
        EXPECT_EQ(Temporales().size(), 1u);
      }
    }
    EXPECT_TRUE(Temporales().empty());

    if (relleno == 0) {
      // xmllint reads it (the declaration names the code page of its bytes).
      Escribir(Ruta("doc.xml"), documento);
      int estado = -1;
      const std::string err = Ejecutar("xmllint --noout " + Comillas(Ruta("doc.xml")) + " 2>&1", &estado);
      ASSERT_EQ(estado, 0) << err;
      auto xpath = [&](const std::string& expr) {
        std::string r = Ejecutar("xmllint --xpath \"" + expr + "\" " + Comillas(Ruta("doc.xml")) + " 2>/dev/null");
        if (!r.empty() && r.back() == '\n') r.pop_back();
        return r;
      };
      EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RI/NOMBRE)"), kNombre);
      EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='1']/RP/CMP[@ID='DOMICILIO'])"), kDomicilio);
      EXPECT_EQ(xpath("string(/ENVIO/RD/DECLAR[@NAME='2']/RI/NOMBRE)"), "IBÁÑEZ");
      EXPECT_EQ(xpath("string(/ENVIO/DATOS/REG[@NAME='2']/SUBREG[@ORDEN='1'])"), "1180 & <registro> 'uno'");
      EXPECT_EQ(xpath("string(/ENVIO/DATOS/REG[@NAME='2']/SUBREG[@ORDEN='2'])"), "2180 perceptor ñ ü");
      EXPECT_EQ(xpath("count(/ENVIO/DATOS/REG[@NAME='3']/SUBREG)"), "0");
      EXPECT_EQ(xpath("string(/ENVIO/RD/@NUMERO)"), "3");
    }

    // Line by line, as the rules lay the document out.
    const std::string rc = "<RC>\r\n<MODELO>180</MODELO>\r\n<HASH>";
    const std::string cuerpoEsperado =
        "<R0>\r\n<MODELO>180</MODELO>\r\n<EJERCICIO>2005</EJERCICIO>\r\n</R0>\r\n"
        "<RD NUMERO='3'>\r\n"
        "<DECLAR NAME='1'>\r\n<RI>\r\n<NIF>A0000001A</NIF>\r\n<NOMBRE>" +
        Cp1252("PEÑA &amp; MÜLLER &lt;S.L.&gt; &quot;LA &apos;UNIÓN&apos;&quot;") +
        "</NOMBRE>\r\n<VACIO />\r\n</RI>\r\n<RP>\r\n"
        "<CMP ID='DOMICILIO' IMP='N' PRC='S'>" + Cp1252("CL O&apos;DONNELL &amp; Cª &gt; 5") + "</CMP>\r\n"
        "<CMP ID='IMPORTE' IMP='S' PRC='S'>1.234,56</CMP>\r\n"
        "<CMP ID='NOTA' IMP='S' PRC='N'>fija</CMP>\r\n</RP>\r\n</DECLAR>\r\n"
        "<DECLAR NAME='2'>\r\n<RI>\r\n<NIF>B0000002B</NIF>\r\n<NOMBRE>" + Cp1252("IBÁÑEZ") +
        "</NOMBRE>\r\n<VACIO />\r\n</RI>\r\n<RP>\r\n<CMP ID='DOMICILIO' IMP='N' PRC='S' />\r\n"
        "<CMP ID='IMPORTE' IMP='S' PRC='S'>-5,00</CMP>\r\n<CMP ID='NOTA' IMP='S' PRC='N'>fija</CMP>\r\n"
        "</RP>\r\n</DECLAR>\r\n"
        "<DECLAR NAME='3'>\r\n<RI>\r\n<NIF>C0000003C</NIF>\r\n<NOMBRE>SIN REGISTROS</NOMBRE>\r\n<VACIO />\r\n"
        "</RI>\r\n<RP>\r\n<CMP ID='DOMICILIO' IMP='N' PRC='S' />\r\n<CMP ID='IMPORTE' IMP='S' PRC='S' />\r\n"
        "<CMP ID='NOTA' IMP='S' PRC='N'>fija</CMP>\r\n</RP>\r\n</DECLAR>\r\n"
        "</RD>\r\n<DATOS>\r\n"
        "<REG NAME='1'>\r\n<SUBREG ORDEN='1'>0180PRESENTADOR" + std::string(relleno, ' ') +
        "</SUBREG>\r\n</REG>\r\n"
        "<REG NAME='2'>\r\n<SUBREG ORDEN='1'>1180 &amp; &lt;registro&gt; &apos;uno&apos;</SUBREG>\r\n"
        "<SUBREG ORDEN='2'>" + Cp1252("2180 perceptor ñ ü") + "</SUBREG>\r\n</REG>\r\n"
        "<REG NAME='3'>\r\n</REG>\r\n</DATOS>";
    const std::string cabecera = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<ENVIO>\r\n" + rc;
    ASSERT_EQ(documento.substr(0, cabecera.size()), cabecera);
    const std::size_t finHash = documento.find("</HASH>");
    ASSERT_NE(finHash, std::string::npos);
    const std::string hash = documento.substr(cabecera.size(), finHash - cabecera.size());
    EXPECT_EQ(documento.substr(finHash), "</HASH>\r\n</RC>\r\n" + cuerpoEsperado + "\r\n</ENVIO>\r\n");

    const std::size_t resto = cuerpoEsperado.size() % 64;
    restos.insert(resto);
    EXPECT_EQ(hash, HashPorLasReglas(kClave, cuerpoEsperado)) << "body of " << cuerpoEsperado.size() << " bytes";
    if (!conMd5sum && resto >= 1 && resto <= 55) {
      // Where the rules are RFC 1321's, md5sum of the key block and the body says the same.
      conMd5sum = true;
      Escribir(Ruta("con-clave.bin"), kClave + std::string(64 - kClave.size(), ' ') + cuerpoEsperado);
      std::string md5 = Ejecutar("md5sum " + Comillas(Ruta("con-clave.bin"))).substr(0, 32);
      for (char& c : md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(hash, md5);
    }
  }
  EXPECT_TRUE(conMd5sum);
  for (std::size_t r : {0, 55, 56, 57, 58, 59, 60, 61, 62, 63}) EXPECT_TRUE(restos.count(r)) << r;
}

// Every character a record cannot carry as it stands (the five that XML reserves, a tab, a
// letter beyond ASCII), alone or beside another, at every place in a record of 40 characters:
// the start, the end, either side of each 16 characters: xmllint reads each record back as it was.
TEST_F(Xml, EachCharacterARecordCannotCarryIsWrittenSoThatItReadsBackWhereverItStands) {
  ScriptedResponder cajas;
  const std::vector<std::string> raros = {"&", "<", ">", "\"", "'", "\t", "Ñ", "€", "&<", "Ñ'"};
  std::vector<std::string> registros;
  for (const std::string& r : raros)
    for (std::size_t at = 0; at <= 40; ++at) {
      std::string t;
      for (std::size_t i = 0; i < 40; ++i) t += static_cast<char>('A' + i % 26);
      registros.push_back(t.substr(0, at) + r + t.substr(at));
    }
  registros.push_back("&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ");
  colRegistros c;
  for (const std::string& r : registros) c.Add(r);
  {
    clsGestor_XML g;
    g.lngMaxTamaño = 5000000;
    g.booDesarrollo = true;
    ASSERT_TRUE(Cargar(g, kFormato));
    g.AddDeclaracion({}, std::move(c));
    ASSERT_TRUE(g.booGenerarFichero(Ruta("salida/r.180"), Datos({{22, "180"}, {23, "2005"}}))) << Cajas(cajas);
  }
  Escribir(Ruta("doc.xml"), Ejecutar("unzip -p " + Comillas(Ruta("salida/r.180"))));
  int estado = -1;
  const std::string err = Ejecutar("xmllint --noout " + Comillas(Ruta("doc.xml")) + " 2>&1", &estado);
  ASSERT_EQ(estado, 0) << err;
  // The text of the block: each record on a line of its own (the parser reads CR LF as LF).
  std::string esperado = "\n";
  for (const std::string& r : registros) esperado += r + "\n";
  std::string leido = Ejecutar("xmllint --xpath \"string(/ENVIO/DATOS/REG[@NAME='1'])\" " + Comillas(Ruta("doc.xml")));
  if (!leido.empty() && leido.back() == '\n') leido.pop_back();
  std::size_t k = 0;
  while (k < leido.size() && k < esperado.size() && leido[k] == esperado[k]) ++k;
  EXPECT_TRUE(leido == esperado) << "the records read back differ at " << k << ": read '"
                                 << leido.substr(k > 40 ? k - 40 : 0, 80) << "', written '"
                                 << esperado.substr(k > 40 ? k - 40 : 0, 80) << "'";
  EXPECT_EQ(Ejecutar("xmllint --xpath \"count(/ENVIO/DATOS/REG[@NAME='1']/SUBREG)\" " + Comillas(Ruta("doc.xml"))),
            std::to_string(registros.size()) + "\n");
  // And as the document writes every record: the five reserved characters always as references,
  // so that between its tags a record holds none of them as they stand.
  std::string datos = Leer(Ruta("doc.xml"));
  datos = datos.substr(datos.find("<DATOS>\r\n<REG NAME='1'>\r\n") + 23);
  datos = datos.substr(0, datos.find("</REG>"));
  std::size_t quitadas = 0;
  for (std::size_t a; (a = datos.find("<SUBREG ORDEN='")) != std::string::npos; ++quitadas)
    datos.erase(a, datos.find("'>", a) + 2 - a);
  for (std::size_t a; (a = datos.find("</SUBREG>\r\n")) != std::string::npos;) datos.erase(a, 11);
  EXPECT_EQ(quitadas, registros.size());
  for (char c : {'<', '>', '"', '\'', '\t'}) EXPECT_EQ(datos.find(c), std::string::npos) << c;
  for (std::size_t a = datos.find('&'); a != std::string::npos; a = datos.find('&', a + 1)) {
    const std::string resto = datos.substr(a, 6);
    EXPECT_TRUE(resto.rfind("&amp;", 0) == 0 || resto.rfind("&lt;", 0) == 0 || resto.rfind("&gt;", 0) == 0 ||
                resto.rfind("&quot;", 0) == 0 || resto.rfind("&apos;", 0) == 0 || resto.rfind("&#9;", 0) == 0)
        << resto;
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Xml, BlocksNumberedFromZeroWithThePresenterFlagAndAnEmptyFile) {
  ScriptedResponder cajas;
  {
    clsGestor_XML g;
    g.lngMaxTamaño = 5000000;
    g.booDesarrollo = true;  // the data below lack most elements: written empty, silently
    ASSERT_TRUE(Cargar(g, kFormato));
    g.AddDeclaracion({}, Registros({"P"}), true);
    g.AddDeclaracion({}, Registros({"D"}), true);
    ASSERT_TRUE(g.booGenerarFichero(Ruta("salida/a.180"), {}, true)) << Cajas(cajas);
    const std::string d = Ejecutar("unzip -p " + Comillas(Ruta("salida/a.180")));
    EXPECT_NE(d.find("<RD NUMERO='1'>\r\n<DECLAR NAME='0'>"), std::string::npos);
    EXPECT_NE(d.find("<DECLAR NAME='1'>"), std::string::npos);
    EXPECT_NE(d.find("<REG NAME='0'>\r\n<SUBREG ORDEN='1'>P</SUBREG>\r\n</REG>\r\n<REG NAME='1'>"),
              std::string::npos);
    EXPECT_NE(d.find("<R0>\r\n<MODELO />\r\n<EJERCICIO />\r\n</R0>"), std::string::npos);
  }
  {
    // Another section as the declaration's second block: a key that begins with RP is tagged RP.
    clsGestor_XML g;
    g.lngMaxTamaño = 5000000;
    g.strNomRegistroP = "RPX";
    ASSERT_TRUE(Cargar(g, std::string(kFormato) + "RPX|OTRO|1|||||S\r\n"));
    g.AddDeclaracion(Datos({{1, "v"}, {130, "A"}, {131, "N"}}), Registros({"R"}));
    ASSERT_TRUE(g.booGenerarFichero(Ruta("salida/c.180"), Datos({{22, "180"}, {23, "2005"}}))) << Cajas(cajas);
    const std::string d = Ejecutar("unzip -p " + Comillas(Ruta("salida/c.180")));
    EXPECT_NE(d.find("</RI>\r\n<RP>\r\n<CMP ID='OTRO' IMP='S' PRC='N'>v</CMP>\r\n</RP>\r\n</DECLAR>"),
              std::string::npos)
        << d;
  }
  {
    clsGestor_XML g;
    g.lngMaxTamaño = 5000000;
    ASSERT_TRUE(Cargar(g, kFormato));
    ASSERT_TRUE(g.booGenerarFichero(Ruta("salida/b.180"), Datos({{22, "180"}, {23, "2005"}}))) << Cajas(cajas);
    const std::string d = Ejecutar("unzip -p " + Comillas(Ruta("salida/b.180")));
    EXPECT_NE(d.find("</R0>\r\n<RD NUMERO='0'>\r\n</RD>\r\n<DATOS>\r\n</DATOS>\r\n</ENVIO>\r\n"), std::string::npos)
        << d;
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Xml, TheLimitsOfBlocksAndSizeAreCheckedWithTheirCodes) {
  ScriptedResponder cajas;
  auto generar = [&](int bloques, std::int32_t maxBloques, std::int32_t maxTamano, const std::string& archivo,
                     std::string& codigo) {
    clsGestor_XML g;
    g.lngMaxDeclaraciones = maxBloques;
    g.lngMaxTamaño = maxTamano;
    EXPECT_TRUE(Cargar(g, kFormato));
    for (int i = 0; i < bloques; ++i)
      g.AddDeclaracion(Datos({{130, "X"}, {131, "N"}, {312, "D"}, {157, "1,00"}}),
                       Registros({std::string(200, 'R')}));
    const bool ok = g.booGenerarFichero(archivo, Datos({{22, "180"}, {23, "2005"}}));
    codigo = g.strCodigoError;
    return ok;
  };
  std::string codigo;
  const std::string archivo = Ruta("salida/limite.180");
  const std::string copia = Ruta("estado/relva/QRMNET.TXT");
  // 101 blocks are accepted, 102 refused before anything is written.
  EXPECT_TRUE(generar(101, 101, 5000000, archivo, codigo));
  std::error_code ec;
  const auto tamano = static_cast<std::int32_t>(fs::file_size(archivo, ec));
  fs::remove(archivo);
  fs::remove(copia);
  EXPECT_FALSE(generar(102, 101, 5000000, archivo, codigo));
  EXPECT_EQ(codigo, "E1");
  EXPECT_FALSE(fs::exists(archivo));
  EXPECT_FALSE(fs::exists(copia));
  // An archive of exactly the largest size is kept; one byte more is refused and deleted, and
  // the plain copy, written before, stays.
  EXPECT_TRUE(generar(101, 101, tamano, archivo, codigo));
  EXPECT_EQ(static_cast<std::int32_t>(fs::file_size(archivo, ec)), tamano);
  EXPECT_FALSE(generar(101, 101, tamano - 1, archivo, codigo));
  EXPECT_EQ(codigo, "E2");
  EXPECT_FALSE(fs::exists(archivo));
  EXPECT_TRUE(fs::exists(copia));
  // The default limit, 10,000 bytes, is far below that.
  {
    clsGestor_XML g;
    EXPECT_EQ(g.lngMaxDeclaraciones, 100);
    EXPECT_EQ(g.lngMaxTamaño, 10000);
    EXPECT_EQ(g.strNomRegistroP, "RP");
  }
  EXPECT_TRUE(Temporales().empty());
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Xml, WhatWouldMakeAnIncompleteDocumentFailsTheGenerationAndLeavesNoFile) {
  struct Caso {
    const char* que;
    const char* formato;
    MAC datos;
    const char* titulo;
  } casos[] = {
      {"a section missing from the layout", "R0|A|1\r\nRC|HASH\r\nRI|B|2\r\n", Datos({{1, "x"}, {2, "y"}}),
       "Generar sección"},
      {"a control character in a value", kFormato, Datos({{130, "A\x01"}, {131, "N"}, {312, "D"}, {157, ""}}),
       "Formar linea XML"},
      {"a character Windows-1252 has not", kFormato, Datos({{130, "A"}, {131, "Ω"}, {312, "D"}, {157, ""}}),
       "Escribir linea"},
  };
  for (Caso& c : casos) {
    ScriptedResponder cajas;
    const std::string archivo = Ruta("salida/mal.180");
    {
      clsGestor_XML g;
      g.lngMaxTamaño = 5000000;
      ASSERT_TRUE(Cargar(g, c.formato)) << c.que;
      g.AddDeclaracion(c.datos, Registros({"R"}));
      EXPECT_FALSE(g.booGenerarFichero(archivo, Datos({{22, "180"}, {23, "2005"}, {1, "x"}}))) << c.que;
      EXPECT_EQ(g.strCodigoError, "") << c.que;
    }
    ASSERT_FALSE(cajas.calls().empty()) << c.que;
    EXPECT_EQ(cajas.calls()[0].title, c.titulo) << c.que << "\n" << Cajas(cajas);
    EXPECT_FALSE(fs::exists(archivo)) << c.que;
    EXPECT_FALSE(fs::exists(Ruta("estado/relva/QRMNET.TXT"))) << c.que;
    EXPECT_TRUE(Temporales().empty()) << c.que;
  }
}

TEST_F(Xml, AnElementWithoutItsValueIsToldAndWrittenEmpty) {
  ScriptedResponder cajas;
  clsGestor_XML g;
  g.lngMaxTamaño = 5000000;
  ASSERT_TRUE(Cargar(g, kFormato));
  g.AddDeclaracion(Datos({{130, "A"}, {131, "N"}, {157, "1,00"}}), Registros({"R"}));
  ASSERT_TRUE(g.booGenerarFichero(Ruta("salida/f.180"), Datos({{22, "180"}, {23, "2005"}})));
  ASSERT_EQ(cajas.calls().size(), 1u) << Cajas(cajas);
  EXPECT_EQ(cajas.calls()[0].prompt, "Elemento no tratado:DOMICILIO");
  EXPECT_EQ(cajas.calls()[0].title, "Generar Sección");
  const std::string d = Ejecutar("unzip -p " + Comillas(Ruta("salida/f.180")));
  EXPECT_NE(d.find("<CMP ID='DOMICILIO' IMP='N' PRC='S' />"), std::string::npos);
}
