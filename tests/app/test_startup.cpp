// Start-up from the settings file, and shut-down with "Exit Zendrel ?".
#include <QPushButton>
#include <QTextBrowser>
#include <QtGlobal>

#include "app/About.h"
#include "app/Splash.h"
#include "appfixture.h"
#include "options/Programs.h"
#include "options/Userdlg.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/ui/execute.h"
#include "platform/ui/helpviewer.h"
#include "tests/support/testenv.h"

namespace {

using TStartup = TAppTest;

TEST_F(TStartup, FirstStartWithoutSettingsFile) {
  Start();
  EXPECT_EQ(Caption(), "Zendrel - <new>");
  EXPECT_EQ(UserLabel(), " ");
  EXPECT_EQ(form->PageListBox->Count(), 0);
  EXPECT_FALSE(form->Memo1->isEnabled());
  EXPECT_EQ(CurrentTitle(), "<empty>");
  EXPECT_EQ(Global->LastProject, "<new>");
  EXPECT_EQ(Global->IniFile->FileName(), kIni);
  EXPECT_EQ(Global->UploadDir, "D:\\PRG\\upl\\");
  EXPECT_TRUE(DirectoryExists("D:\\PRG\\upl"));
  EXPECT_FALSE(drive.Exists("PRG\\zendrel.INI"));  // reading creates nothing
  EXPECT_TRUE(Script().asked.empty());
}

std::vector<std::string>* qtMessages = nullptr;

void RecordQtMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
  qtMessages->push_back(text.toStdString());
}

// Creating the window, its start-up and loading a project leave nothing on the console: the
// window is created with its size limits, so even the offscreen platform has nothing to say.
TEST_F(TStartup, StartsWithoutConsoleMessages) {
  WriteSettings(kSite);
  std::vector<std::string> messages;
  qtMessages = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(RecordQtMessage);
  Start();
  QTest::qWait(20);
  qInstallMessageHandler(previous);
  qtMessages = nullptr;
  EXPECT_EQ(PageTitles().size(), 3u);
  EXPECT_EQ(messages, std::vector<std::string>{});
}

// The splash screen stays up through the start-up, and its last step takes it away.
TEST_F(TStartup, StartUpHidesTheSplashScreen) {
  WriteSettings(kSite);
  TSplashScreen splash;
  SplashScreen = &splash;
  splash.ShowAndPaint();
  form.Make(kExe);
  EXPECT_TRUE(splash.isVisible());
  form->show();
  SplashScreen = nullptr;
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(PageTitles().size(), 3u);
}

TEST_F(TStartup, SettingsFillLaunchersAndUsers) {
  std::filesystem::create_directories(drive.Host("PRG\\upl"));  // already there: no message
  WriteSettings("<new>",
                "[Programs]\r\nEditor=D:\\BIN\\ED.EXE\r\nViewer=D:\\BIN\\VIEW.EXE\r\n"
                "PubWiz=D:\\BIN\\PW.EXE\r\n[User2]\r\nCountry=AUSTRIA [AUT]\r\nCity=Graz\r\n"
                "State=St\r\nLast=Roe\r\nFirst=Rita\r\nMi=Q\r\nOccupation=Cook\r\n"
                "Interest=Jazz\r\nEmail=rita@example.org\r\nUser=ignored\r\n");
  Start();
  EXPECT_EQ(Global->HtmlEditor->GetProgramName(), "D:\\BIN\\ED.EXE");
  EXPECT_EQ(Global->PageViewer->GetProgramName(), "D:\\BIN\\VIEW.EXE");
  EXPECT_EQ(Global->ProjectViewer->GetProgramName(), "D:\\BIN\\VIEW.EXE");
  EXPECT_EQ(Global->PubWiz->GetProgramName(), "D:\\BIN\\PW.EXE");
  EXPECT_EQ(Global->Notepad->GetProgramName(), "NOTEPAD.EXE");
  const TUserRecord& u = Global->UserRec(2);
  const std::vector<std::string> fields = {
      u.UserField.str(), u.Country.str(), u.City.str(),       u.State.str(),    u.Last.str(),
      u.First.str(),     u.Mi.str(),      u.Occupation.str(), u.Interest.str(), u.Email.str()};
  EXPECT_EQ(fields, (std::vector<std::string>{"", "AUSTRIA [AUT]", "Graz", "St", "Roe", "Rita", "Q",
                                              "Cook", "Jazz", "rita@example.org"}));
  EXPECT_EQ(Global->UserName(1), " ");
  EXPECT_THROW(Global->UserRec(5), EListError);
  EXPECT_TRUE(Script().asked.empty());
}

