// The main window's test, outside editor and publish commands.
#include "app/Main.h"

void TZendrelForm::WirePublishCommands() {}
