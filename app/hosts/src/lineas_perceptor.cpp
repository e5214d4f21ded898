#include "lineas_perceptor.h"

#include <algorithm>

#include "comun.h"
#include "kelt_objects/definicion_objeto.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"
#include "relva_shell/relva_main.h"
#include "relva_shell/utilidades.h"

namespace relva::anfitriones {

namespace {
constexpr const char* kTitulo = "(Perceptor) ObtenerRegistros";
}

bool LineasPerceptor::booPlan() {
  if (planHecho_) return definicion_ != nullptr;
  planHecho_ = true;
  return Paso(kTitulo, [&] {
    const kelt_objects::clsgestorObjetos& g = Objetos();
    definicion_ = g.Definicion("PERCEPTOR");
    if (!definicion_) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": PERCEPTOR");
    // In definition order, as the dictionary makes a record's image: each property with a
    // counter, whether its tag takes the point out of an amount, and the counters it repeats in.
    // The counters the record's format reads: the rest of the image never reaches the line.
    const auto& procesador = Globales().objProcesadorFicheros;
    if (!procesador) Lanzar(sys::ErrorDescription(91) + ": objProcesadorFicheros");
    kelt_records::colDatos campos;
    procesador->ObtenerDatosFormato("2", campos);
    for (const kelt_records::clsDato& c : campos) {
      const std::string* nombre = c.col() ? kelt_records::TextoDe(*c.col(), 8) : nullptr;
      if (!nombre) continue;
      const std::int32_t contador = procesador->lngContadorCampo("2", *nombre);
      if (contador > 0) claves_.insert(sys::UCase(kelt_objects::strClaveK(contador)));
    }
    if (claves_.empty()) Lanzar(sys::ErrorDescription(sys::err::kInvalidCall) + ": 2");
    auto usada = [&](const std::string& clave) { return claves_.count(sys::UCase(clave)) > 0; };
    const std::size_t n = definicion_->Propiedades().Count();
    for (std::size_t i = 1; i <= n; ++i) {
      Propiedad p;
      p.nombre = definicion_->strPropiedad(static_cast<std::int16_t>(i));
      const std::int32_t contador = definicion_->lngContador(p.nombre);
      if (contador == 0) continue;
      p.clave = kelt_objects::strClaveK(contador);
      const std::string tag = sys::UCase(sys::Trim(definicion_->strTag(p.nombre)));
      if (!tag.empty() && contador > 0) {
        p.importe = tag.find("IMP") != std::string::npos;
        relva::sys::Collection<std::string> items;
        DescomponerCadena(tag, ",", items, 0, true, false);
        for (const std::string& item : items)
          if (item.size() >= 2 && item[0] == 'C')
            p.duplicados.push_back(kelt_objects::strClaveK(static_cast<std::int64_t>(sys::Val(item.substr(1)))));
      }
      // A property the line does not read, neither under its own counter nor under a repeated one.
      bool leida = usada(p.clave);
      for (const std::string& d : p.duplicados) leida = leida || usada(d);
      if (leida) plan_.push_back(std::move(p));
    }
  }) && definicion_ != nullptr;
}

bool LineasPerceptor::booPreparar(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Otros) {
  preparada_ = false;
  if (!booPlan()) return false;
  bool ok = true;
  kelt_objects::MAC mac;
  if (!Paso(kTitulo, [&] {
        kelt_objects::clsgestorObjetos& g = Objetos();
        if (!g.booObtenerMAC_FIC(p_Declarante, "DECLARANTE", mac)) ok = false;
        if (!g.booObtenerMAC_FIC(p_Otros, "OTROS", mac)) ok = false;
        for (const char* o : {"DECLARANTE", "OTROS"}) ConvertirImportes(mac, g, o);
        for (const char* o : {"DECLARANTE", "OTROS"}) AgregarDatosDuplicados(mac, g, o);
      }))
    return false;
  if (!ok) return false;
  imagen_.Clear();
  for (std::size_t i = 1; i <= mac.Count(); ++i) {
    const std::string* k = mac.KeyAt(i);
    if (k && claves_.count(sys::UCase(*k))) imagen_.Add(kelt_records::clsDato(*mac.Item(i)), *k);
  }
  // The recipient's own counters: a counter the declarant or OTROS already holds is a fault of
  // the definitions, which the dictionary reports as it would for the whole image.
  for (const Propiedad& p : plan_)
    if (imagen_.Exists(p.clave)) {
      forms::MsgBox(sys::ErrorDescription(sys::err::kDuplicateCollectionKey), forms::vbInformation, "Obtener MAC FIC");
      return false;
    }
  // The recipient's fields join the image in the order the first line would add them; their
  // places then stay the same for every line of the declarant.
  for (const Propiedad& p : plan_) {
    if (!imagen_.Exists(p.clave)) imagen_.Add(kelt_records::clsDato(), p.clave);
    for (const std::string& d : p.duplicados)
      if (!imagen_.Exists(d)) imagen_.Add(kelt_records::clsDato(), d);
  }
  OrdenarPorContador();
  for (Propiedad& p : plan_) {
    p.destinos.clear();
    p.destinos.push_back(imagen_.Item(p.clave));
    for (const std::string& d : p.duplicados) p.destinos.push_back(imagen_.Item(d));
  }
  preparada_ = true;
  return true;
}

// The record's fields are found by their keys; held in the order of their counters ("K_1",
// "K_2", ...), as the record lays them out, each is found where the last one ended.
void LineasPerceptor::OrdenarPorContador() {
  std::vector<std::pair<long long, std::size_t>> orden;
  std::vector<std::size_t> otros;
  for (std::size_t i = 1; i <= imagen_.Count(); ++i) {
    const std::string* k = imagen_.KeyAt(i);
    long long n = -1;
    if (k && k->size() > 2 && ((*k)[0] == 'K' || (*k)[0] == 'k') && (*k)[1] == '_' && k->size() <= 18) {
      n = 0;
      for (std::size_t j = 2; j < k->size() && n >= 0; ++j)
        n = (*k)[j] >= '0' && (*k)[j] <= '9' ? n * 10 + ((*k)[j] - '0') : -1;
    }
    if (n >= 0) orden.emplace_back(n, i);
    else otros.push_back(i);
  }
  std::stable_sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  kelt_records::colDatos nueva;
  for (const auto& [n, i] : orden) nueva.Add(std::move(*imagen_.Item(i)), *imagen_.KeyAt(i));
  for (std::size_t i : otros) nueva.Add(std::move(*imagen_.Item(i)), *imagen_.KeyAt(i));
  imagen_ = std::move(nueva);
}

bool LineasPerceptor::booLinea(const ValoresObjeto& p_Perceptor, std::string& p_strLinea) {
  p_strLinea.clear();
  if (!preparada_) return false;
  std::string texto;
  for (const Propiedad& p : plan_) {
    texto = definicion_->strValorFIC(p.nombre, p_Perceptor);
    if (p.importe) std::erase(texto, '.');
    for (kelt_records::clsDato* d : p.destinos) d->strTexto(texto);
  }
  bool ok = Paso(kTitulo, [&] {
    const auto& procesador = Globales().objProcesadorFicheros;
    if (!procesador) Lanzar(sys::ErrorDescription(91) + ": objProcesadorFicheros");
    p_strLinea = procesador->strMAC_FTO("2", imagen_);
  });
  if (ok && p_strLinea.empty()) {
    forms::MsgBox("No se ha podido generar el registro de tipo '2'.", forms::vbInformation, kTitulo);
    ok = false;
  }
  return ok;
}

}  // namespace relva::anfitriones
