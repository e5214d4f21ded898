#include "comun.h"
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
using forms::CheckBox;
using forms::CommandButton;
using forms::Frame;
using forms::Control;
using forms::Label;

F_PERCEPTOR::F_PERCEPTOR() : Form("F_PERCEPTOR") {
  VentanaHija(*this, "Perceptor_", 9300, 7500, true);
  Cabecera c0 = CrearCabecera(*this, "fra", 7, 9000, 5980, "Lista de Perceptores_", false);
  fra[7] = c0.marco;
  lblTitulo = c0.titulo;
  imgEscudo = c0.escudo;
  fra[0] = Add<Frame>("fra", 0, fra[7]);
  fra[0]->Move(780, 600, 8100, 4740);

  auto etiqueta = [&](int i, Control* marco, long l, long t, long w, long h, const char* caption) {
    lbl[i] = Add<Label>("lbl", i, marco);
    lbl[i]->Move(l, t, w, h);
    lbl[i]->setCaption(caption);
    return lbl[i];
  };
  auto caja = [&](int i, Control* marco, long l, long t, long w, const char* tag = "") {
    txt[i] = Add<ctlTextBox>("txt", i, marco);
    txt[i]->Move(l, t, w, 300);
    txt[i]->setTag(tag);
    return txt[i];
  };
  // The declarant.
  fra[1] = Add<Frame>("fra", 1, fra[0]);
  fra[1]->Move(120, 120, 7860, 480);
  etiqueta(4, fra[1], 120, 150, 1200, 240, "Declarante:_");
  lblDat = Add<Label>("lblDat", 0, fra[1]);
  lblDat->Move(1380, 120, 6360, 280);
  lblDat->setBackColor(kAmarilloPalido);
  lblDat->setFontBold(true);
  // The recipient: NIF, the represented-person switch, the name and the province (a represented
  // person's own in the same places).
  fra[2] = Add<Frame>("fra", 2, fra[0]);
  fra[2]->Move(120, 660, 7860, 2160);
  etiqueta(0, fra[2], 120, 160, 1300, 240, "Nif_");
  caja(0, fra[2], 120, 400, 1300);
  chk[0] = Add<CheckBox>("chk", 0, fra[2]);
  chk[0]->Move(1600, 400, 2300, 300);
  chk[0]->setCaption("Representante Legal_");
  Label* mensaje = etiqueta(5, fra[2], 4000, 160, 3740, 620, "Mesaje_");
  mensaje->setWordWrap(true);
  mensaje->setFontSize(7);
  etiqueta(1, fra[2], 120, 860, 6000, 240, "Apellidos y Nombre o Razón Social_");
  caja(1, fra[2], 120, 1100, 6600);
  caja(2, fra[2], 120, 1100, 6600);
  etiqueta(3, fra[2], 120, 1480, 3000, 240, "Provincia_");
  caja(3, fra[2], 120, 1720, 3000);
  caja(4, fra[2], 120, 1720, 3000);
  cmdL[0] = Add<CommandButton>("cmdL", 0, fra[2]);
  cmdL[0]->Move(3140, 1720, 330, 300);
  cmdL[0]->setCaption("...");
  cmdL[0]->setFontName("Small Fonts");
  cmdL[0]->setFontSize(6.75);
  cmdL[0]->Click = [this] { cmdL_Click(); };
  // The amounts.
  fra[4] = Add<Frame>("fra", 4, fra[0]);
  fra[4]->Move(120, 2880, 7860, 860);
  etiqueta(6, fra[4], 120, 160, 1700, 240, "Base_");
  caja(6, fra[4], 120, 400, 1700, "Base retenciones");
  etiqueta(7, fra[4], 1940, 160, 800, 240, "%");
  caja(7, fra[4], 1940, 400, 800, "%Retenciones");
  etiqueta(8, fra[4], 2860, 160, 1700, 240, "Cuota_");
  caja(8, fra[4], 2860, 400, 1700, "Retenciones");
  etiqueta(2, fra[4], 4700, 160, 2000, 240, "Ejercicio devengo_");
  caja(9, fra[4], 4700, 400, 800, "Ejercicio devengo");
  // The payment modality: two check boxes that act as a pair of options.
  fra[5] = Add<Frame>("fra", 5, fra[0]);
  fra[5]->Move(120, 3800, 7860, 780);
  fra[5]->setCaption("Modalidad de pago_");
  const char* modalidades[] = {"Dinerario_", "En especie_"};
  for (int i = 0; i < 2; ++i) {
    ChkMod[i] = Add<CheckBox>("ChkMod", i, fra[5]);
    ChkMod[i]->Move(240 + i * 2700, 320, 2400, 300);
    ChkMod[i]->setCaption(modalidades[i]);
    ChkMod[i]->Click = [this, i] { Ignorar([&] { MarcarExclusivo(ChkMod, 2, i); }); };
  }
  chk[0]->Click = [this] {
    Ignorar([&] {
      if (!booCargando) MostrarNombres(chk[0]->Value() == forms::vbChecked);
    });
  };
  int tab = 0;
  txt[0]->setTabIndex(tab++);
  chk[0]->setTabIndex(tab++);
  for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) {
    txt[i]->setTabIndex(tab++);
    if (i == 4) cmdL[0]->setTabIndex(tab++);  // the province picker right after the province
  }
  for (int i = 0; i < 2; ++i) ChkMod[i]->setTabIndex(tab++);
  CrearBotonesAceptar(*this, cmd, fra[7], 6380, 5460, 1300, 420, tab, [this](int i) { cmd_Click(i); });
  for (int i = 0; i <= 9; ++i) {
    if (!txt[i]) continue;
    txt[i]->Change = [this, i] { txt_Change(i); };
    txt[i]->LostFocus = [this, i] { txt_LostFocus(i); };
  }
  mnuVacio = Add<forms::Menu>("mnuVacio");
  mnuVacio->setCaption("");
}

