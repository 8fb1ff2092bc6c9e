// The commands that put a horizontal rule, a list or a page background in.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "app/Global.h"
#include "app/Main.h"
#include "markup/Backgrd.h"
#include "markup/List.h"
#include "markup/MarkupCommands.h"
#include "markup/Tag_hr.h"
#include "markup/dlgparts.h"
#include "markup/insertlist.h"
#include "markup/tagtext.h"
#include "model/pro.h"
#include "platform/ui/ansi.h"
#include "platform/ui/memo.h"
#include "text/bodytag.h"
#include "text/editops.h"
#include "text/scan.h"

namespace {

std::string_view LineEndBytes(TLineEnd e) {
  switch (e) {
    case TLineEnd::LF:
      return "\n";
    case TLineEnd::CR:
      return "\r";
    case TLineEnd::CRLF:
    case TLineEnd::None:
      break;
  }
  return "\r\n";
}

// The image and colours the page's BODY tag gives, as Windows-1252 text for the dialog.
TBackDlg::TPageBody PageBodyOf(const TMemo& memo) {
  const std::string text = memo.GetText();
  const std::optional<TTagSpan> tag = FindBodyTag(text);
  if (!tag) return {};
  const std::string_view inner = tag->Inner(text);
  constexpr std::string_view kNames[] = {"BACKGROUND", "TEXT", "LINK", "BGCOLOR"};
  std::optional<TAttrValue> values[std::size(kNames)];
  FindAttrValues(inner, kNames, values);
  TBackDlg::TPageBody body;
  std::optional<std::string>* into[] = {&body.image, &body.text, &body.link, &body.back};
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (values[i])
      *into[i] = ToAnsi(memo.Decode(TrimmedValue(inner.substr(values[i]->pos, values[i]->len))));
  return body;
}

}  // namespace

void TMarkupCommands::Tag_hr_BtnClick() {
  if (!form_.EditGuard()) return;
  TMemo& memo = *form_.Memo1;
  if (ShowModal(Tag_Hr_Dlg()))
    WrapSelection(memo, PageText(memo, BuildRuleTag(Tag_Hr_Dlg().Rule())), "");
}

// In the page's own line end; the link box follows, since entries may hold links.
void TMarkupCommands::InsertListCommand(const char* kind) {
  if (!form_.EditGuard()) return;
  if (!ShowModal(ListDlg())) return;
  TMemo& memo = *form_.Memo1;
  std::vector<std::string> entries = ListDlg().Entries();
  for (std::string& e : entries) e = PageText(memo, e);
  InsertList(memo, kind, entries, LineEndBytes(memo.DominantLineEnd()));
  Project->SyncCurrentPage();
}

void TMarkupCommands::OrderedListBtnClick() {
  InsertListCommand("ol");
}

void TMarkupCommands::UnOrderedListBtnClick() {
  InsertListCommand("ul");
}

// The dialog opens at the page's own image and colours. The page shows its new BODY tag and is
// marked modified, so that the change is saved like an edit; the caret and the view stay where
// they were, the caret moved with the text after the tag. A dialog confirmed without a change
// leaves the page alone.
void TMarkupCommands::BGroundClick() {
  if (!form_.EditGuard()) return;
  TMemo& memo = *form_.Memo1;
  TBackDlg& dlg = BackDlg();
  dlg.PageFile = Project->CurrentPageFile();
  dlg.PageBody = PageBodyOf(memo);
  if (!ShowModal(dlg) || !dlg.Result.Changes()) return;
  const int topLine = memo.GetFirstVisibleLine();
  const Word caret = memo.GetSelStart();
  const Word oldLength = memo.GetTextLen();
  const std::optional<TTagSpan> tag = FindBodyTag(memo.GetText());
  if (Project->SetBodyTag(PageText(memo, dlg.BodyTag), ReplacedBodyAttributes(dlg.Result))) {
    Project->ShowCurrentPage();
    memo.SetModified(true);
    const long long shift = tag && caret >= tag->end ? memo.GetTextLen() - oldLength : 0;
    memo.SetSelStart(static_cast<Word>(std::clamp<long long>(caret + shift, 0, memo.GetTextLen())));
    memo.LineScroll(topLine - memo.GetFirstVisibleLine());
  }
  Project->SyncCurrentPage();
}
