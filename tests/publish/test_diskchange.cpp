// A page whose file another program changed, through the real window: an outside editor that
// returns at once and saves later, and every command that writes the page back asking first.
#include <QTest>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/ui/listbox.h"
#include "tests/publish/outsidefixture.h"

namespace {

constexpr const char* kTheirs = "<HTML><HEAD><TITLE>Home</TITLE></HEAD><BODY>theirs</BODY>\r\n";

class TDiskChange : public TOutsideTest {
 protected:
  // Programs that leave a mark in D:\BIN when they run; the site loaded, "typed" typed.
  void StartTyped() {
    const std::string marker = "touch \"$(dirname \"$0\")/$(basename \"$0\").ran\"\n";
    WriteSettings(kSite, "[Programs]\r\nEditor=" + Stub("BIN\\EDITOR", marker) +
                             "\r\nViewer=" + Stub("BIN\\VIEWER", marker) +
                             "\r\nPubWiz=" + Stub("BIN\\PUBWIZ", marker) + "\r\n");
    Start();
    TypeAtEnd("typed");
    typed = Pane();
  }
  // Another program saves the home page's file.
  void SaveOutside() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    drive.Write("WEB\\INDEX.HTM", kTheirs);
  }
  bool Ran(const char* program) const {
    return drive.Exists(std::string("BIN\\") + program + ".ran");
  }
  std::string AskedText() const { return Script().asked.empty() ? "" : Script().asked.back().text; }

  std::string typed;
  TFileStamp projectFile;
};

}  // namespace

// The editor returns at once and saves the file a moment later, while the user types in the
// program; the page change that follows asks, and each answer does what it says.
TEST_F(TDiskChange, LateSaveOfAnEditorThatReturnedAtOnceIsAskedAbout) {
  for (const TMsgResult answer : {TMsgResult::KeepMine, TMsgResult::TakeTheirs}) {
    SCOPED_TRACE(static_cast<int>(answer));
    drive.Write("WEB\\INDEX.HTM", Page("Home", kHomeBody));
    StartWith(Stub("BIN\\EDITOR", "(sleep 0.3; printf '<!-- editor -->' >> \"$1\") &\n"), "");
    form->EditBtn->click();
    TypeAtEnd("typed");
    const std::string mine = Pane();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return drive.Read("WEB\\INDEX.HTM").find("editor") != std::string::npos; }));
    const std::string theirs = drive.Read("WEB\\INDEX.HTM");
    Script().Answer(answer);
    ClickEntry(*form->PageListBox, 1);
    ASSERT_EQ(Script().Messages().size(), 1u);
    EXPECT_EQ(Script().asked[0].text.rfind("D:\\WEB\\INDEX.HTM\r\nchanged on disk", 0), 0u);
    EXPECT_EQ(CurrentTitle(), "Page A");
    const bool keep = answer == TMsgResult::KeepMine;
    EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), keep ? mine : theirs);
    ClickEntry(*form->PageListBox, 0);
    EXPECT_EQ(Pane(), keep ? mine : theirs);
    if (!keep) {  // the typed text is one undo away
      QTest::keyClick(form->Memo1, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(Pane(), mine);
    }
    Script().Reset();
    form.reset();
  }
}

// Cancel writes nothing and stops the command, whichever command wrote the page back; the typed
// text stays in the pane, marked modified.
TEST_F(TDiskChange, CancelStopsEveryCommandThatWritesThePageBack) {
  const struct {
    const char* what;
    std::function<void()> run;
    std::function<bool()> stopped;
  } roads[] = {
      {"page change", [this] { ClickEntry(*form->PageListBox, 1); },
       [this] { return CurrentTitle() == "Home" && form->PageListBox->ItemIndex() == 0; }},
      {"save page", [this] { form->z_page_save->click(); }, [] { return true; }},
      {"page save as",
       [this] {
         Script().PickFile("D:\\WEB\\NEW.HTM");
         form->z_page_saveas->trigger();
       },
       [this] {
         return !drive.Exists("WEB\\NEW.HTM") && Project->CurFile() == "D:\\WEB\\INDEX.HTM";
       }},
      {"remove page",
       [this] {
         Script().Reset();
         Script().Answer(TMsgResult::Yes);  // "Are you sure ...", before the write-back
         Script().Answer(TMsgResult::Cancel);
         form->z_page_remove->trigger();
       },
       [] { return Project->PageCount() == 3; }},
      {"set homepage", [this] { form->z_page_SetHomepage->trigger(); }, [] { return true; }},
      {"tag button", [this] { MarkupCmds().SpeedButton18->click(); },
       [this] { return Pane() == typed; }},
      {"test page", [this] { form->TestBtn->click(); }, [this] { return !Ran("VIEWER"); }},
      {"test project", [this] { form->z_pro_test->trigger(); }, [this] { return !Ran("VIEWER"); }},
      {"call HTML editor", [this] { form->EditBtn->click(); }, [this] { return !Ran("EDITOR"); }},
      {"publish", [this] { form->z_pro_publish->trigger(); },
       [this] { return !Ran("PUBWIZ") && !drive.Exists("PRG\\pubwiz.ini"); }},
      {"project save",
       [this] {
         projectFile = FileStampOf(kSite);
         form->z_pro_save->trigger();
       },
       [this] { return FileStampOf(kSite) == projectFile; }},
      {"project new", [this] { form->z_pro_new->trigger(); },
       [] { return Project->PageCount() == 3; }},
      {"project load", [this] { form->z_pro_load->trigger(); },
       [] { return Project->PageCount() == 3; }},
      {"exit", [this] { form->z_pro_Exit->trigger(); }, [this] { return !form->Terminated(); }},
      {"close box", [this] { form->close(); },
       [this] { return form->isVisible() && !form->Terminated(); }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    drive.Write("WEB\\INDEX.HTM", Page("Home", kHomeBody));
    StartTyped();
    SaveOutside();
    Script().Answer(TMsgResult::Cancel);
    road.run();
    EXPECT_EQ(AskedText().rfind("D:\\WEB\\INDEX.HTM\r\nchanged on disk", 0), 0u);
    EXPECT_TRUE(road.stopped());
    EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), kTheirs);
    EXPECT_EQ(Pane(), typed);
    EXPECT_TRUE(form->Memo1->GetModified());
    // Asked again next time: nothing was decided.
    Script().Reset();
    Script().Answer(TMsgResult::KeepMine);
    EXPECT_TRUE(Project->SaveCurrentPage());
    EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), typed);
    Script().Reset();
    form.reset();
  }
}
