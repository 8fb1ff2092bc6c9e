// The outside editors through the real window, with scripts as the editors: the checks before
// the hand-over, the wait, the read-back of the page handed over, read-backs that fail, the
// caret and view kept, and the file watch for editors that return at once.
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "publish/pagewatch.h"
#include "tests/publish/outsidefixture.h"

namespace {

// Appends a comment to the file it is given, after a pause in which the test looks at the
// window.
const char* kAppender = "sleep 0.3\nprintf '<!-- edited -->\\r\\n' >> \"$1\"\n";

class TEditors : public TOutsideTest {
 protected:
  // Starts with the HTML editor Body (the viewer unset).
  void StartWithEditor(const std::string& body) { StartWith(Stub("BIN\\EDITOR", body), ""); }

  // Leaves the window for another one and comes back: the window is activated again.
  void ReturnToWindow() {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  TPageWatch& Watch() const { return PublishCmds().PageWatch; }
};

}  // namespace

// The checks of each editor command, in their order, and nothing written before them.
TEST_F(TEditors, ChecksComeBeforeTheHandOver) {
  StartWith("D:\\BIN\\NONE", "");
  const std::string before = drive.Read("WEB\\INDEX.HTM");
  TypeAtEnd("x");
  form->EditBtn->click();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"No editor defined or invalid; Select Options/Programs\r\n"});
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), before);

  Script().Reset();
  Global->HtmlEditor->SetProgramName(Stub("BIN\\EDITOR", kAppender));
  form->PageListBox->SetItemIndex(-1);
  form->EditBtn->click();
  form->SpeedButton16->click();
  EXPECT_EQ(Script().Messages(),
            (std::vector<std::string>{"No page selected\r\n", "No page selected\r\n"}));
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), Pane());  // written back by the first

  Script().Reset();
  form->z_pro_new->trigger();
  form->EditBtn->click();
  form->SpeedButton16->click();
  EXPECT_EQ(Script().Messages(),
            (std::vector<std::string>{"Load a project or select Page/New or Page/Add\r\n",
                                      "Load a project or select Page/New or Page/Add\r\n"}));
}

// The typed change reaches the file before the editor starts; the window is disabled while it
// runs; afterwards the pane shows the file as the editor left it, not modified, caret kept.
TEST_F(TEditors, EditedPageIsReadBackAfterTheWait) {
  StartWithEditor(kAppender);
  TypeAtEnd("<P>typed</P>");
  const std::string typed = Pane();
  form->Memo1->SetSelStart(10);
  bool disabled = false;
  QTimer::singleShot(150, [&] {
    disabled = !form->isEnabled();
    EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), typed);
  });
  form->z_page_callEditor->trigger();
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(form->isEnabled());
  EXPECT_EQ(Pane(), typed + "<!-- edited -->\r\n");
  EXPECT_EQ(Text(kHome), Pane());
  EXPECT_FALSE(form->Memo1->GetModified());
  EXPECT_EQ(form->Memo1->GetSelStart(), 10);
  EXPECT_TRUE(Script().asked.empty());
}

// The page read back is the page handed over: the one selected in the list, even when another
// one is shown in the pane.
TEST_F(TEditors, ThePageHandedOverIsReadBackNotTheCurrentOne) {
  StartWithEditor(kAppender);
  const std::string home = Pane();
  drive.Write("WEB\\INDEX.HTM", "changed behind the program's back");
  form->PageListBox->SetItemIndex(2);  // B selected; the home page stays current
  form->EditBtn->click();
  EXPECT_EQ(Text(kB), Page("Page B", "<P>B</P>") + "<!-- edited -->\r\n");
  EXPECT_EQ(Text(kHome), home);
  EXPECT_EQ(Pane(), home);
  EXPECT_EQ(CurrentTitle(), "Home");

  // When that page's file is not taken, the page becomes the current one, its kept text marked
  // modified, so that the next write-back (a page change, the exit question) writes it, once
  // the user says so over the file the editor left.
  Global->HtmlEditor->SetProgramName(Stub("BIN\\ZERO", "printf 'a\\000b' > \"$1\"\n"));
  form->PageListBox->SetItemIndex(1);
  form->EditBtn->click();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"Could not read or create page\r\nD:\\WEB\\A.HTM"});
  EXPECT_EQ(CurrentTitle(), "Page A");
  EXPECT_EQ(Pane(), Page("Page A", "<P>A</P>"));
  EXPECT_TRUE(form->Memo1->GetModified());
  Script().Answer(TMsgResult::KeepMine);
  EXPECT_TRUE(Project->SaveCurrentPage());
  EXPECT_EQ(drive.Read("WEB\\A.HTM"), Page("Page A", "<P>A</P>"));
}

