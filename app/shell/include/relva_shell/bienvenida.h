#pragma once

// The authority's welcome window, shown once when the main window first becomes active, and
// the contact window of the help menu.

#include <string>

#include "relva/forms/form.h"

namespace relva {

class F_ESCUDO : public relva::forms::Form {
 public:
  F_ESCUDO();
  std::string strTituloEus = "Ereduaren Descripzioa - XXX";
  std::string strMsgEus1 = "Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.";
  std::string strMsgEus2 = "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.";
  std::string strTituloCas = "Descripción Modelo - XXX";
  std::string strMsgCas1 =
      "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración de .... - "
      "Modelo ....";
  std::string strMsgCas2 =
      "Conviene señalar que en el supuesto de diferencias con la normativa vigente, en todo caso, prevalecerá esta.";
  void Form_Load() override;
};

// The welcome texts the main window gives F_ESCUDO: the Basque description says in Basque what
// the Spanish one says (the program helps with the withholdings return, form 180).
void TextosBienvenida(F_ESCUDO& p_Escudo);

class F_ATTCON : public relva::forms::Form {
 public:
  F_ATTCON();
  std::string strIdioma = "C";
  // One row of opening hours a block (the second rows hidden) instead of two.
  bool booModoLV = true;
  void Form_Load() override;
};

// The picture of the authority's shield (an SVG file of the program folder).
std::string strRutaEscudo();

}  // namespace relva
