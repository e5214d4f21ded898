#pragma once

// Bringing the previous year's data into this year's write database, and the window that
// offers it (F_IMPORTAR).
//
// The copy reads the previous edition's database (opened read-only) and writes this year's,
// attached to the same connection, in one transaction: persons, the presenter (replacing this
// year's), the declarants' identification (their returns' amounts are not carried over; every
// declarant then has EJERCICIO 2005, DESTINO "-" and no stamp), and the recipients (whole, or
// their identification only), then the representatives' province. Columns are copied by name,
// those the two databases share. The lists' indexes of this year's database are dropped before the
// copy and made again after it, in the same transaction. The first statement that fails is shown,
// everything is rolled back and the copy answers False: nothing of a failed copy stays. The window shows the copy's
// progress in the shared progress window, whose cancel button stops it the same way.

#include <cstdint>
#include <functional>
#include <string>

#include "relva/forms/form.h"
#include "relva/forms/wait.h"

namespace relva::forms {
class Label;
}

namespace dovanic_storage {
class clsInterfazAlmacDAO36;
}

namespace relva {

// What the copy is doing, for its progress.
enum class FaseRecuperacion { Personas, Presentador, Declarantes, Perceptores, Provincias };
// Told of the copy's progress every few thousand rows: the phase, the rows done and the rows of
// the whole copy. Answering false stops the copy, and nothing of it stays.
using AvanceRecuperacion = std::function<bool(FaseRecuperacion, std::int64_t p_lngHechas, std::int64_t p_lngTotal)>;

// The copy. An empty previous path does nothing and answers True. A previous database of an
// earlier design is read from a private copy brought to this design first, and one of a newer
// design refused; their boxes speak the language given. With a progress, the tables' rows are
// copied in parts between which it is told; the parts make the same statements.
bool booRecuperarDatos(const std::string& p_strNFBDAnterior, const std::string& p_strBaseDestino, bool p_booCopiaExacta,
                       const std::string& p_strIdioma = "C", const AvanceRecuperacion& p_Avance = {});

// The representatives' province: for each previous recipient with a representative code above 0,
// the province of its own person row of the previous database (an empty name for code 0), on the
// same recipient of the attached target "destino". Failures are shown and passed over. The
// progress is told as the rows go by (counted into p_lngHechas); when it asks to stop, p_booParado
// is set and the rest is left.
void ActualizarProvinciaPerceptor(dovanic_storage::clsInterfazAlmacDAO36& p_Almacen);
void ActualizarProvinciaPerceptor(dovanic_storage::clsInterfazAlmacDAO36& p_Almacen, const AvanceRecuperacion& p_Avance,
                                  std::int64_t& p_lngHechas, std::int64_t p_lngTotal, bool& p_booParado);

class F_IMPORTAR : public relva::forms::Form {
 public:
  F_IMPORTAR();
  std::string strBaseDestino;
  std::string strNFBDAnterior;
  std::string strIdioma = "C";
  // True from creation until the window unloads; the start-up waits on it.
  relva::forms::Flag booActivo{true};

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyPress(int& KeyAscii) override;

  bool booRecuperarDatos(bool p_booCopiaExacta);

 private:
  // Exclusive access for the run, waited for while another workstation has the program open;
  // false when the user gave up.
  bool booAccesoExclusivo();
  void Pulsar(int i);
};

}  // namespace relva
