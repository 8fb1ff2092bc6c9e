// The settings object's names: program directory and settings file from the program file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <optional>
#include <string>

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

// Sets an environment variable for one scope (unset when Value is null), and puts back what
// was there.
class TEnv {
 public:
  TEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~TEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  TEnv(const TEnv&) = delete;
  TEnv& operator=(const TEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An installed program's folder is not the user's: its files go to the user's config folder.
TEST(Global, ProgramFilesGoToTheConfigFolderWhenTheProgramFolderIsNotWritable) {
  TTestDrive drive;
  const std::string cfg = drive.Host("cfg").string();
  const std::string home = drive.Host("home").string();
  struct Case {
    const char* what;
    bool writable;
    const char* xdg;
    const char* want;
  } cases[] = {
      {"writable", true, cfg.c_str(), "D:\\PRG\\"},
      {"config home", false, cfg.c_str(), "D:\\cfg\\zendrel\\"},
      {"no config home", false, nullptr, "D:\\home\\.config\\zendrel\\"},
      {"relative config home", false, "cfg", "D:\\home\\.config\\zendrel\\"},
  };
  const TEnv homeEnv("HOME", home.c_str());
  for (const Case& c : cases) {
    const TEnv xdg("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(WindowsDirFor("D:\\PRG\\", c.writable), c.want) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_directory(drive.Host("cfg/zendrel")));
  EXPECT_TRUE(std::filesystem::is_directory(drive.Host("home/.config/zendrel")));
  const TEnv noHome("HOME", nullptr);
  const TEnv noXdg("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(WindowsDirFor("D:\\PRG\\", false), "D:\\PRG\\");  // nowhere else to go

  // The settings object: a folder the user may not write sends the settings file there.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const TEnv xdg("XDG_CONFIG_HOME", cfg.c_str());
  std::filesystem::create_directories(drive.Host("bin"));
  std::filesystem::permissions(drive.Host("bin"), std::filesystem::perms(0555));
  TGlobal g("Zendrel", "1.03", qApp, "D:\\bin\\zendrel", nullptr);
  std::filesystem::permissions(drive.Host("bin"), std::filesystem::perms(0755));
  EXPECT_EQ(g.ProgramDir, "D:\\bin\\");
  EXPECT_EQ(g.WindowsDir, "D:\\cfg\\zendrel\\");
  EXPECT_EQ(g.IniFile->FileName(), "D:\\cfg\\zendrel\\zendrel.INI");
}

}  // namespace
