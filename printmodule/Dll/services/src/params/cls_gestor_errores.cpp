#include "kestro_printparams/cls_gestor_errores.h"

#include <exception>

#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kestro_printparams {

namespace rf = relva::forms;
namespace sys = relva::sys;

namespace {

constexpr const char* kTituloGrabar = "Grabar Error";
constexpr const char* kTituloItem = "Escribir Fichero Errores";
constexpr const char* kTituloLinea = "Escritura De Fichero Errores";

void Caja(const std::string& texto, const char* titulo) { rf::MsgBox(texto, rf::vbInformation, titulo); }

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
    return procesador_->booFormatos_Cargar(fichero);
  } catch (const std::exception& e) {
    Caja(e.what(), "Formato De Errores");
    return false;
  }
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
      Caja(sys::Result::Error(sys::err::kInvalidCall, claves[i]).description, kTituloItem);
      return false;
    }
    std::optional<std::string> t = sys::CStr(*v);
    if (!t) {
      Caja(sys::Result::Error(sys::err::kInvalidUseOfNull, claves[i]).description, kTituloItem);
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
           kTituloLinea);
      lineas.clear();
      return false;
    }
    lineas.push_back(std::move(linea));
  }
  return true;
}

bool ClsGestorErrores::booEscribir(sys::TextWriter& f, const DatosError& item) {
  std::vector<std::string> lineas;
  if (!booLineas(item, lineas)) return false;
  std::string bloque;
  for (const std::string& l : lineas) bloque += l + "\r\n";
  if (sys::Result r = f.Write(bloque); !r) {
    Caja(r.description, kTituloLinea);
    return false;
  }
  return true;
}

bool ClsGestorErrores::booGrabarError(const DatosError& item) {
  try {
    std::vector<std::string> lineas;
    if (!booLineas(item, lineas)) return false;
    sys::TextWriter f;
    if (sys::Result r = f.Open(strFicheroErrores_, true); !r) {
      Caja(r.description, kTituloGrabar);
      return false;
    }
    std::string bloque;
    for (const std::string& l : lineas) bloque += l + "\r\n";
    sys::Result w = f.Write(bloque);
    sys::Result c = f.Close();
    if (!w || !c) {
      Caja((!w ? w : c).description, kTituloGrabar);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    Caja(e.what(), kTituloGrabar);
    return false;
  }
}

bool ClsGestorErrores::booGrabarListaErrores(const colErrores& errores) {
  try {
    sys::TextWriter f;
    if (sys::Result r = f.Open(strFicheroErrores_, true); !r) {
      Caja(r.description, kTituloGrabar);
      return false;
    }
    bool ok = true;
    for (const DatosError& item : errores) {
      if (!booEscribir(f, item)) {
        ok = false;
        break;
      }
    }
    if (sys::Result c = f.Close(); !c) {
      Caja(c.description, kTituloGrabar);
      ok = false;
    }
    return ok;
  } catch (const std::exception& e) {
    Caja(e.what(), kTituloGrabar);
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
