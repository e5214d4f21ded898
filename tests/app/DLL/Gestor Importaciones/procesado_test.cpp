// Reading an import file (step 1): what each line becomes, the counters, the grids, the log of
// rejected records, the character sets and the line ends.
#include <gtest/gtest.h>

#include <iconv.h>

#include <filesystem>
#include <random>

#include "banco.h"
#include "relva/forms/app.h"
#include "relva/forms/controls.h"
#include "relva/forms/grid.h"
#include "relva/forms/msgbox.h"
#include "relva/system/vbstring.h"

using namespace prueba;
namespace rf = relva::forms;
namespace fs = std::filesystem;

namespace {

const std::string kD1 = "11111111H", kD2 = "22222222J";

std::vector<std::string> Completo() {
  return {Presentador("99999999R", "ASESORIA PRESENTADORA SL"),
          Declarante(kD1, "EMPRESA UNO SA", 2),
          Perceptor(kD1, "33333333P", "GARCIA LOPEZ, ANA"),
          Perceptor(kD1, "44444444A", "PEREZ RUIZ, JON"),
          Declarante(kD2, "EMPRESA DOS SL", 1),
          Perceptor(kD2, "55555555K", "MARTIN GIL, EVA")};
}

// A log entry as the log's format defines it: the number right-aligned in 7, 2 blanks and the
// record; a line of one blank; each message after 10 blanks and "* "; a line of one blank.
std::vector<std::string> Entrada(int n, const std::string& registro, const std::vector<std::string>& mensajes) {
  std::string num = std::to_string(n);
  std::vector<std::string> l{std::string(7 - num.size(), ' ') + num + "  " + registro, " "};
  for (const std::string& m : mensajes) l.push_back("          * " + m);
  l.push_back(" ");
  return l;
}

// The Windows-1252 bytes in another encoding, by iconv, after the given mark.
std::string Codificar(const char* destino, const std::string& marca, const std::string& cp1252) {
  iconv_t cd = ::iconv_open(destino, "CP1252");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << destino;
  std::string in = cp1252, out(in.size() * 4 + 4, '\0');
  char* pi = in.data();
  char* po = out.data();
  std::size_t ni = in.size(), no = out.size();
  EXPECT_NE(::iconv(cd, &pi, &ni, &po, &no), static_cast<std::size_t>(-1)) << destino;
  ::iconv_close(cd);
  out.resize(out.size() - no);
  return marca + out;
}

}  // namespace

TEST(Procesado, UnFicheroCompletoSeAceptaConSusAntepasados) {
  rf::ScriptedResponder cajas;
  Banco b;
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero(Completo())));
  Banco::Procesar(*w);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls().front().prompt;

  // The presenter belongs to no entity; declarants and recipients are counted under theirs.
  EXPECT_EQ(Contador(*w, "lblEntidad", 0), "Declarantes");
  EXPECT_EQ(Contador(*w, "lblEntidad", 1), "Perceptores");
  EXPECT_EQ(Contador(*w, "lblProcesados", 0), "2");
  EXPECT_EQ(Contador(*w, "lblCorrectos", 0), "2");
  EXPECT_EQ(Contador(*w, "lblProcesados", 1), "3");
  EXPECT_EQ(Contador(*w, "lblCorrectos", 1), "3");
  EXPECT_EQ(Contador(*w, "lblErroneos", 1), "0");
  EXPECT_EQ(Contador(*w, "lblRechazados", 1), "0");
  EXPECT_EQ(Contador(*w, "lblRechazados", kelt_import::kFilaOtros), "1");

  // Kept in file order, each recipient under the latest declarant before it.
  ASSERT_EQ(w->colDatosImp.Count(), 5u);
  const char* claves[][3] = {{"K_1", "", "DECLARANTE"},
                             {"K_2", "K_1", "PERCEPTOR"},
                             {"K_3", "K_1", "PERCEPTOR"},
                             {"K_4", "", "DECLARANTE"},
                             {"K_5", "K_4", "PERCEPTOR"}};
  for (std::size_t i = 0; i < 5; ++i) {
    const kelt_import::clsDatoImp& d = *w->colDatosImp.Item(i + 1);
    EXPECT_EQ(d.strClave, claves[i][0]);
    EXPECT_EQ(d.strClavePadre, claves[i][1]);
    EXPECT_EQ(d.strEntidad, claves[i][2]);
  }
  // The host checked each recipient together with its own declarant.
  std::vector<Llamada> v;
  for (const Llamada& l : b.anfitrion->llamadas)
    if (l.miembro == "booValidar") v.push_back(l);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[2].entidadesDatos, (std::vector<std::string>{"PERCEPTOR", "DECLARANTE"}));
  EXPECT_EQ(v[2].nifDeclaranteDatos, kD1);
  EXPECT_EQ(v[4].nifDeclaranteDatos, kD2);
  EXPECT_EQ(v[4].clavePadre, "K_4");
  EXPECT_EQ(b.anfitrion->ficheroFormato, b.formatos);

  // The grids show the accepted records field by field.
  rf::FlexGrid* g = w->FindAs<rf::FlexGrid>("GrdEntidad", 1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Rows(), 4);
  EXPECT_EQ(g->TextMatrix(0, 4), "NIF del perceptor");
  EXPECT_EQ(relva::sys::Trim(g->TextMatrix(1, 4)), "33333333P");
  EXPECT_EQ(relva::sys::Trim(g->TextMatrix(3, 6)), "MARTIN GIL, EVA");

  // The presenter is the log's only entry.
  EXPECT_EQ(Lineas(w->strFicheroLog), Entrada(1, Completo()[0], {b.gestor->strMensaje("M_FORMATO_NO_TRATABLE")}));
  EXPECT_EQ(fs::path(w->strFicheroLog).parent_path(), b.raiz);
  EXPECT_TRUE(w->cmd[1]->Enabled());
  EXPECT_TRUE(w->cmd[3]->Enabled());
  EXPECT_FALSE(w->cmd[4]->Enabled());
  EXPECT_FALSE(w->cmd[0]->Enabled());
  EXPECT_TRUE(w->cmd[2]->Enabled());
  EXPECT_EQ(rf::MousePointer(), rf::vbDefault);
}

