// The start-up shows the page list and the home page before the other pages' links are judged,
// which happens once the window waits for input; whatever is shown or asked for meanwhile is
// judged first, so nothing shown is ever wrong.
#include "appfixture.h"
#include "model/linkcheck.h"
#include "model/linkitem.h"

namespace {

class TStartupScan : public TAppTest {
 protected:
  void SetUp() override {
    drive.Write("WEB\\INDEX.HTM",
                Page("Home", "<A HREF=\"A.HTM#here\">a</A><IMG SRC=\"PICS/NONE.GIF\">"));
    drive.Write("WEB\\A.HTM", Page("Page A", "<P ID=\"here\">A</P>"));
    drive.Write("WEB\\B.HTM", Page("Page B",
                                   "<A HREF=\"INDEX.HTM#top\">home</A>"
                                   "<A HREF=\"A.HTM#here\">a</A>"));
    drive.Write("WEB\\C.HTM", Page("Page C", "<IMG SRC=\"GONE.GIF\">"));
    drive.Write("WEB\\SITE.ZPJ", ProjectFile(1, {"INDEX.HTM", "A.HTM", "B.HTM", "C.HTM"}));
    WriteSettings(kSite);
  }

  // The link box as shown: each entry's text and the state its picture tells.
  std::vector<std::pair<std::string, int>> LinkRows() const {
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < form->LinkBox->Count(); ++i) {
      const auto* item = form->LinkBox->ObjectAs<TLinkItem>(i);
      const auto kind = std::find(LinkGlyphs.begin(), LinkGlyphs.end(), item) - LinkGlyphs.begin();
      rows.emplace_back(form->LinkBox->Text(i), static_cast<int>(kind));
    }
    return rows;
  }

  std::size_t Waiting() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Project->PageCount()); ++i)
      n += Project->PageAt(i).ScanPending();
    return n;
  }

  std::vector<std::string> Report() const {
    std::vector<const THTMPage*> pages;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Project->PageCount()); ++i)
      pages.push_back(&Project->PageAt(i));
    std::vector<std::string> rows;
    for (const TLinkProblemRow& r : CheckLinks(pages))
      rows.push_back(std::to_string(r.page) + " " + r.link.str() + ": " + ProblemText(r));
    return rows;
  }
};

TEST_F(TStartupScan, WhatIsShownBeforeTheScansIsWhatTheyFind) {
  Start();
  EXPECT_EQ(PageTitles(), (std::vector<std::string>{"Home", "Page A", "Page B", "Page C"}));
  EXPECT_EQ(Waiting(), 2u) << "the home page and the page its anchor names are judged";
  const auto home = LinkRows();
  EXPECT_EQ(home, (std::vector<std::pair<std::string, int>>{{"A.HTM#here", lkLinkOk},
                                                            {"PICS/NONE.GIF", lkImageMissing}}));
  ASSERT_TRUE(Project->GoToPage("Page B"));
  const auto pageB = LinkRows();
  EXPECT_EQ(pageB, (std::vector<std::pair<std::string, int>>{{"INDEX.HTM#top", lkLinkMissing},
                                                             {"A.HTM#here", lkLinkOk}}));
  EXPECT_EQ(Waiting(), 1u);
  // Once the window waits for input, the rest are judged.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Waiting() == 0; }, 5000));
  EXPECT_EQ(Report(), (std::vector<std::string>{"0 PICS/NONE.GIF: missing file",
                                                "2 INDEX.HTM#top: missing anchor",
                                                "3 GONE.GIF: missing file"}));
  EXPECT_EQ(LinkRows(), pageB);
  ASSERT_TRUE(Project->GoToPage("Home"));
  EXPECT_EQ(LinkRows(), home);
}

}  // namespace
