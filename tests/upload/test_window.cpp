// The upload window against real servers on 127.0.0.1: the first start's site dialog, the
// password from the keyring or asked each time, the host key question, Cancel, the summary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "tests/uisupport/scripted.h"
#include "tests/upload/servers.h"
#include "tests/upload/sitefixture.h"
#include "upload/OutsideDlg.h"
#include "upload/PasswordDlg.h"
#include "upload/SiteDlg.h"
#include "upload/UploadWnd.h"
#include "upload/cli.h"
#include "upload/keyring.h"
#include "upload/manifest.h"
#include "upload/places.h"

// Drives the upload window as a user would: tests queue answers for the dialogs and message boxes
// in Script(), press buttons or keys, then read the file list, the last message, the password
// store and the server's folder. Answers have to be queued before the action that opens their
// dialog, because a modal dialog is answered while that action runs. The site and the store belong
// to the fixture and outlast a window, so opening a second one acts like the next start of the
// program. Window is for tests with a real server and needs root; IdleWindow is for those without.
TScriptedModal& Script();

namespace {

using namespace testservers;

// Stands in for the keyring. Tests fill the map to play a password kept earlier, look into it to
// see what was kept and when, and clear the flag to play a desktop without a keyring.
class TMemoryStore : public TPasswordStore {
 public:
  bool Available() override { return available; }
  std::optional<std::string> Read(const std::string& key) override {
    // The key is looked for before the map is indexed, because indexing would add an empty
    // password for a key that is not there.
    if (!available || !kept.count(key)) return std::nullopt;
    return kept[key];
  }
  bool Write(const std::string& key, const std::string& password) override {
    // Without a keyring nothing is stored and the caller is told so by the false it gets back.
    if (available) kept[key] = password;
    return available;
  }
  void Forget(const std::string& key) override { kept.erase(key); }
  bool available = true;
  std::map<std::string, std::string> kept;
};

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsRoot()) GTEST_SKIP() << "the test servers need root for their users and folders";
  }
  std::unique_ptr<TUploadWnd> Open() {
    // The window is not shown here: most tests work on it hidden, and those that need focus or the
    // first start's question call show themselves.
    auto w = std::make_unique<TUploadWnd>("D:\\", site.HandOff(), store);
    w->Options.Pause = std::chrono::milliseconds(50);
    return w;
  }
  // Presses Upload and waits for the end; the summary box is answered.
  void UploadAndWait(TUploadWnd& w) {
    Script().Answer(TMsgResult::Ok);
    // Counted before the click, because Running alone proves nothing: it is false before a run
    // begins as well as after it. Only a message beyond those already there shows that the summary
    // came.
    const std::size_t before = Script().Messages().size();
    QTest::mouseClick(w.UploadBtn, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !w.Running() && !w.Checking() && Script().Messages().size() > before; },
        20000));
  }
  // The next question about outside folders: the folders it lists, then OK.
  void AgreeToOutsideFiles(std::vector<std::string>* shown = nullptr) {
    // The pointer is captured by value and used when the dialog opens, so the list it points to
    // must live until then. The cast relies on the name given to RunForm being that of the
    // dialog's class.
    Script().RunForm("OutsideDlg", [shown](QDialog& f) {
      auto& d = static_cast<TOutsideDlg&>(f);
      if (shown)
        for (int i = 0; i < d.FileList->topLevelItemCount(); ++i) {
          const QTreeWidgetItem* folder = d.FileList->topLevelItem(i);
          shown->push_back(folder->text(0).toStdString());
          for (int j = 0; j < folder->childCount(); ++j)
            shown->push_back(folder->child(j)->text(0).toStdString());
        }
      EXPECT_TRUE(d.CancelBtn->isDefault()) << "a stray Enter uploads nothing";
      QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
  }
  std::string Summary() const {
    const auto m = Script().Messages();
    return m.empty() ? "" : m.back();
  }
  // Called before Open, so that the window starts with a complete site and does not ask for one.
  void WriteSite(const TSiteProfile& s) { ASSERT_TRUE(SaveSite(SettingsFileIn("D:\\"), s)); }

  TPublishedSite site;
  TMemoryStore store;
};

// Without an upload running, the Close button, Escape and the close box each close the window.
class IdleWindow : public Window {
 protected:
  // Lifts the need for root, since the tests on this fixture start no server.
  void SetUp() override {}
};

TEST_F(IdleWindow, CloseButtonEscapeAndTheCloseBoxCloseIt) {
  WriteSite({TProtocol::Ftp, "ftp.example.org", "ann", "", "", "", true, false});
  const std::vector<std::pair<const char*, std::function<void(TUploadWnd&)>>> ways{
      {"Close", [](TUploadWnd& w) { QTest::mouseClick(w.CloseBtn, Qt::LeftButton); }},
      {"Escape", [](TUploadWnd& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"close box", [](TUploadWnd& w) { w.close(); }},
  };
  for (const auto& [name, act] : ways) {
    // A new window for each way, since the one before has been closed.
    auto w = Open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get())) << name;
    act(*w);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000)) << name;
  }
  EXPECT_TRUE(Script().asked.empty()) << "a complete site asks nothing";
}

