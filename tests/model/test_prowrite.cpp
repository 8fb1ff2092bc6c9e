// Writing a page back over a file another program changed: the question, and what each answer
// does to the file, the page and the editor; the writes that need no question.
#include <QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/model/modelfixture.h"

namespace {

class ModelWriteBack : public TModelTest {
 protected:
  static constexpr const char* kA = "<html><head><title>A</title></head><body>a</body></html>";
  static constexpr const char* kTheirs = "<html><head><title>A</title></head><body>theirs</body>";

  TPro& Open() {
    drive.Write("SITE\\A.HTM", kA);
    drive.Write("SITE\\B.HTM", "<title>B</title>");
    drive.Write("P.ZPJ", "1\r\nD:\\SITE\\A.HTM\r\nD:\\SITE\\B.HTM\r\n");
    TPro& pro = OpenProject("D:\\P.ZPJ");
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "mine");
    typed = editor->GetText();
    return pro;
  }

  // Another program writes Text into A's file, a moment after the program's own write.
  void ChangeOutside(const std::string& text) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    drive.Write("SITE\\A.HTM", text);
  }

  std::string typed;
};

}  // namespace

TEST_F(ModelWriteBack, ChangedFileIsAskedAboutFirst) {
  const struct {
    TMsgResult answer;
    TWriteBack::TKind kind;
    bool fileTheirs;  // else the typed text
    bool paneTheirs;
  } cases[] = {
      {TMsgResult::KeepMine, TWriteBack::Written, false, false},
      {TMsgResult::TakeTheirs, TWriteBack::TookTheirs, true, true},
      {TMsgResult::Cancel, TWriteBack::Cancelled, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    TPro& pro = Open();
    ChangeOutside(kTheirs);
    Script().Answer(c.answer);
    EXPECT_EQ(pro.SaveCurrentPage().Kind(), c.kind);
    ASSERT_EQ(Script().asked.size(), 1u);
    EXPECT_EQ(Script().asked[0].buttons, TMsgButtons::KeepTakeCancel);
    EXPECT_EQ(Script().asked[0].text.rfind("D:\\SITE\\A.HTM\r\nchanged on disk", 0), 0u);
    EXPECT_EQ(drive.Read("SITE\\A.HTM"), c.fileTheirs ? kTheirs : typed);
    EXPECT_EQ(editor->GetText(), c.paneTheirs ? kTheirs : typed);
    // Whatever was not written stays marked, so no later command drops it unasked.
    EXPECT_EQ(editor->GetModified(), c.answer != TMsgResult::TakeTheirs);
    Script().Reset();
  }
}

// Take Theirs keeps the typed text one undo away, and the undone text is written back (after a
// question only if the file changes again).
TEST_F(ModelWriteBack, TakenFileLeavesTheTypedTextToUndo) {
  TPro& pro = Open();
  ChangeOutside(kTheirs);
  Script().Answer(TMsgResult::TakeTheirs);
  pro.GoToPage("B");
  EXPECT_EQ(pro.PageByTitle("A")->Buffer().View(), kTheirs);
  pro.GoToPage("A");
  EXPECT_EQ(editor->GetText(), kTheirs);
  editor->undo();
  EXPECT_EQ(editor->GetText(), typed);
  pro.GoToPage("B");
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), typed);
  EXPECT_EQ(Script().asked.size(), 1u);
}

// Cancel keeps the page: a page change stays where it was.
TEST_F(ModelWriteBack, CancelledWriteKeepsThePageShown) {
  TPro& pro = Open();
  ChangeOutside(kTheirs);
  Script().Answer(TMsgResult::Cancel);
  EXPECT_FALSE(pro.GoToPage("B"));
  EXPECT_EQ(pro.CurTitle(), "A");
  EXPECT_EQ(editor->GetText(), typed);
  EXPECT_TRUE(editor->GetModified());
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), kTheirs);
}

TEST_F(ModelWriteBack, NoQuestionWhenNothingOfAnotherIsOverwritten) {
  const struct {
    const char* what;
    std::function<void(TTestDrive&)> change;
  } cases[] = {
      {"unchanged", [](TTestDrive&) {}},
      {"written again with the same bytes", [](TTestDrive& d) { d.Write("SITE\\A.HTM", kA); }},
      {"replaced by a copy of itself",
       [](TTestDrive& d) {
         std::filesystem::copy_file(d.Host("SITE\\A.HTM"), d.Host("SITE\\A.NEW"));
         std::filesystem::rename(d.Host("SITE\\A.NEW"), d.Host("SITE\\A.HTM"));
       }},
      {"deleted", [](TTestDrive& d) { std::filesystem::remove(d.Host("SITE\\A.HTM")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPro& pro = Open();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    c.change(drive);
    EXPECT_EQ(pro.SaveCurrentPage().Kind(), TWriteBack::Written);
    EXPECT_EQ(drive.Read("SITE\\A.HTM"), typed);
    // The program's own write is no change by another either.
    EXPECT_EQ(pro.SaveCurrentPage().Kind(), TWriteBack::Written);
    EXPECT_TRUE(Script().asked.empty());
  }
}

// A page left unsaved (its write cancelled) is asked about again when it is written later.
TEST_F(ModelWriteBack, UnsavedPagesAreAskedAboutWhenWrittenAgain) {
  TPro& pro = Open();
  ChangeOutside(kTheirs);
  Script().Answer(TMsgResult::Cancel);
  ASSERT_FALSE(pro.SaveCurrentPage());
  pro.ShowPage("B");  // A is left holding text its file lacks
  Script().Answer(TMsgResult::Cancel);
  EXPECT_EQ(pro.RetryUnsavedPages(), std::nullopt);
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), kTheirs);
  Script().Answer(TMsgResult::KeepMine);
  const auto failed = pro.RetryUnsavedPages();
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->empty());
  EXPECT_EQ(drive.Read("SITE\\A.HTM"), typed);
  EXPECT_FALSE(pro.PageByTitle("A")->Unsaved());
}
