// The print-only and XML-only fields the outputs compute from the data read: the copy marks,
// signature line, printed floor and postal code, stamp, references and marks of the forms; the
// label's totals and one-line address; the address, presenter, telephone and mark fields of each
// block of the Internet file.
#include <exception>
#include <stdexcept>
#include <vector>

#include "kelt_objects/gestor_objetos.h"
#include "mirkan/cls_declaracion.h"
#include "mirkan/cls_declarante.h"
#include "mirkan/cls_lst_descrip.h"
#include "mirkan/cls_presentacion.h"
#include "mirkan/cls_presentador.h"
#include "mirkan/principal.h"
#include "relva/system/errors.h"
#include "relva/system/vbstring.h"

namespace mirkan {

namespace sys = relva::sys;

namespace {

// Thrown by Exigir below; because it derives from std::runtime_error, a handler for std::exception
// such as the one in ComponerEtiquetas can show its text.
struct Fallo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns the pointer that a record lookup yields into a reference. A null pointer becomes a Fallo
// whose text is built with the object's name, so no caller dereferences a missing record.
ValoresObjeto& Exigir(ValoresObjeto* r, const char* objeto) {
  if (!r) throw Fallo(sys::ErrorDescription(sys::err::kInvalidCall, objeto));
  return *r;
}

std::string Texto(const kelt_objects::clsgestorObjetos& g, const char* objeto, const char* propiedad,
                  const ValoresObjeto& r) {
  // The variable starts out empty and the outcome of RecuperarValor is not examined, so a read
  // that leaves it untouched comes back as an empty string.
  std::string v;
  g.RecuperarValor(objeto, propiedad, v, r);
  return v;
}
std::int32_t Entero(const kelt_objects::clsgestorObjetos& g, const char* objeto, const char* propiedad,
                    const ValoresObjeto& r) {
  // The same pattern as Texto with 0 as the starting value. Callers in turn treat 0 as "no
  // number", for the street number, the postal code and the telephone.
  std::int32_t v = 0;
  g.RecuperarValor(objeto, propiedad, v, r);
  return v;
}
// A number that the definitions may keep as text (the postal code): its value, 0 when none.
std::int32_t Numero(const kelt_objects::clsgestorObjetos& g, const char* objeto, const char* propiedad,
                    const ValoresObjeto& r) {
  // The definitions decide how the field is read: anything not held as "STR" goes straight through
  // Entero, while text is converted first, and a conversion without a result counts as 0.
  if (g.strTipoMemoria(objeto, propiedad) != "STR") return Entero(g, objeto, propiedad, r);
  return sys::CLng(sys::Val(Texto(g, objeto, propiedad, r))).value_or(0);
}
// Takes its arguments in the order the object manager expects, with the record to be changed last.
void Poner(const kelt_objects::clsgestorObjetos& g, const char* objeto, const char* propiedad, const sys::Variant& v,
           ValoresObjeto& r) {
  g.AsignarValor(objeto, propiedad, v, r);
}

// "00000": at least five digits; 0 prints as nothing.
std::string CodigoPostal(std::int32_t cp) {
  if (cp == 0) return {};
  std::string t = std::to_string(cp);
  // 1001 becomes "01001", while 28001 is left alone. Testing the length first keeps the unsigned 5
  // - size from wrapping round, and testing the sign keeps zeros from being put before a minus.
  if (cp > 0 && t.size() < 5) t = std::string(5 - t.size(), '0') + t;
  return t;
}

std::string LineaFirma(const std::string& lugar, const std::string& dia, const std::string& mes,
                       const std::string& anio) {
  // Gives for instance "Bilbao, 5 enero 2004". The separators are fixed, so with four empty parts
  // the result is still a comma followed by three spaces.
  return lugar + ", " + dia + " " + mes + " " + anio;
}

}  // namespace

// ---------------------------------------------------------------- the forms' pages

void clsPresentacion::ComponerPresentador(bool administracion) {
  const char* titulo = "Componer Presentador";
  const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
  // Every field below is handed to Paso as a closure of its own, which looks up its records again
  // through Exigir. No step relies on a reference or value obtained by an earlier one.
  auto paso = [&](auto&& hacer) { Paso(titulo, hacer); };
  paso([&] {
    ValoresObjeto& o = Exigir(colOtros.Item("OTROS"), "OTROS");
    // Exactly one of the two marks gets the X. The other is written as empty rather than skipped,
    // so that a mark left by a previous call for the other copy does not stay on the page.
    Poner(g, "OTROS", "EJEMPLAR_ADM_SN", std::string(administracion ? "X" : ""), o);
    Poner(g, "OTROS", "EJEMPLAR_INT_SN", std::string(administracion ? "" : "X"), o);
  });
  paso([&] {
    ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
    std::string linea = LineaFirma(Texto(g, "PRESENTADOR", "FIRMA_LOCALIDAD_PRES", p),
                                   Texto(g, "PRESENTADOR", "FIRMA_FECHA_DIA_PRES", p),
                                   Texto(g, "PRESENTADOR", "FIRMA_FECHA_MES_PRES", p),
                                   Texto(g, "PRESENTADOR", "FIRMA_FECHA_ANYO_PRES", p));
    // FECHA_IMP, like REFERENCIA further down, lives in the DEC_180 record of colOtros, which
    // ComponerDeclaraciones fills too. The values therefore belong to whichever of the two methods
    // ran last, and the page has to be produced before the other one is called.
    Poner(g, "DEC_180", "FECHA_IMP", linea, Exigir(colOtros.Item("DEC_180"), "DEC_180"));
  });
  paso([&] {
    ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
    // Source and target are fields of the same record: the floor is copied to the field meant for
    // printing and the original stays as read.
    Poner(g, "PRESENTADOR", "PISO_IMPR_PRES", Texto(g, "PRESENTADOR", "PISO", p), p);
  });
  paso([&] { Poner(g, "PRESENTADOR", "SELLO_PRES", strSelloDigital, Exigir(RegistroPresentador(), "PRESENTADOR")); });
  paso([&] {
    ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
    Poner(g, "PRESENTADOR", "COD_POS_IMPR_PRES", CodigoPostal(Numero(g, "PRESENTADOR", "COD_POS", p)), p);
  });
  paso([&] {
    ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
    Poner(g, "DEC_180", "REFERENCIA", Texto(g, "PRESENTADOR", "REFERENCIA_IMPRESION_PRES", p),
          Exigir(colOtros.Item("DEC_180"), "DEC_180"));
  });
  paso([&] {
    ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
    std::string provincia;
    // The list is tested before it is used. If there is no list or the code is not found, the text
    // is emptied, in case the lookup wrote something, and DESCPROV is then overwritten with
    // nothing.
    if (!clsListaProvincias || !clsListaProvincias->booObtenerDescripcion(Entero(g, "PRESENTADOR", "COD_PROV", p), provincia))
      provincia.clear();
    Poner(g, "PRESENTADOR", "DESCPROV", provincia, p);
  });
}

// The index goes unchecked to RegistroDeclarante; if that yields null, Exigir raises a Fallo in
// each step that needs the declarant.
void clsPresentacion::ComponerDeclaraciones(bool administracion, std::size_t i) {
  const char* titulo = "Componer Declaraciones";
  const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
  auto paso = [&](auto&& hacer) { Paso(titulo, hacer); };
  paso([&] {
    ValoresObjeto& d = Exigir(RegistroDeclarante(i), "DECLARANTE");
    std::string linea = LineaFirma(Texto(g, "DECLARANTE", "FIRMA_LOCALIDAD_DECL", d),
                                   Texto(g, "DECLARANTE", "FIRMA_FECHA_DIA_DECL", d),
                                   Texto(g, "DECLARANTE", "FIRMA_FECHA_MES_DECL", d),
                                   Texto(g, "DECLARANTE", "FIRMA_FECHA_ANYO_DECL", d));
    Poner(g, "DEC_180", "FECHA_IMP", linea, Exigir(colOtros.Item("DEC_180"), "DEC_180"));
  });
  paso([&] {
    ValoresObjeto& d = Exigir(RegistroDeclarante(i), "DECLARANTE");
    Poner(g, "DECLARANTE", "PISO_IMPR_DECL", Texto(g, "DECLARANTE", "PISO", d), d);
  });
  paso([&] {
    ValoresObjeto& d = Exigir(RegistroDeclarante(i), "DECLARANTE");
    ValoresObjeto& dec = Exigir(colOtros.Item("DEC_180"), "DEC_180");
    // Upper-casing makes "c" and "s" count as well. The two letters are tested independently, so
    // both marks can be set at once, unlike in booCalcularDatosXML, where one letter counts only
    // if the other is blank.
    std::string c = sys::UCase(Texto(g, "DECLARANTE", "DECLARACION_DECL_C", d));
    std::string s = sys::UCase(Texto(g, "DECLARANTE", "DECLARACION_DECL_S", d));
    Poner(g, "DEC_180", "DECL_COMP_DECLN", std::string(c == "C" ? "X" : ""), dec);
    Poner(g, "DEC_180", "DECL_SUST_DECLN", std::string(s == "S" ? "X" : ""), dec);
  });
  // Even on a declarant's page the stamp goes into the presenter's record, so this step needs that
  // record to exist.
  paso([&] { Poner(g, "PRESENTADOR", "SELLO_PRES", strSelloDigital, Exigir(RegistroPresentador(), "PRESENTADOR")); });
  paso([&] {
    ValoresObjeto& d = Exigir(RegistroDeclarante(i), "DECLARANTE");
    Poner(g, "DECLARANTE", "COD_POS_IMPR_DECL", CodigoPostal(Numero(g, "DECLARANTE", "COD_POS", d)), d);
  });
  paso([&] {
    ValoresObjeto& o = Exigir(colOtros.Item("OTROS"), "OTROS");
    Poner(g, "OTROS", "EJEMPLAR_ADM_SN", std::string(administracion ? "X" : ""), o);
    Poner(g, "OTROS", "EJEMPLAR_INT_SN", std::string(administracion ? "" : "X"), o);
  });
  paso([&] {
    ValoresObjeto& dec = Exigir(colOtros.Item("DEC_180"), "DEC_180");
    // One declaration marks SOP_IND_SN and two or more mark SOP_COL_DECL_SN; with none, both stay
    // blank.
    bool varias = colDeclaraciones.size() > 1;
    Poner(g, "DEC_180", "SOP_COL_DECL_SN", std::string(varias ? "X" : ""), dec);
    Poner(g, "DEC_180", "SOP_IND_SN", std::string(colDeclaraciones.size() == 1 ? "X" : ""), dec);
  });
  paso([&] {
    ValoresObjeto& d = Exigir(RegistroDeclarante(i), "DECLARANTE");
    Poner(g, "DEC_180", "REFERENCIA", Texto(g, "DECLARANTE", "REFERENCIA_IMPRESION_DECL", d),
          Exigir(colOtros.Item("DEC_180"), "DEC_180"));
  });
}

// ---------------------------------------------------------------- labels

void clsPresentacion::ComponerEtiquetas(bool existePresentador, colObjetos& etiqueta) {
  const char* titulo = "Componer Etiquetas";
  // Here a single try covers everything, unlike the step-by-step methods above: the first failure
  // abandons the remaining fields, and those already written to the label keep their values.
  try {
    const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
    ValoresObjeto& e = Exigir(etiqueta.Item("ETIQUETA"), "ETIQUETA");
    const char* objeto = existePresentador ? "PRESENTADOR" : "DECLARANTE";
    ValoresObjeto& r = Exigir(existePresentador ? RegistroPresentador() : RegistroDeclarante(1), objeto);
    // The additions are done in 64 bits so that two large 32-bit counts cannot overflow. A
    // presenter with 120 in TOT_PERC_PRES and 3 in TOT_DECL_PRES gives 124; a declarant with 120
    // gives 121.
    std::int64_t total = existePresentador
                             ? std::int64_t{Entero(g, objeto, "TOT_PERC_PRES", r)} + Entero(g, objeto, "TOT_DECL_PRES", r) + 1
                             : std::int64_t{Entero(g, objeto, "TOTAL_PERC_DECL", r)} + 1;
    Poner(g, "ETIQUETA", "TOTALREG_ETIQ", static_cast<std::int32_t>(total), e);

    std::string siglas = Texto(g, objeto, "SIGLAS", r);
    std::string via = Texto(g, objeto, "VIA", r);
    std::int32_t numero = Entero(g, objeto, "NUMERO", r);
    std::string cola;
    // Each piece brings its own leading space, so the tail can be joined directly to the street
    // name and an absent piece leaves no double space.
    if (numero != 0) cola += " " + std::to_string(numero);
    std::vector<const char*> partes = {"ESCALERA"};
    // The letter is added for a declarant alone, between staircase and floor.
    if (!existePresentador) partes.push_back("LETRA");
    partes.push_back("PISO");
    partes.push_back("MANO");
    for (const char* p : partes) {
      std::string t = sys::Trim(Texto(g, objeto, p, r));
      if (!t.empty()) cola += " " + t;
    }
    std::string prefijo = siglas + " ";
    // Room left for the street name out of 25, not counting the spaces that join the three parts.
    // With "CL" and " 12 3 A" it is 25 - 2 - 6 = 17, so a name of 20 characters is cut to 17. The
    // lengths are made signed first, since an unsigned subtraction could never come out negative
    // for the test below.
    std::int64_t hueco = 25 - static_cast<std::int64_t>(sys::Len(sys::Trim(prefijo))) -
                         static_cast<std::int64_t>(sys::Len(sys::Trim(cola)));
    // When prefix and tail alone exceed the limit, the message is shown and the address is still
    // written, with the street name uncut.
    if (hueco < 0) {
      MostrarFallo(sys::ErrorDescription(sys::err::kInvalidCall), titulo);
    } else if (static_cast<std::int64_t>(sys::Len(sys::Trim(via))) > hueco) {
      via = sys::Left(via, static_cast<std::size_t>(hueco));
    }
    Poner(g, "ETIQUETA", "DOMICILIOPRESEN_ETIQ", prefijo + via + cola, e);
    Poner(g, "ETIQUETA", "SELLO", strSelloDigital, e);
  } catch (const std::exception& e) {
    MostrarFallo(e.what(), titulo);
  }
}

// ---------------------------------------------------------------- the Internet file's fields

void clsPresentacion::AnadirPalabra(std::string& texto, const std::string& palabra) {
  // A blank word adds nothing, and any other leaves a space behind it for the next one. Callers
  // therefore trim the finished text.
  std::string t = sys::Trim(palabra);
  if (!t.empty()) texto += t + " ";
}

std::string clsPresentacion::strDomicilioPresentador() {
  const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
  std::string d;
  auto paso = [&](auto&& hacer) { Paso("Domicilio presentador", hacer); };
  // Looked up once and checked here, because all the steps below dereference this pointer. Without
  // a presenter the user gets a message and the address is empty.
  ValoresObjeto* p = RegistroPresentador();
  if (!p) {
    MostrarFallo(sys::ErrorDescription(sys::err::kInvalidCall, "PRESENTADOR"), "Domicilio presentador");
    return {};
  }
  paso([&] { AnadirPalabra(d, Texto(g, "PRESENTADOR", "SIGLAS", *p)); });
  paso([&] { AnadirPalabra(d, Texto(g, "PRESENTADOR", "VIA", *p)); });
  paso([&] {
    // The number does not go through AnadirPalabra, so it adds its own trailing space, and 0 is
    // left out.
    std::int32_t n = Entero(g, "PRESENTADOR", "NUMERO", *p);
    if (n != 0) d += std::to_string(n) + " ";
  });
  for (const char* parte : {"LETRA", "ESCALERA", "PISO", "MANO", "MUNICIPIO_PRES"})
    paso([&] { AnadirPalabra(d, Texto(g, "PRESENTADOR", parte, *p)); });
  paso([&] { AnadirPalabra(d, CodigoPostal(Numero(g, "PRESENTADOR", "COD_POS", *p))); });
  paso([&] {
    std::string provincia;
    // Uses clsProvincias, not the clsListaProvincias of the printed forms. An unknown province
    // just adds no word.
    if (clsProvincias && clsProvincias->booObtenerDescripcion(Entero(g, "PRESENTADOR", "COD_PROV", *p), provincia))
      AnadirPalabra(d, provincia);
  });
  return sys::Trim(d);
}

bool clsPresentacion::booEsPersonaContacto(const ValoresObjeto& r, const std::string& objeto, std::string& telefono) {
  const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
  // Any name other than "PRESENTADOR" is handled as a declarant, which selects the field names
  // below.
  bool presentador = objeto == "PRESENTADOR";
  const char* o = presentador ? "PRESENTADOR" : "DECLARANTE";
  std::string nombre = Texto(g, o, presentador ? "NOMBRE_PRES" : "NOMBRE_DECL_1", r);
  std::string contacto = Texto(g, o, presentador ? "NOM_PERSONA_PRES" : "NOMB_PERS_DECL", r);
  // Case and outer spaces are ignored, and two blank names compare as equal. On false the telefono
  // argument is not touched, so the caller must clear it itself.
  if (sys::Trim(sys::UCase(nombre)) != sys::Trim(sys::UCase(contacto))) return false;
  std::int32_t t = Entero(g, o, "TELEFONO", r);
  telefono = t != 0 ? std::to_string(t) : std::string();
  return true;
}

bool clsPresentacion::booCalcularTelefono(colObjetos& set, bool presentador) {
  bool ok = true;
  const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
  ValoresObjeto* internet = colInternet.Item("INTERNET");
  // Catches its own exceptions so that a failed read of one telephone blanks that one and still
  // lets the other be written. A missing record or a different contact person also gives a blank,
  // but without counting as a failure.
  auto telefonoDe = [&](const ValoresObjeto* r, const char* objeto) {
    std::string t;
    try {
      if (!r || !booEsPersonaContacto(*r, objeto, t)) t.clear();
    } catch (...) {
      t.clear();
      ok = false;
    }
    return t;
  };
  try {
    const char* objeto = presentador ? "PRESENTADOR" : "DECLARANTE";
    std::string propio = telefonoDe(set.Item(objeto), objeto);
    // The presenter's telephone is looked up just for a declarant's block; in the presenter's own
    // block XML_TELPRES is written blank.
    std::string delPresentador = presentador ? std::string() : telefonoDe(RegistroPresentador(), "PRESENTADOR");
    if (!internet) return false;
    g.AsignarValor("INTERNET", "XML_TELEFONO", propio, *internet);
    g.AsignarValor("INTERNET", "XML_TELPRES", delPresentador, *internet);
  } catch (...) {
    ok = false;
  }
  return ok;
}

bool clsPresentacion::booCalcularDatosXML(bool presentador, colObjetos& set) {
  bool ok = true;
  const kelt_objects::clsgestorObjetos& g = *clsGestorObjetos;
  // Paso also receives the address of ok here, the flag this method returns at the end.
  auto paso = [&](auto&& hacer) { Paso("Cálculos XML", hacer, &ok); };
  const char* objeto = presentador ? "PRESENTADOR" : "DECLARANTE";
  // The explicit reference return type matters in these three lambdas: a deduced one would drop
  // the reference, and the steps would write to a copy of the record.
  auto persona = [&]() -> ValoresObjeto& { return Exigir(set.Item(objeto), objeto); };
  auto internet = [&]() -> ValoresObjeto& { return Exigir(colInternet.Item("INTERNET"), "INTERNET"); };
  // This DEC_180 comes from colInternet, not from the colOtros collection that the forms use, so
  // the marks set here are kept apart from the printed ones.
  auto dec180 = [&]() -> ValoresObjeto& { return Exigir(colInternet.Item("DEC_180"), "DEC_180"); };

  paso([&] {
    ValoresObjeto& p = persona();
    // The outer trim removes the joining space when either the street type or the name is blank.
    std::string calle = sys::Trim(sys::Trim(Texto(g, objeto, "SIGLAS", p)) + " " + sys::Trim(Texto(g, objeto, "VIA", p)));
    Poner(g, "INTERNET", "XML_DOMI_DECL", calle, internet());
  });
  paso([&] {
    ValoresObjeto& p = persona();
    std::int32_t numero = Entero(g, objeto, "NUMERO", p);
    std::string letra = Texto(g, objeto, "LETRA", p);
    std::string portal;
    // 12 with "B" gives "12 B", 12 alone gives "12", and 0 with "B" gives "B". With neither, the
    // portal stays empty.
    if (numero != 0 || !sys::Trim(letra).empty())
      portal = sys::Trim((numero != 0 ? std::to_string(numero) : std::string()) + " " + letra);
    Poner(g, "INTERNET", "XML_PORTAL", portal, internet());
  });
  paso([&] {
    ValoresObjeto& p = persona();
    std::string elementos;
    AnadirPalabra(elementos, Texto(g, objeto, "ESCALERA", p));
    AnadirPalabra(elementos, Texto(g, objeto, "PISO", p));
    AnadirPalabra(elementos, Texto(g, objeto, "MANO", p));
    Poner(g, "INTERNET", "XML_ELEMS_DOMI_DECL", sys::Trim(elementos), internet());
  });
  paso([&] {
    ValoresObjeto& p = persona();
    Poner(g, "INTERNET", "XML_CODPOSTAL_TXT", CodigoPostal(Numero(g, objeto, "COD_POS", p)), internet());
  });
  paso([&] {
    ValoresObjeto& p = persona();
    std::string provincia;
    // Written to the person's own record rather than to INTERNET. If the province is not found,
    // DESCPROV keeps its previous value, whereas ComponerPresentador empties it.
    if (clsProvincias && clsProvincias->booObtenerDescripcion(Entero(g, objeto, "COD_PROV", p), provincia))
      Poner(g, objeto, "DESCPROV", provincia, p);
  });
  if (presentador) {
    paso([&] {
      ValoresObjeto& i = internet();
      // The presenter's own block carries no separate presenter data. The fields are written as
      // empty so that values from a declarant's block do not remain in the shared INTERNET record.
      Poner(g, "INTERNET", "XML_NIFPRES", std::string(), i);
      Poner(g, "INTERNET", "XML_NOMBREPRES", std::string(), i);
      Poner(g, "INTERNET", "XML_DOMI_PRES", std::string(), i);
    });
    paso([&] {
      ValoresObjeto& d = dec180();
      Poner(g, "DEC_180", "SOP_IND_SN", std::string(), d);
      Poner(g, "DEC_180", "SOP_COL_PRES_SN", std::string("X"), d);
      Poner(g, "DEC_180", "SOP_COL_DECL_SN", std::string(), d);
    });
    paso([&] { booCalcularTelefono(set, true); });
    paso([&] { Poner(g, "INTERNET", "XML_TOTAL_DEC", static_cast<std::int32_t>(colDeclaraciones.size()), internet()); });
    paso([&] {
      ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
      Poner(g, "INTERNET", "XML_TOTAL_PERC", Entero(g, "PRESENTADOR", "TOT_PERC_PRES", p), internet());
    });
  } else {
    paso([&] {
      ValoresObjeto& p = Exigir(RegistroPresentador(), "PRESENTADOR");
      ValoresObjeto& i = internet();
      Poner(g, "INTERNET", "XML_NIFPRES", Texto(g, "PRESENTADOR", "NIF_PRES", p), i);
      Poner(g, "INTERNET", "XML_NOMBREPRES", Texto(g, "PRESENTADOR", "NOMBRE_PRES", p), i);
    });
    paso([&] { Poner(g, "INTERNET", "XML_DOMI_PRES", strDomicilioPresentador(), internet()); });
    paso([&] { booCalcularTelefono(set, false); });
    paso([&] {
      ValoresObjeto& d = dec180();
      Poner(g, "DEC_180", "SOP_COL_PRES_SN", std::string(), d);
      // The same rule as on the forms: one declaration is individual, several are collective, and
      // none leaves both blank.
      Poner(g, "DEC_180", "SOP_IND_SN", std::string(colDeclaraciones.size() == 1 ? "X" : ""), d);
      Poner(g, "DEC_180", "SOP_COL_DECL_SN", std::string(colDeclaraciones.size() > 1 ? "X" : ""), d);
    });
    paso([&] {
      ValoresObjeto& p = persona();
      std::string c = Texto(g, "DECLARANTE", "DECLARACION_DECL_C", p);
      std::string s = Texto(g, "DECLARANTE", "DECLARACION_DECL_S", p);
      // The unset value is one space, not an empty string. "C" with a blank second letter marks
      // the first field, and a blank first letter with "S" marks the second; if both letters are
      // present, neither gets an X.
      std::string complementaria = " ", sustitutiva = " ";
      if (sys::UCase(c) == "C" && sys::Trim(s).empty()) complementaria = "X";
      else if (sys::Trim(c).empty() && sys::UCase(s) == "S") sustitutiva = "X";
      Poner(g, "INTERNET", "XML_COMPLEMENTARIA", complementaria, internet());
      Poner(g, "INTERNET", "XML_SUSTITUTIVA", sustitutiva, internet());
    });
    paso([&] {
      ValoresObjeto& i = internet();
      // The totals belong to the presenter's block, so a declarant's block resets them to 0 in the
      // shared record.
      Poner(g, "INTERNET", "XML_TOTAL_DEC", std::int32_t{0}, i);
      Poner(g, "INTERNET", "XML_TOTAL_PERC", std::int32_t{0}, i);
    });
  }
  return ok;
}

}  // namespace mirkan