TEST_F(Window, FirstStartAsksForTheSiteAndKeepsThePasswordOnceALoginWorked) {
  TFtpServer server(false);
  const TSiteProfile want = server.Site();
  // Queued before the window is shown, because showing it without a saved site brings up the
  // dialog.
  Script().RunForm("SiteDlg", [&](QDialog& f) {
    auto& d = static_cast<TSiteDlg&>(f);
    EXPECT_FALSE(d.OKBtn->isEnabled()) << "no server and user yet";
    EXPECT_TRUE(d.RememberBox->isEnabled());
    d.AddressEdit->setText(QString::fromStdString(want.Address));
    d.UserEdit->setText(QString::fromStdString(want.User));
    d.PasswordEdit->setText(QString::fromStdString(server.Password()));
    d.RememberBox->setChecked(true);
    d.FolderEdit->setText(QString::fromStdString(want.Folder));
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  });
  auto w = Open();
  w->show();
  // The dialog comes up from the event loop after show, so the test waits for it before it looks
  // at what was kept.
  ASSERT_TRUE(QTest::qWaitFor([] { return !Script().asked.empty(); }, 5000));
  EXPECT_TRUE(store.kept.empty()) << "no password is kept before a login with it worked";
  EXPECT_EQ(site.d.Read("zendrel-upload.INI").find(server.Password()), std::string::npos)
      << "the password is never written to a file";
  EXPECT_EQ(w->FileList->topLevelItem(2)->text(1).toStdString(), site.d.Host("WEB/PICS/LOGO.GIF"))
      << "a file from outside the upload folder is shown by its full path";

  std::vector<std::string> shown;
  AgreeToOutsideFiles(&shown);
  UploadAndWait(*w);  // no password question: the one typed in the Site dialog goes
  EXPECT_EQ(shown, (std::vector<std::string>{site.d.Host("WEB/PICS").string(),
                                             site.d.Host("WEB/PICS/LOGO.GIF").string()}));
  EXPECT_EQ(Summary(), "Uploaded: 3\nUnchanged: 0\nFailed: 0");
  EXPECT_EQ(w->FileList->topLevelItem(2)->text(3).toStdString(), "uploaded");
  EXPECT_EQ(ReadText(server.Remote() / "LOGO.GIF"), site.Bytes("LOGO.GIF"));
  EXPECT_EQ(store.kept.at(SiteKey(want)), server.Password());
  EXPECT_EQ(w->ExitStatus(), kExitOk);

  // The folder stays confirmed for the site, in this window and the next.
  site.Write("UPL\\INDEX.HTM", "<HTML>changed</HTML>");
  // The logo lies in the outside folder, so this run would have to ask about it had the agreement
  // not been saved. No answer to that question is queued. Two files changed and MY PAGE.HTM did
  // not, hence 2 and 1 in the summary.
  site.Write("WEB\\PICS\\LOGO.GIF", "GIF89a changed");
  w = Open();
  UploadAndWait(*w);
  EXPECT_EQ(Summary(), "Uploaded: 2\nUnchanged: 1\nFailed: 0");
}

