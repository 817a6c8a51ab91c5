/*
 * Checks the HTML and SVG text that the view functions build, using Scene values filled in by
 * hand, so no check is run. A test usually takes the accepted scene from finished, changes the
 * fields it is about, renders it and looks for exact fragments of the result, often cut out with
 * between. Expected fragments therefore depend on the spelling, spacing and attribute order of the
 * markup, and a change of markup has to be made in both places. The tests share no state: each
 * builds its own scene, and where one goes on with the same scene, the changes made earlier in it
 * still hold.
 */
#include "view/view_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include "framework/text/cp866.h"
#include "framework/text/cp866_literal.h"
#include "view/view_run.h"

using core::FileRole;
using core::NumberKind;
using core::ReadFault;
using core::ReadFaultKind;
using core::ResultCode;
using fence::Check;
using fence::Finding;
using fence::Outcome;
using fence::Step;
using view::Known;
using view::Scene;
using view::TreeMark;

namespace {

// A check that ran to its end on the given forest with the given cut.
Scene finished(std::vector<TreeMark> trees) {
  // Only the fields set here differ from Scene's defaults. The values, counts and wood are not
  // worked out from the cut marks of the trees, so a test that looks at those figures must set
  // them itself.
  Scene s;
  s.verdict = core::report::verdictFor(ResultCode::ok, Text("Срублено деревьев: 1"_cp866), true);
  s.finding.check = Check::accepted;
  s.at = Step::end;
  for (fence::Outcome& o : s.outcome) o = fence::Outcome::held;
  // The size has to be read before the next line moves the vector away; the other way round the
  // count would come from a moved-from vector.
  s.declaredTrees = static_cast<int>(trees.size());
  s.trees = std::move(trees);
  // Both lists count as read to their end. The fence, the standing trees and the relations in the
  // table depend on this, so tests of a check that stopped early lower these to partly or no.
  s.cut = s.jury = Known::whole;
  s.tolerance = 0.01;
  return s;
}

// A file as the check left it, not read again.
view::FileState file(std::string_view name, bool present, std::uint64_t taken, bool atEnd) {
  // The fields for the file's contents (head, headRead and length) keep their defaults; the test
  // of view::printed fills them in after this call.
  view::FileState f;
  f.name = name;
  f.present = present;
  f.taken = taken;
  f.atEnd = atEnd;
  return f;
}

// The text between `open` and the next `close`, after the first `open`.
std::string between(const std::string& page, const std::string& open, const std::string& close) {
  // A marker that is absent gives a visible word instead of an empty string, so it can't pass for
  // an empty element. If only the closing text is absent, the count passed to substr becomes huge
  // and the rest of the page is returned. With an x between a three-character opening and its
  // closing text, start moves from 0 to 3, the closing is found at 4 and one character is taken.
  std::size_t start = page.find(open);
  if (start == std::string::npos) return "<none>";
  start += open.size();
  return page.substr(start, page.find(close, start) - start);
}

// The drawing without its presentation attributes, to match its marks by
// class and place.
std::string plain(const std::string& svg) {
  // Each entry begins with a space and ends with the equals sign and the quote, so it matches one
  // whole attribute name: the entry for stroke leaves stroke-width alone, and the one for fill
  // leaves fill-opacity alone. An attribute added to the drawing just for its looks belongs in
  // this list, or the fragments matched by class and place stop matching.
  static const char* const looks[] = {" fill=\"", " fill-opacity=\"", " stroke=\"", " stroke-width=\"",
                                      " stroke-linejoin=\"", " stroke-linecap=\"", " stroke-dasharray=\"",
                                      " font-size=\"", " font-weight=\"", " font-style=\"", " paint-order=\"",
                                      " vector-effect=\""};
  // Each pass erases from the attribute's leading space up to and including its closing quote,
  // then searches from the start again until none is left. For a fill of red found at index 2, the
  // value starts at 9, the closing quote is at 12, and 11 characters go. The search for the
  // closing quote must begin after the opening one, or the value would stay behind.
  std::string out = svg;
  for (const char* look : looks)
    for (std::size_t at; (at = out.find(look)) != std::string::npos;)
      out.erase(at, out.find('"', at + std::string_view(look).size()) + 1 - at);
  return out;
}

// Takes the first comment span of the page. An unescaped closing span inside the comment would end
// the text early here, so the comparison with the expected text would fail.
std::string commentOf(const std::string& page) { return between(page, "<span class=\"comment\">", "</span>"); }

// What one code page 866 byte becomes in the page: its glyph in UTF-8, or
// the reference of a character that means something in markup.
std::string shown(unsigned char b) {
  // The expected text is worked out here from the glyph table and not with view::escaped, so that
  // an error in the page's escaping can't repeat itself in the expectation. The five markup
  // characters must be handled before the table, which would give them back as they are.
  switch (b) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
  }
  // UTF-8 by hand in one, two or three bytes. U+041F takes the middle branch: its upper bits are
  // 0x10 and its lower six 0x1F, giving D0 9F. U+2190 takes the last and gives E2 86 90. Three
  // bytes reach U+FFFF, which covers code page 866; a glyph beyond that would need a fourth.
  char32_t c = cp866::glyphs[b];
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// No byte that could end an element or break the UTF-8 text: no control
// byte but LF, and every '<' opens one of the page's own elements.
void expectClean(const std::string& page) {
  // An ASSERT that fails here leaves only this helper, and the calling test goes on. The four
  // searches below are for the pieces of markup that the tests plant in comments and names, so a
  // test that plants something else needs its own search.
  for (char c : page) {
    // Where char is signed, the bytes of a UTF-8 character are negative and would fail the
    // comparison with 0x20, so the cast comes first.
    auto b = static_cast<unsigned char>(c);
    ASSERT_TRUE(b >= 0x20 || b == '\n') << "byte " << int(b);
    // DEL lies above 0x20 and passes the range test, so it is refused separately.
    ASSERT_NE(b, 0x7F);
  }
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_EQ(page.find("<answers>"), std::string::npos);
  EXPECT_EQ(page.find("onload=\""), std::string::npos);
}

}  // namespace

// Puts each of the 256 byte values alone into a comment and compares the whole comment element, so
// that a byte dropped, doubled or shown as another one fails under its own number.
TEST(Escaping, EveryByteOfAComment) {
  for (int b = 0; b < 256; ++b) {
    Scene s = finished({});
    char byte = static_cast<char>(b);
    // The view is given its length of 1 because byte 0 would otherwise end the string and test an
    // empty comment.
    s.verdict = core::report::verdictFor(ResultCode::wrongAnswer, Text(std::string_view(&byte, 1)), true);
    std::string page = view::page(s);
    EXPECT_EQ(commentOf(page), shown(static_cast<unsigned char>(b))) << "byte " << b;
    expectClean(page);
  }
}

