// FileReader: one file of the check, read as bytes with one character of
// look-ahead.
//
// A file's data are its bytes up to its physical end or its first byte 26,
// whichever comes first; CR and LF are ordinary characters. No operation
// returns an error: whatever fails ends the check. A fault met in a file's
// data ends it through quitOnReader, which reports a fault of the
// contestant's output with the code chosen here and a fault of the test
// input or the jury's answer as `fail` with the file name; a file that
// cannot be opened (see open) ends it through quit, its name in the comment.
// After any operation the character that stopped it is still the look-ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "framework/core/charset.h"
#include "framework/core/report.h"
#include "framework/real/real.h"
#include "framework/text/text.h"

namespace core {

// Whose file a reader reads. Only `output` is treated apart.
enum class FileRole : std::uint8_t { input = 0, output = 1, answer = 2 };

// What the readers met when they ended the check, recorded where they meet
// it, so that whoever explains the verdict need not read its comment back.
enum class ReadFaultKind : std::uint8_t {
  none,          // the readers ended nothing
  missing,       // the contestant's output or the jury's answer does not exist
  unopened,      // the file exists but could not be opened
  unmeasurable,  // the second opening, for the length, failed
  unreadable,    // reading the file failed
  pastEnd,       // a character was taken after the end of the data
  tooLong,       // a token of more than 255 characters
  endOfData,     // the data ended where a number was expected
  notANumber,    // a token that is not the number expected
  outOfRange,    // an integer outside -32768..32767
  moreData,      // quit's `ok` check found more than white space in the output
};
enum class NumberKind : std::uint8_t { integer, real };
struct ReadFault {
  constexpr ReadFault() = default;
  constexpr ReadFault(ReadFaultKind k, NumberKind e = NumberKind::integer, std::string_view t = {})
      : kind(k), expected(e), token(t) {}

  ReadFaultKind kind = ReadFaultKind::none;
  NumberKind expected = NumberKind::integer;  // endOfData, notANumber
  Text token;                                 // notANumber: the token as read
  FileRole role = FileRole::input;            // whose file; set by the reader
};
// The fault that ended the check, or one of kind `none`; back to none with
// resetReaders.
const ReadFault& readFault();

class FileReader {
 public:
  FileReader() = default;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader() { giveBufferBack(); }

  // Opens the file and reads its first character. A file that cannot be
  // opened reads as empty for `input`. For `output` and `answer` it ends
  // the check: a file that does not exist with "Отсутствует файл <name>",
  // presentationError for the contestant's output (who wrote nothing) and
  // fail for the jury's answer; one that exists but could not be opened
  // (no right to read it, an I/O error) with fail "Ошибка открытия файла
  // <name>", a fault of the judge's machine. The length is then taken
  // through a second opening; when that fails the check ends with fail
  // "Ошибка открытия файла <name>". The reader keeps a view of
  // `fileName`, not a copy: the caller's text must outlive the check, since
  // every message about the file and name() show it. A file left open by an
  // earlier open is not closed first.
  void open(std::string_view fileName, FileRole fileRole);
  // Opens standard input instead of a named file, read under the same rules;
  // its name is "-" and no second opening measures it. A process without
  // standard input reads as an empty file.
  void openStandardInput(FileRole fileRole);
  // Closes the file if it is open; does nothing otherwise. What was read
  // stays: name(), taken() and atEnd() answer as before the closing.
  void close();
  // Ends the check: for `output` with the code and comment as given, for the
  // other roles with `fail` and the comment followed by " (<name>)".
  [[noreturn]] void quitOnReader(ResultCode code, const Text& comment);
  // quitOnReader, with the fault recorded first as this reader's (readFault).
  [[noreturn]] void quitOnFault(ReadFault fault, ResultCode code, const Text& comment);
  // Records the fault as this reader's without ending the check, for the
  // ends that go through quit itself: a file that cannot be opened or
  // measured, and quit's own test of the output's end.
  void recordFault(ReadFault fault) const;

