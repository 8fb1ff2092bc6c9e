// The desktop's keyring for real: a Secret Service (gnome-keyring) in a private D-Bus session,
// started for these tests by with-keyring. Without one the tests skip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/uisupport/scripted.h"
#include "tests/upload/servers.h"
#include "tests/upload/sitefixture.h"
#include "upload/OutsideDlg.h"
#include "upload/SiteDlg.h"
#include "upload/UploadWnd.h"
#include "upload/keyring.h"
#include "upload/places.h"

TScriptedModal& Script();

namespace {

bool HasKeyring(TKeyring& k) {
  return k.Available();
}

TEST(Keyring, KeepsReadsAndForgetsAPassword) {
  TKeyring k;
  if (!HasKeyring(k)) GTEST_SKIP() << "no Secret Service answers: run through with-keyring";
  const std::string key = "ftp://ann@example.org/test-" + std::to_string(getpid()) + "/";
  EXPECT_FALSE(k.Read(key));
  ASSERT_TRUE(k.Write(key, "pass w\xC3\xB6rd"));
  EXPECT_EQ(k.Read(key).value_or(""), "pass w\xC3\xB6rd");
  k.Forget(key);
  EXPECT_FALSE(k.Read(key));
}

// The password typed in the Site dialog with Remember ticked reaches the keyring only once a
// login with it worked; a wrong one never does.
TEST(Keyring, PasswordIsKeptOnlyAfterALoginWithItWorked) {
  TKeyring k;
  if (!HasKeyring(k)) GTEST_SKIP() << "no Secret Service answers: run through with-keyring";
  if (!testservers::IsRoot()) GTEST_SKIP() << "the test server needs root";
  testservers::TFtpServer server(false);
  TPublishedSite site;
  ASSERT_TRUE(SaveSite(SettingsFileIn("D:\\"), server.Site()));
  TUploadWnd w("D:\\", site.HandOff(), k);
  w.Options.Pause = std::chrono::milliseconds(50);
  auto siteWithPassword = [&](const std::string& password) {
    Script().RunForm("SiteDlg", [password](QDialog& f) {
      auto& d = static_cast<TSiteDlg&>(f);
      d.PasswordEdit->setText(QString::fromStdString(password));
      d.RememberBox->setChecked(true);
      d.accept();
    });
    w.SiteBtnClick();
  };
  auto upload = [&] {
    Script().Answer(TMsgResult::Ok);
    const std::size_t before = Script().Messages().size();
    QTest::mouseClick(w.UploadBtn, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Running() && Script().Messages().size() > before; },
                                20000));
  };
  const std::string key = SiteKey(server.Site());
  siteWithPassword("wrong-password");
  Script().RunForm("OutsideDlg", [](QDialog& f) { f.accept(); });
  upload();
  EXPECT_FALSE(k.Read(key)) << "a refused password is not kept";
  siteWithPassword(server.Password());
  EXPECT_FALSE(k.Read(key)) << "not before a login";
  upload();
  EXPECT_EQ(Script().Messages().back(), "Uploaded: 3\nUnchanged: 0\nFailed: 0");
  EXPECT_EQ(k.Read(key).value_or(""), server.Password());
  k.Forget(key);
}

}  // namespace
