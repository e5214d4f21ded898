#pragma once

// Reading a submission file into the record tree, apart from the window: the lines of the file
// with the byte where each starts, the record each carries (a diskette file: the line; the
// document of an Internet file: the text of a "<SUBREG" line, its character references decoded),
// and the placing of each record under the last record of its parent type. The window hands in
// where the nodes go and how the progress is shown.

#include <cstdint>
#include <string>
#include <string_view>

#include "relva_export.h"

namespace kelt_viewer {

class clsVisor;
struct UltimoFormato;

// The extension of a path's file name (after its last "."); the whole name when it has no dot;
// "" when the name ends in a dot.
RELVA_EXPORT std::string strExtraerExtension(const std::string& p_strRuta);

// True when the line's first seven characters, trimmed and in upper case, are "<SUBREG".
RELVA_EXPORT bool booLineaSubregistro(std::string_view p_strLinea);

// The text of an XML element written on one line: of the trimmed line, what follows its first ">"
// up to the next "<", with the references the print module writes (&amp; &lt; &gt; &quot; &apos;
// and &#n; &#xh;) decoded; a reference of any other form stays as written.
enum class LineaXML {
  Registro,   // a record
  Vacia,      // the line or the text is empty
  SinCerrar,  // no "<" after the first ">"
};
RELVA_EXPORT LineaXML RegistroXML(std::string_view p_strLinea, std::string& p_strRegistro);
// The record of a line; "" when there is none.
RELVA_EXPORT std::string strRegistroXML(std::string_view p_strLinea);
RELVA_EXPORT std::string strDecodificarXML(std::string_view p_strTexto);

// The line that starts at a byte (1-based) of a file, decoded; false when it cannot be read.
RELVA_EXPORT bool booLeerLinea(const std::string& p_strFichero, std::int64_t p_lngPosicion, std::string& p_strLinea);

// One node of the tree: its key, the key of the node it hangs from ("" at the top), its text and
// the byte of the file at which its line starts.
struct NodoVisor {
  std::string clave;
  std::string clavePadre;
  std::string texto;
  std::int64_t posicion = 0;
};

// Where the load puts the nodes; false when the node cannot be added.
class RELVA_EXPORT DestinoArbol {
 public:
  virtual ~DestinoArbol();
  virtual bool Agregar(const NodoVisor& p_Nodo) = 0;
};

// How the load shows its progress and learns of a cancel.
class RELVA_EXPORT AvanceLectura {
 public:
  virtual ~AvanceLectura();
  virtual void Avanzar(std::int64_t p_lngLeidos, std::int64_t p_lngTotal) = 0;
  virtual bool Cancelado() = 0;
};

struct ResultadoCarga {
  enum Fin {
    Completa,      // the file was read to its end
    Cancelada,     // the user stopped it
    Detenida,      // a record could not be placed, or the file could not be read (shown in a box)
    SinRegistros,  // the file holds no record: refused with its reason in a box, no node placed
  };
  Fin fin = Completa;
  long registros = 0;  // nodes of records
  long senalados = 0;  // nodes of lines shown as they are (unknown, wrong length, broken)
};

// Reads the file (the document of an Internet file when `p_booInternet`) into the tree: a record
// of one of the record types becomes a node under the last node of its parent type (keys "K_1",
// "K_2" ... in file order); a line shaped like a record that the tree cannot show as one becomes
// a node at the top with its line number and the reason (key "L_" and the line number); blank
// lines, a Ctrl-Z that ends the file and lines of no record's shape are passed over. The kind of
// file (collective or individual) is taken from the first record placed; the last nodes of an
// earlier load are forgotten first. A record whose parent has no node, and a file that cannot be
// read, stop the load with a message box. A file in which no record is found is refused with its
// reason, and none of its lines is placed; the lines marked before the first record are placed
// only once it comes.
RELVA_EXPORT ResultadoCarga CargarRegistros(clsVisor& p_objVisor, const std::string& p_strFichero, bool p_booInternet,
                                            DestinoArbol& p_Arbol, AvanceLectura* p_Avance);

// The text of a line the tree shows as it stands (its number and why it is not a record).
struct ClaseRegistro;
RELVA_EXPORT std::string strTextoSenalado(clsVisor& p_objVisor, const ClaseRegistro& p_Clase, std::int64_t p_lngLinea);

// What a line of a file is to the tree and the printout: nothing (a blank line, a line of no
// record's shape, a line of the document that carries no record), a record of one of the record
// types (the record and its class are given), or a line shaped like a record that is shown as
// it stands (its text is given). A reading may keep the last record's format for the next.
enum class LineaLeida { Nada, Registro, Senalada };
RELVA_EXPORT LineaLeida LeerLinea(clsVisor& p_objVisor, const std::string& p_strLinea, std::int64_t p_lngNumero,
                                  bool p_booInternet, std::string& p_strRegistro, ClaseRegistro& p_Clase,
                                  std::string& p_strSenalado, UltimoFormato* p_Ultimo = nullptr);

// The record a line of the file gives: the line itself for a diskette file; for an Internet file
// the text of a "<SUBREG" line (false for any other line).
RELVA_EXPORT bool booRegistroDeLinea(const std::string& p_strLinea, bool p_booInternet, std::string& p_strRegistro);

}  // namespace kelt_viewer
