// The lists follow the editor pane's height and the header's first section; link rows are drawn
// with their picture.
#include <QImage>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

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
  for (QToolButton* b : {form->SpeedButton23, form->SpeedButton11, form->z_page_save}) {
    EXPECT_EQ(b->size(), QSize(25, 25));
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(b->icon().isNull());
  }
  EXPECT_EQ(form->SpeedButton24->toolTip().toStdString(), "Publish project");

  ASSERT_EQ(form->TabSet1->count(), 5);
  EXPECT_EQ(form->TabSet1->tabText(4).toStdString(), "Links");
  EXPECT_EQ(form->Notebook1->count(), 5);
  form->TabSet1->setCurrentIndex(3);
  EXPECT_EQ(form->Notebook1->currentIndex(), 3);
}

TEST_F(TLayout, MenusCarryTheirCaptionsWithoutShortcuts) {
  Start();
  EXPECT_EQ(form->z_pro->title().toStdString(), "&Project");
  EXPECT_EQ(form->z_page->title().toStdString(), "P&age");
  EXPECT_EQ(form->z_edit_cut->text().toStdString(), "Cu&t        Ctrl-X");
  EXPECT_EQ(form->z_pro_publish->text().toStdString(), "&Publish !");
  EXPECT_TRUE(form->z_edit_cut->shortcut().isEmpty());
  EXPECT_TRUE(form->z_pro_new->isEnabled());
  EXPECT_FALSE(form->z_page_remove->isEnabled());  // its command is not built yet
}

// Rows are 26 high; the picture stands at (left, top + 4) of its row, the text after it.
TEST_F(TLayout, LinkRowsShowTheirPicture) {
  WriteSettings(kSite);
  Start();
  ASSERT_EQ(form->LinkBox->Count(), 5);
  form->LinkBox->SetItemIndex(-1);
  const QRect row = form->LinkBox->visualItemRect(form->LinkBox->item(2));
  EXPECT_EQ(row.height(), 26);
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
