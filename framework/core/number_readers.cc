// The number operations of FileReader: one token each, converted by the
// syntax of numbers.h.
#include "framework/core/numbers.h"
#include "framework/core/reader.h"
#include "framework/text/cp866_literal.h"

namespace core {

namespace {

// One number token: skips TAB, LF, CR and space, takes the token and converts
// it whole with `parse`. The end of the data and a token that `parse` refuses
// end the check with the texts for what was expected ("целое число",
// "вещественное число").
template <typename Parse>
auto readNumber(FileReader& reader, Parse parse, NumberKind kind, std::string_view expected) {
  reader.skip(spaceChars);
  if (reader.atEnd())
    reader.quitOnFault({ReadFaultKind::endOfData, kind}, ResultCode::presentationError,
                       join({"Неожиданный конец файла, ожидалось "_cp866, expected}));
  Text token = reader.readWord(noChars, spaceChars);
  auto value = parse(token.view());
  if (!value)
    reader.quitOnFault({ReadFaultKind::notANumber, kind, token.view()}, ResultCode::presentationError,
                       join({"Вместо \""_cp866, token.view(), "\" ожидалось "_cp866, expected}));
  return *value;
}

}  // namespace

std::int32_t FileReader::readLongintToken() { return readNumber(*this, numbers::parseInteger, NumberKind::integer, "целое число"_cp866); }

std::int16_t FileReader::readIntegerToken() {
  std::int32_t value = readLongintToken();
  if (value < -32768 || value > 32767)
    quitOnFault({ReadFaultKind::outOfRange}, ResultCode::presentationError,
                Text("Слишком большое число (ожидалось Integer)"_cp866));
  return static_cast<std::int16_t>(value);
}

Real FileReader::readReal() { return readNumber(*this, numbers::parseReal, NumberKind::real, "вещественное число"_cp866); }

}  // namespace core
