#include "kelt_filing/xgl_imp.h"

#include "relva/print/printer.h"
#include "relva/system/vbstring.h"

namespace kelt_filing {

void ImprimirCadena(bool negrita, const std::string& texto, long tamano) {
  relva::print::PrinterObject& p = relva::print::Printer();
  p.setScaleMode(relva::print::vbTwips);
  p.setFontTransparent(true);
  p.setFontName("Courier new");
  p.setFontSize(static_cast<double>(tamano));
  p.setFontBold(negrita);
  // A printer without Courier New prints in Courier of the same size and weight.
  if (relva::sys::UCase(relva::sys::Trim(p.FontName())).rfind("COURIER NEW", 0) != 0) {
    p.setFontSize(static_cast<double>(tamano));
    p.setFontName("Courier");
    p.setFontBold(negrita);
  }
  p.Print(texto, true);
}

}  // namespace kelt_filing
