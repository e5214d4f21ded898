#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_messages/gestor_mensajes.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/bienvenida.h"
#include "relva_shell/componentes.h"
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
using forms::Menu;

F_DECLARANTE_LISTA::F_DECLARANTE_LISTA() : Form("F_DECLARANTE_LISTA") {
  VentanaHija(*this, "Lista de Declarantes_", 9600, 6600, false);
  setFont({"MS Sans Serif", 8.25, true});
  setWindowState(forms::vbMaximized);
  Cabecera c0 = CrearCabecera(*this, "fra", 0, 9360, 6000, "Lista de Declarantes_", true);
  fra[0] = c0.marco;
  lblTitulo = c0.titulo;
  imgEscudo = c0.escudo;
  lblDat = Add<Label>("lblDat", 0, fra[0]);
  lblDat->Move(660, 600, 8580, 280);
  lblDat->setAlignment(forms::vbCenter);
  lblDat->setFontBold(true);
  grdDeclarantes = CrearLista(*this, "grdDeclarantes", fra[0], 3625);
  grdDeclarantes->DblClick = [this] { cmd_Click(1); };
  grdDeclarantes->BeforePrint = [this] {
    Ignorar([&] {
      grdDeclarantes->TipoImpresion(1);
      grdDeclarantes->strTituloImpresion(lblTitulo->Caption());
      grdDeclarantes->strTituloModelo("180");
      grdDeclarantes->strSubTituloImpresion(lblDat->Caption());
      grdDeclarantes->intTamañoFuenteImpresion(9);
    });
  };
  // One column of buttons at the right, in this order from the top.
  struct Boton {
    int i;
    const char* caption;
    long alto;
  } botones[] = {{0, "&Nuevo_", 400},      {1, "&Modificar_", 400},
                 {5, "Modificar N&if_", 400}, {2, "&Borrar_", 400},
                 {3, "&Resumen retenciones e ingresos a cuenta_", 720},
                 {6, "&Perceptores_", 400}, {7, "&Otras Opciones_", 400},
                 {4, "&Salir_", 400}};
  long y = 960;
  for (const Boton& b : botones) {
    cmd[b.i] = Add<CommandButton>("cmd", b.i, fra[0]);
    cmd[b.i]->Move(7440, y, 1800, b.alto);
    cmd[b.i]->setCaption(b.caption);
    int i = b.i;
    cmd[b.i]->Click = [this, i] { cmd_Click(i); };
    y += b.alto + 60;
  }
  mnu = Add<Menu>("mnu");
  mnu->setCaption("");
  mnuOtrasOpciones = Add<Menu>("mnuOtrasOpciones");
  mnuOtrasOpciones->setCaption("");
  mnuOtrasOpciones->setVisible(false);
  for (int i = 1; i <= 3; ++i) {
    mnuDAdjuntos[i] = Add<Menu>("mnuDAdjuntos", i, mnuOtrasOpciones);
    mnuDAdjuntos[i]->setCaption("");
    mnuDAdjuntos[i]->Click = [this, i] { mnuDAdjuntos_Click(i); };
  }
  mnuDAdjuntos[1]->setVisible(false);  // the rectification is offered nowhere
}

void F_DECLARANTE_LISTA::Form_Load() {
  const std::string titulo = "Carga Formulario";
  bool captions = false;
  Atrapar(titulo, [&] {
    if (kelt_screens::clsDefinicionPantalla* d = Pantallas().Definicion("F_DECLARANTE_LISTA"))
      captions = d->booInicializarPantalla(*this, strIdioma, false);
  });
  if (!captions) {
    // A screen row names a control this window lacks (reported): it does not open.
    Unload();
    return;
  }
  Atrapar(titulo, [&] {
    grdDeclarantes->BDRead(&Lectura().Dtb());
    grdDeclarantes->BDWrite(&Escritura().Dtb());
    grdDeclarantes->objFormulario(this);
    grdDeclarantes->Idioma(strIdioma);
    grdDeclarantes->ConfigurarLista("LST01_ITEM");
  });
  Atrapar(titulo, [&] {
    for (int i : {1, 2, 5, 3, 6, 7}) grdDeclarantes->AddControlDependiente("CMD", i);
  });
  Atrapar(titulo, [&] {
    grdDeclarantes->VisibleNReg(true);
    grdDeclarantes->VisibleSel(false);
  });
  Atrapar(titulo, [&] { grdDeclarantes->FicheroINI(strFicheroINIPrograma()); });
  Atrapar(titulo, [&] { grdDeclarantes->booEstablecerOrden("C020_NOMBRE", nullptr, "ASC"); });
  Atrapar(titulo, [&] { grdDeclarantes->CargarDatos(); });
  Atrapar(titulo, [&] {
    // The documents are offered only when the document library is there.
    bool documentos = static_cast<bool>(ComponentesPrograma().documento);
    for (int i = 1; i <= 3; ++i) mnuDAdjuntos[i]->setEnabled(documentos);
  });
  booPrimeraActivacion = true;
}

