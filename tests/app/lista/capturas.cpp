// Pictures of the list control and its dialogs in both languages, for the documentation:
//   capturas_lista <folder>
// A declarant list over a few declarants as the declarant list window sets it up, the sort
// dialog with an order in it, and the search dialog with a text to seek.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "relva/database/database.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/msgbox.h"
#include "relva_lista/ctrl_lista.h"
#include "relva_lista/frm_lista_buscar.h"
#include "relva_lista/frm_lista_ordenar.h"

namespace fs = std::filesystem;
namespace rf = relva::forms;

namespace {

std::string g_carpeta;
// Counts both the pictures that could not be written and the message boxes that came up. The run
// goes on after either, and main exits with 1 if the count is not zero.
int g_fallos = 0;

// The window as drawn, under a caption band that shows its title (no window manager draws one).
void Guardar(QWidget* w, const std::string& nombre) {
  // Pending layout and paint events run first, so that the grab sees the window in its final
  // state.
  rf::DoEvents();
  std::string ruta = g_carpeta + "/" + nombre;
  QPixmap dentro = w ? w->grab() : QPixmap();
  const int banda = 24;
  // One pixel of dark frame stays left, right and below, and the band goes on top: a 500 by 300
  // window gives a 502 by 325 image. A null widget gives an empty grab, which the check before
  // saving reports.
  QPixmap imagen(dentro.width() + 2, dentro.height() + banda + 1);
  imagen.fill(QColor(0x40, 0x40, 0x40));
  {
    // The inner block ends the painter before the pixmap is saved.
    QPainter p(&imagen);
    p.fillRect(1, 0, dentro.width(), banda, QColor(0x0a, 0x24, 0x6a));
    p.setFont(rf::MakeFont("MS Sans Serif", 8.25, true));
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, dentro.width() - 16, banda), Qt::AlignVCenter | Qt::AlignLeft, w ? w->windowTitle() : QString());
    p.drawPixmap(1, banda, dentro);
  }
  if (!w || dentro.isNull() || !imagen.save(QString::fromStdString(ruta))) {
    std::fprintf(stderr, "capturas: %s could not be written\n", ruta.c_str());
    ++g_fallos;
    return;
  }
  std::printf("%s\n", ruta.c_str());
}

// NIF and name of each declarant. The position of a row counts too: main derives the date, time
// and destination from it.
const char* kDeclarantes[][2] = {
    {"11111111H", "ARANA ETXEBERRIA, JON"},       {"22222222J", "BIDEGAIN LASA, ANE"},
    {"33333333P", "ZUBIRI GOÑI, MIKEL"},          {"44444444A", "ÁLVAREZ ROMERO, LUCÍA"},
    {"55555555K", "MUÑOZ PÉREZ, JAVIER"},         {"66666666Q", "ETXEGARAI TALLERES, SL"},
    {"77777777B", "NÚÑEZ VERA, IKER"},            {"88888888Y", "OCHOA LASA, MIREN"},
    {"99999999R", "GARCÍA OLANO, PEDRO"},         {"12345678Z", "IRIGOIEN KOOP. ELKARTEA"},
    {"87654321X", "LÓPEZ DE ARANA, ITZIAR"},      {"11223344B", "MENDIZABAL ZAPATA, KOLDO"},
    {"44332211C", "NAVARRO GIL, ANA"},            {"55667788D", "SAINZ DE VICUÑA, BEÑAT"},
    {"88776655E", "URIBE ARRIZABALAGA, MAITE"},   {"13579246F", "VILLAR ORTIZ, SERGIO"},
    {"24681357G", "ZABALETA IRIONDO, AMAIA"},     {"36925814H", "ECHEVERRÍA SAN MARTÍN, RAÚL"},
};

// A list window as the declarant list sets the control up.
class Ventana : public rf::Form {
 public:
  // The order of the calls matters: ConfigurarLista reads the definitions, so BDRead comes before
  // it, and the data source and the order are set before CargarDatos reads the records. The click
  // comes after the load because it needs rows to select.
  Ventana(relva::db::Database& defs, relva::db::Database& datos, const std::string& ini, bool euskera)
      : Form("F_DECLARANTE_LISTA") {
    setBorderStyle(rf::vbFixedSingle);
    setCaption(euskera ? "Aitorpen-egileen zerrenda" : "Relación de declarantes");
    Move(0, 0, 7530, 4650);
    titulo = Add<rf::Label>("lblTitulo", 0);
    titulo->Move(120, 90, 7000, 285);
    titulo->setFontBold(true);
    titulo->setCaption(euskera ? "Aitorpen-egileak" : "Declarantes");
    lista = Add<relva::ctrlLista>("grdDeclarantes");
    relva::BolsaPropiedades bolsa;
    bolsa.Escribir("widthlista", 7140L);
    bolsa.Escribir("heightlista", 3625L);
    lista->ReadProperties(bolsa);
    // The control's design size on the window: the list (3625), the button strip, the selection
    // strip and the count frame.
    lista->Move(120, 420, 7140, 4725);
    lista->objFormulario(this);
    lista->BDRead(&defs);
    lista->BDWrite(&datos);
    lista->Idioma(euskera ? "E" : "C");
    lista->ConfigurarLista("LST01_ITEM");
    lista->VisibleNReg(true);
    lista->VisibleSel(false);
    lista->FicheroINI(ini);
    lista->booEstablecerOrden("C020_NOMBRE", nullptr, "ASC");
    lista->CargarDatos();
    // The click goes straight to the model, so Sincronizar follows to bring the control in line
    // with it. Row 5 is the fourth record: in the list's tests, row 6 of an unscrolled page is
    // record 5.
    lista->Modelo().grdLista_Click(5);
    lista->Sincronizar();
    // Replaces the provisional height set above: with the control at 420 and still 4725 high, the
    // window becomes 5745 high.
    Move(0, 0, 7530, lista->Top() + lista->Height() + 600);
  }
  rf::Label* titulo = nullptr;
  relva::ctrlLista* lista = nullptr;
};

}  // namespace