// The comment tries to close its own span and open a script; the file name carries a quote that
// would end an attribute if it were written into one as it stands. Both must come out as text.
TEST(Escaping, MarkupInCommentsAndNames) {
  Scene s = finished({});
  s.verdict = core::report::verdictFor(ResultCode::presentationError,
                                       Text("Вместо \"</span><script>alert(1)</script>\""_cp866), true);
  s.files[1] = file("<i>out\" onload=\"x'.txt", true, 3, false);
  std::string page = view::page(s);
  EXPECT_EQ(commentOf(page), "Вместо &quot;&lt;/span&gt;&lt;script&gt;alert(1)&lt;/script&gt;&quot;");
  EXPECT_NE(page.find("&lt;i&gt;out&quot; onload=&quot;x&#39;.txt"), std::string::npos);
  // A long path may break after each slash. The break elements are the page's own and stand
  // between the escaped parts of the name, so they must stay markup while the angle brackets of
  // the name become references.
  s.files[2] = file("jury/<answers>/07.a", true, 0, false);
  page = view::page(s);
  EXPECT_NE(page.find("jury/<wbr>&lt;answers&gt;/<wbr>07.a"), std::string::npos);
  expectClean(page);
  expectClean(page);
  // The description too, in the page's title as well.
  EXPECT_EQ(between(page, "<title>", "</title>"), "fence-view: PE Неверный формат вывода");
}

