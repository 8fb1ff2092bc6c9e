// The edit guard and the Edit menu's commands on the editor pane.
#include <QTextCursor>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/msgbox.h"
#include "platform/ui/finddlg.h"
#include "platform/ui/memo.h"
#include "text/editops.h"

// The editor pane "has the focus" when it is the main window's focus widget, so a toolbar
// click passes while a modeless find box is the active window. A write-back that the user
// cancelled, or that read the page's file again, stops the command: it would act on a text
// the user did not choose.
bool TZendrelForm::EditGuard() {
  if (const TWriteBack saved = Project->SaveCurrentPage();
      saved.Kind() == TWriteBack::Cancelled || saved.Kind() == TWriteBack::TookTheirs)
    return false;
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

void TZendrelForm::SetUpFindDialog(TFindDialog& dialog) {
  dialog.setObjectName(QStringLiteral("FindDialog1"));
  dialog.OnFind = [this, &dialog] { FindDialog1Find(dialog); };
}

void TZendrelForm::SetUpReplaceDialog(TReplaceDialog& dialog) {
  dialog.setObjectName(QStringLiteral("ReplaceDialog1"));
  dialog.OnFind = [this, &dialog] { FindDialog1Find(dialog); };
  dialog.OnReplace = [this, &dialog] { ReplaceDialog1Replace(dialog, false); };
  dialog.OnReplaceAll = [this, &dialog] { ReplaceDialog1Replace(dialog, true); };
}

void TZendrelForm::WireEditCommands() {
  WireItem(z_edit_cut, &TZendrelForm::z_edit_cutClick);
  WireItem(z_edit_copy, &TZendrelForm::z_edit_copyClick);
  WireItem(z_edit_paste, &TZendrelForm::z_edit_pasteClick);
  WireItem(z_edit_find, &TZendrelForm::z_edit_findClick);
  WireItem(z_edit_replace, &TZendrelForm::z_edit_replaceClick);
}

void TZendrelForm::z_edit_cutClick() {
  if (EditGuard()) Memo1->CutToClipboard();
}

void TZendrelForm::z_edit_copyClick() {
  if (EditGuard()) Memo1->CopyToClipboard();
}

void TZendrelForm::z_edit_pasteClick() {
  if (EditGuard()) Memo1->PasteFromClipboard();
}

namespace {

// The selection of the editor pane (or its caret) on the screen: from the start of its first
// line to the end of its last.
QRect SelectionOnScreen(const TMemo& memo) {
  QTextCursor from = memo.textCursor();
  QTextCursor to = from;
  from.setPosition(from.selectionStart());
  to.setPosition(to.selectionEnd());
  const QRect first = memo.cursorRect(from);
  const QRect last = memo.cursorRect(to);
  const QRect lines(QPoint(0, first.top()), QPoint(memo.viewport()->width(), last.bottom()));
  return QRect(memo.viewport()->mapToGlobal(lines.topLeft()), lines.size());
}

}  // namespace

// The boxes open clear of the selection, and stay clear of each one they find.
void TZendrelForm::z_edit_findClick() {
  if (Memo1->isEnabled()) Memo1->setFocus(Qt::OtherFocusReason);
  FindDialog1().Execute();
  FindDialog1().KeepClearOf(SelectionOnScreen(*Memo1));
}

void TZendrelForm::z_edit_replaceClick() {
  if (Memo1->isEnabled()) Memo1->setFocus(Qt::OtherFocusReason);
  ReplaceDialog1().Execute();
  ReplaceDialog1().KeepClearOf(SelectionOnScreen(*Memo1));
}

bool TZendrelForm::FindDialog1Find(TFindDialog& sender) {
  const bool utf8 = Memo1->IsUtf8();
  sender.SetFindText(UpperCaseAZ(sender.FindText(utf8)), utf8);
  if (FindNextInEdit(*Memo1, sender.FindText(utf8))) {
    Memo1->ensureCursorVisible();
    sender.KeepClearOf(SelectionOnScreen(*Memo1));
    return true;
  }
  Beep();
  return false;
}

// The selection is compared whole and ignoring the case of a to z, as the search compares:
// what Find Next selected is what Replace replaces.
void TZendrelForm::ReplaceDialog1Replace(TReplaceDialog& sender, bool all) {
  const bool utf8 = Memo1->IsUtf8();
  if (all) {
    sender.SetFindText(UpperCaseAZ(sender.FindText(utf8)), utf8);
    ReplaceAllFromSelection(*Memo1, sender.FindText(utf8), sender.ReplaceText(utf8));
    Beep();
    return;
  }
  if (!SameTextAZ(Memo1->GetSelText(), sender.FindText(utf8)) && !FindDialog1Find(sender)) return;
  if (Memo1->GetSelLength() == 0) return;
  Memo1->SetSelText(sender.ReplaceText(utf8));
}
