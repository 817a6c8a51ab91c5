#include "framework/real.h"

#include <cstdlib>
#include <string>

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
