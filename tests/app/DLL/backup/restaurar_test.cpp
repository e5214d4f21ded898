// Restoring a backup: the whole road with the report accepted, the ways a user backs out, the
// backups that must be refused with nothing changed, and a restore killed at each of its steps.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "file_size_limit.h"
#include "pasos.h"
#include "relva/dcl/dcl.h"
#include "soporte_copia.h"

extern char** environ;

namespace {

using namespace prueba_copia;
using kelt_backup::clsGestorCopiaSeguridad;
using relva::forms::ScriptedDialogs;
using relva::forms::ScriptedResponder;

struct Resultado {
  bool ok = false, cancelado = false;
  std::vector<relva::forms::MsgBoxCall> cajas;
};

// Restores `copia` into the work folder as the shell does, the report answered by `informe`
// (nothing when the report is not expected) and the boxes by `respuestas`.
Resultado Restaurar(const std::string& trabajo, const std::string& copia,
                    std::function<void(relva::forms::Form&)> informe, std::vector<int> respuestas = {},
                    bool conversor = true, const std::string& idioma = "C") {
  clsGestorCopiaSeguridad g;
  Preparar(g, trabajo, idioma);
  Declarar(g);
  ScriptedDialogs d;
  d.pushModal(Elegir(copia));
  std::optional<AlAbrirInforme> espera;
  if (informe) espera.emplace(informe);
  ScriptedResponder cajas(std::move(respuestas));
  Resultado r;
  r.ok = g.booRestaurar(r.cancelado, conversor);
  r.cajas = cajas.calls();
  return r;
}

void Aceptar(relva::forms::Form& f) { f.FindAs<relva::forms::CommandButton>("Cmd", 0)->Press(); }

// For a restore that must not come as far as the report: it fails the test and backs out.
void NoEsperado(relva::forms::Form& f) {
  ADD_FAILURE() << "the report was not expected";
  f.FindAs<relva::forms::CommandButton>("Cmd", 1)->Press();
}

// The restore's scratch folders left in the work folder.
std::vector<std::string> Temporales(const std::string& trabajo) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(trabajo))
    if (e.path().filename().string().rfind("_TmpCs", 0) == 0) v.push_back(e.path().filename().string());
  return v;
}

std::string Prompts(const Resultado& r) {
  std::string s;
  for (const auto& c : r.cajas) s += "[" + c.title + "] " + c.prompt + "\n";
  return s;
}

TEST(Restaurar, ARoundTripOfAThousandDeclarantsGivesTheSameDatabaseByteForByte) {
  Carpeta trabajo("rest_ida"), copias("rest_ida_copias");
  std::string bd = NuevaBD(trabajo.str());
  Rellenar(bd, 1000, 5, "ORIGINAL");
  const std::string md5 = Md5(bd), contenido = Contenido(bd);
  std::string copia = HacerCopia(trabajo.str(), copias.str(), "ida");
  // The work database is then changed beyond recognition.
  fs::remove(bd);
  Rellenar(NuevaBD(trabajo.str()), 3, 1, "OTRO");
  const std::string md5Otro = Md5(bd);
  std::vector<std::string> avance;
  kelt_backup::ObservadorPasos() = [&](kelt_backup::Paso p) {
    avance.push_back(std::string(kelt_backup::NombrePaso(p)) + ": " + MensajeAvance());
  };
  Resultado r = Restaurar(trabajo.str(), copia, Aceptar, {relva::forms::vbYes});
  kelt_backup::ObservadorPasos() = nullptr;
  // Progress is shown while the restore runs, and not over the report.
  EXPECT_EQ(avance, (std::vector<std::string>{
                        "Leer: Leyendo la copia de seguridad", "Extraer: Leyendo la copia de seguridad",
                        "GuardarActual: Guardando una copia de los datos actuales",
                        "Traspasar: Traspasando los datos", "ComprobarRestaurada: Comprobando los datos restaurados",
                        "Limpiar: Comprobando los datos restaurados"}));
  ASSERT_TRUE(r.ok) << Prompts(r);
  EXPECT_FALSE(r.cancelado);
  ASSERT_EQ(r.cajas.size(), 1u) << Prompts(r);
  EXPECT_EQ(r.cajas[0].title, "Informe de la Copia de Seguridad");
  EXPECT_EQ(Md5(bd), md5);
  EXPECT_EQ(Contenido(bd), contenido);
  EXPECT_EQ(Contar(bd, "SELECT COUNT(*) FROM PERCEPTOR"), 5000);
  // The replaced database was kept outside the folders the restore empties; the restore folder went.
  EXPECT_EQ(Md5(trabajo / "_bak/RelvaW051.BAK"), md5Otro);
  EXPECT_TRUE(Temporales(trabajo.str()).empty());
}

TEST(Restaurar, WithoutTheConverterTheExtractedFileIsCopiedOverTheWorkFile) {
  Carpeta trabajo("rest_copia"), copias("rest_copia_copias");
  std::string bd = NuevaBD(trabajo.str());
  Rellenar(bd, 10, 2, "A");
  const std::string md5 = Md5(bd);
  std::string copia = HacerCopia(trabajo.str(), copias.str(), "c");
  Rellenar(bd, 0, 0, "B", false);
  Resultado r = Restaurar(trabajo.str(), copia, Aceptar, {relva::forms::vbYes}, false);
  ASSERT_TRUE(r.ok) << Prompts(r);
  EXPECT_EQ(Md5(bd), md5);
}

