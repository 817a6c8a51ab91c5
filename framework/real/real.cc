#include "framework/real/real.h"

#include <cmath>
#include <cstring>

double toDouble(Real x) {
#if FENCE_CHECK_HARDWARE_REAL
  return static_cast<double>(x);
#else
  // Sign, 15 bits of exponent biased by 16383, and a 64-bit significand
  // with its leading bit explicit; exponent 0 is the denormal range.
  int exponent = x.signAndExponent() & 0x7FFF;
  double magnitude = std::ldexp(static_cast<double>(x.significand()), (exponent == 0 ? 1 : exponent) - 16383 - 63);
  return x.isNegative() ? -magnitude : magnitude;
#endif
}

std::optional<Real> realFromDecimal(std::string_view digits, std::int64_t exponent) {
  // The software real's correct rounding for both real types: the same bits
  // as the C library's strtold, at a fraction of its cost, and no locale.
  SoftReal soft = SoftReal::fromDecimal(digits, exponent);
  if (soft.isInfinite() || soft.isNaN()) return std::nullopt;
#if FENCE_CHECK_HARDWARE_REAL
  // The 80-bit format in memory: the significand, then sign and exponent,
  // little-endian (x86), the rest of the object padding. (Every compiler
  // whose long double is that format names the byte order so.)
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the 80-bit real's bytes are laid out for x86");
  std::uint64_t significand = soft.significand();
  std::uint16_t signAndExponent = soft.signAndExponent();
  Real value = 0;
  unsigned char bytes[sizeof value] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  std::memcpy(&value, bytes, sizeof value);
  return value;
#else
  return soft;
#endif
}
