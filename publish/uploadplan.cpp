#include "publish/uploadplan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "model/pro.h"
#include "model/progressstep.h"
#include "model/uploadset.h"
#include "platform/core/checked.h"
#include "platform/core/dospath.h"
#include "text/paths.h"
#include "text/relink.h"

namespace {

// The host folder behind a DOS folder, with links resolved, ending in "/"; empty when there is
// none.
std::string RealFolder(std::string_view dosDir) {
  std::error_code ec;
  const std::string host = HostPathOf(dosDir);
  if (host.empty()) return {};
  const std::filesystem::path real = std::filesystem::weakly_canonical(host, ec);
  return ec ? std::string() : (real / "").string();
}

// True when the file lies in HostFolder or below it, seen through every link.
bool LiesIn(std::string_view dosPath, const std::string& hostFolder) {
  return !hostFolder.empty() && RealFolder(ExtractFilePath(dosPath).view()).starts_with(hostFolder);
}

// Something other than a plain file stands at DosPath (a link, a folder, a device).
bool BlockedDestination(std::string_view dosPath) {
  const std::string host = HostPathOf(dosPath);
  struct stat st;
  if (host.empty()) return true;
  return lstat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The upper-case folders of the project's pages.
std::unordered_set<std::string> PageFolders(const TPro& project) {
  std::unordered_set<std::string> dirs;
  for (std::size_t i = 0; i < static_cast<std::size_t>(project.PageCount()); ++i)
    dirs.insert(UpperCaseAZ(ExtractFilePath(PathKey(project.PageAt(i).FileName().view())).view()));
  return dirs;
}

// True when some folder on the way to Key (an upper-case clean path) is one of Dirs.
bool BelowOneOf(const std::string& key, const std::unordered_set<std::string>& dirs) {
  for (std::size_t cut = key.find('\\'); cut != std::string::npos; cut = key.find('\\', cut + 1))
    if (dirs.contains(key.substr(0, cut + 1))) return true;
  return false;
}

// The names in a host folder, in upper case (a to z).
std::unordered_set<std::string> FoldedNames(const std::string& hostDir) {
  std::unordered_set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(hostDir, ec))
    names.insert(UpperCaseAZ(entry.path().filename().string()));
  return names;
}

// Each new copy (a page's, a stylesheet's) is first made as an empty file of exactly its name,
// unless the folder holds the name in another case already: the writes that follow then find it as
// written, instead of reading the folder's whole listing again after each new file. Made
// exclusively and never through a link. Copies still empty when the writing fails are taken away
// again.
class TReservedCopies {
 public:
  TReservedCopies(const TPublishPlan& plan, const ShortString& uploadDir) {
    ShortString dir = uploadDir;
    RemoveBackslash(dir);
    const std::string hostDir = HostPathOf(dir.view());
    if (hostDir.empty()) return;
    const auto present = FoldedNames(hostDir);
    for (std::size_t i = 0; i < plan.collected.Count(); ++i) {
      if (plan.upload[i] == plan.collected[i]) continue;  // uploaded where it lies
      const ShortString name = ExtractFileName(plan.upload[i].view());
      if (present.contains(UpperCaseAZ(name.view()))) continue;
      std::string host = hostDir + "/" + name.str();
      const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd < 0) continue;
      close(fd);
      made_.push_back(std::move(host));
    }
  }
  ~TReservedCopies() {
    for (const std::string& host : made_) {
      struct stat st;
      if (lstat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        unlink(host.c_str());
    }
  }
  TReservedCopies(const TReservedCopies&) = delete;
  TReservedCopies& operator=(const TReservedCopies&) = delete;
  // Every copy was written: nothing to take away.
  void Keep() { made_.clear(); }

 private:
  std::vector<std::string> made_;
};

void FindClashes(TPublishPlan& plan) {
  std::unordered_set<std::string> names;
  for (const ShortString& f : plan.upload) {
    const ShortString name = ExtractFileName(f.view());
    if (!names.insert(UpperCaseAZ(name.view())).second) plan.clashes.push_back(name);
  }
}

}  // namespace

