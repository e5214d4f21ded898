#include "kestro_xml/cls_gestor_xml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>

#include "kelt_screens/func_conversion.h"
#include "kestro_external/cls_compresor_pkware.h"
#include "kestro_external/cls_compresor_zip.h"
#include "kestro_external/cls_md5.h"
#include "kestro_external/settings.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kestro_xml {

using relva::forms::MsgBox;
using relva::forms::vbCritical;
using relva::forms::vbInformation;
using relva::sys::Trim;

namespace {

void Caja(const std::string& texto, const std::string& titulo) { MsgBox(texto, vbInformation, titulo); }
std::string Descripcion(int numero) { return relva::sys::ErrorDescription(numero); }
std::string ErrorDeErrno(int e, const std::string& ruta) {
  return relva::sys::ErrorDescription(relva::sys::PathErrorFromErrno(e, ruta));
}

// Pieces in which files are joined: no file is read into memory whole.
constexpr std::size_t kTrozo = 1 << 16;

// The declaration that opens the document: its bytes are Windows-1252.
constexpr const char* kDeclaracionXML = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";

// Characters that a value cannot carry as they stand: the five that XML reserves, and controls.
constexpr std::array<bool, 256> kEspeciales = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = true;
  for (unsigned char c : {'&', '<', '>', '"', '\''}) t[c] = true;
  return t;
}();

// Appends the text with the five characters that XML reserves written as references, and line
// ends and tabs as character references so that a value stays on its line. A control character
// that XML cannot carry at all makes it false.
bool Escapar(std::string_view texto, std::string& out) {
  bool ok = true;
  std::size_t i = 0;
  const std::size_t n = texto.size();
  while (i < n) {
    std::size_t j = i;
    while (j < n && !kEspeciales[static_cast<unsigned char>(texto[j])]) ++j;
    out.append(texto.data() + i, j - i);
    if (j == n) break;
    switch (texto[j]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default:
        ok = false;
        out += texto[j];
    }
    i = j + 1;
  }
  return ok;
}

// The keyed digest of the body: the MD5 of the mark key's 64-byte block followed by the file, as
// the digest component makes it, read straight from the file (no marked copy of the recipients'
// data is written for it). "" when there is no key or the file cannot be read.
std::string HashCuerpo(const std::string& cuerpo) {
  const std::optional<std::string> clave = kestro_external::LeerClave("ClaveMarca");
  if (!clave || clave->empty() || relva::sys::Len(*clave) > 64) return {};
  kestro_external::clsMD5 md5;
  const std::string hash = md5.DigestFileToHexStr(cuerpo, 0, *clave);
  return md5.booProcesoOK() ? hash : std::string();
}

bool EsBlanco(const std::string& v) { return v.find_first_not_of(' ') == std::string::npos; }

std::string Hoy(const char* formato) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[16];
  std::strftime(b, sizeof b, formato, &tm);
  return b;
}

bool ComienzaPor(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

}  // namespace

// ---------------------------------------------------------------- output files

// A file opened for appending (created when missing), written as Windows-1252 through a large
// buffer. A line that cannot be written (a character Windows-1252 or XML cannot hold, a full
// disk) is reported once in a box titled "Escribir linea" and marks the output as failed.
class clsGestor_XML::Salida {
 public:
  explicit Salida(const std::string& ruta) : ruta_(ruta) {
    // Readable by its owner only when it has to be made, and never through a link.
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    f_ = fd < 0 ? nullptr : ::fdopen(fd, "ab");
    if (fd >= 0 && !f_) ::close(fd);
    if (!f_) {
      Caja(ErrorDeErrno(errno, ruta), "Abrir fichero");
      fallo_ = true;
      return;
    }
    std::setvbuf(f_, nullptr, _IOFBF, 1 << 20);
  }
  ~Salida() { Cerrar(); }
  Salida(const Salida&) = delete;
  Salida& operator=(const Salida&) = delete;

