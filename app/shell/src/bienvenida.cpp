/*
 * Builds two information windows in code. F_ESCUDO is the welcome, with the same message in Basque
 * on the left and Spanish on the right; its texts are plain members that must be filled, partly by
 * TextosBienvenida, before the window loads and copies them to its labels. F_ATTCON shows two
 * blocks of contact details: its constructor lays out tagged labels, and loading hands the form to
 * booInicializarPantalla and then, in booModoLV, closes up the rows.
 */
#include "relva_shell/bienvenida.h"

#include "kestro_external/xgl_fic.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva_shell/globales.h"
#include "relva_shell/pantallas.h"
#include "relva_shell/programa.h"
#include "relva_shell/ventanas_instalacion.h"

namespace relva {

using namespace relva::forms;

std::string strRutaEscudo() { return kestro_external::strComponerRuta(strCarpetaPrograma(), "escudo.svg"); }

namespace {
constexpr long kGrisClaro = 0xE0E0E0;
constexpr long kGris = 0xC0C0C0;
// Colours are written blue, green, red from the high byte down, so 0x800000 is dark blue and not
// dark red.
constexpr long kAzulOscuro = 0x800000;
constexpr long kVerdeOscuro = 0x008000;
}  // namespace

F_ESCUDO::F_ESCUDO() : Form("F_ESCUDO") {
  ComoDialogo(*this, 9135, 5640);
  setBackColor(kGrisClaro);
  setCaption(kTitulo);
  auto* fondo = Add<PictureBox>("Picture2");
  fondo->Move(0, 0, 9015, 5175);
  fondo->setBackColor(kGrisClaro);
  auto* escudo = Add<PictureBox>("imgEscudo", -1, fondo, true);
  escudo->Move(4050, 120, 915, 1095);
  escudo->setStretch(true);
  escudo->setPicture(strRutaEscudo());
  // Column 0 is the Basque one and column 1 the Spanish one; Form_Load fills them by these
  // indexes.
  for (int i = 0; i < 2; ++i) {
    long izquierda = i == 0 ? 240 : 4620;
    auto* titulo = Add<Label>("lblTitulo", i, fondo);
    titulo->Move(izquierda, 1380, 4155, 375);
    titulo->setFont({"MS Sans Serif", 9.75, true});
    titulo->setAlignment(vbCenter);
    titulo->setBackStyle(0);
    auto* caja = Add<PictureBox>("Picture1", i, fondo);
    caja->Move(izquierda, 1800, 4155, 2655);
    caja->setBackColor(kGris);
    for (int k = 0; k < 2; ++k) {
      // The two messages of a column get consecutive indexes: 0 and 1 on the left, 2 and 3 on the
      // right. The first is bold and the taller of the two.
      auto* msg = Add<Label>("lblMsg", i * 2 + k, caja);
      msg->Move(120, k == 0 ? 120 : 1500, 3915, k == 0 ? 1275 : 1035);
      msg->setWordWrap(true);
      msg->setBackStyle(0);
      msg->setFont({"MS Sans Serif", 8.25, k == 0});
    }
  }
  auto* boton = Add<CommandButton>("cmd");
  // Centred on the 9015 twips of the background picture: (9015 - 1815) / 2 = 3600 from the left.
  boton->Move((9015 - 1815) / 2, 4620, 1815, 405);
  boton->setCaption("&Onartu/Aceptar");
  boton->setDefault(true);
  boton->Click = [this] { Unload(); };
}

void F_ESCUDO::Form_Load() {
  FindAs<Label>("lblTitulo", 0)->setCaption(strTituloEus);
  FindAs<Label>("lblMsg", 0)->setCaption(strMsgEus1);
  FindAs<Label>("lblMsg", 1)->setCaption(strMsgEus2);
  FindAs<Label>("lblTitulo", 1)->setCaption(strTituloCas);
  FindAs<Label>("lblMsg", 2)->setCaption(strMsgCas1);
  FindAs<Label>("lblMsg", 3)->setCaption(strMsgCas2);
}

// Fills both titles and the first message of each language. strMsgCas2 and strMsgEus2 are not
// touched and keep what the caller put in them.
void TextosBienvenida(F_ESCUDO& e) {
  e.strMsgCas1 = std::string("Este programa ha sido elaborado con la finalidad") +
                 " de facilitarle la confección de su declaración del " + "I.R.P.F.-Retenciones modelo 180";
  e.strMsgEus1 = std::string("Programa hau, P.F.E.Z.-Atxikipenen") + " 180 ereduko aitorpena errazteko asmoz" +
                 " egina izan da";
  e.strTituloCas = "I.R.P.F - Retenciones Modelo 180";
  e.strTituloEus = "P.F.E.Z - Atxipenak. Eredua: 180";
}

// ---------------------------------------------------------------- F_ATTCON

F_ATTCON::F_ATTCON() : Form("F_ATTCON") {
  ComoDialogo(*this, 7455, 5820, true);
  // Has to follow ComoDialogo, which centres the dialog: with the manual setting, the position is
  // left to the code that shows the window.
  setStartUpPosition(vbStartUpManual);
  // Creates a label with a position and a tag but no caption; the constructor writes no text in
  // this window.
  auto etiqueta = [this](const char* nombre, int i, long l, long t, long w, long h, const char* tag) {
    auto* lbl = Add<Label>(nombre, i);
    lbl->Move(l, t, w, h);
    lbl->setTag(tag);
    return lbl;
  };
  auto* titulo = etiqueta("Lbl", 0, 240, 180, 6855, 375, "INFORMACION");
  titulo->setAlignment(vbCenter);
  titulo->setFont({"MS Sans Serif", 12, true});
  Add<Line>("Linea", 0)->setPoints(240, 660, 7095, 660);
  // Each row of filas pairs the index of a caption (Lbl) with that of its value (LblDat), and tags
  // holds their two tags in the same order. The caption indexes do not follow the screen order:
  // the first block runs 5, 6, 2, 3 from top to bottom.
  struct Bloque {
    int cabecera;
    const char* tagCabecera;
    long color, arriba;
    int filas[4][2];
    const char* tags[4][2];
  } const kBloques[] = {
      {4, "IMPUESTO", kAzulOscuro, 840, {{5, 0}, {6, 1}, {2, 2}, {3, 3}},
       {{"LUNES", "QRM_HOR_LJ"}, {"VIERNES", "QRM_HOR_V"}, {"TELEFONO", "QRM_TEL"}, {"EMAIL", "QRM_EMAIL"}}},
      {7, "PROGRAMA", kVerdeOscuro, 2940, {{9, 4}, {8, 5}, {11, 6}, {10, 7}},
       {{"LUNES", "TARVEL_HOR_LJ"}, {"VIERNES", "TARVEL_HOR_V"}, {"TELEFONO", "TARVEL_TEL"}, {"EMAIL", "TARVEL_EMAIL"}}},
  };
  int linea = 1;
  for (const Bloque& b : kBloques) {
    auto* cab = etiqueta("Lbl", b.cabecera, 240, b.arriba, 6855, 300, b.tagCabecera);
    cab->setFont({"MS Sans Serif", 8.25, true});
    cab->setForeColor(b.color);
    for (int r = 0; r < 4; ++r) {
      // Rows are 390 twips apart, the first one 390 below the heading. The block at 840 has them
      // at 1230, 1620, 2010 and 2400, above its closing line at 2850.
      long arriba = b.arriba + 390 + r * 390;
      auto* cap = etiqueta("Lbl", b.filas[r][0], 240, arriba, 2415, 285, b.tags[r][0]);
      cap->setAlignment(vbRightJustify);
      auto* val = etiqueta("LblDat", b.filas[r][1], 2775, arriba - 30, 4320, 315, b.tags[r][1]);
      val->setAlignment(vbCenter);
      val->setBackColor(0xFFFFFF);
      val->setForeColor(b.color);
    }
    Add<Line>("Linea", linea++)->setPoints(240, b.arriba + 2010, 7095, b.arriba + 2010);
  }
  auto* costo = etiqueta("Lbl", 1, 3600, 5100, 3495, 255, "COSTO");
  costo->setAlignment(vbRightJustify);
  costo->setFont({"MS Sans Serif", 6.75, false, true});
}

void F_ATTCON::Form_Load() {
  booInicializarPantalla("F_ATTCON", *this, strIdioma, true);
  if (!booModoLV) return;
  // One row of hours: the second row goes, the telephone and the e-mail move up one place each.
  const int kOcultas[][2] = {{6, 1}, {8, 5}};
  // These index pairs repeat those of kBloques in the constructor, first block first, and must
  // change together with them.
  const int kTelefono[][2] = {{2, 2}, {11, 6}};
  const int kCorreo[][2] = {{3, 3}, {10, 7}};
  for (int b = 0; b < 2; ++b) {
    Control* horaCap = Find("Lbl", kOcultas[b][0]);
    Control* horaVal = Find("LblDat", kOcultas[b][1]);
    Control* telCap = Find("Lbl", kTelefono[b][0]);
    Control* telVal = Find("LblDat", kTelefono[b][1]);
    Control* corCap = Find("Lbl", kCorreo[b][0]);
    Control* corVal = Find("LblDat", kCorreo[b][1]);
    // All the positions are read before anything moves, since the e-mail goes where the telephone
    // was. With the constructor's layout, the first block's telephone goes from 2010 to 1620 and
    // its e-mail from 2400 to 2010, leaving the last row empty. Values are kept apart from
    // captions because they sit 30 twips higher.
    long topHora = horaCap->Top(), topHoraVal = horaVal->Top();
    long topTel = telCap->Top(), topTelVal = telVal->Top();
    horaCap->setVisible(false);
    horaVal->setVisible(false);
    corCap->setTop(topTel);
    corVal->setTop(topTelVal);
    telCap->setTop(topHora);
    telVal->setTop(topHoraVal);
  }
}

}  // namespace relva
