// The import host behind the import wizard, over a write database with a presenter: files laid
// out here from the record layout of F_ENT.TXT, read and imported through the wizard's steps.
// What the host decides for each record (correct, refused, already stored), the groups it writes
// into the wizard's error tree, and what it stores: declarants with their return and import mark,
// recipients under them, the stored recipients replaced on request, each declarant with its
// recipients all or nothing.
#include <gtest/gtest.h>

#include <optional>

#include "banco.h"
#include "kelt_filing/cls_arbol_errores.h"
#include "kelt_import/cls_gestor_mar_imp_pa.h"
#include "kelt_import/f_importar.h"
#include "kelt_import/servidor_importacion.h"
#include "mirkan_prueba.h"
#include "relva/forms/controls.h"
#include "relva/forms/msgbox.h"
#include "relva/system/textfile.h"
#include "relva_hosts/cls_importador.h"
#include "relva_shell/componentes.h"
#include "relva/database/database.h"
#include "relva/system/vbstring.h"
#include "relva_shell/globales.h"

using namespace anfitrion;
namespace rf = relva::forms;
namespace pm = prueba_mirkan;

namespace {

// Records of the import format, field by field from F_ENT.TXT.
pm::Registro Decl(const std::string& nif, const std::string& nombre, const std::string& contacto = "LOPEZ MARTIN ANA") {
  pm::Registro r(pm::FormatosEntrada().at("1"));
  r.Pon("EJERCICIO", 2005).Pon("NIF", nif).Pon("NOMBRE", nombre).Pon("TELEFONO", 945000001);
  r.Pon("NOMBRE_CONTACTO", contacto);
  return r;
}
pm::Registro Perc(const std::string& declarante, const std::string& nif, const std::string& nombre,
                  std::int64_t base = 100000, int provincia = 48) {
  pm::Registro r(pm::FormatosEntrada().at("2"));
  r.Pon("EJERCICIO", 2005).Pon("NIF_DECLARANTE", declarante).Pon("NIF_PERCEPTOR", nif).Pon("NOMBRE", nombre);
  r.Pon("COD_PROVINCIA", provincia).Pon("MODALIDAD", 1).Pon("BASE_RETENCIONES", base).Pon("PORCENTAJE", 1500);
  r.Pon("RETENCIONES", base * 15 / 100).Pon("EJERDEV", 2005);
  return r;
}
std::string Fichero(const std::vector<pm::Registro>& registros) {
  std::string t;
  for (const auto& r : registros) t += pm::Cp1252(r.Linea()) + "\r\n";
  return t;
}

class Importador : public ::testing::Test {
 protected:
  void SetUp() override {
    b.GuardarPresentador();
    host = std::make_shared<relva::clsImportador>();
    servidor = std::make_unique<kelt_import::clsServidorImportacion<relva::IImportacion, relva::clsImportador>>(
        host, b.programa.string());
    // As the main window's import command sets it up.
    servidor->strIdioma = "C";
    servidor->StrFicheroINI = b.P("Relva_2005.INI");
    servidor->strModelo = "180";
    rf::ScriptedResponder cajas;
    ASSERT_TRUE(servidor->booInicializar(b.P("RelvaR05.MDB"))) << Cajas(cajas);
    servidor->booAgregarListaSQL("SELECT * FROM LST01", b.Escritura(), "LST_DECLARANTE");
    ASSERT_TRUE(servidor->booAgregarFormato("LUM2002", b.Modimp("_PRN/F_ENT.TXT"),
                                            "Fichero con el formato de presentación del modelo 180", false, ""))
        << Cajas(cajas);
  }
  // The wizard on the file: read on step 1, then (when some declarant is stored) the choice of
  // step 2 (0 add, 1 replace), then the import. Returns the wizard, left open.
  std::unique_ptr<kelt_import::F_IMPORTAR> Importar(const std::vector<pm::Registro>& registros, int eleccion = 0,
                                                    bool importar = true) {
    return ImportarBytes(Fichero(registros), eleccion, importar);
  }
  std::unique_ptr<kelt_import::F_IMPORTAR> ImportarBytes(const std::string& bytes, int eleccion = 0,
                                                         bool importar = true) {
    const std::string fichero = b.R("importar.txt");
    Escribir(fichero, bytes);
    auto w = std::make_unique<kelt_import::F_IMPORTAR>();
    w->strIdioma = servidor->strIdioma;
    w->objGesImportacion = &servidor->Gestor();
    w->Show(rf::vbModeless);
    w->txt[0]->setText(fichero);
    w->cmd[1]->Press();
    EXPECT_EQ(w->intPaso, 1);
    if (!importar) return w;
    w->cmd[1]->Press();
    if (w->intPaso == 2) {
      w->lblFrase[2 + eleccion]->Click();
      w->cmd[1]->Press();
    }
    EXPECT_EQ(w->intPaso, 3);
    return w;
  }
  // The groups of the wizard's tree: key<parent|text.
  std::vector<std::string> Grupos() {
    std::vector<std::string> v;
    for (const auto& g : servidor->Gestor().objArbolErrores.colErrores()) {
      std::string s = g->strClave() + "<" + g->strClavePadre() + "|" + g->strDescripcion();
      for (const auto& e : g->colErrores()) s += " [" + *e.Item(1) + "]";
      v.push_back(s);
    }
    return v;
  }
  // A declarant's image of two values (NIF and name) checked by the host under the key given, as
  // the recipients after it find it; returns the image.
  kelt_import::ImagenRegistro DeclaranteDeDosValores(std::string clave);
  Banco b{false};
  std::shared_ptr<relva::clsImportador> host;
  std::unique_ptr<kelt_import::clsServidorImportacion<relva::IImportacion, relva::clsImportador>> servidor;
};

const std::string kD1 = Cif('B', 1000001u), kD2 = Cif('A', 2000002u), kD3 = Cif('B', 3000003u);

kelt_import::ImagenRegistro Importador::DeclaranteDeDosValores(std::string clave) {
  kelt_import::ImagenRegistro dos;
  dos.Add(kD1);
  dos.Add("TALLERES DEL NORTE SA");
  kelt_import::colDatosRegistro datos;
  datos.Add(dos, "DECLARANTE");
  bool rechazar = false, existe = false;
  kelt_import::colModificaciones mods;
  std::string padre;
  static_cast<void>(host->booValidar(datos, "DECLARANTE", servidor->Gestor(), clave, padre, rechazar, existe, mods));
  return dos;
}

}  // namespace

