#include "view/view_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "framework/text/cp866.h"

using view::Known;
using view::Scene;
using view::TreeMark;

namespace {

// A check that ran to its end on the given forest with the given cut.
Scene finished(std::vector<TreeMark> trees) {
  Scene s;
  s.verdict = report::verdictFor(ok, Text("Срублено деревьев: 1"_cp866), true);
  s.stage = Stage::finishing;
  s.declaredTrees = static_cast<int>(trees.size());
  s.trees = std::move(trees);
  s.cut = s.jury = Known::whole;
  s.tolerance = 0.01;
  return s;
}

// The text between `open` and the next `close`, after the first `open`.
std::string between(const std::string& page, const std::string& open, const std::string& close) {
  std::size_t start = page.find(open);
  if (start == std::string::npos) return "<none>";
  start += open.size();
  return page.substr(start, page.find(close, start) - start);
}

// The drawing without its presentation attributes, to match its marks by
// class and place.
std::string plain(const std::string& svg) {
  static const char* const looks[] = {" fill=\"", " fill-opacity=\"", " stroke=\"", " stroke-width=\"",
                                      " stroke-linejoin=\"", " stroke-linecap=\"", " stroke-dasharray=\"",
                                      " font-size=\"", " font-weight=\"", " font-style=\"", " paint-order=\"",
                                      " vector-effect=\""};
  std::string out = svg;
  for (const char* look : looks)
    for (std::size_t at; (at = out.find(look)) != std::string::npos;)
      out.erase(at, out.find('"', at + std::string_view(look).size()) + 1 - at);
  return out;
}

std::string commentOf(const std::string& page) { return between(page, "<span class=\"comment\">", "</span>"); }

// What one code page 866 byte becomes in the page: its glyph in UTF-8, or
// the reference of a character that means something in markup.
std::string shown(unsigned char b) {
  switch (b) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
  }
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
  for (char c : page) {
    auto b = static_cast<unsigned char>(c);
    ASSERT_TRUE(b >= 0x20 || b == '\n') << "byte " << int(b);
    ASSERT_NE(b, 0x7F);
  }
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_EQ(page.find("<answers>"), std::string::npos);
  EXPECT_EQ(page.find("onload=\""), std::string::npos);
}

}  // namespace

TEST(Escaping, EveryByteOfAComment) {
  for (int b = 0; b < 256; ++b) {
    Scene s = finished({});
    char byte = static_cast<char>(b);
    s.verdict = report::verdictFor(wrongAnswer, Text(std::string_view(&byte, 1)), true);
    std::string page = view::page(s);
    EXPECT_EQ(commentOf(page), shown(static_cast<unsigned char>(b))) << "byte " << b;
    expectClean(page);
  }
}

TEST(Escaping, MarkupInCommentsAndNames) {
  Scene s = finished({});
  s.verdict = report::verdictFor(presentationError, Text("Вместо \"</span><script>alert(1)</script>\""_cp866), true);
  s.files[1] = {"<i>out\" onload=\"x'.txt", true, 3, false};
  std::string page = view::page(s);
  EXPECT_EQ(commentOf(page), "Вместо &quot;&lt;/span&gt;&lt;script&gt;alert(1)&lt;/script&gt;&quot;");
  EXPECT_NE(page.find("&lt;i&gt;out&quot; onload=&quot;x&#39;.txt"), std::string::npos);
  s.files[2] = {"jury/<answers>/07.a", true, 0, false};
  page = view::page(s);
  EXPECT_NE(page.find("jury/<wbr>&lt;answers&gt;/<wbr>07.a"), std::string::npos);
  expectClean(page);
  expectClean(page);
  // The description too, in the page's title as well.
  EXPECT_EQ(between(page, "<title>", "</title>"), "fence-view: PE Неверный формат вывода");
}

