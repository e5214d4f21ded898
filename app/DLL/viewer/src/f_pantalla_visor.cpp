#include "kelt_viewer/f_pantalla_visor.h"

#include <chrono>
#include <cstdlib>
#include <unistd.h>

#include "kelt_filing/cls_ges_msg.h"
#include "kelt_filing/f_avance.h"
#include "kelt_filing/xgl_bas.h"
#include "kelt_filing/xgl_fini.h"
#include "kelt_records/xgl_rutas.h"
#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/f_dato_format.h"
#include "kelt_viewer/impresion.h"
#include "kelt_viewer/lectura.h"
#include "kestro_external/xgl_fic.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/files.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/forms/wait.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"
#include "relva/zip/zip.h"

#include <QTreeWidget>

namespace kelt_viewer {

namespace rf = relva::forms;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {

void Caja(const std::string& texto, const std::string& titulo) { rf::MsgBox(texto, rf::vbInformation, titulo); }

// The folder of this library: the open dialog starts there when no file was chosen before.
std::string CarpetaLibreria() { return relva::sys::ModuleFolder(reinterpret_cast<const void*>(&Caja)); }

// The nodes go into the window's tree with the byte of their line as their tag, each expanded as
// it is added. They join the view together when the load ends, and the view hears of the
// expanded ones with children then. A record's parent is found by its number.
class ArbolVentana : public DestinoArbol {
 public:
  explicit ArbolVentana(rf::TreeView& t) : t_(t) {
    t_.Tree()->setUpdatesEnabled(false);
    t_.Nodes.BeginLoad();
  }
  ~ArbolVentana() override {
    t_.Nodes.EndLoad();
    t_.Tree()->setUpdatesEnabled(true);
  }
  bool Agregar(const NodoVisor& n) override {
    rf::Node* padre = nullptr;
    if (!n.clavePadre.empty()) {
      padre = Registro(n.clavePadre);
      if (!padre) return false;
    }
    rf::Node* nodo = t_.Nodes.Add(padre, padre ? rf::tvwChild : rf::tvwLast, n.clave, n.texto, rf::Value(1));
    if (!nodo) return false;
    nodo->setExpanded(true);
    nodo->setTag(std::to_string(n.posicion));
    if (n.clave.rfind("K_", 0) == 0) registros_.push_back(nodo);
    return true;
  }

 private:
  // The node of record "K_n" (the records come numbered in order), by the tree's own keys else.
  rf::Node* Registro(const std::string& clave) const {
    // Its digits read by hand (every record asks): the key compared after settles what they name.
    std::size_t n = 0;
    if (clave.rfind("K_", 0) == 0)
      for (std::size_t i = 2; i < clave.size() && i < 20 && clave[i] >= '0' && clave[i] <= '9'; ++i)
        n = n * 10 + static_cast<std::size_t>(clave[i] - '0');
    if (n >= 1 && n <= registros_.size() && registros_[n - 1]->Key() == clave) return registros_[n - 1];
    return t_.Nodes.Item(clave);
  }
  rf::TreeView& t_;
  std::vector<rf::Node*> registros_;
};

// The progress window follows the bytes read, a few times a second, and takes the cancel. The
// last bytes get no step of their own: the window goes as the reading ends, its bar not filled
// first, so a load done within the first interval shows the window and no step at all.
class AvanceVentana : public AvanceLectura {
 public:
  explicit AvanceVentana(kelt_filing::F_AVANCE& a) : a_(a), ultimo_(std::chrono::steady_clock::now()) {}
  void Avanzar(std::int64_t leidos, std::int64_t total) override {
    // A line takes a few microseconds: the clock is read at every few lines only.
    if (++lineas_ % 16 != 0) return;
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - ultimo_ < std::chrono::milliseconds(40)) return;
    ultimo_ = ahora;
    const long paso = static_cast<long>(leidos - mostrado_);
    mostrado_ = leidos;
    a_.Incrementar(paso, relva::sys::Format(leidos, "###,###,###,###,##0") + " / " +
                             relva::sys::Format(total, "###,###,###,###,##0") + " Bytes.");
  }
  bool Cancelado() override { return a_.booCancelarPulsado; }

