// The hand-off file as written for an upload list: its exact bytes, the country split, sizes,
// a later shorter list, and the same values read back by our profile reader and by Python's
// configparser.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Global.h"
#include "model/pro.h"
#include "platform/core/errors.h"
#include "platform/core/inifile.h"
#include "publish/pubwizfile.h"
#include "tests/support/testdrive.h"

namespace {

// The same file is read back raw as drive.Read("pubwiz.ini"), so both spellings must name one
// place on the test drive.
constexpr const char* kIni = "D:\\pubwiz.ini";

// Each test gets a fresh drive, a project holding one page and a user record. It adjusts the user,
// writes a list through Write, then checks the result raw or key by key through Read.
class TPubWizFile : public testing::Test {
 protected:
  TPubWizFile() {
    drive.Write("WEB\\INDEX.HTM", "<title>Home</title>");
    project.AddPageFromFile("D:\\WEB\\INDEX.HTM");
    user.First = "Ann";
    user.Last = "Smith";
    user.Country = "SWITZERLAND [CHE]";
  }
  // Order matters: the entries become File1, File2 and so on, and the first one supplies HomePage.
  static TStringList List(const std::vector<std::string>& files) {
    TStringList list;
    for (const std::string& f : files) list.Add(f);
    return list;
  }
  bool Write(const std::vector<std::string>& files, const ShortString& browser = "") {
    return WritePubWizFile(project, List(files), user, browser, kIni);
  }
  // Opens the file anew on each call, so it sees the latest Write. A missing key gives "?", which
  // tells it apart from a key present with an empty value.
  std::string Read(const char* section, const char* key) const {
    return TIniFile(kIni).ReadString(section, key, "?").str();
  }

  TTestDrive drive;
  // Declared ahead of project because members are initialised in declaration order and project's
  // constructor takes it.
  ShortString last;
  TPro project{"<new>", last};
  TUserRecord user;
};

}  // namespace

// Compares the whole file byte for byte, then writes a shorter list over it to show that the old
// entries go. Country keeps the blank that stood before the bracket.
TEST_F(TPubWizFile, ExactLayoutThenAShorterListLeavesNoOldKey) {
  drive.Write("A.GIF", "12345");
  drive.Write("INDEX.HTM", "123");
  ASSERT_TRUE(Write({"D:\\INDEX.HTM", "D:\\A.GIF", "D:\\GONE.GIF"}, "D:\\BIN\\BROWSER"));
  EXPECT_EQ(drive.Read("pubwiz.ini"),
            "[FileList]\r\nFileCount=3\r\nFile1=D:\\INDEX.HTM\r\nFile2=D:\\A.GIF\r\n"
            "File3=D:\\GONE.GIF\r\nHomePage=INDEX.HTM\r\n\r\n"
            "[UserInfo]\r\nFirstName=Ann\r\nMiddleName=\r\nLastName=Smith\r\nCity=\r\n"
            "State=\r\nOccupation=\r\nHobbies=\r\nEmail=\r\nCountry=SWITZERLAND \r\n"
            "CountryCode=CHE\r\n\r\n[Browser]\r\nEXE=D:\\BIN\\BROWSER\r\n");
  // The missing file is listed but adds nothing; the user name has two blanks without a MI.
  EXPECT_EQ(project.FileCount(), 3);
  // 5 bytes of A.GIF plus 3 of INDEX.HTM.
  EXPECT_EQ(project.TotalBytes(), 8);
  EXPECT_EQ(project.PublishUserName(), "Smith  Ann");

  user.Mi = "J";
  ASSERT_TRUE(Write({"D:\\A.GIF", "D:\\INDEX.HTM"}));
  EXPECT_EQ(Read("FileList", "FileCount"), "2");
  EXPECT_EQ(Read("FileList", "File3"), "?");
  // HomePage follows the first list entry, even when that is a picture and not the project's page.
  EXPECT_EQ(Read("FileList", "HomePage"), "A.GIF");
  EXPECT_EQ(Read("Browser", "EXE"), "");
  EXPECT_EQ(project.PublishUserName(), "Smith J Ann");
}

