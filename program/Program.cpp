#include "program/Program.h"

#include <QFile>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Global.h"
#include "app/Main.h"
#include "app/Splash.h"
#include "platform/core/dospath.h"
#include "platform/core/msgbox.h"
#include "platform/ui/Progres.h"
#include "platform/ui/Titledlg.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/qtnotes.h"
#include "program/Zendrel.h"
#include "publish/CommandLinePublish.h"
#include "resources/pictures.h"

namespace {

// The program file's DOS path, or nothing when its host path has none.
std::optional<ShortString> ProgramFile() {
  return DosPathOf(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
}

// The program's own forms (the prompt and the progress window) are made with the main window;
// every other form is made on first use by the window or the subsystem that holds it.
int RunForms(const ShortString& exeName) {
  TZendrel zendrel(exeName);
  ZendrelForm = &zendrel.Form;
  PLineDlg();
  TSplashScreen splash;
  SplashScreen = &splash;
  ProgressDlg();
  splash.ShowAndPaint();
  zendrel.Form.show();
  const int rc = QApplication::exec();
  SplashScreen = nullptr;
  ZendrelForm = nullptr;
  return rc;
}

}  // namespace

int ZendrelMain(int argc, char** argv) {
  if (const std::optional<int> rc =
          RunCommandLine(argc, argv, std::cout, std::cerr, PublishProject))
    return *rc;
  QuietenQtNotes();
  TApplication app(argc, argv);
  SetApplicationTitle("Zendrel");
  QApplication::setApplicationName(QStringLiteral("Zendrel"));
  QApplication::setWindowIcon(ProgramIcon());
  HelpFile = "ZENDREL.HLP";
  TQtModalDriver driver;
  InstallModalDriver(&driver);
  int rc = 1;
  if (const auto exeName = ProgramFile())
    rc = RunForms(*exeName);
  else
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               "The program's folder cannot be named as a DOS path:\r\n" +
                   QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
  InstallModalDriver(nullptr);
  return rc;
}
