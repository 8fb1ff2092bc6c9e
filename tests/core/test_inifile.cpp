#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/dospath.h"
#include "platform/core/inifile.h"
#include "tests/support/testdrive.h"

namespace fs = std::filesystem;

namespace {

class IniFile : public ::testing::Test {
 protected:
  std::string File() const { return d.Read("ZENDREL.INI"); }
  TTestDrive d;
  TIniFile ini{"D:\\ZENDREL.INI"};
};

}  // namespace

TEST_F(IniFile, MissingFileReadsDefaultsAndIsNotCreated) {
  EXPECT_EQ(ini.ReadString("Main", "Last Project", "<new>"), "<new>");
  EXPECT_EQ(ini.ReadString("Programs", "Editor", ""), "");
  ini.EraseSection("Main");
  EXPECT_FALSE(d.Exists("ZENDREL.INI"));
  EXPECT_EQ(ini.FileName(), "D:\\ZENDREL.INI");
}

TEST_F(IniFile, WritesLayOutTheFileExactly) {
  ini.WriteString("Programs", "Editor", "Z:\\bin\\ed");
  EXPECT_EQ(File(), "[Programs]\r\nEditor=Z:\\bin\\ed\r\n");
  ini.WriteString("Programs", "Viewer", "Z:\\bin\\view");
  ini.WriteString("Main", "Last Project", "D:\\WEB\\SITE.ZPJ");
  ini.WriteString("programs", "EDITOR", "Z:\\bin\\vi");  // found ignoring case, keeps its place
  ini.WriteString("Programs", "PubWiz", "");
  EXPECT_EQ(File(),
            "[Programs]\r\nEditor=Z:\\bin\\vi\r\nViewer=Z:\\bin\\view\r\nPubWiz=\r\n"
            "\r\n[Main]\r\nLast Project=D:\\WEB\\SITE.ZPJ\r\n");
  EXPECT_TRUE(ini.WriteInteger("FileList", "FileCount", 12));
  EXPECT_EQ(ini.ReadString("FILELIST", "filecount", ""), "12");
}

