#include "kelt_filing/f_arbol_errores.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <unordered_map>

#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/f_avance.h"
#include "kelt_filing/xgl_imp.h"
#include "relva/forms/msgbox.h"
#include "relva/print/printer.h"
#include "relva/system/variant.h"
#include "relva/system/vbstring.h"
#include "ventana.h"

namespace kelt_filing {

using detail::PlaceTw;
using detail::Tw;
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

struct F_ARBOL_ERRORES::Impl {
  detail::Dialogo* win = nullptr;
  QGroupBox* fra = nullptr;
  QTreeWidget* arbol = nullptr;
  QComboBox* cbo = nullptr;
  QPushButton* cmdImprimir = nullptr;
  QPushButton* cmdSalir = nullptr;
  QIcon imagenes[4];
  // Sizes and positions when loaded, for resizing.
  int winW = 0, winH = 0, arbolW = 0, arbolH = 0, fraW = 0, fraH = 0;
  QPoint salir, imprimir;
  int cboTop = 0, cboW = 0;

  ~Impl() { delete win; }

  void Build(F_ARBOL_ERRORES* self) {
    if (win) return;
    win = new detail::Dialogo(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                           Qt::WindowMinMaxButtonsHint);
    win->setObjectName("F_ARBOL_ERRORES");
    win->setModal(true);
    win->resize(Tw(8640), Tw(6585));
    win->setWindowIcon(Icono(3));
    for (int i = 1; i <= 3; ++i) imagenes[i] = Icono(i);
    fra = new QGroupBox(win);
    fra->setObjectName("Fra");
    PlaceTw(fra, 60, 30, 8535, 5955);
    arbol = new QTreeWidget(fra);
    arbol->setObjectName("Arbol");
    arbol->setHeaderHidden(true);
    arbol->setUniformRowHeights(true);
    PlaceTw(arbol, 150, 240, 8205, 5235);
    cbo = new QComboBox(fra);
    cbo->setObjectName("cboImpresoras");
    PlaceTw(cbo, 150, 5550, 7695, 315);
    cmdImprimir = new QPushButton(fra);
    cmdImprimir->setObjectName("cmdImprimir");
    cmdImprimir->setIcon(PrinterIcon());
    PlaceTw(cmdImprimir, 7920, 5520, 435, 345);
    QObject::connect(cmdImprimir, &QPushButton::clicked, win, [self] { self->Imprimir(); });
    cmdSalir = new QPushButton(win);
    cmdSalir->setObjectName("cmd");
    cmdSalir->setProperty("Index", 4);
    cmdSalir->setProperty("Tag", "M_SALIR");
    PlaceTw(cmdSalir, 7470, 6060, 1125, 465);
    QObject::connect(cmdSalir, &QPushButton::clicked, win, [this] { win->accept(); });
    win->onResize = [this] { Resize(); };
  }

