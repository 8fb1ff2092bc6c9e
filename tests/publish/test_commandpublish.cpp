// `zendrel --publish`: the window's Publish without a window, from the same settings, into the
// same upload folder and hand-off file; its stops and warnings on the error stream and in its
// exit status.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "app/CommandLine.h"
#include "publish/CommandLinePublish.h"
#include "tests/publish/publishfixture.h"

namespace fs = std::filesystem;

namespace {

// A site with a stylesheet, a picture outside the project's folders, a page the site links to
// that is not in the project (and a picture only it reaches), and a page no link reaches.
const std::map<std::string, std::string> kSiteFiles = {
    {"WEB\\INDEX.HTM",
     "<html><head><title>Home</title><link rel=stylesheet href=\"css/site.css\"></head>\r\n"
     "<body><a href=\"a.htm\">a</a> <a href=\"outer.htm\">outer</a>\r\n"
     "<img src=\"../PICS/LOGO.GIF\"></body></html>\r\n"},
    {"WEB\\A.HTM", "<title>A</title><a href=\"index.htm#top\">home</a>"},
    {"WEB\\B.HTM", "<title>B</title>no link reaches this page"},
    {"WEB\\OUTER.HTM", "<title>Outer</title><img src=\"pics/outer.gif\">"},
    {"WEB\\PICS\\OUTER.GIF", "outer"},
    {"WEB\\CSS\\SITE.CSS",
     "body { background: url(../pics/bg.gif) }\r\nh1 { background: url(gone.gif) }"},
    {"WEB\\PICS\\BG.GIF", "bg"},
    {"PICS\\LOGO.GIF", "logo"},
};

class TCommandPublish : public TPublishTest {
 protected:
  TCommandPublish() {
    for (const auto& [path, bytes] : kSiteFiles) drive.Write(path, bytes);
    drive.Write("WEB\\SITE.ZPJ", ProjectFile(1, {"INDEX.HTM", "A.HTM", "B.HTM"}));
    Settings(kSiteFile);
  }

  // Publishes Project as the command line does; its status, its error stream in Err.
  int PublishHeadless(const std::string& project = kSiteFile) {
    std::ostringstream e;
    const int rc = PublishProject(project, kExe, e);
    err = e.str();
    return rc;
  }
  bool Said(const std::string& line) const {
    return err.find("zendrel: " + line + "\n") != std::string::npos;
  }
  // Every file of the upload folder with its bytes, and the hand-off file.
  std::map<std::string, std::string> Published() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : Uploaded()) files[name] = drive.Read("PRG/upl/" + name);
    files["pubwiz.ini"] = drive.Read("PRG\\pubwiz.ini");
    return files;
  }

  static constexpr const char* kSiteFile = "D:\\WEB\\SITE.ZPJ";
  std::string err;
};

// The window answered No about the page not in the project, then the command line on the same
// settings: byte for byte the same upload folder and hand-off file, and the summary's lists as
// warnings.
TEST_F(TCommandPublish, WritesWhatTheWindowWrites) {
  Start();
  Script().Answer(TMsgResult::No);
  Publish();
  ASSERT_TRUE(UploaderRan());
  const std::map<std::string, std::string> byWindow = Published();
  form.reset();
  fs::remove_all(drive.Host("PRG/upl"));
  fs::remove(drive.Host("PRG/pubwiz.ini"));

  EXPECT_EQ(PublishHeadless(), 1) << err;
  EXPECT_EQ(Published(), byWindow);
  EXPECT_EQ(byWindow.count("OUTER.HTM"), 1u);
  const std::string web = drive.Host("WEB").string();
  EXPECT_TRUE(Said("published " + summary[1] + " files, " + summary[2] + ", for Smith  Ann"))
      << err;
  EXPECT_TRUE(Said("upload folder " + drive.Host("PRG/upl").string() + ", hand-off file " +
                   drive.Host("PRG/pubwiz.ini").string()))
      << err;
  EXPECT_TRUE(Said("from outside the project's folders: " + drive.Host("PICS/LOGO.GIF").string()))
      << err;
  EXPECT_TRUE(Said("no link reaches this page (not published): " + web + "/B.HTM")) << err;
  EXPECT_TRUE(Said("linked but not in the project (published as it is, its links not followed): " +
                   web + "/OUTER.HTM"))
      << err;
  EXPECT_TRUE(Said("only pages not in the project link to this (not published): " + web +
                   "/PICS/OUTER.GIF (" + web + "/OUTER.HTM, line 1)"))
      << err;
  EXPECT_TRUE(Said("a stylesheet names a missing file: SITE.CSS, line 2: gone.gif")) << err;
  EXPECT_TRUE(Said("published with 5 warnings")) << err;
  EXPECT_FALSE(drive.Exists("PRG\\ran.ini") &&
               drive.Read("PRG\\ran.ini") != byWindow.at("pubwiz.ini"))
      << "the upload program is not started";
}