TEST_F(IniFile, ReadsAnotherProgramsFile) {
  d.Write("ZENDREL.INI",
          "; settings\n"
          "Stray=before any section\n"
          "[ Main ]\n"
          "  Last Project  =  D:\\WEB\\SITE.ZPJ  \r\n"
          "NoEquals\n"
          "Empty=\n"
          "[User1]\n"
          "Last=Smith\n"
          "Last=Second\n"
          "[main]\n"
          "Shadowed=yes\n"
          "[Long]\n"
          "V=" +
              std::string(300, 'v'));
  struct Case {
    const char *section, *key, *value;
  } cases[] = {
      {"Main", "Last Project", "D:\\WEB\\SITE.ZPJ"},
      {"MAIN", "last project", "D:\\WEB\\SITE.ZPJ"},
      {"Main", "Empty", ""},
      {"Main", "NoEquals", "default"},
      {"Main", "Shadowed", "default"},  // the first section of a name is the one read
      {"User1", "Last", "Smith"},       // and the first key of a name
      {"User2", "Last", "default"},
      {"", "Stray", "default"},
      {"Main", "", "default"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.value) << c.section << c.key;
  EXPECT_EQ(ini.ReadString("Long", "V", "").str(), std::string(255, 'v'));
}

// Files written by hand or by other programs, read as Windows reads them.
TEST_F(IniFile, ReadsLineEndsQuotesAndByteOrderMarkAsWindowsDoes) {
  struct Case {
    const char* what;
    std::string file;
    const char *key, *value;
  } cases[] = {
      {"double quotes", "[Programs]\r\nEditor=\"Z:\\my tools\\ed\"\r\n", "Editor",
       "Z:\\my tools\\ed"},
      {"single quotes", "[Programs]\nEditor= 'quoted' \n", "Editor", "quoted"},
      {"one pair only", "[Programs]\nEditor=\"\"x\"\"\n", "Editor", "\"x\""},
      {"unmatched", "[Programs]\nEditor=\"x'\n", "Editor", "\"x'"},
      {"a lone quote", "[Programs]\nEditor=\"\n", "Editor", "\""},
      {"CR alone", "[Main]\rA=1\r[Programs]\rEditor=vi\r", "Editor", "vi"},
      {"mixed ends", "[Main]\r\nA=1\n[Programs]\rEditor=vi", "Editor", "vi"},
      {"byte order mark", "\xEF\xBB\xBF[Programs]\r\nEditor=vi\r\n", "Editor", "vi"},
  };
  for (const Case& c : cases) {
    d.Write("ZENDREL.INI", c.file);
    EXPECT_EQ(TIniFile("D:\\ZENDREL.INI").ReadString("programs", c.key, "none"), c.value) << c.what;
  }
  // A CR-only file keeps its other sections when a key is written.
  d.Write("ZENDREL.INI", "[Main]\rA=1\r[Programs]\rEditor=vi\r");
  TIniFile ini2("D:\\ZENDREL.INI");
  ASSERT_TRUE(ini2.WriteString("Main", "B", "2"));
  EXPECT_EQ(File(), "[Main]\r\nA=1\r\nB=2\r\n[Programs]\r\nEditor=vi\r\n");
}

TEST_F(IniFile, NewKeysGoAtTheEndOfTheirSectionOthersKeepTheirText) {
  d.Write("ZENDREL.INI", "; top\n[User1]\nLast = Smith\n\n[Main]\nA=1\n");
  ini.WriteString("user1", "First", "Ann");
  ini.WriteString("User1", "LAST", "Jones");
  EXPECT_EQ(File(), "; top\r\n[User1]\r\nLast=Jones\r\nFirst=Ann\r\n\r\n[Main]\r\nA=1\r\n");
  ini.WriteString("Main", "B", "2");
  ini.WriteString("New", "K", "v");
  EXPECT_EQ(File(),
            "; top\r\n[User1]\r\nLast=Jones\r\nFirst=Ann\r\n\r\n[Main]\r\nA=1\r\nB=2\r\n"
            "\r\n[New]\r\nK=v\r\n");
}

TEST_F(IniFile, EraseSectionRemovesItAndItsKeys) {
  d.Write("ZENDREL.INI", "[FileList]\r\nFile1=a\r\nFile2=b\r\n\r\n[UserInfo]\r\nName=x\r\n");
  ini.EraseSection("filelist");
  EXPECT_EQ(File(), "[UserInfo]\r\nName=x\r\n");
  EXPECT_EQ(ini.ReadString("FileList", "File1", "gone"), "gone");
  ini.WriteString("FileList", "FileCount", "1");
  EXPECT_EQ(File(), "[UserInfo]\r\nName=x\r\n\r\n[FileList]\r\nFileCount=1\r\n");
  ini.EraseSection("UserInfo");
  ini.EraseSection("FileList");
  EXPECT_EQ(File(), "");
}

TEST_F(IniFile, NoLineCanBeForgedThroughAValueOrAName) {
  ASSERT_TRUE(ini.WriteString("Main", "A", "x\r\n[Programs]\r\nEditor=evil\nB=1\rC=2"));
  EXPECT_EQ(ini.ReadString("Programs", "Editor", "none"), "none");
  EXPECT_EQ(ini.ReadString("Main", "B", "none"), "none");
  EXPECT_EQ(ini.ReadString("Main", "A", ""), "x  [Programs]  Editor=evil B=1 C=2");
  EXPECT_EQ(File(), "[Main]\r\nA=x  [Programs]  Editor=evil B=1 C=2\r\n");

  ini.WriteString("Main\r\n[Programs", "Editor", "evil");
  ini.WriteString("Main", "K\nEditor", "evil");
  EXPECT_EQ(TIniFile("D:\\ZENDREL.INI").ReadString("Programs", "Editor", "none"), "none");

  // Names that would read back as something else are refused and change nothing.
  const std::string before = File();
  const std::string_view badKeys[] = {"",         "  ",  "A=B", "[Programs]",
                                      ";comment", "K\r", "\nK", std::string_view("K\0", 2)};
  for (std::string_view key : badKeys) EXPECT_FALSE(ini.WriteString("Main", key, "v")) << key;
  const std::string_view badSections[] = {"", "A]B", "Main\r", "\nMain",
                                          std::string_view("\0Main", 5)};
  for (std::string_view sec : badSections) EXPECT_FALSE(ini.WriteString(sec, "K", "v")) << sec;
  EXPECT_EQ(File(), before);
}

TEST_F(IniFile, SeesChangesMadeByAnotherProgram) {
  ini.WriteString("Main", "A", "1");
  EXPECT_EQ(ini.ReadString("Main", "A", ""), "1");
  d.Write("ZENDREL.INI", "[Main]\r\nA=22\r\n");  // another size
  EXPECT_EQ(ini.ReadString("Main", "A", ""), "22");
  d.Write("ZENDREL.INI", "[Main]\r\nA=33\r\n");  // the same size, another time
  ASSERT_TRUE(FileSetDate("D:\\ZENDREL.INI", 946684800));
  EXPECT_EQ(ini.ReadString("Main", "A", ""), "33");

  // A write starts from what is on disk, so the other program's key survives.
  d.Write("ZENDREL.INI", "[Main]\r\nA=33\r\nTheirs=kept\r\n");
  ini.WriteString("Main", "Ours", "added");
  EXPECT_EQ(File(), "[Main]\r\nA=33\r\nTheirs=kept\r\nOurs=added\r\n");

  fs::remove(d.Host("ZENDREL.INI"));
  EXPECT_EQ(ini.ReadString("Main", "A", "default"), "default");
}

TEST_F(IniFile, AFailedWriteLeavesTheFileAsItWas) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  ini.WriteString("Main", "A", "1");
  fs::permissions(d.Host("ZENDREL.INI"), fs::perms(0444));
  EXPECT_FALSE(ini.WriteString("Main", "A", "2"));
  EXPECT_EQ(ini.ReadString("Main", "A", ""), "1");
  fs::permissions(d.Host("ZENDREL.INI"), fs::perms(0644));

  // A file that exists but cannot be read is never overwritten blind.
  fs::permissions(d.Host("ZENDREL.INI"), fs::perms::none);
  EXPECT_FALSE(ini.WriteString("Main", "B", "2"));
  EXPECT_EQ(ini.ReadString("Main", "A", "unreadable"), "unreadable");
  fs::permissions(d.Host("ZENDREL.INI"), fs::perms(0644));
  EXPECT_EQ(File(), "[Main]\r\nA=1\r\n");
}