TEST(Restaurar, TheUserBacksOutAtEachQuestionAndNothingChanges) {
  Carpeta trabajo("rest_atras"), copias("rest_atras_copias");
  std::string bd = NuevaBD(trabajo.str());
  Rellenar(bd, 4, 1, "COPIA");
  std::string copia = HacerCopia(trabajo.str(), copias.str(), "c");
  fs::remove(bd);
  Rellenar(NuevaBD(trabajo.str()), 2, 0, "ACTUAL", false);
  const std::string md5 = Md5(bd);
  auto cancelar = [](relva::forms::Form& f) { f.FindAs<relva::forms::CommandButton>("Cmd", 1)->Press(); };
  auto cerrar = [](relva::forms::Form& f) { f.Unload(relva::forms::vbFormControlMenu); };
  struct Caso {
    const char* nombre;
    std::function<void(relva::forms::Form&)> informe;
    std::vector<int> respuestas;
  } casos[] = {
      {"cancel", cancelar, {}},
      {"close box", cerrar, {}},
      {"No to the confirmation", Aceptar, {relva::forms::vbNo}},
  };
  for (const Caso& k : casos) {
    Resultado r = Restaurar(trabajo.str(), copia, k.informe, k.respuestas);
    EXPECT_TRUE(r.ok) << k.nombre << "\n" << Prompts(r);
    EXPECT_TRUE(r.cancelado) << k.nombre;
    EXPECT_EQ(Md5(bd), md5) << k.nombre;
    EXPECT_TRUE(Temporales(trabajo.str()).empty()) << k.nombre;
    EXPECT_FALSE(fs::exists(trabajo / "_bak")) << k.nombre;
  }
  // Cancelling the file window leaves no restore folder behind.
  clsGestorCopiaSeguridad g;
  Preparar(g, trabajo.str());
  ScriptedDialogs d;
  d.pushModal([](relva::forms::Form& f) { dynamic_cast<kelt_backup::F_ELEGIR&>(f).cmd(1)->Press(); });
  ScriptedResponder cajas;
  bool cancelado = false;
  EXPECT_TRUE(g.booRestaurar(cancelado, true));
  EXPECT_TRUE(cancelado);
  EXPECT_TRUE(Temporales(trabajo.str()).empty());
  EXPECT_TRUE(cajas.calls().empty());
}

// The file window opens on the work folder: while it is open the restore's scratch folder is
// neither there nor in the window's folder list. It is made once a backup is chosen, private and
// a real folder, and is gone when the restore ends: carried out, refused after the choice or
// cancelled in the window.
TEST(Restaurar, TheScratchFolderIsMadeOnlyOnceABackupIsChosen) {
  Carpeta trabajo("rest_tmpcs"), copias("rest_tmpcs_copias");
  Rellenar(NuevaBD(trabajo.str()), 3, 1, "COPIA");
  const std::string copia = HacerCopia(trabajo.str(), copias.str(), "c");
  std::string ajena = Leer(copia);
  ajena.replace(10, 13, "OTRA_APLICAC");
  Escribir(copias / "ajena.QRM", ajena);
  struct Caso {
    const char* nombre;
    std::string copia;  // "": the window is cancelled
    bool ok, cancelado, informe;
  } casos[] = {
      {"carried out", copia, true, false, true},
      {"refused after the choice", copias / "ajena.QRM", false, false, false},
      {"window cancelled", "", true, true, false},
  };
  for (const Caso& k : casos) {
    clsGestorCopiaSeguridad g;
    Preparar(g, trabajo.str());
    Declarar(g);
    std::vector<std::string> enVentana, enLista;
    ScriptedDialogs d;
    d.pushModal([&](relva::forms::Form& f) {
      auto& v = dynamic_cast<kelt_backup::F_ELEGIR&>(f);
      enVentana = Temporales(trabajo.str());
      EXPECT_EQ(fs::path(v.Carpeta->Path()), fs::path(trabajo.str())) << k.nombre;
      for (int i = 0; i < v.Carpeta->ListCount(); ++i)
        if (v.Carpeta->List(i).find("_TmpCs") != std::string::npos) enLista.push_back(v.Carpeta->List(i));
      if (k.copia.empty()) v.cmd(1)->Press();
      else Elegir(k.copia)(f);
    });
    std::vector<std::string> enInforme;
    fs::file_status estado;
    AlAbrirInforme espera([&](relva::forms::Form& f) {
      enInforme = Temporales(trabajo.str());
      if (enInforme.size() == 1) estado = fs::symlink_status(trabajo / enInforme[0]);
      Aceptar(f);
    });
    ScriptedResponder cajas({relva::forms::vbYes});
    bool cancelado = false;
    EXPECT_EQ(g.booRestaurar(cancelado, true), k.ok) << k.nombre;
    EXPECT_EQ(cancelado, k.cancelado) << k.nombre;
    EXPECT_EQ(enVentana, std::vector<std::string>{}) << k.nombre;
    EXPECT_EQ(enLista, std::vector<std::string>{}) << k.nombre;
    EXPECT_EQ(Temporales(trabajo.str()), std::vector<std::string>{}) << k.nombre;
    if (k.informe) {
      ASSERT_EQ(enInforme.size(), 1u) << k.nombre;
      EXPECT_GT(enInforme[0].size(), std::string("_TmpCs").size()) << enInforme[0];
      EXPECT_TRUE(fs::is_directory(estado)) << k.nombre;
      EXPECT_EQ(estado.permissions(), fs::perms::owner_all) << k.nombre;
    }
  }
}

