#include "text/linktarget.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/dospath.h"
#include "text/paths.h"
#include "text/urlcode.h"

namespace {

// The judged links read from one folder, by their value as written: an open-addressing table
// of indexes into the links, by the value's hash, with room to spare.
class TFolderLinks {
 public:
  const TLinkTarget* Find(std::string_view value, std::size_t hash) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      const TSlot& s = slots_[i];
      if (s.index == 0) return nullptr;
      if (s.hash == hash && links_[s.index - 1].value.view() == value) return &links_[s.index - 1];
    }
  }
  const TLinkTarget& Add(std::size_t hash, TLinkTarget link) {
    if (2 * (links_.size() + 1) > slots_.size()) Grow();
    links_.push_back(std::move(link));
    Place(hash, static_cast<std::uint32_t>(links_.size()));
    return links_.back();
  }

 private:
  struct TSlot {
    std::size_t hash = 0;
    std::uint32_t index = 0;  // into the links, plus one; 0 for a free slot
  };
  void Place(std::size_t hash, std::uint32_t index) {
    std::size_t i = hash & (slots_.size() - 1);
    while (slots_[i].index != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {hash, index};
  }
  void Grow() {
    std::vector<TSlot> old(std::max<std::size_t>(64, 2 * slots_.size()));
    old.swap(slots_);
    for (const TSlot& s : old)
      if (s.index != 0) Place(s.hash, s.index);
  }

  std::vector<TLinkTarget> links_;
  std::vector<TSlot> slots_;
};

// What one file's judging found: the path and its spelling on disk, shared by every link to it.
struct TJudgedFile {
  TSharedText path;
  TSharedText onDisk;
};

// What the live TVerdictScope keeps: the links by the folder they are read from, the verdicts by
// resolved path, and the lookup that makes them.
struct TVerdicts {
  std::uint64_t number = 0;
  std::unordered_map<std::string, TFolderLinks> byFolder;
  std::unordered_map<std::string_view, TJudgedFile> byPath;  // keyed by the path it holds
  TFileLookup lookup;
};

std::optional<TVerdicts>& Verdicts() {
  static std::optional<TVerdicts> verdicts;
  return verdicts;
}

ShortString OnDisk(const ShortString& path, TFileLookup* lookup) {
  if (path.find("\\..\\") != std::string::npos) return {};  // above the drive's root: no file
  const std::optional<ShortString> disk =
      lookup ? lookup->FileSpelledOnDisk(path.view()) : FileSpelledOnDisk(path.view());
  return disk ? *disk : ShortString();
}

// The file a link's file part names from Base, its escapes decoded.
ShortString ResolvedFrom(const TLinkBase& base, std::string_view filePart) {
  if (!HasPercentEscape(filePart)) return ResolveFilePart(base.from.view(), filePart);
  return ResolveFilePart(base.from.view(), PercentDecoded(filePart));
}

// A reference's value, the quotes it was met in aside.
struct TValueAt {
  std::string_view value;
  bool sheet = false;
};

// Values, without a second of any two alike ignoring case, in their order: each stands where
// its first spelling stood, a stylesheet when any of them is. Seen is an open-addressing table
// of indexes into Distinct (-1 for a free slot), by FoldedHash, with room to spare.
void AddDistinct(const std::vector<TValueAt>& values, std::vector<TValueAt>& distinct,
                 std::vector<int>& seen) {
  const std::size_t mask = seen.size() - 1;
  for (const TValueAt& v : values) {
    const std::string_view value = v.value.substr(0, ShortString::kMax);
    std::size_t slot = FoldedHash(value) & mask;
    while (seen[slot] >= 0 &&
           !SameTextAZ(distinct[static_cast<std::size_t>(seen[slot])].value, value))
      slot = (slot + 1) & mask;
    if (seen[slot] < 0) {
      seen[slot] = static_cast<int>(distinct.size());
      distinct.push_back({value, false});
    }
    distinct[static_cast<std::size_t>(seen[slot])].sheet |= v.sheet;
  }
}

// The links read from Base's folder that the live scope keeps; null without one.
TFolderLinks* FolderLinks(const TLinkBase& base) {
  auto& verdicts = Verdicts();
  return verdicts ? &verdicts->byFolder[ExtractFilePath(base.from.view()).str()] : nullptr;
}

// The file Path, judged against the disk: once for the live scope, else now.
TJudgedFile JudgedFile(const ShortString& path) {
  auto& verdicts = Verdicts();
  if (!verdicts) return {TSharedText(path), TSharedText(OnDisk(path, nullptr))};
  if (const auto it = verdicts->byPath.find(path.view()); it != verdicts->byPath.end())
    return it->second;
  TJudgedFile file{TSharedText(path), TSharedText(OnDisk(path, &verdicts->lookup))};
  return verdicts->byPath.emplace(file.path.view(), file).first->second;
}

// Value read from Base, judged: once for Folder (the live scope's links read from Base's
// folder, when there is one), which keeps the judging for the next. Under an outside BASE, where
// relative links are addresses too, nothing is kept.
TLinkTarget Judge(const TLinkBase& base, std::string_view value, TFolderLinks* folder) {
  if (base.outside) folder = nullptr;
  const std::size_t hash = folder ? std::hash<std::string_view>()(value) : 0;
  if (folder)
    if (const TLinkTarget* known = folder->Find(value, hash)) return *known;
  TLinkTarget t{TSharedText(ShortString(value)), {}, {}, AddressKindOf(value)};
  if (t.kind == TAddressKind::Local && base.outside && !StartsTextAZ("FILE:", value)) {
    t.kind = TAddressKind::Outside;
  } else if (t.kind == TAddressKind::Local) {
    // The value as a browser reads it: character references decoded, then its file part.
    std::string refs;
    std::string_view read = value;
    if (read.find('&') != std::string_view::npos) read = refs = DecodeCharRefs(read);
    const std::string_view filePart = LinkFilePart(read);
    if (!filePart.empty()) {
      TJudgedFile file = JudgedFile(ResolvedFrom(base, filePart));
      t.path = std::move(file.path);
      t.onDisk = std::move(file.onDisk);
    }
  }
  if (folder) folder->Add(hash, t);
  return t;
}