TEST_F(TStartup, LastProjectLoadsAndShowsTheHomePage) {
  WriteSettings(kSite);
  Start();
  EXPECT_EQ(Caption(), "Zendrel - SITE");
  EXPECT_EQ(PageTitles(), (std::vector<std::string>{"Home", "Page A", "Page B"}));
  EXPECT_EQ(form->PageListBox->ItemIndex(), 0);
  EXPECT_EQ(CurrentTitle(), "Home");
  EXPECT_TRUE(form->Memo1->isEnabled());
  EXPECT_EQ(form->Memo1->GetText(), drive.Read("WEB\\INDEX.HTM"));
  std::vector<std::string> links;
  for (int i = 0; i < form->LinkBox->Count(); ++i) links.push_back(form->LinkBox->Text(i));
  EXPECT_EQ(links, (std::vector<std::string>{"a.htm", "b.htm", "gone.htm", "http://example.org/",
                                             "mailto:ann@example.org"}));
  EXPECT_FALSE(Project->Modified());
}

TEST_F(TStartup, EmptyLastProjectSkipsLoading) {
  WriteSettings("");
  Start();
  EXPECT_EQ(Caption(), "Zendrel - <new>");
  EXPECT_EQ(form->PageListBox->Count(), 0);
  EXPECT_EQ(Global->LastProject, "");
  EXPECT_TRUE(Script().asked.empty());
}

TEST_F(TStartup, NewAsLastProjectLoadsNothing) {
  WriteSettings("<new>", "[User1]\r\nLast=Doe\r\nFirst=John\r\n");
  Start();
  EXPECT_EQ(Caption(), "Zendrel - <new>");
  EXPECT_EQ(UserLabel(), "Doe John");
  EXPECT_EQ(form->PageListBox->Count(), 0);
  EXPECT_TRUE(Script().asked.empty());
}

// A missing file is reported at every start, since shut-down writes the name back; New ends it.
TEST_F(TStartup, MissingLastProjectIsReportedUntilNew) {
  WriteSettings("D:\\WEB\\GONE.ZPJ");
  Start();
  ASSERT_EQ(Script().Messages().size(), 1u);
  EXPECT_EQ(Script().Messages()[0], "Could not open Project:\r\nD:\\WEB\\GONE.ZPJ");
  EXPECT_EQ(Caption(), "Zendrel - <new>");
  Script().Answer(TMsgResult::Yes);
  form->close();
  EXPECT_EQ(LastProjectSetting(), "D:\\WEB\\GONE.ZPJ");

  Script().Reset();
  Start();
  EXPECT_EQ(Script().Messages().size(), 1u);
  form->z_pro_newClick();
  Script().Answer(TMsgResult::Yes);
  form->close();
  EXPECT_EQ(LastProjectSetting(), "<new>");
}

TEST_F(TStartup, ProjectOfUserThreeShowsThatUser) {
  drive.Write("WEB\\U3.ZPJ", ProjectFile(3, {"INDEX.HTM"}));
  WriteSettings("D:\\WEB\\U3.ZPJ",
                "[User1]\r\nLast=One\r\nFirst=Ann\r\n[User3]\r\nLast=Three\r\nFirst=Bob\r\n");
  Start();
  EXPECT_EQ(UserLabel(), "Three Bob");
  EXPECT_EQ(Caption(), "Zendrel - U3");
}

