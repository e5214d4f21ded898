#pragma once

// F_REQUER and F_RECTIF: the main windows of the reply to a requirement and of the letter of
// rectification, which work alike. Four steps, each a dialog of its own that stores what the
// user confirms: the header (F_CAB_REQ, F_CAB_REC), the taxpayer and the representative
// (F_PERSONAS), the allegations and the documentation (F_ALEG_DOCU, whose texts the window
// stores itself). Steps are enabled in order and never disabled again; a saved document chosen
// in the list of saved documents (F_LISTA) enables them all.
//
// Printing reads the stored document back, prepares and validates it, asks for the print
// options and prints, for each copy, the document's page with the first lines of the two texts
// as a listing (17 allegation and 6 documentation lines of 100 characters), then the rest of each
// text on additional sheets of the text-report printer. Each is a print job of its own; a job
// that fails ends the printing (its box tells why) rather than printing the rest without it.
//
// Use (the show operation of the document): create; strIdioma, strModelo; PasarClase;
// PasarContribuyente / PasarRepresentante with the caller's person data when there are any;
// Show(vbModal).

#include <cstdint>
#include <memory>
#include <string>

#include "dovanic/documentos.h"
#include "dovanic/f_lista.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"

namespace dovanic {

// The rows of a page's listing, as the print layout engine takes them: one text a column, keyed
// "K_" and the column's counter.
using FilasListado = relva::sys::Collection<relva::sys::Collection<std::string>>;

class F_ESCRITO : public relva::forms::Form, public IOrigenLista {
 public:
  std::string strIdioma = "C";
  std::string strModelo;
  // The number of the saved document last chosen in the list (0: none).
  std::int32_t lngSecuencia() const { return lngSecuencia_; }
  void lngSecuencia(std::int32_t p_lngSecuencia) override { lngSecuencia_ = p_lngSecuencia; }
  // The new-document flag: the next store of the document's row inserts it.
  bool booAlta = true;

  void PasarContribuyente(Collection<std::string>& p_colDatos);
  void PasarRepresentante(Collection<std::string>& p_colDatos);

  relva::forms::Frame* fra = nullptr;
  relva::forms::CommandButton* cmd[7] = {};
  relva::forms::Label* lbl[4] = {};

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

  // The print of the loaded document (as the print button does after loading and validating).
  void ImprimirDocumento(colObjetos& p_colObjetos);

 protected:
  // What tells the two documents apart.
  struct Descripcion {
    const char* strPantalla;       // also the window's name
    const char* strCaption;        // design caption
    const char* strConexionAleg;
    const char* strConexionDoc;
    const char* strPaginaCas;
    const char* strPaginaEus;
    const char* strClaveAleg;      // the listing's columns
    const char* strClaveDoc;
  };
  F_ESCRITO(const Descripcion& p_Desc, TipoDocumento p_Tipo);
  void PasarDocumento(clsDocumentoBase* p_objDocumento);
  // Opens the document's header dialog; true when it stored the header.
  virtual bool booAbrirCabecera() = 0;

  clsDocumentoBase* documento() const { return documento_; }

 private:
  void cmd_Click(int p_intIndex);
  std::string RecuperarTexto(bool p_booAlegacion);
  void GuardarTexto(const std::string& p_strTexto, bool p_booAlegacion);
  void Imprimir();
  void CargarListado(const ValoresObjeto& p_Registro, FilasListado& p_colLista, std::string& p_strRestoAleg,
                     std::string& p_strRestoDoc, bool& p_booListado);
  bool booImprimirHojasAdicionales(const std::string& p_strTexto, bool p_booAlegacion, const std::string& p_strNIF,
                                   const std::string& p_strNombre, const std::string& p_strImpresora);
  void RecuperarDocumento();

  Descripcion desc_;
  const Familia& f_;
  clsDocumentoBase* documento_ = nullptr;
  Collection<std::string> contribuyentePropio_, representantePropio_;
  Collection<std::string>* colContribuyente_ = &contribuyentePropio_;
  Collection<std::string>* colRepresentante_ = &representantePropio_;
  std::int32_t lngSecuencia_ = 0;
};

class F_REQUER : public F_ESCRITO {
 public:
  F_REQUER();
  void PasarClase(clsRequerimiento* p_objReq);

 protected:
  bool booAbrirCabecera() override;
};

class F_RECTIF : public F_ESCRITO {
 public:
  F_RECTIF();
  void PasarClase(clsRectificacion* p_objRec);

 protected:
  bool booAbrirCabecera() override;
};

}  // namespace dovanic
