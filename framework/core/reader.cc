#include "framework/core/reader.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/platform/platform.h"
#include "framework/text/cp866_literal.h"

namespace core {

FileReader inputReader;
FileReader outputReader;
FileReader answerReader;

namespace {

ReadFault fault;

constexpr std::size_t bufferSize = 256 * 1024;

// The readers' buffers. Each file's first block, up to 64 KiB, is read into
// the opening buffer, after the blocks of the files opened before it, so that
// the small files of a typical check lie in one page of memory; a block there
// stays until its reader has taken it. A file that goes on is read on into a
// full buffer of the reader's own: three of them, as many as the readers of
// one check, and beyond them (only where a process makes more readers) from
// the heap.
constexpr std::size_t openingPart = 64 * 1024;
// One object, the opening buffer first. Built by GCC for x86-64 ELF, it goes
// into the large-data section, which the linker lays after the small
// variables of the program and of every library: those then pack together as
// in any small program, not half of them beyond the buffers, and a typical
// check's three first blocks share the page of the last of them instead of
// taking one more. (Clang would store that section's zeros in the file.)
struct Buffers {
  alignas(64) char opening[3 * openingPart];
  alignas(64) char full[3][bufferSize];
};
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
__attribute__((section(".lbss.buffers")))
#endif
Buffers buffers;
char* const opening = buffers.opening;
constexpr std::size_t openingSize = sizeof buffers.opening;
// Kept as the room left, which starts above zero: the count then lies with
// the initialised data, in memory already touched, not alone in a page.
std::size_t openingRoom = openingSize;
bool fullBufferTaken[3];

char* takeFullBuffer() {
  for (int i = 0; i < 3; ++i) {
    if (!fullBufferTaken[i]) {
      fullBufferTaken[i] = true;
      return buffers.full[i];
    }
  }
  return new (std::nothrow) char[bufferSize];
}

}  // namespace

void FileReader::giveBufferBack() {
  char* own = file_.own;
  file_.own = nullptr;
  if (own == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    if (own == buffers.full[i]) {
      fullBufferTaken[i] = false;
      return;
    }
  }
  delete[] own;
}

const ReadFault& readFault() { return fault; }

void FileReader::recordFault(ReadFault met) const {
  met.role = role_;
  fault = met;
}

void FileReader::quitOnFault(ReadFault met, ResultCode code, const Text& comment) {
  recordFault(met);
  quitOnReader(code, comment);
}

void resetReaders() {
  fault = ReadFault{};
  for (FileReader* r : {&inputReader, &outputReader, &answerReader}) {
    r->close();  // also gives the full buffer back
    ::new (static_cast<void*>(r)) FileReader;  // every field as declared
  }
  // No reader reads any more from the opening buffer.
  openingRoom = openingSize;
}

void openReaders(std::string_view input, std::optional<std::string_view> output, std::string_view answer) {
  inputReader.open(input, FileRole::input);
  if (output) outputReader.open(*output, FileRole::output);
  else outputReader.openStandardInput(FileRole::output);
  answerReader.open(answer, FileRole::answer);
}

void FileReader::begin(std::string_view fileName, FileRole fileRole) {
  name_ = fileName;
  role_ = fileRole;
  file_.data = nullptr;
  file_.part = 0;
  file_.next = file_.end = 0;
  file_.before = 0;
  file_.exhausted = false;
}

void FileReader::open(std::string_view fileName, FileRole fileRole) {
  begin(fileName, fileRole);
  platform::File os;
  if (platform::openForReading(fileName, os)) {
    file_.handle = os.handle;
    opened_ = true;
    measureLength(fileName);
    advance();
    return;
  }
  opened_ = false;
  current_ = endMarker;
  if (role_ == FileRole::input) return;
  // The name is in the comment already: quit, not quitOnReader.
  if (!os.absent) {
    recordFault({ReadFaultKind::unopened});
    quit(ResultCode::fail, join({"Ошибка открытия файла "_cp866, fileName}));
  }
  recordFault({ReadFaultKind::missing});
  quit(role_ == FileRole::output ? ResultCode::presentationError : ResultCode::fail,
       join({"Отсутствует файл "_cp866, fileName}));
}

void FileReader::openStandardInput(FileRole fileRole) {
  begin("-", fileRole);
  platform::File os;
  opened_ = platform::standardInput(os);
  file_.handle = os.handle;
  if (opened_) advance();
  else current_ = endMarker;
}

void FileReader::measureLength(std::string_view fileName) {
  std::int64_t length;
  if (!platform::fileLength(fileName, length)) {
    recordFault({ReadFaultKind::unmeasurable});
    quit(ResultCode::fail, join({"Ошибка открытия файла "_cp866, fileName}));
  }
}

void FileReader::close() {
  if (opened_) {
    platform::File os{file_.handle};
    platform::closeFile(os);
    file_.handle = os.handle;
  }
  opened_ = false;
  giveBufferBack();
}

void FileReader::quitOnReader(ResultCode code, const Text& comment) {
  if (role_ == FileRole::output) quit(code, comment);
  quit(ResultCode::fail, join({comment.view(), " (", name_, ")"}));
}

void FileReader::readPastEnd() {
  quitOnFault({ReadFaultKind::pastEnd}, ResultCode::fail, Text("Чтение после конца файла"_cp866));
}

// Reads the next block of data into the buffer; false when the data is used
// up. The data ends at the file's first byte 26.
bool FileReader::fill() {
  file_.before += file_.end;
  file_.next = file_.end = 0;
  if (file_.exhausted) return false;
  std::size_t room = bufferSize;
  bool first = false;
  if (file_.own != nullptr) {
    file_.data = file_.own;
  } else if (file_.data == nullptr && openingRoom >= openingPart) {
    // The first block, into the opening buffer.
    file_.data = opening + (openingSize - openingRoom);
    room = openingPart;
    first = true;
  } else if (file_.data != nullptr && file_.part > 0) {
    // Once more into the same part, used up by now: as a rule the file has
    // ended, and its end is found without a buffer of its own.
    room = file_.part;
    file_.part = 0;
  } else {
    file_.own = takeFullBuffer();
    if (file_.own == nullptr)
      quitOnFault({ReadFaultKind::unreadable}, ResultCode::fail, Text("Ошибка чтения файла"_cp866));
    file_.data = file_.own;
  }
  std::ptrdiff_t n = platform::readSome(platform::File{file_.handle}, file_.data, room);
  if (n < 0) quitOnFault({ReadFaultKind::unreadable}, ResultCode::fail, Text("Ошибка чтения файла"_cp866));
  if (first) {
    // The part stays the reader's; the next file's block begins on a fresh
    // line of the cache.
    file_.part = std::min(openingRoom, (static_cast<std::size_t>(n) + 63) / 64 * 64);
    openingRoom -= file_.part;
  }
  if (n == 0) {
    file_.exhausted = true;
    return false;
  }
  file_.end = static_cast<std::size_t>(n);
  if (const void* marker = std::memchr(file_.data, endMarker, file_.end)) {
    file_.end = static_cast<std::size_t>(static_cast<const char*>(marker) - file_.data);
    file_.exhausted = true;
  }
  return file_.end > 0;
}

void FileReader::advanceIntoNextBlock() {
  if (fill()) current_ = static_cast<unsigned char>(file_.data[file_.next++]);
  else current_ = endMarker;
}

namespace {

#if defined(__SSE2__)
// Sixteen bytes at a time against the set's N runs. For the run first..last,
// the unsigned b - first, less last - first with saturation, is zero exactly
// for its members; the minimum over the runs is zero exactly for the set's.
template <int N>
struct RangeTest {
  __m128i first[static_cast<std::size_t>(N)], span[static_cast<std::size_t>(N)];

