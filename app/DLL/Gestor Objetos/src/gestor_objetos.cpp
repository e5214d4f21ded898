#include "kelt_objects/gestor_objetos.h"

#include <atomic>

#include <filesystem>
#include <optional>
#include <vector>

#include "kelt_conv/conversion.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/folders.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace kelt_objects {

namespace sys = relva::sys;
using kelt_conv::Caja;

IAlmacenamiento::~IAlmacenamiento() = default;
PlantillaSQL::~PlantillaSQL() = default;

void TextoSQL::Escribir() const {
  std::shared_ptr<const PlantillaSQL> p = std::move(plantilla_);
  texto_.clear();
  static const std::vector<ParametroSQL> kNinguno;
  p->Escribir(parametros_ ? *parametros_ : kNinguno, texto_);
}
bool IAlmacenamiento::booRecuperarDatosSQL(const std::string&, Filas& p_Datos, bool) {
  p_Datos.Clear();
  return false;
}
bool IAlmacenamiento::booRecuperarDatosSQL(const SentenciaSQL&, Filas& p_Datos, bool) {
  p_Datos.Clear();
  return false;
}

std::string strClaveK(std::int64_t numero) { return "K_" + std::to_string(numero); }

namespace {

std::string Descripcion(int numero) { return sys::ErrorDescription(numero); }

bool EsCuatroTipos(const std::string& t) { return t == "LNG" || t == "CUR" || t == "BOO" || t == "STR"; }

// The holder fits the memory type (no check for other types).
bool TipoCorrecto(std::string_view tipo, const Variant& v) {
  if (tipo.size() != 3) return true;
  switch (tipo[0]) {  // the four types differ in their first letter
    case 'C': return tipo != "CUR" || v.Get<Currency>() != nullptr;
    case 'B': return tipo != "BOO" || v.Get<bool>() != nullptr;
    case 'S': return tipo != "STR" || v.Get<std::string>() != nullptr;
    case 'L': return tipo != "LNG" || v.Get<std::int32_t>() != nullptr;
    default: return true;
  }
}

// The holder type a memory type requires: 'C' Currency, 'B' bool, 'S' text, 'L' 32-bit; 0 where
// it requires none.
char ClaseExigida(std::string_view tipo) {
  if (tipo == "CUR") return 'C';
  if (tipo == "BOO") return 'B';
  if (tipo == "STR") return 'S';
  if (tipo == "LNG") return 'L';
  return 0;
}

// TipoCorrecto for the holder type `exigida` names.
bool DeClase(char exigida, const Variant& v) {
  switch (exigida) {
    case 'C': return v.Get<Currency>() != nullptr;
    case 'B': return v.Get<bool>() != nullptr;
    case 'S': return v.Get<std::string>() != nullptr;
    case 'L': return v.Get<std::int32_t>() != nullptr;
    default: return true;
  }
}

// The text of a value in value lists and dumps.
std::string TextoLista(const Variant& v) {
  if (const auto* s = v.Get<std::string>()) return *s;
  return sys::CStr(v).value_or(std::string());
}

}  // namespace

std::uint64_t clsgestorObjetos::Generacion::Siguiente() {
  static std::atomic<std::uint64_t> siguiente{0};
  return ++siguiente;
}

clsgestorObjetos::clsgestorObjetos() {
  Renovar();
  for (const char* c : {"OBJETO", "ORDEN", "CAMPO", "DES_CAS", "DES_EUS", "TIPO", "OBLIGATORIO", "VAL_DEF", "NUM",
                        "TAG", "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO", "DECIMALES", "TIPO_EXT", "LON_EXT",
                        "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO", "MODALIDAD"})
    Campos_.Add(c);
  Campos_Origen_.Add("OBJETOS");
  Campos_Orden_.Add("OBJETO");
  Campos_Orden_.Add("ORDEN");
}

const clsDefinicionObjeto* clsgestorObjetos::Definicion(std::string_view p_strObjeto) const {
  if (ultimaPosicion_ != 0) {
    const clsDefinicionObjeto* d = Objetos_.Item(ultimaPosicion_);
    if (d && sys::SameText(d->strNombre(), p_strObjeto)) return d;
  }
  // The object before it: the rules and the lines read two records in turn.
  if (penultimaPosicion_ != 0) {
    const clsDefinicionObjeto* d = Objetos_.Item(penultimaPosicion_);
    if (d && sys::SameText(d->strNombre(), p_strObjeto)) {
      std::swap(ultimaPosicion_, penultimaPosicion_);
      return d;
    }
  }
  auto it = posiciones_.find(p_strObjeto);
  if (it != posiciones_.end()) {
    const clsDefinicionObjeto* d = Objetos_.Item(it->second);
    if (d && d->strNombre() == p_strObjeto) {
      penultimaPosicion_ = ultimaPosicion_;
      ultimaPosicion_ = it->second;
      return d;
    }
  }
  return Objetos_.Item(p_strObjeto);
}

