// Builds, splits and verifies recipient-like records of 250 characters and reports the rates.
//   bench_kelt_records [records]   (default 1,000,000)

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_smoke.h"
#include "kelt_records/cls_procesador_ficheros.h"
#include "relva/forms/msgbox.h"
#include "relva/system/textfile.h"

using namespace kelt_records;

namespace {

// A recipient record: 250 characters.
const char* const kDefinicion =
    "2|1|TIPO_REG|NUM|1|2|S|Tipo de registro|S|PERCEPTOR|TIPO_REG\n"
    "2|2|MODELO|NUM|3|180|S|Modelo|S|PERCEPTOR|MODELO\n"
    "2|3|EJERCICIO|NUM|4||N|Ejercicio|S|PERCEPTOR|EJERCICIO\n"
    "2|4|NIF_DECLARANTE|TXT|9|||NIF del declarante|S|PERCEPTOR|NIF_DECLARANTE\n"
    "2|5|NIF_PERCEPTOR|TXT|9|||NIF del perceptor|S|PERCEPTOR|NIF\n"
    "2|6|NIF_REPRESENTANTE|TXT|9|||NIF del representante||PERCEPTOR|NIF_REPRESENTANTE\n"
    "2|7|NOMBRE|TXT|40|||Apellidos y nombre|S|PERCEPTOR|NOMBRE\n"
    "2|8|PROVINCIA|NUM|2|||Provincia|S|PERCEPTOR|PROVINCIA\n"
    "2|9|MODALIDAD|NUM|1|||Modalidad||PERCEPTOR|MODALIDAD\n"
    "2|10|SIGNO_BASE|TXT|1|||Signo||PERCEPTOR|SIGNO\n"
    "2|11|BASE|CENT|13|||Base de retenciones||PERCEPTOR|BASE\n"
    "2|12|PORCENTAJE|DEC3|6|||Porcentaje||PERCEPTOR|PORCENTAJE\n"
    "2|13|RETENCION|CENT+-|13|||Retenciones||PERCEPTOR|RETENCION\n"
    "2|14|EJERCICIO_DEVENGO|NUM|4|||Ejercicio de devengo||PERCEPTOR|DEVENGO\n"
    "2|15|REFERENCIA|NE+|10|||Referencia||PERCEPTOR|REFERENCIA\n"
    "2|16|AJUSTE|NUM+-|6|||Ajuste||PERCEPTOR|AJUSTE\n"
    "2|17|VARIACION|DEC3+-|9|||Variacion||PERCEPTOR|VARIACION\n"
    "2|18|DOMICILIO|TXT|50|||Domicilio||PERCEPTOR|DOMICILIO\n"
    "2|19|MUNICIPIO|TXT|30|||Municipio||PERCEPTOR|MUNICIPIO\n"
    "2|20|CODIGO_POSTAL|NUM|5|||Codigo postal||PERCEPTOR|CP\n"
    "2|-|RELLENO|TXT|21|FILLER||Relleno||||FILLER\n";

// Processor time: the machine may be shared, and the rate is the engine's own.
double Ahora() {
  // Joins seconds and nanoseconds: 2 s and 500,000,000 ns give 2.5. The clock counts the time of
  // all threads of the process, and only differences between two readings are used.
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : relva::bench::Size(1000000L, 20000L);
  relva::forms::ScriptedResponder cajas;
  std::string ruta = (std::filesystem::temp_directory_path() / "bench_records_def.txt").string();
  // The loader takes a path, so the definition goes through a temporary file, which is no longer
  // needed once it has been loaded.
  relva::sys::WriteTextFile(ruta, kDefinicion);
  clsProcesadorFicheros p;
  if (!p.booFormatos_Cargar(ruta)) {
    std::fprintf(stderr, "definition file not loaded\n");
    return 1;
  }
  std::remove(ruta.c_str());
  std::printf("record length %d\n", p.lngLongitudFormato("2"));

  colDatos mac;
  // One value for each numbered field of the definition, in its order. The filler, whose number is
  // "-", gets none.
  const char* valores[] = {"2", "180", "2005", "B12345678", "12345678Z", "", "PEREZ GARCIA, JUAN", "48", "1",
                           " ", "12345.67", "15.000", "1851.85", "2005", "123", "-5", "1.5",
                           "CALLE MAYOR 1", "BILBAO", "48001"};
  // The keys follow the field numbers, K_1 to K_20, so K_11 is the value for BASE. Adding or
  // moving a field in the definition means changing this list, the loop bound and the key used
  // below.
  for (int i = 0; i < 20; ++i) mac.Add(clsDato(valores[i]), "K_" + std::to_string(i + 1));

  // The records go one after another into the text of a data file, as the hosts write them;
  // its pages are touched beforehand, so that the rate is the engine's and not the kernel's.
  std::string fichero(static_cast<std::size_t>(n) * 252, ' ');
  // Empties the text but keeps its memory, so the appends below need no reallocation. Each record
  // takes 252 bytes, 250 of text and 2 for the line end; a million records need 252 MB.
  fichero.clear();
  // Each record gets its own base, written into the file image in place; the texts are made
  // before the clock starts.
  clsDato* base = mac.Item("K_11");
  std::vector<std::string> bases;
  bases.reserve(100000);
  // The index supplies both parts of the amount: i = 12345 gives "12345.45".
  for (long i = 0; i < 100000; ++i) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%ld.%02ld", i, i % 100);
    bases.emplace_back(texto);
  }
  double t0 = Ahora();
  for (long i = 0; i < n; ++i) {
    // Changes the item held inside mac, so the next build picks up the new base without refilling
    // the collection. The texts repeat after 100,000 records.
    base->strTexto(bases[static_cast<std::size_t>(i % 100000)]);
    fichero += p.strMAC_FTO("2", mac);
    fichero += "\r\n";
  }
  double tConstruir = (Ahora() - t0);
  std::vector<std::string> registros;
  registros.reserve(static_cast<std::size_t>(n));
  // Cuts at fixed steps and skips the two line-end bytes. One record of another length would shift
  // all those after it, which the checks below then report as failures. The copying is done before
  // the next clock starts.
  for (std::size_t i = 0; i + 250 <= fichero.size(); i += 252) registros.push_back(fichero.substr(i, 250));

