#pragma once

// Spanish order and matching of texts, case ignored: what the databases' SPANISH collation and
// LIKE do (relva/database/database.h), for code that sorts or matches texts itself.
//
// Equality: two texts are equal exactly when they are equal ignoring Windows-1252 case
// (EqualsNoCase in vbstring.h): "GARCÍA" = "garcía", but "GARCIA" <> "GARCÍA" and
// "MUNOZ" <> "MUÑOZ". Accents count; case never does.
//
// Order: letters are compared first without their accents, the Spanish alphabet's way: an
// accented letter beside its base letter, Ñ a letter of its own after N and before O, Ç beside C,
// Þ after Z; Æ, Œ and ß count as AE, OE and SS. Then, where the letters agree, the accents
// decide from the left: no accent first, then acute, grave, circumflex, caron, ring, diaeresis,
// tilde, cedilla, stroke ("PEREZ" < "PÉREZ" < "PERFIL"). Everything else sorts before the
// letters: control characters, then blanks and punctuation, symbols, and digits, in the order of
// the Unicode collation's root. Characters outside Windows-1252 follow the letters, by code point,
// and bytes that are not UTF-8 come last, by value. A text sorts before every longer text that
// starts with it.

#include <string_view>

namespace relva::sys {

// <0, 0 or >0 as a sorts before, with, or after b.
int CompareSpanish(std::string_view a, std::string_view b) noexcept;

// SQL LIKE with that equality, character by character: "%" any run of characters (none
// included), "_" exactly one, the escape character (when given) takes the next pattern character
// as it stands. A pattern that ends in its escape character matches nothing.
inline constexpr char32_t kNoEscape = 0xFFFFFFFF;
bool LikeSpanish(std::string_view text, std::string_view pattern, char32_t escape = kNoEscape) noexcept;

}  // namespace relva::sys
