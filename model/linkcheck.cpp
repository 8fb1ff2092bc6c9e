#include "model/linkcheck.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/foldedkey.h"
#include "model/htmpage.h"
#include "model/usedentries.h"
#include "platform/core/dospath.h"
#include "text/linkscan.h"
#include "text/paths.h"
#include "text/urlcode.h"

namespace {

constexpr std::string_view kFilePrefix = "FILE:///";

// The names a link spells after its last "..", which are the last names of the path it
// resolves to; empty names and "." left out.
std::vector<std::string_view> TrailingNames(std::string_view filePart) {
  std::vector<std::string_view> names;
  std::size_t from = 0;
  while (from <= filePart.size()) {
    std::size_t to = filePart.find_first_of("/\\", from);
    if (to == std::string_view::npos) to = filePart.size();
    const std::string_view name = filePart.substr(from, to - from);
    if (name == "..")
      names.clear();
    else if (!name.empty() && name != ".")
      names.push_back(name);
    from = to + 1;
  }
  return names;
}

// True when the link's trailing names (TrailingNames) are the last names of OnDisk as they are
// spelled there, or when OnDisk has fewer names; read from the end, without a copy.
bool SpelledAsOnDisk(std::string_view filePart, std::string_view onDisk) {
  std::size_t end = onDisk.size();  // of the names of OnDisk not compared yet
  for (std::size_t to = filePart.size();;) {
    const std::size_t cut = to == 0 ? std::string_view::npos : filePart.find_last_of("/\\", to - 1);
    const std::size_t from = cut == std::string_view::npos ? 0 : cut + 1;
    const std::string_view name = filePart.substr(from, to - from);
    if (name == "..") return true;
    if (!name.empty() && name != ".") {
      const std::size_t slash = end == 0 ? std::string_view::npos : onDisk.rfind('\\', end - 1);
      if (slash == std::string_view::npos) return true;
      if (onDisk.substr(slash + 1, end - slash - 1) != name) return false;
      end = slash;
    }
    if (cut == std::string_view::npos) return true;
    to = cut;
  }
}

// The link's names as they are spelled on disk, when that differs from how the link spells
// them; nothing when they agree.
std::optional<ShortString> CaseOnDisk(std::string_view filePart, std::string_view onDisk) {
  if (SpelledAsOnDisk(filePart, onDisk)) return std::nullopt;
  const std::vector<std::string_view> names = TrailingNames(filePart);
  std::vector<std::string_view> disk;
  std::size_t end = onDisk.size();
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::size_t slash = onDisk.rfind('\\', end == 0 ? 0 : end - 1);
    if (slash == std::string_view::npos || end == 0) return std::nullopt;
    disk.insert(disk.begin(), onDisk.substr(slash + 1, end - slash - 1));
    end = slash;
  }
  bool differs = false;
  std::string spelled;
  for (std::size_t k = 0; k < names.size(); ++k) {
    differs = differs || names[k] != disk[k];
    if (k) spelled += '/';
    spelled += disk[k];
  }
  return differs ? std::optional<ShortString>(ShortString(spelled)) : std::nullopt;
}

// CaseOnDisk for the file part of a link, its escapes decoded.
std::optional<ShortString> CaseOfLink(std::string_view link, std::string_view onDisk) {
  std::string refs;  // the names as a browser reads them, as they were looked up
  if (link.find('&') != std::string_view::npos) link = refs = DecodeCharRefs(link);
  const std::string_view file = LinkFilePart(link);
  if (!HasPercentEscape(file)) return CaseOnDisk(file, onDisk);
  return CaseOnDisk(PercentDecoded(file), onDisk);
}

// Hashing that finds std::string keys by a std::string_view, without a copy.
struct TViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
template <typename T>
using TViewMap = std::unordered_map<std::string, T, TViewHash, std::equal_to<>>;
using TViewSet = std::unordered_set<std::string, TViewHash, std::equal_to<>>;

// The address of a "mailto:" link: what follows the scheme, up to its query, without blanks.
std::string_view MailAddressOf(std::string_view link) {
  std::string_view address = link.substr(link.find(':') + 1);
  address = address.substr(0, address.find('?'));
  const std::size_t first = address.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return address.substr(first, address.find_last_not_of(" \t") - first + 1);
}

using TRowSink = std::function<void(TLinkProblemRow)>;

