#include "comun.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/app.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_shell/bienvenida.h"
#include "relva_shell/lookups.h"
#include "relva_shell/programa.h"
#include "relva_shell/utilidades.h"
#include "ventanas.h"

namespace relva {

using namespace registros;
using forms::Frame;
using forms::Label;
using forms::OptionButton;

F_DECLARANTE::F_DECLARANTE() : Form("F_DECLARANTE") {
  VentanaHija(*this, "Declarante_", 9800, 8300, true);
  Cabecera c0 = CrearCabecera(*this, "fra", 0, 9500, 6720, "Lista de Declarantes_", false);
  fra[0] = c0.marco;
  lblTitulo = c0.titulo;
  imgEscudo = c0.escudo;
  fra[2] = Add<Frame>("fra", 2, fra[0]);
  fra[2]->Move(780, 600, 8600, 5160);

  CamposPersona c;
  CrearCamposPersona(*this, fra[2], c, 2980, 3780);
  std::copy(std::begin(c.txt), std::end(c.txt), txt);
  std::copy(std::begin(c.lbl), std::end(c.lbl), lbl);
  std::copy(std::begin(c.cmdL), std::end(c.cmdL), cmdL);
  Line1 = c.Line1;

  fra[1] = Add<Frame>("fra", 1, fra[2]);
  fra[1]->Move(120, 2220, 8320, 620);
  fra[1]->setCaption("Tipo de declaración _");
  const char* tipos[] = {"Normal_", "Complementaria_", "Sustitutiva_"};
  for (int i = 0; i < 3; ++i) {
    optTipo[i] = Add<OptionButton>("optTipo", i, fra[1]);
    optTipo[i]->Move(240 + i * 2700, 260, 2400, 280);
    optTipo[i]->setCaption(tipos[i]);
  }
  const char* contactos[] = {"Es la misma que tiene el presentador_", "Es el declarante_", "Es otra persona _"};
  const long izquierda[] = {120, 3800, 6200}, ancho[] = {3600, 2300, 2200};
  for (int i = 0; i < 3; ++i) {
    opt[i] = Add<OptionButton>("opt", i, fra[2]);
    opt[i]->Move(izquierda[i], 3360, ancho[i], 300);
    opt[i]->setCaption(contactos[i]);
    opt[i]->Click = [this, i] { opt_Click(i); };
  }
  // Tab order: the fields in reading order, the options among them.
  int tab = 0;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    txt[i]->setTabIndex(tab++);
    if (i == 2) cmdL[0]->setTabIndex(tab++);  // each picker right after its field
    if (i == 9) cmdL[1]->setTabIndex(tab++);
  }
  for (int i = 0; i < 3; ++i) optTipo[i]->setTabIndex(tab++);
  for (int i = 0; i < 3; ++i) opt[i]->setTabIndex(tab++);
  txt[13]->setTabIndex(tab++);
  txt[14]->setTabIndex(tab++);

  CrearBotonesAceptar(*this, cmd, fra[0], 6900, 6000, 1280, 420, tab, [this](int i) { cmd_Click(i); });
  for (int i = 0; i < 2; ++i) cmdL[i]->Click = [this, i] { cmdL_Click(i); };
  for (int i = 0; i <= 14; ++i) {
    if (!txt[i]) continue;
    txt[i]->Change = [this, i] { txt_Change(i); };
    txt[i]->LostFocus = [this, i] { txt_LostFocus(i); };
  }
  mnuVacio = Add<forms::Menu>("mnuVacio");
  mnuVacio->setCaption("");
}

void F_DECLARANTE::Form_Load() {
  const std::string titulo = "Carga de Pantalla";
  if (!InicializarVentana(*this, strNombre, strIdioma, titulo)) {
    // A screen row names a control this window lacks (reported): it does not open half-bound.
    Unload();
    return;
  }
  booActivo = true;
  Atrapar(titulo, [&] {
    if (Datos.Exists("DECLARANTE")) {
      Pantallas().DesHabilitar("DECLARANTE", "NIF", *this, strNombre);
    } else {
      kelt_objects::ValoresObjeto nuevo;
      declarante_.booNUEVO(nuevo);
      Datos.Add(std::move(nuevo), "DECLARANTE");
      booAlta = true;
    }
    // What this window read of the person: the declarant given; a new one has read none yet (as
    // far as this window knows, none is stored, and its values are the defaults).
    personaLeida_ = Registro(Datos, "DECLARANTE");
  });
  Atrapar(titulo, [&] {
    kelt_objects::ValoresObjeto presentador;
    presentador_.booBAS_MEM(presentador);
    if (Datos.Exists("PRESENTADOR")) Datos.Remove("PRESENTADOR");
    Datos.Add(std::move(presentador), "PRESENTADOR");
  });
  Atrapar(titulo, [&] { declarante_.Calcular(Registro(Datos, "PRESENTADOR"), Registro(Datos, "DECLARANTE")); });
  Atrapar(titulo, [&] { MEM_PAN(Datos); });
  Atrapar(titulo, [&] {
    if (txt[0]->Text().empty()) opt[2]->setValue(true);
  });
}

