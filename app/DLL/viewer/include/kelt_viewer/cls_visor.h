#pragma once

// The submission-file viewer: clsVisor holds what the viewer window needs besides the screen (the
// record formats of the submission records, the viewer's messages, the record-type table) and
// answers the record lookups of the window and of the printout. The shell sets its paths,
// language and file masks, calls booInicializar and, when that succeeds, Mostrar, which returns
// when the window has closed.
//
// Every failure is shown in a message box where it happens; the caller sees False or "".

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kelt_records/datos.h"
#include "relva/system/collection.h"
#include "relva_export.h"

namespace relva::db {
class Database;
}
namespace kelt_records {
class clsProcesadorFicheros;
}
namespace kelt_filing {
class clsGesMSG;
}

namespace kelt_viewer {

// The parent type of a record shown at the top of the tree.
inline constexpr const char* kTipoRaiz = "RAIZ";

// One record type of the table VISOR_REGISTROS_TRATABLES.
struct ClsTipo {
  std::string strTipo;                 // TIPO_REG: the record format it shows
  std::string strTipoPadreIndividual;  // PADRE_INDIVIDUAL: "RAIZ", a type, or "" (none)
  std::string strTipoPadreColectivo;   // PADRE_COLECTIVA
  std::string strCampoContenido;       // CAMPO_CONTENIDO: the field that labels a node
  bool booExclusivoColectivas = false; // EXCLUSIVO_COLECTIVAS = "S"
  std::string strDescripcion;          // DES_CAS or DES_EUS
  std::string strUltimoValorIns;       // key of the last node added for the type
};

class RELVA_EXPORT ClsGestorTipos {
 public:
  // The file being read is collective; chooses the parent column.
  bool booFicheroColectivo = true;
  std::string strNombre = "VISOR";
  // "C" takes the Spanish descriptions, any other value the Basque ones.
  std::string strIdioma = "C";
  relva::sys::Collection<ClsTipo> colTipos;

  // Loads the types from the table strNombre + "_REGISTROS_TRATABLES"; a row that cannot be
  // added (a type already there) is shown and the others still load, with False.
  bool booCargar(relva::db::Database& p_Dtb);

  // Lookups of a type by key; a type that is not there is shown in a box and gives "" or False.
  std::string strObtenerTipoPadre(const std::string& p_strTipo);
  std::string strObtenerCampoContenido(const std::string& p_strTipo);
  std::string strObtenerDescripcion(const std::string& p_strTipo);
  bool booExclusivoColectivas(const std::string& p_strTipo);
  std::string strValorUltimaInsercion(const std::string& p_strTipo);
  void strValorUltimaInsercion(const std::string& p_strTipo, const std::string& p_strClave);
  // Every type's last node forgotten: a new load starts a new tree.
  void OlvidarUltimasInserciones();

  // The type without a box; nullptr when the table has none.
  const ClsTipo* Tipo(const std::string& p_strTipo) const { return colTipos.Item(p_strTipo); }
  // The parent column that applies to the current kind of file.
  const std::string& Padre(const ClsTipo& t) const {
    return booFicheroColectivo ? t.strTipoPadreColectivo : t.strTipoPadreIndividual;
  }
};

// The table's type and the length of the format a record had, kept by a reading for the next
// record (most follow one of their own format). Only while the record-type table is unchanged.
struct UltimoFormato {
  std::string formato;
  const ClsTipo* tipo = nullptr;
  std::int32_t esperado = 0;
};

// How a record line stands against the record formats and the record-type table.
struct ClaseRegistro {
  enum Clase {
    Mostrado,     // a record of one of the table's types: the tree shows it
    Desconocido,  // no format identifies it, or its format is not one of the table's types
    Longitud,     // a record of one of the table's types of a length other than its format's
    Erroneo,      // a record of one of the table's types whose fields break their format
  };
  Clase clase = Desconocido;
  std::string tipo;            // the type (or format) found; "" when none
  std::int32_t largo = 0;      // characters of the record
  std::int32_t esperado = 0;   // characters of its format
  std::string motivo;          // the first check of the format it breaks
};

class RELVA_EXPORT clsVisor {
 public:
  clsVisor();
  ~clsVisor();
  clsVisor(const clsVisor&) = delete;
  clsVisor& operator=(const clsVisor&) = delete;