TEST(Escaping, Text) {
  EXPECT_EQ(view::escaped("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
  EXPECT_EQ(view::escaped("дерево"), "дерево");
  EXPECT_EQ(view::escaped(""), "");
}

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
  EXPECT_EQ(view::outline({{4, 2}, {1, 3}, {2, 1}, {3, 4}}), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(view::outline({{5, 7}, {7, 9}, {9, 5}}), (std::vector<int>{5, 7, 9}));
  EXPECT_TRUE(view::outline(Sides{}).empty());
  EXPECT_TRUE(view::outline({{1, 2}}).empty());
  EXPECT_TRUE(view::outline({{1, 2}, {2, 3}}).empty());                                  // open
  EXPECT_TRUE(view::outline({{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}}).empty());  // two cycles
  EXPECT_TRUE(view::outline({{1, 2}, {2, 3}, {3, 1}, {1, 4}}).empty());                  // a branch
}

TEST(RealText, SixDecimalsAtMost) {
  const double huge = std::numeric_limits<double>::infinity();
  struct Case { double v; const char* text; };
  for (Case c : {Case{0.0, "0"}, {10.0, "10"}, {1.34, "1.34"}, {-25.0, "-25"}, {32.66466234, "32.664662"},
                 {0.0046623, "0.004662"}, {2.81347e-7, "2.81e-07"}, {1e20, "1.000000e+20"}, {0.01, "0.01"},
                 {9.9999999e15, "1.000000e+16"}, {-0.0, "-0"}, {huge, "beyond 1.8e308"}, {-huge, "beyond -1.8e308"}})
    EXPECT_EQ(view::realText(c.v), c.text) << c.text;
}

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
  s.corners = {1, 2, 3, 4};
  s.sides = {{3, 1}, {2, 3}, {4, 1}, {4, 2}};
  std::string svg = plain(view::picture(s));
  EXPECT_EQ(between(svg, "<polygon class=\"fence\" points=\"", "\""), "0,0 4,0 4,4 0,4");
  EXPECT_EQ(svg.find("<polyline"), std::string::npos);

  // The world group's matrix puts each corner on its tree's marker.
  std::string transform = between(svg, "<g class=\"world\" transform=\"matrix(", ")");
  double a, d, e, f;
  ASSERT_EQ(std::sscanf(transform.c_str(), "%lf 0 0 %lf %lf %lf", &a, &d, &e, &f), 4) << transform;
  view::Frame frame = view::frameFor(square);
  EXPECT_NEAR(a, frame.scale, 1e-6);
  EXPECT_NEAR(d, -frame.scale, 1e-6);
  for (const TreeMark& t : square) {
    char marker[64];
    std::snprintf(marker, sizeof marker, "cx=\"%.1f\" cy=\"%.1f\"", a * t.x + e, d * t.y + f);
    EXPECT_NE(svg.find(marker), std::string::npos) << "tree " << t.number << " " << marker;
  }

  // A segment is walked there and back: drawn doubled.
  s.corners = {1, 3};
  s.sides.clear();
  svg = plain(view::picture(s));
  EXPECT_EQ(between(svg, "<polyline class=\"fence doubled\" points=\"", "\""), "0,0 4,0");
  EXPECT_EQ(between(svg, "<polyline class=\"fence-gap\" points=\"", "\""), "0,0 4,0");
  EXPECT_EQ(svg.find("<polygon"), std::string::npos);

  // One point, or a cut not read to its end: no fence at all.
  for (auto [corners, cut] : {std::pair{std::vector<int>{1}, Known::whole}, {{1, 2, 3, 4}, Known::partly}}) {
    s.corners = corners;
    s.sides = {{3, 1}, {2, 3}, {4, 1}, {4, 2}};
    s.cut = cut;
    svg = plain(view::picture(s));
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
  for (std::size_t at = svg.find("class=\"together\""); at != std::string::npos; at = svg.find("class=\"together\"", at + 1))
    ++rings;
  EXPECT_EQ(rings, 1u);
  EXPECT_NE(svg.find("<tspan class=\"standing\">2</tspan>, <tspan class=\"cut\">3</tspan>"), std::string::npos);
  // A point of cut trees alone is a stump; one with a standing tree is a tree.
  EXPECT_NE(svg.find("<tspan class=\"cut\">4</tspan>"), std::string::npos);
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
  EXPECT_EQ(svg.find("<circle class=\"standing\""), std::string::npos);
}

TEST(Numbers, TheCutAgainstTheJurysAndTheWood) {
  Scene s = finished({});
  s.cutValue = 12, s.juryValue = 10, s.cutCount = 4, s.juryCount = 4, s.cutWood = 34;
  s.fenceLength = 32.664662, s.trueWood = 1.335338, s.statedWood = 1.34, s.deviation = 0.004662;
  s.woodAgainstFence = 1, s.statedAgainstTrue = 1, s.deviationAgainstTolerance = -1;
  std::string table = view::numbers(s);
  auto rowOf = [&](const std::string& label) { return between(table, label + "</th>", "</tr>"); };
  EXPECT_EQ(rowOf("Value of the cut"), "<td>12</td><td class=\"relation\">&gt;</td><td>10</td>");
  EXPECT_EQ(rowOf("Trees cut"), "<td>4</td><td class=\"relation\">=</td><td>4</td>");
  EXPECT_NE(rowOf("Cut wood / fence length").find(">34</td><td class=\"relation\">&gt;</td>"), std::string::npos);
  EXPECT_NE(rowOf("Cut wood / fence length").find(">32.664662</td>"), std::string::npos);
  EXPECT_NE(rowOf("Left-over wood: stated / true").find(">1.34</td><td class=\"relation\">&gt;</td>"), std::string::npos);
  EXPECT_NE(rowOf("Deviation / tolerance").find(">0.004662</td><td class=\"relation\">&lt;</td>"), std::string::npos);
  EXPECT_NE(rowOf("Deviation / tolerance").find(">0.01</td>"), std::string::npos);

  // What the check did not read is shown as such, and a list read in part
  // as what was read so far.
  s.stage = Stage::readingJury;
  s.jury = Known::partly;
  s.statedWood.reset();
  s.deviation.reset();
  table = view::numbers(s);
  EXPECT_EQ(rowOf("Value of the cut"), "<td>12</td><td class=\"relation\"></td><td>10 <small>so far</small></td>");
  EXPECT_NE(rowOf("Left-over wood: stated / true").find("<td class=\"unknown\" title=\"not read\">"), std::string::npos);
  s.cut = Known::no;
  s.jury = Known::no;
  table = view::numbers(s);
  EXPECT_EQ(rowOf("Trees cut"), "<td class=\"unknown\" title=\"not read\">\u2014</td><td class=\"relation\"></td>"
                                "<td class=\"unknown\" title=\"not read\">\u2014</td>");
}

TEST(Page, WhereTheCheckStopped) {
  Scene s = finished({{1, 0, 0, 7, 3, false}, {2, 3, 4, 1, 10, false}});
  s.stage = Stage::readingCut;
  s.cut = Known::partly;
  s.jury = Known::no;
  s.files[0] = {"in.txt", true, 18, false};
  s.files[1] = {"out.txt", true, 39, false};
  s.files[2] = {"ans.txt", true, 0, false};
  std::string page = view::page(s);
  EXPECT_NE(page.find("Reading stopped in the contestant's output after 39 bytes."), std::string::npos);
  EXPECT_NE(page.find("<li class=\"ended\">Reading the contestant's cut"), std::string::npos);
  EXPECT_NE(page.find("<li class=\"done\">Reading the forest"), std::string::npos);
  EXPECT_NE(page.find("<li class=\"not-reached\">Reading the jury's cut"), std::string::npos);
  EXPECT_NE(page.find("<td>stopped after 18 bytes</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>nothing read</td>"), std::string::npos);
  EXPECT_NE(page.find("No fence is drawn"), std::string::npos);

  s.stage = Stage::readingForest;
  s.declaredTrees = 3;
  s.files[0].atEnd = true;
  page = view::page(s);
  EXPECT_NE(page.find("Reading stopped in the test input after 18 bytes, at the end of its data."), std::string::npos);
  EXPECT_NE(page.find("n = 3, of which 2 read."), std::string::npos);
  s.files[2] = {};
  s.files[1] = {"missing.txt", false, 0, true};
  s.files[0] = {"missing.in", false, 0, true};
  page = view::page(s);
  EXPECT_NE(page.find("<td>not opened</td>"), std::string::npos);
  EXPECT_NE(page.find("missing.in</td><td>missing: reads as empty</td>"), std::string::npos);
  EXPECT_NE(page.find("missing.txt</td><td>missing</td>"), std::string::npos);
  s.declaredTrees.reset();
  EXPECT_NE(view::page(s).find("The number of trees was not read."), std::string::npos);
  s.declaredTrees = 15;
  s.trees.clear();
  EXPECT_NE(view::page(s).find("n = 15: more than the 14 trees"), std::string::npos);
}

TEST(Page, VerdictColours) {
  struct Case { ResultCode code; bool atEnd; const char* cls; };
  for (Case c : {Case{ok, true, "accepted"}, {ok, false, "extra"}, {wrongAnswer, true, "rejected"},
                 {presentationError, true, "rejected"}, {fail, true, "failure"},
                 {static_cast<ResultCode>(7), true, "partial"}}) {
    Scene s = finished({});
    s.verdict = report::verdictFor(c.code, Text("c"), c.atEnd);
    EXPECT_NE(view::page(s).find(std::string("<p class=\"verdict ") + c.cls + "\""), std::string::npos) << c.cls;
  }
}
