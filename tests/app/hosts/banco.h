#pragma once

// What the hosts' tests share: a program folder of their own (the databases, the print module
// with its definitions, the Windows, temporary, home, printing and diskette folders under one
// root), the shell's managers loaded from it, returns stored through the record controllers as a
// user enters them, the presentation manager set as the main window sets it with the program's
// host, and a stand-in print module for the roads the real one never takes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kelt_filing/cls_ges_presentacion.h"
#include "relva/forms/msgbox.h"
#include "relva_hosts/cls_presentacion.h"

namespace kelt_filing {
class F_SELECCION;
}

namespace anfitrion {

namespace fs = std::filesystem;

// A natural person's NIF and an entity's CIF, valid, from a number.
std::string Nif(std::uint32_t n);
std::string Cif(char letra, std::uint32_t n);

struct Perceptor {
  Perceptor() = default;
  Perceptor(std::string n, std::string nom, std::string b = "1000.00", std::string p = "15", int prov = 48, int mod = 1,
            int ej = 2005)
      : nif(std::move(n)), nombre(std::move(nom)), base(std::move(b)), porcentaje(std::move(p)), provincia(prov),
        modalidad(mod), ejerdev(ej) {}
  std::string nif, nombre;
  std::string base = "1000.00";  // the withholding base, signed
  std::string porcentaje = "15";
  int provincia = 48;
  int modalidad = 1;
  int ejerdev = 2005;
  // A represented person: nif is its representative's, nombre the representative's name, and
  // representado the represented person's own name, in province provinciaRepresentado.
  std::string representado;
  int provinciaRepresentado = 20;
};

struct Declarante {
  std::string nif, nombre;
  std::vector<Perceptor> perceptores;
  // The return summary accepted once (ACCESO "S"); monthly amounts as stored.
  bool aceptada = true;
  std::string tipoContacto = "O";
  std::string nombreContacto = "LOPEZ MARTIN ANA";
  std::int32_t telefono = 945000001;
};

struct Presentador {
  std::string nif = Cif('B', 7654321u);
  std::string nombre = "ASESORES DEL NORTE SL";
  std::string contacto = "ETXEBERRIA LARRAÑAGA MIKEL";
  std::int32_t telefono = 945111222;
};

class Banco {
 public:
  // With the real print module in MODIMP/ (or none, for a stand-in), in a program folder of
  // that name.
  explicit Banco(bool conModuloImpresion = true, const std::string& carpetaPrograma = "programa");
  ~Banco();
  Banco(const Banco&) = delete;
  Banco& operator=(const Banco&) = delete;

  fs::path raiz, programa;
  std::string P(const std::string& nombre) const { return (programa / nombre).string(); }
  std::string R(const std::string& nombre) const { return (raiz / nombre).string(); }
  std::string Escritura() const { return P("RelvaW05.MDB"); }
  std::string Modimp(const std::string& nombre = {}) const { return P("MODIMP/" + nombre); }
  // Where the print module's "PDF" printer writes, and the diskette folder.
  std::string Impresos() const { return R("pdf"); }
  std::string Unidad() const { return R("unidad"); }
  // The file the print module's message boxes go to (its run is unattended).
  std::string CajasModulo() const { return R("cajas_mirkan.txt"); }

  // Stores through the record controllers, as a user enters them (each must succeed).
  void GuardarPresentador(const Presentador& p = {});
  void GuardarDeclarante(const Declarante& d);
  // Many at once, in one transaction.
  void GuardarDeclarantes(const std::vector<Declarante>& d);
  // Large runs: the rows the controllers would store for `declarantes` declarants (NIFs
  // Cif('B', 1000000 + i)) of `perceptores` recipients each at 15 %, written straight.
  void GuardarDirecto(long declarantes, long perceptores);

  // Statements and queries on the write database through a connection of the test's own.
  void Sql(const std::vector<std::string>& sentencias) const;
  std::string Filas(const std::string& consulta) const;

  // The paper runs copy their diskette file into Unidad() without asking (the print module's
  // parameter template gets that folder as UNIDAD's default).
  void UnidadPorDefecto(const std::string& carpeta);
  // A stand-in print module: a shell script run with the parameter file as its argument.
  void ModuloImpresion(const std::string& guion);

  // A manager as the main window's Impresión/Internet menu sets it, with the program's host,
  // configured; the host is the manager's objPresentacion.
  std::unique_ptr<kelt_filing::clsGesPresentacion> Gestor(const std::string& idioma = "C");
  std::shared_ptr<relva::ClsPresentacion> host;

 private:
  std::string windows_, tmp_, home_;
};

// The rows of the selection whose NIFs are given, in that order, as the window hands them over.
kelt_filing::ColeccionDeclaraciones Seleccion(kelt_filing::clsGesPresentacion& g,
                                              const std::vector<std::string>& nifs);

// Runs `accion` on the open selection window once the manager's wait has begun; the window is
// closed afterwards (with its exit button) if the action left it open.
bool ConVentana(kelt_filing::clsGesPresentacion& g, const std::function<void(kelt_filing::F_SELECCION&)>& accion);
// Selects the rows of these NIFs in the window's list.
void Seleccionar(kelt_filing::F_SELECCION& v, const std::vector<std::string>& nifs);

// The print options dialog answered as a user: place, date, copies and the printer "PDF"
// (a paper run), or Accept alone (an Internet run).
std::function<void(relva::forms::Form&)> Opciones(const std::string& lugar = "vitoria-gasteiz",
                                                  const std::string& fecha = "20/1/2006", int interesado = 1,
                                                  int administracion = 1);

// A modal window's action that first checks which window it got: another window fails the test
// (with the error tree's content when that is the one that came) and is closed.
std::function<void(relva::forms::Form&)> Ventana(const std::string& nombre,
                                                 std::function<void(relva::forms::Form&)> accion = {});
// The error tree window's nodes, one a line, indented by level.
std::string Arbol(relva::forms::Form& arbol);

// "[title|text]" for each box.
std::string Cajas(const relva::forms::ScriptedResponder& r);
std::string Leer(const std::string& ruta);
void Escribir(const std::string& ruta, const std::string& bytes);
// The lines of a file, each ended by CR LF, as bytes.
std::vector<std::string> LineasCrLf(const std::string& ruta);
// An INI key as the Windows profile functions read it ("<ninguna>" when missing).
std::string Clave(const std::string& ini, const std::string& seccion, const std::string& clave);
// Files of the folder whose names start with the prefix.
std::vector<std::string> Ficheros(const std::string& carpeta, const std::string& prefijo = {});

}  // namespace anfitrion