TEST(Procesado, CadaFinDeLineaDaLosMismosRegistros) {
  const struct {
    const char* nombre;
    std::string bytes;
  } casos[] = {
      {"CR LF", Fichero(Completo(), "\r\n")},
      {"LF", Fichero(Completo(), "\n")},
      {"CR", Fichero(Completo(), "\r")},
      {"sin fin en la última", Fichero(Completo()).substr(0, Fichero(Completo()).size() - 2)},
      {"mezclados", Completo()[0] + "\n" + Completo()[1] + "\r" + Completo()[2] + "\r\n" + Completo()[3] + "\n" +
                        Completo()[4] + "\r" + Completo()[5]},
      // The end-of-file mark of DOS programs ends the file, and its last line.
      {"CR LF Ctrl-Z", Fichero(Completo()) + "\x1A"},
      {"Ctrl-Z tras el último registro", Fichero(Completo()).substr(0, Fichero(Completo()).size() - 2) + "\x1A"},
      {"CR LF Ctrl-Z CR LF", Fichero(Completo()) + "\x1A\r\n"},
      {"LF Ctrl-Z", Fichero(Completo(), "\n") + "\x1A"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    rf::ScriptedResponder cajas;
    Banco b;
    auto w = b.Asistente(b.Escribir("datos.txt", c.bytes));
    Banco::Procesar(*w);
    EXPECT_TRUE(cajas.calls().empty());
    EXPECT_EQ(w->lngLineasLeidas(), 6);
    EXPECT_EQ(w->colDatosImp.Count(), 5u);
    EXPECT_EQ(Contador(*w, "lblRechazados", kelt_import::kFilaOtros), "1");
    EXPECT_EQ(Lineas(w->strFicheroLog), Entrada(1, Completo()[0], {b.gestor->strMensaje("M_FORMATO_NO_TRATABLE")}));
  }
}

TEST(Procesado, LasLineasMalFormadasSeRechazanConSuRazon) {
  rf::ScriptedResponder cajas;
  Banco b;
  const std::string larga = Perceptor(kD1, "33333333P", "GARCIA LOPEZ, ANA") + "X";
  const std::string corta = Perceptor(kD1, "44444444A", "PEREZ RUIZ, JON").substr(0, 200);
  const std::string desconocida = "9" + std::string(249, 'A');
  // A recipient whose base is not a number: corrected to the field's default, still kept.
  std::string base = Perceptor(kD1, "55555555K", "MARTIN GIL, EVA");
  base.replace(79, 13, "12A4567890123");
  const std::string antes = Perceptor(kD2, "66666666Q", "SIN DECLARANTE DELANTE");
  auto w = b.Asistente(
      b.Escribir("datos.txt", Fichero({antes, Declarante(kD1, "EMPRESA UNO SA"), larga, corta, desconocida, base})));
  Banco::Procesar(*w);
  EXPECT_TRUE(cajas.calls().empty());

  auto msg = [&](const char* c) { return b.gestor->strMensaje(c); };
  std::vector<std::string> esperado;
  for (const auto& e :
       {Entrada(1, antes, {msg("M_ERROR_ASOCIAR")}),
        Entrada(2, larga,
                {"La línea tiene 251 caracteres y los registros de tipo 2 tienen 250.", msg("M_FORMATO_NO_TRATABLE")}),
        Entrada(3, corta,
                {"La línea tiene 200 caracteres y los registros de tipo 2 tienen 250.", msg("M_FORMATO_NO_TRATABLE")}),
        Entrada(4, desconocida, {msg("M_TIPO_DESCONOCIDO"), msg("M_FORMATO_NO_TRATABLE")})})
    esperado.insert(esperado.end(), e.begin(), e.end());
  EXPECT_EQ(Lineas(w->strFicheroLog), esperado);

  // The recipient before any declarant is processed and rejected under its entity.
  EXPECT_EQ(Contador(*w, "lblProcesados", 1), "2");
  EXPECT_EQ(Contador(*w, "lblRechazados", 1), "1");
  EXPECT_EQ(Contador(*w, "lblErroneos", 1), "1");
  EXPECT_EQ(Contador(*w, "lblRechazados", kelt_import::kFilaOtros), "4");
  // The corrected recipient is kept as corrected; its correction is in its group of the error
  // tree, which its button now opens.
  ASSERT_EQ(w->colDatosImp.Count(), 2u);
  const kelt_import::clsDatoImp& corregido = *w->colDatosImp.Item(2);
  EXPECT_EQ(*corregido.colMac.Item("K_67"), "0000000000000");
  auto& grupos = b.gestor->objArbolErrores.colErrores();
  ASSERT_TRUE(grupos.Exists(corregido.strClave));
  const auto& errores = (*grupos.Item(corregido.strClave))->colErrores();
  ASSERT_EQ(errores.Count(), 1u);
  EXPECT_EQ(*errores.Item(1)->Item(2), "Base de retenciones e ingresos a cuenta (céntimos)");
  EXPECT_EQ(*errores.Item(1)->Item(3), "12A4567890123");
  EXPECT_TRUE(w->cmd[4]->Enabled());
}

TEST(Procesado, LaLongitudDeUnaLineaSeCuentaEnCaracteres) {
  // Letters beyond ASCII take two bytes once read as text, and are one character each.
  rf::ScriptedResponder cajas;
  Banco b;
  const std::string justa = Perceptor(kD1, "33333333P", "IBA\xD1" "EZ MU\xD1OZ, \xC1NGEL");
  const std::string larga = Perceptor(kD1, "44444444A", "ORDO\xD1" "EZ, I\xD1IGO") + "\xD1";
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero({Declarante(kD1, "EMPRESA UNO SA"), justa, larga})));
  Banco::Procesar(*w);
  EXPECT_TRUE(cajas.calls().empty());
  ASSERT_EQ(w->colDatosImp.Count(), 2u);
  EXPECT_EQ(relva::sys::Trim(*w->colDatosImp.Item(2)->colMac.Item("K_62")), "IBAÑEZ MUÑOZ, ANGEL");
  const std::vector<std::string> log = Lineas(w->strFicheroLog);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[2], "          * La línea tiene 251 caracteres y los registros de tipo 2 tienen 250.");
}

