// Reading an import file of recipients in the import wizard (step 1: conversion, identification,
// format checks, the host's check, counters, grids and log), beside the baseline of reading the
// same file line by line and splitting each line into its fields with the record engine; and
// handing the accepted records on (step 3). Two sizes, for the growth from one to the other.
//
// First with a stand-in host that checks one field and stores nothing (the wizard's own cost),
// then the real road as the user runs it: the program's own import host (the form's rules, the
// existence look-ups, the error tree) storing into a write database made from the shipped one. A
// realistic file: declarants with their recipients, some refused (another declarant's NIF, no
// NIF at all), some erroneous (a NIF whose letter is wrong), some represented persons, negative
// bases. Step 1 is timed beside the plain read and split of the same file; step 3 beside plain
// prepared inserts of the rows it stored into the same tables of a fresh copy, in one
// transaction, and at the full size beside the same step into a database without the lists'
// indexes (what those indexes cost the user). Times are wall-clock; the processor time and the peak resident size of each step
// are printed beside.
//   bench_kelt_import [recipients]   (default 100,000, with a declarant each 1,000; also a tenth)

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench_nif.h"
#include "bench_smoke.h"
#include "kelt_import/app_importacion.h"
#include "kelt_import/cls_ges_importacion.h"
#include "kelt_import/f_importar.h"
#include "kelt_import/servidor_importacion.h"
#include "relva/database/database.h"
#include "relva/forms/controls.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/forms/msgbox.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"
#include "relva_hosts/cls_importador.h"
#include "relva_shell/componentes.h"
#include "relva_shell/globales.h"
#include "relva_shell/programa.h"
#include "relva_shell/relva_main.h"

namespace prueba {
bool CargarGestores(const std::string& carpeta);
}

namespace fs = std::filesystem;

namespace {

using relva::bench::Nif;
using relva::bench::Cif;

using Servidor = kelt_import::clsServidorImportacion<relva::IImportacion, relva::clsImportador>;

// The goals: step 1 within 5 times reading and splitting the file plainly, step 3 within 3 times
// plain prepared inserts of the same rows, step 3 within 1.6 times the same step on a database
// without the lists' indexes, and a record's cost flat from a tenth to the full size.
constexpr double kMetaPaso1 = 5, kMetaPaso3 = 3, kMetaIndicesListas = 1.6, kMetaLineal = 1.2;

// The indexes the declarant and recipient lists read their pages from (the write database's
// design), which every stored declarant and recipient keeps up to date.
constexpr const char* kIndicesListas[] = {
    "DECLARANTE_NOMBRE_LISTA",       "DECLARANTE_FECHA",          "DECLARANTE_HORA",
    "DECLARANTE_DESTINO",            "DECLARANTE_PERCEPTORES",    "PERCEPTOR_NOMBRE_LISTA",
    "PERCEPTOR_ORDEN_REPRESENTADO",  "PERCEPTOR_ORDEN_PROVINCIA", "PERCEPTOR_ORDEN_EJERDEV",
    "PERCEPTOR_ORDEN_MODALIDAD_CAS", "PERCEPTOR_ORDEN_MODALIDAD_EUS", "PERCEPTOR_ORDEN_BASERET",
    "PERCEPTOR_ORDEN_PORCRET",       "PERCEPTOR_ORDEN_RETINGR"};

double Ahora() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The system's share of this process's processor time.
double Sistema() {
  struct rusage u {};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_stime.tv_sec) + static_cast<double>(u.ru_stime.tv_usec) / 1e6;
}

std::string Campo(const std::string& v, std::size_t n) { return (v + std::string(n, ' ')).substr(0, n); }
std::string Num(long long v, std::size_t n) {
  std::string t = std::to_string(v);
  return std::string(n > t.size() ? n - t.size() : 0, '0') + t;
}

std::string Declarante(const std::string& nif) {
  return "11802005" + Campo(nif, 9) + Campo("EMPRESA DE PRUEBA SA", 40) + " " + Num(944000000, 9) +
         Campo("LASA GOIKOA, IKER", 40) + Campo("", 13) + "  " + Num(1000, 9) + " " + Num(0, 15) + Num(0, 15) + " " +
         Campo("", 13) + Campo("", 74);
}
std::string Perceptor(const std::string& nifDecl, long i) {
  long long base = 100000 + i;
  return "21802005" + Campo(nifDecl, 9) + Campo(Num(10000000 + i % 90000000, 8) + "Z", 9) + Campo("", 9) +
         Campo("PERCEPTOR " + std::to_string(i), 40) + Num(48, 2) + "1" + " " + Num(base, 13) + Num(1500, 4) +
         Num(base * 15 / 100, 13) + Num(2005, 4) + Campo("", 137);
}

