// Step 3's work: every accepted record handed to the host, in file order, with its ancestors, a
// look at the next record and the user's choice of step 2. A record without parent and the
// records that depend on it form a group, which the host stores all or nothing.
#include <chrono>

#include "comun.h"
#include "kelt_filing/f_avance.h"
#include "kelt_import/f_importar.h"
#include "relva/forms/app.h"

namespace kelt_import {

namespace rf = relva::forms;
using detail::Callado;
using detail::Paso;
using detail::Sustituir;

namespace {

constexpr const char* kTitulo = "Realizar Importación";
constexpr auto kRefresco = std::chrono::milliseconds(50);

// Adds the data of an accepted record: its own file image, then those of its parent chain as
// stored with the records.
void ObtenerDatosImportacion(const relva::sys::Collection<clsDatoImp>& datos, colDatosRegistro& colDatos,
                             const clsDatoImp& dato) {
  const char* titulo = "Obtener Datos Importación";
  Paso(titulo, [&] {
    auto st = colDatos.Add(dato.colMac, dato.strEntidad);
    if (!st) throw std::runtime_error(relva::sys::ErrorDescription(st.Number()));
  });
  std::string k = dato.strClavePadre;
  while (!k.empty()) {
    const clsDatoImp* padre = datos.Item(k);
    bool ok = Paso(titulo, [&] {
      if (!padre) throw std::runtime_error(relva::sys::Result::Error(relva::sys::err::kInvalidCall, k).description);
      auto st = colDatos.Add(padre->colMac, padre->strEntidad);
      if (!st) throw std::runtime_error(relva::sys::ErrorDescription(st.Number()));
    });
    if (!ok) break;
    k = padre->strClavePadre;
  }
}

}  // namespace

void F_IMPORTAR::RealizarImportacion() {
  IAppImportacion* host = objGesImportacion ? objGesImportacion->objAppImportacion.get() : nullptr;
  Callado([&] { lstErrores->Clear(); });
  grabados_ = noGrabados_ = 0;
  bool booSiguienteTratado = false;
  bool fallo = false;
  auto listar = [&](const std::string& texto) {
    Callado([&] {
      if (lstErrores->ListCount() >= kMaximoLineasErrores) return;
      lstErrores->AddItem(texto);
      lstErrores->setListIndex(lstErrores->ListCount() - 1);
    });
  };
  // The host's optional hook: whatever happens there, the import goes on.
  Callado([&] {
    if (host) host->AntesDeImportar(*this);
  });
  Callado([&] { lbl[9]->setCaption(strMsg("M_IMPORTANDO")); });

  const std::int64_t n = static_cast<std::int64_t>(colDatosImp.Count());
  kelt_filing::F_AVANCE avance;
  Callado([&] {
    avance.lngMaximo = static_cast<long>(n);
    avance.lngMinimo = 1;
    avance.lngIncremento = 1;
    avance.booAutoReverse = true;
    avance.strCancelar(strMsg("M_CANCELAR"));
    avance.booHabilitarCancelar = false;
    avance.strTitulo(strMsg("M_IMPORTANDO"));
    avance.Show();
  });
  if (!host) {
    detail::Caja("No se ha establecido el objeto de importación.", kTitulo);
    fallo = true;
  }

  // The group under way: whether the host opened it, whether it is still whole, its records,
  // and how to name it (its root's entity and row) when it is not stored.
  bool abierto = false, abiertoHost = false, entero = true;
  std::string raizGrupo, descripcionGrupo;
  std::int64_t registrosGrupo = 0, ordinalGrupo = 0;
  // The root of every record, found through its parent's (parents come first).
  relva::sys::Collection<std::string> raices;
  // How many roots of each entity have come.
  relva::sys::Collection<std::int64_t> ordinales;
  auto cerrarGrupo = [&] {
    if (!abierto) return;
    abierto = false;
    bool guardado = false;
    if (abiertoHost && !Paso(kTitulo, [&] { guardado = host->booFinalizarGrupo(entero); })) fallo = true;
    if (entero && guardado) {
      grabados_ += registrosGrupo;
      return;
    }
    noGrabados_ += registrosGrupo;
    listar(Sustituir(strMsg("M_GRUPO_NO_IMPORTADO"), {descripcionGrupo, std::to_string(ordinalGrupo)}));
  };
  auto abrirGrupo = [&](const clsDatoImp& raizDato) {
    std::int64_t* o = ordinales.Item(raizDato.strEntidad);
    if (!o) {
      ordinales.Add(0, raizDato.strEntidad);
      o = ordinales.Item(raizDato.strEntidad);
    }
    ordinalGrupo = ++*o;
    descripcionGrupo.clear();
    if (const clsEntidad* e = objGesImportacion->colEntidades.Item(raizDato.strEntidad))
      descripcionGrupo = e->strDescricion;
    bool iniciado = false;
    if (!Paso(kTitulo, [&] { iniciado = host->booIniciarGrupo(); })) fallo = true;
    abierto = true;
    abiertoHost = iniciado;
    entero = iniciado;
    registrosGrupo = 0;
  };

  auto ultimo = std::chrono::steady_clock::now();
  long pendiente = 0;
  for (std::int64_t i = 1; host && i <= n; ++i) {
    ++pendiente;
    if (i == n || std::chrono::steady_clock::now() - ultimo >= kRefresco) {
      Callado([&] {
        avance.Incrementar(pendiente, std::to_string(i) + "/" + std::to_string(n));
        rf::DoEvents();
      });
      pendiente = 0;
      ultimo = std::chrono::steady_clock::now();
    }
    const clsDatoImp& dato = *colDatosImp.Item(static_cast<std::size_t>(i));
    std::string raiz = dato.strClave;
    if (!dato.strClavePadre.empty())
      if (const std::string* r = raices.Item(dato.strClavePadre)) raiz = *r;
    raices.Add(raiz, dato.strClave);
    if (abierto && raiz != raizGrupo) cerrarGrupo();
    if (!abierto) {
      const clsDatoImp* r = colDatosImp.Item(raiz);
      abrirGrupo(r ? *r : dato);
      raizGrupo = raiz;
    }
    ++registrosGrupo;

    colDatosRegistro datos, siguiente;
    std::string entidadSiguiente;
    ObtenerDatosImportacion(colDatosImp, datos, dato);
    if (i < n) {
      const clsDatoImp& sig = *colDatosImp.Item(static_cast<std::size_t>(i + 1));
      ObtenerDatosImportacion(colDatosImp, siguiente, sig);
      entidadSiguiente = sig.strEntidad;
    }
    bool booReemplazar = false;
    Callado([&] { booReemplazar = booExistentes && opt[1]->Value(); });
    if (booSiguienteTratado) {
      // The host stored this record with the one before.
      booSiguienteTratado = false;
      continue;
    }
    if (!entero) continue;
    colTextos colErroresImportacion;
    bool importado = false;
    if (!Paso(kTitulo, [&] {
          importado = host->booImportar(datos, dato.strEntidad, siguiente, entidadSiguiente, booSiguienteTratado,
                                        booReemplazar, true, colErroresImportacion);
        })) {
      fallo = true;
      importado = false;
    }
    // Once a step of the run itself has failed (its box said so), the host's texts are no
    // longer listed; the wizard's own notes of undone groups and the summary still are.
    if (!fallo)
      for (const std::string& t : colErroresImportacion) listar(t);
    if (!importado) entero = false;
  }
  if (host) cerrarGrupo();

  Callado([&] { avance.Descargar(true); });
  Callado([&] { lbl[9]->setCaption(strMsg("M_FINAL_IMPORTACION")); });
  // The summary is always shown, after whatever the list holds.
  Callado([&] {
    lstErrores->AddItem(
        Sustituir(strMsg("M_RESUMEN_IMPORTACION"), {std::to_string(grabados_), std::to_string(noGrabados_)}));
    lstErrores->setListIndex(lstErrores->ListCount() - 1);
  });
  Callado([&] {
    cmd[0]->setEnabled(false);
    cmd[1]->setEnabled(false);
  });
}

}  // namespace kelt_import
