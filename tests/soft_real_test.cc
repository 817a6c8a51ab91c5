// SoftReal against the hardware: on x86 every result must have the bits of
// the same operation in x87 `long double`. Operands come by classes (zeros,
// denormals, the extremes, powers of two, halfway patterns, near-equal pairs,
// random) as well as from tables of corner cases.
#include "framework/real/soft_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "fence/judging.h"
#include "framework/core/numbers.h"
#include "tests/real_support.h"

namespace {

// Sign and exponent as four hexadecimal digits, then the significand as sixteen: 1 is
// 3FFF:8000000000000000. Comparing these strings is stricter than ==, which takes 0 and -0 as
// equal and never finds a NaN equal to itself; a failed check also shows the bits at once.
std::string bitsOf(SoftReal x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04X:%016llX", x.signAndExponent(),
                static_cast<unsigned long long>(x.significand()));
  return buffer;
}

// The significand's highest bit. The 80-bit format stores the leading one instead of implying it,
// so a normal value must have this bit set, and a denormal has it clear.
constexpr std::uint64_t top = std::uint64_t{1} << 63;

}  // namespace

// Results that do not depend on the host: known bit patterns.
TEST(SoftReal, KnownBits) {
  struct Case { const char* what; SoftReal value; const char* bits; };
  for (const Case& c : {
           // fromDecimal takes the digits and a power of ten, so "1" and -2 make 0.01. Its field
           // 3FF8 is 7 below the bias 3FFF, and the significand stands for 1.28: 1.28 / 128 =
           // 0.01, rounded to 64 bits.
           Case{"0.01", SoftReal::fromDecimal("1", -2), "3FF8:A3D70A3D70A3D70A"},
           {"0.1", SoftReal::fromDecimal("1", -1), "3FFB:CCCCCCCCCCCCCCCD"},
           {"1", SoftReal::fromInteger(1), "3FFF:8000000000000000"},
           {"-3", SoftReal::fromInteger(-3), "C000:C000000000000000"},
           {"-2^63", SoftReal::fromInteger(std::numeric_limits<std::int64_t>::min()), "C03E:8000000000000000"},
           {"sqrt 2", SoftReal::squareRootOf(2), "3FFF:B504F333F9DE6484"},
           {"sqrt 26", SoftReal::squareRootOf(26), "4001:A32B2AF8917FB30C"},
           {"sqrt (2^64 - 1)", SoftReal::squareRootOf(~std::uint64_t{0}), "401E:FFFFFFFFFFFFFFFF"},
           // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2: to the even one.
           {"2^64 + 1", SoftReal::fromDecimal("18446744073709551617", 0), "403F:8000000000000000"},
           {"2^64 + 3", SoftReal::fromDecimal("18446744073709551619", 0), "403F:8000000000000002"},
           {"largest", SoftReal::fromDecimal("118973149535723176502", 4912), "7FFE:FFFFFFFFFFFFFFFF"},
           {"too large", SoftReal::fromDecimal("1", 4933), "7FFF:8000000000000000"},
           {"smallest normal", SoftReal::fromDecimal("33621031431120935063", -4951), "0001:8000000000000000"},
           {"smallest denormal", SoftReal::fromDecimal("36451995318824746025", -4970), "0000:0000000000000001"},
           {"below half the smallest denormal", SoftReal::fromDecimal("18", -4952), "0000:0000000000000000"},
           {"above half the smallest denormal", SoftReal::fromDecimal("19", -4952), "0000:0000000000000001"},
           {"twice the largest", twice(SoftReal::fromBits(0x7FFE, ~std::uint64_t{0})), "7FFF:8000000000000000"},
           {"twice the largest denormal", twice(SoftReal::fromBits(0x8000, top - 1)), "8001:FFFFFFFFFFFFFFFE"},
           {"1 - 1", SoftReal::fromInteger(1) - SoftReal::fromInteger(1), "0000:0000000000000000"},
           {"-0 + -0", -SoftReal() + -SoftReal(), "8000:0000000000000000"},
       })
    EXPECT_EQ(bitsOf(c.value), c.bits) << c.what;
}

TEST(Real, ChosenAtBuildTime) {
#if defined(FENCE_CHECK_SOFT_REAL) || !defined(X87_LONG_DOUBLE)
  // The inner parentheses keep the macro from taking the comma between the template arguments as
  // one between its own.
  EXPECT_TRUE((std::is_same_v<Real, SoftReal>));
#else
  EXPECT_TRUE((std::is_same_v<Real, long double>));
#endif
}