 private:
  kelt_filing::F_AVANCE& a_;
  std::int64_t mostrado_ = 0;
  unsigned lineas_ = 0;
  std::chrono::steady_clock::time_point ultimo_;
};

// The progress window goes away with the step that showed it, whatever way the step ends.
class AvanceMostrado {
 public:
  explicit AvanceMostrado(kelt_filing::F_AVANCE& a) : a_(a) {}
  ~AvanceMostrado() {
    if (a_.Cargado()) a_.Descargar(false);
  }
  AvanceMostrado(const AvanceMostrado&) = delete;
  AvanceMostrado& operator=(const AvanceMostrado&) = delete;

 private:
  kelt_filing::F_AVANCE& a_;
};

const char* const kIconos[] = {":/kelt_viewer/abrir.svg", ":/kelt_viewer/ver.svg", ":/kelt_viewer/imprimir.svg",
                               ":/kelt_viewer/salir.svg"};

class FrmVisor : public rf::Form {
 public:
  explicit FrmVisor(F_PANTALLA_VISOR::Impl& d);
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  F_PANTALLA_VISOR::Impl& d_;
  rf::Frame* Fra;
  rf::TreeView* Arbol;
  rf::ImageList* ImageList1;
  rf::Label* lblFichero;
  rf::Frame* fraBotones;
  rf::CommandButton* cmd[4];
  rf::Label* Lbl[4];
  // Sizes at load.
  long winW = 0, winH = 0, fraW = 0, fraH = 0, arbolW = 0, arbolH = 0, lblTop = 0, botonesL = 0, botonesH = 0;
};

}  // namespace

struct F_PANTALLA_VISOR::Impl {
  F_PANTALLA_VISOR* self = nullptr;
  rf::Flag booActivo{true};
  bool booCargando = false;
  bool booActivado = false;
  bool booFicheroInternet = false;
  std::string strFicheroExtraido;
  std::string strCarpetaTemporal;
  std::unique_ptr<FrmVisor> frm;
  // The window's progress window, made at its first use and shown again at each load.
  std::unique_ptr<kelt_filing::F_AVANCE> avance;

  clsVisor& visor() { return *self->objVisor; }
  // The progress window with every setting and text as made, no cancel pressed.
  kelt_filing::F_AVANCE& Avance() {
    if (!avance) avance = std::make_unique<kelt_filing::F_AVANCE>();
    avance->Clear();
    return *avance;
  }
  void Click(int i);
  std::string strBuscarArchivo(const std::string& texto);
  void CargarArbol(const std::string& ruta);
  // The load of a chosen file: the window's controls disabled meanwhile, and it cannot close.
  void Cargar(const std::string& ruta);
  void ClearArbol();
  void BorrarFicheroExtraido();
  void BorrarCarpetaTemporal();
  bool booCarpetaTemporal(std::string& error);
  std::string FicheroLeido() const {
    return booFicheroInternet ? strFicheroExtraido : Trim(frm->lblFichero->Caption());
  }
  ~Impl() {
    BorrarFicheroExtraido();
    BorrarCarpetaTemporal();
  }
};

namespace {

FrmVisor::FrmVisor(F_PANTALLA_VISOR::Impl& d) : Form("F_PANTALLA_VISOR"), d_(d) {
  setTag("M_FRM_ARCHIVOS");
  setBorderStyle(rf::vbSizable);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, 8505, 4830);
  Fra = Add<rf::Frame>("Fra");
  Fra->Move(60, 0, 8265, 4335);
  ImageList1 = Add<rf::ImageList>("ImageList1");
  ImageList1->Add(0, "", ":/kelt_viewer/registro.svg");
  Arbol = Add<rf::TreeView>("Arbol", -1, Fra);
  Arbol->Move(120, 210, 6015, 3765);
  Arbol->setImageList(ImageList1);
  lblFichero = Add<rf::Label>("lblFichero", -1, Fra);
  lblFichero->Move(120, 4035, 6015, 210);
  lblFichero->setFont(rf::FontSpec{"Small Fonts", 6.75});
  lblFichero->setCaption("...");
  fraBotones = Add<rf::Frame>("fraBotones", -1, Fra);
  fraBotones->setBorderStyle(0);
  fraBotones->Move(6240, 150, 1935, 3825);
  // From the top: choose (0), show (1), close (3), print (2); each label beside its button.
  const int orden[] = {0, 1, 3, 2};
  const char* etiquetas[] = {"M_LBLBUSCAR", "M_LBLMOSTRAR", "M_LBLSALIR", "M_LBLIMPRIMIR"};
  for (int fila = 0; fila < 4; ++fila) {
    const int i = orden[fila];
    const long top = 60 + fila * 660;
    cmd[i] = Add<rf::CommandButton>("cmd", i, fraBotones);
    cmd[i]->Move(60, top, 525, 525);
    cmd[i]->setPicture(kIconos[i]);
    cmd[i]->Click = [this, i] { d_.Click(i); };
    Lbl[fila] = Add<rf::Label>("Lbl", fila, fraBotones);
    Lbl[fila]->Move(660, top + 60, 1245, 420);
    Lbl[fila]->setWordWrap(true);
    Lbl[fila]->setTag(etiquetas[fila]);
    Lbl[fila]->setBuddy(cmd[i]);  // the button's caption: its access key presses the button
  }
}

