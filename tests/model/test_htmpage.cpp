// The page object: the new-page template, titles, reading, taking the editor's text and the
// BODY tag replacement.
#include <filesystem>

#include "model/htmpage.h"
#include "platform/core/errors.h"
#include "tests/model/modelfixture.h"
#include "tests/model/site.h"

namespace {

using ModelPage = TModelTest;

TEST_F(ModelPage, NewPageTemplateByteForByte) {
  std::filesystem::create_directories(drive.Host("WEB"));
  auto page = THTMPage::CreateNew("D:\\WEB\\NEW.HTM", "My Page");
  const std::string expected =
      "<html>\r\n<head><title>My Page</title></head>\r\n<body>\r\n<h1>My Page</h1>\r\n"
      "\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n";
  EXPECT_FALSE(page->LoadFailed());
  EXPECT_EQ(drive.Read("WEB\\NEW.HTM"), expected);
  EXPECT_EQ(page->Buffer().View(), expected);
  EXPECT_EQ(page->Title(), "My Page");
  THTMPage reread("D:\\WEB\\NEW.HTM");
  EXPECT_EQ(reread.Title(), "My Page");
}

TEST_F(ModelPage, NewPageTakesTheGivenTitleEvenWhenTheFileSaysOtherwise) {
  auto page = THTMPage::CreateNew("D:\\N.HTM", "Home:1");
  EXPECT_EQ(page->Title(), "Home:1");
  auto empty = THTMPage::CreateNew("D:\\E.HTM", "");
  EXPECT_EQ(empty->Title(), "");
}

TEST_F(ModelPage, NewPageThatCannotBeWrittenRaises) {
  std::filesystem::create_directories(drive.Host("DIR.HTM"));
  EXPECT_THROW(THTMPage::CreateNew("D:\\DIR.HTM", "X"), EFCreateError);
}

TEST_F(ModelPage, TitleRules) {
  const std::pair<std::string, std::string> cases[] = {
      {"<html><body>no title</body></html>", "NoName"},
      {"<title></title>", "NoName"},
      {"<title>My\r\nPage</title>", "MyPage"},
      {"<TITLE> Shouting </TITLE>", "Shouting"},
  };
  for (const auto& [text, title] : cases) {
    drive.Write("T.HTM", text);
    THTMPage page("D:\\T.HTM");
    EXPECT_FALSE(page.LoadFailed()) << text;
    EXPECT_EQ(page.Title().str(), title) << text;
    EXPECT_EQ(page.Buffer().View(), text);
  }
}

TEST_F(ModelPage, UnreadableFiles) {
  THTMPage missing("D:\\GONE.HTM");
  EXPECT_TRUE(missing.LoadFailed());
  EXPECT_TRUE(Script().Messages().empty());  // a missing file says nothing
  EXPECT_EQ(missing.Title(), "NoName");
  EXPECT_EQ(missing.FileName(), "D:\\GONE.HTM");

  drive.Write("Z.HTM", std::string("<title>Z</title>\0<a href=\"x.htm\">", 34));
  THTMPage zero("D:\\Z.HTM");
  EXPECT_TRUE(zero.LoadFailed());
  EXPECT_EQ(zero.Buffer().Length(), 0);
  EXPECT_EQ(zero.Tags().Count(), 0u);
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"The file holds a zero byte, which a page cannot hold, so it "
                                     "is not loaded:\r\nD:\\Z.HTM"});
}

TEST_F(ModelPage, TakeTextRescansTagsAndUploadFiles) {
  drive.Write("W\\P.HTM", "<title>P</title><img src=\"a.gif\">");
  drive.Write("W\\A.GIF", "gif");
  drive.Write("W\\B.GIF", "gif");
  THTMPage page("D:\\W\\P.HTM");
  ASSERT_EQ(page.UploadLinks().Count(), 1u);
  EXPECT_TRUE(SameTextAZ(page.UploadLinks()[0], "D:\\W\\A.GIF"));

  editor->SetText("<title>P</title><img src=\"b.gif\"><a href=\"gone.htm\">");
  page.TakeText(*editor);
  EXPECT_EQ(page.Buffer().View(), std::string_view(editor->GetText()));
  ASSERT_EQ(page.Tags().Count(), 4u);
  EXPECT_EQ(page.Tags()[2], "img src=\"b.gif\"");
  ASSERT_EQ(page.UploadLinks().Count(), 1u);
  EXPECT_TRUE(SameTextAZ(page.UploadLinks()[0], "D:\\W\\B.GIF"));
  EXPECT_EQ(drive.Read("W\\P.HTM"), "<title>P</title><img src=\"a.gif\">");  // nothing written

  page.SaveFrom(*editor);
  EXPECT_EQ(drive.Read("W\\P.HTM"), editor->GetText());
}

TEST_F(ModelPage, ShowInPutsTheTextIntoTheEditor) {
  const std::string text = "<title>S</title>\r\nline two\r\n\xA0 kept";
  drive.Write("S.HTM", text);
  THTMPage page("D:\\S.HTM");
  page.ShowIn(*editor);
  EXPECT_EQ(editor->GetText(), text);
}

