// Fuzz target: the number tokens against independent references: integers
// against a plain exact parser, reals against MPFR's correctly rounded
// conversion to a 64-bit significand with the 80-bit format's exponent range.
// The software real is compared with the same reference, and, on the input's
// bytes read as x87 values and integers, with the hardware's arithmetic.
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "framework/core/numbers.h"
#include "framework/real/soft_real.h"
#include "tests/real_support.h"

#ifndef X87_LONG_DOUBLE
#error "the fuzz targets compare with x87 long double"
#endif

namespace {

void require(bool condition, const char* what, const std::string& token) {
  if (!condition) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, token.c_str());
    std::abort();
  }
}

// The token's value as a wide integer, or nothing when it is no integer by
// the rules: sign, then decimal digits in the 32-bit signed range, or "$"
// and hexadecimal digits that fit in 32 bits (then two's complement).
std::optional<long long> referenceInteger(const std::string& token) {
  std::size_t i = 0;
  bool minus = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) minus = token[i++] == '-';
  bool hex = i < token.size() && token[i] == '$';
  if (hex) ++i;
  if (i == token.size()) return std::nullopt;
  unsigned long long value = 0;
  for (; i < token.size(); ++i) {
    char c = token[i];
    int digit = c >= '0' && c <= '9' ? c - '0'
                : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                : -1;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
    if (value > 0xFFFFFFFFull) return std::nullopt;  // beyond every form's range
  }
  if (hex) {
    unsigned bits = static_cast<unsigned>(value);
    if (minus) bits = 0u - bits;
    return static_cast<int>(bits);
  }
  long long signedValue = minus ? -static_cast<long long>(value) : static_cast<long long>(value);
  if (signedValue < -2147483648LL || signedValue > 2147483647LL) return std::nullopt;
  return signedValue;
}

// The real syntax, checked character by character, with the exponent's text.
bool realSyntax(const std::string& token, std::string& mantissa, std::string& exponent) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  bool digits = false;
  while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, digits = true;
  if (i < token.size() && token[i] == '.') {
    ++i;
    digits = true;  // a point alone is a mantissa too
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i;
  }
  if (!digits) return false;
  mantissa = token.substr(0, i);
  exponent.clear();
  if (i == token.size()) return true;
  if (token[i] != 'e' && token[i] != 'E') return false;
  exponent = token.substr(i + 1);
  return true;
}

// The value of a real token as its sign, its digits and a power of ten.
bool realParts(const std::string& token, bool& minus, std::string& digits, long long& scale) {
  std::string mantissa, exponentText;
  if (!realSyntax(token, mantissa, exponentText)) return false;
  long long exponent = 0;
  if (token.size() > mantissa.size()) {
    std::optional<long long> e = referenceInteger(exponentText);
    if (!e || *e <= -4999 || *e >= 4999) return false;
    exponent = *e;
  }
  minus = mantissa[0] == '-';
  digits.clear();
  for (char c : mantissa)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  std::size_t point = mantissa.find('.');
  long long fraction = point == std::string::npos ? 0 : static_cast<long long>(mantissa.size() - point - 1);
  scale = exponent - fraction;
  return true;
}

std::optional<long double> referenceReal(const std::string& token) {
  bool minus;
  std::string digits;
  long long scale;
  if (!realParts(token, minus, digits, scale)) return std::nullopt;
  std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
  if (leadingZeros == digits.size()) return minus ? -0.0L : 0.0L;
  if (digits.size() - leadingZeros > 255) return std::nullopt;  // more than any token holds
  std::string text = (minus ? "-" : "") + digits + "e" + std::to_string(scale);
  mpfr_set_emin(-16444);  // the smallest denormal is 2^-16445 = 0.5 * 2^-16444
  mpfr_set_emax(16384);
  mpfr_t x;
  mpfr_init2(x, 64);
  int inexact = mpfr_strtofr(x, text.c_str(), nullptr, 10, MPFR_RNDN);
  mpfr_subnormalize(x, inexact, MPFR_RNDN);
  long double value = mpfr_get_ld(x, MPFR_RNDN);
  bool overflow = mpfr_inf_p(x);
  mpfr_clear(x);
  if (overflow || std::isinf(value)) return std::nullopt;
  return value;
}

bool sameBits(SoftReal soft, long double hard) {
  return soft.signAndExponent() == softOf(hard).signAndExponent() && soft.significand() == softOf(hard).significand();
}

// An x87 value from 10 bytes, unless they are an encoding that arithmetic
// never produces (unnormals, pseudo-denormals) or a NaN.
std::optional<SoftReal> x87Value(const unsigned char* bytes) {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  bool integerBit = significand >> 63;
  int field = signAndExponent & 0x7FFF;
  if ((field == 0) == integerBit) return std::nullopt;
  SoftReal x = SoftReal::fromBits(signAndExponent, significand);
  if (x.isNaN()) return std::nullopt;
  return x;
}

void compareArithmetic(const unsigned char* data, std::size_t size, const std::string& token) {
  if (size >= 8) {
    std::uint64_t n;
    std::memcpy(&n, data, 8);
    require(sameBits(SoftReal::squareRootOf(n), sqrtl(static_cast<long double>(n))), "soft square root", token);
    require(sameBits(SoftReal::fromInteger(static_cast<std::int64_t>(n)),
                     static_cast<long double>(static_cast<std::int64_t>(n))), "soft integer", token);
  }
  if (size < 20) return;
  std::optional<SoftReal> x = x87Value(data), y = x87Value(data + 10);
  if (!x || !y) return;
  long double a = toLongDouble(*x), b = toLongDouble(*y);
  require(sameBits(*x + *y, a + b), "soft sum", token);
  require(sameBits(*x - *y, a - b), "soft difference", token);
  require(sameBits(twice(*x), 2 * a), "soft double", token);
  require(sameBits(absolute(-*x), fabsl(-a)), "soft absolute value", token);
  require((*x < *y) == (a < b) && (*x <= *y) == (a <= b) && (*x == *y) == (a == b), "soft comparison", token);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string token(reinterpret_cast<const char*>(data), size);
  std::optional<std::int32_t> integer = core::numbers::parseInteger(token);
  std::optional<long long> expectedInteger = referenceInteger(token);
  require(integer.has_value() == expectedInteger.has_value(), "integer syntax", token);
  if (integer) require(*integer == *expectedInteger, "integer value", token);

  std::optional<long double> real = toLongDouble(core::numbers::parseReal(token));
  std::optional<long double> expectedReal = referenceReal(token);
  require(real.has_value() == expectedReal.has_value(), "real syntax", token);
  if (real) require(*real == *expectedReal && std::signbit(*real) == std::signbit(*expectedReal), "real value", token);

  bool minus;
  std::string digits;
  long long scale;
  if (token.size() <= 255 && realParts(token, minus, digits, scale)) {
    SoftReal soft = SoftReal::fromDecimal(digits, scale);
    if (minus) soft = -soft;
    if (expectedReal) require(sameBits(soft, *expectedReal), "soft real value", token);
    else require(soft.isInfinite(), "soft real too large", token);
  }
  compareArithmetic(data, size, token);
  return 0;
}
