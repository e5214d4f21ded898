/*
 * Lists the recipients of one declarant in a grid and runs the commands on them. Form_Load takes
 * the declarant from Datos, retains its lock and loads the grid filtered by its NIF; Form_Unload
 * releases that lock. The commands pass through cmd_Click, which reads the identity of the
 * selected row (NIF, represented code and perception number) and hands it to Editar, Borrar or
 * ModificarNif. These load the grid again after their work, and the first and last then look for
 * the row by its identity, which may have changed. While an entry window is open, abierta_ is set
 * and cmd_Click ignores every command.
 */
#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/bienvenida.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/mdi.h"
#include "relva_shell/mod_nif.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"
#include "relva_shell/utilidades.h"
#include "ventanas.h"

namespace relva {

using namespace registros;
using forms::CommandButton;
using forms::Label;

F_PERCEPTOR_LISTA::F_PERCEPTOR_LISTA() : Form("F_PERCEPTOR_LISTA") {
  VentanaHija(*this, "Lista de Perceptores_", 9600, 6600, false);
  setFont({"MS Sans Serif", 8.25, true});
  setWindowState(forms::vbMaximized);
  Cabecera c0 = CrearCabecera(*this, "Fra", 0, 9360, 5760, "Lista de Perceptores_", true);
  Fra[0] = c0.marco;
  lblTitulo = c0.titulo;
  imgEscudo = c0.escudo;
  lblDat = Add<Label>("lblDat", 0, Fra[0]);
  lblDat->Move(660, 600, 8580, 280);
  lblDat->setCaption("NOMBRE DEL DECLARANTE");
  lblDat->setBackColor(kAmarilloPalido);
  lblDat->setFontBold(true);
  grdPerceptores = CrearLista(*this, "grdPerceptores", Fra[0], 3385);
  // A double click is the Modify command, so it passes the same guards in cmd_Click as the button.
  grdPerceptores->DblClick = [this] { cmd_Click(1); };
  // The captions are read when printing starts, so the heading carries the declarant that
  // Form_Load wrote in lblDat.
  grdPerceptores->BeforePrint = [this] {
    Ignorar([&] {
      grdPerceptores->TipoImpresion(0);
      grdPerceptores->strTituloImpresion(lblTitulo->Caption());
      grdPerceptores->strSubTituloImpresion(lblDat->Caption());
      grdPerceptores->strTituloModelo("180");
      grdPerceptores->intTamañoFuenteImpresion(9);
    });
  };
  const char* botones[] = {"&Nuevo_", "&Modificar_", "&Borrar_", "Modificar N&if_", "&Salir_"};
  // The index is both place and command number: i = 2 is Borrar, at 960 + 2 * 460 = 1880. A new
  // order of captions needs the same order in cmd_Click and in the dependent controls of
  // Form_Load.
  for (int i = 0; i < 5; ++i) {
    cmd[i] = Add<CommandButton>("cmd", i, Fra[0]);
    cmd[i]->Move(7440, 960 + i * 460, 1800, 400);
    cmd[i]->setCaption(botones[i]);
    cmd[i]->Click = [this, i] { cmd_Click(i); };
  }
  Mnu = Add<forms::Menu>("Mnu");
  Mnu->setCaption("");
}

void F_PERCEPTOR_LISTA::Form_Load() {
  const std::string titulo = "Carga Formulario";
  bool captions = false;
  Atrapar(titulo, [&] {
    // Without a definition captions stays false, and the window closes as it does when the
    // initialisation fails.
    if (kelt_screens::clsDefinicionPantalla* d = Pantallas().Definicion("F_PERCEPTOR_LISTA"))
      captions = d->booInicializarPantalla(*this, strIdioma, false);
  });
  if (!captions) {
    // A screen row names a control this window lacks (reported): it does not open.
    // Its declarant was locked for it.
    Ignorar([&] { Red().Desbloquear("DECLARANTE", ""); });
    // Nothing has been retained yet by this load, so the lock is given up above and not through
    // booRetenido_.
    Unload();
    return;
  }
  std::string nif;
  Atrapar(titulo, [&] {
    const ValoresObjeto& d = Registro(Datos, "DECLARANTE");
    nif = Texto("DECLARANTE", "NIF", d);
    lblDat->setCaption(varObtenerMensaje("GRP", 2, strIdioma) + ": " + nif + " - " + Texto("DECLARANTE", "NOMBRE", d));
  });
  // The declarant's lock, taken by the declarant list, stays while this list is open, whatever
  // the main window's commands release meanwhile.
  Atrapar(titulo, [&] {
    // The flag is set last: if Retener throws, Form_Unload has no hold to release. The NIF is kept
    // apart so that the release names the one retained here, whatever Datos holds by then.
    Red().Retener("DECLARANTE", nif);
    strRetenido_ = nif;
    booRetenido_ = true;
  });
  Atrapar(titulo, [&] {
    grdPerceptores->BDRead(&Lectura().Dtb());
    grdPerceptores->BDWrite(&Escritura().Dtb());
    grdPerceptores->objFormulario(this);
    grdPerceptores->Idioma(strIdioma);
    grdPerceptores->ConfigurarLista("LST03_ITEM");
    // The declarant's NIF travels as a bound value.
    grdPerceptores->strSQLWhere("C030_NIF_DECLARANTE = ?", {nif});
    // Modify, Delete and the change of NIF need a selected row; New (0) and Exit (4) do not, so
    // they are left out.
    for (int i : {1, 2, 3}) grdPerceptores->AddControlDependiente("CMD", i);
    grdPerceptores->VisibleNReg(true);
    grdPerceptores->VisibleSel(false);
    grdPerceptores->FicheroINI(strFicheroINIPrograma());
    grdPerceptores->booEstablecerOrden("C050_NOMBRE", nullptr, "ASC");
    // The modality's description in the window's language only.
    int otra = strIdioma == "E" ? 6 : 7;
    // Width 0 hides the column: language "E" hides 6 and keeps 7, any other value hides 7 and
    // keeps 6.
    grdPerceptores->ColWidth(otra, 0);
    grdPerceptores->ColAlignment(otra, 1);
    auto totales = std::make_shared<ListaTextos>();
    totales->Add("C070_BASERET");
    totales->Add("C090_RETINGR");
    grdPerceptores->colTotalesImpresion(totales);
    // Loading comes last, so that the first read already has the connections, the filter and the
    // order set above.
    grdPerceptores->CargarDatos();
  });
}

void F_PERCEPTOR_LISTA::Form_Activate() {
  Ignorar([&] {
    forms::DoEvents();
    grdPerceptores->strNumRegistros(sys::Trim(varObtenerMensaje("PAN", 60, strIdioma)));
  });
}

void F_PERCEPTOR_LISTA::Form_Resize() { Atrapar("Carga...", [&] { Centrar(*this, *Fra[0], *cmd[0]); }); }

void F_PERCEPTOR_LISTA::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

// The flag is cleared even if the release fails, so a second unload does not release the same hold
// twice.
void F_PERCEPTOR_LISTA::Form_Unload(int&) {
  Ignorar([&] { grdPerceptores->Terminar(); });
  if (booRetenido_) Ignorar([&] { Red().Soltar("DECLARANTE", strRetenido_); });
  booRetenido_ = false;
}

void F_PERCEPTOR_LISTA::cmd_Click(int i) {
  // The entry window is modeless and Editar waits inside a click, so further clicks can arrive
  // here meanwhile; without this test a second Editar would start within the first.
  if (abierta_) return;
  const std::string titulo = "Lista de Perceptores";
  std::string nifDeclarante;
  Atrapar(titulo, [&] { nifDeclarante = Texto("DECLARANTE", "NIF", Registro(Datos, "DECLARANTE")); });
  if (i == 4) {
    // Back to the declarant list, on this declarant.
    Atrapar(titulo, [&] {
      bool seleccionar = true;
      // The declarant's record comes from this window's own Datos, so the list is asked for before
      // Unload. With no main window the step is skipped and this one still closes.
      if (Mdi* principal = VentanaPrincipal()) principal->ListaDeclarantes(Registro(Datos, "DECLARANTE"), seleccionar);
    });
    Unload();
    return;
  }
  std::string nif, codigo = "0";
  std::int32_t numero = 0;
  if (i != 0) {
    bool hay = false;
    Atrapar(titulo, [&] {
      const auto& sel = grdPerceptores->colElementoSeleccionado();
      // An empty grid, a null selection and a selection without elements all leave hay false, and
      // the command ends without a message. The pointer is tested before Count() is called on it.
      hay = grdPerceptores->Rows() >= 1 && sel && sel->Count() > 0;
      if (!hay) return;
      nif = strCampoSeleccionado(*grdPerceptores, "C020_NIF_PERCEPTOR");
      codigo = strCampoSeleccionado(*grdPerceptores, "C010_COD_REPRESENTADO");
      numero = static_cast<std::int32_t>(sys::Val(strCampoSeleccionado(*grdPerceptores, "C110_NUM_PERCEPCION")));
    });
    if (!hay) return;
  }
  switch (i) {
    case 0: Editar(true, "", "0", 0); break;
    case 1: Editar(false, nif, codigo, numero); break;
    case 2: Borrar(nif, codigo, numero); break;
    case 3: ModificarNif(nif, codigo, numero); break;
  }
}

// The identity is taken by value because it is overwritten with the saved one, which can differ
// from the one selected: a new recipient comes in with an empty NIF and number 0.
void F_PERCEPTOR_LISTA::Editar(bool nuevo, std::string nif, std::string codigo, std::int32_t numero) {
  const std::string titulo = "Lista de Perceptores";
  kelt_objects::ValoresObjeto perceptor;
  Atrapar(titulo, [&] { perceptor_.booBAS_MEM(perceptor, Registro(Datos, "DECLARANTE"), nif, codigo, numero); });
  F_PERCEPTOR ventana;
  Atrapar(titulo, [&] {
    ventana.strIdioma = strIdioma;
    if (nuevo) ventana.booAlta = true;
    ventana.Datos.Add(Registro(Datos, "DECLARANTE"), "DECLARANTE");
    ventana.Datos.Add(perceptor, "PERCEPTOR");
  });
  Atrapar(titulo, [&] {
    // No second window on this list while one is open.
    ComandosSuspendidos suspendidos(*this);
    abierta_ = &ventana;
    ventana.setMDIChild(true);
    ventana.Show(forms::vbModeless);
    // A modeless Show returns at once. This wait keeps the method, and with it the local ventana,
    // alive until the window stops being active.
    ventana.booActivo.WaitWhile(true);
    abierta_ = nullptr;
  });
  // Repeated for the case where the block above throws before its own reset: cmd_Click would
  // otherwise stay shut, with a pointer to a window that no longer exists.
  abierta_ = nullptr;
  Atrapar(titulo, [&] {
    // With nothing saved the identity stays as it was passed in.
    if (!ventana.DatosGrabados) return;
    const ValoresObjeto& p = Registro(*ventana.DatosGrabados, "PERCEPTOR");
    nif = Texto("PERCEPTOR", "NIFPERC", p);
    codigo = Texto("PERCEPTOR", "COD_REPRESENTADO", p);
    numero = Entero("PERCEPTOR", "NUM_PERCEPCION", p);
  });
  if (ventana.booAceptar) Atrapar(titulo, [&] { RefrescarYPosicionar(nif, codigo, numero); });
}

void F_PERCEPTOR_LISTA::Borrar(const std::string& nif, const std::string& codigo, std::int32_t numero) {
  const std::string titulo = "Lista de Perceptores";
  // Starting from No means that a question that could not be shown deletes nothing.
  int respuesta = forms::vbNo;
  Atrapar(titulo, [&] {
    respuesta = forms::MsgBox(varObtenerMensaje("PAN", 20, strIdioma), forms::vbYesNo | forms::vbQuestion,
                              varObtenerMensaje("PAN", 11, strIdioma));
  });
  if (respuesta != forms::vbYes) return;
  Atrapar(titulo, [&] {
    kelt_objects::ValoresObjeto perceptor;
    ValoresObjeto& declarante = Registro(Datos, "DECLARANTE");
    perceptor_.booBAS_MEM(perceptor, declarante, nif, codigo, numero);
    perceptor_.booELIMINAR(perceptor, declarante, strIdioma);
  });
  // A block of its own, so the grid is read again even after a deletion that threw and shows what
  // is really stored.
  Atrapar(titulo, [&] {
    grdPerceptores->CargarDatos();
    grdPerceptores->Posicionar(grdPerceptores->colElementoSeleccionado());
  });
}

// Takes exclusive access, runs the NIF dialog, returns to shared access, locks the declarant again
// and only then refreshes. A code of "0" goes on; "2" belongs to a represented person and stops at
// once.
void F_PERCEPTOR_LISTA::ModificarNif(std::string nif, const std::string& codigo, std::int32_t numero) {
  const std::string titulo = "Lista de Perceptores";
  // What refuses the change is checked before exclusive access is asked for.
  if (sys::Val(codigo) > 0) {
    // A represented person's NIF is its representative's.
    forms::MsgBox(varObtenerMensaje("PAN", 63, strIdioma), forms::vbInformation, lblTitulo->Caption());
    return;
  }
  bool sinCambio = false;
  bool exclusivo = false;
  // An exception while connecting counts as access refused, since exclusivo keeps its false.
  try {
    exclusivo = Red().booConectarAccesoExclusivo();
  } catch (...) {
  }
  if (!exclusivo) {
    // A damaged lock database has been said to be so.
    if (!Red().booBDDanada())
      forms::MsgBox(varObtenerMensaje("PAN", 6, strIdioma), forms::vbInformation, lblTitulo->Caption());
  } else {
    Atrapar(titulo, [&] {
      clsModNifPrivada modificacion;
      // The dialog is reached through modificacion, so its result is copied into nif and sinCambio
      // before the block ends.
      F_NIF& dialogo = modificacion.frmNif();
      dialogo.strNif = nif;
      dialogo.strIdioma = strIdioma;
      dialogo.strMensajeDup = varObtenerMensaje("CLS", 3, strIdioma);
      dialogo.strTabla = "PERCEPTOR";
      dialogo.strCampo = "NIFPERC";
      dialogo.strMensajeProhibido = varObtenerMensaje("CLS", 3, strIdioma);
      dialogo.strcampoOpcional = "NUM_PERCEPCION";
      dialogo.varValorOpcional = db::Value(static_cast<long long>(numero));
      dialogo.booAgregarNif(Texto("DECLARANTE", "NIF", Registro(Datos, "DECLARANTE")));
      modificacion.ModificarNif();
      if (dialogo.booModificado) nif = dialogo.strNif;
      else sinCambio = true;
    });
  }
  // Runs whether or not exclusive access was granted, so that both paths go on with a request for
  // shared access.
  Atrapar(titulo, [&] { Red().booConectarAccesoCompartido(); });
  // The declarant whose recipients are listed is still this workstation's (the list keeps its
  // lock through the changes of connection); should another one hold it after all, its list is
  // left for the declarant list.
  bool bloqueado = false;
  try {
    bloqueado = Red().booBloquear("DECLARANTE", Texto("DECLARANTE", "NIF", Registro(Datos, "DECLARANTE")));
  } catch (...) {
    bloqueado = false;
  }
  if (!bloqueado) {
    if (!Red().booBDDanada())
      forms::MsgBox("El declarante está bloqueado por otro Usuario", forms::vbInformation, lblTitulo->Caption());
    Atrapar(titulo, [&] {
      bool seleccionar = true;
      if (Mdi* principal = VentanaPrincipal()) principal->ListaDeclarantes(Registro(Datos, "DECLARANTE"), seleccionar);
    });
    Unload();
    return;
  }
  forms::DoEvents();
  // Tested only here because a refused request must also go through the reconnection and the lock
  // above. No NIF was changed in that case, so the grid needs no reload.
  if (!exclusivo) return;
  if (!sinCambio) Atrapar(titulo, [&] { RefrescarYPosicionar(nif, codigo, numero); });
}

// Has no Atrapar of its own: its callers wrap it. The rows are loaded first, since the position is
// sought among them, and the key is completed with the declarant's NIF. The number is compared as
// text, so 3 is sought as "3".
void F_PERCEPTOR_LISTA::RefrescarYPosicionar(const std::string& nif, const std::string& codigo, std::int32_t numero) {
  grdPerceptores->CargarDatos();
  ElementoLista seleccion;
  grdPerceptores->InicializarColeccionSeleccion(seleccion);
  ctrlLista::ModificarCampoElementoSel(seleccion, "C020_NIF_PERCEPTOR", nif);
  ctrlLista::ModificarCampoElementoSel(seleccion, "C010_COD_REPRESENTADO", codigo);
  ctrlLista::ModificarCampoElementoSel(seleccion, "C110_NUM_PERCEPCION", std::to_string(numero));
  ctrlLista::ModificarCampoElementoSel(seleccion, "C030_NIF_DECLARANTE",
                                       Texto("DECLARANTE", "NIF", Registro(Datos, "DECLARANTE")));
  grdPerceptores->Posicionar(seleccion);
}

}  // namespace relva
