// The shipped declarant list (LST01_ITEM over the write database's LST01) as the declarant list
// window sets it up: Spanish order and search, and a database of 100,000 declarants paged,
// sorted, searched, positioned and printed.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "comun.h"
#include "relva/system/ini.h"

namespace {

using namespace prueba_lista;

// Copies of the shipped definitions and an empty write database, in a folder of the test's own.
class Instalacion {
 public:
  Instalacion() {
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", carpeta.Ruta() / "RelvaR05.MDB");
    fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", carpeta.Ruta() / "RelvaW05.MDB");
    EXPECT_TRUE(defs.open(carpeta.Fichero("RelvaR05.MDB"), false, true)) << defs.lastError().description;
    EXPECT_TRUE(datos.open(carpeta.Fichero("RelvaW05.MDB"), false, false)) << datos.lastError().description;
    ini = carpeta.Fichero("Relva_2005.INI");
  }
  void Declarantes(const std::vector<std::pair<std::string, std::string>>& nifNombre) {
    relva::db::Transaction tr(datos);
    for (const auto& [nif, nombre] : nifNombre) {
      ASSERT_TRUE(datos.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, nombre}))
          << datos.lastError().description;
      ASSERT_TRUE(datos.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES (?, 2005)", {nif}));
    }
    ASSERT_TRUE(tr.commit());
  }
  // The control as the declarant list window loads it.
  std::unique_ptr<ModeloLista> Lista() {
    auto m = std::make_unique<ModeloLista>();
    relva::BolsaPropiedades bolsa;
    bolsa.Escribir("widthlista", 7140L);
    bolsa.Escribir("heightlista", 3625L);
    m->ReadProperties(bolsa);
    m->BDRead(&defs);
    m->BDWrite(&datos);
    m->Idioma("C");
    m->ConfigurarLista("LST01_ITEM");
    m->AddControlDependiente("CMD", 1);
    m->VisibleNReg(true);
    m->VisibleSel(false);
    m->FicheroINI(ini);
    m->booEstablecerOrden("C020_NOMBRE", nullptr, "ASC");
    m->CargarDatos();
    return m;
  }
  // The control as the recipient list window sets it up for one declarant, before its order.
  std::unique_ptr<ModeloLista> ListaPerceptores(const std::string& idioma, const std::string& nifDeclarante) {
    auto m = std::make_unique<ModeloLista>();
    relva::BolsaPropiedades bolsa;
    bolsa.Escribir("widthlista", 7140L);
    bolsa.Escribir("heightlista", 3385L);
    m->ReadProperties(bolsa);
    m->BDRead(&defs);
    m->BDWrite(&datos);
    m->Idioma(idioma);
    m->ConfigurarLista("LST03_ITEM");
    m->strSQLWhere("C030_NIF_DECLARANTE = ?", {nifDeclarante});
    m->FicheroINI(ini);
    return m;
  }
  Carpeta carpeta;
  relva::db::Database defs, datos;
  std::string ini;
};

// The names the page shows, in grid order.
std::vector<std::string> Nombres(ModeloLista& m) {
  std::vector<std::string> v;
  for (long r = m.FirstRow(); r <= m.LastRow(); ++r) v.push_back(m.grdLista().TextMatrix(static_cast<int>(r), 2));
  return v;
}

TEST(ListaDeclarantes, SortsTheSpanishWayAndSearchesWithAccentsThatCount) {
  Cajas cajas;
  Instalacion in;
  in.Declarantes({{"11111111H", "ZABALA GOÑI, ANE"},
                  {"22222222J", "NÚÑEZ VERA, IKER"},
                  {"33333333P", "álvarez ros, mar"},
                  {"44444444A", "NUNEZ SAINZ, PEIO"},
                  {"55555555K", "OCHOA LASA, JON"},
                  {"66666666Q", "ALVAREZ ROS, MAR"},
                  {"77777777B", "NUÑEZ VERA, IKER"},
                  {"88888888Y", "AVILA PEÑA, ANA"}});
  auto m = in.Lista();
  ASSERT_TRUE(cajas.calls().empty()) << cajas.Textos();
  EXPECT_EQ(m->grdLista().TextMatrix(0, 1), "NIF");
  EXPECT_EQ(m->grdLista().TextMatrix(0, 2), "Apellidos y nombre o razón social");
  // Letters first without their accents, Ñ after N; where the letters agree, no accent first.
  EXPECT_EQ(Nombres(*m), (std::vector<std::string>{"ALVAREZ ROS, MAR", "álvarez ros, mar", "AVILA PEÑA, ANA",
                                                   "NUNEZ SAINZ, PEIO", "NUÑEZ VERA, IKER", "NÚÑEZ VERA, IKER",
                                                   "OCHOA LASA, JON", "ZABALA GOÑI, ANE"}));
  // Searching ignores case but not accents.
  std::string t = "nuñez";
  m->Buscar(t, "C020_NOMBRE", 2, false);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "C010_NIF"), "77777777B");
  t = "ÁLVAREZ";
  m->Buscar(t, "C020_NOMBRE", 2, false);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "C010_NIF"), "33333333P");
  t = "peña";
  m->Buscar(t, "C020_NOMBRE", 0, false);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "C010_NIF"), "88888888Y");
  // A name changed in the persons table takes its place in the order at the next load.
  ASSERT_TRUE(in.datos.execute("UPDATE PERSONAS SET NOMBRE = 'ÑANDÚ ETXEA, SL' WHERE NIF = '11111111H'"));
  m->CargarDatos();
  EXPECT_EQ(Nombres(*m)[6], "ÑANDÚ ETXEA, SL") << "after N, before O";
  // Positioning on a declarant by its NIF, as after a save.
  relva::ElementoLista sel;
  m->InicializarColeccionSeleccion(sel);
  ModeloLista::ModificarCampoElementoSel(sel, "C010_NIF", "66666666q");
  m->Posicionar(sel);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "C020_NOMBRE"), "ALVAREZ ROS, MAR");
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

