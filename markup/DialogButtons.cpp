// The buttons of the notebook pages "Lists" and "Links", which open the tag dialogs.
#include "app/Main.h"

void TZendrelForm::CreateDialogButtons() {}

void TZendrelForm::WireTagDialogs() {}
