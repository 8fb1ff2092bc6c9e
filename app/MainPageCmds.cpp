// The Page menu's commands and the page buttons of the toolbar: new, add, remove, set home page,
// save and save as.
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/core/msgbox.h"
#include "platform/ui/Titledlg.h"
#include "platform/ui/header.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"

namespace {

constexpr const char* kPageFilter = "HTML Text|*.htm|Text|*.txt;*.asc|All files|*.*";

ShortString TrimSpaces(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return ShortString(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The name of a new page, spaces trimmed at both ends. An empty name is asked again: a page
// without a title could be neither shown nor removed. Nothing when the user cancelled.
std::optional<ShortString> AskPageName() {
  TPLineDlg& dlg = PLineDlg();
  SetPrompt("Page Name", "Name of new page:", "", dlg);
  while (ShowModal(dlg)) {
    const ShortString name = TrimSpaces(dlg.Text());
    if (!name.empty()) return name;
    MessageBox(TMsgKind::Plain, TMsgButtons::Ok, "Enter a name for the new page.");
  }
  return std::nullopt;
}

// The caret and the first visible line of the editor pane, put back after the page is shown
// again from its object.
class TKeptView {
 public:
  explicit TKeptView(TMemo& memo)
      : memo_(memo), topLine_(memo.GetFirstVisibleLine()), selStart_(memo.GetSelStart()) {}
  void Restore() {
    memo_.SetSelStart(std::min(selStart_, memo_.GetTextLen()));
    memo_.LineScroll(topLine_ - memo_.GetFirstVisibleLine());
  }

 private:
  TMemo& memo_;
  int topLine_;
  Word selStart_;
};

// The folder the page dialogs open in: the shown page's, else the project file's; empty (the
// folder chosen last) for a new project without pages.
ShortString PageFolder() {
  const ShortString page = Project->CurrentPageFile();
  return ExtractFilePath(page.empty() ? Project->FileName().str() : page.str());
}

}  // namespace

void TZendrelForm::WirePageCommands() {
  SaveHTMDlg.Title = "Save Page";
  SaveHTMDlg.DefaultExt = "htm";
  SaveHTMDlg.Filter = kPageFilter;
  SaveHTMDlg.Options = ofHideReadOnly | ofPathMustExist | ofOverwritePrompt;
  HTMOpenDlg.Title = "Load Page";
  HTMOpenDlg.FileName = "*.htm";
  HTMOpenDlg.Filter = kPageFilter;
  HTMOpenDlg.Options = ofHideReadOnly | ofPathMustExist | ofFileMustExist;

  WireItem(z_Page_New, &TZendrelForm::z_Page_NewClick);
  WireItem(z_page_import, &TZendrelForm::z_page_importClick);
  WireItem(z_page_remove, &TZendrelForm::z_page_removeClick);
  WireItem(z_page_SetHomepage, &TZendrelForm::z_page_SetHomepageClick);
  WireItem(z_page_saveas, &TZendrelForm::z_page_saveasClick);
  WireButton(SpeedButton15, &TZendrelForm::z_Page_NewClick);
  WireButton(SpeedButton2, &TZendrelForm::z_page_importClick);
  WireButton(SpeedButton11, &TZendrelForm::z_page_removeClick);
  WireButton(z_page_save, &TZendrelForm::z_page_saveClick);
}

bool TZendrelForm::ShowSelectedPage() {
  const ShortString title = Project->SelectedTitle();
  if (title.empty() || title == Project->CurTitle()) return true;
  const int index = PageListBox->ItemIndex();
  if (!Project->GoToPage(title)) {
    SelectShownPage();
    return false;
  }
  PageListBox->SetItemIndex(index);
  return true;
}

void TZendrelForm::SelectShownPage() {
  const std::string shown = Header1->SectionText(1);
  int index = -1;
  for (int i = 0; i < PageListBox->Count() && index < 0; ++i)
    if (PageListBox->Text(i) == shown) index = i;
  PageListBox->SetItemIndex(index);
}

// The save dialog opens beside the shown page with an empty name box: the name of the page an
// earlier Save as or New chose is not offered for the new page.
void TZendrelForm::z_Page_NewClick() {
  const std::optional<ShortString> name = AskPageName();
  SaveHTMDlg.FileName.clear();
  SaveHTMDlg.InitialDir = PageFolder();
  if (name && SaveHTMDlg.Execute()) {
    Project->NewPage(SaveHTMDlg.FileName, *name);
    Project->RefreshPageList();
  }
  SelectShownPage();
}

// The open dialog lists the pages beside the shown page, not the file added last. The link box
// is emptied while the dialog is open and filled again when no page was added.
void TZendrelForm::z_page_importClick() {
  Global->ProcessMessages();
  LinkBox->Clear();
  bool added = false;
  HTMOpenDlg.FileName = "*.htm";
  HTMOpenDlg.InitialDir = PageFolder();
  if (HTMOpenDlg.Execute()) {
    added = Project->AddPage(HTMOpenDlg.FileName);
    Project->RefreshPageList();
  }
  if (!added) Project->RefreshLinks();
  SelectShownPage();
}

void TZendrelForm::z_page_removeClick() {
  const ShortString title = Project->SelectedTitle();
  if (title.empty() || !ShowSelectedPage()) return;
  if (MessageBox(TMsgKind::Confirm, TMsgButtons::YesNo,
                 "Are you sure you want to delete this page:\r\n" + title.str() + "\r\n") !=
      TMsgResult::Yes)
    return;
  Project->RemovePage(Project->SelectedTitle());
  Project->RefreshPageList();
}

// The page is shown again from its object: the editor's text is written back first.
void TZendrelForm::z_page_SetHomepageClick() {
  if (Project->SelectedTitle().empty() || !ShowSelectedPage()) return;
  if (Project->SaveCurrentPage().Kind() == TWriteBack::Cancelled) return;
  TKeptView view(*Memo1);
  Project->SetHomePage();
  view.Restore();
  Project->RefreshPageList();
}

void TZendrelForm::z_page_saveClick() {
  if (Project->SaveCurrentPage().Kind() == TWriteBack::Cancelled) return;
  Project->SyncCurrentPage();
}

void TZendrelForm::z_page_saveasClick() {
  const ShortString title = Project->SelectedTitle();
  if (title.empty() || !ShowSelectedPage()) return;
  SaveHTMDlg.FileName = Project->SelectedPageFile();
  if (!SaveHTMDlg.Execute()) return;
  TKeptView view(*Memo1);
  if (!Project->SavePageAs(title, SaveHTMDlg.FileName)) return;
  Project->ShowCurrentPage();
  view.Restore();
}