TEST(ListaDeclarantes, AHundredThousandDeclarants) {
  Cajas cajas;
  Instalacion in;
  const long n = 100000;
  std::vector<std::pair<std::string, std::string>> filas;
  std::vector<std::string> nombres;
  for (long i = 0; i < n; ++i) {
    char nif[32], nombre[48];
    std::snprintf(nif, sizeof nif, "%08ldA", i);
    // Upper-case ASCII names: their Spanish order is their byte order.
    std::snprintf(nombre, sizeof nombre, "DECLARANTE %06ld", (i * 7919) % n);
    filas.emplace_back(nif, nombre);
    nombres.push_back(nombre);
  }
  std::sort(nombres.begin(), nombres.end());
  in.Declarantes(filas);
  auto m = in.Lista();
  ASSERT_TRUE(cajas.calls().empty()) << cajas.Textos();
  ASSERT_EQ(m->lngNumRegistros(), n);
  EXPECT_EQ(m->strCuentaRegistros(), "100000");
  EXPECT_TRUE(m->Registros().PorClaves()) << "the list reads its records by key, not all at once";
  auto esperadas = [&](long desde) { return std::vector<std::string>(nombres.begin() + desde, nombres.begin() + desde + 15); };
  EXPECT_EQ(m->lngFilasPorPagina(), 16);
  EXPECT_EQ(Nombres(*m), esperadas(0));

  // A page in the middle, by the thumb; one page on by the trough; the last page.
  m->scbLista_Cambio(50000);
  EXPECT_EQ(Nombres(*m), esperadas(50000));
  m->scbLista_Cambio(50000 + 15);
  EXPECT_EQ(m->scbLista().value, 50014);
  EXPECT_EQ(Nombres(*m), esperadas(50014)) << "the trough moves one page on, the last record first";
  int fin = 35;
  m->grdLista_KeyUp(fin, 0);
  EXPECT_EQ(Nombres(*m), esperadas(n - 15));
  EXPECT_EQ(m->intRegistroSeleccionado(), n);

  // Search in the last records, and positioning by NIF.
  std::string t = nombres[n - 2];
  m->Buscar(t, "C020_NOMBRE", 1, false);
  EXPECT_EQ(m->intRegistroSeleccionado(), n - 1);
  EXPECT_EQ(Nombres(*m), esperadas(n - 15));
  relva::ElementoLista sel;
  m->InicializarColeccionSeleccion(sel);
  ModeloLista::ModificarCampoElementoSel(sel, "C010_NIF", "00012345A");
  m->Posicionar(sel);
  char buscado[48];
  std::snprintf(buscado, sizeof buscado, "DECLARANTE %06ld", (12345L * 7919) % n);
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "C020_NOMBRE"), buscado);
  long pos = std::lower_bound(nombres.begin(), nombres.end(), std::string(buscado)) - nombres.begin();
  EXPECT_EQ(m->intRegistroSeleccionado(), pos + 1);

  // A sort change, as the sort dialog's accept makes it: NIF descending.
  auto orden = std::make_shared<relva::OrdenLista>();
  relva::clsControlLista::booEstablecerOrden("C010_NIF", *orden, "DESC");
  m->booOrdenDialogo = true;
  m->Orden(orden);
  m->MoverPrimero();
  m->CargarElementos(false, m->Orden());
  m->Posicionar(m->colElementoSeleccionado());
  EXPECT_EQ(Valor(m->colElementoSeleccionado(), "C010_NIF"), "00012345A") << "the same declarant, in its new place";
  EXPECT_EQ(m->intRegistroSeleccionado(), n - 12345);
  m->scbLista_Cambio(0);
  EXPECT_EQ(m->grdLista().TextMatrix(static_cast<int>(m->FirstRow()), 1), "00099999A");
  EXPECT_EQ(relva::sys::GetProfileString(in.ini, "CONF_LST01_ITEM", "CAMPO_1"), "C010_NIF");

  // Printed whole: every declarant on its numbered line.
  ::setenv("RELVA_PRINT_DIR", in.carpeta.Ruta().c_str(), 1);
  ASSERT_TRUE(relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName));
  m->ColWidth(3, 0);
  m->ColWidth(4, 0);
  m->ColWidth(5, 0);
  m->ColWidth(6, 0);
  cajas.push(relva::forms::vbYes);
  m->cmdImprimirLista_Click();
  ASSERT_EQ(cajas.calls().size(), 1u) << cajas.Textos();
  auto paginas = PaginasPorColumnas(relva::print::LastPdfPath(), in.carpeta.Ruta());
  ASSERT_FALSE(paginas.empty());
  char primero[64];
  std::snprintf(primero, sizeof primero, "     1. 00099999A DECLARANTE %06ld", (99999L * 7919) % n);
  EXPECT_EQ(paginas.front()[4], primero);
  EXPECT_EQ(paginas.back().back(), "100000. 00000000A DECLARANTE 000000");
  std::size_t lineas = 0;
  for (auto& p : paginas) lineas += p.size();
  EXPECT_EQ(lineas, static_cast<std::size_t>(n) + 4u);
}