void F_DECLARANTE::Form_Activate() {
  Ignorar([&] {
    if (booActivado) return;
    booActivado = true;
    Pantallas().Enfocar("DECLARANTE", booAlta ? "NIF" : "NOMBRE", *this, strNombre);
  });
}

void F_DECLARANTE::Form_Resize() { Atrapar("Carga...", [&] { Centrar(*this, *fra[0], *cmd[0]); }); }

void F_DECLARANTE::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_DECLARANTE::Form_Unload(int&) { booActivo = false; }

void F_DECLARANTE::PAN_MEM(kelt_objects::colObjetos& set) {
  const std::string titulo = "PAN->MEM";
  // The record as it was given, with the screen's values over it.
  Atrapar(titulo, [&] {
    set.Add(Registro(Datos, "DECLARANTE"), "DECLARANTE");
    set.Add(Registro(Datos, "PRESENTADOR"), "PRESENTADOR");
  });
  Atrapar(titulo, [&] { PAN_MEM_Interfaz(*this, strNombre, set, strIdioma); });
  Atrapar(titulo, [&] {
    ValoresObjeto& d = Registro(set, "DECLARANTE");
    Asignar("DECLARANTE", "TIPO_CONTACTO", opt[0]->Value() ? "P" : opt[1]->Value() ? "R" : "O", d);
    Asignar("DECLARANTE", "TIPODECLARACIONC", optTipo[1]->Value() ? "C" : "", d);
    Asignar("DECLARANTE", "TIPODECLARACIONS", !optTipo[1]->Value() && optTipo[2]->Value() ? "S" : "", d);
  });
  Atrapar(titulo, [&] {
    ValoresObjeto& d = Registro(set, "DECLARANTE");
    bool encontrada = false;
    std::int32_t codigo = lngCodigoProvincia(Texto("DECLARANTE", "DESCPROV", d), strIdioma, encontrada);
    Asignar("DECLARANTE", "CODPROV", Variant(codigo), d);
  });
  Atrapar(titulo, [&] {
    ValoresObjeto& d = Registro(set, "DECLARANTE");
    Asignar("DECLARANTE", "COD_POS", strCodigoPostalNormalizado(Texto("DECLARANTE", "COD_POS", d)), d);
  });
  Atrapar(titulo, [&] {
    ValoresObjeto& d = Registro(set, "DECLARANTE");
    Asignar("DECLARANTE", "NOMBRE",
            strFormatearNombre(Texto("DECLARANTE", "NOMBRE", d), Texto("DECLARANTE", "NIF", d)), d);
    // The contact is always a natural person's name.
    Asignar("DECLARANTE", "NOMB_PERS", strFormatearNombre(Texto("DECLARANTE", "NOMB_PERS", d), "00000002W"), d);
  });
  Atrapar(titulo, [&] { declarante_.Calcular(Registro(set, "PRESENTADOR"), Registro(set, "DECLARANTE")); });
}

void F_DECLARANTE::MEM_PAN(const kelt_objects::colObjetos& set) {
  const std::string titulo = "MEM->PAN";
  booCargando = true;
  Atrapar(titulo, [&] { MEM_PAN_Interfaz(*this, strNombre, set, strIdioma); });
  Atrapar(titulo, [&] {
    std::string tipo = sys::UCase(Texto("DECLARANTE", "TIPO_CONTACTO", Registro(set, "DECLARANTE")));
    int i = tipo == "P" ? 0 : tipo == "R" ? 1 : tipo == "O" ? 2 : -1;
    for (int k = 0; k < 3; ++k) opt[k]->setValue(k == i);
  });
  Atrapar(titulo, [&] {
    const ValoresObjeto& d = Registro(set, "DECLARANTE");
    optTipo[0]->setValue(true);
    if (Texto("DECLARANTE", "TIPODECLARACIONC", d) == "C") optTipo[1]->setValue(true);
    else if (Texto("DECLARANTE", "TIPODECLARACIONS", d) == "S") optTipo[2]->setValue(true);
  });
  booCargando = booCambiado = booNifCambiado = false;
}

