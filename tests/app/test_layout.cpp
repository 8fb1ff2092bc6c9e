// The lists follow the editor pane's height and the header's first section; link rows are drawn
// with their picture.
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QToolTip>
#include <set>
#include <tuple>

#include "app/panelsplitter.h"
#include "appfixture.h"
#include "model/linkitem.h"

namespace {

using TLayout = TAppTest;

// Resizes the window so that the editor pane is H pixels high.
void SetEditorHeight(TZendrelForm& form, int h) {
  form.resize(form.width(), form.height() + h - form.Memo1->height());
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.Memo1->height() == h; }));
}

TEST_F(TLayout, ListsFollowTheEditorHeight) {
  Start();
  const struct {
    int editor, pageList, linkTop, linkHeight;
  } cases[] = {{300, 200, 205, 93}, {301, 200, 205, 94}, {305, 202, 207, 96}};
  for (const auto& c : cases) {
    SetEditorHeight(*form, c.editor);
    EXPECT_EQ(form->Panel3->height(), c.editor);
    EXPECT_EQ(form->PageListBox->geometry(), QRect(3, 0, 123, c.pageList)) << c.editor;
    EXPECT_EQ(form->LinkBox->geometry(), QRect(3, c.linkTop, 123, c.linkHeight)) << c.editor;
  }
}

TEST_F(TLayout, HeaderFirstSectionSizesTheLeftPanel) {
  Start();
  SetEditorHeight(*form, 300);
  form->Header1->resizeSection(0, 200);  // as the user's drag of the border does
  EXPECT_EQ(form->Panel3->width(), 200);
  EXPECT_EQ(form->PageListBox->width(), 194);
  EXPECT_EQ(form->LinkBox->width(), 194);
  EXPECT_EQ(form->PageListBox->height(), 200);  // heights stay
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Memo1->x() == 200; }));

  form->Header1->resizeSection(1, 300);  // the second border moves nothing
  EXPECT_EQ(form->Panel3->width(), 200);
  EXPECT_EQ(form->LinkBox->width(), 194);
}

// The left panel keeps the section's width even beyond the window, which keeps its size: the
// editor pane gives way, down to nothing.
TEST_F(TLayout, WideFirstSectionSqueezesTheEditorNotTheWindow) {
  Start();
  const QSize window = form->size();
  form->Header1->resizeSection(0, 1000);
  QTest::qWait(20);
  EXPECT_EQ(form->size(), window);
  EXPECT_EQ(form->Panel3->width(), 1000);
  EXPECT_EQ(form->LinkBox->width(), 994);
  EXPECT_EQ(form->Memo1->width(), 0);

  form->Header1->resizeSection(0, 200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Memo1->x() == 200; }));
  EXPECT_EQ(form->Memo1->width(), form->Panel1->width() - 200);
  EXPECT_EQ(form->size(), window);
}

TEST_F(TLayout, DesignSizesAndTabs) {
  Start();
  EXPECT_EQ(form->size(), QSize(640, 480));
  EXPECT_EQ(form->Panel1->height(), 57);
  EXPECT_EQ(form->Header1->height(), 25);
  EXPECT_EQ(form->Panel2->height(), 25);
  EXPECT_EQ(form->Panel3->width(), 129);
  EXPECT_EQ(form->UserLbl->size(), QSize(118, 15));
  EXPECT_EQ(form->Header1->SectionText(0), "Pages");
  EXPECT_EQ(form->Header1->SectionWidth(0), 128);
  EXPECT_EQ(form->Header1->SectionWidth(1), 64);
  // The speed buttons: each with its picture and hint, never taking the focus, enabled.
  const std::pair<QToolButton*, const char*> buttons[] = {
      {form->SpeedButton23, "Test project"}, {form->SpeedButton24, "Publish project"},
      {form->SpeedButton16, "Editor"},       {form->EditBtn, "HTML Editor"},
      {form->TestBtn, "Test current page"},  {form->z_page_save, "Save current page"},
      {form->SpeedButton2, "Import Page"},   {form->SpeedButton15, "New Page"},
      {form->SpeedButton11, "Remove Page"},  {form->CheckLinksBtn, "Check links"},
  };
  for (const auto& [b, hint] : buttons) {
    SCOPED_TRACE(b->objectName().toStdString());
    EXPECT_EQ(b->toolTip().toStdString(), hint);
    EXPECT_EQ(b->size(), QSize(25, 25));
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_TRUE(b->isEnabled());
  }

  ASSERT_EQ(form->TabSet1->count(), 5);
  EXPECT_EQ(form->TabSet1->tabText(4).toStdString(), "Links");
  EXPECT_EQ(form->Notebook1->count(), 5);
  form->TabSet1->setCurrentIndex(3);
  EXPECT_EQ(form->Notebook1->currentIndex(), 3);
}

