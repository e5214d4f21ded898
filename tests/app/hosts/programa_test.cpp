// The hosts in a started program: the main window's import command brings a file in through the
// import wizard and the program's import host, the declarant and recipient lists show what came
// in, and its Impresión/Internet command files those returns by Internet through the selection
// window, the program's presentation host and the real print module; the lists then show them
// filed.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "../shell/entorno.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "kelt_errors/gestor_errores.h"
#include "kelt_filing/f_seleccion.h"
#include "kelt_import/f_importar.h"
#include "kelt_rules/ges_val_180.h"
#include "mirkan_prueba.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva_records/controladores.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/relva_main.h"
#include "window_support.h"

// Declared here by hand, as no header included above names them as this test's own. SetUp calls
// both on an emptied registry before Main starts the program.
void relva_registrar_records(relva::Componentes& c);
void relva_registrar_hosts(relva::Componentes& c);

using namespace relva;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;
namespace fs = std::filesystem;
namespace pm = prueba_mirkan;

namespace {

// Joins the recorded boxes as "[title|prompt]", so a failed expectation shows which box came up.
// With no boxes it gives an empty string.
std::string Cajas(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

// The first loaded form whose dynamic type is V. Forms that are listed but not loaded are passed
// over, and the result is null when none fits, so callers check it before use.
template <class V>
V* Abierta() {
  for (forms::Form* f : forms::Forms())
    if (auto* v = dynamic_cast<V*>(f); v && v->Loaded()) return v;
  return nullptr;
}

// Gives "<ninguno>" both when nothing is selected and when the selected element lacks the field,
// so a comparison fails with readable text instead of following a null pointer.
std::string Seleccionado(ctrlLista& l, const char* campo) {
  const auto& s = l.colElementoSeleccionado();
  const db::Value* v = s ? s->Item(campo) : nullptr;
  return v ? v->text() : "<ninguno>";
}

const std::string kPresentador = pm::CifEntidad('B', 7654321u);
// The two orders differ on purpose of the checks below: by NIF kD2 comes before kD1, while by name
// CONSTRUCCIONES (kD1) comes before TALLERES (kD2). Changing a letter or a name changes the
// expected rows.
const std::string kD1 = pm::CifEntidad('B', 1000001u), kD2 = pm::CifEntidad('A', 2000002u);

pm::Registro Decl(const std::string& nif, const std::string& nombre) {
  pm::Registro r(pm::FormatosEntrada().at("1"));
  r.Pon("EJERCICIO", 2005).Pon("NIF", nif).Pon("NOMBRE", nombre).Pon("TELEFONO", 945000001);
  r.Pon("NOMBRE_CONTACTO", "LOPEZ MARTIN ANA");
  return r;
}
// `base` is in cents: 250050 is stored as 2500.5. The withholding uses integer division, so 250050
// * 15 / 100 gives 37507, the half cent dropped. PORCENTAJE and the 15 must change together, and
// `declarante` must be the NIF of the declarant record this one follows.
pm::Registro Perc(const std::string& declarante, const std::string& nif, const std::string& nombre,
                  std::int64_t base) {
  pm::Registro r(pm::FormatosEntrada().at("2"));
  r.Pon("EJERCICIO", 2005).Pon("NIF_DECLARANTE", declarante).Pon("NIF_PERCEPTOR", nif).Pon("NOMBRE", nombre);
  r.Pon("COD_PROVINCIA", 48).Pon("MODALIDAD", 1).Pon("BASE_RETENCIONES", base).Pon("PORCENTAJE", 1500);
  r.Pon("RETENCIONES", base * 15 / 100).Pon("EJERDEV", 2005);
  return r;
}

// Each test gets its own fixture object, and so its own environment and its own start and end of
// the program. The folders, variables and presenter rows are all in place before Main runs.
class Programa : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is global to the process, so it is emptied here and again in TearDown;
    // otherwise one test's registrations would reach the next.
    ComponentesPrograma() = Componentes();
    relva_registrar_records(ComponentesPrograma());
    relva_registrar_hosts(ComponentesPrograma());
    e_.YaInstalado();
    // The print module and its definitions in the program folder; it runs unattended.
    const fs::path instalado = RELVA_INSTALL_DIR;
    // The copies and the link below throw if their target exists, so the folder is rebuilt from
    // nothing. remove_all accepts a missing folder and removes a link without following it.
    fs::remove_all(e_.programa / "MODIMP");
    fs::create_directories(e_.programa / "MODIMP");
    fs::copy(instalado / "MODIMP" / "_PRN", e_.programa / "MODIMP" / "_PRN", fs::copy_options::recursive);
    fs::create_directory_symlink(instalado / "MODIMP" / "_WMF", e_.programa / "MODIMP" / "_WMF");
    fs::copy_file(instalado / "MODIMP" / "Mirkan", e_.programa / "MODIMP" / "Mirkan");
    fs::create_directories(e_.raiz / "pdf");
    fs::create_directories(e_.raiz / "estado");
    // The dynamic loader reads this variable when a process starts, so it serves programs launched
    // from here on, not the test already running.
    setenv("LD_LIBRARY_PATH", instalado.c_str(), 1);
    setenv("RELVA_PRINT_DIR", (e_.raiz / "pdf").c_str(), 1);
    setenv("XDG_STATE_HOME", (e_.raiz / "estado").c_str(), 1);
    // Boxes shown by the print module go to this file, out of reach of the test's
    // ScriptedResponder; the filing test reads it to see that it stayed empty.
    setenv("RELVA_MSGBOX_LOG", e_.R("cajas_mirkan.txt").c_str(), 1);
    prueba::Sql(e_.P("RelvaW05.MDB"),
                {"INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, MUN_DES, PRO_COD, PRO_DES, COD_POS) VALUES "
                 "('" + kPresentador + "', 'ASESORES DEL NORTE SL', 'AV', 'GASTEIZ', 12, 'VITORIA-GASTEIZ', 1, "
                 "'ALAVA', '01008')",
                 "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
                 "VALUES ('PRESENTADOR', '" + kPresentador + "', 'O', 'ETXEBERRIA LARRAÑAGA MIKEL', 945111222)"});
    ScriptedDialogs d;
    // A fatal failure here skips the test body but not TearDown, which is why TearDown first asks
    // whether there is a main window and whether it is loaded.
    ASSERT_TRUE(Main());
  }
  void TearDown() override {
    if (VentanaPrincipal() && VentanaPrincipal()->Loaded()) {
      // The other windows are unloaded first and the main window last, so none of them outlives
      // it.
      for (forms::Form* f : forms::Forms())
        if (f != VentanaPrincipal()) f->Unload();
      VentanaPrincipal()->Unload();
    }
    ComponentesPrograma() = Componentes();
    for (const char* v : {"LD_LIBRARY_PATH", "RELVA_PRINT_DIR", "XDG_STATE_HOME", "RELVA_MSGBOX_LOG"}) unsetenv(v);
  }
  // The import command with the wizard driven through its steps on this file; when some
  // declarant is stored, step 2's choice (0 add, 1 replace).
  // The file's last line ends with `fin`.
  void Importar(const std::vector<pm::Registro>& registros, int eleccion = 0, const std::string& fin = "\r\n") {
    std::string texto;
    // The last record is recognised by its address, not its content, so the loop must go by
    // reference; an equal record earlier in the file still gets the normal line end.
    for (const auto& r : registros) texto += pm::Cp1252(r.Linea()) + (&r == &registros.back() ? fin : "\r\n");
    prueba::Escribir(e_.R("importar.txt"), texto);
    bool hecho = false, visto = false;
    // Once the wizard has come up whole (its load lets window events run).
    QTimer espera;
    // The menu command further down returns only after the wizard is done, so the steps are driven
    // from this timer while the command runs. The lambda uses locals by reference, which stay
    // alive until then.
    QObject::connect(&espera, &QTimer::timeout, [&] {
      auto* w = Abierta<kelt_import::F_IMPORTAR>();
      if (visto || !w || w->cboFormato->ListCount() == 0) return;
      // Set before any button is pressed: a press may let events run, and the repeating timer
      // would otherwise start the steps a second time.
      visto = true;
      EXPECT_EQ(w->cboFormato->ListIndex(), 0);
      w->txt[0]->setText(e_.R("importar.txt"));
      w->cmd[1]->Press();
      EXPECT_EQ(w->intPaso, 1);
      w->cmd[1]->Press();
      if (w->intPaso == 2) {
        // The choice picks the label: 0 clicks lblFrase[2], 1 clicks lblFrase[3]. When the wizard
        // goes from step 1 straight to step 3, `eleccion` has no effect.
        w->lblFrase[2 + eleccion]->Click();
        w->cmd[1]->Press();
      }
      EXPECT_EQ(w->intPaso, 3);
      // The count is taken while the wizard is still at hand, before the last button. Every record
      // counts, declarants and recipients alike: two declarants with three recipients make 5.
      hecho = w->lngRegistrosGrabados() == static_cast<std::int64_t>(registros.size());
      w->cmd[2]->Press();
    });
    espera.start(10);
    VentanaPrincipal()->Menu("MnuImportarDatos")->Choose();
    // Fails too if the wizard never came up, since `hecho` then keeps its initial false.
    EXPECT_TRUE(hecho);
  }
  prueba::Entorno e_;
};

}  // namespace