// The whole first BODY tag, from its "<" to its ">", however long and over however many lines.
TEST_F(ModelPage, ReplaceBodyTag) {
  const std::string longTag = "<body onload=\"" + std::string(300, 'x') + "\">";
  struct TCase {
    std::string text;
    std::string expected;
  };
  const TCase cases[] = {
      {"<title>x</title><BODY bgcolor=\"red\">a<BODY bgcolor=\"red\">",
       "<title>x</title><body background=\"b.gif\">a<BODY bgcolor=\"red\">"},
      {"<body>text</body>", "<body background=\"b.gif\">text</body>"},
      {"<body\r\nbgcolor=\"red\">t", "<body background=\"b.gif\">t"},
      {"<BODY\nbgcolor=\"red\">t", "<body background=\"b.gif\">t"},
      {"a" + longTag + "b", "a<body background=\"b.gif\">b"},
      // comments are passed by as the tag list passes them
      {"<!-- <body> --><Body\tx>", "<!-- <body> --><body background=\"b.gif\">"},
      // a tag that only begins with the letters BODY is not the BODY tag
      {"<bodyguard>t", "<bodyguard>t"},
      {"<html>no body</html>", "<html>no body</html>"},
      {"<body", "<body"},
  };
  for (const TCase& c : cases) {
    drive.Write("B.HTM", c.text);
    THTMPage page("D:\\B.HTM");
    const bool replaced = c.text != c.expected;
    EXPECT_EQ(page.ReplaceBodyTag("body background=\"b.gif\""), replaced) << c.text;
    EXPECT_EQ(page.Buffer().View(), c.expected) << c.text;
    // the tag texts are cut from the page's text when asked, so they show the new tag at once
    const TStringList tags = page.Tags();
    EXPECT_EQ(tags.IndexOf("body background=\"b.gif\"") >= 0, replaced) << c.text;
  }
}

TEST_F(ModelPage, ReplaceBodyTagThatWouldOverflowLeavesThePage) {
  const std::string text = "<body>" + std::string(PPChar::MaxLength - 10, 'x');
  drive.Write("B.HTM", text);
  THTMPage page("D:\\B.HTM");
  EXPECT_THROW(page.ReplaceBodyTag("body background=\"b.gif\""), EIntOverflow);
  EXPECT_EQ(page.Buffer().View(), text);
}

TEST_F(ModelPage, CollectsLinksAndImagesInPageOrderOnce) {
  drive.Write("C.HTM",
              "<body background=\"bg.gif\"><a href=\"x.htm\"><frame src=\"f.htm\">"
              "<img src=\"BG.GIF\"><img src=\"i.gif\"><a href=\"X.HTM\"><a href=\"\">"
              "<img src=noquote.gif><link href=\"s.css\">");
  THTMPage page("D:\\C.HTM");
  TStringList found;
  page.CollectLinks(found);
  EXPECT_EQ(std::vector<ShortString>(found.begin(), found.end()),
            (std::vector<ShortString>{"f.htm", "x.htm", "s.css"}));
  TStringList images;
  images.Add("I.GIF");  // already held: not added again
  page.CollectImages(images);
  EXPECT_EQ(std::vector<ShortString>(images.begin(), images.end()),
            (std::vector<ShortString>{"I.GIF", "bg.gif", "noquote.gif"}));
}

// The files publishing takes along from the test site's home page: every local file that is
// there, whatever the quotes, places and queries of its links; never an address.
TEST_F(ModelPage, UploadFilesOfTheTestSite) {
  WriteTestSite(drive);
  THTMPage page("D:\\WEB\\INDEX.HTM");
  const TStringList uploads = page.UploadLinks();
  EXPECT_EQ(std::vector<ShortString>(uploads.begin(), uploads.end()),
            (std::vector<ShortString>{"D:\\WEB\\PICS\\SUN.JPG", "D:\\WEB\\PICS\\SUN.JPG",
                                      "D:\\WEB\\PICS\\LOGO.GIF", "D:\\WEB\\NEWS.HTM",
                                      "D:\\WEB\\NEWS.HTM", "D:\\WEB\\NEWS.HTM", "D:\\WEB\\B.HTM",
                                      "D:\\TOP.HTM", "D:\\WEB\\B.HTM"}));
  EXPECT_TRUE(page.HasAnchor("top"));
  EXPECT_TRUE(page.HasAnchor("intro"));
  EXPECT_FALSE(page.HasAnchor("TOP"));  // places are told apart by case, as browsers do
  EXPECT_FALSE(page.HasAnchor("nowhere"));
}

TEST_F(ModelPage, RemembersItsPlace) {
  THTMPage page("D:\\GONE.HTM");
  Word top = 9;
  Word sel = 9;
  page.GetPos(top, sel);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(sel, 0);
  page.SetPos(40000, 65000);
  page.GetPos(top, sel);
  EXPECT_EQ(top, 40000);
  EXPECT_EQ(sel, 65000);
}

}  // namespace
