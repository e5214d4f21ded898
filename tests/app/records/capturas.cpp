// Pictures of the return records' windows for docs/registros/, in Spanish and Basque: the
// declarant and recipient lists in the main window of a started program, and the declarant,
// presenter, return summary and recipient windows over sample data.
//   capturas_registros <folder>

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../shell/entorno.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/msgbox.h"
#include "relva_records/controladores.h"
#include "relva_records/ventanas_entrada.h"
#include "relva_records/ventanas_lista.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/mdi.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

// Starts the program over a prepared sample database, drives it through its menus and buttons, and
// saves a PNG of each window reached, once per language. The sample rows go in before the program
// starts; the lists are then pictured inside the main window, and the entry windows are built
// directly from records read back from those rows. Failed pictures and unexpected message boxes
// only raise a shared counter, so one run reports them all and the exit code tells whether there
// were any. A list window that does not open ends the run at once.
void relva_registrar_records(relva::Componentes& c);

namespace f = relva::forms;

namespace {

// Set once by main, before the first picture is taken.
std::string g_carpeta;
// Counts pictures not written and message boxes nobody expected; anything above zero makes the
// program return 1.
int g_fallos = 0;

// Pending events are handled first so that the window has been laid out and painted before it is
// grabbed. A null widget is counted as a failure just like a file that cannot be saved, and the
// run goes on.
void Guardar(QWidget* w, const std::string& nombre) {
  QApplication::processEvents();
  if (!w || !w->grab().save(QString::fromStdString(g_carpeta + "/" + nombre + ".png"), "PNG")) {
    std::fprintf(stderr, "capturas: %s not written\n", nombre.c_str());
    ++g_fallos;
  }
}

// Finds a window the program opened by itself, by its type: the first loaded one, or null if there
// is none. The caller does not own the result and must not use it after that window is closed.
template <class V>
V* Abierta() {
  for (f::Form* v : f::Forms())
    if (auto* x = dynamic_cast<V*>(v); x && x->Loaded()) return x;
  return nullptr;
}

// An entry window over its records, shown on its own, pictured and closed.
template <class V>
void Entrada(V& v, const std::string& nombre) {
  v.Show();
  QApplication::processEvents();
  Guardar(v.Widget(), nombre);
  v.Unload();
}

// Collects all the statements first and runs them in one call at the end. Values are pasted into
// the SQL text without escaping, so a sample name must not contain an apostrophe.
void Datos(const prueba::Entorno& e) {
  std::vector<std::string> sql = {
      "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, PISO, PRO_COD, PRO_DES, MUN_DES, COD_POS) VALUES "
      "('B12345674', 'GESTORIA ALDAI SL', 'CL', 'GRAN VIA', 25, '2', 48, 'BIZKAIA', 'BILBAO', '48001')",
      "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
      "VALUES ('PRESENTADOR', 'B12345674', 'O', 'GOROSTIZA LASA MIREN', 944000111)"};
  const char* declarantes[][2] = {{"12345678Z", "ARANA ETXEBERRIA JON"},     {"87654321X", "ZUBIA GORRI ANE"},
                                  {"11111111H", "ALDAI MENDIZABAL UNAI"},    {"22222222J", "IRIGOIEN KOOP ELKARTEA"},
                                  {"33333333P", "MUÑOZ PEREZ JAVIER"},       {"44444444A", "NUÑEZ VERA IKER"},
                                  {"55555555K", "OCHOA LASA MIREN"},         {"66666666Q", "ETXEGARAI TALLERES SL"},
                                  {"77777777B", "LOPEZ DE ARANA ITZIAR"},     {"88888888Y", "SAINZ DE VICUÑA BEÑAT"}};
  int i = 0;
  for (auto& d : declarantes) {
    sql.push_back(std::string("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, PRO_COD, PRO_DES, MUN_DES, "
                              "COD_POS) VALUES ('") +
                  d[0] + "', '" + d[1] + "', 'CL', 'MAYOR', " + std::to_string(10 + i) +
                  ", 1, 'ALAVA', 'VITORIA-GASTEIZ', '01001')");
    // The four quarterly amounts add up to the total: 1250.5 + 980 + 1130.25 + 1402 = 4762.75.
    // Keep them in step when changing one, as the return summary window is pictured over this
    // data.
    sql.push_back(std::string("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA, EJERCICIO, "
                              "IMP_RESUMEN_03, IMP_RESUMEN_06, IMP_RESUMEN_09, IMP_RESUMEN_12, IMP_RESUMEN_TOTAL, "
                              "RETEN_115, ACCESO) VALUES ('") +
                  d[0] + "', 'R', '" + d[1] + "', 945123456, 2005, 1250.5, 980, 1130.25, 1402, 4762.75, 'S', 'S')");
    ++i;
  }
  const char* perceptores[][3] = {{"23456789D", "BIDEGAIN LASA ANE", "1"},   {"34567890V", "GOIKOETXEA RUIZ MIKEL", "1"},
                                  {"45678901G", "URIBE ARRIZABALAGA MAITE", "2"}, {"56789012B", "VILLAR ORTIZ SERGIO", "1"},
                                  {"67890123B", "ZABALETA IRIONDO AMAIA", "1"}, {"78901234X", "ECHEVERRIA SAN MARTIN RAUL", "2"}};
  // Perception numbers run from 2 to 7 in table order, so the second recipient gets 3. The main
  // program looks that record up by this number; reordering the table breaks the lookup.
  int n = 2;
  for (auto& p : perceptores) {
    sql.push_back(std::string("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES ('") + p[0] + "', '" + p[1] +
                  "', 20, 'OLDANEA')");
    // All of these belong to the first declarant. The withholding agrees with its base and rate:
    // 15% of 18500.4 is 2775.06.
    sql.push_back(std::string("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, "
                              "MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES ('12345678Z', '") +
                  p[0] + "', 0, " + std::to_string(n++) + ", " + p[2] + ", 18500.4, 15, 2775.06, 2005)");
  }
  // A second record for the first recipient, this time with a represented person: code 1 and
  // number 20 keep it apart from the record above. Here 19% of 3200 is 608.
  sql.push_back("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
                "DESC_PROV_REP, CODPROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES ('12345678Z', "
                "'23456789D', 1, 20, 'BIDEGAIN ARANA ENEKO', 'BIZKAIA', 48, 1, 3200, 19, 608, 2005)");
  prueba::Sql(e.P("RelvaW05.MDB"), sql);
}

}  // namespace

