#include "text/editops.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/checked.h"
#include "text/linkscan.h"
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

bool FindNextInEdit(IEditControl& edit, const ShortString& s) {
  if (s.empty()) return false;
  const std::string text = UpperCaseAZ(edit.GetText());
  const std::string pattern = UpperCaseAZ(s);
  const std::size_t from = std::size_t{edit.GetSelStart()} + edit.GetSelLength();
  const std::size_t p = text.find(pattern, from);
  if (p == std::string::npos) return false;
  edit.SetSelStart(ToWord(p));
  edit.SetSelLength(ToWord(pattern.size()));
  return true;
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
  // A reference that stands among others (a SRCSET's URL, a url() in CSS) is found as read;
  // every other one is a whole attribute value, found above.
  ForEachPageRef(text, [&](const TLinkValueAt& at) {
    const bool amongOthers =
        at.kind == TRefKind::Srcset || at.kind == TRefKind::StyleUrl || at.kind == TRefKind::Import;
    if (amongOthers && at.offset >= from && at.offset < best && SameTextAZ(at.value, upper))
      best = at.offset, length = upper.size();
  });
  if (best == std::string::npos) return;
  edit.SetSelStart(ToWord(best));
  edit.SetSelLength(ToWord(length));
}

namespace {

// Each search starts after the last replacement, so the places replaced are the
// non-overlapping occurrences of the text as it was, left to right from the selection (or the
// selection itself when SelectionFirst). They are found in one pass over one copy of the text;
// the span from the first to the end of the last is then replaced in one step, so the pane
// changes once, whatever the number of occurrences.
void ReplaceOccurrences(IEditControl& edit, const ShortString& findS, const ShortString& replaceS,
                        bool selectionFirst) {
  const std::string text = edit.GetText();
  const std::string upper = UpperCaseAZ(text);
  const std::string pattern = UpperCaseAZ(findS);
  const std::size_t selStart = edit.GetSelStart();
  const std::size_t first =
      selectionFirst ? selStart : upper.find(pattern, selStart + edit.GetSelLength());
  if (first == std::string::npos) return;
  std::string span;
  std::size_t end = first;
  for (std::size_t p = first; p != std::string::npos; p = upper.find(pattern, end)) {
    span.append(text, end, p - end);
    span.append(replaceS.view());
    end = p + pattern.size();
  }
  edit.SetSelStart(ToWord(first));
  edit.SetSelLength(ToWord(end - first));
  edit.SetSelText(span);
}

}  // namespace

void ReplaceAllInEdit(IEditControl& edit, const ShortString& findS, const ShortString& replaceS) {
  if (findS.empty()) return;
  ReplaceOccurrences(edit, findS, replaceS, edit.GetSelText() == findS.view());
}

void ReplaceAllFromSelection(IEditControl& edit, const ShortString& findS,
                             const ShortString& replaceS) {
  if (findS.empty()) return;
  ReplaceOccurrences(edit, findS, replaceS, SameTextAZ(edit.GetSelText(), findS.view()));
}
