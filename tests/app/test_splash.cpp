// The splash screen: borderless, on top, its picture only; it makes way for a start-up message.
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QTest>

#include "app/Splash.h"
#include "resources/pictures.h"

namespace {

TEST(Splash, ShowsItsPictureAndYieldsToAModalWindow) {
  ASSERT_FALSE(SplashPicture().isNull());
  TSplashScreen splash;
  splash.ShowAndPaint();
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.size(), QSize(398, 248));
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(splash.grab().toImage().convertToFormat(QImage::Format_RGB32),
            SplashPicture().toImage().convertToFormat(QImage::Format_RGB32));

  QDialog plain;
  plain.show();  // a modeless window changes nothing
  EXPECT_TRUE(splash.isVisible());
  plain.hide();

  QDialog box;
  box.setModal(true);
  box.show();
  EXPECT_FALSE(splash.isVisible());
  box.hide();
}

}  // namespace
