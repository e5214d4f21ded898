/*
 * Edits the presenter's record, normalising it as fields lose the focus and saving it on accept.
 * Data moves in a circle: MEM_PAN shows an object set in the controls, PAN_MEM builds a set from
 * them, and Refrescar does one after the other so that the user sees the corrected values. While
 * MEM_PAN writes, booCargando keeps the change and option handlers quiet; when it ends, the marks
 * of pending changes are cleared. Accepting builds a fresh set, validates it, stores it through
 * presentador_ and leaves it in DatosGrabados for whoever opened the window.
 */
#include "comun.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/app.h"
#include "relva/system/vbstring.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_shell/lookups.h"
#include "relva_shell/utilidades.h"
#include "ventanas.h"

namespace relva {

using namespace registros;
using forms::Frame;
using forms::OptionButton;

F_PRESENTADOR::F_PRESENTADOR() : Form("F_PRESENTADOR") {
  setCaption("Datos del Presentador_");
  setBorderStyle(forms::vbFixedSingle);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(forms::vbStartUpOwner);
  setKeyPreview(true);
  Move(0, 0, 8960, 5900);
  Fra[0] = Add<Frame>("Fra", 0);
  Fra[0]->Move(120, 60, 8600, 4560);

  CamposPersona c;
  CrearCamposPersona(*this, Fra[0], c, 2240, 3040);
  // The local c only carries the pointers out of the shared builder; the handlers and the tab
  // order below work on the members.
  std::copy(std::begin(c.txt), std::end(c.txt), txt);
  std::copy(std::begin(c.lbl), std::end(c.lbl), lbl);
  std::copy(std::begin(c.cmdL), std::end(c.cmdL), cmdL);
  Line1 = c.Line1;
  lbl[14]->setCaption("Teléfono_");
  lbl[15]->setCaption("Persona de Contacto _");

  const char* contactos[] = {"Es el presentador_", "Es otra persona_"};
  // The same letters that PAN_MEM stores in TIPO_CONTACTO and MEM_PAN compares with.
  const char* tags[] = {"P", "O"};
  for (int i = 0; i < 2; ++i) {
    Opt[i] = Add<OptionButton>("Opt", i, Fra[0]);
    Opt[i]->Move(120 + i * 3600, 2620, 3400, 300);
    Opt[i]->setCaption(contactos[i]);
    Opt[i]->setTag(tags[i]);
    Opt[i]->Click = [this, i] { Opt_Click(i); };
  }
  // One running counter gives the order: txt[2] takes 2, its picker 3 and txt[3] 4; txt[9] takes
  // 10 and its picker 11. The options get 14 and 15, the two contact fields 16 and 17, and the
  // buttons start from 18.
  int tab = 0;
  for (int i = 0; i <= 11; ++i) {
    txt[i]->setTabIndex(tab++);
    if (i == 2) cmdL[0]->setTabIndex(tab++);  // each picker right after its field
    if (i == 9) cmdL[1]->setTabIndex(tab++);
  }
  for (int i = 0; i < 2; ++i) Opt[i]->setTabIndex(tab++);
  txt[13]->setTabIndex(tab++);
  txt[14]->setTabIndex(tab++);
  CrearBotonesAceptar(*this, cmd, nullptr, 6240, 4800, 1280, 420, tab, [this](int i) { cmd_Click(i); });
  for (int i = 0; i < 2; ++i)
    cmdL[i]->Click = [this, i] {
      Atrapar("cmdL_click", [&] {
        if (i == 0)
          ElegirDeLista(*this, strNombre, "PRESENTADOR", "SIGLAS", "SIGLAS", varObtenerMensaje("PAN", 26, strIdioma),
                        strIdioma, true);
        else
          ElegirDeLista(*this, strNombre, "PRESENTADOR", "DESCPROV", "PROVINCIAS",
                        varObtenerMensaje("PAN", 27, strIdioma), strIdioma, false);
      });
    };
  for (int i = 0; i <= 14; ++i) {
    // Slots of the array without a control are null and get no handlers.
    if (!txt[i]) continue;
    txt[i]->Change = [this, i] { txt_Change(i); };
    txt[i]->LostFocus = [this, i] { txt_LostFocus(i); };
  }
}

void F_PRESENTADOR::Form_Load() {
  const std::string titulo = "Carga de Pantalla";
  if (!InicializarVentana(*this, strNombre, strIdioma, titulo)) {
    // A screen row names a control this window lacks (reported): it does not open half-bound.
    Unload();
    return;
  }
  std::string nif;
  Atrapar(titulo, [&] {
    nif = Texto("PRESENTADOR", "NIF", Registro(Datos, "PRESENTADOR"));
    // The loaded NIF is kept for cmd_Click, which treats a different one on accept as a new
    // presenter; an empty one means a new presenter from the start.
    if (!nif.empty()) strNifCargado_ = nif;
    else booAlta = true;
  });
  // Copied before Calcular works on the record, so that it keeps the values as they were read;
  // booMEM_BAS receives it when saving.
  Atrapar(titulo, [&] { personaLeida_ = Registro(Datos, "PRESENTADOR"); });
  Atrapar(titulo, [&] { presentador_.Calcular(Registro(Datos, "PRESENTADOR")); });
  Atrapar(titulo, [&] { MEM_PAN(Datos); });
  Atrapar(titulo, [&] {
    // Placed after MEM_PAN, which sets both options from the record and would undo this default.
    if (nif.empty()) Opt[1]->setValue(true);
  });
}

void F_PRESENTADOR::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_PRESENTADOR::PAN_MEM(kelt_objects::colObjetos& set) {
  const std::string titulo = "PAN->MEM";
  // The set starts from the record in Datos, so properties that no control shows are still there
  // when the controls are read over it.
  Atrapar(titulo, [&] { set.Add(Registro(Datos, "PRESENTADOR"), "PRESENTADOR"); });
  Atrapar(titulo, [&] { PAN_MEM_Interfaz(*this, strNombre, set, strIdioma); });
  Atrapar(titulo, [&] {
    // Anything but the first option is stored as "O", also when neither is selected.
    Asignar("PRESENTADOR", "TIPO_CONTACTO", Opt[0]->Value() ? "P" : "O", Registro(set, "PRESENTADOR"));
  });
  Atrapar(titulo, [&] {
    ValoresObjeto& p = Registro(set, "PRESENTADOR");
    bool encontrada = false;
    std::int32_t codigo = lngCodigoProvincia(Texto("PRESENTADOR", "DESCPROV", p), strIdioma, encontrada);
    // A description the list lacks leaves the code a new presenter has.
    if (!encontrada) {
      kelt_objects::ValoresObjeto nuevo;
      presentador_.booNUEVO(nuevo);
      codigo = Entero("PRESENTADOR", "CODPROV", nuevo);
    }
    Asignar("PRESENTADOR", "CODPROV", Variant(codigo), p);
  });
  Atrapar(titulo, [&] { Asignar("PRESENTADOR", "COD_PRESENTADOR", "PRESENTADOR", Registro(set, "PRESENTADOR")); });
  Atrapar(titulo, [&] {
    ValoresObjeto& p = Registro(set, "PRESENTADOR");
    Asignar("PRESENTADOR", "COD_POS", strCodigoPostalNormalizado(Texto("PRESENTADOR", "COD_POS", p)), p);
    Asignar("PRESENTADOR", "NOMBRE",
            strFormatearNombre(Texto("PRESENTADOR", "NOMBRE", p), Texto("PRESENTADOR", "NIF", p)), p);
  });
  Atrapar(titulo, [&] {
    ValoresObjeto& p = Registro(set, "PRESENTADOR");
    // The contact's name is formatted with a constant NIF, so the presenter's own NIF has no
    // influence on it.
    Asignar("PRESENTADOR", "NOMB_PERS", strFormatearNombre(Texto("PRESENTADOR", "NOMB_PERS", p), "00000001R"), p);
  });
  // Last, so that it works on the normalised postcode, names and province code.
  Atrapar(titulo, [&] { presentador_.Calcular(Registro(set, "PRESENTADOR")); });
}

void F_PRESENTADOR::MEM_PAN(const kelt_objects::colObjetos& set) {
  const std::string titulo = "MEM->PAN";
  booCargando = true;
  Atrapar(titulo, [&] { MEM_PAN_Interfaz(*this, strNombre, set, strIdioma); });
  Atrapar(titulo, [&] {
    // Compared exactly: a lower-case "p" selects neither option.
    std::string tipo = Texto("PRESENTADOR", "TIPO_CONTACTO", Registro(set, "PRESENTADOR"));
    Opt[0]->setValue(tipo == "P");
    Opt[1]->setValue(tipo == "O");
  });
  // Reached even when a step above fails, because each is caught on its own; with booCargando left
  // on, later typing would go unnoticed.
  booCargando = booCambiado = booNifCambiado = false;
}

void F_PRESENTADOR::Refrescar() {
  kelt_objects::colObjetos set;
  PAN_MEM(set);
  MEM_PAN(set);
}

void F_PRESENTADOR::txt_Change(int i) {
  if (booCargando) return;
  booCambiado = true;
  if (i == 0) booNifCambiado = true;
}

void F_PRESENTADOR::txt_LostFocus(int i) {
  const std::string titulo = "txt_lostfocus";
  if (i == 9) {
    // The look-up may complete the text in the field, so the second step reads the field again and
    // works on its result.
    Atrapar(titulo, [&] { booBuscarCampo(*txt[9], "PROVINCIAS", strIdioma); });
    Atrapar(titulo, [&] { txt[9]->setText(strProvinciaOldania(txt[9]->Text())); });
  } else if (i == 11) {
    Atrapar(titulo, [&] { txt[11]->setText(strCodigoPostalAlSalir(txt[11]->Text())); });
  } else if (i == 0 && booNifCambiado) {
    bool mismo = false;
    Atrapar(titulo, [&] {
      // Formatted before the comparison: a NIF retyped in another form that formats to the value
      // held on entry counts as the same, and no person is looked up.
      txt[0]->setText(strNifFormateado(txt[0]->Text()));
      mismo = txt[0]->Text() == txt[0]->strValorGotFocus;
    });
    if (!mismo)
      Atrapar(titulo, [&] {
        // The person as stored now, kept as what this window read of it, before the look-up that
        // shows it (a person not stored, or a read that failed, reads as the defaults).
        kelt_objects::ValoresObjeto persona;
        bool encontrada = false;
        if (!presentador_.booLeerPersona(persona, txt[0]->Text(), encontrada)) presentador_.booNUEVO(persona);
        personaLeida_ = std::move(persona);
        Filas filas;
        // A person found fills the fields and the focus jumps past them to txt[13]; otherwise it
        // goes to txt[1], next to the NIF, to type the data in.
        if (booRecuperarDatosPersona(txt[0]->Text(), Caption(), strIdioma, filas)) {
          RellenarPersona(txt, *filas.Item(1));
          txt[13]->Enfocar();
        } else {
          txt[1]->Enfocar();
        }
      });
    // Cleared for an unchanged NIF too, so that leaving the field again without typing starts no
    // look-up.
    booNifCambiado = false;
  }
  Atrapar(titulo, [&] {
    if (booCambiado) Refrescar();
  });
}

// The first option has the contact data worked out again by Refrescar; the second only empties
// both fields to be typed. The options that MEM_PAN sets meanwhile end at the booCargando test, so
// Refrescar does not call itself again.
void F_PRESENTADOR::Opt_Click(int i) {
  Ignorar([&] {
    if (booCargando) return;
    if (i == 0) {
      txt[14]->setText("");
      Refrescar();
    } else {
      txt[13]->setText("");
      txt[14]->setText("");
    }
  });
}

// Button 1 leaves without saving. On accept, a failed validation, a failed save and an exception
// all end in fallo, and the window stays open with what was typed.
void F_PRESENTADOR::cmd_Click(int i) {
  if (i == 1) {
    forms::DoEvents();
    Unload();
    return;
  }
  bool fallo = false;
  kelt_objects::colObjetos set;
  if (!Atrapar("cmd_click", [&] {
        forms::DoEvents();
        PAN_MEM(set);
        // A presenter under another NIF is a new presenter, for as long as the window is open.
        if (Texto("PRESENTADOR", "NIF", Registro(set, "PRESENTADOR")) != strNifCargado_) booAlta = true;
        std::string prop;
        if (!presentador_.booVALIDAR(set, prop, strIdioma)) {
          fallo = true;
          // The validation names the property it refused in prop, and the focus goes to its
          // control; a blank name moves nothing.
          if (!sys::Trim(prop).empty()) Pantallas().Enfocar("PRESENTADOR", sys::Trim(prop), *this, strNombre);
          return;
        }
        if (!presentador_.booMEM_BAS(set, booAlta, strIdioma, false, personaLeida_ ? &*personaLeida_ : nullptr))
          fallo = true;
      }))
    fallo = true;
  // Emptied before the result is looked at, so a failed attempt leaves no set that could pass for
  // saved data.
  DatosGrabados.reset();
  if (fallo) return;
  DatosGrabados = std::move(set);
  Unload();
}

}  // namespace relva
