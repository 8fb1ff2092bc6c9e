// The main window's tag toolbar and tag dialog commands.
#include "app/Main.h"

void TZendrelForm::WireMarkupCommands() {}
