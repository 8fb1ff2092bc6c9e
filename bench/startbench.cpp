// Start-up with a project, as a whole process, for bench/site-bench: the program's start-up
// sequence (application, modal driver, main window, splash) with the settings file beside the
// program name given, whose last project is loaded at the window's first show; the process
// ends as soon as the window has shown the home page and painted, so its run time is the time
// to a usable window.
//   startbench PROGRAM   PROGRAM a DOS path ("Z:\tmp\x\zendrel"); its settings file is beside it.
#include <QApplication>
#include <cstdio>

#include "app/Main.h"
#include "app/Splash.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "program/Zendrel.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: startbench PROGRAM\n");
    return 2;
  }
  const ShortString exeName(argv[1]);
  int qtArgc = 1;
  TApplication app(qtArgc, argv);
  TQtModalDriver driver;
  InstallModalDriver(&driver);
  int rc = 0;
  {
    TZendrel zendrel(exeName);
    TZendrelForm& form = zendrel.Form;
    ZendrelForm = &form;
    TSplashScreen splash;
    SplashScreen = &splash;
    splash.ShowAndPaint();
    form.show();  // the first show loads the last project and shows its home page
    form.repaint();
    QApplication::processEvents();
    rc = form.isVisible() ? 0 : 1;
    SplashScreen = nullptr;
    ZendrelForm = nullptr;
  }
  InstallModalDriver(nullptr);
  return rc;
}
