/*
 * Ties the upload program's windows and controls to topics of one help file, for F1 and for the
 * Help menu. InstallUploadHelp works out the file's path and keeps it in a static string, which
 * the F1 handler and the menu items read only when help is asked for. So the menu may be built
 * before the path is set, but a topic opened before then would get an empty path.
 */
#include "upload/UploadHelp.h"

#include <QMenu>
#include <QMenuBar>

#include "platform/core/dospath.h"
#include "platform/core/places.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpviewer.h"
#include "platform/ui/modal.h"

#ifndef ZENDREL_VERSION
#error "ZENDREL_VERSION: the program's version"
#endif

namespace {

constexpr const char* kHelpFileName = "ZENDREL.HLP";  // Zendrel's help, which holds these topics
constexpr const char* kUploadTopic = "the-upload-program";

// Several names may lead to one topic: ProtocolBox and AddressEdit both have protocol-and-server.
// UploadWnd, FileList and z_help_cont, among others, are object names set in code, so renaming one
// there means renaming its entry here.
constexpr THelpTopicEntry kHelpTopics[] = {
    {"UploadWnd", "the-upload-window"},
    {"FileList", "what-the-states-mean"},
    {"OnlyChangedBox", "uploading-only-changed-files"},
    {"SiteDlg", "the-site-dialog"},
    {"ProtocolBox", "protocol-and-server"},
    {"AddressEdit", "protocol-and-server"},
    {"UserEdit", "user-password-and-the-keyring"},
    {"PasswordEdit", "user-password-and-the-keyring"},
    {"RememberBox", "user-password-and-the-keyring"},
    {"FolderEdit", "remote-folder"},
    {"CaFileEdit", "certificate"},
    {"Certificate file", "certificate"},
    {"KeyFileEdit", "ssh-key-and-host-keys"},
    {"SSH key file", "ssh-key-and-host-keys"},
    {"ConnectionsBox", "connections-at-once"},
    {"FailureGroup", "when-a-file-cannot-be-uploaded"},
    {"PasswordDlg", "the-password-dialog"},
    {"OutsideDlg", "files-from-outside-the-upload-folder"},
    {"z_help_cont", kUploadTopic},
    {"z_help_script", "uploading-from-a-script"},
    {"HelpWindow", "the-help-window"},
};

// Built at its first use, so it does not depend on the start-up order of other statics.
std::string& HelpFileHostPath() {
  static std::string path;
  return path;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(QString::fromLatin1(caption));
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

void ShowAbout() {
  MessageBox(TMsgKind::Information, TMsgButtons::Ok,
             std::string("Zendrel Upload\r\nVersion ").append(ZENDREL_VERSION) +
                 "\r\n\r\nPuts the files that Zendrel's Publish listed on your server.");
}

}  // namespace

std::span<const THelpTopicEntry> UploadHelpTopics() {
  return kHelpTopics;
}

void InstallUploadHelp(const std::string& exeHostPath) {
  // A path without a DOS form leaves the string as it was, empty at the first call; the topics are
  // installed all the same.
  if (const auto exe = DosPathOf(exeHostPath))
    HelpFileHostPath() = HostPathOf(PlacesOf(*exe).DataDir + kHelpFileName);
  InstallHelpTopics(kHelpTopics, [] { return HelpFileHostPath(); });
}

QMenuBar* MakeUploadHelpMenu(QWidget* window) {
  auto* bar = new QMenuBar(window);
  QMenu* help = bar->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("z_help"));
  QAction* contents = AddItem(help, "z_help_cont", "&Contents");
  QAction* script = AddItem(help, "z_help_script", "Uploading from a &script");
  help->addSeparator();
  QAction* about = AddItem(help, "z_help_about", "&About");
  // The window is the context object of the three connections, so they end when it is destroyed.
  QObject::connect(contents, &QAction::triggered, window,
                   Guard([] { ShowHelpTopic(HelpFileHostPath(), kUploadTopic); }));
  QObject::connect(script, &QAction::triggered, window,
                   Guard([] { ShowHelpTopic(HelpFileHostPath(), "uploading-from-a-script"); }));
  QObject::connect(about, &QAction::triggered, window, Guard([] { ShowAbout(); }));
  return bar;
}