  // The line as it stands, already escaped where it needs to be.
  void EscribirLinea(std::string_view texto, bool conFin = true) {
    if (!f_) {
      fallo_ = true;
      return;
    }
    bool ascii = true;
    for (char ch : texto)
      if (static_cast<unsigned char>(ch) >= 0x80) {
        ascii = false;
        break;
      }
    if (ascii) {
      linea_.assign(texto.data(), texto.size());
    } else {
      relva::sys::Conversion c = relva::sys::Encode(texto, relva::sys::CodePage::Windows1252);
      if (!c) {
        Falla(c.error);
        return;
      }
      linea_ = std::move(c.text);
    }
    if (conFin) linea_ += "\r\n";
    if (std::fwrite(linea_.data(), 1, linea_.size(), f_) != linea_.size()) Falla(ErrorDeErrno(errno, ruta_));
  }
  void Falla(const std::string& porque) {
    if (!fallo_) Caja(porque, "Escribir linea");
    fallo_ = true;
  }
  // Closes; false when any write failed.
  bool Cerrar() {
    if (f_) {
      const bool ok = std::fclose(f_) == 0;
      if (!ok) Falla(ErrorDeErrno(errno, ruta_));
      f_ = nullptr;
    }
    return !fallo_;
  }
  bool Fallo() const { return fallo_; }

 private:
  std::string ruta_;
  std::FILE* f_ = nullptr;
  bool fallo_ = false;
  std::string linea_;  // the line's bytes, with its end
};

// ---------------------------------------------------------------- life

clsGestor_XML::clsGestor_XML() {
  try {
    strQRMNET = relva::sys::UserStateFolder() + "QRMNET.TXT";
    strFicDeclaraciones = kestro_external::clsFicTemporal().strCrear();
  } catch (...) {
  }
}

clsGestor_XML::~clsGestor_XML() {
  try {
    BorrarTemporal(strFicDeclaraciones);
  } catch (...) {
  }
}

void clsGestor_XML::BorrarTemporal(std::string& p_strRuta) {
  if (!p_strRuta.empty()) ::unlink(p_strRuta.c_str());
  p_strRuta.clear();
}

const std::vector<clsCampo_XML>* clsGestor_XML::Seccion(const std::string& p_strClave) const {
  auto it = m_indiceSecciones.find(p_strClave);
  return it == m_indiceSecciones.end() ? nullptr : &colSecciones[it->second].second;
}

// ---------------------------------------------------------------- the layout

bool clsGestor_XML::booDescomponerLinea(const std::string& p_strLinea, std::vector<std::string>& p_Campos,
                                        const std::string& p_strSeparador, std::int16_t p_intCampos) {
  try {
    p_Campos.clear();
    std::string actual;
    for (char c : p_strLinea) {
      if (c == '\t' || c == '\n' || c == '\r') continue;
      if (!p_strSeparador.empty() && c == p_strSeparador[0]) {
        p_Campos.push_back(Trim(actual));
        actual.clear();
      } else {
        actual += c;
      }
    }
    if (!actual.empty()) p_Campos.push_back(Trim(actual));
    while (p_intCampos > 0 && p_Campos.size() < static_cast<std::size_t>(p_intCampos)) p_Campos.emplace_back();
    return true;
  } catch (const std::exception& e) {
    Caja(e.what(), "DescomponerRegistro");
    return false;
  }
}

void clsGestor_XML::AgregarElemento(std::vector<clsCampo_XML>& p_Seccion, const std::vector<std::string>& c) {
  clsCampo_XML e;
  try {
    e.strNombre = c.at(1);
    e.lngContador = kelt_screens::lngPAN_MEM(c.at(2));
    e.strVDefecto = c.at(3);
    e.strObjeto = c.at(4);
    e.strPropiedad = c.at(5);
    e.booTratable = kelt_screens::booPAN_MEM(c.at(6));
    e.booImprimible = kelt_screens::booPAN_MEM(c.at(7));
    e.strFTO_XML = c.at(8);
    e.lngLongitud = kelt_screens::lngPAN_MEM(c.at(9));
  } catch (const std::exception& ex) {
    Caja(ex.what(), "Agregar Elemento Formato");
  }
  p_Seccion.push_back(std::move(e));
}

