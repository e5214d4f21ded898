#include "kestro_printparams/cls_gestor_errores.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>

#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kestro_printparams {

namespace rf = relva::forms;
namespace sys = relva::sys;

namespace {

// The boxes' titles, in the run's language.
std::string TituloGrabar() { return sys::Localized("Grabar Error", "Errorea idatzi"); }
std::string TituloItem() { return sys::Localized("Escribir Fichero Errores", "Errore-fitxategia idatzi"); }
std::string TituloLinea() { return sys::Localized("Escritura De Fichero Errores", "Errore-fitxategiaren idazketa"); }

void Caja(const std::string& texto, const std::string& titulo) { rf::MsgBox(texto, rf::vbInformation, titulo); }

// Byte offsets of the characters of a UTF-8 text, with the text's end last.
std::vector<std::size_t> Caracteres(const std::string& s) {
  std::vector<std::size_t> pos;
  pos.reserve(s.size() + 1);
  for (std::size_t i = 0; i < s.size();) {
    pos.push_back(i);
    sys::utf8::Next(s, i);
  }
  pos.push_back(s.size());
  return pos;
}

}  // namespace

ClsGestorErrores::ClsGestorErrores() : procesador_(std::make_unique<kelt_records::clsProcesadorFicheros>()) {}
ClsGestorErrores::~ClsGestorErrores() = default;

bool ClsGestorErrores::booInicializar(const std::string& fichero) {
  try {
    plantilla_.clear();
    if (!procesador_->booFormatos_Cargar(fichero)) return false;
    PrepararPlantilla();
    return true;
  } catch (const std::exception& e) {
    Caja(e.what(), sys::Localized("Formato De Errores", "Erroreen formatua"));
    return false;
  }
}

namespace {

std::string_view SinBlancos(std::string_view v) {
  std::size_t i = 0, n = v.size();
  while (i < n && v[i] == ' ') ++i;
  while (n > i && v[n - 1] == ' ') --n;
  return v.substr(i, n - i);
}

// The text as Windows-1252 bytes (one a character); false for a character the code page cannot
// hold or a control character, which the record engine handles with its own boxes.
bool Bytes1252(std::string_view t, std::string& out) {
  out.clear();
  constexpr std::uint64_t k80 = 0x8080808080808080ull, k20 = 0x2020202020202020ull;
  const char* p = t.data();
  const std::size_t n = t.size();
  std::size_t i = 0, desde = 0;
  for (;;) {
    // Words of printable ASCII go across whole: no byte at 0x80 or above, none below 0x20.
    for (std::uint64_t w; i + 8 <= n; i += 8) {
      std::memcpy(&w, p + i, 8);
      if ((w | ((w - k20) & ~w)) & k80) break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) >= 0x20 && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    if (i == n) break;
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c < 0x20) return false;
    // Latin-1's letters (U+00A0 to U+00FF) are Windows-1252's own bytes.
    const unsigned char d = i + 1 < n ? static_cast<unsigned char>(p[i + 1]) : 0;
    if ((c == 0xC3 && (d & 0xC0) == 0x80) || (c == 0xC2 && d >= 0xA0 && d <= 0xBF)) {
      out.append(p + desde, i - desde);
      out += static_cast<char>(((c & 0x03) << 6) | (d & 0x3F));
      i += 2;
      desde = i;
      continue;
    }
    // Any other character: the whole text through the code page's table.
    for (unsigned char b : t.substr(i))
      if (b < 0x20) return false;
    sys::Conversion conv = sys::Encode(t, sys::CodePage::Windows1252);
    if (!conv) return false;
    out = std::move(conv.text);
    for (unsigned char b : out)
      if (b < 0x20) return false;
    return true;
  }
  out.append(p + desde, n - desde);
  return true;
}

}  // namespace

