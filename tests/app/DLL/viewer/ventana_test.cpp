// The viewer window and the record detail, driven offscreen, on submission files made by the
// installed print module run as a process: the tree against the records (read by the test's own
// layout of the formats, or by xmllint for an Internet file), the Internet file's private folder,
// hostile archives, the remembered file, the detail grid, and the printout read by pdftotext.
#include <QAbstractButton>
#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <regex>

#include "kelt_viewer/cls_visor.h"
#include "kelt_viewer/f_dato_format.h"
#include "kelt_viewer/f_pantalla_visor.h"
#include "relva/forms/controls.h"
#include "relva/forms/dialogs.h"
#include "relva/forms/form.h"
#include "relva/forms/grid.h"
#include "relva/forms/msgbox.h"
#include "relva/forms/views.h"
#include "relva/print/printer.h"
#include "relva/zip/zip.h"
#include "visor_prueba.h"
#include "window_support.h"

using namespace kelt_viewer;
using namespace prueba_visor;
namespace rf = relva::forms;
using rf::ScriptedDialogs;
using rf::ScriptedResponder;

namespace {

class Ventana : public Entorno {
 protected:
  void SetUp() override {
    Entorno::SetUp();
    relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName);
  }
  // A window on a viewer of the installed files, shown as the viewer shows it.
  void Abrir(const std::string& idioma = "C") {
    visor = Visor(dir / "VISOR.INI", idioma);
    ventana = std::make_unique<F_PANTALLA_VISOR>();
    ventana->objVisor = visor.get();
    ventana->Show();
    ASSERT_NE(ventana->Formulario(), nullptr);
  }
  rf::Form& F() { return *ventana->Formulario(); }
  rf::TreeView& Arbol() { return *F().FindAs<rf::TreeView>("Arbol"); }
  rf::CommandButton& Boton(int i) { return *F().FindAs<rf::CommandButton>("cmd", i); }
  std::string Fichero() { return F().FindAs<rf::Label>("lblFichero")->Caption(); }
  // Chooses the file with button 0, as a user would in the open dialog.
  void Elegir(const std::string& fichero) {
    ScriptedDialogs dialogos;
    dialogos.pushFile(fichero);
    Boton(0).Press();
    ASSERT_EQ(dialogos.files().size(), 1u);
    ultimoDialogo = dialogos.files()[0];
  }
  // "key<parent: text" of every node, in the order they were added.
  std::vector<std::string> Nodos() {
    std::vector<std::string> v;
    for (int i = 1; i <= Arbol().Nodes.Count(); ++i) {
      rf::Node* n = Arbol().Nodes.Item(i);
      v.push_back(n->Key() + "<" + (n->Parent() ? n->Parent()->Key() : "") + ": " + n->Text());
    }
    return v;
  }
  std::string Ini() { return fs::exists(dir / "VISOR.INI") ? prueba_mirkan::Leer(dir / "VISOR.INI") : ""; }

  std::unique_ptr<clsVisor> visor;
  std::unique_ptr<F_PANTALLA_VISOR> ventana;
  rf::FileDialogCall ultimoDialogo;
};

// A collective presentation of two declarants with their recipients; the first declarant's name
// holds a character XML writes as a reference (the print module keeps no "<" or ">" in names).
prueba_mirkan::Datos Ejemplo() {
  prueba_mirkan::Datos d = prueba_mirkan::Ejemplo(2, 3);
  d.declaraciones[0].r1.Pon("NOMBRE", "PEÑA & HIJOS SL");
  d.declaraciones[0].r8.Pon("NOMBRE", "PEÑA & HIJOS SL");
  return d;
}

}  // namespace

