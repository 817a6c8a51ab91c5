// Verdicts and the report that ends every check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/text/text.h"

namespace core {

// A verdict number. Every value other than those named is partial credit,
// worth code minus 6 points; 3 and 4 are no verdicts and end as `fail`.
enum class ResultCode : std::int8_t {
  ok = 0,
  wrongAnswer = 1,
  presentationError = 2,
  fail = 5,
  partialCredit = 6,
};
// The code's number, for the result file, the exit code and the points.
constexpr int numberOf(ResultCode code) { return static_cast<int>(code); }
// The points of partial credit: the code minus 6.
constexpr int pointsOf(ResultCode code) { return numberOf(code) - numberOf(ResultCode::partialCredit); }

// Names the result file of the console's or result file's delivery (empty:
// the console alone). Keeps a view of `name`, which must outlive the check.
void setResultFile(std::string_view name);

// Ends the check with the verdict for the code and comment; never returns.
// With `ok` it first reads the contestant's output to its end and reports
// presentationError when anything but TAB, LF, CR and space is left, recorded
// as the output's read fault moreData (a read failure there ends the check
// inside the reader instead). The verdict leaves
// the process through the installed delivery (below), and the process ends
// with the delivery's exit code. The delivery runs while the three readers
// are still open, so that it can see how far each was read; after it the
// readers are closed, except after a `fail`, given or made by the delivery
// when its report cannot be written: then the process ends at once, with
// every reader that was open still open, for the operating system to close.
[[noreturn]] void quit(ResultCode code, const Text& comment);

// Back to the state at program start, whole: no result file and the
// console's or result file's delivery in force.
void resetReport();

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
// answer of the `ok` check (unused for other codes): `ok` with output left
// becomes presentationError "Лишняя информация в выходном файле", 3 and 4
// become the failure "Неверный код результата проверки", and every code
// not named is partial credit.
Verdict verdictFor(ResultCode code, const Text& comment, bool outputAtEnd);

// A verdict of partial credit: none of ok, wrong answer, presentation error
// and failure.
inline bool isPartialCredit(const Verdict& v) {
  return !v.failed && v.code != ResultCode::ok && v.code != ResultCode::wrongAnswer &&
         v.code != ResultCode::presentationError;
}

// The failure that replaces any verdict, with its comment.
Verdict failure(const Text& comment);

// The comment of a report that could not be written to the named file.
Text cannotWrite(std::string_view fileName);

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

// How one verdict leaves the process: an object that carries its own
// settings. It may turn the verdict into a failure (when its own report
// cannot be written: `failed` set) and returns the exit code. quit calls it
// while the three readers are still open.
class Delivery {
 public:
  virtual int deliver(Verdict& verdict) = 0;

 protected:
  ~Delivery() = default;
};
// Installs the delivery of every later quit, in place of the one before; it
// must outlive the check.
void deliverWith(Delivery& delivery);

// The report of the original protocol, in force until another is installed:
// without a result file (setResultFile) the description in its colour and
// the comment line on the console; with it three lines in that file and a
// silent console; a `fail` (also a result file that cannot be written) on
// the console with the failure tone, no result file written. After a result
// file fails, the result file is forgotten for the rest of the process.
int consoleOrResultFile(Verdict& verdict);

}  // namespace report

}  // namespace core
