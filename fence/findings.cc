/*
 * Turns a finding of the check into words: the comment for the result, a one-line verdict with its
 * reason, and a longer English gloss. The fixed texts lie in constant tables indexed by the
 * numeric value of an enum, and filled puts the figures, file name and token into them. Findings
 * fall into two groups: read faults, worded by the kind of fault they carry, and judgements on the
 * cut, worded by their own row and two figures. The verdict is passed in beside the finding and
 * decides the opening words, so the caller must pass a matching pair. Nothing here keeps state
 * between calls.
 */
#include "fence/findings.h"

#include <initializer_list>
#include <iterator>
#include <utility>

#include "fence/enum_table.h"
#include "framework/text/cp866.h"
#include "framework/text/cp866_literal.h"

namespace fence {

namespace {

// Every finding once, in the order of Check.
constexpr FindingTexts findingTable[] = {
    {Check::none, {}, {}, {}},
    {Check::noOutput, {}, "there is no output", {}},
    {Check::unopenable, {}, "the files could not be opened as given", {}},
    {Check::inputFaulty, {}, "the test input is faulty", {}},
    {Check::cutMalformed, {}, "the list of trees to fell is malformed", {}},
    {Check::answerFaulty, {}, "the jury's answer is faulty", {}},
    {Check::woodMalformed, {}, "the left-over wood is missing or not a number", {}},
    {Check::outputUnreadable, {}, "the output could not be read", {}},
    {Check::moreAfterAnswer, {}, "something follows the answer", {}},
    {Check::tooManyTrees, "Слишком много деревьев (больше {heldTo})"_cp866, "the test input is faulty",
     "Too many trees (more than {heldTo})."},
    {Check::treeOutside, "Неправильный номер дерева"_cp866, "a tree number is outside the forest or named twice",
     "A tree number outside the forest."},
    {Check::treeTwice, "Дерево уже срубили"_cp866, "a tree number is outside the forest or named twice",
     "A tree named twice."},
    {Check::juryTreeOutside, "Неправильный номер дерева"_cp866, "the jury's answer is faulty",
     "A tree number outside the forest."},
    {Check::juryTreeTwice, "Дерево уже срубили"_cp866, "the jury's answer is faulty", "A tree named twice."},
    {Check::valueAboveJury, "Решение не оптимально (можно срубить ценности {heldTo} вместо {figure})"_cp866,
     "a cut of less value exists", "Not optimal: a cut of value {heldTo} is possible instead of {figure}."},
    {Check::countAboveJury, "Решение не оптимально (можно срубить {heldTo} деревьев вместо {figure})"_cp866,
     "the same value can be cut with fewer trees",
     "Not optimal: at the same value, {heldTo} trees are enough instead of {figure}."},
    {Check::fenceTooLong, "Забор построить нельзя"_cp866, "the wood of the felled trees is too short for the fence",
     "The fence cannot be built: the cut wood is shorter than the fence."},
    {Check::woodOff, "Неправильный остаток материала"_cp866,
     "the stated left-over wood is off by more than the tolerance",
     "Wrong left-over wood: further from the true one than the tolerance."},
    {Check::valueBelowJury, "Решение лучше, чем у жюри"_cp866, "the cut is better than the jury's",
     "The contestant's cut is better than the jury's: the jury's answer is at fault."},
    {Check::countBelowJury, "Решение лучше, чем у жюри"_cp866, "the cut is better than the jury's",
     "The contestant's cut is better than the jury's: the jury's answer is at fault."},
    {Check::accepted, "Срублено деревьев: {figure}"_cp866, {}, "{figure} trees cut."},
};

// textsOf indexes the table by the number of the check, so a row out of place would give one
// finding another's texts. The count rests on accepted being the last value: a new Check goes
// before it, with its row at the same position.
static_assert(followsEnum(findingTable, &FindingTexts::check, static_cast<std::size_t>(Check::accepted) + 1),
              "a row for every Check, in its order");

// The gloss of each kind of read fault; {expected} is the number's kind,
// {token} the token read, {role} whose file it is.
struct FaultGloss {
  // Read only by the static_assert below; glossOf finds the row by its position.
  core::ReadFaultKind kind;
  std::string_view gloss;
};
constexpr FaultGloss faultGlosses[] = {
    {core::ReadFaultKind::none, ""},
    {core::ReadFaultKind::missing, "The file {file} is missing."},
    {core::ReadFaultKind::unopened, "The file {file} could not be opened."},
    {core::ReadFaultKind::unmeasurable, "The file {file} could not be opened."},
    {core::ReadFaultKind::unreadable, "The {role} could not be read."},
    {core::ReadFaultKind::pastEnd, "Reading past the end of the file."},
    {core::ReadFaultKind::tooLong, "A token of 256 characters or more."},
    {core::ReadFaultKind::endOfData, "The file ends where {expected} was expected."},
    {core::ReadFaultKind::notANumber, "Found \"{token}\" where {expected} was expected."},
    {core::ReadFaultKind::outOfRange, "A number out of range (an Integer, -32768 to 32767, was expected)."},
    {core::ReadFaultKind::moreData, "More data in the output after the answer."},
};
// Holds only while moreData is the last kind.
constexpr std::size_t kindCount = static_cast<std::size_t>(core::ReadFaultKind::moreData) + 1;
static_assert(followsEnum(faultGlosses, &FaultGloss::kind, kindCount), "a gloss for every ReadFaultKind, in its order");

// In the order of FileRole.
constexpr std::string_view roleNames[] = {"test input", "contestant's output", "jury's answer"};
// Only the number of names is checked here. Their order must be kept by hand, as a row has no key
// to compare.
static_assert(std::size(roleNames) == static_cast<std::size_t>(core::FileRole::answer) + 1);

// Relies on the order of Check: the read faults stand together from noOutput to moreAfterAnswer. A
// new one must be placed between these two, or glossOf would look for its text in the wrong table.
bool isReadFault(Check c) { return c >= Check::noOutput && c <= Check::moreAfterAnswer; }

// The text with each {name} of `names` replaced by its value, in one pass.
template <typename Out>
Out filled(std::string_view pattern, std::initializer_list<std::pair<std::string_view, std::string_view>> names) {
  Out out;
  // Inserted values are not scanned again, so a token that itself reads "{file}" stays as it was
  // read. A brace that opens no known name is copied as it stands.
  for (std::size_t i = 0; i < pattern.size();) {
    bool replaced = false;
    if (pattern[i] == '{') {
      for (const auto& [name, value] : names) {
        // The name is compared first for a reason: once it matches, the position after it is at
        // most the pattern's length, which substr requires. For "{figure} trees cut." the name
        // takes places 1 to 6 and the closing brace is at 7, so i moves on by 6 + 2 = 8, to the
        // space.
        if (pattern.substr(i + 1, name.size()) == name && pattern.substr(i + 1 + name.size(), 1) == "}") {
          out.append(value);
          i += name.size() + 2;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out.append(pattern.substr(i++, 1));
  }
  return out;
}

}  // namespace

const FindingTexts& textsOf(Check check) { return findingTable[static_cast<int>(check)]; }

// Gives an empty text for read faults, whose rows have no comment. In the patterns that use both
// numbers, figure is the contestant's and heldTo the jury's: with 120 and 100, valueAboveJury says
// that 100 is possible instead of 120.
Text commentOf(const Finding& finding) {
  Text figure = intToText(finding.figure), heldTo = intToText(finding.heldTo);
  return filled<Text>(textsOf(finding.check).comment, {{"figure", figure.view()}, {"heldTo", heldTo.view()}});
}

std::string_view roleName(core::FileRole role) { return roleNames[static_cast<int>(role)]; }

std::string_view verdictName(const core::report::Verdict& v) {
  // A failure is tested before the code, so it hides whatever code the verdict holds. A code that
  // matches none of the tests below counts as partial credit.
  if (v.failed) return "Checker failure";
  if (v.code == core::ResultCode::ok) return "Accepted";
  if (v.code == core::ResultCode::wrongAnswer) return "Wrong answer";
  if (v.code == core::ResultCode::presentationError) return "Presentation error";
  return "Partial credit";
}

std::string findingLine(const core::report::Verdict& v, const Finding& finding) {
  std::string line(verdictName(v));
  // Partial credit is not this problem's: no reason of the judging's holds.
  std::string_view reason = core::report::isPartialCredit(v) ? std::string_view() : textsOf(finding.check).reason;
  // An accepted cut has no reason, so its line is the bare verdict without a colon.
  if (!reason.empty()) line.append(": ").append(reason);
  return line;
}

// Returns 0 for the test input, 1 for the output and 2 for the answer, the order of FileRole, or
// -1 when the finding points into no file, as with a cut that is merely not optimal.
int fileOfFinding(const Finding& finding) {
  switch (finding.check) {
    case Check::tooManyTrees: return 0;
    case Check::treeOutside:
    case Check::treeTwice: return 1;
    case Check::juryTreeOutside:
    case Check::juryTreeTwice: return 2;
    default: break;
  }
  if (!isReadFault(finding.check)) return -1;
  core::ReadFaultKind kind = finding.fault.kind;
  // These kinds concern a file as a whole or none at all, not a place in its data. Their glosses
  // name the file where needed, so -1 also keeps glossOf from naming it twice.
  if (kind == core::ReadFaultKind::none || kind == core::ReadFaultKind::missing ||
      kind == core::ReadFaultKind::unopened || kind == core::ReadFaultKind::unmeasurable)
    return -1;
  return static_cast<int>(finding.fault.role);
}

std::string glossOf(const core::report::Verdict& v, const Finding& finding, std::string_view file) {
  std::string what(verdictName(v));
  const core::ReadFault& fault = finding.fault;
  // The role counts only for a read fault. A failure while reading the output must not be blamed
  // on the test or the answer.
  bool outputAtFault = isReadFault(finding.check) && fault.role == core::FileRole::output;
  if (v.failed && !outputAtFault) what += ": the test or the jury's answer is at fault";
  else if (!v.failed && v.code == core::ResultCode::presentationError) what += ": the output is malformed";
  what += ".";
  if (core::report::isPartialCredit(v)) return what;

  Text figure = intToText(finding.figure), heldTo = intToText(finding.heldTo);
  std::string_view pattern = isReadFault(finding.check) ? faultGlosses[static_cast<int>(fault.kind)].gloss
                                                        : textsOf(finding.check).gloss;
  // The list holds views only, so what they point to must last until filled returns; temporaries
  // made inside this call do.
  std::string why = filled<std::string>(
      pattern, {{"figure", figure.view()},
                {"heldTo", heldTo.view()},
                {"file", file},
                {"expected", fault.expected == core::NumberKind::real ? "a real number" : "an integer"},
                {"token", cp866::toUtf8(fault.token.view())},
                {"role", roleName(fault.role)}});
  // A fault of the test input or the answer names the file, as its comment does.
  int at = fileOfFinding(finding);
  // Cuts off the final full stop and sets it again after the file name, so each gloss that can get
  // here must end in one. For juryTreeTwice and the file 07.ans, "A tree named twice." becomes "A
  // tree named twice (in 07.ans)."
  if (!why.empty() && (at == 0 || at == 2)) why = why.substr(0, why.size() - 1) + " (in " + std::string(file) + ").";
  return why.empty() ? what : what + " " + why;
}

}  // namespace fence
