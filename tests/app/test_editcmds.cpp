// The edit guard and the Edit menu: cut, copy and paste behind the guard, and the find and
// replace steps of the modeless dialogs.
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "appfixture.h"
#include "platform/ui/finddlg.h"
#include "tests/uisupport/realmodal.h"

namespace {

constexpr const char* kNoPages = "Load a project or select Page/New or Page/Add\r\n";
constexpr const char* kNoFocus = "Click on the editor box to set the cursor there.\r\n";

class TEditCommands : public TAppTest {
 protected:
  // The home page holds Body alone; the window starts with it shown and the editor focused.
  void StartWith(const std::string& body) {
    drive.Write("WEB\\INDEX.HTM", body);
    WriteSettings(kSite);
    Start();
    Activate();
    form->Memo1->setFocus();
  }

  TMemo& Memo() { return *form->Memo1; }

  void Select(std::size_t start, std::size_t length) {
    Memo().SetSelStart(static_cast<Word>(start));
    Memo().SetSelLength(static_cast<Word>(length));
  }

  static QPushButton* Button(QDialog& dlg, const char* caption) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
      if (b->text() == QString::fromLatin1(caption)) return b;
    ADD_FAILURE() << "no button " << caption;
    return nullptr;
  }
  static void Click(QDialog& dlg, const char* caption) {
    QTest::mouseClick(Button(dlg, caption), Qt::LeftButton);
  }
};

TEST_F(TEditCommands, GuardRefusesWithoutPages) {
  Start();  // no last project: no pages
  QGuiApplication::clipboard()->setText("clip");
  Script().Answer(TMsgResult::Ok);
  form->z_edit_cut->trigger();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{kNoPages});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "clip");
}

TEST_F(TEditCommands, GuardRefusesWithoutTheEditorFocus) {
  StartWith("one two");
  QGuiApplication::clipboard()->setText("clip");
  Select(0, 3);
  form->PageListBox->setFocus();
  for (QAction* item : {form->z_edit_copy, form->z_edit_cut, form->z_edit_paste}) {
    Script().Answer(TMsgResult::Ok);
    item->trigger();
  }
  EXPECT_EQ(Script().Messages(), (std::vector<std::string>{kNoFocus, kNoFocus, kNoFocus}));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "clip");
  EXPECT_EQ(Memo().GetText(), "one two");
}

// The guard writes the pane back first, even when it then refuses.
TEST_F(TEditCommands, GuardWritesTheChangedPageBack) {
  StartWith("one");
  Memo().SetSelStart(3);
  QTest::keyClicks(&Memo(), " more");
  form->LinkBox->setFocus();
  Script().Answer(TMsgResult::Ok);
  form->z_edit_copy->trigger();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{kNoFocus});
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), "one more");
}

TEST_F(TEditCommands, CutCopyPasteThroughTheMenu) {
  StartWith("one two");
  Select(4, 3);
  form->z_edit_copy->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "two");
  Select(0, 4);
  form->z_edit_cut->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "one ");
  EXPECT_EQ(Memo().GetText(), "two");
  Memo().SetSelStart(3);
  form->z_edit_paste->trigger();
  EXPECT_EQ(Memo().GetText(), "twoone ");
  EXPECT_TRUE(Script().Messages().empty());
}