TEST(Procesado, ElAnfitrionRechazaRegistrosYElRestoDelFichero) {
  rf::ScriptedResponder cajas;
  Banco b;
  b.anfitrion->rechazarTodoCon = {kD2};
  const std::vector<std::string> lineas = {
      Declarante(kD1, "EMPRESA UNO SA"), Perceptor(kD2, "33333333P", "OTRO DECLARANTE, ANA"),
      Declarante(kD2, "EMPRESA DOS SL"), Perceptor(kD2, "44444444A", "PEREZ RUIZ, JON"),
      Declarante("77777777B", "EMPRESA TRES SL")};
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero(lineas)));
  Banco::Procesar(*w);
  EXPECT_TRUE(cajas.calls().empty());
  auto msg = [&](const char* c) { return b.gestor->strMensaje(c); };
  const kelt_import::clsEntidad& dec = *b.gestor->colEntidades.Item("DECLARANTE");
  const kelt_import::clsEntidad& per = *b.gestor->colEntidades.Item("PERCEPTOR");
  std::vector<std::string> esperado;
  for (const auto& e : {Entrada(1, lineas[1], {per.strMensajeRechazo}), Entrada(2, lineas[2], {dec.strMensajeRechazo}),
                        Entrada(3, lineas[3], {kelt_import::kTextoRechazarTodo, msg("M_FORMATO_NO_TRATABLE")}),
                        Entrada(4, lineas[4], {kelt_import::kTextoRechazarTodo, msg("M_FORMATO_NO_TRATABLE")})})
    esperado.insert(esperado.end(), e.begin(), e.end());
  EXPECT_EQ(Lineas(w->strFicheroLog), esperado);
  // Once the rest of the file is refused, lines are counted only under "Otros".
  EXPECT_EQ(Contador(*w, "lblProcesados", 0), "2");
  EXPECT_EQ(Contador(*w, "lblRechazados", 0), "1");
  EXPECT_EQ(Contador(*w, "lblProcesados", 1), "1");
  EXPECT_EQ(Contador(*w, "lblRechazados", 1), "1");
  EXPECT_EQ(Contador(*w, "lblRechazados", kelt_import::kFilaOtros), "4");
  EXPECT_EQ(w->colDatosImp.Count(), 1u);
}