void FrmVisor::Form_Load() {
  try {
    d_.visor().objGesMsg().CargarMensajes(*this, Tag());
    winW = Width();
    winH = Height();
    fraW = Fra->Width();
    fraH = Fra->Height();
    arbolW = Arbol->Width();
    arbolH = Arbol->Height();
    lblTop = lblFichero->Top();
    botonesL = fraBotones->Left();
    botonesH = fraBotones->Height();
    const std::string ultimo =
        Trim(kelt_filing::strLeerINI(d_.visor().strFicheroConfiguracion, "Visor", "Fichero", ""));
    if (kestro_external::booExisteFichero(ultimo)) lblFichero->setCaption(ultimo);
  } catch (const std::exception& e) {
    Caja(e.what(), "Form load");
  }
}

void FrmVisor::Form_Activate() {
  if (d_.booActivado) return;
  d_.booActivado = true;
  const std::string fichero = Trim(lblFichero->Caption());
  if (!fichero.empty()) d_.Cargar(fichero);
}

void FrmVisor::Form_Resize() {
  if (winW == 0) return;
  const long dW = Width() - winW, dH = Height() - winH;
  if (fraW + dW <= 0 || fraH + dH <= 0 || arbolW + dW <= 0 || arbolH + dH <= 0) return;  // too small
  Fra->Move(Fra->Left(), Fra->Top(), fraW + dW, fraH + dH);
  Arbol->Move(Arbol->Left(), Arbol->Top(), arbolW + dW, arbolH + dH);
  lblFichero->Move(lblFichero->Left(), lblTop + dH, arbolW + dW, lblFichero->Height());
  fraBotones->Move(botonesL + dW, fraBotones->Top(), fraBotones->Width(), botonesH + dH);
}

void FrmVisor::Form_QueryUnload(int& Cancel, int) {
  // A file is being read: the window stays until the load ends.
  if (d_.booCargando) {
    Cancel = 1;
    return;
  }
  d_.BorrarFicheroExtraido();
  d_.BorrarCarpetaTemporal();
  if (d_.avance && d_.avance->Cargado()) d_.avance->Descargar(false);
  d_.booActivo = false;
}

}  // namespace

// ---------------------------------------------------------------- buttons