const clsDefinicionObjeto* clsgestorObjetos::Buscar(std::string_view p_strObjeto, const char* titulo) const {
  const clsDefinicionObjeto* d = Definicion(p_strObjeto);
  if (!d) Caja(Descripcion(sys::err::kInvalidCall), titulo);
  return d;
}

std::string clsgestorObjetos::VersionPath() const {
  return sys::ModuleFolder(reinterpret_cast<const void*>(&strClaveK));
}

// ---- loading

bool clsgestorObjetos::booCrearDefinicionObjeto(const std::string& p_strNombre) {
  clsDefinicionObjeto d;
  d.strNombre(p_strNombre);
  sys::CollectionStatus st = Objetos_.Add(std::move(d), p_strNombre);
  if (!st) {
    Caja(Descripcion(st.Number()), "Crear Definicion Objeto");
    return false;
  }
  posiciones_[p_strNombre] = Objetos_.Count();
  return true;
}

bool clsgestorObjetos::booAgregarIndice(std::int32_t p_lngPartida, const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad) {
  if (p_lngPartida == 0) return true;
  sys::CollectionStatus st =
      colIndicePartidas_.Add(EntradaIndice{p_strObjeto, p_strPropiedad, p_lngPartida}, strClaveK(p_lngPartida));
  if (!st) {
    Caja("Hay dos propiedades con el mismo número de partida '" + std::to_string(p_lngPartida) + "'", "Agregar Indice");
    return false;
  }
  return true;
}

bool clsgestorObjetos::booCargarGestorObjetos(IAlmacenamiento& p_InterfazAlmacenamiento) {
  Renovar();
  bool fallo = false;
  ListaTextos primera;
  if (const std::string* c = Campos_.Item(1)) primera.Add(*c);
  ListaTextos orden = primera;
  Filas datos;
  if (!p_InterfazAlmacenamiento.booRecuperarDatos(primera, Campos_Origen_, colOpciones_, orden, datos)) fallo = true;
  // The rows are walked in order and the row set released at the end (no repeated removal
  // from its front).
  for (Fila& fila : datos) {
    if (fallo) break;
    const std::string* nombre = fila.Item(1);
    if (!nombre) {
      Caja(Descripcion(sys::err::kSubscript), "Cargar Gestor Objetos");
      fallo = true;
      break;
    }
    if (!booCrearDefinicionObjeto(*nombre)) fallo = true;
  }
  datos.Clear();
  if (!fallo && !p_InterfazAlmacenamiento.booRecuperarDatos(Campos_, Campos_Origen_, colOpciones_, Campos_Orden_, datos))
    fallo = true;
  for (Fila& fila : datos) {
    if (fallo) break;
    const std::string* objeto = fila.Item(1);
    clsDefinicionObjeto* d = objeto ? const_cast<clsDefinicionObjeto*>(Definicion(*objeto)) : nullptr;
    if (!d) {
      Caja(Descripcion(sys::err::kInvalidCall), "Cargar Gestor Objetos");
      fallo = true;
      break;
    }
    const std::string* campoFila = fila.Item(colCAMPO);
    std::string campo = campoFila ? *campoFila : std::string();
    if (!d->booCargarPropiedad(std::move(fila))) {
      fallo = true;
      break;
    }
    if (!booAgregarIndice(d->lngPartida(campo), d->strNombre(), campo)) fallo = true;
  }
  return !fallo;
}

// ---- attribute queries

#define RELVA_CONSULTA(tipo, miembro, titulo, neutro)                                                   \
  tipo clsgestorObjetos::miembro(std::string_view p_strObjeto, std::string_view p_strPropiedad) const { \
    const clsDefinicionObjeto* d = Buscar(p_strObjeto, titulo);                                         \
    return d ? d->miembro(p_strPropiedad) : neutro;                                                     \
  }

