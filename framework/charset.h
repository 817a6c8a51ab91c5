// CharSet: a set of 8-bit character codes, and the reader's fixed sets.
#pragma once

#include <string_view>

class CharSet {
 public:
  constexpr CharSet() = default;

  // The set of the given characters.
  static constexpr CharSet of(std::string_view members) { return CharSet().with(members); }

  constexpr CharSet with(std::string_view members) const {
    CharSet s = *this;
    for (char c : members) s.member_[static_cast<unsigned char>(c)] = true;
    return s;
  }
  constexpr CharSet withRange(char first, char last) const {
    CharSet s = *this;
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c) s.member_[c] = true;
    return s;
  }

  constexpr bool contains(unsigned char c) const { return member_[c]; }

 private:
  bool member_[256] = {};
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
