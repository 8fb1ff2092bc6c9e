// The Help menu: the help file's contents and the about box.
#include "app/About.h"
#include "app/Global.h"
#include "app/Main.h"
#include "platform/core/dospath.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/modal.h"

void TZendrelForm::z_help_contClick() {
  ShowHelpContents(HostPathOf(HelpFilePath()));
}

void TZendrelForm::z_help_aboutClick() {
  ShowModal(AboutBox());
}