TEST_F(Window, WithoutAKeyringThePasswordIsAskedForEachUpload) {
  TDavServer server;
  // Cleared before the window is made, so that it never sees a keyring.
  store.available = false;
  WriteSite(server.Site());
  auto w = Open();
  for (int run = 0; run < 2; ++run) {
    // The question about outside folders comes in the first run alone, as the agreement is kept;
    // the password question comes in both.
    if (run == 0) AgreeToOutsideFiles();
    Script().RunForm("PasswordDlg", [&](QDialog& f) {
      auto& d = static_cast<TPasswordDlg&>(f);
      EXPECT_FALSE(d.RememberBox->isEnabled());
      d.PasswordEdit->setText(QString::fromStdString(server.Password()));
      d.accept();
    });
    UploadAndWait(*w);
    // After the first run this changes the page, so the second sends 1 file and leaves 2. After
    // the second run the same text is written again: the time may differ but the content does not,
    // so the page counts as unchanged in the last run.
    site.Write("UPL\\INDEX.HTM", "<HTML>changed</HTML>");
  }
  EXPECT_EQ(Summary(), "Uploaded: 1\nUnchanged: 2\nFailed: 0");
  site.Write("UPL\\INDEX.HTM", "<HTML>changed</HTML>");
  UploadAndWait(*w);  // nothing to send: no connection, no password asked
  EXPECT_EQ(Summary(), "Uploaded: 0\nUnchanged: 3\nFailed: 0");
  EXPECT_EQ(ReadText(server.Remote() / "INDEX.HTM"), "<HTML>changed</HTML>");
  EXPECT_EQ(w->ExitStatus(), kExitOk);
}

// A kept password that the server refuses is asked for again, and replaced only once the new
// one worked; a wrong one is never kept.
TEST_F(Window, RefusedKeptPasswordIsAskedForAgainAndReplacedAfterALogin) {
  TFtpServer server(false);
  WriteSite(server.Site());
  const std::string key = SiteKey(server.Site());
  store.kept[key] = "an-old-password";
  auto w = Open();
  AgreeToOutsideFiles();
  // The order of the script follows the order of events: the outside folders, the summary of the
  // refused login, the password question, and last the summary that UploadAndWait answers.
  Script().Answer(TMsgResult::Ok);  // the summary of the refused login
  Script().RunForm("PasswordDlg", [&](QDialog& f) {
    auto& d = static_cast<TPasswordDlg&>(f);
    EXPECT_NE(d.WhyLbl->text().toStdString().find("refused the password kept"), std::string::npos);
    EXPECT_TRUE(d.RememberBox->isChecked());
    EXPECT_EQ(store.kept.at(key), "an-old-password") << "kept until a login works";
    d.PasswordEdit->setText(QString::fromStdString(server.Password()));
    d.accept();
  });
  UploadAndWait(*w);
  // UploadAndWait may return after the first summary, in the gap before the second run starts, so
  // the second message is waited for here.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Script().Messages().size() == 2 && !w->Running(); }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Running(); }, 20000));
  EXPECT_NE(Script().Messages()[0].find("The server refused the user name or password."),
            std::string::npos)
      << Script().Messages()[0];
  EXPECT_EQ(Summary(), "Uploaded: 3\nUnchanged: 0\nFailed: 0");
  EXPECT_EQ(store.kept.at(key), server.Password());
}

