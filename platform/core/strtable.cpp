#include "platform/core/strtable.h"

#include <algorithm>
#include <iterator>

namespace {

struct TStrEntry {
  int id;
  const char* text;
};

// Sorted by number; LoadStr finds an entry by binary search.
constexpr TStrEntry kTable[] = {
    {20001, "Click on the editor box to set the cursor there."},
    {20002, "Could not read or create page"},
    {20003, "Load a project or select Page/New or Page/Add"},
    {20004, "PubWiz not defined or invalid; Select Options/Programs"},
    {20005, "No page selected"},
    {20006, "No editor defined or invalid; Select Options/Programs"},
    {20007, "No web browser defined or invalid; Select Options/Programs"},
    {20008, "Duplicate filename! (exists in two different directories):"},
    {30000, "Headers"},
    {30001, "<h1>"},
    {30002, "</h1>"},
    {30003, "<h2>"},
    {30004, "</h2>"},
    {30005, "<h3>"},
    {30006, "</h3>"},
    {30007, "<h4>"},
    {30008, "</h4>"},
    {30009, "<h5>"},
    {30010, "</h5>"},
    {30011, "<h6>"},
    {30012, "</h6>"},
    {30020, "Blocks and Paragraphs"},
    {30021, "<p>"},
    {30040, "Divers"},
    {30041, "<!--"},
    {30042, "-->"},
    {30043, "<br>"},
    {30100, "Typographics"},
    {30101, "<strong>"},
    {30102, "</strong>"},
    {30103, "<i>"},
    {30104, "</i>"},
    {30105, "<b>"},
    {30106, "</b>"},
    {30107, "<tt>"},
    {30108, "</tt>"},
    {30109, "<cite>"},
    {30110, "</cite>"},
    {30111, "<code>"},
    {30112, "</code>"},
    {30113, "<em>"},
    {30114, "</em>"},
    {30115, "<kbd>"},
    {30116, "</kbd>"},
    {30117, "<samp>"},
    {30118, "</samp>"},
    {30119, "<var>"},
    {30120, "</var>"},
    {30121, "<center>"},
    {30122, "</center>"},
};

constexpr bool Sorted() {
  for (std::size_t i = 1; i < std::size(kTable); ++i)
    if (kTable[i - 1].id >= kTable[i].id) return false;
  return true;
}
static_assert(Sorted(), "the string table must be sorted by number");

}  // namespace

ShortString LoadStr(int id) {
  const auto* it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                                    [](const TStrEntry& e, int n) { return e.id < n; });
  if (it == std::end(kTable) || it->id != id) return {};
  return ShortString(it->text);
}