class TSiteChecker {
 public:
  explicit TSiteChecker(const std::vector<const THTMPage*>& pages) : pages_(pages) {
    for (const THTMPage* page : pages) {
      byFile_.try_emplace(UpperCaseAZ(page->FileName()), page);
      folders_.insert(UpperCaseAZ(ExtractFilePath(page->FileName().view())));
    }
  }

  void CheckPage(std::size_t index, const TLinkCheckCache::TLinks& links,
                 const TRowSink& row) const {
    const THTMPage& page = *pages_[index];
    for (const TLinkCheckCache::TOccurrence& at : links.occurrences)
      Check(index, page, links.ValueAt(page, at), at, row);
  }

  // The rows of a stylesheet or a page not in the project, from its text as read.
  void CheckFile(const TSiteFile& file, const TSiteFiles& site, const TRowSink& rows) const {
    TFoldedMap<std::size_t> byValue;
    for (std::size_t i = 0; i < file.targets.size(); ++i)
      byValue.try_emplace(file.targets[i].value.str(), i);
    const auto visit = [&](const TLinkValueAt& at) {
      const auto it = byValue.find(at.value);
      if (it != byValue.end()) CheckFileRef(file, site, at, file.targets[it->second], rows);
    };
    if (file.sheet)
      ForEachCssValue(file.text, visit);
    else
      ForEachLinkValue(file.text, visit);
  }

 private:
  void CheckFileRef(const TSiteFile& file, const TSiteFiles& site, const TLinkValueAt& at,
                    const TLinkTarget& target, const TRowSink& rows) const {
    if (target.kind != TAddressKind::Local || target.path.empty()) return;
    const auto add = [&](TLinkProblem problem, ShortString onDisk = {}) {
      rows({pages_.size(), file.onDisk, file.sheet, at.offset, at.line, ShortString(at.value),
            problem, onDisk});
    };
    if (!target.Exists()) return add(TLinkProblem::MissingFile);
    if (site.NotPublished(target.path.view())) return add(TLinkProblem::NotPublished);
    if (!file.sheet || !file.published) return;
    const bool address = StartsTextAZ(kFilePrefix, at.value);
    if (address) add(TLinkProblem::FileAddress);
    if (!InFolders(target.path.view())) add(TLinkProblem::OutsideFolders);
    if (!address)
      if (const auto spelled = CaseOfLink(at.value, target.onDisk.view()))
        add(TLinkProblem::CaseDiffers, *spelled);
  }

  void Check(std::size_t index, const THTMPage& page, std::string_view value,
             const TLinkCheckCache::TOccurrence& at, const TRowSink& rows) const {
    const auto add = [&](TLinkProblem problem, ShortString onDisk = {}) {
      rows({index, {}, false, at.offset, at.line, ShortString(value), problem, onDisk});
    };
    const TAddressKind kind = AddressKindOf(value);
    if (kind == TAddressKind::Mail && MailAddressOf(value).empty())
      return add(TLinkProblem::NoMailAddress);
    const TLinkTarget* target =
        at.target < 0 ? nullptr : &page.Targets()[static_cast<std::size_t>(at.target)];
    if (!target || target->kind != TAddressKind::Local) return;
    const std::string_view place = LinkPlace(value);
    if (target->path.empty()) {  // a place in this page
      if (at.link && !place.empty() && !page.HasAnchor(place)) add(TLinkProblem::MissingAnchor);
      return;
    }
    if (!target->Exists()) return add(TLinkProblem::MissingFile);
    const bool address = StartsTextAZ(kFilePrefix, value);
    if (address) add(TLinkProblem::FileAddress);
    if (!InFolders(target->path.view())) add(TLinkProblem::OutsideFolders);
    if (!address) {
      if (const auto spelled = CaseOfLink(value, target->onDisk.view()))
        add(TLinkProblem::CaseDiffers, *spelled);
    }
    if (at.link && !place.empty())
      if (const THTMPage* linked = PageOf(target->path.view()); linked && !linked->HasAnchor(place))
        add(TLinkProblem::MissingAnchor);
  }

  // True when Path lies in a folder of a page of the project, or below one. The answer is kept
  // for the file's folder: the links of a site lead into a few folders.
  bool InFolders(std::string_view path) const {
    const std::string_view dir = path.substr(0, path.rfind('\\') + 1);
    const auto known = inFolders_.find(dir);
    if (known != inFolders_.end()) return known->second;
    return inFolders_.emplace(std::string(dir), DirInFolders(dir)).first->second;
  }

