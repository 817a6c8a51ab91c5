/*
 * Pins down which tokens the number parsers accept and the values they give, down to the last bit
 * where the format allows. A token counts only as a whole: a stray byte, a blank or a missing
 * digit gives nullopt and not a partial value. Integers come in decimal or, after a dollar sign,
 * in hexadecimal, and the exponent of a real follows the same integer rules. The local parseReal
 * widens results to long double, so that the same tests serve either real type.
 */
#include "framework/core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/real_support.h"

using core::numbers::parseInteger;

namespace {

struct Case { const char* token; long double value; };

// The value as long double, exact for either real type.
std::optional<long double> parseReal(std::string_view token) { return toLongDouble(core::numbers::parseReal(token)); }

}  // namespace

TEST(IntegerSyntax, Values) {
  struct Case { const char* token; std::int32_t value; };
  // Hexadecimal digits fill 32 bits and are then read as signed, so $FFFFFFFF is -1. A minus sign
  // negates after that: -$FFFFFFFF gives 1, and -$80000000 wraps back to the lowest value. Leading
  // zeros do not count towards the size.
  for (Case c : {Case{"0", 0}, {"5", 5}, {"+5", 5}, {"-0", 0}, {"007", 7}, {"32767", 32767},
                 {"-32768", -32768}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
                 {"0000000000000000000002147483647", 2147483647}, {"$7FFF", 32767}, {"$7fff", 32767},
                 {"$FFFF", 65535}, {"$FFFFFFFF", -1}, {"$80000000", -2147483647 - 1},
                 {"-$80000000", -2147483647 - 1}, {"-$FFFFFFFF", 1}, {"+$10", 16}, {"-$1", -1},
                 {"$00000000000FFFFFFFF", -1}, {"$aBcD", 0xABCD}})
    EXPECT_EQ(core::numbers::parseInteger(c.token), c.value) << c.token;
  EXPECT_EQ(core::numbers::parseInteger(std::string(255, '0')), 0);
}

TEST(IntegerSyntax, NotIntegers) {
  // Decimal limits depend on the sign: 2147483648 is refused, though the same digits after a minus
  // are accepted. Bytes such as 0x80 are included because they are negative where char is signed.
  for (const char* token : {"", "+", "-", "$", "+$", "-$", "--5", "+-5", "-+5", "1.0", "0x10", "1e3", "5,",
                            "2147483648", "-2147483649", "99999999999", "4294967296", "$100000000",
                            "$1FFFFFFFF", "$G", "$-1", "$+1", " 5", "5 ", "1$", "\x80", "12\x01"})
    EXPECT_EQ(core::numbers::parseInteger(token), std::nullopt) << '"' << token << '"';
}

TEST(RealSyntax, Values) {
  // Values exact in every format.
  for (Case c : {Case{"3", 3.0L}, {"-2.5", -2.5L}, {".5", 0.5L}, {"5.", 5.0L}, {"1e3", 1000.0L},
                 {"1E+3", 1000.0L}, {".", 0.0L}, {"-.", 0.0L}, {".e1", 0.0L}, {"+7.25", 7.25L},
                 {"0e4998", 0.0L}, {"1e-4998", 0.0L}, {"1E$A", 1e10L}, {"1e-$FFFFFFFF", 10.0L}, {"1e+0004", 1e4L}})
    EXPECT_EQ(parseReal(c.token), c.value) << c.token;
}

TEST(RealSyntax, ConvertsCorrectlyRounded) {
  if (!x87LongDouble) GTEST_SKIP() << "the expected values are x87 long double literals";
  for (Case c : {Case{"2.5e-2", 0.025L}, {"10.005", 10.005L}, {"9.995", 9.995L}, {"0.01", 0.01L},
                 {"1e4932", 1e4932L}, {"1.18973149535723176502e4932", std::numeric_limits<long double>::max()},
                 {"1e-4900", 1e-4900L}})
    EXPECT_EQ(parseReal(c.token), c.value) << c.token;
  // Each is the extended real nearest to the decimal, which a digit-by-digit
  // accumulation does not always reach.
  EXPECT_EQ(parseReal("0.1"), 0.1L);
  // This has more digits than a 64-bit significand can hold, so it tests the rounding of a long
  // digit string.
  EXPECT_EQ(parseReal("123456789012345678901234567890"), 123456789012345678901234567890.0L);
  // The digits stand for 1e250, and 250 - 4700 = -4450: a long digit string and a large negative
  // exponent have to balance out.
  EXPECT_EQ(parseReal("1" + std::string(250, '0') + "e-4700"), 1e-4450L);
  EXPECT_EQ(parseReal("3.6451995318824746025e-4951"), std::numeric_limits<long double>::denorm_min());
}