RELVA_CONSULTA(Variant, varValorDefecto, "Valor Por defecto de una Propiedad", Variant(std::string()))
RELVA_CONSULTA(bool, booAdmiteNegativo, "Comprobar Admite Negativos", false)
RELVA_CONSULTA(std::int32_t, lngContadorAlternativo, "Comprobar Admite Negativos", 0)
RELVA_CONSULTA(std::string, strTipoMemoria, "Tipo", std::string())
RELVA_CONSULTA(std::string, strTipoExterno, "Tipo externo", std::string())
RELVA_CONSULTA(std::string, strTipoSalida, "Tipo salida", std::string())
RELVA_CONSULTA(std::string, strModalidad, "Modalidad", std::string())
RELVA_CONSULTA(std::string, strTag, "TAG", std::string())
RELVA_CONSULTA(bool, booSubPartida, "SubPartida", false)
RELVA_CONSULTA(std::int32_t, lngContador, "Contador", 0)
RELVA_CONSULTA(std::int32_t, lngPartida, "Partida", 0)
RELVA_CONSULTA(std::int32_t, intDecimales, "Partida", 0)
RELVA_CONSULTA(std::string, strTipoDato, "Partida", std::string())
RELVA_CONSULTA(std::int32_t, lngNumero, "Numero", 0)
RELVA_CONSULTA(std::int32_t, lngLongitudExterna, "Longitud externa", 0)
RELVA_CONSULTA(std::int32_t, lngLongitudSalida, "Longitud salida", 0)
#undef RELVA_CONSULTA

std::string clsgestorObjetos::strDescripcion(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                             std::string_view p_strIdioma) const {
  const clsDefinicionObjeto* d = Buscar(p_strObjeto, "Obtener Descripción");
  return d ? d->strDescripcion(p_strPropiedad, p_strIdioma) : std::string();
}

void clsgestorObjetos::ObtenerListaPropiedades(std::string_view p_strObjeto, ListaTextos& p_Lista) const {
  const clsDefinicionObjeto* d = Buscar(p_strObjeto, "Obtener Lista Propiedades");
  if (d) d->ObtenerListaPropiedades(p_Lista);
}

bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(std::int32_t p_lngPartida, std::string& p_strObjeto,
                                                            std::string& p_strPropiedad) const {
  p_strObjeto.clear();
  p_strPropiedad.clear();
  const EntradaIndice* e = colIndicePartidas_.Item(strClaveK(p_lngPartida));
  if (!e) return false;
  p_strObjeto = e->OBJETO;
  p_strPropiedad = e->PROPIEDAD;
  return true;
}

bool clsgestorObjetos::booExisteNumeroPartida(std::int32_t p_lngPartida) const {
  return colIndicePartidas_.Exists(strClaveK(p_lngPartida));
}

// ---- object records

bool clsgestorObjetos::booCrearObjeto(std::string_view p_strObjeto, ValoresObjeto& p_Objeto) const {
  const clsDefinicionObjeto* d = Buscar(p_strObjeto, "Crear Objeto");
  return d ? d->booCrearObjeto(p_Objeto) : false;
}

bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, Variant& v, const ValoresObjeto& r) const {
  const clsDefinicionObjeto* d = Buscar(o, "Recuperar Valor");
  if (!d) return false;
  std::string aparte;
  std::size_t* hueco = nullptr;
  const std::string& tipo = d->TipoMemoriaLectura(p, aparte, &hueco);
  if (!TipoCorrecto(tipo, v)) {
    CajaTipoRecuperado(o, p, tipo);
    return false;
  }
  const Variant* valor = hueco ? r.ItemHint(p, *hueco) : r.Item(p);
  if (!valor) {
    Caja(Descripcion(sys::err::kInvalidCall), "Recuperar Valor");
    return false;
  }
  v = *valor;
  return true;
}

void clsgestorObjetos::CajaTipoRecuperado(std::string_view o, std::string_view p, const std::string& tipo) const {
  Caja("Intenta recuperar la propiedad '" + std::string(p) + "' del objeto '" + std::string(o) +
           "' una variable que no es del tipo '" + tipo + "'",
       "Recuperar Valor");
}

// The same as reading into a holder of the type `clase` names ('S', 'L', 'C', 'B'), without
// building one: the value in the record, or nullptr after the same boxes.
const Variant* clsgestorObjetos::ValorPara(std::string_view o, std::string_view p, char clase,
                                           const ValoresObjeto& r) const {
  const clsDefinicionObjeto* d = Buscar(o, "Recuperar Valor");
  if (!d) return nullptr;
  std::string aparte;
  std::size_t* hueco = nullptr;
  const std::string& tipo = d->TipoMemoriaLectura(p, aparte, &hueco);
  return Leer(o, p, clase, tipo, ClaseExigida(tipo), r, hueco);
}

