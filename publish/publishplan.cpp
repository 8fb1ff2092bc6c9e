#include "publish/publishplan.h"

#include <sys/stat.h>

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
#include "platform/core/errors.h"
#include "platform/core/fileset.h"
#include "publish/casetwins.h"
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

// Tells whether files lie in one host folder or below it, seen through every link; each folder
// the files lie in is resolved once.
class TInFolder {
 public:
  explicit TInFolder(const ShortString& dosFolder) : folder_(RealFolder(dosFolder.view())) {}
  bool Holds(std::string_view dosPath) {
    if (folder_.empty()) return false;
    const ShortString dir = ExtractFilePath(dosPath);
    auto [it, added] = real_.try_emplace(dir.str());
    if (added) it->second = RealFolder(dir.view());
    return it->second.starts_with(folder_);
  }

 private:
  std::string folder_;
  std::unordered_map<std::string, std::string> real_;
};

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
  TInFolder inUploadDir(uploadDir);
  std::unordered_map<std::string, const THTMPage*> byKey;  // the project's pages by PathKey
  for (std::size_t i = 0; i < static_cast<std::size_t>(project.PageCount()); ++i)
    byKey.emplace(PathKey(project.PageAt(i).FileName().view()), &project.PageAt(i));
  const auto pageDirs = PageFolders(project);
  const auto sheets = PublishedSheets(site);
  for (const ShortString& file : site.published.Files()) {
    const ShortString e = UpperCaseAZ(file.view());
    plan.collected.Add(e);
    const auto ofProject = byKey.find(PathKey(e.view()));
    plan.projectPages.push_back(ofProject == byKey.end() ? nullptr : ofProject->second);
    if (inUploadDir.Holds(e.view())) plan.inUploadDir.push_back(e);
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
  std::vector<ShortString> asTheyLie;
  for (std::size_t i = 0; i < plan.collected.Count(); ++i)
    if (plan.upload[i] == plan.collected[i]) asTheyLie.push_back(plan.collected[i]);
  plan.caseTwins = CaseTwinsOf(asTheyLie);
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
  TFileSetWriter copies(uploadDir.view());
  TProgressFinish finish;
  const LongInt steps = plan.pageCount + static_cast<LongInt>(plan.sheets.size());
  StartProgress("Preparing for Upload", "Adjusting file paths", steps, true);
  TStepThrottle throttle;
  TFileLookup lookup;  // the pages are read as spelled on disk, each folder looked at once
  LongInt k = 0;
  try {
    for (std::size_t i = 0; i < plan.collected.Count(); ++i) {
      const ShortString& e = plan.collected[i];
      if (!IsPageFile(e.view()) || plan.upload[i] == e) continue;
      // A page of the project whose text is its file's bytes needs no reading.
      const THTMPage* page = plan.projectPages[i];
      const PPChar* inMemory = page ? page->TextOfFile() : nullptr;
      const ShortString source =
          inMemory ? page->FileName() : lookup.FileSpelledOnDisk(e.view()).value_or(e);
      TFileStamp stamp;
      const std::string read = inMemory ? std::string() : ReadPageBytes(source, &stamp);
      if (inMemory) stamp = FileStampOf(source.view());
      // Its links, when they were judged under the verdicts of this run, are not judged again.
      TKnownTargets known;
      if (inMemory && page->ScanIsCurrent())
        known = [page](std::string_view v) { return page->TargetOf(v); };
      const PPChar text =
          RelocatedText(source, inMemory ? inMemory->View() : read, plan.upload[i], true, known);
      copies.Add(ExtractFileName(plan.upload[i].view()).view(), text.View(), stamp.seconds);
      ++k;
      throttle.Step(ExtractFileName(e.view()).view(), k, k == steps);
    }
    for (const TSheetCopy& sheet : plan.sheets) {
      copies.Add(ExtractFileName(sheet.dest.view()).view(), sheet.text,
                 FileGetDate(sheet.source.view()));
      ++k;
      throttle.Step(ExtractFileName(sheet.source.view()).view(), k, k == steps);
    }
  } catch (const EZenError&) {
    // The copies written before the failure are published as they would have been one by one;
    // the error that stopped the writing is the one reported.
    try {
      copies.Commit();
    } catch (const EZenError&) {
    }
    throw;
  }
  copies.Commit();
}
