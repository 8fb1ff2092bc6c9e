// Publish from the window: the page shown is written back and the upload program checked first;
// then the site is published (PublishSite), the summary shown, and the upload program runs while
// the window is minimised.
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
#include "publish/publishsite.h"

namespace {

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
// without them, or stop.
TAddPages AskToAddPages(const std::vector<ShortString>& pages, std::size_t files) {
  const std::string text = "Pages linked from the site are not in the project:\r\n" +
                           PageList(pages) + "\r\n\r\nThe " + std::to_string(files) +
                           (files == 1 ? " file" : " files") +
                           " that only they link to would not be published. Add these pages to "
                           "the project and publish everything they use?";
  switch (MessageBox(TMsgKind::Confirm, TMsgButtons::YesNoCancel, text)) {
    case TMsgResult::Yes:
      return TAddPages::Add;
    case TMsgResult::No:
      return TAddPages::Leave;
    default:
      return TAddPages::Stop;
  }
}

// Where the window's publishing writes: the program's upload folder and hand-off file, the
// project's user and the web browser of the settings.
TPublishTarget WindowTarget() {
  return {Global->UploadDir, HandOffFileIn(Global->WindowsDir), Global->UserRec(Project->User()),
          Global->PageViewer->GetProgramName()};
}

}  // namespace

void TPublishCommands::z_pro_publishClick() {
  TPublishClose closing(form_);
  // Written back before anything else: no way out may show the page's old text over what was
  // typed, and a page that could not be written is never published stale.
  const bool saved = static_cast<bool>(Project->SaveCurrentPage());
  closing.synced = true;
  if (!saved) return;
  if (!Runnable(Global->PubWiz->GetProgramName())) {
    ShowMsg(20004, "");
    return;
  }
  const TPublished published = PublishSite(*Project, WindowTarget(), AskToAddPages);
  if (!published.done) return;
  ProInfoDlg().ShowFigures(*Project, published.plan);
  if (!ShowModal(ProInfoDlg())) return;
  closing.Minimise();
  Global->PubWiz->SetForm(&form_);
  Global->PubWiz->Execute();
}