// The host of the measure: it checks what the program's host compares (a recipient's declarant
// NIF against its declarant's) and stores nothing.
class Anfitrion : public kelt_import::IAppImportacion {
 public:
  void CargarFormato(std::string&) override {}
  bool booIdentificarRegistrosEspeciales(std::string&, std::string&, bool, std::string&) override { return false; }
  bool booValidar(kelt_import::colDatosRegistro& d, const std::string& o, kelt_import::clsGesImportacion&, std::string&,
                  std::string&, bool& rechazar, bool&, kelt_import::colModificaciones&) override {
    if (o == "PERCEPTOR") {
      const std::string* a = d.Item("PERCEPTOR")->Item("K_39");
      const std::string* b = d.Item("DECLARANTE")->Item("K_24");
      rechazar = !a || !b || relva::sys::Trim(*a) != relva::sys::Trim(*b);
    }
    return true;
  }
  bool booIniciarGrupo() override { return true; }
  bool booImportar(kelt_import::colDatosRegistro&, const std::string&, kelt_import::colDatosRegistro&, std::string&,
                   bool&, bool&, bool, kelt_import::colTextos&) override {
    ++importados;
    return true;
  }
  bool booFinalizarGrupo(bool c) override { return c; }
  long importados = 0;
};

// The plain read: the file's lines, each split into its fields by its record format. The number
// of lines, or -1 when one does not split. Out of line, so that a profile can single it out.
[[gnu::noinline]] long Partir(kelt_records::clsProcesadorFicheros& proc, const std::string& fichero) {
  relva::sys::TextReader r;
  if (!r.Open(fichero)) return -1;
  std::string linea, formato;
  kelt_records::clsProcesadorFicheros::Textos mac;
  long n = 0;
  bool partidas = true;
  while (r.ReadLine(linea)) {
    ++n;
    formato.clear();
    if (!proc.booFTO_MAC(linea, mac, formato)) partidas = false;
  }
  return partidas ? n : -1;
}

struct Medida {
  double base = 0, proceso = 0, importacion = 0, lectura = 0;
  long aceptados = 0, importados = 0, fallos = 0;
};

