// The Project menu's New, Load, Save, Save as and Exit, and the close query.
#include <QCloseEvent>
#include <functional>

#include "appfixture.h"
#include "platform/ui/dialogs.h"

namespace {

class TProjectCommands : public TAppTest {
 protected:
  void SetUp() override {
    WriteSettings(kSite,
                  "[User1]\r\nLast=One\r\nFirst=Ann\r\n[User3]\r\nLast=Three\r\nFirst=Bob\r\n");
    Start();
  }

  // Reorders the pages as a drag in the page list does.
  void Reorder() {
    form->PageListBox->Move(0, 2);
    Project->TakeOrderFromList();
  }

  // An unnamed project with one page and unsaved changes.
  void UnnamedChangedProject() {
    form->z_pro_newClick();
    ASSERT_TRUE(Project->AddPageFromFile("D:\\WEB\\INDEX.HTM"));
    Project->RefreshPageList();
    Project->TakeOrderFromList();
  }

  const TAsked& OnlyFileDialog() const {
    std::vector<const TAsked*> files;
    for (const TAsked& a : Script().asked)
      if (a.kind == TAskKind::File) files.push_back(&a);
    EXPECT_EQ(files.size(), 1u);
    return *files.front();
  }
};

// Text edits go to the page file and do not mark the project.
TEST_F(TProjectCommands, NewAfterTextEditWritesThePageWithoutAsking) {
  form->Memo1->SetText("<HTML>changed</HTML>");
  form->Memo1->SetModified(true);
  form->z_pro_newClick();
  EXPECT_TRUE(Script().asked.empty());
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), "<HTML>changed</HTML>");
  EXPECT_EQ(Caption(), "Zendrel - <new>");
  EXPECT_EQ(UserLabel(), "One Ann");
  EXPECT_EQ(form->PageListBox->Count(), 0);
  EXPECT_EQ(form->LinkBox->Count(), 0);
  EXPECT_EQ(form->Memo1->GetText(), "");
  EXPECT_FALSE(form->Memo1->isEnabled());
  EXPECT_EQ(CurrentTitle(), "<empty>");
  EXPECT_EQ(Global->LastProject, "<new>");
}

TEST_F(TProjectCommands, ReorderThenNewAsksAndYesSaves) {
  Reorder();
  Script().Answer(TMsgResult::Yes);
  form->z_pro_newClick();
  EXPECT_EQ(Script().Messages(), (std::vector<std::string>{"Save current project ?"}));
  EXPECT_EQ(Script().asked[0].buttons, TMsgButtons::YesNoCancel);
  EXPECT_EQ(drive.Read("WEB\\SITE.ZPJ"), ProjectFile(1, {"A.HTM", "B.HTM", "INDEX.HTM"}));
  EXPECT_EQ(Caption(), "Zendrel - <new>");
}

TEST_F(TProjectCommands, NoInTheQuestionLosesTheChanges) {
  const std::string before = drive.Read("WEB\\SITE.ZPJ");
  Reorder();
  Script().Answer(TMsgResult::No);
  form->z_pro_newClick();
  EXPECT_EQ(drive.Read("WEB\\SITE.ZPJ"), before);
  EXPECT_EQ(form->PageListBox->Count(), 0);
}

TEST_F(TProjectCommands, CancelInTheQuestionKeepsEverything) {
  Reorder();
  const std::string text = form->Memo1->GetText();
  Script().Answer(TMsgResult::Cancel);
  form->z_pro_newClick();
  Script().Answer(TMsgResult::Cancel);
  form->z_pro_loadClick();  // no file dialog either
  Script().Answer(TMsgResult::Cancel);
  form->z_pro_ExitClick();
  EXPECT_EQ(Script().Messages().size(), 3u);
  EXPECT_FALSE(form->Terminated());
  EXPECT_TRUE(Project->Modified());
  EXPECT_EQ(ProjectOrder(), (std::vector<std::string>{"Page A", "Page B", "Home"}));
  EXPECT_EQ(Caption(), "Zendrel - SITE");
  EXPECT_EQ(form->Memo1->GetText(), text);
}

