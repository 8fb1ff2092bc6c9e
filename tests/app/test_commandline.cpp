// The command line: the link report of a project printed without a window, help and version.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/model/site.h"
#include "tests/support/testdrive.h"

namespace {

// Publishing is not this test's: a --publish that gets this far publishes nothing.
int NoPublish(const std::string&, const ShortString&, std::ostream&) {
  return 0;
}

struct TRun {
  int rc;
  std::string out, err;
};

TRun Check(const std::string& project) {
  std::ostringstream out, err;
  const int rc = CheckProject(project, out, err);
  return {rc, out.str(), err.str()};
}

std::optional<int> RunArgs(std::vector<std::string> args, std::string& out) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  std::ostringstream o, e;
  const auto rc = RunCommandLine(static_cast<int>(argv.size()), argv.data(), o, e, NoPublish);
  out = o.str() + e.str();
  return rc;
}

class CommandLineCheck : public testing::Test {
 protected:
  std::string Host(const char* rel) const { return drive.Host(rel).string(); }
  TTestDrive drive;
};

// The same rows as the report window's, with the pages' host paths; a DOS path and a host path
// name the same project.
TEST_F(CommandLineCheck, PrintsEveryProblemAsFileLineLinkReason) {
  WriteTestSite(drive);
  const std::string index = Host("web/index.htm"), news = Host("web/news.htm");
  const std::string want =
      index + ":6: #nowhere: missing anchor\n" +  //
      index + ":7: news.htm#old: missing anchor\n" + index +
      ":7: NEWS.HTM?x=1: case differs from the file on disk (news.htm)\n" + index +
      ":9: gone.htm#x: missing file\n" + index +
      ":9: ../top.htm: file outside the project's folders\n" + index +
      ":9: FILE:///D|/WEB/B.HTM: FILE:/// address (works only on this machine)\n" + index +
      ":11: pics/moon.jpg: missing file\n" + index +
      ":11: pics/logo.gif: case differs from the file on disk (pics/Logo.GIF)\n" + index +
      ":12: #nowhere: missing anchor\n" + news + ":1: index.htm#bottom: missing anchor\n";
  for (const std::string& project : {std::string(kSiteProject), Host("web/site.zpj")}) {
    SCOPED_TRACE(project);
    const TRun run = Check(project);
    EXPECT_EQ(run.rc, 1);
    EXPECT_EQ(run.out, want);
    EXPECT_EQ(run.err, "zendrel: 10 problems in 2 pages\n");
  }
}

TEST_F(CommandLineCheck, ExitStatusSaysWhetherAnythingWasFoundOrReadable) {
  drive.Write("web/index.htm", "<a href=\"index.htm#top\"><a name=top>");
  drive.Write("web/clean.zpj", "1\r\nD:\\WEB\\INDEX.HTM\r\n");
  drive.Write("web/lost.zpj", "1\r\nD:\\WEB\\INDEX.HTM\r\nD:\\WEB\\GONE.HTM\r\n");
  drive.Write("web/bad.zpj", "user one\r\nD:\\WEB\\INDEX.HTM\r\n");
  drive.Write("web/empty.zpj", "");

  EXPECT_EQ(Check("D:\\WEB\\CLEAN.ZPJ").rc, 0);
  EXPECT_EQ(Check("D:\\WEB\\CLEAN.ZPJ").out, "");
  EXPECT_EQ(Check("D:\\WEB\\CLEAN.ZPJ").err, "zendrel: 0 problems in 1 page\n");

  const TRun lost = Check("D:\\WEB\\LOST.ZPJ");
  EXPECT_EQ(lost.rc, 1);
  EXPECT_EQ(lost.out, Host("web/lost.zpj") + ":3: D:\\WEB\\GONE.HTM: page cannot be read\n");

  for (const char* project : {"D:\\WEB\\BAD.ZPJ", "D:\\WEB\\EMPTY.ZPJ", "D:\\WEB\\NONE.ZPJ"}) {
    const TRun run = Check(project);
    EXPECT_EQ(run.rc, 2) << project;
    EXPECT_EQ(run.out, "") << project;
    EXPECT_NE(run.err, "") << project;
  }
}

