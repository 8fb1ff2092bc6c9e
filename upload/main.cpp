// zendrel-upload: puts the files that publishing listed on the user's server.
#include <QApplication>
#include <filesystem>
#include <iostream>

#include "platform/core/msgbox.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/qtnotes.h"
#include "resources/pictures.h"
#include "upload/UploadHelp.h"
#include "upload/UploadWnd.h"
#include "upload/batch.h"
#include "upload/cli.h"
#include "upload/keyring.h"
#include "upload/places.h"

int main(int argc, char** argv) {
  const TCommandLine cmd = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (cmd.Help) {
    std::cout << UsageText();
    return kExitOk;
  }
  if (!cmd.Error.empty()) {
    std::cerr << cmd.Error << "\n\n" << UsageText();
    return kExitNoHandOff;
  }
  std::error_code ec;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  const auto place = ProgramPlace(exe);
  if (!place) {
    std::cerr << "The program's folder cannot be named as a DOS path: " << exe << "\n";
    return kExitNoHandOff;
  }
  if (cmd.DryRun) return DryRun(*place, std::cout, std::cerr);
  QuietenQtNotes();
  if (cmd.Batch) {
    // No window: the keyring alone needs Qt's event loop.
    QCoreApplication app(argc, argv);
    TKeyring keyring;
    return RunBatch(*place, {cmd.PasswordStdin, cmd.AllowFrom}, keyring, std::cin, std::cout,
                    std::cerr);
  }
  TApplication app(argc, argv);
  SetApplicationTitle("Zendrel Upload");
  QApplication::setApplicationName(QStringLiteral("Zendrel Upload"));
  QApplication::setWindowIcon(ProgramIcon());
  TQtModalDriver driver;
  InstallModalDriver(&driver);
  InstallUploadHelp(exe);
  TKeyring keyring;
  const int rc = RunUploadProgram(*place, keyring);
  InstallModalDriver(nullptr);
  return rc;
}
