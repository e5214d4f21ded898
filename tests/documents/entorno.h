#pragma once

// The document library's tests: a program folder of their own under a new temporary root, with a
// copy of the installed _DA folder (the document database, the print layout and its pictures),
// the Windows folder (QRM.INI) and the PDF printer's folder in that root; the library's engines
// started on it. The document database is read back through a connection of the test's own.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dovanic/documento.h"
#include "relva/forms/msgbox.h"

namespace prueba {

struct Entorno {
  std::filesystem::path raiz, programa;
  explicit Entorno(bool iniciar = true);
  ~Entorno();
  Entorno(const Entorno&) = delete;
  Entorno& operator=(const Entorno&) = delete;

  std::string BaseDatos() const { return (programa / "_DA" / "DA.MDB").string(); }
  std::string Ini() const { return (raiz / "windows" / "QRM.INI").string(); }
  std::string CarpetaPdf() const { return (raiz / "pdf").string(); }
  // Statements on the document database; fails the test on error.
  void Sql(const std::vector<std::string>& sentencias) const;
  // The rows of a query: each row's values joined by "|" (NULL as "NULL"), rows joined by "\n".
  std::string Filas(const std::string& consulta) const;
  // The PDF files the printer wrote, oldest first.
  std::vector<std::string> Pdfs() const;
};

// "[title|text]" for each recorded box.
std::string Cajas(const relva::forms::ScriptedResponder& r);
// Descriptors of the file the process holds open on the path (a database left open shows here).
int Abiertos(const std::string& ruta);

// A document of one kind over the library's engines, as the document classes keep it: the
// record of its object, stored through one connection at a time, loaded through all of its kind
// in order, validated by the documents' rules. `fallarEn` names a connection whose store fails.
class DocumentoPrueba : public dovanic::clsDocumento {
 public:
  explicit DocumentoPrueba(dovanic::TipoDocumento tipo);
  const dovanic::Familia& familia() const override { return f_; }
  bool booNuevo(dovanic::ValoresObjeto& p_colDatos) override;
  bool booMEM_BAS(dovanic::colObjetos& p_colObjetos, const std::string& p_strIdioma, const std::string& p_strConexion,
                  bool p_booAlta, bool p_booTolerar) override;
  bool booBAS_MEM(dovanic::colObjetos& p_colObjetos) override;
  bool booValidar(const dovanic::ValoresObjeto& p_colDatos, const std::string& p_strIdioma, relva::forms::Form* p_frm,
                  const std::string& p_strForm) override;
  void RecuperarDatosIdentificativos(const dovanic::colObjetos& p_colObjetos, std::string& p_strNIF,
                                     std::string& p_strNombre) override;
  void Tratar(dovanic::colObjetos& p_colObjetos, const std::string& p_strIdioma) override;

  std::string fallarEn;
  std::vector<std::string> guardadas;  // the connections stored through, in order

 private:
  const dovanic::Familia& f_;
};

// A person collection with the twelve keys.
relva::sys::Collection<std::string> Persona(const std::vector<std::pair<std::string, std::string>>& valores);

}  // namespace prueba