// A site without warnings: status 0 and the figures alone.
TEST_F(TCommandPublish, ACleanSiteGivesStatusZero) {
  drive.Write("WEB\\INDEX.HTM", "<title>Home</title><a href=\"a.htm\">a</a>");
  drive.Write("WEB\\SITE.ZPJ", ProjectFile(1, {"INDEX.HTM", "A.HTM"}));
  EXPECT_EQ(PublishHeadless(), 0) << err;
  EXPECT_EQ(Uploaded(), (std::vector<std::string>{"A.HTM", "INDEX.HTM"}));
  EXPECT_EQ(err.find("warning"), std::string::npos) << err;
  EXPECT_FALSE(UploaderRan());
}

// The user's name, kept in Windows-1252, is printed in UTF-8; a user without a name, not at all.
TEST_F(TCommandPublish, TheSummaryNamesTheUserInUtf8) {
  drive.Write("WEB\\INDEX.HTM", "<title>Home</title>");
  WriteSettings(kSiteFile, "[User1]\r\nLast=M\xfcller\r\nFirst=Zo\xeb\r\n");
  const struct {
    int user;
    std::string says;
  } cases[] = {{1, "1 file, 19 Bytes   (19 Bytes), for M\xc3\xbcller  Zo\xc3\xab"},
               {2, "1 file, 19 Bytes   (19 Bytes)"}};
  for (const auto& c : cases) {
    drive.Write("WEB\\SITE.ZPJ", ProjectFile(c.user, {"INDEX.HTM"}));
    EXPECT_EQ(PublishHeadless(), 0) << err;
    EXPECT_TRUE(Said("published " + c.says)) << err;  // the whole line
  }
}

// A page the site links to that is not in the project is listed, and is a warning, also when
// it reaches nothing that the project's pages do not (no question would be asked about it).
TEST_F(TCommandPublish, APageNotInTheProjectIsListedWhenItReachesNothingNew) {
  drive.Write("WEB\\INDEX.HTM", "<title>Home</title><a href=\"a.htm\">a</a>");
  drive.Write("WEB\\SITE.ZPJ", ProjectFile(1, {"INDEX.HTM"}));
  EXPECT_EQ(PublishHeadless(), 1) << err;
  EXPECT_EQ(Uploaded(), (std::vector<std::string>{"A.HTM", "INDEX.HTM"}));
  EXPECT_TRUE(Said("linked but not in the project (published as it is, its links not followed): " +
                   drive.Host("WEB").string() + "/A.HTM"))
      << err;
}

