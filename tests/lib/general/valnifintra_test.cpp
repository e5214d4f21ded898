/*
 * Checks the form rule that ClsValNifIntra applies to a country code and a VAT number. The setters
 * only store the two texts; the verdict comes from a separate call that reads both, so it follows
 * later changes of either one.
 */
#include "kestro_general/valnifintra.h"

#include <gtest/gtest.h>

using kestro_general::ClsValNifIntra;

namespace {

struct Vat {
  const char* pais;
  const char* numero;
  bool valido;
};

// The getters must return the texts as given, even where the verdict ignores outer blanks: " DK "
// with " 12345678 " is valid, yet strCodPais still has its spaces.
class VatTabla : public ::testing::TestWithParam<Vat> {};

TEST_P(VatTabla, LengthRule) {
  const Vat& c = GetParam();
  ClsValNifIntra v;
  v.strCodPais(c.pais);
  v.strNifIntraComunitario(c.numero);
  EXPECT_EQ(v.booValidarNifIntracomunitario(), c.valido) << c.pais << " " << c.numero;
  EXPECT_EQ(v.strCodPais(), c.pais);
  EXPECT_EQ(v.strNifIntraComunitario(), c.numero);
}

// Length and, for some countries, digits decide, not check digits: 123456789 passes alike for DE,
// EL, PT, EE, SK and LT. DK refuses 1234567A while IE accepts 1234567X. Codes are case sensitive,
// Greece is EL and not GR, and ES is refused whatever its number looks like here.
INSTANTIATE_TEST_SUITE_P(
    Vat, VatTabla,
    ::testing::Values(
        Vat{"DK", "12345678", true}, Vat{"DK", "1234567", false}, Vat{"DK", "123456789", false},
        Vat{"DK", "1234567A", false}, Vat{"dk", "12345678", false}, Vat{" DK ", " 12345678 ", true},
        Vat{"FI", "12345678", true}, Vat{"LU", "12345678", true}, Vat{"SI", "12345678", true},
        Vat{"HU", "12345678", true}, Vat{"MT", "12345678", true}, Vat{"MT", "1234567X", false},
        Vat{"CZ", "12345678", true}, Vat{"CZ", "123456789", true}, Vat{"CZ", "1234567890", true},
        Vat{"CZ", "12345678901", false}, Vat{"IE", "1234567X", true}, Vat{"IE", "123456789", false},
        Vat{"AT", "U12345678", true}, Vat{"AT", "U1234567", false}, Vat{"CY", "12345678L", true},
        Vat{"DE", "123456789", true}, Vat{"DE", "12345678X", false}, Vat{"EL", "123456789", true},
        Vat{"GR", "123456789", false}, Vat{"PT", "123456789", true}, Vat{"EE", "123456789", true},
        Vat{"SK", "123456789", true}, Vat{"SK", "1234567890", true}, Vat{"BE", "0123456789", true},
        Vat{"BE", "12345678", false}, Vat{"LT", "123456789", true}, Vat{"LT", "123456789012", true},
        Vat{"LT", "1234567890", false}, Vat{"LT", "12345678901", false}, Vat{"PL", "1234567890", true},
        Vat{"PL", "123456789", false}, Vat{"FR", "XX123456789", true}, Vat{"FR", "1234567890", false},
        Vat{"IT", "12345678901", true}, Vat{"LV", "1234567890A", false}, Vat{"NL", "123456789B01", true},
        Vat{"NL", "123456789B0", false}, Vat{"SE", "123456789001", true}, Vat{"SE", "12345678900X", false},
        Vat{"GB", "GD123", true}, Vat{"GB", "123456789", true}, Vat{"GB", "123456789012", true},
        Vat{"GB", "123456", false}, Vat{"ES", "A12345674", false}, Vat{"", "12345678", false},
        Vat{"DK", "", false}, Vat{"GB", "", false}, Vat{"IE", "   ", false}));

// A new object already has a country but no number, so it is not valid yet. The repeated call
// shows that validating does not use up or alter the stored texts.
TEST(ValNifIntra, DefaultCountryIsDenmark) {
  ClsValNifIntra v;
  EXPECT_EQ(v.strCodPais(), "DK");
  EXPECT_FALSE(v.booValidarNifIntracomunitario());
  v.strNifIntraComunitario("87654321");
  EXPECT_TRUE(v.booValidarNifIntracomunitario());
  EXPECT_TRUE(v.booValidarNifIntracomunitario());
}

}  // namespace
