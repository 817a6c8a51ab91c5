// A whole run's index page, free of effects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/report.h"

namespace view {

// A whole run on one page: a row per test with its verdict and comment, a
// thumbnail of its contestant's drawing, and a link to its page; the count
// of each verdict at the top.
struct IndexRow {
  std::string name;       // the test's path in its folder, without ".in"
  std::string link;       // the path of its page, relative to the index (written by linkTo)
  core::report::Verdict verdict;
  std::string thumbnail;  // picture(scene, Whose::contestant, {64, true})
  std::string gloss;      // gloss(scene), not yet escaped
};
std::string indexPage(std::string_view tests, std::string_view outputs, const std::vector<IndexRow>& rows);

}  // namespace view