  std::string strIdioma = "C";
  std::string strFicheroConfiguracion;  // the viewer INI (the last file loaded)
  std::string strFicFormatoEntrada;     // the record-format file of the submission records
  std::string strMascaraFicDisquete;
  std::string strMascaraFicInternet;    // its extension marks a file as an Internet file
  std::string strBDL;                   // the viewer database
  std::string strFormatoDesconocido;    // format tried for a record that fails identification
  std::int32_t lngTamaño = 7;           // font size of the printed record lines
  std::string strNombre = "VISOR";      // prefix of the viewer database's table names

  kelt_records::clsProcesadorFicheros& GesFicheros() { return *fic_; }
  const kelt_records::clsProcesadorFicheros& GesFicheros() const { return *fic_; }
  void GesFicheros(std::unique_ptr<kelt_records::clsProcesadorFicheros> p);
  ClsGestorTipos& objGesTipos() { return *tipos_; }
  const ClsGestorTipos& objGesTipos() const { return *tipos_; }
  void objGesTipos(std::unique_ptr<ClsGestorTipos> p);
  kelt_filing::clsGesMSG& objGesMsg() { return *msg_; }
  void objGesMsg(std::unique_ptr<kelt_filing::clsGesMSG> p);

  // Checks the set-up, then loads messages, record formats and record types; each step only
  // after the ones before it succeeded.
  bool booInicializar();
  // Shows the viewer window and returns when it has closed.
  void Mostrar();

  // The record split into its fields (name, and text under "VALOR"), its format identified.
  bool booFTO_CamposValoresCOL(const std::string& p_strRegistro, kelt_records::colDatos& p_Col);
  std::string strObtenerCampoContenido(const std::string& p_strTipo);
  std::string strObtenerDescripcion(const std::string& p_strTipo);
  std::string strObtenerTipoPadre(const std::string& p_strTipo);
  bool booExclusivoColectivas(const std::string& p_strTipo);
  // The record type of a line: "" when the tree does not show it (no format identifies it, it
  // breaks its format's checks or length, or its format is not one of the record types).
  std::string strObtenerFormato(const std::string& p_strReg);
  // The text of a field of a line, exactly as in the line; "" when no format identifies it.
  std::string strObtenerValorCampo(const std::string& p_strReg, const std::string& p_strCampo);

  // Where a line stands, with the reason when the tree cannot show it as a record.
  ClaseRegistro Clasificar(const std::string& p_strReg, UltimoFormato* p_Ultimo = nullptr) const;
  // Whether a line is shaped like a record of the loaded formats: it has a format's length, or
  // it begins with the character that a format's type field, at the record's first place,
  // holds (a type digit).
  bool booFormaDeRegistro(const std::string& p_strReg) const;

  // A message of the viewer's table in its language, with "%1", "%2" ... replaced by the values.
  std::string Mensaje(const std::string& p_strCodigo, const std::vector<std::string>& p_valores = {});

  // The password of encrypted Internet files (a setting of the installation; never shown).
  std::string ClaveArchivo() const;

 private:
  bool booComprobarConfiguracion();
  struct Formas {
    std::vector<std::int32_t> longitudes;
    std::string tipos;
    // Each format's length under the engine's own name for it: a record's format comes back
    // under that name, and the engine looks a name up without regard to case, one by one.
    std::vector<std::pair<std::string, std::int32_t>> porNombre;
  };
  std::int32_t LongitudFormato(const std::string& p_strFormato) const;
  const Formas& FormasRegistro() const;
  mutable std::unique_ptr<Formas> formas_;
  std::unique_ptr<kelt_records::clsProcesadorFicheros> fic_;
  std::unique_ptr<ClsGestorTipos> tipos_;
  std::unique_ptr<kelt_filing::clsGesMSG> msg_;
};

}  // namespace kelt_viewer
