// What decided a verdict, and the one table that says it in every form: the
// Russian comment the judging gives, the English reason that the jury's and
// the contestant's messages show, and the English gloss of the jury's page.
// Whoever explains a verdict reads a Finding and this table, never the
// comment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/reader.h"
#include "framework/core/report.h"
#include "framework/text/text.h"

namespace fence {

// The check that decided, or the class of read fault the core met.
enum class Check : std::uint8_t {
  none,  // nothing decided: a check that ended outside the judging
  // The core's readers ended the check (Finding::fault says how).
  noOutput,          // the contestant's output does not exist
  unopenable,        // a file exists but could not be opened, or not a second time
  inputFaulty,       // the test input
  cutMalformed,      // the contestant's first line
  answerFaulty,      // the jury's answer (also one that does not exist)
  woodMalformed,     // the contestant's left-over wood
  outputUnreadable,  // the contestant's output could not be read
  moreAfterAnswer,   // more than white space after the answer
  // The judging's own checks, in the order it runs them.
  tooManyTrees,     // n above maxTrees: figure n, heldTo maxTrees
  treeOutside,      // a contestant's tree number: figure it, heldTo treeCount
  treeTwice,        // figure the tree's number
  juryTreeOutside,  // a jury's tree number: figure it, heldTo treeCount
  juryTreeTwice,    // figure the jury's tree named a second time
  valueAboveJury,   // figure the cut's value, heldTo the jury's
  countAboveJury,   // at equal value: figure the cut's count, heldTo the jury's
  fenceTooLong,     // the fence's length is in Judging::fence
  woodOff,          // the stated wood is in Judging::extraWood
  valueBelowJury,   // as valueAboveJury, the other way round
  countBelowJury,   // as countAboveJury, the other way round
  accepted,         // figure the cut's count
};

// What decided one verdict: the check with the figures it held against each
// other, or the read fault.
struct Finding {
  Check check = Check::none;
  std::int32_t figure = 0;
  std::int32_t heldTo = 0;
  core::ReadFault fault;  // for the read faults' checks
};

// One row of the table. Texts may hold {figure} and {heldTo}, replaced by
// the finding's; a gloss also {file}, the name of the file at fault.
struct FindingTexts {
  Check check;
  // The judging's comment in code page 866; empty for a read fault, whose
  // comment is the core's.
  std::string_view comment;
  // After the verdict's English name and ": ", with no figure, so that the
  // contestants may see it too; empty for none and for accepted.
  std::string_view reason;
  // The page's English sentence; empty for a read fault, whose gloss is
  // that of its kind of fault, in the same table's file.
  std::string_view gloss;
};

// The row of a check.
const FindingTexts& textsOf(Check check);

// The judging's comment for its finding.
Text commentOf(const Finding& finding);

// The verdict's English name: "Accepted", "Wrong answer", "Presentation
// error", "Checker failure" or "Partial credit".
std::string_view verdictName(const core::report::Verdict& v);

// The verdict's name, and ": " and the reason when the finding has one:
// "Wrong answer: a cut of less value exists". No figure.
std::string findingLine(const core::report::Verdict& v, const Finding& finding);

// The page's English gloss: the verdict's sentence, then the finding's (with
// " (in <file>)" for a fault of the test input or the jury's answer);
// `file` is the name of the file at fault, as UTF-8.
std::string glossOf(const core::report::Verdict& v, const Finding& finding, std::string_view file);

// Which of the three files (input 0, output 1, answer 2) the finding
// stopped reading in, at a token or a character of it; -1 for none.
int fileOfFinding(const Finding& finding);

// Whose file each role is, in English: "test input", "contestant's output",
// "jury's answer".
std::string_view roleName(core::FileRole role);

}  // namespace fence
