/*
 * Reads a submission file, either plain lines or records wrapped in XML elements, and builds the
 * viewer's tree from it. LeerLinea takes the record out of a line, decoding XML references where
 * needed, and has the viewer classify it; CargarRegistros calls it for each line and adds one node
 * per record or marked line. Parents are found through the type table, where each type keeps the
 * key of its last inserted record, so file order decides the tree's shape. Nodes also keep their
 * line's file position, the kind of position booLeerLinea takes to read a single line again.
 */
#include "kelt_viewer/lectura.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <vector>

#include "kelt_records/cls_procesador_ficheros.h"
#include "kelt_records/xgl_rutas.h"
#include "kelt_viewer/cls_visor.h"
#include "kestro_general/lector_lineas.h"
#include "lineas.h"
#include "relva/forms/msgbox.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kelt_viewer {

using relva::sys::Trim;

DestinoArbol::~DestinoArbol() = default;
AvanceLectura::~AvanceLectura() = default;

// ---------------------------------------------------------------- names and XML lines

std::string strExtraerExtension(const std::string& p_strRuta) {
  const std::string nombre = kelt_records::strExtraerNombreFichero(p_strRuta);
  const std::size_t punto = nombre.find_last_of('.');
  // A name without a dot is returned whole: "a.b.txt" gives "txt", "LEEME" gives "LEEME", and a
  // name ending in a dot gives an empty text.
  return punto == std::string::npos ? nombre : nombre.substr(punto + 1);
}

bool booLineaSubregistro(std::string_view p_strLinea) {
  // The seven characters are cut before trimming, so the tag must start in the first column; upper
  // and lower case are both accepted.
  return relva::sys::UCase(Trim(relva::sys::Left(p_strLinea, 7))) == "<SUBREG";
}

namespace {

// Encodes one code point in one to four bytes, six bits to each continuation byte: U+00F1 becomes
// C3 B1. It checks nothing itself, so Referencia filters the value through CaracterXML first.
void AgregarUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A character XML allows: not 0, no surrogate, nothing past U+10FFFF, no other C0 control than
// tab and the line ends.
bool CaracterXML(std::uint32_t c) {
  if (c == 0x9 || c == 0xA || c == 0xD) return true;
  if (c < 0x20) return false;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c == 0xFFFE || c == 0xFFFF) return false;
  return c <= 0x10FFFF;
}

// The reference at the start of `r` ("&...;"): its character and its length; false when it is
// not one of the forms the print module writes.
bool Referencia(std::string_view r, std::string& out, std::size_t& largo) {
  // The caller passes text that starts at "&", so the name begins at 1. A semicolon further than
  // 12 characters away belongs to ordinary text, not to a reference. For "&#xF1;" fin is 5, the
  // name "#xF1" and largo 6.
  const std::size_t fin = r.find(';');
  if (fin == std::string_view::npos || fin > 12) return false;
  const std::string_view nombre = r.substr(1, fin - 1);
  largo = fin + 1;
  static const struct {
    const char* n;
    char c;
  } kNombres[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& k : kNombres) {
    if (nombre == k.n) {
      out += k.c;
      return true;
    }
  }
  if (nombre.size() < 2 || nombre[0] != '#') return false;
  std::uint32_t v = 0;
  // Only a lower-case "x" announces hexadecimal digits; "&#XF1;" fails at the "X" and is left as
  // plain text.
  const bool hex = nombre[1] == 'x';
  const std::string_view digitos = nombre.substr(hex ? 2 : 1);
  if (digitos.empty()) return false;
  for (char d : digitos) {
    int x;
    if (d >= '0' && d <= '9') x = d - '0';
    else if (hex && d >= 'a' && d <= 'f') x = d - 'a' + 10;
    else if (hex && d >= 'A' && d <= 'F') x = d - 'A' + 10;
    else return false;
    v = v * (hex ? 16 : 10) + static_cast<std::uint32_t>(x);
    // Testing after each digit keeps v small enough that the next multiplication by 16 cannot
    // overflow 32 bits, however many leading zeros or digits there are.
    if (v > 0x10FFFF) return false;
  }
  if (!CaracterXML(v)) return false;
  AgregarUtf8(out, v);
  return true;
}

}  // namespace

// Decodes in a single pass and never reads its own output again, so "&amp;lt;" gives "&lt;" and
// not "<". An ampersand that starts no known reference is copied as it is, and reading goes on
// right after it: "A & B" is unchanged.
std::string strDecodificarXML(std::string_view p_strTexto) {
  std::string out;
  out.reserve(p_strTexto.size());
  std::size_t i = 0;
  while (i < p_strTexto.size()) {
    const std::size_t amp = p_strTexto.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(p_strTexto.substr(i));
      break;
    }
    out.append(p_strTexto.substr(i, amp - i));
    std::size_t largo = 0;
    if (Referencia(p_strTexto.substr(amp), out, largo)) {
      i = amp + largo;
    } else {
      out += '&';
      i = amp + 1;
    }
  }
  return out;
}