TEST(Procesado, LosJuegosDeCaracteres) {
  const std::string d = Declarante(kD1, "X");
  // A declarant's name at its place in the record, in the bytes of a code page.
  auto conNombre = [&](const std::string& nombre) {
    std::string r = d;
    r.replace(17, nombre.size(), nombre);
    return r;
  };
  auto bytes = [](const char* b, std::size_t n) { return std::string(b, n); };
  const std::string conNul = Fichero({conNombre(bytes("MU\0OZ", 5))});
  std::mt19937 azar(2005);
  std::string aleatorio(20000, '\0');
  for (char& c : aleatorio) c = static_cast<char>(azar() & 0xFF);
  const struct {
    const char* caso;
    std::string bytes;
    int juego;           // 0 ANSI, 1 ASCII
    const char* nombre;  // the name as imported; null: refused
    const char* razon;   // the reason's code when refused
  } casos[] = {
      {"ANSI: Ñ", Fichero({conNombre("MU\xD1OZ")}), 0, "MUÑOZ", nullptr},
      {"ANSI: ñ y acentos en minúscula", Fichero({conNombre("mu\xF1oz g\xF3mez")}), 0, "MUÑOZ GOMEZ", nullptr},
      {"ASCII: Ñ, ñ, á", Fichero({conNombre("MU\xA5OZ mu\xA4oz \xA0")}), 1, "MUÑOZ MUÑOZ A", nullptr},
      {"ASCII: una línea de caja se queda en blanco", Fichero({conNombre("A\xC4Z")}), 1, "A Z", nullptr},
      // A control character is a blank, a NUL as any other, wherever it is.
      {"ANSI: un NUL en el nombre", conNul, 0, "MU OZ", nullptr},
      {"ASCII: un NUL en el nombre", conNul, 1, "MU OZ", nullptr},
      {"ANSI: el nombre relleno de NUL", Fichero({conNombre("MU\xD1OZ" + std::string(35, '\0'))}), 0, "MUÑOZ", nullptr},
      {"ANSI: un NUL al final del fichero", Fichero({d}) + std::string(1, '\0'), 0, "X", nullptr},
      {"ANSI: controles sueltos", Fichero({conNombre("A\x01" "B\x1F" "C\x7F" "D")}), 0, "A B C D", nullptr},
      // The bytes Windows-1252 leaves undefined are blanks too; in code page 850 they are letters.
      {"ANSI: 81", Fichero({conNombre("JOS\x81 A")}), 0, "JOS  A", nullptr},
      {"ANSI: 8D", Fichero({conNombre("JOS\x8D A")}), 0, "JOS  A", nullptr},
      {"ANSI: 8F", Fichero({conNombre("JOS\x8F A")}), 0, "JOS  A", nullptr},
      {"ANSI: 90, en la segunda línea", Fichero({d, conNombre("JOS\x90 A")}), 0, "JOS  A", nullptr},
      {"ANSI: 9D", Fichero({conNombre("JOS\x9D A")}), 0, "JOS  A", nullptr},
      {"ASCII: 90 es É", Fichero({conNombre("JOS\x90 A")}), 1, "JOSE A", nullptr},
      // A lead byte of UTF-8 followed by letters, not by its continuation: Windows-1252, even
      // with a pair shaped like UTF-8 further on.
      {"ANSI: Ã ante letras, luego un par como de UTF-8", Fichero({conNombre("\xC3" "ABCDEFGHIJKLMNOP \xC3\x81")}), 0,
       "AABCDEFGHIJKLMNOP A", nullptr},
      // Refused whole: another encoding, or no text at all.
      {"UTF-8", Fichero({conNombre("MU\xC3\x91OZ")}), 0, nullptr, "M_JUEGO_UTF8"},
      {"UTF-8 elegido como ASCII", Fichero({conNombre("MU\xC3\x91OZ")}), 1, nullptr, "M_JUEGO_UTF8"},
      {"UTF-8 con marca", "\xEF\xBB\xBF" + Fichero({d}), 0, nullptr, "M_JUEGO_UTF8"},
      {"UTF-16 con marca", Codificar("UTF-16LE", "\xFF\xFE", Fichero({conNombre("MU\xD1OZ")})), 0, nullptr,
       "M_JUEGO_UTF16"},
      {"UTF-16LE sin marca", Codificar("UTF-16LE", "", Fichero({conNombre("MU\xD1OZ")})), 0, nullptr, "M_JUEGO_UTF16"},
      {"UTF-16BE sin marca", Codificar("UTF-16BE", "", Fichero({d})), 1, nullptr, "M_JUEGO_UTF16"},
      {"UTF-16LE con un euro", Codificar("UTF-16LE", "", Fichero({conNombre("EUROS \x80")})), 0, nullptr,
       "M_JUEGO_UTF16"},
      {"UTF-32 con marca", Codificar("UTF-32LE", bytes("\xFF\xFE\0\0", 4), Fichero({d})), 0, nullptr,
       "M_JUEGO_UTF32"},
      {"UTF-32LE sin marca", Codificar("UTF-32LE", "", Fichero({conNombre("MU\xD1OZ")})), 0, nullptr, "M_JUEGO_UTF32"},
      {"UTF-32BE sin marca", Codificar("UTF-32BE", "", Fichero({d})), 0, nullptr, "M_JUEGO_UTF32"},
      {"solo NUL", std::string(1000, '\0'), 0, nullptr, "M_JUEGO_NULO"},
      {"solo NUL en líneas", bytes("\0\0\0\r\n \0\0\r\n", 10), 1, nullptr, "M_JUEGO_NULO"},
      {"bytes al azar", aleatorio, 0, nullptr, "M_JUEGO_NULO"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    rf::ScriptedResponder cajas;
    Banco b;
    auto w = b.Asistente(b.Escribir("datos.txt", c.bytes));
    w->cboJuego->setListIndex(c.juego);
    Banco::Procesar(*w);
    if (c.nombre) {
      EXPECT_TRUE(cajas.calls().empty());
      ASSERT_GE(w->colDatosImp.Count(), 1u);
      EXPECT_EQ(relva::sys::Trim(*w->colDatosImp.Item(w->colDatosImp.Count())->colMac.Item("K_20")), c.nombre);
    } else {
      // Refused whole before a line is read, with its reason; only the exit stays enabled.
      ASSERT_EQ(cajas.calls().size(), 1u);
      EXPECT_EQ(cajas.calls()[0].title, "Procesar Fichero");
      EXPECT_NE(cajas.calls()[0].prompt.find(b.gestor->strMensaje(c.razon)), std::string::npos)
          << cajas.calls()[0].prompt;
      EXPECT_EQ(w->lngLineasLeidas(), 0);
      EXPECT_TRUE(w->colDatosImp.Empty());
      EXPECT_FALSE(w->cmd[1]->Enabled());
      EXPECT_TRUE(w->cmd[2]->Enabled());
      EXPECT_FALSE(fs::exists(w->strFicheroLog));
    }
  }
  // The NUL kept the record's width: it was read as one field's blank, the fields after it where
  // they were.
  rf::ScriptedResponder cajas;
  Banco b;
  auto w = b.Asistente(b.Escribir("datos.txt", conNul));
  Banco::Procesar(*w);
  ASSERT_EQ(w->colDatosImp.Count(), 1u);
  EXPECT_EQ(relva::sys::Trim(*w->colDatosImp.Item(1)->colMac.Item("K_24")), kD1);
  EXPECT_EQ(Contador(*w, "lblCorrectos", 0), "1");
  EXPECT_FALSE(fs::exists(w->strFicheroLog));
}

TEST(Procesado, LosLimitesDelLogYElFicheroVacio) {
  {
    rf::ScriptedResponder cajas;
    Banco b;
    std::vector<std::string> lineas(600, "X");
    auto w = b.Asistente(b.Escribir("datos.txt", Fichero(lineas)));
    Banco::Procesar(*w);
    EXPECT_TRUE(cajas.calls().empty());
    EXPECT_EQ(Contador(*w, "lblRechazados", kelt_import::kFilaOtros), "600");
    std::vector<std::string> log = Lineas(w->strFicheroLog);
    // 500 entries of 5 lines (two messages each).
    ASSERT_EQ(log.size(), 500u * 5);
    EXPECT_EQ(log[log.size() - 5], "    500  X");
    EXPECT_FALSE(w->cmd[1]->Enabled());
  }
  {
    rf::ScriptedResponder cajas;
    Banco b;
    auto w = b.Asistente(b.Escribir("vacio.txt", ""));
    Banco::Procesar(*w);
    EXPECT_TRUE(cajas.calls().empty());
    for (const char* c : {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"})
      EXPECT_EQ(Contador(*w, c, 0), "0");
    EXPECT_FALSE(w->cmd[1]->Enabled());
    EXPECT_FALSE(w->cmd[3]->Enabled());
    EXPECT_FALSE(fs::exists(w->strFicheroLog));
  }
}

TEST(Procesado, UnLogQueNoSePuedeEscribirSeDiceUnaVez) {
  rf::ScriptedResponder cajas;
  Banco b;
  b.gestor->strCarpetaTrabajo = (b.raiz / "no_existe").string();
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero({"X", "Y", Declarante(kD1, "EMPRESA UNO SA"), "Z"})));
  Banco::Procesar(*w);
  ASSERT_EQ(cajas.calls().size(), 1u);
  EXPECT_EQ(cajas.calls()[0].title, "Procesar Fichero");
  EXPECT_NE(cajas.calls()[0].prompt.find(b.gestor->strMensaje("M_ERROR_LOG")), std::string::npos);
  // The run itself went on.
  EXPECT_EQ(Contador(*w, "lblRechazados", kelt_import::kFilaOtros), "3");
  EXPECT_EQ(w->colDatosImp.Count(), 1u);
  EXPECT_TRUE(w->cmd[1]->Enabled());
}

TEST(Procesado, CancelarGuardaLoLeido) {
  rf::ScriptedResponder cajas;
  Banco b;
  std::vector<std::string> lineas{Declarante(kD1, "EMPRESA UNO SA")};
  for (int i = 0; i < 50; ++i)
    lineas.push_back(Perceptor(kD1, relva::sys::Format(10000000 + i, "00000000") + "Z", "P"));
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero(lineas)));
  // The user presses the progress window's cancel button while the third record is checked.
  struct Cancelador : Anfitrion {
    using Anfitrion::Anfitrion;
    bool booValidar(kelt_import::colDatosRegistro& d, const std::string& o, kelt_import::clsGesImportacion& g,
                    std::string& c, std::string& p, bool& r, bool& e, kelt_import::colModificaciones& m) override {
      if (++vistas == 3)
        for (rf::Form* f : rf::Forms())
          if (f->Name() == "F_AVANCE" && f->Loaded()) f->FindAs<rf::CommandButton>("cmdCancelar")->Press();
      return Anfitrion::booValidar(d, o, g, c, p, r, e, m);
    }
    int vistas = 0;
  };
  b.gestor->objAppImportacion = std::make_shared<Cancelador>(b.bd);
  Banco::Procesar(*w);
  EXPECT_TRUE(cajas.calls().empty());
  EXPECT_EQ(w->lngLineasLeidas(), 3);
  EXPECT_EQ(w->colDatosImp.Count(), 3u);
  EXPECT_EQ(Contador(*w, "lblProcesados", 1), "2");
  EXPECT_TRUE(w->cmd[1]->Enabled());
}

