// Publish: the site's files are collected and checked before anything is written; then the
// pages go into the upload folder with flat links, the hand-off file is written, the summary
// shown, and the upload program runs while the window is minimised.
#include <algorithm>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/Main.h"
#include "model/pro.h"
#include "platform/core/dospath.h"
#include "platform/core/msgbox.h"
#include "platform/core/places.h"
#include "platform/ui/ansi.h"
#include "platform/ui/execute.h"
#include "platform/ui/guard.h"
#include "platform/ui/launchhost.h"
#include "platform/ui/memo.h"
#include "platform/ui/modal.h"
#include "publish/Proinfo.h"
#include "publish/PublishCommands.h"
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
bool PlanHolds(const TPublishPlan& plan) {
  for (const ShortString& file : plan.inUploadDir)
    Stop("A file to publish lies in the upload folder", file.view());
  for (const ShortString& dest : plan.unwritable)
    Stop("Something other than a file stands in the upload folder", dest.view());
  for (const ShortString& name : plan.clashes) ShowMsg(20008, name.view());
  return plan.inUploadDir.empty() && plan.unwritable.empty() && plan.clashes.empty();
}

// The question's list of pages: the first few, then how many more. A box's text is
// Windows-1252, host names are UTF-8 where they read as such.
std::string PageList(const std::vector<ShortString>& pages) {
  constexpr std::size_t kShown = 8;
  std::string list;
  for (std::size_t i = 0; i < pages.size() && i < kShown; ++i)
    list += "\r\n" + ToAnsi(FromPageText(pages[i].view(), true));
  if (pages.size() > kShown) list += "\r\n(and " + std::to_string(pages.size() - kShown) + " more)";
  return list;
}

// When files are reached only through pages that are not in the project, publishing would leave
// them behind: the user may add those pages first (and the site is collected again), go on
// without them, or stop. False when the user stops.
bool OfferToAddPages(TSiteFiles& site) {
  if (site.unpublished.empty()) return true;
  std::vector<ShortString> pages;
  for (const TSiteFile& f : site.files)
    if (!f.sheet && f.read) pages.push_back(f.onDisk);
  if (pages.empty()) return true;
  const std::size_t n = site.unpublished.size();
  const std::string text = "Pages linked from the site are not in the project:\r\n" +
                           PageList(pages) + "\r\n\r\nThe " + std::to_string(n) +
                           (n == 1 ? " file" : " files") +
                           " that only they link to would not be published. Add these pages to "
                           "the project and publish everything they use?";
  switch (MessageBox(TMsgKind::Confirm, TMsgButtons::YesNoCancel, text)) {
    case TMsgResult::Yes:
      if (Project->AddPagesFromFiles(pages) > 0) site = Project->CompileSite();
      return true;
    case TMsgResult::No:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TPublishCommands::z_pro_publishClick() {
  TPublishClose closing(form_);
  // Written back before anything else: no way out may show the page's old text over what was
  // typed, and a page that could not be written is never published stale.
  const bool saved = static_cast<bool>(Project->SaveCurrentPage());
  closing.synced = true;
  if (!saved || !ReadyToPublish()) return;
  TSiteFiles site = Project->CompileSite();
  if (site.published.Files().Empty() || !OfferToAddPages(site)) return;
  const TPublishPlan plan = PlanPublish(site, Global->UploadDir, *Project);
  if (!PlanHolds(plan)) return;
  WriteUploadPages(plan, Global->UploadDir);
  const TUserRecord& user = Global->UserRec(Project->User());
  if (!WritePubWizFile(*Project, plan.upload, user, Global->PageViewer->GetProgramName(),
                       HandOffFileIn(Global->WindowsDir)))
    return;
  ProInfoDlg().ShowFigures(*Project, plan);
  if (!ShowModal(ProInfoDlg())) return;
  closing.Minimise();
  Global->PubWiz->SetForm(&form_);
  Global->PubWiz->Execute();
}
