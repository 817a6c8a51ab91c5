/*
 * Holds the pages' shared style sheet and turns names, numbers and bytes into text fit for HTML.
 * documentStart puts the sheet inline; cell and row wrap markup that is finished already, so
 * escaping is the business of whoever makes the text. fromCp866 and pathText return escaped text,
 * while nameText does not and must go through escaped before it enters a page. None of the
 * functions keeps state, so they can be called in any order.
 */
#include "view/page_text.h"

#include <cmath>

#include "framework/text/cp866.h"
#include "framework/text/utf8.h"
#include "page_parts.h"

namespace view {
namespace {

// The names accepted, rejected, extra, partial and failure must match what verdictClass returns.
// The legend's colours repeat those that look gives the marks in the drawings, so the two change
// together. A style rule overrides an SVG presentation attribute: a bare rule for .standing or
// .unknown would recolour the inline drawings, which is why such names appear here only under
// another selector or with an element.
constexpr std::string_view style = R"(
:root { color-scheme: light; }
body { margin: 0; background: #f4f1ea; color: #222; font: 14px/1.45 "DejaVu Sans", "Segoe UI", system-ui, sans-serif; }
main { padding: 20px 24px; max-width: 1240px; }
section { background: #fff; border-radius: 10px; box-shadow: 0 1px 3px rgba(0,0,0,.12); padding: 14px 18px; }
section.head { margin-bottom: 16px; }
div.cuts, div.details { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; }
section.cut { flex: 0 0 auto; padding-bottom: 6px; }
section.report { flex: 1 1 460px; min-width: 0; }
div.details { margin-top: 16px; }
h1 { font-size: 15px; margin: 0 0 8px; color: #555; font-weight: normal; }
h2 { font-size: 13px; text-transform: uppercase; letter-spacing: .06em; color: #777; margin: 16px 0 6px; }
section.cut h2, section.report h2:first-child { margin-top: 0; }
a { color: #1565c0; }
p.back { margin: 0 0 6px; }
.verdict { margin: 0; padding: 12px 14px; border-radius: 8px; font-size: 17px; border-left: 6px solid; }
.verdict .description, .verdict-cell .description { font-weight: bold; margin-right: .35em; }
.accepted .description { color: #1b5e20; }
.rejected .description { color: #b71c1c; }
.extra .description { color: #006064; }
.partial .description { color: #8a6500; }
.failure .description { color: #6a1b9a; }
.verdict.accepted { background: #e6f4ea; border-color: #2e7d32; }
.verdict.rejected { background: #fdecea; border-color: #c62828; }
.verdict.extra { background: #e0f4f7; border-color: #00838f; }
.verdict.partial { background: #fff6d6; border-color: #c79100; }
.verdict.failure { background: #f3e5f5; border-color: #7b1fa2; }
p.gloss { margin: 6px 0 0 20px; color: #444; font-style: italic; }
.comment { white-space: pre-wrap; overflow-wrap: anywhere; }
p.figures { margin: 0 0 4px; font-size: 16px; }
p.figures b { font-size: 20px; }
p.figures small { font-size: 13px; }
p.figures .unknown { color: #999; }
table { border-collapse: collapse; width: 100%; }
th, td { padding: 4px 8px; border-bottom: 1px solid #eee; text-align: right; font-variant-numeric: tabular-nums; }
thead th { font-size: 12px; color: #777; font-weight: normal; vertical-align: bottom; }
table.numbers td, table.trees td { white-space: nowrap; }
table.numbers th[scope=row] { font-weight: normal; max-width: 15em; }
table.trees th:first-child, table.numbers th:first-child { text-align: left; }
th[scope=row] { text-align: left; }
table.numbers td small { display: block; font-size: 11px; line-height: 1.1; }
table.numbers tr.decided { background: #fff3c4; outline: 2px solid #e0a800; }
table.numbers tr.decided th { font-weight: bold; }
table.numbers td.outcome { text-align: left; white-space: normal; }
td.passed { color: #2e7d32; }
td.failed { color: #c62828; font-weight: bold; }
td.outcome b.decided { display: inline-block; margin-top: 2px; padding: 0 6px; border-radius: 4px; background: #c62828; color: #fff; font-size: 11px; font-weight: bold; white-space: nowrap; }
table.files { table-layout: fixed; margin-top: 10px; }
table.files col.role { width: 27%; }
table.files col.name { width: 39%; }
table.files th, table.files td { text-align: left; }
table.files td.name, .name { overflow-wrap: anywhere; font-family: "DejaVu Sans Mono", monospace; font-size: 12px; }
table.numbers td.relation { text-align: center; color: #555; width: 1.2em; font-weight: bold; }
td.unknown { color: #aaa; }
small { color: #888; }
tr.cut td, tr.cut th { color: #8d6e63; }
p.stopped { margin: 8px 0; }
p.note { margin: 8px 0 0; color: #555; }
pre.printed { margin: 0; padding: 6px 8px; background: #fbfaf6; border: 1px solid #e8e4da; border-radius: 6px; font: 13px/1.4 "DejaVu Sans Mono", monospace; white-space: pre; overflow-x: auto; }
pre.printed .line-number { display: inline-block; width: 2.2em; margin-right: .8em; color: #aaa; text-align: right; user-select: none; }
pre.printed mark { background: #ffd54f; outline: 2px solid #e65100; border-radius: 2px; }
pre.printed mark.at { background: none; color: #e65100; font-weight: bold; }
pre.printed .eod { color: #7b1fa2; text-decoration: underline; }
pre.printed small.cut { font-family: "DejaVu Sans", sans-serif; font-style: italic; }
.legend { display: flex; gap: 18px; margin: 10px 0 0; color: #555; font-size: 13px; }
.legend span::before { content: ""; display: inline-block; width: 12px; height: 12px; margin-right: 6px; vertical-align: -1px; border-radius: 50%; }
.legend .standing::before { background: #43a047; border: 1.5px solid #1b5e20; width: 9px; height: 9px; }
.legend .cut::before { background: #f3ece6; border: 2px solid #8d6e63; width: 8px; height: 8px; }
.legend .unknown::before { background: #9e9e9e; border: 1.5px solid #616161; width: 9px; height: 9px; }
.legend .fence::before { border-radius: 0; height: 0; border-top: 3px solid #e65100; vertical-align: 3px; }
svg { display: block; }
p.counts { display: flex; flex-wrap: wrap; gap: 10px; margin: 10px 0 0; }
span.count { padding: 6px 12px; border-radius: 6px; border-left: 5px solid; background: #f6f6f6; font-size: 15px; }
span.count b { font-size: 18px; margin-right: .25em; }
span.count.accepted { background: #e6f4ea; border-color: #2e7d32; }
span.count.rejected { background: #fdecea; border-color: #c62828; }
span.count.extra { background: #e0f4f7; border-color: #00838f; }
span.count.partial { background: #fff6d6; border-color: #c79100; }
span.count.failure { background: #f3e5f5; border-color: #7b1fa2; }
table.index th, table.index td { text-align: left; vertical-align: middle; }
table.index td.thumbnail { width: 1%; padding: 2px 8px; }
table.index tr.accepted th { border-left: 5px solid #2e7d32; }
table.index tr.rejected th { border-left: 5px solid #c62828; }
table.index tr.extra th { border-left: 5px solid #00838f; }
table.index tr.partial th { border-left: 5px solid #c79100; }
table.index tr.failure th { border-left: 5px solid #7b1fa2; }
table.index td.comment { max-width: 40em; }
)";

}  // namespace

// Converting before escaping means that markup characters the conversion yields are escaped too.
std::string fromCp866(std::string_view bytes) { return escaped(cp866::toUtf8(bytes)); }

// A failed verdict is a failure whatever its colour; a colour not listed counts as rejected. The
// views returned refer to literals and so stay valid.
std::string_view verdictClass(const core::report::Verdict& v) {
  if (v.failed) return "failure";
  switch (v.colour) {
    case core::report::lightGreen: return "accepted";
    case core::report::lightCyan: return "extra";
    case core::report::yellow: return "partial";
    default: return "rejected";
  }
}

// Neither text nor title is escaped here. The title stands between double quotes, so a raw quote
// in it would end the attribute. An empty title leaves the attribute out.
std::string cell(const std::string& text, const std::string& title) {
  return "<td" + (title.empty() ? std::string() : " title=\"" + title + "\"") + ">" + text + "</td>";
}

std::string row(std::string_view label, const std::string& cells, std::string_view cls) {
  return "<tr" + (cls.empty() ? std::string() : " class=\"" + std::string(cls) + "\"") + "><th scope=\"row\">" +
         std::string(label) + "</th>" + cells + "</tr>";
}

std::string documentStart(const std::string& title) {
  // The policy blocks every kind of load by default; 'unsafe-inline' for styles is what lets the
  // style element below take effect. A script, image or web font added to a page would need a
  // change here. html, body and main stay open for the caller to close.
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>fence-view: " + title + "</title><style>" + std::string(style) + "</style></head>\n<body><main>";
}

// Works byte by byte, which UTF-8 allows: the bytes of a multi-byte character are all 0x80 or
// above and match none of the cases. Each input byte is looked at once, so an added ampersand is
// not escaped again, but text passed through twice is: "&lt;" becomes "&amp;lt;".
std::string escaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Decodes one character at a time. Where decode reports length 0, one replacement character stands
// for one byte and the loop moves on by that byte; adding the length alone would never end. ASCII
// control characters are shown by their code page 866 conversion, and U+0080 to U+009F are
// replaced.
std::string nameText(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    auto [c, length] = utf8::decode(bytes.substr(i));
    if (length == 0) {
      out += "\uFFFD";
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) out += cp866::toUtf8(bytes.substr(i, 1));
    else if (c >= 0x80 && c < 0xA0) out += "\uFFFD";
    else out.append(bytes.substr(i, length));
    i += length;
  }
  return out;
}

// Six decimals without trailing zeros, and exponents where that form fails: 2e-7 would read as 0,
// and a huge value would overrun format's buffer. 2.500000 becomes 2.5. For 100.000000 the
// stripping stops at the point, which then goes too, leaving 100 with its own zeros. A NaN fails
// each comparison and is printed by the last format.
std::string realText(double v) {
  double magnitude = std::fabs(v);
  if (std::isinf(v)) return v > 0 ? "beyond 1.8e308" : "beyond -1.8e308";
  if (magnitude >= 1e15) return format("%.6e", v);
  if (magnitude != 0 && magnitude < 1e-6) return format("%.2e", v);
  std::string s = format("%.6f", v);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}


// Escaping comes first, or the break tags would be escaped themselves. The entities contain no
// slash, so no tag can split one.
std::string pathText(std::string_view name) {
  std::string out;
  for (char c : escaped(nameText(name))) {
    out += c;
    if (c == '/') out += "<wbr>";
  }
  return out;
}

// Percent-encodes every byte but letters, digits, "-", "_", ".", "~" and the slash, so "a b#1"
// becomes "a%20b%231". The path must not be encoded already: "%20" would turn into "%2520". The
// result holds none of the characters that escaped replaces.
std::string linkTo(std::string_view path) {
  std::string out;
  for (char c : path) {
    // Without the unsigned type a byte above 0x7F could be negative and print as eight hex digits
    // instead of two.
    auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '-' || c == '_' || c == '.' ||
        c == '/' || c == '~')
      out += c;
    else
      out += format("%%%02X", b);
  }
  return out;
}

}  // namespace view
