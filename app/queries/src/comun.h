#pragma once

// What the query engine's sources share: a failing step reported in a box titled with its
// operation, the screen's controls by name, the definitions as the engine works with them, and
// the storages and messages of the shell.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "relva/forms/form.h"
#include "relva/system/variant.h"
#include "relva_queries/cls_consultas.h"
#include "relva_queries/valores_consulta.h"

namespace dovanic_storage {
class clsInterfazAlmacDAO36;
}

namespace relva {

// An unexpected failure of a step, with the description the box shows.
class FalloConsulta : public std::exception {
 public:
  explicit FalloConsulta(std::string texto) : texto_(std::move(texto)) {}
  const char* what() const noexcept override { return texto_.c_str(); }

 private:
  std::string texto_;
};
[[noreturn]] void Lanzar(const std::string& texto);
[[noreturn]] void LanzarError(int numero);  // a run-time error number's description

// Runs a step; a failure inside it is shown in an information box with its description and the
// title, and marks `fallo`. IgnorarFallos runs a step whose failures pass unreported.
void Paso(const std::string& titulo, bool& fallo, const std::function<void()>& paso);
void IgnorarFallos(const std::function<void()>& paso);

// The controls of the window named `nombre` (compared ignoring case), in the window's order.
std::vector<forms::Control*> ControlesLlamados(forms::Form& f, std::string_view nombre);
// The Text of a control through generic access ("" when it has none).
std::string TextoControl(const forms::Control& c);
bool PonerTexto(forms::Control& c, const std::string& texto);
// Caption of a label, Enabled of a control found by name and index; missing controls are skipped.
void PonerCaption(forms::Form& f, const std::string& nombre, int indice, const std::string& texto);
void Habilitar(forms::Form& f, const std::string& nombre, int indice, bool habilitado);

// The shell's storages (a missing one is a failure of the step).
dovanic_storage::clsInterfazAlmacDAO36& BDLectura();
dovanic_storage::clsInterfazAlmacDAO36& BDEscritura();
// Message of a group and number in the language (the shell's look-up).
std::string Mensaje(const std::string& grupo, std::int32_t numero, const std::string& idioma);

// An output field as the engine uses it, taken once from its definition row.
struct clsConsultas::DefSalida {
  int posicion = 0;  // in colCamposSalida, from 1
  std::string nombre;
  std::string titulo, tituloAbreviado;  // in the engine's language
  std::string alineacion;               // "I", "D", "C", trimmed and upper case
  consultas::Tipo tipo = consultas::Tipo::Otro;
  std::string tipoTexto;                // TIPO_DATO as written
  long longitud = 0;
  std::int32_t anchoImpreso = 0;
  bool totalizar = false, invisible = false;
  int columna = 0;  // COL_LIS
};

// CInt of a definition's number text (rounded half to even); a text that is no number fails.
std::int32_t EnteroDefinicion(const std::string& texto, const char* columna);

}  // namespace relva
