/*
 * Main window of an appeal: it leads through five steps, each a modal form of its own, and prints
 * the result. The caller hands over the appeal and the persons' collections first, and they are
 * shared with the step forms. booAlta says whether the appeal's row has yet to be inserted; it
 * goes to the steps that store and turns false once one has stored or a saved appeal is opened.
 * Buttons open up in that same order, so later steps find a stored row. Printing reads the stored
 * data, fills two fixed pages and sends text that does not fit to additional sheets.
 */
#include "dovanic/f_recurso.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "dovanic/f_aleg_docu.h"
#include "dovanic/f_cabecera.h"
#include "dovanic/f_personas.h"
#include "dovanic/f_sol_suspension.h"
#include "dovanic/texto.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "relva/forms/app.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"
#include "impresion.h"
#include "ventana.h"

namespace dovanic {

namespace forms = relva::forms;
namespace sys = relva::sys;

namespace {

constexpr const char* kObjeto = "RECURSO";
constexpr int kAncho = 95, kSalto = 200;

// What each page prints of its text: the text, its lines on the page, the rows of a listing page,
// the listing's column and the fields that give the count of additional sheets.
struct Pagina {
  const char* propiedad;
  int lineas;
  int filasPagina;
  const char* clave;
  std::vector<const char*> cuentas;
};
// The first entry is the allegations and the second the documentation; ImprimirDocumento's page
// index and CargarListado's p_booPrimera depend on that order. Each listing page has one row more
// than the lines cut for it, 15 for 14 and 17 for 16, so the cut text stays on one page.
const Pagina kPaginas[2] = {{"RECU_ALEGACION", 14, 15, "K_103", {"K_104"}},
                            {"RECU_DOC", 16, 17, "K_111", {"K_112", "K_113"}}};

}  // namespace

F_RECURSO::F_RECURSO() : Form("F_RECURSO") {
  setCaption("Recurso de Reposición_");
  const char* pasos[] = {"Recurrente y Representante_", "Identificación_", "Alegaciones_", "Documentación_",
                         "Solicitud de suspensión_"};
  // Captions 0 to 4 match cases 0 to 4 of cmd_Click; buttons 5, 6 and 7 are print, exit and saved
  // documents.
  ColocarPasos(*this, fra, cmd, lbl, pasos, 5, [this](int i) { cmd_Click(i); });
}

void F_RECURSO::PasarClase(clsRecurso* p_objRecurso) {
  Atrapar("Pasar Clase", [&] { recurso_ = p_objRecurso; });
}

// Keeps the address, not a copy, so the caller's collection must live as long as this window. The
// same goes for the representative's.
void F_RECURSO::PasarRecurrente(Collection<std::string>& p_colDatos) {
  Atrapar("Pasar recurrente", [&] { colRecurrente_ = &p_colDatos; });
}

void F_RECURSO::PasarRepresentante(Collection<std::string>& p_colDatos) {
  Atrapar("Pasar representante", [&] { colRepresentante_ = &p_colDatos; });
}

void F_RECURSO::Form_Load() {
  Atrapar("Form_Load", [&] {
    if (kelt_screens::clsDefinicionPantalla* d = Pantallas().Definicion("F_RECURSO"))
      d->booInicializarPantalla(*this, strIdioma, false);
  });
  Atrapar("Form_Load", [&] {
    const bool eus = strIdioma == "E";
    cmd[5]->setToolTipText(eus ? "Inprimatu" : "Imprimir");
    cmd[7]->setToolTipText(eus ? "Gordetako agiriak" : "Documentos guardados");
    // Only the persons' step, exit and saved documents work at first. Storing the persons enables
    // 1, and storing the identification enables 2 to 5.
    for (int i = 1; i <= 5; ++i) cmd[i]->setEnabled(false);
  });
}

void F_RECURSO::Form_KeyPress(int& KeyAscii) {
  Ignorar([&] {
    if (KeyAscii == 13) EnviarTecla_Tab(KeyAscii);
  });
}

void F_RECURSO::cmd_Click(int p_intIndex) {
  Atrapar("cmd_Click", [&] {
    if (!recurso_) return;
    switch (p_intIndex) {
      case 0: {
        F_PERSONAS f;
        f.strIdioma = strIdioma;
        f.booAlta = booAlta;
        f.PasarClase(recurso_, "RECURSO");
        f.colRecurrente = colRecurrente_;
        f.colRepresentante = colRepresentante_;
        f.Show(forms::vbModal, this);
        // The persons' form stores the document row along with the persons, so from here on the
        // other steps must update that row instead of inserting it again.
        if (f.booAceptar) {
          booAlta = false;
          cmd[1]->setEnabled(true);
        }
        break;
      }
      case 1: {
        F_IDENTIFICACION f;
        f.strIdioma = strIdioma;
        f.booAlta = booAlta;
        f.strModelo = strModelo;
        f.PasarClase(recurso_);
        f.Show(forms::vbModal, this);
        if (f.booAceptar) {
          booAlta = false;
          for (int i : {2, 3, 4, 5}) cmd[i]->setEnabled(true);
        }
        break;
      }
      case 2:
      case 3: {
        // One form serves both texts; the flag picks the wording there and the field and
        // connection here. The text is read again from storage each time the form opens and is
        // written back only if accepted.
        const bool alegacion = p_intIndex == 2;
        F_ALEG_DOCU f;
        f.booAlegacion = alegacion;
        f.booDocumentacion = !alegacion;
        f.strIdioma = strIdioma;
        std::string texto;
        RecuperarTexto(texto, alegacion);
        f.strTexto = texto;
        f.Show(forms::vbModal, this);
        if (f.booAceptar) GuardarTexto(f.strTexto, alegacion);
        break;
      }
      case 4: {
        F_SOL_SUSPENSION f;
        f.strIdioma = strIdioma;
        f.booAlta = booAlta;
        f.PasarClase(recurso_);
        f.Show(forms::vbModal, this);
        if (f.booAceptar) booAlta = false;
        break;
      }
      case 5:
        Imprimir();
        break;
      case 6:
        Unload();
        break;
      case 7:
        RecuperarDocumento();
        break;
      default:
        break;
    }
  });
}

// Leaves p_strTexto as it came when the appeal has no record yet. A successful read also proves
// that the row exists, so booAlta is cleared.
void F_RECURSO::RecuperarTexto(std::string& p_strTexto, bool p_booAlegacion) {
  Atrapar("Guardar Texto", [&] {
    colObjetos set;
    if (recurso_->booBAS_MEM(set)) booAlta = false;
    if (const ValoresObjeto* r = set.Item(kObjeto))
      p_strTexto = strTexto(kObjeto, p_booAlegacion ? "RECU_ALEGACION" : "RECU_DOC", *r);
  });
}

// Starts from a new record and sets only the one text in it, stored through a connection of its
// own, so saving the allegations and saving the documentation are separate operations.
void F_RECURSO::GuardarTexto(const std::string& p_strTexto, bool p_booAlegacion) {
  Atrapar("Guardar Texto", [&] {
    colObjetos set;
    ValoresObjeto r;
    recurso_->booNuevo(r);
    set.Add(std::move(r), kObjeto);
    Asignar(kObjeto, p_booAlegacion ? "RECU_ALEGACION" : "RECU_DOC", Variant(p_strTexto), Registro(set, kObjeto));
    if (recurso_->booMEM_BAS(set, strIdioma, p_booAlegacion ? "RECURSO_ALEGACION" : "RECURSO_DOCUMENTACION", booAlta,
                             false))
      booAlta = false;
  });
}

// Prints what is stored, not what a form may still hold: an appeal that cannot be read back prints
// nothing. Validation gets no window and no screen name because no entry form is open at this
// point.
void F_RECURSO::Imprimir() {
  colObjetos set;
  if (!recurso_->booBAS_MEM(set)) return;
  recurso_->Tratar(set, strIdioma);
  const ValoresObjeto* r = set.Item(kObjeto);
  if (!r || !recurso_->booValidar(*r, strIdioma, nullptr, "")) return;
  forms::DoEvents();
  ImprimirDocumento(set);
  forms::SetMousePointer(forms::vbDefault);
}

void F_RECURSO::ImprimirDocumento(colObjetos& p_colObjetos) {
  Atrapar("Imprimir Documento", [&] {
    kestro_layout::MAC imagen;
    const std::string titulo = Caption();
    std::string nif, nombre;
    recurso_->RecuperarDatosIdentificativos(p_colObjetos, nif, nombre);
    std::string lugar, fecha, impresora;
    std::int16_t copias = 0;
    if (!booRecuperarDatosImpresion(strIdioma, lugar, fecha, impresora, copias)) return;
    forms::Hourglass reloj;
    ValoresObjeto& r = Registro(p_colObjetos, kObjeto);
    // Trimming twice keeps the line tidy when a part is missing: with no place, only the date
    // remains, without a leading space. A failure here is handled on its own and does not stop the
    // printing. The field is set only in the set in memory.
    Atrapar("Imprimir Documento",
            [&] { Asignar(kObjeto, "RECU_FIRMA_FEC", Variant(sys::Trim(sys::Trim(lugar) + " " + fecha)), r); });
    Atrapar("Imprimir Documento", [&] {
      ImagenImpresion(kObjeto, r, imagen);
      // A page printed without its listing shows its listing's column empty.
      for (const Pagina& p : kPaginas)
        if (!imagen.Exists(p.clave)) imagen.Add(std::string(), p.clave);
    });
    kestro_layout::ClsProcesadorImpresion& motor = Impresion();
    motor.strImpresora(impresora);
    const bool eus = strIdioma == "E";
    // The Basque and Spanish layouts are different pages of the same design, 13 and 14 against 3
    // and 4.
    const std::string paginas[2] = {eus ? "13" : "3", eus ? "14" : "4"};
    for (int copia = 1; copia <= copias; ++copia) {
      motor.booInicializarImpresora();
      // Declared inside the loop because each copy cuts the texts again; a remainder kept from the
      // last copy must not reach this one.
      std::string restos[2];
      bool impreso = true;
      for (int p = 0; p < 2; ++p) {
        FilasListado lista;
        bool listado = false;
        CargarListado(p == 0, restos[p], lista, imagen, r, listado);
        // impreso stands last in the condition so that the second page is still sent when the
        // first has failed.
        impreso = (listado ? motor.MAC_ImprimirListado(imagen, lista, paginas[p], kPaginas[p].filasPagina, titulo,
                                                       kSalto)
                           : motor.ImprimirPagina(imagen, paginas[p], titulo, false)) &&
                  impreso;
      }
      // The copy's two pages are one print job; a job that failed (its box has told why) is not
      // followed by its additional sheets.
      impreso = motor.FinalizarDocumento() && impreso;
      // FinalizarDocumento stands first in the line above for the same reason: the job is closed
      // even after a failed page. Leaving here also drops the remaining copies.
      if (!impreso) return;
      // The sheets follow their own copy, allegations before documentation, so two copies come out
      // as two complete sets.
      if (!booTextoVacio(restos[0]) && !booImprimirHojasAdicionales(restos[0], false, nif, nombre, impresora)) return;
      if (!booTextoVacio(restos[1]) && !booImprimirHojasAdicionales(restos[1], true, nif, nombre, impresora)) return;
    }
  });
}

// Cuts one text into the page's listing and returns what is left over in p_strResto. With
// p_booListado false the text was blank and the caller prints the plain page. A text of 20 lines
// on the first page gives 14 rows and leaves 6 for the additional sheets.
void F_RECURSO::CargarListado(bool p_booPrimera, std::string& p_strResto, FilasListado& p_colLista,
                              relva::sys::Collection<std::string>& p_Imagen, const ValoresObjeto& p_Registro,
                              bool& p_booListado) {
  Atrapar("Cargar listado", [&] {
    const Pagina& pagina = kPaginas[p_booPrimera ? 0 : 1];
    const std::string texto = strTexto(kObjeto, pagina.propiedad, p_Registro);
    p_booListado = !booTextoVacio(texto);
    if (!p_booListado) return;
    ListaTextos lineas;
    TextoAColeccion(lineas, texto, static_cast<std::int16_t>(pagina.lineas), kAncho, p_strResto);
    for (const std::string& l : lineas) {
      kestro_layout::MAC fila;
      fila.Add(l, pagina.clave);
      p_colLista.Add(std::move(fila));
    }
    std::int16_t hojas = 0;
    CalcularNumeroHojas(p_strResto, hojas);
    for (const char* clave : pagina.cuentas) {
      // From the second copy on the key is already there with the last count, so it is removed
      // before being added. A field the page's image lacks is added all the same and reported in a
      // nested Atrapar, which lets the other counts go on; the next copy then finds it and reports
      // nothing.
      const bool estaba = p_Imagen.Exists(clave);
      if (estaba) p_Imagen.Remove(clave);
      p_Imagen.Add(strLongVAL_PAN(hojas), clave);
      if (!estaba) Atrapar("Cargar listado", [&] { Lanzar(sys::err::kInvalidCall, clave); });
    }
  });
}

void F_RECURSO::CalcularNumeroHojas(const std::string& p_strTexto, std::int16_t& p_intHojas) {
  Atrapar("Calcular nº Hojas", [&] {
    // The sheets are counted by the very cutting that prints them.
    const std::int64_t hojas = lngPaginasTexto(p_strTexto, 1);
    // Capped before narrowing: 40000 sheets would wrap to -25536 in 16 bits, and are given as
    // 32767 instead.
    p_intHojas = static_cast<std::int16_t>(std::min<std::int64_t>(hojas, INT16_MAX));
  });
}

// Returns false unless the sheets were printed, also when an error cuts the work short, and the
// caller then stops all further copies.
bool F_RECURSO::booImprimirHojasAdicionales(const std::string& p_strResto, bool p_booDocumentacion,
                                            const std::string& p_strNIF, const std::string& p_strNombre,
                                            const std::string& p_strImpresora) {
  bool impreso = false;
  Atrapar("Imprimir listado", [&] {
    const bool eus = strIdioma == "E";
    const std::string subtitulo = std::string(p_booDocumentacion ? (eus ? "Agiria" : "Documentación")
                                                                 : (eus ? "Alegazioak" : "Alegaciones")) +
                                  (eus ? ": orri gehigarriak" : ": hojas adicionales");
    impreso = booHojasAdicionales(p_strResto, eus ? "Berraztertzeko errekurtsoa" : "Recurso de Reposición", subtitulo,
                                  eus ? "IFZ: " : "NIF: ", p_strNIF, p_strNombre, p_strImpresora);
  });
  return impreso;
}

void F_RECURSO::RecuperarDocumento() {
  Atrapar("Recuperar Datos", [&] {
    F_LISTA f;
    f.strIdioma = strIdioma;
    f.booRectificacion = false;
    f.booRequerimiento = false;
    f.booRecurso = true;
    // PasarRecurrente must have been called by now. An empty collection, or one without a NIF,
    // gives a blank filter, and the list then shows every person's appeals.
    const std::string* nif = colRecurrente_->Count() > 0 ? colRecurrente_->Item("NIF") : nullptr;
    f.strNif = nif ? *nif : std::string();
    f.frmOrigen = this;
    f.Show(forms::vbModal, this);
    // F_LISTA reports the choice through frmOrigen while it closes, so the sequence is read only
    // after Show returns.
    if (lngSecuencia_ > 0) {
      recurso_->AbrirGuardado(lngSecuencia_);
      booAlta = false;
      // A saved appeal already has its row, so no step needs to wait for an earlier one.
      for (int i = 1; i <= 5; ++i) cmd[i]->setEnabled(true);
    }
  });
}

}  // namespace dovanic
