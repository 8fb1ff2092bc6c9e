#include "model/sitewalk.h"

#include <sys/stat.h>

#include <optional>

#include "model/foldedkey.h"
#include "model/htmpage.h"
#include "model/usedentries.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "text/relink.h"

namespace {

// Stylesheets larger than this are uploaded as they are, never read.
constexpr long long kMaxSheetBytes = 8 << 20;

// Hashes a path by its last name alone: paths of one site share long folder parts.
struct TNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view path) const {
    const std::size_t cut = path.rfind('\\');
    return std::hash<std::string_view>()(cut == std::string_view::npos ? path : path.substr(cut));
  }
};

class TSiteWalker {
 public:
  TSiteWalker(const std::vector<const THTMPage*>& pages, TFileTexts& texts)
      : pages_(pages), texts_(texts) {
    pageFilesExact_.reserve(pages.size());
    for (const THTMPage* page : pages) pageFilesExact_.insert(page->FileName().str());
  }

  TSiteFiles Walk(const ShortString& home, bool listAll) {
    listing_ = listAll;
    if (listAll) site_.published.Add(home.view());
    for (const THTMPage* page : pages_)
      for (const TLinkTarget& t : page->Targets()) Reached(t, page->FileName(), true);
    bool outerPages = false;
    for (const TSiteFile& f : site_.files) outerPages = outerPages || !f.sheet;
    if (!outerPages) return std::move(site_);
    if (!listAll) ListPublished(home);  // what is published decides what is not
    listing_ = false;
    // Each page not in the project in turn, the ones its links reach added behind it.
    for (std::size_t i = 0; i < site_.files.size(); ++i)
      if (!site_.files[i].sheet) ReadOuterPage(i);
    return std::move(site_);
  }

 private:
  // The published files in no particular order, from what the walk has read so far.
  void ListPublished(const ShortString& home) {
    const auto add = [this](const std::vector<TLinkTarget>& targets) {
      for (const TLinkTarget& t : targets)
        if (t.kind == TAddressKind::Local && t.Exists()) site_.published.Add(t.path.view());
    };
    site_.published.Add(home.view());
    for (const THTMPage* page : pages_) add(page->Targets());
    for (const TSiteFile& f : site_.files)
      if (f.sheet && f.published) add(f.targets);
  }

  // Target's file is a page of the project. Its spelling on disk is mostly the project's own,
  // so the paths as the project spells them are asked first; the clean paths in upper case
  // only when that fails.
  bool IsProjectPage(const TLinkTarget& t) {
    if (pageFilesExact_.contains(t.onDisk.view())) return true;
    if (pageKeys_.empty())
      for (const THTMPage* page : pages_) pageKeys_.insert(PathKey(page->FileName().view()));
    return pageKeys_.contains(PathKey(t.path.view()));
  }

  // Target, a reference of the file From, published or not.
  void Reached(const TLinkTarget& t, const ShortString& from, bool published,
               std::size_t line = 0) {
    if (t.kind != TAddressKind::Local || !t.Exists()) return;
    const bool sheet = t.sheet || IsSheetFile(t.path.view());
    const bool outerPage = !sheet && IsPageFile(t.path.view()) && !IsProjectPage(t);
    if (published) {
      if (listing_ && !site_.published.Add(t.path.view()) && !sheet) return;
    } else if (!IsProjectPage(t) && !site_.published.Contains(t.path.view())) {
      std::string key = PathKey(t.path.view());
      if (site_.unpublishedKeys.insert(key).second)
        site_.unpublished.push_back({t.onDisk, from, line});
    }
    if (!sheet && !outerPage) return;
    if (!seen_.insert(PathKey(t.path.view())).second) return;
    site_.files.push_back({t.path, t.onDisk, from, sheet, published, false, {}, {}});
    if (sheet) ReadSheet(site_.files.size() - 1);
  }

