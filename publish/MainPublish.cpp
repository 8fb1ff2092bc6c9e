// The main window's test, outside editor and publish commands.
#include "app/Main.h"

void TZendrelForm::WirePublishCommands() {
  WireItem(z_pro_publish, &TZendrelForm::z_pro_publishClick);
  WireButton(SpeedButton24, &TZendrelForm::z_pro_publishClick);
}
