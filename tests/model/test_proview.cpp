// The current page and the views: page changes, writing the editor back, links, page list.
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>

#include "tests/model/modelfixture.h"

namespace {

// Checks how a page's text travels between the editor, the page's buffer in memory and its file on
// a test drive, and how the links list, page list and header follow. Long pages are loaded with A
// shown, and typed keys then set the editor's modified mark. SaveCurrentPage or a page change
// carries marked text to the buffer and the file, while SyncCurrentPage stops at the buffer and
// ReloadCurrentPage fills the buffer from the file. The mark and the text in memory must outlive a
// failed write, so tests break the file first and then look at all three copies.
class ModelCurrentPage : public TModelTest {
 protected:
  // Two long pages A and B in D:\SITE, loaded, A shown.
  TPro& OpenLongPages() {
    drive.Write("SITE\\A.HTM", LongPage("A"));
    drive.Write("SITE\\B.HTM", LongPage("B"));
    drive.Write("P.ZPJ", "1\r\nD:\\SITE\\A.HTM\r\nD:\\SITE\\B.HTM\r\n");
    return OpenProject("D:\\P.ZPJ");
  }
  static std::string LongPage(const std::string& title) {
    std::string text = "<html><head><title>" + title + "</title></head><body>\r\n";
    // The text depends on the title alone, so a test can call LongPage again to get the expected
    // file. With a one-letter title the 300 lines take 3490 bytes (10 of 10, 90 of 11, 200 of 12),
    // enough for a caret at 2000 and a scroll of 120 lines.
    for (int i = 0; i < 300; ++i) text += title + " line " + std::to_string(i) + "\r\n";
    return text + "</body></html>\r\n";
  }
  // Types Text at the end of the editor, as the user does.
  void Type(const QString& text) {
    // Moving the cursor also drops any selection, which the first key would otherwise replace.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, text);
  }
};

TEST_F(ModelCurrentPage, GoingAwayAndBackRestoresCaretAndView) {
  TPro& pro = OpenLongPages();
  editor->SetSelStart(2000);
  editor->LineScroll(120);
  const int topA = editor->GetFirstVisibleLine();
  // Guards the test itself: had the view not scrolled, a top line of 0 would be "restored" without
  // any position being kept.
  ASSERT_GT(topA, 100);
  pro.GoToPage("B");
  EXPECT_EQ(pro.CurTitle(), "B");
  EXPECT_EQ(editor->GetText(), LongPage("B"));
  // B has not been shown before, so it starts at the top; A's caret and scroll must not carry
  // over.
  EXPECT_EQ(editor->GetSelStart(), 0);
  EXPECT_EQ(editor->GetFirstVisibleLine(), 0);
  editor->SetSelStart(700);
  editor->LineScroll(30);
  const int topB = editor->GetFirstVisibleLine();
  pro.GoToPage("A");
  EXPECT_EQ(editor->GetSelStart(), 2000);
  EXPECT_EQ(editor->GetSelLength(), 0);
  EXPECT_EQ(editor->GetFirstVisibleLine(), topA);
  // Filling the editor is not a change by the user. A mark left here would make the next page
  // change write the file.
  EXPECT_FALSE(editor->GetModified());
  // The second visit to B shows that each page has its own position: B gets 700 back, although
  // 2000 was in use in between.
  pro.GoToPage("B");
  EXPECT_EQ(editor->GetSelStart(), 700);
  EXPECT_EQ(editor->GetFirstVisibleLine(), topB);
  // the change leaves the pane painting, in its own colour
  EXPECT_TRUE(editor->updatesEnabled());
  EXPECT_EQ(editor->FontColor(), QPalette().color(QPalette::Active, QPalette::Text));
  EXPECT_EQ(HeaderTitle(), "B");
}

TEST_F(ModelCurrentPage, PageChangeWritesTheEditorBack) {
  TPro& pro = OpenLongPages();
  Type("<a href=\"new.htm\">");
  ASSERT_TRUE(editor->GetModified());
  const std::string typed = editor->GetText();
  pro.GoToPage("B");
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), typed);
  EXPECT_EQ(pro.PageByTitle("A")->Buffer().View(), std::string_view(typed));
  EXPECT_FALSE(editor->GetModified());
  pro.GoToPage("A");
  EXPECT_EQ(editor->GetText(), typed);
  // LongPage has no links, so this one entry can only come from the typed tag.
  ASSERT_EQ(links->Count(), 1);
  EXPECT_EQ(links->Text(0), "new.htm");
}

