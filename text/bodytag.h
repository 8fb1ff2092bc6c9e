#pragma once
// The page's BODY tag as a whole: where it stands in the text, however long it is and however
// many lines it runs over, the attributes written in it, and a new BODY tag that keeps the
// old one's attributes its writer does not set.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A tag in a text: "<" at Start, ">" at End - 1.
struct TTagSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  // The tag text between the brackets.
  std::string_view Inner(std::string_view text) const {
    return text.substr(start + 1, end - start - 2);
  }
};

// The first BODY tag of Text: tags run from a "<" to the next ">" and comments are passed by,
// as the tag list reads them; the BODY tag's name is "BODY" in any case, followed by a blank,
// a tab, a line end or the ">". Nothing when there is none.
std::optional<TTagSpan> FindBodyTag(std::string_view text);

// One attribute of a tag text: its name and the whole attribute as written (name, "=" and the
// value in double quotes, single quotes or bare).
struct TTagAttribute {
  std::string_view name;
  std::string_view text;
};

// The attributes of a tag text after its name, in order.
std::vector<TTagAttribute> TagAttributes(std::string_view tagText);

// NewTag, followed by each attribute of OldTag that NewTag does not set and that Replaced does
// not name (names compared ignoring the case of a to z), one blank before each.
std::string KeepOtherAttributes(std::string_view oldTag, std::string_view newTag,
                                std::span<const std::string_view> replaced);