  explicit RangeTest(const CharSet& set) {
    for (int r = 0; r < N; ++r) {
      first[r] = _mm_set1_epi8(static_cast<char>(set.range(r).first));
      span[r] = _mm_set1_epi8(static_cast<char>(set.range(r).last - set.range(r).first));
    }
  }
  // Zero in the lanes of members.
  __m128i outside(const char* p) const {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i t = _mm_subs_epu8(_mm_sub_epi8(bytes, first[0]), span[0]);
    for (int r = 1; r < N; ++r) t = _mm_min_epu8(t, _mm_subs_epu8(_mm_sub_epi8(bytes, first[r]), span[r]));
    return t;
  }
  static unsigned memberMask(__m128i t) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(t, _mm_setzero_si128())));
  }
};

template <int N>
const char* skipRanges(const char* p, const char* end, const CharSet& set) {
  const RangeTest<N> test(set);
  // Four blocks for each test of the branch, then block by block.
  for (; end - p >= 64; p += 64) {
    __m128i any = _mm_or_si128(_mm_or_si128(test.outside(p), test.outside(p + 16)),
                               _mm_or_si128(test.outside(p + 32), test.outside(p + 48)));
    if (RangeTest<N>::memberMask(any) != 0xFFFFu) break;
  }
  for (; end - p >= 16; p += 16) {
    if (unsigned outside = ~RangeTest<N>::memberMask(test.outside(p)) & 0xFFFFu)
      return p + __builtin_ctz(outside);
  }
  return p;
}
#endif

