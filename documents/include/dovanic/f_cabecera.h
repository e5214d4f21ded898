#pragma once

// The header dialogs of the documents: F_CAB_REQ (the reply: issuing body, requirement number,
// tax concept, year and period), F_CAB_REC (the rectification: the same without a number) and
// F_IDENTIFICACION (the appeal's appealed act: the body, the kind of act among seven, the
// settlement or file number, concept, year, period and amount).
//
// The concepts come from the document object; the years from MOD_EJ_PER for the form number (or,
// with several models, the concept's digits) and the periods from LISTA_PERIODOS for the year's
// period types ("A" the year, "T" the quarters, "M" the months), the model and the year bound to
// the queries. Choosing a concept reloads the years, choosing a year reloads the periods.
//
// "Aceptar" validates the screen with the document's rules and stores the header's columns of the
// document's row: an insert for a new document (booAlta), else an update. A stored header that
// could not be read when the dialog opened is never replaced by what the dialog then shows: the
// dialog says so and stores nothing.
//
// Use: create; strIdioma, booAlta, strModelo; PasarClase(document); Show(vbModal); booAceptar.

#include <memory>
#include <string>

#include "dovanic/documentos.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva_textbox/ctl_textbox.h"

namespace dovanic {

class F_CABECERA : public relva::forms::Form {
 public:
  std::string strIdioma = "C";
  std::string strModelo;
  bool booAlta = false;
  bool booAceptar = false;

  relva::forms::Frame* fra[1] = {};
  relva::ctlTextBox* txt[5] = {};
  relva::forms::ComboBox* cbo[3] = {};
  relva::forms::CommandButton* cmd[2] = {};

  // The remembered concept, year and period code: what Aceptar stores.
  const std::string& strConcepto() const { return strConcepto_; }
  const std::string& strEjercicio() const { return strEjercicio_; }
  const std::string& strPeriodo() const { return strPeriodo_; }

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 protected:
  struct Descripcion {
    const char* strPantalla;
    const char* strConexion;     // the header's connection
    const char* strTituloMemPan;  // box titles of the two transfers and the lists' handler
    const char* strTituloPanMem;
    const char* strTituloCbo;
    bool booOrganoSiempreFijo;   // the body box is disabled even without a body of the caller's
  };
  F_CABECERA(const std::string& p_strNombre, const Descripcion& p_Desc, TipoDocumento p_Tipo);
  void PasarDocumento(clsDocumentoBase* p_objDocumento);
  // The two buttons below the frame, on its right; then the window's size.
  void CrearBotones(long p_lngArriba, long p_lngAnchoMarco);
  // The handlers of the lists, buttons and boxes the window has made.
  void EnlazarEventos();

  clsDocumentoBase* documento() const { return documento_; }

 private:
  void MEM_PAN(colObjetos& p_colObjetos);
  void PAN_MEM(colObjetos& p_colObjetos);
  void MostrarValor(const std::string& p_strPropiedad, const std::string& p_strValor);
  void CargarListaConceptos();
  void CargarListaEjercicios();
  void CargarListaPeriodos();
  void MostrarValoresCombo();
  void cbo_Click(int p_intIndex);
  void cmd_Click(int p_intIndex);
  void txt_LostFocus(int p_intIndex);
  std::string strModeloListas();
  bool booMismoConcepto(const std::string& p_strA, const std::string& p_strB);

  Descripcion desc_;
  const Familia& f_;
  clsDocumentoBase* documento_ = nullptr;
  std::string strConcepto_, strEjercicio_, strPeriodo_;
  bool booParteLeida_ = false;
};

class F_CAB_REQ : public F_CABECERA {
 public:
  F_CAB_REQ();
  void PasarClase(clsRequerimiento* p_objRequerimiento);
  relva::forms::Label* lblCab[5] = {};
  // A reply with that requirement number is stored (the number is a bound value).
  bool booExisteRequerimiento(const std::string& p_strNumero);
};

class F_CAB_REC : public F_CABECERA {
 public:
  F_CAB_REC();
  void PasarClase(clsRectificacion* p_objRectificacion);
  relva::forms::Label* lblCab[4] = {};
};

class F_IDENTIFICACION : public F_CABECERA {
 public:
  F_IDENTIFICACION();
  void PasarClase(clsRecurso* p_objRecurso);
  relva::forms::Label* lbl[8] = {};
  relva::forms::CheckBox* chk[7] = {};
};

}  // namespace dovanic