// Each stop says why on the error stream, gives status 2, and leaves the upload folder and the
// hand-off file as they were.
TEST_F(TCommandPublish, StopsGiveStatusTwoAndWriteNothing) {
  struct TCase {
    const char* name;
    std::function<void(TTestDrive&)> make;
    std::string project;
    std::string says;
  };
  const TCase cases[] = {
      {"no project file", [](TTestDrive&) {}, "D:\\WEB\\NONE.ZPJ",
       "could not open project: D:\\WEB\\NONE.ZPJ"},
      {"a folder for a project",
       [](TTestDrive& d) { fs::create_directories(d.Host("WEB/DIR.ZPJ")); }, "D:\\WEB\\DIR.ZPJ",
       "could not open project: D:\\WEB\\DIR.ZPJ"},
      {"larger than a project can be",
       [](TTestDrive& d) {
         d.Write("WEB/HUGE.ZPJ", "1\r\n");
         fs::resize_file(d.Host("WEB/HUGE.ZPJ"), 8ULL << 30);  // sparse: nothing is read
       },
       "D:\\WEB\\HUGE.ZPJ", "project file too large: D:\\WEB\\HUGE.ZPJ"},
      {"no user line", [](TTestDrive& d) { d.Write("WEB/BAD.ZPJ", "x\r\n"); }, "D:\\WEB\\BAD.ZPJ",
       "invalid project file: D:\\WEB\\BAD.ZPJ"},
      {"no pages", [](TTestDrive& d) { d.Write("WEB/NONE.ZPJ", "1\r\n"); }, "D:\\WEB\\NONE.ZPJ",
       "Load a project or select Page/New or Page/Add"},
      {"the upload folder cannot be made",
       [](TTestDrive& d) { d.Write("PRG\\upl", "a file where the folder goes"); }, kSiteFile,
       "Cannot create folder D:\\PRG\\upl"},
      {"two files of one name",
       [](TTestDrive& d) {
         d.Write("WEB\\A.HTM", "<img src=\"x/logo.gif\"><img src=\"y/logo.gif\">");
         d.Write("WEB\\X\\LOGO.GIF", "x");
         d.Write("WEB\\Y\\LOGO.GIF", "y");
       },
       kSiteFile, "Duplicate filename! (exists in two different directories): LOGO.GIF"},
      {"two pictures whose names differ only in case",
       [](TTestDrive& d) {
         d.Write("WEB\\A.HTM", "<img src=\"pics/bird.gif\">");
         d.Write("WEB\\PICS\\bird.gif", "the new one");
         d.Write("WEB\\PICS\\Bird.gif", "the old one");
       },
       kSiteFile,
       "Files whose names differ only in case lie in one folder; the site is not published: "
       "D:\\WEB\\PICS\\: Bird.gif, bird.gif"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTestDrive& d = drive;
    c.make(d);
    EXPECT_EQ(PublishHeadless(c.project), 2) << err;
    EXPECT_TRUE(Said(c.says)) << err;
    EXPECT_FALSE(drive.Exists("PRG\\pubwiz.ini"));
    EXPECT_TRUE(!fs::is_directory(drive.Host("PRG/upl")) || Uploaded().empty());
  }
}

// A read-only tree without an upload folder: the folder that cannot be made is named, by the
// window (the tree made read-only after its start) and by the command line (whose config folder,
// where the files of a read-only program folder go, cannot be made either).
TEST_F(TCommandPublish, AReadOnlyTreeNamesTheFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  Start();
  fs::remove_all(drive.Host("PRG/upl"));
  fs::permissions(drive.Host("PRG"), fs::perms(0555));
  Script().Answer(TMsgResult::No);
  PublishWithoutSummary();
  const std::vector<std::string> messages = Script().Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Cannot create folder D:\\PRG\\upl");
  form.reset();

  fs::create_directories(drive.Host("RO"));
  fs::permissions(drive.Host("RO"), fs::perms(0555));
  const char* config = getenv("XDG_CONFIG_HOME");
  const std::string kept = config ? config : "";
  setenv("XDG_CONFIG_HOME", drive.Host("RO").c_str(), 1);
  EXPECT_EQ(PublishHeadless(), 2) << err;
  EXPECT_TRUE(Said("Cannot create folder D:\\PRG\\upl")) << err;
  if (config)
    setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  fs::permissions(drive.Host("PRG"), fs::perms(0755));
}

}  // namespace