void F_PANTALLA_VISOR::Impl::Click(int i) {
  const char* titulo = "Click Boton";
  try {
    FrmVisor& f = *frm;
    switch (i) {
      case 0: {
        const std::string nombre = strBuscarArchivo(f.lblFichero->Caption());
        if (nombre.empty()) return;
        f.lblFichero->setCaption(nombre);
        Cargar(nombre);
        return;
      }
      case 1: {
        rf::Node* nodo = f.Arbol->SelectedItem();
        if (!nodo) {
          Caja(visor().Mensaje("M_ERR_TREE"), f.Caption());
          return;
        }
        std::string linea, registro;
        const std::int64_t posicion = std::atoll(nodo->Tag().c_str());
        if (!booLeerLinea(FicheroLeido(), posicion, linea)) {
          Caja(visor().Mensaje("M_ERR_LECTURA", {FicheroLeido(), relva::sys::ErrorDescription(relva::sys::err::kFileNotFound)}),
               titulo);
          return;
        }
        registro = linea;
        // A line the tree shows as it stands keeps its text when it carries no record.
        if (booFicheroInternet && RegistroXML(linea, registro) == LineaXML::SinCerrar) registro = Trim(linea);
        F_DatoFormat detalle;
        detalle.objVisor = &visor();
        detalle.strNombre = nodo->Text();
        detalle.strRegistro = registro;
        detalle.Show(&f);
        f.Arbol->SetFocus();
        return;
      }
      case 2:
        if (f.Arbol->Nodes.Count() == 0) return;
        booImprimirFichero(visor(), FicheroLeido(), booFicheroInternet,
                           kelt_records::strExtraerNombreFichero(Trim(f.lblFichero->Caption())));
        return;
      case 3:
        f.Unload();
        return;
      default: return;
    }
  } catch (const std::exception& e) {
    booCargando = false;
    Caja(e.what(), titulo);
  }
}

std::string F_PANTALLA_VISOR::Impl::strBuscarArchivo(const std::string& texto) {
  try {
    clsVisor& v = visor();
    rf::CommonDialog dlg;
    std::string carpeta = kelt_records::strExtraerRuta(texto);
    dlg.InitDir = carpeta.empty() ? CarpetaLibreria() : carpeta;
    dlg.Filter = v.Mensaje("M_TIPO_INT") + " (" + v.strMascaraFicInternet + ")|" + v.strMascaraFicInternet + "|" +
                 v.Mensaje("M_TIPO_DIS") + " (" + v.strMascaraFicDisquete + ")|" + v.strMascaraFicDisquete;
    dlg.FilterIndex = 2;
    if (!dlg.ShowOpen()) return {};  // cancelled
    return dlg.FileName;
  } catch (const std::exception& e) {
    Caja(e.what(), "Buscar Archivo");
    return {};
  }
}

// ---------------------------------------------------------------- loading

void F_PANTALLA_VISOR::Impl::BorrarFicheroExtraido() {
  if (!strFicheroExtraido.empty()) ::unlink(strFicheroExtraido.c_str());
  strFicheroExtraido.clear();
}

void F_PANTALLA_VISOR::Impl::BorrarCarpetaTemporal() {
  if (strCarpetaTemporal.empty()) return;
  ::rmdir(strCarpetaTemporal.c_str());  // a folder that is not empty stays
  strCarpetaTemporal.clear();
}

// The window's own folder for the unpacked file, made once, readable by the user alone.
bool F_PANTALLA_VISOR::Impl::booCarpetaTemporal(std::string& error) {
  if (!strCarpetaTemporal.empty() && relva::sys::FolderExists(strCarpetaTemporal)) return true;
  std::string plantilla = relva::sys::TempFolder() + "relva_visor_XXXXXX";
  if (!::mkdtemp(plantilla.data())) {
    error = relva::sys::ErrorDescription(relva::sys::ErrorFromErrno(errno), relva::sys::TempFolder());
    return false;
  }
  strCarpetaTemporal = plantilla;
  return true;
}

void F_PANTALLA_VISOR::Impl::Cargar(const std::string& ruta) {
  booCargando = true;
  kelt_filing::ColeccionEstados estados;
  kelt_filing::GuardarEstadoControles_Form(*frm, estados, true);
  CargarArbol(ruta);
  kelt_filing::RestaurarEstadoControles_Form(*frm, estados);
  booCargando = false;
}

void F_PANTALLA_VISOR::Impl::ClearArbol() {
  try {
    rf::TreeView& arbol = *frm->Arbol;
    if (arbol.Nodes.Count() == 0) return;
    clsVisor& v = visor();
    kelt_filing::F_AVANCE& avance = Avance();
    avance.strTitulo(v.Mensaje("M_VACIADO_PANTALLA"));
    avance.strCancelar(v.Mensaje("M_CANCELAR"));
    avance.lngMinimo = 1;
    avance.lngMaximo = 100;
    avance.lngIncremento = 50;
    avance.booAutoIncremento = true;
    avance.booAutoReverse = true;
    AvanceMostrado cerrar(avance);
    avance.Show();
    avance.strMensaje(v.Mensaje("M_ESPERE"));
    arbol.Nodes.Clear();
    avance.Descargar(true);
    rf::DoEvents();
  } catch (const std::exception& e) {
    Caja(e.what(), "Clear Arbol");
  }
}

