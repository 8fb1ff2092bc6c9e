// The project's page operations: name clashes, Add, New, Remove and Save as, on disk.
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/dospath.h"
#include "tests/model/modelfixture.h"
#include "text/relink.h"

namespace {

constexpr const char* kClash = "There's already a file with that name in the project";
constexpr const char* kCannotRead = "Could not read or create page\r\n";

class ModelPages : public TModelTest {
 protected:
  // D:\SITE holds the home page INDEX.HTM, A.HTM with a link and a picture, and B.HTM; the
  // project lists them in that order and shows the home page.
  TPro& OpenSite() {
    drive.Write("SITE\\PICS\\LOGO.GIF", "gif");
    drive.Write("SITE\\INDEX.HTM", Page("Home", "<a href=\"a.htm\">"));
    drive.Write("SITE\\A.HTM", kPageA);
    drive.Write("SITE\\B.HTM", Page("B"));
    drive.Write("P.ZPJ", "1\r\nD:\\SITE\\INDEX.HTM\r\nD:\\SITE\\A.HTM\r\nD:\\SITE\\B.HTM\r\n");
    return OpenProject("D:\\P.ZPJ");
  }
  static constexpr const char* kPageA =
      "<html><head><title>A</title></head><body><img src=\"pics/logo.gif\">"
      "<a href=\"index.htm\">home</a><a href=\"http://example.org/\">web</a></body></html>";

  // Types Text at the end of the editor, as the user does.
  void Type(const QString& text) {
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, text);
  }

  // The page's state a failed command must leave as it was.
  struct TShown {
    std::vector<std::string> titles;
    std::string header, text;
    bool modified;
    int links;
    bool operator==(const TShown&) const = default;
  };
  TShown Shown() const {
    return {ListTexts(*pages), HeaderTitle(), editor->GetText(), project->Modified(),
            links->Count()};
  }

  // The local links the page file writes reach these files (by name) from its own folder.
  void ExpectLinksReach(const std::string& dosFile, const std::vector<std::string>& names) {
    TStringList tags, found;
    ExtractTagsFromFile(dosFile, tags);
    CollectLinkedFiles(dosFile, tags, found, true);
    std::vector<std::string> targets;
    for (const ShortString& f : found) targets.push_back(ExtractFileName(f.view()).str());
    EXPECT_EQ(targets, names) << dosFile;
  }

  static std::time_t DateOf(const char* dosFile) { return FileGetDate(dosFile).value_or(0); }
  // Makes a file's date an hour old, so that a copied date is told from a fresh one.
  void AgeFile(const char* dosFile) { FileSetDate(dosFile, DateOf(dosFile) - 3600); }
  // A folder where a file is wanted: it can be neither read nor replaced.
  void FolderInTheWay(const char* rel) {
    std::filesystem::remove(drive.Host(rel));
    std::filesystem::create_directories(drive.Host(rel));
  }
};

TEST_F(ModelPages, FileNamesClashByTheirNamePartIgnoringCase) {
  drive.Write("B\\INDEX.HTM", Page("Home"));
  drive.Write("P.ZPJ", "1\r\nD:\\B\\INDEX.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  const struct {
    const char* file;
    bool clash;
  } cases[] = {
      {"D:\\A\\INDEX.HTM", true},        {"D:\\A\\index.htm", true},
      {"D:\\A\\X\\..\\INDEX.HTM", true}, {"D:\\A\\.\\Index.Htm", true},
      {"D:\\B\\INDEX.HTM", true},        {"D:\\A\\INDEX.HTML", false},
      {"D:\\A\\OTHER.HTM", false},       {"D:\\A\\INDEX.HTM\\..\\X.HTM", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Script().Reset();
    EXPECT_EQ(pro.FileNameInProject(c.file), c.clash);
    EXPECT_EQ(Script().Messages(),
              c.clash ? std::vector<std::string>{kClash} : std::vector<std::string>{});
  }
  Script().Reset();
  pro.FileNameInProject("D:\\A\\INDEX.HTM");
  EXPECT_EQ(Script().asked[0].msgKind, TMsgKind::Warning);
  EXPECT_EQ(Script().asked[0].buttons, TMsgButtons::Ok);
}

TEST_F(ModelPages, AddShowsTheNewPageAndMarksTheProject) {
  TPro& pro = OpenSite();
  drive.Write("OTHER\\C.HTM", Page("A", std::string(32000 - Page("A").size(), ' ')));
  ASSERT_TRUE(pro.AddPage("D:\\OTHER\\C.HTM"));  // exactly 32000 bytes are accepted
  pro.RefreshPageList();
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"Home", "A", "B", "A:1"}));
  EXPECT_EQ(HeaderTitle(), "A:1");
  EXPECT_EQ(pro.CurFile(), "D:\\OTHER\\C.HTM");
  EXPECT_EQ(pages->ItemIndex(), 3);
  EXPECT_TRUE(pro.Modified());
  EXPECT_TRUE(Script().Messages().empty());
}

