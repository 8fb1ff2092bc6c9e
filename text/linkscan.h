#pragma once
// Every link value of a page's text with the place where it stands: the values that the link
// box and the link collection read (HREF and SRC of every tag, BACKGROUND of BODY), found in
// the tag texts as ExtractTags cuts them (comments left out, at most 255 characters), each with
// its byte offset and line in the page.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "text/scan.h"

struct TLinkValueAt {
  std::string_view attr;   // "HREF", "SRC" or "BACKGROUND"
  bool link = false;       // an HREF or a FRAME's SRC; otherwise an image or another file
  std::string_view value;  // trimmed, as the page writes it; valid during the call only
  std::size_t offset = 0;  // where the value starts in the page
  std::size_t line = 0;    // the 1-based line holding that offset (CR LF, LF or CR end a line)
  char quote = 0;          // the quote the value stands in: '"', '\'' or 0 for none
};

// Where a link value stands in its page (pages hold at most 65534 bytes): the offset and length
// of its trimmed text, and whether it is a link (TLinkValueAt::link).
struct TLinkPlace {
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
  bool link = false;
};

// Calls Visit for each link value of Page, in the order of the page.
void ForEachLinkValue(std::string_view page, const std::function<void(const TLinkValueAt&)>& visit);

// The same without the line numbers (line stays 0), for scans that need no lines.
template <typename F>
void ForEachLinkValueNoLines(std::string_view page, F visit);

// Counts lines forward through a page: each question is at or after the one before.
class TLineCounter {
 public:
  explicit TLineCounter(std::string_view page) : page_(page) {}
  // The 1-based line holding Offset (CR LF, LF or CR end a line).
  std::size_t LineAt(std::size_t offset);

 private:
  std::size_t Next(char c, std::size_t from, std::size_t to) const;

  std::string_view page_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

template <typename F>
void ForEachLinkValueNoLines(std::string_view page, F visit) {
  static constexpr std::array<std::string_view, 3> kAttrs = {"HREF", "SRC", "BACKGROUND"};
  ForEachTag(page, [&](std::string_view t) {
    if (t.find('=') == std::string_view::npos) return;  // no attribute with a value
    // The attributes of one tag, in the order they stand in it.
    const std::array<std::string_view, 3> names = {kAttrs[0], kAttrs[1],
                                                   StartsTextAZ("BODY", t) ? kAttrs[2] : ""};
    std::array<std::optional<TAttrValue>, 3> values;
    FindAttrValues(t, names, values);
    std::array<TLinkValueAt, 3> found{};
    std::size_t n = 0;
    const std::size_t tagOffset = static_cast<std::size_t>(t.data() - page.data());
    for (std::size_t k = 0; k < kAttrs.size(); ++k) {
      const std::optional<TAttrValue>& v = values[k];
      if (!v) continue;
      const std::string_view value = TrimmedValue(t.substr(v->pos, v->len));
      if (value.empty()) continue;
      const std::size_t pos = static_cast<std::size_t>(value.data() - t.data());
      const bool link = k == 0 || (k == 1 && StartsTextAZ("FRAME", t));
      found[n++] = TLinkValueAt{kAttrs[k], link, value, tagOffset + pos, 0, v->quote};
    }
    for (std::size_t i = 1; i < n; ++i)  // at most three: an insertion sort
      for (std::size_t j = i; j > 0 && found[j].offset < found[j - 1].offset; --j)
        std::swap(found[j], found[j - 1]);
    for (std::size_t i = 0; i < n; ++i) visit(found[i]);
  });
}
