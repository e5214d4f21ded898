#pragma once

// A program folder of its own for each test: a copy of the installed program folder (databases,
// record formats, Vesk, help pages) under a new temporary root, with WINDIR, TMPDIR and HOME set
// to folders of that root, and the shell told to run as "Relva_2005" from there.

#include <filesystem>
#include <string>
#include <vector>

#include "relva/database/database.h"

namespace prueba {

struct Entorno {
  std::filesystem::path raiz, programa, windows, tmp, home;
  explicit Entorno(bool copiar = true);
  ~Entorno();
  Entorno(const Entorno&) = delete;
  Entorno& operator=(const Entorno&) = delete;

  std::string P(const std::string& nombre) const { return (programa / nombre).string(); }
  std::string R(const std::string& nombre) const { return (raiz / nombre).string(); }
  std::string Ini() const { return P("Relva_2005.INI"); }
  // Writes the program INI (CR LF lines).
  void EscribirIni(const std::string& texto) const;
  // An installation that has already run once, single-user.
  void YaInstalado() const;
  // The managers the windows and look-ups borrow, loaded from this program folder's databases
  // as the start-up loads them (screens, messages, code lists, the write database, the work
  // folder); released with the environment.
  void CargarGestores() const;
};

void Escribir(const std::string& ruta, const std::string& bytes);
std::string Leer(const std::string& ruta);
// Runs statements on a database file (opened shared, read-write); fails the test on an error.
void Sql(const std::string& bd, const std::vector<std::string>& sentencias);
// The rows of a query, each row's values joined by "|", rows joined by "\n".
std::string Filas(const std::string& bd, const std::string& consulta);
// The value of one INI key, as the Windows profile functions read it.
std::string Clave(const std::string& ini, const std::string& seccion, const std::string& clave);

}  // namespace prueba
