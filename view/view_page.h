// The pages of fence-view, free of effects: the state that one check reached
// in, one self-contained HTML page out, and a whole run's index page. A page
// holds inline CSS and inline SVG and no script, under a policy that lets
// none run; every text taken from a file or the command line is escaped.
// Its pieces have a file each: the scene (scene.h), the texts of the markup
// (page_text.h), the drawing (drawing.h), the labels' places (labels.h), the
// table of the checker's tests (tests_table.h), the files as printed
// (printed.h) and the index (index_page.h).
#pragma once

#include <string>
#include <string_view>

#include "view/drawing.h"
#include "view/index_page.h"
#include "view/labels.h"
#include "view/page_text.h"
#include "view/printed.h"
#include "view/scene.h"
#include "view/tests_table.h"

namespace view {

// The whole page; `indexLink`, when given, is the relative path of the index
// page that lists it (written as linkTo writes it).
std::string page(const Scene& scene, std::string_view indexLink = {});

// An English gloss of the verdict, for a jury that does not read Russian:
// the table of findings' (glossOf), with the name of the file at fault as
// the page shows names.
std::string gloss(const Scene& scene);

}  // namespace view