TEST_F(Ventana, ADisketteFileOfThePrintModuleIsShownAsItsRecords) {
  Presentacion p;
  p.datos = Ejemplo();
  ASSERT_TRUE(Correr(p, false)) << prueba_mirkan::Volcado(prueba_mirkan::LeerErrores(p.in / "ERRORES.TXT"));
  Abrir();
  EXPECT_EQ(F().Caption(), "Visor de ficheros de presentación - Modelo 180");
  EXPECT_EQ(Fichero(), "...");
  EXPECT_EQ(Arbol().Nodes.Count(), 0);
  ScriptedResponder cajas;
  Elegir(p.fichero);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  // The open dialog: the Internet filter first, the diskette filter chosen.
  EXPECT_EQ(ultimoDialogo.filter, "Ficheros de presentación por Internet (*.180)|*.180|"
                                  "Ficheros de presentación en disquete (*.*)|*.*");
  EXPECT_EQ(ultimoDialogo.filterIndex, 2);

  const std::vector<std::string> registros = RegistrosDisquete(p.fichero);
  ASSERT_EQ(registros.size(), 9u);  // the presenter, then each declarant with its three recipients
  EXPECT_EQ(Nodos(), ArbolEsperado(registros));
  // Every node is in the view, expanded as it was added; the view shows it on those with children.
  int enVista = 0, conHijos = 0;
  for (QTreeWidgetItemIterator it(Arbol().Tree()); *it; ++it, ++enVista) {
    if ((*it)->childCount() == 0) continue;
    ++conHijos;
    EXPECT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
  }
  EXPECT_EQ(enVista, Arbol().Nodes.Count());
  EXPECT_EQ(conHijos, 3);  // the presenter and its two declarants
  for (int i = 1; i <= Arbol().Nodes.Count(); ++i)
    EXPECT_TRUE(Arbol().Nodes.Item(i)->Expanded()) << Arbol().Nodes.Item(i)->Text();
  EXPECT_EQ(Arbol().Nodes.Item("K_2")->Text(), "Declarante: PEÑA & HIJOS SL");
  EXPECT_EQ(Fichero(), p.fichero);
  EXPECT_NE(Ini().find("Fichero=" + p.fichero), std::string::npos) << Ini();
  EXPECT_FALSE(ventana->booFicheroInternet());
  EXPECT_TRUE(Temporales().empty());  // a diskette file is read where it is
  relva::test::Screenshot(F(), "visor_disquete_es");

  // The third recipient of the second declarant: its fields in the detail window.
  rf::Node* nodo = Arbol().Nodes.Item("K_9");
  ASSERT_NE(nodo, nullptr);
  Arbol().setSelectedItem(nodo);
  std::vector<std::vector<std::string>> filas;
  std::string etiqueta, titulo;
  ScriptedDialogs dialogos;
  dialogos.pushModal([&](rf::Form& detalle) {
    titulo = detalle.Caption();
    etiqueta = detalle.FindAs<rf::Label>("lblLongitud")->Caption();
    auto* g = detalle.FindAs<rf::FlexGrid>("GridValorCampo");
    for (int r = 0; r < g->Rows(); ++r) filas.push_back({g->TextMatrix(r, 0), g->TextMatrix(r, 1), g->TextMatrix(r, 2)});
    relva::test::Screenshot(detalle, "detalle_es");
  });
  Boton(1).Press();
  EXPECT_EQ(dialogos.modals(), std::vector<std::string>{"F_DatoFormat"});
  EXPECT_EQ(titulo, "Datos del registro " + nodo->Text());
  EXPECT_EQ(etiqueta, "Longitud total del registro: 250 Caracteres.");
  const auto& formato = prueba_mirkan::FormatosEntrada().at("2");
  ASSERT_EQ(filas.size(), formato.size() + 1);
  EXPECT_EQ(filas[0], (std::vector<std::string>{"Campo", "Longitud", "Valor"}));
  std::size_t i = 1;
  for (const auto& campo : formato) {
    const std::string valor = prueba_mirkan::CampoDe(formato, registros[8], campo.nombre);
    EXPECT_EQ(filas[i][1], std::to_string(campo.ancho)) << campo.nombre;
    EXPECT_EQ(filas[i][2], valor) << campo.nombre;  // as in the record: not trimmed, not formatted
    ++i;
  }
  EXPECT_EQ(filas[7][0], "Apellidos y nombre del perceptor");

  // Closing: the wait of the viewer ends.
  EXPECT_TRUE(ventana->booActivo());
  Boton(3).Press();
  EXPECT_FALSE(ventana->booActivo());
}

