// What each judging system's protocol makes of one verdict, free of effects:
// the front ends write these bytes where their protocol wants them. The
// protocols know nothing of the problem: the English messages come to them
// finished.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/report.h"

namespace protocols {

// The verdict as one line of UTF-8 with no line end: the description, a
// space and the comment, code page 866 converted and bytes 0 to 31 and 127
// as their glyphs. `replace`, when given, maps each character first.
std::string verdictLine(const core::report::Verdict& v, char32_t (*replace)(char32_t) = nullptr);

// A failure as one line of UTF-8 with its LF, for standard error.
std::string failureLine(const Text& comment);

// The comment of a wrong command line, on one line: usageSentence, a space,
// the program's name (programName of its path), a space and the parameters'
// names, cut at 255 characters.
Text usage(std::string_view programPath, std::string_view parameters);

// The problem package format's output validator (DOMjudge, Kattis).
// `juryNotes` are lines for the jury, each ended by LF; `teamMessage` the
// contestants' message, whole.
struct PackageFormat {
  int exitCode;               // 42 accepted or partial credit, 43 rejected, 5 judge error
  std::string judgeMessage;   // judgemessage.txt: the verdict line and LF, then the jury's notes
  std::string teamMessage;    // teammessage.txt: as given
  std::string score;          // score.txt for partial credit (the points and LF), else empty
  std::string standardError;  // the verdict line, for a judge error only
};
PackageFormat packageFormat(const core::report::Verdict& v, const std::string& juryNotes = {},
                            const std::string& teamMessage = {});

// CMS's batch-task checker. `juryNotes` are lines for the jury, each ended
// by LF (a last line without one is taken whole too).
struct Cms {
  int exitCode;               // 0, or 5 for a checker failure (a failed evaluation)
  std::string standardOutput; // the score: 1.0, 0.0, or the share of partial credit
  std::string standardError;  // translate:..., then an ADMIN_MESSAGE line for the verdict line and
                              // each line of the jury's notes; or the failure line
};
Cms cms(const core::report::Verdict& v, const std::string& juryNotes = {});

// The exit-code convention of Polygon and Codeforces, which ejudge, DMOJ,
// Yandex.Contest and HUSTOJ read too, with the codes of one judge.
struct ExitCodes {
  int accepted, wrongAnswer, presentationError, failure, partialCredit;
};
inline constexpr ExitCodes polygonCodes{0, 1, 2, 3, 7};
// ejudge's own codes where they differ from Polygon's.
inline constexpr ExitCodes ejudgeCodes{0, 5, 4, 6, 7};

struct ExitCode {
  int exitCode;
  // The verdict line and LF, for every verdict; for partial credit it begins
  // with "points P " (P the points, code minus 6), where these judges look for
  // them: on the first line, as the whole of standard error.
  std::string standardError;
};
ExitCode exitCode(const core::report::Verdict& v, const ExitCodes& codes);

// ejudge's own codes, with standard error the contestants' message, since
// ejudge keeps the checker's output in a log that a contest may show them:
// `teamMessage` (no figure of the jury's), after "points P " for partial
// credit; a checker failure, which contestants see as "Check failed" alone,
// keeps the verdict line that says what failed.
ExitCode ejudge(const core::report::Verdict& v, const std::string& teamMessage);

// DMOJ's bridged checker of type coci: the exit codes of Polygon's
// convention; standard output is the feedback DMOJ shows the contestant, so
// it holds the finding alone, with no figure of the jury's or the geometry;
// a checker failure, which DMOJ turns into an internal error carrying that
// output, adds the verdict line that says what failed.
struct Dmoj {
  int exitCode;                // 0, 1, 2, 3 checker failure, 7 partial credit
  std::string standardOutput;  // the finding, with no LF after it; for a failure, then LF and the
                               // verdict line
  std::string standardError;   // the verdict line and LF; for partial credit first
                               // "partial P/100" (P held to 0..100), the share DMOJ reads
};
// `finding` is the verdict in English with no figure (one line, no LF).
Dmoj dmoj(const core::report::Verdict& v, const std::string& finding = {});

// What CMS refuses in a message (U+0000 to U+0008, U+000A to U+001F, U+007F
// to U+00BF) becomes "?".
char32_t cmsSafe(char32_t c);

// The last component of a program's path, after the last "/" or "\".
std::string_view programName(std::string_view path);

}  // namespace protocols
