#pragma once

// A storage over rows held in memory: the objects pass (one column) answers the distinct
// first values, the other passes every row, as a text-file storage does.

#include <string>
#include <vector>

#include "kelt_objects/tipos.h"

class AlmacenMemoria : public kelt_objects::IAlmacenamiento {
 public:
  std::vector<std::vector<std::string>> filas;
  std::vector<std::string> objetos;
  bool fallar = false;
  bool booRecuperarDatos(kelt_objects::ListaTextos& Campos, kelt_objects::ListaTextos&, kelt_objects::Filas&,
                         kelt_objects::ListaTextos&, kelt_objects::Filas& Datos) override {
    Datos.Clear();
    if (fallar) return false;
    if (Campos.Count() == 1) {
      for (const auto& o : objetos) {
        kelt_objects::Fila f;
        f.Add(o);
        Datos.Add(std::move(f));
      }
      return true;
    }
    for (const auto& r : filas) {
      kelt_objects::Fila f;
      for (std::size_t i = 0; i < Campos.Count(); ++i) f.Add(i < r.size() ? r[i] : std::string());
      Datos.Add(std::move(f));
    }
    return true;
  }
};

// A property row: object, order, name, memory type, data type, NUM, CONTADOR, PARTIDA,
// DECIMALES, VAL_DEF, OBLIGATORIO, CONTADOR_ALTERNATIVO.
inline std::vector<std::string> Propiedad(const std::string& obj, const std::string& campo, const std::string& tipo,
                                          const std::string& tipoDato, const std::string& num = "0",
                                          const std::string& contador = "0", const std::string& partida = "",
                                          const std::string& decimales = "", const std::string& valDef = "",
                                          const std::string& obligatorio = "", const std::string& alternativo = "0") {
  return {obj, "1", campo, "Des " + campo, "Eus " + campo, tipo, obligatorio, valDef, num, "", contador, partida, "",
          tipoDato, decimales, "", "0", "", "0", "", alternativo, ""};
}
