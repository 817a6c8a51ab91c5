/*
 * Builds the table that sets the contestant's figures beside their bounds, with a relation sign
 * and an outcome. numbers asks decidingTest which row the finding points to, then adds the rows in
 * order, while the cell helpers write a dash or a blank for figures the check had not read. Signs
 * between reals come ready from the scene, since the doubles shown are rounded; those between
 * integers are computed here.
 */
#include "view/tests_table.h"

#include "page_parts.h"
#include "view/page_text.h"

namespace view {
namespace {

std::string missingCell() { return "<td class=\"unknown\" title=\"not read\">\u2014</td>"; }

std::string integerCell(std::int32_t v, Known known, std::string_view caption = {}) {
  if (known == Known::no) return missingCell();
  std::string text = std::to_string(v);
  if (known == Known::partly) text += " <small>so far</small>";
  if (!caption.empty()) text = "<small>" + std::string(caption) + "</small> " + text;
  return cell(text);
}

std::string realCell(std::optional<double> v, std::string_view caption = {}) {
  if (!v) return missingCell();
  std::string text = realText(*v);
  if (!caption.empty()) text = "<small>" + std::string(caption) + "</small> " + text;
  // The second argument keeps 17 significant digits, enough to identify the double, beside the
  // shorter text: 0.1 gives "0.1" and "0.10000000000000001".
  return cell(text, format("%.17g", *v));
}

// The order of two numbers, as the sign of their difference.
std::string relationCell(bool known, int order) {
  if (!known) return "<td class=\"relation\"></td>";
  const char* sign = order < 0 ? "&lt;" : order > 0 ? "&gt;" : "=";
  return std::string("<td class=\"relation\">") + sign + "</td>";
}

// Compares instead of subtracting, since the difference of two 32-bit values can overflow.
int orderOf(std::int32_t a, std::int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

std::optional<Test> decidingTest(const Scene& scene) {
  switch (scene.finding.check) {
    case fence::Check::valueAboveJury:
    case fence::Check::valueBelowJury: return Test::value;
    case fence::Check::countAboveJury:
    case fence::Check::countBelowJury: return Test::count;
    case fence::Check::fenceTooLong: return Test::fence;
    case fence::Check::woodOff: return Test::deviation;
    // Other findings belong to no row, and an empty optional equals no Test, so numbers then marks
    // nothing. Test::stated is not returned either, as its row only informs.
    default: return std::nullopt;
  }
}

std::string numbers(const Scene& scene) {
  bool cut = scene.cut == Known::whole, jury = scene.jury == Known::whole, both = cut && jury;
  std::optional<Test> decided = decidingTest(scene);
  // Each test passed, failed, or not reached.
  auto outcome = [&](Test t, bool known, bool passed) {
    std::string cls = decided == t ? "decided" : "";
    std::string text = !known ? "<td class=\"outcome unknown\">not reached</td>"
                       : passed ? "<td class=\"outcome passed\">\u2713 holds</td>"
                                : "<td class=\"outcome failed\">\u2717 fails</td>";
    // The five characters are those of "</td>", so the note lands inside the cell. The finding
    // alone sets it, so a row that holds can be marked as well.
    if (decided == t) text.insert(text.size() - 5, "<br><b class=\"decided\">decided the verdict</b>");
    return std::pair{text, cls};
  };
  std::string s = "<table class=\"numbers\"><thead><tr><th>The checker's test</th><th>The contestant's figure</th>"
                  "<th></th><th>The figure it is held to</th><th>Outcome</th></tr></thead><tbody>";
  auto add = [&](Test t, std::string_view label, const std::string& cells, bool known, bool passed) {
    auto [text, cls] = outcome(t, known, passed);
    s += row(label, cells + text, cls);
  };
  // Figures of a partly read list can still change, so the sign and the outcome wait until both
  // lists are whole, while the figures themselves already show.
  add(Test::value, "Value at most the jury's",
      integerCell(scene.cutValue, scene.cut, "value") +
          relationCell(both, orderOf(scene.cutValue, scene.juryValue)) +
          integerCell(scene.juryValue, scene.jury, "the jury's value"),
      both, scene.cutValue <= scene.juryValue);
  bool equalValue = scene.cutValue == scene.juryValue;
  // The limit on trees binds only at equal value: with value 10 against 12, five trees against
  // three still hold, although the sign cell shows >.
  add(Test::count, "At equal value, trees at most the jury's",
      integerCell(scene.cutCount, scene.cut, "trees") +
          relationCell(both, orderOf(scene.cutCount, scene.juryCount)) +
          integerCell(scene.juryCount, scene.jury, "the jury's trees"),
      both, !equalValue || scene.cutCount <= scene.juryCount);
  add(Test::fence, "Cut wood at least the fence length",
      integerCell(scene.cutWood, scene.cut, "wood") + relationCell(cut, scene.woodAgainstFence) +
          realCell(cut ? std::optional(scene.fenceLength) : std::nullopt, "fence length"),
      cut && scene.stage > fence::Stage::testingCut, scene.woodAgainstFence >= 0);
  // Built without add, because this row has no outcome and cannot be the deciding one; it shows
  // the two figures whose difference the next row tests.
  s += row("Stated left-over wood against the true one",
           realCell(scene.statedWood, "stated") + relationCell(scene.statedWood && cut, scene.statedAgainstTrue) +
               realCell(cut ? std::optional(scene.trueWood) : std::nullopt, "true") + "<td class=\"outcome\"></td>",
           "");
  add(Test::deviation, "Their difference at most the tolerance",
      realCell(scene.deviation, "difference") +
          relationCell(scene.deviation.has_value(), scene.deviationAgainstTolerance) +
          realCell(scene.tolerance, "tolerance"),
      scene.deviation.has_value(), scene.deviationAgainstTolerance <= 0);
  s += "</tbody></table>";
  return s;
}

}  // namespace view
