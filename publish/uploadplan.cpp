#include "publish/uploadplan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <unordered_set>

#include "model/pro.h"
#include "model/progressstep.h"
#include "model/uploadset.h"
#include "platform/core/checked.h"
#include "platform/core/dospath.h"
#include "text/paths.h"
#include "text/relink.h"

namespace {

bool IsPageExt(std::string_view ext) {
  return SameTextAZ(ext, ".HTM") || SameTextAZ(ext, ".HTML");
}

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

// Each new page copy is first made as an empty file of exactly its name, unless the folder holds
// the name in another case already: the writes that follow then find it as written, instead of
// reading the folder's whole listing again after each new file. Made exclusively and never
// through a link. Copies still empty when the writing fails are taken away again.
class TReservedCopies {
 public:
  TReservedCopies(const TUploadPlan& plan, const ShortString& uploadDir) {
    ShortString dir = uploadDir;
    RemoveBackslash(dir);
    const std::string hostDir = HostPathOf(dir.view());
    if (hostDir.empty()) return;
    const auto present = FoldedNames(hostDir);
    for (std::size_t i = 0; i < plan.collected.Count(); ++i) {
      if (!IsPageFile(plan.collected[i].view())) continue;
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

void FindClashes(TUploadPlan& plan) {
  std::unordered_set<std::string> names;
  for (const ShortString& f : plan.upload) {
    const ShortString name = ExtractFileName(f.view());
    if (!names.insert(UpperCaseAZ(name.view())).second) plan.clashes.push_back(name);
  }
}

}  // namespace

bool IsPageFile(std::string_view path) {
  return IsPageExt(ExtractFileExt(path).view());
}

TUploadPlan PlanUpload(const TStringList& collected, const ShortString& uploadDir,
                       const TPro& project) {
  TUploadPlan plan;
  const std::string uploadFolder = RealFolder(uploadDir.view());
  const auto pageDirs = PageFolders(project);
  TUploadSet published;
  for (const ShortString& file : collected) {
    const ShortString e = UpperCaseAZ(file.view());
    plan.collected.Add(e);
    published.Add(e.view());
    if (LiesIn(e.view(), uploadFolder)) plan.inUploadDir.push_back(e);
    if (!BelowOneOf(PathKey(e.view()), pageDirs)) plan.outside.push_back(e);
    if (!IsPageFile(e.view())) {
      plan.upload.Add(e);
      continue;
    }
    const ShortString dest = uploadDir + ExtractFileName(e.view()).view();
    if (BlockedDestination(dest.view())) plan.unwritable.push_back(dest);
    plan.upload.Add(dest);
    plan.pageCount = AddWord(plan.pageCount, 1);
  }
  FindClashes(plan);
  for (std::size_t i = 0; i < static_cast<std::size_t>(project.PageCount()); ++i) {
    const ShortString& page = project.PageAt(i).FileName();
    if (!published.Contains(page.view())) plan.unreached.push_back(page);
  }
  return plan;
}

void WriteUploadPages(const TUploadPlan& plan, const ShortString& uploadDir) {
  if (!DirectoryExists(uploadDir.view())) CreateDir(uploadDir.view());
  TReservedCopies reserved(plan, uploadDir);
  TProgressFinish finish;
  ProgressDlg().Start("Preparing for Upload", "Adjusting file paths", "", 0, plan.pageCount, true);
  TStepThrottle throttle;
  LongInt k = 0;
  for (std::size_t i = 0; i < plan.collected.Count(); ++i) {
    const ShortString& e = plan.collected[i];
    if (!IsPageFile(e.view())) continue;
    RelocatePage(e, plan.upload[i], true);
    ++k;
    throttle.Step(ExtractFileName(e.view()).view(), k, k == plan.pageCount);
  }
  reserved.Keep();
}