TEST(SoftReal, Comparison) {
  SoftReal zero, one = SoftReal::fromInteger(1), nan = SoftReal::fromBits(0xFFFF, 0xC000000000000000u);
  // The smallest denormal and infinity: field 7FFF with only the top bit set is infinite, while
  // the further bit in nan's significand makes that one a NaN.
  SoftReal tiny = SoftReal::fromBits(0, 1), huge = SoftReal::fromBits(0x7FFF, top);
  EXPECT_TRUE(zero == -zero);
  EXPECT_FALSE(zero < -zero);
  EXPECT_TRUE(-one < zero && zero < tiny && tiny < one && one < huge);
  EXPECT_TRUE(-huge < -one && -one < -tiny && -tiny < -zero);
  // The largest denormal against the smallest normal value. Fields 0 and 1 have the same scale, so
  // the two differ by one unit of the significand, and the order must hold across the change of
  // field.
  EXPECT_TRUE(SoftReal::fromBits(0, top - 1) < SoftReal::fromBits(1, top));
  EXPECT_FALSE(nan == nan);
  // A NaN is unordered, so all four comparisons must be false; a <= computed as "not greater"
  // would fail here.
  EXPECT_FALSE(nan < one || nan > one || nan <= one || nan >= one);
}

TEST(SoftReal, TooManyDigitsAreNoNumber) {
  // The limit is 255 digits, counted without leading zeros: 256 ones give a NaN, while 100 zeros
  // before 255 ones change nothing.
  EXPECT_TRUE(SoftReal::fromDecimal(std::string(256, '1'), 0).isNaN());
  EXPECT_EQ(bitsOf(SoftReal::fromDecimal(std::string(100, '0') + std::string(255, '1'), -254)),
            bitsOf(SoftReal::fromDecimal(std::string(255, '1'), -254)));
}

TEST(SoftReal, ToleranceIsTheRealNearestToOneHundredth) {
  EXPECT_EQ(bitsOf(SoftReal::fromDecimal("1", -2)), "3FF8:A3D70A3D70A3D70A");
  // toLongDouble accepts either real type, so this line compiles and compares whichever one the
  // build has chosen.
  EXPECT_EQ(toLongDouble(fence::woodTolerance), toLongDouble(SoftReal::fromDecimal("1", -2)));
}

#ifdef X87_LONG_DOUBLE

namespace {

// Fails with both operands' bits when the software result differs from the
// hardware's.
void expectSame(SoftReal soft, long double hard, const std::string& what) {
  // A fatal assertion leaves only the function it stands in, so after a mismatch here the caller's
  // loop goes on with its next case.
  ASSERT_EQ(bitsOf(soft), bitsOf(softOf(hard))) << what;
}

// Source of test operands. Each test makes its own with a fixed seed, so its sequence does not
// depend on which other tests ran before, and a failure can be repeated.
class Operands {
 public:
  explicit Operands(unsigned seed) : random_(seed) {}

  std::uint64_t bits() { return random_(); }
  // Both bounds are included.
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // A finite value of one of the classes, with a random sign.
  SoftReal any() {
    std::uint16_t sign = between(0, 1) ? 0x8000 : 0;
    // With the top bit set and the field from 1 to 7FFE, the value is normal; field 0 would be a
    // denormal or zero, and 7FFF an infinity or a NaN.
    std::uint64_t significand = bits() | top;
    int field = between(1, 0x7FFE);
    switch (between(0, 9)) {
      // A shift by at least 1 clears the top bit, as field 0 needs. Three in four of these are
      // plain zeros.
      case 0: return SoftReal::fromBits(sign, between(0, 3) ? 0 : bits() >> between(1, 63));  // zero or denormal
      case 1: return SoftReal::fromBits(sign | static_cast<std::uint16_t>(between(0, 1) ? 1 : 0x7FFE),
                                        between(0, 1) ? top : ~std::uint64_t{0});  // the extremes
      case 2: return SoftReal::fromBits(sign | static_cast<std::uint16_t>(field), top);  // a power of two
      case 3: return SoftReal::fromBits(sign | static_cast<std::uint16_t>(field), top | 1);
      // All ones: rounding such a significand up carries out of it and into the exponent.
      case 4: return SoftReal::fromBits(sign | static_cast<std::uint16_t>(field), ~std::uint64_t{0});
      // Fields drawn from the whole range are mostly too far apart for the smaller operand to
      // matter. Within 80 of the bias, two operands often overlap.
      case 5: return SoftReal::fromBits(sign | static_cast<std::uint16_t>(between(16383 - 80, 16383 + 80)),
                                        significand);  // near 1
      default: return SoftReal::fromBits(sign | static_cast<std::uint16_t>(field), significand);
    }
  }

