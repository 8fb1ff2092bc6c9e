// F1 through the real window: the help topic of the window or dialog that has the focus, also
// over a modal dialog, where the help window can be read; the dialogs' Help buttons agree.
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include "app/Global.h"
#include "markup/Backgrd.h"
#include "platform/ui/helpviewer.h"
#include "tests/app/appfixture.h"
#include "tests/uisupport/realmodal.h"

namespace {

class THelpKey : public TAppTest {
 protected:
  void SetUp() override {
    std::string file;
    for (const char* id : {"contents", "main", "pages", "links", "tags", "user", "programs"})
      file += std::string("@topic ") + id + " - " + id + "\r\ntext\r\n";
    drive.Write("PRG\\ZENDREL.HLP", file);
    HelpFile = "ZENDREL.HLP";
    WriteSettings(kSite);
    Start();
    Activate();
  }
  void TearDown() override {
    if (THelpWindow* help = THelpWindow::Existing()) help->close();
  }

  // The topic shown after F1 on Widget.
  static std::string F1On(QWidget* widget) {
    if (THelpWindow* help = THelpWindow::Existing()) help->close();
    QTest::keyClick(widget, Qt::Key_F1);
    THelpWindow* help = THelpWindow::Existing();
    return help && help->isVisible() ? help->CurrentId() : "";
  }
};

}  // namespace

TEST_F(THelpKey, F1OpensTheTopicOfWhatHasTheFocus) {
  EXPECT_EQ(F1On(form->PageListBox), "pages");
  EXPECT_EQ(F1On(form->LinkBox), "links");
  EXPECT_EQ(F1On(form->Memo1), "main");
  EXPECT_EQ(F1On(form.get()), "main");
  std::string inDialog;
  Script().RunForm("BackDlg", [&](QDialog& d) {
    inDialog = F1On(MarkupCmds().BackDlg().ImageFile.ImgSrc);
    d.reject();
  });
  form->Memo1->setFocus();
  MarkupCmds().BGround->click();
  EXPECT_EQ(inDialog, "tags");
  EXPECT_TRUE(Script().Messages().empty());
}

// Over a real modal dialog the help window is modal in its turn: it can be read, and closing
// it leaves the dialog as it was.
TEST_F(THelpKey, HelpOverAModalDialogCanBeRead) {
  TRealModal real;
  bool helpOnTop = false;
  std::string topic;
  WhenModalOpens([&](QWidget* dialog) {
    QMetaObject::invokeMethod(
        dialog,
        [&, dialog] {
          QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                          Qt::Key_F1);
          THelpWindow* help = THelpWindow::Existing();
          // A transient of the dialog takes input while the dialog waits.
          helpOnTop = help && help->windowHandle() &&
                      help->windowHandle()->transientParent() == dialog->windowHandle();
          topic = help ? help->CurrentId() : "";
          if (help) help->close();
          QMetaObject::invokeMethod(MarkupCmds().BackDlg().CancelBtn, "click",
                                    Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
  });
  form->Memo1->setFocus();
  MarkupCmds().BGround->click();
  EXPECT_TRUE(helpOnTop);
  EXPECT_EQ(topic, "tags");
  // Shown again without a modal dialog, it stands alone.
  QTest::keyClick(form->Memo1, Qt::Key_F1);
  ASSERT_NE(THelpWindow::Existing(), nullptr);
  EXPECT_EQ(THelpWindow::Existing()->windowHandle()->transientParent(), nullptr);
}