void F_DECLARANTE::Refrescar() {
  kelt_objects::colObjetos set;
  PAN_MEM(set);
  MEM_PAN(set);
}

void F_DECLARANTE::txt_Change(int i) {
  if (booCargando) return;
  booCambiado = true;
  if (i == 0) booNifCambiado = true;
}

void F_DECLARANTE::txt_LostFocus(int i) {
  Ignorar([&] {
    if (i == 9) {
      booBuscarCampo(*txt[9], "PROVINCIAS", strIdioma);
      txt[9]->setText(strProvinciaOldania(txt[9]->Text()));
    } else if (i == 11) {
      txt[11]->setText(strCodigoPostalAlSalir(txt[11]->Text()));
    } else if (i == 0 && booNifCambiado) {
      txt[0]->setText(strNifFormateado(txt[0]->Text()));
      std::string nif = txt[0]->Text();
      if (nif != txt[0]->strValorGotFocus) {
        Filas filas;
        booConsultar("SELECT [NIF] FROM [DECLARANTE] WHERE [NIF] = ?", {nif}, filas);
        // The person as stored now, kept as what this window read of it, before the look-up that
        // shows it (a person not stored, or a read that failed, reads as the defaults).
        kelt_objects::ValoresObjeto persona;
        bool encontrada = false;
        if (!filas.Empty() || !declarante_.booLeerPersona(persona, nif, encontrada)) declarante_.booNUEVO(persona);
        personaLeida_ = std::move(persona);
        if (!filas.Empty()) {
          forms::MsgBox(varObtenerMensaje("CLS", 6, strIdioma), forms::vbInformation, kTitulo);
          txt[0]->setText("");
          txt[0]->Enfocar();
        } else if (booRecuperarDatosPersona(nif, kTitulo, strIdioma, filas)) {
          RellenarPersona(txt, *filas.Item(1));
          txt[13]->Enfocar();
        } else {
          txt[1]->Enfocar();
        }
      }
      booNifCambiado = false;
    }
  });
  Ignorar([&] {
    if (booCambiado) Refrescar();
  });
}

void F_DECLARANTE::opt_Click(int i) {
  Ignorar([&] {
    if (booCargando) return;
    if (i == 0) {
      Refrescar();
    } else if (i == 1) {
      txt[14]->setText("");
      Refrescar();
    } else {
      txt[13]->setText("");
      txt[14]->setText("");
    }
  });
}

void F_DECLARANTE::cmdL_Click(int i) {
  Atrapar("cmdL_click", [&] {
    if (i == 0)
      ElegirDeLista(*this, strNombre, "DECLARANTE", "SIGLAS", "SIGLAS", varObtenerMensaje("PAN", 26, strIdioma),
                    strIdioma, true);
    else
      ElegirDeLista(*this, strNombre, "DECLARANTE", "DESCPROV", "PROVINCIAS", varObtenerMensaje("PAN", 27, strIdioma),
                    strIdioma, false);
  });
}

void F_DECLARANTE::cmd_Click(int i) {
  if (i == 1) {
    forms::DoEvents();
    Unload();
    return;
  }
  bool fallo = false;
  kelt_objects::colObjetos set;
  if (!Atrapar("CMD_CLICK", [&] {
        forms::DoEvents();
        PAN_MEM(set);
        std::string prop;
        if (!declarante_.booVALIDAR(set, prop, strIdioma)) {
          fallo = true;
          if (!sys::Trim(prop).empty()) Pantallas().Enfocar("DECLARANTE", sys::Trim(prop), *this, strNombre);
          return;
        }
        if (!declarante_.booMEM_BAS(set, booAlta, strIdioma, personaLeida_ ? &*personaLeida_ : nullptr))
          fallo = true;
      }))
    fallo = true;
  DatosGrabados.reset();
  if (fallo) return;
  DatosGrabados = std::move(set);
  booAceptar = true;
  Unload();
}

}  // namespace relva
