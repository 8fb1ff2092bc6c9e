// The main window's test and outside editor commands: the selected page or the home page in the
// web browser, the selected page in the text editor or the HTML editor, read back afterwards.
#include <string>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/msgbox.h"
#include "platform/ui/execute.h"
#include "platform/ui/launchhost.h"
#include "publish/PublishCommands.h"

namespace {

// An editor that ended with an error (a desktop opener that found no program, say) is named,
// as the program that ran, with what it said by its exit status; true when there was none.
bool EndedWell(const TExecute& editor, const ShortString& file) {
  const int status = editor.GetExitStatus();
  if (status == 0) return true;
  const std::string how =
      status == TExecute::kCrashed
          ? "The editor ended abnormally:"
          : "The editor reported a failure (exit status " + std::to_string(status) + "):";
  MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
             how + "\r\n" + HostProgramOf(editor.GetProgramName()) + "\r\n" + file.str());
  return false;
}

// The page file was written back first (a failed write stops the command, so the editor never
// gets the old file); the editor waits, then the page handed over, which need not be the
// current one, is read back, and its file watched for an editor that returned at once.
void EditOutside(TZendrelForm& form, TPageWatch& watch, TExecute& editor, const ShortString& file) {
  editor.SetParameter(file);
  editor.SetForm(&form);
  editor.Execute();
  const bool ran = editor.GetInstance() == 0 && EndedWell(editor, file);
  if (ReadBackAndShow(file) && ran) watch.Watch(file);
}

}  // namespace

void TPublishCommands::z_page_testClick() {
  if (!ProgramExists(Global->PageViewer->GetProgramName())) return ShowMsg(20007, "");
  if (!Project->SaveCurrentPage()) return;
  try {
    const ShortString title = Project->SelectedTitle();
    if (title.empty()) return;
    Global->PageViewer->SetParameter(Project->FileOfTitle(title.view()));
    Global->PageViewer->Execute();
    Project->ShowCurrentPageKeepingPlace();
  } catch (const std::exception&) {
    // a test that cannot be prepared or started ends without a word; start errors have had
    // their box from the launcher
  }
}

void TPublishCommands::z_pro_testClick() {
  if (Project->PageCount() == 0) return ShowMsg(20003, "");
  if (!ProgramExists(Global->ProjectViewer->GetProgramName())) return ShowMsg(20007, "");
  try {
    if (!Project->SaveCurrentPage()) return;
    Global->ProjectViewer->SetParameter(Project->HomePageFile());
    Global->ProjectViewer->Execute();
  } catch (const std::exception&) {
    // as for the page test
  }
}

void TPublishCommands::z_page_callEditorClick() {
  if (!ProgramExists(Global->HtmlEditor->GetProgramName())) return ShowMsg(20006, "");
  if (Project->PageCount() == 0) return ShowMsg(20003, "");
  if (!Project->SaveCurrentPage()) return;
  const ShortString file = Project->SelectedPageFile();
  if (file.empty()) return ShowMsg(20005, "");
  EditOutside(form_, PageWatch, *Global->HtmlEditor, file);
}

// The plain editor is not checked beforehand: when none is found, the launcher says so.
void TPublishCommands::z_page_callNotepadClick() {
  if (!Project->SaveCurrentPage()) return;
  const ShortString file = Project->SelectedPageFile();
  if (Project->PageCount() == 0) return ShowMsg(20003, "");
  if (file.empty()) return ShowMsg(20005, "");
  EditOutside(form_, PageWatch, *Global->Notepad, file);
}