bool clsGestor_XML::booCargarFormato(const std::string& p_strNF) {
  const char* kTitulo = "Cargar formatos";
  relva::sys::TextReader lector;
  relva::sys::Result abierto = lector.Open(p_strNF);
  if (!abierto) {
    Caja(abierto.description, kTitulo);
    return false;
  }
  bool fallo = false;
  std::string clave;
  std::vector<clsCampo_XML> seccion;
  auto guardar = [&] {
    if (m_indiceSecciones.emplace(clave, colSecciones.size()).second) {
      colSecciones.emplace_back(clave, std::move(seccion));
    } else {
      Caja(Descripcion(relva::sys::err::kDuplicateCollectionKey), kTitulo);
      fallo = true;
    }
    seccion.clear();
  };
  std::string linea;
  std::vector<std::string> campos;
  while (!fallo && lector.ReadLine(linea)) {
    if (!booDescomponerLinea(linea, campos, "|", 10)) continue;
    if (campos[0] != clave) {
      if (!clave.empty()) guardar();
      seccion.clear();
      AgregarElemento(seccion, campos);
      clave = campos[0];
    } else {
      AgregarElemento(seccion, campos);
    }
  }
  if (!lector.Error()) {
    Caja(lector.Error().description, kTitulo);
    fallo = true;
  }
  // The last section; a nameless one (the layout ended in a blank line) is dropped.
  if (!fallo && !clave.empty()) guardar();
  lector.Close();
  return !fallo;
}

// ---------------------------------------------------------------- sections

bool clsGestor_XML::booValorPorContador(const MAC* p_Datos, std::int32_t p_lngContador, std::string& p_strValor) const {
  p_strValor.clear();
  if (!p_Datos) return false;
  const std::string* v = p_Datos->Item("K_" + std::to_string(p_lngContador));
  if (!v) return false;
  p_strValor = *v;
  return true;
}

std::string clsGestor_XML::strFormarLineaXML(const std::string& p_strNombre, const std::string& p_strValor,
                                             const bool* p_booImprimible, const bool* p_booTratable) {
  std::string l;
  l.reserve(p_strNombre.size() + p_strValor.size() + 40);
  const bool blanco = EsBlanco(p_strValor);
  if (!p_booImprimible && !p_booTratable) {
    l += '<';
    Escapar(p_strNombre, l);
    if (blanco) {
      l += " />";
    } else {
      l += '>';
      Escapar(p_strValor, l);
      l += "</";
      Escapar(p_strNombre, l);
      l += '>';
    }
    return l;
  }
  l += "<CMP ID='";
  Escapar(p_strNombre, l);
  l += "' IMP='";
  l += p_booImprimible && *p_booImprimible ? 'S' : 'N';
  l += "' PRC='";
  l += p_booTratable && *p_booTratable ? 'S' : 'N';
  l += '\'';
  if (blanco) {
    l += " />";
  } else {
    l += '>';
    Escapar(p_strValor, l);
    l += "</CMP>";
  }
  return l;
}

bool clsGestor_XML::booGenerarSeccion(const std::string& p_strClave, const MAC* p_Datos,
                                      std::vector<std::string>& p_Lineas, bool p_booSinAtributos,
                                      const std::string& p_strHash) {
  p_Lineas.clear();
  const std::vector<clsCampo_XML>* seccion = Seccion(p_strClave);
  if (!seccion) {
    Caja("El formato XML no tiene la sección '" + p_strClave + "'.", "Generar sección");
    m_booIncompleto = true;
    return true;
  }
  std::string valor;
  for (const clsCampo_XML& e : *seccion) {
    try {
      const std::string fijo = Trim(e.strVDefecto);
      if (fijo == "V") {
        valor.clear();
      } else if (!e.strVDefecto.empty()) {
        valor = e.strVDefecto;
      } else if (e.strNombre == "FCREAC") {
        valor = Hoy("%Y%m%d");
      } else if (e.strNombre == "HCREAC") {
        valor = Hoy("%H%M%S");
      } else if (e.strNombre == "HASH") {
        valor = p_strHash;
      } else if (!booValorPorContador(p_Datos, e.lngContador, valor)) {
        valor.clear();
        if (!booDesarrollo) Caja("Elemento no tratado:" + e.strNombre, "Generar Sección");
      }
    } catch (const std::exception& ex) {
      Caja(ex.what(), "Generar sección");
    }
    if (p_booSinAtributos) {
      p_Lineas.push_back(strFormarLineaXML(e.strNombre, valor));
    } else {
      p_Lineas.push_back(strFormarLineaXML(e.strNombre, valor, &e.booImprimible, &e.booTratable));
    }
    // A value that XML cannot carry leaves the document unusable.
    std::string prueba;
    if (!Escapar(valor, prueba)) {
      Caja("El valor del elemento " + e.strNombre + " tiene un carácter de control que XML no admite.",
           "Formar linea XML");
      m_booIncompleto = true;
    }
  }
  return true;
}