TEST_F(Window, ChangedFolderCarriesTheKeptPasswordOver) {
  TFtpServer server(false);
  const fs::path other = server.Remote().parent_path() / "other";  // the upload makes no folder
  // Made beforehand, as an upload into a missing folder would stop.
  fs::create_directories(other);
  RunTool({"chown", "65534:65534", other.string()}, "/dev/null");
  WriteSite(server.Site());
  const std::string key = SiteKey(server.Site());
  store.kept[key] = server.Password();
  auto w = Open();
  Script().RunForm("SiteDlg", [&](QDialog& f) {
    auto& d = static_cast<TSiteDlg&>(f);
    EXPECT_TRUE(d.RememberBox->isChecked());
    d.FolderEdit->setText(QStringLiteral("www/other"));
    d.accept();
  });
  // The dialog is opened and answered inside this call, so the store can be checked as soon as it
  // returns.
  w->SiteBtnClick();
  TSiteProfile moved = server.Site();
  moved.Folder = "www/other";
  // The folder is part of the key under which a password is kept. A change of folder must
  // therefore move the entry: the old key goes and the new one has the same password.
  EXPECT_EQ(store.kept.count(key), 0u);
  EXPECT_EQ(store.kept.at(SiteKey(moved)), server.Password());
  AgreeToOutsideFiles();
  UploadAndWait(*w);  // no question: the password came along
  EXPECT_EQ(Summary(), "Uploaded: 3\nUnchanged: 0\nFailed: 0");
}

TEST_F(Window, KeyFileWithoutPassphraseAsksNoPasswordAndUnknownHostKeyShowsItsFingerprint) {
  TSftpServer server;
  WriteSite(server.Site());
  auto w = Open();
  AgreeToOutsideFiles();
  // The refusal of the host key. It is queued before the answer that UploadAndWait adds for the
  // summary, since the boxes come in that order.
  Script().Answer(TMsgResult::No);
  UploadAndWait(*w);
  // The outside folders, the host key and the summary; a password question would have made it
  // four.
  ASSERT_EQ(Script().asked.size(), 3u);
  EXPECT_EQ(Script().asked[0].text, "OutsideDlg") << "no password question before it";
  EXPECT_NE(Script().asked[1].text.find(server.HostKeyFingerprint()), std::string::npos)
      << Script().asked[1].text;
  EXPECT_NE(Summary().find("was not accepted"), std::string::npos) << Summary();
  EXPECT_EQ(w->ExitStatus(), kExitSomeFailed);
}

TEST_F(Window, CancelAndItsAccessKeyInterruptTheFileGoingUp) {
  // 400 MiB, so that the file is still going up when the key is pressed. It is written before the
  // window opens and becomes the fourth item, row 3 of the list.
  site.Write("UPL\\BIG.HTM", std::string(400 << 20, 'b'));
  TFtpServer server(false);
  TSiteProfile s = server.Site();
  // With one connection the three small files go first and the big one is alone at the time of
  // Cancel.
  s.Connections = 1;
  WriteSite(s);
  store.kept[SiteKey(s)] = server.Password();
  auto w = Open();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  AgreeToOutsideFiles();
  Script().Answer(TMsgResult::Ok);
  // Pressed directly and not through UploadAndWait, which would return only after the end, while
  // this test has to act in the middle.
  QTest::mouseClick(w->UploadBtn, Qt::LeftButton);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return w->FileList->topLevelItem(3)->text(3) == "uploading"; }, 20000));
  EXPECT_FALSE(w->CloseBtn->isEnabled());
  // The question about outside folders was a window of its own, so the upload window is made
  // active again; access keys work only in the active window.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  const auto pressed = std::chrono::steady_clock::now();
  // Through the window, as the window system hands a key press over, so that shortcuts apply.
  QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::AltModifier);
  // A button's access key clicks it after a short flash.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w->CancelBtn->isEnabled(); }, 1000))
      << "Alt+C pressed Cancel";
  // The key press only asks for the end; the connection still has to break off and clean up before
  // the folder is looked at.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Running(); }, 20000));
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(3))
      << "Cancel acts at once";
  EXPECT_NE(Summary().find("The upload stopped: Cancelled."), std::string::npos) << Summary();
  EXPECT_EQ(w->ExitStatus(), kExitSomeFailed);
  EXPECT_FALSE(fs::exists(server.Remote() / "BIG.HTM"));
  EXPECT_FALSE(fs::exists(server.Remote() / ".upload-BIG.HTM"));
}

