#pragma once

// What the list control's tests share: a folder of their own with a definitions database (the
// fixture's lists, or the shipped one) and a write database, a model set up as the list windows
// set it up, and readers of what the model shows.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva_lista/modelo_lista.h"

namespace prueba_lista {

namespace fs = std::filesystem;
using relva::ModeloLista;

inline std::string Leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A folder of the test's own, removed at the end.
class Carpeta {
 public:
  Carpeta() {
    static int n = 0;
    ruta_ = fs::temp_directory_path() / ("relva_lista_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    fs::remove_all(ruta_);
    fs::create_directories(ruta_);
  }
  ~Carpeta() { fs::remove_all(ruta_); }
  const fs::path& Ruta() const { return ruta_; }
  std::string Fichero(const std::string& nombre) const { return (ruta_ / nombre).string(); }

 private:
  fs::path ruta_;
};

// Runs a script of SQL statements separated by ";" at line ends.
inline void Script(relva::db::Database& db, const std::string& sql) {
  std::string stmt;
  std::istringstream in(sql);
  std::string linea;
  while (std::getline(in, linea)) {
    if (linea.rfind("--", 0) == 0) continue;
    stmt += linea + "\n";
    if (!linea.empty() && linea.back() == ';') {
      ASSERT_TRUE(db.execute(stmt)) << db.lastError().description << "\n" << stmt;
      stmt.clear();
    }
  }
}

// The fixture's definitions and a table T of n records: ID 1..n, NOMBRE "R001".., IMPORTE
// 1234.5 * ID, PORC 12.5, FECHA 2005-01-01 plus ID days (kept simple: the day of the month).
class Bases {
 public:
  explicit Bases(long n = 100) {
    EXPECT_TRUE(defs.create(carpeta.Fichero("defs.MDB")));
    Script(defs, Leer(fs::path(RELVA_FIXTURES_DIR) / "lista" / "definiciones.sql"));
    EXPECT_TRUE(datos.create(carpeta.Fichero("datos.MDB")));
    EXPECT_TRUE(datos.execute("CREATE TABLE T (ID INTEGER PRIMARY KEY, NOMBRE TEXT COLLATE SPANISH, IMPORTE NUMERIC, "
                              "PORC NUMERIC, FECHA TEXT, PORC0 NUMERIC)"));
    relva::db::Transaction tr(datos);
    for (long i = 1; i <= n; ++i) {
      char nombre[32];
      std::snprintf(nombre, sizeof nombre, "R%03ld", i);
      char fecha[32];
      std::snprintf(fecha, sizeof fecha, "2005-01-%02ld", (i - 1) % 28 + 1);
      EXPECT_TRUE(datos.execute("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?)",
                                {i, nombre, 1234.5 * static_cast<double>(i), 12.5, fecha, 7.0}));
    }
    EXPECT_TRUE(tr.commit());
    ini = carpeta.Fichero("Relva_2005.INI");
  }
  Carpeta carpeta;
  relva::db::Database defs, datos;
  std::string ini;
};

// A model as a list window sets it up: saved height giving `filas` rows a page, the data
// source, Spanish, the list, the INI and the default order by ID.
inline std::unique_ptr<ModeloLista> Modelo(Bases& b, long filas = 10, const std::string& lista = "PRUEBA",
                                           const std::string& orden = "ID") {
  auto m = std::make_unique<ModeloLista>();
  relva::BolsaPropiedades bolsa;
  bolsa.Escribir("WidthLista", 7140L);
  bolsa.Escribir("HeightLista", filas * 225L);
  m->ReadProperties(bolsa);
  m->BDRead(&b.defs);
  m->BDWrite(&b.datos);
  m->Idioma("C");
  m->ConfigurarLista(lista);
  m->VisibleNReg(true);
  m->VisibleSel(false);
  m->FicheroINI(b.ini);
  if (!orden.empty()) m->booEstablecerOrden(orden, nullptr, "ASC");
  return m;
}

// The record numbers (K_CLAVE) the page shows, from FirstRow to LastRow.
inline std::vector<long> Pagina(ModeloLista& m) {
  std::vector<long> v;
  for (long r = m.FirstRow(); r <= m.LastRow(); ++r) {
    std::string t = m.grdLista().TextMatrix(static_cast<int>(r), 0);
    if (!t.empty()) v.push_back(std::stol(t));
  }
  return v;
}

inline std::vector<long> Rango(long desde, long hasta) {
  std::vector<long> v;
  for (long i = desde; i <= hasta; ++i) v.push_back(i);
  return v;
}

// The element collection's value of a field as text ("" when absent).
inline std::string Valor(const std::optional<relva::ElementoLista>& e, const std::string& campo) {
  if (!e) return "<none>";
  const relva::db::Value* v = e->Item(campo);
  return v ? v->text() : "<missing>";
}

// Records every message box; a test that expects none checks that none came.
class Cajas : public relva::forms::ScriptedResponder {
 public:
  using ScriptedResponder::ScriptedResponder;
  std::string Textos() const {
    std::string t;
    for (const auto& c : calls()) t += "[" + c.title + "] " + c.prompt + "\n";
    return t;
  }
};

// The printed pages of a listing in a fixed-pitch font, rebuilt from the position of every word
// that pdftotext -bbox reads: a word's column is its distance from the page's left edge over the
// width of a character, its line its distance from the top over the line height. Each page is a
// list of lines without trailing blanks.
inline std::vector<std::vector<std::string>> PaginasPorColumnas(const std::string& pdf, const fs::path& carpeta) {
  struct Palabra {
    double x0, y0, x1;
    std::string texto;
  };
  auto caracteres = [](const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  auto atributo = [](const std::string& l, const char* nombre) {
    std::size_t p = l.find(std::string(nombre) + "=\"");
    return p == std::string::npos ? 0.0 : std::stod(l.substr(p + std::string(nombre).size() + 2));
  };
  auto texto = [](std::string t) {
    for (auto [de, a] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                         {"&apos;", "'"}, {"&amp;", "&"}}) {
      for (std::size_t p; (p = t.find(de)) != std::string::npos;) t.replace(p, de.size(), a);
    }
    return t;
  };
  std::vector<std::vector<std::string>> paginas;
  fs::path html = carpeta / "listado.html";
  std::string cmd = "pdftotext -bbox '" + pdf + "' '" + html.string() + "'";
  if (std::system(cmd.c_str()) != 0) return paginas;
  std::vector<std::vector<Palabra>> porPagina;
  std::istringstream in(Leer(html));
  std::string l;
  while (std::getline(in, l)) {
    if (l.find("<page ") != std::string::npos) porPagina.emplace_back();
    std::size_t a = l.find("<word ");
    if (a == std::string::npos || porPagina.empty()) continue;
    std::size_t b = l.find('>', a), c = l.find("</word>", b);
    porPagina.back().push_back({atributo(l, "xMin"), atributo(l, "yMin"), atributo(l, "xMax"), texto(l.substr(b + 1, c - b - 1))});
  }
  for (const auto& ws : porPagina) {
    if (ws.empty()) continue;
    double x0 = ws[0].x0, y0 = ws[0].y0, ancho = 0, alto = 1e9;
    std::size_t largo = 0;
    for (const auto& w : ws) {
      x0 = std::min(x0, w.x0);
      y0 = std::min(y0, w.y0);
      if (caracteres(w.texto) > largo) largo = caracteres(w.texto), ancho = (w.x1 - w.x0) / static_cast<double>(largo);
    }
    for (const auto& w : ws)
      if (w.y0 - y0 > 0.5) alto = std::min(alto, w.y0 - y0);
    std::vector<std::string> lineas;
    for (const auto& w : ws) {
      std::size_t fila = alto < 1e9 ? static_cast<std::size_t>((w.y0 - y0) / alto + 0.5) : 0;
      std::size_t col = static_cast<std::size_t>((w.x0 - x0) / ancho + 0.5);
      if (lineas.size() <= fila) lineas.resize(fila + 1);
      std::string& s = lineas[fila];
      std::size_t actual = caracteres(s);
      if (actual < col) s += std::string(col - actual, ' ');
      else if (actual > col) s += ' ';
      s += w.texto;
    }
    paginas.push_back(std::move(lineas));
  }
  return paginas;
}

}  // namespace prueba_lista
