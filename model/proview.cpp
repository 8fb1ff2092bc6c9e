// The project's current page and the views it keeps in step: page list, link box, header and
// editor pane.
#include <QPalette>
#include <algorithm>

#include "model/linkbox.h"
#include "model/pro.h"
#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "platform/ui/header.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"

namespace {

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

}  // namespace

void TPro::AttachViews(TListBox* pageListBox, TListBox* linkBox, TMemo* editor, THeader* header) {
  FPageListBox = pageListBox;
  FLinkBox = linkBox;
  FEditor = editor;
  FHeader = header;
  if (FPageListBox) FPageListBox->Clear();
  if (FLinkBox) FLinkBox->Clear();
  if (FEditor) FEditor->setEnabled(false);
  SetHeaderTitle(kEmptyTitle);
}

void TPro::SetHeaderTitle(std::string_view text) {
  if (FHeader && FHeader->SectionCount() > 1) FHeader->SetSectionText(1, text);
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
    SetHeaderTitle(page->Title().view());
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

void TPro::GoToPage(const ShortString& title) {
  if (!FEditor) return ShowPage(title);
  if (FEditor->GetModified()) SaveCurrentPage();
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
}

bool TPro::SaveCurrentPage() {
  if (!FEditor || !FEditor->GetModified() || FCurFile.empty()) return true;
  const SmallInt i = IndexOfTitle(FCurTitle.view());
  if (i < 0) return true;
  THTMPage& page = *FPages[static_cast<std::size_t>(i)];
  // A text the page cannot take raises to the caller's error box: the command stops before
  // anything replaces the editor's text.
  page.TakeText(*FEditor);
  try {
    page.WriteFile();
  } catch (const EZenError&) {
    MessageBox(TMsgKind::Plain, TMsgButtons::Ok,
               "Could not save page:\r\n" + page.FileName().str());
    return false;
  }
  return true;
}

std::vector<ShortString> TPro::RetryUnsavedPages() {
  const THTMPage* current = CurrentPage();
  std::vector<ShortString> failed;
  for (const auto& page : FPages) {
    if (!page->Unsaved() || page.get() == current) continue;
    try {
      page->WriteFile();
    } catch (const EZenError&) {
      failed.push_back(page->Title());
    }
  }
  return failed;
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
  for (const ShortString& title : FTitles) FPageListBox->Add(title.view());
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
  if (const THTMPage* page = CurrentPage()) FillLinkBox(*FLinkBox, *page, FCurFile);
}
