#include "kestro_xml/cls_gestor_xml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <optional>
#include <cstdio>
#include <cstring>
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

// The offset of the first byte from `i` on that a record's text cannot carry as it stands: a
// control character, a byte beyond ASCII or one of the five that XML reserves; `n` when none.
// Sixteen bytes are looked at a time: records are mostly plain, and this scan is most of the
// work the document adds to its bytes.
inline std::size_t PrimerEspecial(const char* p, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
  const __m128i blanco = _mm_set1_epi8(0x20);
  const __m128i amp = _mm_set1_epi8('&'), menor = _mm_set1_epi8('<'), mayor = _mm_set1_epi8('>'),
                comillas = _mm_set1_epi8('"'), apostrofo = _mm_set1_epi8('\'');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    // As signed bytes, those beyond ASCII are negative: below the blank, as the controls are.
    __m128i m = _mm_cmplt_epi8(v, blanco);
    m = _mm_or_si128(m, _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, menor)));
    m = _mm_or_si128(m, _mm_or_si128(_mm_cmpeq_epi8(v, mayor), _mm_cmpeq_epi8(v, comillas)));
    m = _mm_or_si128(m, _mm_cmpeq_epi8(v, apostrofo));
    if (const int bits = _mm_movemask_epi8(m)) return i + static_cast<std::size_t>(__builtin_ctz(bits));
  }
#endif
  for (; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= 0x80 || kEspeciales[c]) return i;
  }
  return n;
}

// How one of the characters a value cannot carry as it stands is written: the five that XML
// reserves as their references, line ends and tabs as character references so that a value
// stays on its line; empty for a control character that XML cannot carry at all.
std::string_view Referencia(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return {};
  }
}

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
    const std::string_view ref = Referencia(texto[j]);
    if (ref.empty()) {
      ok = false;
      out += texto[j];
    } else {
      out.append(ref);
    }
    i = j + 1;
  }
  return ok;
}

// The keyed digest of the body as its bytes are written: the MD5 of the mark key's 64-byte block
// followed by the body, by the digest's rules for a file, so that the body is never written to
// a file of its own nor read again for it. Each whole block is hashed as it comes, all but the
// last, which the finish decides: counted and not hashed when it is whole.
class Huella {
 public:
  // False when there is no key to hash with.
  bool Empezar() {
    const std::optional<std::string> clave = kestro_external::LeerClave("ClaveMarca");
    if (!clave || clave->empty() || relva::sys::Len(*clave) > 64) return false;
    std::uint8_t bloque[64];
    std::memset(bloque, ' ', sizeof bloque);
    std::size_t i = 0;
    for (std::size_t k = 0; k < clave->size() && i < 64; ++i)
      bloque[i] = static_cast<std::uint8_t>(relva::sys::utf8::Next(*clave, k) & 0xFF);
    md5_.MD5Init();
    md5_.MD5Update(bloque, sizeof bloque);
    return true;
  }
  void Agregar(const char* p, std::size_t n) {
    total_ += static_cast<std::int64_t>(n);
    const auto* b = reinterpret_cast<const std::uint8_t*>(p);
    // The bytes held back first, made a whole block when more follow.
    if (retenidos_ > 0) {
      const std::size_t k = std::min(n, sizeof cola_ - retenidos_);
      std::memcpy(cola_ + retenidos_, b, k);
      retenidos_ += k;
      b += k;
      n -= k;
      if (n == 0) return;
      md5_.MD5Update(cola_, sizeof cola_);
      retenidos_ = 0;
    }
    // Whole blocks, always keeping the last 1 to 64 bytes back.
    const std::size_t enteros = n == 0 ? 0 : ((n - 1) / 64) * 64;
    md5_.MD5Update(b, enteros);
    retenidos_ = n - enteros;
    std::memcpy(cola_, b + enteros, retenidos_);
  }
  // The digest in 32 upper-case digits; "" on the overflow of a body too long to count.
  std::string Terminar() {
    if (total_ > 0 && total_ % 64 == 0) {
      // A whole last block is counted but not hashed: the finish writes its padding over it.
      const std::int64_t n = 64 + total_;
      if (n >= (std::int64_t{1} << 28)) return {};
      std::uint8_t fin[64] = {};
      fin[0] = 0x80;
      for (int i = 0; i < 4; ++i) fin[56 + i] = static_cast<std::uint8_t>(((n * 8) >> (8 * i)) & 0xFF);
      md5_.MD5Update(fin, sizeof fin);
      return md5_.GetValues();
    }
    md5_.MD5Update(cola_, retenidos_);
    if (!md5_.MD5Final()) return {};
    return md5_.GetValues();
  }

 private:
  kestro_external::clsMD5 md5_;
  std::uint8_t cola_[64] = {};
  std::size_t retenidos_ = 0;
  std::int64_t total_ = 0;
};

