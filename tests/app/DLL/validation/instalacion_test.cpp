#include <gtest/gtest.h>

#include "comun.h"
#include "instalacion.h"

using kelt_rules::Currency;
using kelt_rules::Variant;
using relva::forms::ScriptedResponder;

namespace {

// The rules over the real object dictionary and the delivered definitions: a recipient and a
// return read through the dictionary, their findings with the texts of the installed database.
TEST(Instalacion, ReglasSobreElDiccionarioReal) {
  ScriptedResponder cajas;
  prueba::Instalacion ins;
  ASSERT_TRUE(ins.Preparar(RELVA_INSTALL_DIR));
  ASSERT_TRUE(cajas.calls().empty()) << cajas.calls().front().title << ": " << cajas.calls().front().prompt;

  kelt_rules::ValoresObjeto dec = ins.Nuevo("DECLARANTE");
  ins.Poner(dec, "DECLARANTE", "NIF", std::string("B12345674"));
  ins.Poner(dec, "DECLARANTE", "NOMBRE", std::string("CONSTRUCCIONES ABC SL"));
  ins.Poner(dec, "DECLARANTE", "TIPO_CONTACTO", std::string("O"));
  ins.Poner(dec, "DECLARANTE", "NOMB_PERS", std::string("ANA PEREZ"));
  auto lista = ins.errores.objCrearListaErrores();
  EXPECT_TRUE(ins.reglas.booValidarDeclarante(dec, "C", *lista));

  kelt_rules::ValoresObjeto p = ins.Nuevo("PERCEPTOR");
  ins.Poner(p, "PERCEPTOR", "NIFPERC", std::string("87654321X"));
  ins.Poner(p, "PERCEPTOR", "NOMBRE_PERCEPTOR", std::string("LOPEZ GARCIA ANA"));
  ins.Poner(p, "PERCEPTOR", "DESC_PROV_PERC", std::string("ARABA"));
  ins.Poner(p, "PERCEPTOR", "CODPROV_PERC", std::int32_t(1));
  ins.Poner(p, "PERCEPTOR", "BASERET", *Currency::Parse("1000"));
  ins.Poner(p, "PERCEPTOR", "PORCRET", *Currency::Parse("15"));
  ins.Poner(p, "PERCEPTOR", "RETINGR", *Currency::Parse("150"));
  EXPECT_TRUE(ins.reglas.booValidarPerceptor(p, dec, "E", *lista));
  ins.Poner(p, "PERCEPTOR", "PORCRET", *Currency::Parse("12"));
  ins.Poner(p, "PERCEPTOR", "EJERDEV", std::int32_t(2006));
  EXPECT_FALSE(ins.reglas.booValidarPerceptor(p, dec, "E", *lista));

  kelt_rules::ValoresObjeto ret = ins.Nuevo("DEC_180");  // no amounts, answer "_"
  EXPECT_FALSE(ins.reglas.booValidarDeclaracion(ret, *lista));

  std::vector<std::string> vistos;
  for (const kelt_errors::clsRegError* r : lista->OrdenPresentacion()) {
    std::string campo;
    vistos.push_back(r->strMsgBox(ins.errores, "C", campo));
    vistos.push_back(r->strMsgBox(ins.errores, "E", campo));
  }
  EXPECT_EQ(vistos, (std::vector<std::string>{
                        "Campo: Retenciones ingresadas con el modelo 115\rError: Indique si ha habido retenciones o "
                        "ingresos a cuenta",
                        "Eremua: 115 ereduarekin ordaindutako atxikipenak\rAkatsa: Adierazi atxikipenik edo konturako "
                        "sarrerarik izan den",
                        "Campo: " + ins.objetos.strDescripcion("PERCEPTOR", "PORCRET", "C") +
                            "\rError: El porcentaje de retención debe ser 7,5 o 15",
                        "Eremua: " + ins.objetos.strDescripcion("PERCEPTOR", "PORCRET", "E") +
                            "\rAkatsa: Atxikipen-ehunekoak 7,5 edo 15 izan behar du",
                        // 150 withheld where 12 % of 1.000 is 120
                        "Campo: Retenciones e ingresos a cuenta\rError: El dato no es correcto",
                        "Eremua: Atxikipenak eta konturako sarrerak\rAkatsa: Datua ez da zuzena",
                        "Campo: " + ins.objetos.strDescripcion("PERCEPTOR", "EJERDEV", "C") +
                            "\rError: El ejercicio de devengo no puede ser posterior a 2005",
                        "Eremua: " + ins.objetos.strDescripcion("PERCEPTOR", "EJERDEV", "E") +
                            "\rAkatsa: Sortzapen-ekitaldia ezin da 2005 baino geroagokoa izan",
                    }));
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls().front().title << ": " << cajas.calls().front().prompt;
}

}  // namespace
