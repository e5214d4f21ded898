#pragma once

// The print module's object dictionary for tests of what it prints and files: the installed
// OBJ_OBJ.TXT and OBJ_PRO.TXT read through the print module's text-file storage, and object records filled with values of every kind at their full length, in a
// Spanish or a Basque run.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kelt_objects/gestor_objetos.h"
#include "kestro_printparams/cls_interfaz_almac.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace prueba_dic {

inline std::string Prn(const std::string& n) { return std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/" + n; }
inline std::string Wmf(const std::string& n) { return std::string(RELVA_INSTALL_DIR) + "/MODIMP/_WMF/" + n; }

// Splits at every "|", trimmed; padded to `minimo` fields.
inline std::vector<std::string> Partir(const std::string& linea, std::size_t minimo) {
  std::vector<std::string> v;
  std::string cur;
  for (char c : linea) {
    if (c == '\r' || c == '\n' || c == '\t') continue;
    if (c == '|') {
      v.push_back(relva::sys::Trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) v.push_back(relva::sys::Trim(cur));
  while (v.size() < minimo) v.emplace_back();
  return v;
}

// The print module's own storage over the two definition files.
inline kestro_printparams::clsInterfazAlmac Almacen() {
  kestro_printparams::clsInterfazAlmac a;
  a.strFicheroObjetos(Prn("OBJ_OBJ.TXT"));
  a.strFicheroPropiedades(Prn("OBJ_PRO.TXT"));
  return a;
}

// One property row of OBJ_PRO.TXT.
struct Propiedad {
  std::string objeto, campo, tipo, tipoDato;
  int num = 0, contador = 0, alternativo = 0;
  bool negativos = false;
};

inline std::vector<Propiedad> Propiedades() {
  std::vector<std::string> lineas;
  EXPECT_TRUE(relva::sys::ReadLines(Prn("OBJ_PRO.TXT"), lineas));
  std::vector<Propiedad> out;
  for (const std::string& l : lineas) {
    auto f = Partir(l, 22);
    Propiedad p;
    p.objeto = f[0];
    p.campo = f[2];
    p.tipo = f[5];
    p.num = std::stoi(f[8]);
    p.contador = std::stoi(f[10]);
    p.tipoDato = f[13];
    p.negativos = f[19] == "S";
    p.alternativo = std::stoi(f[20]);
    out.push_back(p);
  }
  return out;
}

inline const Propiedad* Buscar(const std::vector<Propiedad>& ps, const std::string& o, const std::string& c) {
  for (const auto& p : ps)
    if (p.objeto == o && p.campo == c) return &p;
  return nullptr;
}

// The longest screen text a property can take, by its kind and its length in the dictionary:
// amounts carry their number of digits in hundredths, with thousands points and two decimals.
inline int LargoMaximo(const Propiedad& p) {
  auto agrupado = [](int digitos) { return digitos + (digitos - 1) / 3; };
  const int signo = p.negativos ? 1 : 0;
  if (p.tipoDato == "IMPORTE") return agrupado(p.num - 2) + 3 + signo;
  if (p.tipoDato == "ENTERO_EDIT") return agrupado(p.num) + signo;
  return p.num + signo;
}

// Texts of a run in one language: names, places and months as a taxpayer of that language
// writes them, with the characters that printing and XML must carry (&, ', ñ, ü, accents).
struct Textos {
  std::string nombre, via, municipio, provincia, mes, contacto;
};
inline Textos TextosDe(const std::string& idioma) {
  if (idioma == "E")
    return {"ZUBIZARRETA & ÜRKIOLA ANAIAK S.L.", "DONOSTIA-SAN SEBASTIÁN KALEA", "ARRASATE/MONDRAGÓN",
            "GIPUZKOA", "abendua", "IÑAKI AGIRRE D'ARRIETA"};
  return {"PEÑA & HIJOS 'EL CAÑO' S.A.", "AVENIDA DE LA CONSTITUCIÓN", "VITORIA-GASTEIZ", "ÁLAVA",
          "diciembre", "MARÍA JOSÉ O'NEILL"};
}

// A value of the property's memory type at the full length its kind allows.
inline relva::sys::Variant Valor(const Propiedad& p, const Textos& t, int semilla) {
  using relva::sys::Currency;
  if (p.tipo == "CUR") {
    // 13 integer digits and 2 decimals: 1.234.567.890.123,45 (signed where the property admits it).
    const std::int64_t cents = 123456789012345LL - semilla;
    const Currency c = Currency::FromTicks((p.negativos ? -cents : cents) * 100);
    return c;
  }
  if (p.tipo == "LNG") {
    std::int64_t v = 0;
    for (int i = 0; i < p.num && i < 9; ++i) v = v * 10 + (9 - (i + semilla) % 9);
    return static_cast<std::int32_t>(v);
  }
  if (p.tipo == "BOO") return true;
  if (p.num <= 1) return std::string("X");
  std::string base;
  if (p.campo.find("NOMB") != std::string::npos && p.campo.find("PERS") != std::string::npos) base = t.contacto;
  else if (p.campo.find("NOMBRE") != std::string::npos) base = t.nombre;
  else if (p.campo == "VIA") base = t.via;
  else if (p.campo.find("MUNICIPIO") != std::string::npos) base = t.municipio;
  else if (p.campo == "DESCPROV") base = t.provincia;
  else if (p.campo.find("MES") != std::string::npos) base = t.mes;
  else if (p.campo.find("NIF") != std::string::npos) base = "B12345678Z";
  else base = t.nombre + " " + t.via;
  std::string v = relva::sys::Left(base, static_cast<std::size_t>(p.num));
  return relva::sys::Trim(v);
}

}  // namespace prueba_dic
