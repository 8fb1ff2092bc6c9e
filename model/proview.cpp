// The project's current page and the views it keeps in step: page list, link box, header and
// editor pane.
#include <QPalette>
#include <algorithm>

#include "model/linkbox.h"
#include "model/pro.h"
#include "platform/ui/header.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"

namespace {

std::function<void()>& LinksChangedHook() {
  static std::function<void()> hook;
  return hook;
}

// While a page change runs, the pane paints nothing and its text has the background colour,
// so loading and scrolling are never seen; both are restored however the change ends.
class THiddenChange {
 public:
  explicit THiddenChange(TMemo& memo) : memo_(memo), color_(memo.FontColor()) {
    memo_.SetFontColor(memo_.palette().color(QPalette::Base));
    memo_.setUpdatesEnabled(false);
  }
  ~THiddenChange() {
    memo_.SetFontColor(color_);
    memo_.setUpdatesEnabled(true);
  }
  THiddenChange(const THiddenChange&) = delete;
  THiddenChange& operator=(const THiddenChange&) = delete;

 private:
  TMemo& memo_;
  QColor color_;
};

// Where an offset into Before lands in After: in the part both texts begin with it stays, in
// the part both end with it moves by the change of length, and inside the changed part it is
// kept within what changed.
struct TMovedOffset {
  Word pos;
  bool behindChange;
};

TMovedOffset MoveOffset(std::string_view before, std::string_view after, Word pos) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  if (pos <= head) return {pos, false};
  if (pos >= before.size() - tail)
    return {static_cast<Word>(pos + after.size() - before.size()), true};
  return {static_cast<Word>(std::clamp<std::size_t>(pos, head, after.size() - tail)), false};
}

}  // namespace

void SetLinksChangedHook(std::function<void()> hook) {
  LinksChangedHook() = std::move(hook);
}

void TPro::AttachViews(TListBox* pageListBox, TListBox* linkBox, TMemo* editor, THeader* header) {
  FPageListBox = pageListBox;
  FLinkBox = linkBox;
  FEditor = editor;
  FHeader = header;
  if (FPageListBox) FPageListBox->Clear();
  if (FLinkBox) FLinkBox->Clear();
  if (FEditor) {
    FEditor->ForgetAllTexts();  // the pages of another project and their undo histories
    FEditor->setEnabled(false);
  }
  SetHeaderTitle(kEmptyTitle);
  if (LinksChangedHook()) LinksChangedHook()();
}

void TPro::SetHeaderTitle(std::string_view text, bool utf8) {
  if (FHeader && FHeader->SectionCount() > 1) FHeader->SetSectionText(1, text, utf8);
}

THTMPage* TPro::CurrentPage() const {
  return FCurFile.empty() ? nullptr : PageByTitle(FCurTitle.view());
}

void TPro::ClearView() {
  SetHeaderTitle(kEmptyTitle);
  FCurFile.clear();
  FCurTitle = "NoName";
  if (FEditor) {
    FEditor->Clear();
    FEditor->setEnabled(false);  // nothing typed without a page could be kept
  }
}

void TPro::ShowPage(const ShortString& title) {
  if (title.empty()) return ClearView();
  THTMPage* page = PageByTitle(title.view());
  if (!page) return;
  try {
    if (FEditor) FEditor->setEnabled(true);
    SetHeaderTitle(page->Title().view(), page->IsUtf8());
    FCurFile = page->FileName();
    FCurTitle = page->Title();
    if (FEditor) {
      page->ShowIn(*FEditor);
      // Text that could not be written stays marked, so the next write-back tries again.
      FEditor->SetModified(page->Unsaved());
    }
    RefreshLinks();
    if (FEditor) FEditor->setFocus();
  } catch (const std::exception&) {
    if (FEditor) FEditor->Clear();
  }
}

void TPro::ShowCurrentPage() {
  ShowPage(FCurTitle);
}

void TPro::ShowHomePage() {
  ShowPage(HomeTitle());
  if (FPageListBox && FPageListBox->Count() > 0) FPageListBox->SetItemIndex(0);
}