  // A second operand near the first one in exponent, often close enough for
  // halfway sums and cancellation.
  SoftReal near(SoftReal a) {
    int field = a.signAndExponent() & 0x7FFF;
    // A zero, a denormal or an infinity has no normal exponent to stay near, so an unrelated
    // operand is drawn; so it is one time in five for the rest.
    if (field == 0 || field == 0x7FFF || between(0, 4) == 0) return any();
    std::uint16_t sign = between(0, 1) ? 0x8000 : 0;
    // From 8 times larger in scale to 2^70 times smaller. A significand has 64 bits, so this
    // covers full overlap, a bit landing exactly on the halfway place, and operands wholly below
    // it. The clamp keeps the field that of a normal value.
    int shifted = std::clamp(field - between(-3, 70), 1, 0x7FFE);
    std::uint64_t significand;
    switch (between(0, 3)) {
      case 0: significand = top; break;
      case 1: significand = top | bits() >> between(1, 63); break;
      // Almost the same significand: with equal fields and opposite signs, the sum cancels down to
      // the last few bits.
      case 2: significand = a.significand() + static_cast<std::uint64_t>(between(-3, 3)); break;
      default: significand = bits() | top;
    }
    // Adding up to 3 can wrap past 2^64, and subtracting from a power of two can clear the top
    // bit. Either would leave a normal field without its leading one, which is no valid encoding,
    // so the power of two is taken instead.
    if (!(significand & top)) significand = top;
    return SoftReal::fromBits(sign | static_cast<std::uint16_t>(shifted), significand);
  }

 private:
  std::mt19937_64 random_;
};

// The exact decimal of a long double as digits and a power of ten; false
// when it needs more than 400 digits.
bool exactDecimal(long double x, std::string& digits, long& exponent) {
  // Room for one digit, the point, 400 more digits and the exponent. x must be positive: a minus
  // sign would shift the places at which the text is cut below.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.400Le", x);
  std::string text = buffer;
  std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, 1) + text.substr(2, e - 2);
  std::size_t last = mantissa.find_last_not_of('0');
  // A nonzero last digit may be the result of rounding, so the digits are trusted only when the
  // printed text ends in at least one zero.
  if (last + 1 >= mantissa.size()) return false;  // no zero at the end: maybe not exact
  digits = mantissa.substr(0, last + 1);
  // The printed exponent belongs to the first digit, the returned one to the last: 1.25 prints as
  // 1.2500...e+00 and gives the digits 125 with the exponent 0 - 2 = -2.
  exponent = std::atol(text.c_str() + e + 1) - static_cast<long>(digits.size() - 1);
  return true;
}

// a * 10^ea + b * 10^eb, exactly, as digits and a power of ten.
void addDecimals(std::string a, long ea, std::string b, long eb, std::string& sum, long& exponent) {
  // Appending a zero while lowering the exponent keeps the value, so both numbers come to the
  // smaller exponent: 15e-1 + 25e-2 becomes 150 + 25, that is 175e-2.
  for (; ea > eb; --ea) a += '0';
  for (; eb > ea; --eb) b += '0';
  exponent = ea;
  if (a.size() < b.size()) std::swap(a, b);
  // Zeros in front make the lengths equal, so that one index serves both numbers in the addition
  // from the last digit to the first.
  b.insert(0, a.size() - b.size(), '0');
  sum.assign(a.size(), '0');
  int carry = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    int d = (a[i] - '0') + (b[i] - '0') + carry;
    sum[i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  if (carry) sum = "1" + sum;
}

// The decimal digits minus one (they are not all zeros).
std::string decrement(std::string digits) {
  // Borrows through the zeros at the end: 1000 becomes 0999, keeping its length and so a leading
  // zero. Without a nonzero digit the loop would run past the front of the string.
  std::size_t i = digits.size();
  while (digits[--i] == '0') digits[i] = '9';
  --digits[i];
  return digits;
}

// The reference for decimals is the C library's conversion to long double, since the processor has
// no single operation that turns a digit string into a real.
long double hardwareDecimal(const std::string& digits, long exponent) {
  return std::strtold((digits + "e" + std::to_string(exponent)).c_str(), nullptr);
}

}  // namespace

