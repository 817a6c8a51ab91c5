// CharSet: a set of 8-bit character codes, and the reader's fixed sets.
#pragma once

#include <string_view>

namespace core {

class CharSet {
 public:
  // A run of consecutive members, first..last.
  struct Range {
    unsigned char first = 0, last = 0;
  };
  // Sets of up to this many runs are also kept as their runs, so that a
  // reader can test many characters at once.
  static constexpr int maxRanges = 4;

  constexpr CharSet() = default;

  // The set of the given characters.
  static constexpr CharSet of(std::string_view members) { return CharSet().with(members); }

  constexpr CharSet with(std::string_view members) const {
    CharSet s = *this;
    for (char c : members) s.member_[static_cast<unsigned char>(c)] = true;
    s.summarize();
    return s;
  }
  constexpr CharSet withRange(char first, char last) const {
    CharSet s = *this;
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c) s.member_[c] = true;
    s.summarize();
    return s;
  }

  constexpr bool contains(unsigned char c) const { return member_[c]; }

  // The members as runs in ascending order; a count of -1 when there are
  // more than maxRanges of them.
  constexpr int rangeCount() const { return rangeCount_; }
  constexpr Range range(int i) const { return ranges_[i]; }

 private:
  constexpr void summarize() {
    rangeCount_ = 0;
    for (int c = 0; c < 256; ++c) {
      if (!member_[c] || (c > 0 && member_[c - 1])) continue;
      int last = c;
      while (last < 255 && member_[last + 1]) ++last;
      if (rangeCount_ == maxRanges) {
        rangeCount_ = -1;
        return;
      }
      ranges_[rangeCount_++] = {static_cast<unsigned char>(c), static_cast<unsigned char>(last)};
    }
  }

  bool member_[256] = {};
  Range ranges_[maxRanges] = {};
  int rangeCount_ = 0;
};

// The separators between tokens: TAB, LF, CR and space.
inline constexpr CharSet spaceChars = CharSet::of("\t\n\r ");
// The blanks within a line: TAB and space.
inline constexpr CharSet blankChars = CharSet::of("\t ");
// No character at all.
inline constexpr CharSet noChars{};

// The look-ahead of a reader whose data is used up (Ctrl-Z). A byte 26 in a
// file ends its data, so it never stands for a data character.
inline constexpr unsigned char endMarker = 26;

}  // namespace core