TEST(Restaurar, ABackupOfAnotherYearOrAnotherKeyIsRefusedWithItsMessage) {
  Carpeta trabajo("rest_otro"), otro("rest_otro_origen"), copias("rest_otro_copias");
  std::string bd = NuevaBD(trabajo.str());
  Rellenar(bd, 2, 1, "ACTUAL");
  const std::string md5 = Md5(bd);
  // A database of another year: no view RESUMEN_DECLARANTES.
  std::string bdOtro = NuevaBD(otro.str());
  {
    relva::db::Database d;
    ASSERT_TRUE(d.open(bdOtro, false, false));
    ASSERT_TRUE(d.execute("DROP VIEW RESUMEN_DECLARANTES"));
  }
  std::string copia = HacerCopia(otro.str(), copias.str(), "otro");
  struct Caso {
    const char* idioma;
    const char* texto;
  } casos[] = {
      {"C", "No se recuperarán los datos por no ser una copia de seguridad de este ejercicio"},
      {"X", "Ez dira berreskuratuko datuak ez izateagaitik oraingo ekitaldikoak segurtasun-kopia"},
  };
  for (const Caso& k : casos) {
    Resultado r = Restaurar(trabajo.str(), copia, nullptr, {}, true, k.idioma);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.cancelado);
    ASSERT_EQ(r.cajas.size(), 1u) << Prompts(r);
    EXPECT_EQ(r.cajas[0].prompt, k.texto);
    EXPECT_EQ(r.cajas[0].title, "QRM");
    EXPECT_EQ(Md5(bd), md5);
  }
  // Another key: the key message names the key expected.
  std::string ajena = Leer(copia);
  ajena.replace(10, 13, "OTRA_APLICAC");
  Escribir(copias / "ajena.QRM", ajena);
  Resultado r = Restaurar(trabajo.str(), copias / "ajena.QRM", nullptr);
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.cajas.size(), 1u) << Prompts(r);
  EXPECT_EQ(r.cajas[0].prompt, "La clave no coincide con la de ésta copia de seguridad (XTNB_180_2005)");
  EXPECT_EQ(Md5(bd), md5);
  EXPECT_TRUE(Temporales(trabajo.str()).empty());
}

// A well-made backup whose member is a text, not a database.
std::string NoBaseDeDatos() {
  const std::string texto(5000, 't');
  std::vector<std::uint8_t> in(texto.begin(), texto.end()), out;
  EXPECT_EQ(relva::dcl::Implode(in, out), relva::dcl::Result::Ok);
  Carpeta c("rest_nobd");
  clsGestorCopiaSeguridad g;
  g.strClave = kClave;
  g.booAgregarFichero("", "RelvaW05.MDB");
  kelt_backup::AccesoPrueba::Cabeceras(g) = {{"", "RelvaW05.MDB", std::to_string(out.size()), "5000"}};
  Escribir(c / "datos", std::string(out.begin(), out.end()));
  EXPECT_TRUE(kelt_backup::AccesoPrueba::CrearFichero(g, c / "datos", c / "x.QRM"));
  return Leer(c / "x.QRM");
}

TEST(Restaurar, DamagedTruncatedForeignAndEmptyBackupsAreRefusedWithNothingChanged) {
  Carpeta trabajo("rest_danada"), copias("rest_danada_copias");
  std::string bd = NuevaBD(trabajo.str());
  Rellenar(bd, 30, 3, "COPIA");
  const std::string buena = Leer(HacerCopia(trabajo.str(), copias.str(), "buena"));
  fs::remove(bd);
  Rellenar(NuevaBD(trabajo.str()), 1, 1, "ACTUAL", false);
  const std::string md5 = Md5(bd);
  const std::size_t n = buena.size();
  auto con = [&](std::size_t pos, const std::string& s) {
    std::string b = buena;
    b.replace(pos, s.size(), s);
    return b;
  };
  std::string volteada = buena;
  for (std::size_t i = 400; i < n; i += 997) volteada[i] = static_cast<char>(volteada[i] ^ 0x5A);
  struct Caso {
    const char* nombre;
    std::string bytes;
  } casos[] = {
      {"empty", ""},
      {"only a piece of the header", buena.substr(0, 60)},
      {"header without its entry", buena.substr(0, 120)},
      {"truncated data", buena.substr(0, n - 100)},
      {"one byte short", buena.substr(0, n - 1)},
      {"trailing bytes", buena + "XXXX"},
      {"count not a number", con(112, "uno   ")},
      {"count above the entries", con(112, "2     ")},
      {"size not a number", con(165, "12a      ")},
      {"size larger than the data", con(165, std::to_string(n) + std::string(9 - std::to_string(n).size(), ' '))},
      {"header length wrong", con(0, "184       ")},
      {"original size wrong", con(174, "1        ")},
      {"member bytes changed", volteada},
      {"member that is no DCL stream", con(185, std::string(n - 185, 'z'))},
      {"member that is no database", NoBaseDeDatos()},
      {"text file", "Esto no es una copia de seguridad.\r\n"},
      {"zip archive", std::string("PK\x03\x04", 4) + std::string(200, '\0')},
      {"member name with ..", con(150, "../RelvaW05.MDB")},
      {"absolute member name", con(150, "/tmp/x.MDB     ")},
      {"sub-path that climbs", con(120, "..\\..\\otra" + std::string(20, ' '))},
      {"member name with a drive", con(150, "C:RelvaW05.MDB ")},
      // The header's lines keep their widths and their CR LF: a header length that only agrees
      // with where a line reader stopped is no header length.
      {"header lines ended by LF", [&] {
         std::string b = buena.substr(0, 118) + "\n" + buena.substr(120, 63) + "\n" + buena.substr(185);
         return b.replace(0, 10, "183       ");
       }()},
      {"entry line one blank short", [&] {
         std::string b = buena;
         b.erase(182, 1);
         return b.replace(0, 10, "184       ");
       }()},
  };
  for (const Caso& k : casos) {
    Escribir(copias / "mala.QRM", k.bytes);
    Resultado r = Restaurar(trabajo.str(), copias / "mala.QRM", Aceptar, {relva::forms::vbYes});
    EXPECT_FALSE(r.ok) << k.nombre << "\n" << Prompts(r);
    EXPECT_FALSE(r.cajas.empty()) << k.nombre;
    EXPECT_EQ(Md5(bd), md5) << k.nombre;
    EXPECT_TRUE(Temporales(trabajo.str()).empty()) << k.nombre;
    EXPECT_FALSE(fs::exists(trabajo / "_bak")) << k.nombre;
    EXPECT_FALSE(fs::exists("/tmp/x.MDB")) << k.nombre;
    EXPECT_FALSE(fs::exists(trabajo / "otra")) << k.nombre;
  }
}

