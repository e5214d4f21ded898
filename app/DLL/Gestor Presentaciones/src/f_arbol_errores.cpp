#include "kelt_filing/f_arbol_errores.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <unordered_map>

#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/f_avance.h"
#include "kelt_filing/xgl_imp.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/print/printer.h"
#include "relva/system/folders.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"
#include "ventana.h"

namespace kelt_filing {

using relva::sys::Trim;
using relva::sys::UCase;

namespace {

QIcon Icono(int imagen) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (imagen) {
    case 1:  // error
      p.setBrush(QColor(200, 30, 30));
      p.setPen(Qt::NoPen);
      p.drawEllipse(2, 2, 12, 12);
      p.setPen(QPen(Qt::white, 2));
      p.drawLine(5, 5, 11, 11);
      p.drawLine(11, 5, 5, 11);
      break;
    case 2:  // group
      p.setPen(QColor(120, 90, 0));
      p.setBrush(QColor(240, 200, 60));
      p.drawRect(1, 4, 14, 10);
      p.drawRect(1, 2, 6, 2);
      break;
    default:  // informative
      p.setBrush(QColor(40, 90, 200));
      p.setPen(Qt::NoPen);
      p.drawEllipse(2, 2, 12, 12);
      p.setPen(QPen(Qt::white, 2));
      p.drawPoint(8, 5);
      p.drawLine(8, 7, 8, 11);
      break;
  }
  return QIcon(pm);
}

}  // namespace

namespace rf = relva::forms;

QIcon PrinterIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.setBrush(QColor(230, 230, 230));
  p.drawRect(3, 1, 9, 5);
  p.setBrush(QColor(160, 160, 160));
  p.drawRect(1, 6, 13, 6);
  p.setBrush(Qt::white);
  p.drawRect(4, 10, 7, 5);
  return QIcon(pm);
}

// The window, laid out as designed (twips).
class FrmArbol : public rf::Form {
 public:
  explicit FrmArbol(F_ARBOL_ERRORES& owner) : Form("F_ARBOL_ERRORES") {
    setBorderStyle(rf::vbSizable);
    setStartUpPosition(rf::vbStartUpScreen);
    Move(0, 0, 8640, 6585);
    if (QWidget* w = Widget()) w->setWindowIcon(Icono(3));
    Fra = Add<rf::Frame>("Fra");
    Fra->Move(60, 30, 8535, 5955);
    Imagenes = Add<rf::ImageList>("Imagenes");
    CargarImagenes();
    Arbol = Add<rf::TreeView>("Arbol", -1, Fra);
    Arbol->Move(150, 240, 8205, 5235);
    Arbol->setImageList(Imagenes);
    if (QTreeWidget* t = Arbol->Tree()) t->setUniformRowHeights(true);
    cboImpresoras = Add<rf::ComboBox>("cboImpresoras", -1, Fra, 2);
    cboImpresoras->Move(150, 5550, 7695, 315);
    cmdImprimir = Add<rf::CommandButton>("cmdImprimir", -1, Fra);
    cmdImprimir->Move(7920, 5520, 435, 345);
    if (auto* b = qobject_cast<QPushButton*>(cmdImprimir->Widget())) b->setIcon(PrinterIcon());
    cmdImprimir->Click = [&owner] { owner.Imprimir(); };
    cmdSalir = Add<rf::CommandButton>("cmd", 4);
    cmdSalir->Move(7470, 6060, 1125, 465);
    cmdSalir->setTag("M_SALIR");
    cmdSalir->Click = [this] { Unload(); };
  }

  void Record() {
    winW = Width();
    winH = Height();
    arbolW = Arbol->Width();
    arbolH = Arbol->Height();
    fraW = Fra->Width();
    fraH = Fra->Height();
    salirL = cmdSalir->Left();
    salirT = cmdSalir->Top();
    imprimirL = cmdImprimir->Left();
    imprimirT = cmdImprimir->Top();
    cboT = cboImpresoras->Top();
    cboW = cboImpresoras->Width();
  }