TEST_F(Programa, AnImportedFileIsListedAndThenFiledByInternetFromTheMainWindow) {
  ScriptedResponder cajas;
  ASSERT_TRUE(VentanaPrincipal()->Menu("MnuImportarDatos")->Enabled());
  ASSERT_TRUE(VentanaPrincipal()->Menu("mnuImpresion")->Enabled());
  Importar({Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, pm::NifPersona(30000001u), "GARCIA LOPEZ JUAN", 100000),
            Perc(kD1, pm::NifPersona(30000002u), "ZUBIA ORTIZ ANE", 250050), Decl(kD2, "TALLERES DEL NORTE SA"),
            Perc(kD2, pm::NifPersona(30000003u), "ALVAREZ PEREZ OSCAR", 80000)});
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo()) << "shared access again";

  // What came in passes the form's rules.
  for (const std::string& nif : {kD1, kD2}) {
    kelt_objects::ValoresObjeto d;
    ASSERT_TRUE(clsDeclarante().booBAS_MEM(d, nif));
    auto lista = Globales().objGestorErrores->objCrearListaErrores();
    EXPECT_TRUE(Globales().objGestorValidaciones->booValidarDeclarante(d, "C", *lista)) << nif;
    kelt_objects::Filas perceptores;
    clsDeclaracion().booObtenerPerceptores(nif, perceptores);
    for (const auto& f : perceptores) {
      kelt_objects::ValoresObjeto p;
      // The recipient is loaded by the first three items of its row, and both this call and the
      // validation take the declarant `d`, which must be loaded first. An empty list would pass
      // this loop unnoticed; the count of "2" checked in the list below covers that for kD1.
      ASSERT_TRUE(clsPerceptor().booBAS_MEM(p, d, *f.Item(1), *f.Item(2), std::stoi(*f.Item(3))));
      EXPECT_TRUE(Globales().objGestorValidaciones->booValidarPerceptor(p, d, "C", *lista)) << *f.Item(1);
    }
  }

  // The lists show it: the declarants by name, the first one's recipients.
  VentanaPrincipal()->Menu("MnuDec", 1)->Choose();
  relva::test::ProcessEvents();
  F_DECLARANTE_LISTA* l = Abierta<F_DECLARANTE_LISTA>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->grdDeclarantes->lngNumRegistros(), 2);
  // The selected row is the first by name, kD1, although kD2 has the lower NIF. The button pressed
  // below opens the recipients of this selection.
  EXPECT_EQ(Seleccionado(*l->grdDeclarantes, "C010_NIF"), kD1);
  EXPECT_EQ(Seleccionado(*l->grdDeclarantes, "C060_PERCEPTORES"), "2");
  l->cmd[6]->Press();
  relva::test::ProcessEvents();
  F_PERCEPTOR_LISTA* p = Abierta<F_PERCEPTOR_LISTA>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->grdPerceptores->lngNumRegistros(), 2);
  EXPECT_EQ(Seleccionado(*p->grdPerceptores, "C050_NOMBRE"), "GARCIA LOPEZ JUAN");
  p->Unload();
  relva::test::ProcessEvents();
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);

  // The returns get their amounts, as the return summary window would store them.
  prueba::Sql(e_.P("RelvaW05.MDB"),
              {"UPDATE DECLARANTE SET RETEN_115 = 'S', IMP_RESUMEN_12 = (SELECT SUM(RETINGR) FROM PERCEPTOR WHERE "
               "NIFDECL_PERC = DECLARANTE.NIF), IMP_RESUMEN_TOTAL = (SELECT SUM(RETINGR) FROM PERCEPTOR WHERE "
               "NIFDECL_PERC = DECLARANTE.NIF)"});
  // Filed by Internet from the main window, both at once.
  ScriptedDialogs guion;
  // The handlers are queued before the command runs and are used in the order the windows open;
  // the check on guion.modals() confirms that order.
  guion.pushModal([](forms::Form& f) {
    ASSERT_EQ(f.Name(), "F_IMPRESORA");
    auto* impresoras = f.FindAs<forms::ComboBox>("cboImpresoras");
    // The printer is chosen by name because its position in the list may vary.
    for (int i = 0; i < impresoras->ListCount(); ++i)
      if (impresoras->List(i) == "PDF") impresoras->setListIndex(i);
    f.FindAs<forms::CommandButton>("cmd", 0)->Press();
  });
  guion.pushModal([](forms::Form& k) {
    ASSERT_EQ(k.Name(), "F_KOLMENET");
    k.FindAs<forms::CommandButton>("cmd", 1)->Press();
  });
  bool esperaba = false;
  // Fires only once events run, which happens inside the menu command below, when the selection
  // window is up. It must therefore be set before Choose.
  QTimer::singleShot(0, [&] {
    esperaba = !VentanaPrincipal()->Enabled();
    for (forms::Form* f : forms::Forms()) {
      if (f->Name() != "F_SELECCION" || !f->Loaded()) continue;
      f->FindAs<forms::CommandButton>("cmdSelAll")->Press();
      f->FindAs<forms::CommandButton>("cmd", 2)->Press();
      f->FindAs<forms::CommandButton>("cmd", 4)->Press();
    }
  });
  VentanaPrincipal()->Menu("mnuImpresion")->Choose();
  EXPECT_TRUE(esperaba) << "the main window waits, disabled";
  EXPECT_TRUE(VentanaPrincipal()->Enabled());
  EXPECT_EQ(guion.modals(), (std::vector<std::string>{"F_IMPRESORA", "F_KOLMENET"})) << Cajas(cajas);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(prueba::Leer(e_.R("cajas_mirkan.txt")), "");
  EXPECT_TRUE(fs::exists(e_.P("INTERNET/2005A00cE000001.180")));
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT NIF, DESTINO FROM DECLARANTE ORDER BY NIF"),
            kD2 + "|I\n" + kD1 + "|I");
  // Both came in through an import: the Internet file's returns say so (origin mark W).
  std::string documento;
  // The filed return is a zip archive; unzip -p writes its content to standard output, which is
  // captured here and then saved, since XPath works on a file.
  ASSERT_EQ(pm::Shell("unzip -p " + pm::Comillas(e_.P("INTERNET/2005A00cE000001.180")), &documento), 0);
  prueba::Escribir(e_.R("doc.xml"), documento);
  for (const char* n : {"2", "3"}) {
    const std::string l1 = pm::XPath(e_.R("doc.xml"), std::string("string(/ENVIO/DATOS/REG[@NAME='") + n +
                                                          "']/SUBREG[@ORDEN='1'])");
    // The subrecord is a declarant line in the same input format "1" that Decl writes, so the
    // field is cut out by that layout.
    EXPECT_EQ(pm::CampoDe(pm::FormatosEntrada().at("1"), l1, "ORIG_FICH_DECL"), "W") << l1;
  }
  EXPECT_FALSE(Globales().objGestorRed->booExclusivo()) << "shared access again";
}