void clsGestor_XML::EscribirSeccion(const std::string& p_strClave, Salida& p_Fichero, const MAC* p_Datos,
                                    bool p_booSinAtributos, const std::string& p_strHash) {
  try {
    std::vector<std::string> lineas;
    booGenerarSeccion(p_strClave, p_Datos, lineas, p_booSinAtributos, p_strHash);
    const std::string etiqueta = ComienzaPor(p_strClave, "RP") ? std::string("RP") : p_strClave;
    std::string nombre;
    Escapar(etiqueta, nombre);
    p_Fichero.EscribirLinea("<" + nombre + ">");
    for (const std::string& l : lineas) p_Fichero.EscribirLinea(l);
    p_Fichero.EscribirLinea("</" + nombre + ">");
  } catch (const std::exception& e) {
    Caja(e.what(), "Escribir sección");
    m_booIncompleto = true;
  }
}

// ---------------------------------------------------------------- the file

void clsGestor_XML::AddDeclaracion(const MAC& p_Datos, colRegistros p_colPDF, bool p_booPresentador) {
  try {
    Salida f(strFicDeclaraciones);
    const std::size_t m = colDeclaracionesPDF.size() + (p_booPresentador ? 0 : 1);
    f.EscribirLinea("<DECLAR NAME='" + std::to_string(m) + "'>");
    EscribirSeccion("RI", f, &p_Datos, true);
    EscribirSeccion(strNomRegistroP, f, &p_Datos, false);
    f.EscribirLinea("</DECLAR>");
    if (!f.Cerrar()) m_booIncompleto = true;
    colDeclaracionesPDF.push_back(std::move(p_colPDF));
  } catch (const std::exception& e) {
    Caja(e.what(), "Añadir declaración");
    m_booIncompleto = true;
  }
}

bool clsGestor_XML::booGenerarFichero(const std::string& p_strFichero, const MAC& p_colDatos, bool p_booPresentador) {
  if (static_cast<long long>(colDeclaracionesPDF.size()) > lngMaxDeclaraciones) {
    strCodigoError = "E1";
    BorrarTemporal(strFicDeclaraciones);
    return false;
  }
  std::string cuerpo;
  bool ok = true;
  try {
    cuerpo = kestro_external::clsFicTemporal().strCrear();
    if (cuerpo.empty()) throw std::runtime_error(Descripcion(relva::sys::err::kPathFileAccess));
    const std::size_t n = colDeclaracionesPDF.size();
    {
      Salida f(cuerpo);
      EscribirSeccion("R0", f, &p_colDatos, true);
      f.EscribirLinea("<RD NUMERO='" + std::to_string(p_booPresentador && n > 0 ? n - 1 : n) + "'>");
      if (!f.Cerrar()) ok = false;
    }
    if (ok && !booConcatenarFicheros(cuerpo, strFicDeclaraciones)) ok = false;
    if (ok) {
      Salida f(cuerpo);
      f.EscribirLinea("</RD>");
      f.EscribirLinea("<DATOS>");
      std::string l;
      for (std::size_t i = 1; i <= n; ++i) {
        f.EscribirLinea("<REG NAME='" + std::to_string(p_booPresentador ? i - 1 : i) + "'>");
        std::size_t j = 0;
        for (const std::string& registro : colDeclaracionesPDF[i - 1]) {
          l.assign("<SUBREG ORDEN='");
          l += std::to_string(++j);
          l += "'>";
          if (!Escapar(registro, l)) f.Falla("Un registro tiene un carácter de control que XML no admite.");
          l += "</SUBREG>";
          f.EscribirLinea(l);
        }
        f.EscribirLinea("</REG>");
      }
      f.EscribirLinea("</DATOS>", false);
      if (!f.Cerrar()) ok = false;
    }
    if (ok && m_booIncompleto) ok = false;
    if (ok && !booCrearFichero(cuerpo, p_strFichero)) ok = false;
  } catch (const std::exception& e) {
    Caja(e.what(), "Generar fichero");
    ok = false;
  }
  BorrarTemporal(cuerpo);
  return ok;
}