// A file that does not read whole is not taken: the text stays, message 20002 names the file,
// and the page is marked modified, so the next write-back restores the file (asking first over
// a file the editor left there).
TEST_F(TEditors, FailedReadBackKeepsTheTextMarkedModified) {
  const struct {
    const char* what;
    std::string body;
    bool writable;  // the kept text can be written back where the file was
  } cases[] = {
      {"zero byte", "printf 'a\\000b' > \"$1\"\n", true},
      {"too long", "head -c 65535 /dev/zero | tr '\\000' x > \"$1\"\n", true},
      {"deleted", "rm \"$1\"\n", true},
      {"a folder", "rm \"$1\"\nmkdir \"$1\"\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    drive.Write("WEB\\INDEX.HTM", Page("Home", kHomeBody));
    StartWithEditor(c.body);
    const std::string kept = Pane();
    form->EditBtn->click();
    EXPECT_EQ(Script().Messages(),
              std::vector<std::string>{"Could not read or create page\r\nD:\\WEB\\INDEX.HTM"});
    EXPECT_EQ(Pane(), kept);
    EXPECT_EQ(Text(kHome), kept);
    EXPECT_TRUE(form->Memo1->GetModified());
    EXPECT_FALSE(Watch().Watching(kHome));
    Script().Reset();
    if (c.writable) {
      if (drive.Exists("WEB\\INDEX.HTM")) Script().Answer(TMsgResult::KeepMine);
      EXPECT_TRUE(Project->SaveCurrentPage());
      EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), kept);
    }
    Script().Reset();
    std::filesystem::remove_all(drive.Host("WEB\\INDEX.HTM"));
    form.reset();
  }
}

// A page that cannot be written stops the command: the editor never gets the old file, and the
// typed text stays in the pane, still marked modified.
TEST_F(TEditors, FailedWriteBackStartsNoEditor) {
  drive.Write("WEB\\SUB\\P.HTM", Page("P", "<P>p</P>"));
  drive.Write("WEB\\SITE.ZPJ", ProjectFile(1, {"SUB\\P.HTM"}));
  StartWithEditor("echo started > \"$(dirname \"$0\")/started.txt\"\n");
  std::filesystem::remove_all(drive.Host("WEB\\SUB"));
  drive.Write("WEB\\SUB", "");  // a file where the folder was: no write succeeds
  TypeAtEnd("typed");
  const std::string typed = Pane();
  form->EditBtn->click();
  form->SpeedButton16->click();
  EXPECT_FALSE(drive.Exists("BIN\\started.txt"));
  ASSERT_EQ(Script().Messages().size(), 2u);
  EXPECT_EQ(Script().Messages()[0], "Could not save page:\r\nD:\\WEB\\SUB\\P.HTM");
  EXPECT_EQ(Pane(), typed);
  EXPECT_TRUE(form->Memo1->GetModified());
}

// An editor that fails (a non-zero exit) or never starts leaves the page, its caret, selection
// and first visible line as they were; only the one that never started says why.
TEST_F(TEditors, EditorThatFailsOrNeverStartsLeavesEverythingInPlace) {
  std::string longBody;
  for (int i = 0; i < 200; ++i) longBody += "<P>line " + std::to_string(i) + "</P>\r\n";
  drive.Write("WEB\\INDEX.HTM", Page("Home", longBody));
  drive.Write("BIN\\NOEXEC", "#!/bin/sh\n");  // there, but without the execute bit
  StartWithEditor("exit 3\n");
  form->Memo1->SetSelStart(2000);
  form->Memo1->SetSelLength(5);
  form->Memo1->LineScroll(100 - form->Memo1->GetFirstVisibleLine());
  const int top = form->Memo1->GetFirstVisibleLine();
  ASSERT_GT(top, 50);
  for (const char* editor : {"D:\\BIN\\EDITOR", "D:\\BIN\\NOEXEC"}) {
    SCOPED_TRACE(editor);
    Global->HtmlEditor->SetProgramName(editor);
    Script().Reset();
    form->EditBtn->click();
    EXPECT_EQ(form->Memo1->GetSelStart(), 2000);
    EXPECT_EQ(form->Memo1->GetSelLength(), 5);
    EXPECT_EQ(form->Memo1->GetFirstVisibleLine(), top);
    EXPECT_FALSE(form->Memo1->GetModified());
    EXPECT_TRUE(form->isEnabled());
  }
  ASSERT_EQ(Script().Messages().size(), 1u);
  EXPECT_EQ(Script().Messages()[0].rfind("Attempt was made", 0), 0u);
  EXPECT_FALSE(Watch().Watching(kHome)) << "a start that failed is not watched";
}

