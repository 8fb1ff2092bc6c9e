// `zendrel --publish PROJECT`: the window's Publish without a window. The project is loaded, the
// site published (PublishSite) with the settings of the program, and the summary box's figures
// and lists printed as lines on the error stream.
#include "publish/CommandLinePublish.h"

#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandLineProject.h"
#include "app/Global.h"
#include "model/pro.h"
#include "platform/core/charset.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/places.h"
#include "platform/ui/execute.h"
#include "publish/Proinfo.h"
#include "publish/publishsite.h"
#include "text/linktarget.h"

namespace {

// Prints each of Paths after Caption, one line each; gives how many there were.
std::size_t PrintList(std::ostream& err, const char* caption,
                      const std::vector<ShortString>& paths) {
  for (const ShortString& p : paths) err << "zendrel: " << caption << ": " << HostOf(p) << '\n';
  return paths.size();
}

// The summary box's figures and lists; gives the number of warnings among them.
std::size_t PrintSummary(std::ostream& err, const TPro& project, const TPublished& published,
                         const TGlobal& settings) {
  const LongInt bytes = project.TotalBytes();
  err << "zendrel: published " << project.FileCount()
      << (project.FileCount() == 1 ? " file" : " files") << ", " << TotalSizeText(bytes).str();
  // The user's name is kept in Windows-1252; the terminal reads UTF-8.
  const ShortString user = project.PublishUserName();
  if (user.view().find_first_not_of(' ') != std::string_view::npos)
    err << ", for " << AnsiToPageText(user.view(), true);
  err << '\n';
  err << "zendrel: upload folder " << HostOf(settings.UploadDir) << ", hand-off file "
      << HostOf(HandOffFileIn(settings.WindowsDir)) << '\n';
  const TPublishPlan& plan = published.plan;
  std::size_t warnings = 0;
  warnings += PrintList(err, "from outside the project's folders", plan.outside);
  warnings += PrintList(err, "no link reaches this page (not published)", plan.unreached);
  warnings +=
      PrintList(err, "linked but not in the project (published as it is, its links not followed)",
                published.pagesLeftOut);
  for (const TUnpublished& u : plan.notPublished)
    err << "zendrel: only pages not in the project link to this (not published): " << HostOf(u.path)
        << " (" << HostOf(u.from) << ", line " << u.line << ")\n";
  warnings += plan.notPublished.size();
  for (const ShortString& m : plan.sheetMissing)
    err << "zendrel: a stylesheet names a missing file: " << m.str() << '\n';
  return warnings + plan.sheetMissing.size();
}

}  // namespace

int PublishProject(const std::string& project, const ShortString& programFile, std::ostream& err) {
  TMessagesTo messages(err);
  const std::optional<TProjectLines> read = ReadProjectLines(project, err);
  if (!read) return 2;
  // One reading of the disk for the whole run: each link is judged once, loading and
  // publishing alike.
  const TVerdictScope verdicts;
  ShortString lastProject;
  TPro pro(TPro::kNewName, lastProject);
  pro.Load(read->file);
  if (pro.FileName() != read->file) return 2;  // reported by Load
  const std::size_t loadWarnings = messages.Count();
  TGlobal settings("Zendrel", kZendrelVersion, nullptr, programFile, nullptr);
  settings.ReadSettings();
  const TPublishTarget target{settings.UploadDir, HandOffFileIn(settings.WindowsDir),
                              settings.UserRec(pro.User()), settings.PageViewer->GetProgramName()};
  TPublished published;
  try {
    published = PublishSite(
        pro, target, [](const std::vector<ShortString>&, std::size_t) { return TAddPages::Leave; });
  } catch (const EZenError& e) {
    err << "zendrel: " << e.what() << "\nzendrel: publishing stopped\n";
    return 2;
  }
  if (!published.done) {
    if (messages.Count() == loadWarnings) err << "zendrel: the project has no home page\n";
    err << "zendrel: nothing was published\n";
    return 2;
  }
  const std::size_t warnings = loadWarnings + PrintSummary(err, pro, published, settings);
  if (warnings)
    err << "zendrel: published with " << warnings << (warnings == 1 ? " warning" : " warnings")
        << '\n';
  return warnings ? 1 : 0;
}
