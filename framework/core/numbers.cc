/*
 * Converts a whole token to a 32-bit integer or an extended real, giving nullopt for anything that
 * does not conform. Both parsers take the sign off first and apply it last; the real parser
 * collects the mantissa's digits, gives the exponent to the integer parser and leaves rounding to
 * realFromDecimal. Nothing is kept between calls.
 */
#include "framework/core/numbers.h"

#include <string>

namespace core {

namespace numbers {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Takes an optional "+" or "-" off the token; true for "-".
bool takeSign(std::string_view& token) {
  if (token.empty() || (token[0] != '+' && token[0] != '-')) return false;
  bool negative = token[0] == '-';
  token.remove_prefix(1);
  return negative;
}

}  // namespace

std::optional<std::int32_t> parseInteger(std::string_view token) {
  bool negative = takeSign(token);
  if (!token.empty() && token[0] == '$') {
    token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    std::uint32_t bits = 0;
    for (char c : token) {
      int d = hexDigit(c);
      // Tested before the shift: above 0x0FFFFFFF the top four bits are in use and another digit
      // would push them out. Leading zeros leave bits at 0, so they pass in any number.
      if (d < 0 || bits > 0x0FFFFFFFu) return std::nullopt;
      bits = bits << 4 | static_cast<std::uint32_t>(d);
    }
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  if (token.empty()) return std::nullopt;
  // The magnitude, up to 2^31 for "-2147483648".
  const std::uint32_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
  std::uint32_t magnitude = 0;
  for (char c : token) {
    if (!isDigit(c)) return std::nullopt;
    std::uint32_t d = static_cast<std::uint32_t>(c - '0');
    // The limit test is turned round so that magnitude * 10 + d cannot overflow. After 214748364,
    // a digit 8 is refused without a minus, as (2147483647 - 8) / 10 is 214748363, but accepted
    // with one.
    if (magnitude > (limit - d) / 10) return std::nullopt;
    magnitude = magnitude * 10 + d;
  }
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

std::optional<Real> parseReal(std::string_view token) {
  bool negative = takeSign(token);
  // The mantissa's digits without the point, and how many stood after it.
  std::string text;
  text.reserve(token.size());
  std::size_t i = 0, digits = 0, fractionDigits = 0;
  for (; i < token.size() && isDigit(token[i]); ++i, ++digits) text += token[i];
  bool point = i < token.size() && token[i] == '.';
  if (point) {
    for (++i; i < token.size() && isDigit(token[i]); ++i, ++digits, ++fractionDigits) text += token[i];
  }
  if (digits == 0 && !point) return std::nullopt;
  std::int32_t exponent = 0;
  if (i < token.size()) {
    if (token[i] != 'E' && token[i] != 'e') return std::nullopt;
    // The exponent follows the integer syntax, so "1E" is refused and "1E$10" means an exponent of
    // 16.
    std::optional<std::int32_t> e = parseInteger(token.substr(i + 1));
    if (!e || *e <= -4999 || *e >= 4999) return std::nullopt;
    exponent = *e;
  }
  if (digits == 0) return negative ? -Real() : Real();
  // "12.34E5" arrives here as the digits 1234 with exponent 5 - 2 = 3.
  std::optional<Real> value = realFromDecimal(text, exponent - static_cast<std::int64_t>(fractionDigits));
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

}  // namespace numbers

}  // namespace core
