// The programs dialog through the main window's Options menu: what it shows, what OK stores in
// the settings file and the launchers, and what closing it or cancelling a browse leaves alone.
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "options/Programs.h"
#include "platform/ui/execute.h"
#include "platform/ui/helpviewer.h"
#include "tests/app/appfixture.h"

namespace {

class TPrograms : public TAppTest {
 protected:
  static constexpr const char* kPrograms =
      "[Programs]\r\nEditor=D:\\BIN\\EDIT\r\nViewer=firefox\r\nPubWiz=\r\n";

  // Runs Options / Programs with Action on the dialog.
  void RunDialog(std::function<void(TProgramsDlg&)> action) {
    Script().RunForm("ProgramsDlg",
                     [action](QDialog& f) { action(dynamic_cast<TProgramsDlg&>(f)); });
    form->z_opt_programs->trigger();
  }

  static std::string Text(const QLineEdit* e) { return ToAnsi(e->text()); }

  std::vector<std::string> LauncherNames() const {
    return {Global->HtmlEditor->GetProgramName().str(), Global->PageViewer->GetProgramName().str(),
            Global->ProjectViewer->GetProgramName().str(), Global->PubWiz->GetProgramName().str()};
  }
};

}  // namespace

// The dialog shows the launchers' names; OK stores the texts as they stand (empty, a path that
// does not exist, a host path, a bare name), and the next showing starts from them.
TEST_F(TPrograms, OkStoresThePathsInTheSettingsAndTheLaunchers) {
  WriteSettings("<new>", kPrograms);
  Start();
  RunDialog([&](TProgramsDlg& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Programs");
    EXPECT_EQ(d.size(), QSize(420, 374));
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(Text(d.EditorName), "D:\\BIN\\EDIT");
    EXPECT_EQ(Text(d.ViewerName), "firefox");
    EXPECT_EQ(Text(d.PubWizName), "");
    EXPECT_EQ(d.EditorName->width(), 305);
    EXPECT_EQ(QApplication::focusWidget(), d.EditorName);
    // Tab goes from each edit to its button, then to the next edit, then to OK and Help.
    const QWidget* order[] = {d.EditorName, d.bro_Editor, d.ViewerName, d.bro_Viewer,
                              d.PubWizName, d.bro_PubWiz, d.OKBtn,      d.HelpBtn};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
      const QWidget* next = order[i]->nextInFocusChain();
      while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
      EXPECT_EQ(next, order[i + 1]) << i;
    }
    d.EditorName->setText("/usr/local/bin/no-such-editor");
    d.ViewerName->clear();
    d.PubWizName->setText("D:\\PRG\\upload");
    d.OKBtn->click();
  });
  EXPECT_EQ(LauncherNames(),
            (std::vector<std::string>{"/usr/local/bin/no-such-editor", "", "", "D:\\PRG\\upload"}));
  TIniFile ini(kIni);
  EXPECT_EQ(ini.ReadString("Programs", "Editor", "?").str(), "/usr/local/bin/no-such-editor");
  EXPECT_EQ(ini.ReadString("Programs", "Viewer", "?").str(), "");
  EXPECT_EQ(ini.ReadString("Programs", "PubWiz", "?").str(), "D:\\PRG\\upload");
  // The cleared browser takes effect at once.
  Script().Reset();
  form->TestBtn->click();
  EXPECT_EQ(
      Script().Messages(),
      std::vector<std::string>{"No web browser defined or invalid; Select Options/Programs\r\n"});

  RunDialog([&](TProgramsDlg& d) {
    EXPECT_EQ(Text(d.EditorName), "/usr/local/bin/no-such-editor");
    EXPECT_EQ(Text(d.ViewerName), "");
    EXPECT_EQ(Text(d.PubWizName), "D:\\PRG\\upload");
    d.reject();
  });
}

// A browse puts the chosen file into its own edit; a cancelled browse keeps the edit's text;
// closing the dialog afterwards changes neither the settings file nor the launchers.
TEST_F(TPrograms, BrowseThenCloseChangesNothing) {
  WriteSettings("<new>", kPrograms);
  drive.Write("BIN\\VIEW", "#!/bin/sh\n");
  Start();
  const std::string before = Settings();
  Script().PickFile("D:\\BIN\\VIEW");
  Script().CancelFile();
  RunDialog([&](TProgramsDlg& d) {
    d.bro_Viewer->click();
    EXPECT_EQ(Text(d.ViewerName), "D:\\BIN\\VIEW");
    d.bro_Editor->click();
    EXPECT_EQ(Text(d.EditorName), "D:\\BIN\\EDIT");
    d.close();
  });
  ASSERT_EQ(Script().asked.size(), 3u);
  EXPECT_EQ(Script().asked[1].file.title, "Select Program ");
  EXPECT_EQ(Script().asked[1].file.filter, "Programs|*");
  // The shared dialog opens where the last choice was made.
  EXPECT_EQ(Script().asked[2].file.fileName, "D:\\BIN\\VIEW");
  EXPECT_EQ(Settings(), before);
  EXPECT_EQ(LauncherNames(), (std::vector<std::string>{"D:\\BIN\\EDIT", "firefox", "firefox", ""}));
}

// The real browse dialog: its title and filter, and, while no PubWiz is set, the program folder
// where the upload program lies.
TEST_F(TPrograms, RealBrowseForPubWizOpensInTheProgramFolder) {
  drive.Write("PRG\\upload", "#!/bin/sh\n");
  Start();
  TProgramsDlg& d = OptionCmds().ProgramsDlg();
  TQtModalDriver real;
  InstallModalDriver(&real);
  std::string title, dir;
  QStringList filters;
  // Chooses the file once the dialog is open, again on each tick until it has closed.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    if (title.empty()) {
      title = dlg->windowTitle().toStdString();
      filters = dlg->nameFilters();
      dir = dlg->directory().absolutePath().toStdString();
    }
    // Typed into the name box, as a user would: selectFile leaves a focused box alone.
    auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(drive.Host("PRG/upload").string()));
    QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
  });
  poll.start();
  d.PubWizName->clear();
  d.bro_PubWiz->click();
  poll.stop();
  InstallModalDriver(&Script());
  EXPECT_EQ(title, "Select Program ");
  EXPECT_EQ(filters, QStringList{"Programs (*)"});
  EXPECT_EQ(dir, drive.Host("PRG").string());
  EXPECT_EQ(Text(d.PubWizName), "D:\\PRG\\upload");
  d.PubWizName->clear();
}

TEST_F(TPrograms, HelpShowsTheProgramsTopic) {
  drive.Write("PRG\\ZENDREL.HLP", "# Contents\r\nx\r\n# Programs\r\ny\r\n");
  HelpFile = "ZENDREL.HLP";
  Start();
  RunDialog([&](TProgramsDlg& d) {
    d.HelpBtn->click();
    d.reject();
  });
  THelpWindow* help = THelpWindow::Existing();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->CurrentId(), "programs");
  help->close();
  EXPECT_EQ(Script().Messages(), std::vector<std::string>{});
}
