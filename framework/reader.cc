/*
 * Buffers a file in blocks and hands it out one character at a time, with `current` as the
 * lookahead. `open` loads the first character; `skip` and `readWord` then test `current` and move
 * on, and `fill` supplies the next block when the buffer runs out. At the end `current` stays
 * `endMarker`, which stops both loops. Errors leave through `quit`, which never returns.
 */
#include "framework/reader.h"

#include <cstring>

#include "framework/cp866.h"

FileReader inputReader;
FileReader outputReader;
FileReader answerReader;

void FileReader::open(std::string_view fileName, FileRole fileRole) {
  name = fileName;
  role = fileRole;
  file.next = file.end = 0;
  file.exhausted = false;
  if (platform::openForReading(fileName, file.os)) {
    opened = true;
    size = fileSizeOf(fileName);
    advance();
    return;
  }
  opened = false;
  size = 0;
  // Only a missing output file ends the check here; in other roles the reader starts at its end
  // with size 0.
  if (role == FileRole::output) quitOnReader(presentationError, join({"Отсутствует файл "_cp866, fileName}));
  current = endMarker;
}

std::int32_t FileReader::fileSizeOf(std::string_view fileName) {
  std::int64_t length;
  if (!platform::fileLength(fileName, length)) quit(fail, join({"Ошибка открытия файла "_cp866, fileName}));
  return static_cast<std::int32_t>(length);
}

void FileReader::close() {
  if (opened) platform::closeFile(file.os);
  opened = false;
}

// Outside the output role the given code is dropped: an overlong word in the input file ends as
// `fail`, not presentationError.
void FileReader::quitOnReader(ResultCode code, const Text& comment) {
  if (role == FileRole::output) quit(code, comment);
  quit(fail, join({comment.view(), " (", name, ")"}));
}

void FileReader::readPastEnd() { quitOnReader(fail, Text("Чтение после конца файла"_cp866)); }

// Reads the next block of data into the buffer; false when the data is used
// up. The data ends at the file's first byte 26.
bool FileReader::fill() {
  file.next = file.end = 0;
  if (file.exhausted) return false;
  std::ptrdiff_t n = platform::readSome(file.os, file.data, BufferedFile::capacity);
  if (n < 0) quitOnReader(fail, Text("Ошибка чтения файла"_cp866));
  if (n == 0) {
    file.exhausted = true;
    return false;
  }
  file.end = static_cast<std::size_t>(n);
  // With 100 bytes read and the marker at index 40, bytes 0 to 39 remain and no later block is
  // read.
  if (const void* marker = std::memchr(file.data, endMarker, file.end)) {
    file.end = static_cast<std::size_t>(static_cast<const char*>(marker) - file.data);
    file.exhausted = true;
  }
  // False when the marker came first in the block.
  return file.end > 0;
}

void FileReader::advanceIntoNextBlock() {
  if (fill()) current = static_cast<unsigned char>(file.data[file.next++]);
  else current = endMarker;
}

void FileReader::skip(const CharSet& set) {
  while (current != endMarker && set.contains(current)) {
    // The run of members usually goes on in the buffer: pass over it there.
    std::size_t i = file.next;
    while (i < file.end && set.contains(static_cast<unsigned char>(file.data[i]))) ++i;
    // If the run reaches the block's end, `advance` loads the next one and the loop tests again.
    file.next = i;
    advance();
  }
}

Text FileReader::readWord(const CharSet& skipSet, const CharSet& stopSet) {
  skip(skipSet);
  Text token;
  std::size_t count = 0;
  while (current != endMarker && !stopSet.contains(current)) {
    // Checked before the append, so a word of exactly `Text::capacity` characters still passes.
    if (++count > Text::capacity)
      quitOnReader(presentationError, Text("Слишком длинная строка во входном файле"_cp866));
    token.append(static_cast<char>(nextChar()));
  }
  return token;
}