void F_PERCEPTOR::Form_Load() {
  const std::string titulo = "Carga de Pantalla";
  if (!InicializarVentana(*this, strNombre, strIdioma, titulo)) {
    // A screen row names a control this window lacks (reported): it does not open half-bound.
    Unload();
    return;
  }
  booActivo = true;
  Atrapar(titulo, [&] {
    const ValoresObjeto& d = Registro(Datos, "DECLARANTE");
    std::string nif = Texto("DECLARANTE", "NIF", d);
    lblDat->setCaption(nif + "     " + Texto("DECLARANTE", "NOMBRE", d));
    strNif = nif;
  });
  Atrapar(titulo, [&] {
    if (booAlta) return;
    Pantallas().DesHabilitar("PERCEPTOR", "NIFPERC", *this, strNombre);
    chk[0]->setEnabled(false);
  });
  Atrapar(titulo, [&] {
    if (!booAlta) personaLeida_ = Registro(Datos, "PERCEPTOR");
  });
  Atrapar(titulo, [&] { Pantallas().DesHabilitar("PERCEPTOR", "RETINGR", *this, strNombre); });
  Atrapar(titulo, [&] { MEM_PAN(Datos); });
}

void F_PERCEPTOR::Form_Activate() {
  Ignorar([&] {
    if (booActivado) return;
    booActivado = true;
    MostrarNombres(chk[0]->Value() == forms::vbChecked);
    Pantallas().Enfocar("PERCEPTOR", booAlta ? "NIFPERC" : "NOMBRE_PERCEPTOR", *this, strNombre);
  });
}

void F_PERCEPTOR::Form_Resize() { Atrapar("Carga...", [&] { Centrar(*this, *fra[7], *cmd[0]); }); }

void F_PERCEPTOR::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_PERCEPTOR::Form_Unload(int&) { booActivo = false; }

void F_PERCEPTOR::MostrarNombres(bool representado) {
  txt[2]->setVisible(representado);
  txt[4]->setVisible(representado);
  txt[1]->setVisible(!representado);
  txt[3]->setVisible(!representado);
}

