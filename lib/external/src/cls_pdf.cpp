/*
 * Turns a source file into a series of PDF417 images and, in the other direction, strips and
 * checks the control record of a recovered file. strNF_Origen sets the source, then booGenerar
 * puts a 100-byte record in front of the data in a temporary file, implodes that in memory, splits
 * the stream into symbols and writes one BMP for each. strNF_Bloque then hands out the image
 * names, counted from 1. m_blocks and m_intNum_Bloques describe the current run and have to change
 * together. booExtraerRC needs no earlier run, because it rebuilds the record with the same
 * strRegistroControl that wrote it.
 */
#include "kestro_external/cls_pdf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <iterator>

#include "cp1252.h"
#include "ini.h"
#include "kestro_external/cls_compresor_pkware.h"
#include "kestro_external/xgl_fic.h"
#include "relva/barcode/pdf417.h"
#include "relva/dcl/dcl.h"
#include "relva/forms/msgbox.h"

namespace kestro_external {

using relva::forms::MsgBox;
using relva::forms::vbInformation;

namespace {

// Nine bytes of opening mark, the data, blank padding and three bytes of closing mark add up to
// this. booExtraerRC cuts off the same number of bytes, so files already encoded depend on it.
constexpr std::size_t kRecordLength = 100;
constexpr int kColumns = 16;
constexpr int kEccLevel = 6;  // the smallest level with at least 10 % of the codewords
constexpr int kDpi = 100;

// Gives -1 when stat fails, which keeps a missing file apart from an empty one.
std::int64_t FileLength(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

// "###,###,###,##0" with the Spanish thousands separator.
std::string Thousands(std::int64_t n) {
  bool neg = n < 0;
  std::string digits = std::to_string(neg ? -n : n), out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // The count is tested before it grows, so a point goes in only when another digit follows:
    // 1234567 becomes 1.234.567, while 123 gets no leading point.
    if (count && count % 3 == 0) out.insert(out.begin(), '.');
    out.insert(out.begin(), *it);
    ++count;
  }
  return neg ? "-" + out : out;
}

// At least 9 digits with leading zeros, as the absolute value.
std::string Nine(std::int64_t n) {
  char buf[32];
  // Nine is a minimum width: 1234 gives 000001234, but a ten-digit number keeps its ten digits and
  // ConstruirRegistro then refuses the record for its length.
  std::snprintf(buf, sizeof buf, "%09lld", static_cast<long long>(n < 0 ? -n : n));
  return buf;
}

// Writes a file only its owner can read (debug copies hold the taxpayers' data).
bool PrivateCopy(const std::string& source, const std::string& destination) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // The mode given to open counts only for a newly created file, so a copy left by an earlier run
  // is narrowed here before data goes in.
  bool ok = ::fchmod(fd, 0600) == 0;
  std::vector<char> buf(1 << 16);
  while (ok && in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last read usually comes up short and sets the stream's fail state, yet its bytes still
    // count: 70000 bytes arrive as 65536 and then 4464.
    std::streamsize got = in.gcount();
    if (got > 0 && ::write(fd, buf.data(), static_cast<size_t>(got)) != got) ok = false;
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}

// The file's bytes as one PKWARE DCL stream (4096-byte dictionary, binary literals), as the
// compressor of files makes it.
bool Comprimir(const std::string& fichero, std::vector<std::uint8_t>& comprimido) {
  std::ifstream in(fichero, std::ios::binary);
  if (!in) return false;
  // The stream-buffer iterators take the bytes raw, without skipping blanks or line ends. The
  // extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> claro((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  return relva::dcl::Implode(claro, comprimido, relva::dcl::kDictionarySize, relva::dcl::kCodingType) ==
         relva::dcl::Result::Ok;
}

}  // namespace

clsPDF::clsPDF() = default;

// The images of a finished run go with the object when m_booBorrarBMPsCreados is set, so a caller
// has to be done with them by then. Nothing may be thrown out of a destructor, hence the catch.
clsPDF::~clsPDF() {
  try {
    if (m_booGenerado) Borrar();
  } catch (...) {
  }
}

// Forgets the names without deleting the files, so DeleteBlocks has to run first when the images
// must go. One empty name stays in m_blocks, but with the count at 0 strNF_Bloque does not give it
// out.
void clsPDF::ResetRun() {
  m_blocks.assign(1, std::string());
  m_intNum_Bloques = 0;
  m_intContador = 0;
  m_booGenerado = false;
}

void clsPDF::Log(const std::string& line) const {
  if (!m_debug) return;
  std::string path = strComponerRuta(strDirectorioWindows(), "Qrm.log");
  // Text with a character outside Windows-1252 is written with its bytes unchanged, so that the
  // line is not lost.
  std::string bytes = detail::Utf8ToCp1252(line).value_or(line) + "\r\n";
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  ::fchmod(fd, 0600);
  if (::write(fd, bytes.data(), bytes.size()) < 0) {
    // logging never stops a run
  }
  ::close(fd);
}

void clsPDF::strNF_Origen(const std::string& value) {
  try {
    // A value of blanks only clears the path and returns, leaving the images of the last run in
    // place. Any other value drops that run and lets booGenerar go ahead.
    m_strNF_Origen = detail::Trim(value);
    if (m_strNF_Origen.empty()) return;
    Borrar();
    m_booIniciado = true;
  } catch (const std::exception& e) {
    MsgBox(e.what(), vbInformation, "NF_ORIGEN");
  }
}

std::optional<std::string> clsPDF::strNF_Bloque(std::int16_t p_intInd) const {
  // With three blocks, 1 to 3 are valid and map to positions 0 to 2; 0 and 4 give nullopt.
  if (p_intInd < 1 || p_intInd > m_intNum_Bloques) return std::nullopt;
  return m_blocks[static_cast<std::size_t>(p_intInd) - 1];
}

void clsPDF::DeleteBlocks() {
  for (std::int16_t i = 1; i <= m_intNum_Bloques && static_cast<std::size_t>(i) <= m_blocks.size(); ++i) {
    std::string& name = m_blocks[static_cast<std::size_t>(i) - 1];
    if (!name.empty()) booBorrarFichero(name);
    // The cleared name keeps a second pass from deleting a path that may by then belong to another
    // file.
    name.clear();
  }
}

void clsPDF::Borrar() {
  try {
    if (m_booBorrarBMPsCreados) DeleteBlocks();
  } catch (...) {
  }
  // Outside the try, so the state is reset even when deleting an image throws.
  ResetRun();
}

std::string clsPDF::ConstruirRegistro(const std::vector<std::string>& parts, std::size_t expected) {
  std::string data;
  for (const std::string& p : parts) data += p;
  // This also guards the padding below: the subtraction there is unsigned and would wrap round for
  // more than 88 bytes of data.
  if (data.size() != expected) {
    MsgBox("Error de longitud en el área de datos al generar el registro de control.", vbInformation,
           "strConstruirRegistro");
    return {};
  }
  // For A1, 38 bytes of data leave 100 - 9 - 3 - 38 = 50 blanks; for A0, 11 bytes leave 77.
  std::string record = "QRMTARVEL" + data + std::string(kRecordLength - 9 - 3 - data.size(), ' ') + "QRM";
  if (record.size() != kRecordLength) {
    MsgBox("Error al crear el registro de control del código de barras.", vbInformation, "strConstruirRegistro");
    return {};
  }
  return record;
}

// Writer and checker share this method, so any change in what it counts makes booExtraerRC reject
// the records made before. An empty string means failure, and the user has already been told.
std::string clsPDF::strRegistroControl(const std::string& p_strTipo, const std::string& p_strFichero) {
  try {
    if (!booExisteFichero(p_strFichero)) {
      MsgBox("No se encuentra el archivo '" + p_strFichero + "'.", vbInformation, "strRegistroControl");
      return {};
    }
    std::string file = detail::Trim(p_strFichero);
    std::vector<std::string> parts{p_strTipo, Nine(FileLength(file))};
    // A type other than A0 and A1 keeps this at 0, and ConstruirRegistro then refuses it, since
    // the length field alone fills nine bytes.
    std::size_t expected = 0;
    if (p_strTipo == "A0") {
      // Two bytes of type and nine of file length.
      expected = 11;
    } else if (p_strTipo == "A1") {
      // Two bytes of type and four counts of nine digits each.
      expected = 38;
      // Line ends are never vowels, digits or blanks, so the bytes can be counted whole.
      std::int64_t vowels = 0, digits = 0, blanks = 0;
      std::ifstream in(file, std::ios::binary);
      std::vector<char> buf(1 << 16);
      while (in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
          switch (buf[static_cast<std::size_t>(i)]) {
            case 'A': case 'E': case 'I': case 'O': case 'U':
            case 'a': case 'e': case 'i': case 'o': case 'u': ++vowels; break;
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9': ++digits; break;
            case ' ': ++blanks; break;
            default: break;
          }
        }
      }
      // The order is part of the format. For the text "Hola 12" the fields are length 000000007,
      // vowels 000000002, digits 000000002 and blanks 000000001. Accented vowels are not counted.
      parts.push_back(Nine(vowels));
      parts.push_back(Nine(digits));
      parts.push_back(Nine(blanks));
    }
    std::string record = ConstruirRegistro(parts, expected);
    if (record.size() != kRecordLength) {
      MsgBox("No se pudo generar el registro de control del PDF", vbInformation, "strRegistroControl");
      return {};
    }
    return record;
  } catch (const std::exception& e) {
    MsgBox(e.what(), vbInformation, "strRegistroControl");
    return {};
  }
}

