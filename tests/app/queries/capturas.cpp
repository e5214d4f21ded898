// Pictures of the recipients' query for docs/consultas/, in Spanish and Basque: the query window
// with a result and its status line, the sort-order dialog with a saved order, and the progress
// window of a long load.
//   capturas_consultas <folder>

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dovanic_storage/interfaz_almac_dao.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/modelview.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva_queries/f_consulta_per.h"
#include "relva_queries/f_mensajes.h"
#include "relva_queries/f_ordenar_consulta.h"
#include "relva_shell/globales.h"
#include "relva_shell/lookups.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"
#include "relva_textbox/ctl_textbox.h"

namespace f = relva::forms;
namespace fs = std::filesystem;

namespace {

std::string g_carpeta;
// Failed pictures and unexpected message boxes add to this count; main turns it into the exit
// code, so one failure does not stop the remaining pictures.
int g_fallos = 0;

// Pending events are handled first so that layout and painting are up to date in the picture. A
// null widget or a failed save is reported and counted, not thrown.
void Guardar(QWidget* w, const std::string& nombre) {
  QApplication::processEvents();
  if (!w || !w->grab().save(QString::fromStdString(g_carpeta + "/" + nombre + ".png"), "PNG")) {
    std::fprintf(stderr, "capturas: %s not written\n", nombre.c_str());
    ++g_fallos;
  }
}

// Fills the working database with sample people and their entries. It runs before Cargar connects
// to the same file, and stops at the first statement that fails, leaving the earlier rows in
// place.
bool Datos(const std::string& bd) {
  relva::db::Database d;
  if (!d.open(bd, false, false)) return false;
  std::vector<std::string> sql = {
      "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES ('B20123456', 'TALLERES ALDAI SL', 20, 'OLDANEA'), "
      "('12345678Z', 'ARANA ETXEBERRIA JON', 20, 'OLDANEA')",
      "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('B20123456', 2005), ('12345678Z', 2005)"};
  // Amounts are kept as text because they are pasted unquoted into the SQL, where 18500.40 arrives
  // exactly as written. Names go between single quotes, so a name with an apostrophe would need it
  // doubled.
  struct P {
    const char *nif, *nombre;
    int prov;
    const char* des;
    int modalidad;
    const char *base, *porc, *ret;
  };
  // Amounts agree with their percentages: 18500.40 at 15 gives 2775.06. One entry has a negative
  // base and nothing withheld, and two names have Ñ, to show how the window displays them.
  const P perceptores[] = {
      {"23456789D", "BIDEGAIN LASA ANE", 20, "OLDANEA", 1, "18500.40", "15", "2775.06"},
      {"34567890V", "GOIKOETXEA RUIZ MIKEL", 20, "OLDANEA", 1, "32150.00", "19", "6108.50"},
      {"45678901G", "URIBE ARRIZABALAGA MAITE", 48, "BIZKAIA", 2, "1200.00", "19", "228.00"},
      {"56789012B", "VILLAR ORTIZ SERGIO", 20, "OLDANEA", 1, "-450.75", "15", "0"},
      {"67890123B", "ZABALETA IRIONDO AMAIA", 1, "ALAVA", 1, "24890.10", "15", "3733.52"},
      {"78901234X", "ECHEVERRIA SAN MARTIN RAUL", 20, "OLDANEA", 2, "860.00", "19", "163.40"},
      {"89012345Q", "MUÑOZ PEÑA LORENA", 8, "BARCELONA", 1, "12000.00", "15", "1800.00"},
      {"90123456N", "IBAÑEZ OCHOA ASIER", 20, "OLDANEA", 1, "9875.25", "7", "691.27"},
  };
  int n = 1;
  for (const P& p : perceptores) {
    sql.push_back(std::string("INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PRO_DES) VALUES ('") + p.nif + "', '" +
                  p.nombre + "', " + std::to_string(p.prov) + ", '" + p.des + "')");
    // n numbers the entries 1 to 8 in table order, each with COD_REPRESENTADO 0.
    sql.push_back(std::string("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, "
                              "MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES ('B20123456', '") +
                  p.nif + "', 0, " + std::to_string(n++) + ", " + std::to_string(p.modalidad) + ", " + p.base + ", " +
                  p.porc + ", " + p.ret + ", 2005)");
  }
  // A second entry for the first recipient, this time with a represented person. Its code 1 and
  // number 20 keep it apart from the entries numbered 1 to 8 above.
  sql.push_back("INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, NOMBRE_REPRESENTADO, "
                "DESC_PROV_REP, CODPROV_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES ('B20123456', "
                "'23456789D', 1, 20, 'BIDEGAIN ARANA ENEKO', 'BIZKAIA', 48, 1, 3200, 19, 608, 2005)");
  for (const std::string& s : sql)
    if (!d.execute(s)) {
      std::fprintf(stderr, "capturas: %s: %s\n", s.c_str(), d.lastError().description.c_str());
      return false;
    }
  return true;
}

// Creates the global objects the windows use and then loads them. The chain stops at the first
// failure, and its order matters: the screen and object managers read through objBDLectura, which
// must be connected by then.
bool Cargar(const std::string& dir) {
  relva::ObjetosGlobales& g = relva::Globales();
  g.strCarpetaTrabajo = dir;
  g.objBDLectura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  g.objBDEscritura = std::make_unique<dovanic_storage::clsInterfazAlmacDAO36>();
  g.objGestorMensajes = std::make_unique<kelt_messages::clsGestorMensajes>();
  g.objGestorPantallas = std::make_unique<kelt_screens::clsGestorPantallas>();
  g.objGestorObjetos = std::make_unique<kelt_objects::clsgestorObjetos>();
  g.colListas = std::make_unique<dovanic_storage::colListas>();
  return g.objBDLectura->booConectar(dir + "/RelvaR05.MDB", false, true) &&
         g.objBDEscritura->booConectar(dir + "/RelvaW05.MDB", false, false) &&
         g.objGestorMensajes->booInicializar(dir + "/RelvaR05.MDB", "CON", "CON") &&
         g.objGestorPantallas->booCargarGestorPantallas(*g.objBDLectura) &&
         g.objGestorObjetos->booCargarGestorObjetos(*g.objBDLectura) && relva::booCargarListas();
}

}  // namespace

