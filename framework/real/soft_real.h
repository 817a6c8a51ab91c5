// A real in the 80-bit extended format, computed in integers alone: sign,
// 15-bit exponent, 64-bit significand with its integer bit, denormals and
// infinities. Every operation rounds to nearest with ties to even, as x87
// `long double` does, so both give the same bits for the same operands.
// It serves where `long double` is another format (see real.h).
#pragma once

#include <cstdint>
#include <string_view>

class SoftReal {
 public:
  // +0.
  constexpr SoftReal() = default;
  // The value with these fields of the 80-bit format: the sign in bit 15 of
  // `signAndExponent`, the biased exponent in its bits 0 to 14, and the
  // significand with its explicit integer bit. Only encodings that x87
  // arithmetic produces are valid (no unnormals or pseudo-denormals).
  static constexpr SoftReal fromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    SoftReal r;
    r.signAndExponent_ = signAndExponent;
    r.significand_ = significand;
    return r;
  }
  constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }
  constexpr std::uint64_t significand() const { return significand_; }

  // The one rounding of every operation: the value
  // (significand + below / 2^64) * 2^(exponent - 63), rounded to nearest
  // with ties to even, made denormal below the normal range and infinite
  // above it. `significand` has bit 63 set, or is 0 with `below` 0 for zero;
  // `below` holds the bits after the significand, any of them standing for
  // all that lie further down.
  static SoftReal rounded(bool negative, int exponent, std::uint64_t significand, std::uint64_t below);

  // n exactly.
  static SoftReal fromInteger(std::int64_t n);
  // The square root of n, correctly rounded.
  static SoftReal squareRootOf(std::uint64_t n);
  // digits (decimal digits, at most 255 after leading zeros, which are
  // allowed) times ten to the power `exponent`, correctly rounded: a
  // denormal or zero when too small, infinity when too large. More digits,
  // which no token can hold, give NaN.
  static SoftReal fromDecimal(std::string_view digits, std::int64_t exponent);

  bool isInfinite() const { return (signAndExponent_ & 0x7FFF) == 0x7FFF && significand_ << 1 == 0; }
  bool isNaN() const { return (signAndExponent_ & 0x7FFF) == 0x7FFF && significand_ << 1 != 0; }
  bool isZero() const { return (signAndExponent_ & 0x7FFF) == 0 && significand_ == 0; }
  bool isNegative() const { return signAndExponent_ >> 15 != 0; }

  friend SoftReal operator+(SoftReal a, SoftReal b);
  friend SoftReal operator-(SoftReal a, SoftReal b) { return a + -b; }
  friend SoftReal operator-(SoftReal a) { return fromBits(a.signAndExponent_ ^ 0x8000, a.significand_); }
  SoftReal& operator+=(SoftReal b) { return *this = *this + b; }
  // Ordered by value: -0 equals +0, and NaN is unordered (only != holds).
  friend bool operator==(SoftReal a, SoftReal b) { return compare(a, b) == Order::equal; }
  friend bool operator!=(SoftReal a, SoftReal b) { return compare(a, b) != Order::equal; }
  friend bool operator<(SoftReal a, SoftReal b) { return compare(a, b) == Order::less; }
  friend bool operator>(SoftReal a, SoftReal b) { return compare(a, b) == Order::greater; }
  friend bool operator<=(SoftReal a, SoftReal b) { return b >= a; }
  friend bool operator>=(SoftReal a, SoftReal b) {
    Order o = compare(a, b);
    return o == Order::greater || o == Order::equal;
  }

 private:
  enum class Order { less, equal, greater, unordered };
  static Order compare(SoftReal a, SoftReal b);

  std::uint16_t signAndExponent_ = 0;
  std::uint64_t significand_ = 0;
};

inline SoftReal absolute(SoftReal x) { return SoftReal::fromBits(x.signAndExponent() & 0x7FFF, x.significand()); }
// 2x: exact, except that it may overflow.
SoftReal twice(SoftReal x);

// The zero bits above the highest one of x: 64 for 0.
constexpr int leadingZeros(std::uint64_t x) {
  if (x == 0) return 64;
  int n = 0;
  for (int shift = 32; shift > 0; shift /= 2) {
    if (x >> (64 - shift) == 0) {
      n += shift;
      x <<= shift;
    }
  }
  return n;
}
