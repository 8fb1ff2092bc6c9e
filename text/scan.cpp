#include "text/scan.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace {

constexpr std::size_t kMaxTitle = 254;

// First offset at or after From where Upper (already upper case) occurs in S, comparing S in
// upper case by the a-to-z rule; npos when it does not.
std::size_t FindUpper(std::string_view s, std::string_view upper, std::size_t from = 0) {
  if (upper.empty() || upper.size() > s.size()) return std::string_view::npos;
  const std::size_t last = s.size() - upper.size();
  for (std::size_t i = from; i <= last; ++i) {
    std::size_t k = 0;
    while (k < upper.size() && UpCaseChar(s[i + k]) == upper[k]) ++k;
    if (k == upper.size()) return i;
  }
  return std::string_view::npos;
}

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && IsBlankChar(s[i])) ++i;
  return i;
}

std::size_t SkipWord(std::string_view s, std::size_t i) {
  while (i < s.size() && !IsBlankChar(s[i])) ++i;
  return i;
}

// One attribute of a tag text from offset I on: its name, and its value when "=" follows.
struct TAttrToken {
  std::string_view name;
  std::optional<TAttrValue> value;
  bool unclosed = false;  // its value's quote never closes: the rest of the tag is inside it
  std::size_t next = 0;   // where the next attribute may begin
};

TAttrToken ReadAttr(std::string_view t, std::size_t i) {
  TAttrToken a;
  const std::size_t from = i;
  while (i < t.size() && !IsBlankChar(t[i]) && t[i] != '=') ++i;
  a.name = t.substr(from, i - from);
  std::size_t j = SkipBlanks(t, i);
  a.next = j;
  if (j >= t.size() || t[j] != '=') return a;
  j = SkipBlanks(t, j + 1);
  if (j < t.size() && (t[j] == '"' || t[j] == '\'')) {
    const std::size_t close = t.find(t[j], j + 1);
    a.unclosed = close == std::string_view::npos;
    if (!a.unclosed) a.value = TAttrValue{j + 1, close - j - 1, t[j]};
    a.next = a.unclosed ? t.size() : close + 1;
    return a;
  }
  const std::size_t end = SkipWord(t, j);
  a.value = TAttrValue{j, end - j, 0};
  a.next = end;
  return a;
}

}  // namespace

std::string_view TrimmedValue(std::string_view v) {
  constexpr std::string_view kBlanks = " \t\r\n\f";
  v = v.substr(0, v.find('\0'));
  const std::size_t first = v.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return v;
  return v.substr(first, v.find_last_not_of(kBlanks) + 1 - first);
}

// The tag's name runs to the first blank; each attribute after it is read in turn, so a name
// inside another attribute's value is never taken for an attribute.
std::optional<TAttrValue> FindAttrValue(std::string_view tagText, std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::size_t i = SkipBlanks(tagText, SkipWord(tagText, 0));
  while (i < tagText.size()) {
    const TAttrToken a = ReadAttr(tagText, i);
    if (SameTextAZ(a.name, name)) return a.value;
    if (a.unclosed) break;
    i = SkipBlanks(tagText, std::max(a.next, i + 1));
  }
  return std::nullopt;
}

void FindAttrValues(std::string_view tagText, std::span<const std::string_view> names,
                    std::span<std::optional<TAttrValue>> values) {
  constexpr std::size_t kMaxNames = 32;  // a bit for each name not yet decided
  std::uint32_t open = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    values[k].reset();
    if (k < kMaxNames && !names[k].empty()) open |= 1u << k;
  }
  std::size_t i = open ? SkipBlanks(tagText, SkipWord(tagText, 0)) : tagText.size();
  while (open && i < tagText.size()) {
    const TAttrToken a = ReadAttr(tagText, i);
    for (std::size_t k = 0; k < names.size() && k < kMaxNames; ++k)
      if ((open >> k & 1u) && a.name.size() == names[k].size() &&
          UpCaseChar(a.name[0]) == UpCaseChar(names[k][0]) && SameTextAZ(a.name, names[k])) {
        values[k] = a.value;
        open &= ~(1u << k);
      }
    if (a.unclosed) break;
    i = SkipBlanks(tagText, std::max(a.next, i + 1));
  }
}

void ExtractTags(const PPChar& page, TStringList& tags) {
  tags.Clear();
  ForEachTag(page.View(), [&tags](std::string_view tag) { tags.Add(ShortString(tag)); });
}

// The unquoted form searches the name in the tag text in place, ignoring the case of a to z;
// its delimiters are no letters, so they are found in the text as it stands.
ShortString GetAttrValue(const ShortString& attrName, const ShortString& tagText) {
  if (attrName.empty()) return {};
  const std::string_view text = tagText.view();
  if (attrName[0] == '"') {
    const std::optional<TAttrValue> v = FindAttrValue(text, attrName.view().substr(1));
    return v ? ShortString(TrimmedValue(text.substr(v->pos, v->len))) : ShortString();
  }
  const std::string name = UpperCaseAZ(attrName);
  const std::size_t match = FindUpper(text, name);
  if (match == std::string_view::npos) return {};
  const std::size_t o = text.find('=', match + 1);
  if (o == std::string_view::npos) return {};
  std::size_t c = text.find(' ', o + 1);
  if (c == std::string_view::npos) c = text.find('>', o + 1);
  if (c == std::string_view::npos) return {};
  return ShortString(TrimmedValue(text.substr(o + 1, c - o - 1)));
}

// Results may already hold values; they count as seen. The set holds the a-to-z upper case of
// every value, so each lookup is constant time.
void CollectAttrValues(const ShortString& tagName, const ShortString& attrName,
                       const TStringList& tags, TStringList& results) {
  const std::string tag = UpperCaseAZ(tagName);
  const ShortString attr(UpperCaseAZ(attrName));
  std::unordered_set<std::string> seen;
  for (const ShortString& r : results) seen.insert(UpperCaseAZ(r));
  for (const ShortString& t : tags) {
    if (!StartsTextAZ(tag, t)) continue;
    const ShortString value = GetAttrValue(attr, t);
    if (!value.empty() && seen.insert(UpperCaseAZ(value)).second) results.Add(value);
  }
}

ShortString GetElementText(const PPChar& page, const ShortString& elementName) {
  const std::string name = UpperCaseAZ(elementName);
  const std::string openTag = "<" + name + ">";
  const std::string closeTag = "</" + name + ">";
  const std::string_view text = page.View();
  const std::size_t o = FindUpper(text, openTag);
  const std::size_t c = FindUpper(text, closeTag);
  if (o == std::string_view::npos || c == std::string_view::npos) return {};
  const std::size_t from = o + openTag.size();
  if (c < from) return {};
  PPChar element;
  element.SetTextLen(page.Text() + from, static_cast<Word>(c - from));
  element.ReplaceAll("\r\n", "");
  element.Trim();
  return ShortString(element.View().substr(0, kMaxTitle));
}
