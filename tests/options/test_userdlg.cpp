// The User dialog through the real window: the four users, the project's user chosen at once,
// what OK writes to the settings file, and the user label.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <functional>

#include "options/Userdlg.h"
#include "tests/app/appfixture.h"

class TUserDlg : public TAppTest {
 protected:
  // Runs the User dialog through the menu; Action works on the shown dialog, which is then
  // closed with OK or Cancel.
  void RunUserDialog(const std::function<void(TUserInfo&)>& action, bool ok) {
    Script().RunForm("UserInfo", [&](QDialog& d) {
      auto& dlg = static_cast<TUserInfo&>(d);
      action(dlg);
      if (ok)
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
      else
        QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    });
    form->z_opt_user->trigger();
  }
  static std::vector<std::string> Entries(const QComboBox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.count(); ++i) out.push_back(ToAnsi(box.itemText(i)));
    return out;
  }
  static void Choose(QComboBox& box, int steps) {
    for (int i = 0; i < std::abs(steps); ++i)
      QTest::keyClick(&box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
  }
};

TEST_F(TUserDlg, OffersFourUsersAndTheCountryListWithoutTyping) {
  drive.Write("WEB\\THREE.ZPJ", ProjectFile(3, {"INDEX.HTM"}));
  WriteSettings(
      "D:\\WEB\\THREE.ZPJ",
      "[User3]\r\nLast=Smith\r\nFirst=John\r\nCity=Bern\r\nCountry=switzerland [che]\r\n");
  Start();
  RunUserDialog(
      [](TUserInfo& d) {
        EXPECT_EQ(Entries(*d.UserID),
                  (std::vector<std::string>{"User1", "User2", "Smith John", "User4"}));
        EXPECT_FALSE(d.UserID->isEditable());
        EXPECT_FALSE(d.Country->isEditable());
        EXPECT_EQ(d.Country->count(), 239);
        EXPECT_EQ(d.UserID->currentIndex(), 2);
        EXPECT_EQ(ToAnsi(d.City->text()), "Bern");
        EXPECT_EQ(ToAnsi(d.Country->currentText()), "SWITZERLAND [CHE]");
        EXPECT_EQ(d.windowTitle().toStdString(), "User Info");
        EXPECT_FALSE(d.windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
      },
      false);
}

// Switching users stores what was typed and takes effect at once; Cancel drops only what was
// typed for the user shown last, and leaves the settings file and the user label alone.
TEST_F(TUserDlg, SwitchingKeepsWhatWasTypedAndChangesTheProjectsUser) {
  WriteSettings(kSite);
  Start();
  const std::string settings = Settings();
  RunUserDialog(
      [](TUserInfo& d) {
        d.Last->setText("Jones");
        Choose(*d.UserID, 1);
        EXPECT_EQ(Project->User(), 2);
        EXPECT_EQ(d.Last->text().toStdString(), "");
        d.Last->setText("Brown");
        Choose(*d.UserID, -1);
        EXPECT_EQ(d.Last->text().toStdString(), "Jones");
        Choose(*d.UserID, 1);
        EXPECT_EQ(d.Last->text().toStdString(), "Brown");
        d.Last->setText("dropped");
      },
      false);
  EXPECT_EQ(Project->User(), 2);
  EXPECT_TRUE(Project->Modified());
  EXPECT_EQ(Global->UserRec(1).Last, "Jones");
  EXPECT_EQ(Global->UserRec(2).Last, "Brown");
  EXPECT_EQ(Settings(), settings);
  EXPECT_EQ(UserLabel(), " ");
}

// OK writes the ten keys of each of the four sections ("User" empty) and sets the user label. A
// stored country that is not in the list shows no selection and is kept.
TEST_F(TUserDlg, OkWritesAllFourUsersAndKeepsAnUnknownCountry) {
  WriteSettings(kSite, "[User2]\r\nCountry=ATLANTIS [ATL]\r\n");
  Start();
  RunUserDialog(
      [](TUserInfo& d) {
        d.First->setText("John");
        d.Last->setText("Smith");
        d.Email->setText("john@example.org");
        d.Country->setCurrentIndex(d.Country->findText("GERMANY [DEU]"));
        Choose(*d.UserID, 1);
        EXPECT_EQ(d.Country->currentIndex(), -1);
        d.City->setText("Atlantis");
        Choose(*d.UserID, -1);
      },
      true);
  EXPECT_EQ(UserLabel(), "Smith John");
  TIniFile ini(kIni);
  const char* keys[] = {"User",  "Country", "City",       "State",    "Last",
                        "First", "Mi",      "Occupation", "Interest", "Email"};
  for (int n = 1; n <= 4; ++n)
    for (const char* key : keys)
      EXPECT_NE(ini.ReadString("User" + std::to_string(n), key, "?"), "?") << n << key;
  EXPECT_EQ(ini.ReadString("User1", "Country", ""), "GERMANY [DEU]");
  EXPECT_EQ(ini.ReadString("User1", "Email", ""), "john@example.org");
  EXPECT_EQ(ini.ReadString("User2", "Country", ""), "ATLANTIS [ATL]");
  EXPECT_EQ(ini.ReadString("User2", "City", ""), "Atlantis");
  EXPECT_EQ(ini.ReadString("User1", "User", "?"), "");
}

// A settings file that cannot be written is reported; the records in memory keep what was typed.
TEST_F(TUserDlg, AFailedSettingsWriteIsReported) {
  std::filesystem::create_directories(drive.Host("PRG/zendrel.INI"));
  Start();
  RunUserDialog([](TUserInfo& d) { d.Last->setText("Smith"); }, true);
  EXPECT_EQ(Script().Messages(),
            std::vector<std::string>{
                "Could not save the users in the settings file:\r\nD:\\PRG\\zendrel.INI"});
  EXPECT_EQ(Global->UserRec(1).Last, "Smith");
}