TEST(SoftRealAgainstHardware, ArithmeticTable) {
  const long double max = std::numeric_limits<long double>::max(), min = std::numeric_limits<long double>::min();
  const long double denorm = std::numeric_limits<long double>::denorm_min(), inf = HUGE_VALL;
  // The distance from 1 to the next value. Half of it added to 1 is a tie and stays at 1, whose
  // last bit is even; added to 1 + ulp1 it goes up to 1 + 2 * ulp1. A further ulp1 * ulp1, or
  // 2^-126, is far below the significand and still has to break the tie.
  const long double ulp1 = 0x1p-63L;  // of 1
  struct Case { const char* what; long double a, b; };
  for (const Case& c : {
           Case{"zeros", 0.0L, -0.0L}, {"negative zeros", -0.0L, -0.0L}, {"zero and one", 0.0L, 1.0L},
           {"halfway, to even below", 1.0L, ulp1 / 2}, {"halfway, to even above", 1.0L + ulp1, ulp1 / 2},
           {"just above halfway", 1.0L, ulp1 / 2 + ulp1 * ulp1}, {"just below halfway", 1.0L, ulp1 / 2 - ulp1 * ulp1},
           {"a carry out of the significand", 2.0L - ulp1, ulp1}, {"far apart", 1.0L, 0x1p-200L},
           {"cancellation", 1.0L + ulp1, 1.0L}, {"cancellation to a denormal", min * 1.5L, min},
           {"exact cancellation", 12.25L, 12.25L}, {"denormals", denorm * 3, denorm * 5},
           {"denormal to normal", min - denorm, denorm}, {"normal to denormal", min, denorm},
           {"overflow", max, max}, {"halfway at the top", max, 0x1p16319L}, {"infinity", inf, 1.0L},
           {"infinities", inf, inf}, {"the tolerance", 0.01L, 10.0L}, {"tolerance and wood", 9.99L, 0.01L},
       }) {
    // Both orders, then either sign changed, so each row exercises true addition as well as true
    // subtraction, with the larger operand on either side.
    for (auto [a, b] : {std::pair{c.a, c.b}, {c.b, c.a}, {-c.a, c.b}, {c.a, -c.b}}) {
      SoftReal x = softOf(a), y = softOf(b);
      std::string what = std::string(c.what) + ": " + bitsOf(x) + " and " + bitsOf(y);
      expectSame(x + y, a + b, what + " +");
      expectSame(x - y, a - b, what + " -");
      expectSame(twice(x), 2 * a, what + " twice");
      expectSame(-x, -a, what + " negated");
      expectSame(absolute(x), fabsl(a), what + " absolute");
      EXPECT_EQ(x < y, a < b) << what;
      EXPECT_EQ(x <= y, a <= b) << what;
      EXPECT_EQ(x == y, a == b) << what;
    }
  }
}

TEST(SoftRealAgainstHardware, ArithmeticByClasses) {
  Operands operands(1);
  for (int round = 0; round < 300000; ++round) {
    SoftReal x = operands.any();
    // Odd rounds draw a neighbour of x, for ties and cancellation; even rounds draw independently,
    // for the distant exponents and the special classes.
    SoftReal y = round % 2 ? operands.near(x) : operands.any();
    long double a = toLongDouble(x), b = toLongDouble(y);
    std::string what = bitsOf(x) + " and " + bitsOf(y);
    expectSame(x + y, a + b, what + " +");
    expectSame(x - y, a - b, what + " -");
    expectSame(twice(x), 2 * a, what + " twice");
    expectSame(absolute(-x), fabsl(-a), what + " absolute");
    ASSERT_EQ(x < y, a < b) << what;
    ASSERT_EQ(x <= y, a <= b) << what;
    ASSERT_EQ(x > y, a > b) << what;
    ASSERT_EQ(x == y, a == b) << what;
  }
}