// Yes on a project that was never saved opens the save dialog; cancelling it stops New, as
// the changes would otherwise be lost.
TEST_F(TProjectCommands, YesOnAnUnnamedProjectOpensTheSaveDialog) {
  UnnamedChangedProject();
  Script().Answer(TMsgResult::Yes);
  Script().CancelFile();
  form->z_pro_newClick();
  EXPECT_EQ(OnlyFileDialog().text, "Save Project");
  EXPECT_EQ(form->PageListBox->Count(), 1);
  EXPECT_TRUE(Project->Modified());
}

TEST_F(TProjectCommands, SaveOfAnUnnamedProjectIsSaveAs) {
  UnnamedChangedProject();
  Script().PickFile(kSite);
  form->z_pro_saveClick();
  const TFileRequest& r = OnlyFileDialog().file;
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.title, "Save Project");
  EXPECT_EQ(r.filter, "Zendrel Project|*.zpj");
  EXPECT_EQ(r.defaultExt, "zpj");
  EXPECT_EQ(r.fileName, "");
  EXPECT_EQ(r.options,
            unsigned{ofHideReadOnly | ofPathMustExist | ofOverwritePrompt | ofShareAware});
  EXPECT_EQ(drive.Read("WEB\\SITE.ZPJ"), ProjectFile(1, {"INDEX.HTM"}));
  EXPECT_EQ(Caption(), "Zendrel - SITE");
  EXPECT_FALSE(Project->Modified());
}

// Save as offers the display name, writes the chosen file, and shut-down remembers it.
TEST_F(TProjectCommands, SaveAsNamesTheProject) {
  Script().PickFile("D:\\WEB\\COPY.ZPJ");
  form->z_pro_saveasClick();
  EXPECT_EQ(OnlyFileDialog().file.fileName, "SITE");
  EXPECT_EQ(Caption(), "Zendrel - COPY");
  EXPECT_EQ(drive.Read("WEB\\COPY.ZPJ"), drive.Read("WEB\\SITE.ZPJ"));

  Script().Reset();
  Script().CancelFile();
  form->z_pro_saveasClick();  // cancelled: nothing changes
  EXPECT_EQ(Caption(), "Zendrel - COPY");
  EXPECT_EQ(Global->LastProject, "D:\\WEB\\COPY.ZPJ");

  Script().Answer(TMsgResult::Yes);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(LastProjectSetting(), "D:\\WEB\\COPY.ZPJ");
}

// A project file that cannot be written is reported and does not become the project's name.
TEST_F(TProjectCommands, FailedSaveAsKeepsTheOldName) {
  std::filesystem::create_directories(drive.Host("WEB\\TAKEN.ZPJ"));  // a folder: no file there
  Reorder();
  Script().PickFile("D:\\WEB\\TAKEN.ZPJ");
  Script().Answer(TMsgResult::Ok);  // the report of the failed write
  form->z_pro_saveasClick();
  ASSERT_EQ(Script().Messages().size(), 1u);
  EXPECT_EQ(Script().Messages()[0], "Could not save Project:\r\nD:\\WEB\\TAKEN.ZPJ");
  EXPECT_EQ(Caption(), "Zendrel - SITE");
  EXPECT_EQ(Project->FileName(), "D:\\WEB\\SITE.ZPJ");
  EXPECT_EQ(Global->LastProject, "D:\\WEB\\SITE.ZPJ");
  EXPECT_TRUE(Project->Modified());
}

TEST_F(TProjectCommands, SaveWritesTheNamedProjectWithoutDialog) {
  Reorder();
  form->z_pro_saveClick();
  EXPECT_TRUE(Script().asked.empty());
  EXPECT_EQ(drive.Read("WEB\\SITE.ZPJ"), ProjectFile(1, {"A.HTM", "B.HTM", "INDEX.HTM"}));
  EXPECT_FALSE(Project->Modified());
  EXPECT_EQ(Caption(), "Zendrel - SITE");
}