  void ReadSheet(std::size_t i) {
    TSiteFile& f = site_.files[i];
    if (FileSizeOf(f.path.view()) > kMaxSheetBytes) return;
    if (!Read(f, false)) return;
    f.targets = JudgeSheetTargets(f.onDisk, f.text);
    const std::vector<TLinkTarget> targets = f.targets;  // the list may grow below
    const ShortString from = f.onDisk;
    const bool published = f.published;
    TFoldedMap<std::size_t> lines;
    ForEachCssValue(
        f.text, [&](const TLinkValueAt& at) { lines.try_emplace(std::string(at.value), at.line); });
    for (const TLinkTarget& t : targets) Reached(t, from, published, LineOf(lines, t));
  }

  void ReadOuterPage(std::size_t i) {
    TSiteFile& f = site_.files[i];
    if (!Read(f, true)) return;
    PPChar text;
    text.SetTextLen(f.text.data(), static_cast<Word>(f.text.size()));
    f.targets = JudgeLinkTargets(f.onDisk, text);
    const std::vector<TLinkTarget> targets = f.targets;
    const ShortString from = f.onDisk;
    TFoldedMap<std::size_t> lines;
    ForEachLinkValue(
        f.text, [&](const TLinkValueAt& at) { lines.try_emplace(std::string(at.value), at.line); });
    for (const TLinkTarget& t : targets) Reached(t, from, false, LineOf(lines, t));
  }

  static std::size_t LineOf(const TFoldedMap<std::size_t>& lines, const TLinkTarget& t) {
    const auto it = lines.find(t.value.view());
    return it == lines.end() ? 0 : it->second;
  }

  bool Read(TSiteFile& f, bool page) {
    const std::string* text = texts_.Text(f.onDisk, page);
    f.read = text != nullptr;
    if (text) f.text = *text;
    return f.read;
  }

  const std::vector<const THTMPage*>& pages_;
  TFileTexts& texts_;
  std::unordered_set<std::string, TNameHash, std::equal_to<>> pageFilesExact_;
  std::unordered_set<std::string> pageKeys_;  // made when first needed
  std::unordered_set<std::string> seen_;      // PathKey of every file in site_.files
  TSiteFiles site_;
  bool listing_ = false;
};

}  // namespace

bool IsPageFile(std::string_view path) {
  const auto endsIn = [path](std::string_view ext) {  // Ext in upper case
    if (path.size() <= ext.size()) return false;
    const std::size_t at = path.size() - ext.size();
    for (std::size_t i = 0; i < ext.size(); ++i)
      if (UpCaseChar(path[at + i]) != ext[i]) return false;
    return path[at - 1] != '\\' && path[at - 1] != ':';
  };
  return endsIn(".HTM") || endsIn(".HTML");
}

bool TSiteFiles::NotPublished(std::string_view path) const {
  return !unpublishedKeys.empty() && unpublishedKeys.contains(PathKey(path));
}

const std::string* TFileTexts::Text(const ShortString& path, bool page) {
  TEntry& e = entries_[PathKey(path.view())];
  e.used = true;
  struct stat st;
  const std::string host = HostPathOf(path.view());
  const bool there = !host.empty() && stat(host.c_str(), &st) == 0;
  const long long size = there ? static_cast<long long>(st.st_size) : -1;
  const long long changed =
      there ? static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec : 0;
  if (there && e.size == size && e.changed == changed) return e.ok ? &e.text : nullptr;
  e.changed = changed;
  e.size = size;
  try {
    e.text = page ? ReadPageBytes(path) : ReadWholeFile(path.view());
    e.ok = true;
  } catch (const EZenError&) {
    e.text.clear();
    e.ok = false;
  }
  return e.ok ? &e.text : nullptr;
}

void TFileTexts::DropUnused() {
  DropUnusedEntries(entries_);
}

TSiteFiles WalkSite(const std::vector<const THTMPage*>& pages, const ShortString& home,
                    bool listAll, TFileTexts& texts) {
  return TSiteWalker(pages, texts).Walk(home, listAll);
}
