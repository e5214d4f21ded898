// The shipped XML layout with the shipped data dictionary: the blocks of an Internet run built as
// the print module builds them (the presenter's by alternative counter, each return's by counter)
// find every element of the layout, without a clash of counters, in a document xmllint reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "diccionario_prueba.h"
#include "kestro_xml/cls_gestor_xml.h"
#include "relva/forms/msgbox.h"

namespace fs = std::filesystem;
using relva::forms::ScriptedResponder;

namespace {

// Flattens the recorded message boxes into one line each, as "[title] prompt", so a failed
// assertion shows what the code under test reported.
std::string Cajas(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "] " + c.prompt + "\n";
  return s;
}

// Runs a shell command line and returns its standard output; callers that want diagnostics add
// 2>&1 themselves. The exit code goes to estado only if the pipe opened, and is -1 when the
// command did not exit normally.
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

class FormatoInstalado : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken once, before TMPDIR is redirected below, so the test's folder is created under the
    // original temporary directory and not inside itself.
    static const fs::path base = fs::temp_directory_path();
    raiz_ = base / ("xmlreal_" + std::to_string(::getpid()));
    fs::remove_all(raiz_);
    for (const char* d : {"tmp", "win", "estado"}) fs::create_directories(raiz_ / d);
    setenv("TMPDIR", (raiz_ / "tmp").c_str(), 1);
    setenv("WINDIR", (raiz_ / "win").c_str(), 1);
    setenv("XDG_STATE_HOME", (raiz_ / "estado").c_str(), 1);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can read it.
    std::ofstream((raiz_ / "win" / "QRM.INI").string(), std::ios::binary)
        << "[Claves]\r\nClaveMarca=ClaveDePruebaXML-22car\r\n";
    ScriptedResponder cajas;
    auto almacen = prueba_dic::Almacen();
    ASSERT_TRUE(dic_.booCargarGestorObjetos(almacen)) << Cajas(cajas);
  }
  void TearDown() override {
    fs::remove_all(raiz_);
    setenv("TMPDIR", tmp_.c_str(), 1);
  }

  // A record of the object with every property set, as a run in that language would have it.
  kelt_objects::ValoresObjeto Registro(const std::string& objeto, const std::string& idioma, int semilla) {
    // Properties with counter 0 are skipped. The seed advances only for a property that is set, so
    // each one set in a record gets its own seed.
    kelt_objects::ValoresObjeto r;
    EXPECT_TRUE(dic_.booCrearObjeto(objeto, r));
    for (const auto& p : prueba_dic::Propiedades())
      if (p.objeto == objeto && p.contador != 0)  // what the print module fills
        dic_.AsignarValor(objeto, p.campo, prueba_dic::Valor(p, prueba_dic::TextosDe(idioma), semilla++), r);
    return r;
  }

  // The expression goes to the shell in double quotes, which leaves single quotes free for XPath
  // literals. One trailing newline, added by xmllint, is dropped. Errors are discarded, so a
  // failed query yields an empty string.
  std::string XPath(const std::string& doc, const std::string& expr) {
    std::string r = Ejecutar("xmllint --xpath \"" + expr + "\" '" + doc + "' 2>/dev/null");
    if (!r.empty() && r.back() == '\n') r.pop_back();
    return r;
  }

  kelt_objects::clsgestorObjetos dic_;
  fs::path raiz_;
  // Initialised when the fixture is constructed, before SetUp changes TMPDIR, so TearDown can put
  // the earlier value back.
  const std::string tmp_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
};

}  // namespace