TEST(ListaDeclarantes, AHundredThousandDeclarantsUnderAFewNamesEachShowOnceWhicheverWayThePagesTurn) {
  // Three names for all the rows: the sort key ties everywhere, and a page boundary falls among
  // rows of one name. Ñ sorts after N and before O.
  Cajas cajas;
  Instalacion in;
  const long n = 100000;
  const char* nombres[] = {"ZUBIA GORRI, ANE", "ÑUÑEZ LASA, JON", "ARANA ETXEBERRIA, MIREN"};
  std::vector<std::pair<std::string, std::string>> filas;
  std::map<std::string, std::string> nombreDe;
  for (long i = 0; i < n; ++i) {
    char nif[32];
    std::snprintf(nif, sizeof nif, "%08ldB", (i * 7919) % n);
    filas.emplace_back(nif, nombres[i % 3]);
    nombreDe[nif] = nombres[i % 3];
  }
  in.Declarantes(filas);
  auto m = in.Lista();
  ASSERT_TRUE(cajas.calls().empty()) << cajas.Textos();
  ASSERT_EQ(m->lngNumRegistros(), n);
  const long porPagina = m->LastRow() - m->FirstRow() + 1;
  auto pagina = [&] {
    std::vector<std::string> v;
    for (long r = m->FirstRow(); r <= m->LastRow(); ++r) v.push_back(m->grdLista().TextMatrix(static_cast<int>(r), 1));
    return v;
  };
  const std::vector<std::string> orden = {"ARANA ETXEBERRIA, MIREN", "ÑUÑEZ LASA, JON", "ZUBIA GORRI, ANE"};
  // Each page shows the records from its first one on (the bar's value, the last page ending on
  // the last record): put in their places, the pages must agree where they meet and leave no
  // record out and none twice.
  auto recorrer = [&](const std::function<void()>& siguiente, const char* como) {
    std::vector<std::string> vistas(static_cast<std::size_t>(n));
    long paginas = 0;
    for (;;) {
      std::vector<std::string> p = pagina();
      ASSERT_EQ(static_cast<long>(p.size()), porPagina) << como;
      const long primero = std::min<long>(m->scbLista().value, n - porPagina);
      for (long j = 0; j < porPagina; ++j) {
        std::string& sitio = vistas[static_cast<std::size_t>(primero + j)];
        ASSERT_TRUE(sitio.empty() || sitio == p[j]) << como << ": record " << primero + j << " is " << sitio
                                                    << " on one page and " << p[j] << " on another";
        sitio = p[j];
      }
      ++paginas;
      const long antes = m->scbLista().value;
      siguiente();
      if (m->scbLista().value == antes) break;
      ASSERT_LE(std::abs(m->scbLista().value - antes), porPagina) << como << ": no record passed over";
    }
    EXPECT_GT(paginas, n / porPagina) << como;
    std::set<std::string> unicas(vistas.begin(), vistas.end());
    EXPECT_EQ(static_cast<long>(unicas.size()), n) << como << ": every row once";
    EXPECT_EQ(unicas.count(""), 0u) << como;
    // In name order; the ties in any order, but each row once.
    std::size_t k = 0;
    for (std::size_t i = 0; i < vistas.size(); ++i) {
      while (k < orden.size() && nombreDe[vistas[i]] != orden[k]) ++k;
      ASSERT_LT(k, orden.size()) << como << ": row " << i << " " << vistas[i] << " out of name order";
    }
  };
  int abajo = 34, arriba = 33;
  recorrer([&] { m->grdLista_KeyUp(abajo, 0); }, "Page Down");
  EXPECT_EQ(m->scbLista().value, m->scbLista().max);
  recorrer([&] { m->grdLista_KeyUp(arriba, 0); }, "Page Up");
  EXPECT_EQ(m->scbLista().value, 0);
  recorrer([&] { m->scbLista_Cambio(m->scbLista().value + m->scbLista().largeChange); }, "the trough");
  EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();
}

}  // namespace

