#include "text/scan.h"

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

// Adds the text between each "<" and the next ">" to Tags, comments left out. A "<" inside a tag
// text stays part of it; the scan ends at the first bracket that is missing.
void ScanTags(const PPChar& page, TStringList& tags) {
  const std::string_view text = page.View();
  Word start = 0;
  Word open = 0;
  Word close = 0;
  while (page.FindCharFrom('<', start, open)) {
    start = static_cast<Word>(open + 1);
    if (!page.FindCharFrom('>', start, close)) break;
    start = static_cast<Word>(close + 1);
    const std::string_view tag = text.substr(open + 1u, std::size_t{close} - open - 1);
    if (!tag.starts_with("!--")) tags.Add(ShortString(tag));
  }
}

// A value as a text buffer trims it: cut at a zero byte, then spaces taken off both ends,
// unless it is nothing but spaces (then it stays as it is).
std::string_view TrimmedValue(std::string_view v) {
  v = v.substr(0, v.find('\0'));
  const std::size_t first = v.find_first_not_of(' ');
  if (first == std::string_view::npos) return v;
  return v.substr(first, v.find_last_not_of(' ') + 1 - first);
}

}  // namespace

// The page is scanned as it stands unless it holds a CR LF pair; only then is a working copy
// without them made.
void ExtractTags(const PPChar& page, TStringList& tags) {
  tags.Clear();
  if (page.View().find("\r\n") == std::string_view::npos) {
    ScanTags(page, tags);
    return;
  }
  PPChar work;
  work.SetText(page.Text());
  work.ReplaceAll("\r\n", "");
  ScanTags(work, tags);
}

// The name is searched in the tag text in place, ignoring the case of a to z; the delimiters
// are no letters, so they are found in the text as it stands.
ShortString GetAttrValue(const ShortString& attrName, const ShortString& tagText) {
  if (attrName.empty()) return {};
  char name[ShortString::kMax];
  for (std::size_t i = 0; i < attrName.size(); ++i) name[i] = UpCaseChar(attrName[i]);
  char open = '=';
  char close = ' ';
  char fallback = '>';
  if (name[0] == '"') {
    name[0] = ' ';
    open = close = fallback = '"';
  }
  const std::string_view text = tagText.view();
  const std::size_t match = FindUpper(text, std::string_view(name, attrName.size()));
  if (match == std::string_view::npos) return {};
  const std::size_t o = text.find(open, match + 1);
  if (o == std::string_view::npos) return {};
  std::size_t c = text.find(close, o + 1);
  if (c == std::string_view::npos) c = text.find(fallback, o + 1);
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
