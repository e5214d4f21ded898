/*
 * Gives each presentation test a private directory tree with its own databases and environment
 * variables, and drives the manager and its selection window inside it. A Carpeta comes first: its
 * constructor lays out the tree, Sql seeds the write database and Gestor builds a manager whose
 * paths point into the tree. ConVentana then runs a test's action during the manager's blocking
 * wait, while HostDoble logs what the window passes to it and FilasMostradas reads back the list.
 * The environment variables belong to the whole process, so two live Carpeta objects would
 * overwrite each other's settings.
 */
#include "entorno_presentacion.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTimer>
#include <QTreeWidget>

#include "kelt_filing/f_seleccion.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "relva/forms/form.h"
#include "relva/forms/views.h"

namespace fs = std::filesystem;

namespace prueba {

Carpeta::Carpeta(const std::string& escritura) {
  char plantilla[] = "/tmp/relva_presentacion_XXXXXX";
  // mkdtemp replaces the X characters in place, so the template has to be a writable array and
  // each object gets a directory of its own.
  raiz = mkdtemp(plantilla);
  for (const char* d : {"windows", "tmp", "home", "pdf"}) fs::create_directories(raiz / d);
  setenv("WINDIR", (raiz / "windows").c_str(), 1);
  setenv("TMPDIR", (raiz / "tmp").c_str(), 1);
  setenv("HOME", (raiz / "home").c_str(), 1);
  setenv("RELVA_PRINT_DIR", (raiz / "pdf").c_str(), 1);
  fs::copy_file(fs::path(RELVA_INSTALL_DIR) / "RelvaR05.MDB", raiz / "RelvaR05.MDB");
  fs::copy_file(escritura.empty() ? fs::path(RELVA_INSTALL_DIR) / "RelvaW05.MDB" : fs::path(escritura),
                raiz / "RelvaW05.MDB");
}

Carpeta::~Carpeta() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(raiz, ec);
  for (const char* v : {"WINDIR", "TMPDIR", "HOME", "RELVA_PRINT_DIR"}) unsetenv(v);
}

void Carpeta::Sql(const std::vector<std::string>& sentencias) const {
  relva::db::Database d;
  ASSERT_TRUE(d.open(Escritura(), false, false)) << d.lastError().description;
  // A failed ASSERT leaves only this function: later statements are skipped, earlier ones stay
  // done, and the calling test carries on.
  for (const std::string& s : sentencias) ASSERT_TRUE(d.execute(s)) << s << ": " << d.lastError().description;
}

std::unique_ptr<kelt_filing::clsGesPresentacion> Carpeta::Gestor(const std::string& idioma) const {
  auto g = std::make_unique<kelt_filing::clsGesPresentacion>();
  g->strIdioma = idioma;
  g->strModelo = "180";
  g->strBD = Escritura();
  g->strCaption = idioma == "C" ? "Impresión y presentación por Internet - Modelo 180"
                                : "Inprimaketa eta Internet bidezko aurkezpena - 180 eredua";
  g->strConsulta = "LST04";
  g->strFicConfiguracion = Ini();
  g->booExclusivo = false;
  return g;
}

std::string Cajas(const relva::forms::ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "|" + c.prompt + "]";
  return s;
}

std::vector<std::string> FilasMostradas(kelt_filing::F_SELECCION& ventana) {
  std::vector<std::string> filas;
  auto* lista = ventana.Formulario()->FindAs<relva::forms::ListView>("lstPresentacion");
  QTreeWidget* t = lista->Tree();
  for (int i = 0; i < t->topLevelItemCount(); ++i) {
    std::string fila;
    // The separator goes before each column but the first, so an empty cell keeps its place, as in
    // "a||c".
    for (int c = 0; c < t->columnCount(); ++c) fila += (c ? "|" : "") + t->topLevelItem(i)->text(c).toStdString();
    filas.push_back(fila);
  }
  return filas;
}

bool HostDoble::booValidarSeleccion(kelt_filing::ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                                    kelt_filing::ColeccionTextos& p_colErrores) {
  Llamada l{"booValidarSeleccion", p_strTipo, {}, static_cast<long>(p_Datos.Count())};
  for (const auto& f : p_Datos) l.nifs.push_back(*f->Item("NIF"));
  llamadas.push_back(std::move(l));
  // An empty selection is refused even with validar set, and an error already in the collection
  // makes the result false too.
  if (!validar || p_Datos.Empty()) p_colErrores.Add(mensajeRechazo);
  return p_colErrores.Empty();
}

bool HostDoble::booRealizarPresentacion(kelt_filing::ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                                        bool& p_booRefresh, kelt_filing::clsGesPresentacion& p_Presentacion) {
  EXPECT_FALSE(p_booRefresh);
  Llamada l{"booRealizarPresentacion", p_strTipo, {}, static_cast<long>(p_Datos.Count())};
  for (const auto& f : p_Datos) l.nifs.push_back(*f->Item("NIF"));
  llamadas.push_back(std::move(l));
  ultimaSeleccion = p_Datos;
  if (durante) durante(p_Presentacion, p_Datos);
  // Read after durante has run, so the callback can still change recargar and realizar for the
  // call in progress.
  p_booRefresh = recargar;
  return realizar;
}

bool ConVentana(kelt_filing::clsGesPresentacion& g, const std::function<void(kelt_filing::F_SELECCION&)>& accion) {
  bool hecho = false;
  // A zero-delay timer fires only when an event loop runs, which puts the action inside the wait
  // started below.
  QTimer::singleShot(0, [&] {
    kelt_filing::F_SELECCION* v = g.frmSeleccion();
    if (!v) {
      ADD_FAILURE() << "no selection window is open";
      return;
    }
    accion(*v);
    hecho = true;
    // The action may have closed the window, so it is looked up again instead of being reached
    // through v.
    if (g.frmSeleccion() && g.frmSeleccion()->booActivo)
      g.frmSeleccion()->Formulario()->FindAs<relva::forms::CommandButton>("cmd", 4)->Press();
  });
  // A window that refuses to close must not hang the tests.
  QTimer guardia;
  guardia.setSingleShot(true);
  QObject::connect(&guardia, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the selection window did not close";
    if (kelt_filing::F_SELECCION* v = g.frmSeleccion()) v->booActivo = false;
  });
  // Two minutes, in milliseconds. The timer is a local object, so it cannot fire once this
  // function has returned.
  guardia.start(120000);
  bool r = g.booMostrarPantallaSeleccion();
  return r && hecho;
}

}  // namespace prueba
