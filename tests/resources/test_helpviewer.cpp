#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "platform/ui/helpviewer.h"
#include "tests/support/testdrive.h"
#include "tests/uisupport/scripted.h"

namespace {

QString Shown() {
  return THelpWindow::Instance().Browser().toPlainText();
}

}  // namespace

TEST(HelpViewer, ShowsContextTopicFollowsLinksAndGoesBack) {
  ShowHelpContext(ZENDREL_HELP_FILE, 20);
  THelpWindow& w = THelpWindow::Instance();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isModal());
  EXPECT_EQ(w.CurrentId(), "programs");
  EXPECT_TRUE(Shown().startsWith("Programs"));
  EXPECT_TRUE(Shown().contains("HTML Viewer"));
  EXPECT_FALSE(w.BackButton().isEnabled());
  EXPECT_EQ(w.TopicList().currentItem()->text(), "Programs");

  emit w.Browser().anchorClicked(QUrl("topic:testing"));
  EXPECT_EQ(w.CurrentId(), "testing");
  EXPECT_EQ(w.TopicList().currentItem()->text(), "Testing and the editors");
  w.TopicList().setCurrentRow(0);  // the contents, from the list
  EXPECT_EQ(w.CurrentId(), "contents");
  w.BackButton().click();
  EXPECT_EQ(w.CurrentId(), "testing");
  w.BackButton().click();
  EXPECT_EQ(w.CurrentId(), "programs");
  EXPECT_FALSE(w.BackButton().isEnabled());

  ShowHelpContents(ZENDREL_HELP_FILE);  // the same window again, history afresh
  EXPECT_EQ(&THelpWindow::Instance(), &w);
  EXPECT_EQ(w.CurrentId(), "contents");
  EXPECT_TRUE(Shown().startsWith("Zendrel Help"));
  EXPECT_FALSE(w.BackButton().isEnabled());
  EXPECT_TRUE(Script().asked.empty());

  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w.Browser(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST(HelpViewer, FailuresAreReportedAndLeaveTheWindowAlone) {
  TTestDrive drive;
  drive.Write("BAD.HLP", "@topic contents - C\n[[x]]\n");
  ShowHelpContext(ZENDREL_HELP_FILE, 19);
  const std::string before = THelpWindow::Instance().CurrentId();
  ASSERT_EQ(before, "user");

  const std::string missing = drive.Host("NONE.HLP").string();
  const std::string bad = drive.Host("BAD.HLP").string();
  ShowHelpContents(missing);
  ShowHelpContext(ZENDREL_HELP_FILE, 99);
  ShowHelpContext(bad, 19);
  const std::vector<std::string> texts = Script().Messages();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Cannot open the help file\r\n" + missing);
  EXPECT_EQ(texts[1],
            std::string("There is no help topic for context 99 in\r\n") + ZENDREL_HELP_FILE);
  EXPECT_EQ(texts[2], "The help file is damaged (line 2: link to an unknown topic: x)\r\n" + bad);
  EXPECT_EQ(Script().asked[0].msgKind, TMsgKind::Warning);
  EXPECT_EQ(THelpWindow::Instance().CurrentId(), before);
}

// Help asked for from a modal dialog stands above the dialog and takes input while the dialog
// waits: a transient of the dialog is not blocked by it, and it stays on top as the dialog does.
// Afterwards it stands alone again.
TEST(HelpViewer, HelpFromAModalDialogFollowsTheDialogWhileItWaits) {
  QDialog dlg(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  dlg.setModal(true);
  QWindow* transientWhileOpen = nullptr;
  bool onTopWhileOpen = false;
  QTimer::singleShot(0, &dlg, [&] {
    ShowHelpContext(ZENDREL_HELP_FILE, 20);
    QWindow* help = THelpWindow::Instance().windowHandle();
    transientWhileOpen = help->transientParent();
    onTopWhileOpen = help->flags().testFlag(Qt::WindowStaysOnTopHint);
    dlg.reject();
  });
  dlg.exec();
  ASSERT_NE(dlg.windowHandle(), nullptr);
  EXPECT_EQ(transientWhileOpen, dlg.windowHandle());
  EXPECT_TRUE(onTopWhileOpen);
  THelpWindow& w = THelpWindow::Instance();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowHandle()->transientParent(), nullptr);
  EXPECT_FALSE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  ShowHelpContents(ZENDREL_HELP_FILE);  // from no dialog: alone
  EXPECT_EQ(w.windowHandle()->transientParent(), nullptr);
  w.close();
}