// Every caption with its access key, no item with a shortcut of its own; every item is enabled,
// its command wired.
TEST_F(TLayout, MenusCarryTheirCaptionsWithoutShortcuts) {
  Start();
  std::vector<std::string> shown, disabled;  // one line per menu: "title: item | item ..."
  for (QAction* m : form->menuBar()->actions()) {
    std::string line = m->text().toStdString() + ":";
    std::set<QKeySequence> keys;  // an access key used twice in one menu reaches only one item
    for (QAction* a : m->menu()->actions()) {
      line +=
          (line.back() == ':' ? " " : " | ") + (a->isSeparator() ? "-" : a->text().toStdString());
      // The preview's item alone has a key of its own.
      const QKeySequence key =
          a->objectName() == "z_view_preview" ? QKeySequence(Qt::Key_F12) : QKeySequence();
      EXPECT_EQ(a->shortcut(), key) << a->text().toStdString();
      if (!a->isSeparator()) {
        EXPECT_TRUE(keys.insert(QKeySequence::mnemonic(a->text())).second)
            << a->text().toStdString();
      }
      if (!a->isEnabled() && !a->isSeparator()) disabled.push_back(a->objectName().toStdString());
    }
    shown.push_back(line);
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{
                "&Project: &New | &Load... | &Save | Save &as... | - | &Test | &Check links... | "
                "&Publish ! | - | E&xit",
                "&Edit: Cu&t        Ctrl-X | &Copy     Ctrl-C | &Paste    Ctrl-V | - | &Find... | "
                "R&eplace...",
                "P&age: &New... | A&dd... | - | &Remove | - | call &Editor | call &HTML Editor | "
                "&Test | - | Set H&omepage | - | Save &as...",
                "&View: &Preview | Load &Outside Content",
                "&Options: &User... | &Programs...",
                "&Help: &Contents | - | &About",
            }));
  EXPECT_EQ(disabled, std::vector<std::string>{});
}

// The window alone, before the program wires the subsystems above it into it: its own commands
// work, the items and buttons of the others wait, disabled, and the tag notebook's pages are
// empty; once they are wired, each of those items runs its command.
TEST_F(TLayout, TheWindowAloneEnablesOnlyItsOwnCommands) {
  {
    TZendrelForm alone(kExe);
    std::vector<std::string> disabled;
    for (QAction* m : alone.menuBar()->actions())
      for (QAction* a : m->menu()->actions())
        if (!a->isEnabled() && !a->isSeparator()) disabled.push_back(a->objectName().toStdString());
    EXPECT_EQ(disabled, (std::vector<std::string>{"z_pro_test", "z_pro_publish",
                                                  "z_page_callNotepad", "z_page_callEditor",
                                                  "z_page_test", "z_opt_user", "z_opt_programs"}));
    for (QToolButton* b : {alone.SpeedButton23, alone.SpeedButton24, alone.SpeedButton16,
                           alone.EditBtn, alone.TestBtn})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(alone.z_pro_checklinks->isEnabled());
    for (int page = 0; page < alone.Notebook1->count(); ++page)
      EXPECT_TRUE(alone.Notebook1->widget(page)->findChildren<QToolButton*>().isEmpty()) << page;
  }

  // Wired: Options > Programs opens the programs dialog.
  WriteSettings("<new>");
  Start();
  Script().RunForm("ProgramsDlg", {});
  form->z_opt_programs->trigger();
  ASSERT_EQ(Script().asked.size(), 1u);
  EXPECT_EQ(Script().asked[0].text, "ProgramsDlg");
}