bool clsGestor_XML::booConcatenarFicheros(const std::string& p_strDestino, const std::string& p_strOrigen) {
  const char* kTitulo = "Concatenar Ficheros";
  int origen = ::open(p_strOrigen.c_str(), O_RDONLY | O_CLOEXEC);
  if (origen < 0) {
    Caja(ErrorDeErrno(errno, p_strOrigen), kTitulo);
    return false;
  }
  int destino = ::open(p_strDestino.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (destino < 0) {
    Caja(ErrorDeErrno(errno, p_strDestino), kTitulo);
    ::close(origen);
    return false;
  }
  bool ok = true;
  std::unique_ptr<char[]> trozo(new char[kTrozo]);
  for (;;) {
    ssize_t leidos = ::read(origen, trozo.get(), kTrozo);
    if (leidos < 0 && errno == EINTR) continue;
    if (leidos < 0) {
      Caja(ErrorDeErrno(errno, p_strOrigen), kTitulo);
      ok = false;
      break;
    }
    if (leidos == 0) break;
    for (ssize_t hecho = 0; hecho < leidos;) {
      ssize_t w = ::write(destino, trozo.get() + hecho, static_cast<std::size_t>(leidos - hecho));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        Caja(ErrorDeErrno(w < 0 ? errno : ENOSPC, p_strDestino), kTitulo);
        ok = false;
        break;
      }
      hecho += w;
    }
    if (!ok) break;
  }
  ::close(origen);
  if (::close(destino) != 0 && ok) {
    Caja(ErrorDeErrno(errno, p_strDestino), kTitulo);
    ok = false;
  }
  return ok;
}

namespace {

// The plain copy, readable by its owner only; a copy that cannot be made is passed over.
void CopiaPrivada(const std::string& origen, const std::string& destino) {
  if (destino.empty()) return;
  const std::string tmp = destino + ".part";
  int in = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  ::unlink(tmp.c_str());
  int out = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (out < 0) {
    ::close(in);
    return;
  }
  bool ok = ::fchmod(out, 0600) == 0;
  std::unique_ptr<char[]> b(new char[kTrozo]);
  while (ok) {
    ssize_t n = ::read(in, b.get(), kTrozo);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t h = 0; ok && h < n;) {
      ssize_t w = ::write(out, b.get() + h, static_cast<std::size_t>(n - h));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ok = false;
      else h += w;
    }
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), destino.c_str()) == 0) return;
  ::unlink(tmp.c_str());
}

}  // namespace

bool clsGestor_XML::booCrearFichero(const std::string& p_strCuerpo, const std::string& p_strArchivo) {
  bool ok = true;
  std::string documento;
  try {
    const std::string hash = HashCuerpo(p_strCuerpo);
    if (hash.empty()) {
      MsgBox("Error al generar el MD5", vbCritical, "Generar fichero");
      ok = false;
    }
    if (ok) {
      documento = kestro_external::clsFicTemporal().strCrear();
      if (documento.empty()) throw std::runtime_error(Descripcion(relva::sys::err::kPathFileAccess));
      {
        Salida f(documento);
        f.EscribirLinea(kDeclaracionXML);
        f.EscribirLinea("<ENVIO>");
        EscribirSeccion("RC", f, nullptr, true, hash);
        if (!f.Cerrar()) ok = false;
      }
      if (ok && booConcatenarFicheros(documento, p_strCuerpo)) {
        Salida f(documento);
        f.EscribirLinea("");
        f.EscribirLinea("</ENVIO>");
        if (!f.Cerrar()) ok = false;
      } else {
        ok = false;
      }
      if (ok && m_booIncompleto) ok = false;
    }
    // A document that is not whole is neither copied nor filed.
    if (ok) {
      CopiaPrivada(documento, strQRMNET);
      kestro_external::clsCompresorZip zip;
      zip.AddFile(documento);
      if (!zip.booComprimir(p_strArchivo)) {
        Caja("Error al comprimir fichero", "Crear Fichero");
        ok = false;
      }
    }
    BorrarTemporal(documento);
    if (ok) {
      std::int64_t tamano = 0;
      if (relva::sys::FileLen(p_strArchivo, tamano) && tamano > lngMaxTamaño) {
        strCodigoError = "E2";
        ::unlink(p_strArchivo.c_str());
        ok = false;
      }
    }
  } catch (const std::exception& e) {
    Caja(e.what(), "Crear fichero");
    BorrarTemporal(documento);
    ok = false;
  }
  return ok;
}

}  // namespace kestro_xml