TEST(SoftRealAgainstHardware, Integers) {
  Operands operands(2);
  std::vector<std::int64_t> values = {0, 1, -1, 2, 3, 1LL << 62, std::numeric_limits<std::int64_t>::max(),
                                      std::numeric_limits<std::int64_t>::min(), -32768, 32767, 14 * 32767};
  // The shift keeps the sign and varies the length, so small numbers come up as often as long
  // ones. An int64 fits the 64-bit significand, so every conversion is exact; the minimum is the
  // odd one, as its magnitude 2^63 has no positive int64.
  for (int i = 0; i < 100000; ++i) values.push_back(static_cast<std::int64_t>(operands.bits()) >> operands.between(0, 63));
  for (std::int64_t n : values) expectSame(SoftReal::fromInteger(n), static_cast<long double>(n), std::to_string(n));
}

TEST(SoftRealAgainstHardware, SquareRoots) {
  Operands operands(3);
  std::vector<std::uint64_t> values = {0, 1, 2, 3, 4, 5, 26, 1ULL << 32, (1ULL << 33) - 1, 65535ULL * 65535 * 2,
                                       ~0ULL, ~0ULL - 1, 0xFFFFFFFFULL * 0xFFFFFFFFULL};
  for (int i = 0; i < 100000; ++i) {
    std::uint64_t n = operands.bits() >> operands.between(0, 63);
    values.push_back(n);
    // The root stays below 2^32, so its square fits 64 bits. For a root of 0, the square less one
    // wraps to 2^64 - 1, still a valid argument.
    std::uint64_t root = n >> 32;  // squares and their neighbours
    values.push_back(root * root);
    values.push_back(root * root + 1);
    values.push_back(root * root - 1);
    // (root + 1/2)^2 is root^2 + root + 1/4, so this value and the next lie on either side of a
    // square root ending in one half.
    values.push_back(root * root + root);
    values.push_back(root * root + root + 1);
  }
  for (std::uint64_t n : values)
    expectSame(SoftReal::squareRootOf(n), sqrtl(static_cast<long double>(n)), "sqrt " + std::to_string(n));
}

TEST(SoftRealAgainstHardware, DecimalTable) {
  for (const char* token : {
           "0.01", "0.1", "10.005", "9.995", "1.335", "29860", "3.25", "0.5", "1e-1", "123456789012345678901234567890",
           // the largest finite value, and halfway between it and the next
           "1.18973149535723176502e4932", "1.18973149535723176505e4932", "1.1897314953572317650857593266280070e4932",
           "1.1897314953572317650857593266280071e4932", "1.2e4932", "9.99e4931",
           // the smallest normal value and the denormals below it
           "3.3621031431120935063e-4932", "3.3621031431120935062e-4932", "1.6810515715560467531e-4932",
           "3.6451995318824746025e-4951", "5.4677992978237119037e-4951", "5.4677992978237119038e-4951",
           "1.8225997659412373012e-4951", "1.8225997659412373013e-4951", "1e-4950", "1e-4940", "1e-4951",
           // 1 + 2^-64, halfway between 1 and the next value, and its neighbours
           "1.0000000000000000000542101086242752217003726400434970855712890625",
           "1.0000000000000000000542101086242752217003726400434970855712890624",
           "1.0000000000000000000542101086242752217003726400434970855712890626",
           "1.0000000000000000001626303258728256651011179201304912567138671875",
           "18446744073709551617", "18446744073709551619", "36893488147419103233",
           // (2^64 + 1) * 2^100, a tie, and its neighbours, whose last bit lies
           // far below the significand
           "23384026197294446692526607923688757715991623892991", "23384026197294446692526607923688757715991623892992",
           "23384026197294446692526607923688757715991623892993",
       }) {
    // Splits the token into what fromDecimal takes, digits without a point and a power of ten:
    // 10.005 has three digits after the point and becomes 10005 with the exponent -3.
    std::string text = token;
    std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    long exponent = e == std::string::npos ? 0 : std::atol(text.c_str() + e + 1);
    std::size_t point = mantissa.find('.');
    if (point != std::string::npos) {
      exponent -= static_cast<long>(mantissa.size() - point - 1);
      mantissa.erase(point, 1);
    }
    long double hard = std::strtold(token, nullptr);
    if (std::isinf(hard)) EXPECT_TRUE(SoftReal::fromDecimal(mantissa, exponent).isInfinite()) << token;
    else expectSame(SoftReal::fromDecimal(mantissa, exponent), hard, token);
  }
}

