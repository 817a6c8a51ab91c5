// Verdicts and the report that ends every check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/text.h"

// A verdict number. Every value other than those named is partial credit,
// worth code minus 6 points; 3 and 4 are no verdicts and end as `fail`.
enum ResultCode : std::int8_t {
  ok = 0,
  wrongAnswer = 1,
  presentationError = 2,
  fail = 5,
  partialCredit = 6,
};

// The whole name of the result file (parameter 4), or empty: the verdict then
// goes to the console.
extern std::string_view resultFileName;

// Reports the verdict with the comment and ends the process; never returns.
// With `ok` it first checks that the contestant's output holds nothing but
// TAB, LF, CR and space, and reports presentationError otherwise. A result
// file, when named, receives three lines and the console stays silent; a
// `fail` always goes to the console, sounds the failure tone and exits with 5.
[[noreturn]] void quit(ResultCode code, const Text& comment);

// The pieces of the report, free of effects.
namespace report {

// Palette colours of the console.
inline constexpr int lightGrey = 7, lightGreen = 10, lightCyan = 11, lightRed = 12, yellow = 14;

struct Verdict {
  ResultCode code;       // the code after the `ok` check and the failure path
  int colour;            // of the description
  Text description;
  Text comment;
  bool failed;           // `fail`: the tone sounds, no result file is written
};

// The verdict for a code as the caller gave it, with `outputAtEnd` the
// answer of the `ok` check (unused for other codes).
Verdict verdictFor(ResultCode code, const Text& comment, bool outputAtEnd);

// The failure that replaces any verdict, with its comment.
Verdict failure(const Text& comment);

// "PC", the points (none for code 6) and " Частично верный ответ".
Text partialCreditDescription(ResultCode code);

// The result file: three lines, each ended by CR LF.
std::string resultFileText(const Verdict& v);

// The console's comment line: a space, the comment, a space, CR, LF, cut at
// 255 characters.
Text commentLine(const Text& comment);

// The process's exit code: 5 for `fail`, 0 when a result file was written,
// otherwise the code's 8 bits.
int exitCode(const Verdict& v, bool wroteResultFile);

}  // namespace report