const Variant* clsgestorObjetos::Leer(std::string_view o, std::string_view p, char clase, const std::string& tipo,
                                      char exigida, const ValoresObjeto& r, std::size_t* hueco) const {
  if (exigida != 0 && exigida != clase) {
    CajaTipoRecuperado(o, p, tipo);
    return nullptr;
  }
  const Variant* valor = hueco ? r.ItemHint(p, *hueco) : r.Item(p);
  if (!valor) Caja(Descripcion(sys::err::kInvalidCall), "Recuperar Valor");
  return valor;
}

namespace {
// The value copied into the holder when it is of the holder's type.
template <class T>
bool Tipado(const Variant* valor, T& out) {
  const T* t = valor ? valor->Get<T>() : nullptr;
  if (!t) return false;
  out = *t;
  return true;
}
}  // namespace

bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, std::string& v, const ValoresObjeto& r) const {
  return Tipado(ValorPara(o, p, 'S', r), v);
}
bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, std::int32_t& v, const ValoresObjeto& r) const {
  return Tipado(ValorPara(o, p, 'L', r), v);
}
bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, Currency& v, const ValoresObjeto& r) const {
  return Tipado(ValorPara(o, p, 'C', r), v);
}
bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, bool& v, const ValoresObjeto& r) const {
  return Tipado(ValorPara(o, p, 'B', r), v);
}

bool clsgestorObjetos::AsignarValor(std::string_view o, std::string_view p, Variant v, ValoresObjeto& r) const {
  return Asignar(o, p, std::move(v), r, nullptr);
}

bool clsgestorObjetos::AsignarValor(std::string_view o, std::string_view p, Variant v, ValoresObjeto& r,
                                    std::size_t& hueco) const {
  return Asignar(o, p, std::move(v), r, &hueco);
}

bool clsgestorObjetos::Asignar(std::string_view o, std::string_view p, Variant v, ValoresObjeto& r,
                               std::size_t* propio) const {
  // The object of the last call, looked at first: a record's properties are written in a row.
  const clsDefinicionObjeto* d = ultimaPosicion_ != 0 ? Objetos_.Item(ultimaPosicion_) : nullptr;
  if (!d || !sys::SameText(d->strNombre(), o)) d = Buscar(o, "Asignar Valor");
  if (!d) return false;
  std::string aparte;
  std::size_t* hueco = nullptr;
  const std::string& tipo = d->TipoMemoria(p, aparte, &hueco);
  if (propio) hueco = propio;
  return Escribir(o, p, tipo, ClaseExigida(tipo), std::move(v), r, hueco);
}

bool clsgestorObjetos::Escribir(std::string_view o, std::string_view p, const std::string& tipo, char exigida,
                                Variant&& v, ValoresObjeto& r, std::size_t* hueco) const {
  if (!DeClase(exigida, v)) {
    Caja("Intenta asignar a la propiedad '" + std::string(p) + "' del objeto '" + std::string(o) +
             "' una variable que no es del tipo '" + tipo + "'",
         "Asignar Valor");
    return false;
  }
  // the assigned property goes to the end, as a removal and a new addition would leave it
  sys::CollectionStatus st = hueco ? r.MoveToEnd(p, std::move(v), *hueco) : r.MoveToEnd(p, std::move(v));
  if (!st) {
    Caja(Descripcion(st.Number()), "Asignar Valor");
    return false;
  }
  return true;
}

const std::string* clsgestorObjetos::TipoRecordado(std::string_view o, std::string_view p, Ranura& m) const {
  if (m.tipo_ && m.generacion_ == generacion_.valor && sys::SameText(m.propiedad_, p) && sys::SameText(m.objeto_, o))
    return m.tipo_;
  // Taken anew without a box: where the definition or the loaded type is missing, the plain
  // road runs and shows its own.
  m.tipo_ = nullptr;
  m.hueco_ = static_cast<std::size_t>(-1);
  m.obligatorio_ = -1;
  const clsDefinicionObjeto* d = Definicion(o);
  const std::string* tipo = d ? d->TipoMemoriaCargado(p) : nullptr;
  if (!tipo) return nullptr;
  if (const bool* obligatorio = d->ObligatorioCargado(p)) m.obligatorio_ = *obligatorio ? 1 : 0;
  m.generacion_ = generacion_.valor;
  m.objeto_.assign(o);
  m.propiedad_.assign(p);
  m.tipo_ = tipo;
  m.exigida_ = ClaseExigida(*tipo);
  return tipo;
}