void F_DECLARANTE_LISTA::Form_Activate() {
  Ignorar([&] {
    forms::DoEvents();
    grdDeclarantes->strNumRegistros(sys::Trim(varObtenerMensaje("PAN", 61, strIdioma)));
    if (!booPrimeraActivacion) return;
    booPrimeraActivacion = false;
    if (!booSeleccionar) return;
    forms::DoEvents();
    Seleccionar(strNif);
  });
}

void F_DECLARANTE_LISTA::Form_Resize() { Atrapar("Carga...", [&] { Centrar(*this, *fra[0], *cmd[0]); }); }

void F_DECLARANTE_LISTA::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_DECLARANTE_LISTA::Form_Unload(int&) {
  Ignorar([&] { grdDeclarantes->Terminar(); });
}

void F_DECLARANTE_LISTA::Seleccionar(const std::string& nif) {
  ElementoLista seleccion;
  grdDeclarantes->InicializarColeccionSeleccion(seleccion);
  ctrlLista::ModificarCampoElementoSel(seleccion, "C010_NIF", nif);
  grdDeclarantes->Posicionar(seleccion);
}

template <class V>
void F_DECLARANTE_LISTA::EsperarYRecargar(V& ventana, const std::string& nif, const std::string& titulo) {
  Atrapar(titulo, [&] {
    // No second window on this list while one is open: its commands wait with it.
    ComandosSuspendidos suspendidos(*this);
    abierta_ = &ventana;
    ventana.setMDIChild(true);
    ventana.Show(forms::vbModeless);
    ventana.booActivo.WaitWhile(true);
  });
  abierta_ = nullptr;
  std::string grabado = nif;
  Atrapar(titulo, [&] {
    if (ventana.DatosGrabados) grabado = Texto("DECLARANTE", "NIF", Registro(*ventana.DatosGrabados, "DECLARANTE"));
  });
  Atrapar(titulo, [&] {
    if (!ventana.booAceptar) return;
    grdDeclarantes->CargarDatos();
    Seleccionar(grabado);
  });
}

void F_DECLARANTE_LISTA::cmd_Click(int i) {
  if (abierta_) return;
  if (i == 4) {
    Unload();
    return;
  }
  std::string nif;
  if (i != 0) {
    bool hay = false;
    if (!Atrapar("Lista de Declarantes", [&] {
          const auto& sel = grdDeclarantes->colElementoSeleccionado();
          hay = grdDeclarantes->Rows() > 0 && sel && sel->Count() > 0;
          if (hay) nif = strCampoSeleccionado(*grdDeclarantes, "C010_NIF");
        }) ||
        !hay)
      return;
    bool bloqueado = false;
    try {
      bloqueado = Red().booBloquear("DECLARANTE", nif);
    } catch (...) {
      bloqueado = false;
    }
    if (!bloqueado) {
      // A damaged lock database has been said to be so.
      if (!Red().booBDDanada())
        forms::MsgBox("El declarante está bloqueado por otro Usuario", forms::vbInformation, lblTitulo->Caption());
      return;
    }
  }
  // While the command's windows are open the lock stays, whatever the main window's commands
  // release meanwhile.
  bool retenido = false;
  if (i != 0) Atrapar("Lista de Declarantes", [&] {
      Red().Retener("DECLARANTE", nif);
      retenido = true;
    });
  auto soltar = [&] {
    if (retenido) Atrapar("Lista de Declarantes", [&] { Red().Soltar("DECLARANTE", nif); });
  };
  switch (i) {
    case 0:
    case 1: Editar(i, nif); break;
    case 2: Borrar(nif); break;
    case 3: Resumen(nif); break;
    case 5: ModificarNif(nif); break;
    case 6:
      // The lock stays while the recipient list is open: the list keeps it now.
      Perceptores(nif);
      soltar();
      return;
    case 7:
      Atrapar("Lista de Declarantes", [&] { PopupMenu(*mnuOtrasOpciones); });
      break;
  }
  soltar();
  Atrapar("Lista de Declarantes", [&] { Red().Desbloquear("DECLARANTE", ""); });
}