// Held writes reach the file together at EndUpdate; reads see them before. A key added to an
// earlier section moves the later sections' lines, which are still found and rewritten in place.
TEST_F(IniFile, HeldWritesReachTheFileOnceAtEndUpdate) {
  d.Write("ZENDREL.INI", "[List]\r\nOld=1\r\n\r\n[Tail]\r\nT=1\r\n");
  ini.BeginUpdate();
  ini.EraseSection("List");
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(ini.WriteInteger("Tail", std::string("K").append(std::to_string(i)), i));
  EXPECT_TRUE(ini.WriteString("Head", "H", "h"));
  EXPECT_EQ(ini.ReadString("Tail", "K2", ""), "2");
  EXPECT_EQ(File(), "[List]\r\nOld=1\r\n\r\n[Tail]\r\nT=1\r\n");
  EXPECT_TRUE(ini.EndUpdate());
  EXPECT_EQ(File(), "[Tail]\r\nT=1\r\nK1=1\r\nK2=2\r\nK3=3\r\n\r\n[Head]\r\nH=h\r\n");

  d.Write("ZENDREL.INI", "[A]\r\nX=1\r\n\r\n[B]\r\nY=1\r\nZ=1\r\n");
  ini.WriteString("A", "New", "n");
  ini.WriteString("B", "Z", "2");
  ini.WriteString("B", "y", "3");
  EXPECT_EQ(File(), "[A]\r\nX=1\r\nNew=n\r\n\r\n[B]\r\nY=3\r\nZ=2\r\n");
  EXPECT_EQ(TIniFile("D:\\ZENDREL.INI").ReadString("b", "z", ""), "2");
}

// A folder where the file should be can be neither read nor replaced, even by root.
TEST_F(IniFile, EndUpdateReportsAFileThatCannotBeWritten) {
  fs::create_directories(d.Host("ZENDREL.INI"));
  ini.BeginUpdate();
  EXPECT_FALSE(ini.WriteString("Main", "A", "1"));
  EXPECT_FALSE(ini.EndUpdate());
  EXPECT_TRUE(fs::is_directory(d.Host("ZENDREL.INI")));
}
