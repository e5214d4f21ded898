#pragma once

// The object dictionary: every business object's definition, loaded through a storage, the
// attribute queries by object and property name, the index of form items, and the operations on
// object records and object sets.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "kelt_objects/definicion_objeto.h"
#include "kelt_objects/tipos.h"
#include "relva_export.h"

namespace kelt_objects {

class RELVA_EXPORT clsgestorObjetos {
 public:
  // The caller's memory of a property that the reads and writes below take.
  using Ranura = kelt_objects::Ranura;

  clsgestorObjetos();

  Collection<clsDefinicionObjeto>& Objetos() {
    Renovar();
    return Objetos_;
  }
  const Collection<clsDefinicionObjeto>& Objetos() const { return Objetos_; }
  void Objetos(Collection<clsDefinicionObjeto> p) {
    Objetos_ = std::move(p);
    Renovar();
  }
  // Changes whenever the definitions may have changed (a load, or a way to change them handed
  // out), and no two dictionaries share a value: what was worked out from the definitions holds
  // while it stays the same.
  std::uint64_t lngGeneracion() const { return generacion_.valor; }
  ListaTextos& Campos() { return Campos_; }
  void Campos(ListaTextos p) { Campos_ = std::move(p); }
  ListaTextos& Campos_Origen() { return Campos_Origen_; }
  void Campos_Origen(ListaTextos p) { Campos_Origen_ = std::move(p); }
  ListaTextos& Campos_Orden() { return Campos_Orden_; }
  void Campos_Orden(ListaTextos p) { Campos_Orden_ = std::move(p); }

