// Choosing pages in the page list with the mouse and the keys, and reordering them by dragging.
#include "appfixture.h"

namespace {

// A key as the user presses it: the press and the release each go to the widget that has the
// focus at that moment.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyPress(QApplication::focusWidget(), key, modifiers);
  QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

class TPageList : public TAppTest {
 protected:
  void SetUp() override {
    WriteSettings(kSite);
    Start();
    Activate();
  }
  void TearDown() override { TListBox::SetDragLoop(nullptr); }

  // Presses on entry From and drags to Point of the page list, where the drop happens if the
  // list accepts it. Gives whether it accepted.
  bool Drag(int from, QPoint point) {
    bool accepted = false;
    TListBox::SetDragLoop([&](TListBox& source) {
      accepted = form->PageListBox->DragOverAt(&source, point);
      if (accepted) form->PageListBox->DropAt(&source, point);
    });
    QWidget* vp = form->PageListBox->viewport();
    const QPoint start = form->PageListBox->visualItemRect(form->PageListBox->item(from)).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    QTest::mouseMove(vp, start + QPoint(0, 30));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, start + QPoint(0, 30));
    return accepted;
  }
};

TEST_F(TPageList, ClickShowsThePageAndFocusesTheEditor) {
  form->LinkBox->setFocus();
  ClickEntry(*form->PageListBox, 1);
  EXPECT_EQ(CurrentTitle(), "Page A");
  EXPECT_EQ(form->Memo1->GetText(), drive.Read("WEB\\A.HTM"));
  EXPECT_EQ(form->PageListBox->ItemIndex(), 1);
  EXPECT_TRUE(form->Memo1->hasFocus());
}

// Each key that moves through the list shows the page it reaches, the text of the page left
// written back first; the keyboard stays in the list for the next key.
TEST_F(TPageList, MovingKeysShowTheSelectedPageAndKeepTheFocus) {
  form->Memo1->moveCursor(QTextCursor::End);
  QTest::keyClicks(form->Memo1, "typed");
  const std::string typed = form->Memo1->GetText();
  form->PageListBox->setFocus();
  const struct {
    Qt::Key key;
    int index;
    const char* title;
    const char* file;
  } steps[] = {
      {Qt::Key_Down, 1, "Page A", "WEB\\A.HTM"},     {Qt::Key_Down, 2, "Page B", "WEB\\B.HTM"},
      {Qt::Key_Up, 1, "Page A", "WEB\\A.HTM"},       {Qt::Key_Home, 0, "Home", "WEB\\INDEX.HTM"},
      {Qt::Key_End, 2, "Page B", "WEB\\B.HTM"},      {Qt::Key_PageUp, 0, "Home", "WEB\\INDEX.HTM"},
      {Qt::Key_PageDown, 2, "Page B", "WEB\\B.HTM"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.title);
    PressKey(step.key);
    EXPECT_EQ(form->PageListBox->ItemIndex(), step.index);
    EXPECT_EQ(CurrentTitle(), step.title);
    EXPECT_EQ(Project->SelectedTitle(), step.title);
    EXPECT_EQ(form->Memo1->GetText(), drive.Read(step.file));
    EXPECT_EQ(QApplication::focusWidget(), form->PageListBox);
  }
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), typed);

  // Enter hands the keyboard to the editor pane, on the page chosen.
  PressKey(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->Memo1);
  EXPECT_EQ(CurrentTitle(), "Page B");
}

// Ctrl with a click or the space bar on the selected entry keeps it selected, in both lists;
// the next key still shows a page in an enabled editor.
TEST_F(TPageList, SelectionCannotBeTakenAway) {
  ClickEntry(*form->LinkBox, 0);
  for (TListBox* list : {form->PageListBox, form->LinkBox}) {
    const QRect r = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
    EXPECT_EQ(list->ItemIndex(), 0) << list->Name().toStdString();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(list->ItemIndex(), 0) << list->Name().toStdString();
  }
  form->PageListBox->setFocus();
  QTest::keyClick(form->PageListBox, Qt::Key_Down);
  EXPECT_EQ(CurrentTitle(), "Page A");
  EXPECT_TRUE(form->Memo1->isEnabled());
}