void F_DECLARANTE_LISTA::Editar(int i, const std::string& nif) {
  const std::string titulo = "Modificar Declarante";
  kelt_objects::ValoresObjeto declarante;
  Atrapar(titulo, [&] { declarante_.booBAS_MEM(declarante, nif); });
  F_DECLARANTE ventana;
  Atrapar(titulo, [&] {
    ventana.strIdioma = strIdioma;
    if (i == 1) ventana.Datos.Add(declarante, "DECLARANTE");
  });
  EsperarYRecargar(ventana, nif, titulo);
}

void F_DECLARANTE_LISTA::Borrar(const std::string& nif) {
  const std::string titulo = "Borrar Declarante";
  std::string cuantos;
  Atrapar(titulo, [&] {
    Filas filas;
    booConsultar("SELECT COUNT([COD_REPRESENTADO]) FROM [PERCEPTOR] WHERE [NIFDECL_PERC] = ?", {nif}, filas);
    if (const std::string* v = PrimerValor(filas)) cuantos = *v;
  });
  int respuesta = forms::vbNo;
  Atrapar(titulo, [&] {
    respuesta = forms::MsgBox(varObtenerMensaje("PAN", cuantos == "0" ? 1 : 2, strIdioma),
                              forms::vbYesNo | forms::vbQuestion, varObtenerMensaje("PAN", 10, strIdioma));
  });
  if (respuesta != forms::vbYes) return;
  kelt_objects::ValoresObjeto declarante;
  Atrapar(titulo, [&] {
    declarante_.booBAS_MEM(declarante, nif);
    declarante_.booELIMINAR(declarante, strIdioma);
  });
  // The list is reloaded whatever the delete gave, on the row it reports as selected.
  Atrapar(titulo, [&] {
    grdDeclarantes->CargarDatos();
    grdDeclarantes->Posicionar(grdDeclarantes->colElementoSeleccionado());
  });
}

void F_DECLARANTE_LISTA::Resumen(const std::string& nif) {
  const std::string titulo = "Mostrar Declaración";
  kelt_objects::ValoresObjeto declarante, declaracion;
  Atrapar(titulo, [&] { declarante_.booBAS_MEM(declarante, nif); });
  Atrapar(titulo, [&] { declaracion_.booBAS_MEM(declaracion, declarante); });
  F_DECLARACION ventana;
  Atrapar(titulo, [&] {
    ventana.strIdioma = strIdioma;
    ventana.Datos.Add(declarante, "DECLARANTE");
    ventana.Datos.Add(declaracion, "DEC_180");
  });
  EsperarYRecargar(ventana, nif, titulo);
}

void F_DECLARANTE_LISTA::ModificarNif(const std::string& nif) {
  const std::string titulo = "Modificar Nif";
  bool exclusivo = false;
  try {
    exclusivo = Red().booConectarAccesoExclusivo();
  } catch (...) {
  }
  if (!exclusivo) {
    if (!Red().booBDDanada())
      forms::MsgBox(varObtenerMensaje("PAN", 6, strIdioma), forms::vbInformation, lblTitulo->Caption());
    return;
  }
  bool fallo = false, cambiado = false;
  std::string nuevo;
  {
    std::unique_ptr<clsModNifPrivada> modificacion;
    if (!Atrapar(titulo, [&] { modificacion = std::make_unique<clsModNifPrivada>(); })) fallo = true;
    if (modificacion) {
      F_NIF& dialogo = modificacion->frmNif();
      if (!Atrapar(titulo, [&] {
            dialogo.strNif = nif;
            dialogo.strIdioma = strIdioma;
            dialogo.strMensajeDup = varObtenerMensaje("CLS", 6, strIdioma);
            dialogo.strTabla = "DECLARANTE";
            dialogo.strCampo = "NIF";
            dialogo.strMensajeProhibido = varObtenerMensaje("CLS", 7, strIdioma);
          }))
        fallo = true;
      // The declarant's new NIF may never be one of its own recipients'.
      if (!Atrapar(titulo, [&] {
            Filas perceptores;
            declaracion_.booObtenerPerceptores(nif, perceptores);
            for (const kelt_objects::Fila& f : perceptores)
              if (const std::string* n = f.Item(1)) dialogo.booAgregarNif(*n);
          }))
        fallo = true;
      if (!Atrapar(titulo, [&] { modificacion->ModificarNif(); })) fallo = true;
      if (!Atrapar(titulo, [&] {
            cambiado = dialogo.booModificado;
            if (cambiado) nuevo = dialogo.strNif;
          }))
        fallo = true;
    }
  }
  if (!Atrapar(titulo, [&] { Red().booConectarAccesoCompartido(); })) fallo = true;
  forms::DoEvents();
  if (cambiado && !fallo)
    Atrapar(titulo, [&] {
      grdDeclarantes->CargarDatos();
      Seleccionar(nuevo);
    });
}

