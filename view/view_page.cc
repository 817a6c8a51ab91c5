/*
 * Builds the HTML page of one check from its Scene, and the plain English gloss of its verdict.
 * The page function joins the sections in reading order: the verdict with its notes, the two cuts
 * side by side, then the tests, the reading of the files, their printed beginnings and the trees.
 * The helpers above it return pieces of text or markup and change nothing. Much of their branching
 * keeps apart what was read whole, partly or not at all, since the Scene's plain numbers are 0 in
 * the last case too.
 */
#include "view/view_page.h"

#include <algorithm>
#include <iterator>

#include "fence/tree_limit.h"
#include "page_parts.h"

namespace view {
namespace {

// A file's role as a heading: "Test input", ...
std::string roleHeading(int file) {
  std::string role(fence::roleName(static_cast<core::FileRole>(file)));
  // Works by ASCII offset, so the role's name must start with a lower-case letter from a to z.
  role[0] = static_cast<char>(role[0] - 'a' + 'A');
  return role;
}

// `output`: whether this is the contestant's output, whose absence is a
// verdict of its own.
std::string fileStateText(const FileState& f, bool output) {
  if (f.name.empty()) return "not opened";
  if (!f.present) return output ? "missing" : "missing: reads as empty";
  std::string bytes = std::to_string(f.taken) + (f.taken == 1 ? " byte" : " bytes");
  // Tested before the zero count, so an empty file reads "all 0 bytes of its data read" and not
  // "nothing read".
  if (f.atEnd) return "all " + bytes + " of its data read";
  return f.taken == 0 ? "nothing read" : "stopped after " + bytes;
}


std::string progress(const Scene& scene) {
  std::string s;
  // A negative index means that the finding points at no file; the sentence is then left out, but
  // the table below still lists all three files.
  if (int f = fence::fileOfFinding(scene.finding); f >= 0) {
    const FileState& file = scene.files[f];
    s += "<p class=\"stopped\">Reading stopped in the " + std::string(fence::roleName(static_cast<core::FileRole>(f))) +
         " after " + std::to_string(file.taken) + (file.taken == 1 ? " byte" : " bytes") +
         (file.atEnd ? ", at the end of its data" : "") + ".</p>";
  }
  s += "<table class=\"files\"><colgroup><col class=\"role\"><col class=\"name\"><col></colgroup>"
       "<tr><th>File</th><th>Name</th><th>Reading</th></tr>";
  for (int i = 0; i < 3; ++i)
    s += row(roleHeading(i), "<td class=\"name\">" + pathText(scene.files[i].name) + "</td>" +
                               cell(fileStateText(scene.files[i], i == 1)));
  return s + "</table>";
}


// With 5 declared and 3 read this gives "n = 5, of which 3 read."; when all were read, just "n =
// 5."
std::string forestLine(const Scene& scene) {
  if (!scene.declaredTrees) return "The number of trees was not read.";
  int n = *scene.declaredTrees;
  std::string s = "n = " + std::to_string(n);
  // Both out-of-range cases return before the comparison with the trees read, which makes sense
  // only for a count the forest can hold.
  if (n > fence::maxTrees)
    return s + ": more than the " + std::to_string(fence::maxTrees) + " trees a forest may hold, so no tree was read.";
  if (n < 1) return s + ": no trees.";
  if (static_cast<int>(scene.trees.size()) < n) s += ", of which " + std::to_string(scene.trees.size()) + " read";
  return s + ".";
}

std::string fenceLine(const Scene& scene) {
  // This must come before the switch: corners is also empty while the cut is not known, and would
  // then be taken for a forest with no tree standing.
  if (scene.cut != Known::whole) return "No fence is drawn for the contestant: the cut was not read to its end.";
  std::string length = realText(scene.fenceLength);
  switch (scene.corners.size()) {
    case 0: return "No tree stands: no fence.";
    case 1: return "The standing trees stand at one point: no fence, length 0.";
    case 2: return "The standing trees lie on one line: the fence goes out and back (drawn doubled), length " + length + ".";
    // A closed outline has as many sides as corners, so the length of the walk serves as the
    // number of sides.
    default: return "The contestant's fence: " + std::to_string(outline(scene.sides).size()) + " sides, length " + length + ".";
  }
}

// The corners of a fence in the order drawn (both ends of a segment).
std::vector<int> cornerWalk(const std::vector<int>& corners, const std::vector<std::pair<int, int>>& sides) {
  // Two corners make no closed outline, so they are taken as they stand.
  return corners.size() == 2 ? corners : outline(sides);
}

std::string treeTable(const Scene& scene) {
  if (scene.trees.empty()) return "";
  std::vector<int> walk = cornerWalk(scene.corners, scene.sides);
  // Without a jury fence the walk is empty, and so no tree is called a corner of it.
  std::vector<int> juryWalk = scene.juryFence ? cornerWalk(scene.juryFence->corners, scene.juryFence->sides) : std::vector<int>{};
  std::string s = "<table class=\"trees\"><tr><th>Tree</th><th>x</th><th>y</th><th>Value</th><th>Wood</th>"
                  "<th>Contestant</th><th>Jury</th></tr>";
  // Being named in a list is certain at once, but not being named proves nothing until the list is
  // whole. A tree not yet named in a partly read list therefore gets a dash, not "standing".
  auto state = [](bool cut, Known known, bool corner) {
    return cut ? std::string("cut") : known == Known::whole ? corner ? "standing, corner" : "standing" : "\u2014";
  };
  for (const TreeMark& t : scene.trees) {
    bool corner = scene.cut == Known::whole && std::find(walk.begin(), walk.end(), t.number) != walk.end();
    bool juryCorner = std::find(juryWalk.begin(), juryWalk.end(), t.number) != juryWalk.end();
    s += "<tr class=\"" + std::string(t.cut ? "cut" : "standing") + "\"><th scope=\"row\">" + std::to_string(t.number) +
         "</th>" + cell(std::to_string(t.x)) + cell(std::to_string(t.y)) + cell(std::to_string(t.value)) +
         cell(std::to_string(t.wood)) + cell(state(t.cut, scene.cut, corner)) +
         cell(state(t.juryCut, scene.jury, juryCorner)) + "</tr>";
  }
  return s + "</table>";
}

// What a cut amounts to, in large figures beside its drawing.
std::string cutFigures(std::int32_t count, std::int32_t value, std::int32_t wood, Known known,
                       const std::optional<double>& fence, const std::optional<double>& left, std::string_view who) {
  if (known == Known::no) return "<p class=\"figures\"><span class=\"unknown\">The " + std::string(who) + "'s list was not read.</span></p>";
  std::string s = "<p class=\"figures\"><b>" + std::to_string(count) + "</b> " + (count == 1 ? "tree" : "trees") +
                  " felled, value <b>" + std::to_string(value) + "</b>";
  if (known == Known::partly) s += " <small>(so far)</small>";
  s += "<br><small>wood " + std::to_string(wood);
  // The clause needs both figures; wood 20 with a fence of 12.5 reads "wood 20 for a fence of
  // 12.5: 7.5 left over".
  if (fence && left) s += " for a fence of " + realText(*fence) + ": " + realText(*left) + " left over";
  return s + "</small></p>";
}

}  // namespace

// Returns plain text that may hold a file's name, so a caller must escape it before putting it
// into markup, as page does.
std::string gloss(const Scene& scene) {
  int at = fence::fileOfFinding(scene.finding);
  // When reading did not end the check, the file comes from the role recorded in the finding's
  // fault. Using it as an index relies on files being in the order of core::FileRole.
  if (at < 0) at = static_cast<int>(scene.finding.fault.role);
  return fence::glossOf(scene.verdict, scene.finding, nameText(scene.files[at].name));
}

std::string page(const Scene& scene, std::string_view indexLink) {
  const core::report::Verdict& v = scene.verdict;
  // The verdict's texts are in code page 866 and are converted once here, as the description is
  // used both for the document's start and in the heading.
  std::string description = fromCp866(v.description.view()), comment = fromCp866(v.comment.view());
  std::string english = escaped(gloss(scene));
  std::string s = documentStart(description);
  // The verdict first, exactly as fence-check gives it, with its gloss.
  s += "<section class=\"head\">";
  // A page made on its own has no index to go back to, so the link is left out.
  if (!indexLink.empty()) s += "<p class=\"back\"><a href=\"" + linkTo(indexLink) + "\">\u2190 all tests of this run</a></p>";
  s += "<h1>The verdict of fence-check</h1>";
  s += "<p class=\"verdict " + std::string(verdictClass(v)) + "\" lang=\"ru\"><span class=\"description\">" +
       description + "</span> <span class=\"comment\">" + comment + "</span></p>";
  if (!english.empty()) s += "<p class=\"gloss\">" + english + "</p>";
  s += "<p class=\"note\">" + forestLine(scene) + " " + fenceLine(scene) + "</p></section>\n";

  // Both cuts side by side, drawn to the same scale.
  Size size;
  // These stay empty until the jury's fence exists, so cutFigures leaves the fence out instead of
  // showing a length of 0.
  std::optional<double> juryFence, juryLeft;
  if (scene.juryFence) {
    juryFence = scene.juryFence->length;
    // The Scene holds the jury's wood and length, and the remainder is worked out here: 20 of wood
    // and a length of 12.5 leave 7.5. The contestant's remainder comes ready as trueWood.
    juryLeft = static_cast<double>(scene.juryWood) - scene.juryFence->length;
  }
  std::optional<double> cutFence, cutLeft;
  if (scene.cut == Known::whole) cutFence = scene.fenceLength, cutLeft = scene.trueWood;
  s += "<div class=\"cuts\">";
  // Both pictures get the same size object, which keeps the two drawings comparable.
  s += "<section class=\"cut\"><h2>The contestant's cut</h2>" +
       cutFigures(scene.cutCount, scene.cutValue, scene.cutWood, scene.cut, cutFence, cutLeft, "contestant") +
       picture(scene, Whose::contestant, size) + "</section>";
  s += "<section class=\"cut\"><h2>The jury's cut</h2>" +
       cutFigures(scene.juryCount, scene.juryValue, scene.juryWood, scene.jury, juryFence, juryLeft, "jury") +
       picture(scene, Whose::jury, size) + "</section>";
  s += "</div>";
  s += "<p class=\"legend\"><span class=\"standing\">standing tree</span><span class=\"cut\">cut tree</span>"
       "<span class=\"unknown\">cut or standing: not known</span><span class=\"fence\">fence</span></p>\n";

  s += "<div class=\"details\">";
  s += "<section class=\"report\"><h2>What decided it</h2>" + numbers(scene);
  s += "<h2>How far each file was read</h2>" + progress(scene) + "</section>";
  // The output and the answer are printed in either case, marked only if reading stopped there.
  // The test input is added only when the stop lies in it; -1 matches none of the three.
  int stopped = stoppedIn(scene);
  s += "<section class=\"report\"><h2>The contestant's output as printed</h2>" + printed(scene.files[1], stopped == 1);
  s += "<h2>The jury's answer as printed</h2>" + printed(scene.files[2], stopped == 2);
  if (stopped == 0) s += "<h2>The test input as printed</h2>" + printed(scene.files[0], true);
  if (!scene.trees.empty()) s += "<h2>Trees</h2>" + treeTable(scene);
  // The main, body and html elements closed here are not opened in this function, so documentStart
  // has to leave them open.
  s += "</section></div></main></body></html>\n";
  return s;
}

}  // namespace view
