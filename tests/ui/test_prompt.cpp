// The one-line prompt and the progress window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <vector>

#include "platform/ui/Progres.h"
#include "platform/ui/Titledlg.h"
#include "platform/ui/modal.h"
#include "tests/uisupport/scripted.h"

namespace {

// Counts the paint events a widget receives.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

TEST(Prompt, StartsWithQuestionMarksThenShowsTheCallersTextWithTheFocus) {
  TPLineDlg& dlg = PLineDlg();
  EXPECT_EQ(&dlg, &PLineDlg());
  EXPECT_EQ(dlg.windowTitle(), "???");
  EXPECT_EQ(dlg.Label1->text(), "???");
  EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);

  SetPrompt("New Page", "Title of the new page:", "Caf\xE9", dlg);
  bool focusInEdit = false;
  QString shownText;
  Script().RunForm("PLineDlg", [&](QDialog& f) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    focusInEdit = dlg.Edit1->hasFocus();
    shownText = dlg.Edit1->text();
    dlg.Edit1->setText(QString::fromUtf8("Caf\xC3\xA9 \xE2\x98\x95"));
    dlg.OKBtn->click();
  });
  ASSERT_TRUE(ShowModal(dlg));
  EXPECT_TRUE(focusInEdit);
  EXPECT_EQ(shownText, QString::fromUtf8("Caf\xC3\xA9"));
  EXPECT_EQ(dlg.windowTitle(), "New Page");
  EXPECT_EQ(dlg.Label1->text(), "Title of the new page:");
  EXPECT_EQ(dlg.Text(), "Caf\xE9 &#9749;");

  Script().RunForm("PLineDlg", [&](QDialog&) { dlg.CancelBtn->click(); });
  EXPECT_FALSE(ShowModal(dlg));
  EXPECT_EQ(dlg.Text(), "Caf\xE9 &#9749;");  // kept until the next SetPrompt
}

// The text box's selection stays when the focus moves on to the buttons, in either direction.
TEST(Prompt, SelectionStaysWhenTheTextBoxLosesTheFocus) {
  TPLineDlg& dlg = PLineDlg();
  SetPrompt("Mail link", "Text of the link:", "write to me", dlg);
  struct Kept {
    int start, length, caret;
  };
  std::vector<Kept> kept;
  Script().RunForm("PLineDlg", [&](QDialog& f) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const int length : {2, -2}) {  // caret after the selection, then before it
      dlg.Edit1->setFocus(Qt::OtherFocusReason);
      dlg.Edit1->setSelection(length > 0 ? 6 : 8, length);
      dlg.OKBtn->setFocus(Qt::TabFocusReason);
      kept.push_back(
          {dlg.Edit1->selectionStart(), dlg.Edit1->selectionLength(), dlg.Edit1->cursorPosition()});
    }
    EXPECT_TRUE(dlg.OKBtn->hasFocus());
    dlg.CancelBtn->click();
  });
  EXPECT_FALSE(ShowModal(dlg));
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].start, 6);
  EXPECT_EQ(kept[0].length, 2);
  EXPECT_EQ(kept[0].caret, 8);
  EXPECT_EQ(kept[1].start, 6);
  EXPECT_EQ(kept[1].length, 2);
  EXPECT_EQ(kept[1].caret, 6);
}

TEST(Progress, GaugeShowsTheShareDoneAndEveryChangeIsPaintedAtOnce) {
  TProgressDlg& p = ProgressDlg();
  EXPECT_EQ(&p, &ProgressDlg());
  EXPECT_EQ(p.windowTitle(), "Preparing for upload");
  EXPECT_FALSE(p.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(p.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(p.windowFlags() & Qt::WindowStaysOnTopHint);

  p.move(300, 200);
  p.Start("Loading project", "Site", "first page", 0, 4, false);
  EXPECT_TRUE(p.isVisible());
  EXPECT_EQ(p.pos(), QPoint(0, 0));
  EXPECT_EQ(p.windowTitle(), "Loading project");
  EXPECT_EQ(p.MaxValue, 4);
  EXPECT_EQ(p.Gauge1->value(), 0);
  EXPECT_EQ(p.Label1->text(), "Site");
  EXPECT_EQ(p.Label2->text(), "first page");

  TPaintCounter counter(p.Gauge1);
  p.Step("page 2", 2);  // no event loop between steps, as the callers work
  EXPECT_GE(counter.paints, 1);
  EXPECT_EQ(p.Gauge1->text(), "50%");
  EXPECT_EQ(p.Label2->text(), "page 2");

  p.close();  // no way to close it from outside
  EXPECT_TRUE(p.isVisible());
  p.Finish();
  EXPECT_EQ(p.Gauge1->value(), 4);
  EXPECT_FALSE(p.isVisible());

  p.Start("Publishing", "", "", 10, 20, true);
  const QRect screen = p.screen()->geometry();
  EXPECT_LE((p.frameGeometry().center() - screen.center()).manhattanLength(), 4);
  EXPECT_EQ(p.Gauge1->value(), 10);
  EXPECT_EQ(p.Gauge1->text(), "0%");
  p.Finish();

  // A one-page project compiles over the empty range 0 to 0: still a share, never a busy bar.
  p.Start("Preparing for upload", "Compiling Pages", "", 0, 0, true);
  EXPECT_EQ(p.Gauge1->text(), "0%");
  p.Step("INDEX.HTM", 0);
  EXPECT_EQ(p.Gauge1->value(), 0);
  EXPECT_EQ(p.Gauge1->text(), "0%");
  p.Finish();
  EXPECT_EQ(p.MaxValue, 0);
}
