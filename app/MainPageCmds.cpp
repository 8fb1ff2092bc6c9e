// The Page menu's commands and the page buttons of the toolbar.
#include "app/Main.h"

void TZendrelForm::WirePageCommands() {}
