// A page's anchors as browsers find them, a page whose text was dropped after its scan, and a
// project file larger than a project can be.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "model/htmpage.h"
#include "model/projectfile.h"
#include "platform/core/errors.h"
#include "tests/model/modelfixture.h"

namespace fs = std::filesystem;

namespace {

using ModelPageLimits = TModelTest;

// The ID of any tag and the NAME of an A are anchors wherever the tag stands, however long it
// is; a comment and a STYLE block hold none. They follow the text as it changes.
TEST_F(ModelPageLimits, AnchorsAreReadWithTheLinks) {
  const std::string longTag = "<div title=\"" + std::string(300, 'x') + "\" id=\"far\">";
  drive.Write("WEB\\A.HTM",
              "<a name=\"top\"></a><p ID = ' intro '>" + longTag +
                  "<!-- a > b <a name=\"old\"> -->"
                  "<style> p < q { } <a name=\"css\"> </style><a href=x.htm id=last>");
  THTMPage page("D:\\WEB\\A.HTM");
  for (const char* anchor : {"top", "intro", "far", "last"})
    EXPECT_TRUE(page.HasAnchor(anchor)) << anchor;
  for (const char* none : {"old", "css", "Top", "x.htm"})
    EXPECT_FALSE(page.HasAnchor(none)) << none;
}

// Dropped after its scan, a page keeps its links, their verdicts and its anchors, and refuses
// to be written: its file would lose its text.
TEST_F(ModelPageLimits, ADroppedTextKeepsTheLinksAndIsNeverWritten) {
  const std::string text = "<title>A</title><a href=\"b.htm#x\" name=here>b</a><img src=gone.gif>";
  drive.Write("WEB\\A.HTM", text);
  drive.Write("WEB\\B.HTM", "b");
  THTMPage page("D:\\WEB\\A.HTM");
  const std::vector<TLinkTarget> before = page.Targets();
  page.DropText();
  EXPECT_EQ(page.Buffer().Length(), 0);
  ASSERT_EQ(page.Targets().size(), before.size());
  EXPECT_TRUE(page.TargetOf("B.HTM#x") && page.TargetOf("B.HTM#x")->Exists());
  EXPECT_TRUE(page.TargetOf("gone.gif") && !page.TargetOf("gone.gif")->Exists());
  EXPECT_TRUE(page.HasAnchor("here"));
  EXPECT_EQ(page.Title(), "A");
  EXPECT_THROW(page.WriteFile(), EFCreateError);
  EXPECT_EQ(drive.Read("WEB\\A.HTM"), text);
}

// The largest project file there can be is read; a byte more is refused before it is read, in
// the window with a message, the project left empty and unnamed.
TEST_F(ModelPageLimits, AProjectFileLargerThanAProjectIsRefused) {
  const std::string line = std::string(255, 'x') + "\r\n";
  std::string text;
  text.reserve(static_cast<std::size_t>(kMaxProjectFileBytes));
  while (text.size() < static_cast<std::size_t>(kMaxProjectFileBytes)) text += line;
  ASSERT_EQ(text.size(), static_cast<std::size_t>(kMaxProjectFileBytes));
  drive.Write("BIG.ZPJ", text);
  EXPECT_EQ(ReadProjectFileText("D:\\BIG.ZPJ").status, TProjectFileText::Read);
  EXPECT_EQ(ReadProjectFileText("D:\\BIG.ZPJ").text.size(), text.size());
  drive.Write("BIG.ZPJ", text + "x");
  EXPECT_EQ(ReadProjectFileText("D:\\BIG.ZPJ").status, TProjectFileText::TooLarge);
  fs::resize_file(drive.Host("BIG.ZPJ"), 8ULL << 30);  // sparse: a read would take 8 GB
  EXPECT_EQ(ReadProjectFileText("D:\\BIG.ZPJ").status, TProjectFileText::TooLarge);
  fs::create_directories(drive.Host("DIR.ZPJ"));
  EXPECT_EQ(ReadProjectFileText("D:\\DIR.ZPJ").status, TProjectFileText::Unreadable);

  TPro& pro = NewProject();
  pro.Load("D:\\BIG.ZPJ");
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"The file is too large to be a project:\r\nD:\\BIG.ZPJ"});
  EXPECT_EQ(pro.PageCount(), 0);
  EXPECT_EQ(pro.DisplayName(), "<new>");
}

}  // namespace