// The handlers that give the focus back to the editor pane, each on its own: nothing else
// moves the focus here. A disabled pane does not take it.
TEST_F(TPageList, FocusBackHandlersGiveTheFocusToTheEditor) {
  const std::vector<std::pair<const char*, void (TZendrelForm::*)()>> handlers = {
      {"PageListBoxMouseUp", &TZendrelForm::PageListBoxMouseUp},
      {"PageListBoxKeyUp", &TZendrelForm::PageListBoxKeyUp},
      {"LinkBoxKeyUp", &TZendrelForm::LinkBoxKeyUp},
  };
  for (const auto& [name, handler] : handlers) {
    SCOPED_TRACE(name);
    form->Memo1->setEnabled(true);
    form->LinkBox->setFocus();
    ASSERT_TRUE(form->LinkBox->hasFocus());
    (form.get()->*handler)();
    EXPECT_TRUE(form->Memo1->hasFocus());

    form->LinkBox->setFocus();
    form->Memo1->setEnabled(false);
    (form.get()->*handler)();
    EXPECT_TRUE(form->LinkBox->hasFocus());
  }
  form->Memo1->setEnabled(true);
}

// Whenever no page is shown, nothing can be typed into the pane.
TEST_F(TPageList, NoPageShownDisablesTheEditor) {
  Project->GoToPage("");
  EXPECT_EQ(CurrentTitle(), "<empty>");
  EXPECT_FALSE(form->Memo1->isEnabled());
  Project->GoToPage("Page B");
  EXPECT_TRUE(form->Memo1->isEnabled());
}

// Tab and Shift+Tab walk the window: editor pane, page list, link box and back; Ctrl+Tab types
// a tab. From the page list the Down key shows the next page and the keyboard stays there.
TEST_F(TPageList, TabKeysWalkTheWindow) {
  form->Memo1->setFocus();
  const std::vector<QWidget*> order = {form->PageListBox, form->LinkBox, form->Memo1};
  for (QWidget* next : order) {
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
  for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), *it) << (*it)->objectName().toStdString();
  }
  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), form->Memo1);
  const std::string before = form->Memo1->GetText();
  form->Memo1->SetSelStart(0);
  PressKey(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(form->Memo1->GetText(), "\t" + before);
  EXPECT_EQ(QApplication::focusWidget(), form->Memo1);

  PressKey(Qt::Key_Tab);
  PressKey(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), form->PageListBox);
  EXPECT_EQ(CurrentTitle(), "Page A");
  EXPECT_EQ(form->PageListBox->ItemIndex(), 1);
}

TEST_F(TPageList, DropBelowTheLastEntryMovesToTheEnd) {
  const QRect last = form->PageListBox->visualItemRect(form->PageListBox->item(2));
  EXPECT_TRUE(Drag(0, last.bottomLeft() + QPoint(5, 40)));
  const std::vector<std::string> order = {"Page A", "Page B", "Home"};
  EXPECT_EQ(PageTitles(), order);
  EXPECT_EQ(ProjectOrder(), order);
  EXPECT_EQ(form->PageListBox->ItemIndex(), 2);
  EXPECT_TRUE(Project->Modified());
}

TEST_F(TPageList, DropOnAnEntryTakesItsPlace) {
  const QPoint onFirst = form->PageListBox->visualItemRect(form->PageListBox->item(0)).center();
  EXPECT_TRUE(Drag(2, onFirst));
  EXPECT_EQ(ProjectOrder(), (std::vector<std::string>{"Page B", "Home", "Page A"}));
  EXPECT_EQ(form->PageListBox->ItemIndex(), 0);
}

TEST_F(TPageList, DropOnItsOwnPlaceStillMarksTheProject) {
  const QPoint onSecond = form->PageListBox->visualItemRect(form->PageListBox->item(1)).center();
  EXPECT_TRUE(Drag(1, onSecond));
  EXPECT_EQ(ProjectOrder(), (std::vector<std::string>{"Home", "Page A", "Page B"}));
  EXPECT_EQ(form->PageListBox->ItemIndex(), 1);
  EXPECT_TRUE(Project->Modified());
}

TEST_F(TPageList, OnlyThePageListCanBeDropped) {
  EXPECT_FALSE(form->PageListBox->DragOverAt(form->LinkBox, QPoint(5, 5)));
  EXPECT_FALSE(form->PageListBox->DragOverAt(form->Memo1, QPoint(5, 5)));
  EXPECT_FALSE(Project->Modified());
}

}  // namespace