// Takes the text between the first ">" and the next "<": "<SUBREG>1AB</SUBREG>" gives "1AB". The
// output is cleared before the line is read, so the two must not share storage. SinCerrar is kept
// apart from Vacia because LeerLinea marks the first for the user and passes over the second.
LineaXML RegistroXML(std::string_view p_strLinea, std::string& p_strRegistro) {
  p_strRegistro.clear();
  const std::string linea = Trim(p_strLinea);
  const std::size_t abre = linea.find('>');
  if (linea.empty() || abre == std::string::npos) return LineaXML::Vacia;
  const std::size_t cierra = linea.find('<', abre + 1);
  if (cierra == std::string::npos) return LineaXML::SinCerrar;
  if (cierra == abre + 1) return LineaXML::Vacia;
  // Decoded only after the closing "<" is found; otherwise an "&lt;" inside the content would cut
  // the record short.
  p_strRegistro = strDecodificarXML(std::string_view(linea).substr(abre + 1, cierra - abre - 1));
  return p_strRegistro.empty() ? LineaXML::Vacia : LineaXML::Registro;
}

// An empty result covers both an empty element and an unclosed one; callers that must tell them
// apart need RegistroXML.
std::string strRegistroXML(std::string_view p_strLinea) {
  std::string r;
  RegistroXML(p_strLinea, r);
  return r;
}

bool booRegistroDeLinea(const std::string& p_strLinea, bool p_booInternet, std::string& p_strRegistro) {
  if (!p_booInternet) {
    p_strRegistro = p_strLinea;
    // Plain files have no wrapper, so even an empty line counts as a record here; LeerLinea is the
    // one that drops blank ones.
    return true;
  }
  if (!booLineaSubregistro(p_strLinea)) {
    p_strRegistro.clear();
    return false;
  }
  return RegistroXML(p_strLinea, p_strRegistro) == LineaXML::Registro;
}

// ---------------------------------------------------------------- lines with their bytes

bool booSiguienteLinea(kestro_general::LectorLineas& p_Lector, std::string& p_strLinea) {
  return p_Lector.Leer(p_strLinea);
}

bool booLeerLinea(const std::string& p_strFichero, std::int64_t p_lngPosicion, std::string& p_strLinea) {
  p_strLinea.clear();
  // Read as the load reads it, so that the end-of-file mark is no part of the file's last line.
  kestro_general::LectorLineas lector;
  std::string error;
  if (!lector.Abrir(p_strFichero, error) || !lector.Posicionar(p_lngPosicion)) return false;
  if (lector.Leer(p_strLinea)) return true;
  // Nothing left to read at that position is not a failure: the result is true with an empty line.
  // False means the file could not be opened, positioned or read.
  return lector.Error().empty();
}

// ---------------------------------------------------------------- the load