  // Value list: {"PROPIEDAD", "DESCRIPCION", "VALOR"} per property, in property order.
  void ListaValores(std::string_view p_strObjeto, const ValoresObjeto& p_Valores, Filas& p_Lista,
                    std::string_view p_strIdioma) const;
  // The holder's type must be the property's memory type; a mismatch leaves the holder (or the
  // record) as it was, after a box. The result tells whether the value moved.
  bool RecuperarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, Variant& p_valor,
                      const ValoresObjeto& p_Objeto) const;
  bool RecuperarValor(std::string_view o, std::string_view p, std::string& v, const ValoresObjeto& r) const;
  bool RecuperarValor(std::string_view o, std::string_view p, std::int32_t& v, const ValoresObjeto& r) const;
  bool RecuperarValor(std::string_view o, std::string_view p, Currency& v, const ValoresObjeto& r) const;
  bool RecuperarValor(std::string_view o, std::string_view p, bool& v, const ValoresObjeto& r) const;
  // The same through the caller's memory of the property (same results, same boxes).
  bool RecuperarValor(std::string_view o, std::string_view p, std::string& v, const ValoresObjeto& r,
                      Ranura& m) const;
  bool RecuperarValor(std::string_view o, std::string_view p, std::int32_t& v, const ValoresObjeto& r,
                      Ranura& m) const;
  bool RecuperarValor(std::string_view o, std::string_view p, Currency& v, const ValoresObjeto& r, Ranura& m) const;
  // The value is taken by value: a temporary moves into the record without a copy.
  bool AsignarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, Variant p_valor,
                    ValoresObjeto& p_Objeto) const;
  // The same with the caller's own memory of where the property stands in the records it
  // assigns (`hueco`): a property assigned a second time in each record then finds its place at
  // once both times, the dictionary's memory serving the first.
  bool AsignarValor(std::string_view o, std::string_view p, Variant v, ValoresObjeto& r, std::size_t& hueco) const;
  // The same through the caller's memory of the property (same results, same boxes).
  bool AsignarValor(std::string_view o, std::string_view p, Variant v, ValoresObjeto& r, Ranura& m) const;
  bool AsignarValor(std::string_view o, std::string_view p, const char* v, ValoresObjeto& r) const {
    return AsignarValor(o, p, Variant(std::string(v)), r);
  }
  bool AsignarValor(std::string_view o, std::string_view p, const std::string& v, ValoresObjeto& r) const {
    return AsignarValor(o, p, Variant(v), r);
  }
  bool booCrearObjeto(std::string_view p_strObjeto, ValoresObjeto& p_Objeto) const;
  bool booVacio(std::string_view p_strObjeto, std::string_view p_strPropiedad, const ValoresObjeto& p_Objeto) const;
  bool booContador(std::string_view p_strObjeto, std::string_view p_strPropiedad, const ValoresObjeto& p_Objeto,
                   std::string& p_strKey) const;
  Variant varValorDefecto(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  bool booErrorDatoObligatorio(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                               const ValoresObjeto& p_Objeto) const;
  // The same through the caller's memory of the property (same result, same boxes).
  bool booErrorDatoObligatorio(std::string_view o, std::string_view p, const ValoresObjeto& r, Ranura& m) const;
  bool booAdmiteNegativo(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::int32_t lngContadorAlternativo(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::string strTipoMemoria(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::string strTipoExterno(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::string strTipoSalida(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::string strModalidad(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::string strTag(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  bool booSubPartida(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::int32_t lngContador(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::int32_t lngPartida(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::int32_t intDecimales(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::string strTipoDato(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::int32_t lngNumero(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::int32_t lngLongitudExterna(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::int32_t lngLongitudSalida(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
  std::string strDescripcion(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                             std::string_view p_strIdioma) const;

  std::int16_t VersionMajor() const { return 1; }
  std::int16_t VersionMinor() const { return 0; }
  std::int16_t VersionRevision() const { return 0; }
  std::string VersionPath() const;

  bool booCargarGestorObjetos(IAlmacenamiento& p_InterfazAlmacenamiento);
  void ObtenerListaPropiedades(std::string_view p_strObjeto, ListaTextos& p_Lista) const;
  // Writes p_strRuta + "/QRM_" + object + ".TXT": one "NAME=value" line per property.
  void MostrarValoresObjeto(const std::string& p_strRuta, const ValoresObjeto& p_Valores,
                            std::string_view p_strObjeto) const;
  bool booObtenerObjetoyPropiedadPorPartida(std::int32_t p_lngPartida, std::string& p_strObjeto,
                                            std::string& p_strPropiedad) const;
  bool booExisteNumeroPartida(std::int32_t p_lngPartida) const;
  bool booObtenerMAC_IMP(const ValoresObjeto& p_ValoresObjeto, std::string_view p_strNombreObjeto, MAC& p_MAC_IMP,
                         bool p_booUtilizarContadorAlternativo = false, std::string_view p_strIdioma = "C") const;
  bool booObtenerMAC_FIC(const ValoresObjeto& p_ValoresObjeto, std::string_view p_strNombreObjeto, MAC& p_MAC_FIC,
                         bool p_booUtilizarContadorAlternativo = false) const;
  bool booObtenerTablaPartidas(const ValoresObjeto& p_ValoresObjeto, std::string_view p_strNombreObjeto,
                               TablaPartidas& p_TablaPartidas, bool p_booTexto = false) const;
  bool booCopiarObjeto(std::string_view p_strObjeto, const ValoresObjeto& p_ObjOrigen, ValoresObjeto& p_objDestino) const;
  bool booAgregarObjeto_Col(std::string_view p_strObjeto, const colObjetos& p_colObjetosOrigen,
                            colObjetos& p_colObjetosDestino) const;

  // The definition of an object (case ignored), or nullptr.
  const clsDefinicionObjeto* Definicion(std::string_view p_strObjeto) const;

 private:
  struct EntradaIndice {
    std::string OBJETO;
    std::string PROPIEDAD;
    std::int32_t PARTIDA = 0;
  };
  const clsDefinicionObjeto* Buscar(std::string_view p_strObjeto, const char* titulo) const;
  bool Asignar(std::string_view o, std::string_view p, Variant v, ValoresObjeto& r, std::size_t* hueco) const;
  const Variant* ValorPara(std::string_view o, std::string_view p, char clase, const ValoresObjeto& r) const;
  const Variant* ValorPara(std::string_view o, std::string_view p, char clase, const ValoresObjeto& r,
                           Ranura& m) const;
  // The memory's type when it holds for these names in this dictionary, taken anew otherwise;
  // nullptr where only the plain road knows (its boxes then tell).
  const std::string* TipoRecordado(std::string_view o, std::string_view p, Ranura& m) const;
  // `exigida`: the holder type the memory type `tipo` requires ('C', 'B', 'S', 'L'), 0 for none.
  bool Escribir(std::string_view o, std::string_view p, const std::string& tipo, char exigida, Variant&& v,
                ValoresObjeto& r, std::size_t* hueco) const;
  // The value of a property whose memory type is known, or nullptr after the plain read's boxes.
  const Variant* Leer(std::string_view o, std::string_view p, char clase, const std::string& tipo, char exigida,
                      const ValoresObjeto& r, std::size_t* hueco) const;
  void CajaTipoRecuperado(std::string_view o, std::string_view p, const std::string& tipo) const;
  void Renovar() { generacion_.valor = Generacion::Siguiente(); }
  // A copy or a move is another dictionary: it takes a value of its own, so that nothing worked
  // out from (or pointing into) the original's definitions is taken for the copy's.
  struct RELVA_EXPORT Generacion {
    static std::uint64_t Siguiente();
    Generacion() : valor(Siguiente()) {}
    Generacion(const Generacion&) : valor(Siguiente()) {}
    Generacion& operator=(const Generacion&) {
      valor = Siguiente();
      return *this;
    }
    std::uint64_t valor;
  };
  Generacion generacion_;
  bool booCrearDefinicionObjeto(const std::string& p_strNombre);
  bool booAgregarIndice(std::int32_t p_lngPartida, const std::string& p_strObjeto, const std::string& p_strPropiedad);

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  Collection<clsDefinicionObjeto> Objetos_;
  // Position of each definition by its name as loaded (exact case), checked on use; and that of
  // the last one found, looked at first (one object's properties come in a row).
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> posiciones_;
  mutable std::size_t ultimaPosicion_ = 0, penultimaPosicion_ = 0;
  ListaTextos Campos_;
  ListaTextos Campos_Origen_;
  ListaTextos Campos_Orden_;
  Filas colOpciones_;
  Collection<EntradaIndice> colIndicePartidas_;
};

}  // namespace kelt_objects