// The text before "[" becomes the name and the text inside it the code, with the closing bracket
// optional: "ODD [AB" gives "ODD" and "AB".
TEST_F(TPubWizFile, CountryNameAndCode) {
  struct {
    const char* country;
    const char* name;
    const char* code;
  } const cases[] = {
      {"SWITZERLAND [CHE]", "SWITZERLAND", "CHE"},  // the trailing blank is read back trimmed
      {"", "", ""},
      {"GERMANY", "", "GER"},  // no bracket: no name, the first three characters
      {"ODD [AB", "ODD", "AB"},
      {"KOREA, DEMOCRATIC PEOPLE'S REPUBLIC [PRK]", "KOREA, DEMOCRATIC PEOPLE'S REPUBLIC", "PRK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.country);
    user.Country = c.country;
    ASSERT_TRUE(Write({"D:\\INDEX.HTM"}));
    EXPECT_EQ(Read("UserInfo", "Country"), c.name);
    EXPECT_EQ(Read("UserInfo", "CountryCode"), c.code);
  }
}

// No home page: nothing is written. A total past a LongInt raises before anything is written.
TEST_F(TPubWizFile, NoHomePageOrAnOverflowingTotalWritesNothing) {
  ShortString lastEmpty;
  TPro empty("<new>", lastEmpty);
  // The list is not empty here; it is the project without a page that makes the call return false.
  EXPECT_FALSE(WritePubWizFile(empty, List({"D:\\INDEX.HTM"}), user, "", kIni));
  EXPECT_FALSE(drive.Exists("pubwiz.ini"));

  // Each file is 2^30 = 1073741824 bytes. One fits a LongInt, but two make 2147483648, one more
  // than its maximum of 2147483647.
  for (const char* name : {"BIG1", "BIG2"}) {
    drive.Write(name, "");
    std::filesystem::resize_file(drive.Host(name), 1ull << 30);  // sparse: no disk used
  }
  EXPECT_NO_THROW(Write({"D:\\BIG1"}));
  EXPECT_EQ(project.TotalBytes(), 1 << 30);
  // Removes the file of the successful write, so that the last check can only find one left by the
  // throwing call.
  std::filesystem::remove(drive.Host("pubwiz.ini"));
  EXPECT_THROW(Write({"D:\\BIG1", "D:\\BIG2"}), EIntOverflow);
  EXPECT_FALSE(drive.Exists("pubwiz.ini"));
}

// Values an upload program in any language must read as written: blanks, "=", ";", "%", "#",
// brackets and bytes above 127.
TEST_F(TPubWizFile, ConfigparserReadsWhatOurReaderReads) {
  user.First = "Ann = B";
  user.Last = "O'Neil; Jr.";
  user.Interest = "100% #1 [really]";
  user.City = "Z\xfcrich";
  user.Email = "  ann@example.org  ";
  ASSERT_TRUE(Write({"D:\\WEB\\INDEX.HTM", "D:\\WEB\\A B;C.GIF"}, "Z:\\usr\\bin\\browser"));
  // Without interpolation=None a "%" in a value would be taken as syntax, and without optionxform
  // the keys would come back in lower case. Latin-1 maps each byte to one character and back, so
  // bytes above 127 survive the trip.
  const std::string script =
      "import configparser, sys\n"
      "c = configparser.ConfigParser(interpolation=None)\n"
      "c.optionxform = str\n"
      "c.read(sys.argv[1], encoding='latin-1')\n"
      "out = ''.join(f'{s}|{k}|{v}\\n' for s in c.sections() for k, v in c.items(s))\n"
      "sys.stdout.buffer.write(out.encode('latin-1'))\n";
  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"), QString::fromStdString(script),
                QString::fromStdString(drive.Host("pubwiz.ini").string())});
  // Also fails when python3 cannot be started, not only on the ten second limit.
  ASSERT_TRUE(python.waitForFinished(10000)) << "python3 is needed for this test";
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  const std::string out = python.readAllStandardOutput().toStdString();

  std::vector<std::string> keys;
  // Each output line is section|key|value. Only the first two bars split it, so a bar inside a
  // value would stay in the value.
  for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = out.substr(at, end - at);
    const std::size_t a = line.find('|'), b = line.find('|', a + 1);
    const std::string section = line.substr(0, a), key = line.substr(a + 1, b - a - 1);
    EXPECT_EQ(line.substr(b + 1), Read(section.c_str(), key.c_str())) << key;
    keys.push_back(section + "." + key);
  }
  // configparser keeps the file's order, so this checks both that no key is lost or added and that
  // they come in the written order.
  EXPECT_EQ(keys,
            (std::vector<std::string>{
                "FileList.FileCount", "FileList.File1", "FileList.File2", "FileList.HomePage",
                "UserInfo.FirstName", "UserInfo.MiddleName", "UserInfo.LastName", "UserInfo.City",
                "UserInfo.State", "UserInfo.Occupation", "UserInfo.Hobbies", "UserInfo.Email",
                "UserInfo.Country", "UserInfo.CountryCode", "Browser.EXE"}));
  // Fixed texts, since the loop above would also pass if both readers agreed on a wrong value. The
  // record's Interest is written under the key Hobbies.
  EXPECT_EQ(Read("UserInfo", "Hobbies"), "100% #1 [really]");
  EXPECT_EQ(Read("UserInfo", "City"), "Z\xfcrich");
  EXPECT_EQ(Read("FileList", "File2"), "D:\\WEB\\A B;C.GIF");
}
