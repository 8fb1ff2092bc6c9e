#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>

#include "resources/pictures.h"

namespace {

const char* const kLinkPictures[] = {"L_HTM_OK", "L_MAIL",   "L_HTM_NA", "L_HTM_EX",
                                     "L_JPG_EX", "L_JPG_NA", "L_JPG_OK"};
const char* const kButtonPictures[] = {
    // main toolbar
    "SpeedButton23", "CheckLinksBtn", "SpeedButton24", "SpeedButton16", "EditBtn", "TestBtn", "z_page_save",
    "SpeedButton2", "SpeedButton15", "SpeedButton11",
    // tag toolbar
    "Q_Break", "SpeedButton18", "Tag_hr_Btn", "SpeedButton21", "SpeedButton3", "SpeedButton4",
    "SpeedButton31", "SpeedButton19", "SpeedButton22", "SpeedButton7", "SpeedButton6",
    "SpeedButton25", "SpeedButton27", "SpeedButton30", "SpeedButton5", "SpeedButton26",
    "SpeedButton28", "SpeedButton29", "UnOrderedListBtn", "OrderedListBtn", "Tag_extLink_Btn",
    "Tag_intLink_Btn", "Tag_img_BtnClick", "Tag_mail_BtnClick", "Tag_file_BtnClick", "BGround"};

// The pixels of a picture, as a comparable key.
std::string Pixels(const QPixmap& p) {
  const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
  return std::string(reinterpret_cast<const char*>(img.constBits()),
                     static_cast<std::size_t>(img.sizeInBytes()));
}

}  // namespace

TEST(Pictures, LinkPicturesAreDistinctTransparent18By18) {
  std::set<std::string> seen;
  for (const char* name : kLinkPictures) {
    SCOPED_TRACE(name);
    const QPixmap p = LoadBitmap(name);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.size(), QSize(18, 18));
    // They sit on white and on selected rows, so the corners must let the row show through.
    EXPECT_EQ(qAlpha(p.toImage().pixel(0, 0)), 0);
    EXPECT_TRUE(seen.insert(Pixels(p)).second) << "same drawing as another link picture";
  }
}

TEST(Pictures, EveryButtonPictureIs16By16) {
  for (const char* name : kButtonPictures) {
    SCOPED_TRACE(name);
    const QPixmap p = LoadBitmap(name);
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.size(), QSize(16, 16));
  }
}

TEST(Pictures, ButtonsOfTheSameMeaningShareTheDrawingOthersDiffer) {
  EXPECT_EQ(Pixels(LoadBitmap("SpeedButton21")), Pixels(LoadBitmap("SpeedButton7")));  // Bold
  EXPECT_NE(Pixels(LoadBitmap("SpeedButton21")), Pixels(LoadBitmap("SpeedButton3")));
  EXPECT_NE(Pixels(LoadBitmap("TestBtn")), Pixels(LoadBitmap("SpeedButton23")));
}

TEST(Pictures, NamesIgnoreTheCaseOfAToZAndUnknownNamesGiveNothing) {
  EXPECT_EQ(Pixels(LoadBitmap("l_htm_ok")), Pixels(LoadBitmap("L_HTM_OK")));
  EXPECT_FALSE(LoadBitmap("Z_PAGE_SAVE").isNull());
  for (const char* name : {"", "L_HTM", "L_HTM_OK ", "NOSUCH", ":/bitmaps/L_MAIL", "../L_MAIL"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(LoadBitmap(name).isNull());
  }
}

TEST(Pictures, IconAndSplash) {
  const QIcon icon = ProgramIcon();
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  const QPixmap splash = SplashPicture();
  ASSERT_FALSE(splash.isNull());
  EXPECT_EQ(splash.size(), QSize(398, 248));
  EXPECT_FALSE(splash.hasAlpha());  // a window of its own: no holes
}
