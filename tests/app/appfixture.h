#pragma once
// The real main window, as the program makes it with every subsystem wired in, over a temporary
// drive D:. The program file is D:\PRG\zendrel, so the settings file is D:\PRG\zendrel.INI; a
// small site lies in D:\WEB: the home page INDEX.HTM, A.HTM and B.HTM, listed in that order by
// D:\WEB\SITE.ZPJ.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/inifile.h"
#include "platform/ui/ansi.h"
#include "platform/ui/header.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "tests/app/testwindow.h"
#include "tests/support/testdrive.h"
#include "tests/uisupport/scripted.h"

class TAppTest : public testing::Test {
 protected:
  static constexpr const char* kExe = "D:\\PRG\\zendrel";
  static constexpr const char* kIni = "D:\\PRG\\zendrel.INI";
  static constexpr const char* kSite = "D:\\WEB\\SITE.ZPJ";

  TAppTest() {
    std::filesystem::create_directories(drive.Host("PRG"));
    drive.Write("WEB\\INDEX.HTM", Page("Home", kHomeBody));
    drive.Write("WEB\\A.HTM", Page("Page A", "<P>A</P>"));
    drive.Write("WEB\\B.HTM", Page("Page B", "<P>B</P>"));
    drive.Write("WEB\\SITE.ZPJ", ProjectFile(1, {"INDEX.HTM", "A.HTM", "B.HTM"}));
  }

  ~TAppTest() override { form.reset(); }

  // The home page: three occurrences of the link "a.htm" (one in other letter case), then
  // "b.htm", a missing page, an outside address and a mail address.
  static constexpr const char* kHomeBody =
      "<A HREF=\"a.htm\">one</A>\r\n<A HREF=\"b.htm\">b</A>\r\n<A HREF=\"a.htm\">two</A>\r\n"
      "<A HREF=\"A.HTM\">three</A>\r\n<A HREF=\"gone.htm\">x</A>\r\n"
      "<A HREF=\"http://example.org/\">web</A>\r\n<A HREF=\"mailto:ann@example.org\">mail</A>";

  static std::string Page(const std::string& title, const std::string& body) {
    return "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD>\r\n<BODY>\r\n" + body +
           "\r\n</BODY></HTML>\r\n";
  }

  // A project file of user User and pages in D:\WEB.
  static std::string ProjectFile(int user, const std::vector<std::string>& pages) {
    std::string s = std::to_string(user) + "\r\n";
    for (const std::string& p : pages) s += "D:\\WEB\\" + p + "\r\n";
    return s;
  }

  // The settings file: "Last Project" when given, and user records as "[UserN]" lines.
  void WriteSettings(const std::string& lastProject, const std::string& more = "") {
    drive.Write("PRG\\zendrel.INI", "[Main]\r\nLast Project=" + lastProject + "\r\n" + more);
  }

  std::string Settings() const { return drive.Read("PRG\\zendrel.INI"); }

  // "Last Project" as a fresh reader finds it; "?" when missing.
  std::string LastProjectSetting() const {
    TIniFile ini(kIni);
    return ini.ReadString("Main", "Last Project", "?").str();
  }

  // Creates and shows the main window: the start-up runs.
  TZendrelForm& Start() {
    form.Make(kExe);
    form->show();
    return *form;
  }

  // The subsystems of the window Start made.
  TMarkupCommands& MarkupCmds() const { return form.Program().Markup; }
  TPublishCommands& PublishCmds() const { return form.Program().Publish; }
  TOptionCommands& OptionCmds() const { return form.Program().Options; }
  TPreviewCommands& PreviewCmds() const { return form.Program().Preview; }

  // Shows the window and waits until it has the input focus, for tests of the focus.
  void Activate() {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  std::vector<std::string> PageTitles() const {
    std::vector<std::string> out;
    for (int i = 0; i < form->PageListBox->Count(); ++i) out.push_back(form->PageListBox->Text(i));
    return out;
  }

  std::vector<std::string> ProjectOrder() const {
    TStringList titles;
    Project->GetTitles(titles);
    std::vector<std::string> out;
    for (const ShortString& t : titles) out.push_back(t.str());
    return out;
  }

  std::string Caption() const { return ToAnsi(form->windowTitle()); }
  std::string UserLabel() const { return ToAnsi(form->UserLbl->text()); }
  std::string CurrentTitle() const { return form->Header1->SectionText(1); }

  // A click on entry Index of a list box.
  static void ClickEntry(TListBox& list, int index) {
    const QRect r = list.visualItemRect(list.item(index));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
  }

  TTestDrive drive;
  TTestWindow form;
};
