// The upload window against real servers on 127.0.0.1: the first start's site dialog, the
// password from the keyring or asked each time, the host key question, Cancel, the summary.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "tests/uisupport/scripted.h"
#include "tests/upload/servers.h"
#include "tests/upload/sitefixture.h"
#include "upload/PasswordDlg.h"
#include "upload/SiteDlg.h"
#include "upload/UploadWnd.h"
#include "upload/cli.h"
#include "upload/keyring.h"
#include "upload/places.h"

TScriptedModal& Script();

namespace {

using namespace testservers;

class TMemoryStore : public TPasswordStore {
 public:
  bool Available() override { return available; }
  std::optional<std::string> Read(const std::string& key) override {
    if (!available || !kept.count(key)) return std::nullopt;
    return kept[key];
  }
  bool Write(const std::string& key, const std::string& password) override {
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
    auto w = std::make_unique<TUploadWnd>("D:\\", site.HandOff(), store);
    w->Options.Pause = std::chrono::milliseconds(50);
    return w;
  }
  // Presses Upload and waits for the end; the summary box is answered.
  void UploadAndWait(TUploadWnd& w) {
    Script().Answer(TMsgResult::Ok);
    QTest::mouseClick(w.UploadBtn, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Running(); }, 20000));
  }
  std::string Summary() const {
    const auto m = Script().Messages();
    return m.empty() ? "" : m.back();
  }
  void WriteSite(const TSiteProfile& s) { ASSERT_TRUE(SaveSite(SettingsFileIn("D:\\"), s)); }

  TPublishedSite site;
  TMemoryStore store;
};

// Without an upload running, the Close button, Escape and the close box each close the window.
class IdleWindow : public Window {
 protected:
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
    auto w = Open();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get())) << name;
    act(*w);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000)) << name;
  }
  EXPECT_TRUE(Script().asked.empty()) << "a complete site asks nothing";
}

TEST_F(Window, FirstStartAsksForTheSiteAndTheKeyringKeepsThePassword) {
  TFtpServer server(false);
  const TSiteProfile want = server.Site();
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
  ASSERT_TRUE(QTest::qWaitFor([] { return !Script().asked.empty(); }, 5000));
  EXPECT_EQ(store.kept.size(), 1u);
  EXPECT_EQ(site.d.Read("zendrel-upload.INI").find(server.Password()), std::string::npos)
      << "the password is never written to a file";

  UploadAndWait(*w);  // no password question: the keyring has it
  EXPECT_EQ(Summary(), "Uploaded: 3\nUnchanged: 0\nFailed: 0");
  EXPECT_EQ(w->FileList->topLevelItem(2)->text(2).toStdString(), "uploaded");
  EXPECT_EQ(ReadText(server.Remote() / "LOGO.GIF"), site.Bytes("LOGO.GIF"));
  EXPECT_EQ(w->ExitStatus(), kExitOk);
}

TEST_F(Window, WithoutAKeyringThePasswordIsAskedForEachUpload) {
  TDavServer server;
  store.available = false;
  WriteSite(server.Site());
  auto w = Open();
  for (int run = 0; run < 2; ++run) {
    Script().RunForm("PasswordDlg", [&](QDialog& f) {
      auto& d = static_cast<TPasswordDlg&>(f);
      EXPECT_FALSE(d.RememberBox->isEnabled());
      d.PasswordEdit->setText(QString::fromStdString(server.Password()));
      d.accept();
    });
    UploadAndWait(*w);
    site.Write("UPL\\INDEX.HTM", "<HTML>changed</HTML>");
  }
  EXPECT_EQ(Summary(), "Uploaded: 1\nUnchanged: 2\nFailed: 0");
  site.Write("UPL\\INDEX.HTM", "<HTML>changed</HTML>");
  UploadAndWait(*w);  // nothing to send: no connection, no password asked
  EXPECT_EQ(Summary(), "Uploaded: 0\nUnchanged: 3\nFailed: 0");
  EXPECT_EQ(ReadText(server.Remote() / "INDEX.HTM"), "<HTML>changed</HTML>");
  EXPECT_EQ(w->ExitStatus(), kExitOk);
}

TEST_F(Window, UnknownHostKeyIsAskedAboutWithItsFingerprint) {
  TSftpServer server;
  WriteSite(server.Site());
  store.kept[SiteKey(server.Site())] = "";
  auto w = Open();
  Script().Answer(TMsgResult::No);
  UploadAndWait(*w);
  ASSERT_EQ(Script().asked.size(), 2u);
  EXPECT_NE(Script().asked[0].text.find(server.HostKeyFingerprint()), std::string::npos)
      << Script().asked[0].text;
  EXPECT_NE(Summary().find("was not accepted"), std::string::npos) << Summary();
  EXPECT_EQ(w->ExitStatus(), kExitSomeFailed);
}

TEST_F(Window, CancelStopsBetweenFilesAndTheSummarySaysSo) {
  for (int i = 0; i < 30; ++i) site.Write("UPL\\P" + std::to_string(i) + ".HTM", "page");
  TFtpServer server(false);
  WriteSite(server.Site());
  store.kept[SiteKey(server.Site())] = server.Password();
  auto w = Open();
  Script().Answer(TMsgResult::Ok);
  QTest::mouseClick(w->UploadBtn, Qt::LeftButton);
  EXPECT_FALSE(w->CloseBtn->isEnabled());
  QTest::mouseClick(w->CancelBtn, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Running(); }, 20000));
  EXPECT_NE(Summary().find("The upload stopped: Cancelled."), std::string::npos) << Summary();
  EXPECT_NE(Summary().find("Not tried: "), std::string::npos) << Summary();
  EXPECT_EQ(w->ExitStatus(), kExitSomeFailed);
  // What went up is whole: every file on the server is one of the site's, complete.
  if (!fs::exists(server.Remote())) return;
  for (const auto& e : fs::directory_iterator(server.Remote()))
    EXPECT_EQ(ReadText(e.path()), site.Bytes(e.path().filename().string()));
}

TEST(Program, HandOffFileThatCannotBeReadIsToldAndGivesStatusTwo) {
  TTestDrive d;
  TMemoryStore store;
  Script().Answer(TMsgResult::Ok);
  EXPECT_EQ(RunUploadProgram("D:\\", store), kExitNoHandOff);
  EXPECT_NE(Script().Messages().at(0).find("pubwiz.ini does not exist"), std::string::npos);
}

}  // namespace
