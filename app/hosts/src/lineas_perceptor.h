#pragma once

// The type-2 record lines of one declarant's recipients, exactly as the recipient controller
// makes them (one file image of the declarant, the recipient and OTROS; the amounts without their
// decimal point; the values its tags repeat under further counters; the line built by the
// record-format engine), with the declarant's and OTROS's part of the image made once per
// declarant instead of once per recipient, and the recipient's properties looked up once a run.

#include <set>
#include <string>
#include <vector>

#include "kelt_objects/tipos.h"
#include "kelt_records/datos.h"

namespace kelt_objects {
class clsDefinicionObjeto;
}

namespace relva::anfitriones {

class LineasPerceptor {
 public:
  // The image of the declarant and OTROS the next lines share. False after a box.
  bool booPreparar(const kelt_objects::ValoresObjeto& p_Declarante, const kelt_objects::ValoresObjeto& p_Otros);
  // The line of one recipient; False after the record-format engine's or the dictionary's box.
  bool booLinea(const kelt_objects::ValoresObjeto& p_Perceptor, std::string& p_strLinea);

 private:
  struct Propiedad {
    std::string nombre, clave;
    bool importe = false;
    std::vector<std::string> duplicados;
    // The fields of the image the value goes to (its own and the repeated ones), found once the
    // image of the declarant and OTROS is made.
    std::vector<kelt_records::clsDato*> destinos;
  };
  bool booPlan();

  bool planHecho_ = false;
  const kelt_objects::clsDefinicionObjeto* definicion_ = nullptr;
  std::vector<Propiedad> plan_;
  // The keys ("K_" and the counter, upper case) of the fields of record type "2".
  std::set<std::string> claves_;
  void OrdenarPorContador();
  kelt_records::colDatos imagen_;
  bool preparada_ = false;
};

}  // namespace relva::anfitriones
