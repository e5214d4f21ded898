/*
 * Builds one database of 5,000 declarants for the whole test process and keeps beside it what each
 * row was made from. The first call to either accessor constructs Base, which copies the installed
 * databases to a temporary folder, loads the record managers, saves through the controllers,
 * stamps some rows and commits. Names, amounts, provinces and states follow from the row index
 * alone, so each run yields the same data. CompararNombres does not touch the database; it gives
 * the tests an order to check the list against.
 */
#include "base_declarantes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "relva/database/database.h"
#include "relva/forms/msgbox.h"
#include "relva/system/variant.h"
#include "relva_records/controladores.h"
#include "relva_shell/globales.h"
#include "relva_shell/relva_main.h"

namespace prueba {
bool CargarGestores(const std::string& carpeta);
}

namespace fs = std::filesystem;

namespace prueba {

namespace {

// The constructor picks from these lists with the literal divisors 20, 400 and 8, and from the two
// province arrays with 3, so a change of length here needs the same change there.
const char* const kApellidos[] = {"ARANA",  "ETXEBERRIA", "GARCÍA",  "GARCIA", "IBÁÑEZ", "IBANEZ",  "LÓPEZ",
                                  "MUÑOZ",  "MUNOZ",      "NÚÑEZ",   "NUÑO",   "ÑARRO",  "OCHOA",   "PÉREZ",
                                  "PEREZ",  "PERFIL",     "URIARTE", "ZUBIRI", "ÁLVAREZ", "ALVAREZ"};
const char* const kNombres[] = {"JON", "ANE", "MIKEL", "MAITE", "IÑAKI", "NEREA", "ÁNGEL", "ÓSCAR"};
const int kProvincias[] = {1, 20, 48};
const char* const kNombresProvincia[] = {"ARABA/ALAVA", "GIPUZKOA", "BIZKAIA"};

// The check letter is found with the remainder by 23: 10000000 leaves 14, which gives 10000000Z.
// The number must not be negative, or the index would fall before the table.
std::string Nif(long numero) {
  static const char* letras = "TRWAGMYFPDXBNJZSQVHLCKE";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%08ld%c", numero, letras[numero % 23]);
  return buf;
}

struct Base {
  fs::path carpeta;
  std::string ruta;
  std::vector<DeclaranteBase> declarantes;
  Base();
  ~Base() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(carpeta, ec);
  }
};

void Asignar(const std::string& objeto, const std::string& propiedad, relva::sys::Variant v,
             kelt_objects::ValoresObjeto& r) {
  if (!relva::Globales().objGestorObjetos->AsignarValor(objeto, propiedad, v, r))
    ADD_FAILURE() << objeto << "." << propiedad;
}

relva::sys::Variant Importe(const std::string& t) { return relva::sys::Variant(*relva::sys::Currency::Parse(t)); }

Base::Base() {
  char plantilla[] = "/tmp/relva_base_declarantes_XXXXXX";
  carpeta = mkdtemp(plantilla);
  for (const char* f : {"RelvaR05.MDB", "RelvaW05.MDB"}) fs::copy_file(fs::path(RELVA_INSTALL_DIR) / f, carpeta / f);
  ruta = (carpeta / "RelvaW05.MDB").string();
  // Records the message boxes shown from here on; if there are any, the first is reported as a
  // failure at the end.
  relva::forms::ScriptedResponder cajas;
  if (!CargarGestores(carpeta.string())) {
    ADD_FAILURE() << "the record managers did not load";
    return;
  }
  auto& g = *relva::Globales().objGestorObjetos;
  relva::db::Database& bd = relva::Globales().objBDEscritura->Dtb();
  if (!bd.beginTrans()) ADD_FAILURE() << bd.lastError().description;
  for (long i = 0; i < kDeclarantes; ++i) {
    DeclaranteBase d;
    // The step of 37 keeps the numbers distinct, from 10000000 to 10184963, and below the
    // recipients' range, which starts at 60000000.
    d.nif = Nif(10000000 + i * 37);
    // Names repeat after 20 * 20 * 8 = 3200 rows, so rows 0 and 3200 are both ARANA ARANA, JON and
    // the list has ties for the NIF to settle.
    d.nombre = std::string(kApellidos[i % 20]) + " " + kApellidos[(i / 20) % 20] + ", " + kNombres[(i / 400) % 8];
    // Every base differs: a permutation of 0..n-1 (7919 is prime and does not divide 5000).
    long p = (i * 7919) % kDeclarantes;
    char base[32];
    std::snprintf(base, sizeof base, "%ld.25", 100 + p * 3);
    d.baseret = base;
    d.provincia = kProvincias[i % 3];
    // Every fifth row is filed; of the rest, those with i % 3 == 1 are printed. That remainder
    // also means province 20, so no printed declaration belongs to province 1 or 48.
    d.estado = i % 5 == 0 ? 'I' : i % 3 == 1 ? 'P' : 'N';

    kelt_objects::ValoresObjeto decl;
    g.booCrearObjeto("DECLARANTE", decl);
    Asignar("DECLARANTE", "NIF", d.nif, decl);
    Asignar("DECLARANTE", "NOMBRE", d.nombre, decl);
    Asignar("DECLARANTE", "TIPO_CONTACTO", std::string("R"), decl);
    Asignar("DECLARANTE", "SIGLAS", std::string("CL"), decl);
    Asignar("DECLARANTE", "VIA", std::string("MAYOR"), decl);
    Asignar("DECLARANTE", "NUMERO", relva::sys::Variant(static_cast<std::int32_t>(1 + i % 90)), decl);
    Asignar("DECLARANTE", "MUNICIPIO", std::string("MUNICIPIO ") + std::to_string(i % 7), decl);
    Asignar("DECLARANTE", "DESCPROV", std::string(kNombresProvincia[i % 3]), decl);
    Asignar("DECLARANTE", "CODPROV", relva::sys::Variant(static_cast<std::int32_t>(d.provincia)), decl);
    Asignar("DECLARANTE", "COD_POS", std::to_string(d.provincia * 1000 + 1), decl);
    kelt_objects::colObjetos set;
    set.Add(decl, "DECLARANTE");
    if (!relva::clsDeclarante().booMEM_BAS(set, true, "C")) ADD_FAILURE() << "declarant " << d.nif;

    kelt_objects::ValoresObjeto dec;
    g.booCrearObjeto("DEC_180", dec);
    Asignar("DEC_180", "IMP_RESUMEN_01", Importe(d.baseret), dec);
    relva::clsDeclaracion().Calcular(dec);
    kelt_objects::colObjetos setDec;
    setDec.Add(std::move(dec), "DEC_180");
    setDec.Add(decl, "DECLARANTE");
    if (!relva::clsDeclaracion().booMEM_BAS(setDec, false, "C")) ADD_FAILURE() << "return " << d.nif;

    kelt_objects::ValoresObjeto perc;
    g.booCrearObjeto("PERCEPTOR", perc);
    Asignar("PERCEPTOR", "NIFPERC", Nif(60000000 + i), perc);
    Asignar("PERCEPTOR", "NOMBRE_PERCEPTOR", "PERCEPTOR " + std::to_string(i), perc);
    Asignar("PERCEPTOR", "COD_REPRESENTADO", std::string("0"), perc);
    Asignar("PERCEPTOR", "NUM_PERCEPCION", relva::sys::Variant(std::int32_t{1}), perc);
    Asignar("PERCEPTOR", "DESC_PROV_PERC", std::string("BIZKAIA"), perc);
    Asignar("PERCEPTOR", "CODPROV_PERC", relva::sys::Variant(std::int32_t{48}), perc);
    Asignar("PERCEPTOR", "MODALIDAD", relva::sys::Variant(std::int32_t{1}), perc);
    Asignar("PERCEPTOR", "BASERET", Importe(d.baseret), perc);
    Asignar("PERCEPTOR", "PORCRET", Importe("15"), perc);
    relva::clsPerceptor().booCalcular(perc, "C");
    kelt_objects::colObjetos setPerc;
    setPerc.Add(std::move(perc), "PERCEPTOR");
    setPerc.Add(decl, "DECLARANTE");
    if (!relva::clsPerceptor().booMEM_BAS(setPerc, true, "C")) ADD_FAILURE() << "recipient of " << d.nif;
    declarantes.push_back(std::move(d));
  }
  // The stamp of a printed or filed declaration, as the presentation host writes it.
  for (const DeclaranteBase& d : declarantes) {
    // Rows in state N are left unstamped, and the tests expect an empty date cell for them. The
    // other 2334 are stamped.
    if (d.estado == 'N') continue;
    if (!bd.execute("UPDATE DECLARANTE SET FECHA = '15/02/2006', HORA = '10:30:00', DESTINO = ? WHERE NIF = ?",
                    {std::string(1, d.estado), d.nif}))
      ADD_FAILURE() << bd.lastError().description;
  }
  if (!bd.commitTrans()) ADD_FAILURE() << bd.lastError().description;
  if (!cajas.calls().empty()) ADD_FAILURE() << cajas.calls()[0].title << ": " << cajas.calls()[0].prompt;
  // g and bd refer to objects reached through the globals, so the release comes after their last
  // use.
  relva::LiberarObjetosGlobales();
}

Base& LaBase() {
  static Base base;
  return base;
}

// The weights of one character: its letter (accents set apart) and its accent.
void Pesos(char32_t c, int& primario, int& secundario) {
  secundario = 0;
  switch (c) {
    case U'Á': c = U'A', secundario = 1; break;
    case U'É': c = U'E', secundario = 1; break;
    case U'Í': c = U'I', secundario = 1; break;
    case U'Ó': c = U'O', secundario = 1; break;
    case U'Ú': c = U'U', secundario = 1; break;
    default: break;
  }
  // Ñ has no case above, so it stays a letter of its own: N weighs 113, Ñ 114 and O 115, the
  // letters after N being moved up by one. Lower case has no weight and counts as a failure.
  if (c == U' ') primario = 1;
  else if (c == U',') primario = 2;
  else if (c >= U'0' && c <= U'9') primario = 10 + static_cast<int>(c - U'0');
  else if (c == U'Ñ') primario = 100 + ('N' - 'A') + 1;
  else if (c >= U'A' && c <= U'Z') primario = 100 + static_cast<int>(c - U'A') + (c > U'N' ? 1 : 0);
  else ADD_FAILURE() << "a character the test's order does not know: " << static_cast<unsigned>(c);
}

// Decodes UTF-8 sequences of one or two bytes, enough for the accented capitals and Ñ: the bytes
// C3 91 give D1, which is Ñ.
std::u32string Letras(const std::string& s) {
  std::u32string r;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) r += b, ++i;
    else r += static_cast<char32_t>(((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F)), i += 2;
  }
  return r;
}

}  // namespace

const std::string& BaseDeclarantes() { return LaBase().ruta; }
const std::vector<DeclaranteBase>& DeclarantesBase() { return LaBase().declarantes; }

int CompararNombres(const std::string& a, const std::string& b) {
  std::u32string x = Letras(a), y = Letras(b);
  std::vector<int> px, py, sx, sy;
  for (char32_t c : x) {
    int p, s;
    Pesos(c, p, s);
    px.push_back(p), sx.push_back(s);
  }
  for (char32_t c : y) {
    int p, s;
    Pesos(c, p, s);
    py.push_back(p), sy.push_back(s);
  }
  // Accents decide only when all the letters agree: ÁLVAREZ, JON comes before ALVAREZ, JONA
  // because its letters are a prefix of the other's. Comparing letter and accent together would
  // reverse them.
  if (px != py) return px < py ? -1 : 1;
  if (sx != sy) return sx < sy ? -1 : 1;
  return 0;
}

}  // namespace prueba
