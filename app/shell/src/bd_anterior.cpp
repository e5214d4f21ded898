/*
 * Finds the previous year's database and checks that it really is one. booObtenerBdEjAnterior
 * works through the program codes in colCodigos: the INI files of an installed program lead to its
 * data folder, and the database there is accepted when it has the expected tables and columns. If
 * the codes give nothing, and the question is neither suppressed nor answered no, the F_BUSCAR_BD
 * dialog lets the user point to the file. A file picked by hand passes the same layout check as a
 * registered one.
 */
#include "relva_shell/bd_anterior.h"

#include "kelt_filing/xgl_fini.h"
#include "kelt_records/xgl_rutas.h"
#include "kestro_external/xgl_fic.h"
#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/files.h"
#include "relva/forms/msgbox.h"
#include "relva/system/files.h"
#include "relva/system/vbstring.h"
#include "relva_schema/diseno_bd.h"
#include "relva_shell/programa.h"
#include "relva_shell/ventanas_instalacion.h"

namespace relva {

using namespace relva::forms;
using kestro_external::strComponerRuta;
using relva::sys::Trim;
using relva::sys::UCase;

namespace {
// The program's language, as its windows speak it.
bool Euskera() { return PlatformLanguage() == "E"; }
}  // namespace

bool booPreguntarRecuperarEjercicioAnterior() {
  return MsgBox(Euskera() ? "Ez da aurkitu aurreko ekitaldiko programaren instalazioa.\r\n"
                            "Hala ere, aurreko ekitaldiko datuak berreskuratzen saiatu nahi duzu?"
                          : "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
                            "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?",
                vbYesNo | vbQuestion, kTitulo) == vbYes;
}

// Judges by layout alone: four tables must exist with the listed columns. Further tables or
// columns, column types and the rows themselves play no part, so an empty database with this
// layout passes. A file that cannot be opened gives false, just like one with another layout.
bool booEsBDAnterior(const std::string& p_strRuta) {
  // A journal its program left beside it is rolled back in a copy, never in the file.
  CopiaPrivada copia;
  std::string ruta = p_strRuta, error;
  if (booTieneDiario(ruta)) {
    // From here on the check reads the copy's path; p_strRuta still names the user's file. A copy
    // that fails counts as "not the previous year's", and its error text is not passed on.
    if (!copia.booCopiar(ruta, error)) return false;
    ruta = copia.strRuta();
  }
  // Declared after the private copy and so destroyed before it: the database object is gone by the
  // time the copy it reads is.
  db::Database bd;
  if (!bd.open(ruta, false, true)) return false;
  struct {
    const char* tabla;
    std::vector<const char*> campos;
  } const kDiseno[] = {
      {"PERSONAS", {"NIF", "NOMBRE", "PRO_COD", "PRO_DES"}},
      {"PRESENTADOR", {"NIF_PRES"}},
      {"DECLARANTE", {"NIF", "TEL_PERSONA", "NOM_PERSONA", "TIPO_CONTACTO"}},
      {"PERCEPTOR", {"NIFDECL_PERC", "NIFPERC", "COD_REPRESENTADO", "NUM_PERCEPCION"}},
  };
  for (const auto& t : kDiseno) {
    db::TableDef def;
    if (!bd.tableExists(t.tabla) || !bd.tableDef(t.tabla, def)) return false;
    for (const char* c : t.campos)
      if (!def.field(c)) return false;
  }
  return true;
}

void MensajeBDNoEsEjercicioAnterior() {
  MsgBox(Euskera() ? "Aukeratutako datu-basea ez dagokio aurreko ekitaldiko programari"
                    : "La base de datos escogida no corresponde al programa del ejercicio anterior",
         vbInformation, "Oldaneako Deze Zavezuza");
}

namespace {
// The INI named in a folder, found whatever the case of its name (the previous edition names
// it "Relva_2004.INI", the finder asks for "Relva_2004.ini").
std::string FicheroEnCarpeta(const std::string& carpeta, const std::string& nombre) {
  std::string exacto = strComponerRuta(carpeta, nombre);
  if (sys::FileExists(exacto)) return exacto;
  for (const std::string& f : sys::ListFiles(carpeta, nombre))
    if (sys::EqualsNoCase(f, nombre)) return strComponerRuta(carpeta, f);
  // With no match the exact path is still returned. Reading that absent INI gives the caller's
  // empty defaults, which means an installation that is not on the network.
  return exacto;
}
}  // namespace

// Two INI files are read in turn. QRM.INI in the Windows folder gives the path registered for the
// code, and its folder part is where the program's own INI is looked for. An empty result means
// the code leads to no data folder.
std::string strCarpetaDatosPrograma(const std::string& p_strCodigo, const std::string& p_strFicheroINI) {
  std::string qrm = strComponerRuta(kestro_external::strDirectorioWindows(), "QRM.INI");
  std::string registrado = Trim(kelt_filing::strLeerINI(qrm, "PROGRAMAS DE AYUDA", p_strCodigo, ""));
  if (registrado.empty()) return {};
  std::string carpeta = kelt_records::strExtraerRuta(registrado);
  std::string ini = FicheroEnCarpeta(carpeta, p_strFicheroINI);
  // In a network installation the data is in the shared folder, not beside the program. If
  // CarpetaRed is empty the result is empty too, and booObtenerBdEjAnterior goes on to the next
  // code as if this one were not registered.
  if (UCase(Trim(kelt_filing::strLeerINI(ini, "Instalacion", "TipoInstalacion", ""))) == "RED")
    return Trim(kelt_filing::strLeerINI(ini, "Instalacion", "CarpetaRed", ""));
  return carpeta;
}

std::string clsObtenerBdAnterior::strRutaCodigo(const std::string& p_strCodigo) {
  std::string carpeta = strCarpetaDatosPrograma(p_strCodigo, StrFicheroINI);
  // Empty must stay empty: joined to the file name it would become a path, and the caller could no
  // longer tell an unregistered program from one whose database is absent.
  if (carpeta.empty()) return {};
  return strComponerRuta(carpeta, strBaseDatosEscritura);
}

bool clsObtenerBdAnterior::booObtenerBdEjAnterior(std::string& p_strBD) {
  p_strBD.clear();
  std::string resultado;
  // Codes are taken from the front and removed as they are tried, so the collection is used up by
  // the search. A code without a folder is skipped; the first one with a folder decides, even when
  // its database is absent or fails the check. With codes A (not registered), B (registered, no
  // database) and C, the search stops at B and C stays in the collection untried.
  while (!colCodigos.Empty()) {
    std::string codigo = *colCodigos.Item(1);
    colCodigos.Remove(1);
    std::string ruta = strRutaCodigo(codigo);
    if (ruta.empty()) continue;
    if (kestro_external::booExisteFichero(ruta) && booEsBDAnterior(ruta)) resultado = ruta;
    break;
  }
  // The order of the conditions matters: the question is a box on screen, so it comes last and
  // appears just when nothing was found and booOmitirPregunta is off.
  if (Trim(resultado).empty() && !booOmitirPregunta && booPreguntarRecuperarEjercicioAnterior()) {
    std::string propuesta = strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
    // Each round shows a new dialog. Cancelling ends the loop with an empty result; a file with
    // the wrong layout brings the message and then the dialog again, now proposing the file just
    // refused.
    for (;;) {
      F_BUSCAR_BD dialogo;
      // These must be set before Show, because Form_Load builds the texts and the proposed path
      // from them.
      dialogo.strIdioma = strIdioma;
      dialogo.strAplicacion = strTituloAplicacion;
      dialogo.strBDE = propuesta;
      dialogo.Show(vbModal);
      if (!dialogo.booAceptado) break;
      if (booEsBDAnterior(dialogo.strBDE)) {
        resultado = dialogo.strBDE;
        break;
      }
      MensajeBDNoEsEjercicioAnterior();
      propuesta = dialogo.strBDE;
    }
  }
  p_strBD = resultado;
  return !Trim(resultado).empty();
}

F_BUSCAR_BD::F_BUSCAR_BD() : Form("F_BUSCAR_BD") {
  ComoDialogo(*this, 6600, 3045, true);
  auto* fra = Add<Frame>("Fra", 0);
  fra->Move(120, 60, 6255, 2025);
  auto* lbl0 = Add<Label>("Lbl", 0, fra);
  lbl0->Move(120, 240, 6015, 615);
  lbl0->setWordWrap(true);
  lbl0->setFont({"Small Fonts", 6.75});
  auto* lbl1 = Add<Label>("Lbl", 1, fra);
  lbl1->Move(120, 900, 6015, 255);
  lbl1->setFont({"Small Fonts", 6.75, true});
  lbl1->setCaption("Nota: sólo podrá ejecutar este proceso en este momento. ");
  txt_ = Add<TextBox>("Txt", 0, fra);
  txt_->Move(120, 1380, 4815, 315);
  const char* textos[] = {"&Examinar", "&Aceptar", "&Cancelar"};
  for (int i = 0; i < 3; ++i) {
    Control* cont = i == 0 ? static_cast<Control*>(fra) : nullptr;
    auto* b = Add<CommandButton>("Cmd", i, cont);
    if (i == 0) b->Move(5040, 1350, 1095, 375);
    else b->Move(i == 1 ? 3780 : 5100, 2220, 1275, 375);
    b->setCaption(textos[i]);
    // The index is captured by value, so each button keeps its own number after the loop ends.
    // Every click first withdraws the acceptance; Aceptar alone sets it again, once its checks
    // pass.
    b->Click = [this, i] {
      booAceptado = false;
      if (i == 0) Examinar();
      else if (i == 1) Aceptar();
      else Unload();
    };
  }
  FindAs<CommandButton>("Cmd", 1)->setDefault(true);
  FindAs<CommandButton>("Cmd", 2)->setCancel(true);
}

void F_BUSCAR_BD::Form_Load() {
  booAceptado = false;
  const std::string nombre = kelt_records::strExtraerNombreFichero(strBDE);
  // This dialog follows the strIdioma its caller sets, whereas the message boxes above follow
  // PlatformLanguage(). The Spanish branch sets less because the constructor already wrote the
  // Spanish note and buttons.
  if (strIdioma == "E") {
    FindAs<Label>("Lbl", 0)->setCaption("Adierazi " + nombre +
                                        " fitxategiaren kokapena, aurreko bertsioan grabatuta zeuden datuak inportatu "
                                        "nahi badituzu.");
    FindAs<Label>("Lbl", 1)->setCaption("Oharra: une honetan bakarrik exekutatu ahal izango duzu prozesu hau. ");
    const char* textos[] = {"&Arakatu", "&Onartu", "&Utzi"};
    for (int i = 0; i < 3; ++i) FindAs<CommandButton>("Cmd", i)->setCaption(textos[i]);
    setCaption(strAplicacion + " - Aurreko bertsioko datuak berreskuratzea.");
    strFiltro = "Fitxategi guztiak (*.*)|*.*|Datu-baseen fitxategiak |*.mdb";
    strErrorNombreFichero = "Fitxategiaren izena ez da zuzena.";
    strErrorFicheroInexistente = "Fitxategia ez dago.";
  } else {
    FindAs<Label>("Lbl", 0)->setCaption("Indique la ubicación del archivo " + nombre +
                                        " si desea importar los datos que tenía grabados en la versión anterior.");
    setCaption(strAplicacion + " - Recuperación de datos de la versión anterior.");
  }
  txt_->setText(strBDE);
}

void F_BUSCAR_BD::Examinar() {
  CommonDialog dialogo;
  dialogo.FileName = txt_->Text();
  dialogo.Filter = strFiltro;
  // Counted from 1 over the description and pattern pairs: in the Basque filter, 2 selects "*.mdb"
  // and 1 would be "*.*".
  dialogo.FilterIndex = 2;
  if (dialogo.ShowOpen()) txt_->setText(dialogo.FileName);
}

void F_BUSCAR_BD::Aceptar() {
  std::string texto = txt_->Text();
  // strBDE still holds the proposed path here and supplies the file name that is required. It is
  // replaced after both checks pass, so a refused attempt does not change what the next one is
  // compared with.
  std::string esperado = kelt_records::strExtraerNombreFichero(strBDE);
  if (!kestro_external::booExisteFichero(texto)) {
    MsgBox(strErrorFicheroInexistente, vbInformation, Caption());
    txt_->SetFocus();
    return;
  }
  // The folder is free but the name is not, apart from case and outer spaces: if "datos.mdb" is
  // expected, "DATOS.MDB" passes and "datos2.mdb" does not. The contents are checked later, by
  // booObtenerBdEjAnterior.
  if (UCase(Trim(kelt_records::strExtraerNombreFichero(texto))) != UCase(Trim(esperado))) {
    MsgBox(strErrorNombreFichero + " '" + UCase(esperado) + "'", vbInformation, Caption());
    txt_->SetFocus();
    return;
  }
  strBDE = texto;
  booAceptado = true;
  Unload();
}

}  // namespace relva