namespace {

TEST(ListaPerceptores, OneDeclarantsRecipientsByNameWithFourKeysAndTotals) {
  Cajas cajas;
  Instalacion in;
  in.Declarantes({{"11111111H", "ARANA ETXEBERRIA, JON"}, {"22222222J", "BIDEGAIN LASA, ANE"}});
  for (auto [nif, nombre] : {std::pair<const char*, const char*>{"33333333P", "ZUBIRI GOÑI, MIKEL"},
                             {"44444444A", "ÁLVAREZ SOTO, EVA"}, {"55555555K", "MUÑOZ PÉREZ, JAVIER"}})
    ASSERT_TRUE(in.datos.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, nombre}));
  const char* sql = "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
                    "MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  using V = relva::db::Value;
  ASSERT_TRUE(in.datos.execute(sql, {"11111111H", "33333333P", 0, 1, V(), 1, 1000.5, 15, 150.08, 2005}));
  ASSERT_TRUE(in.datos.execute(sql, {"11111111H", "44444444A", 0, 2, V(), 2, 20000, 19, 3800, 2005}));
  ASSERT_TRUE(in.datos.execute(sql, {"11111111H", "33333333P", 1, 3, "NIETO ZUBIRI, ANDER", 1, 500, 15, 75, 2004}));
  ASSERT_TRUE(in.datos.execute(sql, {"22222222J", "55555555K", 0, 4, V(), 1, 9999, 15, 1500, 2005}));

  for (bool euskera : {false, true}) {
    auto m = in.ListaPerceptores(euskera ? "E" : "C", "11111111h");
    m->booEstablecerOrden("C050_NOMBRE", nullptr, "ASC");
    m->ColWidth(euskera ? 6 : 7, 0);  // the description of the other language
    m->ColAlignment(euskera ? 6 : 7, 1);
    m->colTotalesImpresion = std::make_shared<relva::ListaTextos>();
    m->colTotalesImpresion->Add("C070_BASERET");
    m->colTotalesImpresion->Add("C090_RETINGR");
    m->CargarDatos();
    ASSERT_TRUE(cajas.calls().empty()) << cajas.Textos();
    EXPECT_EQ(m->lngFilasPorPagina(), 15);
    ASSERT_EQ(m->lngNumRegistros(), 3) << "only the declarant's own recipients";
    EXPECT_TRUE(m->Registros().PorClaves());
    ASSERT_EQ(m->colClaves().Count(), 4u);
    const relva::Rejilla& g = m->grdLista();
    // A represented person shows under its own name: ÁLVAREZ, NIETO, ZUBIRI.
    EXPECT_EQ(g.TextMatrix(1, 2), "ÁLVAREZ SOTO, EVA");
    EXPECT_EQ(g.TextMatrix(2, 2), "NIETO ZUBIRI, ANDER");
    EXPECT_EQ(g.TextMatrix(3, 2), "ZUBIRI GOÑI, MIKEL");
    EXPECT_EQ(g.TextMatrix(1, euskera ? 7 : 6), euskera ? "GAUZAZKOA" : "EN ESPECIE");
    EXPECT_EQ(g.TextMatrix(1, 8), "20.000,00");
    EXPECT_EQ(g.TextMatrix(1, 9), "19,00");
    EXPECT_EQ(g.TextMatrix(0, 1), euskera ? "Hartzailearen IFZ" : "NIF perceptor");

    // Positioning after a save: the four keys, the number as text.
    relva::ElementoLista sel;
    m->InicializarColeccionSeleccion(sel);
    ModeloLista::ModificarCampoElementoSel(sel, "C020_NIF_PERCEPTOR", "33333333P");
    ModeloLista::ModificarCampoElementoSel(sel, "C010_COD_REPRESENTADO", "1");
    ModeloLista::ModificarCampoElementoSel(sel, "C110_NUM_PERCEPCION", "3");
    ModeloLista::ModificarCampoElementoSel(sel, "C030_NIF_DECLARANTE", "11111111H");
    m->Posicionar(sel);
    EXPECT_EQ(m->intRegistroSeleccionado(), 2);
    EXPECT_EQ(Valor(m->colElementoSeleccionado(), "C110_NUM_PERCEPCION"), "3");
    EXPECT_TRUE(cajas.calls().empty()) << cajas.Textos();

    // Printed in landscape with the base and the amount withheld totalled.
    if (!euskera) {
      ::setenv("RELVA_PRINT_DIR", in.carpeta.Ruta().c_str(), 1);
      ASSERT_TRUE(relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName));
      m->TipoImpresion = 0;
      m->cmdImprimirLista_Click();
      auto paginas = PaginasPorColumnas(relva::print::LastPdfPath(), in.carpeta.Ruta());
      ASSERT_FALSE(paginas.empty());
      const auto& l = paginas.front();
      ASSERT_GE(l.size(), 9u);
      // Base 1.000,50 + 20.000,00 + 500,00 and withheld 150,08 + 3.800,00 + 75,00.
      EXPECT_NE(l[l.size() - 2].find("21.500,50"), std::string::npos) << l[l.size() - 2];
      EXPECT_NE(l[l.size() - 2].find("4.025,08"), std::string::npos) << l[l.size() - 2];
      std::size_t primera = l[1].find("Modalidad");
      ASSERT_NE(primera, std::string::npos) << l[1];
      EXPECT_EQ(l[1].find("Modalidad", primera + 1), std::string::npos) << "the hidden column is not printed: " << l[1];
    }
  }
}

}  // namespace

