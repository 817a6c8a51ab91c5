/*
 * Renders the beginning of one file as a numbered HTML listing and marks the token where reading
 * stopped. The byte offset in taken first becomes a range of the head; a walk over the lines then
 * cuts the long ones and places the mark at most once. Notes after the listing report what was
 * left out, including a stop outside the part shown.
 */
#include "view/printed.h"

#include "framework/core/charset.h"
#include "framework/text/cp866.h"
#include "view/page_text.h"

namespace view {

int stoppedIn(const Scene& scene) { return fence::fileOfFinding(scene.finding); }

std::string printed(const FileState& file, bool mark) {
  if (file.name.empty()) return "<p class=\"note\">Not opened.</p>";
  if (!file.present) return "<p class=\"note\">Missing.</p>";
  if (!file.headRead) return "<p class=\"note\">Could not be read again for this page.</p>";
  constexpr std::size_t maxLines = 16, maxLine = 96;
  const std::string& data = file.head;
  // The reader's own token separators and token limit.
  auto blank = [&](std::size_t i) { return core::spaceChars.contains(static_cast<unsigned char>(data[i])); };
  // The stopping token: the one that ends where reading stopped, or else the
  // one that begins there; an empty mark at a blank or the end.
  std::size_t from = 0, to = 0;
  // The head holds only the file's beginning, so a stop past it has no position here and is left
  // to the note at the end. The bound also keeps data[t - 1] within the head. In "12 345", taken =
  // 6 and taken = 3 both mark bytes 3 to 5.
  bool marked = mark && file.taken <= data.size();
  if (marked) {
    std::size_t t = static_cast<std::size_t>(file.taken);
    from = to = t;
    if (t > 0 && !blank(t - 1)) {
      while (from > 0 && !blank(from - 1)) --from;
    } else {
      while (to < data.size() && !blank(to) && to - from < Text::capacity) ++to;
    }
  }
  // One piece of a line, as the console shows it; byte 26 (the reader's
  // endMarker) ends the data.
  auto shown = [&](std::size_t a, std::size_t b) {
    std::string out;
    for (std::size_t i = a; i < b; ++i) {
      std::string glyph = escaped(cp866::toUtf8(std::string_view(&data[i], 1)));
      out += static_cast<unsigned char>(data[i]) == core::endMarker
                 ? "<span class=\"eod\" title=\"byte 26: the data end here\">" + glyph + "</span>"
                 : glyph;
    }
    return out;
  };
  std::string s = "<pre class=\"printed\">";
  std::size_t at = 0, line = 0;
  bool markShown = false;
  auto caret = [] { return std::string("<mark class=\"at\" title=\"reading stopped here\">\u2038</mark>"); };
  while (at < data.size() && line < maxLines) {
    std::size_t end = data.find('\n', at);
    bool ended = end != std::string::npos;
    if (!ended) end = data.size();
    std::size_t cut = std::min(end, at + maxLine);
    s += "<span class=\"line-number\">" + std::to_string(++line) + "</span>";
    if (marked && !markShown && from >= at && (from < cut || from == end)) {
      // A token may run past the display cut: one covering bytes 90 to 119 of the first line is
      // marked only up to byte 95.
      std::size_t markEnd = std::min(to, cut);
      s += shown(at, from);
      s += from == markEnd ? caret() : "<mark title=\"reading stopped at this token\">" + shown(from, markEnd) + "</mark>";
      s += shown(markEnd, cut);
      markShown = true;
    } else {
      s += shown(at, cut);
    }
    // The count is a lower bound when no newline was found and the head is not known to be the
    // whole file; an unset length compares unequal, so it gives "at least" too.
    if (cut < end)
      s += "<small class=\"cut\"> \u2026 " + std::string(ended || file.length == data.size() ? "" : "at least ") +
           std::to_string(end - cut) + " more bytes on this line</small>";
    s += "\n";
    at = ended ? end + 1 : end;
  }
  if (data.empty()) s += "<small class=\"cut\">(empty)</small>\n";
  // Stopped at the very end, after a last line end.
  if (marked && !markShown && from == data.size() && at == data.size()) {
    s += "<span class=\"line-number\"></span>" + caret() + " <small class=\"cut\">the end of the data</small>\n";
    markShown = true;
  }
  s += "</pre>";
  // Bytes cut from a long line are reported on that line, so only those after the last line walked
  // count here: 500 bytes with the walk ending at 320 give 180.
  std::uint64_t shownBytes = at, total = std::max<std::uint64_t>(file.length.value_or(0), data.size());
  if (total > shownBytes)
    s += "<p class=\"note\"><small>" + std::to_string(total - shownBytes) + " more bytes not shown (" +
         std::to_string(total) + " in all)</small></p>";
  else if (!file.length && data.size() == headLimit)
    s += "<p class=\"note\"><small>The rest not shown.</small></p>";
  if (mark && !markShown)
    s += "<p class=\"note\">Reading stopped after byte " + std::to_string(file.taken) + ", beyond the lines shown.</p>";
  return s;
}

}  // namespace view
