#include "publish/publishsite.h"

#include <optional>
#include <string>
#include <string_view>

#include "model/pro.h"
#include "platform/core/msgbox.h"
#include "publish/pubwizfile.h"
#include "text/linktarget.h"

namespace {

constexpr std::string_view kNotPublished = "; the site is not published:";

void Stop(std::string_view why, std::string_view what) {
  MessageBox(TMsgKind::Plain, TMsgButtons::Ok,
             std::string(why) + std::string(kNotPublished) + "\r\n" + std::string(what));
}

// The project has pages and every page's file holds its text.
bool ReadyToPublish(const TPro& project) {
  if (project.PageCount() == 0) {
    ShowMsg(20003, "");
    return false;
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(project.PageCount()); ++i)
    if (const THTMPage& page = project.PageAt(i); page.Unsaved()) {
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
  for (const std::string& twins : plan.caseTwins)
    Stop("Files whose names differ only in case lie in one folder", twins);
  return plan.inUploadDir.empty() && plan.unwritable.empty() && plan.clashes.empty() &&
         plan.caseTwins.empty();
}

// The pages of Site that are linked from it but not in the project.
std::vector<ShortString> PagesNotInProject(const TSiteFiles& site) {
  std::vector<ShortString> pages;
  for (const TSiteFile& f : site.files)
    if (!f.sheet && f.read) pages.push_back(f.onDisk);
  return pages;
}

}  // namespace

TPublished PublishSite(TPro& project, const TPublishTarget& target, const TAskAddPages& ask) {
  TPublished result;
  if (!ReadyToPublish(project)) return result;
  // Each link is judged once for the whole run, collecting and rewriting alike; never while a
  // question waits, when the disk may change under the answers.
  std::optional<TVerdictScope> verdicts(std::in_place);
  TSiteFiles site = project.CompileSite();
  if (site.published.Files().Empty()) return result;
  // They are asked about only when they reach files that would otherwise stay behind.
  result.pagesLeftOut = PagesNotInProject(site);
  if (!site.unpublished.empty()) {
    verdicts.reset();
    switch (ask(result.pagesLeftOut, site.unpublished.size())) {
      case TAddPages::Add:
        verdicts.emplace();
        if (project.AddPagesFromFiles(result.pagesLeftOut) > 0) site = project.CompileSite();
        result.pagesLeftOut.clear();
        break;
      case TAddPages::Leave:
        verdicts.emplace();
        break;
      case TAddPages::Stop:
        return result;
    }
  }
  result.plan = PlanPublish(site, target.uploadDir, project);
  if (!PlanHolds(result.plan)) return result;
  WriteUploadPages(result.plan, target.uploadDir);
  verdicts.reset();
  result.done =
      WritePubWizFile(project, result.plan.upload, target.user, target.browser, target.handOffFile);
  return result;
}