int main(int argc, char** argv) {
  // A missing argument ends with 2, before any window system is started; failures later on end
  // with 1.
  if (argc < 2) {
    std::fprintf(stderr, "usage: capturas_consultas <folder>\n");
    return 2;
  }
  // Set before the first call to Guardar, which builds each file name from it.
  g_carpeta = argv[1];
  fs::create_directories(g_carpeta);
  QApplication app(argc, argv);
  // Nobody is there to answer a box, so it is written to stderr, counted as a failure and answered
  // with its default button, and the run goes on.
  f::SetMsgBoxResponder([](const f::MsgBoxCall& c) {
    std::fprintf(stderr, "capturas: unexpected box: [%s] %s\n", c.title.c_str(), c.prompt.c_str());
    ++g_fallos;
    return f::DefaultButton(c.buttons);
  });
  // A writable array, because mkdtemp replaces the X characters in place with the name of the
  // folder it creates.
  char plantilla[] = "/tmp/relva_capturas_consultas_XXXXXX";
  const fs::path dir = mkdtemp(plantilla);
  // The program works on copies, so the sample rows do not reach the installed databases.
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", dir / "RelvaR05.MDB");
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", dir / "RelvaW05.MDB");
  relva::EstablecerPrograma(dir.string(), "Relva_2005");
  // The order is needed: Datos closes its own connection on return, and Cargar then opens the
  // filled file.
  if (!Datos((dir / "RelvaW05.MDB").string()) || !Cargar(dir.string())) return 1;
  for (const char* idioma : {"C", "E"}) {
    // Language C gives files ending in _es and E gives _eu, so the second round does not overwrite
    // the first.
    const std::string sufijo = idioma[0] == 'E' ? "_eu" : "_es";
    {
      relva::F_CONSULTA_PER v;
      // Language and database paths are set before Show, so the window has them when it loads.
      v.strIdioma = idioma;
      v.booDesarrollo = false;
      v.strBDLectura = (dir / "RelvaR05.MDB").string();
      v.strBDEscritura = (dir / "RelvaW05.MDB").string();
      v.setWindowState(f::vbNormal);
      v.Show(f::vbModeless);
      // Set again once the window is shown, so that the fixed size below applies to a normal
      // window and both languages give pictures of the same size.
      v.setWindowState(f::vbNormal);
      v.Move(0, 0, 19500, 9600);
      QApplication::processEvents();
      // The collection counts from 1 and the combo box from 0, hence i - 1. The declarant chosen
      // is the one Datos gave the entries to.
      for (std::size_t i = 1; i <= v.colNifDeclarantes().Count(); ++i)
        if (*v.colNifDeclarantes().Item(i) == "B20123456") v.Cbo[0]->setListIndex(static_cast<int>(i) - 1);
      v.chk[0]->setValue(f::vbChecked);
      v.txt[4]->setText("1.000,00");
      // Runs the query by calling the button's handler directly; the row selected next needs its
      // result.
      v.cmd_Click(0);
      v.Lis[0]->setSelectedRow(2);
      Guardar(v.Widget(), "consulta" + sufijo);
      v.Unload();
    }
    {
      relva::F_ORDENAR_CONSULTA d;
      d.strIdioma = idioma;
      const bool eu = idioma[0] == 'E';
      // Each line has the field name, the Spanish text and the Basque text; the loop below takes
      // the second or the third by language.
      const char* campos[][3] = {{"NIF_PERCEPTOR", "NIF", "IFZ"},
                                 {"NOMBRE_PERCEPTOR", "Apellidos y nombre o razón social",
                                  "Abizenak eta izena edo sozietatearen izena"},
                                 {"PROVINCIA", "Provincia", "Probintzia"},
                                 {"REPRESENTANTE", "Representante", "Ordezkaria"},
                                 {"DES_MODALIDAD", "Modalidad", "Modalitatea"},
                                 {"EJERDEV", "Ejercicio devengo", "Sortzapen-ekitaldia"},
                                 {"BASERET", "Base retenciones e ingresos a cuenta", "Atxikipen eta konturako sarreren oinarria"},
                                 {"PORCRET", "% Retención", "Atxikipen %"},
                                 {"RETINGR", "Retenciones e ingresos a cuenta", "Atxikipenak eta konturako sarrerak"}};
      for (const auto& c : campos) {
        relva::Fila fila;
        fila.Add(c[0], "CAMPO");
        fila.Add(eu ? c[2] : c[1], "DESCRIPCION");
        d.CamposOrdenables.Add(std::move(fila));
      }
      // Two entries, one in each direction, so the picture shows a saved order with both. They
      // name fields from the list above.
      d.Orden.Add(relva::NuevoElementoOrden("PROVINCIA", "ASC"));
      d.Orden.Add(relva::NuevoElementoOrden("BASERET", "DESC"));
      d.booOrdenEstablecido = true;
      // Modeless, so that Show returns and the picture can be taken while the dialog is open.
      d.Show(f::vbModeless);
      QApplication::processEvents();
      Guardar(d.Widget(), "ordenar" + sufijo);
      d.Unload();
    }
    {
      // Partway through a load, with the message the query shows there.
      relva::F_MENSAJES m;
      m.strMensaje(relva::varObtenerMensaje("PAN", 34, idioma));
      m.lngMaximo(100000);
      // 42000 steps of 100000 leave the bar at 42 per cent.
      for (int i = 0; i < 42000; ++i) m.Incrementar();
      m.pgb->setValue(m.lngValor());  // the bar as its next repaint shows it
      m.Show(f::vbModeless);
      m.Refresh();
      QApplication::processEvents();
      Guardar(m.Widget(), "avance" + sufijo);
      m.Unload();
    }
  }
  // Released before the folder is deleted, since these objects hold connections to the databases
  // in it.
  relva::LiberarObjetosGlobales();
  relva::EstablecerPrograma("", "");
  std::error_code ec;
  // With an error code the call reports failure without throwing; a folder that cannot be removed
  // does not change the result.
  fs::remove_all(dir, ec);
  if (g_fallos) std::fprintf(stderr, "capturas: %d failures\n", g_fallos);
  return g_fallos ? 1 : 0;
}