// The caret stays with its text: a line the editor put above it moves caret and view down with
// the text; a change after it leaves both where they were.
TEST_F(TEditors, CaretAndViewFollowTheirTextAcrossAChange) {
  std::string longBody;
  for (int i = 0; i < 200; ++i) longBody += "<P>line " + std::to_string(i) + "</P>\r\n";
  drive.Write("WEB\\INDEX.HTM", Page("Home", longBody));
  StartWithEditor(
      "{ printf '<!-- top -->\\r\\n'; cat \"$1\"; } > \"$1.new\"\nmv \"$1.new\" \"$1\"\n");
  form->Memo1->SetSelStart(2000);
  form->Memo1->LineScroll(100 - form->Memo1->GetFirstVisibleLine());
  const int top = form->Memo1->GetFirstVisibleLine();
  ASSERT_GT(top, 50);
  form->EditBtn->click();
  ASSERT_EQ(Pane().rfind("<!-- top -->\r\n", 0), 0u);
  EXPECT_EQ(form->Memo1->GetSelStart(), 2000 + 14);
  EXPECT_EQ(form->Memo1->GetFirstVisibleLine(), top + 1);

  Global->HtmlEditor->SetProgramName(Stub("BIN\\APPEND", kAppender));
  form->EditBtn->click();
  EXPECT_EQ(form->Memo1->GetSelStart(), 2000 + 14);
  EXPECT_EQ(form->Memo1->GetFirstVisibleLine(), top + 1);
  EXPECT_TRUE(Script().asked.empty());
}

// An editor that returns at once: a later change of the file is read back when the window is
// next activated, until a change is typed into the page in the program.
TEST_F(TEditors, FileChangedAfterAnEditorReturnedIsReadBackOnActivation) {
  StartWithEditor("exit 0\n");
  form->EditBtn->click();
  ASSERT_TRUE(Watch().Watching(kHome));
  const std::string later = Page("Home", "<P>edited in the window already open</P>");
  drive.Write("WEB\\INDEX.HTM", later);
  ReturnToWindow();
  EXPECT_EQ(Pane(), later);
  EXPECT_EQ(Text(kHome), later);
  EXPECT_FALSE(form->Memo1->GetModified());

  TypeAtEnd("mine");
  EXPECT_FALSE(Watch().Watching(kHome));
  const std::string mine = Pane();
  drive.Write("WEB\\INDEX.HTM", "outside again");
  ReturnToWindow();
  EXPECT_EQ(Pane(), mine);
  EXPECT_TRUE(Script().asked.empty());
}

// The fixed plain editor stands for the windowed editor found on PATH.
TEST_F(TEditors, PlainEditorCommandUsesTheTextEditorFound) {
  const std::string path = std::getenv("PATH");
  Stub("BIN\\mousepad", "printf 'plain' >> \"$1\"\n");
  setenv("PATH", drive.Host("BIN").c_str(), 1);
  StartWith("", "");
  const std::string before = Pane();
  form->z_page_callNotepad->trigger();
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(Pane(), before + "plain");
  EXPECT_TRUE(Script().asked.empty());
}

// A launcher that fails at once (a desktop opener that finds no program: exit 4) is reported
// with its exit status; the page stays as it was and is not watched.
TEST_F(TEditors, EditorThatReportsAFailureIsNamed) {
  StartWithEditor("exit 4\n");
  const std::string before = Pane();
  form->EditBtn->click();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"The editor reported a failure (exit status 4):\r\n" +
                                     drive.Host("BIN\\EDITOR").string() + "\r\n" + kHome});
  EXPECT_EQ(Script().asked[0].msgKind, TMsgKind::Warning);
  EXPECT_EQ(Pane(), before);
  EXPECT_FALSE(Watch().Watching(kHome));
  Script().Reset();
  Global->HtmlEditor->SetProgramName(Stub("BIN\\CRASH", "kill -SEGV $$\n"));
  form->EditBtn->click();
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"The editor ended abnormally:\r\n" +
                                     drive.Host("BIN\\CRASH").string() + "\r\n" + kHome});
}
