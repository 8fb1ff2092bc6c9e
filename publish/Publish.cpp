// Publish: the site's files are collected and checked before anything is written; then the
// pages go into the upload folder with flat links, the hand-off file is written, the summary
// shown, and the upload program runs while the window is minimised.
#include <algorithm>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/core/msgbox.h"
#include "platform/ui/execute.h"
#include "platform/ui/guard.h"
#include "platform/ui/launchhost.h"
#include "platform/ui/memo.h"
#include "platform/ui/modal.h"
#include "publish/Proinfo.h"
#include "publish/pubwizfile.h"
#include "publish/uploadplan.h"

namespace {

constexpr std::string_view kNotPublished = "; the site is not published:";

void Stop(std::string_view why, std::string_view what) {
  MessageBox(TMsgKind::Plain, TMsgButtons::Ok,
             std::string(why) + std::string(kNotPublished) + "\r\n" + std::string(what));
}

// The launcher can start Program: it is set, found and runnable.
bool Runnable(const ShortString& program) {
  if (program.empty()) return false;
  const std::string host = HostProgramOf(program.view());
  return !host.empty() && CheckProgramFile(host) == kInstanceStarted;
}

// The closing steps, on every way out: the window comes back to the state it had, and the
// current page is shown again with its caret and view, unless the page does not hold what the
// editor shows (the write-back raised before it took the text).
class TPublishClose {
 public:
  explicit TPublishClose(TZendrelForm& form) : form_(form) {}
  ~TPublishClose() {
    Guarded([this] {
      if (minimised_) Restore();
      if (synced) ShowCurrentPage();
    });
  }
  TPublishClose(const TPublishClose&) = delete;
  TPublishClose& operator=(const TPublishClose&) = delete;

  void Minimise() {
    state_ = form_.windowState();
    minimised_ = true;
    form_.showMinimized();
  }

  bool synced = false;

 private:
  void Restore() {
    if (state_ & Qt::WindowFullScreen)
      form_.showFullScreen();
    else if (state_ & Qt::WindowMaximized)
      form_.showMaximized();
    else
      form_.showNormal();
    form_.activateWindow();
  }

  void ShowCurrentPage() {
    TMemo& memo = *form_.Memo1;
    const Word selStart = memo.GetSelStart();
    const int topLine = memo.GetFirstVisibleLine();
    Project->ShowCurrentPage();
    memo.SetSelStart(std::min(selStart, memo.GetTextLen()));
    memo.LineScroll(topLine - memo.GetFirstVisibleLine());
  }

  TZendrelForm& form_;
  Qt::WindowStates state_;
  bool minimised_ = false;
};

// The upload program is there, the project has pages and every page's file holds its text.
bool ReadyToPublish() {
  if (!Runnable(Global->PubWiz->GetProgramName())) {
    ShowMsg(20004, "");
    return false;
  }
  if (Project->PageCount() == 0) {
    ShowMsg(20003, "");
    return false;
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(Project->PageCount()); ++i)
    if (const THTMPage& page = Project->PageAt(i); page.Unsaved()) {
      Stop("A page could not be saved", page.FileName().view());
      return false;
    }
  return true;
}

// Shows every reason the plan cannot be carried out; true when there is none.
bool PlanHolds(const TUploadPlan& plan) {
  for (const ShortString& file : plan.inUploadDir)
    Stop("A file to publish lies in the upload folder", file.view());
  for (const ShortString& dest : plan.unwritable)
    Stop("Something other than a file stands in the upload folder", dest.view());
  for (const ShortString& name : plan.clashes) ShowMsg(20008, name.view());
  return plan.inUploadDir.empty() && plan.unwritable.empty() && plan.clashes.empty();
}

}  // namespace

void TZendrelForm::z_pro_publishClick() {
  TPublishClose closing(*this);
  // Written back before anything else: no way out may show the page's old text over what was
  // typed, and a page that could not be written is never published stale.
  const bool saved = static_cast<bool>(Project->SaveCurrentPage());
  closing.synced = true;
  if (!saved || !ReadyToPublish()) return;
  TStringList collected;
  if (!Project->CompilePages(collected)) return;
  const TUploadPlan plan = PlanUpload(collected, Global->UploadDir, *Project);
  if (!PlanHolds(plan)) return;
  WriteUploadPages(plan, Global->UploadDir);
  const TUserRecord& user = Global->UserRec(Project->User());
  if (!WritePubWizFile(*Project, plan.upload, user, Global->PageViewer->GetProgramName(),
                       Global->ProgramDir + kPubWizFile))
    return;
  ProInfoDlg().ShowFigures(*Project, plan.outside, plan.unreached);
  if (!ShowModal(ProInfoDlg())) return;
  closing.Minimise();
  Global->PubWiz->SetForm(this);
  Global->PubWiz->Execute();
}