bool clsgestorObjetos::AsignarValor(std::string_view o, std::string_view p, Variant v, ValoresObjeto& r,
                                    Ranura& m) const {
  const std::string* tipo = TipoRecordado(o, p, m);
  if (!tipo) return Asignar(o, p, std::move(v), r, nullptr);
  return Escribir(o, p, *tipo, m.exigida_, std::move(v), r, &m.hueco_);
}

const Variant* clsgestorObjetos::ValorPara(std::string_view o, std::string_view p, char clase, const ValoresObjeto& r,
                                           Ranura& m) const {
  const std::string* tipo = TipoRecordado(o, p, m);
  if (!tipo) return ValorPara(o, p, clase, r);
  return Leer(o, p, clase, *tipo, m.exigida_, r, &m.hueco_);
}

bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, std::string& v, const ValoresObjeto& r,
                                      Ranura& m) const {
  return Tipado(ValorPara(o, p, 'S', r, m), v);
}
bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, std::int32_t& v, const ValoresObjeto& r,
                                      Ranura& m) const {
  return Tipado(ValorPara(o, p, 'L', r, m), v);
}
bool clsgestorObjetos::RecuperarValor(std::string_view o, std::string_view p, Currency& v, const ValoresObjeto& r,
                                      Ranura& m) const {
  return Tipado(ValorPara(o, p, 'C', r, m), v);
}

namespace {
// Whether the value of a property of the memory type is empty, read through `leer`; none for a
// type of no known kind.
template <class Leer>
std::optional<bool> VacioSegunTipo(const std::string& tipo, Leer&& leer) {
  if (tipo == "CUR") {
    Currency c;
    leer(c);
    return c == Currency();
  }
  if (tipo == "LNG") {
    std::int32_t l = 0;
    leer(l);
    return l == 0;
  }
  if (tipo == "BOO") return false;
  if (tipo == "STR") {
    std::string s;
    leer(s);
    return sys::Trim(s).empty();
  }
  return std::nullopt;
}
}  // namespace

bool clsgestorObjetos::booVacio(std::string_view o, std::string_view p, const ValoresObjeto& r) const {
  std::string tipo = strTipoMemoria(o, p);
  if (const auto vacio = VacioSegunTipo(tipo, [&](auto& v) { RecuperarValor(o, p, v, r); })) return *vacio;
  Caja("La propiedad '" + std::string(p) + "' del objeto '" + std::string(o) + "' tiene un tipo desconocido '" + tipo + "'",
       "Gestor de Objetos");
  return false;
}

bool clsgestorObjetos::booErrorDatoObligatorio(std::string_view o, std::string_view p, const ValoresObjeto& r) const {
  const clsDefinicionObjeto* d = Buscar(o, "Comprobar campo vacío");
  if (!d) return false;
  return d->booObligatorio(p) && booVacio(o, p, r);
}

bool clsgestorObjetos::booErrorDatoObligatorio(std::string_view o, std::string_view p, const ValoresObjeto& r,
                                               Ranura& m) const {
  const std::string* tipo = TipoRecordado(o, p, m);
  if (!tipo || m.obligatorio_ < 0) return booErrorDatoObligatorio(o, p, r);
  if (m.obligatorio_ == 0) return false;
  // booVacio's test, read through the memory.
  if (const auto vacio = VacioSegunTipo(*tipo, [&](auto& v) { RecuperarValor(o, p, v, r, m); })) return *vacio;
  return booVacio(o, p, r);
}

bool clsgestorObjetos::booContador(std::string_view o, std::string_view p, const ValoresObjeto&,
                                   std::string& p_strKey) const {
  std::int32_t c = lngContador(o, p);
  if (c == 0) return false;
  p_strKey = strClaveK(c);
  return true;
}

void clsgestorObjetos::ListaValores(std::string_view o, const ValoresObjeto& r, Filas& p_Lista,
                                    std::string_view p_strIdioma) const {
  p_Lista.Clear();
  const clsDefinicionObjeto* d = Buscar(o, "Lista Valores");
  if (!d) return;
  std::int32_t n = static_cast<std::int32_t>(d->Propiedades().Count());
  for (std::int32_t i = 1; i <= n; ++i) {
    std::string nombre = sys::Trim(d->strPropiedad(static_cast<std::int16_t>(i)));
    std::string valor;
    if (const Variant* v = r.Item(nombre)) valor = sys::Trim(TextoLista(*v));
    else Caja(Descripcion(sys::err::kInvalidCall), "Lista Valores");
    Fila e;
    e.Add(nombre, "PROPIEDAD");
    e.Add(d->strDescripcion(nombre, p_strIdioma), "DESCRIPCION");
    e.Add(valor, "VALOR");
    p_Lista.Add(std::move(e));
  }
}

