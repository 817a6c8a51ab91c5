/*
 * Turns one verdict into the exit code and output texts that each judging system reads. The
 * mappings share verdictLine for the text and test for a checker failure before they look at the
 * result, so a failure is not scored as an answer. The ejudge and DMOJ mappings start from
 * exitCode with their own table of codes and then replace the texts around it.
 */
#include "frontends/protocols.h"

#include <algorithm>

#include "framework/core/checker.h"
#include "framework/text/cp866.h"
#include "framework/text/cp866_literal.h"

namespace protocols {
namespace {

int points(const core::report::Verdict& v) { return pointsOf(v.code); }

}  // namespace

std::string verdictLine(const core::report::Verdict& v, char32_t (*replace)(char32_t)) {
  // Both parts are joined before the conversion, so `replace` reaches the description and the
  // comment alike.
  std::string bytes(v.description.view());
  bytes += ' ';
  bytes += v.comment.view();
  return cp866::toUtf8(bytes, /*keepLineEnds=*/false, replace);
}

std::string failureLine(const Text& comment) { return verdictLine(core::report::failure(comment)) + "\n"; }

Text usage(std::string_view programPath, std::string_view parameters) {
  return join({core::usageSentence(), " ", programName(programPath), " ", parameters});
}

PackageFormat packageFormat(const core::report::Verdict& v, const std::string& juryNotes,
                            const std::string& teamMessage) {
  std::string line = verdictLine(v) + "\n";
  // Starts as a rejection; the branches below change only what differs, so a verdict that matches
  // none of them stays at 43 with no score.
  PackageFormat p{43, line + juryNotes, teamMessage, "", ""};
  if (v.failed) {
    p.exitCode = core::numberOf(core::ResultCode::fail);
    p.standardError = line;
  } else if (v.code == core::ResultCode::ok) {
    p.exitCode = 42;
  } else if (core::report::isPartialCredit(v)) {
    p.exitCode = 42;
    p.score = std::to_string(points(v)) + "\n";
  }
  return p;
}

// Partial credit is worth its points in hundredths of the test's score, held
// to 0.0..1.0: the protocol has no points of its own.
Cms cms(const core::report::Verdict& v, const std::string& juryNotes) {
  std::string line = verdictLine(v, cmsSafe) + "\n";
  if (v.failed) return {core::numberOf(core::ResultCode::fail), "", line};
  // CMS joins the ADMIN_MESSAGE lines with spaces into one text.
  std::string admin = "ADMIN_MESSAGE: " + line;
  // A line each, the last one also without its LF.
  for (std::size_t start = 0, end; start < juryNotes.size(); start = end + 1) {
    // Without a final LF, find gives npos and min brings it back to the size. For "a\nb" the lines
    // are 0 to 1 and 2 to 3, then start is 4 and the loop ends.
    end = std::min(juryNotes.find('\n', start), juryNotes.size());
    admin += "ADMIN_MESSAGE: " + juryNotes.substr(start, end - start) + "\n";
  }
  if (v.code == core::ResultCode::ok) return {0, "1.0\n", "translate:success\n" + admin};
  if (!core::report::isPartialCredit(v)) return {0, "0.0\n", "translate:wrong\n" + admin};
  // The digits are written one by one from an integer, so 7 points give "0.07", 50 give "0.50" and
  // 100 or more give "1.00".
  int hundredths = std::clamp(points(v), 0, 100);
  std::string share = std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
                      std::to_string(hundredths % 10);
  return {0, share + "\n", "translate:partial\n" + admin};
}

ExitCode exitCode(const core::report::Verdict& v, const ExitCodes& codes) {
  std::string line = verdictLine(v) + "\n";
  if (v.failed) return {codes.failure, line};
  if (v.code == core::ResultCode::ok) return {codes.accepted, line};
  if (v.code == core::ResultCode::wrongAnswer) return {codes.wrongAnswer, line};
  if (v.code == core::ResultCode::presentationError) return {codes.presentationError, line};
  // Reached by whatever the tests above let through, so a new result code needs its own test
  // before this line.
  return {codes.partialCredit, "points " + std::to_string(points(v)) + " " + line};
}

ExitCode ejudge(const core::report::Verdict& v, const std::string& teamMessage) {
  ExitCode e = exitCode(v, ejudgeCodes);
  if (v.failed) return e;
  if (!core::report::isPartialCredit(v)) return {e.exitCode, teamMessage};
  // The prefix is built again because teamMessage replaces the whole text from exitCode, its
  // "points P " included.
  return {e.exitCode, "points " + std::to_string(points(v)) + " " + teamMessage};
}

Dmoj dmoj(const core::report::Verdict& v, const std::string& finding) {
  // Only the exit code is used from this; the standard error is composed anew, as partial credit
  // is stated here as a share of 100.
  ExitCode e = exitCode(v, polygonCodes);
  std::string line = verdictLine(v) + "\n";
  // DMOJ keeps standard output verbatim as the feedback: no line end after it.
  if (v.failed) return {e.exitCode, finding + "\n" + verdictLine(v), line};
  if (!core::report::isPartialCredit(v)) return {e.exitCode, finding, line};
  return {e.exitCode, finding, "partial " + std::to_string(std::clamp(points(v), 0, 100)) + "/100\n" + line};
}

char32_t cmsSafe(char32_t c) {
  // Tab (0x09) falls between the first two ranges and is kept.
  bool refused = c <= 0x08 || (c >= 0x0A && c <= 0x1F) || (c >= 0x7F && c <= 0xBF);
  return refused ? U'?' : c;
}

std::string_view programName(std::string_view path) {
  // Both separators count on every platform. A path without one is returned whole, and the result
  // is a view into `path`, valid only as long as its characters are.
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace protocols
