// The printout of a submission file: the cells of each display type, the header and record lines
// built from the installed record formats, and the order of header blocks and records.
#include <gtest/gtest.h>

#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/impresion.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "visor_prueba.h"

using namespace kelt_viewer;
using namespace prueba_visor;
using relva::forms::ScriptedResponder;

TEST(Impresion, CellsOfEachDisplayType) {
  struct {
    const char* atributos;
    int largo;
    const char* valor;
    const char* celda;
  } casos[] = {
      {"IMPORTE", 6, "012345", "   123,45"},           // 6 + 2 + 1 = 9 characters
      {"IMPORTE", 13, "0000123456789", "      1.234.567,89"},     // 13 + 4 + 1 = 18
      {"IMPORTE", 15, "+00000000012345", "               123,45"},  // 15 + 5 + 1 = 21
      {"IMPORTE", 15, "-00000000012345", "              -123,45"},
      {"IMPORTE", 4, "0000", "      "},              // a zero amount shows nothing
      {"IMPORTE", 1, "9", "**"},                     // "0,09" has no room in 2: never cut
      {"VDEF=0, IMPORTE", 6, "012345", "   123,45"},  // the first piece naming a type decides
      {"NUMERO", 3, "000", "   "},
      {"NUMERO_CERO", 3, "000", "  0"},
      {"NUMERO", 9, "000000042", "       42"},
      {"CODIGO_DER", 5, "  123", "00123"},
      {"CODIGO_IZQ", 5, "123", "12300"},
      {"CODIGO_DER", 2, "1", "01"},
      {"CODIGO_DER", 2, "123", "23"},
      {"OCULTO", 9, "SECRETO", ""},
      {"FILLER", 17, "      ", ""},
      {"IMPORTACION_OCULTO", 5, " AB ", "AB   "},      // no display type: text, trimmed
      {"", 4, "ABCDEFG", "ABCD"},
      {"IMPORTACION_OCULTO, CODIGO_DER", 2, "7", "07"},
  };
  for (const auto& c : casos) EXPECT_EQ(strCeldaRegistro(c.atributos, c.largo, c.valor), c.celda) << c.atributos << " " << c.valor;
  EXPECT_EQ(lngLongitudCampo("IMPORTE", 10), 14);
  EXPECT_EQ(lngLongitudCampo("VDEF=0,IMPORTE", 13), 18);
  EXPECT_EQ(lngLongitudCampo("NUMERO", 10), 10);
}

TEST(Impresion, HeaderCellsFollowTheirColumns) {
  EXPECT_EQ(strFormateoValor("IMPORTE", 6, " Base "), "     Base");
  EXPECT_EQ(strFormateoValor("NUMERO", 6, "Base de retenciones"), "Base d");
  EXPECT_EQ(strFormateoValor("", 6, "NIF"), "NIF   ");
  EXPECT_EQ(strFormateoValor("IMPORTACION_OCULTO,OCULTO", 6, "NIF"), "");
  EXPECT_EQ(strFormateoValor("filler", 6, "Blancos"), "");
}

namespace {

// The installed formats' fields with their viewer attributes (12th column), read by the test.
struct CampoVisor {
  std::string nombre, atributos, descripcion;
  int largo;
};
std::map<std::string, std::vector<CampoVisor>> CamposVisor() {
  std::map<std::string, std::vector<CampoVisor>> out;
  for (const std::string& bytes : prueba_mirkan::LineasCrLf(Instalado("MODIMP/_PRN/F_ENT.TXT"))) {
    std::string l = prueba_mirkan::Utf8(bytes);
    if (relva::sys::Trim(l).empty() || l[0] == '|') continue;
    std::vector<std::string> f = prueba_mirkan::Columnas(l);
    out[f[0]].push_back({f[2], f.size() > 11 ? relva::sys::UCase(f[11]) : "", f[7], std::stoi(f[4])});
  }
  return out;
}

class Lineas : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    visor = Visor(dir / "VISOR.INI");
  }
  std::vector<LineaImpresa> Imprimir(const std::vector<std::string>& registros) {
    prueba_mirkan::EscribirLineas(dir / "RTPA2005", registros);
    std::vector<LineaImpresa> v;
    EXPECT_TRUE(booRecorrerImpresion(*visor, dir / "RTPA2005", false, [&](const LineaImpresa& l) {
      v.push_back(l);
      return true;
    }));
    return v;
  }
  std::unique_ptr<clsVisor> visor;
};

}  // namespace

