// The help window: topics and sections shown from links, the contents tree and contexts, Back
// and Forward with the places read, Find through the whole help, and what it says when the
// file is missing or wrong.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include "platform/ui/helpviewer.h"
#include "tests/support/testdrive.h"
#include "tests/uisupport/scripted.h"

namespace {

// Three topics; the second has a section far down, so that going to it scrolls.
std::string SmallHelp(const std::string& first = "Contents") {
  std::string longText;
  for (int i = 0; i < 80; ++i) longText += "Line " + std::to_string(i) + " of the second.\n\n";
  return "# " + first + "\nSee [the second](#second) and [its part](#a-part).\n" +
         "# Second\n<!-- context: 20 -->\n" + longText +
         "## A part\nWords about Apples.\n# Third\nBananas and apples. Back to [top](#contents).\n";
}

class THelpViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    drive.Write("HELP.HLP", SmallHelp());
    file = drive.Host("HELP.HLP").string();
  }
  void TearDown() override {
    if (THelpWindow* w = THelpWindow::Existing()) w->close();
  }
  static THelpWindow& W() { return THelpWindow::Instance(); }
  static QString Shown() { return W().Browser().toPlainText(); }
  static QString TreeCurrent() {
    return W().TopicTree().currentItem() ? W().TopicTree().currentItem()->text(0) : QString();
  }
  static int Scroll() { return W().Browser().verticalScrollBar()->value(); }
  static void Click(const char* link) { emit W().Browser().anchorClicked(QUrl(link)); }

  TTestDrive drive;
  std::string file;
};

// The text of the block the browser's selection starts in.
QString SelectedLine() {
  return THelpWindow::Instance().Browser().textCursor().block().text();
}

}  // namespace

TEST_F(THelpViewer, LinksLeadToTopicsAndSectionsAndBackAndForwardRetraceThem) {
  ShowHelpContext(file, 20);
  THelpWindow& w = W();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isModal());
  EXPECT_EQ(w.CurrentId(), "second");
  EXPECT_TRUE(Shown().startsWith("Second"));
  EXPECT_FALSE(Shown().contains("context"));  // the context line is no text
  EXPECT_EQ(TreeCurrent(), "Second");
  EXPECT_FALSE(w.BackButton().isEnabled());
  EXPECT_EQ(Scroll(), 0);

  Click("#a-part");  // a section of the topic shown: scrolled to
  EXPECT_EQ(w.CurrentId(), "a-part");
  EXPECT_EQ(w.CurrentTopic(), "second");
  EXPECT_EQ(TreeCurrent(), "A part");
  const int partScroll = Scroll();
  EXPECT_GT(partScroll, 0);
  Click("#third");
  EXPECT_EQ(w.CurrentId(), "third");
  EXPECT_TRUE(Shown().startsWith("Third"));
  Click("#nowhere");  // not a heading: nothing happens
  Click("https://example.org/");
  EXPECT_EQ(w.CurrentId(), "third");

  w.BackButton().click();
  EXPECT_EQ(w.CurrentId(), "a-part");
  EXPECT_EQ(Scroll(), partScroll);
  w.BackButton().click();
  EXPECT_EQ(w.CurrentId(), "second");
  EXPECT_EQ(Scroll(), 0);
  EXPECT_FALSE(w.BackButton().isEnabled());
  w.ForwardButton().click();
  w.ForwardButton().click();
  EXPECT_EQ(w.CurrentId(), "third");
  EXPECT_FALSE(w.ForwardButton().isEnabled());

  w.TopicTree().setCurrentItem(w.TopicTree().topLevelItem(0));  // the contents, from the tree
  EXPECT_EQ(w.CurrentId(), "contents");
  EXPECT_TRUE(w.BackButton().isEnabled());
  Click("#a-part");  // a section of another topic
  EXPECT_EQ(w.CurrentId(), "a-part");
  EXPECT_TRUE(Shown().startsWith("Second"));
  EXPECT_EQ(Scroll(), partScroll);

  w.activateWindow();  // the keys, from the text
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w.Browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(w.CurrentId(), "contents");
  QTest::keyClick(&w.Browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(w.CurrentId(), "a-part");
  QTest::keyClick(&w.Browser(), Qt::Key_Home, Qt::AltModifier);
  EXPECT_EQ(w.CurrentId(), "contents");
  EXPECT_TRUE(Script().asked.empty());
}

TEST_F(THelpViewer, TheSameFileKeepsItsHistoryAChangedOneStartsAfresh) {
  ShowHelpContents(file);
  EXPECT_EQ(W().CurrentId(), "contents");
  ShowHelpTopic(file, "a-part");  // F1 elsewhere: the same window, the way back kept
  EXPECT_EQ(W().CurrentId(), "a-part");
  EXPECT_TRUE(W().BackButton().isEnabled());
  ShowHelpTopic(file, "no-such-heading");  // an unknown topic shows the contents
  EXPECT_EQ(W().CurrentId(), "contents");

  drive.Write("HELP.HLP", SmallHelp("New contents"));
  ShowHelpContents(file);
  EXPECT_EQ(W().CurrentId(), "new-contents");
  EXPECT_EQ(W().TopicTree().topLevelItem(0)->text(0), "New contents");
  EXPECT_FALSE(W().BackButton().isEnabled());
  EXPECT_TRUE(Script().asked.empty());
}

