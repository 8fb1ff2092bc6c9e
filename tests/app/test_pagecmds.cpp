// The Page menu's commands and the page buttons through the main window: New, Add, Remove,
// Set homepage, Save current page and Save as; once with the real file dialogs.
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "appfixture.h"
#include "platform/core/dospath.h"
#include "platform/ui/Titledlg.h"
#include "platform/ui/dialogs.h"

namespace {

constexpr const char* kPageFilter = "HTML Text|*.htm|Text|*.txt;*.asc|All files|*.*";

class TPageCommands : public TAppTest {
 protected:
  void SetUp() override {
    WriteSettings(kSite);
    Start();
    drive.Write("OTHER\\C.HTM", Page("Page C", "<P>C</P>"));
    drive.Write("OTHER\\a.htm", Page("Other A", ""));
  }

  // The prompt of the next modal run: the name typed, then OK.
  static void EnterName(const char* name) {
    Script().RunForm("PLineDlg", [name](QDialog&) {
      PLineDlg().Edit1->setText(QString::fromLatin1(name));
      PLineDlg().OKBtn->click();
    });
  }

  // The file dialogs asked so far.
  static std::vector<TFileRequest> FileDialogs() {
    std::vector<TFileRequest> out;
    for (const TAsked& a : Script().asked)
      if (a.kind == TAskKind::File) out.push_back(a.file);
    return out;
  }

  // Types Text at the end of the editor pane, as the user does.
  void Type(const char* text) {
    form->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->Memo1, QString::fromLatin1(text));
  }

  // The page list's selection moves to page A without the page following it; the home page
  // stays shown.
  void SelectionRunsAhead() {
    form->PageListBox->SetItemIndex(1);
    ASSERT_EQ(Project->SelectedTitle(), "Page A");
    ASSERT_EQ(CurrentTitle(), "Home");
  }
};

TEST_F(TPageCommands, NewAsksANameAndAFileAndShowsThePage) {
  std::string caption, label, shownText;
  Script().RunForm("PLineDlg", [&](QDialog& f) {
    caption = ToAnsi(f.windowTitle());
    label = ToAnsi(PLineDlg().Label1->text());
    shownText = ToAnsi(PLineDlg().Edit1->text());
    PLineDlg().Edit1->setText("  My Page  ");
    PLineDlg().OKBtn->click();
  });
  Script().PickFile("D:\\WEB\\NEW.HTM");
  QTest::mouseClick(form->SpeedButton15, Qt::LeftButton);
  EXPECT_EQ(caption, "Page Name");
  EXPECT_EQ(label, "Name of new page:");
  EXPECT_EQ(shownText, "");
  ASSERT_EQ(FileDialogs().size(), 1u);
  const TFileRequest r = FileDialogs()[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.title, "Save Page");
  EXPECT_EQ(r.defaultExt, "htm");
  EXPECT_EQ(r.filter, kPageFilter);
  EXPECT_EQ(r.options, unsigned{ofHideReadOnly | ofPathMustExist | ofOverwritePrompt});

  const std::string want =
      "<html>\r\n<head><title>My Page</title></head>\r\n<body>\r\n<h1>My Page</h1>\r\n"
      "\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n";
  EXPECT_EQ(drive.Read("WEB\\NEW.HTM"), want);
  EXPECT_EQ(form->Memo1->GetText(), want);
  // The caret waits in the body, a blank line below the heading, where typing begins.
  EXPECT_EQ(form->Memo1->GetSelStart(), want.find("</h1>") + 9);
  EXPECT_EQ(form->Memo1->GetSelLength(), 0);
  QTest::keyClicks(form->Memo1, "Hi");
  EXPECT_NE(form->Memo1->GetText().find("</h1>\r\n\r\nHi\r\n\r\n\r\n</body>"), std::string::npos);
  EXPECT_EQ(PageTitles(), (std::vector<std::string>{"Home", "Page A", "Page B", "My Page"}));
  EXPECT_EQ(form->PageListBox->ItemIndex(), 3);
  EXPECT_EQ(CurrentTitle(), "My Page");
  EXPECT_TRUE(Project->Modified());
}