// The references Found (by RefGroup), in group order, no two alike ignoring case, judged.
std::vector<TLinkTarget> Judged(const TLinkBase& base,
                                const std::array<std::vector<TValueAt>, 3>& found) {
  std::size_t count = 0;
  for (const std::vector<TValueAt>& f : found) count += f.size();
  std::size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  std::vector<int> seen(slots, -1);
  std::vector<TValueAt> distinct;
  distinct.reserve(count);
  for (const std::vector<TValueAt>& f : found) AddDistinct(f, distinct, seen);
  TFolderLinks* const folder = FolderLinks(base);
  std::vector<TLinkTarget> links;
  links.reserve(distinct.size());
  for (const TValueAt& v : distinct) {
    links.push_back(Judge(base, v.value, folder));
    links.back().sheet = v.sheet;
  }
  return links;
}

// Collects each reference into its group, and where it stands.
struct TCollector {
  void operator()(const TLinkValueAt& at) {
    found[static_cast<std::size_t>(RefGroup(at.kind))].push_back({at.value, at.sheet});
    if (places)
      places->push_back({static_cast<std::uint16_t>(at.offset),
                         static_cast<std::uint16_t>(at.value.size()), at.link});
  }
  std::array<std::vector<TValueAt>, 3> found;
  std::vector<TLinkPlace>* places = nullptr;
};

}  // namespace

TLinkBase LinkBaseOf(const ShortString& pageFile, std::string_view baseHref) {
  if (baseHref.empty()) return {pageFile};
  const TAddressKind kind = AddressKindOf(baseHref);
  if (kind != TAddressKind::Local) return {pageFile, true};
  const std::string_view filePart = LinkFilePart(baseHref);
  // The folder of what the base names: "sub/" names the folder, "sub/a.htm" a file in it.
  return {ResolvedFrom({pageFile}, filePart.empty() ? std::string_view("x") : filePart)};
}

struct TSharedText::TBlock {
  std::atomic<std::uint32_t> holders{1};
  const ShortString text;
};

TSharedText::TSharedText(const ShortString& text)
    : block_(text.empty() ? nullptr : new TBlock{{1}, text}) {}

const ShortString& TSharedText::get() const {
  static const ShortString empty;
  return block_ ? block_->text : empty;
}

void TSharedText::Hold() const noexcept {
  if (block_) block_->holders.fetch_add(1, std::memory_order_relaxed);
}

void TSharedText::Release() noexcept {
  if (block_ && block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block_;
  block_ = nullptr;
}

TLinkTarget JudgeLinkTarget(const TLinkBase& base, const ShortString& value) {
  return Judge(base, value.view(), FolderLinks(base));
}

TLinkJudge::TLinkJudge(TLinkBase base) : base_(std::move(base)), folder_(FolderLinks(base_)) {}

TLinkTarget TLinkJudge::operator()(std::string_view value) const {
  return Judge(base_, value, static_cast<TFolderLinks*>(folder_));
}

TLinkTarget JudgeLinkTarget(const ShortString& pageFile, const ShortString& value) {
  return JudgeLinkTarget(TLinkBase{pageFile}, value);
}

TVerdictScope::TVerdictScope() : outermost_(!Verdicts()) {
  static std::uint64_t scopes = 0;
  if (outermost_) Verdicts().emplace().number = ++scopes;
}

std::uint64_t VerdictScopeNumber() {
  return Verdicts() ? Verdicts()->number : 0;
}

TVerdictScope::~TVerdictScope() {
  if (outermost_) Verdicts().reset();
}

std::vector<TLinkTarget> JudgeLinkTargets(const ShortString& pageFile, const TStringList& tags) {
  TCollector collect;
  TBaseAt base;
  for (const ShortString& t : tags) ForEachTagRef(t.view(), 0, collect, &base);
  return Judged(LinkBaseOf(pageFile, base.value), collect.found);
}

std::vector<TLinkTarget> JudgeLinkTargets(const ShortString& pageFile, const PPChar& page,
                                          std::vector<TLinkPlace>* places, ShortString* base,
                                          std::vector<std::string_view>* anchors) {
  TCollector collect;
  collect.places = places;
  TBaseAt baseAt;
  ForEachPageRef(page.View(), collect, &baseAt, anchors);
  if (base) *base = ShortString(baseAt.value);
  return Judged(LinkBaseOf(pageFile, baseAt.value), collect.found);
}

std::vector<TLinkTarget> JudgeSheetTargets(const ShortString& sheetFile, std::string_view css) {
  TCollector collect;
  ForEachCssRef(css, 0, collect);
  return Judged({sheetFile}, collect.found);
}

bool IsSheetFile(std::string_view path) {
  constexpr std::string_view kExt = ".CSS";
  if (path.size() <= kExt.size()) return false;
  const std::size_t at = path.size() - kExt.size();
  for (std::size_t i = 0; i < kExt.size(); ++i)
    if (UpCaseChar(path[at + i]) != kExt[i]) return false;
  return path[at - 1] != '\\' && path[at - 1] != ':';
}