Medida Medir(long perceptores, const fs::path& carpeta) {
  Medida m;
  const std::string fichero = (carpeta / "datos.txt").string();
  {
    std::ofstream f(fichero, std::ios::binary | std::ios::trunc);
    std::string nif;
    for (long i = 0; i < perceptores; ++i) {
      // A declarant every thousand recipients.
      if (i % 1000 == 0) {
        nif = Num(20000000 + i / 1000, 8) + "A";
        f << Declarante(nif) << "\r\n";
      }
      f << Perceptor(nif, i) << "\r\n";
    }
  }
  const long registros = perceptores + (perceptores + 999) / 1000;
  const std::string formatos = std::string(RELVA_INSTALL_DIR) + "/MODIMP/_PRN/F_ENT.TXT";

  // The baseline: the file read line by line and each line split into its fields.
  {
    kelt_records::clsProcesadorFicheros proc;
    if (!proc.booFormatos_Cargar(formatos)) ++m.fallos;
    double t0 = Ahora();
    if (Partir(proc, fichero) != registros) ++m.fallos;
    m.base = Ahora() - t0;
    t0 = Ahora();
    relva::sys::TextReader r;
    std::string linea;
    r.Open(fichero);
    while (r.ReadLine(linea)) {
    }
    m.lectura = Ahora() - t0;
  }

  // The wizard.
  auto anfitrion = std::make_shared<Anfitrion>();
  kelt_import::clsGesImportacion gestor;
  gestor.StrFicheroINI = (carpeta / "Relva_2005.INI").string();
  gestor.strCarpetaTrabajo = carpeta.string();
  gestor.objAppImportacion = anfitrion;
  if (!gestor.booInicializar(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB")) ++m.fallos;
  if (!gestor.booAgregarFormato("LUM2002", formatos, "Formato", false)) ++m.fallos;
  {
    kelt_import::F_IMPORTAR w;
    w.objGesImportacion = &gestor;
    w.Show(relva::forms::vbModeless);
    w.txt[0]->setText(fichero);
    w.intPaso = 1;
    w.MostrarPaso();
    double t0 = Ahora();
    w.CargarDatosImportar();
    w.ProcesarFichero();
    m.proceso = Ahora() - t0;
    m.aceptados = static_cast<long>(w.colDatosImp.Count());
    if (m.aceptados != registros) ++m.fallos;
    w.intPaso = 3;
    t0 = Ahora();
    w.RealizarImportacion();
    m.importacion = Ahora() - t0;
    m.importados = anfitrion->importados;
    if (m.importados != registros || w.lngRegistrosGrabados() != registros) ++m.fallos;
    w.booOcupado = false;
    w.Unload();
  }
  fs::remove(fichero);
  return m;
}


// ---------------------------------------------------------------- the real road

double Reloj() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The bytes this process has handed to the system to write so far (files, journals).
double Escritos() {
  std::ifstream f("/proc/self/io");
  std::string l;
  while (std::getline(f, l))
    if (l.rfind("wchar:", 0) == 0) return std::atof(l.c_str() + 6);
  return 0;
}

// The peak resident size since the last reset, in kB; a reset where the system allows it.
long PicoKb() {
  std::ifstream f("/proc/self/status");
  std::string l;
  while (std::getline(f, l))
    if (l.rfind("VmHWM:", 0) == 0) return std::atol(l.c_str() + 6);
  return 0;
}
void ReiniciarPico() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
}

// A recipient record of the import format, field by field (widths of F_ENT.TXT, format 2);
// texts in Windows-1252.
std::string RegistroPerceptor(const std::string& nifDecl, const std::string& nif, const std::string& nifRepr,
                              const std::string& nombre, int provincia, int modalidad, bool negativa, long long base,
                              int porcentaje, int ejerdev) {
  const long long ret = negativa ? 0 : base * porcentaje / 10000;
  return "21802005" + Campo(nifDecl, 9) + Campo(nif, 9) + Campo(nifRepr, 9) + Campo(nombre, 40) + Num(provincia, 2) +
         Num(modalidad, 1) + (negativa ? "N" : " ") + Num(base, 13) + Num(negativa ? 0 : porcentaje, 4) + Num(ret, 13) +
         Num(ejerdev, 4) + Campo("", 137);
}

// What the file holds, by construction.
struct Contenido {
  long declarantes = 0, perceptores = 0;
  long rechazados = 0;  // refused: another declarant's NIF, or no NIF at all
  long erroneos = 0;    // kept with the rules' findings: a NIF whose letter is wrong
  long personas = 0;    // persons rows stored: declarants and distinct recipient NIFs
  long registros() const { return declarantes + perceptores; }
  long guardados() const { return registros() - rechazados; }
};

// A declarant each 1,000 recipients. Of each 200 recipients: 4 name another declarant, 1 has no
// NIF, 2 a NIF with a wrong letter, 10 are persons represented by their representative (two by
// each), 20 have a negative base (of an earlier year, as the rules want); provinces, modalities,
// percentages and years vary.
Contenido EscribirFichero(const std::string& ruta, long perceptores) {
  static const char* apellidos[] = {"ARANA", "GARCIA", "IBA\xD1" "EZ", "MU\xD1OZ", "NU\xD1" "EZ", "PEREZ", "URIARTE", "ZUBIRI"};
  static const char* nombres[] = {"JON", "ANE", "MIKEL", "MAITE", "I\xD1" "AKI", "NEREA", "OSCAR", "MIREN"};
  Contenido c;
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  std::string nif, otro;
  std::string buf;
  for (long i = 0; i < perceptores; ++i) {
    if (i % 1000 == 0) {
      nif = Cif(1000000 + i / 1000);
      otro = Cif(5000000 + i / 1000);
      buf += "11802005" + Campo(nif, 9) + Campo("CONSTRUCCIONES " + std::to_string(i / 1000) + " SL", 40) + " " +
             Num(945000001, 9) + Campo("LOPEZ MARTIN, ANA", 40) + Campo("", 13) + "  " + Num(1000, 9) + " " +
             Num(0, 15) + Num(0, 15) + " " + Campo("", 13) + Campo("", 74) + "\r\n";
      ++c.declarantes;
      ++c.personas;
    }
    ++c.perceptores;
    const std::string nombre =
        std::string(apellidos[i % 8]) + " " + apellidos[(i / 8) % 8] + ", " + nombres[(i / 64) % 8];
    const long k = i % 200;
    std::string perc = Nif(30000000 + i), repr, decl = nif;
    if (k % 50 == 7) {
      decl = otro;
      ++c.rechazados;
    } else if (k == 13) {
      perc.clear();
      ++c.rechazados;
    } else if (k % 100 == 21) {
      perc[8] = perc[8] == 'T' ? 'R' : 'T';
      ++c.erroneos;
      ++c.personas;
    } else if (k % 20 == 3) {
      repr = Nif(60000000 + i / 40);
      perc.clear();
      if (i % 40 == 3) ++c.personas;
    } else {
      ++c.personas;
    }
    const bool negativa = k % 10 == 5;
    buf += RegistroPerceptor(decl, perc, repr, nombre, static_cast<int>(1 + i % 52), i % 7 == 0 ? 2 : 1, negativa,
                             10000 + 100 * (i % 5000), i % 3 == 0 ? 750 : 1500, negativa || i % 9 == 0 ? 2004 : 2005) +
           "\r\n";
    if (buf.size() > (1 << 20)) {
      f << buf;
      buf.clear();
    }
  }
  f << buf;
  return c;
}

// The stored rows of the four tables the import writes, as the baseline inserts them again.
struct Tabla {
  std::string nombre, insercion;
  std::vector<relva::db::Recordset::Row> filas;
};

bool LeerTablas(relva::db::Database& bd, std::vector<Tabla>& tablas) {
  // Parents before their rows: persons, declarants, marks, recipients. The presenter's person is
  // in the clean copy already.
  const char* nombres[] = {"PERSONAS", "DECLARANTE", "MARCAS_IMPORTACION", "PERCEPTOR"};
  for (const char* n : nombres) {
    relva::db::Recordset rs;
    std::string where = std::string(n) == "PERSONAS" ? " WHERE NIF NOT IN (SELECT NIF_PRES FROM PRESENTADOR)" : "";
    if (!bd.openRecordset("SELECT * FROM " + std::string(n) + where + " ORDER BY rowid", rs)) return false;
    Tabla t;
    t.nombre = n;
    std::string campos, marcas;
    for (std::size_t i = 0; i < rs.fieldCount(); ++i) {
      campos += (i ? ", " : "") + rs.fieldName(i);
      marcas += i ? ", ?" : "?";
    }
    t.insercion = "INSERT INTO " + t.nombre + " (" + campos + ") VALUES (" + marcas + ")";
    t.filas = rs.rows();
    tablas.push_back(std::move(t));
  }
  return true;
}

// The same rows through plain prepared inserts, one statement a table, in one transaction. Out
// of line, so that a profile can single it out.
[[gnu::noinline]] bool InsertarTablas(relva::db::Database& bd, const std::vector<Tabla>& tablas) {
  if (!bd.beginTrans()) return false;
  std::vector<relva::db::ParamView> vista;
  for (const Tabla& t : tablas) {
    std::size_t hechas = 0;
    auto valores = [&](std::size_t i) -> const std::vector<relva::db::ParamView>& {
      vista.clear();
      for (const relva::db::Value& v : t.filas[i]) {
        relva::db::ParamView p;
        switch (v.type()) {
          case relva::db::Value::Type::Integer:
            p.kind = relva::db::ParamView::Integer;
            p.integer = v.integer();
            break;
          case relva::db::Value::Type::Real:
            p.kind = relva::db::ParamView::Real;
            p.real = v.real();
            break;
          case relva::db::Value::Type::Text:
            p.kind = relva::db::ParamView::Text;
            p.text = v.bytes();
            break;
          default:
            break;
        }
        vista.push_back(p);
      }
      return vista;
    };
    if (!bd.executeEach(t.insercion, t.filas.size(), valores, hechas)) {
      std::printf("baseline insert into %s: %s\n", t.nombre.c_str(), bd.lastError().description.c_str());
      bd.rollback();
      return false;
    }
  }
  return bd.commitTrans();
}

long Contar(relva::db::Database& bd, const std::string& sql) {
  relva::db::Recordset rs;
  if (!bd.openRecordset(sql, rs) || rs.recordCount() != 1) return -1;
  return static_cast<long>(rs.row(0)[0].integer());
}

long Etiqueta(kelt_import::F_IMPORTAR& w, const char* nombre, int k) {
  auto* l = w.FindAs<relva::forms::Label>(nombre, k);
  return l ? std::atol(l->Caption().c_str()) : 0;
}

struct Real {
  double paso1 = 0, base1 = 0, paso3 = 0, base3 = 0;     // wall-clock
  double cpu1 = 0, cpuBase1 = 0, cpu3 = 0, cpuBase3 = 0;  // processor
  double sis1 = 0, sis3 = 0;                              // the system's part of it
  double escrito3 = 0, escritoBase3 = 0;                  // bytes written while storing
  long pico1 = 0, pico3 = 0;                              // peak resident kB during the step
  long fallos = 0;
};

// The write database as shipped, with the presenter the import command needs; without the lists'
// indexes when asked.
bool PrepararLimpia(const std::string& ruta, bool sinIndicesListas) {
  fs::copy_file(std::string(RELVA_INSTALL_DIR) + "/RelvaW05.MDB", ruta, fs::copy_options::overwrite_existing);
  relva::db::Database bd;
  if (!bd.open(ruta, false, false)) return false;
  if (sinIndicesListas)
    for (const char* i : kIndicesListas)
      if (!bd.execute("DROP INDEX [" + std::string(i) + "]")) return false;
  return bd.execute("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, MUN_DES, PRO_COD, PRO_DES, COD_POS) "
                    "VALUES (?, 'ASESORES DEL NORTE SL', 'AV', 'GASTEIZ', 12, 'VITORIA-GASTEIZ', 1, 'ALAVA', '01008')",
                    {Cif(7654321)}) &&
         bd.execute("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
                    "VALUES ('PRESENTADOR', ?, 'O', 'ETXEBERRIA LARRAÑAGA MIKEL', 945111222)",
                    {Cif(7654321)});
}

Real MedirReal(long perceptores, const fs::path& raiz, bool sinIndicesListas = false) {
  Real m;
  auto falla = [&](const std::string& que) {
    std::printf("real road, %ld recipients: %s\n", perceptores, que.c_str());
    ++m.fallos;
  };
  const fs::path programa = raiz / ("programa_" + std::to_string(perceptores));
  fs::create_directories(programa / "MODIMP" / "_PRN");
  const std::string instalado = RELVA_INSTALL_DIR;
  fs::copy_file(instalado + "/RelvaR05.MDB", programa / "RelvaR05.MDB");
  fs::copy_file(instalado + "/MODIMP/_PRN/F_ENT.TXT", programa / "MODIMP/_PRN/F_ENT.TXT");
  const std::string escritura = (programa / "RelvaW05.MDB").string();
  const std::string limpia = (raiz / "limpia.MDB").string();
  if (!PrepararLimpia(limpia, sinIndicesListas)) {
    falla("the clean write database could not be made");
    return m;
  }
  fs::copy_file(limpia, escritura, fs::copy_options::overwrite_existing);
  const std::string fichero = (raiz / "importar.txt").string();
  const Contenido c = EscribirFichero(fichero, perceptores);
  // The baseline of step 1 first, on a fresh heap as the road's step 1 has it.
  {
    kelt_records::clsProcesadorFicheros proc;
    if (!proc.booFormatos_Cargar(instalado + "/MODIMP/_PRN/F_ENT.TXT")) falla("the record formats did not load");
    double t0 = Reloj(), c0 = Ahora();
    if (Partir(proc, fichero) != c.registros()) falla("the baseline read other lines");
    m.base1 = Reloj() - t0;
    m.cpuBase1 = Ahora() - c0;
  }
  relva::EstablecerPrograma(programa.string(), "Relva_2005");
  if (!prueba::CargarGestores(programa.string())) {
    falla("the program's managers did not load");
    return m;
  }

  {
    // As the main window's import command sets the import up.
    Servidor servidor(std::make_shared<relva::clsImportador>(), programa.string());
    servidor.strIdioma = "C";
    servidor.StrFicheroINI = (programa / "Relva_2005.INI").string();
    servidor.strModelo = "180";
    if (!servidor.booInicializar((programa / "RelvaR05.MDB").string())) falla("the import manager did not start");
    servidor.booAgregarListaSQL("SELECT * FROM LST01", escritura, "LST_DECLARANTE");
    if (!servidor.booAgregarFormato("LUM2002", (programa / "MODIMP/_PRN/F_ENT.TXT").string(),
                                    "Fichero con el formato de presentación del modelo 180", false, ""))
      falla("the import format did not load");

    kelt_import::F_IMPORTAR w;
    w.strIdioma = "C";
    w.objGesImportacion = &servidor.Gestor();
    w.Show(relva::forms::vbModeless);
    w.txt[0]->setText(fichero);
    ReiniciarPico();
    double t0 = Reloj(), c0 = Ahora(), s0 = Sistema();
    w.cmd[1]->Press();
    m.paso1 = Reloj() - t0;
    m.cpu1 = Ahora() - c0;
    m.sis1 = Sistema() - s0;
    m.pico1 = PicoKb();
    long correctos = 0, erroneos = 0;
    for (int k = 0; k < static_cast<int>(servidor.Gestor().colEntidades.Count()); ++k) {
      correctos += Etiqueta(w, "lblCorrectos", k);
      erroneos += Etiqueta(w, "lblErroneos", k);
    }
    if (w.intPaso != 1 || static_cast<long>(w.colDatosImp.Count()) != c.guardados() ||
        w.lngRegistrosRechazados() != c.rechazados || erroneos != c.erroneos || correctos + erroneos != c.guardados())
      falla("step 1 kept " + std::to_string(w.colDatosImp.Count()) + " (" + std::to_string(correctos) + " correct, " +
            std::to_string(erroneos) + " erroneous) and refused " + std::to_string(w.lngRegistrosRechazados()) +
            "; the file holds " + std::to_string(c.guardados()) + " to keep (" + std::to_string(c.erroneos) +
            " erroneous) and " + std::to_string(c.rechazados) + " to refuse");

    // Step 2 (nothing stored yet: no choice to make), then step 3.
    w.cmd[1]->Press();
    if (w.intPaso != 2) falla("step 2 did not come");
    ReiniciarPico();
    t0 = Reloj();
    c0 = Ahora();
    s0 = Sistema();
    double e0 = Escritos();
    w.cmd[1]->Press();
    m.paso3 = Reloj() - t0;
    m.cpu3 = Ahora() - c0;
    m.sis3 = Sistema() - s0;
    m.escrito3 = Escritos() - e0;
    m.pico3 = PicoKb();
    if (w.intPaso != 3 || w.lngRegistrosGrabados() != c.guardados() || w.lngRegistrosNoGrabados() != 0)
      falla("step 3 stored " + std::to_string(w.lngRegistrosGrabados()) + " of " + std::to_string(c.guardados()));
    w.Unload();
  }

  relva::db::Database& bd = relva::Globales().objBDEscritura->Dtb();
  const long perc = c.guardados() - c.declarantes;
  if (Contar(bd, "SELECT COUNT(*) FROM DECLARANTE") != c.declarantes ||
      Contar(bd, "SELECT COUNT(*) FROM MARCAS_IMPORTACION") != c.declarantes ||
      Contar(bd, "SELECT COUNT(*) FROM PERCEPTOR") != perc ||
      Contar(bd, "SELECT COUNT(*) FROM PERSONAS") != c.personas + 1)
    falla("the write database does not hold what the file brought");
  std::vector<Tabla> tablas;
  if (!LeerTablas(bd, tablas)) falla("the stored rows could not be read");
  relva::LiberarObjetosGlobales();
  relva::EstablecerPrograma("", "");

  // The baseline: the same rows into a fresh copy of the same tables.
  {
    const std::string base = (raiz / "base.MDB").string();
    fs::copy_file(limpia, base, fs::copy_options::overwrite_existing);
    relva::db::Database b;
    if (!b.open(base, false, false)) falla("the baseline database does not open");
    // Its statements' journals in memory, as the import keeps them while a group is open.
    if (!b.execute("PRAGMA temp_store = MEMORY")) falla("the baseline's journals cannot be kept in memory");
    double t0 = Reloj(), c0 = Ahora(), e0 = Escritos();
    if (!InsertarTablas(b, tablas)) falla("the baseline inserts failed");
    m.base3 = Reloj() - t0;
    m.cpuBase3 = Ahora() - c0;
    m.escritoBase3 = Escritos() - e0;
    if (Contar(b, "SELECT COUNT(*) FROM PERCEPTOR") != perc) falla("the baseline stored other rows");
  }
  fs::remove_all(programa);
  fs::remove(fichero);
  return m;
}

}  // namespace

