#pragma once

// A record format (its fields and repeated tables, in record order) and the repeated table.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campo.h"

namespace kelt_records {

class clsTabla {
 public:
  void AsignarPropiedades(const colDatos& datos);
  void AgregarCampo(const colDatos& datos, bool conClave);
  bool booAgregar_LngIni_Campos(std::int32_t& inicial);

  const std::string& strNombre() const { return nombre_; }
  void strNombre(const std::string& n) { nombre_ = Mayusculas(n); }
  std::int32_t lngFilas() const { return filas_; }
  std::int32_t intCamposEsperados = 0;
  std::int32_t lngCampos() const { return static_cast<std::int32_t>(campos_.Count()); }
  std::int32_t lngLongitudFila() const;
  // 0 when it does not fit.
  std::int32_t lngLongRealTabla() const {
    std::int64_t l = LongitudReal64();
    return l >= INT32_MIN && l <= INT32_MAX ? static_cast<std::int32_t>(l) : 0;
  }
  // The same in 64 bits, for the checks that come before the positions are fixed.
  std::int64_t LongitudReal64() const;
  std::int32_t lngLongitudCampo(const std::string& campo) const;
  const ClsCampo* Item(const std::string& campo) const;
  std::string strExtraerCampo(const VistaRegistro& reg, const std::string& campo) const;

  bool booObtenerValorCampo(const VistaRegistro& reg, colDatos& datos) const;
  bool booFTO_CamposValoresCOL(const VistaRegistro& reg, colDatos& datos) const;
  bool booCargar_Maestro(const VistaRegistro& reg, colDatos& maestro, Modelo modelo) const;
  bool booLstbox_Maestro(colDatos& datos, colTextos& lst, std::string& objeto) const;
  std::string strValorFichero(const colDatos& datos, bool& rechazado, bool& falta) const;
  bool booVerificarRegistro(const VistaRegistro& reg, colTextos& errores, clsInformeErrores* informe) const;
  void ObtenerInforme(colTextos& lineas, std::int32_t& numero) const;
  void ObtenerDatosTabla(colDatos& datos, std::int32_t& numero, const std::string& formato) const;
  bool booFicheroFormato(const std::string& formato, const std::string& sep, colTextos& lineas) const;

  const relva::sys::Collection<std::unique_ptr<ClsCampo>>& campos() const { return campos_; }

 private:
  std::string nombre_;
  std::int32_t filas_ = 0;
  relva::sys::Collection<std::unique_ptr<ClsCampo>> campos_;
};

struct Miembro {
  std::unique_ptr<ClsCampo> campo;
  std::unique_ptr<clsTabla> tabla;
  const std::string& Nombre() const { return campo ? campo->strNombreCampo() : tabla->strNombre(); }
  const char* strTipoObjeto() const { return campo ? "CAMPO" : "TABLA"; }
};

class ClsFormato {
 public:
  void strNombre(const std::string& n) { nombre_ = Mayusculas(n); }
  const std::string& strNombre() const { return nombre_; }
  std::int32_t lnglongitud() const;
  // The record length in 64 bits, whatever the items hold.
  std::int64_t Longitud64() const;
  relva::sys::Collection<Miembro>& colCampos() { return items_; }
  const relva::sys::Collection<Miembro>& colCampos() const { return items_; }

  bool booAgregarCampo(const colDatos& datos, bool conClave, const std::string& posterior = {});
  void AgregarTabla(std::unique_ptr<clsTabla> tabla);
  void AgregarCampoTabla(const std::string& tabla, const colDatos& datos, std::int32_t& restantes);
  bool booAgregar_LngIni_Campos();

  bool booIdentificarRegistro(const VistaRegistro& reg) const;
  // The field of that name, or of that table; the box of a missing one when `avisar`.
  const ClsCampo* BuscarCampo(const std::string& campo, const std::string& tabla) const;
  std::string strExtraerCampo(const std::string& registro, const std::string& campo, const std::string& tabla,
                              std::int32_t fila) const;
  // The same field as a view into `registro`.
  std::string_view VerCampo(const std::string& registro, const std::string& campo, const std::string& tabla,
                            std::int32_t fila) const;
  bool BooAsignarValor(std::string& registro, const std::string& valor, const std::string& campo,
                       const std::string& tabla, std::int32_t fila) const;
  bool booTieneTabla() const;
  bool booExiste_Si_No_Tabla(colDatos& datos) const;
  std::int32_t lngLongitudCampo(const std::string& tabla, const std::string& campo) const;
  std::int32_t lngContadorCampo(const std::string& campo) const;
  std::int32_t lngNumFilasTabla(const std::string& tabla) const;