namespace {

// The recipient list's first sort by any column it offers, either way: the order SQLite's own
// ORDER BY gives, records alike in the column in name order (the representative's code: by
// recipient, then name) as before the sort indexes; the sorts marked read their order from an index.
TEST(ListaPerceptores, EverySortEitherWayKeepsAlikeRecordsInNameOrderAndReadsAnIndex) {
  Cajas cajas;
  Instalacion in;
  in.Declarantes({{"11111111H", "ARANA ETXEBERRIA, JON"}, {"22222222J", "BIDEGAIN LASA, ANE"}});
  const char* nombres[] = {"ZUBIRI GOÑI, MIKEL", "ÁLVAREZ SOTO, EVA", "MUÑOZ PÉREZ, JAVIER", "alvarez soto, eva",
                           "NUÑO ARANA, LEIRE", "OCHOA PEÑA, IKER"};
  const char* provincias[] = {"BIZKAIA", "ÁLAVA", "araba", "NAVARRA"};
  for (int i = 0; i < 6; ++i) {
    char nif[16];
    std::snprintf(nif, sizeof nif, "%08dX", 30000000 + i);
    ASSERT_TRUE(in.datos.execute("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_DES) VALUES (?, ?, ?)",
                                 {nif, nombres[i], i == 5 ? relva::db::Value() : relva::db::Value(provincias[i % 4])}));
  }
  using V = relva::db::Value;
  const char* sql = "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
                    "DESC_PROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
  // Many alike in every column: empty amounts beside zeros, the same person several times,
  // represented persons with names and provinces of their own, an unknown modality.
  const V importes[] = {V(), 0, 150.5, 150.5, 20000, V()};
  for (int k = 0; k < 36; ++k) {
    char nif[16];
    std::snprintf(nif, sizeof nif, "%08dX", 30000000 + (k * 5) % 6);
    const int codigo = k % 4 == 3 ? 1 + k / 12 : 0;
    ASSERT_TRUE(in.datos.execute(
        sql, {k % 9 == 8 ? "22222222J" : "11111111H", nif, codigo, 100 - k,
              codigo ? V(k % 8 == 3 ? "NIETO ZUBIRI, ANDER" : "ÁLVAREZ SOTO, EVA") : V(),
              codigo ? V(provincias[(k / 4) % 4]) : V(), k % 7 == 6 ? 3 : 1 + k % 2, importes[k % 6],
              k % 5 == 0 ? V() : V(15 + k % 2), importes[(k + 2) % 6], k % 3 == 0 ? V() : V(2004 + k % 2)}));
  }
  const std::string claves = "C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION";
  struct Columna {
    const char* campo;
    const char* despues;  // how records alike in it follow each other
    bool indice;          // read from an index, no row read
  };
  const Columna columnas[] = {
      {"C050_NOMBRE", "C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION", true},
      {"C010_COD_REPRESENTADO", "C020_NIF_PERCEPTOR, C050_NOMBRE, C110_NUM_PERCEPCION", true},
      {"C060_PROVINCIA", "C050_NOMBRE, C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION", true},
      {"C100_EJERDEV", "C050_NOMBRE, C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION", true},
      {"C041_MODALIDAD_CAS", "C050_NOMBRE, C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION", true},
      {"C070_BASERET", "C050_NOMBRE, C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION", true},
      {"C080_PORCRET", "C050_NOMBRE, C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION", true},
      {"C090_RETINGR", "C050_NOMBRE, C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION", true},
  };
  for (const Columna& c : columnas)
    for (const char* sentido : {"ASC", "DESC"}) {
      auto m = in.ListaPerceptores("C", "11111111H");
      m->booEstablecerOrden(c.campo, nullptr, sentido);
      m->CargarDatos();
      ASSERT_TRUE(cajas.calls().empty()) << cajas.Textos();
      relva::db::Recordset rs;
      ASSERT_TRUE(in.datos.openRecordset("SELECT " + claves + " FROM LST03 WHERE C030_NIF_DECLARANTE = '11111111H' ORDER BY " +
                                             c.campo + " " + sentido + ", " + c.despues,
                                         rs))
          << in.datos.lastError().description;
      ASSERT_EQ(m->lngNumRegistros(), static_cast<long>(rs.recordCount())) << c.campo;
      for (long p = 0; p < m->lngNumRegistros(); ++p) {
        const auto* f = m->Registros().Registro(p);
        ASSERT_NE(f, nullptr);
        const auto& campos = m->Registros().Campos();
        auto valor = [&](const char* n) {
          auto it = std::find(campos.begin(), campos.end(), n);
          return it == campos.end() ? V() : (*f)[static_cast<std::size_t>(it - campos.begin())];
        };
        const auto& r = rs.row(static_cast<std::size_t>(p));
        EXPECT_TRUE(valor("C020_NIF_PERCEPTOR") == r[0] && valor("C010_COD_REPRESENTADO") == r[1] &&
                    valor("C110_NUM_PERCEPCION") == r[2])
            << c.campo << " " << sentido << ", record " << p << ": " << valor("C110_NUM_PERCEPCION").text()
            << " where the database puts " << r[2].text();
      }
      relva::db::Cursor plan;
      ASSERT_TRUE(in.datos.openCursor("EXPLAIN QUERY PLAN SELECT " + claves + ", C030_NIF_DECLARANTE, " + c.campo +
                                          " FROM LST03 WHERE C030_NIF_DECLARANTE = ? ORDER BY " + c.campo,
                                      plan, {"11111111H"}));
      std::string pasos;
      for (; !plan.eof(); plan.moveNext()) pasos += plan.current()[3].text() + "; ";
      if (c.indice) {
        EXPECT_EQ(pasos.find("TEMP B-TREE"), std::string::npos) << c.campo << ": " << pasos;
      }
    }
}

}  // namespace