namespace {

// Blanks alone (spaces and tabs) carry nothing.
bool Blanca(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

// Sorts a line into three outcomes: nothing to show, a record, or a marked line whose message is
// left in p_strSenalado. p_Clase is written only once a non-blank record has been classified, so
// after an unclosed element it still holds what the caller put there.
LineaLeida LeerLinea(clsVisor& p_objVisor, const std::string& p_strLinea, std::int64_t p_lngNumero, bool p_booInternet,
                     std::string& p_strRegistro, ClaseRegistro& p_Clase, std::string& p_strSenalado,
                     UltimoFormato* p_Ultimo) {
  if (p_booInternet) {
    if (!booLineaSubregistro(p_strLinea)) return LineaLeida::Nada;
    const LineaXML x = RegistroXML(p_strLinea, p_strRegistro);
    if (x == LineaXML::SinCerrar) {
      p_strSenalado = p_objVisor.Mensaje("M_NODO_XML", {std::to_string(p_lngNumero)});
      return LineaLeida::Senalada;
    }
    if (x != LineaXML::Registro) return LineaLeida::Nada;
  } else {
    p_strRegistro = p_strLinea;
  }
  if (Blanca(p_strRegistro)) return LineaLeida::Nada;
  p_Clase = p_objVisor.Clasificar(p_strRegistro, p_Ultimo);
  if (p_Clase.clase == ClaseRegistro::Mostrado) return LineaLeida::Registro;
  // A line that no format identifies is marked only when it is shaped like a record.
  if (p_Clase.clase == ClaseRegistro::Desconocido && !p_objVisor.booFormaDeRegistro(p_strRegistro))
    return LineaLeida::Nada;
  p_strSenalado = strTextoSenalado(p_objVisor, p_Clase, p_lngNumero);
  return LineaLeida::Senalada;
}

std::string strTextoSenalado(clsVisor& p_objVisor, const ClaseRegistro& p_Clase, std::int64_t p_lngLinea) {
  const std::string numero = std::to_string(p_lngLinea);
  if (p_Clase.clase == ClaseRegistro::Desconocido || p_Clase.clase == ClaseRegistro::Mostrado)
    return p_objVisor.Mensaje("M_NODO_DESCONOCIDO", {numero});
  const ClsTipo* t = p_objVisor.objGesTipos().Tipo(p_Clase.tipo);
  // A type the table lacks is named by its own identifier instead of a description.
  const std::string descripcion = t ? t->strDescripcion : p_Clase.tipo;
  if (p_Clase.clase == ClaseRegistro::Longitud)
    return p_objVisor.Mensaje("M_NODO_LONGITUD",
                              {numero, descripcion, std::to_string(p_Clase.largo), std::to_string(p_Clase.esperado)});
  return p_objVisor.Mensaje("M_NODO_ERRONEO", {numero, descripcion, p_Clase.motivo});
}

// Loads the file in one pass, relying on parents coming before their children. Each record hangs
// from the latest record of its parent type: with types 1, 2, 2, 3, where 3 hangs from 2, the keys
// run K_1 to K_4 and K_4 goes under K_3. Stopping or cancelling midway leaves the nodes already
// added in the tree.
ResultadoCarga CargarRegistros(clsVisor& p_objVisor, const std::string& p_strFichero, bool p_booInternet,
                               DestinoArbol& p_Arbol, AvanceLectura* p_Avance) {
  ResultadoCarga r;
  ClsGestorTipos& tipos = p_objVisor.objGesTipos();
  const kelt_records::clsProcesadorFicheros& fic = p_objVisor.GesFicheros();
  tipos.booFicheroColectivo = false;
  // An empty strUltimoValorIns is read below as "no such parent yet"; a key left from an earlier
  // load would hang records from a node of another tree.
  tipos.OlvidarUltimasInserciones();
  auto caja = [](const std::string& texto) { relva::forms::MsgBox(texto, relva::forms::vbInformation, "Cargar Arbol"); };

  kestro_general::LectorLineas lector;
  std::string error;
  if (!lector.Abrir(p_strFichero, error)) {
    caja(p_objVisor.Mensaje("M_ERR_LECTURA", {p_strFichero, error}));
    r.fin = ResultadoCarga::Detenida;
    return r;
  }
  // Lines marked before the first record wait for it: a file without records shows none.
  std::vector<NodoVisor> pendientes;
  // Counts every marked line, including those still waiting in pendientes, whereas r.senalados
  // counts only the nodes the tree accepted.
  long marcadas = 0;
  std::string primeraMarcada;
  std::string linea, registro, senalado;
  ClaseRegistro c;
  // The types met in this load, by their format name, with the type each hangs from (none at
  // the root): a file holds a few types and every record asks. Which parent column counts is
  // settled by the first record, before any parent is looked up.
  struct TipoLeido {
    std::string formato;
    ClsTipo* tipo;
    const ClsTipo* padre;
  };
  std::vector<TipoLeido> leidos;
  NodoVisor nodo;  // the node of each record, its texts' room kept from one record to the next
  UltimoFormato ultimo;  // the table is not changed by the load
  while (booSiguienteLinea(lector, linea)) {
    if (p_Avance) {
      // Asked before the line just read is handled, so a cancelled load adds nothing more and
      // shows no message.
      if (p_Avance->Cancelado()) {
        r.fin = ResultadoCarga::Cancelada;
        return r;
      }
      p_Avance->Avanzar(lector.Leidos(), lector.Longitud());
    }
    // LeerLinea can return without touching either of these, and the previous line's values would
    // then linger.
    c = ClaseRegistro{};
    senalado.clear();
    const LineaLeida leida =
        LeerLinea(p_objVisor, linea, lector.Numero(), p_booInternet, registro, c, senalado, &ultimo);
    if (leida == LineaLeida::Nada) continue;
    const auto numero = [&lector] { return std::to_string(lector.Numero()); };
    if (leida == LineaLeida::Senalada) {
      // At the top of the tree, with its number and the reason.
      if (++marcadas == 1) primeraMarcada = senalado;
      // Marked lines are numbered by file line and records by their count, so the prefixes keep
      // the keys apart: L_7 and K_7 can stand in the same tree.
      NodoVisor n{"L_" + numero(), {}, senalado, lector.Inicio()};
      if (r.registros == 0) pendientes.push_back(std::move(n));
      else if (p_Arbol.Agregar(n)) ++r.senalados;
      continue;
    }
    auto leido = std::find_if(leidos.begin(), leidos.end(), [&c](const TipoLeido& t) { return t.formato == c.tipo; });
    ClsTipo* tipo = leido != leidos.end() ? leido->tipo : tipos.colTipos.Item(c.tipo);
    if (!tipo) {
      // Only a record of the unknown-record format can be of a type the table lacks.
      tipos.strValorUltimaInsercion(c.tipo);
      caja(p_objVisor.Mensaje("M_FUERA_DE_LUGAR", {numero(), c.tipo}));
      r.fin = ResultadoCarga::Detenida;
      return r;
    }
    // Only the first record settles this, and it has to happen before the call to Padre below,
    // since parents cached in leidos are not looked up again.
    if (r.registros == 0 && tipo->booExclusivoColectivas) tipos.booFicheroColectivo = true;
    char cifras[24];
    const auto fin = std::to_chars(cifras, cifras + sizeof cifras, r.registros + 1).ptr;
    // to_chars writes no terminating zero, so the end pointer marks where the digits stop. The
    // number is one ahead of r.registros, which grows only once the tree has taken the node.
    nodo.clave.assign("K_").append(cifras, fin);
    nodo.clavePadre.clear();
    // The text made in one piece: description, ": " and the content, its blanks trimmed.
    std::string_view valor = fic.strFTO_ExtraerCampoVista(registro, tipo->strCampoContenido, {}, 0, c.tipo);
    while (!valor.empty() && valor.front() == ' ') valor.remove_prefix(1);
    while (!valor.empty() && valor.back() == ' ') valor.remove_suffix(1);
    nodo.texto.clear();
    nodo.texto.reserve(tipo->strDescripcion.size() + 2 + valor.size());
    nodo.texto.append(tipo->strDescripcion).append(": ").append(valor);
    nodo.posicion = lector.Inicio();
    const std::string& padre = tipos.Padre(*tipo);
    if (padre != kTipoRaiz) {
      // A cached null parent belongs only to root types, which do not enter this branch. An empty
      // parent name finds no type either and ends the load as out of place.
      const ClsTipo* tp = leido != leidos.end() ? leido->padre : padre.empty() ? nullptr : tipos.Tipo(padre);
      if (!tp) {
        if (!padre.empty()) tipos.strValorUltimaInsercion(padre);  // the table's own message
        caja(p_objVisor.Mensaje("M_FUERA_DE_LUGAR", {numero(), tipo->strDescripcion}));
        r.fin = ResultadoCarga::Detenida;
        return r;
      }
      if (leido == leidos.end()) leidos.push_back({c.tipo, tipo, tp});
      // The parent type exists in the table, but no record of it has been added in this load, so
      // there is no node to hang this one from.
      if (tp->strUltimoValorIns.empty()) {
        caja(p_objVisor.Mensaje("M_SIN_PADRE", {numero(), tipo->strDescripcion, tp->strDescripcion}));
        r.fin = ResultadoCarga::Detenida;
        return r;
      }
      nodo.clavePadre = tp->strUltimoValorIns;
    } else if (leido == leidos.end()) {
      leidos.push_back({c.tipo, tipo, nullptr});
    }
    // Handed over only once the first record has passed its type and parent checks, and ahead of
    // its node, so the tree receives them in file order.
    for (const NodoVisor& p : pendientes)
      if (p_Arbol.Agregar(p)) ++r.senalados;
    pendientes.clear();
    if (!p_Arbol.Agregar(nodo)) {
      caja(p_objVisor.Mensaje("M_FUERA_DE_LUGAR", {numero(), tipo->strDescripcion}));
      r.fin = ResultadoCarga::Detenida;
      return r;
    }
    ++r.registros;
    // Set after the tree has accepted the node, so that later children cannot be given the key of
    // a refused one.
    tipo->strUltimoValorIns = nodo.clave;
  }
  if (!lector.Error().empty()) {
    caja(p_objVisor.Mensaje("M_ERR_LECTURA", {p_strFichero, lector.Error()}));
    r.fin = ResultadoCarga::Detenida;
    return r;
  }
  // An empty file never enters the loop, so this is the only progress it reports.
  if (p_Avance) p_Avance->Avanzar(lector.Leidos(), lector.Longitud());
  // Lines still waiting in pendientes are dropped here without reaching the tree; the message
  // gives their count and the first one's text instead.
  if (r.registros == 0) {
    const std::string nombre = kelt_records::strExtraerNombreFichero(p_strFichero);
    caja(marcadas == 0 ? p_objVisor.Mensaje("M_SIN_REGISTROS", {nombre})
                       : p_objVisor.Mensaje("M_SIN_REGISTROS_MARCADAS", {nombre, std::to_string(marcadas), primeraMarcada}));
    r.fin = ResultadoCarga::SinRegistros;
  }
  return r;
}

}  // namespace kelt_viewer
