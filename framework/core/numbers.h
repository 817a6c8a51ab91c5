// The syntax and value of number tokens, free of effects. A token is the
// whole text between separators; it is a number only when all of it
// conforms.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/real/real.h"

namespace core {

namespace numbers {

// An optional "+" or "-", then either decimal digits whose signed value lies
// in -2147483648..2147483647, or "$" and hexadecimal digits whose value fits
// in 32 bits, read as two's complement and negated modulo 2^32 by "-".
// Leading zeros are allowed in both forms, in any number.
std::optional<std::int32_t> parseInteger(std::string_view token);

// An optional sign, a mantissa of digits with an optional "." and more digits
// (not empty, though a point alone is zero), and optionally "E" or "e" with
// an integer token strictly between -4999 and 4999. The value is the
// correctly rounded 80-bit extended real, whatever the locale; a magnitude
// too large for it is no real, and underflow gives a denormal or zero. A
// mantissa of more than 255 digits after its leading zeros, which no token
// of the readers (at most 255 characters) holds, is no real either.
std::optional<Real> parseReal(std::string_view token);

}  // namespace numbers

}  // namespace core
