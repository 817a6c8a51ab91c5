// Test-only: the checker's reals as long double, exactly where long double
// has at least the 80-bit format's significand and exponent range (x86 and
// the 128-bit formats), and SoftReal from the bits of an x86 long double.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "framework/real/real.h"

inline long double toLongDouble(long double x) { return x; }

inline long double toLongDouble(SoftReal x) {
  long double magnitude;
  if (x.isNaN()) magnitude = std::numeric_limits<long double>::quiet_NaN();
  else if (x.isInfinite()) magnitude = HUGE_VALL;
  else {
    int field = x.signAndExponent() & 0x7FFF;
    magnitude = ldexpl(static_cast<long double>(x.significand()), (field ? field : 1) - 16383 - 63);
  }
  return x.isNegative() ? -magnitude : magnitude;
}

template <typename R>
std::optional<long double> toLongDouble(const std::optional<R>& x) {
  if (!x) return std::nullopt;
  return toLongDouble(*x);
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define X87_LONG_DOUBLE 1
inline constexpr bool x87LongDouble = true;
// The same 80 bits: the significand, then sign and exponent, little-endian.
inline SoftReal softOf(long double x) {
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  return SoftReal::fromBits(signAndExponent, significand);
}
#else
inline constexpr bool x87LongDouble = false;
#endif
