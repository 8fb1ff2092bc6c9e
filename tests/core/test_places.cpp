// Where the programs' own files lie: beside the program in a build, the user's configuration
// folder and the shared data folder for an installed program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/places.h"
#include "tests/support/testdrive.h"
#include "tests/support/testenv.h"

namespace {

namespace fs = std::filesystem;

class Places : public ::testing::Test {
 protected:
  Places() : xdg("XDG_CONFIG_HOME", drive.Host("cfg").c_str()) {}
  void MakeFolder(const char* rel) { fs::create_directories(drive.Host(rel)); }

  TTestDrive drive;
  TEnv xdg;
};

TEST_F(Places, ABuildKeepsEverythingBesideTheProgram) {
  MakeFolder("build");
  const TPlaces p = PlacesOf("D:\\build\\zendrel");
  EXPECT_FALSE(p.Installed);
  EXPECT_EQ(p.ProgramDir, "D:\\build\\");
  EXPECT_EQ(p.FilesDir, "D:\\build\\");
  EXPECT_EQ(p.DataDir, "D:\\build\\");
  EXPECT_FALSE(drive.Exists("cfg"));  // nothing is made for a build
}

// The installed layout is told by the shared data folder beside the program's folder, not by
// permissions: a prefix the user owns (~/.local) keeps the user's files out of its bin folder.
TEST_F(Places, AnInstalledProgramReadsSharedDataAndWritesInTheConfigFolder) {
  MakeFolder("usr\\bin");
  MakeFolder("usr\\share\\zendrel");
  for (const char* exe : {"D:\\usr\\bin\\zendrel", "D:\\usr\\bin\\zendrel-upload"}) {
    const TPlaces p = PlacesOf(exe);
    EXPECT_TRUE(p.Installed) << exe;
    EXPECT_EQ(p.ProgramDir, "D:\\usr\\bin\\") << exe;
    EXPECT_EQ(p.DataDir, "D:\\usr\\share\\zendrel\\") << exe;
    EXPECT_EQ(p.FilesDir, "D:\\cfg\\zendrel\\") << exe;
  }
  EXPECT_TRUE(fs::is_directory(drive.Host("cfg\\zendrel")));
}

TEST_F(Places, TheConfigFolderFollowsXdgThenHome) {
  const std::string cfg = drive.Host("cfg").string();
  const std::string home = drive.Host("home").string();
  const struct {
    const char* xdg;
    const char* want;
  } cases[] = {
      {cfg.c_str(), "D:\\cfg\\zendrel\\"},
      {nullptr, "D:\\home\\.config\\zendrel\\"},
      {"", "D:\\home\\.config\\zendrel\\"},
      {"cfg", "D:\\home\\.config\\zendrel\\"},  // relative: not a base folder, passed over
  };
  MakeFolder("usr\\bin");
  MakeFolder("usr\\share\\zendrel");
  const TEnv homeEnv("HOME", home.c_str());
  for (const auto& c : cases) {
    const TEnv x("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(PlacesOf("D:\\usr\\bin\\zendrel").FilesDir, c.want) << (c.xdg ? c.xdg : "unset");
  }
}

// A configuration folder that cannot be made leaves the files beside the program, where the
// user is told of each failed write, rather than nowhere.
TEST_F(Places, AConfigFolderThatCannotBeMadeLeavesTheFilesBesideTheProgram) {
  MakeFolder("usr\\bin");
  MakeFolder("usr\\share\\zendrel");
  drive.Write("file", "");
  const TEnv x("XDG_CONFIG_HOME", drive.Host("file").c_str());
  const TPlaces p = PlacesOf("D:\\usr\\bin\\zendrel");
  EXPECT_EQ(p.FilesDir, "D:\\usr\\bin\\");
  EXPECT_EQ(p.DataDir, "D:\\usr\\share\\zendrel\\");
}

TEST_F(Places, AProgramFolderTheUserCannotWriteSendsTheWrittenFilesToTheConfigFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  MakeFolder("opt");
  fs::permissions(drive.Host("opt"), fs::perms(0555));
  const TPlaces p = PlacesOf("D:\\opt\\zendrel");
  fs::permissions(drive.Host("opt"), fs::perms(0755));
  EXPECT_FALSE(p.Installed);
  EXPECT_EQ(p.FilesDir, "D:\\cfg\\zendrel\\");
  EXPECT_EQ(p.DataDir, "D:\\opt\\");
}

TEST(PlacesFiles, EachFileHasItsNameInItsFolder) {
  EXPECT_EQ(UploadDirIn("D:\\F\\"), "D:\\F\\upl");
  EXPECT_EQ(HandOffFileIn("D:\\F\\"), "D:\\F\\pubwiz.ini");
  EXPECT_EQ(UploadProgramIn("D:\\BIN\\"), "D:\\BIN\\zendrel-upload");
  EXPECT_EQ(UploadSettingsFileIn("D:\\F\\"), "D:\\F\\zendrel-upload.INI");
  const ShortString a = ManifestFileIn("D:\\F\\", "ftp://a/"), b = ManifestFileIn("D:\\F\\", "b");
  EXPECT_TRUE(a.view().starts_with("D:\\F\\zendrel-upload-") && a.view().ends_with(".manifest"));
  EXPECT_NE(a, b);  // one per site
  EXPECT_EQ(a, ManifestFileIn("D:\\F\\", "ftp://a/"));
}

TEST(PlacesFiles, SettingsFileNameEndsAfterTheFirstDot) {
  const struct {
    const char* exe;
    const char* ini;
  } cases[] = {
      {"ZENDREL.EXE", "ZENDREL.INI"}, {"zendrel", "zendrel.INI"}, {"A.B.C", "A.INI"},
      {"ZENDREL.", "ZENDREL.INI"},    {".hidden", ".INI"},
  };
  for (const auto& c : cases) EXPECT_EQ(IniFileNameOf(c.exe), c.ini) << c.exe;
}

}  // namespace
