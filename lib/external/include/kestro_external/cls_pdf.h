#pragma once

// A data file turned into PDF417 barcode images: a 100-character control record in front of the
// data, the whole compressed (PKWARE DCL), and the compressed bytes spread over Macro PDF417
// symbols, one BMP file per block.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "relva_export.h"

namespace kestro_external {

class RELVA_EXPORT clsPDF {
 public:
  clsPDF();
  ~clsPDF();
  clsPDF(const clsPDF&) = delete;
  clsPDF& operator=(const clsPDF&) = delete;

  bool booBorrarBMPsCreados() const { return m_booBorrarBMPsCreados; }
  void booBorrarBMPsCreados(bool value) { m_booBorrarBMPsCreados = value; }
  std::int16_t intFormato() const { return m_intFormato; }
  void intFormato(std::int16_t value) { m_intFormato = value; }
  std::int16_t intNum_Maximo_Bloques() const { return m_intNum_Maximo_Bloques; }
  std::int16_t intNum_Bloques() const { return m_intNum_Bloques; }
  std::int16_t intError() const { return m_intError; }
  std::int16_t intContador() const { return m_intContador; }
  bool booGenerado() const { return m_booGenerado; }
  bool booIniciado() const { return m_booIniciado; }
  void intNum_Maximo_Bloques(std::int16_t value) { m_intNum_Maximo_Bloques = value; }
  void intContador(std::int16_t value) { m_intContador = value; }

  // Makes the images of the data file set in strNF_Origen. True only when every block's image was
  // made. The control record is always added; the argument is handed back as true. A run has two
  // blocks at least (no Macro PDF417 run of one symbol), so with the default maximum of 1 block
  // it is refused (intError 30, and the run log says why).
  bool booGenerar(bool& p_booGenerarRC);
  bool booGenerar();
  // The control record of type "A0" or "A1" for the file, or "" on failure.
  std::string strRegistroControl(const std::string& p_strTipo, const std::string& p_strFichero);
  void Borrar();
  // The file of block p_intInd (1..intNum_Bloques); nullopt for any other index.
  std::optional<std::string> strNF_Bloque(std::int16_t p_intInd) const;
  const std::string& strNF_Origen() const { return m_strNF_Origen; }
  void strNF_Origen(const std::string& value);
  bool booExtraerRC(const std::string& p_strFicheroConRC, std::string& p_strFicheroSinRC,
                    std::string& p_strCodigoError);

  // The Macro PDF417 file ID of the last run (shared by its blocks).
  const std::string& strIdFichero() const { return m_fileId; }

 private:
  void ResetRun();
  void Log(const std::string& line) const;
  bool AgregarRC(const std::string& data, const std::string& record, const std::string& destination);
  bool SetupEncoder();
  bool Encode(const std::vector<std::uint8_t>& p_Comprimido);
  void DeleteBlocks();
  std::string ConstruirRegistro(const std::vector<std::string>& parts, std::size_t expected);

  std::int16_t m_intFormato = 58;
  std::int16_t m_intNum_Maximo_Bloques = 1;
  bool m_booBorrarBMPsCreados = true;
  std::string m_strNF_Origen;
  std::vector<std::string> m_blocks{std::string()};  // [0] unused: blocks are 1-based
  std::int16_t m_intNum_Bloques = 0;
  std::int16_t m_intError = 0;
  std::int16_t m_intContador = 0;
  bool m_booIniciado = false;
  bool m_booGenerado = false;
  bool m_debug = false;
  bool m_copy = false;
  std::string m_fileId;
};

}  // namespace kestro_external
