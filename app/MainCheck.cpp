// The link report of the whole site.
#include "app/Main.h"

void TZendrelForm::WireCheckCommands() {}