bool TPro::GoToPage(const ShortString& title) {
  if (!FEditor) {
    ShowPage(title);
    return true;
  }
  if (FEditor->GetModified() && SaveCurrentPage().Kind() == TWriteBack::Cancelled) return false;
  StoreCurrentPos(static_cast<Word>(std::max(FEditor->GetFirstVisibleLine(), 0)),
                  FEditor->GetSelStart());
  if (FEditor->isEnabled()) FEditor->setFocus();
  {
    THiddenChange hidden(*FEditor);
    ShowPage(title);
    Word topLine = 0;
    Word selStart = 0;
    GetCurrentPos(topLine, selStart);
    FEditor->SetSelStart(std::min(selStart, FEditor->GetTextLen()));
    FEditor->LineScroll(topLine - FEditor->GetFirstVisibleLine());
  }
  const THTMPage* shown = CurrentPage();
  FEditor->SetModified(shown && shown->Unsaved());
  return true;
}

void TPro::SyncCurrentPage() {
  THTMPage* page = CurrentPage();
  if (!page || !FEditor) return;
  page->TakeText(*FEditor);
  RefreshLinks();
}

void TPro::ReloadCurrentPage() {
  THTMPage* page = CurrentPage();
  if (!page) return;
  try {
    page->Load();
  } catch (const std::exception&) {
    // the page keeps what it could read; nothing to report
  }
}

void TPro::ShowCurrentPageKeepingPlace() {
  if (!FEditor || !CurrentPage()) return ShowCurrentPage();
  const std::string before = FEditor->GetText();
  const Word selStart = FEditor->GetSelStart();
  const Word selLength = FEditor->GetSelLength();
  const int topLine = FEditor->GetFirstVisibleLine();
  const int lines = FEditor->LineCount();
  THiddenChange hidden(*FEditor);
  ShowCurrentPage();
  const std::string after = FEditor->GetText();
  if (after == before) {
    FEditor->SetSelStart(selStart);
    FEditor->SetSelLength(selLength);
    FEditor->LineScroll(topLine - FEditor->GetFirstVisibleLine());
    return;
  }
  const TMovedOffset caret = MoveOffset(before, after, selStart);
  FEditor->SetSelStart(caret.pos);
  // Behind the change the view moves with the caret's text; before it, the view stays.
  const int top = caret.behindChange ? topLine + FEditor->LineCount() - lines : topLine;
  FEditor->LineScroll(top - FEditor->GetFirstVisibleLine());
}

void TPro::GetCurrentPos(Word& topLine, Word& selStart) const {
  topLine = 0;
  selStart = 0;
  if (const THTMPage* page = PageByTitle(FCurTitle.view())) page->GetPos(topLine, selStart);
}

void TPro::StoreCurrentPos(Word topLine, Word selStart) {
  if (THTMPage* page = PageByTitle(FCurTitle.view())) page->SetPos(topLine, selStart);
}

void TPro::RefreshPageList() {
  if (!FPageListBox) return;
  FPageListBox->setUpdatesEnabled(false);
  FPageListBox->Clear();
  for (const ShortString& title : FTitles) {
    // Only a title beyond ASCII needs its page's character set.
    const bool plain = std::all_of(title.view().begin(), title.view().end(),
                                   [](char c) { return (c & 0x80) == 0; });
    const THTMPage* page = plain ? nullptr : PageByTitle(title.view());
    FPageListBox->Add(title.view(), nullptr, page && page->IsUtf8());
  }
  FPageListBox->setUpdatesEnabled(true);
  const std::string shown =
      FHeader && FHeader->SectionCount() > 1 ? FHeader->SectionText(1) : FCurTitle.str();
  FPageListBox->SetItemIndex(FTitles.IndexOf(shown));
}

void TPro::TakeOrderFromList() {
  if (FPageListBox) {
    FTitles.Clear();
    for (int i = 0; i < FPageListBox->Count(); ++i) FTitles.Add(FPageListBox->Text(i));
  }
  FModified = true;
}

void TPro::SetHomePage() {
  FModified = true;
  if (CurrentPage()) {
    const int a = FTitles.IndexOf(FCurTitle.view());
    if (a > 0) FTitles.Exchange(static_cast<std::size_t>(a), 0);
  }
  ShowCurrentPage();
}

void TPro::RefreshLinks() {
  if (!FLinkBox) return;
  FLinkBox->Clear();
  if (const THTMPage* page = CurrentPage())
    FillLinkBox(*FLinkBox, *page, FCurFile,
                [this](std::string_view path) { return PageOfPath(path); });
  if (LinksChangedHook()) LinksChangedHook()();
}
