// The shipped record formats in the record-format engine: they load without a box, every field
// names properties of the dictionary, and a record built from a filled object set splits back
// into the same values.
#include <cstdlib>

#include "dictionary_common.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/forms/msgbox.h"

using namespace dic;
using kelt_records::clsDato;
using kelt_records::clsProcesadorFicheros;
using kelt_records::colDatos;
using relva::forms::ScriptedResponder;

namespace {

// Flattens the captured boxes to one "[title] prompt" line each, so a failed assertion can print
// what the engine reported. No boxes gives an empty string.
std::string Cajas(const ScriptedResponder& r) {
  std::string s;
  for (const auto& c : r.calls()) s += "[" + c.title + "] " + c.prompt + "\n";
  return s;
}

TEST(Formatos, LoadInTheRecordEngineWithTheirRecordLengths) {
  struct { const char* fichero; std::vector<std::pair<const char*, int>> longitudes; } ficheros[] = {
      {"F_ENT.TXT", {{"0", 250}, {"6", 100}, {"1", 250}, {"8", 450}, {"2", 250}}},
      {"F_LOG.TXT", {{"ERROR", 110}}},
      {"F_PDF.TXT", {{"1", 426}, {"2", 113}}},
  };
  for (const auto& f : ficheros) {
    // A new responder and engine for each file keep the boxes and formats of one from being
    // counted against the next.
    ScriptedResponder cajas;
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(Prn(f.fichero))) << f.fichero << Cajas(cajas);
    EXPECT_TRUE(cajas.calls().empty()) << f.fichero << "\n" << Cajas(cajas);
    // Fatal, because the loop below asks the engine for as many formats as the table lists.
    ASSERT_EQ(p.lngNumFormatos(), static_cast<std::int32_t>(f.longitudes.size())) << f.fichero;
    // The engine numbers formats from 1, so the table must follow the order of the file: in
    // F_ENT.TXT format 2 is "6", not "1".
    for (size_t i = 0; i < f.longitudes.size(); ++i) {
      EXPECT_EQ(p.strNombreFormato(static_cast<std::int16_t>(i + 1)), f.longitudes[i].first);
      EXPECT_EQ(p.lngLongitudFormato(f.longitudes[i].first), f.longitudes[i].second)
          << f.fichero << " " << f.longitudes[i].first;
    }
  }
}

// Objects whose file texts the main program puts into each record's file image.
const std::map<std::string, std::set<std::string>> kImagenPrograma = {
    {"0", {"PRESENTADOR", "OTROS"}}, {"6", {"PRESENTADOR", "OTROS"}},
    {"1", {"DECLARANTE", "DEC_180", "OTROS"}}, {"8", {"DECLARANTE", "DEC_180", "OTROS"}},
    {"2", {"DECLARANTE", "PERCEPTOR", "OTROS"}}};
// Objects and form items of the print module's barcode payload images.
const std::map<std::string, std::pair<std::set<std::string>, std::set<std::string>>> kImagenPdf = {
    {"1", {{"DECLARANTE", "DEC_180", "OTROS", "PRESENTADOR"}, {"DECLARANTE", "OTROS"}}},
    {"2", {{"PERCEPTOR", "OTROS"}, {"PERCEPTOR", "OTROS"}}}};