// A site built from nothing: a new page from the template, an existing page added, then the
// project saved.
TEST_F(TPageCommands, AFreshProjectGetsItsPages) {
  form->z_pro_newClick();
  ASSERT_FALSE(form->Memo1->isEnabled());
  EnterName("Start");
  Script().PickFile("D:\\NEW\\START.HTM");
  std::filesystem::create_directories(drive.Host("NEW"));
  form->z_Page_New->trigger();
  EXPECT_TRUE(form->Memo1->isEnabled());
  EXPECT_EQ(PageTitles(), std::vector<std::string>{"Start"});
  EXPECT_EQ(form->PageListBox->ItemIndex(), 0);
  Script().PickFile("D:\\OTHER\\C.HTM");
  form->z_page_import->trigger();
  EXPECT_EQ(PageTitles(), (std::vector<std::string>{"Start", "Page C"}));
  Script().PickFile("D:\\NEW\\NEW.ZPJ");
  form->z_pro_saveClick();
  EXPECT_EQ(drive.Read("NEW\\NEW.ZPJ"), "1\r\nD:\\NEW\\START.HTM\r\nD:\\OTHER\\C.HTM\r\n");
}

// A name of spaces only is asked again; cancelling then ends the command before the dialog.
TEST_F(TPageCommands, NewRefusesAnEmptyName) {
  EnterName("   ");
  Script().RunForm("PLineDlg", nullptr);
  form->z_Page_New->trigger();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{"Enter a name for the new page."});
  EXPECT_TRUE(FileDialogs().empty());
  EXPECT_EQ(PageTitles().size(), 3u);
  EXPECT_EQ(form->PageListBox->ItemIndex(), 0);
  EXPECT_FALSE(Project->Modified());
}

// Each dialog opens in the folder of the page shown, and a new page's name box does not offer the
// file of the page made before it.
TEST_F(TPageCommands, PageDialogsOpenBesideTheShownPage) {
  EnterName("One");
  Script().PickFile("D:\\WEB\\ONE.HTM");
  form->z_Page_New->trigger();
  EnterName("Two");
  Script().PickFile("D:\\OTHER\\TWO.HTM");
  form->z_Page_New->trigger();
  drive.Write("LIB\\D.HTM", Page("Page D", ""));
  Script().PickFile("D:\\LIB\\D.HTM");
  form->z_page_import->trigger();
  Script().CancelFile();
  form->z_page_import->trigger();
  const std::vector<TFileRequest> r = FileDialogs();
  ASSERT_EQ(r.size(), 4u);
  const std::vector<std::pair<std::string, std::string>> want{
      {"", "D:\\WEB\\"}, {"", "D:\\WEB\\"}, {"*.htm", "D:\\OTHER\\"}, {"*.htm", "D:\\LIB\\"}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(r[i].fileName, want[i].first) << i;
    EXPECT_EQ(r[i].initialDir, want[i].second) << i;
  }
}

