#pragma once
// The real main window with the site of TAppTest loaded and small shell scripts on D: as the
// outside programs.

#include <sys/stat.h>

#include <QTest>
#include <QToolButton>
#include <string>

#include "platform/ui/execute.h"
#include "tests/app/appfixture.h"

class TOutsideTest : public TAppTest {
 protected:
  // Writes an executable script below D: (Rel with "\") and gives its DOS path.
  std::string Stub(const std::string& rel, const std::string& body) {
    drive.Write(rel, "#!/bin/sh\n" + body);
    chmod(drive.Host(rel).c_str(), 0755);
    return "D:\\" + rel;
  }

  // Starts the window with the site loaded and these programs set.
  void StartWith(const std::string& editor, const std::string& viewer) {
    WriteSettings(kSite, "[Programs]\r\nEditor=" + editor + "\r\nViewer=" + viewer + "\r\n");
    Start();
  }

  // Types Text at the end of the editor pane, as the user would.
  void TypeAtEnd(const std::string& text) {
    form->Memo1->setFocus();
    form->Memo1->SetSelStart(form->Memo1->GetTextLen());
    QTest::keyClicks(form->Memo1, QString::fromStdString(text));
  }

  std::string Pane() const { return form->Memo1->GetText(); }
  std::string Text(const char* file) const {
    return std::string(Project->PageByFile(file)->Buffer().View());
  }

  static constexpr const char* kHome = "D:\\WEB\\INDEX.HTM";
  static constexpr const char* kB = "D:\\WEB\\B.HTM";
};