namespace {

// Sorts by a column whose runs of records alike are long, read in name order: the record at any
// position is the one SQLite's own ORDER BY puts there, and a record sought by its keys is found
// at that position, with its neighbours after and before it. The runs are long (a province, a
// year, empty ones among them), middling (a percentage, an empty one beside zeros) and short
// (an amount); the names repeat and do not follow the column.
TEST(ListaPerceptores, LongRunsOfRecordsAlikeAreReadAndCountedInNameOrder) {
  Cajas cajas;
  Instalacion in;
  in.Declarantes({{"11111111H", "ARANA ETXEBERRIA, JON"}});
  constexpr long n = 12000;
  {
    relva::db::Transaction tr(in.datos);
    ASSERT_TRUE(in.datos.execute(
        "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < 11999) "
        "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_DES) SELECT printf('%08dX', 40000000 + i), "
        "CASE (i * 7) % 5 WHEN 0 THEN 'ÁLVAREZ' WHEN 1 THEN 'ALVAREZ' WHEN 2 THEN 'NUÑO' WHEN 3 THEN 'NUNO' ELSE 'ÑAÑEZ' END"
        " || printf(' %04d', ((i * 7919) % 12000) / 3), "
        "CASE WHEN i % 7 = 0 THEN NULL WHEN i % 7 < 3 THEN 'ÁLAVA' WHEN i % 7 < 5 THEN 'ARABA' ELSE 'BIZKAIA' END FROM s"))
        << in.datos.lastError().description;
    ASSERT_TRUE(in.datos.execute(
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD, BASERET, PORCRET, "
        "EJERDEV) SELECT '11111111H', NIF, 0, rowid, 1 + rowid % 2, (rowid * 13) % 1000 + 0.5, "
        "CASE WHEN rowid % 80 = 0 THEN NULL ELSE rowid % 40 END, "
        "CASE WHEN rowid % 5 = 0 THEN NULL ELSE 2004 + rowid % 2 END FROM PERSONAS WHERE NIF LIKE '4%'"))
        << in.datos.lastError().description;
    ASSERT_TRUE(tr.commit());
  }
  std::vector<long> posiciones{0, 1, 299, 300, 301, n / 2, n / 2 + 1, n - 2, n - 1};
  for (long p = 17; p < n; p += 997) posiciones.push_back(p);
  for (const char* campo : {"C060_PROVINCIA", "C100_EJERDEV", "C080_PORCRET", "C070_BASERET"})
    for (const char* sentido : {"ASC", "DESC"}) {
      auto m = in.ListaPerceptores("C", "11111111H");
      m->booEstablecerOrden(campo, nullptr, sentido);
      m->CargarDatos();
      ASSERT_TRUE(cajas.calls().empty()) << cajas.Textos();
      relva::db::Recordset rs;
      ASSERT_TRUE(in.datos.openRecordset(
          std::string("SELECT C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION FROM LST03 WHERE "
                      "C030_NIF_DECLARANTE = '11111111H' ORDER BY ") +
              campo + " " + sentido + ", C050_NOMBRE, C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION",
          rs))
          << in.datos.lastError().description;
      ASSERT_EQ(static_cast<long>(rs.recordCount()), n);
      relva::RegistrosLista& r = m->Registros();
      ASSERT_EQ(r.RecordCount(), n);
      const auto& campos = r.Campos();
      auto num = [&](const relva::RegistrosLista::Fila* f) {
        auto it = std::find(campos.begin(), campos.end(), "C110_NUM_PERCEPCION");
        return f && it != campos.end() ? (*f)[static_cast<std::size_t>(it - campos.begin())].text() : std::string("-");
      };
      auto esperado = [&](long p) { return rs.row(static_cast<std::size_t>(p))[2].text(); };
      // By position, far apart: each read from the nearer end.
      for (long p : posiciones) EXPECT_EQ(num(r.Registro(p)), esperado(p)) << campo << " " << sentido << " at " << p;
      // By keys: the position, then the records after and before it.
      for (long p : posiciones) {
        const auto& fila = rs.row(static_cast<std::size_t>(p));
        EXPECT_EQ(r.Localizar({{"C020_NIF_PERCEPTOR", fila[0]}, {"C010_COD_REPRESENTADO", fila[1]},
                               {"C110_NUM_PERCEPCION", fila[2]}}),
                  p)
            << campo << " " << sentido << ": record " << fila[2].text();
        for (long q : {p + 1, p + 2, p - 1})
          if (q >= 0 && q < n) {
            EXPECT_EQ(num(r.Registro(q)), esperado(q)) << campo << " " << sentido << " at " << q;
          }
      }
    }
}

}  // namespace