TEST_F(ModelCurrentPage, APageFileThatCannotBeWrittenIsReportedAndNothingIsLost) {
  struct TCase {
    const char* name;
    bool needsPermissions;
    void (*breakIt)(const TTestDrive&);
    void (*mendIt)(const TTestDrive&);
  };
  const TCase cases[] = {
      {"the file is now a folder", false,
       [](const TTestDrive& d) {
         // The file has to go first, since a folder cannot be created under the name of an
         // existing file.
         std::filesystem::remove(d.Host("SITE\\A.HTM"));
         std::filesystem::create_directories(d.Host("SITE\\A.HTM"));
       },
       [](const TTestDrive& d) { std::filesystem::remove_all(d.Host("SITE\\A.HTM")); }},
      {"the file is read-only", true,
       [](const TTestDrive& d) { chmod(d.Host("SITE\\A.HTM").c_str(), 0444); },
       [](const TTestDrive& d) { chmod(d.Host("SITE\\A.HTM").c_str(), 0644); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPermissions && geteuid() == 0) continue;  // permissions do not bind root
    Script().Reset();
    TPro& pro = OpenLongPages();
    Type("typed");
    const std::string typed = editor->GetText();
    c.breakIt(drive);
    EXPECT_FALSE(pro.SaveCurrentPage());
    // Mended before the checks, so that the file can be read below and the next case can write its
    // own A.HTM.
    c.mendIt(drive);
    EXPECT_EQ(Script().Messages(),
              std::vector<std::string>{"Could not save page:\r\nD:\\SITE\\A.HTM"});
    EXPECT_EQ(pro.PageByTitle("A")->Buffer().View(), std::string_view(typed));
    // The buffer already has the typed text, but the mark must stay, or a later save would take
    // the page as written.
    EXPECT_TRUE(editor->GetModified());
    EXPECT_EQ(editor->GetText(), typed);
    // Mending the first case removes the folder and leaves nothing to read. In the read-only case
    // the file must still hold its whole old text.
    if (std::filesystem::is_regular_file(drive.Host("SITE\\A.HTM"))) {
      EXPECT_EQ(drive.Read("SITE\\A.HTM"), LongPage("A"));
    }
  }
}

TEST_F(ModelCurrentPage, TextThatCouldNotBeWrittenIsMarkedAgainWhenItsPageComesBack) {
  TPro& pro = OpenLongPages();
  Type("typed");
  const std::string typed = editor->GetText();
  std::filesystem::remove(drive.Host("SITE\\A.HTM"));
  std::filesystem::create_directories(drive.Host("SITE\\A.HTM"));
  pro.GoToPage("B");
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Could not save page:\r\nD:\\SITE\\A.HTM"});
  EXPECT_EQ(pro.CurTitle(), "B");
  // The mark now speaks for B, which is unchanged. That A still lacks its write is remembered with
  // A and shown again on the way back.
  EXPECT_FALSE(editor->GetModified());
  pro.GoToPage("A");
  EXPECT_EQ(editor->GetText(), typed);
  EXPECT_TRUE(editor->GetModified());
  std::filesystem::remove_all(drive.Host("SITE\\A.HTM"));
  pro.GoToPage("B");
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), typed);
  pro.GoToPage("A");
  EXPECT_FALSE(editor->GetModified());
}

TEST_F(ModelCurrentPage, SaveCurrentPageKeepsTheMarkSoALaterSaveWritesAgain) {
  TPro& pro = OpenLongPages();
  Type("one");
  EXPECT_TRUE(pro.SaveCurrentPage());
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), editor->GetText());
  EXPECT_TRUE(editor->GetModified());
  drive.Write("SITE\\A.HTM", "changed outside");
  // The answer is queued before the save that asks. Nothing was typed since the first save, so
  // this second write happens only because the mark was kept.
  Script().Answer(TMsgResult::KeepMine);
  EXPECT_TRUE(pro.SaveCurrentPage());
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), editor->GetText());
  EXPECT_FALSE(pro.Modified());  // page text is not part of the project
}

TEST_F(ModelCurrentPage, APageFileIsReplacedInsteadOfWrittenInto) {
  TPro& pro = OpenLongPages();
  // A second name of the old file sees what a write into the old file would have changed.
  std::filesystem::create_hard_link(drive.Host("SITE\\A.HTM"), drive.Host("SITE\\OLD.HTM"));
  Type("typed");
  EXPECT_TRUE(pro.SaveCurrentPage());
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), editor->GetText());
  EXPECT_EQ(drive.Read("SITE\\OLD.HTM"), LongPage("A"));
}

TEST_F(ModelCurrentPage, UnchangedEditorWritesNothing) {
  TPro& pro = OpenLongPages();
  drive.Write("SITE\\A.HTM", "changed outside");
  // True means that nothing is left to save, not that a write took place: without the mark the
  // outside change is neither asked about nor overwritten.
  EXPECT_TRUE(pro.SaveCurrentPage());
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), "changed outside");
}

