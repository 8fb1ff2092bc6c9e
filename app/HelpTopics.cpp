// The help topic of each window, dialog and control of the program, one line each: by object
// name, or by title for the common file dialogs and the one-line prompt. What is not named here
// takes the topic of the window it lies in or belongs to, else the contents. In a menu, F1 takes
// the topic of the item under the cursor, else the menu's.
#include "app/HelpTopics.h"

#include "app/Global.h"
#include "app/Main.h"
#include "platform/core/dospath.h"
#include "platform/ui/helpkey.h"

namespace {

constexpr THelpTopicEntry kHelpTopics[] = {
    // The main window and its parts.
    {"ZendrelForm", "the-main-window"},
    {"Memo1", "the-editor-pane"},
    {"PageListBox", "pages"},
    {"LinkBox", "the-link-box"},
    {"Header1", "the-header-and-the-splitter"},
    {"Notebook1", "the-tag-toolbar"},
    {"PreviewPane", "the-preview"},
    // The menus and their items.
    {"z_pro", "projects"},
    {"z_pro_new", "new"},
    {"z_pro_load", "load"},
    {"z_pro_save", "save-and-save-as"},
    {"z_pro_saveas", "save-and-save-as"},
    {"z_pro_test", "testing-in-the-browser"},
    {"z_pro_checklinks", "the-link-report"},
    {"z_pro_publish", "publishing"},
    {"z_pro_Exit", "exit-and-closing-the-window"},
    {"z_edit", "editing-a-page"},
    {"z_edit_cut", "cut-copy-and-paste"},
    {"z_edit_copy", "cut-copy-and-paste"},
    {"z_edit_paste", "cut-copy-and-paste"},
    {"z_edit_find", "find"},
    {"z_edit_replace", "replace"},
    {"z_page", "pages"},
    {"z_Page_New", "new-page"},
    {"z_page_import", "adding-a-page"},
    {"z_page_remove", "removing-a-page"},
    {"z_page_callNotepad", "outside-editors"},
    {"z_page_callEditor", "outside-editors"},
    {"z_page_test", "testing-in-the-browser"},
    {"z_page_SetHomepage", "the-home-page"},
    {"z_page_saveas", "saving-a-page-under-another-name"},
    {"z_view", "the-preview"},
    {"z_view_preview", "showing-the-preview"},
    {"z_view_outside", "outside-content"},
    {"z_opt", "the-menus"},
    {"z_opt_user", "user-information"},
    {"z_opt_programs", "programs"},
    {"z_help", "the-help-window"},
    {"z_help_cont", "the-help-window"},
    {"z_help_about", "the-menus"},
    // The dialogs and windows.
    {"FindDialog1", "find"},
    {"ReplaceDialog1", "replace"},
    {"Page Name", "new-page"},
    {"eMail Link", "email-link"},
    {"Loading Project", "load"},
    {"Preparing for upload", "what-publish-does"},
    {"Load Project", "load"},
    {"Save Project", "save-and-save-as"},
    {"Save Page", "pages"},
    {"Load Page", "adding-a-page"},
    {"Select File", "filename"},
    {"P2LineDlg", "external-link"},
    {"Tag_int_dlg", "internal-link"},
    {"Tag_img_dlg", "image-file"},
    {"Tag_Hr_Dlg", "horizontal-rule"},
    {"ListDlg", "list-editor"},
    {"BackDlg", "background"},
    {"LinkReport", "the-link-report"},
    {"MarkupBox", "markup"},
    {"OutsideBtn", "outside-addresses"},
    {"ProInfoDlg", "the-summary-project-info"},
    {"UserInfo", "user-information"},
    {"ProgramsDlg", "programs"},
    {"AboutBox", "the-menus"},
    {"HelpWindow", "the-help-window"},
};

}  // namespace

std::span<const THelpTopicEntry> ProgramHelpTopics() {
  return kHelpTopics;
}

void InstallProgramHelp() {
  InstallHelpTopics(kHelpTopics,
                    [] { return Global ? HostPathOf(HelpFilePath()) : std::string(); });
}
