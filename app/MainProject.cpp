// The Project menu's file commands and the close query. They replace, load and store the one
// project and keep the caption and the user label in step with it.
#include <QLabel>
#include <optional>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/msgbox.h"
#include "platform/ui/ansi.h"
#include "platform/ui/memo.h"

namespace {

constexpr const char* kProjectFilter = "Zendrel Project|*.zpj";
constexpr const char* kPageNotSaved =
    "The current page could not be saved.\r\nDiscard its changes ?";

bool Confirm(const std::string& question) {
  return MessageBox(TMsgKind::Confirm, TMsgButtons::YesNo, question) == TMsgResult::Yes;
}

}  // namespace

void TZendrelForm::CreateProjectDialogs() {
  OpenProDlg.Title = "Load Project";
  OpenProDlg.Filter = kProjectFilter;
  OpenProDlg.DefaultExt = "zpj";
  OpenProDlg.FileName = "*.zpj";
  OpenProDlg.Options = ofHideReadOnly | ofPathMustExist | ofCreatePrompt | ofShareAware;
  SaveProDlg.Title = "Save Project";
  SaveProDlg.Filter = kProjectFilter;
  SaveProDlg.DefaultExt = "zpj";
  SaveProDlg.Options = ofHideReadOnly | ofPathMustExist | ofOverwritePrompt | ofShareAware;
}

void TZendrelForm::ShowProjectCaption() {
  setWindowTitle(FromAnsi(Global->AppName + " - ") + FromDosPath(Project->DisplayName().view()));
}

void TZendrelForm::ShowUserLabel() {
  UserLbl->setText(FromAnsi(Global->UserName(Project->User())));
}

// Every page whose text could not be written is asked about before the project is dropped:
// the current one first, then the others the user left while their write failed.
bool TZendrelForm::AskDiscardUnsavedPages() {
  const TWriteBack saved = Project->SaveCurrentPage();
  if (saved.Kind() == TWriteBack::Cancelled) return false;
  if (saved.Kind() == TWriteBack::Failed && !Confirm(kPageNotSaved)) return false;
  const std::optional<std::vector<ShortString>> failed = Project->RetryUnsavedPages();
  if (!failed) return false;
  for (const ShortString& title : *failed)
    if (!Confirm("The page \"" + title.str() + "\" could not be saved.\r\nDiscard its changes ?"))
      return false;
  return true;
}

// A Yes whose save fails, or whose save dialog is cancelled, stops the command: the project
// stays open and modified.
bool TZendrelForm::AskSaveProject() {
  if (!AskDiscardUnsavedPages()) return false;
  if (!Project->Modified()) return true;
  switch (MessageBox(TMsgKind::Confirm, TMsgButtons::YesNoCancel, "Save current project ?")) {
    case TMsgResult::Yes:
      return SaveProject();
    case TMsgResult::No:
      return true;
    default:
      return false;
  }
}

void TZendrelForm::FormCloseQuery(bool& canClose) {
  canClose = AskSaveProject();
}

void TZendrelForm::ReplaceProject() {
  delete Project;
  Project = nullptr;
  Project = new TPro(ShortString(TPro::kNewName), Global->LastProject);
  Project->AttachViews(PageListBox, LinkBox, Memo1, Header1);
}

void TZendrelForm::z_pro_newClick() {
  if (!AskSaveProject()) return;
  Memo1->Clear();
  ReplaceProject();
  ShowProjectCaption();
  ShowUserLabel();
  Project->RefreshPageList();
}

void TZendrelForm::z_pro_loadClick() {
  if (!AskSaveProject()) return;
  if (!OpenProDlg.Execute()) return;
  Memo1->Clear();
  Memo1->repaint();
  ReplaceProject();
  Project->Load(OpenProDlg.FileName);
  Project->ShowHomePage();
  ShowUserLabel();
  ShowProjectCaption();
  Project->RefreshPageList();
}

void TZendrelForm::z_pro_saveClick() {
  SaveProject();
}

// The shown page is written back first, as every command that stores work does; a write the
// user cancels stops the save.
bool TZendrelForm::SaveProject() {
  if (Project->SaveCurrentPage().Kind() == TWriteBack::Cancelled) return false;
  if (Project->DisplayName() == TPro::kNewName) return SaveProjectAs();
  return Project->Save();
}

void TZendrelForm::z_pro_saveasClick() {
  SaveProjectAs();
}

bool TZendrelForm::SaveProjectAs() {
  if (Project->SaveCurrentPage().Kind() == TWriteBack::Cancelled) return false;
  const ShortString name = Project->DisplayName();
  if (name != TPro::kNewName) SaveProDlg.FileName = name;
  if (!SaveProDlg.Execute()) return false;
  const ShortString oldName = Project->FileName();
  const ShortString oldLast = Global->LastProject;
  Project->SetFileName(SaveProDlg.FileName);
  // Written to the chosen file even when its name gives no display name ("D:\WEB\.zpj"), so
  // that Save does not come back here. A file that could not be written does not name the
  // project: the next start would not find it.
  const bool saved = Project->Save();
  if (!saved) {
    Project->SetFileName(oldName);
    Global->LastProject = oldLast;
  }
  ShowProjectCaption();
  return saved;
}

// Ends the program after the save question only: no "Exit Zendrel ?", no "Last Project".
void TZendrelForm::z_pro_ExitClick() {
  bool canClose = false;
  FormCloseQuery(canClose);
  if (canClose) Terminate();
}