TEST(Formatos, FieldsNamePropertiesOfTheDictionary) {
  auto bd = Diccionario();
  std::map<std::string, std::set<std::string>> nombres;
  std::map<std::string, std::set<std::string>> contadores;
  for (const Campo& c : CamposDe("F_ENT.TXT")) {
    // Recorded before the object check, so that fields tied to no object also count in the name
    // checks after the loop.
    nombres[c.formato].insert(c.nombre);
    if (!c.objeto.empty()) {
      const Propiedad* p = Buscar(bd, c.objeto, c.propiedad);
      ASSERT_NE(p, nullptr) << "F_ENT " << c.formato << "." << c.nombre << ": " << c.objeto << "." << c.propiedad;
      // Text fields must come from STR properties and every other field type from a property that
      // is not STR.
      if (c.tipo == "TXT") {
        EXPECT_EQ(p->tipo(), "STR") << c.formato << "." << c.nombre;
      } else {
        EXPECT_NE(p->tipo(), "STR") << c.formato << "." << c.nombre;
      }
    }
    // "-" marks a field without a counter. It has to be skipped here, since std::stoi would throw
    // on it.
    if (c.contador == "-") continue;
    // The set is kept per format: a counter may recur in another record type, but not twice within
    // one.
    EXPECT_TRUE(contadores[c.formato].insert(c.contador).second) << c.formato << "." << c.nombre << " counter twice";
    // The counter belongs to a property of the record's image, or to a value repeated there.
    int n = std::stoi(c.contador);
    // Two ways to be found: a property of the record's objects has this counter itself, or it has
    // another nonzero counter and lists this one in its tag as "C<n>". Whole items are compared,
    // so "C12" does not satisfy counter 1.
    bool hallado = false;
    for (const auto& p : bd) {
      // at() throws for a format absent from the map, so a record type added to F_ENT.TXT with
      // counters needs its entry in kImagenPrograma.
      if (!kImagenPrograma.at(c.formato).count(p.objeto())) continue;
      if (p.contador() == n) hallado = true;
      for (const auto& item : Partir(p.tag() + "|"))
        if (item == "C" + c.contador && p.contador() != 0) hallado = true;
    }
    EXPECT_TRUE(hallado) << "F_ENT " << c.formato << "." << c.nombre << " counter " << n;
  }
  for (const char* n : {"TIPO_REG", "SOPORTE_PRES", "ORIG_FICH_PRES", "SELLO_PRES"}) EXPECT_TRUE(nombres["0"].count(n)) << n;
  for (const char* n : {"TIPO_REG", "SOPORTE_DECL", "ORIG_FICH_DECL", "SELLO_DECL"}) EXPECT_TRUE(nombres["1"].count(n)) << n;
  for (const char* n : {"TIPO_REG", "EJERDEV"}) EXPECT_TRUE(nombres["2"].count(n)) << n;
  for (const char* t : {"6", "8"}) EXPECT_TRUE(nombres[t].count("TIPO_REG")) << t;

  for (const Campo& c : CamposDe("F_PDF.TXT")) {
    if (c.contador == "-") continue;
    int n = std::stoi(c.contador);
    // The first set holds objects matched by counter, the second those matched by partida. The
    // same number can therefore be looked up in either role.
    const auto& [objetos, partidas] = kImagenPdf.at(c.formato);
    const Propiedad* fuente = nullptr;
    // There is no break, so the last match in dictionary order is the one compared with the
    // field's object and property.
    for (const auto& p : bd)
      if ((objetos.count(p.objeto()) && p.contador() == n) || (partidas.count(p.objeto()) && p.partida() == n)) fuente = &p;
    ASSERT_NE(fuente, nullptr) << "F_PDF " << c.formato << "." << c.nombre << " counter " << n;
    EXPECT_EQ(fuente->objeto() + "." + fuente->campo(), c.objeto + "." + c.propiedad) << "F_PDF " << c.formato << "." << c.nombre;
  }
  std::set<std::string> log;
  for (const Campo& c : CamposDe("F_LOG.TXT")) log.insert(c.nombre);
  EXPECT_TRUE(log.count("TIPO_ERROR") && log.count("DESCRIPCION_ERROR"));
}

// The memory value a test gives a property, as the text its object record would hand over.
std::string Valor(const Propiedad& p) {
  // The number is chosen to fit the digits the property allows: 2005 for four or more, 2 for one,
  // 48 otherwise.
  if (p.tipo() == "LNG") return std::to_string(p.num() >= 4 ? 2005 : p.num() == 1 ? 2 : 48);
  if (p.tipo() == "CUR") return p.tipoDato() == "PORCENTAJE" ? "15.00" : "1234.56";
  // The accented letters take two bytes each in UTF-8, which makes any mix-up of byte and
  // character lengths show in the round trip.
  std::string t = p.campo() + "ÑÁ" + p.campo();
  // Whole characters only, at most the property's length.
  std::string r;
  size_t chars = 0;
  // i walks bytes while chars counts characters. With num 6, a campo of "NIF" gives "NIFÑÁN": six
  // characters in eight bytes. The two-byte step suits letters such as Ñ and Á, not longer
  // sequences.
  for (size_t i = 0; i < t.size() && chars < static_cast<size_t>(p.num()); ++chars) {
    size_t n = (static_cast<unsigned char>(t[i]) & 0x80) ? 2 : 1;
    r += t.substr(i, n);
    i += n;
  }
  return r;
}