TEST_F(IdleWindow, ServerThatIsNotThereIsToldOnce) {
  TSiteProfile s;
  s.Address = "127.0.0.1:" + std::to_string(FreePort());
  s.User = "ann";
  WriteSite(s);
  // A kept password spares the question, so the one message the test counts is the summary.
  store.kept[SiteKey(s)] = "pw";
  auto w = Open();
  AgreeToOutsideFiles();
  UploadAndWait(*w);
  ASSERT_EQ(Script().Messages().size(), 1u);
  EXPECT_NE(Summary().find("The upload stopped: The server " + s.Address + " cannot be reached."),
            std::string::npos)
      << Summary();
}

TEST_F(IdleWindow, ClashingNamesUploadNothingAndNameBothFiles) {
  // The name differs from INDEX.HTM in case alone and comes from another folder, yet both would go
  // to the one remote folder.
  site.Write("WEB\\index.htm", "another home page");
  WriteSite({TProtocol::Ftp, "127.0.0.1:1", "ann", "", "", "", true, false});
  auto w = Open();
  Script().Answer(TMsgResult::Ok);
  // No agreement to outside files is queued and no run is waited for: the clash is told within the
  // click, before anything is asked or sent.
  QTest::mouseClick(w->UploadBtn, Qt::LeftButton);
  EXPECT_FALSE(w->Running());
  EXPECT_NE(Summary().find("D:\\UPL\\INDEX.HTM and D:\\WEB\\index.htm"), std::string::npos)
      << Summary();
}

TEST_F(IdleWindow, NamesAreShownInTheirEncodingAndChangesAreCheckedInTheBackground) {
  site.Write("UPL\\CAF\xC3\xA9.HTM", "caf\xC3\xA9");
  // The byte EF opens a sequence of three in UTF-8, but only BF follows before the dot, so the
  // name is not valid. It is then shown byte by byte: EF as U+00EF and BF as U+00BF, which are C3
  // AF and C2 BF in the text expected below.
  site.Write("UPL\\NA\xEF\xBF.HTM", "a name that is no UTF-8");
  const TSiteProfile s{TProtocol::Ftp, "ftp.example.org", "ann", "", "", "", true, false};
  WriteSite(s);
  // A manifest of the pages as they are, but at other times: their content is read again.
  TManifest m;
  for (TPlanItem& item : site.Plan()) {
    item.Content.Digest = ContentOf(item.Source.Real).Digest;
    // The digest is right but the time is not, so the window cannot tell from the time alone that
    // a file is unchanged and has to read it.
    item.Content.MTime -= 1000;
    m.Set(item.RemoteName, item.Content);
  }
  // Saved under the site's key before the window opens, so that the window finds it for this site.
  m.Save(ManifestFileIn("D:\\", SiteKey(s)));
  auto w = Open();
  EXPECT_EQ(w->FileList->topLevelItem(3)->text(0), QString::fromUtf8("CAF\xC3\xA9.HTM"));
  EXPECT_EQ(w->FileList->topLevelItem(4)->text(0), QString::fromUtf8("NA\xC3\xAF\xC2\xBF.HTM"));
  // No events have been handled since Open, so the check is still under way and its first state
  // can be seen.
  EXPECT_TRUE(w->Checking());
  EXPECT_EQ(w->FileList->topLevelItem(0)->text(3).toStdString(), "checking");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Checking(); }, 5000));
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(w->FileList->topLevelItem(i)->text(3).toStdString(), "unchanged") << i;
  EXPECT_EQ(w->ExitStatus(), kExitOk);
}

TEST(Program, HandOffFileThatCannotBeReadIsToldAndGivesStatusTwo) {
  TTestDrive d;
  TMemoryStore store;
  // Queued first, because the call below shows its message and returns only after it has been
  // answered.
  Script().Answer(TMsgResult::Ok);
  EXPECT_EQ(RunUploadProgram("D:\\", store), kExitNoHandOff);
  EXPECT_NE(Script().Messages().at(0).find("pubwiz.ini does not exist"), std::string::npos);
}

}  // namespace