// Rows are 26 high; the picture stands at (left, top + 4) of its row, the text after it.
TEST_F(TLayout, LinkRowsShowTheirPicture) {
  WriteSettings(kSite);
  Start();
  ASSERT_EQ(form->LinkBox->Count(), 5);
  form->LinkBox->SetItemIndex(-1);
  const QRect row = form->LinkBox->visualItemRect(form->LinkBox->item(2));
  EXPECT_EQ(row.height(), 26);
  EXPECT_EQ(form->PageListBox->visualItemRect(form->PageListBox->item(0)).height(), 15);
  const QImage shown = form->LinkBox->viewport()->grab().toImage();
  const auto* item = form->LinkBox->ObjectAs<TLinkItem>(2);
  ASSERT_EQ(item, LinkGlyphs[lkLinkMissing]);
  const QImage glyph = item->Bitmap().toImage();
  int compared = 0;
  for (int y = 0; y < glyph.height(); ++y)
    for (int x = 0; x < glyph.width(); ++x) {
      if (qAlpha(glyph.pixel(x, y)) != 255) continue;
      ++compared;
      ASSERT_EQ(shown.pixel(row.left() + x, row.top() + 4 + y), glyph.pixel(x, y)) << x << "," << y;
    }
  EXPECT_GT(compared, 50);

  // The text starts 4 pixels after the picture and 4 below the row's top.
  const QRgb window = shown.pixel(row.left() + glyph.width() + 1, row.top() + 1);
  const auto inked = [&](int x0, int x1, int y0, int y1) {
    for (int y = row.top() + y0; y < row.top() + y1; ++y)
      for (int x = row.left() + x0; x < row.left() + x1; ++x)
        if (shown.pixel(x, y) != window) return true;
    return false;
  };
  const int textLeft = glyph.width() + 4;
  EXPECT_FALSE(inked(glyph.width(), textLeft, 0, row.height()));
  EXPECT_FALSE(inked(textLeft, row.width(), 0, 4));
  EXPECT_TRUE(inked(textLeft, textLeft + 3, 4, row.height()));
}

}  // namespace

namespace {

// A drag of the splitter between the lists and the editor pane, as the user makes it, to X in
// the client area: the handle is what the pointer finds at the lists' right edge, in front of
// the lists and the editor pane.
void DragSplitter(TZendrelForm& form, int x) {
  QWidget* handle = form.findChild<QWidget*>(QStringLiteral("Splitter1"));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->x() + handle->width(), form.Panel3->width());
  for (int at = handle->x(); at < handle->x() + handle->width(); ++at)
    ASSERT_EQ(form.ClientArea->childAt(at, 20), handle) << at;
  // Grabbed a pixel left of the edge, let go a pixel left of X: the edge goes to X.
  const QPoint grab(handle->width() - 1, 20);
  const QPoint to = handle->mapFrom(form.ClientArea, QPoint(x - 1, 20));
  QTest::mousePress(handle, Qt::LeftButton, {}, grab);
  QTest::mouseMove(handle, to);
  QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

}  // namespace

// The splitter sizes the lists as the header's border does; the width is kept for the next
// start, and a window resize leaves it.
TEST_F(TLayout, SplitterWidensTheListsAndTheWidthIsKept) {
  WriteSettings(kSite);
  Start();
  SetEditorHeight(*form, 300);
  DragSplitter(*form, 250);
  EXPECT_EQ(form->Panel3->width(), 250);
  EXPECT_EQ(form->Header1->SectionWidth(0), 250);
  EXPECT_EQ(form->LinkBox->width(), 244);
  EXPECT_EQ(form->Memo1->x(), 250);
  EXPECT_NE(Settings().find("Pages Width=250\r\n"), std::string::npos) << Settings();
  form->resize(form->width() + 100, form->height());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return form->Memo1->width() == form->ClientArea->width() - 250; }));
  EXPECT_EQ(form->Panel3->width(), 250);

  // The editor pane keeps a strip however far the splitter goes.
  DragSplitter(*form, 5000);
  EXPECT_EQ(form->Memo1->width(), 24);

  // The header's border is kept once it rests.
  form->Header1->resizeSection(0, 200);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Settings().find("Pages Width=200") != std::string::npos; }));
  form.reset();
  Start();
  EXPECT_EQ(form->Panel3->width(), 200);
  EXPECT_EQ(form->Header1->SectionWidth(0), 200);
  EXPECT_EQ(form->PageListBox->width(), 194);
}

// A link cut off by the list shows whole as the hint of the pointer over it.
TEST_F(TLayout, CutOffLinksShowWholeAsHints) {
  drive.Write("WEB\\INDEX.HTM", Page("Home",
                                     "<A HREF=\"sub/a-rather-long-page-name.htm\">x</A> "
                                     "<A HREF=\"a.htm\">a</A>"));
  WriteSettings(kSite);
  Start();
  ASSERT_EQ(form->LinkBox->Count(), 2);
  const auto hintAt = [&](int row) {
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    const QPoint at = form->LinkBox->visualItemRect(form->LinkBox->item(row)).center();
    QHelpEvent e(QEvent::ToolTip, at, form->LinkBox->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form->LinkBox->viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
  };
  EXPECT_EQ(hintAt(0), "sub/a-rather-long-page-name.htm");
  EXPECT_EQ(hintAt(1), "");  // whole already
}