TEST(SoftRealAgainstHardware, RandomDecimals) {
  Operands operands(4);
  for (int round = 0; round < 6000; ++round) {
    // Three rounds in four use up to 30 digits, the fourth up to the limit of 255. As 4 and 5 have
    // no common factor, both lengths meet each of the five exponent ranges below.
    std::string digits(static_cast<std::size_t>(operands.between(1, round % 4 ? 30 : 255)), '0');
    for (char& d : digits) d = static_cast<char>('0' + operands.between(0, 9));
    long length = static_cast<long>(digits.size());
    long exponent;
    switch (round % 5) {
      case 0: exponent = operands.between(-4998 - 254, 4998); break;
      // Less its length, the exponent bounds the whole value: n digits times 10^(E - n) stay below
      // 10^E. With E from 4925 to 4935 the values fall on both sides of the overflow threshold,
      // near 1.19e4932.
      case 1: exponent = operands.between(4925, 4935) - length; break;   // near the largest value
      case 2: exponent = operands.between(-4955, -4925) - length; break;  // denormals
      case 3: exponent = operands.between(-40, 40) - length; break;       // ordinary sizes
      default: exponent = operands.between(-300, 300);
    }
    long double hard = hardwareDecimal(digits, exponent);
    SoftReal soft = SoftReal::fromDecimal(digits, exponent);
    std::string what = digits + "e" + std::to_string(exponent);
    if (std::isinf(hard)) ASSERT_TRUE(soft.isInfinite()) << what;
    else expectSame(soft, hard, what);
  }
}

// The exact midpoints between neighbouring values, and decimals just above
// and below them: ties go to the even significand.
TEST(SoftRealAgainstHardware, HalfwayDecimals) {
  Operands operands(5);
  int tried = 0;
  for (int round = 0; round < 4000; ++round) {
    // Fields near enough to the bias that the exact decimals often stay short enough for the
    // limits below. Every third round takes a significand ending in 0 or 1 by turns, so ties are
    // rounded both down and up.
    SoftReal x = SoftReal::fromBits(static_cast<std::uint16_t>(16383 + operands.between(-250, 800)),
                                    round % 3 ? operands.bits() | top : top | static_cast<std::uint64_t>(round % 2));
    // One unit of x is 2^(field - 16383 - 63), so half of it has an exponent one lower.
    long double a = toLongDouble(x), halfUlp = ldexpl(1.0L, (x.signAndExponent() & 0x7FFF) - 16383 - 64);
    std::string da, dh, half;
    long ea, eh, e;
    if (!exactDecimal(a, da, ea) || !exactDecimal(halfUlp, dh, e)) continue;
    addDecimals(da, ea, dh, e, half, eh);
    // Leaves room for the digit appended below within the 255 that fromDecimal accepts.
    if (half.size() > 250) continue;
    ++tried;
    // The tie itself, then one digit further on each side: for 125 these are 1251 and 1249 with
    // the exponent lowered by one.
    for (auto [digits, exponent] : {std::pair{half, eh}, {half + "1", eh - 1}, {decrement(half + "0"), eh - 1}}) {
      std::string what = digits + "e" + std::to_string(exponent);
      expectSame(SoftReal::fromDecimal(digits, exponent), hardwareDecimal(digits, exponent), what);
    }
  }
  // Skipped rounds check nothing, so this makes sure that enough of them got through.
  EXPECT_GT(tried, 1000);
}

// The exact decimal digits of the 65-bit significand high * 2^64 + low
// times 2^e, at any exponent: thousands of digits near the ends of the range.
// In base 10^9, independent of the software real's big integers.
static std::string exactDigits(std::uint64_t high, std::uint64_t low, int e, long& exponent) {
  std::vector<std::uint32_t> limbs;  // least significant first
  // Multiplies the whole number by factor and adds carry, limb by limb from the lowest. A limb is
  // below 10^9 and factor at most 2^32, so the product stays under 2^62 and the sum fits 64 bits.
  auto multiplyAdd = [&](std::uint64_t factor, std::uint64_t carry) {
    for (std::uint32_t& limb : limbs) {
      std::uint64_t t = limb * factor + carry;
      limb = static_cast<std::uint32_t>(t % 1000000000);
      carry = t / 1000000000;
    }
    for (; carry; carry /= 1000000000) limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000));
  };
  // The highest part comes first, and each later step shifts by 32 bits before adding, which
  // builds high * 2^64 + low.
  for (std::uint64_t part : {high, low >> 32, low & 0xFFFFFFFF}) multiplyAdd(std::uint64_t{1} << 32, part);
  exponent = 0;
  for (; e > 0; e -= std::min(e, 29)) multiplyAdd(std::uint64_t{1} << std::min(e, 29), 0);
  // Thirteen at a time, because 5^13 = 1220703125 still fits the bound on factor. For 3 * 2^-2 the
  // limbs become 3 * 25 = 75 and the exponent -2, which is 0.75.
  for (; e < 0; e += std::min(-e, 13)) {  // m * 2^-k = m * 5^k * 10^-k
    std::uint64_t five = 1;
    for (int i = std::min(-e, 13); i > 0; --i) five *= 5;
    multiplyAdd(five, 0);
    exponent -= std::min(-e, 13);
  }
  std::string digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    char chunk[16];
    // Lower limbs are padded to nine digits, or their leading zeros would be lost: limbs 5 and 1
    // are 1000000005, not 15. The top limb is printed without padding.
    std::snprintf(chunk, sizeof chunk, "%09u", limbs[i]);
    digits += chunk;
  }
  return digits;
}