TEST_F(TProjectCommands, LoadShowsTheChosenProject) {
  drive.Write("WEB\\U3.ZPJ", ProjectFile(3, {"B.HTM", "A.HTM"}));
  Script().PickFile("D:\\WEB\\U3.ZPJ");
  form->z_pro_loadClick();
  const TFileRequest& r = OnlyFileDialog().file;
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Load Project");
  EXPECT_EQ(r.filter, "Zendrel Project|*.zpj");
  EXPECT_EQ(r.defaultExt, "zpj");
  EXPECT_EQ(r.fileName, "*.zpj");
  EXPECT_EQ(r.options, unsigned{ofHideReadOnly | ofPathMustExist | ofCreatePrompt | ofShareAware});
  EXPECT_EQ(PageTitles(), (std::vector<std::string>{"Page B", "Page A"}));
  EXPECT_EQ(CurrentTitle(), "Page B");
  EXPECT_EQ(form->PageListBox->ItemIndex(), 0);
  EXPECT_EQ(form->Memo1->GetText(), drive.Read("WEB\\B.HTM"));
  EXPECT_EQ(Caption(), "Zendrel - U3");
  EXPECT_EQ(UserLabel(), "Three Bob");
  EXPECT_EQ(Global->LastProject, "D:\\WEB\\U3.ZPJ");

  // New after a project of user 3 shows user 1 again.
  form->z_pro_newClick();
  EXPECT_EQ(UserLabel(), "One Ann");
}

TEST_F(TProjectCommands, LoadCancelledKeepsProjectChangesAndText) {
  Reorder();
  form->Memo1->SetText("unsaved words");
  Script().Answer(TMsgResult::No);
  Script().CancelFile();
  form->z_pro_loadClick();
  EXPECT_TRUE(Project->Modified());
  EXPECT_EQ(ProjectOrder(), (std::vector<std::string>{"Page A", "Page B", "Home"}));
  EXPECT_EQ(form->Memo1->GetText(), "unsaved words");
  EXPECT_EQ(Caption(), "Zendrel - SITE");
}

TEST_F(TProjectCommands, LoadOfAMissingFileLeavesAnEmptyProject) {
  Script().PickFile("D:\\WEB\\NONE.ZPJ");
  form->z_pro_loadClick();
  EXPECT_EQ(Script().Messages(),
            (std::vector<std::string>{"Could not open Project:\r\nD:\\WEB\\NONE.ZPJ"}));
  EXPECT_EQ(form->PageListBox->Count(), 0);
  EXPECT_EQ(Caption(), "Zendrel - <new>");
}

// Exit asks only to save; it writes no "Last Project", not even when the window goes.
TEST_F(TProjectCommands, ExitEndsWithoutTheExitQuestion) {
  Script().PickFile("D:\\WEB\\COPY.ZPJ");
  form->z_pro_saveasClick();
  const std::string before = Settings();
  form->z_pro_ExitClick();
  EXPECT_TRUE(form->Terminated());
  EXPECT_EQ(Script().Messages().size(), 0u);
  form.reset();
  EXPECT_EQ(Settings(), before);
  EXPECT_EQ(LastProjectSetting(), kSite);
}

// The window closes only when the save question and "Exit Zendrel ?" both allow it.
TEST_F(TProjectCommands, CloseAsksToSaveThenToExit) {
  Reorder();
  Script().Answer(TMsgResult::Cancel);
  EXPECT_FALSE(form->close());
  EXPECT_EQ(Script().Messages(), (std::vector<std::string>{"Save current project ?"}));

  Script().Reset();
  Script().Answer(TMsgResult::No);
  Script().Answer(TMsgResult::No);
  EXPECT_FALSE(form->close());
  EXPECT_EQ(Script().Messages(),
            (std::vector<std::string>{"Save current project ?", "Exit Zendrel ?"}));
  EXPECT_TRUE(Project->Modified());

  Script().Reset();
  Script().Answer(TMsgResult::Yes);
  Script().Answer(TMsgResult::Yes);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(drive.Read("WEB\\SITE.ZPJ"), ProjectFile(1, {"A.HTM", "B.HTM", "INDEX.HTM"}));
}

