// The link report window's Markup choice and "Check outside addresses" button on a real X
// server with a window manager: the widgets are on the screen, whole, reached by the keyboard
// in order, and they do their work when worked from the keyboard.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>

#include "app/LinkReport.h"
#include "tests/app/appfixture.h"
#include "tests/check/webserver.h"
#include "tests/x11/x11main.h"

namespace {

using namespace checkservers;

class X11ReportChecks : public TAppTest {
 protected:
  void SetUp() override {
    if (!g_server) GTEST_SKIP() << g_noServer;
    if (!TXServer::HasWindowManager()) GTEST_SKIP() << "openbox is not installed";
    ASSERT_TRUE(g_server->StartWindowManager(drive.Root())) << g_server->Error();
    NoProxies();
  }
  void TearDown() override {
    form.reset();
    if (g_server) g_server->StopWindowManager();
  }

  static bool Whole(const QWidget& w) {
    const QRect inWindow(w.mapTo(w.window(), QPoint(0, 0)), w.size());
    return w.isVisible() && w.width() >= w.minimumSizeHint().width() &&
           w.window()->rect().contains(inWindow);
  }

  static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
  }
};

TEST_F(X11ReportChecks, ChoiceAndButtonWorkFromTheKeyboard) {
  TWebServer web;
  drive.Write("WEB\\INDEX.HTM", Page("Home", "<A HREF=\"" + web.Url("/missing.html") +
                                                 "\">x</A>\r\n<P><FOO>y</FOO>"));
  WriteSettings(kSite);
  Start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->z_pro_checklinks->trigger();
  TLinkReportForm& report = form->LinkReport();
  report.KeepFile = drive.Host("answers.txt").string();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
  report.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&report));
  EXPECT_TRUE(Whole(*report.MarkupBox));
  EXPECT_TRUE(Whole(*report.OutsideBtn));
  EXPECT_FALSE(report.OutsideBtn->toolTip().isEmpty());
  EXPECT_FALSE(report.MarkupBox->toolTip().isEmpty());

  // Tab order: the rows, then the choice, then the button.
  report.RowTree->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return report.RowTree->hasFocus(); }));
  Key(Qt::Key_Tab);
  EXPECT_TRUE(report.MarkupBox->hasFocus());
  Key(Qt::Key_Tab);
  EXPECT_TRUE(report.OutsideBtn->hasFocus());

  // Alt+M reaches the choice; the arrow keys choose.
  Key(Qt::Key_M, Qt::AltModifier);
  ASSERT_TRUE(report.MarkupBox->hasFocus());
  Key(Qt::Key_Down);
  EXPECT_EQ(report.MarkupBox->currentText().toStdString(), "Errors");
  ASSERT_NE(report.RowTree->topLevelItemCount(), 0);
  const auto shows = [&](const char* problem) {
    const QTreeWidgetItem* home = report.RowTree->topLevelItem(0);
    for (int r = 0; r < home->childCount(); ++r)
      if (home->child(r)->text(2).contains(QString::fromLatin1(problem))) return true;
    return false;
  };
  EXPECT_TRUE(shows("<foo> is not recognized!"));

  // Alt+A presses the button: the dead address comes.
  Key(Qt::Key_A, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shows("HTTP 404 Not Found"); }, 10000))
      << report.OutsideLbl->text().toStdString();
  EXPECT_TRUE(Whole(*report.OutsideLbl));
  EXPECT_EQ(report.OutsideLbl->text().toStdString(), "1 outside address checked: 1 dead, 0 moved");
}

}  // namespace