  bool DirInFolders(std::string_view dir) const {
    const std::string upper = UpperCaseAZ(dir);
    const std::string_view u = upper;
    for (std::size_t slash = u.find('\\'); slash != std::string_view::npos;
         slash = u.find('\\', slash + 1))
      if (folders_.find(u.substr(0, slash + 1)) != folders_.end()) return true;
    return false;
  }

  const THTMPage* PageOf(std::string_view path) const {
    const auto it = byFile_.find(UpperCaseAZ(path));
    return it == byFile_.end() ? nullptr : it->second;
  }

  const std::vector<const THTMPage*>& pages_;
  TViewMap<const THTMPage*> byFile_;
  TViewSet folders_;
  mutable TViewMap<bool> inFolders_;  // by the folder of a file, up to its last backslash
};

// The page's link values where they stand, from the places its last scan (or a later change of
// its text) found.
TLinkCheckCache::TLinks ScanOccurrences(const THTMPage& page) {
  const std::string_view text = page.Buffer().View();
  TLineCounter lines(text);
  TLinkCheckCache::TLinks found;
  found.occurrences.reserve(page.LinkPlaces().size());
  for (const TLinkPlace& at : page.LinkPlaces()) {
    const ShortString value(text.substr(at.offset, at.length));
    const TLinkTarget* target = page.TargetOf(value.view());
    TLinkCheckCache::TOccurrence o{at.offset, static_cast<std::uint16_t>(lines.LineAt(at.offset)),
                                   -1, -1, at.link};
    if (target) o.target = static_cast<std::int32_t>(target - page.Targets().data());
    if (!target || target->value != value) {
      o.spelling = static_cast<std::int32_t>(found.spellings.size());
      found.spellings.push_back(value);
    }
    found.occurrences.push_back(o);
  }
  found.spellings.shrink_to_fit();
  return found;
}

}  // namespace

std::string_view TLinkCheckCache::TLinks::ValueAt(const THTMPage& page,
                                                  const TOccurrence& at) const {
  if (at.spelling >= 0) return spellings[static_cast<std::size_t>(at.spelling)].view();
  return page.Targets()[static_cast<std::size_t>(at.target)].value.view();
}

const TLinkCheckCache::TLinks& TLinkCheckCache::OccurrencesOf(const THTMPage& page) {
  TEntry& entry = entries_[&page];
  if (entry.stamp != page.ScanStamp()) {
    entry.links = ScanOccurrences(page);
    entry.stamp = page.ScanStamp();
  }
  entry.used = true;
  return entry.links;
}

void TLinkCheckCache::DropUnused() {
  DropUnusedEntries(entries_);
}

std::string ProblemText(const TLinkProblemRow& row) {
  switch (row.problem) {
    case TLinkProblem::MissingFile:
      return "missing file";
    case TLinkProblem::MissingAnchor:
      return "missing anchor";
    case TLinkProblem::CaseDiffers:
      return "case differs from the file on disk (" + row.onDisk.str() + ")";
    case TLinkProblem::OutsideFolders:
      return "file outside the project's folders";
    case TLinkProblem::FileAddress:
      return "FILE:/// address (works only on this machine)";
    case TLinkProblem::NotPublished:
      return "linked but not in the project: not published";
    case TLinkProblem::NoMailAddress:
      return "mail link without an address";
  }
  return {};
}

void CheckLinks(const std::vector<const THTMPage*>& pages, TLinkCheckCache* cache,
                const std::function<void(TLinkProblemRow&&)>& row) {
  const TSiteChecker checker(pages);
  const TRowSink rows = [&row](TLinkProblemRow r) { row(std::move(r)); };
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (cache)
      checker.CheckPage(i, cache->OccurrencesOf(*pages[i]), rows);
    else
      checker.CheckPage(i, ScanOccurrences(*pages[i]), rows);
  }
  if (!pages.empty()) {
    TFileTexts texts;
    TFileTexts& read = cache ? cache->Texts() : texts;
    const TSiteFiles site = WalkSite(pages, pages[0]->FileName(), false, read);
    for (const TSiteFile& file : site.files)
      if (file.read) checker.CheckFile(file, site, rows);
  }
  if (cache) {
    cache->DropUnused();
    cache->Texts().DropUnused();
  }
}

std::vector<TLinkProblemRow> CheckLinks(const std::vector<const THTMPage*>& pages,
                                        TLinkCheckCache* cache) {
  std::vector<TLinkProblemRow> rows;
  CheckLinks(pages, cache, [&rows](TLinkProblemRow&& r) { rows.push_back(std::move(r)); });
  return rows;
}