// While a waiting launcher keeps the window disabled, a close request is refused unasked.
TEST_F(TProjectCommands, DisabledWindowDoesNotClose) {
  Reorder();
  form->setEnabled(false);
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(Script().asked.empty());
  EXPECT_FALSE(form->Terminated());
  form->setEnabled(true);
}

// A page that cannot be written is not dropped without asking.
TEST_F(TProjectCommands, UnwritablePageAsksBeforeItsTextIsLost) {
  std::filesystem::remove(drive.Host("WEB\\INDEX.HTM"));
  std::filesystem::create_directory(drive.Host("WEB\\INDEX.HTM"));  // a rename over it fails
  form->Memo1->SetText("precious");
  form->Memo1->SetModified(true);
  Script().Answer(TMsgResult::Ok);  // the report of the failed write
  Script().Answer(TMsgResult::No);
  form->z_pro_newClick();
  ASSERT_EQ(Script().Messages().size(), 2u);
  EXPECT_EQ(Script().Messages()[1],
            "The current page could not be saved.\r\nDiscard its changes ?");
  EXPECT_EQ(form->Memo1->GetText(), "precious");
  EXPECT_EQ(PageTitles().size(), 3u);

  Script().Reset();
  Script().Answer(TMsgResult::Ok);
  Script().Answer(TMsgResult::Yes);
  form->z_pro_newClick();
  EXPECT_EQ(form->PageListBox->Count(), 0);
}

// A page left while its write failed is asked about by name, after the current one.
TEST_F(TProjectCommands, PageLeftUnwrittenAsksBeforeItsTextIsLost) {
  std::filesystem::remove(drive.Host("WEB\\B.HTM"));
  std::filesystem::create_directory(drive.Host("WEB\\B.HTM"));
  Project->GoToPage("Page B");
  form->Memo1->SetText("typed on B");
  form->Memo1->SetModified(true);
  Script().Answer(TMsgResult::Ok);  // the report of the failed write
  Project->GoToPage("Home");
  Script().Reset();

  Script().Answer(TMsgResult::No);
  form->z_pro_newClick();
  EXPECT_EQ(
      Script().Messages(),
      std::vector<std::string>{"The page \"Page B\" could not be saved.\r\nDiscard its changes ?"});
  EXPECT_EQ(PageTitles().size(), 3u);
  EXPECT_EQ(Project->PageByTitle("Page B")->Buffer().View(), "typed on B");

  // Once the file can be written again, the page goes to it without a question.
  Script().Reset();
  std::filesystem::remove(drive.Host("WEB\\B.HTM"));
  form->z_pro_newClick();
  EXPECT_TRUE(Script().asked.empty());
  EXPECT_EQ(drive.Read("WEB\\B.HTM"), "typed on B");
  EXPECT_EQ(form->PageListBox->Count(), 0);
}

// Yes to the save question whose save fails stops New, Exit and closing alike.
TEST_F(TProjectCommands, FailedSaveStopsTheCommand) {
  std::filesystem::remove(drive.Host("WEB\\SITE.ZPJ"));
  std::filesystem::create_directory(drive.Host("WEB\\SITE.ZPJ"));
  Reorder();
  const std::vector<std::function<void()>> commands = {[&] { form->z_pro_newClick(); },
                                                       [&] { form->z_pro_ExitClick(); },
                                                       [&] { EXPECT_FALSE(form->close()); }};
  for (const auto& command : commands) {
    Script().Answer(TMsgResult::Yes);
    Script().Answer(TMsgResult::Ok);  // "Could not save Project:"
    command();
    EXPECT_EQ(Script().Messages().size(), 2u);
    EXPECT_EQ(PageTitles().size(), 3u);
    EXPECT_TRUE(Project->Modified());
    EXPECT_FALSE(form->Terminated());
    EXPECT_EQ(Script().Reset(), "");
  }
}

}  // namespace
