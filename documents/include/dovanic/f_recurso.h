#pragma once

// F_RECURSO: the main window of the appeal for reconsideration. Five steps, each a dialog that
// stores what the user confirms: the appellant, the representative and the bank account
// (F_PERSONAS), the appealed act (F_IDENTIFICACION), the allegations and the documentation
// (F_ALEG_DOCU, stored by the window) and the suspension request (F_SOL_SUSPENSION). The
// persons step comes first; the act's identification enables the rest and printing; a saved
// appeal chosen in the list of saved documents enables everything.
//
// Printing reads the stored appeal back, prepares it (the marked kinds become "X"), validates
// it, asks for the print options and prints, for each copy, its two pages as one print job (the
// first 14 allegation lines of 95 characters on the first page, the first 16 documentation lines
// on the second), then the rest of each text on additional sheets. The pages say how many
// additional sheets go with them: the count is the number of pages the text-report printer
// prints for that rest.
//
// Use (clsRecurso's show operation): create; strIdioma, strModelo; PasarClase; PasarRecurrente /
// PasarRepresentante when the caller assigned person data; Show(vbModal).

#include <cstdint>
#include <memory>
#include <string>

#include "dovanic/documentos.h"
#include "dovanic/f_escrito.h"
#include "dovanic/f_lista.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"

namespace dovanic {

class F_RECURSO : public relva::forms::Form, public IOrigenLista {
 public:
  F_RECURSO();

  std::string strIdioma = "C";
  std::string strModelo;
  bool booAlta = true;
  std::int32_t lngSecuencia() const { return lngSecuencia_; }
  void lngSecuencia(std::int32_t p_lngSecuencia) override { lngSecuencia_ = p_lngSecuencia; }

  void PasarClase(clsRecurso* p_objRecurso);
  void PasarRecurrente(Collection<std::string>& p_colDatos);
  void PasarRepresentante(Collection<std::string>& p_colDatos);

  relva::forms::Frame* fra = nullptr;
  relva::forms::CommandButton* cmd[8] = {};
  relva::forms::Label* lbl[5] = {};

  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

  void ImprimirDocumento(colObjetos& p_colObjetos);
  // The additional sheets that the text gives on the text-report printer.
  static void CalcularNumeroHojas(const std::string& p_strTexto, std::int16_t& p_intHojas);

 private:
  void cmd_Click(int p_intIndex);
  void RecuperarTexto(std::string& p_strTexto, bool p_booAlegacion);
  void GuardarTexto(const std::string& p_strTexto, bool p_booAlegacion);
  void Imprimir();
  void CargarListado(bool p_booPrimera, std::string& p_strResto, FilasListado& p_colLista,
                     relva::sys::Collection<std::string>& p_Imagen, const ValoresObjeto& p_Registro,
                     bool& p_booListado);
  bool booImprimirHojasAdicionales(const std::string& p_strResto, bool p_booDocumentacion,
                                   const std::string& p_strNIF, const std::string& p_strNombre,
                                   const std::string& p_strImpresora);
  void RecuperarDocumento();

  clsRecurso* recurso_ = nullptr;
  Collection<std::string> recurrentePropio_, representantePropio_;
  Collection<std::string>* colRecurrente_ = &recurrentePropio_;
  Collection<std::string>* colRepresentante_ = &representantePropio_;
  std::int32_t lngSecuencia_ = 0;
};

}  // namespace dovanic