// Downwards only, ignoring the case of a to z, no wrap-around: the failed search beeps and
// keeps the selection. The dialog's text turns upper case.
TEST_F(TEditCommands, FindStepsDownwardsAndBeepsAtTheEnd) {
  const std::string text = "ABC and abc";
  StartWith(text);
  form->LinkBox->setFocus();
  form->z_edit_find->trigger();
  EXPECT_TRUE(Memo().hasFocus());
  ASSERT_EQ(Script().asked.size(), 1u);
  EXPECT_EQ(Script().asked[0].kind, TAskKind::Modeless);
  EXPECT_EQ(Script().asked[0].text, "FindDialog1");
  TFindDialog& dlg = form->FindDialog1();
  dlg.findChild<QLineEdit*>()->setText("abc");
  Click(dlg, "&Find Next");
  EXPECT_EQ(dlg.FindText(), "ABC");
  EXPECT_EQ(Memo().GetSelStart(), 0);
  EXPECT_EQ(Memo().GetSelText(), "ABC");
  Click(dlg, "&Find Next");
  EXPECT_EQ(Memo().GetSelStart(), 8);
  EXPECT_EQ(Memo().GetSelText(), "abc");
  EXPECT_EQ(Script().beeps, 0);
  Click(dlg, "&Find Next");
  EXPECT_EQ(Script().beeps, 1);
  EXPECT_EQ(Memo().GetSelStart(), 8);
  EXPECT_EQ(Memo().GetSelLength(), 3);
  EXPECT_EQ(Memo().GetText(), text);
}

// Replace compares the whole selection with the find text ignoring the case of a to z, as the
// search does: what Find Next selected is replaced, and nothing the user has not seen.
TEST_F(TEditCommands, ReplaceTakesWhatFindNextSelected) {
  struct Case {
    const char* text;
    std::size_t selStart, selLength;
    bool findNextFirst;
    int replaces;
    const char* after;
    int beeps;
  };
  const Case cases[] = {
      {"abc abc", 0, 0, true, 1, "x abc", 0},
      {"aBc abc", 0, 0, true, 1, "x abc", 0},
      {"abd abc", 0, 3, false, 1, "abd x", 0},        // a selection that differs is searched past
      {"abc ABC", 0, 0, false, 1, "x ABC", 0},        // caret at the top: the first occurrence
      {"abc ABC", 0, 0, false, 2, "x x", 0},          // and again the next
      {"abcdef abc", 0, 6, false, 1, "abcdef x", 0},  // only starts with the find text
      {"abd abd", 2, 3, false, 1, "abd abd", 1},      // no occurrence: a beep, no change
      {"abc", 0, 0, false, 2, "x", 1},
  };
  StartWith("x");
  TReplaceDialog& dlg = form->ReplaceDialog1();
  form->z_edit_replaceClick();
  dlg.SetFindText("abc");
  dlg.SetReplaceText("x");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Memo().SetText(c.text);
    Select(c.selStart, c.selLength);
    Script().beeps = 0;
    if (c.findNextFirst) Click(dlg, "&Find Next");
    for (int i = 0; i < c.replaces; ++i) Click(dlg, "&Replace");
    EXPECT_EQ(Memo().GetText(), c.after);
    EXPECT_EQ(Script().beeps, c.beeps);
  }
  // A selection that only starts with the find text is not it, however long the two are.
  const std::string a255(255, 'A');
  dlg.SetFindText(a255);
  Memo().SetText(a255 + "b " + a255);
  Select(0, 256);
  Click(dlg, "&Replace");
  EXPECT_EQ(Memo().GetText(), a255 + "b x");
  dlg.SetFindText("abc");

  // After a replacement the caret stands behind it with nothing selected.
  Memo().SetText("--abc--");
  Click(dlg, "&Replace");
  EXPECT_EQ(Memo().GetSelStart(), 3);
  EXPECT_EQ(Memo().GetSelLength(), 0);
}

// Replace All replaces from the selection to the end, leaves what is above the caret, and ends
// with the beep of the search that finds no more.
TEST_F(TEditCommands, ReplaceAllFromTheCaret) {
  StartWith("abc abc aBc ABC");
  TReplaceDialog& dlg = form->ReplaceDialog1();
  form->z_edit_replaceClick();
  dlg.SetFindText("abc");
  dlg.SetReplaceText("<abc>");
  Memo().SetSelStart(3);
  Click(dlg, "Replace &All");
  EXPECT_EQ(Memo().GetText(), "abc <abc> <abc> <abc>");
  EXPECT_EQ(Memo().GetSelStart(), 21);
  EXPECT_EQ(Memo().GetSelLength(), 0);
  EXPECT_EQ(Script().beeps, 1);
  EXPECT_EQ(dlg.FindText(), "ABC");

  Memo().SetText("ab abc");  // Find Next selected the lower-case occurrence: replaced too
  Select(3, 3);
  Click(dlg, "Replace &All");
  EXPECT_EQ(Memo().GetText(), "ab <abc>");
}

