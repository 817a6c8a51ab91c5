// Decimal to SoftReal, correctly rounded: the value digits * 10^q is formed
// exactly as a big integer (times 5^q, the 2^q going to the exponent), or,
// for q < 0, divided by 5^-q to 65 or 66 bits with the remainder as a
// sticky bit; `SoftReal::rounded` then rounds it once.
#include <array>
#include <cstddef>

#include "framework/real/soft_real.h"

namespace {

constexpr std::size_t maxDigits = 255;

// An unsigned integer of up to `capacity` 32-bit limbs, least significant
// first. Large enough for every operand below: at most 255 digits times
// 5^q with 255 + q <= 4933 (under 11800 bits), or 5^5207 (12090 bits)
// shifted by 66.
class BigInt {
 public:
  static constexpr std::size_t capacity = 400;

  bool isZero() const { return size_ == 0; }

  // this = this * factor + addend.
  void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::size_t i = 0; i < size_; ++i) {
      std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  // this = this * 5^n.
  void multiplyByPowerOfFive(long n) {
    constexpr std::uint32_t fiveTo13 = 1220703125;  // the largest power of 5 below 2^32
    for (; n >= 13; n -= 13) multiplyAdd(fiveTo13, 0);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    multiplyAdd(rest, 0);
  }

  void shiftLeft(long bits) {
    if (size_ == 0 || bits <= 0) return;
    std::size_t words = static_cast<std::size_t>(bits / 32);
    int shift = static_cast<int>(bits % 32);
    limbs_[size_] = 0;
    for (std::size_t i = size_ + 1; i-- > 0;) {
      std::uint32_t high = limbs_[i] << shift;
      std::uint32_t low = shift && i > 0 ? limbs_[i - 1] >> (32 - shift) : 0;
      limbs_[i + words] = high | low;
    }
    for (std::size_t i = 0; i < words; ++i) limbs_[i] = 0;
    size_ += words + 1;
    trim();
  }

  void shiftRightOne() {
    for (std::size_t i = 0; i < size_; ++i)
      limbs_[i] = (limbs_[i] >> 1) | (i + 1 < size_ ? limbs_[i + 1] << 31 : 0);
    trim();
  }

  bool lessThan(const BigInt& other) const {
    if (size_ != other.size_) return size_ < other.size_;
    for (std::size_t i = size_; i-- > 0;)
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i];
    return false;
  }

  // this = this - other, where other <= this.
  void subtract(const BigInt& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      std::int64_t t = std::int64_t{limbs_[i]} - (i < other.size_ ? other.limbs_[i] : 0) - borrow;
      borrow = t < 0;
      limbs_[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    trim();
  }

  long bitLength() const {
    if (size_ == 0) return 0;
    return static_cast<long>(32 * size_) - (leadingZeros(limbs_[size_ - 1]) - 32);
  }

  // Bit i, 0 past the end.
  unsigned bit(long i) const {
    std::size_t word = static_cast<std::size_t>(i / 32);
    return word < size_ ? (limbs_[word] >> (i % 32)) & 1 : 0;
  }

  // Any of the bits below bit i is set.
  bool anyBelow(long i) const {
    std::size_t word = static_cast<std::size_t>(i / 32);
    for (std::size_t w = 0; w < word && w < size_; ++w)
      if (limbs_[w]) return true;
    return word < size_ && (limbs_[word] & ((std::uint32_t{1} << (i % 32)) - 1)) != 0;
  }

 private:
  void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  // The count first and the limbs left uninitialised: only limbs below
  // size_ are ever read (shiftLeft sets the one at size_ before it reads
  // it), so that a short number touches a few bytes of its 1.6 KiB of
  // stack, not every page of it.
  std::size_t size_ = 0;
  std::array<std::uint32_t, capacity + 1> limbs_;
};

// n * 2^scale, with `inexact` standing for more bits below n, rounded.
SoftReal roundedBig(const BigInt& n, long scale, bool inexact) {
  long length = n.bitLength();
  // The leading 128 bits, then the sticky bit for everything below them.
  std::uint64_t words[2] = {0, 0};
  for (long i = 0; i < 128; ++i) {
    long source = length - 1 - i;
    if (source >= 0 && n.bit(source)) words[i / 64] |= std::uint64_t{1} << (63 - i % 64);
  }
  if (inexact || (length > 128 && n.anyBelow(length - 128))) words[1] |= 1;
  return SoftReal::rounded(false, static_cast<int>(length - 1 + scale), words[0], words[1]);
}

// A decimal with a negative exponent: n / 10^p = (n / 5^p) * 2^-p, with the
// quotient scaled by 2^k to 65 or 66 bits. A call of its own (never inlined
// where the compiler can be told), so that the two big integers it adds lie
// on the stack only for such a number.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
SoftReal divided(BigInt& n, long p) {
  BigInt divisor;
  divisor.multiplyAdd(1, 1);
  divisor.multiplyByPowerOfFive(p);
  long k = divisor.bitLength() - n.bitLength() + 65;
  if (k >= 0) n.shiftLeft(k);
  else divisor.shiftLeft(-k);
  // Long division, one quotient bit at a time, from bit 65 down.
  divisor.shiftLeft(65);
  BigInt quotient;
  for (int i = 65; i >= 0; --i) {
    quotient.multiplyAdd(2, 0);
    if (!n.lessThan(divisor)) {
      n.subtract(divisor);
      quotient.multiplyAdd(1, 1);
    }
    divisor.shiftRightOne();
  }
  return roundedBig(quotient, -k - p, !n.isZero());
}

}  // namespace

SoftReal SoftReal::fromDecimal(std::string_view digits, std::int64_t exponent) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.empty() || digits == "0") return SoftReal();
  if (digits.size() > maxDigits) return fromBits(0xFFFF, 0xC000000000000000u);  // no token has them: NaN
  // The value lies in [10^(count - 1 + q), 10^(count + q)). The largest
  // real is about 1.19e4932 and half the smallest denormal about 1.8e-4951.
  long count = static_cast<long>(digits.size());
  if (exponent > 5000 || count - 1 + exponent >= 4933) return fromBits(0x7FFF, std::uint64_t{1} << 63);  // infinity
  if (exponent < -6000 || count + exponent <= -4952) return SoftReal();
  long q = static_cast<long>(exponent);

  BigInt n;
  // Nine digits at a time.
  for (std::size_t i = 0; i < digits.size();) {
    std::uint32_t chunk = 0, factor = 1;
    for (int k = 0; k < 9 && i < digits.size(); ++k, ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
      factor *= 10;
    }
    n.multiplyAdd(factor, chunk);
  }
  if (q >= 0) {
    n.multiplyByPowerOfFive(q);
    return roundedBig(n, q, false);
  }
  return divided(n, -q);
}

