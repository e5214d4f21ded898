// The shipped data of the library against what its code and its engines name: the documents'
// objects, connections, screens and messages, the print layout's pages and fields, and every page
// printed with values of full width.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "dovanic/familia.h"
#include "dovanic/principal.h"
#include "dovanic_storage/interfaz_almac_dao.h"
#include "entorno.h"
#include "kelt_messages/gestor_mensajes.h"
#include "kelt_objects/gestor_objetos.h"
#include "kelt_screens/cls_gestor_pantallas.h"
#include "kelt_sql/gestor_conex_sql.h"
#include "kestro_layout/cls_procesador_impresion.h"
#include "pdf.h"
#include "relva/print/printer.h"
#include "relva/system/vbstring.h"

using namespace dovanic;
using relva::forms::ScriptedResponder;

namespace {

// Shared by the tests below: they read the library's global managers (objects, connections,
// screens, messages, layout) and compare what one names with what another defines, so a name
// changed on one side only makes a test fail. The message boxes land in `cajas`; where a test
// expects its calls to be empty, nothing was reported while it ran.
class Datos : public testing::Test {
 protected:
  prueba::Entorno e;
  ScriptedResponder cajas;
  const TipoDocumento tipos[3] = {TipoDocumento::Requerimiento, TipoDocumento::Rectificacion, TipoDocumento::Recurso};
};

TEST_F(Datos, EveryNameOfTheDocumentsIsDefined) {
  kelt_objects::clsgestorObjetos& o = Objetos();
  for (TipoDocumento t : tipos) {
    const Familia& f = FamiliaDe(t);
    SCOPED_TRACE(f.strObjeto);
    // Both objects must exist before the lookups by name below mean anything, so a missing one
    // ends the test here.
    ASSERT_NE(o.Definicion(f.strObjeto), nullptr);
    ASSERT_NE(o.Definicion(f.strObjetoLista), nullptr);
    ListaTextos props;
    o.ObtenerListaPropiedades(f.strObjeto, props);
    // Copied into a set so that each name below is one lookup; the match is exact, upper and lower
    // case included.
    std::set<std::string> nombres;
    for (const std::string& x : props) nombres.insert(x);
    for (const char* clave : kClavesPersona) {
      EXPECT_TRUE(nombres.count(f.PropiedadTitular(clave))) << f.PropiedadTitular(clave);
      EXPECT_TRUE(nombres.count(f.PropiedadRepresentante(clave))) << f.PropiedadRepresentante(clave);
    }
    for (const std::string& p : {std::string(f.strAlegaciones), std::string(f.strDocumentacion),
                                 f.Propiedad("SECUENCIA"), f.Propiedad("PERIODO"), f.Propiedad("PER_DES"),
                                 f.Propiedad("ORGANO"), f.Propiedad("CONC_IMP"), f.Propiedad("EJERCICIO"),
                                 f.Propiedad("FIRMA_FEC")})
      EXPECT_TRUE(nombres.count(p)) << p;
    // The representative rules read CPO as a whole number and the rest as texts.
    EXPECT_EQ(o.strTipoMemoria(f.strObjeto, f.PropiedadRepresentante("CPO")), "LNG");
    EXPECT_EQ(o.strTipoDato(f.strObjeto, f.PropiedadRepresentante("NOM")), "TEXTO");
    // The list object: SECUENCIA seventh, NIF and NOMBRE present.
    ListaTextos columnas;
    o.ObtenerListaPropiedades(f.strObjetoLista, columnas);
    // Guards the lookups by position below. Positions count from 1, so Item(7) is the seventh of
    // the eight columns.
    ASSERT_EQ(columnas.Count(), 8u);
    EXPECT_EQ(*columnas.Item(7), "SECUENCIA");
    EXPECT_EQ(*columnas.Item(1), "NIF");
    EXPECT_EQ(*columnas.Item(2), "NOMBRE");
    // The screens the shared windows open.
    EXPECT_NE(Pantallas().Interfaces.Item(f.strPantallaPersonas), nullptr);
    EXPECT_NE(Pantallas().Definiciones.Item(f.strPantallaPersonas), nullptr);
    EXPECT_NE(Pantallas().Interfaces.Item(f.strObjetoLista), nullptr);
    // The connections: one table each, whose columns the database has.
    for (const char* c : f.strConexiones) {
      // A slot of the family's connection list may be null; it is skipped, as the lookups and the
      // failure text below need a name.
      if (!c) continue;
      // The three column names are joined, so the result is empty only if the connection maps none
      // of them: one of SECUENCIA, the holder's NIF or the representative's NIF is enough.
      EXPECT_NE(Conexiones().strNombreCampoBas(c, f.strObjeto, f.Propiedad("SECUENCIA")) +
                    Conexiones().strNombreCampoBas(c, f.strObjeto, f.PropiedadTitular("NIF")) +
                    Conexiones().strNombreCampoBas(c, f.strObjeto, f.PropiedadRepresentante("NIF")),
                "")
          << c << " is keyed by the document or the person";
    }
    EXPECT_NE(Conexiones().strNombreCampoBas(f.strConexionLista, f.strObjetoLista, "NIF"), "");
  }
  kelt_objects::ListaDiseno diseno;
  Conexiones().DiseñoBaseDatos(diseno);
  // Keeps the next check from passing on a design list that came out empty or nearly so.
  EXPECT_GT(diseno.Count(), 20u);
  EXPECT_TRUE(BD().booValidarDiseñoBaseDatos(diseno)) << "every mapped table and column exists";
  EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
}

TEST_F(Datos, EveryBoundControlShowsAPropertyOfItsObject) {
  kelt_objects::clsgestorObjetos& o = Objetos();
  int n = 0;
  for (const kelt_screens::clsInterfazPantalla& i : Pantallas().Interfaces)
    for (const kelt_objects::Fila& fila : i.Controles) {
      // Each control row carries the object and the property it is bound to; the property is then
      // sought among those the object declares.
      const std::string objeto = *fila.Item(kelt_screens::kPAN_OBJETO);
      const std::string propiedad = *fila.Item(kelt_screens::kPAN_PROPIEDAD);
      ListaTextos props;
      o.ObtenerListaPropiedades(objeto, props);
      bool hay = false;
      for (const std::string& p : props) hay |= relva::sys::SameText(p, propiedad);
      EXPECT_TRUE(hay) << i.strPantalla << ": " << objeto << "." << propiedad;
      ++n;
    }
  // Without a minimum the test would also pass if no screen or no control had been loaded.
  EXPECT_GT(n, 100);
}

TEST_F(Datos, AccessKeysAreUniqueInEachWindowAndLanguage) {
  for (const kelt_screens::clsDefinicionPantalla& d : Pantallas().Definiciones)
    for (int col : {kelt_screens::kDEF_DES_CAS, kelt_screens::kDEF_DES_EUS}) {
      // A new map for each window and each language, so the same letter may be used again in
      // another window or in the other language.
      std::map<std::string, std::string> vistas;
      for (const kelt_objects::Fila& fila : d.Controles) {
        const std::string texto = *fila.Item(col);
        const std::size_t a = texto.find('&');
        // A caption with no '&', or with one as its last character, names no key.
        if (a == std::string::npos || a + 1 >= texto.size()) continue;
        // The key is the character after the first '&', in upper case: "&Aceptar" and "&anular"
        // both give "A" and clash.
        const std::string tecla = relva::sys::UCase(relva::sys::Left(texto.substr(a + 1), 1));
        // emplace leaves an existing entry alone, so on a clash the map still holds the earlier
        // caption and the message can show both.
        EXPECT_TRUE(vistas.emplace(tecla, texto).second)
            << d.strPantalla << ": '" << texto << "' and '" << vistas[tecla] << "'";
      }
    }
  // The sort button's two captions of the list, against the list's other buttons.
  for (const char* idioma : {"C", "E"}) {
    std::set<std::string> teclas;
    for (const kelt_objects::Fila& fila : Pantallas().Definiciones.Item("F_LISTA")->Controles) {
      std::string t = *fila.Item(idioma[0] == 'E' ? kelt_screens::kDEF_DES_EUS : kelt_screens::kDEF_DES_CAS);
      if (t.find('&') != std::string::npos) teclas.insert(relva::sys::UCase(t.substr(t.find('&') + 1, 1)));
    }
    // These captions are compared with the window's buttons but not with each other, so the two
    // may share a letter.
    for (int codigo : {3, 4}) {
      std::string t = Mensajes().strMensaje("PAN", codigo, idioma);
      // Must stop the test: with no '&', find gives npos, npos + 1 wraps to 0, and the caption's
      // first letter would be taken for its key.
      ASSERT_NE(t.find('&'), std::string::npos);
      EXPECT_EQ(teclas.count(relva::sys::UCase(t.substr(t.find('&') + 1, 1))), 0u) << t;
    }
  }
}

TEST_F(Datos, TheMessagesOfTheRulesAndTheListExistInBothLanguages) {
  struct Codigo {
    const char* grupo;
    int desde, hasta;
  };
  // Both ends of each range count: 6 + 1 + 4 + 8 = 19 messages, each asked for in two languages.
  for (const Codigo& c : {Codigo{"GRV", 1, 6}, Codigo{"AVI", 1, 1}, Codigo{"CLS", 1, 4}, Codigo{"PAN", 3, 10}})
    for (int i = c.desde; i <= c.hasta; ++i)
      for (const char* idioma : {"C", "E"}) {
        const std::string t = Mensajes().strMensaje(c.grupo, i, idioma);
        EXPECT_FALSE(t.empty()) << c.grupo << " " << i << " " << idioma;
        // A Basque text equal to the Spanish one counts as untranslated, so a message copied from
        // one language to the other fails.
        if (idioma[0] == 'E') {
          EXPECT_NE(t, Mensajes().strMensaje(c.grupo, i, "C")) << c.grupo << " " << i;
        }
      }
}

// Each page of the layout: vital, its fields those of its object's properties by their print
// counters (the listing rows by their own keys), each as wide as the property it prints.
TEST_F(Datos, ThePrintLayoutPrintsTheObjectsPropertiesByTheirCounters) {
  kestro_layout::ClsProcesadorImpresion& p = Impresion();
  kelt_objects::clsgestorObjetos& o = Objetos();
  // Page code, then the object it prints and the counters of its listing columns. Pages 1 and 11,
  // 2 and 12, 3 and 13, 4 and 14 expect the same. A page added to the layout needs an entry here
  // and a new total below.
  const std::map<std::string, std::pair<std::string, std::set<int>>> paginas = {
      {"1", {"CONTESTACION", {58, 59}}}, {"11", {"CONTESTACION", {58, 59}}}, {"2", {"RECTIFICACION", {26, 27}}},
      {"12", {"RECTIFICACION", {26, 27}}}, {"3", {"RECURSO", {103}}}, {"13", {"RECURSO", {103}}},
      {"4", {"RECURSO", {111}}}, {"14", {"RECURSO", {111}}}};
  EXPECT_EQ(p.lngNumPaginas(), 8);
  for (const auto& [codigo, esperado] : paginas) {
    SCOPED_TRACE("page " + codigo);
    const kestro_layout::clsPagina* pag = p.Pagina(codigo);
    ASSERT_NE(pag, nullptr);
    EXPECT_TRUE(pag->booVital) << "a page prints whether or not a field is filled";
    std::set<int> listados;
    for (const auto& c : pag->Campos) {
      // A listing field is only gathered by its counter; the property checks below are for the
      // single fields.
      if (c->booTabla) {
        listados.insert(c->lngContador);
        continue;
      }
      EXPECT_EQ(c->strObjeto, esperado.first);
      EXPECT_EQ(o.lngContador(c->strObjeto, c->strPropiedad), c->lngContador) << c->strPropiedad;
      // The field may be wider than the property but not narrower, or a full value would not fit.
      EXPECT_GE(c->lngLongitud, o.lngNumero(c->strObjeto, c->strPropiedad)) << c->strPropiedad;
    }
    // Equality of sets fails on a missing listing column as well as on an unexpected one.
    EXPECT_EQ(listados, esperado.second);
  }
  // The appeal's counts of additional sheets are in its print image.
  for (int k : {104, 112, 113}) {
    bool hay = false;
    ListaTextos props;
    o.ObtenerListaPropiedades("RECURSO", props);
    for (const std::string& prop : props) hay |= o.lngContador("RECURSO", prop) == k;
    EXPECT_TRUE(hay) << k;
  }
}

// Every page printed with every field at its full width: nothing reported, every value read back.
TEST_F(Datos, EveryPagePrintsItsFieldsWhole) {
  relva::print::SetCurrentPrinter(relva::print::kPdfPrinterName);
  kestro_layout::ClsProcesadorImpresion& p = Impresion();
  for (const char* codigo : {"1", "11", "2", "12", "3", "13", "4", "14"}) {
    SCOPED_TRACE(std::string("page ") + codigo);
    kestro_layout::MAC imagen;
    kestro_layout::colMAC filas;
    std::vector<std::string> valores;
    for (const auto& c : p.Pagina(codigo)->Campos) {
      // A value of the field's full width, told apart by its counter.
      std::string v = "K" + std::to_string(c->lngContador);
      // Filled up with x to the field's length: counter 58 and length 10 give "K58xxxxxxx". The
      // max keeps a field shorter than its mark from turning a negative count into a huge unsigned
      // one.
      v += std::string(static_cast<std::size_t>(std::max<std::int32_t>(0, c->lngLongitud - static_cast<std::int32_t>(v.size()))), 'x');
      const bool corto = static_cast<std::size_t>(c->lngLongitud) < v.size();
      // A field too narrow for its mark gets only Y's: counter 58 and length 2 give "YY". That
      // could be found anywhere, so it is printed but not looked for afterwards.
      if (corto) v = std::string(static_cast<std::size_t>(c->lngLongitud), 'Y');
      if (c->booTabla) {
        for (int fila = 0; fila < 3; ++fila) {
          // The first listing field creates the three rows; later ones find them and add their own
          // column.
          if (filas.Count() <= static_cast<std::size_t>(fila)) filas.Add(kestro_layout::MAC());
          filas.Item(fila + 1)->Add(v, "K_" + std::to_string(c->lngContador));
        }
      } else {
        imagen.Add(v, "K_" + std::to_string(c->lngContador));
      }
      if (!corto) valores.push_back(v);
    }
    p.strImpresora("PDF");
    p.booInicializarImpresora();
    // Pages with listing columns go through the listing call with their rows, the others through
    // the single page call.
    if (filas.Count()) p.MAC_ImprimirListado(imagen, filas, codigo, 18, "Prueba", 200);
    else p.ImprimirPagina(imagen, codigo, "Prueba", true);
    // The document has to be finished before its file is read back below.
    p.FinalizarDocumento();
    EXPECT_TRUE(cajas.calls().empty()) << prueba::Cajas(cajas);
    const std::string pdf = e.Pdfs().back();
    // The three rows must fit on the page: a listing that ran over to a second one fails here.
    EXPECT_EQ(prueba_pdf::Paginas(pdf), 1);
    std::string texto;
    // Words are joined with a space and the values contain none, so a value cut short or split in
    // two is not found.
    for (const auto& w : prueba_pdf::Palabras(pdf, 1)) texto += w.texto + " ";
    for (const std::string& v : valores) EXPECT_NE(texto.find(v), std::string::npos) << v;
  }
}

}  // namespace