// Decimals within a unit of their last digit of the midpoint between
// neighbouring values anywhere in the range, denormals and the largest values
// included, where the exact midpoint needs far more digits than a token holds:
// its first digits (at most 240), and the same plus or minus one in the last.
TEST(SoftRealAgainstHardware, NearHalfwayDecimalsAtEveryExponent) {
  Operands operands(7);
  for (int round = 0; round < 1500; ++round) {
    SoftReal x = absolute(operands.any());
    // Zero is left out, and so is the largest finite value, which has no finite neighbour above
    // it.
    if (x.isZero() || x == SoftReal::fromBits(0x7FFE, ~std::uint64_t{0})) continue;
    int field = x.signAndExponent() & 0x7FFF;
    // The midpoint above x: (2m + 1) * 2^(unit - 1), m * 2^unit being x.
    std::uint64_t m = x.significand();
    long exponent;
    // 2m + 1 needs 65 bits, so the bit shifted out of m goes in as the high part. Field 0 has the
    // scale of field 1: for the smallest denormal this gives 3 * 2^-16446, one and a half times
    // the value.
    std::string exact = exactDigits(m >> 63, m << 1 | 1, (field ? field : 1) - 16383 - 63 - 1, exponent);
    std::size_t kept = std::min<std::size_t>(exact.size(), static_cast<std::size_t>(operands.between(20, 240)));
    std::string digits = exact.substr(0, kept);
    // The digits cut off are made up for in the exponent. Cutting can only lower the value, so the
    // shortened decimal is at or just below the midpoint.
    exponent += static_cast<long>(exact.size() - kept);
    for (auto [d, e] : {std::pair{digits, exponent}, {digits + "1", exponent - 1}, {decrement(digits + "0"), exponent - 1}}) {
      std::string what = d + "e" + std::to_string(e);
      expectSame(SoftReal::fromDecimal(d, e), hardwareDecimal(d, e), what);
    }
  }
}

// Whole tokens, through the syntax, in either real type.
TEST(SoftRealAgainstHardware, Tokens) {
  Operands operands(6);
  for (int round = 0; round < 5000; ++round) {
    std::string token = operands.between(0, 1) ? "-" : "";
    // Without whole digits there is at least one after the point, so every token has a digit: 12,
    // 12.5 and .5 all occur.
    int whole = operands.between(0, 20), fraction = operands.between(whole ? 0 : 1, 20);
    for (int i = 0; i < whole; ++i) token += static_cast<char>('0' + operands.between(0, 9));
    if (fraction || whole == 0) token += '.';
    for (int i = 0; i < fraction; ++i) token += static_cast<char>('0' + operands.between(0, 9));
    if (round % 2) {
      token += 'e';
      token += std::to_string(operands.between(-4998, 4998));
    }
    long double hard = std::strtold(token.c_str(), nullptr);
    std::optional<long double> parsed = toLongDouble(core::numbers::parseReal(token));
    // Here overflow means no value at all: parseReal must return nothing where fromDecimal gives
    // an infinity.
    if (std::isinf(hard)) ASSERT_EQ(parsed, std::nullopt) << token;
    else {
      ASSERT_TRUE(parsed) << token;
      // Comparing bits also checks the sign of a zero, as when a negative token is too small for
      // any denormal.
      ASSERT_EQ(bitsOf(softOf(*parsed)), bitsOf(softOf(hard))) << token;
    }
  }
}

#endif  // X87_LONG_DOUBLE