// Each record's line: its fields in columns as wide as their print widths, one blank after each,
// indented two blanks per level of its format; the header above names the same columns.
TEST_F(Lineas, RecordLinesAndTheirHeader) {
  prueba_mirkan::Registro r2 = prueba_mirkan::Perceptor(prueba_mirkan::CifEntidad('B', 1000001u), 7, 1234567);
  r2.Pon("COD_PROVINCIA", 1).Pon("EJERDEV", 2004);
  ScriptedResponder cajas;
  std::vector<LineaImpresa> v = Imprimir({r2.Linea()});
  EXPECT_TRUE(cajas.calls().empty());
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].texto, "");
  EXPECT_TRUE(v[0].negrita);
  EXPECT_EQ(v[0].tamano, 7);
  EXPECT_TRUE(v[1].negrita && v[2].negrita && !v[3].negrita);

  // The expected lines, from the record's fields and the widths of the display types.
  std::string cabecera = "    ", registro = "    ";
  const auto campos = CamposVisor();
  for (const CampoVisor& c : campos.at("2")) {
    const bool importe = c.atributos.find("IMPORTE") != std::string::npos;
    const int ancho = importe ? c.largo + c.largo / 3 + 1 : c.largo;
    const bool vacia = c.atributos == "FILLER" || c.atributos == "OCULTO";
    std::string d = relva::sys::Left(c.descripcion, static_cast<std::size_t>(ancho));
    d = relva::sys::Trim(d);
    const std::string hueco(static_cast<std::size_t>(ancho) - relva::sys::Len(d), ' ');
    cabecera += vacia ? "" : importe ? hueco + d : d + hueco;
    cabecera += " ";
    std::string valor = relva::sys::Trim(prueba_mirkan::CampoDe(prueba_mirkan::FormatosEntrada().at("2"), r2.Linea(), c.nombre));
    std::string celda;
    if (c.nombre == "BASE_RETENCIONES") celda = "12.345,67";
    else if (c.nombre == "RETENCIONES") celda = "1.851,85";
    else if (c.nombre == "PORCENTAJE") celda = "15,00";
    else if (c.nombre == "COD_PROVINCIA") celda = "01";
    else if (c.nombre == "EJERDEV") celda = "2004";
    else if (vacia) celda = "";
    else celda = relva::sys::Left(valor, static_cast<std::size_t>(ancho));
    const std::size_t n = relva::sys::Len(celda);
    const bool derecha = importe || c.atributos == "NUMERO" || c.atributos == "NUMERO_CERO";
    if (!vacia) celda = derecha ? std::string(ancho - n, ' ') + celda : celda + std::string(ancho - n, ' ');
    registro += celda + " ";
  }
  EXPECT_EQ(v[1].texto, cabecera);
  EXPECT_EQ(v[2].texto, "    " + std::string(relva::sys::Len(relva::sys::Trim(cabecera)), '-'));
  EXPECT_EQ(v[3].texto, registro);
}

TEST_F(Lineas, AHeaderBlockWheneverTheFormatChanges) {
  auto d = prueba_mirkan::Declarante(1, 1);
  auto e = prueba_mirkan::Declarante(2, 2);
  std::string corto = e.r2[1].Linea().substr(0, 100);
  ScriptedResponder cajas;
  std::vector<LineaImpresa> v =
      Imprimir({d.r1.Linea(), d.r2[0].Linea(), e.r1.Linea(), e.r2[0].Linea(), corto, e.r2[1].Linea()});
  EXPECT_TRUE(cajas.calls().empty());
  std::vector<std::string> forma;  // H header block, R record, S a line shown as it stands
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i].texto.empty()) {
      forma.push_back("H");
      i += 2;
    } else {
      forma.push_back(v[i].texto.rfind("Línea", 0) == 0 ? "S" : v[i].texto.substr(0, 4) == "    " ? "R2" : "R1");
    }
  }
  EXPECT_EQ(forma, (std::vector<std::string>{"H", "R1", "H", "R2", "H", "R1", "H", "R2", "S", "R2"}));
  EXPECT_EQ(v.back().texto.substr(0, 5), "    2");
}