namespace {

// The province the recipient list shows is kept in the recipient's row: the represented person's
// own, else the person's; it follows every change of either row.
TEST(ListaPerceptores, TheProvinceShownFollowsTheRecipientAndThePerson) {
  Instalacion in;
  in.Declarantes({{"11111111H", "ARANA ETXEBERRIA, JON"}});
  auto ejecutar = [&](const std::string& sql, const relva::db::Params& p = {}) {
    ASSERT_TRUE(in.datos.execute(sql, p)) << in.datos.lastError().description << "\n" << sql;
  };
  const char* sql = "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, "
                    "NOMBRE_REPRESENTADO, DESC_PROV_REP) VALUES ('11111111H', ?, ?, ?, ?, ?)";
  using V = relva::db::Value;
  ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_DES) VALUES ('33333333P', 'ZUBIRI, MIKEL', 'BIZKAIA')");
  ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('44444444A', 'ÁLVAREZ, EVA')");
  ejecutar(sql, {"33333333P", 0, 1, V(), "ÁLAVA"});
  ejecutar(sql, {"33333333P", 1, 2, "NIETO, ANDER", "GIPUZKOA"});
  ejecutar(sql, {"44444444A", 0, 3, V(), V()});
  ejecutar(sql, {"44444444A", 2, 4, "OCHOA, IKER", V()});
  auto provincias = [&] {
    relva::db::Recordset rs;
    EXPECT_TRUE(in.datos.openRecordset(
        "SELECT C110_NUM_PERCEPCION, C060_PROVINCIA FROM LST03 ORDER BY C110_NUM_PERCEPCION", rs));
    std::string s;
    for (const auto& r : rs.rows()) s += r[0].text() + "=" + r[1].text() + ";";
    return s;
  };
  EXPECT_EQ(provincias(), "1=BIZKAIA;2=GIPUZKOA;3=;4=;");
  ejecutar("UPDATE PERSONAS SET PRO_DES = 'NAVARRA' WHERE NIF = '44444444A'");
  EXPECT_EQ(provincias(), "1=BIZKAIA;2=GIPUZKOA;3=NAVARRA;4=;") << "the person's province, not the represented one's";
  ejecutar("UPDATE PERCEPTOR SET DESC_PROV_REP = 'ARABA' WHERE NUM_PERCEPCION = 4");
  ejecutar("UPDATE PERCEPTOR SET COD_REPRESENTADO = 0 WHERE NUM_PERCEPCION = 2");
  ejecutar("UPDATE PERCEPTOR SET COD_REPRESENTADO = 5 WHERE NUM_PERCEPCION = 1");
  EXPECT_EQ(provincias(), "1=ÁLAVA;2=BIZKAIA;3=NAVARRA;4=ARABA;");
  ejecutar("UPDATE PERCEPTOR SET NIFPERC = '44444444A' WHERE NUM_PERCEPCION = 2");
  EXPECT_EQ(provincias(), "1=ÁLAVA;2=NAVARRA;3=NAVARRA;4=ARABA;");
  // Every row as the joined rows give it.
  relva::db::Recordset rs;
  ASSERT_TRUE(in.datos.openRecordset(
      "SELECT count(*) FROM PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC WHERE R.PROVINCIA_LISTA IS NOT "
      "(CASE WHEN R.COD_REPRESENTADO > 0 THEN R.DESC_PROV_REP ELSE P.PRO_DES END)",
      rs));
  EXPECT_EQ(rs.field(std::size_t{0}).integer(), 0);
}

}  // namespace

