#include "text/linkscan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/shortstr.h"
#include "text/scan.h"

namespace {

// Counts lines forward through the page: each question is at or after the one before.
class TLineCounter {
 public:
  explicit TLineCounter(std::string_view page) : page_(page) {}
  std::size_t LineAt(std::size_t offset) {
    if (offset <= at_) return line_;
    line_ += Count('\n', offset);
    // A CR ends a line unless a LF follows it (which counted already).
    for (std::size_t cr = Next('\r', at_, offset); cr < offset; cr = Next('\r', cr + 1, offset))
      if (cr + 1 >= page_.size() || page_[cr + 1] != '\n') ++line_;
    at_ = offset;
    return line_;
  }

 private:
  // Where C next stands from From on, before To; To when it does not.
  std::size_t Next(char c, std::size_t from, std::size_t to) const {
    const void* p = std::memchr(page_.data() + from, c, to - from);
    return p ? static_cast<std::size_t>(static_cast<const char*>(p) - page_.data()) : to;
  }
  std::size_t Count(char c, std::size_t to) const {
    std::size_t n = 0;
    for (std::size_t i = Next(c, at_, to); i < to; i = Next(c, i + 1, to)) ++n;
    return n;
  }

  std::string_view page_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

bool NamedTag(std::string_view tag, std::string_view name) {
  return StartsTextAZ(name, tag);
}

}  // namespace

void ForEachLinkValue(std::string_view page,
                      const std::function<void(const TLinkValueAt&)>& visit) {
  static constexpr std::array<std::string_view, 3> kAttrs = {"HREF", "SRC", "BACKGROUND"};
  TLineCounter lines(page);
  std::size_t start = 0;
  while (true) {
    const std::size_t open = page.find('<', start);
    if (open == std::string_view::npos) return;
    const std::size_t close = page.find('>', open + 1);
    if (close == std::string_view::npos) return;
    start = close + 1;
    const std::string_view t = page.substr(open + 1, std::min(close - open - 1, ShortString::kMax));
    if (t.starts_with("!--")) continue;
    // The attributes of one tag, in the order they stand in it.
    const std::array<std::string_view, 3> names = {kAttrs[0], kAttrs[1],
                                                   NamedTag(t, "BODY") ? kAttrs[2] : ""};
    std::array<std::optional<TAttrValue>, 3> values;
    FindAttrValues(t, names, values);
    std::array<std::pair<std::size_t, TLinkValueAt>, 3> found{};
    std::size_t n = 0;
    for (std::size_t k = 0; k < kAttrs.size(); ++k) {
      const std::optional<TAttrValue>& v = values[k];
      if (!v) continue;
      const std::string_view value = TrimmedValue(t.substr(v->pos, v->len));
      if (value.empty()) continue;
      const std::string_view attr = kAttrs[k];
      const std::size_t pos = static_cast<std::size_t>(value.data() - t.data());
      const bool link = attr == "HREF" || (attr == "SRC" && NamedTag(t, "FRAME"));
      found[n++] = {pos, TLinkValueAt{attr, link, value, open + 1 + pos, 0}};
    }
    for (std::size_t i = 1; i < n; ++i)  // at most three: an insertion sort
      for (std::size_t j = i; j > 0 && found[j].first < found[j - 1].first; --j)
        std::swap(found[j], found[j - 1]);
    for (std::size_t i = 0; i < n; ++i) {
      found[i].second.line = lines.LineAt(found[i].second.offset);
      visit(found[i].second);
    }
  }
}