// Cyrillic given as UTF-8 passes through unchanged: this function replaces markup characters and
// does not convert from code page 866, unlike the path a verdict's comment takes.
TEST(Escaping, Text) {
  EXPECT_EQ(view::escaped("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
  EXPECT_EQ(view::escaped("дерево"), "дерево");
  EXPECT_EQ(view::escaped(""), "");
}

// A byte that is not part of a valid UTF-8 character becomes one U+FFFD of its own, so a surrogate
// in three bytes gives three of them. The C1 control is different: C2 85 is one valid character
// that is not shown, and gives just one. Some literals are split in two because a hexadecimal
// escape takes every hex digit after it, and the letter b would join the FF.
TEST(NameText, KeepsUtf8AndReplacesTheRest) {
  struct Case { std::string bytes, text; };
  for (const Case& c : std::vector<Case>{
           {"forest.in", "forest.in"},
           {"лес.in", "лес.in"},
           {"\xF0\x9F\x8C\xB2", "\xF0\x9F\x8C\xB2"},           // a four-byte character
           {"a\xFF" "b", "a\uFFFD" "b"},                        // no UTF-8 byte
           {"\x80", "\uFFFD"},                                  // a lone continuation
           {"\xC0\xAF", "\uFFFD\uFFFD"},                        // an overlong '/'
           {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},              // a surrogate
           {"\xED\xBF\xBF", "\uFFFD\uFFFD\uFFFD"},              // the last surrogate, U+DFFF
           {"\xE2\x82", "\uFFFD\uFFFD"},                        // cut short
           {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},    // beyond U+10FFFF
           {"\x1B[31m", "\u2190[31m"},                          // ESC as its glyph
           {"\xC2\x85", "\uFFFD"},                              // a C1 control
           {"<b>", "<b>"},                                      // escaped later, as all text
       })
    EXPECT_EQ(view::nameText(c.bytes), c.text) << c.bytes;
}

TEST(Outline, WalksTheSidesOnce) {
  using Sides = std::vector<std::pair<int, int>>;
  // The sides come in no order and either way round. The expected walk starts at the lowest number
  // and goes to the lower of its two neighbours: tree 1 touches 3 and 2, so 2 follows, then 4,
  // then 3. This fixes one of the many ways to write the same cycle.
  EXPECT_EQ(view::outline({{4, 2}, {1, 3}, {2, 1}, {3, 4}}), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(view::outline({{5, 7}, {7, 9}, {9, 5}}), (std::vector<int>{5, 7, 9}));
  EXPECT_TRUE(view::outline(Sides{}).empty());
  EXPECT_TRUE(view::outline({{1, 2}}).empty());
  EXPECT_TRUE(view::outline({{1, 2}, {2, 3}}).empty());                                  // open
  // Each tree here has exactly two sides, so counting sides per tree does not reveal the fault. A
  // walk from 1 returns after three of the six sides, and it is the sides left over that make the
  // result empty.
  EXPECT_TRUE(view::outline({{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}}).empty());  // two cycles
  // Tree 1 has three sides and tree 4 only one, so there is no single way round although 1, 2 and
  // 3 do close.
  EXPECT_TRUE(view::outline({{1, 2}, {2, 3}, {3, 1}, {1, 4}}).empty());                  // a branch
}

TEST(RealText, SixDecimalsAtMost) {
  // The largest double is about 1.8e308, so an infinity is shown in words as a figure beyond that,
  // with its sign kept.
  const double huge = std::numeric_limits<double>::infinity();
  // The cases cover three forms: fixed with at most six decimals and no trailing zeros, a short
  // exponent form for a value that six decimals would show as zero (2.81347e-7), and a long
  // exponent form for very large ones. 9.9999999e15 also checks that rounding up carries into the
  // exponent and gives 1.000000e+16.
  struct Case { double v; const char* text; };
  for (Case c : {Case{0.0, "0"}, {10.0, "10"}, {1.34, "1.34"}, {-25.0, "-25"}, {32.66466234, "32.664662"},
                 {0.0046623, "0.004662"}, {2.81347e-7, "2.81e-07"}, {1e20, "1.000000e+20"}, {0.01, "0.01"},
                 {9.9999999e15, "1.000000e+16"}, {-0.0, "-0"}, {huge, "beyond 1.8e308"}, {-huge, "beyond -1.8e308"}})
    EXPECT_EQ(view::realText(c.v), c.text) << c.text;
}

// The frame maps forest coordinates to drawing coordinates. The cases are those where a scale
// taken from the forest's extent alone would break down: no tree at all, no breadth in one or both
// directions, and the full range, whose extent is 65535.
TEST(Frame, OneScaleYUpEveryTreeInside) {
  struct Case { const char* what; std::vector<TreeMark> trees; };
  for (const Case& c : std::vector<Case>{
           {"no tree", {}},
           {"one tree", {{1, 5, -7, 1, 1, false}}},
           {"a level line", {{1, 0, 0, 1, 1, false}, {2, 100, 0, 1, 1, false}}},
           {"an upright line", {{1, 3, -50, 1, 1, false}, {2, 3, 50, 1, 1, false}}},
           {"the whole range", {{1, -32768, -32768, 1, 1, false}, {2, 32767, 32767, 1, 1, false}}},
       }) {
    view::Frame f = view::frameFor(c.trees);
    EXPECT_NEAR(f.px(f.maxX) - f.px(f.minX), f.width, 1e-6) << c.what;
    // The lowest y is placed furthest down, so it gives the larger py, and the subtraction runs
    // the other way round from the one for x.
    EXPECT_NEAR(f.py(f.minY) - f.py(f.maxY), f.height, 1e-6) << c.what;
    EXPECT_GT(f.width, 100) << c.what;   // a line still gets breadth
    EXPECT_GT(f.height, 100) << c.what;
    EXPECT_LE(std::max(f.width, f.height), 560.5) << c.what;
    EXPECT_GE(f.tick, 1) << c.what;
    for (const TreeMark& t : c.trees) {
      EXPECT_GT(f.px(t.x), f.left + 10) << c.what;
      EXPECT_LT(f.px(t.x), f.left + f.width - 10) << c.what;
      EXPECT_GT(f.py(t.y), f.top + 10) << c.what;
      EXPECT_LT(f.py(t.y), f.top + f.height - 10) << c.what;
    }
    if (c.trees.size() == 2) {  // the same scale on both axes, y growing upwards
      // SVG counts y downwards, so dy is taken as first minus second to come out positive for a
      // second tree that stands higher. Both differences must then equal the forest's difference
      // times the same scale, or shapes and angles would be distorted.
      double dx = f.px(c.trees[1].x) - f.px(c.trees[0].x), dy = f.py(c.trees[0].y) - f.py(c.trees[1].y);
      EXPECT_NEAR(dx, (c.trees[1].x - c.trees[0].x) * f.scale, 1e-6) << c.what;
      EXPECT_NEAR(dy, (c.trees[1].y - c.trees[0].y) * f.scale, 1e-6) << c.what;
    }
  }
}

TEST(Picture, TheFenceAsTheCheckerMeasuresIt) {
  // Numbered so that the corners' order is not the walk around them.
  std::vector<TreeMark> square = {{1, 0, 0, 1, 0, false}, {2, 4, 4, 1, 0, false}, {3, 4, 0, 1, 0, false},
                                  {4, 0, 4, 1, 0, false}, {5, 2, 2, 1, 9, true}};
  Scene s = finished(square);
  // The corners are listed by number, and the order around the square comes from the sides. From
  // 1, with neighbours 3 and 4, the walk goes 1, 3, 2, 4, which gives the points 0,0 then 4,0 then
  // 4,4 then 0,4. Joining the corners as listed would draw a crossed shape.
  s.corners = {1, 2, 3, 4};
  s.sides = {{3, 1}, {2, 3}, {4, 1}, {4, 2}};
  std::string svg = plain(view::picture(s));
  EXPECT_EQ(between(svg, "<polygon class=\"fence\" points=\"", "\""), "0,0 4,0 4,4 0,4");
  EXPECT_EQ(svg.find("<polyline"), std::string::npos);

  // The world group's matrix puts each corner on its tree's marker.
  std::string transform = between(svg, "<g class=\"world\" transform=\"matrix(", ")");
  double a, d, e, f;
  // All four conversions must succeed, because the variables have no starting value and are used
  // below. The two zeros in the format also require a matrix without skew or rotation.
  ASSERT_EQ(std::sscanf(transform.c_str(), "%lf 0 0 %lf %lf %lf", &a, &d, &e, &f), 4) << transform;
  view::Frame frame = view::frameFor(square);
  EXPECT_NEAR(a, frame.scale, 1e-6);
  // The fence is written in forest coordinates and its group scales it; the negative factor turns
  // y upwards, as py does for the markers.
  EXPECT_NEAR(d, -frame.scale, 1e-6);
  for (const TreeMark& t : square) {
    char marker[64];
    // Applies the parsed matrix to the tree by hand and prints the result with one decimal, the
    // precision of the markers in the drawing. A fence and markers placed by different formulas
    // would no longer agree here.
    std::snprintf(marker, sizeof marker, "cx=\"%.1f\" cy=\"%.1f\"", a * t.x + e, d * t.y + f);
    EXPECT_NE(svg.find(marker), std::string::npos) << "tree " << t.number << " " << marker;
  }

  // A segment is walked there and back: drawn doubled.
  s.corners = {1, 3};
  // With two corners there is no cycle to walk, so the line has to come from the corners alone,
  // even with no sides recorded. Two lines are expected over the same two points: the doubled
  // fence and its gap.
  s.sides.clear();
  svg = plain(view::picture(s));
  EXPECT_EQ(between(svg, "<polyline class=\"fence doubled\" points=\"", "\""), "0,0 4,0");
  EXPECT_EQ(between(svg, "<polyline class=\"fence-gap\" points=\"", "\""), "0,0 4,0");
  EXPECT_EQ(svg.find("<polygon"), std::string::npos);

  // One point, or a cut not read to its end: no fence at all.
  for (auto [corners, cut] : {std::pair{std::vector<int>{1}, Known::whole}, {{1, 2, 3, 4}, Known::partly}}) {
    s.corners = corners;
    // The segment case above cleared the sides, so they are put back. The fence must then be
    // absent because of the single corner or the cut read in part, not because there is nothing to
    // join.
    s.sides = {{3, 1}, {2, 3}, {4, 1}, {4, 2}};
    s.cut = cut;
    svg = plain(view::picture(s));
    // The searched text has no closing quote, so it finds the plain fence, the doubled one and the
    // gap alike.
    EXPECT_EQ(svg.find("class=\"fence"), std::string::npos);
  }
  EXPECT_EQ(svg.find("No tree to draw"), std::string::npos);
  EXPECT_NE(view::picture(finished({})).find("No tree to draw"), std::string::npos);
}

TEST(Picture, TreesStandingCutAndTogether) {
  Scene s = finished({{1, 0, 0, 1, 0, false}, {2, 5, 5, 1, 0, false}, {3, 5, 5, 1, 9, true}, {4, 9, 0, 1, 9, true}});
  std::string svg = plain(view::picture(s));
  // Trees 2 and 3 share a point: one ring, both numbers on one label.
  std::size_t rings = 0;
  // Each search starts one past the previous hit, so every ring is counted. Exactly one is
  // expected, although two trees stand at that point.
  for (std::size_t at = svg.find("class=\"together\""); at != std::string::npos; at = svg.find("class=\"together\"", at + 1))
    ++rings;
  EXPECT_EQ(rings, 1u);
  EXPECT_NE(svg.find("<tspan class=\"standing\">2</tspan>, <tspan class=\"cut\">3</tspan>"), std::string::npos);
  // A point of cut trees alone is a stump; one with a standing tree is a tree.
  EXPECT_NE(svg.find("<tspan class=\"cut\">4</tspan>"), std::string::npos);
  // The drawing takes its places from the same frame, so the expected centres can be computed here
  // from forest coordinates and need no pixel numbers that would change with the layout.
  view::Frame f = view::frameFor(s.trees);
  char at[64];
  std::snprintf(at, sizeof at, "cx=\"%.1f\" cy=\"%.1f\"", f.px(9), f.py(0));
  EXPECT_EQ(between(svg, "<circle class=\"stump\" ", " r="), at);
  std::snprintf(at, sizeof at, "cx=\"%.1f\" cy=\"%.1f\"", f.px(5), f.py(5));
  EXPECT_NE(svg.find(std::string("<circle class=\"standing\" ") + at), std::string::npos);
  EXPECT_NE(svg.find(std::string("<circle class=\"together\" ") + at), std::string::npos);
  // Before the whole cut is read a tree not named is neither.
  s.cut = Known::partly;
  svg = plain(view::picture(s));
  EXPECT_NE(svg.find("<tspan class=\"unknown\">1</tspan>"), std::string::npos);
  // Tree 1 was not named in the part that was read, but it may still be named further on, so it
  // must not be drawn as standing.
  EXPECT_EQ(svg.find("<circle class=\"standing\""), std::string::npos);
}

TEST(Numbers, EachFigureAgainstTheOneItIsHeldTo) {
  Scene s = finished({});
  // The figures fit together: 34 of wood less a fence of 32.664662 leaves 1.335338, and the stated
  // 1.34 is 0.004662 away from that. The orders below give the sign of each comparison (1 greater,
  // 0 equal, -1 less) and have to agree with the figures: 12 against 10 is 1, and 0.004662 against
  // the tolerance of 0.01 is -1.
  s.cutValue = 12, s.juryValue = 10, s.cutCount = 4, s.juryCount = 4, s.cutWood = 34;
  s.fenceLength = 32.664662, s.trueWood = 1.335338, s.statedWood = 1.34, s.deviation = 0.004662;
  s.valueOrder = 1, s.countOrder = 0;
  s.woodAgainstFence = 1, s.statedAgainstTrue = 1, s.deviationAgainstTolerance = -1;
  // As the record of a run that went on past a failed value check, which
  // none does: each row shows its own outcome.
  s.outcome[static_cast<int>(Step::value)] = Outcome::failed;
  std::string table = view::numbers(s);
  // The label must be the full end of the row's heading, since the closing tag is joined to it; a
  // label that is not found gives the word from between. The lambda holds table by reference, so
  // after each new assignment it reads the new table.
  auto rowOf = [&](const std::string& label) { return between(table, label + "</th>", "</tr>"); };
  // Every column says what it holds.
  EXPECT_NE(table.find("<th>The checker's test</th><th>What it found</th><th></th>"
                       "<th>The figure it is held to</th><th>Outcome</th>"),
            std::string::npos);
  EXPECT_EQ(table.find("Against"), std::string::npos);
  EXPECT_EQ(rowOf("Value at most the jury's"),
            "<td><small>value</small> 12</td><td class=\"relation\">&gt;</td><td><small>the jury's value</small> 10</td>"
            "<td class=\"outcome failed\">\u2717 fails</td>");
  EXPECT_EQ(rowOf("At equal value, trees at most the jury's"),
            "<td><small>trees</small> 4</td><td class=\"relation\">=</td><td><small>the jury's trees</small> 4</td>"
            "<td class=\"outcome passed\">\u2713 holds</td>");
  // The space before the figure is part of the match, so that 34 can't be found as the end of a
  // longer number such as 134.
  EXPECT_NE(rowOf("Cut wood at least the fence length").find(" 34</td><td class=\"relation\">&gt;</td>"), std::string::npos);
  EXPECT_NE(rowOf("Cut wood at least the fence length").find(" 32.664662</td>"), std::string::npos);
  EXPECT_NE(rowOf("Stated left-over wood against the true one").find(" 1.34</td><td class=\"relation\">&gt;</td>"),
            std::string::npos);
  const std::string wood = "Stated left-over wood within the tolerance of the true one";
  EXPECT_NE(rowOf(wood).find(" 0.004662</td><td class=\"relation\">&lt;</td>"), std::string::npos);
  EXPECT_NE(rowOf(wood).find(" 0.01</td>"), std::string::npos);
  // In this row the jury's figure stands on the left, so the sign is turned round: 10 is less than
  // 12 here, while the first row shows 12 greater than 10.
  EXPECT_NE(rowOf("The cut no better than the jury's").find("10</td><td class=\"relation\">&lt;</td>"),
            std::string::npos);

  // What the check did not read is shown as such, and a list read in part
  // as what was read so far.
  for (int i = static_cast<int>(Step::juryList); i < fence::stepCount; ++i) s.outcome[i] = Outcome::notReached;
  // Must follow the loop, which marks this step as not reached along with the later ones. The
  // result is the record of a check that stopped in the jury's list.
  s.outcome[static_cast<int>(Step::juryList)] = Outcome::failed;
  s.at = Step::juryList;
  s.jury = Known::partly;
  s.statedWood.reset();
  s.deviation.reset();
  table = view::numbers(s);
  // valueOrder is still 1 from above, yet no sign may be shown: the jury's 10 is only a sum so
  // far, and a comparison with it would mean nothing.
  EXPECT_EQ(rowOf("Value at most the jury's"),
            "<td><small>value</small> 12</td><td class=\"relation\"></td><td><small>the jury's value</small> 10 "
            "<small>so far</small></td><td class=\"outcome unknown\">not reached</td>");
  EXPECT_NE(rowOf("Stated left-over wood against the true one").find("<td class=\"unknown\" title=\"not read\">"),
            std::string::npos);
  // The counts of 4 are still in the scene. A list that was not read must hide them behind a dash,
  // so that leftover numbers are not taken for results.
  s.cut = Known::no;
  s.jury = Known::no;
  table = view::numbers(s);
  EXPECT_EQ(rowOf("At equal value, trees at most the jury's"),
            "<td class=\"unknown\" title=\"not read\">\u2014</td><td class=\"relation\"></td>"
            "<td class=\"unknown\" title=\"not read\">\u2014</td><td class=\"outcome unknown\">not reached</td>");
}

// The row of the check running when the check ended stands out, whatever
// the figures: those of a cut equal to the jury's.
TEST(Numbers, TheRowThatDecidedTheVerdict) {
  struct Case {
    const char* what;
    Check check;
    Step at;
    const char* row;
  };
  for (const Case& c : std::vector<Case>{
           {"a larger value", Check::valueAboveJury, Step::value, "Value at most"},
           {"wood too short", Check::fenceTooLong, Step::fence, "Cut wood at least"},
           {"a tree named twice", Check::treeTwice, Step::cut, "The contestant's cut read"},
           {"better than the jury's value", Check::valueBelowJury, Step::comparison, "The cut no better"},
           {"more after the answer", Check::moreAfterAnswer, Step::end, "Nothing after the answer"},
           {"ended outside the judging", Check::none, Step::files, nullptr},
       }) {
    // The scene has every step marked as held and the figures of both cuts equal, so neither the
    // outcomes nor the numbers can point to the row. Only the finding and the step differ between
    // the cases.
    Scene s = finished({});
    s.finding.check = c.check;
    s.at = c.at;
    s.cutValue = s.juryValue = 10, s.cutCount = s.juryCount = 4;
    std::string table = view::numbers(s);
    std::size_t marked = 0;
    for (std::size_t at = table.find("<tr class=\"decided\">"); at != std::string::npos;
         at = table.find("<tr class=\"decided\">", at + 1))
      ++marked;
    // One row at most is marked. A check that ended outside the judging has no row of its own, and
    // then none is.
    EXPECT_EQ(marked, c.row ? 1u : 0u) << c.what;
    if (c.row) {
      // The class and the heading are matched as one piece, which ties the mark to the expected
      // row; the count above would also accept a mark on the wrong one.
      EXPECT_NE(table.find(std::string("<tr class=\"decided\"><th scope=\"row\">") + c.row), std::string::npos)
          << c.what;
    }
  }
}

TEST(Gloss, EveryFindingInEnglish) {
  // A finding's two numbers are what was found and what it is held to: with 12 and 10 the sentence
  // says that 10 is possible instead of 12. Some findings, such as a tree outside the forest,
  // carry numbers that the English sentence does not repeat.
  struct Case { ResultCode code; Finding finding; const char* english; };
  auto fault = [](ReadFaultKind kind, FileRole role, NumberKind expected = NumberKind::integer,
                  std::string_view token = {}) {
    // The role is set separately after the fault is built. The tokens passed in are string
    // literals, so a view of them stays valid for as long as the cases are used.
    ReadFault f{kind, expected, token};
    f.role = role;
    return f;
  };
  for (const Case& c : std::vector<Case>{
           {ResultCode::ok, {Check::accepted, 4, 0, {}}, "Accepted. 4 trees cut."},
           {ResultCode::wrongAnswer,
            {Check::valueAboveJury, 12, 10, {}},
            "Wrong answer. Not optimal: a cut of value 10 is possible instead of 12."},
           {ResultCode::wrongAnswer,
            {Check::countAboveJury, 4, 3, {}},
            "Wrong answer. Not optimal: at the same value, 3 trees are enough instead of 4."},
           {ResultCode::wrongAnswer,
            {Check::fenceTooLong, 0, 0, {}},
            "Wrong answer. The fence cannot be built: the cut wood is shorter than the fence."},
           {ResultCode::wrongAnswer,
            {Check::woodOff, 0, 0, {}},
            "Wrong answer. Wrong left-over wood: further from the true one than the tolerance."},
           {ResultCode::wrongAnswer, {Check::treeOutside, 9, 2, {}}, "Wrong answer. A tree number outside the forest."},
           {ResultCode::wrongAnswer, {Check::treeTwice, 2, 0, {}}, "Wrong answer. A tree named twice."},
           {ResultCode::presentationError,
            {Check::cutMalformed, 0, 0,
             fault(ReadFaultKind::notANumber, FileRole::output, NumberKind::integer, "x9\x1b")},
            "Presentation error: the output is malformed. Found \"x9\u2190\" where an integer was expected."},
           {ResultCode::presentationError,
            {Check::woodMalformed, 0, 0, fault(ReadFaultKind::endOfData, FileRole::output, NumberKind::real)},
            "Presentation error: the output is malformed. The file ends where a real number was expected."},
           {ResultCode::presentationError,
            {Check::cutMalformed, 0, 0, fault(ReadFaultKind::outOfRange, FileRole::output)},
            "Presentation error: the output is malformed. A number out of range (an Integer, -32768 to 32767, was "
            "expected)."},
           {ResultCode::presentationError,
            {Check::cutMalformed, 0, 0, fault(ReadFaultKind::tooLong, FileRole::output)},
            "Presentation error: the output is malformed. A token of 256 characters or more."},
           {ResultCode::presentationError,
            {Check::moreAfterAnswer, 0, 0, fault(ReadFaultKind::moreData, FileRole::output)},
            "Presentation error: the output is malformed. More data in the output after the answer."},
           {ResultCode::presentationError,
            {Check::noOutput, 0, 0, fault(ReadFaultKind::missing, FileRole::output)},
            "Presentation error: the output is malformed. The file out (1).txt is missing."},
           {ResultCode::fail,
            {Check::juryTreeOutside, 99, 2, {}},
            "Checker failure: the test or the jury's answer is at fault. A tree number outside the forest (in "
            "jury/07.ans)."},
           {ResultCode::fail,
            {Check::answerFaulty, 0, 0, fault(ReadFaultKind::notANumber, FileRole::answer, NumberKind::integer, "x")},
            "Checker failure: the test or the jury's answer is at fault. Found \"x\" where an integer was expected "
            "(in jury/07.ans)."},
           {ResultCode::fail,
            {Check::tooManyTrees, 15, 14, {}},
            "Checker failure: the test or the jury's answer is at fault. Too many trees (more than 14) (in "
            "tests/big.in)."},
           {ResultCode::fail,
            {Check::inputFaulty, 0, 0, fault(ReadFaultKind::unreadable, FileRole::input)},
            "Checker failure: the test or the jury's answer is at fault. The test input could not be read (in "
            "tests/big.in)."},
           {ResultCode::fail,
            {Check::outputUnreadable, 0, 0, fault(ReadFaultKind::unreadable, FileRole::output)},
            "Checker failure. The contestant's output could not be read."},
           {ResultCode::fail,
            {Check::unopenable, 0, 0, fault(ReadFaultKind::unmeasurable, FileRole::answer)},
            "Checker failure: the test or the jury's answer is at fault. The file jury/07.ans could not be opened."},
           {ResultCode::fail,
            {Check::valueBelowJury, 9, 10, {}},
            "Checker failure: the test or the jury's answer is at fault. The contestant's cut is better than the "
            "jury's: the jury's answer is at fault."},
           {ResultCode::fail, {Check::none, 0, 0, {}}, "Checker failure: the test or the jury's answer is at fault."},
           {static_cast<ResultCode>(7), {Check::none, 0, 0, {}}, "Partial credit."},
       }) {
    Scene s = finished({});
    // The comment is the same single letter in every case, so the sentence can depend only on the
    // result code, the finding and the file names.
    s.verdict = core::report::verdictFor(c.code, Text("c"), true);
    s.finding = c.finding;
    // The three names differ, so a sentence that names a file also shows which of the three was
    // chosen: too many trees points to the input, and a bad jury tree to the answer.
    s.files[0] = file("tests/big.in", true, 0, false);
    s.files[1] = file("out (1).txt", true, 0, false);
    s.files[2] = file("jury/07.ans", true, 0, false);
    EXPECT_EQ(view::gloss(s), c.english) << c.english;
  }
}

TEST(Page, WhereTheCheckStopped) {
  Scene s = finished({{1, 0, 0, 7, 3, false}, {2, 3, 4, 1, 10, false}});
  // A tree named twice is a fault of the contestant's list, so the page must take the byte count
  // from the second file, 39, and not from the input, where reading stopped after 18.
  s.finding = {Check::treeTwice, 2, 0, {}};
  s.cut = Known::partly;
  s.jury = Known::no;
  s.files[0] = file("in.txt", true, 18, false);
  s.files[1] = file("out.txt", true, 39, false);
  s.files[2] = file("ans.txt", true, 0, false);
  std::string page = view::page(s);
  EXPECT_NE(page.find("Reading stopped in the contestant's output after 39 bytes."), std::string::npos);
  EXPECT_NE(page.find("<td>stopped after 18 bytes</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>nothing read</td>"), std::string::npos);
  EXPECT_NE(page.find("No fence is drawn"), std::string::npos);

  // Now the fault lies in the input, so the sentence has to switch to the first file. With atEnd
  // set below, it also says that the data ended there. Three trees declared against the two in the
  // scene give the text about the part that was read.
  s.finding = {Check::inputFaulty, 0, 0, ReadFault{ReadFaultKind::endOfData}};
  s.declaredTrees = 3;
  s.files[0].atEnd = true;
  page = view::page(s);
  EXPECT_NE(page.find("Reading stopped in the test input after 18 bytes, at the end of its data."), std::string::npos);
  EXPECT_NE(page.find("n = 3, of which 2 read."), std::string::npos);
  // A default FileState is a file that was not opened, which differs from one that was looked for
  // and is missing. Missing files also read differently by role: a missing input counts as empty,
  // a missing output is just missing.
  s.files[2] = {};
  s.files[1] = file("missing.txt", false, 0, true);
  s.files[0] = file("missing.in", false, 0, true);
  page = view::page(s);
  EXPECT_NE(page.find("<td>not opened</td>"), std::string::npos);
  EXPECT_NE(page.find("missing.in</td><td>missing: reads as empty</td>"), std::string::npos);
  EXPECT_NE(page.find("missing.txt</td><td>missing</td>"), std::string::npos);
  s.declaredTrees.reset();
  EXPECT_NE(view::page(s).find("The number of trees was not read."), std::string::npos);
  s.declaredTrees = 15;
  // With 15 declared, the forest is refused for its size, so the scene holds no trees, and the
  // page must give the limit of 14 instead of saying how many were read.
  s.trees.clear();
  EXPECT_NE(view::page(s).find("n = 15: more than the 14 trees"), std::string::npos);
  // A count below one is a forest without trees, read whole.
  for (int n : {0, -3}) {
    s.declaredTrees = n;
    EXPECT_NE(view::page(s).find("n = " + std::to_string(n) + ": no trees."), std::string::npos) << n;
  }
}

TEST(Page, VerdictColours) {
  // The class follows the result code, except that an accepted verdict with the last argument
  // false is shown as extra. The quote after the class in the search text means that no further
  // class may follow it.
  struct Case { ResultCode code; bool atEnd; const char* cls; };
  for (Case c : {Case{ResultCode::ok, true, "accepted"},
                 {ResultCode::ok, false, "extra"},
                 {ResultCode::wrongAnswer, true, "rejected"},
                 {ResultCode::presentationError, true, "rejected"},
                 {ResultCode::fail, true, "failure"},
                 {static_cast<ResultCode>(7), true, "partial"}}) {
    Scene s = finished({});
    s.verdict = core::report::verdictFor(c.code, Text("c"), c.atEnd);
    EXPECT_NE(view::page(s).find(std::string("<p class=\"verdict ") + c.cls + "\""), std::string::npos) << c.cls;
  }
}

TEST(Printed, EveryByteAsTheConsoleShowsItAndTheStopMarked) {
  struct Case {
    // The head is what is read again for display, and taken is how many bytes the check had
    // consumed. In the first case 4 bytes end right after x9, so the token before the stop is
    // marked; in the second, 7 bytes end just before junk, so the one after it is. If all bytes
    // are taken and no token touches the end, a caret stands there.
    const char* what;
    std::string head;
    std::uint64_t taken;
    bool mark;
    std::vector<std::string> shows;
  };
  // The markers are spelled out once here. A line number is joined to the start of the expected
  // text to show on which line it falls, so both the splitting into lines and the numbering are
  // checked.
  const std::string line = "<span class=\"line-number\">";
  const std::string token = "<mark title=\"reading stopped at this token\">";
  const std::string caret = "<mark class=\"at\" title=\"reading stopped here\">\u2038</mark>";
  for (const Case& c : std::vector<Case>{
           {"the token before the stop", "2 x9\n10\n", 4, true, {line + "1</span>2 " + token + "x9</mark>\n", line + "2</span>10\n"}},
           {"the token after the stop", "1 2\n\n  junk\n", 7, true, {line + "3</span>  " + token + "junk</mark>\n"}},
           {"the end of the data", "2\n", 2, true, {caret + " <small class=\"cut\">the end of the data</small>"}},
           {"the end of a last line", "2\n1", 3, true, {line + "2</span>" + token + "1</mark>\n"}},
           {"no mark when not asked", "2 x9\n", 4, false, {line + "1</span>2 x9\n"}},
           {"markup and control bytes", "<b>&\x1b\x01\t\r\n", 0, false, {"&lt;b&gt;&amp;\u2190\u263A\u25CB\u266A\n"}},
           {"code page 866 bytes", "\x8f\xe0\xa8\xa2\xa5\xe2\n", 0, false, {"Привет\n"}},
           {"byte 26 ends the data", "1\x1a" "2\n", 1, false, {"1<span class=\"eod\" title=\"byte 26: the data end here\">\u2192</span>2"}},
           {"a long line cut", std::string(500, '7') + "\n", 0, false,
            {line + "1</span>" + std::string(96, '7') + "<small class=\"cut\"> \u2026 404 more bytes on this line</small>"}},
           {"many lines cut", std::string(40, '\n'), 0, false, {line + "16</span>\n</pre>", "24 more bytes not shown (40 in all)"}},
           {"a stop beyond the lines shown", std::string(40, '\n') + "x", 40, true,
            {"Reading stopped after byte 40, beyond the lines shown."}},
           {"an empty file", "", 0, false, {"(empty)"}},
       }) {
    view::FileState f = file("out.txt", true, c.taken, false);
    f.head = c.head;
    // Without this flag the file counts as not read again and its head is ignored, as the last
    // expectation of this test shows. The length equals the head's size here, so whatever is left
    // out is due to the limits on lines and line length: 40 line ends less the 16 lines shown
    // leave 24 bytes.
    f.headRead = true;
    f.length = c.head.size();
    std::string html = view::printed(f, c.mark);
    for (const std::string& text : c.shows) EXPECT_NE(html.find(text), std::string::npos) << c.what << "\n" << html;
    if (!c.mark) {
      EXPECT_EQ(html.find("<mark"), std::string::npos) << c.what;
    }
    expectClean(html);
  }
  // A long file: what is left out, counted from its length.
  view::FileState f = file("out.txt", true, 0, false);
  f.head = "1\n2\n";
  f.headRead = true;
  // This length does not fit in 32 bits, so it also checks that sizes are kept in a wider type:
  // 5000000000 less the 4 bytes of the head is 4999999996.
  f.length = 5000000000;
  EXPECT_NE(view::printed(f, false).find("4999999996 more bytes not shown (5000000000 in all)"), std::string::npos);
  f.headRead = false;
  EXPECT_NE(view::printed(f, false).find("Could not be read again"), std::string::npos);
}

// The label boxes of a drawing, measured from the SVG itself: each label's
// baseline and text, with DejaVu Sans Bold's advances at 12 px (a digit
// 0.696 em, a comma 0.380 em, a space 0.348 em) and its ink from 9 px above
// the baseline to 2.5 px below.
struct Box { double left, top, right, bottom; std::string text; };
static std::vector<Box> labelBoxes(const std::string& svg) {
  std::vector<Box> boxes;
  for (std::size_t at = svg.find("<text class=\"label\""); at != std::string::npos;
       at = svg.find("<text class=\"label\"", at + 1)) {
    // Only the opening tag is searched for the position, so an attribute of a later element can't
    // be picked up. If x or y is absent, between returns a word that is no number, and std::stod
    // throws, which fails the test.
    std::string tag = svg.substr(at, svg.find('>', at) - at);
    double x = std::stod(between(tag, " x=\"", "\"")), y = std::stod(between(tag, " y=\"", "\""));
    std::string body = svg.substr(svg.find('>', at) + 1, svg.find("</text>", at) - svg.find('>', at) - 1), text;
    // Skips the inner tags and keeps only the characters that are seen, because only they take up
    // width. A label for trees 2 and 3 leaves the text 2, 3 with two digits, a comma and a space:
    // 12 times 2.12 em, or 25.44 px.
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (body[i] == '<') i = body.find('>', i);
      else text += body[i];
    }
    double width = 0;
    for (char c : text) width += 12 * (c == ',' ? 0.380 : c == ' ' ? 0.348 : 0.696);
    // Takes x as the left edge of the text, so the boxes hold only for labels that are anchored at
    // their start.
    boxes.push_back({x, y - 9, x + width, y + 2.5, text});
  }
  return boxes;
}

TEST(Labels, NeverOverlapEachOtherOrATree) {
  auto tree = [](int n, int x, int y) { return TreeMark{n, x, y, 1, 1, false}; };
  struct Case { const char* what; std::vector<TreeMark> trees; };
  std::vector<Case> cases;
  // Six forests are built in one loop. For the pairs, the integer division comes before the
  // multiplication, so trees 1 and 2 stand at 0, trees 3 and 4 at 5, and the last two at 30.
  std::vector<TreeMark> together, close, line, box, limits, pairs;
  for (int i = 1; i <= 14; ++i) {
    together.push_back(tree(i, 3, 3));                                     // all at one point
    close.push_back(tree(i, 1000 + i % 4, 1000 + i / 4));                  // 1 apart in a wide forest
    line.push_back(tree(i, i - 1, 2 * (i - 1)));                           // on one line
    box.push_back(tree(i, (i - 1) % 4, (i - 1) / 4));                      // 14 trees in a 4 by 4 box
    limits.push_back(tree(i, i % 2 ? -32768 + i : 32767 - i, i % 3 ? 32767 : -32768));  // at the corners
    pairs.push_back(tree(i, (i - 1) / 2 * 5, 0));                           // two at each point
  }
  cases = {{"14 at one point", together}, {"14 close in a wide forest", {tree(1, -30000, 0)}}, {"14 on a line", line},
           {"14 in a small box", box}, {"at the coordinates' limits", limits}, {"pairs on a line", pairs},
           {"two far apart, one beside the other", {tree(1, 0, 0), tree(2, 1, 0), tree(3, 2000, 0)}},
           // Too close for their markers to keep the labels apart: only the
           // labels' cost for covering each other does.
           {"eight close together, one far off",
            {tree(1, 0, 0), tree(2, 1, 0), tree(3, 2, 0), tree(4, 3, 0), tree(5, 0, 1), tree(6, 1, 1), tree(7, 2, 1),
             tree(8, 3, 1), tree(9, 100, 100)}}};
  // The far tree at -30000 stretches the frame so much that trees one unit apart fall on nearly
  // the same pixel. The last of the close ones is left out to keep the forest at 14 trees.
  cases[1].trees.insert(cases[1].trees.end(), close.begin(), close.end() - 1);
  for (const Case& c : cases) {
    Scene s = finished(c.trees);
    std::string svg = view::picture(s);
    std::vector<Box> boxes = labelBoxes(svg);
    view::Frame f = view::frameFor(s.trees);
    std::map<std::pair<int, int>, int> points;
    // Counts the trees at each point, because a shared point carries a ring and needs more room
    // around it than a single marker.
    for (const TreeMark& t : c.trees) ++points[{t.x, t.y}];
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      // The numbers on a label are separated by commas, so it shows one number more than it has
      // commas.
      numbers += static_cast<std::size_t>(std::count(a.text.begin(), a.text.end(), ',')) + 1;
      EXPECT_GE(a.left, 0) << c.what << ": " << a.text;
      EXPECT_LE(a.right, f.svgWidth) << c.what << ": " << a.text;
      EXPECT_GE(a.top, 0) << c.what << ": " << a.text;
      EXPECT_LE(a.bottom, f.svgHeight) << c.what << ": " << a.text;
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        // Two boxes are apart if one ends before the other begins in at least one direction; edges
        // that just touch are allowed.
        bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
        EXPECT_TRUE(apart) << c.what << ": labels " << a.text << " and " << b.text;
      }
      // Clear of every tree's marker (its circle's square).
      for (const auto& [point, count] : points) {
        double x = f.px(point.first), y = f.py(point.second), r = count > 1 ? 11.5 : 7;
        bool clear = a.right <= x - r || x + r <= a.left || a.bottom <= y - r || y + r <= a.top;
        EXPECT_TRUE(clear) << c.what << ": label " << a.text << " on the tree at " << point.first << "," << point.second;
      }
    }
    // This also guards the loops above: with no labels found they would test nothing and pass, but
    // the sum would be 0.
    EXPECT_EQ(numbers, c.trees.size()) << c.what;  // every tree's number shown once
  }
}

