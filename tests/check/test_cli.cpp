// zendrel --check with the markup and the outside addresses: the lines each adds after a page's
// links, the exit status, nothing fetched unless asked, and the options themselves.
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "tests/check/webserver.h"
#include "tests/support/testdrive.h"

namespace {

// Publishing is not this test's: a --publish that gets this far publishes nothing.
int NoPublish(const std::string&, const ShortString&, std::ostream&) {
  return 0;
}

using namespace checkservers;

struct TRun {
  int rc;
  std::string out, err;
};

class CheckCommand : public testing::Test {
 protected:
  static void SetUpTestSuite() { NoProxies(); }

  TRun Check(TCheckOptions options) {
    options.keepFile = drive.Host("answers.txt").string();
    std::ostringstream out, err;
    const int rc = CheckProject("D:\\WEB\\SITE.ZPJ", out, err, options);
    return {rc, out.str(), err.str()};
  }
  void Site(const std::vector<std::pair<std::string, std::string>>& pages) {
    std::string project = "1\r\n";
    for (const auto& [name, text] : pages) {
      drive.Write("WEB\\" + name, text);
      project += "D:\\WEB\\" + name + "\r\n";
    }
    drive.Write("WEB\\SITE.ZPJ", project);
  }
  std::string File(const std::string& name) const { return drive.Host("WEB/" + name).string(); }

  TTestDrive drive;
};

constexpr const char* kTop = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
constexpr const char* kEnd = "</body></html>\n";

TEST_F(CheckCommand, MarkupLinesFollowEachPagesLinks) {
  Site({{"A.HTM", std::string(kTop) + "<p><b><i>x</b></i> <a href=\"gone.htm\">g</a>\n" +
                      "<foo>y</foo> <img src=\"a.gif\" alt=\"a\">\n" + kEnd},
        {"B.HTM", std::string(kTop) + "<div>open\n" + kEnd},
        {"C.HTM", std::string(kTop) + "<p>fine</p>\n" + kEnd}});
  const std::string a = File("A.HTM"), b = File("B.HTM");
  TCheckOptions options;
  options.markup = TMarkupChoice::ErrorsAndWarnings;
  const TRun all = Check(options);
  EXPECT_EQ(all.rc, 1);
  EXPECT_EQ(all.out, a + ":3: gone.htm: missing file\n" +                           //
                         a + ":4: a.gif: missing file\n" +                          //
                         a + ":3:7: warning: replacing unexpected b with </b>\n" +  //
                         a + ":3:15: warning: inserting implicit <i>\n" +           //
                         a + ":3:15: warning: trimming empty <i>\n" +               //
                         a + ":4:1: error: <foo> is not recognized!\n" +            //
                         a + ":4:1: warning: discarding unexpected <foo>\n" +       //
                         a + ":4:7: warning: discarding unexpected </foo>\n" +      //
                         b + ":3:1: warning: missing </div>\n")
      << all.out;
  EXPECT_EQ(all.err, "zendrel: 9 problems in 3 pages\n");

  options.markup = TMarkupChoice::Errors;
  const TRun errors = Check(options);
  EXPECT_EQ(errors.out, a + ":3: gone.htm: missing file\n" + a + ":4: a.gif: missing file\n" + a +
                            ":4:1: error: <foo> is not recognized!\n");
  EXPECT_EQ(Check({}).out, a + ":3: gone.htm: missing file\n" + a + ":4: a.gif: missing file\n");
}

TEST_F(CheckCommand, CleanMarkupAndLinksExitZero) {
  Site({{"A.HTM", std::string(kTop) + "<p>fine</p>\n" + kEnd}});
  TCheckOptions options;
  options.markup = TMarkupChoice::ErrorsAndWarnings;
  const TRun run = Check(options);
  EXPECT_EQ(run.rc, 0);
  EXPECT_EQ(run.out, "");
}

// Every place that names a broken address has its line, among the page's link lines in the
// order of the page; the address is asked once. A moved address is a note, which alone leaves
// the exit status at 0.
TEST_F(CheckCommand, OutsideAddressesAtEveryPlaceThatNamesThem) {
  TWebServer web;
  const std::string missing = web.Url("/missing.html");
  const std::string refused = "http://127.0.0.1:" + std::to_string(FreePort()) + "/x";
  Site({{"A.HTM", "<a href=\"" + web.Url("/ok.html") + "\">\n<a href=\"gone.htm\">\n<a href=\"" +
                      missing + "#part\">\n<img src='" + refused + "'>\n"},
        {"B.HTM", "<p>\n<a href=\"" + missing + "\"><a href=\"" + web.Url("/old") + "\">\n"}});
  const std::string a = File("A.HTM"), b = File("B.HTM");
  TCheckOptions options;
  options.external = true;
  const TRun run = Check(options);
  EXPECT_EQ(run.rc, 1);
  EXPECT_EQ(run.out, a + ":2: gone.htm: missing file\n" + a + ":3: " + missing +
                         "#part: HTTP 404 Not Found\n" + a + ":4: " + refused +
                         ": connection refused\n" + b + ":2: " + missing +
                         ": HTTP 404 Not Found\n" + b + ":2: " + web.Url("/old") +
                         ": note: moved permanently (301) to " + web.Url("/ok.html") + "\n");
  EXPECT_EQ(run.err,
            "zendrel: 4 outside addresses, 0 answered from the last day's check\n"
            "zendrel: 4 problems and 1 note in 2 pages\n");
  const std::vector<std::string> requests = web.Requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "HEAD /missing.html"), 1);

  // The next check takes what the server answered from the kept answers.
  EXPECT_EQ(Check(options).err,
            "zendrel: 4 outside addresses, 3 answered from the last day's check\n"
            "zendrel: 4 problems and 1 note in 2 pages\n");

  Site({{"A.HTM", "<a href=\"" + web.Url("/old") + "\">\n"}});
  const TRun moved = Check(options);
  EXPECT_EQ(moved.rc, 0);
  EXPECT_EQ(moved.err.substr(moved.err.find('\n') + 1),
            "zendrel: 0 problems and 1 note in 1 page\n");
}