TEST_F(ModelCurrentPage, NoCurrentPageMeansNothingIsDone) {
  for (bool emptied : {false, true}) {
    SCOPED_TRACE(emptied ? "after showing no page" : "fresh project");
    drive.Write("SITE\\A.HTM", Page("A", "<a href=\"x.htm\">"));
    drive.Write("P.ZPJ", "1\r\nD:\\SITE\\A.HTM\r\n");
    TPro& pro = NewProject();
    if (emptied) {
      pro.Load("D:\\P.ZPJ");
      pro.RefreshPageList();
      pro.ShowHomePage();
      // An empty title takes the current page away, unlike an unknown title, which changes
      // nothing.
      pro.ShowPage("");
      EXPECT_EQ(HeaderTitle(), "<empty>");
      EXPECT_EQ(pro.CurTitle(), "NoName");
      EXPECT_EQ(pro.CurFile(), "");
      EXPECT_EQ(editor->GetText(), "");
    }
    // With no page shown the editor is disabled and would ignore the keys. Enabling it gives
    // marked text that belongs to no page.
    editor->setEnabled(true);
    Type("text");
    ASSERT_TRUE(editor->GetModified());
    EXPECT_TRUE(pro.SaveCurrentPage());
    pro.SyncCurrentPage();
    pro.ReloadCurrentPage();
    pro.RefreshLinks();
    EXPECT_EQ(links->Count(), 0);
    EXPECT_EQ(drive.Read("SITE\\A.HTM"), Page("A", "<a href=\"x.htm\">"));
    EXPECT_EQ(editor->GetText(), "text");
    // Both start at 1 so that the zeros below prove GetCurrentPos sets them, and that the stored
    // 5, 5 was dropped.
    Word top = 1;
    Word sel = 1;
    pro.StoreCurrentPos(5, 5);
    pro.GetCurrentPos(top, sel);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(sel, 0);
    EXPECT_TRUE(Script().Messages().empty());
  }
}

TEST_F(ModelCurrentPage, SyncTakesTheEditorTextAndRefreshesTheLinks) {
  drive.Write("SITE\\A.HTM", Page("A", "<a href=\"old.htm\">"));
  drive.Write("SITE\\NEW.HTM", "n");
  drive.Write("P.ZPJ", "1\r\nD:\\SITE\\A.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  ASSERT_EQ(ListTexts(*links), std::vector<std::string>{"old.htm"});
  editor->SetText(Page("A", "<a href=\"new.htm\"><img src=\"x.gif\">"));
  pro.SyncCurrentPage();
  EXPECT_EQ(ListTexts(*links), (std::vector<std::string>{"new.htm", "x.gif"}));
  // The link is written new.htm and the file is NEW.HTM, so the name is found ignoring case; x.gif
  // was never written to the drive.
  EXPECT_EQ(links->Object(0), LinkGlyphs[lkLinkOk]);
  EXPECT_EQ(links->Object(1), LinkGlyphs[lkImageMissing]);
  EXPECT_EQ(pro.PageByTitle("A")->UploadLinks().Count(), 1u);
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), Page("A", "<a href=\"old.htm\">"));  // no file written
}

TEST_F(ModelCurrentPage, ReloadReadsTheFileAgainAndLeavesTheEditor) {
  drive.Write("SITE\\A.HTM", Page("A"));
  drive.Write("P.ZPJ", "1\r\nD:\\SITE\\A.HTM\r\n");
  TPro& pro = OpenProject("D:\\P.ZPJ");
  drive.Write("SITE\\A.HTM", Page("A", "<img src=\"new.gif\">"));
  // Only the buffer is renewed. It differs from the editor until ShowCurrentPage copies it there
  // and lists its links.
  pro.ReloadCurrentPage();
  EXPECT_EQ(pro.PageByTitle("A")->Buffer().View(), Page("A", "<img src=\"new.gif\">"));
  EXPECT_EQ(editor->GetText(), Page("A"));
  pro.ShowCurrentPage();
  EXPECT_EQ(editor->GetText(), Page("A", "<img src=\"new.gif\">"));
  EXPECT_EQ(ListTexts(*links), std::vector<std::string>{"new.gif"});
}

TEST_F(ModelCurrentPage, PageListFollowsTheTitlesAndTheShownPage) {
  TPro& pro = OpenLongPages();
  EXPECT_EQ(ListTexts(*pages), (std::vector<std::string>{"A", "B"}));
  pro.GoToPage("B");
  pro.RefreshPageList();
  EXPECT_EQ(pages->ItemIndex(), 1);
  EXPECT_EQ(pro.SelectedTitle(), "B");
  EXPECT_EQ(pro.SelectedPageFile(), "D:\\SITE\\B.HTM");
  EXPECT_EQ(pro.CurrentPageFile(), "D:\\SITE\\B.HTM");
  // The selection follows the title in the header, not the current page: B is still current, yet
  // entry 0 is selected.
  header->SetSectionText(1, "a");  // matched ignoring case
  pro.RefreshPageList();
  EXPECT_EQ(pages->ItemIndex(), 0);
  header->SetSectionText(1, "<empty>");
  pro.RefreshPageList();
  EXPECT_EQ(pages->ItemIndex(), -1);
  EXPECT_EQ(pro.SelectedTitle(), "");
  TStringList titles;
  // GetTitles must replace what the list held, not add to it.
  titles.Add("stale");
  pro.GetTitles(titles);
  EXPECT_EQ(std::vector<ShortString>(titles.begin(), titles.end()),
            (std::vector<ShortString>{"A", "B"}));
}

TEST_F(ModelCurrentPage, ShowingAMissingTitleChangesNothing) {
  TPro& pro = OpenLongPages();
  pro.ShowPage("C");
  EXPECT_EQ(pro.CurTitle(), "A");
  EXPECT_EQ(editor->GetText(), LongPage("A"));
}

}  // namespace
