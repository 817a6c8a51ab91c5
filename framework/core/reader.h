// FileReader: one file of the check, read as bytes with one character of
// look-ahead.
//
// A file's data are its bytes up to its physical end or its first byte 26,
// whichever comes first; CR and LF are ordinary characters. No operation
// returns an error: whatever fails ends the check through quitOnReader, which
// reports a fault of the contestant's output with the code chosen here and a
// fault of the test input or the jury's answer as `fail` with the file name.
// After any operation the character that stopped it is still in `current`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/core/charset.h"
#include "framework/core/report.h"
#include "framework/real/real.h"
#include "framework/text/text.h"

// Whose file a reader reads. Only `output` is treated apart.
enum class FileRole : std::uint8_t { input = 0, output = 1, answer = 2 };

class FileReader {
 public:
  // Opens the file and reads its first character into `current`. A file that
  // cannot be opened reads as empty for `input` and `answer`, and ends the
  // check with presentationError "Отсутствует файл <name>" for `output`. The
  // length is taken through a second opening; when that fails the check ends
  // with fail "Ошибка открытия файла <name>".
  void open(std::string_view fileName, FileRole fileRole);
  // Opens standard input instead of a named file, read under the same rules;
  // its name is "-" and its length is not measured (size stays 0). A process
  // without standard input reads as an empty file.
  void openStandardInput(FileRole fileRole);
  // Closes the file if it is open; does nothing otherwise.
  void close();
  // Ends the check: for `output` with the code and comment as given, for the
  // other roles with `fail` and the comment followed by " (<name>)".
  [[noreturn]] void quitOnReader(ResultCode code, const Text& comment);

  // Returns `current` and moves to the next character. At the end of the
  // data it ends the check with fail "Чтение после конца файла".
  unsigned char nextChar() {
    unsigned char result = current;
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

  // True when the data is used up.
  bool atEnd() const { return current == endMarker; }
  // How many bytes of the data have been taken: the position of `current`
  // in the file, or the data's length once it is used up (0 before open).
  std::uint64_t taken() const { return file.before + (file.next > 0 ? file.next - 1 : 0); }
  // True at the end of the data or before a CR or LF (not taken).
  bool atLineEnd() const { return atEnd() || current == '\r' || current == '\n'; }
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

  // The file being read, with its buffer.
  struct BufferedFile {
    static constexpr std::size_t capacity = 256 * 1024;
    std::intptr_t handle = -1;  // the platform layer's descriptor or handle
    std::size_t next = 0;   // position of the byte after `current`
    std::size_t end = 0;    // bytes of data in the buffer
    std::uint64_t before = 0;  // bytes of data in the buffers before this one
    bool exhausted = false; // nothing more will be read from the file
    char data[capacity];
  };

  std::string_view name;  // the name given to open; messages show it
  FileRole role = FileRole::input;
  unsigned char current = 0;  // the look-ahead; endMarker when no data is left
  BufferedFile file;
  bool opened = false;
  // The file's length as open measured it through a second opening, cut to
  // its low 32 bits (so wrong from 2 GiB on); 0 for standard input and for a
  // file that did not open. Nothing in the check reads it: the second
  // opening is kept for its failure, which ends the check.
  std::int32_t size = 0;

 private:
  void advance() {
    if (file.next < file.end) current = static_cast<unsigned char>(file.data[file.next++]);
    else advanceIntoNextBlock();
  }
  void advanceIntoNextBlock();
  bool fill();
  [[noreturn]] void readPastEnd();
  std::int32_t fileSizeOf(std::string_view fileName);
};

extern FileReader inputReader;
extern FileReader outputReader;
extern FileReader answerReader;

// Closes any of the three readers left open (a `fail` ends without closing)
// and puts every field back as at program start. For running many checks in
// one process.
void resetReaders();