// Stands for the HASH in the control section until the body's digest is known: as long as one.
constexpr const char* kHuellaPendiente = "QRMHASHPENDIENTEQRMHASHPENDIENTE";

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
// buffer of its own. A line that cannot be written (a character Windows-1252 or XML cannot hold,
// a full disk) is reported once in a box titled "Escribir linea" and marks the output as failed.
class clsGestor_XML::Salida {
 public:
  // `reserva`: the room the buffer starts with, grown as the lines need more.
  Salida(const std::string& ruta, std::size_t reserva) : ruta_(ruta) {
    // Readable by its owner only when it has to be made, and never through a link.
    fd_ = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
      Caja(ErrorDeErrno(errno, ruta), "Abrir fichero");
      fallo_ = true;
      return;
    }
    buf_.reserve(reserva);
  }
  ~Salida() { Cerrar(); }
  Salida(const Salida&) = delete;
  Salida& operator=(const Salida&) = delete;

  // The line as it stands, already escaped where it needs to be. Its bytes start at the offset
  // given back.
  std::int64_t EscribirLinea(std::string_view texto, bool conFin = true) {
    const std::int64_t inicio = Posicion();
    if (fd_ < 0) {
      fallo_ = true;
      return inicio;
    }
    if (relva::sys::utf8::IsAscii(texto)) {
      buf_.append(texto.data(), texto.size());
    } else {
      relva::sys::Conversion c = relva::sys::Encode(texto, relva::sys::CodePage::Windows1252);
      if (!c) {
        Falla(c.error);
        return inicio;
      }
      buf_ += c.text;
    }
    if (conFin) buf_ += "\r\n";
    if (buf_.size() >= kBuffer) Vaciar();
    return inicio;
  }
  // One record of the DATOS part: <SUBREG ORDEN='n'>, the record escaped, </SUBREG> and the
  // line end. False when the record holds a control character that XML cannot carry.
  bool EscribirSubregistro(std::size_t orden, std::string_view registro) {
    if (fd_ < 0) {
      fallo_ = true;
      return true;
    }
    const std::size_t inicio = buf_.size();
    char numero[24];
    const auto fin = std::to_chars(numero, numero + sizeof numero, orden).ptr;
    buf_ += "<SUBREG ORDEN='";
    buf_.append(numero, static_cast<std::size_t>(fin - numero));
    buf_ += "'>";
    // Runs of plain characters go across whole; the rare others one by one: a reserved
    // character as its reference, a letter beyond ASCII as its Windows-1252 byte.
    std::size_t i = 0;
    const std::size_t n = registro.size();
    while (i < n) {
      const std::size_t j = PrimerEspecial(registro.data(), i, n);
      buf_.append(registro.data() + i, j - i);
      if (j == n) break;
      if (static_cast<unsigned char>(registro[j]) >= 0x80) {
        std::size_t k = j;
        const char32_t cp = relva::sys::utf8::Next(registro, k);
        i = k;
        // Latin-1's letters are Windows-1252's own bytes; the few others go through the table.
        if (cp >= 0xA0 && cp <= 0xFF) {
          buf_ += static_cast<char>(cp);
          continue;
        }
        relva::sys::Conversion c = relva::sys::Encode(registro.substr(j, k - j), relva::sys::CodePage::Windows1252);
        if (!c) {
          buf_.resize(inicio);
          Falla(c.error);
          return true;
        }
        buf_ += c.text;
        continue;
      }
      const std::string_view ref = Referencia(registro[j]);
      if (ref.empty()) {
        buf_.resize(inicio);
        return false;
      }
      buf_.append(ref);
      i = j + 1;
    }
    buf_ += "</SUBREG>\r\n";
    if (buf_.size() >= kBuffer) Vaciar();
    return true;
  }
  // Bytes that already are Windows-1252.
  void EscribirBytes(std::string_view bytes) {
    if (fd_ < 0) {
      fallo_ = true;
      return;
    }
    buf_.append(bytes.data(), bytes.size());
    if (buf_.size() >= kBuffer) Vaciar();
  }
  // From now on every byte written also goes to the digest (nullptr: no longer).
  void Digerir(Huella* h) {
    Vaciar();
    huella_ = h;
  }
  // Writes the bytes over those at the offset, which were written before (through a descriptor
  // of its own: the file's is appending).
  void Sobrescribir(std::int64_t posicion, std::string_view bytes) {
    Vaciar();
    const int fd = ::open(ruta_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    const bool ok = fd >= 0 && ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(posicion)) ==
                                   static_cast<ssize_t>(bytes.size());
    const int e = errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) Falla(ErrorDeErrno(errno, ruta_));
    if (!ok) Falla(ErrorDeErrno(e, ruta_));
  }
  void Falla(const std::string& porque) {
    if (!fallo_) Caja(porque, "Escribir linea");
    fallo_ = true;
  }
  // Closes; false when any write failed.
  bool Cerrar() {
    if (fd_ >= 0) {
      Vaciar();
      if (::close(fd_) != 0) Falla(ErrorDeErrno(errno, ruta_));
      fd_ = -1;
    }
    return !fallo_;
  }
  bool Fallo() const { return fallo_; }

  static constexpr std::size_t kBuffer = 1 << 20;

 private:
  std::int64_t Posicion() const { return escritos_ + static_cast<std::int64_t>(buf_.size()); }
  // What the buffer holds goes to the file (and the digest).
  void Vaciar() {
    if (buf_.empty() || fd_ < 0) return;
    if (huella_) huella_->Agregar(buf_.data(), buf_.size());
    std::size_t hecho = 0;
    while (hecho < buf_.size()) {
      const ssize_t w = ::write(fd_, buf_.data() + hecho, buf_.size() - hecho);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        Falla(ErrorDeErrno(w < 0 ? errno : ENOSPC, ruta_));
        break;
      }
      hecho += static_cast<std::size_t>(w);
    }
    escritos_ += static_cast<std::int64_t>(buf_.size());
    buf_.clear();
  }
  std::string ruta_;
  int fd_ = -1;
  bool fallo_ = false;
  std::string buf_;  // bytes not yet written
  std::int64_t escritos_ = 0;
  Huella* huella_ = nullptr;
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
    m_Declaraciones.reset();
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
                                    bool p_booSinAtributos, const std::string& p_strHash, std::int64_t* p_lngPosHash) {
  try {
    std::vector<std::string> lineas;
    booGenerarSeccion(p_strClave, p_Datos, lineas, p_booSinAtributos, p_strHash);
    const std::string etiqueta = ComienzaPor(p_strClave, "RP") ? std::string("RP") : p_strClave;
    std::string nombre;
    Escapar(etiqueta, nombre);
    p_Fichero.EscribirLinea("<" + nombre + ">");
    for (const std::string& l : lineas) {
      const std::int64_t inicio = p_Fichero.EscribirLinea(l);
      // The element's name and tags before the value are plain ASCII: one byte a character.
      const std::size_t k = p_lngPosHash && !p_strHash.empty() ? l.find(p_strHash) : std::string::npos;
      if (k != std::string::npos) *p_lngPosHash = inicio + static_cast<std::int64_t>(k);
    }
    p_Fichero.EscribirLinea("</" + nombre + ">");
  } catch (const std::exception& e) {
    Caja(e.what(), "Escribir sección");
    m_booIncompleto = true;
  }
}

