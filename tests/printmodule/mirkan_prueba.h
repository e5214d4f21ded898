#pragma once

// What the print module's tests share: data files written field by field from the installed
// record formats (our own reading of F_ENT.TXT, not the record engine), valid NIFs computed here,
// an example presentation with consistent totals, a print-module folder of the test's own, a run
// of Mirkan as a process, and the error file read back by the widths of F_LOG.TXT.

#include <unistd.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestro_external/cls_gestor_mar_imp_mi.h"
#include "kestro_progress/cls_gestor_progreso.h"
#include "kestro_xml/cls_gestor_xml.h"
#include "mirkan/cls_main.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace prueba_mirkan {

namespace fs = std::filesystem;

inline std::string Instalado(const std::string& n) { return std::string(RELVA_INSTALL_DIR) + "/" + n; }
inline std::string Prn(const std::string& n) { return Instalado("MODIMP/_PRN/" + n); }

// ---------------------------------------------------------------- files

struct Carpeta {
  Carpeta() {
    std::string tmpl = (fs::temp_directory_path() / "mirkan_XXXXXX").string();
    ruta = ::mkdtemp(tmpl.data());
  }
  ~Carpeta() {
    if (std::getenv("MIRKAN_PRUEBA_CONSERVAR")) return;
    std::error_code ec;
    fs::remove_all(ruta, ec);
  }
  std::string operator/(const std::string& n) const { return (ruta / n).string(); }
  fs::path ruta;
};

inline std::string Leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
inline void Escribir(const std::string& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f << bytes;
}
// UTF-8 text to the Windows-1252 bytes of a file.
inline std::string Cp1252(const std::string& utf8) {
  relva::sys::Conversion c = relva::sys::Encode(utf8, relva::sys::CodePage::Windows1252);
  EXPECT_TRUE(c.ok) << c.error;
  return c.text;
}
inline std::string Utf8(const std::string& bytes, relva::sys::CodePage cp = relva::sys::CodePage::Windows1252) {
  return relva::sys::Decode(bytes, cp).text;
}
// Lines of UTF-8 text written in Windows-1252, each ended by CR LF.
inline void EscribirLineas(const std::string& ruta, const std::vector<std::string>& lineas) {
  std::string s;
  for (const auto& l : lineas) s += Cp1252(l) + "\r\n";
  Escribir(ruta, s);
}
// The lines of a file whose lines end in CR LF (bytes as they stand).
inline std::vector<std::string> LineasCrLf(const std::string& ruta) {
  std::string s = Leer(ruta);
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < s.size()) {
    std::size_t e = s.find("\r\n", p);
    if (e == std::string::npos) {
      out.push_back(s.substr(p));
      break;
    }
    out.push_back(s.substr(p, e - p));
    p = e + 2;
  }
  return out;
}