TEST(Index, CountsRowsAndLinksWrittenByThePageCode) {
  auto row = [](std::string name, ResultCode code, const char* comment) {
    return view::IndexRow{name, name + ".html", core::report::verdictFor(code, Text(std::string_view(comment)), true),
                          "<svg></svg>", "A \"gloss\" <b>"};
  };
  // The rows are deliberately not in the order of the counts: a wrong answer comes first and there
  // are two of them, so neither the order of the rows nor their number can give accepted first by
  // accident.
  std::vector<view::IndexRow> rows = {
      row("secret/02", ResultCode::wrongAnswer, "c"), row("sample/01", ResultCode::ok, "c"),
      row("secret/a\t<b>&\"'", ResultCode::wrongAnswer, "<i>"), row("secret/03", ResultCode::fail, "c")};
  std::string page = view::indexPage("data", "out <put>", rows);
  // The counts, accepted first, each with its description.
  std::size_t accepted = page.find("<b>1</b> ok</span>"), rejected = page.find("<b>2</b> WA "),
              failed = page.find("<b>1</b> \u041E\u0428\u0418\u0411\u041A\u0410</span>");
  // The searches must have succeeded before the places are compared. The value for not found is
  // the largest there is, so a missing count would otherwise still satisfy a comparison that
  // expects it later.
  ASSERT_NE(accepted, std::string::npos);
  ASSERT_NE(rejected, std::string::npos);
  ASSERT_NE(failed, std::string::npos);
  EXPECT_LT(accepted, rejected);
  EXPECT_LT(rejected, failed);
  // Every link percent-encoded by the page code, whatever the name; the name
  // shown escaped. (A tab in a link was a finding of the page fuzz target.)
  EXPECT_NE(page.find("<a href=\"secret/a%09%3Cb%3E%26%22%27.html\">secret/<wbr>a\u25CB&lt;b&gt;&amp;&quot;&#39;</a>"),
            std::string::npos);
  EXPECT_NE(page.find("out &lt;put&gt;"), std::string::npos);
  EXPECT_NE(page.find("<small class=\"gloss\">A &quot;gloss&quot; &lt;b&gt;</small>"), std::string::npos);
  expectClean(page);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  Scene s = finished({});
  // The second argument is the way back to the index. It is encoded like the other links, with the
  // dots and the slash kept; without it the page has no link at all.
  EXPECT_NE(view::page(s, "../a\tb.html").find("<a href=\"../a%09b.html\">"), std::string::npos);
  EXPECT_EQ(view::page(s).find("<a href"), std::string::npos);
  EXPECT_NE(view::indexPage("data", "out", {}).find("No test: no file ending in .in"), std::string::npos);
}