void F_DECLARANTE_LISTA::Perceptores(const std::string& nif) {
  const std::string titulo = "Mostrar Perceptores";
  kelt_objects::ValoresObjeto declarante, perceptor;
  Atrapar(titulo, [&] { declarante_.booBAS_MEM(declarante, nif); });
  Atrapar(titulo, [&] { perceptor_.booNUEVO(perceptor); });
  Atrapar(titulo, [&] {
    if (Mdi* principal = VentanaPrincipal()) principal->ListaPerceptores(declarante, perceptor);
  });
  // The declarant stays locked while its recipients are listed.
  Unload();
}

void F_DECLARANTE_LISTA::mnuDAdjuntos_Click(int i) {
  const std::string titulo = "mnuDAdjuntos";
  Atrapar(titulo, [&] {
    if (i < 1 || i > 3 || !ComponentesPrograma().documento) return;
    std::string nif = strCampoSeleccionado(*grdDeclarantes, "C010_NIF");
    kelt_objects::ValoresObjeto d;
    declarante_.booBAS_MEM(d, nif);
    const char* o = "DECLARANTE";
    std::string nombre = Texto(o, "NOMBRE", d), siglas = Texto(o, "SIGLAS", d), via = Texto(o, "VIA", d);
    std::int32_t numero = Entero(o, "NUMERO", d);
    std::string piso = Texto(o, "PISO", d), municipio = Texto(o, "MUNICIPIO", d), provincia = Texto(o, "DESCPROV", d);
    std::string cp = Texto(o, "COD_POS", d), escalera = Texto(o, "ESCALERA", d), mano = Texto(o, "MANO", d);
    std::string concepto = Globales().objGestorMensajes->strMensaje("PAN", 65, strIdioma);
    std::string organo = Globales().objGestorMensajes->strMensaje("PAN", 64, strIdioma);
    TipoDocumento tipo = i == 1 ? TipoDocumento::Rectificacion
                         : i == 2 ? TipoDocumento::Requerimiento
                                  : TipoDocumento::Recurso;
    std::unique_ptr<IDocumento> documento = ComponentesPrograma().documento(tipo);
    if (!documento) return;
    documento->AsignarNIF(nif, false);
    documento->AsignarNombre(nombre, false);
    documento->AsignarCPO(cp, false);
    documento->AsignarDomicilio(sys::Trim(siglas + " " + via), false);
    documento->AsignarMunicipio(municipio, false);
    documento->AsignarNumero(numero == 0 ? std::string() : std::to_string(numero), false);
    documento->AsignarPiso(piso, false);
    documento->AsignarProvincia(provincia, false);
    documento->AsignarEscalera(escalera, false);
    documento->AsignarPuerta(mano, false);
    documento->colConceptos.Clear();
    if (tipo == TipoDocumento::Recurso) {
      documento->colConceptos.Add(concepto);
      documento->strOrgano = organo;
    } else {
      documento->strOrgano = organo;
      documento->colConceptos.Add(concepto);
    }
    std::string idioma = strIdioma, modelo = "180";
    bool pruebas = booDocumentosBorrador();
    documento->Mostrar(idioma, modelo, pruebas);
  });
}

}  // namespace relva