inline int Shell(const std::string& orden, std::string* salida = nullptr) {
  FILE* p = ::popen((orden + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int st = ::pclose(p);
  if (salida) *salida = out;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}
inline std::string Comillas(const std::string& s) { return "'" + s + "'"; }

// ---------------------------------------------------------------- record formats

// The "|" columns of a definition line, trimmed; a line without "|" is one column.
inline std::vector<std::string> Columnas(const std::string& l) {
  std::vector<std::string> f;
  std::size_t p = 0, q;
  while ((q = l.find('|', p)) != std::string::npos) {
    f.push_back(relva::sys::Trim(l.substr(p, q - p)));
    p = q + 1;
  }
  f.push_back(relva::sys::Trim(l.substr(p)));
  return f;
}

struct Campo {
  std::string nombre, tipo, fijo;
  int ancho = 0;
};
using Formato = std::vector<Campo>;

// The formats of a definition file of the record engine ("|" columns: format, counter, name,
// type, width, fixed value, ...; lines starting with "|" are notes).
inline std::map<std::string, Formato> LeerFormatos(const std::string& fichero) {
  std::map<std::string, Formato> out;
  std::istringstream in(Utf8(Leer(fichero)));
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (relva::sys::Trim(l).empty() || l[0] == '|') continue;
    std::vector<std::string> f = Columnas(l);
    if (f.size() < 6) continue;
    out[f[0]].push_back({f[2], f[3], f[5], std::stoi(f[4])});
  }
  return out;
}
inline const std::map<std::string, Formato>& FormatosEntrada() {
  static const auto f = LeerFormatos(Prn("F_ENT.TXT"));
  return f;
}
inline const std::map<std::string, Formato>& FormatosPDF() {
  static const auto f = LeerFormatos(Prn("F_PDF.TXT"));
  return f;
}

// One fixed-width record, its fields set by name: texts left-aligned and padded with blanks,
// numbers right-aligned with zeros, signed numbers with their sign first.
class Registro {
 public:
  Registro() = default;
  explicit Registro(const Formato& f) : formato_(&f) {
    for (const Campo& c : f) valores_[c.nombre] = c.fijo;
  }
  Registro& Pon(const std::string& nombre, const std::string& valor) {
    EXPECT_TRUE(valores_.count(nombre)) << "no field " << nombre;
    valores_[nombre] = valor;
    return *this;
  }
  Registro& Pon(const std::string& nombre, std::int64_t valor) { return Pon(nombre, std::to_string(valor)); }
  std::string Valor(const std::string& nombre) const { return valores_.at(nombre); }
  std::string Linea() const {
    std::string l;
    for (const Campo& c : *formato_) {
      std::string v = valores_.at(c.nombre);
      std::size_t n = relva::sys::Len(v);
      std::size_t w = static_cast<std::size_t>(c.ancho);
      if (c.tipo == "TXT") {
        l += n >= w ? relva::sys::Left(v, w) : v + std::string(w - n, ' ');
      } else if (c.tipo == "NUM+-") {
        bool neg = !v.empty() && v[0] == '-';
        std::string d = (!v.empty() && (v[0] == '-' || v[0] == '+')) ? v.substr(1) : v;
        l += (neg ? "-" : "+") + std::string(w - 1 - d.size(), '0') + d;
      } else {
        l += std::string(w > n ? w - n : 0, '0') + v;
      }
    }
    return l;
  }
  // Where a field starts (0-based, characters) and how wide it is.
  std::pair<std::size_t, std::size_t> Posicion(const std::string& nombre) const {
    std::size_t p = 0;
    for (const Campo& c : *formato_) {
      if (c.nombre == nombre) return {p, static_cast<std::size_t>(c.ancho)};
      p += static_cast<std::size_t>(c.ancho);
    }
    ADD_FAILURE() << "no field " << nombre;
    return {0, 0};
  }

 private:
  const Formato* formato_ = nullptr;
  std::map<std::string, std::string> valores_;
};

// The text of a field of a line, by the field's place in the format.
inline std::string CampoDe(const Formato& f, const std::string& linea, const std::string& nombre) {
  std::size_t p = 0;
  for (const Campo& c : f) {
    if (c.nombre == nombre) return relva::sys::Mid(linea, p + 1, static_cast<std::size_t>(c.ancho));
    p += static_cast<std::size_t>(c.ancho);
  }
  ADD_FAILURE() << "no field " << nombre;
  return {};
}

// ---------------------------------------------------------------- identification numbers

// A natural person's NIF: 8 digits and the letter of their number.
inline std::string NifPersona(std::uint32_t n) {
  static const char* kLetras = "TRWAGMYFPDXBNJZSQVHLCKE";
  char b[16];
  std::snprintf(b, sizeof b, "%08u", n % 100000000u);
  return std::string(b) + kLetras[(n % 100000000u) % 23];
}
// A foreigner's NIE: X, 7 digits and the letter of their number.
inline std::string NieExtranjero(std::uint32_t n) {
  static const char* kLetras = "TRWAGMYFPDXBNJZSQVHLCKE";
  char b[16];
  std::snprintf(b, sizeof b, "%07u", n % 10000000u);
  return "X" + std::string(b) + kLetras[(n % 10000000u) % 23];
}
// An entity's CIF: the letter, 7 digits and the control digit (odd places doubled).
inline std::string CifEntidad(char letra, std::uint32_t n) {
  char b[16];
  std::snprintf(b, sizeof b, "%07u", n % 10000000u);
  int suma = 0;
  for (int i = 0; i < 7; ++i) {
    int d = b[i] - '0';
    if (i % 2 == 0) {
      d *= 2;
      d = d / 10 + d % 10;
    }
    suma += d;
  }
  return std::string(1, letra) + b + static_cast<char>('0' + (10 - suma % 10) % 10);
}

// ---------------------------------------------------------------- an example presentation

struct Declaracion {
  Registro r1, r8;
  std::vector<Registro> r2;
};
struct Datos {
  std::optional<Registro> r0, r6;
  std::vector<Declaracion> declaraciones;
  std::vector<std::string> Lineas() const {
    std::vector<std::string> l;
    if (r0) l.push_back(r0->Linea());
    if (r6) l.push_back(r6->Linea());
    for (const auto& d : declaraciones) {
      l.push_back(d.r1.Linea());
      l.push_back(d.r8.Linea());
      for (const auto& p : d.r2) l.push_back(p.Linea());
    }
    return l;
  }
};

// A recipient at 15 %: base in cents, withholding the exact 15 %.
inline Registro Perceptor(const std::string& nifDeclarante, int i, std::int64_t base = 0) {
  Registro r(FormatosEntrada().at("2"));
  if (base == 0) base = 100000 + 1000 * i;
  r.Pon("EJERCICIO", 2005)
      .Pon("NIF_DECLARANTE", nifDeclarante)
      .Pon("NIF_PERCEPTOR", NifPersona(30000000u + static_cast<std::uint32_t>(i)))
      .Pon("NOMBRE", "GARCIA LOPEZ JUAN " + std::to_string(i))
      .Pon("COD_PROVINCIA", 1)
      .Pon("MODALIDAD", 1)
      .Pon("BASE_RETENCIONES", base)
      .Pon("PORCENTAJE", 1500)
      .Pon("RETENCIONES", base * 15 / 100);
  return r;
}

// Declarant number d (1-based) with n recipients; the declared totals are theirs.
inline Declaracion Declarante(int d, int n) {
  Declaracion out;
  const std::string nif = CifEntidad('B', 1000000u + static_cast<std::uint32_t>(d));
  const std::string ref = "R" + std::to_string(1000000000000LL + d).substr(1);
  std::int64_t base = 0, ret = 0;
  for (int i = 1; i <= n; ++i) {
    out.r2.push_back(Perceptor(nif, d * 10000 + i, 100000 + 1000 * i));
    base += std::stoll(out.r2.back().Valor("BASE_RETENCIONES"));
    ret += std::stoll(out.r2.back().Valor("RETENCIONES"));
  }
  out.r1 = Registro(FormatosEntrada().at("1"));
  out.r1.Pon("EJERCICIO", 2005)
      .Pon("NIF", nif)
      .Pon("NOMBRE", "CONSTRUCCIONES DECLARANTE " + std::to_string(d) + " SL")
      .Pon("TELEFONO", 945000000 + d)
      .Pon("NOMBRE_CONTACTO", "LOPEZ MARTIN ANA")
      .Pon("REFERENCIA", ref)
      .Pon("TOTAL_PERCEPTORES", n)
      .Pon("BASE_RETENCIONES", base)
      .Pon("RETENCIONES", ret);
  out.r8 = Registro(FormatosEntrada().at("8"));
  out.r8.Pon("EJERCICIO", 2005)
      .Pon("NIF", nif)
      .Pon("NOMBRE", "CONSTRUCCIONES DECLARANTE " + std::to_string(d) + " SL")
      .Pon("REFERENCIA", ref)
      .Pon("SIGLAS", "CL")
      .Pon("VIA", "MAYOR")
      .Pon("NUMERO", 5)
      .Pon("PISO", "2")
      .Pon("MANO", "A")
      .Pon("MUNICIPIO", "VITORIA-GASTEIZ")
      .Pon("COD_POSTAL", "01001")
      .Pon("COD_PROVINCIA", 1)
      .Pon("IMPORTE_12", ret)
      .Pon("IMPORTE_TOTAL", ret)
      .Pon("FIRMA_LOCALIDAD", "VITORIA-GASTEIZ")
      .Pon("FIRMA_DIA", "20")
      .Pon("FIRMA_MES", "ENERO")
      .Pon("FIRMA_ANYO", "2006");
  return out;
}

// The declared totals made those of the records: each return's count, signed base and
// withholdings, its monthly total, and the presenter's counts.
inline void Cuadrar(Datos& d) {
  std::int64_t perceptores = 0;
  for (auto& dec : d.declaraciones) {
    std::int64_t base = 0, ret = 0;
    for (const auto& p : dec.r2) {
      std::int64_t b = std::stoll(p.Valor("BASE_RETENCIONES"));
      base += relva::sys::UCase(p.Valor("SIGNO_BASE")) == "N" ? -b : b;
      ret += std::stoll(p.Valor("RETENCIONES"));
    }
    dec.r1.Pon("TOTAL_PERCEPTORES", static_cast<std::int64_t>(dec.r2.size()))
        .Pon("SIGNO_BASE", base < 0 ? "N" : "")
        .Pon("BASE_RETENCIONES", base < 0 ? -base : base)
        .Pon("RETENCIONES", ret);
    perceptores += static_cast<std::int64_t>(dec.r2.size());
  }
  if (d.r0)
    d.r0->Pon("TOTAL_DECLARANTES", static_cast<std::int64_t>(d.declaraciones.size())).Pon("TOTAL_PERCEPTORES", perceptores);
}

// n declarants of m recipients each; with more than one, the presenter's records come first.
inline Datos Ejemplo(int declarantes, int perceptores) {
  Datos d;
  for (int i = 1; i <= declarantes; ++i) d.declaraciones.push_back(Declarante(i, perceptores));
  if (declarantes > 1) {
    const std::string nif = CifEntidad('B', 7654321u);
    d.r0 = Registro(FormatosEntrada().at("0"));
    d.r0->Pon("EJERCICIO", 2005)
        .Pon("NIF", nif)
        .Pon("NOMBRE", "ASESORES DEL NORTE SL")
        .Pon("TELEFONO", 945111222)
        .Pon("NOMBRE_CONTACTO", "ETXEBERRIA LARRAÑAGA MIKEL")
        .Pon("SIGLAS", "AV")
        .Pon("VIA", "GASTEIZ")
        .Pon("NUMERO", 12)
        .Pon("LETRA", "B")
        .Pon("PISO", "3")
        .Pon("MANO", "D")
        .Pon("MUNICIPIO", "VITORIA-GASTEIZ")
        .Pon("COD_POSTAL", "01008")
        .Pon("COD_PROVINCIA", 1)
        .Pon("TOTAL_DECLARANTES", declarantes)
        .Pon("TOTAL_PERCEPTORES", static_cast<std::int64_t>(declarantes) * perceptores)
        .Pon("REFERENCIA", "P000000000001");
    d.r6 = Registro(FormatosEntrada().at("6"));
    d.r6->Pon("EJERCICIO", 2005)
        .Pon("NIF", nif)
        .Pon("FIRMA_LOCALIDAD", "VITORIA-GASTEIZ")
        .Pon("FIRMA_DIA", "21")
        .Pon("FIRMA_MES", "ENERO")
        .Pon("FIRMA_ANYO", "2006");
  }
  return d;
}

// ---------------------------------------------------------------- the error file

struct Error {
  int correlativo = 0;
  std::string referencia, codigo, tipo, descripcion;
};
// The items of an error file, continuation records joined to their item (by the widths of the
// shipped F_LOG.TXT: 5, 1, 13, 1, 3, 1, 5, 1, 80).
inline std::vector<Error> LeerErrores(const std::string& ruta) {
  std::vector<Error> out;
  std::size_t ultimo = 0;  // characters of the last piece read
  for (const std::string& bytes : LineasCrLf(ruta)) {
    std::string l = Utf8(bytes);
    EXPECT_EQ(relva::sys::Len(l), 110u) << l;
    auto campo = [&](std::size_t desde, std::size_t n) { return relva::sys::RTrim(relva::sys::Mid(l, desde + 1, n)); };
    std::string codigo = campo(20, 3), tipo = campo(24, 5);
    if (codigo == "000" && tipo == "-----" && !out.empty()) {
      // A piece shorter than its field ended at a blank, which the next piece started with.
      if (ultimo < 80) out.back().descripcion += " ";
      out.back().descripcion += campo(30, 80);
      ultimo = relva::sys::Len(campo(30, 80));
      continue;
    }
    out.push_back({std::atoi(campo(0, 5).c_str()), campo(6, 13), codigo, tipo, campo(30, 80)});
    ultimo = relva::sys::Len(out.back().descripcion);
  }
  return out;
}
// The text of a message of the installed table, by code, type and language ("E" Basque).
inline std::string Mensaje(const std::string& codigo, const std::string& tipo, const std::string& idioma = "C") {
  for (const std::string& bytes : LineasCrLf(Prn("MENSAJES.TXT"))) {
    std::vector<std::string> f = Columnas(Utf8(bytes));
    if (f.size() == 4 && f[0] == codigo && f[1] == tipo) return idioma == "E" ? f[3] : f[2];
  }
  ADD_FAILURE() << "no message " << codigo << " " << tipo;
  return {};
}

inline std::vector<std::string> Codigos(const std::vector<Error>& e) {
  std::vector<std::string> c;
  for (const auto& x : e) c.push_back(x.codigo);
  return c;
}
inline std::string Volcado(const std::vector<Error>& e) {
  std::string s;
  for (const auto& x : e)
    s += std::to_string(x.correlativo) + " " + x.codigo + " " + x.tipo + " [" + x.referencia + "] " + x.descripcion + "\n";
  return s;
}
inline bool HayGrave(const std::vector<Error>& e) {
  for (const auto& x : e)
    if (x.tipo == "GRV") return true;
  return false;
}

// ---------------------------------------------------------------- a print-module folder and a run

// A print-module folder of the test's own: Mirkan and its definitions, so that the run's copies
// (QRMPAR.TXT and the others) land there and nowhere shared.
struct Instalacion {
  Carpeta dir;
  std::string modimp = dir / "MODIMP";
  // With the program, for runs as a process; without, for runs inside the test.
  explicit Instalacion(bool conPrograma = true) {
    fs::create_directories(modimp);
    for (const char* d : {"tmp", "home", "windows", "print", "unidad", "config", "run"}) fs::create_directories(dir / d);
    fs::permissions(dir / "run", fs::perms::owner_all, fs::perm_options::replace);
    if (conPrograma) fs::copy_file(Instalado("MODIMP/Mirkan"), modimp + "/Mirkan");
    fs::create_directory_symlink(Instalado("MODIMP/_PRN"), modimp + "/_PRN");
    fs::create_directory_symlink(Instalado("MODIMP/_WMF"), modimp + "/_WMF");
  }
  std::string operator/(const std::string& n) const { return dir / n; }
};

struct Parametros {
  std::string datos, errores, internet, idioma = "C", impresora = "PDF", unidad, tipoOrigen, qrm = "N",
                                        caracteres, marcas;
  int copiasInteresado = 1, copiasAdministracion = 1;
};

// The parameter INI as the main program writes it (section [Parametros]; the marks file in [QRM]).
inline void EscribirIni(const std::string& ruta, const Parametros& p) {
  std::vector<std::string> l = {"[Parametros]",
                                "FICHERODATOS=" + p.datos,
                                "FICHEROERRORES=" + p.errores,
                                "FICHEROINTERNET=" + p.internet,
                                "COPIASINTERESADO=" + std::to_string(p.copiasInteresado),
                                "COPIASADMINISTRACION=" + std::to_string(p.copiasAdministracion),
                                "IMPRESORA=" + p.impresora,
                                "IDIOMA=" + p.idioma,
                                "TIPO_ORIGEN=" + p.tipoOrigen,
                                "QRM=" + p.qrm};
  if (!p.unidad.empty()) l.push_back("UNIDAD=" + p.unidad);
  if (!p.caracteres.empty()) l.push_back("TIPO_CARACTERES=" + p.caracteres);
  if (!p.marcas.empty()) {
    l.push_back("[QRM]");
    l.push_back("FicheroMarcasImportacion=" + p.marcas);
  }
  EscribirLineas(ruta, l);
}

// One run of the print module inside this process, as its program makes it from the INI; `antes`
// may set up the progress window first.
struct EnProceso {
  mirkan::ResultadoEjecucion resultado{};
  std::string copiaXml;  // where the Internet run's plain copy of its document went
};
inline EnProceso CorrerEnProceso(const Instalacion& in, const std::string& ini,
                                 const std::function<void(kestro_progress::clsGestorProgreso&)>& antes = {}) {
  kestro_progress::clsGestorProgreso progreso;
  if (antes) antes(progreso);
  kestro_external::clsGestorMarImpMI marcas;
  marcas.booCargarFicheroMarcas(ini);
  mirkan::clsMain m(in.modimp);
  m.strLineaComandos = ini;
  m.objGestorMarcas = &marcas;
  m.booRealizarDeclaraciones(progreso);
  return {m.Resultado(), m.clsGestorXML ? m.clsGestorXML->strQRMNET : std::string()};
}

// What xmllint answers for an XPath expression over an XML file, without its line end.
inline std::string XPath(const std::string& fichero, const std::string& expr) {
  std::string r;
  Shell("xmllint --xpath \"" + expr + "\" " + Comillas(fichero) + " 2>/dev/null", &r);
  while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
  return r;
}

// The environment of a run of the installation's Mirkan: its folders, its boxes logged to
// cajas.txt, no print server but the PDF printer; `mas` adds or overrides variables.
inline std::string Entorno(const Instalacion& in, const std::string& respuestas = {}, const std::string& mas = {}) {
  std::string env = "env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen LANG=C.UTF-8"
                    " LD_LIBRARY_PATH=" + Comillas(Instalado("")) +
                    " TMPDIR=" + Comillas(in / "tmp") + " HOME=" + Comillas(in / "home") +
                    " WINDIR=" + Comillas(in / "windows") + " XDG_CONFIG_HOME=" + Comillas(in / "config") +
                    " CUPS_SERVER=" + Comillas(in / "sin-cups.sock") + " XDG_RUNTIME_DIR=" + Comillas(in / "run") +
                    " RELVA_PRINT_DIR=" + Comillas(in / "print") + " RELVA_MSGBOX_LOG=" + Comillas(in / "cajas.txt");
  if (!respuestas.empty()) env += " RELVA_MSGBOX_RESPUESTAS=" + respuestas;
  if (!mas.empty()) env += " " + mas;
  return env;
}

// Runs the installation's Mirkan with the INI; the exit status. A run that does not end within
// two minutes is killed and fails the test.
inline int Ejecutar(const Instalacion& in, const std::string& ini, const std::string& respuestas = {},
                    const std::string& mas = {}) {
  std::string salida;
  int rc = Shell("timeout -s KILL 120 " + Entorno(in, respuestas, mas) + " " + Comillas(in.modimp + "/Mirkan") + " " +
                     Comillas(ini),
                 &salida);
  if (rc != 0 && rc != 1 && rc != 2) ADD_FAILURE() << "Mirkan ended with " << rc << ": " << salida;
  return rc;
}
inline std::string Cajas(const Instalacion& in) { return Leer(in / "cajas.txt"); }

// The PDF files the "PDF" printer wrote, in the order they were written (names carry the time
// to the second only).
inline std::vector<std::string> Impresos(const Instalacion& in) {
  std::vector<std::pair<fs::file_time_type, std::string>> v;
  for (const auto& e : fs::directory_iterator(in / "print"))
    if (e.path().extension() == ".pdf") v.emplace_back(fs::last_write_time(e.path()), e.path().string());
  std::sort(v.begin(), v.end());
  std::vector<std::string> out;
  for (auto& x : v) out.push_back(std::move(x.second));
  return out;
}

}  // namespace prueba_mirkan