bool clsPDF::AgregarRC(const std::string& data, const std::string& record, const std::string& destination) {
  try {
    if (record.size() != kRecordLength) Log("Error: La longitud del registro RC no es correcto.");
    booBorrarFichero(destination);
    bool ok = true;
    {
      std::ifstream in(data, std::ios::binary);
      // Made again exclusively: in the shared temporary folder the deleted name may have been
      // taken meanwhile, and a file or link found there is never written through.
      int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (!in || fd < 0) {
        // Either open may have failed alone, so a descriptor that was obtained is closed before
        // leaving.
        if (fd >= 0) ::close(fd);
        MsgBox("No se puede abrir el fichero.", vbInformation, "booAgregarRC");
        return false;
      }
      if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) ok = false;
      std::vector<char> buf(5000);
      while (ok && in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        std::streamsize got = in.gcount();
        if (got > 0 && ::write(fd, buf.data(), static_cast<size_t>(got)) != got) ok = false;
      }
      if (::close(fd) != 0) ok = false;
    }
    // The loop above also ends when a read fails halfway, and only the size shows that: 5000 bytes
    // of data must give a file of 5100.
    if (!ok || FileLength(destination) != FileLength(data) + static_cast<std::int64_t>(kRecordLength)) {
      Log("  Error: La longitud del fichero PDF codificado no es la esperada.");
      ok = false;
    }
    // The copies are made for a failed result as well, and whether they succeed does not change
    // the return value.
    if (m_copy) {
      std::string dir = strDirectorioWindows();
      PrivateCopy(data, strComponerRuta(dir, "QRMPDF_SIN_RC.TXT"));
      PrivateCopy(destination, strComponerRuta(dir, "QRMPDF_CON_RC.TXT"));
    }
    return ok;
  } catch (const std::exception& e) {
    MsgBox(e.what(), vbInformation, "booAgregarRC");
    return false;
  }
}