  static QIcon PrinterIcon() {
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

  void Record() {
    winW = win->width();
    winH = win->height();
    arbolW = arbol->width();
    arbolH = arbol->height();
    fraW = fra->width();
    fraH = fra->height();
    salir = cmdSalir->pos();
    imprimir = cmdImprimir->pos();
    cboTop = cbo->y();
    cboW = cbo->width();
  }

  void Resize() {
    if (winW == 0) return;
    int dW = win->width() - winW, dH = win->height() - winH;
    arbol->resize(std::max(0, arbolW + dW), std::max(0, arbolH + dH));
    fra->resize(std::max(0, fraW + dW), std::max(0, fraH + dH));
    cmdSalir->move(salir.x() + dW, salir.y() + dH);
    cmdImprimir->move(imprimir.x() + dW, imprimir.y() + dH);
    cbo->setGeometry(cbo->x(), cboTop + dH, std::max(0, cboW + dW), cbo->height());
  }
};

F_ARBOL_ERRORES::F_ARBOL_ERRORES() : d_(std::make_unique<Impl>()) {}
F_ARBOL_ERRORES::~F_ARBOL_ERRORES() = default;

QDialog* F_ARBOL_ERRORES::Ventana() const { return d_->win; }

void F_ARBOL_ERRORES::Load() {
  Impl& d = *d_;
  d.Build(this);
  nodos_.clear();
  d.arbol->clear();
  if (objGestorMensajes) objGestorMensajes->CargarMensajes(d.win, "M_LISTA_ERRORES");

  d.cbo->clear();
  std::string actual = UCase(Trim(relva::print::Printer().DeviceName()));
  for (const auto& p : relva::print::Printers()) {
    d.cbo->addItem(QString::fromStdString(p.DeviceName));
    if (UCase(Trim(p.DeviceName)) == actual) d.cbo->setCurrentIndex(d.cbo->count() - 1);
  }
  d.cmdImprimir->setEnabled(d.cbo->count() > 0);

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

  struct Nodo {
    QTreeWidgetItem* item;
    int nivel;
  };
  std::unordered_map<std::string, Nodo> porClave;
  detail::EventBudget eventos;
  long cuenta = 0;
  for (const auto& g : grupos) {
    avance.Avanzar(espere);
    if (++cuenta > kMaximoGruposVentana) break;
    eventos.Run();
    auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(g->strDescripcion())));
    int nivel = 0;
    if (!g->strClavePadre().empty()) {
      auto p = porClave.find(g->strClavePadre());
      if (p == porClave.end()) {
        delete item;
        relva::forms::MsgBox("Elemento no encontrado", relva::forms::vbInformation, "Form Load");
        continue;
      }
      nivel = p->second.nivel + 1;
      item->setIcon(0, d.imagenes[2]);
      p->second.item->addChild(item);
    } else {
      d.arbol->addTopLevelItem(item);
    }
    if (g->intImagen() > 0) item->setIcon(0, d.imagenes[g->intImagen()]);
    porClave.emplace(g->strClave(), Nodo{item, nivel});
    nodos_.push_back({nivel, g->strDescripcion()});
    // The items go in as one batch: the view hears of them once per group.
    QList<QTreeWidgetItem*> hijos;
    for (const ElementoErrorArbol& e : g->colErrores()) {
      auto texto = [&](std::size_t i) {
        const std::string* s = e.Item(i);
        return s ? *s : std::string();
      };
      std::string t = listado::TextoNodoError(texto(1), texto(2), texto(3));
      if (Trim(t).empty()) continue;
      auto* h = new QTreeWidgetItem(QStringList(QString::fromStdString(t)));
      h->setIcon(0, d.imagenes[1]);
      hijos.append(h);
      nodos_.push_back({nivel + 1, t});
    }
    item->addChildren(hijos);
    item->setExpanded(g->booDesplegado());
    eventos.Run();
  }
  avance.Descargar(true);
  d.Record();
}

void F_ARBOL_ERRORES::Show() {
  Load();
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    QRect r = s->availableGeometry();
    d_->win->move(r.x() + (r.width() - d_->win->width()) / 2, r.y() + (r.height() - d_->win->height()) / 2);
  }
  d_->win->exec();
}

void F_ARBOL_ERRORES::Imprimir() {
  detail::Hourglass reloj;
  Impl& d = *d_;
  if (!d.cbo || d.cbo->count() == 0) return;
  if (d.cbo->currentIndex() >= 0) relva::print::SetCurrentPrinter(d.cbo->currentText().toStdString());
  relva::print::PrinterObject& p = relva::print::Printer();
  p.setOrientation(relva::print::vbPRORPortrait);

  std::vector<std::string> lineas = listado::LineasCuerpo(nodos_);
  relva::sys::Date ahora = relva::sys::Date::Now();
  listado::DatosCabecera datos;
  datos.idioma = objGestorMensajes ? objGestorMensajes->strIdioma() : std::string("C");
  datos.titulo = d.win->windowTitle().toStdString();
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
