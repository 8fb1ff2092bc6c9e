// The main window's Options menu commands.
#include "app/Main.h"

void TZendrelForm::WireOptionCommands() {}