// ---------------------------------------------------------------- the work folder is shared

// What a folder holds, below it: each entry's path, and a file's MD5 or a link's target.
std::vector<std::string> Huella(const std::string& carpeta) {
  std::vector<std::string> v;
  for (auto it = fs::recursive_directory_iterator(carpeta); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    const std::string r = fs::relative(p, carpeta).string();
    if (fs::is_symlink(it->symlink_status())) v.push_back(r + " -> " + fs::read_symlink(p).string());
    else if (fs::is_directory(it->symlink_status())) v.push_back(r + "/");
    else v.push_back(r + " " + Md5(p.string()));
  }
  std::sort(v.begin(), v.end());
  return v;
}

// Links anyone who can write the work folder may plant there: a "_TmpCs" and a "_bak" that lead
// to folders elsewhere, and a dangling link under the name of the next safety copy. A restore
// that is carried out, refused or cancelled changes nothing outside the work folder.
TEST(RestaurarEnlaces, LinksPlantedInTheWorkFolderAreNeverFollowed) {
  Carpeta origen("enl_origen"), copias("enl_copias"), fuera("enl_fuera");
  std::string bdOrigen = NuevaBD(origen.str());
  Rellenar(bdOrigen, 3, 2, "COPIA");
  const std::string md5Copia = Md5(bdOrigen);
  const std::string buena = HacerCopia(origen.str(), copias.str(), "buena");
  std::string ajena = Leer(buena);
  ajena.replace(10, 13, "OTRA_APLICAC");
  Escribir(copias / "ajena.QRM", ajena);
  // The folders the links lead to, with what a user keeps there.
  fs::create_directories(fuera / "tmp/sub");
  fs::create_directories(fuera / "bak");
  Escribir(fuera / "tmp/a.txt", "de otro");
  Escribir(fuera / "tmp/sub/b.txt", "de otro más");
  Escribir(fuera / "bak/c.txt", "tampoco");
  const std::vector<std::string> antes = Huella(fuera.str());
  ASSERT_EQ(antes.size(), 6u);

  auto cancelar = [](relva::forms::Form& f) { f.FindAs<relva::forms::CommandButton>("Cmd", 1)->Press(); };
  struct Caso {
    const char* nombre;
    enum { Ninguno, Enlace, Fichero } bak;
    bool colgante;  // a dangling link named like the next safety copy in a real "_bak"
    std::string copia;
    std::function<void(relva::forms::Form&)> informe;
    bool ok, cancelado, restaurada;
  } casos[] = {
      {"carried out, _TmpCs link", Caso::Ninguno, false, buena, Aceptar, true, false, true},
      {"carried out, dangling link in _bak", Caso::Ninguno, true, buena, Aceptar, true, false, true},
      {"refused key, _TmpCs link", Caso::Ninguno, false, copias / "ajena.QRM", nullptr, false, false, false},
      {"report cancelled, _TmpCs link", Caso::Ninguno, false, buena, cancelar, true, true, false},
      {"_TmpCs and _bak links", Caso::Enlace, false, buena, nullptr, false, false, false},
      {"_bak is a file", Caso::Fichero, false, buena, nullptr, false, false, false},
  };
  for (const Caso& k : casos) {
    Carpeta trabajo("enl_trabajo");
    std::string bd = NuevaBD(trabajo.str());
    Rellenar(bd, 1, 1, "ACTUAL");
    const std::string md5 = Md5(bd);
    fs::create_directory_symlink(fuera / "tmp", trabajo / "_TmpCs");
    if (k.bak == Caso::Enlace) fs::create_directory_symlink(fuera / "bak", trabajo / "_bak");
    if (k.bak == Caso::Fichero) Escribir(trabajo / "_bak", "x");
    if (k.colgante) {
      fs::create_directories(trabajo / "_bak");
      fs::create_symlink(fuera / "creado", trabajo / "_bak/RelvaW051.BAK");
    }
    // While the report is open the scratch folder is there: one of the restore's own, private.
    std::vector<std::string> temporales;
    fs::perms permisos = fs::perms::unknown;
    auto informe = k.informe ? std::function<void(relva::forms::Form&)>([&](relva::forms::Form& f) {
      temporales = Temporales(trabajo.str());
      for (const std::string& t : temporales)
        if (t != "_TmpCs" && fs::is_directory(fs::symlink_status(trabajo / t)))
          permisos = fs::symlink_status(trabajo / t).permissions();
      k.informe(f);
    })
                             : NoEsperado;
    Resultado r = Restaurar(trabajo.str(), k.copia, informe, {relva::forms::vbYes});
    EXPECT_EQ(r.ok, k.ok) << k.nombre << "\n" << Prompts(r);
    EXPECT_EQ(r.cancelado, k.cancelado) << k.nombre;
    EXPECT_EQ(Huella(fuera.str()), antes) << k.nombre;
    EXPECT_FALSE(fs::exists(fuera / "creado")) << k.nombre;
    EXPECT_EQ(Md5(bd), k.restaurada ? md5Copia : md5) << k.nombre;
    // The planted link stays as it was; no scratch folder of the restore's stays.
    EXPECT_EQ(fs::read_symlink(trabajo / "_TmpCs"), fs::path(fuera / "tmp")) << k.nombre;
    EXPECT_EQ(Temporales(trabajo.str()), std::vector<std::string>{"_TmpCs"}) << k.nombre;
    if (k.informe) {
      EXPECT_EQ(temporales.size(), 2u) << k.nombre;
      EXPECT_EQ(permisos, fs::perms::owner_all) << k.nombre;
    }
    if (k.restaurada) {
      EXPECT_FALSE(fs::is_symlink(trabajo / "_bak")) << k.nombre;
      const std::string bak = trabajo / (k.colgante ? "_bak/RelvaW052.BAK" : "_bak/RelvaW051.BAK");
      EXPECT_EQ(Md5(bak), md5) << k.nombre;
      if (!k.colgante) {
        EXPECT_EQ(fs::status(trabajo / "_bak").permissions(), fs::perms::owner_all) << k.nombre;
      }
    }
    if (k.bak != Caso::Ninguno) {
      ASSERT_EQ(r.cajas.size(), 1u) << k.nombre << "\n" << Prompts(r);
      EXPECT_EQ(r.cajas[0].prompt, "La carpeta '" + trabajo / "_bak" +
                                       "', donde se guardan las copias de los datos actuales, es un enlace o no es una "
                                       "carpeta. No se ha restaurado nada.")
          << k.nombre;
    }
  }
}

