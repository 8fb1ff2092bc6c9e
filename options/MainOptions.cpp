// The main window's Options menu commands.
#include "app/Main.h"
#include "options/Programs.h"
#include "options/Userdlg.h"
#include "platform/ui/modal.h"

void TZendrelForm::WireOptionCommands() {
  WireItem(z_opt_user, &TZendrelForm::z_opt_userClick);
  WireItem(z_opt_programs, &TZendrelForm::z_opt_programsClick);
}

void TZendrelForm::z_opt_userClick() {
  if (ShowModal(UserInfo())) ShowUserLabel();
}

void TZendrelForm::z_opt_programsClick() {
  ShowModal(ProgramsDlg());
}