TEST_F(TPageCommands, AddOffersTheOpenDialogAndShowsTheAddedPage) {
  Script().PickFile("D:\\OTHER\\C.HTM");
  QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
  ASSERT_EQ(FileDialogs().size(), 1u);
  const TFileRequest r = FileDialogs()[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Load Page");
  EXPECT_EQ(r.fileName, "*.htm");
  EXPECT_EQ(r.filter, kPageFilter);
  EXPECT_EQ(r.options, unsigned{ofHideReadOnly | ofPathMustExist | ofFileMustExist});
  EXPECT_EQ(PageTitles(), (std::vector<std::string>{"Home", "Page A", "Page B", "Page C"}));
  EXPECT_EQ(form->PageListBox->ItemIndex(), 3);
  EXPECT_EQ(CurrentTitle(), "Page C");
  EXPECT_EQ(form->Memo1->GetText(), drive.Read("OTHER\\C.HTM"));
  EXPECT_EQ(form->LinkBox->Count(), 0);
  EXPECT_TRUE(Project->Modified());
}

// The link box is emptied while the dialog is open; without a page added it is filled again.
TEST_F(TPageCommands, AddWithoutAPageAddedKeepsThePageShown) {
  const std::function<void()> choices[] = {
      [] { Script().CancelFile(); },
      [] { Script().PickFile("D:\\OTHER\\a.htm"); },  // its name is A.HTM's
  };
  for (const auto& choose : choices) {
    Script().Reset();
    choose();
    std::vector<int> linksWhileAsked;
    Script().OnAsk = [&](const TAsked&) { linksWhileAsked.push_back(form->LinkBox->Count()); };
    form->z_page_import->trigger();
    EXPECT_EQ(linksWhileAsked.front(), 0);
    EXPECT_EQ(form->LinkBox->Count(), 5);
    EXPECT_EQ(CurrentTitle(), "Home");
    EXPECT_EQ(form->PageListBox->ItemIndex(), 0);
    EXPECT_EQ(PageTitles().size(), 3u);
    EXPECT_FALSE(Project->Modified());
  }
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{"There's already a file with that name in the project"});
}

TEST_F(TPageCommands, RemoveAsksAndKeepsTheFile) {
  ClickEntry(*form->PageListBox, 2);
  Script().Answer(TMsgResult::No);
  QTest::mouseClick(form->SpeedButton11, Qt::LeftButton);
  ASSERT_EQ(Script().asked.size(), 1u);
  EXPECT_EQ(Script().asked[0].text, "Are you sure you want to delete this page:\r\nPage B\r\n");
  EXPECT_EQ(Script().asked[0].msgKind, TMsgKind::Confirm);
  EXPECT_EQ(Script().asked[0].buttons, TMsgButtons::YesNo);
  EXPECT_EQ(PageTitles().size(), 3u);
  EXPECT_FALSE(Project->Modified());

  Script().Answer(TMsgResult::Yes);
  form->z_page_remove->trigger();
  EXPECT_EQ(PageTitles(), (std::vector<std::string>{"Home", "Page A"}));
  EXPECT_EQ(form->PageListBox->ItemIndex(), 1);
  EXPECT_EQ(CurrentTitle(), "Page A");
  EXPECT_EQ(form->Memo1->GetText(), drive.Read("WEB\\A.HTM"));
  EXPECT_TRUE(drive.Exists("WEB\\B.HTM"));
  EXPECT_TRUE(Project->Modified());
}

// A selected page is made current before a command works on it: the
// user sees the page the question is about, and the text typed goes to the page it was typed in.
TEST_F(TPageCommands, CommandsOnTheSelectedPageMakeItCurrentFirst) {
  const struct {
    const char* name;
    std::function<void()> script;
    QAction* TZendrelForm::*item;
    std::vector<std::string> order;
    const char* fileOfA;
    std::size_t asks;  // questions and dialogs of the command
  } cases[] = {
      {"save as",
       [] { Script().PickFile("D:\\WEB\\A2.HTM"); },
       &TZendrelForm::z_page_saveas,
       {"Home", "Page A", "Page B"},
       "D:\\WEB\\A2.HTM",
       1},
      {"remove",
       [] { Script().Answer(TMsgResult::Yes); },
       &TZendrelForm::z_page_remove,
       {"Home", "Page B"},
       "",
       1},
      {"set homepage",
       [] {},
       &TZendrelForm::z_page_SetHomepage,
       {"Page A", "Home", "Page B"},
       "D:\\WEB\\A.HTM",
       0},
  };
  const std::string home = drive.Read("WEB\\INDEX.HTM");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script().Reset();
    form.reset();
    drive.Write("WEB\\INDEX.HTM", home);
    Start();
    SelectionRunsAhead();
    Type("typed at home");
    const std::string typed = form->Memo1->GetText();
    std::vector<std::string> shownWhenAsked;
    Script().OnAsk = [&](const TAsked&) { shownWhenAsked.push_back(CurrentTitle()); };
    c.script();
    (form.get()->*c.item)->trigger();
    EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), typed);
    EXPECT_EQ(Project->FileOfTitle("Home"), "D:\\WEB\\INDEX.HTM");
    EXPECT_EQ(Project->FileOfTitle("Page A"), c.fileOfA);
    EXPECT_EQ(ProjectOrder(), c.order);
    EXPECT_EQ(shownWhenAsked.size(), c.asks);
    for (const std::string& shown : shownWhenAsked) EXPECT_EQ(shown, "Page A");
  }
}

