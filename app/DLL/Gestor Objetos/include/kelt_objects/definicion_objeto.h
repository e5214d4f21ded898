#pragma once

// One business object's definition: its name and its property rows (the 22 columns of the
// object table, as texts in column order), the attribute queries over them, typed defaults, new
// object records and the texts and field images of a record.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelt_objects/tipos.h"
#include "relva/system/vbstring.h"
#include "relva_export.h"

namespace kelt_objects {

// Positions (1-based) of the columns in a property row.
inline constexpr int colOBJETO = 1;
inline constexpr int colORDEN = 2;
inline constexpr int colCAMPO = 3;
inline constexpr int colDES_CAS = 4;
inline constexpr int colDES_EUS = 5;
inline constexpr int colTIPO = 6;
inline constexpr int colOBLIGATORIO = 7;
inline constexpr int colVAL_DEF = 8;
inline constexpr int colNUM = 9;
inline constexpr int colTAG = 10;
inline constexpr int colCONTADOR = 11;
inline constexpr int colPARTIDA = 12;
inline constexpr int colSUBPARTIDA = 13;
inline constexpr int colTIPO_DATO = 14;
inline constexpr int colDECIMALES = 15;
inline constexpr int colTIPO_EXT = 16;
inline constexpr int colLON_EXT = 17;
inline constexpr int colTIPO_SAL = 18;
inline constexpr int colLON_SAL = 19;
inline constexpr int colADMITE_NEG = 20;
inline constexpr int colCONTADOR_ALTERNATIVO = 21;
inline constexpr int colMODALIDAD = 22;
inline constexpr int kColumnasObjetos = 22;

class RELVA_EXPORT clsDefinicionObjeto {
 public:
  const std::string& strNombre() const { return strNombre_; }
  void strNombre(std::string p_strNombre) { strNombre_ = std::move(p_strNombre); }
  // Property rows keyed by their "CAMPO", in load order.
  Filas& Propiedades() { return Propiedades_; }
  const Filas& Propiedades() const { return Propiedades_; }
  void Propiedades(Filas p_Propiedades) {
    Propiedades_ = std::move(p_Propiedades);
    atributos_.clear();
    prototipo_.reset();
  }

  bool booCrearObjeto(ValoresObjeto& p_Objeto) const;
  bool booCargarPropiedad(Fila p_Propiedad);

  std::int32_t lngNumero(std::string_view p_strPropiedad) const;
  std::int32_t lngLongitudExterna(std::string_view p_strPropiedad) const;
  std::int32_t lngLongitudSalida(std::string_view p_strPropiedad) const;
  std::int32_t lngContador(std::string_view p_strPropiedad) const;
  std::int32_t lngContadorAlternativo(std::string_view p_strPropiedad) const;
  std::string strTipoMemoria(std::string_view p_strPropiedad) const;
  // The same without a copy where the type was read at the load; otherwise it is worked out
  // into `aparte`, which then holds it. `hueco`, when given, receives where the property's value
  // stood in the record it was last assigned in (records made from the prototype keep it in the
  // same place), or nullptr.
  const std::string& TipoMemoria(std::string_view p_strPropiedad, std::string& aparte,
                                 std::size_t** hueco = nullptr) const {
    if (const Atributos* a = Rapido(p_strPropiedad)) {
      if (hueco) *hueco = &a->hueco;
      return a->tipo;
    }
    if (hueco) *hueco = nullptr;
    return TipoMemoriaLento(p_strPropiedad, aparte);
  }
  // The memory type and the length of a property both read at the load, which strTipoMemoria
  // and lngNumero then answer without a box; false for any other property.
  bool booTipoYLongitud(std::string_view p_strPropiedad, const std::string*& tipo, std::int32_t& longitud) const {
    const Atributos* a = Rapido(p_strPropiedad);
    if (!a || !a->num) return false;
    tipo = &a->tipo;
    longitud = *a->num;
    return true;
  }
  // The same for a read of the value: `hueco` receives where it was found the last time it was
  // read, or nullptr.
  const std::string& TipoMemoriaLectura(std::string_view p_strPropiedad, std::string& aparte,
                                        std::size_t** hueco) const {
    if (const Atributos* a = Rapido(p_strPropiedad)) {
      *hueco = &a->huecoLectura;
      return a->tipo;
    }
    *hueco = nullptr;
    return TipoMemoriaLento(p_strPropiedad, aparte);
  }
  // The memory type read at the load under this exact name, or nullptr (then the other
  // queries work it out, with their boxes). It stays while the definitions stay the same.
  const std::string* TipoMemoriaCargado(std::string_view p_strPropiedad) const {
    const Atributos* a = Rapido(p_strPropiedad);
    return a ? &a->tipo : nullptr;
  }
  // "OBLIGATORIO" as read at the load under this exact name, or nullptr where booObligatorio
  // works it out.
  const bool* ObligatorioCargado(std::string_view p_strPropiedad) const {
    const Atributos* a = Rapido(p_strPropiedad);
    return a && a->obligatorio ? &*a->obligatorio : nullptr;
  }
  std::string strTipoDato(std::string_view p_strPropiedad) const;
  std::string strTipoExterno(std::string_view p_strPropiedad) const;
  std::string strTipoSalida(std::string_view p_strPropiedad) const;
  std::string strModalidad(std::string_view p_strPropiedad) const;
  std::string strTag(std::string_view p_strPropiedad) const;
  // "CAMPO" of the row at a 1-based position, upper case.
  std::string strPropiedad(std::int16_t p_intNdx) const;
  bool booObligatorio(std::string_view p_strPropiedad) const;
  bool booAdmiteNegativo(std::string_view p_strPropiedad) const;
  std::string strDescripcion(std::string_view p_strPropiedad, std::string_view p_strIdioma) const;
  Variant varValorDefecto(std::string_view p_strPropiedad) const;
  void ObtenerListaPropiedades(ListaTextos& p_Lista) const;
  std::int32_t lngPartida(std::string_view p_strPropiedad) const;
  bool booSubPartida(std::string_view p_strPropiedad) const;

