// The main window's Options menu commands.
#include "app/Main.h"
#include "options/Userdlg.h"
#include "platform/ui/modal.h"

void TZendrelForm::WireOptionCommands() {
  WireItem(z_opt_user, &TZendrelForm::z_opt_userClick);
}

void TZendrelForm::z_opt_userClick() {
  if (ShowModal(UserInfo())) ShowUserLabel();
}