TEST_F(FormatoInstalado, PresenterAndReturnBlocksFindEveryElementOfTheLayout) {
  for (const std::string idioma : {"C", "E"}) {
    ScriptedResponder cajas;
    kestro_xml::clsGestor_XML g;
    // Both limits are set above the manager's defaults of 100 blocks and 10,000 bytes; this run
    // adds three blocks.
    g.lngMaxDeclaraciones = 101;
    g.lngMaxTamaño = 5000000;
    ASSERT_TRUE(g.booCargarFormato(prueba_dic::Prn("F_XML.TXT"))) << Cajas(cajas);
    for (const char* s : {"R0", "RC", "RI", "RP"}) ASSERT_NE(g.Seccion(s), nullptr) << s;

    const auto presentador = Registro("PRESENTADOR", idioma, 1);
    const auto dec180 = Registro("DEC_180", idioma, 40);
    const auto internet = Registro("INTERNET", idioma, 60);
    // The presenter's block.
    kestro_xml::MAC bloque;
    // The flag set to true selects the alternative counters. INTERNET goes in both ways, so its
    // two sets of keys share this block and must not collide.
    dic_.booObtenerMAC_IMP(presentador, "PRESENTADOR", bloque, true, "C");
    dic_.booObtenerMAC_IMP(dec180, "DEC_180", bloque, false, "C");
    dic_.booObtenerMAC_IMP(internet, "INTERNET", bloque, false, "C");
    dic_.booObtenerMAC_IMP(internet, "INTERNET", bloque, true, "C");
    kestro_xml::colRegistros registros;
    registros.Add("0180" + std::string(246, ' '));
    g.AddDeclaracion(bloque, registros);
    // Two returns' blocks.
    std::string nifDeclarante, importe01;
    for (int i = 0; i < 2; ++i) {
      const auto declarante = Registro("DECLARANTE", idioma, 100 + i);
      // Overwritten on each pass: after the loop it holds the second return's number, which is
      // compared with DECLAR 3.
      dic_.RecuperarValor("DECLARANTE", "NIF_DECL_1", nifDeclarante, declarante);
      kestro_xml::MAC b;
      dic_.booObtenerMAC_IMP(presentador, "PRESENTADOR", b, false, "C");
      dic_.booObtenerMAC_IMP(declarante, "DECLARANTE", b, false, "C");
      dic_.booObtenerMAC_IMP(dec180, "DEC_180", b, false, "C");
      dic_.booObtenerMAC_IMP(internet, "INTERNET", b, false, "C");
      // Kept from the first return only, which becomes DECLAR 2; keys are "K_" plus the counter,
      // here 157. It is copied because b ends with the iteration.
      if (i == 0) importe01 = *b.Item("K_157");
      kestro_xml::colRegistros r;
      // Reserved XML characters and letters beyond ASCII, so the records must be escaped and
      // encoded to read back unchanged.
      r.Add("1180 PEÑA & HIJOS 'EL CAÑO'");
      r.Add("2180 ZUBIZARRETA <ÜRKIOLA>");
      g.AddDeclaracion(b, r);
    }
    kestro_xml::MAC cabecera;
    cabecera.Add("180", "K_22");
    cabecera.Add("2005", "K_23");
    const std::string archivo = (raiz_ / "ENVIO.180").string();
    ASSERT_TRUE(g.booGenerarFichero(archivo, cabecera)) << Cajas(cajas);
    // No counter met another, and no element went without its value.
    EXPECT_TRUE(cajas.calls().empty()) << idioma << ":\n" << Cajas(cajas);

    const std::string doc = (raiz_ / "doc.xml").string();
    std::ofstream(doc, std::ios::binary) << Ejecutar("unzip -p '" + archivo + "'");
    // Starting at -1 makes the check below fail if the command could not be started at all.
    int estado = -1;
    const std::string err = Ejecutar("xmllint --noout '" + doc + "' 2>&1", &estado);
    ASSERT_EQ(estado, 0) << err;
    std::string nifPresentador;
    dic_.RecuperarValor("PRESENTADOR", "NIF_PRES", nifPresentador, presentador);
    // Blocks are numbered from 1 in the order added: the presenter is 1 and the returns are 2 and
    // 3.
    EXPECT_EQ(XPath(doc, "string(/ENVIO/RD/DECLAR[@NAME='1']/RI/NIF)"), nifPresentador);
    EXPECT_EQ(XPath(doc, "string(/ENVIO/RD/DECLAR[@NAME='3']/RI/NIF)"), nifDeclarante);
    EXPECT_EQ(XPath(doc, "count(/ENVIO/RD/DECLAR)"), "3");
    // Equal counts show that an element without a value is still written, as an empty CMP, and not
    // left out.
    EXPECT_EQ(XPath(doc, "count(/ENVIO/RD/DECLAR[@NAME='1']/RP/CMP)"), XPath(doc, "count(/ENVIO/RD/DECLAR[@NAME='2']/RP/CMP)"));
    // The presenter's block leaves the declarations' amounts empty; a return's carries them.
    EXPECT_EQ(XPath(doc, "string(/ENVIO/RD/DECLAR[@NAME='1']/RP/CMP[@ID='IMPORTE_01'])"), "");
    EXPECT_EQ(XPath(doc, "string(/ENVIO/RD/DECLAR[@NAME='2']/RP/CMP[@ID='IMPORTE_01'])"), importe01);
    // Also rules out the comparison above passing on two empty strings.
    EXPECT_EQ(importe01.size(), 20u);
    EXPECT_EQ(XPath(doc, "string(/ENVIO/DATOS/REG[@NAME='2']/SUBREG[@ORDEN='1'])"), "1180 PEÑA & HIJOS 'EL CAÑO'");
    EXPECT_EQ(XPath(doc, "string(/ENVIO/RC/MODELO)"), "180");
    // An MD5 digest of 16 bytes written as two hexadecimal digits each gives 32 characters.
    EXPECT_EQ(XPath(doc, "string-length(/ENVIO/RC/HASH)"), "32");
  }
}
