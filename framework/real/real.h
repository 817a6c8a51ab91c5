// The checker's one real type, chosen at build time: `long double` where it
// is the 80-bit extended format (x86), SoftReal everywhere else or when
// FENCE_CHECK_SOFT_REAL is defined. Both give the same bits for the
// operations below, so the verdicts do not depend on the machine. Code that
// computes with reals uses only these: +, -, +=, unary -, comparisons, and
// the functions declared here.
#pragma once

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/real/soft_real.h"

#if !defined(FENCE_CHECK_SOFT_REAL) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381
#define FENCE_CHECK_HARDWARE_REAL 1
#include <cmath>

using Real = long double;

inline Real realOf(std::int64_t n) { return static_cast<Real>(n); }
inline Real squareRootOf(std::uint64_t n) { return sqrtl(static_cast<Real>(n)); }
inline Real absolute(Real x) { return fabsl(x); }
inline Real twice(Real x) { return 2 * x; }

#else
#define FENCE_CHECK_HARDWARE_REAL 0

using Real = SoftReal;

inline Real realOf(std::int64_t n) { return SoftReal::fromInteger(n); }
inline Real squareRootOf(std::uint64_t n) { return SoftReal::squareRootOf(n); }

#endif

// The real rounded to a double, for showing it (never for judging): exact to
// far more than the decimals a person reads, whichever real type was built.
// Beyond the double's range it is infinite, below it zero.
double toDouble(Real x);

// digits (decimal digits, at most 255 after leading zeros) times ten to the
// power `exponent`, correctly rounded, denormal or zero when too small;
// nothing when too large, and nothing for more digits (which no token of at
// most 255 characters holds).
std::optional<Real> realFromDecimal(std::string_view digits, std::int64_t exponent);
