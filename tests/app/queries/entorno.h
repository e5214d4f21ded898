#pragma once

// The query tests: a program folder of their own for each test (the installed definitions
// database and a write database holding 100,000 recipients of one declarant and a few chosen
// ones of another), WINDIR, TMPDIR, HOME and the PDF printer's folder set to folders of it, and
// the shell's managers loaded from it as the start-up loads them.
//
// The write database is made once per test program (BaseCienMil) and copied into each folder.
// Its declarants:
//   11111111H "ALDAI MENDIZABAL UNAI": kCienMil recipients numbered i = 0 ... 99999, with the
//     values of the functions below (so that a test knows its expected counts and totals from
//     the same rules, never from the query engine);
//   22222222J "IRIGOIEN KOOP ELKARTEA": the eight recipients of kElegidos;
//   33333333P "ZUBIA GORRI ANE": none.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "relva/forms/msgbox.h"
#include "relva/system/variant.h"

namespace prueba {

inline constexpr const char* kNifGrande = "11111111H";
inline constexpr const char* kNifElegidos = "22222222J";
inline constexpr const char* kNifVacio = "33333333P";
inline constexpr long kCienMil = 100000;

// The generated recipient i of 11111111H.
std::string NifGenerado(long i);
std::int64_t BaseCentimos(long i);       // BASERET in cents, -100000 ... 100000
std::int64_t RetencionCentimos(long i);  // RETINGR in cents
int ModalidadGenerada(long i);           // 1 or 2
int EjercicioGenerado(long i);           // 2004 for every tenth, else 2005
bool RepresentadoGenerado(long i);       // every fiftieth is a represented person
std::string ApellidoGenerado(long i);    // GARCÍA, MUÑOZ, MUNOZ, ÁLVAREZ, PEÑA, ZUBIA, IBÁÑEZ, ETXEBERRIA

// The chosen recipients of 22222222J.
struct Elegido {
  const char* nif;
  const char* nombre;      // the person's (or, represented, the represented person's) name
  bool representado;
  int provincia;           // 0: none
  const char* descripcionProvincia;
  int modalidad;           // 0: none
  const char* base;        // "" for none
  const char* porcentaje;
  const char* retencion;
  int ejercicio;           // 0: none
};
extern const std::vector<Elegido> kElegidos;

// The folder of the made database (made on first use, removed when the program ends).
std::string BaseCienMil();

struct Entorno {
  std::filesystem::path raiz, programa, pdf;
  explicit Entorno(bool cargar = true);
  ~Entorno();
  Entorno(const Entorno&) = delete;
  Entorno& operator=(const Entorno&) = delete;

  std::string P(const std::string& nombre) const { return (programa / nombre).string(); }
  std::string Escritura() const { return P("RelvaW05.MDB"); }
  std::string Lectura() const { return P("RelvaR05.MDB"); }
  std::string Ini() const { return P("Relva_2005.INI"); }
  // Statements on a database of the folder; fails the test on error.
  void Sql(const std::string& bd, const std::vector<std::string>& sentencias) const;
  // A message of the definitions database, read straight.
  std::string Mensaje(const std::string& objeto, int codigo, const std::string& idioma) const;
  // The shell's managers, loaded from the folder (again, after the definitions were changed).
  void CargarGestores() const;
};

// "[title|text]" for each recorded box.
std::string Cajas(const relva::forms::ScriptedResponder& r);
// A file's bytes.
std::string Leer(const std::string& ruta);
// The text pdftotext -layout reads from a PDF file (its standard output).
std::string TextoPdf(const std::string& ruta);
// The page count pdfinfo reads from a PDF file; -1 when it cannot.
int PaginasPdf(const std::string& ruta);
// The value of one key of an INI file, as the Windows profile functions read it.
std::string Clave(const std::string& ini, const std::string& seccion, const std::string& clave);

}  // namespace prueba
