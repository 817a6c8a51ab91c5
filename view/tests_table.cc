/*
 * Turns a Scene into the HTML table of the checker's tests. The numbers function first fills one
 * string of three cells per step (left figure, sign, right figure), then walks stepLabels to put a
 * header before and an outcome after them. The small cell builders decide how an unread figure
 * looks, so an unknown value shows as a dash instead of the zero the Scene holds by default. Signs
 * come from the orders stored in the Scene and are not worked out again from the rounded doubles.
 */
#include "view/tests_table.h"

#include "fence/enum_table.h"
#include "page_parts.h"
#include "view/page_text.h"

namespace view {
namespace {

// Each check's row header, in the order of fence::Step.
struct StepLabel {
  fence::Step step;
  std::string_view label;
};
constexpr StepLabel stepLabels[] = {
    {fence::Step::files, "The files open"},
    {fence::Step::testInput, "The test input read"},
    {fence::Step::cut, "The contestant's cut read, each tree in the forest once"},
    {fence::Step::juryList, "The jury's cut read, each tree in the forest once"},
    {fence::Step::value, "Value at most the jury's"},
    {fence::Step::count, "At equal value, trees at most the jury's"},
    {fence::Step::fence, "Cut wood at least the fence length"},
    {fence::Step::wood, "Stated left-over wood within the tolerance of the true one"},
    {fence::Step::comparison, "The cut no better than the jury's"},
    {fence::Step::end, "Nothing after the answer"},
};
// The rows come out in the order of this array, while cells and outcomes are indexed by the step's
// value. A step added to the enum without a label here stops the build instead of silently losing
// its row.
static_assert(fence::followsEnum(stepLabels, &StepLabel::step, fence::stepCount), "a row for every Step, in its order");

std::string missingCell() { return "<td class=\"unknown\" title=\"not read\">\u2014</td>"; }

// A figure from a partly read list is a running total, so it is marked: 12 with the caption
// "value" gives "value 12 so far".
std::string integerCell(std::int32_t v, Known known, std::string_view caption = {}) {
  if (known == Known::no) return missingCell();
  std::string text = std::to_string(v);
  if (known == Known::partly) text += " <small>so far</small>";
  if (!caption.empty()) text = "<small>" + std::string(caption) + "</small> " + text;
  return cell(text);
}

// The visible text is rounded by realText. The second argument to cell carries 17 significant
// digits, enough to tell any two doubles apart when the rounded texts look equal.
std::string realCell(std::optional<double> v, std::string_view caption = {}) {
  if (!v) return missingCell();
  std::string text = realText(*v);
  if (!caption.empty()) text = "<small>" + std::string(caption) + "</small> " + text;
  return cell(text, format("%.17g", *v));
}

// The order of two numbers as the check found it, as the sign of their
// difference.
std::string relationCell(bool known, int order) {
  if (!known) return "<td class=\"relation\"></td>";
  // The signs go into the markup as they are, so they are written as character references here.
  const char* sign = order < 0 ? "&lt;" : order > 0 ? "&gt;" : "=";
  return std::string("<td class=\"relation\">") + sign + "</td>";
}

// Three cells, so that the outcome still falls under its own heading.
std::string noFigures() { return "<td></td><td class=\"relation\"></td><td></td>"; }

bool reached(const Scene& scene, fence::Step step) {
  fence::Outcome o = scene.outcome[static_cast<int>(step)];
  return o == fence::Outcome::held || o == fence::Outcome::failed;
}

}  // namespace

std::optional<fence::Step> decidingStep(const Scene& scene) {
  if (scene.finding.check == fence::Check::none) return std::nullopt;
  return scene.at;
}

std::string numbers(const Scene& scene) {
  using fence::Step;
  std::optional<Step> decided = decidingStep(scene);
  // Until the whole cut is known, fenceLength and trueWood are still 0, which would read as a
  // measured result.
  bool fenceKnown = scene.cut == Known::whole;
  std::string cells[fence::stepCount];
  for (std::string& c : cells) c = noFigures();
  // Value and tree count are two facts about one list, not a comparison, so the sign between them
  // stays blank.
  cells[static_cast<int>(Step::cut)] = integerCell(scene.cutValue, scene.cut, "value") + relationCell(false, 0) +
                                       integerCell(scene.cutCount, scene.cut, "trees");
  cells[static_cast<int>(Step::juryList)] = integerCell(scene.juryValue, scene.jury, "value") +
                                            relationCell(false, 0) + integerCell(scene.juryCount, scene.jury, "trees");
  // The figures show as soon as their lists give them, but the sign waits until the check itself
  // ran.
  cells[static_cast<int>(Step::value)] = integerCell(scene.cutValue, scene.cut, "value") +
                                         relationCell(reached(scene, Step::value), scene.valueOrder) +
                                         integerCell(scene.juryValue, scene.jury, "the jury's value");
  cells[static_cast<int>(Step::count)] = integerCell(scene.cutCount, scene.cut, "trees") +
                                         relationCell(reached(scene, Step::count), scene.countOrder) +
                                         integerCell(scene.juryCount, scene.jury, "the jury's trees");
  cells[static_cast<int>(Step::fence)] = integerCell(scene.cutWood, scene.cut, "wood") +
                                         relationCell(reached(scene, Step::fence), scene.woodAgainstFence) +
                                         (fenceKnown ? realCell(scene.fenceLength, "fence length") : missingCell());
  cells[static_cast<int>(Step::wood)] = realCell(scene.deviation, "difference") +
                                        relationCell(scene.deviation.has_value(), scene.deviationAgainstTolerance) +
                                        realCell(scene.tolerance, "tolerance");
  bool compared = reached(scene, Step::comparison);
  // The jury's value stands on the left here, so the order is negated: a cut worth 10 against the
  // jury's 12 has valueOrder below 0 and shows as 12 > 10.
  cells[static_cast<int>(Step::comparison)] =
      integerCell(scene.juryValue, scene.jury, "the jury's value") +
      relationCell(compared, -scene.valueOrder) + integerCell(scene.cutValue, scene.cut, "value");

  std::string s = "<table class=\"numbers\"><thead><tr><th>The checker's test</th><th>What it found</th>"
                  "<th></th><th>The figure it is held to</th><th>Outcome</th></tr></thead><tbody>";
  for (const StepLabel& l : stepLabels) {
    int i = static_cast<int>(l.step);
    // An extra row without an outcome, as it is no step of its own: it shows the two figures whose
    // difference the next row holds against the tolerance.
    if (l.step == Step::wood)
      s += row("Stated left-over wood against the true one",
               realCell(scene.statedWood, "stated") +
                   relationCell(scene.statedWood.has_value(), scene.statedAgainstTrue) +
                   (fenceKnown ? realCell(scene.trueWood, "true") : missingCell()) +
                   "<td class=\"outcome\"></td>");
    fence::Outcome o = scene.outcome[i];
    // The cell is left open so that the deciding mark can still be added; the closing tag follows
    // when the row is built.
    std::string outcome = o == fence::Outcome::held     ? "<td class=\"outcome passed\">\u2713 holds"
                          : o == fence::Outcome::failed ? "<td class=\"outcome failed\">\u2717 fails"
                                                        : "<td class=\"outcome unknown\">not reached";
    // An empty optional equals no step, so without a deciding check no row is marked.
    if (decided == l.step) outcome += "<br><b class=\"decided\">decided the verdict</b>";
    s += row(l.label, cells[i] + outcome + "</td>", decided == l.step ? "decided" : "");
  }
  s += "</tbody></table>";
  return s;
}

}  // namespace view
