// The main window's commands that put a horizontal rule, a list or a page background in.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "app/Global.h"
#include "app/Main.h"
#include "markup/Backgrd.h"
#include "markup/List.h"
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

// The list editor's entries as a list of Kind ("ol" or "ul") below the caret's line, in the
// page's own line end; the link box follows, since entries may hold links.
void InsertListCommand(TZendrelForm& form, std::string_view kind) {
  if (!form.EditGuard()) return;
  if (!ShowModal(*form.ListDlg)) return;
  std::vector<std::string> entries = form.ListDlg->Entries();
  for (std::string& e : entries) e = PageText(*form.Memo1, e);
  InsertList(*form.Memo1, kind, entries, LineEndBytes(form.Memo1->DominantLineEnd()));
  Project->SyncCurrentPage();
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

void TZendrelForm::Tag_hr_BtnClick() {
  if (!EditGuard()) return;
  if (ShowModal(*Tag_Hr_Dlg))
    WrapSelection(*Memo1, PageText(*Memo1, BuildRuleTag(Tag_Hr_Dlg->Rule())), "");
}

void TZendrelForm::OrderedListBtnClick() {
  InsertListCommand(*this, "ol");
}

void TZendrelForm::UnOrderedListBtnClick() {
  InsertListCommand(*this, "ul");
}

// The dialog opens at the page's own image and colours. The page shows its new BODY tag and is
// marked modified, so that the change is saved like an edit; the caret and the view stay where
// they were, the caret moved with the text after the tag. A dialog confirmed without a change
// leaves the page alone.
void TZendrelForm::BGroundClick() {
  if (!EditGuard()) return;
  BackDlg->PageFile = Project->CurrentPageFile();
  BackDlg->PageBody = PageBodyOf(*Memo1);
  if (!ShowModal(*BackDlg) || !BackDlg->Result.Changes()) return;
  const int topLine = Memo1->GetFirstVisibleLine();
  const Word caret = Memo1->GetSelStart();
  const Word oldLength = Memo1->GetTextLen();
  const std::optional<TTagSpan> tag = FindBodyTag(Memo1->GetText());
  if (Project->SetBodyTag(PageText(*Memo1, BackDlg->BodyTag),
                          ReplacedBodyAttributes(BackDlg->Result))) {
    Project->ShowCurrentPage();
    Memo1->SetModified(true);
    const long long shift = tag && caret >= tag->end ? Memo1->GetTextLen() - oldLength : 0;
    Memo1->SetSelStart(
        static_cast<Word>(std::clamp<long long>(caret + shift, 0, Memo1->GetTextLen())));
    Memo1->LineScroll(topLine - Memo1->GetFirstVisibleLine());
  }
  Project->SyncCurrentPage();
}