// Returns 0 when everything was written, 1 when the program did not start or something failed, 2
// without a folder argument, 3 or 4 when the declarant or the recipient list did not open.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: capturas_registros <folder>\n");
    return 2;
  }
  g_carpeta = argv[1];
  std::filesystem::create_directories(g_carpeta);
  QApplication app(argc, argv);
  // Answers every message box with its default button, so an unattended run does not wait for a
  // click, and counts it as a failure because none is expected.
  f::SetMsgBoxResponder([](const f::MsgBoxCall& c) {
    std::fprintf(stderr, "capturas: unexpected box: [%s] %s\n", c.title.c_str(), c.prompt.c_str());
    ++g_fallos;
    return f::DefaultButton(c.buttons);
  });
  {
    prueba::Entorno e;
    e.YaInstalado();
    Datos(e);
    // Starts from an empty set of components and registers only the records' own, before the
    // program starts.
    relva::ComponentesPrograma() = relva::Componentes();
    relva_registrar_records(relva::ComponentesPrograma());
    {
      f::ScriptedDialogs d;  // the welcome window
      if (!relva::Main()) return 1;
    }
    relva::Mdi& mdi = *relva::VentanaPrincipal();
    // A fixed size keeps the list pictures of both languages comparable.
    mdi.Move(0, 0, 15000, 10500);
    for (const char* idioma : {"C", "E"}) {
      std::string sufijo = idioma[0] == 'E' ? "_eu" : "_es";
      // The language is chosen before the list is opened, so the list is created under it.
      mdi.Menu(idioma[0] == 'E' ? "mnuIdEus" : "mnuIdCas")->Choose();
      mdi.Menu("MnuDec", 1)->Choose();
      QApplication::processEvents();
      relva::F_DECLARANTE_LISTA* l = Abierta<relva::F_DECLARANTE_LISTA>();
      if (!l) return 3;
      l->grdDeclarantes->Modelo().grdLista_Click(3);
      l->grdDeclarantes->Sincronizar();
      Guardar(mdi.Widget(), "lista_declarantes" + sufijo);
      // The recipients of the first declarant.
      relva::ElementoLista seleccion;
      // Only the first declarant has recipients, so the selection is moved to it by its NIF, not
      // by its place in the list, before the button that opens them is pressed.
      l->grdDeclarantes->InicializarColeccionSeleccion(seleccion);
      relva::ctrlLista::ModificarCampoElementoSel(seleccion, "C010_NIF", "12345678Z");
      l->grdDeclarantes->Posicionar(seleccion);
      l->cmd_Click(6);
      QApplication::processEvents();
      relva::F_PERCEPTOR_LISTA* p = Abierta<relva::F_PERCEPTOR_LISTA>();
      if (!p) return 4;
      p->grdPerceptores->Modelo().grdLista_Click(2);
      p->grdPerceptores->Sincronizar();
      Guardar(mdi.Widget(), "lista_perceptores" + sufijo);
      p->cmd_Click(4);
      QApplication::processEvents();
      // The list is searched for again instead of reusing the earlier pointer, which may no longer
      // be valid after the buttons pressed above. Closing it lets the next language start with a
      // new one.
      if (auto* otra = Abierta<relva::F_DECLARANTE_LISTA>()) otra->Unload();

      // The entry windows over the first declarant's data.
      kelt_objects::ValoresObjeto decl, ret, perc, rep, pres;
      // The declarant is read first because the return and the recipients are looked up through
      // its values.
      relva::clsDeclarante().booBAS_MEM(decl, "12345678Z");
      relva::clsDeclaracion().booBAS_MEM(ret, decl);
      // The keys repeat those of the sample rows: number 3 is the second recipient's own record,
      // and number 20 below is the one with a represented person.
      relva::clsPerceptor().booBAS_MEM(perc, decl, "34567890V", "0", 3);
      relva::clsPerceptor().booBAS_MEM(rep, decl, "23456789D", "1", 20);
      relva::clsPresentador().booBAS_MEM(pres);
      {
        relva::F_DECLARANTE v;
        // Language and records are set before the window is shown. Each window lives in its own
        // block, so it is gone before the next is built.
        v.strIdioma = idioma;
        v.Datos.Add(decl, "DECLARANTE");
        Entrada(v, "declarante" + sufijo);
      }
      {
        relva::F_PRESENTADOR v;
        v.strIdioma = idioma;
        v.Datos.Add(pres, "PRESENTADOR");
        Entrada(v, "presentador" + sufijo);
      }
      {
        relva::F_DECLARACION v;
        v.strIdioma = idioma;
        v.Datos.Add(decl, "DECLARANTE");
        v.Datos.Add(ret, "DEC_180");
        Entrada(v, "declaracion" + sufijo);
      }
      {
        relva::F_PERCEPTOR v;
        v.strIdioma = idioma;
        v.Datos.Add(decl, "DECLARANTE");
        v.Datos.Add(perc, "PERCEPTOR");
        Entrada(v, "perceptor" + sufijo);
      }
      {
        // The same window as above, differing only in the record it gets, to picture the
        // represented person's data.
        relva::F_PERCEPTOR v;
        v.strIdioma = idioma;
        v.Datos.Add(decl, "DECLARANTE");
        v.Datos.Add(rep, "PERCEPTOR");
        Entrada(v, "perceptor_representado" + sufijo);
      }
    }
    // The main window is left out here and closed last, after the windows that were opened from
    // it.
    for (f::Form* v : f::Forms())
      if (v != &mdi) v->Unload();
    mdi.Unload();
  }
  if (g_fallos) std::fprintf(stderr, "capturas: %d failures\n", g_fallos);
  return g_fallos ? 1 : 0;
}
