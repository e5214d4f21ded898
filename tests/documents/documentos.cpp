/*
 * Drives the document windows as a user would and reads back what they printed. Scripted answers
 * for the print-options and free-text dialogs are queued ahead, and run when the program shows the
 * window. The numbered lines fed into a text can then be looked for in the PDF, by page or by the
 * position of a field. The blanks of the PDF text are collapsed first, so comparisons do not
 * depend on the layout's spacing.
 */
#include "documentos.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "dovanic/f_aleg_docu.h"
#include "dovanic/f_impresora.h"
#include "pdf.h"
#include "relva/database/database.h"

namespace prueba {

void Declarante(dovanic::clsDocumentoBase& d) {
  d.AsignarNIF("12345678Z");
  d.AsignarNombre("ARANA ETXEBERRIA JON");
  d.AsignarDomicilio("CL MAYOR");
  d.AsignarCPO("01001");
  d.AsignarMunicipio("VITORIA-GASTEIZ");
  d.AsignarProvincia("ALAVA");
}

std::string ConceptoDelPrograma(const std::string& idioma) {
  relva::db::Database d;
  // The conditions run in order and stop at the first failure, so the query needs an open database
  // and the count a finished query. Exactly one row is required.
  relva::db::Recordset rs;
  if (!d.open(std::string(RELVA_INSTALL_DIR) + "/RelvaR05.MDB", false, true) ||
      !d.openRecordset(std::string("SELECT ") + (idioma == "E" ? "TXT_EUS" : "TXT_CAS") +
                           " FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO = 65",
                       rs) ||
      rs.recordCount() != 1) {
    // ADD_FAILURE is used because ASSERT cannot return from a function with a result; the caller
    // goes on with an empty text.
    ADD_FAILURE() << "no message PAN 65: " << d.lastError().description;
    return {};
  }
  return rs.row(0)[0].text();
}

// The number appears near the start and near the end, so a line cut on either side is noticed. For
// i = 7 it gives "07" and "p07".
std::string Linea(const std::string& prefijo, int i) {
  char n[8];
  std::snprintf(n, sizeof n, "%02d", i);
  return prefijo + " " + n + " renglón de prueba con la palabra numerada p" + n + " al final";
}

std::string Lineas(const std::string& prefijo, int n) {
  std::string t;
  for (int i = 1; i <= n; ++i) t += Linea(prefijo, i) + "\r\n";
  return t;
}

void Opciones(relva::forms::ScriptedDialogs& d, const std::string& lugar, const std::string& fecha, int copias) {
  // Captured by value: the action runs after this function has returned.
  Modal<dovanic::F_IMPRESORA>(d, [lugar, fecha, copias](dovanic::F_IMPRESORA& f) {
    f.txt[0]->setText(lugar);
    f.txt[1]->setText(std::to_string(copias));
    f.txt[3]->setText(fecha);
    f.Cmd[0]->Press();
  });
}

void TextoLibre(relva::forms::ScriptedDialogs& d, const std::string& texto) {
  Modal<dovanic::F_ALEG_DOCU>(d, [texto](dovanic::F_ALEG_DOCU& f) {
    f.txtMemo[0]->setText(texto);
    f.cmd[0]->Press();
  });
}

// A blank is held back until another character follows, so leading and trailing ones disappear: "
// a   b " becomes "a b". An empty line still gives its line end.
std::string Plano(const std::vector<std::string>& lineas) {
  std::string out;
  for (const std::string& l : lineas) {
    std::string p;
    bool blanco = false;
    for (char c : l) {
      if (c == ' ') {
        blanco = true;
        continue;
      }
      if (blanco && !p.empty()) p += ' ';
      blanco = false;
      p += c;
    }
    out += p + "\n";
  }
  return out;
}

std::vector<std::string> PaginasPdf(const std::string& pdf) {
  std::vector<std::string> v;
  const int n = prueba_pdf::Paginas(pdf);
  for (int i = 1; i <= n; ++i) v.push_back(Plano(prueba_pdf::Lineas(pdf, i)));
  return v;
}

std::string TextoCampo(const std::string& pdf, int pagina, long x, long y, int ancho) {
  std::string out;
  for (const auto& w : prueba_pdf::Palabras(pdf, pagina)) {
    if (w.y0 < prueba_pdf::Pt(y) - 2 || w.y0 > prueba_pdf::Pt(y) + 6) continue;
    // The layout's characters are 96 twips wide, so 10 of them span 48 points. Two points of slack
    // are allowed on both sides, and a word crossing the edge is left out whole.
    if (w.x0 < prueba_pdf::Pt(x) - 2 || w.x1 > prueba_pdf::Pt(x + ancho * 96L) + 2) continue;
    out += (out.empty() ? "" : " ") + w.texto;
  }
  return out;
}

void Muestra(const std::string& pdf, const std::string& nombre) {
  const char* dir = std::getenv("RELVA_MUESTRAS_DIR");
  if (!dir || !*dir) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The error code keeps a failed copy from throwing, so a sample that cannot be saved does not
  // fail the test.
  std::filesystem::copy_file(pdf, std::filesystem::path(dir) / (nombre + ".pdf"),
                             std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace prueba