bool clsPDF::SetupEncoder() {
  // The shape is fixed per symbol: intFormato rows of 16 data columns.
  if (m_intFormato < 3 || m_intFormato > 90) {
    m_intError = 20;
    return false;
  }
  return true;
}

bool clsPDF::Encode(const std::vector<std::uint8_t>& stream) {
  relva::barcode::Pdf417Shape shape{m_intFormato, kColumns, kEccLevel};
  // The blocks of one run share this id, by which a Macro PDF417 reader knows that they belong
  // together.
  m_fileId = relva::barcode::NewFileId();
  const std::uint8_t* bytes = stream.data();
  std::vector<relva::barcode::Span> spans;
  std::vector<relva::barcode::Symbol> symbols;
  int n = 0;
  if (!relva::barcode::PlanSegments(bytes, stream.size(), shape, m_fileId, m_intNum_Maximo_Bloques, spans, n,
                                    &symbols)) {
    // A count of zero or less means that no plan was found at all; a positive one is the number of
    // blocks the stream would need.
    if (n <= 0) {
      m_intError = 20;
      return false;
    }
    // More blocks than allowed; a Macro PDF417 run has two at least, so a maximum of 1 never
    // suffices.
    Log("  Error: el fichero comprimido (" + std::to_string(stream.size()) + " bytes) necesita al menos " +
        std::to_string(n) + " bloques y el máximo es " + std::to_string(m_intNum_Maximo_Bloques) +
        (m_intNum_Maximo_Bloques < 2 ? " (una serie Macro PDF417 tiene al menos 2 bloques)." : "."));
    m_intError = 30;
    return false;
  }
  bool all = true;
  for (int i = 1; i <= n; ++i) {
    // Count and list grow before the image is made, so that DeleteBlocks also reaches a file left
    // behind by a block that fails here.
    m_intNum_Bloques = static_cast<std::int16_t>(i);
    m_blocks.resize(static_cast<std::size_t>(i));
    const relva::barcode::Span& span = spans[static_cast<std::size_t>(i) - 1];
    relva::barcode::Symbol symbol;
    std::string error;
    // The planner's own symbols are used only when there is one for each block; otherwise the
    // segments are encoded here one by one.
    if (symbols.size() == static_cast<std::size_t>(n)) {
      symbol = std::move(symbols[static_cast<std::size_t>(i) - 1]);
    } else if (!relva::barcode::EncodeSegment(bytes + span.offset, span.length, i, n, m_fileId, shape, symbol,
                                              error)) {
      Log("  " + error);
      m_intError = 20;
      all = false;
      break;
    }
    std::string name = clsFicTemporal().strCrear();
    m_blocks[static_cast<std::size_t>(i) - 1] = name;
    if (name.empty() || !relva::barcode::WriteBmp(symbol, name, kDpi, error)) {
      if (!error.empty()) Log("  " + error);
      all = false;
      break;
    }
  }
  if (!all) {
    // A run with a block missing is no run: its images go.
    DeleteBlocks();
    ResetRun();
  }
  return all;
}