// Runs one measure in a process of its own, so that each starts from a fresh heap and its peak
// resident size is its own (kB, beside the measure's). A box that comes is a failure.
template <class M>
M EnProceso(int argc, char** argv, long& picoKb, const std::function<M()>& medir) {
  M m{};
  int tubo[2];
  if (pipe(tubo) != 0) {
    m.fallos = 1;
    return m;
  }
  std::fflush(stdout);
  const pid_t hijo = fork();
  if (hijo == 0) {
    close(tubo[0]);
    M r{};
    {
      QApplication app(argc, argv);
      relva::forms::ScriptedResponder cajas;
      r = medir();
      if (!cajas.calls().empty()) std::printf("box: %s\n", cajas.calls().front().prompt.c_str());
      r.fallos += static_cast<long>(cajas.calls().size());
    }
    std::fflush(stdout);
    const bool escrito = write(tubo[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    _exit(escrito ? 0 : 1);
  }
  close(tubo[1]);
  const bool leido = hijo > 0 && read(tubo[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
  close(tubo[0]);
  int estado = 0;
  struct rusage uso {};
  if (hijo > 0) wait4(hijo, &estado, 0, &uso);
  picoKb = uso.ru_maxrss;
  if (!leido || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
    m = M{};
    m.fallos = 1;
  }
  return m;
}

int main(int argc, char** argv) {
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const long n = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(100000L, 2000L);
  // "stand-in" or "real" runs only that part (for a profile).
  const std::string parte = argc > 2 ? argv[2] : "";
  const bool sustituto = parte != "real", camino = parte != "stand-in";
  fs::path carpeta = fs::temp_directory_path() / ("bench_kelt_import_" + std::to_string(getpid()));
  fs::create_directories(carpeta);

  const long pequeno = n / 10 > 0 ? n / 10 : 1;
  long picoA = 0, picoB = 0, picoRa = 0, picoRb = 0, picoRc = 0;
  Medida a, b;
  Real ra, rb, rc;
  if (sustituto) {
    a = EnProceso<Medida>(argc, argv, picoA, [&] { return Medir(pequeno, carpeta); });
    b = EnProceso<Medida>(argc, argv, picoB, [&] { return Medir(n, carpeta); });
  }
  if (camino) {
    ra = EnProceso<Real>(argc, argv, picoRa, [&] { return MedirReal(pequeno, carpeta); });
    rb = EnProceso<Real>(argc, argv, picoRb, [&] { return MedirReal(n, carpeta); });
    rc = EnProceso<Real>(argc, argv, picoRc, [&] { return MedirReal(n, carpeta, true); });
  }
  fs::remove_all(carpeta);

  auto informe = [](long perceptores, const Medida& m, long pico) {
    std::printf(
        "%8ld recipients: baseline %7.3f s (%9.0f rec/s; reading alone %7.3f s), processing %7.3f s "
        "(%9.0f rec/s, %.2f x baseline), import run %7.3f s (%9.0f rec/s); peak %ld kB\n",
        perceptores, m.base, perceptores / m.base, m.lectura, m.proceso, perceptores / m.proceso, m.proceso / m.base,
        m.importacion, perceptores / m.importacion, pico);
  };
  double crecimiento = 1;
  if (sustituto) {
    std::printf("stand-in host (processor time):\n");
    informe(pequeno, a, picoA);
    informe(n, b, picoB);
    crecimiento = (b.proceso / n) / (a.proceso / pequeno);
    std::printf("time per record at %ld beside %ld: %.2f (1.00 is linear)\n", n, pequeno, crecimiento);
  }

  auto registros = [](long perceptores) { return perceptores + (perceptores + 999) / 1000; };
  auto real = [&](long perceptores, const Real& m, long pico) {
    const double r = static_cast<double>(registros(perceptores));
    std::printf("%8ld records: step 1 %7.3f s beside plain read and split %7.3f s: %5.2f x (goal 5); processor %.3f "
                "(system %.3f) / %.3f s; %5.1f us a record; peak %ld kB\n",
                registros(perceptores), m.paso1, m.base1, m.paso1 / m.base1, m.cpu1, m.sis1, m.cpuBase1, m.paso1 / r * 1e6,
                m.pico1);
    std::printf("%8ld records: step 3 %7.3f s beside plain prepared inserts %7.3f s: %5.2f x (goal 3); processor %.3f "
                "(system %.3f) / %.3f s; %5.1f us a record; written %.0f / %.0f kB a record; peak %ld kB (the whole "
                "run's %ld kB)\n",
                registros(perceptores), m.paso3, m.base3, m.paso3 / m.base3, m.cpu3, m.sis3, m.cpuBase3, m.paso3 / r * 1e6,
                m.escrito3 / r / 1024, m.escritoBase3 / r / 1024, m.pico3, pico);
  };
  double creceLectura = 1, creceGrabacion = 1;
  if (camino) {
    std::printf("the program's own host into a real write database (wall-clock):\n");
    real(pequeno, ra, picoRa);
    real(n, rb, picoRb);
    creceLectura = (rb.paso1 / registros(n)) / (ra.paso1 / registros(pequeno));
    creceGrabacion = (rb.paso3 / registros(n)) / (ra.paso3 / registros(pequeno));
    std::printf("time per record at %ld beside %ld: step 1 %.2f, step 3 %.2f (1.00 is linear)\n", registros(n),
                registros(pequeno), creceLectura, creceGrabacion);
    std::printf("%8ld records: step 3 %7.3f s with the lists' indexes beside %7.3f s on a database without them: "
                "%5.2f x (goal %.1f); processor %.3f / %.3f s; written %.0f / %.0f kB a record\n",
                registros(n), rb.paso3, rc.paso3, rb.paso3 / rc.paso3, kMetaIndicesListas, rb.cpu3, rc.cpu3,
                rb.escrito3 / registros(n) / 1024, rc.escrito3 / registros(n) / 1024);
    if (!ra.fallos && !rb.fallos && !rc.fallos) {
      const std::string grande = std::to_string(registros(n)), chico = std::to_string(registros(pequeno));
      relva::bench::Figure("import, step 1 (reading and checking " + grande + " records) / plain read and split",
                           rb.paso1 / rb.base1, kMetaPaso1);
      relva::bench::Figure("import, step 3 (storing " + grande + " records) / plain prepared inserts",
                           rb.paso3 / rb.base3, kMetaPaso3);
      relva::bench::Figure("import, step 3 (storing " + grande + " records) with the lists' indexes / without them",
                           rb.paso3 / rc.paso3, kMetaIndicesListas);
      relva::bench::Figure("import, step 1: cost a record at " + grande + " / at " + chico, creceLectura, kMetaLineal);
      relva::bench::Figure("import, step 3: cost a record at " + grande + " / at " + chico, creceGrabacion,
                           kMetaLineal);
    }
  }

  const long fallos = a.fallos + b.fallos + ra.fallos + rb.fallos + rc.fallos;
  std::printf("failures %ld\n", fallos);
  if (fallos) return 1;
  if (!relva::bench::Smoke()) {
    bool fuera = false;
    auto meta = [&](bool cumple, const char* texto) {
      if (!cumple) {
        std::printf("%s\n", texto);
        fuera = true;
      }
    };
    if (sustituto) {
      meta(b.proceso <= 5 * b.base, "processing is more than 5 times the baseline");
      meta(crecimiento <= 1.5, "processing does not grow linearly");
    }
    if (camino) {
      meta(rb.paso1 <= kMetaPaso1 * rb.base1, "the real road's step 1 is more than 5 times its baseline");
      meta(rb.paso3 <= kMetaPaso3 * rb.base3, "the real road's step 3 is more than 3 times its baseline");
      meta(rb.paso3 <= kMetaIndicesListas * rc.paso3,
           "the real road's step 3 is more than 1.6 times the same step without the lists' indexes");
      meta(creceLectura <= kMetaLineal && creceGrabacion <= kMetaLineal, "the real road does not grow linearly");
    }
    if (fuera) return 1;
  }
  return 0;
}