// One command: each page's broken links and dead addresses in the order of the page, then its
// markup.
TEST_F(CheckCommand, OneCommandReportsLinksAddressesAndMarkup) {
  TWebServer web;
  Site({{"A.HTM", std::string(kTop) + "<a href=\"" + web.Url("/missing.html") +
                      "\">x</a>\n<img src=\"none.gif\" alt=\"\">\n<p><foo>y</foo>\n" + kEnd}});
  const std::string a = File("A.HTM");
  TCheckOptions options;
  options.external = true;
  options.markup = TMarkupChoice::Errors;
  const TRun run = Check(options);
  EXPECT_EQ(run.rc, 1);
  EXPECT_EQ(run.out, a + ":3: " + web.Url("/missing.html") + ": HTTP 404 Not Found\n" + a +
                         ":4: none.gif: missing file\n" + a +
                         ":5:4: error: <foo> is not recognized!\n");
}

// Without --external no request leaves for any address, checked markup or not.
TEST_F(CheckCommand, NothingFetchedUnlessAsked) {
  TSilentServer silent;
  Site({{"A.HTM", "<a href=\"" + silent.Url("/a") + "\"><img src=\"" + silent.Url("/b") + "\">"}});
  TCheckOptions options;
  EXPECT_EQ(Check(options).rc, 0);
  options.markup = TMarkupChoice::ErrorsAndWarnings;
  Check(options);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(silent.Taken(), 0u);
  EXPECT_FALSE(drive.Exists("answers.txt"));
}

TEST(CheckCommandLine, OptionsAndTheirMistakes) {
  const auto run = [](std::vector<std::string> args, std::string& text) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream o, e;
    const auto rc = RunCommandLine(static_cast<int>(argv.size()), argv.data(), o, e, NoPublish);
    text = o.str() + e.str();
    return rc;
  };
  std::string text;
  EXPECT_EQ(run({"zendrel", "--help"}, text), 0);
  for (const char* option :
       {"--markup ", "--markup=errors", "--external ", "--external=fresh", "--timeout=SECONDS"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
  const std::vector<std::vector<std::string>> wrong = {
      {"zendrel", "--check", "--markup=all", "p.zpj"},
      {"zendrel", "--check", "--timeout=soon", "p.zpj"},
      {"zendrel", "--check", "--timeout=0", "p.zpj"},
      {"zendrel", "--check", "--markup"},
      {"zendrel", "--markup", "p.zpj"},
      {"zendrel", "--check", "--markup", "p.zpj", "q.zpj"},
  };
  for (const auto& args : wrong) {
    EXPECT_EQ(run(args, text), 2) << args[2];
    EXPECT_NE(text.find("Usage: zendrel"), std::string::npos);
  }
  // Options may stand before or after the project; a missing project is 2 all the same.
  EXPECT_EQ(run({"zendrel", "--check", "/nonexistent/p.zpj", "--markup=errors"}, text), 2);
  EXPECT_EQ(text, "zendrel: could not open project: /nonexistent/p.zpj\n");
}

}  // namespace
