/*
 * Shows and edits the yearly summary of a return: twelve monthly amounts, their total and a yes/no
 * answer. Form_Load binds the controls, calculates over Datos and displays it. Leaving an edited
 * amount box sends the screen through PAN_MEM into a temporary set and back through MEM_PAN, so
 * calculated values are refreshed without touching Datos. Aceptar reads the screen into a set of
 * its own, validates and stores it, and only then hands it over in DatosGrabados with booAceptar
 * set.
 */
#include <cstdio>

#include "comun.h"
#include "kelt_rules/ges_val_180.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "relva/forms/app.h"
#include "relva/system/vbstring.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_shell/bienvenida.h"
#include "relva_shell/utilidades.h"
#include "ventanas.h"

namespace relva {

using namespace registros;
using forms::CheckBox;
using forms::Frame;
using forms::Label;

// The positions in txt carry meaning elsewhere: 0 is the NIF, 1 the year, 2 the name, 3 to 14 the
// months and 15 the total. txt_LostFocus relies on the first three not being amounts.
F_DECLARACION::F_DECLARACION() : Form("F_DECLARACION") {
  VentanaHija(*this, "Resumen_", 9900, 6195, true);
  Cabecera c0 = CrearCabecera(*this, "fra", 0, 9660, 4920, "Resumen _", false);
  fra[0] = c0.marco;
  lblTitulo = c0.titulo;
  imgEscudo = c0.escudo;
  fra[1] = Add<Frame>("fra", 1, fra[0]);
  fra[1]->Move(780, 560, 8760, 3780);

  auto etiqueta = [&](int i, long l, long t, long w, long h, const char* caption) {
    lbl[i] = Add<Label>("lbl", i, fra[1]);
    lbl[i]->Move(l, t, w, h);
    lbl[i]->setCaption(caption);
    return lbl[i];
  };
  auto caja = [&](int i, long l, long t, long w) {
    txt[i] = Add<ctlTextBox>("txt", i, fra[1]);
    txt[i]->Move(l, t, w, 300);
    return txt[i];
  };
  // The declarant and the year.
  etiqueta(0, 120, 120, 5000, 240, "Nombre_");
  caja(2, 120, 340, 5000);
  etiqueta(1, 5240, 120, 1300, 240, "Nif_");
  caja(0, 5240, 340, 1300);
  etiqueta(2, 6660, 120, 1000, 240, "Ejercicio_");
  caja(1, 6660, 340, 800);
  Label* cabecera = etiqueta(3, 120, 720, 8520, 380,
                             "Ordaindutako atxikipen eta konturako sarreren laburpena / Resumen retenciones e "
                             "ingresos a cuenta ingresados.");
  cabecera->setFontBold(true);
  cabecera->setAlignment(forms::vbCenter);
  cabecera->setWordWrap(true);

  // Three column pairs of period and amount, four rows each: January to April, May to
  // August, September to December. A quarter's amount goes into its last month.
  const char* meses[] = {"Enero_", "Febrero_", "Marzo_",   "Abril_",   "Mayo_",      "Junio_",
                         "Julio_", "Agosto_",  "Septiembre_", "Octubre_", "Noviembre_", "Diciembre_"};
  const struct {
    int mes, indice;
    const char* caption;
  } trimestres[] = {{3, 22, "1º Trimestre_"}, {6, 23, "2ºTrimestre_"}, {9, 24, "3ºTrimestre_"}, {12, 25, "4ºTrimestre_"}};
  for (int k = 0; k < 3; ++k) {
    long x = 120 + k * 2860;
    etiqueta(4 + k, x, 1120, 1300, 240, "Periodo_")->setFontBold(true);
    etiqueta(7 + k, x + 1360, 1120, 1400, 240, "Importe_")->setFontBold(true);
    forms::Line* regla = Add<forms::Line>("Line2", k, fra[1]);
    regla->setPoints(x, 1370, x + 2760, 1370);
    for (int r = 0; r < 4; ++r) {
      // For k = 1 and r = 2 this is month 7: label 16 and box 9, at x = 2980 and y = 2220. Month
      // labels take 10 to 21, so the quarter captions start at 22.
      int mes = k * 4 + r + 1;
      long y = 1420 + r * 400;
      etiqueta(9 + mes, x, y, 1300, 200, meses[mes - 1]);
      // Months 3, 6, 9 and 12 get a second, smaller caption under their own, as their box also
      // serves the quarter.
      for (const auto& t : trimestres)
        if (t.mes == mes) etiqueta(t.indice, x, y + 180, 1300, 200, t.caption)->setFontSize(7);
      caja(2 + mes, x + 1360, y, 1400);
    }
  }
  etiqueta(26, 5680, 3060, 1460, 240, "Total (EUROS)_")->setFontBold(true);
  caja(15, 7200, 3020, 1400);
  etiqueta(27, 120, 3440, 5600, 240, "¿Ha ingresado las retenciones con el modelo 115?_");
  const char* respuestas[] = {"Si_", "No_"};
  for (int i = 0; i < 2; ++i) {
    chk[i] = Add<CheckBox>("chk", i, fra[1]);
    chk[i]->Move(5900 + i * 1000, 3420, 900, 280);
    chk[i]->setCaption(respuestas[i]);
    chk[i]->Click = [this] { chk_Click(); };
  }
  // Tab order follows the index and not the place on the screen: the NIF comes before the name to
  // its left. The text boxes take 0 to 15 and the check boxes 16 and 17, so the buttons receive
  // 18.
  int tab = 0;
  for (int i = 0; i <= 15; ++i) txt[i]->setTabIndex(tab++);
  for (int i = 0; i < 2; ++i) chk[i]->setTabIndex(tab++);
  CrearBotonesAceptar(*this, cmd, fra[0], 7020, 4440, 1320, 400, tab, [this](int i) {
    if (i == 0) Aceptar();
    else Unload();
  });
  for (int i = 0; i <= 15; ++i) {
    txt[i]->Change = [this] { booEditado = true; };
    // i is captured by value because the loop variable is gone by the time the handler runs.
    txt[i]->LostFocus = [this, i] { txt_LostFocus(i); };
  }
  mnuVacio = Add<forms::Menu>("mnuVacio");
  mnuVacio->setCaption("");
}

void F_DECLARACION::Form_Load() {
  const std::string titulo = "Carga de Pantalla";
  if (!InicializarVentana(*this, strNombre, strIdioma, titulo)) {
    // A screen row names a control this window lacks (reported): it does not open half-bound.
    Unload();
    return;
  }
  booActivo = true;
  booActivado = false;
  Atrapar(titulo, [&] {
    // For a new return this step ends at once and leaves the four fields as they are.
    if (booAlta) return;
    for (auto [objeto, propiedad] : {std::pair{"DECLARANTE", "NIF"}, {"DECLARANTE", "NOMBRE"}, {"DEC_180", "EJERCICIO"},
                                     {"DEC_180", "IMP_RESUMEN_TOTAL"}})
      Pantallas().DesHabilitar(objeto, propiedad, *this, strNombre);
  });
  // Calculated before it is shown, so the screen starts with the calculated values. The steps are
  // separate: if this one fails, Datos is displayed all the same.
  Atrapar(titulo, [&] { Calcular(Datos); });
  Atrapar(titulo, [&] { MEM_PAN(Datos); });
}

void F_DECLARACION::Form_Activate() {
  Ignorar([&] {
    // Only the first activation after a load moves the focus; coming back to the window later
    // leaves it where the user had it.
    if (booActivado) return;
    booActivado = true;
    Pantallas().Enfocar("DEC_180", "IMP_RESUMEN_01", *this, strNombre);
  });
}

void F_DECLARACION::Form_Resize() { Atrapar("Carga...", [&] { Centrar(*this, *fra[0], *cmd[0]); }); }

void F_DECLARACION::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    // 13 is the Enter key, which moves on as Tab does.
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_DECLARACION::Form_Unload(int&) { booActivo = false; }

void F_DECLARACION::Calcular(kelt_objects::colObjetos& set) {
  Atrapar("Calcular", [&] { clsDeclaracion().Calcular(Registro(set, "DEC_180")); });
}

void F_DECLARACION::MEM_PAN(const kelt_objects::colObjetos& set) {
  const std::string titulo = "MEM->PAN";
  Atrapar(titulo, [&] { MEM_PAN_Interfaz(*this, strNombre, set, strIdioma); });
  Atrapar(titulo, [&] {
    std::string respuesta = Texto("DEC_180", "RETEN_115", Registro(set, "DEC_180"));
    // Any answer other than "S" or "N", such as the "_" that PAN_MEM stores, leaves both boxes
    // unticked.
    chk[0]->setValue(respuesta == "S" ? forms::vbChecked : forms::vbUnchecked);
    chk[1]->setValue(respuesta == "N" ? forms::vbChecked : forms::vbUnchecked);
  });
  // Cleared after the boxes are filled, so that changes made by the filling do not count as the
  // user's edits.
  booEditado = false;
}

void F_DECLARACION::PAN_MEM(kelt_objects::colObjetos& set, bool aceptar) {
  const std::string titulo = "PAN->MEM";
  // The return as it was given, with the screen's values over it.
  Atrapar(titulo, [&] { set.Add(Registro(Datos, "DEC_180"), "DEC_180"); });
  Atrapar(titulo, [&] { set.Add(Registro(Datos, "DECLARANTE"), "DECLARANTE"); });
  Atrapar(titulo, [&] { PAN_MEM_Interfaz(*this, strNombre, set, strIdioma); });
  // Runs after the screen has been read, so it works on the typed amounts, and before the answer
  // is settled, as booSinImportes looks at the record it leaves.
  Calcular(set);
  Atrapar(titulo, [&] {
    ValoresObjeto& r = Registro(set, "DEC_180");
    // With neither box ticked, "S" is assumed only when accepting and booSinImportes is false.
    // While the user is still typing, aceptar is false and the answer stays "_".
    std::string respuesta = chk[0]->Value() == forms::vbChecked   ? "S"
                            : chk[1]->Value() == forms::vbChecked ? "N"
                            : aceptar && !Validaciones().booSinImportes(r) ? "S"
                                                                             : "_";
    Asignar("DEC_180", "RETEN_115", respuesta, r);
  });
}

void F_DECLARACION::txt_LostFocus(int i) {
  Ignorar([&] {
    // Boxes 0 to 2 hold no amount. MEM_PAN clears booEditado at the end of the round trip, so
    // leaving further boxes without typing does not repeat it.
    if (i <= 2 || !booEditado) return;
    kelt_objects::colObjetos set;
    PAN_MEM(set, false);
    MEM_PAN(set);
  });
}

// Ticking one box disables the other until it is unticked, which keeps the two answers from being
// chosen together.
void F_DECLARACION::chk_Click() {
  Ignorar([&] {
    chk[1]->setEnabled(chk[0]->Value() != forms::vbChecked);
    chk[0]->setEnabled(chk[1]->Value() != forms::vbChecked);
  });
}

void F_DECLARACION::Aceptar() {
  bool fallo = false;
  kelt_objects::colObjetos set;
  if (!Atrapar("Acción", [&] {
        // Events still waiting are handled before the screen is read.
        forms::DoEvents();
        booAceptar = false;
        PAN_MEM(set, true);
        std::string prop;
        if (!declaracion_.booVALIDAR(set, prop, strIdioma)) {
          fallo = true;
          prop = sys::Trim(prop);
          if (prop == "RETEN_115") {
            // "Si" is disabled while "No" is ticked, and then the focus goes to "No".
            if (chk[0]->Enabled()) chk[0]->SetFocus();
            else chk[1]->SetFocus();
          } else if (!prop.empty()) {
            Pantallas().Enfocar("DEC_180", prop, *this, strNombre);
          }
          // Leaves the step only; fallo is what keeps the window open further down.
          return;
        }
        // Accepted once: the return may now be printed and filed.
        Asignar("DEC_180", "ACCESO", "S", Registro(set, "DEC_180"));
        if (!declaracion_.booMEM_BAS(set, false, strIdioma)) fallo = true;
      }))
    fallo = true;
  // Emptied before the test, so a refused attempt does not leave an earlier result to be taken as
  // this one's.
  DatosGrabados.reset();
  if (fallo) return;
  DatosGrabados = std::move(set);
  booAceptar = true;
  Unload();
}

}  // namespace relva
