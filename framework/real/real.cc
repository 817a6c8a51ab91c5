#include "framework/real/real.h"

#include <cmath>
#include <cstdlib>
#include <string>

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
#if FENCE_CHECK_HARDWARE_REAL
  // "<digits>e<exponent>": no decimal point, so the locale cannot change the
  // value, and the C library rounds correctly however many digits there are.
  std::string text(digits);
  text += 'e';
  text += std::to_string(exponent);
  Real value = std::strtold(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
#else
  Real value = SoftReal::fromDecimal(digits, exponent);
  if (value.isInfinite()) return std::nullopt;
#endif
  return value;
}
