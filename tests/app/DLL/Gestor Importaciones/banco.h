#pragma once

// What the import tests share: records written from the record layout of the import format, a
// folder with the shipped definitions and an empty write database, an import manager set up as
// the main program sets it up, and a host that checks and stores records into the write
// database as the program's host does.

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kelt_import/app_importacion.h"
#include "kelt_import/cls_ges_importacion.h"
#include "kelt_import/f_importar.h"
#include "relva/database/database.h"

namespace prueba {

// ---- records of the import format (F_ENT.TXT), field by field, 250 characters each.
// A text field is left-justified and padded with blanks; a number right-justified with zeros.
std::string Texto(const std::string& v, std::size_t ancho);
std::string Numero(long long v, std::size_t ancho);
// Type 0: the presenter.
std::string Presentador(const std::string& nif, const std::string& nombre);
// Type 1: a declarant.
std::string Declarante(const std::string& nif, const std::string& nombre, long perceptores = 0);
// Type 2: a recipient of the declarant `nifDeclarante`.
std::string Perceptor(const std::string& nifDeclarante, const std::string& nif, const std::string& nombre,
                      long long baseCentimos = 100000, long porcentaje = 1500,
                      const std::string& nifRepresentante = "");

// Joins the lines with the line end.
std::string Fichero(const std::vector<std::string>& lineas, const std::string& fin = "\r\n");

// One call of the host, as it saw it.
struct Llamada {
  explicit Llamada(std::string m, std::string e = {}, std::string c = {}, std::string p = {})
      : miembro(std::move(m)), entidad(std::move(e)), clave(std::move(c)), clavePadre(std::move(p)) {}
  std::string miembro;  // "booValidar", "booImportar", "iniciar", "finalizar"
  std::string entidad;
  std::string clave, clavePadre;
  std::vector<std::string> entidadesDatos;  // the keys of p_Datos, in order
  std::string nif;                          // K_24 of a declarant, K_60 of a recipient
  std::string nifDeclaranteDatos;           // K_24 of the "DECLARANTE" image in p_Datos
  std::string entidadSiguiente;
  bool reemplazar = false;
  bool confirmar = false;
};

// The host: checks as the program's host does (a declarant without NIF is refused with the rest
// of the file; a recipient whose declarant NIF is not its declarant's, or without NIF, is
// refused) and stores declarants, their return and mark, and recipients, each group in one
// transaction of the write database.
class Anfitrion : public kelt_import::IAppImportacion {
 public:
  explicit Anfitrion(relva::db::Database& bd) : bd_(bd) {}
  std::string strIdioma = "C";

  void CargarFormato(std::string& p_strFicheroFormato) override;
  bool booIdentificarRegistrosEspeciales(std::string& p_strReg, std::string& p_strFormato, bool p_booFtoPersonalizado,
                                         std::string& p_strFicheroFormato) override;
  bool booValidar(kelt_import::colDatosRegistro& p_Datos, const std::string& p_strObjeto,
                  kelt_import::clsGesImportacion& p_objGestorImportacion, std::string& p_strClave,
                  std::string& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                  kelt_import::colModificaciones& p_colModificaciones) override;
  bool booIniciarGrupo() override;
  bool booImportar(kelt_import::colDatosRegistro& p_Datos, const std::string& p_strObjeto,
                   kelt_import::colDatosRegistro& p_colDatosSiguiente, std::string& p_strEntidadSiguiente,
                   bool& p_boolSiguienteTratado, bool& p_booReemplazar, bool p_booImportable,
                   kelt_import::colTextos& p_colErrores) override;
  bool booFinalizarGrupo(bool p_booConfirmar) override;
  void AntesDeImportar(kelt_import::F_IMPORTAR& p_Ventana) override;

  std::vector<Llamada> llamadas;
  std::string ficheroFormato;
  int antesDeImportar = 0;
  // Faults to show: recipients with these NIFs are not stored (after a first insert of their
  // person, so that an undo shows); a recipient with this NIF makes the host skip the next record.
  std::set<std::string> fallarPerceptores;
  std::string tratarSiguienteTras;
  // Recipients with these NIFs make the host throw: a failed step of the wizard's run.
  std::set<std::string> lanzarCon;
  // Declarants with these NIFs are refused, and with them the rest of the file.
  std::set<std::string> rechazarTodoCon;
  // Texts handed back with every stored record.
  int erroresPorRegistro = 0;
  // The host stores nothing, only counts (the benchmark's host).
  bool soloContar = false;
  long importados = 0;

 private:
  relva::db::Database& bd_;
  int nivel_ = 0;
};

// A work folder with the definitions database, an empty write database and the import format's
// definition file, and an import manager with its host set up in it.
class Banco {
 public:
  explicit Banco(const std::string& idioma = "C");
  ~Banco();
  Banco(const Banco&) = delete;
  Banco& operator=(const Banco&) = delete;

  std::filesystem::path raiz;
  std::string definiciones, escritura, formatos, ini;
  relva::db::Database bd;
  std::shared_ptr<Anfitrion> anfitrion;
  std::unique_ptr<kelt_import::clsGesImportacion> gestor;

  // Writes the bytes into a file of the work folder and gives its path.
  std::string Escribir(const std::string& nombre, const std::string& bytes) const;
  // A wizard on the manager, loaded and shown (not modal), with the data file in its box.
  std::unique_ptr<kelt_import::F_IMPORTAR> Asistente(const std::string& fichero = {});
  // Reads the file on step 1, as Next on step 0 does: the panel, then the processing.
  static void Procesar(kelt_import::F_IMPORTAR& w);
  // Counts of the write database.
  long Contar(const std::string& sql);
};

// The lines of a text file, read back in Windows-1252.
std::vector<std::string> Lineas(const std::string& ruta);
std::string LeerBytes(const std::string& ruta);

// The caption of a counter of row k.
std::string Contador(kelt_import::F_IMPORTAR& w, const char* nombre, int k);

}  // namespace prueba
