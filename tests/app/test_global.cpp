// The settings object's names: program directory and settings file from the program file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>

#include "app/Global.h"
#include "platform/ui/execute.h"
#include "tests/support/testdrive.h"
#include "tests/support/testenv.h"

namespace {

TEST(Global, ProgramDirectoryAndSettingsFileLieBesideTheProgram) {
  TTestDrive drive;
  const struct {
    const char* exe;
    const char* dir;
    const char* ini;
  } cases[] = {
      {"D:\\PRG\\ZENDREL.EXE", "D:\\PRG\\", "D:\\PRG\\ZENDREL.INI"},
      {"D:\\zendrel", "D:\\", "D:\\zendrel.INI"},
  };
  for (const auto& c : cases) {
    TGlobal g("Zendrel", "1.03", qApp, c.exe, nullptr);
    EXPECT_EQ(g.AppName, "Zendrel");
    EXPECT_EQ(g.Version, "1.03");
    EXPECT_EQ(g.ProgramDir, c.dir) << c.exe;
    EXPECT_EQ(g.IniFile->FileName(), c.ini) << c.exe;
  }
  EXPECT_TRUE(std::filesystem::is_empty(drive.Root()));  // opening creates nothing
}

TEST(Global, FirstStartNamesTheUploadProgramBesideIt) {
  TTestDrive drive;
  const struct {
    bool uploadThere;
    const char* settings;  // nullptr: no settings file
    const char* pubWiz;
  } cases[] = {
      {true, nullptr, "D:\\PRG\\zendrel-upload"},
      {false, nullptr, ""},
      {true, "[Main]\r\n", ""},
      {true, "[Programs]\r\nPubWiz=D:\\OTHER\r\n", "D:\\OTHER"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(drive.Host("PRG"));
    drive.Write("PRG\\zendrel", "");
    if (c.uploadThere) drive.Write("PRG\\zendrel-upload", "");
    if (c.settings) drive.Write("PRG\\zendrel.INI", c.settings);
    TGlobal g("Zendrel", "1.03", qApp, "D:\\PRG\\zendrel", nullptr);
    g.LoadSettings();
    EXPECT_EQ(g.PubWiz->GetProgramName(), c.pubWiz) << (c.settings ? c.settings : "no settings");
  }
}

// An installed program (its shared data folder beside its bin folder) keeps the settings file,
// the upload folder and the hand-off file in the user's config folder and reads its help file
// from the shared data folder.
TEST(Global, AnInstalledProgramKeepsItsFilesInTheConfigFolder) {
  TTestDrive drive;
  const TEnv xdg("XDG_CONFIG_HOME", drive.Host("cfg").c_str());
  std::filesystem::create_directories(drive.Host("usr/share/zendrel"));
  drive.Write("usr\\bin\\zendrel-upload", "");
  TGlobal g("Zendrel", "1.03", qApp, "D:\\usr\\bin\\zendrel", nullptr);
  g.LoadSettings();
  EXPECT_EQ(g.ProgramDir, "D:\\usr\\bin\\");
  EXPECT_EQ(g.WindowsDir, "D:\\cfg\\zendrel\\");
  EXPECT_EQ(g.DataDir, "D:\\usr\\share\\zendrel\\");
  EXPECT_EQ(g.IniFile->FileName(), "D:\\cfg\\zendrel\\zendrel.INI");
  EXPECT_EQ(g.UploadDir, "D:\\cfg\\zendrel\\upl\\");
  EXPECT_TRUE(drive.Exists("cfg\\zendrel\\upl"));
  EXPECT_EQ(g.PubWiz->GetProgramName(), "D:\\usr\\bin\\zendrel-upload");  // still beside it
  Global = &g;
  HelpFile = "ZENDREL.HLP";
  EXPECT_EQ(HelpFilePath(), "D:\\usr\\share\\zendrel\\ZENDREL.HLP");
  Global = nullptr;
}

TEST(Global, AProgramFolderTheUserCannotWriteSendsTheSettingsToTheConfigFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TTestDrive drive;
  const TEnv xdg("XDG_CONFIG_HOME", drive.Host("cfg").c_str());
  std::filesystem::create_directories(drive.Host("bin"));
  std::filesystem::permissions(drive.Host("bin"), std::filesystem::perms(0555));
  TGlobal locked("Zendrel", "1.03", qApp, "D:\\bin\\zendrel", nullptr);
  std::filesystem::permissions(drive.Host("bin"), std::filesystem::perms(0755));
  EXPECT_EQ(locked.ProgramDir, "D:\\bin\\");
  EXPECT_EQ(locked.IniFile->FileName(), "D:\\cfg\\zendrel\\zendrel.INI");
  EXPECT_EQ(locked.DataDir, "D:\\bin\\");
}

}  // namespace
