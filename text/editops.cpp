#include "text/editops.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/checked.h"
#include "text/ppchar.h"

void WrapSelection(IEditControl& edit, const ShortString& openTag, const ShortString& closeTag) {
  const Word s0 = edit.GetSelStart();
  const Word l0 = edit.GetSelLength();
  PPChar text;
  text.SetText(edit.GetSelText().c_str());
  text.Prepend(openTag.c_str());
  text.Append(closeTag.c_str());
  edit.SetSelText(text.View());
  if (l0 == 0) {
    edit.SetSelStart(SubWord(edit.GetSelStart(), closeTag.size()));
  } else {
    edit.SetSelStart(AddWord(s0, openTag.size()));
    edit.SetSelLength(l0);
  }
}

void CaretToStart(IEditControl& edit) {
  edit.SetSelStart(0);
  edit.SetSelLength(0);
}

void FindNextInEdit(IEditControl& edit, const ShortString& s) {
  if (s.empty()) return;
  const std::string text = UpperCaseAZ(edit.GetText());
  const std::string pattern = UpperCaseAZ(s);
  const std::size_t from = std::size_t{edit.GetSelStart()} + edit.GetSelLength();
  const std::size_t p = text.find(pattern, from);
  if (p == std::string::npos) return;
  edit.SetSelStart(ToWord(p));
  edit.SetSelLength(ToWord(pattern.size()));
}

namespace {

// The first bare occurrence of Pattern in Text at or after From: "=" and blanks before it, a
// blank, ">" or the end after it.
std::size_t FindBare(const std::string& text, const std::string& pattern, std::size_t from) {
  constexpr std::string_view kEnds = " \t\r\n\f>";
  for (std::size_t p = text.find(pattern, from); p != std::string::npos;
       p = text.find(pattern, p + 1)) {
    const std::size_t end = p + pattern.size();
    if (end < text.size() && kEnds.find(text[end]) == std::string_view::npos) continue;
    const std::size_t before =
        p == 0 ? std::string::npos : text.find_last_not_of(" \t\r\n\f", p - 1);
    if (before != std::string::npos && text[before] == '=') return p;
  }
  return std::string::npos;
}

}  // namespace

void FindNextLinkInEdit(IEditControl& edit, const ShortString& link) {
  if (link.empty()) return;
  const std::string text = UpperCaseAZ(edit.GetText());
  const std::string upper = UpperCaseAZ(link);
  const std::size_t from = std::size_t{edit.GetSelStart()} + edit.GetSelLength();
  std::size_t best = std::string::npos;
  std::size_t length = 0;
  for (char quote : {'"', '\''}) {
    const std::size_t p = text.find(quote + upper + quote, from);
    if (p < best) best = p, length = upper.size() + 2;
  }
  if (const std::size_t p = FindBare(text, upper, from); p < best) best = p, length = upper.size();
  if (best == std::string::npos) return;
  edit.SetSelStart(ToWord(best));
  edit.SetSelLength(ToWord(length));
}

// Each search starts after the last replacement, so the places replaced are the
// non-overlapping occurrences of the text as it was, left to right from the selection. They are
// found in one pass over one copy of the text and replaced front to back. The scan stops when
// no occurrence is left: a selection that is not FindS is never replaced.
void ReplaceAllInEdit(IEditControl& edit, const ShortString& findS, const ShortString& replaceS) {
  if (findS.empty()) return;
  const Word start = edit.GetSelStart();
  const Word len = edit.GetSelLength();
  std::vector<std::size_t> hits;
  if (edit.GetSelText() == findS.view()) hits.push_back(start);
  const std::string text = UpperCaseAZ(edit.GetText());
  const std::string pattern = UpperCaseAZ(findS);
  for (std::size_t p = text.find(pattern, std::size_t{start} + len); p != std::string::npos;
       p = text.find(pattern, p + pattern.size()))
    hits.push_back(p);
  long long shift = 0;
  const long long step =
      static_cast<long long>(replaceS.size()) - static_cast<long long>(findS.size());
  for (const std::size_t hit : hits) {
    edit.SetSelStart(ToWord(static_cast<long long>(hit) + shift));
    edit.SetSelLength(ToWord(findS.size()));
    edit.SetSelText(replaceS.view());
    shift += step;
  }
}
