// FileReader: one file of the check, read as bytes with one character of
// look-ahead.
//
// A file's data are its bytes up to its physical end or its first byte 26,
// whichever comes first; CR and LF are ordinary characters. No operation
// returns an error: whatever fails ends the check through quitOnReader, which
// reports a fault of the contestant's output with the code chosen here and a
// fault of the test input or the jury's answer as `fail` with the file name.
// After any operation the character that stopped it is still the look-ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/core/charset.h"
#include "framework/core/report.h"
#include "framework/real/real.h"
#include "framework/text/text.h"

// Whose file a reader reads. Only `output` is treated apart.
enum class FileRole : std::uint8_t { input = 0, output = 1, answer = 2 };

class FileReader {
 public:
  // Opens the file and reads its first character. A file that cannot be
  // opened reads as empty for `input` and `answer`, and ends the check with
  // presentationError "Отсутствует файл <name>" for `output`. The length is
  // then taken through a second opening; when that fails the check ends with
  // fail "Ошибка открытия файла <name>". The reader keeps a view of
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
  void skip(const CharSet& set);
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
  std::int32_t readLongint();
  std::int16_t readInteger();
  Real readReal();

  // The name given to the last open ("-" for standard input, empty before
  // any), a view of the caller's text.
  std::string_view name() const { return name_; }
  // The last open found its file, and close has not been called since.
  bool isOpen() const { return opened_; }

 private:
  // The file being read, with its buffer.
  struct BufferedFile {
    static constexpr std::size_t capacity = 256 * 1024;
    std::intptr_t handle = -1;  // the platform layer's descriptor or handle
    std::size_t next = 0;       // position of the byte after the look-ahead
    std::size_t end = 0;        // bytes of data in the buffer
    std::uint64_t before = 0;   // bytes of data in the buffers before this one
    bool exhausted = false;     // nothing more will be read from the file
    char data[capacity];
  };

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
