#include "kelt_filing/cls_arbol_errores.h"

#include <vector>

#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/f_avance.h"
#include "relva/forms/msgbox.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "ventana.h"

namespace kelt_filing {

using relva::forms::MsgBox;
using relva::forms::vbInformation;
using relva::forms::vbOKOnly;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {
std::string Descripcion(relva::sys::CollectionStatus st) { return relva::sys::ErrorDescription(st.Number()); }

std::string Texto(const ElementoErrorArbol& e, std::size_t i) {
  const std::string* s = e.Item(i);
  return s ? *s : std::string();
}
}  // namespace

ElementoErrorArbol CrearElementoErrorArbol(const std::string& descripcion, const std::string& campo,
                                           const std::string& valor) {
  ElementoErrorArbol e;
  e.Add(descripcion);
  e.Add(campo);
  e.Add(valor);
  return e;
}

// ---------------------------------------------------------------- group

int clsGrupoErrores::intImagen() const {
  std::string t = UCase(Trim(tipo_));
  if (t == "ERROR") return 1;
  if (t == "GRUPO") return 2;
  if (t == "INFORMATIVO") return 3;
  return 0;
}

void clsGrupoErrores::AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo,
                                   const std::string& p_strValor) {
  errores_.Add(CrearElementoErrorArbol(Trim(p_strMensaje), Trim(p_strCampo), Trim(p_strValor)));
}

long clsGrupoErrores::lngNumeroErrores(const ColeccionGrupos& p_colErrores) const {
  // Depth first over the descendants, without recursion: a deep chain cannot exhaust the stack.
  long total = 0;
  std::vector<const clsGrupoErrores*> pending{this};
  while (!pending.empty()) {
    const clsGrupoErrores* g = pending.back();
    pending.pop_back();
    total += static_cast<long>(g->errores_.Count());
    for (const std::string& hijo : g->hijos_) {
      const std::shared_ptr<clsGrupoErrores>* h = p_colErrores.Item(hijo);
      if (!h || !*h) {
        MsgBox(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), vbInformation, "lngNumeroErrores");
        return 0;
      }
      pending.push_back(h->get());
    }
  }
  return total;
}

void clsGrupoErrores::EliminarHijo(const std::string& p_strClave) {
  relva::sys::CollectionStatus st = hijos_.Remove(UCase(Trim(p_strClave)));
  if (!st) MsgBox(Descripcion(st), vbInformation, "Eliminar Hijo");
}

// ---------------------------------------------------------------- tree

clsArbolErrores::clsArbolErrores() { Inicializar(); }

clsArbolErrores::~clsArbolErrores() {
  grupos_.reset();
  detail::DoEvents();
}

void clsArbolErrores::Inicializar() {
  grupos_ = std::make_shared<ColeccionGrupos>();
  numErrores_ = 0;
  demasiados_ = false;
}

void clsArbolErrores::AgregarGrupo(std::string p_strTexto, const std::string& p_strClave,
                                   const std::string& p_strClavePadre, bool p_booDesplegado,
                                   const std::string& p_strTipoGrupo) {
  auto g = std::make_shared<clsGrupoErrores>();
  g->strClave(UCase(Trim(p_strClave)));
  g->strClavePadre(UCase(Trim(p_strClavePadre)));
  g->booDesplegado(p_booDesplegado);
  g->strDescripcion(std::move(p_strTexto));
  g->strTipoGrupo(p_strTipoGrupo);
  // The group's own texts serve as the keys below: it is kept by the tree from here on, or
  // released only after the box.
  const std::string& clave = g->strClave();
  const std::string& padre = g->strClavePadre();
  if (grupos_->Add(g, clave).DuplicateKey()) {
    MsgBox("Ya existe un grupo de errores con la clave '" + clave + "'", vbOKOnly);
    return;
  }
  if (padre.empty()) return;
  // A run adds the children of one group one after another: the slot where the parent was
  // found last is tried first, checked against the key.
  std::shared_ptr<clsGrupoErrores>* p = grupos_->ItemHint(padre, huecoPadre_);
  if (!p) {
    MsgBox("No se encuentra el grupo padre '" + padre + "'.", vbInformation);
    return;
  }
  (*p)->colHijos().Add(clave, clave);
}

bool clsArbolErrores::booAgregarError(const std::string& p_strClaveGrupo, const std::string& p_strDescripcion,
                                      const std::string& p_strCampo, const std::string& p_strValor) {
  if (numErrores_ >= maximo_) {
    demasiados_ = true;
    return true;
  }
  std::shared_ptr<clsGrupoErrores>* g = grupos_->Item(p_strClaveGrupo);
  if (!g) {
    MsgBox("No existe el grupo de errores '" + p_strClaveGrupo + "'", vbOKOnly);
    return false;
  }
  (*g)->AgregarError(p_strDescripcion, p_strCampo, p_strValor);
  ++numErrores_;
  return true;
}

void clsArbolErrores::AgregarColeccionErrores(const std::string& p_strClaveGrupo,
                                              relva::sys::Collection<ElementoErrorArbol>& p_colErrores) {
  for (ElementoErrorArbol& e : p_colErrores) {
    while (e.Count() < 3) e.Add(std::string());
    if (!booAgregarError(p_strClaveGrupo, Texto(e, 1), Texto(e, 2), Texto(e, 3))) return;
  }
}

void clsArbolErrores::EliminarNodosVacios(clsGesMSG* p_objGesMensajes) {
  F_AVANCE avance;
  avance.strCancelar(p_objGesMensajes ? p_objGesMensajes->strMensaje("M_CANCELAR") : std::string());
  avance.strTitulo(p_objGesMensajes ? p_objGesMensajes->strMensaje("M_GENERANDO_INFORME") : std::string());
  avance.lngIncremento = 1;
  avance.lngMinimo = 1;
  avance.lngMaximo = 100000;
  avance.booAutoReverse = true;
  avance.Show();
  // Looked up once: a code missing from the table is reported once, not at every step.
  const std::string espere = p_objGesMensajes ? p_objGesMensajes->strMensaje("M_ESPERE") : std::string();

  struct Nota {
    std::string clave, padre;
  };
  bool fallo = false;
  while (!fallo) {
    std::vector<Nota> notas;
    for (const auto& g : *grupos_) {
      if (g->colHijos().Empty() && g->colErrores().Empty()) notas.push_back({g->strClave(), g->strClavePadre()});
      avance.Avanzar(espere);
    }
    if (notas.empty()) break;
    for (const Nota& n : notas) {
      if (!n.padre.empty()) {
        std::shared_ptr<clsGrupoErrores>* p = grupos_->Item(n.padre);
        if (p) {
          (*p)->EliminarHijo(n.clave);
        } else {
          MsgBox(relva::sys::ErrorDescription(relva::sys::err::kInvalidCall), vbInformation, "Eliminar Nodos Vacios");
          fallo = true;
        }
      }
      avance.Avanzar(espere);
    }
    for (const Nota& n : notas) {
      grupos_->Remove(n.clave);
      avance.Avanzar(espere);
    }
  }
  avance.Descargar(false);
}

}  // namespace kelt_filing