// In a UTF-8 page the dialog's texts are searched and inserted as UTF-8; the e acute found is
// its two bytes.
TEST_F(TEditCommands, FindAndReplaceInAUtf8Page) {
  StartWith("<meta charset=utf-8>caf\xC3\xA9 CAF\xC3\xA9");
  TReplaceDialog& dlg = form->ReplaceDialog1();
  form->z_edit_replaceClick();
  dlg.findChild<QLineEdit*>()->setText(QString::fromUtf8("caf\u00E9"));
  dlg.findChildren<QLineEdit*>().at(1)->setText(QString::fromUtf8("men\u00FC"));
  Memo().SetSelStart(0);
  Click(dlg, "&Find Next");
  EXPECT_EQ(Memo().GetSelStart(), 20);
  EXPECT_EQ(Memo().GetSelLength(), 5);
  Click(dlg, "&Replace");
  EXPECT_EQ(Memo().GetText(), "<meta charset=utf-8>men\xC3\xBC CAF\xC3\xA9");
  Click(dlg, "Replace &All");
  EXPECT_EQ(Memo().GetText(), "<meta charset=utf-8>men\xC3\xBC men\xC3\xBC");
}

// With the real driver the find box is the active window, yet the editor stays the main
// window's focus: the tag buttons pass the guard, and Enter in the box finds.
TEST_F(TEditCommands, RealFindBoxLeavesTheEditorFocused) {
  StartWith("word word");
  struct TRealDriver {
    TQtModalDriver real;
    TRealDriver() { InstallModalDriver(&real); }
    ~TRealDriver() { InstallModalDriver(&Script()); }
  } installed;
  form->z_edit_find->trigger();
  TFindDialog& dlg = form->FindDialog1();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dlg; }));
  QTest::keyClicks(dlg.findChild<QLineEdit*>(), "word");
  QTest::keyClick(dlg.findChild<QLineEdit*>(), Qt::Key_Return);
  EXPECT_EQ(Memo().GetSelStart(), 0);
  EXPECT_EQ(Memo().GetSelLength(), 4);
  EXPECT_EQ(QApplication::activeWindow(), &dlg);
  MarkupCmds().SpeedButton21->click();
  EXPECT_EQ(Memo().GetText(), "<b>word</b> word");
  dlg.close();
}

// The find box never covers what it found: moved over the next match, it moves off it.
TEST_F(TEditCommands, FindBoxKeepsClearOfTheMatch) {
  std::string text;
  for (int i = 0; i < 12; ++i) text += i == 3 || i == 6 ? "a needle here\r\n" : "line\r\n";
  StartWith(text);
  TRealModal real;
  form->z_edit_find->trigger();
  TFindDialog& dlg = form->FindDialog1();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const auto lineOnScreen = [&](int line) {
    QTextCursor c(Memo().document()->findBlockByNumber(line));
    const QRect r = Memo().cursorRect(c);
    return QRect(Memo().viewport()->mapToGlobal(QPoint(0, r.top())),
                 QSize(Memo().viewport()->width(), r.height()));
  };
  dlg.findChild<QLineEdit*>()->setText("needle");
  for (const int line : {3, 6}) {
    SCOPED_TRACE(line);
    dlg.move(lineOnScreen(line).topLeft() - QPoint(0, 10));  // over the match to come
    ASSERT_TRUE(dlg.frameGeometry().intersects(lineOnScreen(line)));
    Click(dlg, "&Find Next");
    EXPECT_EQ(Memo().GetSelLength(), 6);
    EXPECT_FALSE(dlg.frameGeometry().intersects(lineOnScreen(line)));
  }
  dlg.close();
}

}  // namespace