  long malos = 0;
  colDatos partes;
  colTextos errores;
  std::string formato;
  t0 = Ahora();
  for (const std::string& r : registros) {
    // Emptied for each record so that no format left by the previous call can help the next one.
    formato.clear();
    if (r.size() != 250 || !p.booFTO_MAC(r, partes, formato)) ++malos;
  }
  double tPartir = (Ahora() - t0);

  t0 = Ahora();
  for (const std::string& r : registros) {
    // Set again each time, so whatever a call leaves in it does not reach the next record.
    formato = "2";
    if (!p.booVerificarRegistro_Extendida(r, errores, formato)) ++malos;
  }
  double tVerificar = (Ahora() - t0);

  // The same records are split once more through the other call, reusing partes from the first
  // pass.
  t0 = Ahora();
  for (const std::string& r : registros)
    if (!p.booFTO_COL(r, partes)) ++malos;
  double tCol = (Ahora() - t0);

  // A wrong number of records counts as one more failure. One bad record can be counted up to
  // three times, once in each pass, so the total is of failures and not of records.
  if (registros.size() != static_cast<std::size_t>(n)) ++malos;
  std::printf("records            %ld (failures %ld, boxes %zu)\n", n, malos, cajas.calls().size());
  std::printf("rates per second of processor time\n");
  std::printf("build (MAC)        %10.0f records/s\n", n / tConstruir);
  std::printf("split (MAC)        %10.0f records/s\n", n / tPartir);
  std::printf("verify             %10.0f records/s\n", n / tVerificar);
  // Uses the sum of both times, not an average of the two rates: 2 s and 3 s for a million records
  // give 200,000 per second.
  std::printf("split and verify   %10.0f records/s\n", n / (tPartir + tVerificar));
  std::printf("split (COL)        %10.0f records/s\n", n / tCol);
  return malos == 0 ? 0 : 1;
}