TEST_F(Importador, ANewDeclarantComesInWithItsReturnItsMarkAndItsRecipients) {
  rf::ScriptedResponder cajas;
  pm::Registro menor = Perc(kD1, "", "ZUBIRI ALONSO, ANE", 50000, 20);
  menor.Pon("NIF_REPRESENTANTE", Nif(30000003u));
  pm::Registro negativo = Perc(kD1, Nif(30000002u), "arana uriarte, miren", 25000);
  negativo.Pon("SIGNO_BASE", "N").Pon("PORCENTAJE", 0).Pon("RETENCIONES", 0).Pon("EJERDEV", 2004);
  pm::Registro modalidad = Perc(kD1, Nif(30000004u), "IBAÑEZ MUÑOZ NEREA");
  modalidad.Pon("MODALIDAD", 3);
  auto w = Importar({Decl(kD1, "Construcciones  Peña,  S.L."), Perc(kD1, Nif(30000001u), "GARCIA LOPEZ, JUAN"), menor,
                     negativo, modalidad});
  EXPECT_EQ(w->lngRegistrosGrabados(), 5) << Cajas(cajas);
  // The declarant: its name formatted as an entity's (blanks run together, punctuation kept),
  // another person's contact, its return of 2005 with no amounts, its mark.
  EXPECT_EQ(b.Filas("SELECT D.NIF, P.NOMBRE, D.TIPO_CONTACTO, D.NOM_PERSONA, D.EJERCICIO, "
                    "COALESCE(D.IMP_RESUMEN_TOTAL, 0) FROM DECLARANTE D JOIN PERSONAS P ON P.NIF = D.NIF"),
            kD1 + "|CONSTRUCCIONES PEÑA, S.L.|O|LOPEZ MARTIN ANA|2005|0");
  EXPECT_TRUE(kelt_import::clsGestorMarImpPA().booMarcado(kD1, relva::Globales().objBDEscritura->Dtb()));
  // The recipients, numbered in file order: a natural person's name without its comma; the one
  // with only its representative's NIF a represented person under it, in its own province; the
  // base signed "N" negative; a modality that is not 1 or 2 stored as 0 (a 0 is stored empty, as
  // every 0 is).
  EXPECT_EQ(b.Filas("SELECT R.NIFPERC, R.COD_REPRESENTADO, COALESCE(R.NOMBRE_REPRESENTADO, ''), R.CODPROV_REP, "
                    "COALESCE(R.DESC_PROV_REP, ''), P.NOMBRE, P.PRO_COD, COALESCE(P.PRO_DES, ''), R.BASERET, R.PORCRET, "
                    "R.MODALIDAD FROM PERCEPTOR R JOIN PERSONAS P ON P.NIF = R.NIFPERC ORDER BY R.NUM_PERCEPCION"),
            Nif(30000001u) + "|0||NULL||GARCIA LOPEZ JUAN|48|BIZKAIA|1000|15|1\n" +
                Nif(30000003u) + "|1|ZUBIRI ALONSO ANE|20|OLDANEA|ZUBIRI ALONSO, ANE|20||500|15|1\n" +
                Nif(30000002u) + "|0||NULL||ARANA URIARTE MIREN|48|BIZKAIA|-250|NULL|1\n" +
                Nif(30000004u) + "|0||NULL||IBAÑEZ MUÑOZ NEREA|48|BIZKAIA|1000|15|NULL");
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Importador, EachRecordGetsItsGroupAndTheRefusedOnesAreLeftOut) {
  rf::ScriptedResponder cajas;
  pm::Registro otroDeclarante = Perc(kD2, Nif(30000005u), "OTRO DECLARANTE JON");
  pm::Registro mayusculas = Perc(relva::sys::LCase(kD1), Nif(30000006u), "MINUSCULAS URIA ANE");
  pm::Registro sinNif = Perc(kD1, "", "SIN NIF NADIE");
  pm::Registro provincia = Perc(kD1, Nif(30000007u), "PROVINCIA RARA LUR", 100000, 99);
  auto w = Importar({Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, Nif(30000001u), "GARCIA LOPEZ, JUAN"),
                     otroDeclarante, mayusculas, sinNif, provincia},
                    0, false);
  // A recipient of another declarant, or without any NIF, is refused with no group; the NIF of
  // its declarant is compared in upper case.
  EXPECT_EQ(w->lngRegistrosRechazados(), 2);
  EXPECT_EQ(w->colDatosImp.Count(), 4u);
  const std::vector<std::string> grupos = Grupos();
  ASSERT_EQ(grupos.size(), 5u) << Cajas(cajas);
  EXPECT_EQ(grupos[0].substr(0, grupos[0].find('<')), "K_1");
  EXPECT_EQ(grupos[0].substr(grupos[0].find('<'), 27), "<|Declarante:CONSTRUCCIONES");
  EXPECT_EQ(grupos[1], "K_1_PER<K_1|Perceptores: ");
  EXPECT_EQ(grupos[2].substr(0, 43), "K_2<K_1_PER|Perceptor: GARCIA LOPEZ JUAN");
  EXPECT_EQ(grupos[3].substr(0, 45), "K_4<K_1_PER|Perceptor: MINUSCULAS URIA ANE");
  // A province the list does not have stays as read, and the rules report it.
  EXPECT_EQ(grupos[4].substr(0, 42), "K_6<K_1_PER|Perceptor: PROVINCIA RARA LUR ");
  EXPECT_NE(grupos[4].find("["), std::string::npos) << grupos[4];
  EXPECT_EQ(grupos[2].find("["), std::string::npos) << grupos[2];
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Importador, ADeclarantWithoutNifRefusesTheRestOfTheFile) {
  rf::ScriptedResponder cajas;
  auto w = Importar({Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, Nif(30000001u), "GARCIA LOPEZ JUAN"),
                     Decl("", "SIN NIF SL"), Perc("", Nif(30000002u), "ZUBIA ORTIZ ANE"), Decl(kD3, "TALLERES SL"),
                     Perc(kD3, Nif(30000003u), "ALVAREZ PEREZ OSCAR")});
  EXPECT_EQ(w->lngRegistrosRechazados(), 4);
  EXPECT_EQ(w->lngRegistrosGrabados(), 2);
  EXPECT_EQ(b.Filas("SELECT NIF FROM DECLARANTE"), kD1);
  EXPECT_TRUE(host->booRechazarTodo);
  std::vector<std::string> log;
  relva::sys::ReadLines(w->strFicheroLog, log);
  std::string todo;
  for (const auto& l : log) todo += l + "\n";
  EXPECT_NE(todo.find(kelt_import::kTextoRechazarTodo), std::string::npos) << todo;
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Importador, AStoredDeclarantKeepsItsDataAndItsRecipientsAreAddedToOrReplaced) {
  Declarante d;
  d.nif = kD1;
  d.nombre = "CONSTRUCCIONES ARANA SL";
  d.perceptores = {{Nif(30000009u), "ANTIGUO PERCEPTOR JON", "500.00"}};
  b.GuardarDeclarante(d);
  // Its data: every column but the number of recipients, which follows them.
  const std::string datos =
      "SELECT NIF, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA, DECL_COMPLEMENTARIA, DECL_SUSTITUTIVA, EJERCICIO, "
      "IMP_RESUMEN_01, IMP_RESUMEN_02, IMP_RESUMEN_03, IMP_RESUMEN_04, IMP_RESUMEN_05, IMP_RESUMEN_06, IMP_RESUMEN_07, "
      "IMP_RESUMEN_08, IMP_RESUMEN_09, IMP_RESUMEN_10, IMP_RESUMEN_11, IMP_RESUMEN_12, IMP_RESUMEN_TOTAL, RETEN_115, "
      "ACCESO, FECHA, HORA, DESTINO, NOMBRE_LISTA FROM DECLARANTE";
  const std::string antes = b.Filas(datos);
  for (int eleccion : {0, 1}) {
    SCOPED_TRACE(eleccion);
    rf::ScriptedResponder cajas;
    auto w = Importar({Decl(kD1, "OTRO NOMBRE SL"), Perc(kD1, Nif(30000001u), "GARCIA LOPEZ JUAN"),
                       Decl(kD2, "NUEVA SA"), Perc(kD2, Nif(30000002u), "ZUBIA ORTIZ ANE")},
                      eleccion);
    EXPECT_TRUE(w->booExistentes);
    EXPECT_EQ(b.Filas(datos + " WHERE NIF = '" + kD1 + "'"), antes);
    EXPECT_EQ(b.Filas("SELECT NUM_PERCEPTORES FROM DECLARANTE WHERE NIF = '" + kD1 + "'"), eleccion == 0 ? "2" : "1");
    EXPECT_EQ(b.Filas("SELECT NOMBRE FROM PERSONAS WHERE NIF = '" + kD1 + "'"), "CONSTRUCCIONES ARANA SL");
    EXPECT_TRUE(kelt_import::clsGestorMarImpPA().booMarcado(kD1, relva::Globales().objBDEscritura->Dtb()));
    // Added: the stored recipient and the file's; replaced: only the file's (read twice now).
    EXPECT_EQ(b.Filas("SELECT NIFPERC FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD1 + "' ORDER BY NUM_PERCEPCION"),
              eleccion == 0 ? Nif(30000009u) + "\n" + Nif(30000001u) : Nif(30000001u))
        << Cajas(cajas);
    EXPECT_EQ(b.Filas("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD2 + "'"), eleccion == 0 ? "1" : "1");
    b.Sql({"DELETE FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD2 + "'", "DELETE FROM DECLARANTE WHERE NIF = '" + kD2 + "'"});
  }
}

TEST_F(Importador, ADeclarantInSeveralBlocksIsReplacedOnceAndKeepsEveryBlock) {
  // A stored declarant D with one recipient; the file brings D, a new declarant N, D again and N
  // again. The stored recipients are what replacing drops; every block of the file stays.
  const std::string r0 = Nif(30000009u), r1 = Nif(30000001u), r2 = Nif(30000002u), r3 = Nif(30000003u),
                    r4 = Nif(30000004u);
  Declarante d;
  d.nif = kD1;
  d.nombre = "CONSTRUCCIONES ARANA SL";
  d.perceptores = {{r0, "ANTIGUO PERCEPTOR JON", "500.00"}};
  b.GuardarDeclarante(d);
  // D's stored recipient, put back before each case.
  b.Sql({"CREATE TABLE GUARDADO AS SELECT * FROM PERCEPTOR"});
  const std::vector<pm::Registro> fichero = {Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, r1, "GARCIA LOPEZ JUAN"),
                                             Decl(kD2, "NUEVA SA"),
                                             Perc(kD2, r2, "ZUBIA ORTIZ ANE"),
                                             Decl(kD1, "CONSTRUCCIONES ARANA SL"),
                                             Perc(kD1, r3, "ALVAREZ PEREZ OSCAR"),
                                             Decl(kD2, "NUEVA SA"),
                                             Perc(kD2, r4, "NUÑEZ ORTIZ MAITE")};
  const struct {
    const char* caso;
    int eleccion;           // 0 add, 1 replace
    bool primerBloqueFalla;  // the database refuses r1, so D's first block is undone
    std::string d, n;        // D's and N's recipients afterwards, in their order
  } casos[] = {
      {"añadir", 0, false, r0 + "\n" + r1 + "\n" + r3, r2 + "\n" + r4},
      {"reemplazar", 1, false, r1 + "\n" + r3, r2 + "\n" + r4},
      // The replacement undone with the first block is made by the next one.
      {"reemplazar, primer bloque deshecho", 1, true, r3, r2 + "\n" + r4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    b.Sql({"DELETE FROM PERCEPTOR", "INSERT INTO PERCEPTOR SELECT * FROM GUARDADO",
           "DELETE FROM DECLARANTE WHERE NIF = '" + kD2 + "'", "DROP TRIGGER IF EXISTS FALLO_PRIMERO"});
    if (c.primerBloqueFalla)
      b.Sql({"CREATE TRIGGER FALLO_PRIMERO BEFORE INSERT ON PERCEPTOR WHEN NEW.NIFPERC = '" + r1 +
             "' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"});
    ASSERT_EQ(b.Filas("SELECT NIFPERC FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD1 + "'"), r0);
    rf::ScriptedResponder cajas;
    auto w = Importar(fichero, c.eleccion);
    EXPECT_TRUE(w->booExistentes);
    EXPECT_EQ(b.Filas("SELECT NIFPERC FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD1 + "' ORDER BY NUM_PERCEPCION"), c.d)
        << Cajas(cajas);
    EXPECT_EQ(b.Filas("SELECT NIFPERC FROM PERCEPTOR WHERE NIFDECL_PERC = '" + kD2 + "' ORDER BY NUM_PERCEPCION"), c.n);
    EXPECT_EQ(w->lngRegistrosGrabados(), c.primerBloqueFalla ? 6 : 8);
    EXPECT_EQ(cajas.calls().size(), c.primerBloqueFalla ? 1u : 0u) << Cajas(cajas);
  }
}

TEST_F(Importador, AFailureMidwayUndoesItsDeclarantAloneAndKeepsWhatWasStoredBefore) {
  // The second declarant is stored with a recipient; the file replaces its recipients with one the
  // database refuses (as a full disk would), and the third declarant's row cannot be stored.
  Declarante d;
  d.nif = kD2;
  d.nombre = "TALLERES DEL NORTE SA";
  d.perceptores = {{Nif(30000009u), "ANTIGUO PERCEPTOR JON", "500.00"}};
  b.GuardarDeclarante(d);
  const std::string malo = Nif(30000002u);
  b.Sql({"CREATE TRIGGER FALLO_PERCEPTOR BEFORE INSERT ON PERCEPTOR WHEN NEW.NIFPERC = '" + malo +
             "' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
         "CREATE TRIGGER FALLO_DECLARANTE BEFORE INSERT ON DECLARANTE WHEN NEW.NIF = '" + kD3 +
             "' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"});
  rf::ScriptedResponder cajas;
  auto w = Importar({Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, Nif(30000001u), "GARCIA LOPEZ JUAN"),
                     Decl(kD2, "TALLERES DEL NORTE SA"), Perc(kD2, Nif(30000003u), "ALVAREZ PEREZ OSCAR"),
                     Perc(kD2, malo, "ZUBIA ORTIZ ANE"), Decl(kD3, "ASESORIA ZABALA SL"),
                     Perc(kD3, Nif(30000004u), "NUÑEZ ORTIZ MAITE")},
                    1);
  // The first declarant whole; the second as it was, with its stored recipient and no new one;
  // the third not at all, nor its mark, nor its recipient's person.
  EXPECT_EQ(b.Filas("SELECT NIF FROM DECLARANTE ORDER BY NIF"), kD2 + "\n" + kD1);
  EXPECT_EQ(b.Filas("SELECT NIFDECL_PERC, NIFPERC FROM PERCEPTOR ORDER BY NIFDECL_PERC, NUM_PERCEPCION"),
            kD2 + "|" + Nif(30000009u) + "\n" + kD1 + "|" + Nif(30000001u));
  EXPECT_EQ(b.Filas("SELECT COUNT(*) FROM PERSONAS WHERE NIF IN ('" + Nif(30000003u) + "', '" + Nif(30000004u) + "', '" +
                    kD3 + "')"),
            "0");
  kelt_import::clsGestorMarImpPA marcas;
  relva::db::Database& bd = relva::Globales().objBDEscritura->Dtb();
  EXPECT_TRUE(marcas.booMarcado(kD1, bd));
  EXPECT_FALSE(marcas.booMarcado(kD3, bd));
  EXPECT_EQ(w->lngRegistrosGrabados(), 2);
  EXPECT_EQ(w->lngRegistrosNoGrabados(), 5);
  // The database's refusals were shown, once each.
  ASSERT_EQ(cajas.calls().size(), 2u) << Cajas(cajas);
  for (const auto& c : cajas.calls()) {
    EXPECT_NE(c.prompt.find("disco lleno"), std::string::npos) << Cajas(cajas);
  }
}

TEST_F(Importador, TheHostAnswersTheWizardsOtherCallsAsItsContractSays) {
  rf::ScriptedResponder cajas;
  std::string reg = "cualquier cosa", formato, fichero = "F_ENT.TXT";
  EXPECT_FALSE(host->booIdentificarRegistrosEspeciales(reg, formato, false, fichero));
  EXPECT_EQ(reg, "cualquier cosa");
  EXPECT_EQ(formato, "");
  // A declarant's image of two values: the NIF and the name, read by position.
  kelt_import::colDatosRegistro datos;
  kelt_import::ImagenRegistro dos;
  dos.Add(kD1);
  dos.Add("  talleres  del norte, s.a. ");
  datos.Add(dos, "DECLARANTE");
  bool rechazar = false, existe = false;
  kelt_import::colModificaciones mods;
  std::string clave = "K_7", padre;
  // Only its NIF and name are set: the rules find the contact type's default does not fit an
  // entity, and the answer is false.
  EXPECT_FALSE(host->booValidar(datos, "DECLARANTE", servidor->Gestor(), clave, padre, rechazar, existe, mods))
      << Cajas(cajas);
  EXPECT_FALSE(rechazar);
  EXPECT_FALSE(existe);
  // Its recipient: no comparison of the declarant's NIF; a correction the wizard made makes
  // the answer false, the record kept.
  kelt_import::ImagenRegistro perc;
  perc.Add(Nif(30000001u), "K_60");
  perc.Add("Garcia Lopez Juan", "K_62");
  perc.Add("otro", "K_39");
  perc.Add("48", "K_64");
  perc.Add("1", "K_65");
  perc.Add("0010000", "K_67");
  perc.Add("1500", "K_68");
  perc.Add("0001500", "K_69");
  perc.Add("2005", "K_70");
  datos.Add(perc, "PERCEPTOR");
  mods.Add(kelt_filing::CrearElementoErrorArbol("corregido", "Modalidad", "X"));
  clave = "K_8";
  padre = "K_7";
  EXPECT_FALSE(host->booValidar(datos, "PERCEPTOR", servidor->Gestor(), clave, padre, rechazar, existe, mods));
  EXPECT_FALSE(rechazar);
  std::vector<std::string> grupos = Grupos();
  ASSERT_EQ(grupos.size(), 3u);
  EXPECT_EQ(grupos[0].substr(0, 42), "K_7<|Declarante:TALLERES DEL NORTE, S.A. [");
  EXPECT_EQ(grupos[1], "K_7_PER<K_7|Perceptores: ");
  EXPECT_EQ(grupos[2], "K_8<K_7_PER|Perceptor: GARCIA LOPEZ JUAN [corregido]");
  // Another entity: the program does not know it, and says so.
  EXPECT_TRUE(host->booValidar(datos, "PRESENTADOR", servidor->Gestor(), clave, padre, rechazar, existe, mods));
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].prompt, "El fichero contiene registros de un tipo que el programa no trata.");
  EXPECT_EQ(cajas.calls()[0].buttons, rf::vbInformation | rf::vbOKCancel);
  bool siguiente = false, reemplazar = false;
  kelt_import::colDatosRegistro nada;
  std::string entidad;
  kelt_import::colTextos textos;
  EXPECT_TRUE(host->booImportar(datos, "PRESENTADOR", nada, entidad, siguiente, reemplazar, true, textos));
  ASSERT_EQ(cajas.calls().size(), 2u);
  EXPECT_EQ(cajas.calls()[1].prompt, "Objeto no reconocido");
  // The province's description in each language, and none for a code the list does not hold.
  const auto& provincias = *relva::Globales().colListas->Item("PROVINCIAS");
  std::string des;
  EXPECT_TRUE(host->booObtenerDescProv(provincias, 1, "C", des));
  EXPECT_EQ(des, "ALAVA");
  des.clear();
  EXPECT_TRUE(host->booObtenerDescProv(provincias, 1, "E", des));
  EXPECT_EQ(des, "ARABA");
  des.clear();
  EXPECT_FALSE(host->booObtenerDescProv(provincias, 99, "C", des));
  EXPECT_FALSE(host->booObtenerDescProv(provincias, 1, "X", des));
}

namespace {

// A recipient's image as the records engine makes it, with fields of no property around the
// ones given so that it is large enough to keep its keys in a map.
kelt_import::ImagenRegistro ImagenPerceptor(std::initializer_list<std::pair<const char*, std::string>> campos) {
  kelt_import::ImagenRegistro i;
  for (int n = 1; n <= 10; ++n) i.Add("relleno", "X_" + std::to_string(n));
  for (const auto& [clave, valor] : campos) i.Add(valor, clave);
  return i;
}

}  // namespace

TEST_F(Importador, ARecipientImageTakesWhatItHoldsWhateverImageCameBefore) {
  rf::ScriptedResponder cajas;
  std::string formato = "F_ENT.TXT";
  host->CargarFormato(formato);
  const kelt_import::ImagenRegistro dos = DeclaranteDeDosValores("K_1");
  bool rechazar = false, existe = false;
  kelt_import::colModificaciones mods;
  std::string clave, padre;

  // Images of one shape share its keys; one without the name (K_62), others copied from it.
  const std::string nif = Nif(30000001u);
  const kelt_import::ImagenRegistro sinNombre = ImagenPerceptor({{"K_60", nif}, {"K_64", "48"}});
  const kelt_import::ImagenRegistro conNombre = ImagenPerceptor({{"K_60", nif}, {"K_62", "zubiri  ane"}});
  kelt_import::ImagenRegistro anadido = sinNombre;
  anadido.Add("garcia, jon", "K_62");
  kelt_import::ImagenRegistro quitado = conNombre;
  quitado.Remove("K_62");
  kelt_import::ImagenRegistro otraDeLaForma = sinNombre;
  *otraDeLaForma.Item("K_60") = Nif(30000002u);
  struct Caso {
    const kelt_import::ImagenRegistro* imagen;
    bool otroFichero;
    const char* nombre;
  } const kCasos[] = {
      {&sinNombre, false, ""},
      {&otraDeLaForma, false, ""},
      {&anadido, false, "GARCIA JON"},
      {&sinNombre, false, ""},
      {&conNombre, false, "ZUBIRI ANE"},
      {&quitado, false, ""},
      {&conNombre, false, "ZUBIRI ANE"},
      {&sinNombre, true, ""},
      {&anadido, true, "GARCIA JON"},
  };
  padre = "K_1";
  int n = 1;
  for (const Caso& c : kCasos) {
    if (c.otroFichero) host->CargarFormato(formato);
    kelt_import::colDatosRegistro datos;
    datos.Add(*c.imagen, "PERCEPTOR");
    datos.Add(dos, "DECLARANTE");
    clave = "K_" + std::to_string(++n);
    rechazar = false;
    static_cast<void>(host->booValidar(datos, "PERCEPTOR", servidor->Gestor(), clave, padre, rechazar, existe, mods));
    EXPECT_FALSE(rechazar) << n;
    const std::vector<std::string> grupos = Grupos();
    const std::string esperado = clave + "<K_1_PER|Perceptor: " + c.nombre;
    EXPECT_EQ(grupos.back().substr(0, esperado.size()), esperado) << n;
    EXPECT_TRUE(grupos.back().size() == esperado.size() || grupos.back()[esperado.size()] == ' ') << grupos.back();
  }
  EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
}

TEST_F(Importador, ARecipientStaysWithItsDeclarantWhenTheNifsMatchTrimmedInUpperCase) {
  rf::ScriptedResponder cajas;
  std::string formato = "F_ENT.TXT";
  host->CargarFormato(formato);
  static_cast<void>(DeclaranteDeDosValores("K_0"));
  struct Caso {
    std::string declarante;
    std::optional<std::string> enPerceptor;  // none: the image lacks it
    bool rechazado;
  } const kCasos[] = {
      {kD1, kD1, false},
      {kD1, "  " + relva::sys::LCase(kD1) + " ", false},
      {" " + relva::sys::LCase(kD1), kD1, false},
      {kD1, kD2, true},
      {kD1, kD1 + "X", true},
      {kD1, std::nullopt, true},
      {"", std::nullopt, false},
      {"  ", "", false},
      // Letters beyond ASCII compare in upper case too.
      {"x-\xC3\xB1", " X-\xC3\x91", false},
      {"x-\xC3\xB1", "X-N", true},
  };
  int n = 0;
  for (const Caso& c : kCasos) {
    kelt_import::ImagenRegistro declarante;
    declarante.Add(c.declarante, "K_24");
    declarante.Add("TALLERES DEL NORTE SA", "K_25");
    declarante.Add("2005", "K_23");
    kelt_import::ImagenRegistro perceptor = ImagenPerceptor({{"K_60", Nif(30000001u)}, {"K_62", "GARCIA JON"}});
    if (c.enPerceptor) perceptor.Add(*c.enPerceptor, "K_39");
    kelt_import::colDatosRegistro datos;
    datos.Add(perceptor, "PERCEPTOR");
    datos.Add(declarante, "DECLARANTE");
    bool rechazar = false, existe = false;
    kelt_import::colModificaciones mods;
    std::string clave = "K_" + std::to_string(++n), padre = "K_0";
    EXPECT_TRUE(host->booValidar(datos, "PERCEPTOR", servidor->Gestor(), clave, padre, rechazar, existe, mods) ||
                !c.rechazado)
        << n;
    EXPECT_EQ(rechazar, c.rechazado) << n;
  }
}

TEST_F(Importador, AProvinceTakesTheFirstRowOfItsWholeCodeInTheListAsEachFileFindsIt) {
  rf::ScriptedResponder cajas;
  auto& provincias = *relva::Globales().colListas->Item("PROVINCIAS");
  const std::size_t n = provincias.Count();
  for (std::size_t i = 1; i <= n; ++i) {
    kelt_objects::Fila* f = provincias.Item(kelt_objects::strClaveK(static_cast<std::int64_t>(i)));
    ASSERT_NE(f, nullptr);
    if (relva::sys::Val(*f->Item("CODIGO")) == 20) *f->Item("CODIGO") = "20.5";
  }
  for (const char* des : {"GIPUZKOA BAT", "GIPUZKOA BI"}) {
    kelt_objects::Fila f;
    f.Add("20", "CODIGO");
    f.Add(des, "DES_CAS");
    f.Add(des, "DES_EUS");
    provincias.Add(std::move(f), kelt_objects::strClaveK(static_cast<std::int64_t>(provincias.Count() + 1)));
  }
  auto representado = [](std::uint32_t n) {
    pm::Registro r = Perc(kD1, "", "ZUBIRI ALONSO, ANE", 50000, 20);
    r.Pon("NIF_REPRESENTANTE", Nif(n));
    return r;
  };
  const std::string consulta = "SELECT R.NIFPERC, R.DESC_PROV_REP FROM PERCEPTOR R ORDER BY R.NIFPERC";
  Importar({Decl(kD1, "CONSTRUCCIONES ARANA SL"), representado(30000001u)});
  EXPECT_EQ(b.Filas(consulta), Nif(30000001u) + "|GIPUZKOA BAT") << Cajas(cajas);
  // The next file reads the list as it is then.
  *provincias.Item(kelt_objects::strClaveK(static_cast<std::int64_t>(n + 1)))->Item("CODIGO") = "21";
  Importar({Decl(kD1, "CONSTRUCCIONES ARANA SL"), representado(30000002u)});
  EXPECT_EQ(b.Filas(consulta), Nif(30000001u) + "|GIPUZKOA BAT\n" + Nif(30000002u) + "|GIPUZKOA BI") << Cajas(cajas);
}

// The end-of-file mark of DOS programs, a Ctrl-Z that ends the file or its last line, is no
// record: a good file ending so is read, logged and stored as the same file without it. The file
// holds a line of an unknown type, so the log has its entry; its last record is a recipient,
// which the mark must leave whole.
TEST_F(Importador, AFileEndedByCtrlZIsImportedAsTheSameFileWithoutIt) {
  const std::string desconocida = "9" + std::string(249, 'X');
  const std::string bueno = Fichero({Decl(kD1, "CONSTRUCCIONES ARANA SL"), Perc(kD1, Nif(30000001u), "GARCIA LOPEZ JUAN")}) +
                            desconocida + "\r\n" +
                            Fichero({Decl(kD2, "TALLERES DEL NORTE SA"), Perc(kD2, Nif(30000002u), "ZUBIA ORTIZ ANE")});
  const std::string sinFin = bueno.substr(0, bueno.size() - 2);
  auto etiqueta = [](kelt_import::F_IMPORTAR& w, const char* nombre, int k) {
    auto* l = w.FindAs<rf::Label>(nombre, k);
    return l ? l->Caption() : std::string("?");
  };
  // Counters of both entities and of the "Otros" row, the log, and the stored rows.
  auto resultado = [&](kelt_import::F_IMPORTAR& w) {
    std::string r;
    for (int k = 0; k < 2; ++k)
      for (const char* c : {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"})
        r += etiqueta(w, c, k) + " ";
    r += etiqueta(w, "lblRechazados", kelt_import::kFilaOtros) + "\n";
    std::vector<std::string> log;
    relva::sys::ReadLines(w.strFicheroLog, log);
    for (const auto& l : log) r += l + "\n";
    r += b.Filas("SELECT D.NIF, P.NOMBRE, D.NUM_PERCEPTORES FROM DECLARANTE D JOIN PERSONAS P ON P.NIF = D.NIF "
                 "ORDER BY D.NIF") + "\n";
    r += b.Filas("SELECT NIFDECL_PERC, NIFPERC, NOMBRE_LISTA, BASERET FROM PERCEPTOR ORDER BY NUM_PERCEPCION") + "\n";
    r += b.Filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY IDENTIFICADOR");
    return r;
  };
  std::string esperado;
  {
    rf::ScriptedResponder cajas;
    auto w = ImportarBytes(bueno);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
    EXPECT_EQ(w->lngRegistrosGrabados(), 4);
    esperado = resultado(*w);
  }
  // What the good file gives, by its records: two declarants and two recipients, all correct; the
  // unknown line the one rejected and logged.
  EXPECT_EQ(esperado.substr(0, esperado.find('\n')), "2 2 0 0 2 2 0 0 1");
  EXPECT_NE(esperado.find("      1  " + desconocida), std::string::npos) << esperado;
  EXPECT_NE(esperado.find(kD2 + "|" + Nif(30000002u) + "|ZUBIA ORTIZ ANE|1000"), std::string::npos) << esperado;
  const struct {
    const char* nombre;
    std::string bytes;
  } casos[] = {
      {"CR LF Ctrl-Z", bueno + "\x1A"},
      {"Ctrl-Z after the last record", sinFin + "\x1A"},
      {"CR LF Ctrl-Z CR LF", bueno + "\x1A\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    b.Sql({"DELETE FROM PERCEPTOR", "DELETE FROM MARCAS_IMPORTACION", "DELETE FROM DECLARANTE",
           "DELETE FROM PERSONAS WHERE NIF NOT IN (SELECT NIF_PRES FROM PRESENTADOR)"});
    rf::ScriptedResponder cajas;
    auto w = ImportarBytes(c.bytes);
    EXPECT_TRUE(cajas.calls().empty()) << Cajas(cajas);
    EXPECT_EQ(w->lngLineasLeidas(), 5);
    EXPECT_EQ(resultado(*w), esperado);
  }
}