  std::string strValorPAN(std::string_view p_strPropiedad, const ValoresObjeto& p_ValoresObjeto,
                          std::string_view p_strIdioma) const;
  bool booObtenerMAC_IMP(const ValoresObjeto& p_Objeto, MAC& p_MAC_IMP, bool p_booUtilizarContadorAlternativo,
                         std::string_view p_strIdioma) const;
  std::string strValorFIC(std::string_view p_strPropiedad, const ValoresObjeto& p_ValoresObjeto) const;
  std::string strValorTablaPartidas(std::string_view p_strPropiedad, const ValoresObjeto& p_ValoresObjeto,
                                    bool& p_booValorRenta) const;
  bool booObtenerMAC_FIC(const ValoresObjeto& p_ValoresObjeto, MAC& p_MAC_FIC,
                         bool p_booUtilizarContadorAlternativo) const;
  bool booObtenerTablaPartidas(const ValoresObjeto& p_ValoresObjeto, TablaPartidas& p_TablaPartidas,
                               bool& p_booTexto) const;
  std::int16_t intDecimales(std::string_view p_strPropiedad) const;

 private:
  // The text of a column of the named property; nullptr after the failure box.
  const std::string* Columna(std::string_view p_strPropiedad, int columna, const char* titulo) const;
  std::int32_t Entero(std::string_view p_strPropiedad, int columna, const char* titulo) const;
  std::string Mayusculas(std::string_view p_strPropiedad, int columna, const char* titulo) const;
  bool Marca(std::string_view p_strPropiedad, int columna, const char* marca, const char* titulo) const;
  std::string TextoValor(std::string_view p_strPropiedad, const ValoresObjeto& p_Valores, int modo,
                         std::string_view p_strIdioma, bool p_booRenta, const char* titulo) const;

  // Attributes read once per property, by the name as delivered (exact case), for the calls
  // made per record; any other spelling takes the keyed collection's path.
  struct Atributos {
    std::string tipo;
    std::optional<std::int32_t> num;
    std::optional<std::int16_t> dec;  // the decimals, when their text reads without a fault
    std::optional<std::string> tipoDato;  // "TIPO_DATO" upper case and trimmed, when the row has it
    std::optional<std::string> tag;       // "TAG" the same
    std::optional<bool> obligatorio;      // "OBLIGATORIO" reads "S", when the row has it
    // The counters, when their texts read as whole numbers.
    std::optional<std::int32_t> contador, contadorAlternativo;
    mutable std::size_t hueco = static_cast<std::size_t>(-1);
    // Where the value was found when it was last read: a record read after its assignments has
    // it elsewhere than one being assigned, so reads keep a place of their own.
    mutable std::size_t huecoLectura = static_cast<std::size_t>(-1);
  };
  // A small open-addressed table over the exact names: one hash of a few words and one
  // comparison per lookup.
  // A quick hash of an exact name: its length and its first and last bytes; the table compares
  // the names themselves.
  static std::size_t HashNombre(std::string_view s) {
    const std::size_t n = s.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull * (n + 1);
    if (n >= 8) {
      std::uint64_t a, b;
      std::memcpy(&a, s.data(), 8);
      std::memcpy(&b, s.data() + n - 8, 8);
      h ^= a * 0xC2B2AE3D27D4EB4Full;
      h ^= (b ^ (h >> 29)) * 0x165667B19E3779F9ull;
    } else if (n >= 4) {
      std::uint32_t a, b;
      std::memcpy(&a, s.data(), 4);
      std::memcpy(&b, s.data() + n - 4, 4);
      h ^= ((static_cast<std::uint64_t>(a) << 32) | b) * 0xC2B2AE3D27D4EB4Full;
    } else {
      for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
  class TablaAtributos {
   public:
    const Atributos* find(std::string_view clave) const {
      if (entradas_.empty()) return nullptr;
      const std::size_t h = HashNombre(clave), m = entradas_.size() - 1;
      for (std::size_t i = h & m;; i = (i + 1) & m) {
        const Entrada& e = entradas_[i];
        if (!e.usada) return nullptr;
        if (e.hash == h && relva::sys::SameText(e.clave, clave)) return &e.a;
      }
    }
    void emplace(std::string clave, Atributos a);
    void clear() {
      entradas_.clear();
      usadas_ = 0;
    }

   private:
    struct Entrada {
      std::string clave;
      Atributos a;
      std::size_t hash = 0;
      bool usada = false;
    };
    void Poner(Entrada e);
    std::vector<Entrada> entradas_;  // a power of two of them, at most half used
    std::size_t usadas_ = 0;
  };
  const Atributos* Rapido(std::string_view p_strPropiedad) const { return atributos_.find(p_strPropiedad); }
  const std::string& TipoMemoriaLento(std::string_view p_strPropiedad, std::string& aparte) const;
  // strTipoDato without a copy where it was read at the load; otherwise worked out into `aparte`.
  const std::string& TipoDato(std::string_view p_strPropiedad, std::string& aparte) const;

  std::string strNombre_;
  Filas Propiedades_;
  TablaAtributos atributos_;
  // A new record's values, once one was made without a failure.
  mutable std::optional<ValoresObjeto> prototipo_;
};

}  // namespace kelt_objects
