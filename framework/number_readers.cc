// The number operations of FileReader: one token each, converted by the
// syntax of numbers.h.
#include "framework/cp866.h"
#include "framework/numbers.h"
#include "framework/reader.h"

namespace {

Text insteadOf(const Text& token, std::string_view expected) {
  return join({"Вместо \""_cp866, token.view(), "\" "_cp866, expected});
}

}  // namespace

std::int32_t FileReader::readLongint() {
  // Blanks go first, so a file with nothing but blanks left gets the end-of-file message rather
  // than a complaint about an empty token.
  skip(spaceChars);
  if (atEnd()) quitOnReader(presentationError, Text("Неожиданный конец файла, ожидалось целое число"_cp866));
  Text token = readWord(noChars, spaceChars);
  std::optional<std::int32_t> value = numbers::parseInteger(token.view());
  // The dereference below is valid only because quitOnReader does not come back.
  if (!value) quitOnReader(presentationError, insteadOf(token, "ожидалось целое число"_cp866));
  return *value;
}

std::int16_t FileReader::readInteger() {
  std::int32_t value = readLongint();
  // Text that is no integer, such as "abc", has already ended the check inside readLongint. Here
  // 40000, which fits 32 bits, is refused, so the cast below cannot lose bits.
  if (value < -32768 || value > 32767)
    quitOnReader(presentationError, Text("Слишком большое число (ожидалось Integer)"_cp866));
  return static_cast<std::int16_t>(value);
}

Real FileReader::readReal() {
  skip(spaceChars);
  if (atEnd()) quitOnReader(presentationError, Text("Неожиданный конец файла, ожидалось вещественное число"_cp866));
  Text token = readWord(noChars, spaceChars);
  std::optional<Real> value = numbers::parseReal(token.view());
  if (!value) quitOnReader(presentationError, insteadOf(token, "ожидалось вещественное число"_cp866));
  return *value;
}
