// The import host: checking each record of an import file into the wizard's error tree, and
// storing the kept records through the record controllers.
#include "relva_hosts/cls_importador.h"

#include <cmath>

#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_errors/lista_errores.h"
#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_import/cls_ges_importacion.h"
#include "kelt_import/cls_gestor_mar_imp_pa.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_rules/ges_val_180.h"
#include "relva/database/database.h"
#include "relva/database/sqltext.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_common/xgl_for_numeros.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/relva_main.h"

namespace relva {

using namespace anfitriones;
namespace rf = relva::forms;
using kelt_import::colDatosRegistro;
using kelt_import::ImagenRegistro;

namespace {

constexpr const char* kTituloValidar = "Validar Datos Importacion";
constexpr const char* kTituloMAC = "Obtener Objeto desde MAC";
constexpr const char* kTituloFormato = "Dar Formato";
constexpr const char* kTituloFormatoDeclarante = "Dar Formato Declarante";

// NIFs that make strFormatearNombre treat a name as a natural person's or the presenter's.
constexpr const char* kNifPersonaFisica = "00000002W";
constexpr const char* kNifPresentador = "00000001R";

const ImagenRegistro& Imagen(colDatosRegistro& datos, const char* entidad) {
  const ImagenRegistro* i = datos.Item(entidad);
  if (!i) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": " + entidad);
  return *i;
}

// A two-value image: a declarant's NIF and name, read by position.
bool booDosValores(const ImagenRegistro& i) { return i.Count() == 2; }

std::string Valor(const ImagenRegistro& i, std::size_t n) {
  const std::string* v = i.Item(n);
  return v ? *v : std::string();
}

std::string_view SinBlancos(std::string_view v) {
  const std::size_t b = v.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return v.substr(b, v.find_last_not_of(' ') - b + 1);
}

bool booAscii(std::string_view v) {
  for (char c : v)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Whether two image texts (a missing one is empty) are equal trimmed and in upper case. Plain
// ASCII, as the NIFs are, is compared in place; other letters take the full case mapping.
bool booMismaClave(const std::string* a, const std::string* b) {
  const std::string_view x = a ? SinBlancos(*a) : std::string_view();
  const std::string_view y = b ? SinBlancos(*b) : std::string_view();
  if (x == y) return true;
  if (!booAscii(x) || !booAscii(y)) return sys::UCase(x) == sys::UCase(y);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    char c = x[i], d = y[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (d >= 'a' && d <= 'z') d = static_cast<char>(d - 32);
    if (c != d) return false;
  }
  return true;
}

// The validation's errors added to the group; false when the list could not be converted.
bool booAgregarErrores(kelt_filing::clsArbolErrores& arbol, const std::string& grupo,
                       kelt_errors::clsListaErrores& lista, const std::string& idioma) {
  ColeccionErrores items;
  if (!booObtenerColeccion(lista, idioma, items)) return false;
  arbol.AgregarColeccionErrores(grupo, items);
  return true;
}

colObjetos Conjunto(std::initializer_list<std::pair<const char*, ValoresObjeto*>> registros) {
  colObjetos c;
  for (const auto& [nombre, r] : registros) c.Add(*r, nombre);
  return c;
}

}  // namespace

clsImportador::clsImportador() = default;
clsImportador::~clsImportador() {
  // A group left open by a wizard that ended midway is undone.
  while (nivel_ > 0) booFinalizarGrupo(false);
  if (lote_ && lote_ == Globales().objGestorValidaciones.get()) lote_->CerrarLote();
}

const std::string& clsImportador::strGrupo(std::int32_t p_lngNumero) {
  if (idiomaGrupos_ != strIdioma) {
    grupos_.clear();
    idiomaGrupos_ = strIdioma;
  }
  auto i = grupos_.find(p_lngNumero);
  if (i != grupos_.end()) return i->second;
  // Kept unless the lookup had something to say, which it then says again the next time.
  const std::uint64_t cajas = rf::MsgBoxCount();
  std::string texto = Mensaje("GRP", p_lngNumero, strIdioma);
  if (rf::MsgBoxCount() != cajas) {
    ultimoGrupo_ = std::move(texto);
    return ultimoGrupo_;
  }
  return grupos_.emplace(p_lngNumero, std::move(texto)).first->second;
}

void clsImportador::CargarFormato(std::string&) {
  contactoPresentador_.reset();
  grupos_.clear();
  // No code list changes while an import runs: the rules look each province name up once.
  if (!lote_) {
    lote_ = Globales().objGestorValidaciones.get();
    if (lote_) lote_->AbrirLote();
  }
  declaranteHecho_ = false;
  listaProvincias_ = nullptr;
  ultimoNif_.clear();
  ultimoNifDado_.clear();
  ultimoExiste_ = false;
  // A file read again is a new import.
  reemplazados_.clear();
  reemplazadosGrupo_.clear();
}

bool clsImportador::booIdentificarRegistrosEspeciales(std::string&, std::string&, bool, std::string&) { return false; }

// ---------------------------------------------------------------- object records from images

const std::vector<clsImportador::Propiedad>& clsImportador::Propiedades(const std::string& p_strObjeto) {
  if (const std::vector<Propiedad>* p = propiedades_.Item(p_strObjeto)) return *p;
  // The dictionary does not change while the program runs: each object's properties, counters,
  // memory types and tags are taken once.
  kelt_objects::clsgestorObjetos& g = Objetos();
  kelt_objects::ListaTextos nombres;
  g.ObtenerListaPropiedades(p_strObjeto, nombres);
  std::vector<Propiedad> lista;
  for (const std::string& n : nombres) {
    Propiedad p;
    p.nombre = n;
    p.clave = kelt_objects::strClaveK(g.lngContador(p_strObjeto, n));
    p.tipo = g.strTipoMemoria(p_strObjeto, n);
    p.importe = g.strTag(p_strObjeto, n) == "IMP";
    lista.push_back(std::move(p));
  }
  propiedades_.Add(std::move(lista), p_strObjeto);
  return *propiedades_.Item(p_strObjeto);
}

bool clsImportador::booObtenerObjetoDesdeMAC(const ImagenRegistro& p_Imagen, ValoresObjeto& p_Objeto,
                                             const std::string& p_strObjeto) {
  return Paso(kTituloMAC, [&] {
    const std::shared_ptr<const void> claves = p_Imagen.SharedKeys();
    for (const Propiedad& p : Propiedades(p_strObjeto)) {
      if (claves && p.sinClave == claves) continue;
      const std::string* texto = p_Imagen.ItemHint(p.clave, p.huecoImagen);
      if (!texto) {
        if (claves) p.sinClave = claves;
        continue;
      }
      if (p.tipo == "STR") {
        Asignar(p_strObjeto, p.nombre, Variant(sys::Trim(*texto)), p_Objeto, p.ranura);
      } else if (p.tipo == "LNG") {
        double v = std::nearbyint(sys::Val(*texto));
        if (!(v >= INT32_MIN && v <= INT32_MAX)) Lanzar(sys::ErrorDescription(sys::err::kOverflow) + ": " + p.nombre);
        Asignar(p_strObjeto, p.nombre, Variant(static_cast<std::int32_t>(v)), p_Objeto, p.ranura);
      } else if (p.tipo == "CUR") {
        // An amount of the file carries two implied decimals; another number is read as written.
        double v = p.importe ? curFic_VAL(*texto, "E") : sys::Val(*texto);
        std::optional<Currency> c = Currency::FromDouble(v);
        if (!c) Lanzar(sys::ErrorDescription(sys::err::kOverflow) + ": " + p.nombre);
        Asignar(p_strObjeto, p.nombre, Variant(*c), p_Objeto, p.ranura);
      }
    }
  });
}

bool clsImportador::booDarFormato(ValoresObjeto& p, bool& p_booRepresentado) {
  p_booRepresentado = false;
  Ranuras& m = ranuras_;
  return Paso(kTituloFormato, [&] {
    const std::string nifPerc = Texto("PERCEPTOR", "NIFPERC", p, m.nifPerc);
    const std::string nifRepr = Texto("PERCEPTOR", "NIFREPR", p, m.nifRepr);
    const std::string nombre = Texto("PERCEPTOR", "NOMBRE_PERCEPTOR", p, m.nombre);
    if (!nifPerc.empty() || !nifRepr.empty()) {
      std::string nif = nifPerc, propiedad = "NOMBRE_PERCEPTOR", codigo = "0";
      if (nifPerc.empty()) {
        // Only the representative's NIF: the person is represented under that NIF.
        Asignar("PERCEPTOR", "NIFPERC", Variant(nifRepr), p, m.ponerNifPerc);
        nif = nifRepr;
        propiedad = "NOMBRE_REPRESENTADO";
        codigo = "1";
        p_booRepresentado = true;
      }
      Asignar("PERCEPTOR", "NUM_PERCEPCION", Variant(std::int32_t{1}), p, m.numPercepcion);
      Asignar("PERCEPTOR", propiedad, Variant(strFormatearNombre(nombre, nif)), p, m.ponerNombre[p_booRepresentado]);
      Asignar("PERCEPTOR", "COD_REPRESENTADO", Variant(codigo), p, m.codRepresentado);
    }
    if (Texto("PERCEPTOR", "SIGNOBASE", p, m.signoBase) == "N") {
      Currency base = Importe("PERCEPTOR", "BASERET", p, m.baseRet);
      Asignar("PERCEPTOR", "BASERET", Variant(base.Negated().value_or(base)), p, m.ponerBaseRet);
    }
    std::string descripcion;
    const std::int32_t provincia = Entero("PERCEPTOR", "CODPROV_PERC", p, m.codProv);
    if (booDescripcionProvincia(provincia, descripcion)) {
      const char* cod = p_booRepresentado ? "CODPROV_REP" : "CODPROV_PERC";
      const char* des = p_booRepresentado ? "DESC_PROV_REP" : "DESC_PROV_PERC";
      Asignar("PERCEPTOR", cod, Variant(provincia), p, m.ponerCodProv[p_booRepresentado]);
      Asignar("PERCEPTOR", des, Variant(descripcion), p, m.ponerDescProv[p_booRepresentado]);
    }
  });
}

const std::string& clsImportador::strContactoPresentador() {
  if (!contactoPresentador_) {
    Filas filas;
    std::string nombre;
    if (Escritura().booRecuperarDatosSQL("SELECT NOM_PERSONA FROM PRESENTADOR", filas))
      if (const kelt_objects::Fila* f = filas.Item(1))
        if (const std::string* v = f->Item(1)) nombre = *v;
    contactoPresentador_ = strFormatearNombre(nombre, kNifPresentador);
  }
  return *contactoPresentador_;
}

bool clsImportador::booDarFormatoDeclarante(const ImagenRegistro& p_Imagen, ValoresObjeto& d, bool p_booDosValores) {
  return Paso(kTituloFormatoDeclarante, [&] {
    if (p_booDosValores) {
      const std::string nif = Valor(p_Imagen, 1);
      Asignar("DECLARANTE", "NIF", Variant(nif), d);
      Asignar("DECLARANTE", "NOMBRE", Variant(strFormatearNombre(sys::Trim(Valor(p_Imagen, 2)), nif)), d);
      return;
    }
    const std::string contacto = strFormatearNombre(Texto("DECLARANTE", "NOMB_PERS", d), kNifPersonaFisica);
    Asignar("DECLARANTE", "NOMB_PERS", Variant(contacto), d);
    const std::string nombre = strFormatearNombre(Texto("DECLARANTE", "NOMBRE", d), Texto("DECLARANTE", "NIF", d));
    Asignar("DECLARANTE", "NOMBRE", Variant(nombre), d);
    std::string tipo = "R";
    if (nombre != contacto) tipo = strContactoPresentador() == contacto ? "P" : "O";
    Asignar("DECLARANTE", "TIPO_CONTACTO", Variant(tipo), d);
  });
}

bool clsImportador::booDeclaranteDesdeImagen(colDatosRegistro& p_Datos, const ValoresObjeto*& p_Declarante) {
  p_Declarante = &registroDeclarante_;
  const ImagenRegistro* imagen = p_Datos.Item("DECLARANTE");
  if (imagen && declaranteHecho_ && kelt_import::booMismaImagen(*imagen, imagenDeclarante_)) return true;
  declaranteHecho_ = false;
  registroDeclarante_.Clear();
  const std::uint64_t cajas = rf::MsgBoxCount();
  bool ok = true;
  if (!Paso(kTituloValidar, [&] {
        imagen = &Imagen(p_Datos, "DECLARANTE");
        registroDeclarante_ = Crear("DECLARANTE");
      }))
    return false;
  const bool dos = booDosValores(*imagen);
  if (!dos && !booObtenerObjetoDesdeMAC(*imagen, registroDeclarante_, "DECLARANTE")) ok = false;
  if (!booDarFormatoDeclarante(*imagen, registroDeclarante_, dos)) ok = false;
  // The making depends on the image alone (the presenter's contact is read once a file): made
  // again it gives the same record, unless it failed or the dictionary had something to say.
  declaranteHecho_ = ok && rf::MsgBoxCount() == cajas;
  if (declaranteHecho_) imagenDeclarante_ = *imagen;
  return ok;
}

bool clsImportador::booObtenerDescProv(const kelt_objects::Filas& p_colProvincias, std::int32_t p_lngCod,
                                       const std::string& p_strIdioma, std::string& p_strProv) {
  const char* campo = p_strIdioma == "C" ? "DES_CAS" : p_strIdioma == "E" ? "DES_EUS" : nullptr;
  if (!campo) return false;
  for (std::size_t i = 1; i <= p_colProvincias.Count(); ++i) {
    const kelt_objects::Fila* fila = p_colProvincias.Item(kelt_objects::strClaveK(static_cast<std::int64_t>(i)));
    if (!fila) return false;
    const std::string* codigo = fila->Item("CODIGO");
    if (codigo && sys::Val(*codigo) == p_lngCod) {
      const std::string* d = fila->Item(campo);
      p_strProv = d ? *d : std::string();
      break;
    }
  }
  return !p_strProv.empty();
}

bool clsImportador::booDescripcionProvincia(std::int32_t p_lngCod, std::string& p_strProv) {
  const kelt_objects::Filas* lista =
      Globales().colListas ? Globales().colListas->ItemHint("PROVINCIAS", huecoProvincias_) : nullptr;
  if (!lista) return false;
  if (lista != listaProvincias_ || strIdioma != idiomaProvincias_) {
    // The list does not change while a file is read: its rows are read once, in the order and
    // up to the missing key where booObtenerDescProv's search would stop.
    listaProvincias_ = lista;
    idiomaProvincias_ = strIdioma;
    provincias_.clear();
    const char* campo = strIdioma == "C" ? "DES_CAS" : strIdioma == "E" ? "DES_EUS" : nullptr;
    for (std::size_t i = 1; campo && i <= lista->Count(); ++i) {
      const kelt_objects::Fila* fila = lista->Item(kelt_objects::strClaveK(static_cast<std::int64_t>(i)));
      if (!fila) break;
      Provincia p;
      if (const std::string* codigo = fila->Item("CODIGO")) p.codigo = sys::Val(*codigo);
      if (const std::string* d = fila->Item(campo)) p.descripcion = *d;
      provincias_.push_back(std::move(p));
    }
    // Only a whole code in range can equal a code asked for; the first row of each is the one
    // the search finds.
    primeraProvincia_.clear();
    for (std::size_t i = 0; i < provincias_.size(); ++i) {
      const std::optional<double>& c = provincias_[i].codigo;
      if (c && *c >= INT32_MIN && *c <= INT32_MAX && *c == std::trunc(*c))
        primeraProvincia_.emplace(static_cast<std::int32_t>(*c), i);
    }
  }
  const auto i = primeraProvincia_.find(p_lngCod);
  if (i != primeraProvincia_.end()) p_strProv = provincias_[i->second].descripcion;
  return !p_strProv.empty();
}

bool clsImportador::booExiste(const std::string& p_strNif) {
  // The same NIF as given last is the same NIF trimmed and in upper case.
  if (!ultimoNif_.empty() && p_strNif == ultimoNifDado_) return ultimoExiste_;
  const std::string nif = sys::UCase(sys::Trim(p_strNif));
  if (nif != ultimoNif_ || ultimoNif_.empty()) {
    ultimoNif_ = nif;
    ultimoExiste_ = booExisteDeclarante(p_strNif);
  }
  ultimoNifDado_ = p_strNif;
  return ultimoExiste_;
}

// ---------------------------------------------------------------- checking

bool clsImportador::booValidar(colDatosRegistro& p_Datos, const std::string& p_strObjeto,
                               kelt_import::clsGesImportacion& p_objGestorImportacion, std::string& p_strClave,
                               std::string& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                               kelt_import::colModificaciones& p_colModificaciones) {
  const std::string objeto = sys::UCase(sys::Trim(p_strObjeto));
  if (objeto == "DECLARANTE")
    return booValidarDeclarante(p_Datos, p_objGestorImportacion, p_strClave, p_strClavePadre, p_booRechazar,
                                p_booExiste, p_colModificaciones);
  if (objeto == "PERCEPTOR")
    return booValidarPerceptor(p_Datos, p_objGestorImportacion, p_strClave, p_strClavePadre, p_booRechazar,
                               p_booExiste, p_colModificaciones);
  rf::MsgBox(Mensaje("PAN", 30, strIdioma), rf::vbInformation | rf::vbOKCancel, kTituloPrograma);
  return true;
}

bool clsImportador::booValidarDeclarante(colDatosRegistro& p_Datos, kelt_import::clsGesImportacion& p_Gestor,
                                         const std::string& p_strClave, const std::string& p_strClavePadre,
                                         bool& p_booRechazar, bool& p_booExiste,
                                         kelt_import::colModificaciones& p_colModificaciones) {
  const ValoresObjeto* d = nullptr;
  bool ok = booDeclaranteDesdeImagen(p_Datos, d);
  const ValoresObjeto& declarante = *d;
  std::string nif;
  bool sigue = Paso(kTituloValidar, [&] { nif = sys::Trim(Texto("DECLARANTE", "NIF", declarante)); });
  if (!sigue) return false;
  if (nif.empty()) {
    // A declarant without NIF spoils the rest of the file: its recipients belong to nobody.
    p_booRechazar = true;
    booRechazarTodo = true;
    return ok;
  }
  kelt_filing::clsArbolErrores& arbol = p_Gestor.objArbolErrores;
  if (!Paso(kTituloValidar, [&] {
        arbol.AgregarGrupo(strGrupo(2) + ":" + Texto("DECLARANTE", "NOMBRE", declarante), p_strClave,
                           p_strClavePadre, true, "INFORMATIVO");
        arbol.AgregarGrupo(strGrupo(3) + ": ", p_strClave + "_PER", p_strClave, true, "GRUPO");
        if (!p_colModificaciones.Empty()) {
          arbol.AgregarColeccionErrores(p_strClave, p_colModificaciones);
          ok = false;
        }
        std::unique_ptr<kelt_errors::clsListaErrores> lista = Errores().objCrearListaErrores();
        if (!Validaciones().booValidarDeclarante(declarante, strIdioma, *lista)) {
          ok = false;
          booAgregarErrores(arbol, p_strClave, *lista, strIdioma);
        }
        if (booExiste(nif)) p_booExiste = true;
      }))
    ok = false;
  return ok;
}

bool clsImportador::booValidarPerceptor(colDatosRegistro& p_Datos, kelt_import::clsGesImportacion& p_Gestor,
                                        const std::string& p_strClave, const std::string& p_strClavePadre,
                                        bool& p_booRechazar, bool& p_booExiste,
                                        kelt_import::colModificaciones& p_colModificaciones) {
  bool ok = true;
  ValoresObjeto& perceptor = perceptor_;
  const ImagenRegistro* imagen = nullptr;
  const ImagenRegistro* imagenDeclarante = nullptr;
  if (!Paso(kTituloValidar, [&] {
        imagen = &Imagen(p_Datos, "PERCEPTOR");
        imagenDeclarante = &Imagen(p_Datos, "DECLARANTE");
        Nuevo("PERCEPTOR", perceptor);
      }))
    return false;
  if (!booObtenerObjetoDesdeMAC(*imagen, perceptor, "PERCEPTOR")) ok = false;
  // A recipient stays with the declarant before it only when it names that declarant's NIF.
  if (!booDosValores(*imagenDeclarante) &&
      !booMismaClave(imagen->ItemHint("K_39", huecoNifPerceptor_), imagenDeclarante->ItemHint("K_24", huecoNifDeclarante_))) {
    p_booRechazar = true;
    return true;
  }
  bool representado = false;
  if (!booDarFormato(perceptor, representado)) ok = false;
  std::string nifPerc, nifRepr, nombre;
  Ranuras& m = ranuras_;
  if (!Paso(kTituloValidar, [&] {
        nifPerc = sys::Trim(Texto("PERCEPTOR", "NIFPERC", perceptor, m.validarNifPerc));
        nifRepr = sys::Trim(Texto("PERCEPTOR", "NIFREPR", perceptor, m.validarNifRepr));
        nombre = Texto("PERCEPTOR", representado ? "NOMBRE_REPRESENTADO" : "NOMBRE_PERCEPTOR", perceptor,
                       m.validarNombre[representado]);
      }))
    return false;
  if (nifPerc.empty() && nifRepr.empty()) {
    p_booRechazar = true;
    return ok;
  }
  const ValoresObjeto* d = nullptr;
  if (!booDeclaranteDesdeImagen(p_Datos, d)) ok = false;
  const ValoresObjeto& declarante = *d;
  kelt_filing::clsArbolErrores& arbol = p_Gestor.objArbolErrores;
  if (!Paso(kTituloValidar, [&] {
        if (booExiste(Texto("DECLARANTE", "NIF", declarante, m.nifDeclarante))) p_booExiste = true;
        // The texts are made in the room of the last recipient's.
        textoGrupo_.assign(strGrupo(4)).append(": ").append(nombre);
        clavePadre_.assign(p_strClavePadre).append("_PER");
        arbol.AgregarGrupo(textoGrupo_, p_strClave, clavePadre_, true, "INFORMATIVO");
        if (!p_colModificaciones.Empty()) {
          arbol.AgregarColeccionErrores(p_strClave, p_colModificaciones);
          ok = false;
        }
        std::unique_ptr<kelt_errors::clsListaErrores> lista = Errores().objCrearListaErrores();
        if (!Validaciones().booValidarPerceptor(perceptor, declarante, strIdioma, *lista, true)) {
          ok = false;
          booAgregarErrores(arbol, p_strClave, *lista, strIdioma);
        }
      }))
    ok = false;
  return ok;
}

void clsImportador::AgregarNoImportable(const std::string& p_strTexto, const std::string& p_strEntidad,
                                        const std::string& p_strClave, const std::string& p_strClavePadre,
                                        kelt_import::clsGesImportacion& p_objGesImp) {
  if (sys::UCase(sys::Trim(p_strEntidad)) != "DECLARANTE") return;
  try {
    p_objGesImp.objArbolErrores.AgregarGrupo(p_strTexto, p_strClave, p_strClavePadre, true, "INFORMATIVO");
    p_objGesImp.objArbolErrores.AgregarGrupo(Mensaje("GRP", 3, strIdioma) + ": ", p_strClave + "_PER", p_strClave,
                                             true, "GRUPO");
  } catch (...) {
  }
}

// ---------------------------------------------------------------- storing

// While a group is open, the journals of its statements and of each save's savepoint are kept
// in memory: in a file they cost a write of every page each record changes, and the more so the
// larger the database. They hold one statement's or one save's pages, and go with them.
void clsImportador::DiariosEnMemoria(relva::db::Database& bd, bool p_booGrupoAbierto) {
  if (bd.transactionDepth() != 0) return;
  if (p_booGrupoAbierto) {
    relva::db::Recordset rs;
    if (!bd.openRecordset("PRAGMA temp_store", rs) || rs.recordCount() != 1) return;
    const std::int64_t antes = rs.row(0)[0].integer();
    if (antes != 2 && bd.execute("PRAGMA temp_store = MEMORY")) almacenTemporal_ = static_cast<int>(antes);
  } else if (almacenTemporal_) {
    // Only the setting's three values come back.
    static_cast<void>(bd.execute(*almacenTemporal_ == 1 ? "PRAGMA temp_store = FILE" : "PRAGMA temp_store = DEFAULT"));
    almacenTemporal_.reset();
  }
}

bool clsImportador::booIniciarGrupo() {
  bool ok = false;
  // A failure shows its box and leaves ok false.
  static_cast<void>(Paso(kTituloValidar, [&] {
    relva::db::Database& bd = Escritura().Dtb();
    DiariosEnMemoria(bd, true);
    ok = bd.beginTrans();
    if (!ok) DiariosEnMemoria(bd, false);
    if (!ok) rf::MsgBox(bd.lastError().description, rf::vbInformation, "Error de grabación en Base de Datos ");
  }));
  if (ok) ++nivel_;
  reemplazadosGrupo_.clear();
  return ok;
}

bool clsImportador::booFinalizarGrupo(bool p_booConfirmar) {
  if (nivel_ <= 0) return false;
  --nivel_;
  bool guardado = false;
  // A failure shows its box and leaves guardado false.
  static_cast<void>(Paso(kTituloValidar, [&] {
    relva::db::Database& bd = Escritura().Dtb();
    if (p_booConfirmar) {
      guardado = bd.commitTrans();
      if (!guardado) {
        std::string motivo = bd.lastError().description;
        bd.rollback();
        rf::MsgBox(motivo, rf::vbInformation, "Error de grabación en Base de Datos ");
      }
    } else {
      bd.rollback();
    }
    DiariosEnMemoria(bd, false);
  }));
  // A replacement undone with its group is still to be made by the declarant's next block.
  if (guardado) reemplazados_.insert(reemplazadosGrupo_.begin(), reemplazadosGrupo_.end());
  reemplazadosGrupo_.clear();
  return guardado;
}

bool clsImportador::booReemplazarAhora(const std::string& p_strNif) {
  const std::string nif = sys::UCase(sys::Trim(p_strNif));
  if (reemplazados_.count(nif) || reemplazadosGrupo_.count(nif)) return false;
  (nivel_ > 0 ? reemplazadosGrupo_ : reemplazados_).insert(nif);
  return true;
}

bool clsImportador::booImportar(colDatosRegistro& p_Datos, const std::string& p_strObjeto, colDatosRegistro&,
                                std::string&, bool&, bool& p_booReemplazar, bool p_booImportable,
                                kelt_import::colTextos&) {
  const std::string objeto = sys::UCase(sys::Trim(p_strObjeto));
  if (objeto == "DECLARANTE") return booImportarDeclarante(p_Datos, p_booReemplazar, p_booImportable);
  if (objeto == "PERCEPTOR") return booImportarPerceptor(p_Datos, p_booImportable);
  rf::MsgBox("Objeto no reconocido", rf::vbOKOnly);
  return true;
}

bool clsImportador::booImportarDeclarante(colDatosRegistro& p_Datos, bool p_booReemplazar, bool p_booImportable) {
  const ValoresObjeto* d = nullptr;
  if (!booDeclaranteDesdeImagen(p_Datos, d)) return false;
  ValoresObjeto declarante = *d;
  bool ok = true;
  std::string nif;
  if (!Paso(kTituloValidar, [&] { nif = Texto("DECLARANTE", "NIF", declarante); })) return false;
  if (p_booImportable) {
    // Each save is checked: a declarant that could not be stored is neither given a return nor
    // marked, and its group is undone with its recipients.
    if (!booExisteDeclarante(nif)) {
      colObjetos datos = Conjunto({{"DECLARANTE", &declarante}});
      if (!clsDeclarante().booMEM_BAS(datos, true, strIdioma)) return false;
      ValoresObjeto declaracion;
      if (!Paso(kTituloValidar, [&] {
            declaracion = Crear("DEC_180");
            Asignar("DEC_180", "EJERCICIO", Variant(std::int32_t{2005}), declaracion);
          }))
        return false;
      colObjetos retorno = Conjunto({{"DEC_180", &declaracion}, {"DECLARANTE", &declarante}});
      if (!clsDeclaracion().booMEM_BAS(retorno, false, strIdioma)) return false;
    }
    if (!Paso(kTituloValidar, [&] {
          if (!kelt_import::clsGestorMarImpPA().booMarcar(nif, Escritura().Dtb())) ok = false;
        }))
      return false;
    if (!ok) return false;
  }
  // The stored recipients go in the same transaction as the file's, which come next; a later
  // block of the same declarant adds to what the earlier ones brought.
  if (p_booReemplazar && booReemplazarAhora(nif) && booExistePerceptor(nif)) {
    if (!Paso(kTituloValidar, [&] {
          kelt_objects::SentenciaSQL s;
          s.clase = kelt_objects::SentenciaSQL::Delete;
          s.strParametrizada = "DELETE FROM PERCEPTOR WHERE NIFDECL_PERC = ?";
          s.strSQL = "DELETE FROM PERCEPTOR WHERE NIFDECL_PERC = " +
                     relva::db::SqlLiteral(nif, relva::db::LiteralKind::Text).value_or("''");
          s.parametros.push_back({kelt_objects::ParametroSQL::Texto, nif});
          if (!Escritura().booEjecutarSQL(s, true, true)) ok = false;
        }))
      return false;
  }
  return ok;
}

bool clsImportador::booImportarPerceptor(colDatosRegistro& p_Datos, bool p_booImportable) {
  if (!p_booImportable) return true;
  // The set handed to the controller is the host's, its records made again for each recipient
  // in the room the last one took.
  if (conjuntoPerceptor_.Empty()) {
    conjuntoPerceptor_.Add(ValoresObjeto(), "PERCEPTOR");
    conjuntoPerceptor_.Add(ValoresObjeto(), "DECLARANTE");
  }
  ValoresObjeto& perceptor = *conjuntoPerceptor_.Item(1);
  const ImagenRegistro* imagen = nullptr;
  if (!Paso(kTituloValidar, [&] {
        imagen = &Imagen(p_Datos, "PERCEPTOR");
        Nuevo("PERCEPTOR", perceptor);
      }))
    return false;
  bool representado = false;
  if (!booObtenerObjetoDesdeMAC(*imagen, perceptor, "PERCEPTOR") || !booDarFormato(perceptor, representado))
    return false;
  if (!Paso(kTituloValidar, [&] {
        const std::int32_t modalidad = Entero("PERCEPTOR", "MODALIDAD", perceptor, ranuras_.modalidad);
        if (modalidad != 1 && modalidad != 2)
          Asignar("PERCEPTOR", "MODALIDAD", Variant(std::int32_t{0}), perceptor, ranuras_.ponerModalidad);
      }))
    return false;
  const ValoresObjeto* declarante = nullptr;
  if (!booDeclaranteDesdeImagen(p_Datos, declarante)) return false;
  *conjuntoPerceptor_.Item(2) = *declarante;
  return clsPerceptor().booMEM_BAS(conjuntoPerceptor_, true, strIdioma);
}

}  // namespace relva
