// The link box: every link and image target of a page, classified against the disk.
#include <filesystem>

#include "model/htmpage.h"
#include "model/linkbox.h"
#include "tests/model/modelfixture.h"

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

TEST_F(ModelLinkBox, AddressesAndLocalFiles) {
  drive.Write("WEB\\B.HTM", "b");
  drive.Write("WEB\\PICS\\SUN.JPG", "j");
  drive.Write("TOP.HTM", "t");
  const auto entries = Fill(
      "<a href=\"mailto:ann@example.org\"><a href=\"MailTo:bob@example.org\">"
      "<a href=\"http://example.org/\"><a href=\"HTTP://EXAMPLE.NET\">"
      "<a href=\"https://example.org/\"><a href=\"ftp://example.org/\"><a href=\"#top\">"
      "<a href=\"b.htm\"><a href=\"../top.htm\"><a href=\"gone.htm\">"
      "<img src=\"http://example.org/a.gif\"><img src=\"pics/sun.jpg\">"
      "<img src=\"\\PICS\\SUN.JPG\"><img src=\"pics/moon.jpg\"><img src=\"mailto:x@y\">");
  const std::vector<TEntry> expected = {
      {"mailto:ann@example.org", lkMail},
      {"MailTo:bob@example.org", lkMail},
      {"http://example.org/", lkLinkExternal},
      {"HTTP://EXAMPLE.NET", lkLinkExternal},
      {"https://example.org/", lkLinkMissing},
      {"ftp://example.org/", lkLinkMissing},
      {"#top", lkLinkMissing},
      {"b.htm", lkLinkOk},
      {"../top.htm", lkLinkOk},
      {"gone.htm", lkLinkMissing},
      {"http://example.org/a.gif", lkImageExternal},
      {"pics/sun.jpg", lkImageOk},
      {"\\PICS\\SUN.JPG", lkImageOk},
      {"pics/moon.jpg", lkImageMissing},
      {"mailto:x@y", lkImageMissing},  // only links can be mail addresses
  };
  EXPECT_EQ(entries, expected);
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

TEST_F(ModelLinkBox, RefillReplacesTheEntries) {
  Fill("<a href=\"one.htm\"><a href=\"two.htm\">");
  EXPECT_EQ(Fill("<p>nothing</p>"), std::vector<TEntry>{});
}

}  // namespace
