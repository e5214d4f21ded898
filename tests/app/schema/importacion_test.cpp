// An import through the wizard, as the main window's import command runs it: each declarant's
// stored number of recipients follows the recipients it brings, added to the stored ones or
// replacing them.

#include <gtest/gtest.h>

#include "banco.h"
#include "comun.h"
#include "kelt_import/f_importar.h"
#include "kelt_import/servidor_importacion.h"
#include "mirkan_prueba.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva_hosts/cls_importador.h"
#include "relva_shell/componentes.h"

namespace {

namespace rf = relva::forms;
namespace pm = prueba_mirkan;
using anfitrion::Cif;
using anfitrion::Nif;

// The year, phone and contact are fixed, so two declarants differ only in NIF and name. The NIF
// given here must be repeated in the Perc records that follow it.
pm::Registro Decl(const std::string& nif, const std::string& nombre) {
  pm::Registro r(pm::FormatosEntrada().at("1"));
  r.Pon("EJERCICIO", 2005).Pon("NIF", nif).Pon("NOMBRE", nombre).Pon("TELEFONO", 945000001);
  r.Pon("NOMBRE_CONTACTO", "LOPEZ MARTIN ANA");
  return r;
}

// The recipient is tied to its declarant by NIF_DECLARANTE alone. The amounts agree with one
// another: 100000 × 1500 / 10000 = 15000.
pm::Registro Perc(const std::string& declarante, const std::string& nif, const std::string& nombre) {
  pm::Registro r(pm::FormatosEntrada().at("2"));
  r.Pon("EJERCICIO", 2005).Pon("NIF_DECLARANTE", declarante).Pon("NIF_PERCEPTOR", nif).Pon("NOMBRE", nombre);
  r.Pon("COD_PROVINCIA", 48).Pon("MODALIDAD", 1).Pon("BASE_RETENCIONES", 100000).Pon("PORCENTAJE", 1500);
  r.Pon("RETENCIONES", 15000).Pon("EJERDEV", 2005);
  return r;
}

class Importacion : public ::testing::Test {
 protected:
  void SetUp() override {
    b.GuardarPresentador();
    host = std::make_shared<relva::clsImportador>();
    servidor = std::make_unique<kelt_import::clsServidorImportacion<relva::IImportacion, relva::clsImportador>>(
        host, b.programa.string());
    servidor->strIdioma = "C";
    servidor->StrFicheroINI = b.P("Relva_2005.INI");
    servidor->strModelo = "180";
    // In place before the database is opened, so that the text of a message box can be shown with
    // a failed assertion.
    rf::ScriptedResponder cajas;
    ASSERT_TRUE(servidor->booInicializar(b.P("RelvaR05.MDB"))) << anfitrion::Cajas(cajas);
    servidor->booAgregarListaSQL("SELECT * FROM LST01", b.Escritura(), "LST_DECLARANTE");
    ASSERT_TRUE(servidor->booAgregarFormato("LUM2002", b.Modimp("_PRN/F_ENT.TXT"), "Formato del modelo 180", false, ""))
        << anfitrion::Cajas(cajas);
  }
  // The wizard through its steps: read, the choice for declarants already stored (0 add, 1
  // replace), import.
  long Importar(const std::vector<pm::Registro>& registros, int eleccion) {
    std::string t;
    // The conversion keeps letters such as Ñ at one byte, where UTF-8 would take two and shift the
    // columns after the name.
    for (const auto& r : registros) t += pm::Cp1252(r.Linea()) + "\r\n";
    const std::string fichero = b.R("importar.txt");
    anfitrion::Escribir(fichero, t);
    kelt_import::F_IMPORTAR w;
    w.strIdioma = "C";
    // The wizard works through the fixture's own manager, so several imports in one test meet the
    // rows stored by the earlier ones.
    w.objGesImportacion = &servidor->Gestor();
    w.Show(rf::vbModeless);
    w.txt[0]->setText(fichero);
    w.cmd[1]->Press();
    w.cmd[1]->Press();
    // If the wizard does not stop at step 2, `eleccion` has no effect and step 3 must already have
    // been reached.
    if (w.intPaso == 2) {
      // 0 clicks lblFrase[2] (add) and 1 clicks lblFrase[3] (replace).
      w.lblFrase[2 + eleccion]->Click();
      w.cmd[1]->Press();
    }
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(w.intPaso, 3);
    long grabados = w.lngRegistrosGrabados();
    w.Unload();
    return grabados;
  }
  std::string Numeros() { return b.Filas("SELECT NIF, NUM_PERCEPTORES FROM DECLARANTE ORDER BY NIF"); }
  // Declared first and so destroyed last, after the server that works on the files in its folders.
  anfitrion::Banco b{false};
  std::shared_ptr<relva::clsImportador> host;
  std::unique_ptr<kelt_import::clsServidorImportacion<relva::IImportacion, relva::clsImportador>> servidor;
};

TEST_F(Importacion, TheNumberOfRecipientsFollowsWhatAnImportAddsOrReplaces) {
  rf::ScriptedResponder cajas;
  // d2 sorts before d1, so it comes first in the expected texts although it is imported second.
  const std::string d1 = Cif('B', 1000001u), d2 = Cif('A', 2000002u);
  // Six records are saved: two declarants and four recipients.
  ASSERT_EQ(Importar({Decl(d1, "CONSTRUCCIONES ARANA SL"), Perc(d1, Nif(30000001u), "GARCIA LOPEZ JUAN"),
                      Perc(d1, Nif(30000002u), "ARANA URIARTE MIREN"), Perc(d1, Nif(30000003u), "IBAÑEZ MUÑOZ NEREA"),
                      Decl(d2, "TALLERES OCHOA SA"), Perc(d2, Nif(30000004u), "OCHOA PEÑA IKER")},
                     0),
            6)
      << anfitrion::Cajas(cajas);
  EXPECT_EQ(Numeros(), d2 + "|1\n" + d1 + "|3");
  // Two more for the first: added to its three.
  Importar({Decl(d1, "CONSTRUCCIONES ARANA SL"), Perc(d1, Nif(30000005u), "ZUBIRI LASA ANE"),
            Perc(d1, Nif(30000006u), "GOÑI ETXEBERRIA JON")},
           0);
  // 3 + 2 = 5 for d1; d2 is not in this file and keeps its 1.
  EXPECT_EQ(Numeros(), d2 + "|1\n" + d1 + "|5");
  // One for each: the stored ones replaced.
  Importar({Decl(d1, "CONSTRUCCIONES ARANA SL"), Perc(d1, Nif(30000007u), "NUÑEZ SOTO LEIRE"),
            Decl(d2, "TALLERES OCHOA SA"), Perc(d2, Nif(30000008u), "MUÑOZ ARANA PEIO")},
           1);
  // Adding would have given 2 and 6; replacing leaves the one recipient just brought for both.
  EXPECT_EQ(Numeros(), d2 + "|1\n" + d1 + "|1");
  EXPECT_EQ(prueba_diseno::NumerosErroneos(b.Escritura()), "");
}

}  // namespace
