// The main window's test, outside editor and publish commands.
#include "app/Main.h"
#include "publish/pagewatch.h"

void TZendrelForm::WirePublishCommands() {
  new TPageWatch(*this);  // a child of the window
  WireItem(z_page_test, &TZendrelForm::z_page_testClick);
  WireButton(TestBtn, &TZendrelForm::z_page_testClick);
  WireItem(z_pro_test, &TZendrelForm::z_pro_testClick);
  WireButton(SpeedButton23, &TZendrelForm::z_pro_testClick);
  WireItem(z_page_callNotepad, &TZendrelForm::z_page_callNotepadClick);
  WireButton(SpeedButton16, &TZendrelForm::z_page_callNotepadClick);
  WireItem(z_page_callEditor, &TZendrelForm::z_page_callEditorClick);
  WireButton(EditBtn, &TZendrelForm::z_page_callEditorClick);
  WireItem(z_pro_publish, &TZendrelForm::z_pro_publishClick);
  WireButton(SpeedButton24, &TZendrelForm::z_pro_publishClick);
}