void F_PERCEPTOR::MEM_PAN(const kelt_objects::colObjetos& set) {
  const std::string titulo = "MEM->PAN";
  booCargando = true;
  Atrapar(titulo, [&] { MEM_PAN_Interfaz(*this, strNombre, set, strIdioma); });
  Atrapar(titulo, [&] {
    MarcarPorIndice(ChkMod, 2, Entero("PERCEPTOR", "MODALIDAD", Registro(set, "PERCEPTOR")) - 1);
  });
  Atrapar(titulo, [&] {
    std::string codigo = Texto("PERCEPTOR", "COD_REPRESENTADO", Registro(set, "PERCEPTOR"));
    bool representado = codigo > "0";
    chk[0]->setValue(representado ? forms::vbChecked : forms::vbUnchecked);
    MostrarNombres(representado);
  });
  booCargando = booCambiado = booNifCambiado = false;
}

void F_PERCEPTOR::PAN_MEM(kelt_objects::colObjetos& set) {
  const std::string titulo = "PAN->MEM";
  // The record as it was given, with the screen's values over it.
  Atrapar(titulo, [&] {
    set.Add(Registro(Datos, "PERCEPTOR"), "PERCEPTOR");
    set.Add(Registro(Datos, "DECLARANTE"), "DECLARANTE");
  });
  Atrapar(titulo, [&] { PAN_MEM_Interfaz(*this, strNombre, set, strIdioma); });
  bool representado = chk[0]->Value() == forms::vbChecked;
  if (representado)
    Atrapar(titulo, [&] {
      ValoresObjeto& p = Registro(set, "PERCEPTOR");
      bool encontrada = false;
      Asignar("PERCEPTOR", "CODPROV_REP",
              Variant(lngCodigoProvincia(Texto("PERCEPTOR", "DESC_PROV_REP", p), strIdioma, encontrada)), p);
    });
  Atrapar(titulo, [&] {
    ValoresObjeto& p = Registro(set, "PERCEPTOR");
    bool encontrada = false;
    Asignar("PERCEPTOR", "CODPROV_PERC",
            Variant(lngCodigoProvincia(Texto("PERCEPTOR", "DESC_PROV_PERC", p), strIdioma, encontrada)), p);
  });
  Atrapar(titulo, [&] {
    Asignar("PERCEPTOR", "MODALIDAD", Variant(std::int32_t{intIndiceMarcado(ChkMod, 2) + 1}),
            Registro(set, "PERCEPTOR"));
  });
  Atrapar(titulo, [&] {
    ValoresObjeto& p = Registro(set, "PERCEPTOR");
    const ValoresObjeto& cargado = Registro(Datos, "PERCEPTOR");
    Asignar("PERCEPTOR", "COD_REPRESENTADO",
            booAlta ? std::string(representado ? "1" : "0") : Texto("PERCEPTOR", "COD_REPRESENTADO", cargado), p);
    Asignar("PERCEPTOR", "NUM_PERCEPCION",
            Variant(booAlta ? std::int32_t{1} : Entero("PERCEPTOR", "NUM_PERCEPCION", cargado)), p);
  });
  Atrapar(titulo, [&] {
    ValoresObjeto& p = Registro(set, "PERCEPTOR");
    std::string nif = Texto("PERCEPTOR", "NIFPERC", p);
    Asignar("PERCEPTOR", "NOMBRE_PERCEPTOR", strFormatearNombre(Texto("PERCEPTOR", "NOMBRE_PERCEPTOR", p), nif), p);
    if (sys::Val(Texto("PERCEPTOR", "COD_REPRESENTADO", p)) > 0)
      Asignar("PERCEPTOR", "NOMBRE_REPRESENTADO",
              strFormatearNombre(Texto("PERCEPTOR", "NOMBRE_REPRESENTADO", p), nif), p);
  });
}

void F_PERCEPTOR::CalcularRetencion(kelt_objects::colObjetos& set) {
  Atrapar("Calcular", [&] { clsPerceptor().booCalcular(Registro(set, "PERCEPTOR"), strIdioma); });
}

void F_PERCEPTOR::MarcarExclusivo(forms::CheckBox* const* grupo, int n, int index) {
  if (grupo[index]->Value() != forms::vbChecked) return;
  for (int i = 0; i < n; ++i)
    if (i != index) grupo[i]->setValue(forms::vbUnchecked);
}

void F_PERCEPTOR::MarcarPorIndice(forms::CheckBox* const* grupo, int n, int index) {
  for (int i = 0; i < n; ++i) grupo[i]->setValue(i == index ? forms::vbChecked : forms::vbUnchecked);
}