TEST_F(TStartup, ClosingWithNoChangesNothing) {
  WriteSettings(kSite);
  const std::string before = Settings();
  Start();
  Script().Answer(TMsgResult::No);
  EXPECT_FALSE(form->close());
  EXPECT_EQ(Script().Messages(), (std::vector<std::string>{"Exit Zendrel ?"}));
  EXPECT_EQ(Script().asked[0].buttons, TMsgButtons::YesNo);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->Terminated());
  ASSERT_NE(Project, nullptr);
  EXPECT_EQ(PageTitles().size(), 3u);
  EXPECT_EQ(Settings(), before);
}

// Yes writes "Last Project", and the next start loads that project.
TEST_F(TStartup, ClosingWithYesWritesLastProject) {
  WriteSettings("<new>", "[User1]\r\nLast=Doe\r\n");
  Start();
  Script().PickFile(kSite);
  form->z_pro_loadClick();
  Script().Answer(TMsgResult::Yes);
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(form->Terminated());
  EXPECT_EQ(Global, nullptr);
  EXPECT_EQ(Project, nullptr);
  EXPECT_EQ(LastProjectSetting(), kSite);
  EXPECT_NE(Settings().find("Last=Doe"), std::string::npos);  // the rest is kept

  Start();
  EXPECT_EQ(Caption(), "Zendrel - SITE");
  EXPECT_EQ(PageTitles().size(), 3u);
}

TEST_F(TStartup, AboutBoxShowsTheVersion) {
  Start();
  std::string version;
  Script().RunForm("AboutBox", [&](QDialog& box) {
    version = ToAnsi(static_cast<TAboutBox&>(box).Version->text());
    EXPECT_EQ(box.windowTitle().toStdString(), "Infos");
    EXPECT_EQ(box.size(), QSize(298, 272));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());  // it cannot be resized
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(box.frameGeometry().center(), form->frameGeometry().center());
    static_cast<TAboutBox&>(box).OKButton->click();
  });
  form->z_help_about->trigger();
  EXPECT_EQ(version, "Version 1.03");
}

// Help > Contents and the dialogs' Help buttons open their topics from the help file where the
// program's layout puts it: beside the program in a build, in the shared data folder beside the
// bin folder when installed.
TEST_F(TStartup, HelpOpensFromTheLayoutsHelpFile) {
  const TEnv xdg("XDG_CONFIG_HOME", drive.Host("cfg").c_str());
  HelpFile = "ZENDREL.HLP";
  const auto helpFile = [](const std::string& where) {
    return "# Contents\r\n" + where + "\r\n# User information\r\n" + where + "\r\n# Programs\r\n" +
           where + "\r\n";
  };
  drive.Write("PRG\\ZENDREL.HLP", helpFile("Beside."));
  for (const std::string where : {"Beside.", "Shared."}) {
    if (where == "Shared.") drive.Write("share\\zendrel\\ZENDREL.HLP", helpFile(where));
    Start();
    const auto expectShown = [&](const char* id) {
      THelpWindow* help = THelpWindow::Existing();
      ASSERT_NE(help, nullptr) << id;
      EXPECT_TRUE(help->isVisible()) << id;
      EXPECT_EQ(help->CurrentId(), id);
      EXPECT_TRUE(help->Browser().toPlainText().contains(QString::fromStdString(where)))
          << id << " " << where;
      help->close();
    };
    form->z_help_cont->trigger();
    expectShown("contents");
    Script().RunForm("UserInfo", [](QDialog& d) {
      static_cast<TUserInfo&>(d).HelpBtn->click();
      d.reject();
    });
    form->z_opt_user->trigger();
    expectShown("user-information");
    Script().RunForm("ProgramsDlg", [](QDialog& d) {
      static_cast<TProgramsDlg&>(d).HelpBtn->click();
      d.reject();
    });
    form->z_opt_programs->trigger();
    expectShown("programs");
  }
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{});
}

}  // namespace
