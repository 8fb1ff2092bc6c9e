// The settings object's names: program directory and settings file from the program file.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/Global.h"
#include "platform/ui/execute.h"
#include "tests/support/testdrive.h"

namespace {

TEST(Global, SettingsFileNameEndsAfterTheFirstDot) {
  const struct {
    const char* exe;
    const char* ini;
  } cases[] = {
      {"ZENDREL.EXE", "ZENDREL.INI"}, {"zendrel", "zendrel.INI"}, {"A.B.C", "A.INI"},
      {"ZENDREL.", "ZENDREL.INI"},    {".hidden", ".INI"},
  };
  for (const auto& c : cases) EXPECT_EQ(IniFileNameOf(c.exe), c.ini) << c.exe;
}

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

}  // namespace