void ClsGestorErrores::PrepararPlantilla() {
  // The record's fields as the format defines them: nine, one after another, each a text or a
  // whole number without default or frame.
  plantilla_.clear();
  kelt_records::colDatos datos;
  procesador_->ObtenerDatosFormato(kRegistroError, datos);
  std::vector<CampoPlantilla> campos;
  std::size_t siguiente = 0;
  for (const kelt_records::clsDato& d : datos) {
    const kelt_records::colDatos* c = d.col();
    if (!c || c->Count() < 8) return;
    auto texto = [&](std::size_t i) { return c->Item(i)->strTexto(); };
    std::optional<std::int32_t> inicio = sys::CLng(texto(3)), fin = sys::CLng(texto(4)), ancho = sys::CLng(texto(5));
    const std::string tipo = sys::UCase(sys::Trim(texto(6)));
    if (!inicio || !fin || !ancho || *ancho <= 0 || *fin - *inicio + 1 != *ancho) return;
    if (tipo != "TXT" && tipo != "NUM") return;
    if (static_cast<std::size_t>(*inicio - 1) != siguiente) return;
    campos.push_back({siguiente, static_cast<std::size_t>(*ancho), tipo == "NUM"});
    siguiente += static_cast<std::size_t>(*ancho);
  }
  if (campos.size() != 9 || static_cast<std::int64_t>(siguiente) != procesador_->lngLongitudFormato(kRegistroError)) return;
  plantilla_ = std::move(campos);
  largoRegistro_ = siguiente;
  // The direct layout stands in for the record engine only where it gives the same bytes.
  struct Prueba {
    std::int16_t numero;
    const char* codigo;
    const char* tipo;
    const char* descripcion;
    const char* referencia;
  } pruebas[] = {
      {0, "094", "MEN", "Inicio del proceso de impresión: 01/02/2006 10:11:12 /home/ana/DATOS.TXT", ""},
      {32767, "801", "GRV",
       " El importe total de las percepciones no coincide con la suma de los importes declarados por el perceptor "
       "en el ejercicio 2005 (Ñ)  ",
       "  R000000000001  "},
      {7, "", "", "", "REFERENCIA-DEMASIADO-LARGA"},
  };
  for (const Prueba& x : pruebas) {
    colErrores una;
    booActualizarColeccionErrores(x.numero, x.codigo, x.tipo, x.descripcion, x.referencia, una);
    std::vector<std::string> lineas;
    std::string directo, esperado;
    if (!booLineas(*una.Item(1), lineas) || !booLineasDirectas(*una.Item(1), directo)) {
      plantilla_.clear();
      return;
    }
    for (const std::string& l : lineas) esperado += sys::Encode(l, sys::CodePage::Windows1252).text + "\r\n";
    if (directo != esperado) {
      plantilla_.clear();
      return;
    }
  }
}

bool ClsGestorErrores::booLineasDirectas(const DatosError& item, std::string& bloque) {
  if (plantilla_.empty()) return false;
  static const char* const kClaves[5] = {"CORRELATIVO", "CODIGO", "TIPO", "DESCRIPCION", "REFERENCIA"};
  thread_local std::string valores[5];
  for (std::size_t i = 0; i < 5; ++i) {
    // An item made here holds its values in this order: they are found without a look-up.
    const std::string* k = i + 1 <= item.Count() ? item.KeyAt(i + 1) : nullptr;
    const sys::Variant* v = k && sys::EqualsNoCase(*k, kClaves[i]) ? item.Item(i + 1) : item.Item(kClaves[i]);
    if (!v) return false;
    if (const std::int16_t* n = v->Get<std::int16_t>()) {
      valores[i] = std::to_string(*n);
    } else if (const std::string* t = v->Get<std::string>()) {
      if (!Bytes1252(*t, valores[i])) return false;
    } else {
      return false;
    }
  }
  // A return number is whole digits that fit their field.
  std::string_view numero = SinBlancos(valores[0]);
  if (numero.empty() || numero.find_first_not_of("0123456789") != std::string_view::npos) return false;
  while (numero.size() > 1 && numero[0] == '0') numero.remove_prefix(1);
  const CampoPlantilla& n = plantilla_[0];
  if (numero.size() > n.ancho || !n.numerico) return false;
  for (std::size_t k : {2u, 4u, 6u, 8u})
    if (plantilla_[k].numerico) return false;
  // The description's pieces (one byte a character here), each a record.
  const std::string& d = valores[3];
  const std::size_t w = plantilla_[8].ancho;
  auto texto = [&](std::size_t base, const CampoPlantilla& c, std::string_view v) {
    v = SinBlancos(v);
    std::memcpy(bloque.data() + base + c.inicio, v.data(), std::min(v.size(), c.ancho));
  };
  std::size_t inicio = 0;
  for (bool primero = true; primero || inicio < d.size(); primero = false) {
    std::size_t fin;
    if (d.size() - inicio <= w) {
      fin = d.size();
    } else {
      fin = inicio + w;
      for (std::size_t k = inicio + w; k > inicio; --k)
        if (d[k] == ' ') {
          fin = k;
          break;
        }
    }
    const std::size_t base = bloque.size();
    bloque.append(largoRegistro_, ' ');
    std::memset(bloque.data() + base + n.inicio, '0', n.ancho - numero.size());
    std::memcpy(bloque.data() + base + n.inicio + n.ancho - numero.size(), numero.data(), numero.size());
    texto(base, plantilla_[2], valores[4]);
    texto(base, plantilla_[4], primero ? std::string_view(valores[1]) : std::string_view("000"));
    texto(base, plantilla_[6], primero ? std::string_view(valores[2]) : std::string_view("-----"));
    texto(base, plantilla_[8], std::string_view(d).substr(inicio, fin - inicio));
    bloque += "\r\n";
    inicio = fin;
  }
  return true;
}