  // Tree and frame follow the window's size; the buttons its right and bottom edges; the
  // printer list its width and bottom edge. A window made too small leaves them as they are.
  void Form_Resize() override {
    if (winW == 0) return;
    long dW = Width() - winW, dH = Height() - winH;
    if (arbolW + dW <= 0 || arbolH + dH <= 0 || cboW + dW <= 0) return;
    Arbol->Move(Arbol->Left(), Arbol->Top(), arbolW + dW, arbolH + dH);
    Fra->Move(Fra->Left(), Fra->Top(), fraW + dW, fraH + dH);
    cmdSalir->Move(salirL + dW, salirT + dH, cmdSalir->Width(), cmdSalir->Height());
    cmdImprimir->Move(imprimirL + dW, imprimirT + dH, cmdImprimir->Width(), cmdImprimir->Height());
    cboImpresoras->Move(cboImpresoras->Left(), cboT + dH, cboW + dW, cboImpresoras->Height());
  }

  rf::Frame* Fra;
  rf::ImageList* Imagenes;
  rf::TreeView* Arbol;
  rf::ComboBox* cboImpresoras;
  rf::CommandButton* cmdImprimir;
  rf::CommandButton* cmdSalir;
  long winW = 0, winH = 0, arbolW = 0, arbolH = 0, fraW = 0, fraH = 0;
  long salirL = 0, salirT = 0, imprimirL = 0, imprimirT = 0, cboT = 0, cboW = 0;

 private:
  // The image list reads its pictures from files: drawn once into the temporary folder.
  void CargarImagenes() {
    for (int i = 1; i <= 3; ++i) {
      QString path = QString::fromStdString(relva::sys::TempFolder()) +
                     QString("kelt_arbol_%1_%2.png").arg(QCoreApplication::applicationPid()).arg(i);
      Icono(i).pixmap(16, 16).save(path, "PNG");
      Imagenes->Add(0, "", path.toStdString());
      QFile::remove(path);
    }
  }
};

struct F_ARBOL_ERRORES::Impl {
  std::unique_ptr<FrmArbol> frm;
};

F_ARBOL_ERRORES::F_ARBOL_ERRORES() : d_(std::make_unique<Impl>()) {}
F_ARBOL_ERRORES::~F_ARBOL_ERRORES() = default;

relva::forms::Form* F_ARBOL_ERRORES::Formulario() const { return d_->frm.get(); }

void F_ARBOL_ERRORES::Load() {
  if (!d_->frm) d_->frm = std::make_unique<FrmArbol>(*this);
  FrmArbol& f = *d_->frm;
  f.Arbol->Nodes.Clear();
  if (objGestorMensajes) objGestorMensajes->CargarMensajes(f, "M_LISTA_ERRORES");

  f.cboImpresoras->Clear();
  std::string actual = UCase(Trim(relva::print::Printer().DeviceName()));
  for (const auto& p : relva::print::Printers()) {
    f.cboImpresoras->AddItem(p.DeviceName);
    if (UCase(Trim(p.DeviceName)) == actual) f.cboImpresoras->setListIndex(f.cboImpresoras->NewIndex());
  }
  f.cmdImprimir->setEnabled(f.cboImpresoras->ListCount() > 0);

  ColeccionGrupos vacia;
  const ColeccionGrupos& grupos = colErrores ? *colErrores : vacia;
  F_AVANCE avance;
  avance.lngMaximo = static_cast<long>(grupos.Count());
  avance.lngMinimo = 1;
  avance.lngIncremento = 1;
  maximoProgreso_ = avance.lngMaximo;
  avance.strTitulo(objGestorMensajes ? objGestorMensajes->strMensaje("M_CARGA_ERRORES") : std::string());
  avance.strCancelar(objGestorMensajes ? objGestorMensajes->strMensaje("M_CANCELAR") : std::string());
  avance.Show();
  // Looked up once: a missing code is reported once, not at every group.
  const std::string espere = objGestorMensajes ? objGestorMensajes->strMensaje("M_ESPERE") : std::string();

  detail::EventBudget eventos;
  long cuenta = 0;
  for (const auto& g : grupos) {
    avance.Avanzar(espere);
    if (++cuenta > kMaximoGruposVentana) break;
    eventos.Run();
    rf::Node* nodo = nullptr;
    if (!g->strClavePadre().empty()) {
      nodo = f.Arbol->Nodes.Add(g->strClavePadre(), rf::tvwChild, g->strClave(), g->strDescripcion(), rf::Value(2));
    } else {
      nodo = f.Arbol->Nodes.Add(nullptr, rf::tvwLast, g->strClave(), g->strDescripcion());
    }
    if (!nodo) {
      relva::forms::MsgBox("Elemento no encontrado", relva::forms::vbInformation, "Form Load");
      continue;
    }
    nodo->setExpanded(g->booDesplegado());
    if (g->intImagen() > 0) nodo->setImage(rf::Value(g->intImagen()));
    for (const ElementoErrorArbol& e : g->colErrores()) {
      auto texto = [&](std::size_t i) {
        const std::string* s = e.Item(i);
        return s ? *s : std::string();
      };
      std::string t = listado::TextoNodoError(texto(1), texto(2), texto(3));
      if (Trim(t).empty()) continue;
      f.Arbol->Nodes.Add(nodo, rf::tvwChild, "", t, rf::Value(1));
    }
    eventos.Run();
  }
  avance.Descargar(true);
  f.Record();
}

