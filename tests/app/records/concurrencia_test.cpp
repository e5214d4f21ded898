// Two workstations adding recipients to one declarant of a shared write database at the same
// moment: every recipient gets its own number, and every represented person its own code.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "entorno.h"

using namespace prueba;

namespace {

// A forked child and the file that receives its standard output; its standard error goes to the
// same path with ".err" added. The pid stays -1 until the fork, and the test that launches a child
// must also wait for it.
struct Proceso {
  pid_t pid = -1;
  std::string salida;
};

Proceso Lanzar(const std::vector<std::string>& args, const std::string& salida) {
  Proceso p;
  p.salida = salida;
  // The parent returns at once without waiting, so the second child starts while the first may
  // still be running.
  p.pid = fork();
  if (p.pid == 0) {
    std::freopen(salida.c_str(), "w", stdout);
    std::freopen((salida + ".err").c_str(), "w", stderr);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // execv returns only when it fails. _exit then ends the child without running the test
    // program's exit handlers, and the 127 reaches the parent's exit status check.
    execv(argv[0], argv.data());
    _exit(127);
  }
  return p;
}

std::string Leer(const std::string& ruta) {
  std::ifstream in(ruta);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Concurrencia, TwoProcessesAddingRecipientsToOneDeclarantGetDistinctNumbersAndCodes) {
  Entorno e(false);
  e.Sql({"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARANA ETXEBERRIA, JON'), ('87654321X', 'ZUBIA, ANE')",
         "INSERT INTO DECLARANTE (NIF) VALUES ('12345678Z')"});
  const int n = 150;
  std::string inicio = (e.raiz / "adelante").string();
  std::string programa = std::string(RELVA_TEST_BIN_DIR) + "/guardar_perceptores";
  std::vector<Proceso> procesos;
  for (const char* etiqueta : {"A", "B"})
    procesos.push_back(Lanzar({programa, e.programa.string(), "12345678Z", std::to_string(n), etiqueta, inicio},
                              (e.raiz / etiqueta).string()));
  // Both children were given this path, and the file appears only after both have been forked.
  std::ofstream(inicio).put('\n');
  std::set<int> numeros;
  // A multiset keeps a repeated code, so its size is compared with that of a plain set further
  // down. For the numbers the set's size is enough: a repeat would leave fewer than 300.
  std::multiset<std::string> codigos;
  for (const Proceso& p : procesos) {
    int estado = 0;
    ASSERT_EQ(waitpid(p.pid, &estado, 0), p.pid);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << Leer(p.salida + ".err");
    std::istringstream in(Leer(p.salida));
    std::string codigo;
    int numero;
    while (in >> codigo >> numero) {
      numeros.insert(numero);
      if (codigo != "0") codigos.insert(codigo);
    }
  }
  EXPECT_EQ(numeros.size(), 2u * n);
  // begin() and rbegin() must not be dereferenced on an empty set, so this check stops the test.
  // With 300 distinct numbers, a lowest of 2 and a highest of 301 leave no gap.
  ASSERT_FALSE(numeros.empty());
  EXPECT_EQ(*numeros.begin(), 2);
  EXPECT_EQ(*numeros.rbegin(), 2 * n + 1);
  EXPECT_EQ(codigos.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(std::set<std::string>(codigos.begin(), codigos.end()).size(), static_cast<std::size_t>(n));
  EXPECT_EQ(e.Filas("SELECT COUNT(*), COUNT(DISTINCT NUM_PERCEPCION), MIN(NUM_PERCEPCION), MAX(NUM_PERCEPCION) "
                    "FROM PERCEPTOR"),
            std::to_string(2 * n) + "|" + std::to_string(2 * n) + "|2|" + std::to_string(2 * n + 1));
  EXPECT_EQ(e.Filas("SELECT COUNT(DISTINCT COD_REPRESENTADO), MAX(COD_REPRESENTADO) FROM PERCEPTOR "
                    "WHERE COD_REPRESENTADO > 0"),
            std::to_string(n) + "|" + std::to_string(n));
}

}  // namespace