// Exit codes: 2 without a folder argument, 1 if a database cannot be opened or g_fallos is not
// zero, 0 otherwise.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: capturas_lista <folder>\n");
    return 2;
  }
  g_carpeta = argv[1];
  fs::create_directories(g_carpeta);
  // Qt needs the application object before any widget or pixmap is made.
  QApplication app(argc, argv);
  rf::SetAppTitle("Oldaneko Deze Zavezuza");
  // Nobody is there to answer a box, so it gets its default button, which keeps the run from
  // blocking, and counts as a failure.
  rf::SetMsgBoxResponder([](const rf::MsgBoxCall& c) {
    std::fprintf(stderr, "capturas: unexpected box: %s\n", c.prompt.c_str());
    ++g_fallos;
    return rf::DefaultButton(c.buttons);
  });

  // The inserts below go to copies in a folder named after this process, so the installed
  // databases keep their contents. The folder is emptied first because copy_file fails when the
  // target exists.
  fs::path dir = fs::temp_directory_path() / ("relva-capturas-lista-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", dir / "RelvaR05.MDB");
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB", dir / "RelvaW05.MDB");
  relva::db::Database defs, datos;
  if (!defs.open((dir / "RelvaR05.MDB").string(), false, true) || !datos.open((dir / "RelvaW05.MDB").string(), false, false))
    return 1;
  int i = 0;
  for (const auto& d : kDeclarantes) {
    datos.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {d[0], d[1]});
    // Every third declarant, from the first on, has Null date, time and destination. The others
    // vary with i: 1 gives 2006-02-11, 10:21 and "I"; 2 gives 2006-02-12, 10:22 and "P"; 10 gives
    // 2006-02-10, 10:20 and "I".
    datos.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO, FECHA, HORA, DESTINO) VALUES (?, 2005, ?, ?, ?)",
                  {d[0], i % 3 ? relva::db::Value("2006-02-1" + std::to_string(i % 10)) : relva::db::Value(),
                   i % 3 ? relva::db::Value("10:2" + std::to_string(i % 10)) : relva::db::Value(),
                   i % 3 == 1 ? relva::db::Value("I") : i % 3 == 2 ? relva::db::Value("P") : relva::db::Value()});
    ++i;
  }
  std::string ini = (dir / "Relva_2005.INI").string();

  for (bool eu : {false, true}) {
    const std::string sufijo = eu ? "_eu.png" : "_es.png";
    Ventana v(defs, datos, ini, eu);
    v.Show();
    Guardar(v.Widget(), "lista" + sufijo);

    relva::frmListaOrdenar orden;
    orden.intIdioma = eu ? 100 : 0;
    orden.colDefinicion = v.lista->Modelo().Definicion();
    v.lista->Modelo().booObtenerCamposVisibles(v.lista->Modelo().grdLista(), *orden.CamposOrdenables);
    // Both criteria go into the dialog's own Orden, by name and then by date from the latest back.
    // Nothing here hands them to the list, which stays sorted by name alone.
    relva::clsControlLista::booEstablecerOrden("C020_NOMBRE", *orden.Orden, "ASC");
    relva::clsControlLista::booEstablecerOrden("C030_FECHA", *orden.Orden, "DESC");
    orden.booOrdenEstablecido = true;
    orden.Show();
    Guardar(orden.Widget(), "ordenar" + sufijo);
    orden.Unload();

    relva::frmListaBuscar buscar;
    buscar.intIdioma = eu ? 100 : 0;
    buscar.colCampos = v.lista->Modelo().Definicion();
    buscar.strTextoBusqueda = "ZUBIRI";
    buscar.intIndexCampo = 1;
    buscar.Show();
    Guardar(buscar.Widget(), "buscar" + sufijo);
    buscar.Estado = relva::kBuscarCerrar;
    buscar.Unload();
    // The control is ended before its window is unloaded, and both while the databases it points
    // to are still open.
    v.lista->Terminar();
    v.Unload();
  }
  // Both databases are still open at this point; POSIX lets their files be unlinked all the same.
  fs::remove_all(dir);
  return g_fallos == 0 ? 0 : 1;
}
