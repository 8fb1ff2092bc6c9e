// The test site's links through the real window's commands: Save as into a sub-folder and
// Publish keep every link working, whatever its quotes, places and queries.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "model/linkitem.h"
#include "tests/model/site.h"
#include "tests/publish/publishfixture.h"

namespace {

using TEdits = std::vector<std::pair<std::string, std::string>>;

// Text with each From (found exactly once) replaced by its To.
std::string Edited(std::string text, const TEdits& edits) {
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// The home page's links to files that are there, published flat: bare names in upper case, in
// their own quotes (or none), places and queries kept. Addresses, places on the page itself and
// links to missing files stay as they were.
const TEdits kFlatHome = {
    {"'news.htm#latest'", "'NEWS.HTM#latest'"}, {"\"news.htm#old\"", "\"NEWS.HTM#old\""},
    {"\"b.htm#any\"", "\"B.HTM#any\""},         {"\"../top.htm\"", "\"TOP.HTM\""},
    {"\"FILE:///D|/WEB/B.HTM\"", "\"B.HTM\""},  {"'pics/sun.jpg'", "'SUN.JPG'"},
    {"=pics/sun.jpg?v=2 ", "=SUN.JPG?v=2 "},    {"\"pics/logo.gif\"", "\"LOGO.GIF\""},
};

class TSiteLinks : public TPublishTest {
 protected:
  struct TEntry {
    std::string text;
    TLinkKind kind;
  };

  void SetUp() override {
    std::filesystem::remove_all(drive.Host("WEB"));  // the window fixture's own site
    WriteTestSite(drive);
    Settings(kSiteProject);
    Start();
  }

  // The link box as shown: each entry's text and the kind its picture stands for.
  std::vector<TEntry> LinkBox() const {
    std::vector<TEntry> out;
    for (int i = 0; i < form->LinkBox->Count(); ++i) {
      TEntry e{form->LinkBox->Text(i), TLinkKind(0)};
      for (int k = 1; k <= 7; ++k)
        if (form->LinkBox->Object(i) == LinkGlyphs[static_cast<std::size_t>(k)])
          e.kind = TLinkKind(k);
      out.push_back(e);
    }
    return out;
  }
};

}  // namespace

// Save as into a sub-folder: every link is judged again from the new place and keeps its kind;
// the links to files that are there are rewritten in their own quotes, with their places and
// queries, names spelled as on disk; a folder beside the new one is reached by a file address.
// Published afterwards, the moved page reads as the home page did.
TEST_F(TSiteLinks, SaveAsIntoASubFolderKeepsEveryLinkWorking) {
  const std::vector<TEntry> before = LinkBox();
  ASSERT_EQ(before.size(), 24u);
  std::filesystem::create_directories(drive.Host("web/sub"));
  Script().PickFile("D:\\WEB\\SUB\\HOME.HTM");
  form->z_page_saveas->trigger();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{});

  const std::string moved = drive.Read("web/sub/HOME.HTM");
  EXPECT_EQ(moved,
            Edited(kSiteIndex, {
                                   {"'news.htm#latest'", "'../news.htm#latest'"},
                                   {"\"news.htm#old\"", "\"../news.htm#old\""},
                                   {"=NEWS.HTM?x=1>", "=../news.htm?x=1>"},
                                   {"\"b.htm#any\"", "\"../b.htm#any\""},
                                   {"\"../top.htm\"", "\"../../top.htm\""},
                                   {"\"FILE:///D|/WEB/B.HTM\"", "\"../b.htm\""},
                                   {"'pics/sun.jpg'", "'FILE:///D|/web/pics/sun.jpg'"},
                                   {"=pics/sun.jpg?v=2 ", "=FILE:///D|/web/pics/sun.jpg?v=2 "},
                                   {"\"pics/logo.gif\"", "\"FILE:///D|/web/pics/Logo.GIF\""},
                               }));
  EXPECT_EQ(form->Memo1->GetText(), moved);
  const std::vector<TEntry> after = LinkBox();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_EQ(after[i].kind, before[i].kind) << before[i].text << " -> " << after[i].text;

  Publish();
  EXPECT_EQ(drive.Read("PRG\\upl\\HOME.HTM"), Edited(kSiteIndex, kFlatHome));
}

// Publishing lists exactly the files the home page reaches, through its own links and those of
// the project's other page: no address, no missing file, each file once; the pages go flat into
// the upload folder with their links' quotes, places and queries.
TEST_F(TSiteLinks, PublishListsWhatTheHomePageReachesAndKeepsQuotesAndPlaces) {
  Publish();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{});
  EXPECT_EQ(Uploaded(), (std::vector<std::string>{"B.HTM", "INDEX.HTM", "NEWS.HTM", "TOP.HTM"}));
  EXPECT_EQ(drive.Read("PRG\\pubwiz.ini"),
            "[FileList]\r\nFileCount=6\r\nFile1=D:\\PRG\\upl\\INDEX.HTM\r\n"
            "File2=D:\\WEB\\PICS\\SUN.JPG\r\nFile3=D:\\WEB\\PICS\\LOGO.GIF\r\n"
            "File4=D:\\PRG\\upl\\NEWS.HTM\r\nFile5=D:\\PRG\\upl\\B.HTM\r\n"
            "File6=D:\\PRG\\upl\\TOP.HTM\r\nHomePage=INDEX.HTM\r\n\r\n" +
                std::string(kHandOffTail));
  EXPECT_EQ(drive.Read("PRG\\upl\\INDEX.HTM"), Edited(kSiteIndex, kFlatHome));
  EXPECT_EQ(drive.Read("PRG\\upl\\NEWS.HTM"),
            Edited(kSiteNews, {{"\"index.htm#top\"", "\"INDEX.HTM#top\""},
                               {"\"index.htm#bottom\"", "\"INDEX.HTM#bottom\""}}));
  EXPECT_EQ(outside, std::vector<std::string>{"D:\\TOP.HTM"});
  EXPECT_EQ(unreached, std::vector<std::string>{});
}
