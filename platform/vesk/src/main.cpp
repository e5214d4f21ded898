/*
 * Passes the one INI path to vesk::Run; any result but kOk prints its message.
 */
#include <iostream>
#include <string>

#include "vesk.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Uso: Vesk <fichero INI>\n";
    return vesk::kUsage;
  }
  std::string error;
  int rc = vesk::Run(argv[1], error);
  if (rc != vesk::kOk) std::cerr << error << "\n";
  return rc;
}