std::vector<std::string> ClsGestorErrores::Trozos(const std::string& descripcion, std::size_t w) {
  std::vector<std::string> trozos;
  if (w == 0) return trozos;
  std::vector<std::size_t> pos = Caracteres(descripcion);
  std::size_t total = pos.size() - 1;  // characters
  std::size_t inicio = 0;              // first character of the rest
  while (inicio < total) {
    std::size_t resto = total - inicio;
    std::size_t fin;  // one past the piece's last character
    if (resto <= w) {
      fin = total;
    } else {
      fin = inicio + w;
      for (std::size_t k = inicio + w; k > inicio; --k) {  // the first w + 1 characters, from the end
        if (descripcion[pos[k]] == ' ') {
          fin = k;
          break;
        }
      }
    }
    trozos.push_back(descripcion.substr(pos[inicio], pos[fin] - pos[inicio]));
    inicio = fin;
  }
  if (trozos.empty()) trozos.emplace_back();
  return trozos;
}

bool ClsGestorErrores::booLineas(const DatosError& item, std::vector<std::string>& lineas) {
  lineas.clear();
  std::string valores[5];
  const char* claves[5] = {"CORRELATIVO", "CODIGO", "TIPO", "DESCRIPCION", "REFERENCIA"};
  for (int i = 0; i < 5; ++i) {
    const sys::Variant* v = item.Item(claves[i]);
    if (!v) {
      Caja(sys::Result::Error(sys::err::kInvalidCall, claves[i]).description, TituloItem());
      return false;
    }
    std::optional<std::string> t = sys::CStr(*v);
    if (!t) {
      Caja(sys::Result::Error(sys::err::kInvalidUseOfNull, claves[i]).description, TituloItem());
      return false;
    }
    valores[i] = *t;
  }
  std::int32_t w = procesador_->lngLongitudCampo(kRegistroError, "", kCampoDescripcion);
  if (w <= 0) return false;  // the processor said why
  std::vector<std::string> trozos = Trozos(valores[3], static_cast<std::size_t>(w));
  for (std::size_t i = 0; i < trozos.size(); ++i) {
    kelt_records::colDatos campos;
    campos.Add(kelt_records::clsDato(valores[0]));
    campos.Add(kelt_records::clsDato(""));
    campos.Add(kelt_records::clsDato(valores[4]));
    campos.Add(kelt_records::clsDato(""));
    campos.Add(kelt_records::clsDato(i == 0 ? valores[1] : std::string("000")));
    campos.Add(kelt_records::clsDato(""));
    campos.Add(kelt_records::clsDato(i == 0 ? valores[2] : std::string("-----")));
    campos.Add(kelt_records::clsDato(""));
    campos.Add(kelt_records::clsDato(trozos[i]));
    std::string linea = procesador_->strCOL_FTO(kRegistroError, campos);
    if (linea.empty()) {
      // An empty line would read back as no error at all.
      Caja("No se puede componer el registro " + std::to_string(i + 1) + " del error " + valores[1] + " (" +
               valores[2] + ") de la declaración " + valores[0],
           TituloLinea());
      lineas.clear();
      return false;
    }
    lineas.push_back(std::move(linea));
  }
  return true;
}

