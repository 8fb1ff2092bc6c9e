// The frames of the program's windows and where they appear: every dialog fixed in size, without
// minimise or maximise, wide enough for its title, centred on the window that asked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <string>

#include "platform/ui/Progres.h"
#include "platform/ui/Titledlg.h"
#include "platform/ui/finddlg.h"
#include "platform/ui/frame.h"
#include "tests/uisupport/realmodal.h"

namespace {

// What a user sees of a window's frame once it is shown.
void ExpectDialogFrame(QWidget& w, bool closeBox) {
  const Qt::WindowFlags f = w.windowFlags();
  EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), closeBox);
  EXPECT_EQ(bool(f & Qt::WindowSystemMenuHint), closeBox);
  EXPECT_TRUE(f & Qt::WindowTitleHint);
  EXPECT_EQ(w.minimumSize(), w.maximumSize());
  EXPECT_EQ(w.size(), w.minimumSize());
  EXPECT_GE(w.width(), TitleBarWidth(w));
}

class TFrames : public testing::Test {
 protected:
  TFrames() {
    main.setGeometry(40, 100, 400, 300);
    main.show();
    SetMainWindow(&main);
  }
  ~TFrames() override { SetMainWindow(nullptr); }
  QMainWindow main;
};

// Wider than any of the dialogs would be for their controls alone.
const std::string kLongTitle = "Zendrel - a title that is longer than the dialog";

TEST_F(TFrames, OwnDialogsAreFixedAndWideEnoughForTheirTitle) {
  TFindDialog find;
  TReplaceDialog replace;
  struct Case {
    const char* what;
    QWidget* window;
    bool closeBox;
  } cases[] = {
      {"prompt", &PLineDlg(), true},
      {"find", &find, true},
      {"replace", &replace, true},
      {"progress", &ProgressDlg(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.window->setWindowTitle(QString::fromStdString(kLongTitle));
    c.window->show();
    ExpectDialogFrame(*c.window, c.closeBox);
    c.window->hide();
  }
}

TEST_F(TFrames, PromptIsCentredOnTheMainWindow) {
  TPLineDlg& dlg = PLineDlg();
  dlg.setWindowTitle("Title");
  dlg.show();
  EXPECT_EQ(dlg.frameGeometry().center(), main.frameGeometry().center());
  dlg.hide();
}

// The real message box: a short text under the program's title still shows the title in full,
// and the box stands on the main window's centre.
TEST_F(TFrames, MessageBoxIsFixedWideAndCentred) {
  SetApplicationTitle("Zendrel");
  TRealModal real;
  bool seen = false;
  WhenModalOpens([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_TRUE(box);
    seen = true;
    ExpectDialogFrame(*box, true);
    EXPECT_EQ(box->windowTitle().toStdString(), "Zendrel");
    EXPECT_LE((box->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
    box->button(QMessageBox::Ok)->click();
  });
  MessageBox(TMsgKind::Plain, TMsgButtons::Ok, "x");
  EXPECT_TRUE(seen);
}

// The help window goes beside the main window, on the side with room, and stays on the screen.
TEST_F(TFrames, HelpWindowStandsBesideTheMainWindow) {
  QWidget help;
  help.resize(300, 200);
  PlaceBesideMainWindow(help);
  EXPECT_FALSE(help.frameGeometry().intersects(main.frameGeometry()));
  EXPECT_EQ(help.frameGeometry().left(), main.frameGeometry().right() + 1);

  const QPoint nearRightEdge(
      main.screen()->availableGeometry().right() - main.frameGeometry().width() - 10, 100);
  main.move(nearRightEdge);
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.frameGeometry().topLeft() == nearRightEdge; }));
  PlaceBesideMainWindow(help);
  EXPECT_FALSE(help.frameGeometry().intersects(main.frameGeometry()));
  EXPECT_EQ(help.frameGeometry().right(), main.frameGeometry().left() - 1);
  EXPECT_TRUE(main.screen()->availableGeometry().contains(help.frameGeometry()));
}

}  // namespace
