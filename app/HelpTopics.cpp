// The help topic of each window and dialog of the program, by object name, one line each. A
// window not named here takes the topic of the window it belongs to, else the contents.
#include "app/Global.h"
#include "app/Main.h"
#include "platform/core/dospath.h"
#include "platform/ui/helpkey.h"

namespace {

constexpr THelpTopicEntry kHelpTopics[] = {
    {"ZendrelForm", "main"},    {"PageListBox", "pages"},    {"LinkBox", "links"},
    {"LinkReport", "links"},    {"FindDialog", "main"},      {"ReplaceDialog", "main"},
    {"PLineDlg", "pages"},      {"ProgressDlg", "projects"}, {"P2LineDlg", "tags"},
    {"Tag_int_dlg", "tags"},    {"Tag_img_dlg", "tags"},     {"Tag_Hr_Dlg", "tags"},
    {"ListDlg", "tags"},        {"BackDlg", "tags"},         {"ProInfoDlg", "publishing"},
    {"UserInfo", "user"},       {"ProgramsDlg", "programs"}, {"AboutBox", "contents"},
    {"HelpWindow", "contents"},
};

}  // namespace

void InstallProgramHelp() {
  InstallHelpTopics(kHelpTopics,
                    [] { return Global ? HostPathOf(HelpFilePath()) : std::string(); });
}