// The first byte of [p, end) that is not a member of the set, or end.
const char* firstNonMember(const char* p, const char* end, const CharSet& set) {
#if defined(__SSE2__)
  switch (set.rangeCount()) {
    case 1: p = skipRanges<1>(p, end, set); break;
    case 2: p = skipRanges<2>(p, end, set); break;
    case 3: p = skipRanges<3>(p, end, set); break;
    case 4: p = skipRanges<4>(p, end, set); break;
    default: break;
  }
  static_assert(CharSet::maxRanges == 4);
#endif
  while (p < end && set.contains(static_cast<unsigned char>(*p))) ++p;
  return p;
}

}  // namespace

void FileReader::shortTokensAt(const char* p, ShortTokens& t) {
  t.ends = 0;
#if defined(__SSE2__) && defined(__GNUC__)
  std::uint64_t digit = 0, blank = 0;
  __m128i before = _mm_setzero_si128();  // the digits' values of the 16 bytes before
  for (int i = 0; i < 4; ++i) {
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    __m128i isDigit = _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(b, _mm_set1_epi8('0')), _mm_set1_epi8(9)),
                                     _mm_setzero_si128());
    __m128i isBlank = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\t')));
    digit |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(isDigit))) << (16 * i);
    blank |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(isBlank))) << (16 * i);
    // Each byte's digit value (0 for other bytes), and ten times that of the
    // byte before it: 8x + 2x within each byte, as no digit exceeds 9.
    __m128i d = _mm_and_si128(_mm_sub_epi8(b, _mm_set1_epi8('0')), isDigit);
    __m128i previous = _mm_or_si128(_mm_slli_si128(d, 1), _mm_srli_si128(before, 15));
    __m128i tens = _mm_add_epi8(_mm_slli_epi16(previous, 3), _mm_slli_epi16(previous, 1));
    _mm_store_si128(reinterpret_cast<__m128i*>(t.value + 16 * i), _mm_add_epi8(d, tens));
    before = d;
  }
  // Below the first other byte and the first digit of the first token of
  // three digits or more; a last digit counts only with a blank after it,
  // which also leaves out a token that may go on past the 64.
  const std::uint64_t stop = ~(digit | blank) | (digit & digit << 1 & digit << 2) >> 2;
  const std::uint64_t below = stop == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << __builtin_ctzll(stop)) - 1;
  t.ends = digit & (blank >> 1) & below;
#else
  (void)p;
#endif
}

void FileReader::skipRun(const CharSet& set) {
  while (current_ != endMarker && set.contains(current_)) {
    // The run of members usually goes on in the buffer: pass over it there.
    const char* stop = firstNonMember(file_.data + file_.next, file_.data + file_.end, set);
    file_.next = static_cast<std::size_t>(stop - file_.data);
    advance();
  }
}

Text FileReader::readWord(const CharSet& skipSet, const CharSet& stopSet) {
  skip(skipSet);
  Text token;
  std::size_t count = 0;
  while (current_ != endMarker && !stopSet.contains(current_)) {
    if (++count > Text::capacity)
      quitOnFault({ReadFaultKind::tooLong}, ResultCode::presentationError,
                  Text("Слишком длинная строка во входном файле"_cp866));
    token.append(static_cast<char>(nextChar()));
  }
  return token;
}

}  // namespace core