void clsgestorObjetos::MostrarValoresObjeto(const std::string& p_strRuta, const ValoresObjeto& r,
                                            std::string_view o) const {
  std::string ruta = p_strRuta + "/QRM_" + std::string(o) + ".TXT";
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::path(p_strRuta).empty() ? "." : p_strRuta, ec)) return;
  ListaTextos nombres;
  ObtenerListaPropiedades(o, nombres);  // an unknown object: its box, and an empty file
  std::vector<std::string> lineas;
  for (const std::string& n : nombres) {
    const Variant* v = r.Item(n);
    if (!v) break;
    lineas.push_back(n + "=" + TextoLista(*v));
  }
  sys::WriteLines(ruta, lineas);
}

bool clsgestorObjetos::booObtenerMAC_IMP(const ValoresObjeto& r, std::string_view o, MAC& mac, bool alt,
                                         std::string_view idioma) const {
  const clsDefinicionObjeto* d = Buscar(o, "Obtener MAC_IMP");
  return d ? d->booObtenerMAC_IMP(r, mac, alt, idioma) : false;
}

bool clsgestorObjetos::booObtenerMAC_FIC(const ValoresObjeto& r, std::string_view o, MAC& mac, bool alt) const {
  const clsDefinicionObjeto* d = Buscar(o, "Obtener MAC_FIC");
  return d ? d->booObtenerMAC_FIC(r, mac, alt) : false;
}

bool clsgestorObjetos::booObtenerTablaPartidas(const ValoresObjeto& r, std::string_view o, TablaPartidas& t,
                                               bool p_booTexto) const {
  const clsDefinicionObjeto* d = Buscar(o, "Obtener Tabla de Partidas");
  return d ? d->booObtenerTablaPartidas(r, t, p_booTexto) : false;
}

bool clsgestorObjetos::booCopiarObjeto(std::string_view o, const ValoresObjeto& origen, ValoresObjeto& destino) const {
  destino.Clear();
  const clsDefinicionObjeto* d = Definicion(o);
  if (!d) {
    Caja(Descripcion(sys::err::kInvalidCall), "Copiar Objeto");
    relva::forms::MsgBox("No se encuentra el objeto '" + std::string(o) + "' en la lista de objetos.",
                         relva::forms::vbOKOnly, "");
    return false;
  }
  d->booCrearObjeto(destino);  // its own boxes; the copy goes on with what it made
  ListaTextos nombres;
  d->ObtenerListaPropiedades(nombres);
  for (const std::string& n : nombres) {
    std::string tipo = d->strTipoMemoria(n);
    if (!EsCuatroTipos(tipo)) {
      Caja("La propiedad '" + n + "' del objeto '" + std::string(o) + "' tiene un tipo no tratable '" + tipo + "'.",
           "Copiar Objeto");
      continue;
    }
    Variant v = destino.Item(n) ? *destino.Item(n) : Variant();
    if (RecuperarValor(o, n, v, origen)) AsignarValor(o, n, std::move(v), destino);
  }
  return true;
}

bool clsgestorObjetos::booAgregarObjeto_Col(std::string_view o, const colObjetos& origen, colObjetos& destino) const {
  const ValoresObjeto* fuente = origen.Item(o);
  if (!fuente) {
    Caja(Descripcion(sys::err::kInvalidCall), "Agregar Objeto");
    Caja("No se encuentra el objeto '" + std::string(o) + "' en la colección origen de objetos.\r\n" +
             "Compruebe que lo ha insertado con la clave correspondiente: '" + std::string(o) + "'",
         "Agregar Objeto");
    return false;
  }
  ValoresObjeto copia;
  if (!booCopiarObjeto(o, *fuente, copia)) return false;
  sys::CollectionStatus st = destino.Add(std::move(copia), o);
  if (!st) {
    Caja(Descripcion(st.Number()), "Agregar Objeto");
    Caja("No se puedo agregar el objeto '" + std::string(o) + "' a la colección destino de objetos.\r\n" +
             "Compruebe que no le ha agregado antes.",
         "Agregar Objeto");
    return false;
  }
  return true;
}

}  // namespace kelt_objects