bool ClsGestorErrores::booGrabarError(const DatosError& item) {
  try {
    std::vector<std::string> lineas;
    if (!booLineas(item, lineas)) return false;
    sys::TextWriter f;
    if (sys::Result r = f.Open(strFicheroErrores_, true); !r) {
      Caja(r.description, TituloGrabar());
      return false;
    }
    std::string bloque;
    for (const std::string& l : lineas) bloque += l + "\r\n";
    sys::Result w = f.Write(bloque);
    sys::Result c = f.Close();
    if (!w || !c) {
      Caja((!w ? w : c).description, TituloGrabar());
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    Caja(e.what(), TituloGrabar());
    return false;
  }
}

bool ClsGestorErrores::booGrabarListaErrores(const colErrores& errores) {
  try {
    sys::BinaryFile f;
    if (sys::Result r = f.Open(strFicheroErrores_, sys::BinaryFile::Mode::Append); !r) {
      Caja(r.description, TituloGrabar());
      return false;
    }
    bool ok = true;
    std::string bloque;
    std::vector<std::string> lineas;
    auto volcar = [&] {
      if (sys::Result w = f.Write(bloque); !w) {
        Caja(w.description, TituloLinea());
        ok = false;
      }
      bloque.clear();
    };
    for (const DatosError& item : errores) {
      // The records laid out straight from the format; the engine composes those that need it.
      if (!booLineasDirectas(item, bloque)) {
        if (!booLineas(item, lineas)) {
          ok = false;
          if (!bloque.empty()) volcar();  // the items before it are written
          break;
        }
        for (const std::string& l : lineas) {
          sys::Conversion c = sys::Encode(l, sys::CodePage::Windows1252);
          if (!c) {
            Caja(sys::Result::Error(5, strFicheroErrores_ + ": " + c.error).description, TituloLinea());
            ok = false;
            break;
          }
          bloque += c.text;
          bloque += "\r\n";
        }
        if (!ok) break;
      }
      if (bloque.size() >= (1u << 20)) volcar();
      if (!ok) break;
    }
    if (ok && !bloque.empty()) volcar();
    if (sys::Result c = f.Close(); !c) {
      Caja(c.description, TituloGrabar());
      ok = false;
    }
    return ok;
  } catch (const std::exception& e) {
    Caja(e.what(), TituloGrabar());
    return false;
  }
}

bool ClsGestorErrores::booGrabarErrorEjGrave(const std::string& descripcion, const std::string& referencia) {
  colErrores uno;
  if (!booActualizarColeccionErrores(0, strCodigoErroresEjecucion_, kTipoGrave, descripcion, referencia, uno))
    return false;
  return booGrabarError(*uno.Item(1));
}

bool ClsGestorErrores::booActualizarColeccionErrores(std::int16_t numero, const std::string& codigo,
                                                     const std::string& tipo, const std::string& descripcion,
                                                     const std::string& referencia, colErrores& lista) {
  try {
    DatosError item;
    item.Add(sys::Variant(numero), "CORRELATIVO");
    item.Add(sys::Variant(codigo), "CODIGO");
    item.Add(sys::Variant(tipo), "TIPO");
    item.Add(sys::Variant(descripcion), "DESCRIPCION");
    item.Add(sys::Variant(referencia), "REFERENCIA");
    lista.Add(std::move(item));
    return true;
  } catch (const std::exception& e) {
    Caja(e.what(), "Actualizar Coleccion de Errores");
    return false;
  }
}

}  // namespace kestro_printparams