// Names exactly what is broken on the disk, read as browsers read it: a missing cell background
// and srcset picture, and a stylesheet's missing picture by the stylesheet's own line; not a
// percent-encoded name that is there, a value with blanks around it, a host address, or links
// valid under the page's BASE.
TEST_F(CommandLineCheck, TodaysFormsAreJudgedAsBrowsersReadThem) {
  drive.Write(
      "web/index.htm",
      "<link rel=stylesheet href=\"css/site.css\">\n"
      "<td background=\"img/bg1.gif\"><a href=\"my%20page.htm\"><img src=\"pics/t.gif \">\n"
      "<img srcset=\"pics/t.gif 1x, pics/t2.gif 2x\"><a href=\"//cdn.example.com/lib.js\">\n"
      "<a href=\"sub/base.htm\">");
  drive.Write("web/my page.htm", "m");
  drive.Write("web/pics/t.gif", "t");
  drive.Write("web/css/site.css", "\n\nh1 { background: url(../pics/h1.gif) }");
  drive.Write("web/sub/base.htm", "<base href=\"../pics/\"><img src=\"t.gif\"><img src=\"x.gif\">");
  drive.Write("web/site.zpj", "1\r\nD:\\WEB\\INDEX.HTM\r\nD:\\WEB\\SUB\\BASE.HTM\r\n");
  const TRun run = Check(kSiteProject);
  EXPECT_EQ(run.rc, 1);
  EXPECT_EQ(run.out, Host("web/index.htm") + ":2: img/bg1.gif: missing file\n" +
                         Host("web/index.htm") + ":3: pics/t2.gif: missing file\n" +
                         Host("web/sub/base.htm") + ":1: x.gif: missing file\n" +
                         Host("web/css/site.css") + ":3: ../pics/h1.gif: missing file\n");
}

TEST(CommandLine, HelpVersionAndTheWindow) {
  std::string text;
  EXPECT_EQ(RunArgs({"zendrel", "--help"}, text), 0);
  EXPECT_NE(text.find("--check PROJECT"), std::string::npos) << text;
  EXPECT_EQ(RunArgs({"zendrel", "--version"}, text), 0);
  EXPECT_EQ(text, std::string("Zendrel ") + kZendrelVersion + "\n");
  EXPECT_EQ(RunArgs({"zendrel", "--check"}, text), 2);
  EXPECT_EQ(RunArgs({"zendrel", "--check", "a", "b"}, text), 2);
  EXPECT_EQ(RunArgs({"zendrel"}, text), std::nullopt);
  // The toolkit's own options open the window; anything else is refused with the usage.
  const std::vector<std::vector<std::string>> window = {
      {"zendrel", "-platform", "offscreen"},
      {"zendrel", "--style=fusion", "-reverse"},
      {"zendrel", "-session", "abc", "-name", "z"},
  };
  for (const auto& args : window) EXPECT_EQ(RunArgs(args, text), std::nullopt) << args[1];
  const std::vector<std::vector<std::string>> refused = {
      {"zendrel", "--bogus"},
      {"zendrel", "site.zpj"},
      {"zendrel", "-platform", "offscreen", "-x"},
      {"zendrel", "-reverse=1"},
      {"zendrel", "-"},
  };
  for (const auto& args : refused) {
    std::ostringstream o, e;
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    EXPECT_EQ(RunCommandLine(static_cast<int>(argv.size()), argv.data(), o, e, NoPublish), 2)
        << args.back();
    EXPECT_EQ(o.str(), "");
    EXPECT_EQ(e.str().rfind("zendrel: unknown argument: " + args.back() + "\n", 0), 0u) << e.str();
    EXPECT_NE(e.str().find("Usage: zendrel"), std::string::npos);
  }
}

}  // namespace