// A refused or failed Add leaves the shown page and the project as they were.
TEST_F(ModelPages, FailedAddChangesNothing) {
  const struct {
    const char* name;
    const char* file;
    std::vector<std::string> messages;
  } cases[] = {
      {"too large",
       "D:\\OTHER\\BIG.HTM",
       {"Maximum file size is 32 KBytes, could not load D:\\OTHER\\BIG.HTM"}},
      {"zero byte",
       "D:\\OTHER\\ZERO.HTM",
       {"The file holds a zero byte, which a page cannot hold, so it is not "
        "loaded:\r\nD:\\OTHER\\ZERO.HTM",
        kCannotRead + std::string("D:\\OTHER\\ZERO.HTM")}},
      {"unreadable", "D:\\OTHER\\DIR.HTM", {kCannotRead + std::string("D:\\OTHER\\DIR.HTM")}},
      {"name in project", "D:\\OTHER\\a.htm", {kClash}},
  };
  drive.Write("OTHER\\BIG.HTM", Page("Big", std::string(32001 - Page("Big").size(), ' ')));
  drive.Write("OTHER\\ZERO.HTM", Page("Zero", std::string("a\0b", 3)));
  drive.Write("OTHER\\a.htm", Page("Other A"));
  std::filesystem::create_directories(drive.Host("OTHER\\DIR.HTM"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script().Reset();
    TPro& pro = OpenSite();
    const TShown before = Shown();
    EXPECT_FALSE(pro.AddPage(c.file));
    pro.RefreshPageList();
    EXPECT_EQ(Script().Messages(), c.messages);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(pro.PageCount(), 3);
  }
}

// The title is made unique before the template is written, so the file carries it.
TEST_F(ModelPages, NewWritesTheTemplateWithAUniqueTitle) {
  TPro& pro = OpenSite();
  Type("typed");
  const std::string typed = editor->GetText();
  ASSERT_TRUE(pro.NewPage("D:\\SITE\\NEW.HTM", "home"));
  EXPECT_EQ(drive.Read("SITE\\INDEX.HTM"), typed);  // the page left was written back
  EXPECT_EQ(drive.Read("SITE\\NEW.HTM"), NewPageTemplate("home:1"));
  EXPECT_EQ(editor->GetText(), NewPageTemplate("home:1"));
  EXPECT_EQ(HeaderTitle(), "home:1");
  EXPECT_FALSE(editor->GetModified());
  EXPECT_TRUE(pro.Modified());
  pro.RefreshPageList();
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"Home", "A", "B", "home:1"}));
}