int F_PERCEPTOR::intIndiceMarcado(forms::CheckBox* const* grupo, int n) {
  for (int i = 0; i < n; ++i)
    if (grupo[i]->Value() == forms::vbChecked) return i;
  return -1;
}

void F_PERCEPTOR::txt_Change(int i) {
  if (booCargando) return;
  booCambiado = true;
  if (i == 0) booNifCambiado = true;
}

void F_PERCEPTOR::txt_LostFocus(int i) {
  Ignorar([&] {
    if (i == 0 && booNifCambiado) {
      txt[0]->setText(strNifFormateado(txt[0]->Text()));
      booNifCambiado = false;
      std::string nif = txt[0]->Text();
      if (nif == strNif) {
        // The declarant's own NIF is refused at once.
        forms::MsgBox(varObtenerMensaje("CLS", 3, strIdioma), forms::vbInformation, kTitulo);
        txt[0]->Enfocar();
        txt[0]->setText("");
        personaLeida_.reset();
        return;
      }
      if (nif == txt[0]->strValorGotFocus) return;
      // The person as stored now, kept as what this window read of it (a person not stored yet
      // reads as the defaults).
      ValoresObjeto persona;
      bool encontrada = false;
      personaLeida_.reset();
      if (!objPerceptor_.booLeerPersona(persona, nif, encontrada)) return;
      personaLeida_ = persona;
      if (!encontrada) return;
      std::string nombre = Texto("PERCEPTOR", "NOMBRE_PERCEPTOR", persona),
                  provincia = Texto("PERCEPTOR", "DESC_PROV_PERC", persona);
      if (chk[0]->Value() == forms::vbChecked) {
        txt[3]->setText("");
      } else if (sys::Trim(nombre).empty()) {
        txt[3]->setText(provincia);
      } else if (forms::MsgBox(varObtenerMensaje("CLS", 5, strIdioma), forms::vbYesNo | forms::vbInformation,
                               kTitulo) == forms::vbYes) {
        txt[1]->setText(nombre);
        txt[3]->setText(provincia);
        txt[6]->Enfocar();
      } else {
        txt[0]->Enfocar();
      }
    } else if (i == 3 || i == 4) {
      booBuscarCampo(*txt[i], "PROVINCIAS", strIdioma);
      txt[i]->setText(strProvinciaOldania(txt[i]->Text()));
    } else if (i == 6 || i == 7) {
      // The amount withheld follows the base and the percentage at once.
      kelt_objects::colObjetos set;
      PAN_MEM(set);
      CalcularRetencion(set);
      MEM_PAN(set);
    }
  });
  Ignorar([&] {
    if (!booCambiado) return;
    kelt_objects::colObjetos set;
    PAN_MEM(set);
    MEM_PAN(set);
  });
}

void F_PERCEPTOR::cmdL_Click() {
  std::string propiedad = "DESC_PROV_PERC";
  if (!Atrapar("cmdL_click", [&] {
        if (chk[0]->Value() == forms::vbChecked) propiedad = "DESC_PROV_REP";
      }))
    propiedad = "DESC_PROV_PERC";
  Atrapar("cmdL_click", [&] {
    ElegirDeLista(*this, strNombre, "PERCEPTOR", propiedad, "PROVINCIAS", varObtenerMensaje("PAN", 27, strIdioma),
                  strIdioma, false, false);
  });
}

void F_PERCEPTOR::cmd_Click(int i) {
  bool fallo = false;
  forms::DoEvents();
  booAceptar = false;
  if (i == 1) {
    Unload();
    return;
  }
  kelt_objects::colObjetos set;
  if (!Atrapar("cmd_click", [&] {
        PAN_MEM(set);
        CalcularRetencion(set);
        std::string prop;
        if (!objPerceptor_.booVALIDAR(set, prop, strIdioma)) {
          fallo = true;
          prop = sys::Trim(prop);
          if (prop == "MODALIDAD") ChkMod[0]->SetFocus();
          else if (!prop.empty()) Pantallas().Enfocar("PERCEPTOR", prop, *this, strNombre);
          return;
        }
        if (!objPerceptor_.booMEM_BAS(set, booAlta, strIdioma, personaLeida_ ? &*personaLeida_ : nullptr))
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