// Each restore keeps a copy of the data it replaces; the newest three stay, and nothing in
// "_bak" that the restore did not name as its own is touched.
TEST(Restaurar, OnlyTheNewestThreeSafetyCopiesAreKept) {
  Carpeta trabajo("rest_tres"), origen("rest_tres_origen"), copias("rest_tres_copias");
  Rellenar(NuevaBD(origen.str()), 2, 1, "COPIA");
  const std::string copia = HacerCopia(origen.str(), copias.str(), "c");
  fs::create_directories(trabajo / "_bak/RelvaW059.BAK");  // a folder, not a copy
  const std::vector<std::string> ajenos = {"nota.txt", "RelvaW05.BAK", "otro1.BAK", "RelvaW05x1.BAK", "RelvaW0507.BAK",
                                           "RelvaW051.bak"};
  for (const std::string& a : ajenos) Escribir(trabajo / ("_bak/" + a), "de otro: " + a);
  std::vector<std::string> md5s;
  for (int ronda = 1; ronda <= 5; ++ronda) {
    const std::string bd = trabajo / "RelvaW05.MDB";
    fs::remove(bd);
    Rellenar(NuevaBD(trabajo.str()), ronda, 1, "RONDA " + std::to_string(ronda));
    md5s.push_back(Md5(bd));
    Resultado r = Restaurar(trabajo.str(), copia, Aceptar, {relva::forms::vbYes});
    ASSERT_TRUE(r.ok) << ronda << "\n" << Prompts(r);
    std::vector<std::string> propias;
    for (const auto& e : fs::directory_iterator(trabajo / "_bak")) {
      const std::string n = e.path().filename().string();
      if (fs::is_regular_file(e.symlink_status()) &&
          std::find(ajenos.begin(), ajenos.end(), n) == ajenos.end())
        propias.push_back(n);
    }
    std::sort(propias.begin(), propias.end());
    std::vector<std::string> esperadas;
    for (int n = std::max(1, ronda - 2); n <= ronda; ++n) esperadas.push_back("RelvaW05" + std::to_string(n) + ".BAK");
    EXPECT_EQ(propias, esperadas) << ronda;
    for (int n = std::max(1, ronda - 2); n <= ronda; ++n)
      EXPECT_EQ(Md5(trabajo / ("_bak/RelvaW05" + std::to_string(n) + ".BAK")), md5s[static_cast<std::size_t>(n - 1)])
          << ronda << " " << n;
  }
  for (const std::string& a : ajenos) EXPECT_EQ(Leer(trabajo / ("_bak/" + a)), "de otro: " + a);
  EXPECT_TRUE(fs::is_directory(trabajo / "_bak/RelvaW059.BAK"));
}