TEST_F(ModelPages, NewThatCannotWriteItsFileIsReportedAndAddsNothing) {
  const struct {
    const char* file;
    std::string message;
  } cases[] = {
      {"D:\\SITE\\DIR.HTM", kCannotRead + std::string("D:\\SITE\\DIR.HTM")},  // a folder in the way
      {"D:\\NOWHERE\\N.HTM", kCannotRead + std::string("D:\\NOWHERE\\N.HTM")},
      {"D:\\ELSE\\B.HTM", kClash},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Script().Reset();
    TPro& pro = OpenSite();
    std::filesystem::create_directories(drive.Host("SITE\\DIR.HTM"));
    const TShown before = Shown();
    EXPECT_FALSE(pro.NewPage(c.file, "New"));
    pro.RefreshPageList();
    EXPECT_EQ(Script().Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(Shown(), before);
    EXPECT_FALSE(drive.Exists("ELSE\\B.HTM"));
  }
}

// The entry before the removed one is selected and shown, the first when it was the first or
// second; the file stays on disk.
TEST_F(ModelPages, RemoveSelectsTheEntryBeforeAndKeepsTheFile) {
  const struct {
    int removed;
    std::vector<std::string> left;
    std::string shown;
  } cases[] = {
      {0, {"A", "B"}, "A"},
      {1, {"Home", "B"}, "Home"},
      {2, {"Home", "A"}, "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    TPro& pro = OpenSite();
    pro.GoToPage(ListTexts(*pages)[static_cast<std::size_t>(c.removed)]);
    pages->SetItemIndex(c.removed);
    ASSERT_TRUE(pro.RemovePage(pro.SelectedTitle()));
    EXPECT_EQ(ListTexts(*pages), c.left);
    EXPECT_EQ(pro.SelectedTitle().str(), c.shown);
    EXPECT_EQ(HeaderTitle(), c.shown);
    EXPECT_EQ(editor->GetText(), pro.PageByTitle(c.shown)->Buffer().View());
    EXPECT_TRUE(pro.Modified());
    EXPECT_EQ(pro.PageCount(), 2);
  }
  EXPECT_TRUE(drive.Exists("SITE\\B.HTM"));
}

TEST_F(ModelPages, RemovingTheOnlyPageEmptiesTheViewAndItCanBeAddedAgain) {
  drive.Write("SITE\\A.HTM", kPageA);
  drive.Write("P.ZPJ", "1\r\nD:\\SITE\\A.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  Type("typed");
  const std::string typed = editor->GetText();
  ASSERT_TRUE(pro.RemovePage("A"));
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), typed);  // written back before it went
  EXPECT_EQ(pages->Count(), 0);
  EXPECT_EQ(HeaderTitle(), "<empty>");
  EXPECT_EQ(editor->GetText(), "");
  EXPECT_FALSE(editor->isEnabled());  // no page is shown
  EXPECT_EQ(links->Count(), 0);

  ASSERT_TRUE(pro.AddPage("D:\\SITE\\A.HTM"));
  pro.RefreshPageList();
  EXPECT_EQ(ListTexts(*pages), std::vector<std::string>{"A"});
  EXPECT_EQ(editor->GetText(), typed);
}

TEST_F(ModelPages, RemoveKeepsAPageWhoseTypedTextCannotBeWritten) {
  TPro& pro = OpenSite();
  Type("typed");
  const std::string typed = editor->GetText();
  FolderInTheWay("SITE\\INDEX.HTM");
  EXPECT_FALSE(pro.RemovePage("Home"));
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Could not save page:\r\nD:\\SITE\\INDEX.HTM"});
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"Home", "A", "B"}));
  EXPECT_EQ(editor->GetText(), typed);
  EXPECT_FALSE(pro.Modified());
}

