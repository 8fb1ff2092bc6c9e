// Which files a previewed page may load: regular files in the site's folders, names found
// ignoring the case of a to z; nothing outside them, not through "..", nor a symbolic link.
#include <gtest/gtest.h>

#include <filesystem>

#include "preview/sitefiles.h"
#include "tests/support/testdrive.h"

namespace {

// Each test gets a new drive and a new set of served folders, so a test may change either without
// affecting the next.
class TSiteFilesTest : public testing::Test {
 protected:
  TSiteFilesTest() {
    drive.Write("WEB\\INDEX.HTM", "<p>home");
    drive.Write("WEB\\PICS\\LOGO.PNG", "png");
    // The charset named here is what turns this page's type into utf-8; INDEX.HTM names none and
    // is expected as windows-1252.
    drive.Write("WEB\\SUB\\PAGE.html", "<meta charset=\"UTF-8\"><p>x");
    drive.Write("WEB\\STYLE.CSS", "p{}");
    drive.Write("WEB\\DATA.BIN", "?");
    drive.Write("OTHER\\SECRET.TXT", "no");
    // The link itself lies inside WEB and only its target lies outside, so a check of the asked
    // path alone would let it through.
    std::filesystem::create_symlink(drive.Host("OTHER/SECRET.TXT"), drive.Host("WEB/LINK.TXT"));
    // GONE is never created: a missing folder in the list must not keep WEB from being served.
    files.SetFolders({drive.Host("WEB").string(), drive.Host("GONE").string()});
  }

  std::optional<TServedFile> Serve(const char* rel) const {
    return files.Serve(drive.Host(rel).string());
  }

  TTestDrive drive;
  TServedFolders files;
};

TEST_F(TSiteFilesTest, SiteFilesAreServedWithTheirType) {
  const struct {
    const char* asked;
    const char* onDisk;
    const char* type;
  } cases[] = {{"WEB/INDEX.HTM", "WEB/INDEX.HTM", "text/html;charset=windows-1252"},
               {"WEB/pics/logo.png", "WEB/PICS/LOGO.PNG", "image/png"},
               {"WEB/SUB/PAGE.html", "WEB/SUB/PAGE.html", "text/html;charset=utf-8"},
               {"WEB/style.css", "WEB/STYLE.CSS", "text/css"},
               {"WEB/DATA.BIN", "WEB/DATA.BIN", "application/octet-stream"}};
  for (const auto& c : cases) {
    const std::optional<TServedFile> served = Serve(c.asked);
    // Stops the test here, since the next lines dereference the result.
    ASSERT_TRUE(served) << c.asked;
    // The path must come back as spelled on disk: asking for "WEB/pics/logo.png" gives the path
    // ending in "WEB/PICS/LOGO.PNG".
    EXPECT_EQ(served->path, std::filesystem::canonical(drive.Host(c.onDisk)).string()) << c.asked;
    EXPECT_EQ(served->contentType, c.type) << c.asked;
  }
}

TEST_F(TSiteFilesTest, NothingOutsideTheSitesFoldersIsServed) {
  for (const char* outside : {"OTHER/SECRET.TXT", "WEB/../OTHER/SECRET.TXT", "WEB/LINK.TXT",
                              "WEB/PICS", "WEB/MISSING.HTM", "WEBX/INDEX.HTM"})
    EXPECT_FALSE(Serve(outside)) << outside;
  EXPECT_FALSE(files.Serve("/etc/hostname"));
}

TEST_F(TSiteFilesTest, NoFoldersServeNothing) {
  files.SetFolders({});
  EXPECT_FALSE(Serve("WEB/INDEX.HTM"));
}

}  // namespace
