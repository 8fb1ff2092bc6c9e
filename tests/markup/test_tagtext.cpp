// The texts the tag dialogs build, from their plain results.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "markup/insertlist.h"
#include "markup/tagtext.h"

namespace {

TEST(TagText, RuleTags) {
  struct TCase {
    TRuleOptions rule;
    const char* tag;
  };
  const TCase cases[] = {
      {{}, "<hr>"},
      {{"50", "2", true, TRuleAlign::Left}, "<hr align=left width=50%>"},
      {{"100", "2", false, TRuleAlign::Center}, "<hr width=100>"},
      {{"100", "5", true, TRuleAlign::Center}, "<hr size=5>"},
      {{"300", "", false, TRuleAlign::Right}, "<hr align=right width=300 size=>"},
      // as typed, unchecked, but quoted when not a plain word
      {{"100 ", "2", true, TRuleAlign::Center}, "<hr width=\"100 %\">"},
      {{"1 size=9", "3\"", true, TRuleAlign::Center}, "<hr width=\"1 size=9%\" size=\"3&quot;\">"},
  };
  for (const TCase& c : cases) EXPECT_EQ(BuildRuleTag(c.rule), c.tag) << c.tag;
}

// Only what is set is written, whatever its value; what is set or cleared replaces the page's.
TEST(TagText, BodyTagsWriteWhatIsSet) {
  using C = TBodyChange;
  // The options as plain fields, made into TBackgroundOptions for each case.
  struct TOptions {
    C image = C::Keep, text = C::Keep, link = C::Keep, back = C::Keep;
    const char* imageLink = "";
    TColorRef textColor = kBlack, linkColor = kBlue, backColor = kSilver;
  };
  struct TCase {
    TOptions options;
    const char* tag;
    std::vector<std::string_view> replaced;
  };
  const TCase cases[] = {
      {{}, "BODY", {}},
      {{C::Keep, C::Keep, C::Keep, C::Set, "", kBlack, kBlue, 0xCCFFFF},
       "BODY BGCOLOR=\"#FFFFCC\"",
       {"BGCOLOR"}},
      {{C::Keep, C::Set, C::Keep, C::Keep, "", kBlack, kBlue, kSilver},
       "BODY TEXT=\"#000000\"",
       {"TEXT"}},
      {{C::Set, C::Set, C::Set, C::Set, "PICS/bg a&b.gif", 0x123456, 0x00FF00, 0xFFFFFF},
       "BODY BACKGROUND=\"PICS/bg a&amp;b.gif\" TEXT=\"#563412\" LINK=\"#00FF00\" "
       "BGCOLOR=\"#FFFFFF\"",
       {"BACKGROUND", "TEXT", "LINK", "BGCOLOR"}},
      {{C::Clear, C::Keep, C::Clear, C::Keep, "", 0x0000FF, 0x0000FF, 0x0000FF},
       "BODY",
       {"BACKGROUND", "LINK"}},
  };
  for (const TCase& c : cases) {
    const TOptions& o = c.options;
    TBackgroundOptions background;
    background.image = o.image;
    background.text = o.text;
    background.link = o.link;
    background.back = o.back;
    background.imageLink = o.imageLink;
    background.textColor = o.textColor;
    background.linkColor = o.linkColor;
    background.backColor = o.backColor;
    EXPECT_EQ(BuildBodyTag(background), c.tag) << c.tag;
    EXPECT_EQ(ReplacedBodyAttributes(background), c.replaced) << c.tag;
    EXPECT_EQ(background.Changes(), !c.replaced.empty()) << c.tag;
  }
}

TEST(TagText, ImageTags) {
  struct TCase {
    TImageOptions image;
    const char* tag;
  };
  const TCase cases[] = {
      {{"a.gif", TImageAlign::Bottom, "", "", "0", ""}, "<img src=\"a.gif\" align=bottom>"},
      {{"a.gif", TImageAlign::Top, "10", "20", "2", "my picture"},
       "<img src=\"a.gif\" align=top width=10 height=20 border=2 alt=\"my picture\">"},
      {{"", TImageAlign::Middle, "", "5", "", ""}, "<img src=\"\" align=middle height=5>"},
      {{"a&b.gif", TImageAlign::Bottom, "50%", "2 onload=x", "1", "Alt \"q\" <x> & 'y'"},
       "<img src=\"a&amp;b.gif\" align=bottom width=50% height=\"2 onload=x\" border=1 "
       "alt=\"Alt &quot;q&quot; &lt;x> &amp; 'y'\">"},
  };
  for (const TCase& c : cases) EXPECT_EQ(BuildImageTag(c.image), c.tag) << c.tag;
}

TEST(TagText, LinksAndMail) {
  EXPECT_EQ(BuildLinkTag("http://", "Home", ""), "<a href=\"http://\">Home</a>");
  EXPECT_EQ(BuildLinkTag("A.HTM", "", "i.gif"), "<a href=\"A.HTM\"><img src=\"i.gif\"></a>");
  EXPECT_EQ(BuildMailTag("ann@example,org", "write"),
            "<a href=\"mailto:ann@example.org\">write</a>");
  EXPECT_EQ(BuildLinkTag("x.htm?a=1&b=\"2\"", "<b>A & B</b>", "i\".gif"),
            "<a href=\"x.htm?a=1&amp;b=&quot;2&quot;\"><b>A & B</b><img src=\"i&quot;.gif\"></a>");
  EXPECT_EQ(BuildMailTag("a\"b@c", "m"), "<a href=\"mailto:a&quot;b@c\">m</a>");
  EXPECT_EQ(MailAddress("a,b@c,d"), "a.b@c,d");
  EXPECT_EQ(MailAddress(""), "");
}

// Only a full DOS path is turned into a link; anything typed otherwise stays as it is.
TEST(TagText, FileBoxesConvertOnlyFullDosPaths) {
  const char* page = "D:\\WEB\\INDEX.HTM";
  const std::pair<const char*, const char*> cases[] = {
      {"D:\\WEB\\A.GIF", "A.GIF"},
      {"D:\\WEB\\PICS\\A.GIF", "PICS/A.GIF"},
      {"D:\\ART\\X.GIF", "FILE:///D|/ART/X.GIF"},
      {"e:\\x.gif", "FILE:///e|/x.gif"},
      {"a.gif", "a.gif"},
      {"pics/a.gif", "pics/a.gif"},
      {"http://x/a.gif", "http://x/a.gif"},
      {"D:a.gif", "D:a.gif"},
      {"", ""},
  };
  for (const auto& [box, link] : cases) EXPECT_EQ(LinkFromFileBox(page, box), link) << box;
}

TEST(TagText, ListLinesBeginEachLineWithTheLineEnd) {
  EXPECT_EQ(ListLines("ul", {"one", "two"}, "\r\n"),
            "\r\n<ul>\r\n  <li> one\r\n  <li> two\r\n</ul>");
  EXPECT_EQ(ListLines("ol", {}, "\n"), "\n<ol>\n</ol>");
}

}  // namespace