TEST_F(THelpViewer, FindGoesThroughTheTopicShownThenTheOthersAndRoundAgain) {
  ShowHelpContents(file);
  THelpWindow& w = W();
  EXPECT_FALSE(w.FindBar().isVisible());
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w.Browser(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(w.FindBar().isVisible());
  EXPECT_TRUE(w.FindEdit().hasFocus());

  QTest::keyClicks(&w.FindEdit(), "apples");  // found as it is typed, in case or not
  EXPECT_EQ(w.CurrentTopic(), "second");
  EXPECT_EQ(w.Browser().textCursor().selectedText(), "Apples");
  QTest::keyClick(&w.FindEdit(), Qt::Key_Return);
  EXPECT_EQ(w.CurrentTopic(), "third");
  EXPECT_EQ(SelectedLine(), "Bananas and apples. Back to top.");
  QTest::keyClick(&w.FindEdit(), Qt::Key_F3);
  EXPECT_EQ(w.CurrentTopic(), "second");  // round past the contents, which has none
  QTest::keyClick(&w.FindEdit(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(w.CurrentTopic(), "third");
  EXPECT_TRUE(w.FindStatus().text().isEmpty());
  w.BackButton().click();  // each topic Find went to is a place to go back to
  EXPECT_EQ(w.CurrentTopic(), "second");

  w.FindEdit().selectAll();
  QTest::keyClicks(&w.FindEdit(), "zebra");
  EXPECT_EQ(w.FindStatus().text(), "Not found");
  EXPECT_EQ(w.CurrentTopic(), "second");

  QTest::keyClick(&w.FindEdit(), Qt::Key_Escape);  // the bar first, then the window
  EXPECT_FALSE(w.FindBar().isVisible());
  EXPECT_TRUE(w.isVisible());
  QTest::keyClick(&w.Browser(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(THelpViewer, FailuresAreReportedAndLeaveTheWindowAlone) {
  drive.Write("NOTOPIC.HLP", "Text, but no heading.\n");
  ShowHelpContext(file, 20);
  ASSERT_EQ(W().CurrentId(), "second");
  const std::string missing = drive.Host("NONE.HLP").string();
  const std::string empty = drive.Host("NOTOPIC.HLP").string();
  ShowHelpContents(missing);
  ShowHelpContext(file, 99);
  ShowHelpTopic(empty, "second");
  EXPECT_EQ(Script().Messages(),
            (std::vector<std::string>{"Cannot open the help file\r\n" + missing,
                                      "There is no help topic for context 99 in\r\n" + file,
                                      "The help file holds no topics\r\n" + empty}));
  EXPECT_EQ(Script().asked[0].msgKind, TMsgKind::Warning);
  EXPECT_EQ(W().CurrentId(), "second");
}

// Every heading of the shipped help is a place the window can go to: its topic is shown with
// the heading named, so that links and F1 reach it.
TEST_F(THelpViewer, EveryHeadingOfTheShippedHelpCanBeGoneTo) {
  ShowHelpContents(ZENDREL_HELP_FILE);
  THelpWindow& w = W();
  for (const THelpTopic& t : w.Index().topics)
    for (const THelpHeading& h : t.headings) {
      ASSERT_TRUE(w.Go(h.id)) << h.id;
      EXPECT_EQ(w.CurrentTopic(), t.id()) << h.id;
      bool named = false;
      for (QTextBlock b = w.Browser().document()->begin(); b.isValid() && !named; b = b.next())
        named = b.begin() != b.end() && b.begin().fragment().charFormat().anchorNames().contains(
                                            QString::fromStdString(h.id));
      EXPECT_TRUE(named) << h.id;
    }
}

// Help asked for from a modal dialog stands above the dialog and takes input while the dialog
// waits: a transient of the dialog is not blocked by it, and it stays on top as the dialog does.
// Afterwards it stands alone again.
TEST_F(THelpViewer, HelpFromAModalDialogFollowsTheDialogWhileItWaits) {
  QDialog dlg(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  dlg.setModal(true);
  QWindow* transientWhileOpen = nullptr;
  bool onTopWhileOpen = false;
  QTimer::singleShot(0, &dlg, [&] {
    ShowHelpContext(ZENDREL_HELP_FILE, 20);
    QWindow* help = W().windowHandle();
    transientWhileOpen = help->transientParent();
    onTopWhileOpen = help->flags().testFlag(Qt::WindowStaysOnTopHint);
    dlg.reject();
  });
  dlg.exec();
  ASSERT_NE(dlg.windowHandle(), nullptr);
  EXPECT_EQ(transientWhileOpen, dlg.windowHandle());
  EXPECT_TRUE(onTopWhileOpen);
  THelpWindow& w = W();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.CurrentId(), "programs");
  EXPECT_EQ(w.windowHandle()->transientParent(), nullptr);
  EXPECT_FALSE(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  ShowHelpContents(ZENDREL_HELP_FILE);  // from no dialog: alone
  EXPECT_EQ(w.windowHandle()->transientParent(), nullptr);
}