TEST(Procesado, CadaRegistroRecibeASusAntepasadosComoSeGuardaron) {
  // What a host does to the ancestors handed with one record reaches neither the stored records
  // nor the next record's ancestors.
  using Datos = kelt_import::colDatosRegistro;
  const struct {
    const char* caso;
    void (*tocar)(Datos&);
  } casos[] = {
      {"cambia el nombre del declarante", [](Datos& d) { *d.Item("DECLARANTE")->Item("K_20") = "OTRA EMPRESA"; }},
      {"quita el declarante", [](Datos& d) { d.Remove("DECLARANTE"); }},
      {"lo quita y lo pone de nuevo", [](Datos& d) {
         kelt_import::ImagenRegistro i = *d.Item("DECLARANTE");
         d.Remove("DECLARANTE");
         *i.Item("K_20") = "OTRA EMPRESA";
         d.Add(std::move(i), "DECLARANTE");
       }},
      {"añade otra imagen", [](Datos& d) { d.Add(kelt_import::ImagenRegistro(), "OTRA"); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    rf::ScriptedResponder cajas;
    Banco b;
    struct Tocador : Anfitrion {
      using Anfitrion::Anfitrion;
      bool booValidar(Datos& d, const std::string& o, kelt_import::clsGesImportacion& g, std::string& c,
                      std::string& p, bool& r, bool& e, kelt_import::colModificaciones& m) override {
        if (o == "PERCEPTOR") {
          const kelt_import::ImagenRegistro* dec = d.Item("DECLARANTE");
          const std::string* nombre = dec ? dec->Item("K_20") : nullptr;
          vistos.push_back(nombre ? relva::sys::Trim(*nombre) : "(ninguno)");
        }
        const bool ok = Anfitrion::booValidar(d, o, g, c, p, r, e, m);
        if (o == "PERCEPTOR" && vistos.size() == 1) tocar(d);
        return ok;
      }
      void (*tocar)(Datos&) = nullptr;
      std::vector<std::string> vistos;
    };
    auto anfitrion = std::make_shared<Tocador>(b.bd);
    anfitrion->tocar = c.tocar;
    b.gestor->objAppImportacion = anfitrion;
    auto w = b.Asistente(b.Escribir(
        "datos.txt", Fichero({Declarante(kD1, "EMPRESA UNO SA"), Perceptor(kD1, "33333333P", "GARCIA LOPEZ, ANA"),
                              Perceptor(kD1, "44444444A", "PEREZ RUIZ, JON"),
                              Perceptor(kD1, "55555555K", "MARTIN GIL, EVA")})));
    Banco::Procesar(*w);
    EXPECT_TRUE(cajas.calls().empty());
    EXPECT_EQ(anfitrion->vistos, (std::vector<std::string>{"EMPRESA UNO SA", "EMPRESA UNO SA", "EMPRESA UNO SA"}));
    ASSERT_EQ(w->colDatosImp.Count(), 4u);
    EXPECT_EQ(relva::sys::Trim(*w->colDatosImp.Item(1)->colMac.Item("K_20")), "EMPRESA UNO SA");
  }
}

namespace {
// A third level: records of type 8 that belong to the latest recipient. Returns such a record.
std::string TercerNivel(Banco& b) {
  kelt_import::clsEntidad anexo = *b.gestor->colEntidades.Item("PERCEPTOR");
  anexo.strNombre = "ANEXO";
  anexo.strPadre = "PERCEPTOR";
  anexo.strTipoRegistro = "8";
  b.gestor->colEntidades.Add(anexo, "ANEXO");
  return "8" + std::string("180") + "2005" + Texto(kD1, 9) + Texto("ANEXO", 40) + Texto("", 13) + Texto("", 2) +
         Texto("", 30) + Numero(0, 5) + Texto("", 7) + Texto("", 30) + Texto("", 5) + Numero(0, 2) +
         std::string(13 * 15, '0') + " " + Texto("", 51) + Texto("", 52);
}
}  // namespace

TEST(Procesado, LosAntepasadosSonLosQueSeGuardanConElPadre) {
  rf::ScriptedResponder cajas;
  Banco b;
  const std::string tipo8 = TercerNivel(b);
  ASSERT_EQ(tipo8.size(), 450u);
  // The record of the third level comes after a second declarant: its grandparent is still the
  // declarant its parent recipient belongs to.
  auto w = b.Asistente(b.Escribir(
      "datos.txt", Fichero({Declarante(kD1, "EMPRESA UNO SA"), Perceptor(kD1, "33333333P", "GARCIA LOPEZ, ANA"),
                            Declarante(kD2, "EMPRESA DOS SL"), tipo8})));
  Banco::Procesar(*w);
  EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].title << ": " << cajas.calls()[0].prompt;
  const Llamada& l = b.anfitrion->llamadas.back();
  EXPECT_EQ(l.entidad, "ANEXO");
  EXPECT_EQ(l.entidadesDatos, (std::vector<std::string>{"ANEXO", "PERCEPTOR", "DECLARANTE"}));
  EXPECT_EQ(l.nifDeclaranteDatos, kD1);
  ASSERT_EQ(w->colDatosImp.Count(), 4u);
  EXPECT_EQ(w->colDatosImp.Item(4)->strClavePadre, "K_2");
}

TEST(Procesado, CadaRegistroBuscaDeNuevoSusAntepasadosCuandoCambian) {
  // Records of a third level after recipients that change, a refused recipient, a second
  // declarant, and then a second file read in the same window: each record is checked with the
  // ancestors of its own parent, and one whose parent was refused is not associated.
  rf::ScriptedResponder cajas;
  Banco b;
  const std::string A = TercerNivel(b);
  const std::string D1 = Declarante(kD1, "EMPRESA UNO SA"), D2 = Declarante(kD2, "EMPRESA DOS SL");
  const std::string P1 = Perceptor(kD1, "33333333P", "GARCIA LOPEZ, ANA");
  const std::string P2 = Perceptor(kD1, "44444444A", "PEREZ RUIZ, JON");
  const std::string P3 = Perceptor(kD2, "55555555K", "MARTIN GIL, EVA");
  const std::string Pajeno = Perceptor(kD1, "66666666Q", "RUIZ SANZ, LUIS");  // refused under D2
  struct Esperado {
    const char* clave;
    const char* clavePadre;
    const std::string* nifDeclarante;
  };
  const std::string textoAsociar = b.gestor->strMensaje("M_ERROR_ASOCIAR");
  const struct {
    std::vector<std::string> lineas;
    std::vector<Esperado> anexos;  // the host's calls for the third level, in order
    std::vector<int> sinAsociar;   // log entries of records not associated (1-based lines)
  } lecturas[] = {
      {{D1, P1, A, A, P2, A, D2, P3, A, A, Pajeno, A, P3, A},
       {{"K_3", "K_2", &kD1}, {"K_4", "K_2", &kD1}, {"K_6", "K_5", &kD1}, {"K_9", "K_8", &kD2},
        {"K_10", "K_8", &kD2}, {"K_14", "K_13", &kD2}},
       {12}},
      {{D2, P3, A, D1, P1, A}, {{"K_3", "K_2", &kD2}, {"K_6", "K_5", &kD1}}, {}},
  };
  auto w = b.Asistente(b.Escribir("datos.txt", Fichero(lecturas[0].lineas)));
  for (const auto& l : lecturas) {
    SCOPED_TRACE(l.lineas.size());
    b.Escribir("datos.txt", Fichero(l.lineas));
    b.anfitrion->llamadas.clear();
    Banco::Procesar(*w);
    EXPECT_TRUE(cajas.calls().empty()) << cajas.calls()[0].title << ": " << cajas.calls()[0].prompt;
    std::vector<const Llamada*> anexos;
    for (const Llamada& c : b.anfitrion->llamadas)
      if (c.miembro == "booValidar" && c.entidad == "ANEXO") anexos.push_back(&c);
    ASSERT_EQ(anexos.size(), l.anexos.size());
    for (std::size_t i = 0; i < anexos.size(); ++i) {
      EXPECT_EQ(anexos[i]->clave, l.anexos[i].clave) << i;
      EXPECT_EQ(anexos[i]->clavePadre, l.anexos[i].clavePadre) << i;
      EXPECT_EQ(anexos[i]->entidadesDatos, (std::vector<std::string>{"ANEXO", "PERCEPTOR", "DECLARANTE"})) << i;
      EXPECT_EQ(anexos[i]->nifDeclaranteDatos, *l.anexos[i].nifDeclarante) << i;
    }
    std::vector<std::string> log = Lineas(w->strFicheroLog);
    std::size_t asociar = 0;
    for (const std::string& linea : log)
      if (linea == "          * " + textoAsociar) ++asociar;
    EXPECT_EQ(asociar, l.sinAsociar.size());
  }
}

TEST(Procesado, ElRegistroGuardaLaImagenQueDejaElAnfitrion) {
  // The host changes the name in the first recipient's image and takes the second's away: the
  // first is kept as changed, the second as read from the file; the declarant's image the host
  // saw with each recipient is the declarant's as kept.
  rf::ScriptedResponder cajas;
  Banco b;
  auto w = b.Asistente(b.Escribir(
      "datos.txt", Fichero({Declarante(kD1, "EMPRESA UNO SA"), Perceptor(kD1, "33333333P", "GARCIA LOPEZ, ANA"),
                            Perceptor(kD1, "44444444A", "PEREZ RUIZ, JON")})));
  struct Cambiador : Anfitrion {
    using Anfitrion::Anfitrion;
    bool booValidar(kelt_import::colDatosRegistro& d, const std::string& o, kelt_import::clsGesImportacion& g,
                    std::string& c, std::string& p, bool& r, bool& e, kelt_import::colModificaciones& m) override {
      bool ok = Anfitrion::booValidar(d, o, g, c, p, r, e, m);
      if (o == "PERCEPTOR") {
        if (const std::string* n = d.Item("DECLARANTE")->Item("K_20")) declarantes.push_back(relva::sys::Trim(*n));
        if (c == "K_2") *d.Item("PERCEPTOR")->Item("K_62") = "CAMBIADO";
        if (c == "K_3") d.Remove("PERCEPTOR");
      }
      return ok;
    }
    std::vector<std::string> declarantes;
  };
  auto host = std::make_shared<Cambiador>(b.bd);
  b.gestor->objAppImportacion = host;
  Banco::Procesar(*w);
  EXPECT_TRUE(cajas.calls().empty());
  ASSERT_EQ(w->colDatosImp.Count(), 3u);
  auto campo = [&](std::size_t i, const char* clave) {
    const std::string* v = w->colDatosImp.Item(i)->colMac.Item(clave);
    return v ? relva::sys::Trim(*v) : std::string("<ninguno>");
  };
  EXPECT_EQ(campo(2, "K_62"), "CAMBIADO");
  EXPECT_EQ(campo(3, "K_62"), "PEREZ RUIZ, JON");
  EXPECT_EQ(campo(3, "K_60"), "44444444A");
  EXPECT_EQ(w->colDatosImp.Item(3)->colMac.Count(), w->colDatosImp.Item(2)->colMac.Count());
  EXPECT_EQ(host->declarantes, (std::vector<std::string>{"EMPRESA UNO SA", "EMPRESA UNO SA"}));
}