namespace {

// The modality the recipient list shows and sorts by is kept in the recipient's row in either
// language: it follows the recipient's code and every change of the codes' table, an unknown
// code showing none.
TEST(ListaPerceptores, TheModalityShownFollowsTheRecipientsCodeAndTheCodesTable) {
  Instalacion in;
  in.Declarantes({{"11111111H", "ARANA ETXEBERRIA, JON"}});
  auto ejecutar = [&](const std::string& sql) {
    ASSERT_TRUE(in.datos.execute(sql)) << in.datos.lastError().description << "\n" << sql;
  };
  ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'ZUBIRI, MIKEL')");
  for (const char* v : {"(1, 1)", "(2, 2)", "(3, 7)", "(4, 1)"})
    ejecutar(std::string("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, MODALIDAD) "
                         "SELECT '11111111H', '33333333P', 0, column1, column2 FROM (VALUES ") + v + ")");
  auto modalidades = [&] {
    relva::db::Recordset rs;
    EXPECT_TRUE(in.datos.openRecordset(
        "SELECT C110_NUM_PERCEPCION, C041_MODALIDAD_CAS, C042_MODALIDAD_EUS FROM LST03 ORDER BY C110_NUM_PERCEPCION", rs));
    std::string s;
    for (const auto& r : rs.rows()) s += r[0].text() + "=" + r[1].text() + "/" + r[2].text() + ";";
    return s;
  };
  EXPECT_EQ(modalidades(), "1=DINERARIA/DIRUZKOA;2=EN ESPECIE/GAUZAZKOA;3=/;4=DINERARIA/DIRUZKOA;");
  ejecutar("INSERT INTO T_MODALIDAD (CODIGO, DES_CAS, DES_EUS) VALUES (7, 'MIXTA', 'MISTOA')");
  ejecutar("UPDATE PERCEPTOR SET MODALIDAD = 2 WHERE NUM_PERCEPCION = 4");
  EXPECT_EQ(modalidades(), "1=DINERARIA/DIRUZKOA;2=EN ESPECIE/GAUZAZKOA;3=MIXTA/MISTOA;4=EN ESPECIE/GAUZAZKOA;");
  ejecutar("UPDATE T_MODALIDAD SET DES_EUS = 'DIRUTAN' WHERE CODIGO = 1");
  ejecutar("UPDATE T_MODALIDAD SET CODIGO = 8 WHERE CODIGO = 2");
  EXPECT_EQ(modalidades(), "1=DINERARIA/DIRUTAN;2=/;3=MIXTA/MISTOA;4=/;") << "code 2 is gone";
  ejecutar("UPDATE PERCEPTOR SET MODALIDAD = 8 WHERE NUM_PERCEPCION = 2");
  ejecutar("DELETE FROM T_MODALIDAD WHERE CODIGO = 7");
  EXPECT_EQ(modalidades(), "1=DINERARIA/DIRUTAN;2=EN ESPECIE/GAUZAZKOA;3=/;4=/;");
  // Every row as the joined rows give it.
  relva::db::Recordset rs;
  ASSERT_TRUE(in.datos.openRecordset(
      "SELECT count(*) FROM PERCEPTOR R LEFT JOIN T_MODALIDAD M ON M.CODIGO = R.MODALIDAD "
      "WHERE R.MODALIDAD_LISTA_CAS IS NOT M.DES_CAS OR R.MODALIDAD_LISTA_EUS IS NOT M.DES_EUS",
      rs));
  EXPECT_EQ(rs.field(std::size_t{0}).integer(), 0);
}

}  // namespace