TEST_F(Programa, AFileThatBringsADeclarantTwiceReplacesItsStoredRecipientsOnce) {
  ScriptedResponder cajas;
  const std::string r0 = pm::NifPersona(30000009u), r1 = pm::NifPersona(30000001u),
                    r2 = pm::NifPersona(30000002u), r3 = pm::NifPersona(30000003u);
  // A first import stores D with one recipient; a second one, with the choice to replace, brings
  // D, a new declarant N, and D again.
  Importar({Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, r0, "ANTIGUO PERCEPTOR JON", 50000)});
  // The old recipient r0 must go when D first appears, but D's second appearance must not remove
  // r1, which this same file brought. So D ends with r1 and r3.
  Importar({Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, r1, "GARCIA LOPEZ JUAN", 100000),
            Decl(kD2, "TALLERES DEL NORTE SA"), Perc(kD2, r2, "ZUBIA ORTIZ ANE", 250050),
            Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, r3, "ALVAREZ PEREZ OSCAR", 80000)},
           1);
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"),
                          "SELECT NIFDECL_PERC, NIFPERC FROM PERCEPTOR ORDER BY NIFDECL_PERC, NUM_PERCEPCION"),
            kD2 + "|" + r2 + "\n" + kD1 + "|" + r1 + "\n" + kD1 + "|" + r3);
  // Three declarant records came in the second file, yet D is stored once.
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT NIF FROM DECLARANTE ORDER BY NIF"), kD2 + "\n" + kD1);
}