TEST(RealSyntax, UnderflowIsNoError) {
  // This lies below the smallest normal value but above zero, so the result must be a subnormal
  // number and not a refusal. Further down, at 1e-4998, the value rounds to zero and is still
  // accepted.
  std::optional<long double> tiny = parseReal("1e-4940");
  ASSERT_TRUE(tiny);
  EXPECT_GT(*tiny, 0.0L);
  EXPECT_LT(*tiny, std::numeric_limits<long double>::min());
  EXPECT_EQ(parseReal("1e-4998"), 0.0L);
}

TEST(RealSyntax, NotReals) {
  // The exponent must stay within 4998 either way, even for a zero, as 0e4999 shows. 1e4933 and
  // 1.19e4932 have a valid exponent but exceed the largest value, and overflow is refused where
  // underflow is not.
  for (const char* token : {"", "+", "-", "1e", "e5", "E5", "--1", "+-1", "$1", "-$1", "1e4999", "0e4999",
                            "1e-4999", "1,5", "1e4933", "1.19e4932", "1e+", "1e1.5", "1..5", "1.2.3",
                            "1e--2", "0x10", "inf", "nan", "1e$1387", "1 ", " 1", "1\x80", "1f"})
    EXPECT_EQ(parseReal(token), std::nullopt) << '"' << token << '"';
}

TEST(RealSyntax, PointAloneWithAnInvalidTail) {
  // No digit on either side of the point: the value is zero, but the tail is
  // still checked.
  for (const char* token : {".x", "-.e", "+.E", ".e", ".e+", ".e4999", "-.e-4999", ".e$1387", "..", ".$1", ". ",
                            ".\x80", "-.,"})
    EXPECT_EQ(parseReal(token), std::nullopt) << '"' << token << '"';
  // The same forms with a valid tail give zero; $1386 is 4998, the largest exponent allowed.
  for (const char* token : {".", "-.", "+.", ".e4998", "-.E-4998", ".e$1386"}) EXPECT_EQ(parseReal(token), 0.0L) << token;
}

TEST(RealSyntax, AtMost255DigitsAfterLeadingZeros) {
  // As many digits as a token holds, however many zeros lead them; one more
  // is no real in either real type, not a wrong value.
  const std::string zerosFirst = std::string(100, '0') + std::string(254, '7') + ".7e-254";
  ASSERT_TRUE(parseReal(std::string(255, '7')));
  ASSERT_TRUE(parseReal(zerosFirst));
  if (x87LongDouble) {
    EXPECT_EQ(parseReal(std::string(255, '7')), std::strtold(std::string(255, '7').c_str(), nullptr));
    EXPECT_EQ(parseReal(zerosFirst), std::strtold(zerosFirst.c_str(), nullptr));
  }
  EXPECT_EQ(parseReal(std::string(256, '7')), std::nullopt);
  // Digits after the point count as well, and the single zero in front does not.
  EXPECT_EQ(parseReal("0." + std::string(256, '1')), std::nullopt);
}

TEST(RealSyntax, ExponentIsAnIntegerToken) {
  EXPECT_EQ(parseReal("1e4998"), std::nullopt);  // too large, not out of syntax
  EXPECT_EQ(parseReal("1e$1386"), std::nullopt);  // 4998: in range, value too large
  // The mantissa is zero, so an exponent that overflows with 1 gives a plain zero here.
  EXPECT_EQ(parseReal("0e$1386"), 0.0L);
  EXPECT_EQ(parseReal("0e$1387"), std::nullopt);  // 4999
  // This exponent does not even fit 32 bits, so it must be refused and not wrap into the valid
  // range.
  EXPECT_EQ(parseReal("1e99999999999"), std::nullopt);
}