std::vector<listado::Nodo> F_ARBOL_ERRORES::Nodos() const {
  std::vector<listado::Nodo> r;
  if (!d_->frm) return r;
  const rf::TreeNodes& nodes = d_->frm->Arbol->Nodes;
  r.reserve(static_cast<std::size_t>(nodes.Count()));
  // The tree's nodes in the order they were added; a node's level is its parent's plus one.
  std::unordered_map<const rf::Node*, int> niveles;
  for (int i = 1; i <= nodes.Count(); ++i) {
    const rf::Node* n = nodes.Item(i);
    const rf::Node* p = n->Parent();
    int nivel = 0;
    if (p) {
      auto it = niveles.find(p);
      nivel = it != niveles.end() ? it->second + 1 : p->Level() + 1;
    }
    niveles.emplace(n, nivel);
    r.push_back({nivel, n->Text()});
  }
  return r;
}

void F_ARBOL_ERRORES::Show() {
  Load();
  d_->frm->Show(rf::vbModal);
}

void F_ARBOL_ERRORES::Imprimir() {
  detail::Hourglass reloj;
  if (!d_->frm) return;
  FrmArbol& f = *d_->frm;
  if (f.cboImpresoras->ListCount() == 0) return;
  if (f.cboImpresoras->ListIndex() >= 0) relva::print::SetCurrentPrinter(f.cboImpresoras->Text());
  relva::print::PrinterObject& p = relva::print::Printer();
  p.setOrientation(relva::print::vbPRORPortrait);

  std::vector<std::string> lineas = listado::LineasCuerpo(Nodos());
  relva::sys::Date ahora = relva::sys::Date::Now();
  listado::DatosCabecera datos;
  datos.idioma = objGestorMensajes ? objGestorMensajes->strIdioma() : std::string("C");
  datos.titulo = f.Caption();
  datos.modelo = modelo_;
  datos.fecha = relva::sys::Format(ahora, "dd/mm/yyyy");
  datos.hora = relva::sys::Format(ahora, "HH:MM:SS");
  datos.paginas = listado::NumeroPaginas(lineas.size());

  std::size_t pagina = 0;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    if (i % listado::kLineasPorPagina == 0) {
      if (i > 0) p.NewPage();
      ++pagina;
      for (const std::string& h : listado::Cabecera(datos, pagina)) ImprimirCadena(false, h, lngTamaLetraListado);
    }
    ImprimirCadena(false, lineas[i], lngTamaLetraListado);
  }
  p.EndDoc();
}

// ---------------------------------------------------------------- the model's window

void clsArbolErrores::MostrarVentana(clsGesMSG* p_objGesMensajes, bool p_booEliminarNodosVacios) {
  if (grupos_->Empty()) return;
  if (p_booEliminarNodosVacios) {
    detail::Hourglass reloj;
    EliminarNodosVacios(p_objGesMensajes);
  }
  F_ARBOL_ERRORES f;
  f.objGestorMensajes = p_objGesMensajes;
  f.colErrores = grupos_;
  f.strModelo(modelo_);
  f.Show();
}

}  // namespace kelt_filing