TEST_F(Ventana, AnInternetFileIsReadInAFolderOfItsOwnRemovedOnClosing) {
  Presentacion p;
  p.datos = Ejemplo();
  ASSERT_TRUE(Correr(p, true)) << prueba_mirkan::Volcado(prueba_mirkan::LeerErrores(p.in / "ERRORES.TXT"));
  const std::vector<std::string> registros = RegistrosXML(p.fichero, p.in.dir);
  ASSERT_EQ(registros.size(), 9u);
  Abrir("E");
  ScriptedResponder cajas;
  Elegir(p.fichero);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  EXPECT_EQ(Nodos(), ArbolEsperado(registros, true));
  EXPECT_EQ(Arbol().Nodes.Item("K_2")->Text(), "Aitortzailea: PEÑA & HIJOS SL");
  EXPECT_EQ(F().Caption(), "Aurkezpen-fitxategien ikustailea - 180 eredua");
  relva::test::Screenshot(F(), "visor_internet_eu");

  // The document lies alone in a folder of the temporary folder, readable by the user alone.
  ASSERT_TRUE(ventana->booFicheroInternet());
  const fs::path carpeta = ventana->strCarpetaTemporal();
  EXPECT_EQ(carpeta.parent_path(), fs::path(dir / "tmp"));
  struct stat st;
  ASSERT_EQ(::stat(carpeta.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::vector<std::string> dentro;
  for (const auto& e : fs::directory_iterator(carpeta)) dentro.push_back(e.path().string());
  EXPECT_EQ(dentro, std::vector<std::string>{ventana->strFicheroExtraido()});

  // The detail of a recipient is read from the document.
  Arbol().setSelectedItem(Arbol().Nodes.Item("K_4"));
  std::string valor, cabecera, etiqueta;
  ScriptedDialogs dialogos;
  dialogos.pushModal([&](rf::Form& detalle) {
    auto* g = detalle.FindAs<rf::FlexGrid>("GridValorCampo");
    cabecera = g->TextMatrix(0, 0) + "|" + g->TextMatrix(0, 1) + "|" + g->TextMatrix(0, 2);
    valor = g->TextMatrix(7, 2);
    etiqueta = detalle.FindAs<rf::Label>("lblLongitud")->Caption();
    relva::test::Screenshot(detalle, "detalle_eu");
  });
  Boton(1).Press();
  EXPECT_EQ(cabecera, "Eremua|Luzera|Balioa");
  EXPECT_EQ(valor, prueba_mirkan::CampoDe(prueba_mirkan::FormatosEntrada().at("2"), registros[3], "NOMBRE"));
  EXPECT_EQ(etiqueta, "Erregistroaren luzera osoa: 250 Karaktere.");

  Boton(3).Press();
  EXPECT_FALSE(ventana->booActivo());
  EXPECT_TRUE(Temporales().empty());
}

// Archives a stranger may send: each is refused with its reason, nothing is written outside the
// viewer's folder, and the tree stays empty.
TEST_F(Ventana, HostileArchivesAreRefusedWithTheirReason) {
  Abrir();
  auto zip = [&](const std::string& nombre, const std::vector<std::pair<std::string, std::string>>& entradas,
                 bool enlace = false) {
    int err = 0;
    zip_t* za = zip_open((dir / nombre).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto& [n, datos] : entradas) {
      zip_source_t* src = zip_source_buffer(za, datos.data(), datos.size(), 0);
      zip_int64_t i = zip_file_add(za, n.c_str(), src, 0);
      if (enlace) zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    zip_close(za);
    return dir / nombre;
  };
  // A document far larger than its archive: zeros beyond the limit, packed small.
  {
    std::ofstream(dir / "CEROS.XML").close();
    fs::resize_file(dir / "CEROS.XML", kMaximoDescomprimido + 1);
    std::string error;
    ASSERT_TRUE(relva::zip::Pack(dir / "BOMBA.180", {dir / "CEROS.XML"}, "", error)) << error;
    fs::remove(dir / "CEROS.XML");
    ASSERT_LT(fs::file_size(dir / "BOMBA.180"), 1u << 20);
  }
  prueba_mirkan::Escribir(dir / "VACIO.180", "");
  struct {
    std::string fichero, motivo;
  } casos[] = {
      {zip("SUBE.180", {{"ENVIO.XML", "<a/>"}, {"../fuera.xml", "x"}}), "'../fuera.xml'"},
      {zip("ABSOLUTO.180", {{dir / "tmp/fuera.xml", "x"}}), "'" + dir / "tmp/fuera.xml" + "'"},
      {zip("ENLACE.180", {{"ENVIO.XML", "/etc/passwd"}}, true), "(enlace)"},
      {dir / "BOMBA.180", "el límite es " + std::to_string(kMaximoDescomprimido)},
      {dir / "VACIO.180", "VACIO.180"},
  };
  for (const auto& c : casos) {
    ScriptedResponder cajas;
    Elegir(c.fichero);
    ASSERT_EQ(cajas.calls().size(), 1u) << c.fichero;
    const std::string& texto = cajas.calls()[0].prompt;
    EXPECT_EQ(texto.rfind("No se puede leer el fichero de presentación por Internet «" +
                              fs::path(c.fichero).filename().string() + "»: ", 0), 0u) << texto;
    EXPECT_NE(texto.find(c.motivo), std::string::npos) << texto;
    EXPECT_EQ(cajas.calls()[0].title, "Cargar Arbol");
    EXPECT_EQ(Arbol().Nodes.Count(), 0);
    EXPECT_TRUE(fs::is_empty(ventana->strCarpetaTemporal())) << c.fichero;
  }
  EXPECT_FALSE(fs::exists(dir / "fuera.xml"));
  EXPECT_FALSE(fs::exists(dir / "tmp/fuera.xml"));
  Boton(3).Press();
  EXPECT_TRUE(Temporales().empty());
}

// The last file loaded comes back when the window opens; a file that is not there empties the
// tree and leaves the remembered one; a cancelled dialog changes nothing.
TEST_F(Ventana, TheLastFileComesBackAndAMissingOneEmptiesTheTree) {
  Presentacion p;
  p.datos = prueba_mirkan::Ejemplo(1, 2);
  ASSERT_TRUE(Correr(p, true));
  Abrir();
  Elegir(p.fichero);
  ASSERT_EQ(Arbol().Nodes.Count(), 3);
  const std::string extraido = ventana->strFicheroExtraido();
  ASSERT_TRUE(fs::exists(extraido));
  Boton(3).Press();

  Abrir();
  EXPECT_EQ(Fichero(), p.fichero);
  EXPECT_EQ(Arbol().Nodes.Count(), 3);
  const std::string ini = Ini();
  {
    ScriptedDialogs cancelado;
    cancelado.pushFile(std::nullopt);
    Boton(0).Press();
  }
  EXPECT_EQ(Arbol().Nodes.Count(), 3);
  EXPECT_EQ(Fichero(), p.fichero);
  const std::string antes = ventana->strFicheroExtraido();
  ScriptedResponder cajas;
  Elegir(dir / "NO_ESTA.180");
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(Arbol().Nodes.Count(), 0);
  EXPECT_EQ(Fichero(), dir / "NO_ESTA.180");
  EXPECT_FALSE(fs::exists(antes));
  EXPECT_EQ(Ini(), ini);
  // With nothing in the tree there is nothing to show or print.
  Boton(1).Press();
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Seleccione primero un registro del árbol.");
  EXPECT_EQ(cajas.calls()[0].title, F().Caption());
  Boton(2).Press();
  EXPECT_TRUE(fs::is_empty(dir / "print"));
}

// While a file is read the window stays open; once read, it closes.
TEST_F(Ventana, ClosingIsRefusedWhileAFileIsRead) {
  Presentacion p;
  p.datos = prueba_mirkan::Ejemplo(1, 2);
  ASSERT_TRUE(Correr(p, false));
  Abrir();
  bool cerrada = true;
  QTimer::singleShot(0, [&] { cerrada = F().Unload(); });
  Elegir(p.fichero);
  EXPECT_FALSE(cerrada);
  EXPECT_TRUE(ventana->booActivo());
  EXPECT_EQ(Arbol().Nodes.Count(), 3);
  EXPECT_TRUE(Boton(0).Enabled());  // the controls are back
  EXPECT_TRUE(F().Unload());
  EXPECT_FALSE(ventana->booActivo());
}

// One progress window serves the window's loads: on screen during each with its cancel
// enabled, a cancel stopping that load alone, hidden between loads and gone with the window.
TEST_F(Ventana, EachLoadShowsTheProgressWindowAndACancelStopsThatLoadAlone) {
  Presentacion p;
  p.datos = prueba_mirkan::Ejemplo(1, 2);
  ASSERT_TRUE(Correr(p, false));
  auto avances = [] {
    std::vector<QWidget*> v;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "F_AVANCE") v.push_back(w);
    return v;
  };
  const std::size_t antes = avances().size();
  Abrir();
  // Watches every turn of the events while a load runs: whether the progress window was seen
  // with its cancel enabled, and (when asked) presses the cancel once.
  auto vigilar = [&](bool cancelar, bool& visto) {
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [&visto, cancelar, t, avances] {
      for (QWidget* w : avances()) {
        if (!w->isVisible()) continue;
        auto* b = w->findChild<QAbstractButton*>("cmdCancelar");
        ASSERT_NE(b, nullptr);
        if (!b->isEnabled()) continue;  // the tree being emptied: that one takes no cancel
        visto = true;
        if (cancelar) b->click();
        t->stop();
      }
    });
    t->start(0);
    return std::unique_ptr<QTimer>(t);
  };
  bool visto = false;
  {
    auto t = vigilar(true, visto);
    Elegir(p.fichero);
  }
  EXPECT_TRUE(visto);
  EXPECT_EQ(Arbol().Nodes.Count(), 0);  // stopped before its first line
  for (QWidget* w : avances()) EXPECT_FALSE(w->isVisible());

  for (int vuelta = 0; vuelta < 2; ++vuelta) {  // the second one empties the tree first
    visto = false;
    {
      auto t = vigilar(false, visto);
      Elegir(p.fichero);
    }
    EXPECT_TRUE(visto) << vuelta;
    EXPECT_EQ(Arbol().Nodes.Count(), 3) << vuelta;  // the earlier cancel is not this load's
    for (QWidget* w : avances()) EXPECT_FALSE(w->isVisible());
  }
  EXPECT_EQ(avances().size(), antes + 1);  // one for all the loads

  Boton(3).Press();
  for (QWidget* w : avances()) EXPECT_FALSE(w->isVisible());
  ventana.reset();
  EXPECT_EQ(avances().size(), antes);
}

// The whole file printed in landscape: a header block per format, each record's line with its
// amounts as amounts, read back by pdftotext.
TEST_F(Ventana, TheFileIsPrintedWhole) {
  Presentacion p;
  p.datos = prueba_mirkan::Ejemplo(2, 2);
  ASSERT_TRUE(Correr(p, false));
  Abrir();
  Elegir(p.fichero);
  ScriptedResponder cajas;
  Boton(2).Press();
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  const std::string pdf = relva::print::LastPdfPath();
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(fs::path(pdf).parent_path(), fs::path(dir / "print"));
  EXPECT_EQ(fs::path(pdf).filename().string().rfind("RTPA2005", 0), 0u) << pdf;
  std::string info, texto;
  prueba_mirkan::Shell("pdfinfo " + prueba_mirkan::Comillas(pdf), &info);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex("Page size: +([0-9.]+) x ([0-9.]+)"))) << info;
  EXPECT_GT(std::stod(m[1]), std::stod(m[2])) << info;  // landscape
  prueba_mirkan::Shell("pdftotext -layout " + prueba_mirkan::Comillas(pdf) + " -", &texto);
  std::vector<std::string> lineas;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) {
    l = relva::sys::Trim(l);
    if (!l.empty()) lineas.push_back(l);
  }
  // The presenter's block, then per declarant its own block and its recipients' block.
  auto empieza = [&](const std::string& prefijo) {
    return std::count_if(lineas.begin(), lineas.end(), [&](const std::string& l) { return l.rfind(prefijo, 0) == 0; });
  };
  EXPECT_EQ(empieza("T Mod"), 5) << texto;  // five header lines: 0, 1, 2, 1, 2
  EXPECT_EQ(empieza("0 180 2005"), 1);
  EXPECT_EQ(empieza("1 180 2005"), 2);
  EXPECT_EQ(empieza("2 180 2005"), 4);
  // The first recipient of the first declarant: base 1.010,00, withheld 151,50 at 15,00 %.
  const auto& d = p.datos.declaraciones[0];
  const std::string nombre = d.r2[0].Valor("NOMBRE");
  auto fila = std::find_if(lineas.begin(), lineas.end(), [&](const std::string& l) { return l.find(nombre) != std::string::npos; });
  ASSERT_NE(fila, lineas.end());
  std::istringstream campos(fila->substr(fila->find(nombre) + nombre.size()));
  std::vector<std::string> resto;
  for (std::string w; campos >> w;) resto.push_back(w);
  EXPECT_EQ(resto, (std::vector<std::string>{"01", "1", "1.010,00", "15,00", "151,50"})) << *fila;
}

