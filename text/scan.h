#pragma once
// Reading HTML the way the program needs it, without a parser: the texts between angle
// brackets, one attribute's value, the values of one attribute over a tag list, and the text of
// a simple element. Names are compared in upper case by the a-to-z rule.

#include <optional>
#include <span>
#include <string_view>

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "text/ppchar.h"

// Clears Tags, then adds the page's tag texts in order, comments ("!--") left out. A tag over
// several lines keeps its line ends, which stand attributes apart as spaces do.
void ExtractTags(const PPChar& page, TStringList& tags);
// Calls Visit with each tag text of Text that ExtractTags lists, in order, as a view into Text.
template <typename F>
void ForEachTag(std::string_view text, F visit);

// The characters that stand attributes apart in a tag text: space, tab, CR, LF and FF.
constexpr bool IsBlankChar(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Where an attribute's value stands in a tag text: the characters Pos .. Pos+Len-1, inside
// the quote character Quote ('"' or '\''), or 0 for a value written without quotes.
struct TAttrValue {
  std::size_t pos = 0;
  std::size_t len = 0;
  char quote = 0;
};

// The value of the attribute Name (compared whole, ignoring the case of a to z) in TagText,
// read as HTML writes it: after the tag's name, attributes stand apart by blanks (space, tab,
// CR, LF, FF); a value follows "=" (blanks around it allowed) in double quotes, in single quotes
// or bare up to the next blank or the end. The first attribute of that name wins; nothing when
// there is none, when it has no value or when its quote never closes.
std::optional<TAttrValue> FindAttrValue(std::string_view tagText, std::string_view name);
// FindAttrValue of each of Names, in one pass over the tag's attributes: Values[k] for Names[k].
// An empty name, or one past the 32nd, finds nothing.
void FindAttrValues(std::string_view tagText, std::span<const std::string_view> names,
                    std::span<std::optional<TAttrValue>> values);

// A value as the program hands it on: cut at a zero byte, then blanks taken off both ends,
// unless it is nothing but blanks.
std::string_view TrimmedValue(std::string_view value);

// The trimmed value of AttrName in TagText; empty when there is none. A name that begins with
// a double quote ("\"SRC") asks for the value of the attribute SRC however it is quoted
// (FindAttrValue); otherwise the value runs from the next "=" to the next space, else to the
// next ">".
ShortString GetAttrValue(const ShortString& attrName, const ShortString& tagText);

// Adds to Results every non-empty value of AttrName in the tags that begin with TagName (every
// tag when TagName is empty), unless Results already holds it ignoring the case of a to z.
void CollectAttrValues(const ShortString& tagName, const ShortString& attrName,
                       const TStringList& tags, TStringList& results);

// The text between the first "<name>" and the first "</name>", CR LF pairs removed, trimmed,
// at most 254 characters; empty when either is missing or they are out of order.
ShortString GetElementText(const PPChar& page, const ShortString& elementName);

// A "<" inside a tag text stays part of it; the scan ends at the first bracket that is missing.
template <typename F>
void ForEachTag(std::string_view text, F visit) {
  for (std::size_t start = 0;;) {
    const std::size_t open = text.find('<', start);
    if (open == std::string_view::npos) return;
    const std::size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) return;
    start = close + 1;
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    if (!tag.starts_with("!--")) visit(tag.substr(0, ShortString::kMax));
  }
}
