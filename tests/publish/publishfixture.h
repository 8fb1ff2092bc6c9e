#pragma once
// The real main window over the temporary drive D: (see TAppTest), with a stub upload program
// D:\PRG\pubwiz.sh that keeps a copy of the hand-off file it was started on (D:\PRG\ran.ini)
// and the number of its arguments (D:\PRG\args.txt), and the details of user 1.

#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "publish/Proinfo.h"
#include "tests/app/appfixture.h"

class TPublishTest : public TAppTest {
 protected:
  static constexpr const char* kUserInfo =
      "[User1]\r\nCountry=SWITZERLAND [CHE]\r\nCity=Bern\r\nState=BE\r\nLast=Smith\r\n"
      "First=Ann\r\nMi=\r\nOccupation=Cook\r\nInterest=Hiking\r\nEmail=ann@example.org\r\n";
  // The "UserInfo" and "Browser" sections the hand-off file gets for user 1.
  static constexpr const char* kHandOffTail =
      "[UserInfo]\r\nFirstName=Ann\r\nMiddleName=\r\nLastName=Smith\r\nCity=Bern\r\nState=BE\r\n"
      "Occupation=Cook\r\nHobbies=Hiking\r\nEmail=ann@example.org\r\nCountry=SWITZERLAND \r\n"
      "CountryCode=CHE\r\n\r\n[Browser]\r\nEXE=D:\\PRG\\browser.sh\r\n";

  TPublishTest() {
    drive.Write("PRG\\pubwiz.sh",
                "#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho $# > args.txt\ncp pubwiz.ini ran.ini\n"
                "sleep 0.3\n");
    std::filesystem::permissions(drive.Host("PRG/pubwiz.sh"), std::filesystem::perms(0755));
  }

  // The settings: the stub upload program, a browser path, user 1, and the project Project.
  void Settings(const std::string& project, const std::string& pubWiz = "D:\\PRG\\pubwiz.sh") {
    WriteSettings(project, "[Programs]\r\nPubWiz=" + pubWiz + "\r\nViewer=D:\\PRG\\browser.sh\r\n" +
                               kUserInfo);
  }

  // Runs Publish through the menu; the summary box is answered with OK (or Cancel) after its
  // texts are kept in Summary.
  void Publish(bool summaryOk = true) {
    Script().RunForm("ProInfoDlg", [this, summaryOk](QDialog& d) {
      auto& box = static_cast<TProInfoDlg&>(d);
      summary = {ToAnsi(box.UserLbl->text()), ToAnsi(box.NumFilesLbl->text()),
                 ToAnsi(box.SizeLbl->text())};
      outside = Texts(*box.OutsideList);
      unreached = Texts(*box.UnreachedList);
      notPublished = Texts(*box.NotPublishedList);
      sheetMissing = Texts(*box.SheetMissingList);
      summaryOk ? d.accept() : d.reject();
    });
    PublishWithoutSummary();
  }
  void PublishWithoutSummary() {
    QTimer::singleShot(150, [this] { minimisedWhileRunning = form->isMinimized(); });
    form->z_pro_publish->trigger();
  }

  static std::vector<std::string> Texts(const QListWidget& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(ToAnsi(list.item(i)->text()));
    return out;
  }

  // The names in the upload folder, sorted.
  std::vector<std::string> Uploaded() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(drive.Host("PRG/upl"), ec))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  bool UploaderRan() const { return drive.Exists("PRG\\ran.ini"); }

  std::vector<std::string> summary;  // user, files, total size
  std::vector<std::string> outside, unreached, notPublished, sheetMissing;
  bool minimisedWhileRunning = false;
};