TEST_F(Ventana, APrintoutThatCannotBeMadeSaysWhy) {
  Presentacion p;
  p.datos = prueba_mirkan::Ejemplo(1, 1);
  ASSERT_TRUE(Correr(p, false));
  Abrir();
  Elegir(p.fichero);
  // A print folder that cannot be made: the job fails at its end and no PDF is left.
  prueba_mirkan::Escribir(dir / "fichero", "x");
  Poner("RELVA_PRINT_DIR", dir / "fichero/sub");
  ScriptedResponder cajas;
  Boton(2).Press();
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Click Boton");
  EXPECT_FALSE(cajas.calls()[0].prompt.empty());
  EXPECT_TRUE(fs::is_empty(dir / "print"));
  EXPECT_FALSE(fs::exists(dir / "fichero/sub"));
  // No printer at all.
  if (relva::print::Printers().size() == 1) {
    Poner("RELVA_NO_PDF_PRINTER", "1");
    Poner("RELVA_PRINT_DIR", dir / "print");
    cajas.clear();
    Boton(2).Press();
    ASSERT_EQ(cajas.calls().size(), 1u);
    EXPECT_EQ(cajas.calls()[0].title, "Click Boton");
    EXPECT_TRUE(fs::is_empty(dir / "print"));
  }
}

