// The Project menu's file commands and the close query. They replace, load and store the one
// project and keep the caption and the user label in step with it.
#include <QLabel>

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
  setWindowTitle(FromAnsi(Global->AppName + " - " + Project->DisplayName().view()));
}

void TZendrelForm::ShowUserLabel() {
  UserLbl->setText(FromAnsi(Global->UserName(Project->User())));
}

// A page whose text could not be written is not given up without asking.
bool TZendrelForm::AskSaveProject() {
  if (!Project->SaveCurrentPage() &&
      MessageBox(TMsgKind::Confirm, TMsgButtons::YesNo, kPageNotSaved) != TMsgResult::Yes)
    return false;
  if (!Project->Modified()) return true;
  switch (MessageBox(TMsgKind::Confirm, TMsgButtons::YesNoCancel, "Save current project ?")) {
    case TMsgResult::Yes:
      z_pro_saveClick();
      return true;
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
  if (Project->DisplayName() == TPro::kNewName)
    z_pro_saveasClick();
  else
    Project->Save();
}

void TZendrelForm::z_pro_saveasClick() {
  const ShortString name = Project->DisplayName();
  if (name != TPro::kNewName) SaveProDlg.FileName = name;
  if (!SaveProDlg.Execute()) return;
  const ShortString oldName = Project->FileName();
  const ShortString oldLast = Global->LastProject;
  Project->SetFileName(SaveProDlg.FileName);
  // Written to the chosen file even when its name gives no display name ("D:\WEB\.zpj"), so
  // that Save does not come back here. A file that could not be written does not name the
  // project: the next start would not find it.
  if (!Project->Save()) {
    Project->SetFileName(oldName);
    Global->LastProject = oldLast;
  }
  ShowProjectCaption();
}

// Ends the program after the save question only: no "Exit Zendrel ?", no "Last Project".
void TZendrelForm::z_pro_ExitClick() {
  bool canClose = false;
  FormCloseQuery(canClose);
  if (canClose) Terminate();
}
