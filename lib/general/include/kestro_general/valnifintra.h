#pragma once

// The form of an intra-community VAT number of another member state: its length for the
// country and, where the country's numbers are all digits, digits only. No check digit.

#include <string>
#include <string_view>

#include "relva_export.h"

namespace kestro_general {

class RELVA_EXPORT ClsValNifIntra {
 public:
  // True when the number (blanks around it ignored) fits the rule of the country code
  // (blanks ignored, case counts); Spain and unknown codes give False.
  bool booValidarNifIntracomunitario() const;
  void strCodPais(std::string_view s) { strCodPais_ = s; }
  const std::string& strCodPais() const { return strCodPais_; }
  void strNifIntraComunitario(std::string_view s) { strNif_ = s; }
  const std::string& strNifIntraComunitario() const { return strNif_; }

 private:
  std::string strCodPais_ = "DK";
  std::string strNif_;
};

}  // namespace kestro_general