// ---------------------------------------------------------------- the file

void clsGestor_XML::AddDeclaracion(const MAC& p_Datos, colRegistros p_colPDF, bool p_booPresentador) {
  try {
    // One output for every block, closed when the file is made: a block is a few kilobytes.
    // A declaration block needs a few kilobytes.
    if (!m_Declaraciones) m_Declaraciones = std::make_unique<Salida>(strFicDeclaraciones, std::size_t{1} << 16);
    Salida& f = *m_Declaraciones;
    const std::size_t m = colDeclaracionesPDF.size() + (p_booPresentador ? 0 : 1);
    f.EscribirLinea("<DECLAR NAME='" + std::to_string(m) + "'>");
    EscribirSeccion("RI", f, &p_Datos, true);
    EscribirSeccion(strNomRegistroP, f, &p_Datos, false);
    f.EscribirLinea("</DECLAR>");
    if (f.Fallo()) m_booIncompleto = true;
    colDeclaracionesPDF.push_back(std::move(p_colPDF));
  } catch (const std::exception& e) {
    Caja(e.what(), "Añadir declaración");
    m_booIncompleto = true;
  }
}

bool clsGestor_XML::booGenerarFichero(const std::string& p_strFichero, const MAC& p_colDatos, bool p_booPresentador) {
  // The blocks written so far go to the work file, whole, before the document reads it.
  if (m_Declaraciones) {
    if (!m_Declaraciones->Cerrar()) m_booIncompleto = true;
    m_Declaraciones.reset();
  }
  if (static_cast<long long>(colDeclaracionesPDF.size()) > lngMaxDeclaraciones) {
    strCodigoError = "E1";
    BorrarTemporal(strFicDeclaraciones);
    return false;
  }
  // The document is written once: its control section with a stand-in for the HASH, the body,
  // whose digest is made as it is written, and its end; the HASH then takes its stand-in's place.
  std::string documento;
  bool ok = true;
  try {
    Huella huella;
    if (!huella.Empezar()) {
      MsgBox(relva::sys::Localized("Error al generar el MD5", "Errorea MD5a sortzean"), vbCritical,
             relva::sys::Localized("Generar fichero", "Fitxategia sortu"));
      return false;
    }
    documento = kestro_external::clsFicTemporal().strCrear();
    if (documento.empty()) throw std::runtime_error(Descripcion(relva::sys::err::kPathFileAccess));
    const std::size_t n = colDeclaracionesPDF.size();
    std::int64_t posHash = -1;
    {
      // The document fills the whole buffer before each write: its room is made once, with
      // space for the line that takes it past the mark.
      Salida f(documento, Salida::kBuffer + (std::size_t{1} << 16));
      f.EscribirLinea(kDeclaracionXML);
      f.EscribirLinea("<ENVIO>");
      EscribirSeccion("RC", f, nullptr, true, kHuellaPendiente, &posHash);
      f.Digerir(&huella);
      EscribirSeccion("R0", f, &p_colDatos, true);
      f.EscribirLinea("<RD NUMERO='" + std::to_string(p_booPresentador && n > 0 ? n - 1 : n) + "'>");
      if (!booCopiarDeclaraciones(f)) ok = false;
      f.EscribirLinea("</RD>");
      f.EscribirLinea("<DATOS>");
      for (std::size_t i = 1; i <= n; ++i) {
        f.EscribirLinea("<REG NAME='" + std::to_string(p_booPresentador ? i - 1 : i) + "'>");
        std::size_t j = 0;
        for (const std::string& registro : colDeclaracionesPDF[i - 1])
          if (!f.EscribirSubregistro(++j, registro))
            f.Falla("Un registro tiene un carácter de control que XML no admite.");
        f.EscribirLinea("</REG>");
      }
      f.EscribirLinea("</DATOS>", false);
      f.Digerir(nullptr);
      f.EscribirLinea("");
      f.EscribirLinea("</ENVIO>");
      const std::string hash = huella.Terminar();
      if (hash.size() != 32 || posHash < 0) {
        if (ok) MsgBox(relva::sys::Localized("Error al generar el MD5", "Errorea MD5a sortzean"), vbCritical,
             relva::sys::Localized("Generar fichero", "Fitxategia sortu"));
        ok = false;
      } else {
        f.Sobrescribir(posHash, hash);
      }
      if (!f.Cerrar()) ok = false;
    }
    if (ok && m_booIncompleto) ok = false;
    // A document that is not whole is neither kept nor filed.
    if (ok) {
      kestro_external::clsCompresorZip zip;
      zip.AddFile(documento);
      if (!zip.booComprimir(p_strFichero)) {
        Caja("Error al comprimir fichero", "Crear Fichero");
        ok = false;
      }
      GuardarCopia(documento);
    }
    if (ok) {
      std::int64_t tamano = 0;
      if (relva::sys::FileLen(p_strFichero, tamano) && tamano > lngMaxTamaño) {
        strCodigoError = "E2";
        ::unlink(p_strFichero.c_str());
        ok = false;
      }
    }
  } catch (const std::exception& e) {
    Caja(e.what(), "Generar fichero");
    ok = false;
  }
  BorrarTemporal(documento);
  return ok;
}

