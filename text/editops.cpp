#include "text/editops.h"

#include <string>
#include <vector>

#include "platform/core/checked.h"
#include "text/ppchar.h"

void WrapSelection(IEditControl& edit, std::string_view openTag, std::string_view closeTag) {
  const Word s0 = edit.GetSelStart();
  const Word l0 = edit.GetSelLength();
  const std::string selected = edit.GetSelText();
  const std::size_t total = openTag.size() + selected.size() + closeTag.size();
  if (total > PPChar::MaxLength) throw EIntOverflow();  // no text of the program grows past it
  std::string text;
  text.reserve(total);
  text.append(openTag).append(selected).append(closeTag);
  edit.SetSelText(text);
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