// Save as keeps the title and the place in the list, rewrites the links for the new folder,
// keeps the old file's date and leaves the old file as it was.
TEST_F(ModelPages, SaveAsMovesTheLinksAndKeepsTheDate) {
  TPro& pro = OpenSite();
  pro.GoToPage("A");
  AgeFile("D:\\SITE\\A.HTM");
  std::filesystem::create_directories(drive.Host("SITE\\SUB\\DEEP"));
  ASSERT_TRUE(pro.SavePageAs("A", "D:\\SITE\\SUB\\DEEP\\A.HTM"));
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), kPageA);
  const std::string moved = drive.Read("SITE\\SUB\\DEEP\\A.HTM");
  EXPECT_NE(moved.find("\"FILE:///D|/SITE/PICS/LOGO.GIF\""), std::string::npos) << moved;
  EXPECT_NE(moved.find("\"http://example.org/\""), std::string::npos);
  ExpectLinksReach("D:\\SITE\\SUB\\DEEP\\A.HTM", {"LOGO.GIF", "INDEX.HTM"});
  EXPECT_EQ(DateOf("D:\\SITE\\SUB\\DEEP\\A.HTM"), DateOf("D:\\SITE\\A.HTM"));

  EXPECT_EQ(pro.FileOfTitle("A"), "D:\\SITE\\SUB\\DEEP\\A.HTM");
  EXPECT_EQ(pro.CurFile(), "D:\\SITE\\SUB\\DEEP\\A.HTM");
  EXPECT_EQ(pro.PageByTitle("A")->Buffer().View(), moved);
  EXPECT_TRUE(pro.Modified());
  pro.RefreshPageList();
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"Home", "A", "B"}));
}

// A page whose old file cannot take its text is saved as the new file from the text in memory.
TEST_F(ModelPages, SaveAsWritesTheTextInMemoryWhenTheOldFileCannotTakeIt) {
  TPro& pro = OpenSite();
  pro.GoToPage("A");
  Type("<a href=\"b.htm\">typed</a>");
  const std::string typed = editor->GetText();
  FolderInTheWay("SITE\\A.HTM");
  std::filesystem::create_directories(drive.Host("OUT"));
  const std::time_t before = std::time(nullptr);
  ASSERT_TRUE(pro.SavePageAs("A", "D:\\OUT\\A2.HTM"));
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Could not save page:\r\nD:\\SITE\\A.HTM"});
  const std::string moved = drive.Read("OUT\\A2.HTM");
  EXPECT_NE(moved.find("typed"), std::string::npos);
  ExpectLinksReach("D:\\OUT\\A2.HTM", {"LOGO.GIF", "INDEX.HTM", "B.HTM"});
  EXPECT_GE(DateOf("D:\\OUT\\A2.HTM"), before);  // newer than any file: dated now
  EXPECT_EQ(pro.PageByTitle("A")->Buffer().View(), moved);
  EXPECT_FALSE(pro.PageByTitle("A")->Unsaved());
  EXPECT_EQ(pro.CurFile(), "D:\\OUT\\A2.HTM");
  EXPECT_NE(typed, moved);
}

// Nothing is renamed when the new file cannot be made: the page keeps its file and its text.
TEST_F(ModelPages, FailedSaveAsKeepsTheOldFileAndTheText) {
  const struct {
    const char* name;
    const char* dest;
    bool oldGone;
    std::string message;
  } cases[] = {
      {"the new file cannot be written", "D:\\OUT\\DIR.HTM", false,
       "Could not save page:\r\nD:\\OUT\\DIR.HTM"},
      {"the old file is gone", "D:\\OUT\\A2.HTM", true,
       kCannotRead + std::string("D:\\SITE\\A.HTM")},
      {"another page's file", "D:\\SITE\\B.HTM", false, kClash},
      {"another page's name elsewhere", "D:\\OUT\\b.htm", false, kClash},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script().Reset();
    TPro& pro = OpenSite();
    pro.GoToPage("A");
    std::filesystem::create_directories(drive.Host("OUT\\DIR.HTM"));
    if (c.oldGone) std::filesystem::remove(drive.Host("SITE\\A.HTM"));
    const TShown before = Shown();
    EXPECT_FALSE(pro.SavePageAs("A", c.dest));
    EXPECT_EQ(Script().Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(pro.FileOfTitle("A"), "D:\\SITE\\A.HTM");
    EXPECT_EQ(pro.CurFile(), "D:\\SITE\\A.HTM");
    EXPECT_EQ(pro.PageByTitle("A")->Buffer().View(), kPageA);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(drive.Read("SITE\\B.HTM"), Page("B"));
    EXPECT_FALSE(drive.Exists("OUT\\A2.HTM"));
  }
}

}  // namespace