  // Returns the look-ahead character and moves to the next one. At the end
  // of the data it ends the check with fail "Чтение после конца файла".
  unsigned char nextChar() {
    unsigned char result = current_;
    if (result == endMarker) readPastEnd();
    advance();
    return result;
  }
  // Moves past every member of the set; stops at the first other character
  // or at the end of the data.
  void skip(const CharSet& set) {
    // Most skips pass over no character or one: those stay here.
    if (current_ == endMarker || !set.contains(current_)) return;
    advance();
    if (current_ != endMarker && set.contains(current_)) skipRun(set);
  }
  // Skips the skip set, then takes characters up to a member of the stop set
  // or the end of the data; the 256th character of a token ends the check
  // with presentationError "Слишком длинная строка во входном файле".
  Text readWord(const CharSet& skipSet, const CharSet& stopSet);

  // True when the data is used up, also for a file that did not open; false
  // before any open, whose look-ahead is byte 0.
  bool atEnd() const { return current_ == endMarker; }
  // How many bytes of the data have been taken: the position of the
  // look-ahead character in the file, or the data's length once it is used
  // up (0 before open).
  std::uint64_t taken() const { return file_.before + (file_.next > 0 ? file_.next - 1 : 0); }
  // True at the end of the data or before a CR or LF (not taken).
  bool atLineEnd() const { return atEnd() || current_ == '\r' || current_ == '\n'; }
  // Skips TAB, LF, CR and space; true when the end of the data follows.
  bool seekEnd() {
    skip(spaceChars);
    return atEnd();
  }
  // Skips TAB and space; true at a line end or the end of the data.
  bool seekLineEnd() {
    skip(blankChars);
    return atLineEnd();
  }

  // One number token each, after skipping TAB, LF, CR and space: a 32-bit
  // integer, a 16-bit integer, an 80-bit extended real. The end of the data, a
  // malformed token or a value out of range ends the check with
  // presentationError (for `output`) and the number's message.
  std::int32_t readLongint() {
    std::int32_t value;
    if (takeShortDecimal(value, 7)) return value;
    return readLongintToken();
  }
  std::int16_t readInteger() {
    std::int32_t value;
    if (takeShortDecimal(value, 4)) return static_cast<std::int16_t>(value);
    return readIntegerToken();
  }
  Real readReal();
  // The integers up to the line end, each handed to `take` as soon as it is
  // read: exactly what
  //   while (!seekLineEnd()) take(readInteger());
  // reads, reports and leaves in the look-ahead, with the reader at each
  // call of `take` where that loop has it. Runs of short tokens are taken
  // from the buffer many at once. `take` must not read this reader.
  template <typename Take>
  void readIntegersToLineEnd(Take take) {
    for (;;) {
      // 64 bytes of the buffer at a time: their tokens of one or two digits,
      // each ended by a TAB or space, taken one by one.
      while (current_ != endMarker && file_.end - (file_.next - 1) >= 64) {
        const std::size_t base = file_.next - 1;
        ShortTokens t;
        shortTokensAt(file_.data + base, t);
        if (t.ends == 0) break;
        do {
          const unsigned end = lowestBit(t.ends);
          t.ends &= t.ends - 1;
          // The look-ahead is set after the run (it is no end marker
          // meanwhile): a store of a character may alias whatever `take`
          // keeps.
          file_.next = base + end + 2;
          take(static_cast<std::int16_t>(t.value[end]));
        } while (t.ends != 0);
        current_ = static_cast<unsigned char>(file_.data[file_.next - 1]);
      }
      if (seekLineEnd()) return;
      take(readInteger());
    }
  }

  // The name given to the last open ("-" for standard input, empty before
  // any), a view of the caller's text.
  std::string_view name() const { return name_; }
  // The last open found its file, and close has not been called since.
  bool isOpen() const { return opened_; }

 private:
  // The file being read, with its buffer: first a part of the opening
  // buffer that the readers share, then, once that block is used up, a full
  // buffer of its own (see fill).
  struct BufferedFile {
    std::intptr_t handle = -1;  // the platform layer's descriptor or handle
    char* data = nullptr;       // the buffer in use
    char* own = nullptr;        // the reader's full buffer, once it has one
    std::size_t part = 0;       // its part of the opening buffer, until read into again
    std::size_t next = 0;       // position of the byte after the look-ahead
    std::size_t end = 0;        // bytes of data in the buffer
    std::uint64_t before = 0;   // bytes of data in the buffers before this one
    bool exhausted = false;     // nothing more will be read from the file
  };