// The restore is the way out of a damaged database: one that cannot be read, or is gone, is
// replaced whole by a backup that passes every check once the user agrees; the damaged file is
// kept aside with what the database layer kept beside it.
TEST(Restaurar, ADamagedOrMissingWorkDatabaseIsReplacedWholeOnceTheUserAgrees) {
  Carpeta origen("danada_origen"), copias("danada_copias"), modelo("danada_modelo");
  Rellenar(NuevaBD(origen.str()), 4, 2, "COPIA");
  const std::string md5Copia = Md5(origen / "RelvaW05.MDB");
  const std::string copia = HacerCopia(origen.str(), copias.str(), "c");
  std::string ajena = Leer(copia);
  ajena.replace(10, 13, "OTRA_APLICAC");
  Escribir(copias / "ajena.QRM", ajena);
  const std::string real = Leer(NuevaBD(modelo.str()));
  std::string sinVersion;
  {
    std::string bd = NuevaBD(modelo.str(), "SIN.MDB");
    relva::db::Database d;
    ASSERT_TRUE(d.open(bd, false, false));
    ASSERT_TRUE(d.execute("DROP TABLE T_VERSION"));
    d.close();
    sinVersion = Leer(bd);
  }
  const std::string yes = "S", no = "N", nada = "-";
  struct Caso {
    const char* nombre;
    std::optional<std::string> bytes;  // nullopt: the database is gone
    std::string respuesta;             // S yes, N no, - none scripted (the default button)
    std::string idioma;
    bool diario;                       // a journal beside it
    std::string copia;                 // another backup than the good one
  } casos[] = {
      {"not a database, yes", std::string(3000, 'x'), yes, "C", false, ""},
      {"not a database, no", std::string(3000, 'x'), no, "C", false, ""},
      {"not a database, unattended", std::string(3000, 'x'), nada, "C", false, ""},
      {"cut in half, yes, with its journal", real.substr(0, real.size() / 2), yes, "C", true, ""},
      {"empty file, yes, Basque", std::string(), yes, "E", false, ""},
      {"without T_VERSION, yes", sinVersion, yes, "C", false, ""},
      {"gone, yes", std::nullopt, yes, "C", false, ""},
      {"gone, no", std::nullopt, no, "C", false, ""},
      {"not a database, the backup refused", std::string(3000, 'x'), yes, "C", false, copias / "ajena.QRM"},
  };
  for (const Caso& k : casos) {
    Carpeta trabajo("danada_trabajo");
    const std::string bd = trabajo / "RelvaW05.MDB";
    if (k.bytes) Escribir(bd, *k.bytes);
    if (k.diario) Escribir(bd + "-journal", "diario de la base dañada");
    const std::string md5 = k.bytes ? Md5(bd) : "";
    std::vector<int> respuestas = {relva::forms::vbYes};  // the report's confirmation
    if (k.respuesta != nada) respuestas.push_back(k.respuesta == yes ? relva::forms::vbYes : relva::forms::vbNo);
    const bool refusada = !k.copia.empty();
    Resultado r = Restaurar(trabajo.str(), refusada ? k.copia : copia, refusada ? NoEsperado : Aceptar, respuestas,
                            true, k.idioma);
    const bool restaurada = k.respuesta == yes && !refusada;
    EXPECT_EQ(r.ok, !refusada) << k.nombre << "\n" << Prompts(r);
    EXPECT_EQ(r.cancelado, !restaurada && !refusada) << k.nombre;
    EXPECT_EQ(k.bytes || restaurada ? Md5(bd) : "", restaurada ? md5Copia : md5) << k.nombre;
    const std::string danada = trabajo / "_bak/RelvaW05_DANADA1.MDB";
    EXPECT_EQ(fs::exists(danada), restaurada && k.bytes.has_value()) << k.nombre;
    if (fs::exists(danada)) {
      EXPECT_EQ(Md5(danada), md5) << k.nombre;
    }
    EXPECT_EQ(fs::exists(bd + "-journal"), k.diario && !restaurada) << k.nombre;
    if (k.diario && restaurada) {
      EXPECT_EQ(Leer(danada + "-journal"), "diario de la base dañada");
    }
    EXPECT_TRUE(Temporales(trabajo.str()).empty()) << k.nombre;
    if (refusada) continue;
    // The question: after the report's, naming the database, backing out by default.
    ASSERT_EQ(r.cajas.size(), 2u) << k.nombre << "\n" << Prompts(r);
    const relva::forms::MsgBoxCall& q = r.cajas[1];
    EXPECT_EQ(q.buttons, relva::forms::vbQuestion | relva::forms::vbYesNo | relva::forms::vbDefaultButton2);
    EXPECT_NE(q.prompt.find("'" + bd + "'"), std::string::npos) << q.prompt;
    const char* inicio = k.idioma == "E" ? "Programaren datu-basea"
                         : k.bytes       ? "La base de datos del programa"
                                         : "No se pudo encontrar la base de datos del programa";
    EXPECT_EQ(q.prompt.rfind(inicio, 0), 0u) << q.prompt;
    if (restaurada) {
      EXPECT_EQ(Contar(bd, "SELECT COUNT(*) FROM DECLARANTE"), 4) << k.nombre;
    }
  }
}

// A backup's member names the file of the work folder it takes the place of: one named as
// another file than the write database is not put in place whole, whether that file is there
// and unreadable as a write database (the lock database) or missing.
TEST(Restaurar, OnlyTheWriteDatabaseIsReplacedWhole) {
  Carpeta origen("otro_origen"), copias("otro_copias");
  Rellenar(NuevaBD(origen.str(), "RelvaN05.MDB"), 2, 1, "COPIA");
  Rellenar(NuevaBD(origen.str(), "OTRA.MDB"), 2, 1, "COPIA");
  const std::string bloqueo = HacerCopia(origen.str(), copias.str(), "bloqueo", "RelvaN05.MDB");
  const std::string otra = HacerCopia(origen.str(), copias.str(), "otra", "OTRA.MDB");
  struct Caso {
    const char* nombre;
    std::string copia, fichero;
    bool existe;
    const char* caja;
  } casos[] = {
      {"the lock database, there", bloqueo, "RelvaN05.MDB", true, "La base de datos '"},
      {"another file, missing", otra, "OTRA.MDB", false, "No se pudo encontrar la base de datos del programa."},
  };
  for (const Caso& k : casos) {
    Carpeta trabajo("otro_trabajo");
    Rellenar(NuevaBD(trabajo.str()), 3, 1, "TRABAJO");
    const std::string md5Trabajo = Md5(trabajo / "RelvaW05.MDB");
    const std::string ajeno = trabajo / k.fichero;
    if (k.existe) Escribir(ajeno, "base de bloqueos, que no es de escritura");
    const std::string md5 = k.existe ? Md5(ajeno) : "";
    // The report is accepted; any further question would be answered yes.
    Resultado r = Restaurar(trabajo.str(), k.copia, Aceptar, {relva::forms::vbYes, relva::forms::vbYes});
    EXPECT_FALSE(r.ok) << k.nombre << "\n" << Prompts(r);
    ASSERT_EQ(r.cajas.size(), 2u) << k.nombre << "\n" << Prompts(r);
    EXPECT_EQ(r.cajas[1].prompt.rfind(k.caja, 0), 0u) << r.cajas[1].prompt;
    EXPECT_EQ(fs::exists(ajeno), k.existe) << k.nombre;
    if (k.existe) {
      EXPECT_EQ(Md5(ajeno), md5) << k.nombre;
    }
    EXPECT_EQ(Md5(trabajo / "RelvaW05.MDB"), md5Trabajo) << k.nombre;
    EXPECT_FALSE(fs::exists(trabajo / "_bak")) << k.nombre;
    EXPECT_TRUE(Temporales(trabajo.str()).empty()) << k.nombre;
  }
}

// ---------------------------------------------------------------- the disk fills

// A small disk of the test's own: a tmpfs of the given size mounted on a folder while it lives.
// Mounting needs root, as the tests run; where it is refused the disk is not there.
class DiscoPequeno {
 public:
  DiscoPequeno(const std::string& carpeta, std::uint64_t bytes) : carpeta_(carpeta) {
    const std::string opciones = "size=" + std::to_string(bytes) + ",mode=0755";
    montado_ = ::mount("tmpfs", carpeta.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, opciones.c_str()) == 0;
    error_ = errno;
  }
  ~DiscoPequeno() {
    if (montado_) ::umount2(carpeta_.c_str(), MNT_DETACH);
  }
  DiscoPequeno(const DiscoPequeno&) = delete;
  DiscoPequeno& operator=(const DiscoPequeno&) = delete;
  bool Montado() const { return montado_; }
  int Error() const { return error_; }

