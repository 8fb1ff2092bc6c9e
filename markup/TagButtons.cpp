// The tag buttons of the notebook pages "Basic", "Header" and "Font".
#include "app/Main.h"

void TZendrelForm::CreateTagButtons() {}
