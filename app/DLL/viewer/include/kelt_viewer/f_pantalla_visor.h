#pragma once

// The viewer window: a tree of the records of the chosen submission file, the path of the file
// under it, and four buttons: choose and load a file (0), show the selected record (1), print
// the file (2) and close (3). An Internet file is unpacked into a folder of the window's own,
// made in the temporary folder when first needed and removed when the window closes.

#include <cstdint>
#include <memory>
#include <string>

#include "relva_export.h"

namespace relva::forms {
class Form;
}

namespace kelt_viewer {

class clsVisor;

// The largest document an Internet file may unpack to. A submission of at most 5,000,000 bytes of
// compressed records (which compress some 5 to 30 times) stays well below it; an archive that
// would unpack to more is refused before it fills the disk.
inline constexpr std::uint64_t kMaximoDescomprimido = 256ull * 1024 * 1024;

class RELVA_EXPORT F_PANTALLA_VISOR {
 public:
  F_PANTALLA_VISOR();
  ~F_PANTALLA_VISOR();
  F_PANTALLA_VISOR(const F_PANTALLA_VISOR&) = delete;
  F_PANTALLA_VISOR& operator=(const F_PANTALLA_VISOR&) = delete;

  // Set before the window is shown; not owned.
  clsVisor* objVisor = nullptr;

  // True from the window's creation until it unloads.
  bool booActivo() const;
  // Loads the window and shows it without the modal flag.
  void Show();
  // Runs window events until the window has unloaded.
  void EsperarCierre();
  // A field's print width (the viewer attributes and the field's length).
  std::int32_t lngLongitudCampo(const std::string& p_strTipo, std::int32_t p_lngLongitud) const;

  // The file chosen with button 0 is loaded as the button does, without the open dialog.
  void CargarArbol(const std::string& p_strFichero);

  relva::forms::Form* Formulario() const;
  // What the window holds: the file read for an Internet file, and the folder it was unpacked in.
  std::string strFicheroExtraido() const;
  std::string strCarpetaTemporal() const;
  bool booFicheroInternet() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace kelt_viewer
