// The edit guard and the Edit menu's commands on the editor pane.
#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/msgbox.h"
#include "platform/ui/memo.h"

// The editor pane "has the focus" when it is the main window's focus widget, so a toolbar
// click passes while a modeless find box is the active window.
bool TZendrelForm::EditGuard() {
  Project->SaveCurrentPage();
  if (Project->PageCount() == 0) {
    ShowMsg(20003, "");
    return false;
  }
  if (focusWidget() != Memo1) {
    ShowMsg(20001, "");
    return false;
  }
  return true;
}

void TZendrelForm::WireEditCommands() {}
