// The arithmetic of SoftReal: each operation computes its result exactly, or
// with the bits it cannot keep folded into one sticky bit, and hands it to
// `rounded`.
#include "framework/real/soft_real.h"

#include <utility>

namespace {

constexpr int bias = 16383;
constexpr int minExponent = 1 - bias;   // of the normal numbers
constexpr int infiniteField = 0x7FFF;
constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

constexpr SoftReal infinity(bool negative) {
  return SoftReal::fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | infiniteField), topBit);
}
// What x87 gives for an invalid operation such as inf - inf.
constexpr SoftReal defaultNaN = SoftReal::fromBits(0xFFFF, 0xC000000000000000u);

// A 128-bit unsigned number.
struct Wide {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

// Shifts hi:lo right by n bits; any 1 shifted out sets the lowest bit.
void shiftRightJam(std::uint64_t& hi, std::uint64_t& lo, int n) {
  if (n <= 0) return;
  if (n < 64) {
    bool sticky = (lo << (64 - n)) != 0;
    lo = (hi << (64 - n)) | (lo >> n) | sticky;
    hi >>= n;
  } else if (n < 128) {
    bool sticky = lo != 0 || (n > 64 && (hi << (128 - n)) != 0);
    lo = (n == 64 ? hi : hi >> (n - 64)) | sticky;
    hi = 0;
  } else {
    lo = (hi | lo) != 0;
    hi = 0;
  }
}

// A finite nonzero value: significand * 2^(exponent - 63), bit 63 set.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

Unpacked unpack(SoftReal x) {
  int field = x.signAndExponent() & 0x7FFF;
  std::uint64_t significand = x.significand();
  if (field == 0) {  // a denormal, normalised here
    int shift = leadingZeros(significand);
    return {x.isNegative(), minExponent - shift, significand << shift};
  }
  return {x.isNegative(), field - bias, significand};
}

bool magnitudeBelow(const Unpacked& a, const Unpacked& b) {
  return a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
}

Wide shiftLeft(Wide x, int n) {
  if (n == 0) return x;
  if (n >= 64) return {x.lo << (n - 64), 0};
  return {(x.hi << n) | (x.lo >> (64 - n)), x.lo << n};
}

bool operator<(Wide a, Wide b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

Wide operator-(Wide a, Wide b) { return {a.hi - b.hi - (a.lo < b.lo), a.lo - b.lo}; }

}  // namespace

SoftReal SoftReal::rounded(bool negative, int exponent, std::uint64_t significand, std::uint64_t below) {
  std::uint16_t sign = negative ? 0x8000 : 0;
  if (significand == 0 && below == 0) return fromBits(sign, 0);
  if (exponent < minExponent) {  // denormal: the significand loses bits
    shiftRightJam(significand, below, minExponent - exponent);
    exponent = minExponent;
  }
  if (below > topBit || (below == topBit && (significand & 1))) {
    if (++significand == 0) {  // carried out of all 64 bits
      significand = topBit;
      ++exponent;
    }
  }
  // A denormal that rounded up to bit 63 is the smallest normal number.
  int field = significand & topBit ? exponent + bias : 0;
  if (field >= infiniteField) return infinity(negative);
  return fromBits(static_cast<std::uint16_t>(sign | field), significand);
}

SoftReal SoftReal::fromInteger(std::int64_t n) {
  if (n == 0) return SoftReal();
  std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  int shift = leadingZeros(magnitude);
  return rounded(n < 0, 63 - shift, magnitude << shift, 0);
}

SoftReal SoftReal::squareRootOf(std::uint64_t n) {
  if (n == 0) return SoftReal();
  // m = n * 2^s lies in [2^126, 2^128) with s even, so its integer root r
  // has exactly 64 bits and sqrt(n) = sqrt(m) * 2^(-s/2).
  int s = leadingZeros(n) + 64;
  if (s % 2) --s;
  Wide m = shiftLeft({0, n}, s);
  // The root digit by digit, two bits of m at a time: r is the root of the
  // bits taken so far and rest what is left of them, rest <= 2r.
  std::uint64_t r = 0;
  Wide rest;
  for (int i = 63; i >= 0; --i) {
    std::uint64_t pair = i >= 32 ? (m.hi >> (2 * (i - 32))) & 3 : (m.lo >> (2 * i)) & 3;
    rest = shiftLeft(rest, 2);
    rest.lo |= pair;
    Wide trial = shiftLeft({0, r}, 2);
    trial.lo |= 1;
    r <<= 1;
    if (!(rest < trial)) {
      rest = rest - trial;
      r |= 1;
    }
  }
  // sqrt(m) >= r + 1/2 exactly when m > r^2 + r, that is rest > r; the
  // root of an integer that is no square is irrational, so never a tie.
  std::uint64_t below = 0;
  if (rest.hi != 0 || rest.lo > r) below = topBit | 1;
  else if (rest.lo != 0) below = 1;
  return rounded(false, 63 - s / 2, r, below);
}

SoftReal operator+(SoftReal a, SoftReal b) {
  if (a.isNaN() || b.isNaN()) return defaultNaN;
  if (a.isInfinite() || b.isInfinite()) {
    if (a.isInfinite() && b.isInfinite() && a.isNegative() != b.isNegative()) return defaultNaN;
    return a.isInfinite() ? a : b;
  }
  if (a.isZero() && b.isZero()) return SoftReal::fromBits(a.isNegative() && b.isNegative() ? 0x8000 : 0, 0);
  if (a.isZero()) return b;
  if (b.isZero()) return a;
  Unpacked x = unpack(a), y = unpack(b);
  if (magnitudeBelow(x, y)) std::swap(x, y);
  // y aligned to x's exponent, in two words.
  std::uint64_t hi = y.significand, lo = 0;
  shiftRightJam(hi, lo, x.exponent - y.exponent);
  int exponent = x.exponent;
  if (x.negative == y.negative) {
    std::uint64_t sum = x.significand + hi;
    if (sum < hi) {  // a carry into bit 64
      shiftRightJam(sum, lo, 1);
      sum |= topBit;
      ++exponent;
    }
    return SoftReal::rounded(x.negative, exponent, sum, lo);
  }
  // |x| >= |y|. When the shift lost bits it was by 2 or more, and the
  // difference then needs at most one bit of normalisation, so the sticky
  // bit stays below the rounding position.
  Wide difference = Wide{x.significand, 0} - Wide{hi, lo};
  if (difference.hi == 0 && difference.lo == 0) return SoftReal();  // exact cancellation gives +0
  int shift = difference.hi ? leadingZeros(difference.hi) : 64 + leadingZeros(difference.lo);
  difference = shiftLeft(difference, shift);
  return SoftReal::rounded(x.negative, exponent - shift, difference.hi, difference.lo);
}

SoftReal::Order SoftReal::compare(SoftReal a, SoftReal b) {
  if (a.isNaN() || b.isNaN()) return Order::unordered;
  if (a.isZero() && b.isZero()) return Order::equal;
  if (a.isNegative() != b.isNegative()) return a.isNegative() ? Order::less : Order::greater;
  // The fields order finite values and infinity by magnitude, denormals included.
  std::uint16_t fieldA = a.signAndExponent() & 0x7FFF, fieldB = b.signAndExponent() & 0x7FFF;
  bool sameField = fieldA == fieldB;
  if (sameField && a.significand() == b.significand()) return Order::equal;
  bool smaller = sameField ? a.significand() < b.significand() : fieldA < fieldB;
  return smaller != a.isNegative() ? Order::less : Order::greater;
}

SoftReal twice(SoftReal x) {
  if (x.isZero() || x.isInfinite() || x.isNaN()) return x;
  Unpacked u = unpack(x);
  return SoftReal::rounded(u.negative, u.exponent + 1, u.significand, 0);
}