// The viewer's own show: the window, then back to the caller once it closes.
TEST_F(Ventana, MostrarReturnsWhenTheWindowCloses) {
  auto v = Visor(dir / "VISOR.INI");
  std::string visto;
  QTimer::singleShot(0, [&] {
    for (rf::Form* f : rf::Forms()) {
      if (f->Name() != "F_PANTALLA_VISOR") continue;
      visto = f->Caption();
      f->FindAs<rf::CommandButton>("cmd", 3)->Press();
    }
  });
  v->Mostrar();
  EXPECT_EQ(visto, "Visor de ficheros de presentación - Modelo 180");
}

TEST_F(Ventana, AKeyboardUserPressesThePictureButtonsByTheirLabelsAccessKeys) {
  Abrir();
  relva::test::Activate(F());
  ScriptedDialogs dialogos;
  dialogos.pushFile(std::nullopt);
  relva::test::Stroke(nullptr, Qt::Key_A, Qt::AltModifier);  // "&Abrir fichero"
  ASSERT_EQ(dialogos.files().size(), 1u) << "the open dialog came up";
  ScriptedResponder cajas;
  relva::test::Stroke(nullptr, Qt::Key_V, Qt::AltModifier);  // "&Ver registro", with no record chosen
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "Seleccione primero un registro del árbol.");
  relva::test::Stroke(nullptr, Qt::Key_S, Qt::AltModifier);  // "&Salir"
  EXPECT_FALSE(F().Loaded());
  // The record detail has no button: Esc closes it.
  F_DatoFormat detalle;
  detalle.objVisor = visor.get();
  detalle.strNombre = "Presentador";
  detalle.strRegistro = std::string(250, '0');
  bool abierto = true;
  dialogos.pushModal([&](rf::Form& f) {
    relva::test::Activate(f);
    relva::test::Stroke(f.Widget(), Qt::Key_Escape);
    abierto = f.Loaded();
  });
  detalle.Show();
  EXPECT_FALSE(abierto);
  EXPECT_EQ(dialogos.leftOpen(), 0);
}

