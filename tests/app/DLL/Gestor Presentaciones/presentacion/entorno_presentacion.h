#pragma once

// The presentation manager's tests: a folder of their own with the Windows, temporary, home and
// PDF folders under it, copies of the installed definitions and write databases, and a host
// double that records what the selection window hands it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kelt_filing/cls_ges_presentacion.h"
#include "relva/forms/msgbox.h"

namespace prueba {

struct Carpeta {
  std::filesystem::path raiz;
  // Copies RelvaR05.MDB and RelvaW05.MDB of the installation (the write database from `escritura`
  // when given) and sets WINDIR, TMPDIR, HOME and RELVA_PRINT_DIR below the root.
  explicit Carpeta(const std::string& escritura = {});
  ~Carpeta();
  Carpeta(const Carpeta&) = delete;
  Carpeta& operator=(const Carpeta&) = delete;

  std::string P(const std::string& nombre) const { return (raiz / nombre).string(); }
  std::string Definiciones() const { return P("RelvaR05.MDB"); }
  std::string Escritura() const { return P("RelvaW05.MDB"); }
  std::string Ini() const { return P("Relva_2005.INI"); }
  std::string QrmIni() const { return P("windows/QRM.INI"); }
  std::string Pdfs() const { return P("pdf"); }
  // Statements on the write database; each must succeed.
  void Sql(const std::vector<std::string>& sentencias) const;
  // A manager set as the main program sets it, over this folder.
  std::unique_ptr<kelt_filing::clsGesPresentacion> Gestor(const std::string& idioma = "C") const;
};

// "[title|text]" for each box.
std::string Cajas(const relva::forms::ScriptedResponder& r);

// Rows of the list shown in the selection window: each row's visible texts joined by "|".
std::vector<std::string> FilasMostradas(kelt_filing::F_SELECCION& ventana);

// The presentation host of the tests: records each call and answers as told.
class HostDoble : public kelt_filing::IPresentacionHost {
 public:
  struct Llamada {
    std::string miembro, tipo;
    std::vector<std::string> nifs;  // the "NIF" of each row handed over
    long filas = 0;
  };
  std::vector<Llamada> llamadas;
  bool validar = true;
  std::string mensajeRechazo = "Seleccione al menos una declaración";
  bool realizar = true;
  bool recargar = false;
  // Runs inside booRealizarPresentacion, with the manager (print options, Internet name, ...).
  std::function<void(kelt_filing::clsGesPresentacion&, kelt_filing::ColeccionDeclaraciones&)> durante;
  // The rows of the last run, shared with the manager's list.
  kelt_filing::ColeccionDeclaraciones ultimaSeleccion;

  bool booValidarSeleccion(kelt_filing::ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                           kelt_filing::ColeccionTextos& p_colErrores) override;
  bool booRealizarPresentacion(kelt_filing::ColeccionDeclaraciones& p_Datos, const std::string& p_strTipo,
                               bool& p_booRefresh, kelt_filing::clsGesPresentacion& p_Presentacion) override;
};

// Runs `accion` with the open selection window once the manager's wait has begun, then lets the
// wait go on until the window closes (accion closes it, or the helper presses "Salir" after it).
bool ConVentana(kelt_filing::clsGesPresentacion& g, const std::function<void(kelt_filing::F_SELECCION&)>& accion);

}  // namespace prueba
