/*
 * Asks whether to go to the Kolmenet web page and, on a yes, hands its address to OpenDocument.
 * booConectarKolmenet takes the texts and the language, reads the settings file and returns false
 * without a window when Mostrar is not S. Otherwise Impl::Cargar builds a new window whose two
 * buttons lead to Impl::Responder, and the answer travels back through booSiPulsado. booActivo is
 * shared by the call and the window: it is raised before the window is built and lowered when the
 * window unloads.
 */
#include "kelt_filing/f_kolmenet.h"

#include <QUrl>
#include <functional>

#include "kelt_filing/xgl_fini.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva/system/folders.h"
#include "relva/system/process.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

namespace rf = relva::forms;
using relva::sys::Trim;
using relva::sys::UCase;

// Defaults for the WWWCas and WWWEus settings. Whichever address is in use still has to pass
// EsPaginaWeb before it is opened.
const char* const kKolmenetPaginaCas = "https://www.kolmenet.eus/cas/acceso";
const char* const kKolmenetPaginaEus = "https://www.kolmenet.eus/eus/sarbidea";

namespace {

// Its value is not used. Its address is handed to ModuleFolder to build the default path of
// KOLMENET.INI.
const int kAncla = 0;

const char* const kPreguntaDefecto =
    "¿Desea Acceder a la página de Kolmenet para realizar la transmisión de la declaración?";
const char* const kCheckDefecto = "No volver a preguntar.";
const char* const kAvisoDefecto = "Para transmitir por Internet, debe estar dado de alta en el sistema Kolmenet";

// A setting as the prompt reads it: at most 255 characters, trimmed.
std::string Leer(const std::string& fichero, const char* seccion, const char* clave, const std::string& defecto) {
  // The cut comes before the trim, so leading spaces count towards the 255: 10 spaces followed by
  // 250 characters come back as 245.
  return Trim(relva::sys::Left(strLeerINI(fichero, seccion, clave, defecto), 255));
}

// Only a web address is opened: the desktop's opener would start a program or open a local file
// as readily, and the address comes from a settings file.
bool EsPaginaWeb(const std::string& direccion) {
  // An address written without its scheme is parsed as a relative path and has no host, so it is
  // refused here, as is a file address that names no server. An ftp address gets past this test
  // and falls at the scheme comparison below.
  QUrl url(QString::fromStdString(direccion), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  QString esquema = url.scheme().toLower();
  return esquema == "http" || esquema == "https";
}

class FrmKolmenet : public rf::Form {
 public:
  FrmKolmenet() : Form("F_KOLMENET") {
    setCaption("Kolmenet");
    setBorderStyle(rf::vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    setStartUpPosition(rf::vbStartUpScreen);
    setAlwaysOnTop(true);
    Move(0, 0, 6900 + 90, 2685 + 405);
    Img = Add<rf::PictureBox>("Img", -1, nullptr, true);
    Img->Move(240, 540, 480, 480);
    Img->setStretch(true);
    Img->setPicture(":/kelt_filing/kolmenet.svg");
    lblPregunta = Add<rf::Label>("lblPregunta");
    lblPregunta->Move(810, 510, 5625, 495);
    lblPregunta->setAlignment(rf::vbCenter);
    lblPregunta->setBackStyle(0);
    lblPregunta->setWordWrap(true);
    lblPregunta->setFont(rf::FontSpec{"MS Sans Serif", 8.25, true});
    lblAviso = Add<rf::Label>("lblAviso");
    lblAviso->Move(810, 1260, 5625, 225);
    lblAviso->setAlignment(rf::vbCenter);
    lblAviso->setBackStyle(0);
    for (int i = 0; i < 2; ++i) {
      cmd[i] = Add<rf::CommandButton>("cmd", i);
      cmd[i]->Move(i == 0 ? 2220 : 3870, 1650, 1125, 465);
    }
    // Enter answers yes and Esc answers no, since the cancel button runs the same Click as a press
    // on it.
    cmd[0]->setDefault(true);
    cmd[1]->setCancel(true);
    chk = Add<rf::CheckBox>("chk");
    chk->Move(180, 2250, 195, 225);
    lblCheck = Add<rf::Label>("lblCheck");
    lblCheck->Move(450, 2280, 3045, 195);
    lblCheck->setBackStyle(0);
    // The caption is a label apart from the 195-twip box, so a click on the text has to flip the
    // box by hand.
    lblCheck->Click = [this] { chk->setValue(chk->Value() == rf::vbUnchecked ? rf::vbChecked : rf::vbUnchecked); };
  }

  void Form_Unload(int&) override {
    if (alDescargar) alDescargar();
  }

  std::function<void()> alDescargar;
  rf::PictureBox* Img;
  rf::Label* lblPregunta;
  rf::Label* lblAviso;
  rf::CommandButton* cmd[2] = {};
  rf::CheckBox* chk;
  rf::Label* lblCheck;
};

}  // namespace

struct F_KOLMENET::Impl {
  F_KOLMENET& self;
  std::unique_ptr<FrmKolmenet> frm;
  // The texts start as the defaults and live as long as the object, not just for one call.
  std::string fichero, idioma = "C", pregunta = kPreguntaDefecto, check = kCheckDefecto, aviso = kAvisoDefecto;
  std::string paginaCas = kKolmenetPaginaCas, paginaEus = kKolmenetPaginaEus;
  bool conCheck = true;

  explicit Impl(F_KOLMENET& o)
      : self(o), fichero(relva::sys::ModuleFolder(&kAncla) + "KOLMENET.INI") {}

  bool Eus() const { return idioma == "E"; }

  // Needs the settings and texts already in place, because the captions are copied here once. Each
  // call replaces the window of the previous one.
  void Cargar() {
    frm = std::make_unique<FrmKolmenet>();
    FrmKolmenet& f = *frm;
    // Runs however the window closes, so booConectarKolmenet can tell from booActivo whether the
    // window is still loaded.
    f.alDescargar = [this] { self.booActivo = false; };
    f.lblPregunta->setCaption(pregunta);
    f.lblCheck->setCaption(check);
    f.cmd[0]->setCaption(Eus() ? "&Bai" : "&Sí");
    f.cmd[1]->setCaption(Eus() ? "&Ez" : "&No");
    f.chk->setVisible(conCheck);
    f.lblCheck->setVisible(conCheck);
    f.lblAviso->setCaption(aviso);
    f.cmd[0]->Click = [this] { Responder(true); };
    f.cmd[1]->Click = [this] { Responder(false); };
  }

  void Responder(bool si) {
    FrmKolmenet& f = *frm;
    if (si) {
      // The window is always on top, so it is hidden before the page or the error message appears;
      // otherwise it could cover them.
      f.Hide();
      std::string pagina = Eus() ? paginaEus : paginaCas;
      std::string motivo;
      if (!EsPaginaWeb(pagina)) {
        motivo = Eus() ? "Kolmeneteko orriaren helbidea ez da baliozkoa (http edo https helbideak bakarrik irekitzen dira):\n"
                       : "La dirección de la página de Kolmenet no es válida (sólo se abren direcciones http o https):\n";
      } else if (relva::sys::OpenDocument(pagina) != relva::sys::OpenOutcome::Opened) {
        motivo = Eus() ? "Ezin izan da Kolmeneteko orria ireki:\n" : "No se pudo abrir la página de Kolmenet:\n";
      }
      // An empty motivo means that the address was accepted and OpenDocument reported it opened;
      // this is the one path that sets booSiPulsado.
      if (motivo.empty()) {
        relva::sys::Sleep(100);
        self.booSiPulsado = true;
      } else {
        // A page that did not open is no yes: the user is told, and the answer counts as no.
        rf::MsgBox(motivo + pagina, rf::vbInformation, "Abrir con programa asociado");
      }
    }
    // Written after a yes and after a no: a ticked box stores N, and the next call then returns
    // false without asking. Closing by the window's own box does not come through here and leaves
    // the setting as it was.
    GrabarINI(fichero, "Kolmenet", "Mostrar", f.chk->Value() != rf::vbUnchecked ? "N" : "S");
    f.Unload();
  }
};

F_KOLMENET::F_KOLMENET() : d_(std::make_unique<Impl>(*this)) {}
F_KOLMENET::~F_KOLMENET() = default;

bool F_KOLMENET::booConectarKolmenet(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                                     const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                                     const std::string& p_strFicheroConfiguracion) {
  Impl& d = *d_;
  // An empty argument keeps the current value, so a file or text given in one call stays for later
  // calls on the same object. The language is different: it is set anew each time, and whatever is
  // not E counts as C.
  if (!p_strFicheroConfiguracion.empty()) d.fichero = p_strFicheroConfiguracion;
  d.idioma = UCase(Trim(p_strIdioma)) == "E" ? "E" : "C";
  if (!p_strMensajePregunta.empty()) d.pregunta = p_strMensajePregunta;
  if (!p_strMensajeCheck.empty()) d.check = p_strMensajeCheck;
  if (!p_strMensajeAviso.empty()) d.aviso = p_strMensajeAviso;
  d.conCheck = UCase(Leer(d.fichero, "Kolmenet", "MostrarCheck", "S")) == "S";
  bool mostrar = UCase(Leer(d.fichero, "KolmeNet", "Mostrar", "S")) == "S";
  d.paginaCas = Leer(d.fichero, "KolmeNet", "WWWCas", kKolmenetPaginaCas);
  d.paginaEus = Leer(d.fichero, "KolmeNet", "WWWEus", kKolmenetPaginaEus);
  // Cleared before the early return, so a yes from an earlier call is not reported again.
  booSiPulsado = false;
  if (!mostrar) return false;
  booActivo = true;
  d.Cargar();
  // Shown modally: the caller waits until it closes either way, and a modal window waits on
  // window events without polling (and is answered by the test scripts like any dialog).
  d.frm->Show(rf::vbModal);
  // booActivo still set means that Show came back with the window loaded, so it is unloaded here.
  if (booActivo) d.frm->Unload();
  return booSiPulsado;
}

// Null until the first call that shows the window; afterwards the last window built, even once it
// has closed.
relva::forms::Form* F_KOLMENET::Formulario() const { return d_->frm.get(); }

}  // namespace kelt_filing
