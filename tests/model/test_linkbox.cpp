// The link box: every link and image target of a page, classified against the disk.
#include <filesystem>

#include "model/htmpage.h"
#include "model/linkbox.h"
#include "tests/model/modelfixture.h"
#include "tests/model/site.h"

namespace {

class ModelLinkBox : public TModelTest {
 protected:
  struct TEntry {
    std::string text;
    TLinkKind kind;
    bool operator==(const TEntry&) const = default;
  };
  friend std::ostream& operator<<(std::ostream& os, const TEntry& e) {
    return os << "(" << e.text << ", " << static_cast<int>(e.kind) << ")";
  }

  // Fills the box for a page of the text Body at D:\WEB\PAGE.HTM and reads its entries back.
  std::vector<TEntry> Fill(const std::string& body) {
    drive.Write("WEB\\PAGE.HTM", body);
    THTMPage page("D:\\WEB\\PAGE.HTM");
    FillLinkBox(*links, page, page.FileName());
    return Entries();
  }

  std::vector<TEntry> Entries() const {
    std::vector<TEntry> out;
    for (int i = 0; i < links->Count(); ++i) {
      TEntry e{links->Text(i), TLinkKind(0)};
      for (int k = 1; k <= 7; ++k)
        if (links->Object(i) == LinkGlyphs[static_cast<std::size_t>(k)]) e.kind = TLinkKind(k);
      out.push_back(e);
    }
    return out;
  }
};

TEST_F(ModelLinkBox, GlyphsAreTheSevenPictures) {
  for (std::size_t k = 1; k <= 7; ++k) {
    ASSERT_NE(LinkGlyphs[k], nullptr);
    EXPECT_EQ(LinkGlyphs[k]->Bitmap().size(), QSize(18, 18)) << k;
    for (std::size_t j = 1; j < k; ++j)
      EXPECT_NE(LinkGlyphs[k]->Bitmap().toImage(), LinkGlyphs[j]->Bitmap().toImage()) << k << j;
  }
  FreeLinkGlyphs();
  for (TLinkItem* item : LinkGlyphs) EXPECT_EQ(item, nullptr);
}

// Every kind of link of the test site's home page.
TEST_F(ModelLinkBox, AddressesPlacesAndLocalFiles) {
  WriteTestSite(drive);
  OpenProject(kSiteProject);
  const std::vector<TEntry> expected = {
      {"mailto:ann@example.org", lkMail},
      {"MailTo:bob@example.org", lkMail},
      {"http://example.org/", lkLinkExternal},
      {"HTTP://EXAMPLE.NET", lkLinkExternal},
      {"https://example.org/", lkLinkExternal},
      {"ftp://example.org/", lkLinkExternal},
      {"javascript:void(0)", lkLinkExternal},
      {"#top", lkLinkOk},             // an anchor of this page
      {"#intro", lkLinkOk},           // an id of this page
      {"#nowhere", lkLinkMissing},    // no such anchor
      {"?q=1", lkLinkOk},             // this page again
      {"news.htm#latest", lkLinkOk},  // an anchor of the other page
      {"news.htm#old", lkLinkMissing},
      {"NEWS.HTM?x=1", lkLinkOk},
      {"b.htm#any", lkLinkOk},  // no page of the project: its anchors are not looked into
      {"gone.htm#x", lkLinkMissing},
      {"../top.htm", lkLinkOk},
      {"FILE:///D|/WEB/B.HTM", lkLinkOk},
      {"http://example.org/a.gif", lkImageExternal},
      {"pics/sun.jpg", lkImageOk},
      {"pics/sun.jpg?v=2", lkImageOk},
      {"pics/moon.jpg", lkImageMissing},
      {"data:image/gif;base64,R0", lkImageExternal},
      {"pics/logo.gif", lkImageOk},
  };
  EXPECT_EQ(Entries(), expected);
}

TEST_F(ModelLinkBox, MailAddressesOfImagesAndSourcesWithPlaces) {
  drive.Write("WEB\\PICS\\SUN.JPG", "j");
  EXPECT_EQ(Fill("<img src=\"mailto:x@y\"><img src=\"pics/sun.jpg#frag\"><img src=\"#x\">"),
            (std::vector<TEntry>{
                {"mailto:x@y", lkMail}, {"pics/sun.jpg#frag", lkImageOk}, {"#x", lkImageMissing}}));
}

TEST_F(ModelLinkBox, AFileDeletedShowsAsMissingAtTheNextFill) {
  drive.Write("WEB\\B.HTM", "b");
  EXPECT_EQ(Fill("<a href=\"b.htm\">"), (std::vector<TEntry>{{"b.htm", lkLinkOk}}));
  std::filesystem::remove(drive.Host("WEB\\B.HTM"));
  EXPECT_EQ(Fill("<a href=\"b.htm\">"), (std::vector<TEntry>{{"b.htm", lkLinkMissing}}));
}

TEST_F(ModelLinkBox, GroupsAndDuplicates) {
  drive.Write("WEB\\A.GIF", "g");
  // Links (frame sources first) before images (background first); once per group.
  const auto entries = Fill(
      "<img src=\"a.gif\"><a href=\"A.GIF\"><img src=\"a.gif\"><a href=\"x.htm\">"
      "<frame src=\"f.htm\"><img src=\"bg.gif\"><body background=\"BG.GIF\">");
  const std::vector<TEntry> expected = {
      {"f.htm", lkLinkMissing},   {"A.GIF", lkLinkOk},  {"x.htm", lkLinkMissing},
      {"BG.GIF", lkImageMissing}, {"a.gif", lkImageOk},
  };
  EXPECT_EQ(entries, expected);
}

// Links read as browsers read them: from the folder a local BASE names (which is no entry
// itself), with their escapes decoded; a host address is outside; every file a page uses is an
// image entry, whatever tag or stylesheet names it.
TEST_F(ModelLinkBox, BaseEscapesHostsAndEveryKindOfFile) {
  drive.Write("WEB\\SUB\\B.HTM", "b");
  drive.Write("WEB\\SUB\\MY PIC.GIF", "g");
  drive.Write("WEB\\SUB\\CELL.GIF", "g");
  EXPECT_EQ(
      Fill("<base href=\"sub/\"><a href=\"b.htm\"><a href=\"//cdn.example.com/x.js\">"
           "<img src=\"my%20pic.gif\" srcset=\"my%20pic.gif 1x, big.gif 2x\">"
           "<td background=cell.gif><p style=\"background:url(gone.gif)\"><iframe src=b.htm>"),
      (std::vector<TEntry>{{"b.htm", lkLinkOk},
                           {"//cdn.example.com/x.js", lkLinkExternal},
                           {"cell.gif", lkImageOk},
                           {"my%20pic.gif", lkImageOk},
                           {"big.gif", lkImageMissing},
                           {"gone.gif", lkImageMissing}}));
  // Under an outside base every relative link is an outside address.
  EXPECT_EQ(Fill("<base href=\"http://example.org/\"><a href=\"b.htm\"><img src=\"a.gif\">"),
            (std::vector<TEntry>{{"b.htm", lkLinkExternal}, {"a.gif", lkImageExternal}}));
}

TEST_F(ModelLinkBox, RefillReplacesTheEntries) {
  Fill("<a href=\"one.htm\"><a href=\"two.htm\">");
  EXPECT_EQ(Fill("<p>nothing</p>"), std::vector<TEntry>{});
}

}  // namespace