// A test's row crosses from the process that judged it as bytes: every
// byte of every text comes back, and nothing but a whole row is taken.
TEST(Index, RowsCrossBetweenProcessesWhole) {
  // The texts hold line ends and a zero byte, which would break a format that separates its fields
  // by a character. The comment is given with its length of 4 so that the zero byte does not cut
  // it short.
  view::IndexRow row{"sub/a b\n", "sub/a b\n.in.html",
                     core::report::verdictFor(ResultCode::partialCredit, Text(std::string_view("x\0\n\xff", 4)), true),
                     "<svg>\n</svg>", ""};
  // The form can be read from the rows refused below: a line of nine numbers divided by single
  // spaces, for the code, the colour, the failed flag and the lengths of six texts, then the texts
  // one after the other with nothing between them.
  std::string text = view::rowText(row);
  view::IndexRow back;
  ASSERT_TRUE(view::rowFromText(text, back));
  EXPECT_EQ(back.name, row.name);
  EXPECT_EQ(back.link, row.link);
  EXPECT_EQ(back.verdict.code, row.verdict.code);
  EXPECT_EQ(back.verdict.colour, row.verdict.colour);
  EXPECT_EQ(back.verdict.failed, row.verdict.failed);
  EXPECT_EQ(back.verdict.description.view(), row.verdict.description.view());
  EXPECT_EQ(back.verdict.comment.view(), row.verdict.comment.view());
  EXPECT_EQ(back.thumbnail, row.thumbnail);
  EXPECT_EQ(back.gloss, row.gloss);
  view::IndexRow failure{"t", "t.in.html", core::report::failure(Text("c")), "", "g"};
  // The same variable is filled a second time, so each field of the previous row has to be
  // replaced, including by the empty thumbnail.
  ASSERT_TRUE(view::rowFromText(view::rowText(failure), back));
  EXPECT_TRUE(back.verdict.failed);

  // Each row breaks one rule and keeps the others. Where a length is missing, the five letters
  // still match the five lengths given, so only the count of numbers is wrong. The twenty nines
  // are more than 64 bits can hold and must be refused, not wrapped to a small length.
  for (const std::string& bad : std::vector<std::string>{
           "",
           text.substr(0, text.size() - 1),  // cut short
           text + "x",                       // more after it
           "0 10 0 1 1 1 1 1 1",             // no line end
           "0 10 0 1 1 1 1 1\nabcde",        // a length missing
           "0 10 0 1 1 1 1 1 1 1\nabcdefg",  // one too many
           "0 16 0 0 0 0 0 0 0\n",           // no palette colour
           "0 10 2 0 0 0 0 0 0\n",           // failed neither 0 nor 1
           "128 10 0 0 0 0 0 0 0\n",         // no code
           "0 10 0 -1 0 0 0 0 0\n",
           "0 10 0 0 0 0 0 0 99999999999999999999\n",
           "0  10 0 0 0 0 0 0 0\n",
           "0 10 0 0 0 0 0 0 0 \n",
           "0 1x 0 0 0 0 0 0 0\n",
       }) {
    view::IndexRow untouched;
    EXPECT_FALSE(view::rowFromText(bad, untouched)) << bad;
  }
  // Every text may be empty.
  ASSERT_TRUE(view::rowFromText("0 10 0 0 0 0 0 0 0\n", back));
  EXPECT_EQ(back.name, "");
  EXPECT_EQ(back.verdict.code, ResultCode::ok);
}