// The detail grid lists every field: a hidden one with its length alone, a filler as any other;
// a line that is no record of a known format is shown whole.
TEST_F(Ventana, TheDetailOfHiddenFieldsAndOfLinesThatAreNoRecord) {
  // The installed formats with the recipient's representative marked hidden.
  std::string formatos = prueba_mirkan::Utf8(prueba_mirkan::Leer(Instalado("MODIMP/_PRN/F_ENT.TXT")));
  const std::size_t en = formatos.find("NIF_REPRESENTANTE");
  const std::size_t fin = formatos.find("\r\n", en);
  ASSERT_NE(fin, std::string::npos);
  formatos.insert(fin, " OCULTO");
  prueba_mirkan::Escribir(dir / "F_ENT.TXT", prueba_mirkan::Cp1252(formatos));
  auto v = std::make_unique<clsVisor>();
  v->strFicheroConfiguracion = dir / "VISOR.INI";
  v->strBDL = Instalado("VISOR.MDB");
  v->strFicFormatoEntrada = dir / "F_ENT.TXT";
  v->strMascaraFicInternet = "*.180";
  ASSERT_TRUE(v->booInicializar());

  prueba_mirkan::Registro r2 = prueba_mirkan::Perceptor(prueba_mirkan::CifEntidad('B', 1000001u), 1);
  r2.Pon("NIF_REPRESENTANTE", prueba_mirkan::NifPersona(12345678u));
  auto filas = [&](const std::string& registro, std::string& etiqueta) {
    F_DatoFormat detalle;
    detalle.objVisor = v.get();
    detalle.strNombre = "N";
    detalle.strRegistro = registro;
    detalle.Load();
    etiqueta = detalle.Formulario()->FindAs<rf::Label>("lblLongitud")->Caption();
    auto* g = detalle.Formulario()->FindAs<rf::FlexGrid>("GridValorCampo");
    std::vector<std::string> out;
    for (int r = 1; r < g->Rows(); ++r) out.push_back(g->TextMatrix(r, 0) + "|" + g->TextMatrix(r, 1) + "|" + g->TextMatrix(r, 2));
    return out;
  };
  std::string etiqueta;
  ScriptedResponder cajas;
  std::vector<std::string> f = filas(r2.Linea(), etiqueta);
  ASSERT_EQ(f.size(), prueba_mirkan::FormatosEntrada().at("2").size());
  EXPECT_EQ(f[5], "|9|");
  EXPECT_EQ(f.back(), "Blancos|137|" + std::string(137, ' '));
  EXPECT_EQ(etiqueta, "Longitud total del registro: 250 Caracteres.");
  f = filas("9 NADA QUE VER", etiqueta);
  EXPECT_EQ(f, std::vector<std::string>{"Registro completo|14|9 NADA QUE VER"});
  EXPECT_EQ(etiqueta, "Longitud total del registro: 14 Caracteres.");
  EXPECT_TRUE(cajas.calls().empty());
}