bool clsPDF::booGenerar() {
  bool rc = true;
  // For callers with no interest in the flag, whose final value is dropped here.
  return booGenerar(rc);
}

bool clsPDF::booGenerar(bool& p_booGenerarRC) {
  // Declared outside the try so that the catch can delete the temporary file too.
  std::string rcFile;
  try {
    ResetRun();
    m_copy = false;
    const std::string ini = strFicheroINIGrupo();
    auto setting = [&](const char* key, const char* fallback) {
      // Trimmed and in upper case, so that " s " in the file counts as S.
      return detail::Upper(detail::Trim(detail::IniRead(ini, "PDF", key, fallback)));
    };
    // Read before the first call to Log, which writes nothing while this is false.
    m_debug = setting("Debug", "N") == "S";
    std::string generar = setting("GenerarRC", "");
    if (generar == "S") p_booGenerarRC = true;
    else if (generar == "N") p_booGenerarRC = false;
    m_copy = setting("CopiaRC", "N") == "S";
    // Anything but A0 falls back to A1, so strRegistroControl gets only types it knows.
    const std::string tipo = setting("TipoRC", "A1") == "A0" ? "A0" : "A1";
    if (!m_booIniciado) return false;
    // The readers expect the record in front of the data in every case.
    p_booGenerarRC = true;

    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char when[64];
    std::strftime(when, sizeof when, "%H:%M:%S del día %d/%m/%Y", &tm);
    Log(std::string("Proceso de codificación iniciado a las ") + when + ".");
    Log("");
    Log("  Generación de registro de control (RC): Sí.");
    Log("  Tipo de RC: " + tipo);

    bool ready = false;
    std::string record = strRegistroControl(tipo, m_strNF_Origen);
    if (record.empty()) {
      Log("  Generación del RC: Error");
    } else {
      Log("  Generación del RC: Ok");
      rcFile = strCrearFicheroTemporal("PDF");
      if (!rcFile.empty() && AgregarRC(m_strNF_Origen, record, rcFile)) {
        std::int64_t before = FileLength(m_strNF_Origen), after = FileLength(rcFile);
        Log("  RC agregado correctamente.");
        Log("    Tamaño del fichero original:   " + Thousands(before) + " bytes.");
        Log("    Tamaño del fichero nuevo:      " + Thousands(after) + " bytes.");
        Log("    Diferencia:                    " + Thousands(after - before) + " bytes.");
        ready = true;
      } else {
        Log("  Error: No se pudo agregar el RC al principio del fichero origen.");
      }
    }

    if (ready) {
      // Compressed in memory, where the symbols are made from: a file of it would only be
      // written, read back and deleted.
      std::vector<std::uint8_t> comprimido;
      if (!Comprimir(rcFile, comprimido)) {
        Log("  Error: No se pudo comprimir correctamente el fichero.");
      } else {
        Log("  Fichero comprimido correctamente.");
        Log("    Tamaño del fichero comprimido: " + Thousands(static_cast<std::int64_t>(comprimido.size())) +
            " bytes.");
        if (!SetupEncoder()) {
          Log("  Funcion SetupEncoder: Error");
        } else {
          Log("  Funcion SetupEncoder: Ok");
          if (!Encode(comprimido)) {
            Log("  Funcion Codificación: Error");
          } else {
            Log("  Funcion Codificación: Ok");
            // Set only once every image is written. The return value and the clean-up in the
            // destructor both hang on it.
            m_booGenerado = true;
          }
        }
      }
    }
    // Runs after success and after failure alike. The images do not need this file any more, since
    // the compressed stream was made in memory.
    if (!rcFile.empty()) booBorrarFichero(rcFile);
    m_intContador = 0;
    Log("");
    return m_booGenerado;
  } catch (const std::exception& e) {
    if (!rcFile.empty()) booBorrarFichero(rcFile);
    MsgBox(e.what(), vbInformation, "Generar PDF");
    m_intError = 200;
    m_booGenerado = false;
    return false;
  }
}