TEST_F(TPageCommands, CommandsWithoutASelectedPageDoNothing) {
  form->PageListBox->SetItemIndex(-1);
  for (QAction* item : {form->z_page_saveas, form->z_page_remove, form->z_page_SetHomepage})
    item->trigger();
  EXPECT_TRUE(Script().asked.empty());
  EXPECT_FALSE(Project->Modified());
  EXPECT_EQ(PageTitles().size(), 3u);
  EXPECT_EQ(CurrentTitle(), "Home");
}

// Save as saves the unsaved text to the old file first, where it is safe whatever becomes of
// the new one; the new file gets it with its links moved.
TEST_F(TPageCommands, SaveAsWritesTheTypedTextToTheOldFileFirst) {
  std::filesystem::create_directories(drive.Host("WEB\\SUB"));
  form->Memo1->SetSelStart(form->Memo1->GetTextLen());
  QTest::keyClicks(form->Memo1, "typed");
  const std::string typed = form->Memo1->GetText();
  Script().PickFile("D:\\WEB\\SUB\\HOME.HTM");
  form->z_page_saveas->trigger();
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), typed);
  EXPECT_NE(drive.Read("WEB\\SUB\\HOME.HTM").find("typed"), std::string::npos);
  EXPECT_EQ(Project->CurFile(), "D:\\WEB\\SUB\\HOME.HTM");
}

// Save as offers the page's file, then shows the page's new text where the caret stood.
TEST_F(TPageCommands, SaveAsShowsTheMovedPage) {
  std::filesystem::create_directories(drive.Host("WEB\\SUB"));
  form->Memo1->SetSelStart(40);
  Script().PickFile("D:\\WEB\\SUB\\HOME.HTM");
  form->z_page_saveas->trigger();
  ASSERT_EQ(FileDialogs().size(), 1u);
  EXPECT_EQ(FileDialogs()[0].fileName, "D:\\WEB\\INDEX.HTM");
  EXPECT_EQ(FileDialogs()[0].title, "Save Page");
  const std::string moved = drive.Read("WEB\\SUB\\HOME.HTM");
  EXPECT_NE(moved, drive.Read("WEB\\INDEX.HTM"));
  EXPECT_EQ(form->Memo1->GetText(), moved);
  EXPECT_EQ(form->Memo1->GetSelStart(), 40);
  EXPECT_FALSE(form->Memo1->GetModified());
  EXPECT_EQ(PageTitles(), (std::vector<std::string>{"Home", "Page A", "Page B"}));
  EXPECT_EQ(form->PageListBox->ItemIndex(), 0);
  EXPECT_EQ(CurrentTitle(), "Home");
  EXPECT_EQ(Project->CurFile(), "D:\\WEB\\SUB\\HOME.HTM");
  ASSERT_GT(form->LinkBox->Count(), 0);
  EXPECT_EQ(form->LinkBox->Text(0), "../A.HTM");  // the links of the new text
  EXPECT_TRUE(Project->Modified());
}

// Set homepage shows the page again from its object: what was typed is written back first.
TEST_F(TPageCommands, SetHomepageKeepsTheTypedText) {
  ClickEntry(*form->PageListBox, 2);
  Type("typed");
  const std::string typed = form->Memo1->GetText();
  form->z_page_SetHomepage->trigger();
  EXPECT_EQ(ProjectOrder(), (std::vector<std::string>{"Page B", "Page A", "Home"}));
  EXPECT_EQ(PageTitles(), ProjectOrder());
  EXPECT_EQ(form->PageListBox->ItemIndex(), 0);
  EXPECT_EQ(drive.Read("WEB\\B.HTM"), typed);
  EXPECT_EQ(form->Memo1->GetText(), typed);
  EXPECT_TRUE(Project->Modified());
}

