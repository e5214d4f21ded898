/*
 * Drives the step-by-step window in which a written submission is filled in, stored, reopened and
 * printed. The base class holds the whole flow; the two windows at the end supply their texts,
 * keys and the header dialog. The caller hands over the document and the two person collections
 * first, and the steps then unlock one another: header, persons, texts and printing. Texts are not
 * cached in the window but read from and written to the document's store on each visit. Printing
 * loads the stored set again, validates it, and sends what does not fit on the page to additional
 * sheets.
 */
#include "dovanic/f_escrito.h"

#include "dovanic/f_aleg_docu.h"
#include "dovanic/f_cabecera.h"
#include "dovanic/f_personas.h"
#include "dovanic/texto.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/forms/app.h"
#include "relva/system/vbstring.h"
#include "impresion.h"
#include "ventana.h"

namespace dovanic {

namespace forms = relva::forms;
namespace sys = relva::sys;

namespace {

// The listing on the page: lines and width of each text, rows a page and their step.
constexpr int kLineasAleg = 17, kLineasDoc = 6, kAncho = 100, kFilasPagina = 18, kSalto = 200;

}  // namespace

// The base class is built before the members, so it takes the screen name from p_Desc; desc_ does
// not exist yet at that point.
F_ESCRITO::F_ESCRITO(const Descripcion& p_Desc, TipoDocumento p_Tipo)
    : Form(p_Desc.strPantalla), desc_(p_Desc), f_(FamiliaDe(p_Tipo)) {
  setCaption(desc_.strCaption);
  const char* pasos[] = {"Datos Requerimiento_", "Contribuyente y Representante_", "Alegaciones_", "Documentación_"};
  // The callback passes the step's index straight to cmd_Click, so the order of the titles must
  // match the case numbers there: the third title, index 2, opens the allegations.
  ColocarPasos(*this, fra, cmd, lbl, pasos, 4, [this](int i) { cmd_Click(i); });
}

// Only the pointer is kept, so the document must outlive the window. Until one is passed,
// cmd_Click ignores every button.
void F_ESCRITO::PasarDocumento(clsDocumentoBase* p_objDocumento) {
  Atrapar("Pasar Clase", [&] { documento_ = p_objDocumento; });
}

// Stores the address of the caller's collection, not a copy: it must stay alive while the window
// is in use. RecuperarDocumento reads the NIF through it, so this has to be called before that
// button is used.
void F_ESCRITO::PasarContribuyente(Collection<std::string>& p_colDatos) {
  Atrapar("Pasar contribuyente", [&] { colContribuyente_ = &p_colDatos; });
}

void F_ESCRITO::PasarRepresentante(Collection<std::string>& p_colDatos) {
  Atrapar("Pasar representante", [&] { colRepresentante_ = &p_colDatos; });
}

void F_ESCRITO::Form_Load() {
  Atrapar("Form_Load", [&] {
    if (kelt_screens::clsDefinicionPantalla* d = Pantallas().Definicion(desc_.strPantalla))
      d->booInicializarPantalla(*this, strIdioma, false);
  });
  Atrapar("Form_Load", [&] {
    // Language code "E" selects the Basque texts; any other value gives the Spanish ones.
    const bool eus = strIdioma == "E";
    cmd[4]->setToolTipText(eus ? "Inprimatu" : "Imprimir");
    cmd[6]->setToolTipText(eus ? "Gordetako agiriak" : "Documentos guardados");
    // Steps 1 to 4 start locked. Accepting the header unlocks 1, accepting the persons unlocks 2,
    // 3 and 4, and reopening a stored document unlocks all four at once.
    for (int i = 1; i <= 4; ++i) cmd[i]->setEnabled(false);
  });
}

void F_ESCRITO::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    // 13 is the Enter key, which is turned into a Tab so that it moves to the next control.
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_ESCRITO::cmd_Click(int p_intIndex) {
  Atrapar("cmd_Click", [&] {
    if (!documento_) return;
    switch (p_intIndex) {
      case 0:
        if (booAbrirCabecera()) {
          // Once the header is accepted the document no longer counts as new, so the persons
          // window and later saves run with booAlta false.
          booAlta = false;
          cmd[1]->setEnabled(true);
        }
        break;
      case 1: {
        F_PERSONAS f;
        f.strIdioma = strIdioma;
        f.booAlta = booAlta;
        f.PasarClase(documento_, f_.strTipo);
        f.colRecurrente = colContribuyente_;
        f.colRepresentante = colRepresentante_;
        f.Show(forms::vbModal, this);
        if (f.booAceptar)
          for (int i : {2, 3, 4}) cmd[i]->setEnabled(true);
        break;
      }
      case 2:
      case 3: {
        // Both text steps share one dialog, and this flag decides the mode, the field read and the
        // field written. The stored text is loaded before the dialog opens, and it is written back
        // only on acceptance, so cancelling leaves the store as it was.
        const bool alegacion = p_intIndex == 2;
        F_ALEG_DOCU f;
        f.booAlegacion = alegacion;
        f.booDocumentacion = !alegacion;
        f.strIdioma = strIdioma;
        f.strTexto = RecuperarTexto(alegacion);
        f.Show(forms::vbModal, this);
        if (f.booAceptar) GuardarTexto(f.strTexto, alegacion);
        break;
      }
      case 4:
        Imprimir();
        break;
      case 5:
        Unload();
        break;
      case 6:
        RecuperarDocumento();
        break;
      default:
        break;
    }
  });
}

// Loads the stored set afresh and picks one of the two text fields from it. The result is an empty
// string when the set has no record for this kind of document.
std::string F_ESCRITO::RecuperarTexto(bool p_booAlegacion) {
  std::string texto;
  Atrapar("Guardar Texto", [&] {
    colObjetos set;
    // A successful load proves that the document is already stored, so the next save must not
    // treat it as new.
    if (documento_->booBAS_MEM(set)) booAlta = false;
    if (const ValoresObjeto* r = set.Item(f_.strObjeto))
      texto = strTexto(f_.strObjeto, p_booAlegacion ? f_.strAlegaciones : f_.strDocumentacion, *r);
  });
  return texto;
}

// Saves one text through a new record that carries nothing else from the window; the connection
// passed to booMEM_BAS is the one that belongs to that text. A successful save clears booAlta.
void F_ESCRITO::GuardarTexto(const std::string& p_strTexto, bool p_booAlegacion) {
  Atrapar("Guardar Texto", [&] {
    colObjetos set;
    ValoresObjeto r;
    documento_->booNuevo(r);
    set.Add(std::move(r), f_.strObjeto);
    // The record was moved into the set above, so the text is assigned to the set's own element
    // through Registro; writing to r here would not reach the store.
    Asignar(f_.strObjeto, p_booAlegacion ? f_.strAlegaciones : f_.strDocumentacion, Variant(p_strTexto),
            Registro(set, f_.strObjeto));
    if (documento_->booMEM_BAS(set, strIdioma, p_booAlegacion ? desc_.strConexionAleg : desc_.strConexionDoc, booAlta,
                               false))
      booAlta = false;
  });
}

void F_ESCRITO::Imprimir() {
  colObjetos set;
  // Prints from the stored data, so nothing happens if the set cannot be loaded.
  if (!documento_->booBAS_MEM(set)) return;
  documento_->Tratar(set, strIdioma);
  // The record is fetched after Tratar has worked on the set, so validation sees the treated
  // values.
  const ValoresObjeto* r = set.Item(f_.strObjeto);
  if (!r || !documento_->booValidar(*r, strIdioma, nullptr, "")) return;
  forms::DoEvents();
  ImprimirDocumento(set);
  forms::SetMousePointer(forms::vbDefault);
}

void F_ESCRITO::ImprimirDocumento(colObjetos& p_colObjetos) {
  Atrapar("Imprimir Documento", [&] {
    FilasListado lista;
    kestro_layout::MAC imagen;
    const std::string titulo = Caption();
    const std::string pagina = strIdioma == "E" ? desc_.strPaginaEus : desc_.strPaginaCas;
    std::string nif, nombre;
    documento_->RecuperarDatosIdentificativos(p_colObjetos, nif, nombre);
    std::string lugar, fecha, impresora;
    std::int16_t copias = 0;
    // A false result ends the printing before the printer is touched. The return leaves only the
    // enclosing lambda, which here is the rest of the method.
    if (!booRecuperarDatosImpresion(strIdioma, lugar, fecha, impresora, copias)) return;
    forms::Hourglass reloj;
    ValoresObjeto& r = Registro(p_colObjetos, f_.strObjeto);
    Atrapar("Imprimir Documento", [&] {
      // The signature line must be in the record before the print image is built from it below. If
      // the place is empty, the joined text starts with a blank, which the outer Trim removes.
      Asignar(f_.strObjeto, f_.Propiedad("FIRMA_FEC"), Variant(sys::Trim(sys::Trim(lugar) + " " + fecha)), r);
    });
    Atrapar("Imprimir Documento", [&] {
      ImagenImpresion(f_.strObjeto, r, imagen);
      // A page printed without its listing shows its listing's columns empty.
      for (const char* clave : {desc_.strClaveAleg, desc_.strClaveDoc})
        if (!imagen.Exists(clave)) imagen.Add(std::string(), clave);
    });
    kestro_layout::ClsProcesadorImpresion& motor = Impresion();
    motor.strImpresora(impresora);
    for (int copia = 1; copia <= copias; ++copia) {
      // The remainders are declared inside the loop so that every copy starts with them empty; a
      // blank text never fills its remainder and so produces no additional sheets.
      std::string restoAleg, restoDoc;
      bool listado = false;
      CargarListado(r, lista, restoAleg, restoDoc, listado);
      motor.booInicializarImpresora();
      bool impreso = listado ? motor.MAC_ImprimirListado(imagen, lista, pagina, kFilasPagina, titulo, kSalto)
                             : motor.ImprimirPagina(imagen, pagina, titulo, false);
      // A copy whose page failed (its box has told why) is not followed by its sheets.
      impreso = motor.FinalizarDocumento() && impreso;
      // FinalizarDocumento stands first in the condition above, so the document is closed even
      // when its page failed. Returning here also drops the copies still to come.
      if (!impreso) return;
      // Additional sheets belong to their copy: page, allegations, then documentation, before the
      // next copy starts. A failure in either ends the whole run.
      if (!booTextoVacio(restoAleg) && !booImprimirHojasAdicionales(restoAleg, true, nif, nombre, impresora)) return;
      if (!booTextoVacio(restoDoc) && !booImprimirHojasAdicionales(restoDoc, false, nif, nombre, impresora)) return;
    }
  });
}

// Lays the two texts side by side as rows of two columns and hands back whatever exceeds their
// line limits. p_booListado tells the caller whether there is any text at all, and so which print
// call to use.
void F_ESCRITO::CargarListado(const ValoresObjeto& p_Registro, FilasListado& p_colLista, std::string& p_strRestoAleg,
                              std::string& p_strRestoDoc, bool& p_booListado) {
  Atrapar("Cargar listado", [&] {
    const std::string documentacion = strTexto(f_.strObjeto, f_.strDocumentacion, p_Registro);
    const std::string alegaciones = strTexto(f_.strObjeto, f_.strAlegaciones, p_Registro);
    p_booListado = !booTextoVacio(alegaciones) || !booTextoVacio(documentacion);
    if (!p_booListado) return;
    ListaTextos lineasAleg, lineasDoc;
    if (!booTextoVacio(alegaciones)) TextoAColeccion(lineasAleg, alegaciones, kLineasAleg, kAncho, p_strRestoAleg);
    if (!booTextoVacio(documentacion)) TextoAColeccion(lineasDoc, documentacion, kLineasDoc, kAncho, p_strRestoDoc);
    // The longer text sets the number of rows. With 5 lines of allegations and 2 of documentation
    // there are 5 rows, and rows 3 to 5 have an empty documentation column.
    const std::size_t filas = std::max(lineasAleg.Count(), lineasDoc.Count());
    for (std::size_t i = 1; i <= filas; ++i) {
      kestro_layout::MAC fila;
      const std::string* a = i <= lineasAleg.Count() ? lineasAleg.Item(static_cast<long>(i)) : nullptr;
      const std::string* d = i <= lineasDoc.Count() ? lineasDoc.Item(static_cast<long>(i)) : nullptr;
      // Both keys are added even when one side has run out, so each row has the same two columns.
      fila.Add(a ? *a : std::string(), desc_.strClaveAleg);
      fila.Add(d ? *d : std::string(), desc_.strClaveDoc);
      p_colLista.Add(std::move(fila));
    }
  });
}

bool F_ESCRITO::booImprimirHojasAdicionales(const std::string& p_strTexto, bool p_booAlegacion,
                                            const std::string& p_strNIF, const std::string& p_strNombre,
                                            const std::string& p_strImpresora) {
  // Stays false unless the print call below returns true, and false makes ImprimirDocumento stop.
  bool impreso = false;
  Atrapar("Imprimir listado", [&] {
    const bool eus = strIdioma == "E";
    // For example, allegations in Spanish give "Alegaciones: hojas adicionales", and documentation
    // in Basque gives "Agiria: orri gehigarriak".
    const std::string subtitulo = std::string(p_booAlegacion ? (eus ? "Alegazioak" : "Alegaciones")
                                                             : (eus ? "Agiria" : "Documentación")) +
                                  (eus ? ": orri gehigarriak" : ": hojas adicionales");
    impreso = booHojasAdicionales(p_strTexto, f_.Nombre(strIdioma), subtitulo, eus ? "IFZ: " : "NIF: ", p_strNIF,
                                  p_strNombre, p_strImpresora);
  });
  return impreso;
}

void F_ESCRITO::RecuperarDocumento() {
  Atrapar("Recuperar Datos", [&] {
    F_LISTA f;
    f.strIdioma = strIdioma;
    f.booRectificacion = f_.tipo == TipoDocumento::Rectificacion;
    f.booRequerimiento = f_.tipo == TipoDocumento::Requerimiento;
    f.booRecurso = false;
    // An empty collection or a missing "NIF" entry gives an empty strNif instead of dereferencing
    // null.
    const std::string* nif = colContribuyente_->Count() > 0 ? colContribuyente_->Item("NIF") : nullptr;
    f.strNif = nif ? *nif : std::string();
    f.frmOrigen = this;
    f.Show(forms::vbModal, this);
    // The chosen document is read from this window's own lngSecuencia_, not from the dialog, which
    // receives this window as frmOrigen. Only a positive number opens anything.
    if (lngSecuencia_ > 0) {
      documento_->AbrirGuardado(lngSecuencia_);
      booAlta = false;
      // A reopened document skips the header and persons steps, so the buttons they would unlock
      // are enabled here.
      for (int i = 1; i <= 4; ++i) cmd[i]->setEnabled(true);
    }
  });
}

// ------------------------------------------------------------------------ the two windows

F_REQUER::F_REQUER()
    : F_ESCRITO({"F_REQUER", "Contestación a Requerimiento_", "REQ_ALEGACION", "REQ_DOCUMENTACION", "1", "11", "K_58",
                 "K_59"},
                TipoDocumento::Requerimiento) {}

// The typed parameter is what makes the static_cast in booAbrirCabecera valid: a document passed
// through here is a clsRequerimiento.
void F_REQUER::PasarClase(clsRequerimiento* p_objReq) { PasarDocumento(p_objReq); }

// Step 0 of cmd_Click calls this after checking that a document is present. The result says
// whether the header was accepted, which decides if the next step unlocks.
bool F_REQUER::booAbrirCabecera() {
  F_CAB_REQ f;
  f.strIdioma = strIdioma;
  f.booAlta = booAlta;
  f.strModelo = strModelo;
  f.PasarClase(static_cast<clsRequerimiento*>(documento()));
  f.Show(forms::vbModal, this);
  return f.booAceptar;
}

// The description is filled by position, so the literals must keep the order of the fields in
// Descripcion. The document type is given separately and selects the object and field names that
// the base class uses.
F_RECTIF::F_RECTIF()
    : F_ESCRITO({"F_RECTIF", "Escrito de Rectificación_", "REC_ALEGACION", "REC_DOCUMENTACION", "2", "12", "K_26",
                 "K_27"},
                TipoDocumento::Rectificacion) {}

void F_RECTIF::PasarClase(clsRectificacion* p_objRec) { PasarDocumento(p_objRec); }

// Rectification counterpart of the header step; the cast relies on PasarClase having stored a
// clsRectificacion.
bool F_RECTIF::booAbrirCabecera() {
  F_CAB_REC f;
  f.strIdioma = strIdioma;
  f.booAlta = booAlta;
  f.strModelo = strModelo;
  f.PasarClase(static_cast<clsRectificacion*>(documento()));
  f.Show(forms::vbModal, this);
  return f.booAceptar;
}

}  // namespace dovanic
