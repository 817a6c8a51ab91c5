/*
 * Builds the index as one string from top to bottom: a heading with the number of tests, the count
 * of each verdict, then a table row per test in the order of `rows`. The rows are grouped through
 * two maps beforehand, because the counts stand above the table. Names, links, descriptions,
 * comments and glosses are escaped or encoded here, while a thumbnail goes in as ready markup.
 */
#include "view/index_page.h"

#include <map>
#include <utility>

#include "page_parts.h"
#include "view/page_text.h"

namespace view {

std::string indexPage(std::string_view tests, std::string_view outputs, const std::vector<IndexRow>& rows) {
  // The count of each verdict, accepted first, then by colour and description.
  auto rank = [](const core::report::Verdict& v) {
    std::string_view c = verdictClass(v);
    // A failure matches none of the four names and so gets 4, the last place.
    return c == "accepted" ? 0 : c == "extra" ? 1 : c == "partial" ? 2 : c == "rejected" ? 3 : 4;
  };
  std::map<std::string, std::pair<int, const IndexRow*>> byDescription;
  for (const IndexRow& r : rows) {
    // Tests with the same description share one count, and the first of them in `rows` gives it
    // its colour.
    auto& [count, first] = byDescription[fromCp866(r.verdict.description.view())];
    // A new entry starts at zero, so the pointer is set once; it points into `rows`, which must
    // not change meanwhile.
    if (count++ == 0) first = &r;
  }
  // The description in the key keeps verdicts of equal rank apart.
  std::map<std::pair<int, std::string>, std::pair<int, const IndexRow*>> counts;
  for (const auto& [description, entry] : byDescription) counts[{rank(entry.second->verdict), description}] = entry;
  std::string s = documentStart(std::to_string(rows.size()) + " tests") +
                  "<section class=\"head\"><h1>The verdicts of fence-check on " + std::to_string(rows.size()) +
                  (rows.size() == 1 ? " test" : " tests") + "</h1>";
  s += "<p class=\"note\">Tests: <span class=\"name\">" + pathText(tests) + "</span><br>Outputs: <span class=\"name\">" +
       pathText(outputs) + "</span></p><p class=\"counts\">";
  for (const auto& [key, entry] : counts)
    s += "<span class=\"count " + std::string(verdictClass(entry.second->verdict)) + "\" lang=\"ru\"><b>" +
         std::to_string(entry.first) + "</b> " + key.second + "</span>";
  if (rows.empty()) s += "No test: no file ending in .in in the tests' folder.";
  s += "</p></section>\n<section class=\"index\"><table class=\"index\"><thead><tr><th>Test</th><th>Forest</th>"
       "<th>Verdict</th><th>Comment</th></tr></thead><tbody>";
  for (const IndexRow& r : rows) {
    std::string description = fromCp866(r.verdict.description.view());
    s += "<tr class=\"" + std::string(verdictClass(r.verdict)) + "\"><th scope=\"row\"><a href=\"" + linkTo(r.link) +
         "\">" + pathText(r.name) + "</a></th><td class=\"thumbnail\"><a href=\"" + linkTo(r.link) + "\">" +
         r.thumbnail + "</a></td><td class=\"verdict-cell\" lang=\"ru\"><span class=\"description\">" + description +
         "</span></td><td class=\"comment\"><span lang=\"ru\">" + fromCp866(r.verdict.comment.view()) + "</span>";
    // An empty gloss leaves out the line break too.
    std::string english = escaped(r.gloss);
    if (!english.empty()) s += "<br><small class=\"gloss\">" + english + "</small>";
    s += "</td></tr>";
  }
  s += "</tbody></table></section></main></body></html>\n";
  return s;
}

}  // namespace view
