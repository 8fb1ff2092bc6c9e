// The upload program's help: its table leads to headings of the shipped help, F1 in its window
// and dialogs opens the topic of what has the focus, and the Help menu and buttons reach theirs.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "platform/core/msgbox.h"
#include "platform/ui/helpviewer.h"
#include "tests/uisupport/scripted.h"
#include "tests/upload/sitefixture.h"
#include "upload/OutsideDlg.h"
#include "upload/PasswordDlg.h"
#include "upload/SiteDlg.h"
#include "upload/UploadHelp.h"
#include "upload/UploadWnd.h"
#include "upload/keyring.h"
#include "upload/places.h"

// Puts the shipped help on a test drive, opens the upload window over it and checks which topic
// the help window shows after a key press, a menu choice or a button. The fixture writes the help,
// installs it and saves a complete site before it makes the window, so no site question comes up.
// F1On and Shown turn what the help window shows into a topic id that a test can compare. The one
// message box, About, is answered through Script().
TScriptedModal& Script();

namespace {

std::string ShippedHelpText() {
  // Read in binary, so that the line ends reach the index exactly as they are in the shipped file.
  std::ifstream in(ZENDREL_HELP_FILE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store that keeps nothing and says it is not available. No test here logs in, so no password is
// needed, and the desktop's own keyring is left alone.
class TNoKeyring : public TPasswordStore {
 public:
  bool Available() override { return false; }
  std::optional<std::string> Read(const std::string&) override { return std::nullopt; }
  bool Write(const std::string&, const std::string&) override { return false; }
  void Forget(const std::string&) override {}
};

class TUploadHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    SetApplicationTitle("Zendrel Upload");
    site.d.Write("ZENDREL.HLP", ShippedHelpText());
    InstallUploadHelp(site.d.Host("zendrel-upload").string());
    ASSERT_TRUE(SaveSite(SettingsFileIn("D:\\"),
                         {TProtocol::Ftp, "ftp.example.org", "ann", "", "", "", true, false}));
    wnd = std::make_unique<TUploadWnd>("D:\\", site.HandOff(), store);
    wnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
  }
  void TearDown() override {
    // The help window is found through a static call and not owned by the fixture, so it is closed
    // here lest the next test find it open.
    if (THelpWindow* help = THelpWindow::Existing()) help->close();
    SetApplicationTitle("");
  }
  // Gives an empty string when no help window is visible, so a key that opened nothing fails the
  // comparison instead of dereferencing null.
  static std::string Shown() {
    THelpWindow* help = THelpWindow::Existing();
    return help && help->isVisible() ? help->CurrentId() : "";
  }
  // The help window is closed first. A topic left from an earlier press could otherwise pass for
  // the answer to this one.
  static std::string F1On(QWidget* widget) {
    if (THelpWindow* help = THelpWindow::Existing()) help->close();
    QTest::keyClick(widget, Qt::Key_F1);
    return Shown();
  }
  QAction* HelpItem(const char* name) const {
    auto* bar = wnd->findChild<QMenuBar*>();
    return bar ? bar->findChild<QAction*>(name) : nullptr;
  }

  // The window is declared last and so destroyed first, while the store and the site it was made
  // with still exist.
  TPublishedSite site;
  TNoKeyring store;
  std::unique_ptr<TUploadWnd> wnd;
};

}  // namespace

TEST(UploadHelpTopics, EveryEntryLeadsToAHeadingOfTheShippedHelp) {
  const THelpIndex index = IndexHelp(ShippedHelpText());
  ASSERT_FALSE(UploadHelpTopics().empty());
  for (const THelpTopicEntry& e : UploadHelpTopics())
    EXPECT_NE(index.TopicOf(e.topic), nullptr) << e.name << ": " << e.topic;
}

TEST_F(TUploadHelp, F1InTheWindowAndTheHelpMenu) {
  EXPECT_EQ(F1On(wnd->UploadBtn), "the-upload-window");
  EXPECT_EQ(F1On(wnd->FileList), "what-the-states-mean");
  EXPECT_EQ(F1On(wnd->OnlyChangedBox), "uploading-only-changed-files");
  EXPECT_EQ(THelpWindow::Existing()->windowTitle(), "Zendrel Upload Help");

  auto* bar = wnd->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  ASSERT_NE(bar->findChild<QMenu*>("z_help"), nullptr);
  EXPECT_EQ(bar->findChild<QMenu*>("z_help")->title(), "&Help");
  // The help window is still open from the last F1, so the menu item has to move it to another
  // topic.
  HelpItem("z_help_cont")->trigger();
  EXPECT_EQ(Shown(), "the-upload-program");
  HelpItem("z_help_script")->trigger();
  EXPECT_EQ(Shown(), "uploading-from-a-script");
  // The answer is queued before the trigger, because the About box is modal and is answered while
  // the trigger runs.
  Script().Answer(TMsgResult::Ok);
  HelpItem("z_help_about")->trigger();
  ASSERT_EQ(Script().Messages().size(), 1u);
  EXPECT_TRUE(Script().Messages()[0].starts_with("Zendrel Upload\r\nVersion 1.03"));
}

TEST_F(TUploadHelp, F1InTheDialogsOpensTheSectionOfTheControl) {
  TSiteDlg siteDlg(wnd.get());
  const std::pair<QWidget*, const char*> controls[] = {
      {siteDlg.ProtocolBox, "protocol-and-server"},
      {siteDlg.AddressEdit, "protocol-and-server"},
      {siteDlg.PasswordEdit, "user-password-and-the-keyring"},
      {siteDlg.FolderEdit, "remote-folder"},
      {siteDlg.CaFileEdit, "certificate"},
      {siteDlg.KeyFileEdit, "ssh-key-and-host-keys"},
      {siteDlg.ConnectionsBox, "connections-at-once"},
      {siteDlg.StopBtn, "when-a-file-cannot-be-uploaded"},
      {siteDlg.OKBtn, "the-site-dialog"},
  };
  siteDlg.show();
  for (const auto& [control, topic] : controls) EXPECT_EQ(F1On(control), topic) << topic;
  siteDlg.findChild<QPushButton*>("HelpBtn")->click();
  EXPECT_EQ(Shown(), "the-site-dialog");

  // This dialog is never shown: the key goes straight to its edit.
  TPasswordDlg password(wnd.get());
  EXPECT_EQ(F1On(password.PasswordEdit), "the-password-dialog");
  TOutsideDlg outside(wnd.get());
  // The help window still shows the password dialog's topic here, so the next check passes only if
  // the button changed it.
  outside.findChild<QPushButton*>("HelpBtn")->click();
  EXPECT_EQ(Shown(), "files-from-outside-the-upload-folder");
  EXPECT_TRUE(Script().asked.empty());
}
