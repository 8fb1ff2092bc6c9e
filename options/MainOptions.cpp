// The main window's Options menu commands.
#include <QAction>

#include "app/Main.h"
#include "app/commands.h"
#include "options/OptionCommands.h"
#include "options/Programs.h"
#include "options/Userdlg.h"
#include "platform/ui/modal.h"

TOptionCommands::TOptionCommands(TZendrelForm& form) : form_(form) {
  WireCommand(form.z_opt_user, this, [this] { z_opt_userClick(); });
  WireCommand(form.z_opt_programs, this, [this] { z_opt_programsClick(); });
}

// Defined here, where both dialog types are complete; the header only declares them.
TOptionCommands::~TOptionCommands() = default;

void TOptionCommands::z_opt_userClick() {
  if (ShowModal(UserInfo())) form_.ShowUserLabel();
}

// The result is not needed: on OK the dialog hands the names to Global itself before it closes.
void TOptionCommands::z_opt_programsClick() {
  ShowModal(ProgramsDlg());
}
