// Code page 866: the single-byte character set of every text the checker
// prints or writes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp866 {

// The character each byte shows as on a code page 866 console. Bytes 1 to 31
// and 127 are the console's glyphs for control codes (so that no byte copied
// from a file can drive a terminal); byte 0, a blank on the console, shows as
// the symbol for NUL, so that it cannot pass for a space. CR and LF are taken
// as line ends by the console and never looked up here.
inline constexpr std::array<char32_t, 256> glyphs = {
    U'\u2400', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};

// The character a byte shows as on a console: its glyph, except CR and LF,
// which stay line ends when `keepLineEnds`.
constexpr char32_t shownAs(unsigned char b, bool keepLineEnds) {
  return keepLineEnds && (b == '\r' || b == '\n') ? b : glyphs[b];
}

// Code page 866 bytes as UTF-8, each byte the character it shows as on a
// console: bytes 0 to 31 and 127 become their glyphs, so that no byte copied
// from a file can drive a terminal or break a one-line message. CR and LF stay
// line ends when `keepLineEnds`. `replace`, when given, maps every character
// before it is encoded (a caller that refuses some characters).
std::string toUtf8(std::string_view bytes, bool keepLineEnds = false, char32_t (*replace)(char32_t) = nullptr);

}  // namespace cp866