void F_PANTALLA_VISOR::Impl::CargarArbol(const std::string& p_ruta) {
  try {
    clsVisor& v = visor();
    BorrarFicheroExtraido();
    booFicheroInternet = false;
    const std::string ruta = Trim(p_ruta);
    ClearArbol();
    if (!kestro_external::booExisteFichero(ruta)) return;
    kelt_filing::GrabarINI(v.strFicheroConfiguracion, "Visor", "Fichero", ruta);
    std::string fichero = ruta;
    if (UCase(Trim(strExtraerExtension(ruta))) == UCase(Trim(strExtraerExtension(v.strMascaraFicInternet)))) {
      std::string error, extraido;
      const std::string nombre = kelt_records::strExtraerNombreFichero(ruta);
      if (!booCarpetaTemporal(error)) {
        Caja(v.Mensaje("M_ERR_CARPETA", {error}), "Cargar Arbol");
        return;
      }
      // The archive's password is a setting: it goes to the unpacking and nowhere else.
      if (!relva::zip::ExtractFirst(ruta, strCarpetaTemporal, v.ClaveArchivo(), kMaximoDescomprimido, extraido,
                                    error)) {
        Caja(v.Mensaje("M_ERR_DESCOMPRIMIR", {nombre, error}), "Cargar Arbol");
        return;
      }
      strFicheroExtraido = extraido;
      booFicheroInternet = true;
      fichero = extraido;
    }
    std::int64_t longitud = 0;
    relva::sys::FileLen(fichero, longitud);
    kelt_filing::F_AVANCE& avance = Avance();
    avance.strTitulo(v.Mensaje("M_CONFIGURACION"));
    avance.strCancelar(v.Mensaje("M_CANCELAR"));
    avance.lngMinimo = 1;
    avance.lngMaximo = static_cast<long>(std::max<std::int64_t>(longitud, 2));
    avance.booHabilitarCancelar = true;
    AvanceMostrado cerrar(avance);
    avance.Show();
    ArbolVentana arbol(*frm->Arbol);
    AvanceVentana progreso(avance);
    CargarRegistros(v, fichero, booFicheroInternet, arbol, &progreso);
    avance.Descargar(false);
  } catch (const std::exception& e) {
    Caja(e.what(), "Cargar Arbol");
  }
}

// ---------------------------------------------------------------- the public face

F_PANTALLA_VISOR::F_PANTALLA_VISOR() : d_(std::make_unique<Impl>()) { d_->self = this; }
F_PANTALLA_VISOR::~F_PANTALLA_VISOR() = default;

bool F_PANTALLA_VISOR::booActivo() const { return d_->booActivo; }

void F_PANTALLA_VISOR::Show() {
  if (!objVisor) return;
  if (!d_->frm) d_->frm = std::make_unique<FrmVisor>(*d_);
  d_->frm->Show(rf::vbModeless);
}

void F_PANTALLA_VISOR::EsperarCierre() {
  d_->booActivo.WaitUntil([this] { return !d_->booActivo; });
}

std::int32_t F_PANTALLA_VISOR::lngLongitudCampo(const std::string& p_strTipo, std::int32_t p_lngLongitud) const {
  return kelt_viewer::lngLongitudCampo(p_strTipo, p_lngLongitud);
}

void F_PANTALLA_VISOR::CargarArbol(const std::string& p_strFichero) {
  if (!d_->frm) return;
  d_->frm->lblFichero->setCaption(p_strFichero);
  d_->Cargar(p_strFichero);
}

relva::forms::Form* F_PANTALLA_VISOR::Formulario() const { return d_->frm.get(); }
std::string F_PANTALLA_VISOR::strFicheroExtraido() const { return d_->strFicheroExtraido; }
std::string F_PANTALLA_VISOR::strCarpetaTemporal() const { return d_->strCarpetaTemporal; }
bool F_PANTALLA_VISOR::booFicheroInternet() const { return d_->booFicheroInternet; }

}  // namespace kelt_viewer
