/*
 * Supplies what the import tests stand on: builders of fixed-width records, a scripted host and a
 * work folder with its own databases. A test joins records with Fichero, writes them through
 * Banco::Escribir and runs them in a window from Banco::Asistente. The import manager then calls
 * Anfitrion, which logs calls in llamadas and validates and stores records in the copied database.
 * Tests steer the host through its public fields, such as soloContar or fallarPerceptores, and
 * check the log, the tables or the window afterwards.
 */
#include "banco.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "kelt_import/cls_gestor_mar_imp_pa.h"
#include "relva/forms/controls.h"
#include "relva/system/textfile.h"
#include "relva/system/vbstring.h"

namespace fs = std::filesystem;
namespace sys = relva::sys;
using relva::db::Value;

namespace prueba {

// Left-aligned text field. "MUÑOZ" in a width of 40 gets 35 blanks, although it takes six bytes.
std::string Texto(const std::string& v, std::size_t ancho) {
  std::string t = v.substr(0, ancho);
  // Widths count characters: a two-byte UTF-8 letter is one.
  while (sys::Len(t) < ancho) t += ' ';
  return t;
}

// Right-aligned with zeros: 48 in a width of 5 gives "00048". A number longer than the width is
// not cut, and would shift the fields after it.
std::string Numero(long long v, std::size_t ancho) {
  std::string t = std::to_string(v);
  while (t.size() < ancho) t = "0" + t;
  return t;
}

// A record of type 0. This one, Declarante (type 1) and Perceptor (type 2) each add up to 250
// characters, so a change to one width must be made up in the same record.
std::string Presentador(const std::string& nif, const std::string& nombre) {
  return "0" + std::string("180") + "2005" + Texto(nif, 9) + Texto(nombre, 40) + " " + Numero(944000000, 9) +
         Texto(nombre, 40) + Texto("CL", 2) + Texto("MAYOR", 30) + Numero(1, 5) + " " + Texto("", 2) + Texto("", 2) +
         Texto("", 2) + Texto("BILBAO", 30) + Texto("48001", 5) + Numero(48, 2) + Numero(1, 9) + Numero(1, 9) +
         Texto("", 13) + " " + Texto("", 13) + Texto("", 17);
}

std::string Declarante(const std::string& nif, const std::string& nombre, long perceptores) {
  return "1" + std::string("180") + "2005" + Texto(nif, 9) + Texto(nombre, 40) + " " + Numero(944000000, 9) +
         Texto(nombre, 40) + Texto("", 13) + " " + " " + Numero(perceptores, 9) + " " + Numero(0, 15) + Numero(0, 15) +
         " " + Texto("", 13) + Texto("", 74);
}

// The base is in cents and the percentage in hundredths, hence the division by 10000: 100000 at
// 1800 (1000.00 at 18 %) gives 18000, or 180.00. Whole-number division drops fractions of a cent.
std::string Perceptor(const std::string& nifDeclarante, const std::string& nif, const std::string& nombre,
                      long long baseCentimos, long porcentaje, const std::string& nifRepresentante) {
  return "2" + std::string("180") + "2005" + Texto(nifDeclarante, 9) + Texto(nif, 9) + Texto(nifRepresentante, 9) +
         Texto(nombre, 40) + Numero(48, 2) + Numero(1, 1) + " " + Numero(baseCentimos, 13) + Numero(porcentaje, 4) +
         Numero(baseCentimos * porcentaje / 10000, 13) + Numero(2005, 4) + Texto("", 137);
}

// The line end follows every record, the last one too; no records give an empty text.
std::string Fichero(const std::vector<std::string>& lineas, const std::string& fin) {
  std::string t;
  for (const std::string& l : lineas) t += l + fin;
  return t;
}

// ---------------------------------------------------------------- the host

namespace {
// A null image and a missing key both give an empty text, so callers need no checks. Trimming and
// upper case make the comparisons ignore padding and case.
std::string Campo(const kelt_import::ImagenRegistro* img, const char* clave) {
  const std::string* v = img ? img->Item(clave) : nullptr;
  return v ? sys::UCase(sys::Trim(*v)) : std::string();
}
}  // namespace

void Anfitrion::CargarFormato(std::string& p_strFicheroFormato) { ficheroFormato = p_strFicheroFormato; }

bool Anfitrion::booIdentificarRegistrosEspeciales(std::string&, std::string&, bool, std::string&) { return false; }

// Logs the call, then rejects the record or adds it to the error tree and says whether its
// declarant is already stored. Rejection travels in p_booRechazar with a result of true; false
// means that the record came with modifications, which are hung under its node.
bool Anfitrion::booValidar(kelt_import::colDatosRegistro& p_Datos, const std::string& p_strObjeto,
                           kelt_import::clsGesImportacion& p_objGestorImportacion, std::string& p_strClave,
                           std::string& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                           kelt_import::colModificaciones& p_colModificaciones) {
  Llamada l("booValidar", p_strObjeto, p_strClave, p_strClavePadre);
  for (std::size_t i = 1; i <= p_Datos.Count(); ++i) l.entidadesDatos.push_back(*p_Datos.KeyAt(i));
  const kelt_import::ImagenRegistro* dec = p_Datos.Item("DECLARANTE");
  l.nifDeclaranteDatos = Campo(dec, "K_24");
  kelt_filing::clsArbolErrores& arbol = p_objGestorImportacion.objArbolErrores;
  bool ok = true;
  if (p_strObjeto == "DECLARANTE") {
    l.nif = Campo(dec, "K_24");
    llamadas.push_back(l);
    // Rejects the declarant and raises booRechazarTodo as well. It returns before the tree is
    // touched, so no node appears for it.
    if (rechazarTodoCon.count(l.nif)) {
      p_booRechazar = true;
      booRechazarTodo = true;
      return true;
    }
    arbol.AgregarGrupo("Declarante:" + Campo(dec, "K_20"), p_strClave, p_strClavePadre, true, "INFORMATIVO");
    // A second node under the declarant gathers its perceptors: key "D1" gives "D1_PER". The
    // PERCEPTOR branch below builds the same key as its parent, so the suffix must match.
    arbol.AgregarGrupo("Perceptores: ", p_strClave + "_PER", p_strClave, true, "GRUPO");
    relva::db::Recordset r;
    p_booExiste =
        bd_.openRecordset("SELECT NIF FROM DECLARANTE WHERE NIF = ?", r, {Value(l.nif)}) && r.recordCount() > 0;
  } else {
    const kelt_import::ImagenRegistro* per = p_Datos.Item("PERCEPTOR");
    l.nif = Campo(per, "K_60");
    llamadas.push_back(l);
    // A perceptor is refused when K_39 differs from the K_24 of the declarant it came with, or
    // when K_60 and K_61 are both blank. booImportar takes its NIF from one of those two.
    if (Campo(per, "K_39") != Campo(dec, "K_24") || (Campo(per, "K_60").empty() && Campo(per, "K_61").empty())) {
      p_booRechazar = true;
      return true;
    }
    arbol.AgregarGrupo("Perceptor: " + Campo(per, "K_62"), p_strClave,
                       p_strObjeto == "PERCEPTOR" ? p_strClavePadre + "_PER" : p_strClavePadre, true, "INFORMATIVO");
    relva::db::Recordset r;
    // For a perceptor this too asks about the declarant, not about the perceptor's own row.
    p_booExiste = bd_.openRecordset("SELECT NIF FROM DECLARANTE WHERE NIF = ?", r, {Value(Campo(dec, "K_24"))}) &&
                  r.recordCount() > 0;
  }
  if (!p_colModificaciones.Empty()) {
    arbol.AgregarColeccionErrores(p_strClave, p_colModificaciones);
    ok = false;
  }
  return ok;
}

bool Anfitrion::booIniciarGrupo() {
  llamadas.push_back(Llamada("iniciar"));
  if (soloContar) return true;
  return bd_.beginTrans();
}

// True means committed. A rollback gives false, as does a commit that fails; with soloContar no
// transaction exists and the request is simply echoed.
bool Anfitrion::booFinalizarGrupo(bool p_booConfirmar) {
  Llamada l("finalizar");
  l.confirmar = p_booConfirmar;
  llamadas.push_back(l);
  if (soloContar) return p_booConfirmar;
  if (p_booConfirmar) return bd_.commitTrans();
  bd_.rollback();
  return false;
}

void Anfitrion::AntesDeImportar(kelt_import::F_IMPORTAR&) { ++antesDeImportar; }

bool Anfitrion::booImportar(kelt_import::colDatosRegistro& p_Datos, const std::string& p_strObjeto,
                            kelt_import::colDatosRegistro& p_colDatosSiguiente, std::string& p_strEntidadSiguiente,
                            bool& p_boolSiguienteTratado, bool& p_booReemplazar, bool p_booImportable,
                            kelt_import::colTextos& p_colErrores) {
  Llamada l("booImportar", p_strObjeto);
  for (std::size_t i = 1; i <= p_Datos.Count(); ++i) l.entidadesDatos.push_back(*p_Datos.KeyAt(i));
  const kelt_import::ImagenRegistro* dec = p_Datos.Item("DECLARANTE");
  l.nifDeclaranteDatos = Campo(dec, "K_24");
  l.entidadSiguiente = p_strEntidadSiguiente;
  l.reemplazar = p_booReemplazar;
  (void)p_colDatosSiguiente;
  // A record that cannot be imported succeeds without being logged or counted: l is dropped here.
  if (!p_booImportable) return true;
  // Counted before any database work, so records that fail further down are included.
  ++importados;
  // With two notices per record, the third record adds "Aviso 3.1" and "Aviso 3.2".
  for (int i = 1; i <= erroresPorRegistro; ++i)
    p_colErrores.Add("Aviso " + std::to_string(importados) + "." + std::to_string(i));
  if (p_strObjeto == "DECLARANTE") {
    l.nif = Campo(dec, "K_24");
    llamadas.push_back(l);
    if (soloContar) return true;
    relva::db::Recordset r;
    bool existe =
        bd_.openRecordset("SELECT NIF FROM DECLARANTE WHERE NIF = ?", r, {Value(l.nif)}) && r.recordCount() > 0;
    // A declarant already stored keeps its row; for a new one the person is inserted first, then
    // the declarant.
    if (!existe) {
      if (!bd_.execute("INSERT OR IGNORE INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)",
                       {Value(l.nif), Value(Campo(dec, "K_20"))}) ||
          !bd_.execute("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES (?, 2005)", {Value(l.nif)}))
        return false;
    }
    if (!kelt_import::clsGestorMarImpPA().booMarcar(l.nif, bd_)) return false;
    // Old perceptors are removed only when replacing a declarant that existed before this call.
    // Its new ones arrive in later calls, so they are not affected.
    if (p_booReemplazar && existe && !bd_.execute("DELETE FROM PERCEPTOR WHERE NIFDECL_PERC = ?", {Value(l.nif)}))
      return false;
    return true;
  }
  const kelt_import::ImagenRegistro* per = p_Datos.Item("PERCEPTOR");
  std::string nif = Campo(per, "K_60");
  if (nif.empty()) nif = Campo(per, "K_61");
  l.nif = nif;
  llamadas.push_back(l);
  // Claims the next record as already handled, even when soloContar keeps the database untouched.
  if (nif == tratarSiguienteTras) p_boolSiguienteTratado = true;
  if (soloContar) return true;
  if (!bd_.execute("INSERT OR IGNORE INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)",
                   {Value(nif), Value(Campo(per, "K_62"))}))
    return false;
  // The forced failures come after the insert into PERSONAS, so the open group holds a change that
  // a rollback has to undo.
  if (fallarPerceptores.count(nif)) return false;
  if (lanzarCon.count(nif)) throw std::runtime_error("El anfitrión ha fallado.");
  relva::db::Recordset r;
  if (!bd_.openRecordset("SELECT COALESCE(MAX(NUM_PERCEPCION), 0) + 1 FROM PERCEPTOR", r)) return false;
  // Numbers run over the whole table, not per declarant; COALESCE makes the first one 1 when the
  // table is empty.
  long long numero = r.row(0)[0].integer();
  // The file holds cents: 123456 is stored as 1234.56.
  double base = static_cast<double>(sys::Val(Campo(per, "K_67"))) / 100.0;
  return bd_.execute(
      "INSERT INTO PERCEPTOR (NIFDECL_PERC, NIFPERC, COD_REPRESENTADO, NUM_PERCEPCION, BASERET) "
      "VALUES (?, ?, 0, ?, ?)",
      {Value(Campo(per, "K_39")), Value(nif), Value(numero), Value(base)});
}

// ---------------------------------------------------------------- the work folder

Banco::Banco(const std::string& idioma) {
  // mkdtemp overwrites the X's in place, so this must be a writable array. Each bench gets its own
  // folder, and the databases are copied into it so that tests can change them freely.
  char plantilla[] = "/tmp/kelt_import_XXXXXX";
  raiz = ::mkdtemp(plantilla);
  const fs::path origen = RELVA_INSTALL_DIR;
  definiciones = (raiz / "RelvaR05.MDB").string();
  escritura = (raiz / "RelvaW05.MDB").string();
  formatos = (raiz / "F_ENT.TXT").string();
  ini = (raiz / "Relva_2005.INI").string();
  fs::copy_file(origen / "RelvaR05.MDB", definiciones);
  fs::copy_file(origen / "RelvaW05.MDB", escritura);
  fs::copy_file(origen / "MODIMP" / "_PRN" / "F_ENT.TXT", formatos);
  EXPECT_TRUE(bd.open(escritura, false, false)) << bd.lastError().description;
  anfitrion = std::make_shared<Anfitrion>(bd);
  gestor = std::make_unique<kelt_import::clsGesImportacion>();
  // Language, INI path, model, folder and host are all in place before booInicializar is called.
  gestor->strIdioma = idioma;
  gestor->StrFicheroINI = ini;
  gestor->strModelo = "180";
  gestor->strCarpetaTrabajo = raiz.string();
  gestor->objAppImportacion = anfitrion;
  EXPECT_TRUE(gestor->booInicializar(definiciones));
  EXPECT_TRUE(gestor->booAgregarFormato("LUM2002", formatos, "Fichero con el formato de presentación del modelo 180",
                                        false, ""));
}

Banco::~Banco() {
  // The manager shares ownership of the host, and the host works on bd, so they are released in
  // that order before the database closes. The folder goes last; the error code keeps remove_all
  // from throwing out of the destructor.
  gestor.reset();
  anfitrion.reset();
  bd.close();
  std::error_code ec;
  fs::remove_all(raiz, ec);
}

std::string Banco::Escribir(const std::string& nombre, const std::string& bytes) const {
  fs::path p = raiz / nombre;
  // The temporary stream closes at the end of this statement, so the file is complete when its
  // path is returned. Binary mode keeps the line ends as given.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  return p.string();
}

std::unique_ptr<kelt_import::F_IMPORTAR> Banco::Asistente(const std::string& fichero) {
  auto w = std::make_unique<kelt_import::F_IMPORTAR>();
  w->strIdioma = gestor->strIdioma;
  // A plain pointer: the window must be destroyed before the bench, as happens when a test
  // declares it after the bench.
  w->objGesImportacion = gestor.get();
  w->Show(relva::forms::vbModeless);
  // Set after Show, so it replaces the path loaded from the INI; an empty argument leaves that
  // path in place.
  if (!fichero.empty()) w->txt[0]->setText(fichero);
  return w;
}

// Goes straight to step 1 and runs the import without the buttons, so the checks of step 0 are not
// made.
void Banco::Procesar(kelt_import::F_IMPORTAR& w) {
  w.intPaso = 1;
  w.MostrarPaso();
  w.CargarDatosImportar();
  w.ProcesarFichero();
}

long Banco::Contar(const std::string& sql) {
  relva::db::Recordset r;
  EXPECT_TRUE(bd.openRecordset(sql, r)) << bd.lastError().description;
  // No rows give -1, which a test can tell from a count of 0.
  return r.recordCount() > 0 ? static_cast<long>(r.row(0)[0].integer()) : -1;
}

std::vector<std::string> Lineas(const std::string& ruta) {
  std::vector<std::string> l;
  sys::ReadLines(ruta, l);
  return l;
}

// Returns the content byte for byte, line ends included; a file that cannot be opened gives an
// empty text.
std::string LeerBytes(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Contador(kelt_import::F_IMPORTAR& w, const char* nombre, int k) {
  auto* l = w.FindAs<relva::forms::Label>(nombre, k);
  // A missing label gives a readable text, so the test fails on a comparison and not on a null
  // pointer.
  return l ? l->Caption() : "(no existe)";
}

}  // namespace prueba