 private:
  std::string carpeta_;
  bool montado_ = false;
  int error_ = 0;
};

std::uint64_t Paginas(std::uint64_t bytes) { return (bytes + 4095) / 4096 * 4096; }

// The text the restore shows when the disk has no room for what it unpacks, as the definitions
// database words it for the language.
std::string SinEspacio(const std::string& idioma, const std::string& trabajo) {
  return idioma == "C" ? "No se ha podido descomprimir el fichero\r\n\r\nNo queda espacio libre en el disco de la "
                         "carpeta «" + trabajo + "». Libere espacio y vuelva a intentarlo."
                       : "Fitxategia ezin izan da deskonprimatu\r\n\r\nEz dago leku librerik «" + trabajo +
                             "» karpeta dagoen diskoan. Egin lekua eta saiatu berriro.";
}

// The work folder on a real disk that fills while the restore unpacks: the first write that
// finds no room fails with ENOSPC from the kernel, as on a full disk of a user's. The restore
// says why, in the program's language, and leaves the work folder as it was: the old database,
// and no scratch folder, safety copy or piece of a file.
TEST(RestaurarDiscoLleno, ARestoreThatFindsNoRoomSaysSoAndLeavesTheOldData) {
  Carpeta origen("lleno_origen"), copias("lleno_copias"), modelo("lleno_modelo");
  const std::string bdNueva = NuevaBD(origen.str());
  Rellenar(bdNueva, 1500, 3, "COPIA");
  const std::string copia = HacerCopia(origen.str(), copias.str(), "grande");
  kelt_backup::clsGestorCopiaSeguridad leida;
  leida.strClave = kClave;
  ASSERT_TRUE(kelt_backup::AccesoPrueba::RecuperarCabeceras(leida, copia));
  const std::uint64_t comprimida = std::stoull(relva::sys::Trim(kelt_backup::AccesoPrueba::Cabeceras(leida)[0].TAMCOMP));
  const std::uint64_t original = fs::file_size(bdNueva);
  const std::string vieja = NuevaBD(modelo.str());
  Rellenar(vieja, 2, 1, "VIEJA");
  const std::uint64_t actual = fs::file_size(vieja);
  ASSERT_GT(comprimida, 64u * 1024) << "the member must be large enough to fill the disk halfway";
  struct Caso {
    const char* nombre;
    std::uint64_t disco;
    const char* idioma;
  } casos[] = {
      // Room for the work database and half the member's compressed bytes.
      {"copying the member out of the backup", Paginas(actual) + comprimida / 2, "C"},
      // Room for those and half the database the member unpacks to.
      {"unpacking the member", Paginas(actual) + Paginas(comprimida) + original / 2, "C"},
      {"unpacking the member, Basque", Paginas(actual) + Paginas(comprimida) + original / 2, "X"},
  };
  for (const Caso& k : casos) {
    Carpeta trabajo("lleno_trabajo");
    DiscoPequeno disco(trabajo.str(), k.disco);
    if (!disco.Montado()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(disco.Error());
    fs::copy_file(vieja, trabajo / "RelvaW05.MDB");
    const std::vector<std::string> antes = Huella(trabajo.str());
    Resultado r = Restaurar(trabajo.str(), copia, NoEsperado, {}, true, k.idioma);
    EXPECT_FALSE(r.ok) << k.nombre;
    EXPECT_FALSE(r.cancelado) << k.nombre;
    ASSERT_EQ(r.cajas.size(), 1u) << k.nombre << "\n" << Prompts(r);
    EXPECT_EQ(r.cajas[0].prompt, SinEspacio(k.idioma, trabajo.str())) << k.nombre;
    EXPECT_EQ(r.cajas[0].title, "QRM") << k.nombre;
    EXPECT_EQ(Huella(trabajo.str()), antes) << k.nombre;
  }
}

// The same road when the file may not grow past a limit (EFBIG): a file larger than the disk or
// the account may hold finds no room either. No mount is needed for it.
TEST(RestaurarDiscoLleno, AFileThatMayNotGrowIsNoRoomAsWell) {
  Carpeta trabajo("limite_trabajo"), origen("limite_origen"), copias("limite_copias");
  Rellenar(NuevaBD(origen.str()), 1500, 3, "COPIA");
  const std::string copia = HacerCopia(origen.str(), copias.str(), "grande");
  Rellenar(NuevaBD(trabajo.str()), 2, 1, "VIEJA");
  const std::vector<std::string> antes = Huella(trabajo.str());
  const std::uint64_t original = fs::file_size(origen / "RelvaW05.MDB");
  ASSERT_GT(original, fs::file_size(copia) + 64 * 1024);
  Resultado r;
  {
    // The member's compressed bytes fit; the database they unpack to does not.
    relva::test::FileSizeLimit limite((fs::file_size(copia) + original) / 2);
    r = Restaurar(trabajo.str(), copia, NoEsperado, {}, true, "C");
  }
  EXPECT_FALSE(r.ok);
  ASSERT_EQ(r.cajas.size(), 1u) << Prompts(r);
  EXPECT_EQ(r.cajas[0].prompt, SinEspacio("C", trabajo.str()));
  EXPECT_EQ(Huella(trabajo.str()), antes);
}

// ---------------------------------------------------------------- killed midway

// Runs in a child process: restores as told by RELVA_COPIA_HIJO ("step|work|backup|converter"
// or "ms:<n>|..."), and is killed at that step or after that many milliseconds.
TEST(RestaurarMatado, Hijo) {
  const char* orden = std::getenv("RELVA_COPIA_HIJO");
  if (!orden) GTEST_SKIP() << "only as a child of CadaPasoDejaLosDatosViejosONuevos";
  std::vector<std::string> partes;
  std::stringstream ss(orden);
  for (std::string p; std::getline(ss, p, '|');) partes.push_back(p);
  ASSERT_EQ(partes.size(), 4u);
  const std::string paso = partes[0];
  if (paso.rfind("ms:", 0) == 0) {
    int ms = std::stoi(paso.substr(3));
    std::thread([ms] {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      ::raise(SIGKILL);
    }).detach();
  } else {
    kelt_backup::ObservadorPasos() = [paso](kelt_backup::Paso p) {
      if (paso == kelt_backup::NombrePaso(p)) ::raise(SIGKILL);
    };
  }
  Resultado r = Restaurar(partes[1], partes[2], Aceptar, {relva::forms::vbYes}, partes[3] == "1");
  EXPECT_TRUE(r.ok) << Prompts(r);
}

// The child's exit: true when it was killed.
bool Hijo(const std::string& orden, int& estado) {
  // A temporary folder of the child's own: what a killed restore leaves there goes with it.
  std::string temporal = (fs::temp_directory_path() / "matar_tmp_XXXXXX").string();
  EXPECT_NE(::mkdtemp(temporal.data()), nullptr);
  std::string var = "RELVA_COPIA_HIJO=" + orden, tmpdir = "TMPDIR=" + temporal;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("RELVA_COPIA_HIJO=", 0) != 0 && std::string(*e).rfind("TMPDIR=", 0) != 0)
      env.push_back(*e);
  env.push_back(var.data());
  env.push_back(tmpdir.data());
  env.push_back(nullptr);
  std::string exe = fs::read_symlink("/proc/self/exe").string(), filtro = "--gtest_filter=RestaurarMatado.Hijo";
  char* argv[] = {exe.data(), filtro.data(), nullptr};
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  EXPECT_EQ(::posix_spawn(&pid, exe.c_str(), &acciones, nullptr, argv, env.data()), 0);
  posix_spawn_file_actions_destroy(&acciones);
  EXPECT_EQ(::waitpid(pid, &estado, 0), pid);
  std::error_code ec;
  fs::remove_all(temporal, ec);
  return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

// The database opens, is whole, and holds what one of the given contents holds.
void ViejoONuevo(const std::string& bd, const std::string& viejo, const std::string& nuevo, const std::string& caso) {
  relva::db::Database d;
  ASSERT_TRUE(d.open(bd, false, true)) << caso << ": " << d.lastError().description;
  relva::db::Recordset rs;
  ASSERT_TRUE(d.openRecordset("PRAGMA integrity_check", rs)) << caso;
  EXPECT_EQ(rs.field(std::size_t{0}).text(), "ok") << caso;
  d.close();
  std::string c = Contenido(bd);
  EXPECT_TRUE(c == viejo || c == nuevo) << caso << " left a database with other data";
}

TEST(RestaurarMatado, CadaPasoDejaLosDatosViejosONuevos) {
  Carpeta base("matar_base"), copias("matar_copias");
  // The backup, and the old work database it will replace.
  const std::string modelo = NuevaBD(base.str(), "MODELO.MDB");
  Rellenar(modelo, 400, 4, "VIEJO");
  Carpeta fuente("matar_fuente");
  Rellenar(NuevaBD(fuente.str()), 300, 5, "NUEVO");
  const std::string copia = HacerCopia(fuente.str(), copias.str(), "nueva");
  const std::string viejo = Contenido(modelo);
  // The same backup made by a program of another design version: its rows are transferred.
  Carpeta fuenteV0("matar_fuente_v0");
  {
    std::string bd = NuevaBD(fuenteV0.str());
    Rellenar(bd, 300, 5, "NUEVO");
    relva::db::Database d;
    ASSERT_TRUE(d.open(bd, false, false));
    ASSERT_TRUE(d.execute("UPDATE T_VERSION SET NUMERO = 0"));
  }
  const std::string copiaV0 = HacerCopia(fuenteV0.str(), copias.str(), "version0");

  int caso = 0;
  for (const std::string& c : {copia, copiaV0}) {
    // What an unkilled restore gives, and how long it takes.
    Carpeta trabajo("matar_ref");
    fs::copy_file(modelo, trabajo / "RelvaW05.MDB");
    auto t0 = std::chrono::steady_clock::now();
    int estado = 0;
    ASSERT_FALSE(Hijo(std::string("ninguno|") + trabajo.str() + "|" + c + "|1", estado));
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    const long total = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    const std::string nuevo = Contenido(trabajo / "RelvaW05.MDB");
    ASSERT_NE(nuevo, viejo);
    std::vector<std::string> ordenes;
    for (const char* p : {"Leer", "Extraer", "GuardarActual", "Traspasar", "ComprobarRestaurada", "Limpiar"})
      ordenes.push_back(p);
    for (int k = 1; k <= 8; ++k) ordenes.push_back("ms:" + std::to_string(total * k / 9));
    for (const std::string& o : ordenes) {
      Carpeta t("matar_" + std::to_string(++caso));
      fs::copy_file(modelo, t / "RelvaW05.MDB");
      int e = 0;
      bool matado = Hijo(o + "|" + t.str() + "|" + c + "|1", e);
      ViejoONuevo(t / "RelvaW05.MDB", viejo, nuevo, c + " " + o);
      if (o.rfind("ms:", 0) == 0) continue;
      // Killed at a step: before the data are put in place the old data stay, after it the new.
      EXPECT_TRUE(matado) << o;
      const bool despues = o == "ComprobarRestaurada" || o == "Limpiar";
      EXPECT_EQ(Contenido(t / "RelvaW05.MDB"), despues ? nuevo : viejo) << c << " " << o;
      EXPECT_EQ(fs::exists(t / "_bak/RelvaW051.BAK"), o != "Leer" && o != "Extraer" && o != "GuardarActual") << o;
    }
  }
}

}  // namespace