  bool booCargar_Maestro(const VistaRegistro& reg, colDatos& maestro, Modelo modelo) const;
  bool booObtenerValorCampoTabla(const VistaRegistro& reg, colDatos& datos) const;
  // When `datos` already holds the keys (or places) that this format fills, in its order, their
  // texts are replaced in place: the result is the one emptying and filling gives. False (nothing
  // changed) when the collection has another shape.
  bool booReemplazarMAC(const VistaRegistro& reg, colDatos& datos) const;
  bool booReemplazarCOL(const VistaRegistro& reg, colDatos& datos) const;
  // The same for the split into objects: `datos` holds, in the format's order, each object its
  // fields name with the texts of their properties, keys spelled as the format spells them.
  bool booReemplazarMAO(const VistaRegistro& reg, colDatos& datos) const;
  bool booFTO_CamposValoresCOL(const VistaRegistro& reg, colDatos& datos) const;
  // The record built from the data; "" when a value was refused or a table's data is missing.
  std::string strConstruirRegistro(const colDatos& datos, Modelo modelo) const;
  bool booVerificarRegistro(const VistaRegistro& reg, colTextos& errores, clsInformeErrores* informe) const;
  // Completes a record that ends before the 1-based position `hasta` up to the character before
  // it: each missing character is that of the default text of the field lying there, so a field
  // the record does not reach takes its default. A text field the record reaches in part takes
  // the rest of its default (its whole default when the rest would leave it failing its checks);
  // a number cut short takes its whole default, since its digits would otherwise change value
  // ("4" of a field of 3 is not 400), and that change is noted in `informe` as a correction.
  // Nothing is shown.
  void CompletarHasta(std::string& registro, std::int32_t hasta, clsInformeErrores* informe = nullptr) const;
  // Kept for the callers of the format's interface: it changes nothing and shows nothing.
  void EliminarErroresTipo(const std::string& p_strRegistro, colDatos& p_colModificaciones) const;

  void ObtenerResumen(colTextos& lista) const;
  bool booGridCampos(colTextos& lista) const;
  bool booLstbox_Maestro_For(colDatos& datos, colTextos& lst) const;
  bool booValidarCampo(const colDatos& datos, colDatos& errores, const std::string& campo) const;
  bool booBorrarCampo(const std::string& nombre);
  void AgregarCampoVacio(const std::string& posterior);
  bool booModificarCampo(const std::string& campo, const colDatos& datos);
  void ObtenerInforme(colTextos& lineas) const;
  void ObtenerDatosFormato(colDatos& datos) const;
  bool booFicheroFormato(const std::string& sep, colTextos& lineas) const;

 private:
  // After an edit the lists that point into the items are made again (positions stay as they
  // were until they are fixed again).
  void RehacerListas() const;
  void Listas() const {
    if (sucias_) RehacerListas();
  }
  struct Rehacer {
    ClsFormato& f;
    ~Rehacer() { f.sucias_ = true; }
  };

  std::string nombre_;
  relva::sys::Collection<Miembro> items_;
  // Where the last field asked for by name was found (checked against the name before use).
  mutable std::size_t huecoCampo_ = 0;
  std::int32_t camposVacios_ = 0;
  // The record length once the positions are fixed; -1 after an edit.
  mutable std::int32_t longitud_ = -1;
  // Type-defining fields with their fixed values, set when the positions are fixed.
  mutable bool sucias_ = true;
  mutable std::vector<std::pair<const ClsCampo*, std::string>> definidores_;
  mutable std::vector<const ClsCampo*> camposMac_;
  // The items in order (the record roads walk this rather than the keyed collection).
  struct Pieza {
    const ClsCampo* campo;
    const clsTabla* tabla;
  };
  mutable std::vector<Pieza> orden_;
  mutable bool soloCampos_ = false;
  // The objects of the split into objects, in the order their first field comes, each with its
  // fields; replaced in place only when no property comes twice.
  struct ObjetoMao {
    const std::string* objeto;
    std::vector<const ClsCampo*> campos;
  };
  mutable std::vector<ObjetoMao> objetosMao_;
  mutable bool maoEnSitio_ = false;
};

}  // namespace kelt_records
