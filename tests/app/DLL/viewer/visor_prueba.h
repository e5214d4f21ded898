#pragma once

// What the viewer's tests share: an environment of the test's own (temporary, Windows and print
// folders), a viewer set up from the installed files as the shell sets it, a tree that records
// the nodes it is given, submission files made by the installed print module run as a process,
// and the expected tree worked out from the records by the test's own reading of F_ENT.TXT.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/lectura.h"
#include "mirkan_prueba.h"
#include "relva/forms/msgbox.h"

namespace prueba_visor {

namespace fs = std::filesystem;
using prueba_mirkan::Carpeta;
using prueba_mirkan::Instalado;

// Temporary, Windows and print folders of the test's own, for its lifetime.
class Entorno : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.ruta / "tmp");
    fs::create_directories(dir.ruta / "windows");
    fs::create_directories(dir.ruta / "print");
    Poner("TMPDIR", dir / "tmp");
    Poner("WINDIR", dir / "windows");
    Poner("RELVA_PRINT_DIR", dir / "print");
  }
  void TearDown() override {
    for (auto& [n, v] : antes_) {
      if (v) ::setenv(n.c_str(), v->c_str(), 1);
      else ::unsetenv(n.c_str());
    }
  }
  void Poner(const std::string& n, const std::string& v) {
    if (!antes_.count(n)) {
      const char* a = std::getenv(n.c_str());
      antes_[n] = a ? std::optional<std::string>(a) : std::nullopt;
    }
    ::setenv(n.c_str(), v.c_str(), 1);
  }
  // The viewer's folders in the temporary folder.
  std::vector<std::string> Temporales() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir.ruta / "tmp"))
      if (e.path().filename().string().rfind("relva_visor_", 0) == 0) v.push_back(e.path().filename().string());
    return v;
  }
  Carpeta dir;

 private:
  std::map<std::string, std::optional<std::string>> antes_;
};

// A viewer as the shell sets it up, on the installed files; its INI in `ini`.
inline std::unique_ptr<kelt_viewer::clsVisor> Visor(const std::string& ini, const std::string& idioma = "C") {
  auto v = std::make_unique<kelt_viewer::clsVisor>();
  v->strFicheroConfiguracion = ini;
  v->strIdioma = idioma;
  v->strBDL = Instalado("VISOR.MDB");
  v->strFicFormatoEntrada = Instalado("MODIMP/_PRN/F_ENT.TXT");
  v->strMascaraFicDisquete = "*.*";
  v->strMascaraFicInternet = "*.180";
  relva::forms::ScriptedResponder cajas;
  EXPECT_TRUE(v->booInicializar());
  EXPECT_TRUE(cajas.calls().empty());
  return v;
}

// The nodes as the load hands them over.
struct ArbolGrabado : kelt_viewer::DestinoArbol {
  std::vector<kelt_viewer::NodoVisor> nodos;
  std::map<std::string, std::size_t> indice;
  bool Agregar(const kelt_viewer::NodoVisor& n) override {
    if (indice.count(n.clave)) return false;
    if (!n.clavePadre.empty() && !indice.count(n.clavePadre)) return false;
    indice[n.clave] = nodos.size();
    nodos.push_back(n);
    return true;
  }
  // "key<parent: text" per node, to compare whole trees.
  std::vector<std::string> Lineas() const {
    std::vector<std::string> v;
    for (const auto& n : nodos) v.push_back(n.clave + "<" + n.clavePadre + ": " + n.texto);
    return v;
  }
};

// The tree the viewer must show for these record lines (UTF-8 texts, in file order), worked
// out from the test's own reading of the record formats: types 0, 1 and 2 under the last of
// their parent type, each labelled with its type's name and its trimmed NOMBRE.
inline std::vector<std::string> ArbolEsperado(const std::vector<std::string>& registros, bool eus = false) {
  const auto& formatos = prueba_mirkan::FormatosEntrada();
  std::vector<std::string> out;
  std::map<std::string, std::string> ultimo;
  bool colectivo = !registros.empty() && registros[0].substr(0, 1) == "0";
  int n = 0;
  for (const std::string& r : registros) {
    const std::string tipo = r.substr(0, 1);
    const std::string nombre =
        relva::sys::Trim(prueba_mirkan::CampoDe(formatos.at(tipo), r, "NOMBRE"));
    const char* descripcion = tipo == "0" ? (eus ? "Aurkezlea" : "Presentador")
                              : tipo == "1" ? (eus ? "Aitortzailea" : "Declarante")
                                            : (eus ? "Hartzailea" : "Perceptor");
    const std::string padre = tipo == "0" ? "" : tipo == "1" ? (colectivo ? ultimo["0"] : "") : ultimo["1"];
    const std::string clave = "K_" + std::to_string(++n);
    out.push_back(clave + "<" + padre + ": " + descripcion + ": " + nombre);
    ultimo[tipo] = clave;
  }
  return out;
}

// The records of an Internet file's document, as xmllint reads them (its own XML reader: the
// references come back decoded), in document order.
inline std::vector<std::string> RegistrosXML(const std::string& archivo, const Carpeta& dir) {
  std::string documento;
  EXPECT_EQ(prueba_mirkan::Shell("unzip -p " + prueba_mirkan::Comillas(archivo), &documento), 0);
  prueba_mirkan::Escribir(dir / "documento.xml", documento);
  std::string cuenta = prueba_mirkan::XPath(dir / "documento.xml", "count(//SUBREG)");
  std::vector<std::string> out;
  const int n = std::atoi(cuenta.c_str());
  for (int i = 1; i <= n; ++i)
    out.push_back(prueba_mirkan::XPath(dir / "documento.xml", "string((//SUBREG)[" + std::to_string(i) + "])"));
  return out;
}

// A presentation run by the installed print module: the diskette files (paper run) or the
// Internet file. False when the run did not end well.
struct Presentacion {
  prueba_mirkan::Instalacion in;
  prueba_mirkan::Datos datos;
  std::string fichero;  // the diskette file or the Internet file
};

inline bool Correr(Presentacion& p, bool internet) {
  prueba_mirkan::Parametros par;
  par.datos = p.in / "DATOS.TXT";
  par.errores = p.in / "ERRORES.TXT";
  if (internet) {
    par.internet = p.in / "ENVIO.180";
  } else {
    par.unidad = p.in / "unidad";
  }
  prueba_mirkan::EscribirLineas(par.datos, p.datos.Lineas());
  prueba_mirkan::EscribirIni(p.in / "PAR.INI", par);
  if (prueba_mirkan::Ejecutar(p.in, p.in / "PAR.INI") != 0) return false;
  p.fichero = internet ? par.internet : p.in / "unidad/RTPA2005";
  return fs::exists(p.fichero);
}

// The records of a diskette file, decoded.
inline std::vector<std::string> RegistrosDisquete(const std::string& fichero) {
  std::vector<std::string> v;
  for (const std::string& l : prueba_mirkan::LineasCrLf(fichero)) v.push_back(prueba_mirkan::Utf8(l));
  return v;
}

}  // namespace prueba_visor
