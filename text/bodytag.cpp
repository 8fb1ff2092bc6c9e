#include "text/bodytag.h"

#include <algorithm>

#include "platform/core/shortstr.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f";

bool IsBlank(char c) {
  return kBlanks.find(c) != std::string_view::npos;
}

bool IsBodyTag(std::string_view tag) {
  return tag.size() >= 4 && StartsTextAZ("BODY", tag) && (tag.size() == 4 || IsBlank(tag[4]));
}

// The end of the value that starts at I: after its closing quote, or at the next blank.
std::size_t ValueEnd(std::string_view s, std::size_t i) {
  if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
    const std::size_t close = s.find(s[i], i + 1);
    return close == std::string_view::npos ? s.size() : close + 1;
  }
  while (i < s.size() && !IsBlank(s[i])) ++i;
  return i;
}

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

}  // namespace

std::optional<TTagSpan> FindBodyTag(std::string_view text) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find('<', from);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    const TTagSpan span{open, close + 1};
    if (IsBodyTag(span.Inner(text))) return span;
    from = close + 1;
  }
}

std::vector<TTagAttribute> TagAttributes(std::string_view tagText) {
  std::vector<TTagAttribute> out;
  std::size_t i = 0;
  while (i < tagText.size() && !IsBlank(tagText[i])) ++i;  // the tag's name
  for (i = SkipBlanks(tagText, i); i < tagText.size(); i = SkipBlanks(tagText, i)) {
    const std::size_t start = i;
    while (i < tagText.size() && !IsBlank(tagText[i]) && tagText[i] != '=') ++i;
    if (i == start) ++i;  // a stray "=" stands for itself
    const std::string_view name = tagText.substr(start, i - start);
    std::size_t end = i;
    const std::size_t eq = SkipBlanks(tagText, i);
    if (eq < tagText.size() && tagText[eq] == '=' && name != "=")
      end = ValueEnd(tagText, SkipBlanks(tagText, eq + 1));
    out.push_back({name, tagText.substr(start, end - start)});
    i = end;
  }
  return out;
}

std::string KeepOtherAttributes(std::string_view oldTag, std::string_view newTag,
                                std::span<const std::string_view> replaced) {
  const std::vector<TTagAttribute> set = TagAttributes(newTag);
  std::string out(newTag);
  for (const TTagAttribute& a : TagAttributes(oldTag)) {
    const auto same = [&](std::string_view name) { return SameTextAZ(name, a.name); };
    if (std::ranges::any_of(set, same, &TTagAttribute::name) || std::ranges::any_of(replaced, same))
      continue;
    out += ' ';
    out += a.text;
  }
  return out;
}
