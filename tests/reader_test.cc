// The readers' quick paths against the plain reading they stand for, with
// their blocks first in the opening buffer and then in buffers of their own: a list
// read with readIntegersToLineEnd, and numbers read with readInteger and
// readLongint, must give the values, the positions and the look-ahead that
// the general operations give (skip, then readWord, then the token's
// conversion) on the same file.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/numbers.h"
#include "framework/core/reader.h"

namespace {

// A file of this run's own in the temporary folder, removed when it goes: a
// fixed name there may be another user's file, left by an earlier run.
struct TempFile {
  std::string path;
  TempFile(const std::string& name, const std::string& bytes)
      : path(::testing::TempDir() + std::to_string(std::random_device{}()) + "-" + name) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) ADD_FAILURE() << "cannot create " << path;
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~TempFile() { std::remove(path.c_str()); }
};

// Each value read, with the reader's position when it was handed over.
using Reading = std::vector<std::pair<std::int32_t, std::uint64_t>>;

// One number as readLongint reads it, through the general operations alone.
std::int32_t plainNumber(core::FileReader& r) {
  r.skip(core::spaceChars);
  Text token = r.readWord(core::noChars, core::spaceChars);
  std::optional<std::int32_t> value = core::numbers::parseInteger(token.view());
  EXPECT_TRUE(value) << token.view();
  return value.value_or(0);
}

// Where a reader stands: its position, and its look-ahead unless at the end.
std::pair<std::uint64_t, int> placeOf(core::FileReader& r) {
  return {r.taken(), r.atEnd() ? -1 : static_cast<int>(r.nextChar())};
}

// Tree numbers with TABs and runs of spaces, long enough to fill several
// buffers.
std::string longList() {
  std::string s;
  unsigned state = 7;
  while (s.size() < 600 * 1024) {
    state = state * 1103515245u + 12345u;
    s += std::to_string(1 + (state >> 16) % 14);
    s += (state >> 8) % 17 == 0 ? "\t" : (state >> 8) % 13 == 0 ? "   " : " ";
  }
  return s;
}

// Lists whose numbers all convert (so that no check ends), with what stands
// after them; each exercises one way a run of short tokens stops.
const std::vector<std::pair<const char*, std::string>> lists = {
    {"short", "1 2 3\n9"},
    {"no line end", "14 7 1"},
    {"CR LF", "1 2\r\n3 4"},
    {"blanks around", "  \t 3 \t 12  \t\r\n"},
    {"long blank run", std::string("5").append(200, ' ').append("6").append(70, '\t').append("7\n")},
    {"leading zeros", std::string(40, ' ').append("0007 00012 0000000000013 0 3\n")},
    {"five digits and more", std::string(50, ' ').append("12345 -32768 32767 1 99\n")},
    {"signs and hexadecimal", std::string(60, ' ').append("+5 -3 $A 7 $FFFFFFFF 2\n")},
    {"byte 26 ends the data", std::string(66, ' ').append("1 2\x1a 3 4\n")},
    {"across buffers", longList().append("\nleft")},
};

TEST(Reader, ListsReadAtOnceAsTokenByToken) {
  for (const auto& [name, bytes] : lists) {
    SCOPED_TRACE(name);
    core::resetReaders();  // the opening buffer free again: both readers start in it
    TempFile file("reader-list.txt", bytes);
    const std::string& path = file.path;
    auto quick = std::make_unique<core::FileReader>(), plain = std::make_unique<core::FileReader>();
    quick->open(path, core::FileRole::answer);
    plain->open(path, core::FileRole::answer);

    Reading fast, slow;
    quick->readIntegersToLineEnd([&](std::int16_t k) { fast.push_back({k, quick->taken()}); });
    while (!plain->seekLineEnd()) {
      std::int32_t k = plainNumber(*plain);
      slow.push_back({k, plain->taken()});
    }
    EXPECT_EQ(fast, slow);
    EXPECT_FALSE(slow.empty());
    EXPECT_EQ(placeOf(*quick), placeOf(*plain));
    quick->close();
    plain->close();
  }
}

TEST(Reader, NumbersReadOneByOneAsTokenByToken) {
  const std::vector<std::pair<const char*, std::string>> files = {
    {"forest", "14\n0 0 100 0\n-30 7 1 32767\r\n"},
    {"near the buffer's end", "1 22 333 4444 55555 666666 7777777 88888888 999999999"},
    {"leading zeros and signs", "007 +5 -0 $7FFF -12 0000000001\t3"},
    {"long", longList()},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    TempFile file("reader-numbers.txt", bytes);
    const std::string& path = file.path;
    for (bool sixteenBits : {true, false}) {
      core::resetReaders();
      auto quick = std::make_unique<core::FileReader>(), plain = std::make_unique<core::FileReader>();
      quick->open(path, core::FileRole::input);
      plain->open(path, core::FileRole::input);
      Reading fast, slow;
      while (!plain->seekEnd()) {
        std::int32_t want = plainNumber(*plain);
        // Values that readInteger would refuse are read as 32 bits.
        bool inRange = want >= -32768 && want <= 32767;
        std::int32_t got = sixteenBits && inRange ? quick->readInteger() : quick->readLongint();
        fast.push_back({got, quick->taken()});
        slow.push_back({want, plain->taken()});
      }
      EXPECT_EQ(fast, slow);
      EXPECT_TRUE(quick->seekEnd());
      quick->close();
      plain->close();
    }
  }
}

}  // namespace