// A file that a DOS program ended with its end-of-file mark comes in whole, the last record too,
// whether the mark follows the last record's end or the record itself.
TEST_F(Programa, AFileEndedByCtrlZComesInWhole) {
  ScriptedResponder cajas;
  const std::string r1 = pm::NifPersona(30000001u), r2 = pm::NifPersona(30000002u);
  // Here the mark directly follows the record, with no line end. Importar also checks the count,
  // so the mark must neither spoil the last record nor count as a third one.
  Importar({Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, r1, "GARCIA LOPEZ JUAN", 100000)}, 0, "\x1A");
  // By now kD1 is stored, so choice 0 applies: the new declarant is added and kD1's rows remain.
  Importar({Decl(kD2, "TALLERES DEL NORTE SA"), Perc(kD2, r2, "ZUBIA ORTIZ ANE", 250050)}, 0, "\r\n\x1A");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"),
                          "SELECT NIFDECL_PERC, NIFPERC, BASERET FROM PERCEPTOR ORDER BY NIFDECL_PERC, NUM_PERCEPCION"),
            kD2 + "|" + r2 + "|2500.5\n" + kD1 + "|" + r1 + "|1000");
  EXPECT_EQ(prueba::Filas(e_.P("RelvaW05.MDB"), "SELECT NIF, NUM_PERCEPTORES FROM DECLARANTE ORDER BY NIF"),
            kD2 + "|1\n" + kD1 + "|1");
}