namespace {

// The stylesheets of Site that are published, by PathKey.
std::unordered_map<std::string, const TSiteFile*> PublishedSheets(const TSiteFiles& site) {
  std::unordered_map<std::string, const TSiteFile*> sheets;
  for (const TSiteFile& f : site.files)
    if (f.sheet && f.published && f.read) sheets.emplace(PathKey(f.path.view()), &f);
  return sheets;
}

// Each reference of the stylesheet File to a file that is not there, with its line.
void AddMissing(const TSiteFile& file, std::vector<ShortString>& missing) {
  std::unordered_map<std::string, bool> gone;  // by value, as judged
  for (const TLinkTarget& t : file.targets)
    gone.emplace(UpperCaseAZ(t.value.view()),
                 t.kind == TAddressKind::Local && !t.path.empty() && !t.Exists());
  ForEachCssValue(file.text, [&](const TLinkValueAt& at) {
    const auto it = gone.find(UpperCaseAZ(at.value));
    if (it != gone.end() && it->second)
      missing.push_back(ExtractFileName(file.onDisk.view()) + ", line " +
                        IntToStr(static_cast<long long>(at.line)).view() + ": " +
                        std::string(at.value));
  });
}

// The copy of the stylesheet File for the upload folder, when its references must change.
std::optional<TSheetCopy> SheetCopy(const TSiteFile& file, const ShortString& dest) {
  std::string flat = FlatSheetText(file.onDisk, file.text);
  if (flat == file.text) return std::nullopt;
  return TSheetCopy{file.onDisk, dest, std::move(flat)};
}

}  // namespace

TPublishPlan PlanPublish(const TSiteFiles& site, const ShortString& uploadDir,
                         const TPro& project) {
  TPublishPlan plan;
  const std::string uploadFolder = RealFolder(uploadDir.view());
  const auto pageDirs = PageFolders(project);
  const auto sheets = PublishedSheets(site);
  for (const ShortString& file : site.published.Files()) {
    const ShortString e = UpperCaseAZ(file.view());
    plan.collected.Add(e);
    if (LiesIn(e.view(), uploadFolder)) plan.inUploadDir.push_back(e);
    if (!BelowOneOf(PathKey(e.view()), pageDirs)) plan.outside.push_back(e);
    const ShortString dest = uploadDir + ExtractFileName(e.view()).view();
    const bool page = IsPageFile(e.view());
    std::optional<TSheetCopy> sheet;
    if (const auto it = sheets.find(PathKey(e.view())); !page && it != sheets.end())
      sheet = SheetCopy(*it->second, dest);
    if (!page && !sheet) {
      plan.upload.Add(e);
      continue;
    }
    if (BlockedDestination(dest.view())) plan.unwritable.push_back(dest);
    plan.upload.Add(dest);
    if (sheet)
      plan.sheets.push_back(std::move(*sheet));
    else
      plan.pageCount = AddWord(plan.pageCount, 1);
  }
  FindClashes(plan);
  for (std::size_t i = 0; i < static_cast<std::size_t>(project.PageCount()); ++i) {
    const ShortString& page = project.PageAt(i).FileName();
    if (!site.published.Contains(page.view())) plan.unreached.push_back(page);
  }
  plan.notPublished = site.unpublished;
  for (const TSiteFile& f : site.files)
    if (f.sheet && f.published && f.read) AddMissing(f, plan.sheetMissing);
  return plan;
}

void WriteUploadPages(const TPublishPlan& plan, const ShortString& uploadDir) {
  if (!DirectoryExists(uploadDir.view())) CreateDir(uploadDir.view());
  TReservedCopies reserved(plan, uploadDir);
  TProgressFinish finish;
  ProgressDlg().Start("Preparing for Upload", "Adjusting file paths", "", 0,
                      plan.pageCount + static_cast<LongInt>(plan.sheets.size()), true);
  TStepThrottle throttle;
  const LongInt steps = plan.pageCount + static_cast<LongInt>(plan.sheets.size());
  LongInt k = 0;
  for (std::size_t i = 0; i < plan.collected.Count(); ++i) {
    const ShortString& e = plan.collected[i];
    if (!IsPageFile(e.view()) || plan.upload[i] == e) continue;
    RelocatePage(e, plan.upload[i], true);
    ++k;
    throttle.Step(ExtractFileName(e.view()).view(), k, k == steps);
  }
  for (const TSheetCopy& sheet : plan.sheets) {
    WriteFileReplacing(sheet.dest.view(), sheet.text);
    if (const std::optional<std::time_t> when = FileGetDate(sheet.source.view()))
      FileSetDate(sheet.dest.view(), *when);
    ++k;
    throttle.Step(ExtractFileName(sheet.source.view()).view(), k, k == steps);
  }
  reserved.Keep();
}