// The file text the main program puts into the image: amounts tagged "IMP" lose their point.
std::string TextoFichero(const Propiedad& p) {
  std::string v = Valor(p);
  // 1234.56 becomes "123456", the amount in cents. Without "IMP" in the tag the point stays.
  if (p.tag().find("IMP") != std::string::npos) v.erase(std::remove(v.begin(), v.end(), '.'), v.end());
  return v;
}

// Text is compared without its padding, the rest as integers, so "0000123456" equals "123456".
// strtoll stops at the point, so "15.00" equals "15", and a blank field equals zero.
bool MismoValor(const std::string& tipo, const std::string& campo, const std::string& esperado) {
  if (tipo == "TXT") return Trim(campo) == Trim(esperado);
  return std::strtoll(campo.c_str(), nullptr, 10) == std::strtoll(esperado.c_str(), nullptr, 10);
}

TEST(Formatos, RecordsBuiltFromAFilledObjectSetSplitBackToTheSameValues) {
  auto bd = Diccionario();
  auto campos = CamposDe("F_ENT.TXT");
  ScriptedResponder cajas;
  clsProcesadorFicheros p;
  ASSERT_TRUE(p.booFormatos_Cargar(Prn("F_ENT.TXT")));

  for (const auto& [tipo, objetos] : kImagenPrograma) {
    // The file image of the objects, with the values repeated under their "C<n>" tags.
    colDatos imagen;
    std::map<std::string, std::string> porContador;
    for (const auto& prop : bd) {
      // Counter 0 means the property has no place in the image, and its "C<n>" tags are passed
      // over with it.
      if (!objetos.count(prop.objeto()) || prop.contador() == 0) continue;
      std::string v = TextoFichero(prop);
      // Only the type property of the record being built gets the real type: for record 6,
      // TIPO_REG_6 holds "6", which the checks on the finished record expect to read back.
      if (prop.campo() == "TIPO_REG_" + tipo) v = tipo;
      if (prop.campo() == "MODELO") v = "180";
      imagen.Add(clsDato(v), "K_" + std::to_string(prop.contador()));
      // Mirrors the image under the bare counter, without "K_", as the source of expected values
      // for both splits below.
      porContador[std::to_string(prop.contador())] = v;
      for (const auto& item : Partir(prop.tag() + "|"))
        if (item.size() > 1 && item[0] == 'C') {
          imagen.Add(clsDato(v), "K_" + item.substr(1));
          porContador[item.substr(1)] = v;
        }
    }
    std::string registro = p.strMAC_FTO(tipo, imagen);
    // Measured in characters, since the accented letters make the byte length larger than the
    // record length.
    ASSERT_EQ(static_cast<std::int32_t>(Caracteres(registro)), p.lngLongitudFormato(tipo)) << tipo << "\n" << Cajas(cajas);
    EXPECT_EQ(p.strFormato(registro), tipo);
    EXPECT_EQ(p.strFTO_ExtraerCampo(registro, "TIPO_REG"), tipo);

    // Split as the print module does, by object and property.
    colDatos mao;
    std::string formato = tipo;
    ASSERT_TRUE(p.booFTO_MAO(registro, mao, formato)) << Cajas(cajas);
    for (const Campo& c : campos) {
      if (c.formato != tipo) continue;
      // Fields without a counter must show their fixed text. For a counter the image never
      // supplied, operator[] adds an empty entry, so a blank or zero field is expected, and the
      // loop by counter below sees that entry too.
      std::string esperado = c.contador == "-" ? c.fijo : porContador[c.contador];
      std::string leido = p.strFTO_ExtraerCampo(registro, c.nombre, {}, 0, tipo);
      EXPECT_TRUE(MismoValor(c.tipo, leido, esperado)) << tipo << "." << c.nombre << ": '" << leido << "' for '" << esperado << "'";
      if (c.objeto.empty()) continue;
      // The split has two levels: a collection per object, and in it the text of each property.
      const colDatos* obj = kelt_records::ColeccionDe(mao, c.objeto);
      ASSERT_NE(obj, nullptr) << tipo << " " << c.objeto;
      const std::string* t = kelt_records::TextoDe(*obj, c.propiedad);
      ASSERT_NE(t, nullptr) << tipo << " " << c.objeto << "." << c.propiedad;
      EXPECT_TRUE(MismoValor(c.tipo, *t, esperado)) << tipo << "." << c.nombre << " -> " << c.objeto << "." << c.propiedad;
    }
    // And back by counter, as the import reads it.
    colDatos mac;
    // Set again so that the second split starts from the known type, whatever the first call left
    // in the variable.
    formato = tipo;
    ASSERT_TRUE(p.booFTO_MAC(registro, mac, formato)) << Cajas(cajas);
    // The image holds every counter of its objects, more than one record type need use, so
    // counters missing from the split are skipped.
    for (const auto& [n, v] : porContador)
      if (const std::string* t = kelt_records::TextoDe(mac, "K_" + n)) {
        const Campo* c = nullptr;
        // The field is looked up only for its type, which decides between text and numeric
        // comparison.
        for (const Campo& x : campos) if (x.formato == tipo && x.contador == n) c = &x;
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(MismoValor(c->tipo, *t, v)) << tipo << " K_" << n;
      }
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST(Formatos, ErrorAndPayloadRecordsRoundTrip) {
  ScriptedResponder cajas;
  clsProcesadorFicheros log;
  ASSERT_TRUE(log.booFormatos_Cargar(Prn("F_LOG.TXT")));
  colDatos valores;
  // These values carry no keys and are taken by position, so the empty strings must stay to hold
  // their places. The seventh is read back as TIPO_ERROR and the ninth as DESCRIPCION_ERROR.
  for (const char* v : {"3", "", "12345678Z", "", "099", "", "GRV", "", "Error en la declaración: Ref.: 12345678Z"})
    valores.Add(clsDato(v));
  std::string linea = log.strCOL_FTO("ERROR", valores);
  ASSERT_EQ(Caracteres(linea), 110u) << Cajas(cajas);
  EXPECT_EQ(log.strFormato(linea), "ERROR");
  EXPECT_EQ(Trim(log.strFTO_ExtraerCampo(linea, "TIPO_ERROR")), "GRV");
  EXPECT_EQ(Trim(log.strFTO_ExtraerCampo(linea, "DESCRIPCION_ERROR")), "Error en la declaración: Ref.: 12345678Z");
  EXPECT_EQ(log.lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR"), 80);

  clsProcesadorFicheros pdf;
  ASSERT_TRUE(pdf.booFormatos_Cargar(Prn("F_PDF.TXT")));
  for (const char* tipo : {"1", "2"}) {
    colDatos imagen;
    std::map<std::string, std::string> esperados;
    for (const Campo& c : CamposDe("F_PDF.TXT")) {
      if (c.formato != tipo || c.contador == "-") continue;
      // Text fields carry their own name cut to the width, so a swapped field shows up. Signed
      // numbers get a negative value, and others "2005" cut to fit: width 2 gives "20", width 10
      // still "2005".
      std::string v = c.tipo == "TXT" ? c.nombre.substr(0, c.ancho) : c.tipo == "NUM+-" ? "-123456" : std::string("2005").substr(0, std::min(c.ancho, 4));
      // Stored by counter for building the record, and by field name just below for reading it
      // back.
      imagen.Add(clsDato(v), "K_" + c.contador);
      esperados[c.nombre] = v;
    }
    std::string registro = pdf.strMAC_FTO(tipo, imagen);
    ASSERT_EQ(static_cast<std::int32_t>(Caracteres(registro)), pdf.lngLongitudFormato(tipo)) << Cajas(cajas);
    EXPECT_EQ(pdf.strFormato(registro), tipo);
    for (const auto& [nombre, v] : esperados) {
      std::string t = pdf.strFTO_ExtraerCampo(registro, nombre, {}, 0, tipo);
      // The field type is not kept in esperados, so it is told from the first character: a letter
      // means text, a digit or minus sign a number. This relies on field names not starting with a
      // digit or a minus sign.
      bool texto = !v.empty() && (v[0] < '0' || v[0] > '9') && v[0] != '-';
      EXPECT_TRUE(MismoValor(texto ? "TXT" : "NUM", t, v)) << tipo << "." << nombre << ": " << t;
    }
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

}  // namespace
