#include "kelt_import/f_importar.h"

#include <algorithm>

#include "comun.h"
#include "kelt_filing/f_avance.h"
#include "kelt_filing/xgl_bas.h"
#include "kelt_import/f_mostrar.h"
#include "kelt_records/xgl_rutas.h"
#include "kestro_external/xgl_fic.h"
#include "lectura.h"
#include "relva/forms/app.h"
#include "relva/forms/files.h"
#include "relva/system/files.h"
#include "relva/system/folders.h"
#include "relva/system/vbstring.h"

namespace kelt_import {

namespace rf = relva::forms;
namespace sys = relva::sys;
using detail::Caja;
using detail::Callado;
using detail::Paso;

namespace {

constexpr long kBlanco = 0xFFFFFF;

void Ancla() {}

// The picture of the header band, beside the library or the program.
std::string RutaEscudo() {
  for (const std::string& carpeta : {sys::ModuleFolder(reinterpret_cast<const void*>(&Ancla)), sys::ProgramFolder()}) {
    std::string ruta = kestro_external::strComponerRuta(carpeta, "escudo.svg");
    if (sys::FileExists(ruta)) return ruta;
  }
  return {};
}

rf::FontSpec Negrita(double puntos = 8.25) { return rf::FontSpec{"MS Sans Serif", puntos, true}; }

}  // namespace

F_IMPORTAR::F_IMPORTAR() : Form("F_IMPORTAR") {
  Construir();
  lngAltoGrid = Find("GrdEntidad", 0)->Height();
  lngAltoRectangulo = Find("shaRectangulo", 0)->Height();
}

void F_IMPORTAR::Construir() {
  setCaption("Importación de Datos");
  setBorderStyle(rf::vbFixedSingle);
  setMaxButton(false);
  setStartUpPosition(rf::vbStartUpScreen);
  Move(0, 0, 10335, 7305);

  // The header band: what the current step does.
  fraFondoFijo = Add<rf::Frame>("fraFondoFijo");
  fraFondoFijo->setBorderStyle(0);
  fraFondoFijo->Move(0, 0, 10335, 855);
  fraFondoFijo->setBackColor(kBlanco);
  lblMensajePasoTitulo = Add<rf::Label>("lblMensajePasoTitulo", -1, fraFondoFijo);
  lblMensajePasoTitulo->Move(240, 120, 9200, 255);
  lblMensajePasoTitulo->setFont(Negrita());
  lblMensajePasoTitulo->setBackColor(kBlanco);
  lblMensajePasoTitulo->setCaption("Título de lo que se realiza en cada paso");
  lblMensajePasoExplicacion = Add<rf::Label>("lblMensajePasoExplicacion", -1, fraFondoFijo);
  lblMensajePasoExplicacion->Move(480, 390, 9000, 435);
  lblMensajePasoExplicacion->setWordWrap(true);
  lblMensajePasoExplicacion->setBackColor(kBlanco);
  lblMensajePasoExplicacion->setCaption("Explicación de lo que se realiza en cada paso.");
  imgQRM = Add<rf::PictureBox>("imgQRM", -1, fraFondoFijo, true);
  imgQRM->Move(9720, 180, 480, 480);
  imgQRM->setStretch(true);
  if (std::string escudo = RutaEscudo(); !escudo.empty()) imgQRM->setPicture(escudo);

  fraCentral = Add<rf::Frame>("fraCentral");
  fraCentral->setBorderStyle(0);
  fraCentral->Move(30, 870, 10275, 5655);
  for (int i = 0; i < 4; ++i) {
    Fra[i] = Add<rf::Frame>("Fra", i, fraCentral);
    Fra[i]->setBorderStyle(0);
    Fra[i]->Move(0, 0, 10275, 5655);
  }

  // Step 0: the file, its format and its character set.
  lbl[0] = Add<rf::Label>("lbl", 0, Fra[0]);
  lbl[0]->Move(240, 600, 8400, 255);
  lbl[0]->setFont(Negrita());
  lbl[0]->setCaption("Fichero que contiene los datos a importar _");
  lbl[0]->setTag("M_FICH");
  txt[0] = Add<rf::TextBox>("txt", 0, Fra[0]);
  txt[0]->Move(240, 900, 8400, 315);
  txt[0]->GotFocus = [this] {
    Callado([&] {
      txt[0]->setSelStart(0);
      txt[0]->setSelLength(static_cast<int>(sys::Len(txt[0]->Text())));
    });
  };
  cmdBuscar = Add<rf::CommandButton>("cmdBuscar", -1, Fra[0]);
  cmdBuscar->Move(8760, 885, 1215, 345);
  cmdBuscar->setCaption("&Buscar _");
  cmdBuscar->setTag("M_BUSCAR");
  cmdBuscar->Click = [this] { cmdBuscar_Click(); };
  lbl[1] = Add<rf::Label>("lbl", 1, Fra[0]);
  lbl[1]->Move(240, 1620, 3600, 255);
  lbl[1]->setFont(Negrita());
  lbl[1]->setCaption("Formato del fichero _");
  lbl[1]->setTag("M_FTO");
  cboFormato = Add<rf::ComboBox>("cboFormato", -1, Fra[0], 2);
  cboFormato->Move(3960, 1560, 6015, 315);
  lbl[2] = Add<rf::Label>("lbl", 2, Fra[0]);
  lbl[2]->Move(240, 2220, 3600, 255);
  lbl[2]->setFont(Negrita());
  lbl[2]->setCaption("Juego de Caracteres _");
  lbl[2]->setTag("M_JUEGO");
  cboJuego = Add<rf::ComboBox>("cboJuego", -1, Fra[0], 2);
  cboJuego->Move(3960, 2160, 2415, 315);
  cboJuego->Click = [this] { cboJuego_Click(); };

  // Step 1: the file read, and the counter panel (its rows beyond the first are made at run time).
  lbl[4] = Add<rf::Label>("lbl", 4, Fra[1]);
  lbl[4]->Move(210, 60, 1455, 255);
  lbl[4]->setFont(Negrita());
  lbl[4]->setCaption("Fichero de datos");
  lbl[4]->setTag("M_FICHERO_DATOS");
  lblFichero = Add<rf::Label>("lblFichero", -1, Fra[1]);
  lblFichero->Move(1740, 60, 5355, 255);
  lblFichero->setCaption("Fichero");
  lblTama = Add<rf::Label>("lblTama", -1, Fra[1]);
  lblTama->Move(7170, 60, 1815, 255);
  lblTama->setAlignment(rf::vbRightJustify);
  lblTama->setCaption("0 bytes.");
  lblProgreso = Add<rf::Label>("lblProgreso", -1, Fra[1]);
  lblProgreso->Move(9060, 60, 1005, 255);
  lblProgreso->setAlignment(rf::vbRightJustify);
  lblProgreso->setFont(Negrita());
  lblProgreso->setCaption("0%");
  lblProgreso->setVisible(false);
  shaRecCabecera = Add<rf::Shape>("shaRecCabecera", -1, Fra[1]);
  shaRecCabecera->Move(90, 375, 10125, 285);
  shaRecCabecera->setVisible(false);
  const struct {
    int indice;
    long left;
    const char* caption;
    const char* tag;
  } cabeceras[] = {{3, 2940, "Procesados _", "M_PROCESADOS"},
                   {5, 4620, "Correctos _", "M_CORRECTOS"},
                   {6, 6270, "Erróneos _", "M_ERRONEOS"},
                   {7, 7920, "Rechazados _", "M_RECHAZADOS"}};
  for (const auto& c : cabeceras) {
    rf::Label* l = Add<rf::Label>("lbl", c.indice, Fra[1]);
    l->Move(c.left, 420, 1605, 255);
    l->setAlignment(rf::vbCenter);
    l->setFont(rf::FontSpec{"MS Sans Serif", 8.25, false, false, true});
    l->setForeColor(rf::RGB(0, 0, 192));
    l->setCaption(c.caption);
    l->setTag(c.tag);
    lbl[c.indice] = l;
  }
  rf::Label* entidad = Add<rf::Label>("lblEntidad", 0, Fra[1]);
  entidad->Move(210, 630, 2655, 255);
  entidad->setFont(Negrita());
  entidad->setForeColor(rf::RGB(192, 0, 0));
  entidad->setCaption("Entidad");
  const struct {
    const char* nombre;
    long left;
  } contadores[] = {{"lblProcesados", 2940}, {"lblCorrectos", 4620}, {"lblErroneos", 6270}, {"lblRechazados", 7920}};
  for (const auto& c : contadores) {
    rf::Label* l = Add<rf::Label>(c.nombre, 0, Fra[1]);
    l->Move(c.left, 660, 1605, 255);
    l->setAlignment(rf::vbCenter);
    l->setFont(Negrita());
    l->setCaption("0");
  }
  rf::Shape* rectangulo = Add<rf::Shape>("shaRectangulo", 0, Fra[1]);
  rectangulo->Move(90, 630, 10125, 1455);
  rectangulo->setVisible(false);
  rf::FlexGrid* grid = Add<rf::FlexGrid>("GrdEntidad", 0, Fra[1]);
  grid->Move(180, 840, 9945, 1215);
  grid->setFixedCols(0);
  grid->setCols(100);
  grid->setRows(2);
  grid->setFixedRows(1);
  // The "Otros" row: records that belong to no entity.
  rf::Shape* otros = Add<rf::Shape>("shaRectangulo", kFilaOtros, Fra[1]);
  otros->Move(90, 2100, 10125, 315);
  otros->setVisible(false);
  rf::Label* lblOtros = Add<rf::Label>("lblEntidad", kFilaOtros, Fra[1]);
  lblOtros->Move(210, 2160, 2655, 255);
  lblOtros->setFont(Negrita());
  lblOtros->setForeColor(rf::RGB(192, 0, 0));
  lblOtros->setCaption("Otros");
  lblOtros->setTag("M_OTROS");
  rf::Label* rechazadosOtros = Add<rf::Label>("lblRechazados", kFilaOtros, Fra[1]);
  rechazadosOtros->Move(7920, 2130, 1605, 255);
  rechazadosOtros->setAlignment(rf::vbCenter);
  rechazadosOtros->setFont(Negrita());
  rechazadosOtros->setCaption("0");

  // Step 2: what to do with the records that already exist.
  const char* frases[] = {
      "Alguno de los retenedores del fichero ya existe en el programa _",
      "¿Que desea hacer en el caso de que alguno de estos retenedores tenga perceptores asociados en el programa? _",
      "Deseo agregar los perceptores del fichero a los que tengo en el programa. _",
      "Deseo sustituir los perceptores que tengo en el prorgama por los que tengo en el fichero. _"};
  const long topFrase[] = {480, 1140, 1980, 2700};
  for (int i = 0; i < 4; ++i) {
    lblFrase[i] = Add<rf::Label>("lblFrase", i, Fra[2]);
    long left = i < 2 ? 480 : 1080;
    lblFrase[i]->Move(left, topFrase[i], 9600 - left, i == 0 ? 375 : 495);
    lblFrase[i]->setWordWrap(true);
    if (i == 0) lblFrase[i]->setFont(rf::FontSpec{"MS Sans Serif", 9.75, true});
    lblFrase[i]->setCaption(frases[i]);
    lblFrase[i]->Click = [this, i] { lblFrase_Click(i); };
  }
  for (int i = 0; i < 2; ++i) {
    opt[i] = Add<rf::OptionButton>("opt", i, Fra[2]);
    opt[i]->Move(720, topFrase[i + 2], 255, 255);
  }
  lblNotaPaso2 = Add<rf::Label>("lblNotaPaso2", -1, Fra[2]);
  lblNotaPaso2->Move(480, 3600, 9600, 1455);
  lblNotaPaso2->setWordWrap(true);
  lblNotaPaso2->setFont(rf::FontSpec{"MS Sans Serif", 12, true});
  lblNotaPaso2->setForeColor(rf::RGB(0, 0, 192));
  lblNotaPaso2->setCaption("Nota: Los registros ....");
  lblNotaPaso2->setVisible(false);

  // Step 3: the import run.
  lbl[9] = Add<rf::Label>("lbl", 9, Fra[3]);
  lbl[9]->Move(240, 240, 9800, 255);
  lbl[9]->setFont(Negrita());
  lbl[9]->setCaption("Importando Datos _");
  lstErrores = Add<rf::ListBox>("lstErrores", -1, Fra[3]);
  lstErrores->Move(240, 600, 9800, 4860);

  // The buttons along the bottom.
  const struct {
    long left, width;
    const char* caption;
    const char* tag;
  } botones[] = {{5430, 1455, "< &Anterior _", "M_ANTERIOR"},
                 {6960, 1455, "Si&guiente > _", "M_SIGUIENTE"},
                 {8730, 1455, "&Salir _", "M_SALIR"},
                 {120, 2055, "&Registros Rechazados", "M_LST_RECHAZADOS"},
                 {2250, 2055, "&Lista de Errores", "M_LST_ERRORES"}};
  for (int i = 0; i < 5; ++i) {
    cmd[i] = Add<rf::CommandButton>("cmd", i, nullptr);
    cmd[i]->Move(botones[i].left, 6570, botones[i].width, 345);
    cmd[i]->setCaption(botones[i].caption);
    cmd[i]->setTag(botones[i].tag);
    cmd[i]->Click = [this, i] { cmd_Click(i); };
  }
  cmd[3]->setFont(rf::FontSpec{"Small Fonts", 6.75});
}

F_IMPORTAR::~F_IMPORTAR() {
  // The release: the accepted records go under a small progress window.
  Callado([&] {
    auto texto = [this](const char* codigo) {
      return objGesImportacion && objGesImportacion->objGestorMensajes.colMensajes().Exists(codigo) ? strMsg(codigo)
                                                                                                    : std::string();
    };
    kelt_filing::F_AVANCE avance;
    avance.booAutoIncremento = true;
    avance.booAutoReverse = true;
    avance.strTitulo(texto("M_DESCARGA"));
    avance.strCancelar(texto("M_CANCELAR"));
    avance.Show();
    objGesImportacion = nullptr;
    colDatosImp.Clear();
    avance.Descargar(true);
    rf::DoEvents();
  });
}

std::string F_IMPORTAR::strMsg(const std::string& p_strCodigo) {
  std::string texto;
  Callado([&] {
    if (objGesImportacion) texto = objGesImportacion->objGestorMensajes.strMensaje(p_strCodigo);
  });
  return texto;
}

// ---------------------------------------------------------------- loading and closing

void F_IMPORTAR::Form_Load() {
  const char* titulo = "Form Load";
  Paso(titulo, [&] {
    lngAltoGrid = Find("GrdEntidad", 0)->Height();
    lngAltoRectangulo = Find("shaRectangulo", 0)->Height();
  });
  Paso(titulo, [&] {
    strFicheroLog = kestro_external::strComponerRuta(objGesImportacion->strCarpetaLog(), "Importacion.Log");
  });
  Paso(titulo, [&] { objGesImportacion->objGestorMensajes.CargarMensajes(*this, "M_CAPTION"); });
  // Step 2's texts come from the entities that ask its question; the last of them gives them.
  Paso(titulo, [&] {
    for (const clsEntidad& e : objGesImportacion->colEntidades) {
      if (!e.booComprobarExistencia()) continue;
      for (int i = 0; i < 4; ++i)
        if (const std::string* f = e.colFrases.Item(i + 1)) lblFrase[i]->setCaption(*f);
    }
  });
  Paso(titulo, [&] {
    const std::string& nota = objGesImportacion->strNotaPaso2;
    lblNotaPaso2->setVisible(!nota.empty());
    if (!nota.empty()) lblNotaPaso2->setCaption(nota);
  });
  Paso(titulo, [&] { MostrarPaso(); });
  Paso(titulo, [&] {
    booCargando = true;
    CargarCombos();
    txt[0]->setText(objGesImportacion->strParametroIni("Fichero"));
    booCargando = false;
  });
  Paso(titulo, [&] {
    if (cboFormato->ListIndex() < 0 && cboFormato->ListCount() > 0) cboFormato->setListIndex(0);
  });
  booPrimeraActivacion = true;
}

void F_IMPORTAR::Form_Activate() {
  if (!booPrimeraActivacion) return;
  booPrimeraActivacion = false;
  Callado([&] { setTop(Top() - 110); });
}

void F_IMPORTAR::Form_Unload(int& Cancel) {
  // Never while a step's work runs; in the middle of an import, only when the user confirms.
  if (booOcupado) {
    Cancel = 1;
    return;
  }
  if (intPaso == 1 || intPaso == 2) {
    int r = rf::vbNo;
    Callado([&] { r = rf::MsgBox(strMsg("M_CONFIRMAR"), rf::vbYesNo | rf::vbQuestion, Caption()); });
    if (r != rf::vbYes) {
      Cancel = 1;
      return;
    }
  }
  booActivo = false;
}

// ---------------------------------------------------------------- lists and choices

void F_IMPORTAR::CargarCombos() {
  Callado([&] {
    cboJuego->Clear();
    cboJuego->AddItem("ANSI");
    cboJuego->AddItem("ASCII");
    cboJuego->setListIndex(0);
    if (auto indice = sys::CLng(sys::Trim(objGesImportacion->strParametroIni("Juego Caracteres"))))
      if (*indice >= 0 && *indice < cboJuego->ListCount()) cboJuego->setListIndex(static_cast<int>(*indice));
  });
  Callado([&] {
    cboFormato->Clear();
    for (const auto& f : objGesImportacion->colFormatosImportacion) cboFormato->AddItem(f->strDescripcion);
    if (auto indice = sys::CLng(sys::Trim(objGesImportacion->strParametroIni("Formato Importacion"))))
      if (*indice >= 0 && *indice < cboFormato->ListCount()) cboFormato->setListIndex(static_cast<int>(*indice));
  });
}

void F_IMPORTAR::cboJuego_Click() {
  if (booCargando) return;
  Callado([&] { objGesImportacion->strParametroIni("Juego Caracteres", std::to_string(cboJuego->ListIndex())); });
}

void F_IMPORTAR::cmdBuscar_Click() {
  Callado([&] {
    rf::CommonDialog dlg;
    dlg.Filter = strMsg("M_TODOS") + "|*.*|" + strMsg("M_TEXTO") + "|*.txt";
    dlg.FilterIndex = 1;
    dlg.InitDir = kelt_records::strExtraerRuta(txt[0]->Text());
    if (!dlg.ShowOpen() || dlg.FileName.empty()) return;
    txt[0]->setText(dlg.FileName);
    objGesImportacion->strParametroIni("Fichero", dlg.FileName);
  });
}

void F_IMPORTAR::lblFrase_Click(int p_intIndice) {
  Callado([&] {
    if (p_intIndice == 2) opt[0]->setValue(true);
    if (p_intIndice == 3) opt[1]->setValue(true);
  });
}

bool F_IMPORTAR::booFormatoElegido(std::shared_ptr<clsFtoImportacion>& p_Formato) const {
  p_Formato.reset();
  if (!objGesImportacion) return false;
  int i = cboFormato->ListIndex();
  if (i < 0) return false;
  const std::shared_ptr<clsFtoImportacion>* f = objGesImportacion->colFormatosImportacion.Item(i + 1);
  if (!f || !*f) return false;
  p_Formato = *f;
  return true;
}

std::string F_IMPORTAR::strJuegoElegido() const { return sys::UCase(sys::Trim(cboJuego->Text())); }

std::string F_IMPORTAR::strRazonJuego(const detail::ProblemaJuego& p) {
  std::string texto = strMsg("M_ERROR_JUEGO_CARACTERES") + "\r\n";
  switch (p.tipo) {
    case detail::ProblemaJuego::Tipo::Utf8:
      return texto + strMsg("M_JUEGO_UTF8");
    case detail::ProblemaJuego::Tipo::Utf16:
      return texto + strMsg("M_JUEGO_UTF16");
    case detail::ProblemaJuego::Tipo::Utf32:
      return texto + strMsg("M_JUEGO_UTF32");
    case detail::ProblemaJuego::Tipo::Nulo:
      return texto + strMsg("M_JUEGO_NULO");
    default:
      return texto + p.detalle;
  }
}

// ---------------------------------------------------------------- steps

void F_IMPORTAR::MostrarPaso() {
  const int n = intPaso;
  Callado([&] {
    lblMensajePasoTitulo->setCaption(strMsg("M_MSG_PASO_" + std::to_string(n) + "_TITULO"));
    lblMensajePasoExplicacion->setCaption(strMsg("M_MSG_PASO_" + std::to_string(n) + "_EXPLICACION"));
  });
  Callado([&] {
    for (int i = 0; i < 4; ++i) {
      Fra[i]->setVisible(i == n);
      Fra[i]->setBackColor(fraCentral->BackColor());
    }
  });
  Callado([&] {
    cmd[0]->setEnabled(n == 2);
    cmd[1]->setEnabled(n < 3);
    cmd[4]->setVisible(n == 1);
  });
  Callado([&] {
    lblFichero->setCaption(txt[0]->Text());
    lblTama->setCaption("");
    std::int64_t largo = 0;
    if (sys::FileLen(sys::Trim(txt[0]->Text()), largo))
      lblTama->setCaption(sys::FormatInteger(largo, "###,###,###,##0") + " " + strMsg("M_BYTES"));
  });
  Callado([&] {
    for (int i = 0; i < 4; ++i) lblFrase[i]->setEnabled(booExistentes);
    for (int i = 0; i < 2; ++i) opt[i]->setEnabled(booExistentes);
    if (booExistentes) {
      const bool agregar = objGesImportacion && objGesImportacion->BooHabilitarOpt;
      opt[0]->setEnabled(agregar);
      lblFrase[2]->setEnabled(agregar);
    }
  });
  Callado([&] { cmd[1]->setCaption(n == 2 ? strMsg("M_IMPORTAR") : strMsg(cmd[1]->Tag())); });
  Callado([&] {
    if (n == 0) {
      cmd[3]->setVisible(false);
      // A dot leader after the two captions; the labels clip what does not fit.
      for (int i : {1, 2}) {
        std::string puntos;
        for (int k = 0; k < 100; ++k) puntos += " .";
        lbl[i]->setCaption(lbl[i]->Caption() + puntos);
      }
    } else if (n == 1) {
      cmd[3]->setCaption(strMsg("M_REGISTROS_RECHAZADOS"));
      cmd[3]->setVisible(true);
    } else {
      cmd[3]->setVisible(false);
    }
  });
  rf::DoEvents();
}

bool F_IMPORTAR::booValidarPaso() {
  bool ok = false;
  bool hecho = Paso("Validar", [&] {
    auto fallo = [&](const char* codigo, rf::Control* foco) {
      Caja(strMsg(codigo), Caption());
      if (foco) foco->SetFocus();
      ok = false;
    };
    ok = true;
    if (intPaso == 0) {
      const std::string fichero = sys::Trim(txt[0]->Text());
      if (fichero.empty()) return fallo("M_ERROR_FALTA_FICHERO", txt[0]);
      if (!kestro_external::booExisteFichero(fichero)) return fallo("M_ERROR_FICHERO_NO_ENCONTRADO", txt[0]);
      // A file that exists is remembered even when a later check fails.
      objGesImportacion->strParametroIni("Fichero", txt[0]->Text());
      if (cboFormato->ListIndex() < 0) return fallo("M_SELECCIONAR_FORMATO", cboFormato);
      // A file the wizard would read as wrong letters is refused here, with the reason.
      detail::ProblemaJuego p = detail::ComprobarJuego(fichero);
      if (p) {
        const std::string texto = strRazonJuego(p);
        Caja(texto, Caption());
        cboJuego->SetFocus();
        ok = false;
      }
    } else if (intPaso == 2) {
      for (rf::OptionButton* o : opt)
        if (!o->Enabled() || o->Value()) return;
      return fallo("M_ERROR_SELECCION", nullptr);
    }
  });
  return hecho && ok;
}

void F_IMPORTAR::cmd_Click(int p_intIndice) {
  const char* titulo = "cmd Click";
  bool seguir = true;
  bool conSiguiente = false;
  Paso(titulo, [&] {
    switch (p_intIndice) {
      case 0:
        --intPaso;
        break;
      case 1:
        if (!booValidarPaso()) {
          seguir = false;
          return;
        }
        ++intPaso;
        conSiguiente = true;
        break;
      case 2:
        Unload();
        seguir = false;
        return;
      case 3:
        if (intPaso > 0) MostrarRechazados();
        seguir = false;
        return;
      case 4:
        objGesImportacion->objArbolErrores.MostrarVentana(&objGesImportacion->objGestorMensajes, true);
        seguir = false;
        return;
      default:
        seguir = false;
        return;
    }
  });
  if (!seguir) return;
  Paso(titulo, [&] { intPaso = std::clamp(intPaso, 0, 3); });
  Paso(titulo, [&] { MostrarPaso(); });
  booOcupado = true;
  if (intPaso == 1 && conSiguiente) {
    Paso(titulo, [&] { CargarDatosImportar(); });
    Paso(titulo, [&] { ProcesarFichero(); });
  } else if (intPaso == 2) {
    Paso(titulo, [&] {
      opt[0]->setValue(false);
      opt[1]->setValue(false);
    });
  } else if (intPaso == 3) {
    kelt_filing::ColeccionEstados estados;
    Paso(titulo, [&] { kelt_filing::GuardarEstadoControles_Form(*this, estados, true); });
    Paso(titulo, [&] { RealizarImportacion(); });
    Paso(titulo, [&] { kelt_filing::RestaurarEstadoControles_Form(*this, estados); });
  }
  booOcupado = false;
}

void F_IMPORTAR::MostrarRechazados() {
  Callado([&] {
    rf::SetMousePointer(rf::vbHourglass);
    F_MOSTRAR visor;
    visor.strFichero = strFicheroLog;
    visor.Show();
    rf::SetMousePointer(rf::vbDefault);
  });
}

int F_IMPORTAR::lngMsgBox(const std::string& p_strCaption, int p_lngParametros, const std::string& p_strTitulo) {
  int r = 0;
  Callado([&] { r = rf::MsgBox(p_strCaption, p_lngParametros, p_strTitulo); });
  return r;
}

int F_IMPORTAR::MensajeSiNo(const std::string& p_strMensaje) {
  return lngMsgBox(p_strMensaje, rf::vbYesNo | rf::vbQuestion, Caption());
}

}  // namespace kelt_import
