// The link report of a whole site, from the pages as loaded.
#include <filesystem>

#include "model/linkcheck.h"
#include "tests/model/modelfixture.h"
#include "tests/model/site.h"

namespace {

class ModelLinkCheck : public TModelTest {
 protected:
  struct TRow {
    std::size_t page;
    std::size_t line;
    std::string link;
    std::string why;
    bool operator==(const TRow&) const = default;
  };
  friend std::ostream& operator<<(std::ostream& os, const TRow& r) {
    return os << "(" << r.page << ":" << r.line << " " << r.link << ": " << r.why << ")";
  }

  std::vector<const THTMPage*> Pages() const {
    std::vector<const THTMPage*> checked;
    for (std::size_t i = 0; i < static_cast<std::size_t>(project->PageCount()); ++i)
      checked.push_back(&project->PageAt(i));
    return checked;
  }

  std::vector<TRow> Check(TLinkCheckCache* cache = nullptr) const {
    return Rows(CheckLinks(Pages(), cache));
  }

  static std::vector<TRow> Rows(const std::vector<TLinkProblemRow>& found) {
    std::vector<TRow> rows;
    for (const TLinkProblemRow& r : found)
      rows.push_back({r.page, r.line, r.link.str(), ProblemText(r)});
    return rows;
  }
};

TEST_F(ModelLinkCheck, EveryBrokenLinkOfTheSiteByPageAndLine) {
  WriteTestSite(drive);
  OpenProject(kSiteProject);
  const std::vector<TRow> expected = {
      {0, 6, "#nowhere", "missing anchor"},
      {0, 7, "news.htm#old", "missing anchor"},
      {0, 7, "NEWS.HTM?x=1", "case differs from the file on disk (news.htm)"},
      {0, 9, "gone.htm#x", "missing file"},
      {0, 9, "../top.htm", "file outside the project's folders"},
      {0, 9, "FILE:///D|/WEB/B.HTM", "FILE:/// address (works only on this machine)"},
      {0, 11, "pics/moon.jpg", "missing file"},
      {0, 11, "pics/logo.gif", "case differs from the file on disk (pics/Logo.GIF)"},
      {0, 12, "#nowhere", "missing anchor"},
      {1, 1, "index.htm#bottom", "missing anchor"},
  };
  EXPECT_EQ(Check(), expected);
}

// The report reads no file: what the pages' last scan found stands until they are scanned again.
TEST_F(ModelLinkCheck, BuiltFromTheLastScanNotFromTheDisk) {
  drive.Write("web/index.htm", "<img src=\"a.gif\">\n<a href=\"b.htm\">");
  drive.Write("web/a.gif", "g");
  drive.Write("web/site.zpj", "1\r\nD:\\WEB\\INDEX.HTM\r\n");
  OpenProject(kSiteProject);
  EXPECT_EQ(Check(), (std::vector<TRow>{{0, 2, "b.htm", "missing file"}}));
  std::filesystem::remove(drive.Host("web/a.gif"));
  drive.Write("web/b.htm", "b");
  EXPECT_EQ(Check(), (std::vector<TRow>{{0, 2, "b.htm", "missing file"}}));
  project->PageByFile("D:\\WEB\\INDEX.HTM")->Rescan();
  EXPECT_EQ(Check(), (std::vector<TRow>{{0, 1, "a.gif", "missing file"}}));
}

// A report kept for the next one scans again only what was scanned again, and forgets pages that
// have gone.
TEST_F(ModelLinkCheck, ACacheFollowsThePagesScansAndDropsPagesGone) {
  WriteTestSite(drive);
  OpenProject(kSiteProject);
  TLinkCheckCache cache;
  EXPECT_EQ(Check(&cache), Check());
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(Check(&cache), Check());

  drive.Write("web/news.htm", "<title>News</title>\n<a href=\"gone.htm\">");
  project->PageByFile("D:\\WEB\\NEWS.HTM")->Load();
  const std::vector<TRow> rows = Check(&cache);
  EXPECT_EQ(rows, Check());
  EXPECT_EQ(rows.back(), (TRow{1, 2, "gone.htm", "missing file"}));

  const std::vector<const THTMPage*> home = {Pages()[0]};
  CheckLinks(home, &cache);
  EXPECT_EQ(cache.Size(), 1u);
}

// A change of a page's text that is not followed by a scan (a new BODY tag, the editor's text
// saved) still moves the kept report's lines with the text.
TEST_F(ModelLinkCheck, ACacheFollowsTextChangedWithoutAScan) {
  drive.Write("web/index.htm", "<body>\n<a href=\"gone.htm\">");
  drive.Write("web/site.zpj", "1\r\nD:\\WEB\\INDEX.HTM\r\n");
  OpenProject(kSiteProject);
  TLinkCheckCache cache;
  EXPECT_EQ(Check(&cache), (std::vector<TRow>{{0, 2, "gone.htm", "missing file"}}));
  ASSERT_TRUE(
      project->PageByFile("D:\\WEB\\INDEX.HTM")->ReplaceBodyTag("BODY\n\nTEXT=\"#000000\""));
  EXPECT_EQ(Check(&cache), (std::vector<TRow>{{0, 4, "gone.htm", "missing file"}}));
  EXPECT_EQ(Check(&cache), Check());
}

// The site's stylesheets are read and their references reported by stylesheet and line; a page
// that is linked but not in the project is read too, and what only it reaches is named as not
// published. The stylesheets and pages are read again once they change.
TEST_F(ModelLinkCheck, StylesheetsAndPagesNotInTheProject) {
  drive.Write("web/index.htm",
              "<link rel=stylesheet href=\"css/site.css\">\n<a href=\"b.htm\">b</a>\n"
              "<img src=\"pics/a.gif\">");
  drive.Write("web/css/site.css",
              "@import \"more.css\";\nbody{background:url(../pics/bg.gif)}\n"
              "h1{background:url(../pics/gone.gif)}");
  drive.Write("web/css/more.css", "p{background:url(../PICS/A.GIF)}");
  drive.Write("web/b.htm",
              "<img src=\"pics/b.gif\">\n<a href=\"c.htm\">c</a>\n<img src=\"pics/a.gif\">"
              "<img src=\"nothere.gif\"><a href=index.htm>");
  drive.Write("web/c.htm", "<img src=\"pics/c.gif\">");
  for (const char* pic : {"a", "bg", "b", "c"})
    drive.Write("web/pics/" + std::string(pic) + ".gif", "g");
  drive.Write("web/site.zpj", "1\r\nD:\\WEB\\INDEX.HTM\r\n");
  OpenProject(kSiteProject);
  const auto rows = [&](TLinkCheckCache* cache) {
    std::vector<std::string> out;
    for (const TLinkProblemRow& r : CheckLinks(Pages(), cache)) {
      EXPECT_EQ(r.page, r.file.empty() ? 0u : 1u);
      out.push_back((r.file.empty() ? std::string("page") : r.file.str()) + (r.sheet ? "*" : "") +
                    ":" + std::to_string(r.line) + " " + r.link.str() + ": " + ProblemText(r));
    }
    return out;
  };
  const std::vector<std::string> expected = {
      "D:\\web\\css\\site.css*:3 ../pics/gone.gif: missing file",
      "D:\\web\\css\\more.css*:1 ../PICS/A.GIF: case differs from the file on disk (pics/a.gif)",
      "D:\\web\\b.htm:1 pics/b.gif: linked but not in the project: not published",
      "D:\\web\\b.htm:2 c.htm: linked but not in the project: not published",
      "D:\\web\\b.htm:3 nothere.gif: missing file",
      "D:\\web\\c.htm:1 pics/c.gif: linked but not in the project: not published",
  };
  EXPECT_EQ(rows(nullptr), expected);
  TLinkCheckCache cache;
  EXPECT_EQ(rows(&cache), expected);
  drive.Write("web/css/site.css", "@import \"more.css\";");
  drive.Write("web/c.htm", "<img src=\"pics/c.gif\">\n<img src=\"pics/none.gif\">");
  std::vector<std::string> changed = expected;
  changed.erase(changed.begin());
  changed.push_back("D:\\web\\c.htm:2 pics/none.gif: missing file");
  EXPECT_EQ(rows(&cache), changed);
}

TEST_F(ModelLinkCheck, LinesCountEveryKindOfLineEnd) {
  drive.Write("web/index.htm",
              "\r\n\n\r<img\r\nsrc=x.gif><a\nhref='y.htm'>\r\r\n<a href=\"z.htm\">");
  drive.Write("web/site.zpj", "1\r\nD:\\WEB\\INDEX.HTM\r\n");
  OpenProject(kSiteProject);
  EXPECT_EQ(Check(), (std::vector<TRow>{{0, 5, "x.gif", "missing file"},
                                        {0, 6, "y.htm", "missing file"},
                                        {0, 8, "z.htm", "missing file"}}));
}

// A mail link needs an address; its query alone is none. Other mail links are not judged.
TEST_F(ModelLinkCheck, MailLinksWithoutAnAddress) {
  drive.Write("web/index.htm",
              "<a href=\"mailto:\">a</a>\r\n<a href='MAILTO: ?subject=hi'>b</a>\r\n"
              "<a href=\"mailto:ann@example.org\">c</a> <a href=\"mailto:?x\">d</a>");
  drive.Write("web/site.zpj", "1\r\nD:\\WEB\\INDEX.HTM\r\n");
  OpenProject(kSiteProject);
  EXPECT_EQ(Check(),
            (std::vector<TRow>{{0, 1, "mailto:", "mail link without an address"},
                               {0, 2, "MAILTO: ?subject=hi", "mail link without an address"},
                               {0, 3, "mailto:?x", "mail link without an address"}}));
}

}  // namespace