// An encrypted Internet file opens with the installation's archive password (the setting of the
// authority INI, read here from the installed settings); one locked with another password is
// refused, and no box shows the password.
TEST_F(Ventana, AnEncryptedFileOpensWithTheInstalledPasswordAlone) {
  std::string clave;
  for (const std::string& l : prueba_mirkan::LineasCrLf(Instalado("settings/QRM.INI")))
    if (l.rfind("ClaveVisor=", 0) == 0) clave = relva::sys::Trim(l.substr(11));
  ASSERT_FALSE(clave.empty());
  prueba_mirkan::Registro r1(prueba_mirkan::FormatosEntrada().at("1"));
  r1.Pon("EJERCICIO", 2005).Pon("NIF", prueba_mirkan::CifEntidad('B', 1000001u)).Pon("NOMBRE", "CIFRADO SL");
  prueba_mirkan::EscribirLineas(dir / "ENVIO.XML", {"<DATOS>", "<SUBREG ORDEN='1'>" + r1.Linea() + "</SUBREG>", "</DATOS>"});
  std::string error;
  ASSERT_TRUE(relva::zip::Pack(dir / "BIEN.180", {dir / "ENVIO.XML"}, clave, error)) << error;
  ASSERT_TRUE(relva::zip::Pack(dir / "MAL.180", {dir / "ENVIO.XML"}, "otra-clave-cualquiera", error)) << error;
  Abrir();
  ScriptedResponder cajas;
  Elegir(dir / "BIEN.180");
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].prompt;
  EXPECT_EQ(Nodos(), std::vector<std::string>{"K_1<: Declarante: CIFRADO SL"});
  Elegir(dir / "MAL.180");
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(Arbol().Nodes.Count(), 0);
  EXPECT_EQ(cajas.calls()[0].prompt.find(clave), std::string::npos);
  EXPECT_EQ(cajas.calls()[0].prompt.find("otra-clave"), std::string::npos);
  EXPECT_EQ(Ini().find(clave), std::string::npos);
}