  // After skipping the separators, a token of 1 to maxDigits (at most 7)
  // decimal digits that ends in a separator within the buffer: taken, with
  // its value. Any other token is left whole for the full reading, which
  // converts it or ends the check as the number's rules say; so is every
  // token near the buffer's end.
  bool takeShortDecimal(std::int32_t& value, unsigned maxDigits) {
    skip(spaceChars);
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (static_cast<unsigned char>(current_ - '0') > 9) return false;  // also the end of the data
    // The look-ahead is the byte before `next`; eight bytes from it are data.
    const std::size_t at = file_.next - 1;
    if (file_.end - at < 8) return false;
    std::uint64_t bytes;
    std::memcpy(&bytes, file_.data + at, 8);
    // Per byte, nonzero unless a digit: a high nibble other than 3, or a low
    // one above 9 (which 6 carries into the high nibble; no carry leaves
    // the byte).
    const std::uint64_t x = bytes ^ 0x3030303030303030u;
    const std::uint64_t other =
        (x & 0xF0F0F0F0F0F0F0F0u) | (((x & 0x0F0F0F0F0F0F0F0Fu) + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u);
    if (other == 0) return false;
    const unsigned length = static_cast<unsigned>(__builtin_ctzll(other)) / 8;
    const auto stop = static_cast<unsigned char>(bytes >> (8 * length));
    if (length > maxDigits || !spaceChars.contains(stop)) return false;
    // The digits moved to the top bytes, the most significant first, zeros
    // before them; then pairs, fours and eight digits joined at once.
    std::uint64_t d = (bytes - 0x3030303030303030u) << (8 * (8 - length));
    d = d * 10 + (d >> 8);
    d = ((d & 0x000000FF000000FFu) * (100 + (1000000ull << 32)) +
         ((d >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))) >>
        32;
    value = static_cast<std::int32_t>(d);
    file_.next = at + length + 1;
    current_ = stop;
    return true;
#else
    (void)value;
    (void)maxDigits;
    return false;
#endif
  }
  // The tokens of one or two decimal digits in the 64 bytes at p, each
  // after TABs and spaces alone and before a TAB or space, up to the first
  // byte that is none of these or the first longer token: a bit at each
  // token's last digit, and there its value. None where the platform
  // offers no way to find them at once.
  struct ShortTokens {
    std::uint64_t ends = 0;
    alignas(16) std::uint8_t value[64];
  };
  static void shortTokensAt(const char* p, ShortTokens& t);
  static unsigned lowestBit(std::uint64_t bits) {
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(bits));
#else
    unsigned n = 0;
    while ((bits & 1) == 0) bits >>= 1, ++n;
    return n;
#endif
  }
  // The full buffer back to where it came from, if the reader has one.
  void giveBufferBack();
  std::int32_t readLongintToken();
  std::int16_t readIntegerToken();
  void skipRun(const CharSet& set);

  // Takes the name and role and empties the buffer, for either opening.
  void begin(std::string_view fileName, FileRole fileRole);
  void advance() {
    if (file_.next < file_.end) current_ = static_cast<unsigned char>(file_.data[file_.next++]);
    else advanceIntoNextBlock();
  }
  void advanceIntoNextBlock();
  bool fill();
  [[noreturn]] void readPastEnd();
  // The second opening, which measures the file: its failure ends the check
  // with fail "Ошибка открытия файла <name>"; the length itself is not kept,
  // since nothing in the check reads it.
  void measureLength(std::string_view fileName);

  std::string_view name_;
  FileRole role_ = FileRole::input;
  unsigned char current_ = 0;  // the look-ahead; endMarker when no data is left
  BufferedFile file_;
  bool opened_ = false;
};

extern FileReader inputReader;
extern FileReader outputReader;
extern FileReader answerReader;

// Opens inputReader, outputReader and answerReader, in this order, so that
// the first file at fault decides the verdict whatever the front end: the
// contestant's output is the named file, or standard input when `output` is
// empty. Each reader keeps a view of its name (see FileReader::open). A
// failure to open ends the check as open says, with the readers before it
// left open.
void openReaders(std::string_view input, std::optional<std::string_view> output, std::string_view answer);

// Closes any of the three readers left open (a `fail` ends without closing)
// and puts each back whole, as constructed: so that one process can run many
// checks.
void resetReaders();

}  // namespace core