// The folders and the test's name reach the test's process as they are,
// through parameters that no system splits.
TEST(Index, TheTestOfARunNamedByParametersNoSystemSplits) {
  // The names cover what a command line tends to lose or split: a space, an empty text, quotes, a
  // tab, a backslash and a byte that is no UTF-8.
  std::string names[] = {"data", "out put", "", "sub/\"a\"\t\xff\\"};
  std::vector<std::string> parameters = view::testOfRunParameters(names[0], names[1], names[2], names[3]);
  ASSERT_EQ(parameters.size(), 4u);
  for (const std::string& p : parameters) {
    // An empty parameter can vanish on the way and shift the ones after it, so even the empty
    // third name must become something.
    ASSERT_FALSE(p.empty());
    // The cast keeps bytes from 0x80 from counting as negative; the comparison then refuses the
    // space, the tab and the other control characters, at which a command line might be split.
    for (char c : p) EXPECT_GT(static_cast<unsigned char>(c), ' ') << p;
  }
  std::string back[4];
  ASSERT_TRUE(view::fromTestOfRunParameters({parameters[0], parameters[1], parameters[2], parameters[3]}, back[0],
                                            back[1], back[2], back[3]));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back[i], names[i]);
  std::string unused[4];
  for (std::vector<std::string_view> bad : std::vector<std::vector<std::string_view>>{
           {"x", "x", "x"}, {"x", "x", "x", "x", "x"}, {"", "x", "x", "x"}, {"61", "x", "x", "x"},
           {"x6", "x", "x", "x"}, {"x6G", "x", "x", "x"}, {"x6A", "x", "x", "x"}})
    EXPECT_FALSE(view::fromTestOfRunParameters(bad, unused[0], unused[1], unused[2], unused[3])) << bad.size();
}
