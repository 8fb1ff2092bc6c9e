// The main window's Options menu commands.
#include "app/Main.h"
#include "options/Programs.h"
#include "platform/ui/modal.h"

void TZendrelForm::z_opt_programsClick() {
  ShowModal(ProgramsDlg());
}

void TZendrelForm::WireOptionCommands() {
  WireItem(z_opt_programs, &TZendrelForm::z_opt_programsClick);
}