bool clsGestor_XML::booCopiarDeclaraciones(Salida& p_Fichero) {
  const char* kTitulo = "Concatenar Ficheros";
  int origen = ::open(strFicDeclaraciones.c_str(), O_RDONLY | O_CLOEXEC);
  if (origen < 0) {
    Caja(ErrorDeErrno(errno, strFicDeclaraciones), kTitulo);
    return false;
  }
  bool ok = true;
  std::unique_ptr<char[]> trozo(new char[kTrozo]);
  for (;;) {
    ssize_t leidos = ::read(origen, trozo.get(), kTrozo);
    if (leidos < 0 && errno == EINTR) continue;
    if (leidos < 0) {
      Caja(ErrorDeErrno(errno, strFicDeclaraciones), kTitulo);
      ok = false;
      break;
    }
    if (leidos == 0) break;
    p_Fichero.EscribirBytes(std::string_view(trozo.get(), static_cast<std::size_t>(leidos)));
  }
  ::close(origen);
  return ok;
}

void clsGestor_XML::GuardarCopia(std::string& p_strDocumento) {
  // The plain copy, readable by its owner only; a copy that cannot be made is passed over. The
  // document itself becomes it, which spares a copy of its bytes.
  if (strQRMNET.empty()) return;
  // The earlier copy is removed first: the document renamed over it would make ext4 write the
  // whole document out to the disk before the rename returns (its guard for files replaced by a
  // rename). A copy to read can be missing for that moment.
  struct stat st {};
  if (::lstat(strQRMNET.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(strQRMNET.c_str());
  if (relva::sys::MoveReplacing(p_strDocumento, strQRMNET)) {
    ::chmod(strQRMNET.c_str(), 0600);
    p_strDocumento.clear();
  }
}

}  // namespace kestro_xml
