// The link report of the whole site: the Project menu's "Check links..." and its toolbar button
// open the report window; a row of it shows its link in the editor pane.
#include <algorithm>

#include "app/Global.h"
#include "app/LinkReport.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/checked.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "text/editops.h"

void TZendrelForm::WireCheckCommands() {
  WireItem(z_pro_checklinks, &TZendrelForm::z_pro_checklinksClick);
  WireButton(CheckLinksBtn, &TZendrelForm::z_pro_checklinksClick);
}

void TZendrelForm::SetUpLinkReport(TLinkReportForm& report) {
  report.ProjectOf = [] { return static_cast<const TPro*>(Project); };
  report.SyncPages = [] {
    if (Project) Project->SyncCurrentPage();
  };
  report.OnGoToLink = [this](const ShortString& pageFile, std::size_t offset,
                             const ShortString& link) { ShowLinkInPage(pageFile, offset, link); };
}

void TZendrelForm::z_pro_checklinksClick() {
  if (Project) Project->SyncCurrentPage();  // the report follows through the refreshed links
  if (LinkReport().isVisible()) LinkReport().Refresh(Project);
  LinkReport().show();
  LinkReport().raise();
  LinkReport().activateWindow();
}

void TZendrelForm::ShowLinkInPage(const ShortString& pageFile, std::size_t offset,
                                  const ShortString& link) {
  if (!Project) return;
  const ShortString title = Project->TitleOfFile(pageFile.view());
  if (title.empty()) return;              // the page has left the project since
  if (!Project->GoToPage(title)) return;  // the user kept the page shown
  for (int i = 0; i < PageListBox->Count(); ++i)
    if (PageListBox->Text(i) == title.view()) PageListBox->SetItemIndex(i);
  const std::string text = Memo1->GetText();
  if (offset + link.size() <= text.size() && text.compare(offset, link.size(), link.str()) == 0) {
    Memo1->SetSelStart(ToWord(offset));
    Memo1->SetSelLength(ToWord(link.size()));
  } else {
    CaretToStart(*Memo1);
    FindNextInEdit(*Memo1, link);
  }
  Memo1->ensureCursorVisible();
  activateWindow();
  raise();
  if (Memo1->isEnabled()) Memo1->setFocus(Qt::OtherFocusReason);
}
