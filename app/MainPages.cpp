// The page list: choosing a page with the mouse or the keys, and reordering pages by dragging.
#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"

namespace {

// Makes the selected entry's page current; the list keeps the selection it had, or selects
// the page still shown when the user kept it.
void GoToSelectedPage(TZendrelForm& form) {
  TListBox& list = *form.PageListBox;
  const int index = list.ItemIndex();
  const ShortString title = Project->SelectedTitle();
  if (Project->GoToPage(title))
    list.SetItemIndex(index);
  else
    form.SelectShownPage();
}

void FocusEditor(TMemo& editor) {
  if (editor.isEnabled()) editor.setFocus(Qt::OtherFocusReason);
}

}  // namespace

// The list has already selected the entry under the pointer.
void TZendrelForm::PageListBoxMouseDown() {
  GoToSelectedPage(*this);
}

// Runs once the list has moved its selection by a key: the page the key reached becomes
// current, its predecessor's text written back first, as with a click. Showing a page focuses
// the editor pane; the keyboard goes back to the list for the next key.
void TZendrelForm::PageListBoxKeyDown() {
  GoToSelectedPage(*this);
  PageListBox->setFocus(Qt::OtherFocusReason);
}

void TZendrelForm::PageListBoxMouseUp() {
  FocusEditor(*Memo1);
}

void TZendrelForm::PageListBoxKeyUp() {
  FocusEditor(*Memo1);
}

// Only the page list itself can be dropped on the page list.
void TZendrelForm::PageBoxDragOvr(QObject* source, bool& accept) {
  const auto* list = qobject_cast<TListBox*>(source);
  accept = list && list->Name() == QStringLiteral("PageListBox");
}

void TZendrelForm::PageListBoxDragDrop(QObject* source, QPoint point) {
  if (source == PageListBox) {
    int target = PageListBox->ItemAtPos(point, true);
    if (target < 0) target = PageListBox->Count() - 1;  // below the last entry
    const int from = PageListBox->ItemIndex();
    if (from >= 0 && target >= 0) {
      PageListBox->Move(from, target);
      PageListBox->SetItemIndex(target);
    }
  }
  Project->TakeOrderFromList();
}