// The error code is empty on success, "-" for a missing source or an exception, "C" when
// extracting or copying fails, "F" for a bad type or length field, "L" for a wrong length and "V"
// when the rebuilt record differs. The extracted file is not deleted here even on an error, so
// that is left to the caller.
bool clsPDF::booExtraerRC(const std::string& p_strFicheroConRC, std::string& p_strFicheroSinRC,
                          std::string& p_strCodigoError) {
  p_strCodigoError.clear();
  p_strFicheroSinRC.clear();
  try {
    if (!booExisteFichero(p_strFicheroConRC)) {
      MsgBox("No se encontró el fichero para extraer el RC: '" + p_strFicheroConRC + "'.", vbInformation);
      p_strCodigoError = "-";
      return false;
    }
    p_strFicheroSinRC = strCrearFicheroTemporal("LPDF");
    std::string head;
    if (p_strFicheroSinRC.empty() ||
        !booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC, static_cast<std::int32_t>(kRecordLength),
                                 head)) {
      p_strCodigoError = "C";
      return false;
    }
    // The closing mark sits at 97 because it fills the last three of the 100 bytes. Type and
    // length follow the opening mark at 9 and 11.
    if (head.size() == kRecordLength && head.compare(0, 9, "QRMTARVEL") == 0 && head.compare(97, 3, "QRM") == 0) {
      const std::string type = head.substr(9, 2);
      const std::string length = head.substr(11, 9);
      // The digits are checked first because std::stoll throws on text that does not start with a
      // number.
      if ((type != "A0" && type != "A1") || !booTodoDigitos(length)) {
        p_strCodigoError = "F";
      } else if (std::stoll(length) != FileLength(p_strFicheroSinRC)) {
        p_strCodigoError = "L";
      } else if (strRegistroControl(type, p_strFicheroSinRC) != head) {
        // The record is built again from the extracted data and compared whole, so a difference in
        // the padding counts as well.
        p_strCodigoError = "V";
      }
    } else {
      // Without a record the file is taken as plain data: it is copied whole and the call
      // succeeds.
      if (!booCopiarFichero(p_strFicheroConRC, p_strFicheroSinRC)) p_strCodigoError = "C";
    }
    return p_strCodigoError.empty();
  } catch (const std::exception& e) {
    MsgBox(e.what(), vbInformation, "booExtraerRC");
    if (p_strCodigoError.empty()) p_strCodigoError = "-";
    return false;
  }
}

}  // namespace kestro_external