TEST_F(TPageCommands, SaveButtonWritesThePageAndItsLinks) {
  Type("<IMG SRC=\"new.gif\">");
  QTest::mouseClick(form->z_page_save, Qt::LeftButton);
  EXPECT_EQ(drive.Read("WEB\\INDEX.HTM"), form->Memo1->GetText());
  EXPECT_EQ(form->LinkBox->Count(), 6);
  EXPECT_FALSE(Project->Modified());
}

// --- The real file dialogs --------------------------------------------------------------------

// While it lives, the program's real dialogs are shown instead of the script's answers.
class TRealDialogs {
 public:
  TRealDialogs() { InstallModalDriver(&real_); }
  ~TRealDialogs() { InstallModalDriver(&Script()); }

 private:
  TQtModalDriver real_;
};

// Polls the open modal window until Answer takes it (gives true).
void WhenModal(std::function<bool(QWidget*)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !answer(modal)) return;
    poll->stop();
    poll->deleteLater();
  });
  poll->start();
}

void Later(QObject* target, const char* slot) {
  QMetaObject::invokeMethod(target, slot, Qt::QueuedConnection);
}

// The save dialog names the page's file and asks before replacing it; the open dialog offers
// "*.htm" first and takes only existing files.
TEST_F(TPageCommands, RealDialogsShowTitleFilterAndName) {
  TRealDialogs real;
  std::string saveTitle, suffix, chosen, question;
  QStringList saveFilters;
  WhenModal([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    if (!dlg) return false;
    saveTitle = ToAnsi(dlg->windowTitle());
    saveFilters = dlg->nameFilters();
    suffix = ToAnsi(dlg->defaultSuffix());
    chosen = dlg->selectedFiles().value(0).toStdString();
    Later(dlg, "accept");  // the file exists: the dialog asks first
    WhenModal([&](QWidget* w2) {
      auto* box = qobject_cast<QMessageBox*>(w2);
      if (!box) return false;
      question = box->text().toStdString();
      Later(box->button(QMessageBox::No), "click");
      WhenModal([&](QWidget* w3) {
        auto* again = qobject_cast<QFileDialog*>(w3);
        if (again) Later(again, "reject");
        return again != nullptr;
      });
      return true;
    });
    return true;
  });
  form->z_page_saveas->trigger();
  EXPECT_EQ(saveTitle, "Save Page");
  EXPECT_EQ(saveFilters,
            (QStringList{"HTML Text (*.htm)", "Text (*.txt *.asc)", "All files (*.*)"}));
  EXPECT_EQ(suffix, "htm");
  EXPECT_EQ(chosen, drive.Host("WEB/INDEX.HTM").string());
  EXPECT_NE(question.find("already exists"), std::string::npos) << question;
  EXPECT_EQ(Project->CurFile(), "D:\\WEB\\INDEX.HTM");

  std::string openTitle;
  QStringList openFilters;
  std::string openName;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  WhenModal([&](QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    if (!dlg) return false;
    openTitle = ToAnsi(dlg->windowTitle());
    openFilters = dlg->nameFilters();
    openName = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().toStdString();
    mode = dlg->fileMode();
    Later(dlg, "reject");
    return true;
  });
  form->z_page_import->trigger();
  EXPECT_EQ(openTitle, "Load Page");
  // The initial pattern stands in the name box, not among the filters.
  EXPECT_EQ(openName, "*.htm");
  EXPECT_EQ(openFilters,
            (QStringList{"HTML Text (*.htm)", "Text (*.txt *.asc)", "All files (*.*)"}));
  EXPECT_EQ(mode, QFileDialog::ExistingFile);
  EXPECT_EQ(form->LinkBox->Count(), 5);
}

}  // namespace
