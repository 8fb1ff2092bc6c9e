#include "text/linktarget.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/dospath.h"
#include "text/paths.h"
#include "text/urlcode.h"

namespace {

// What the live TVerdictScope keeps: the verdicts by resolved path (the spelling on disk, empty
// when no file is there), and the lookup that makes them.
struct TVerdicts {
  std::unordered_map<std::string, ShortString> byPath;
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

// Adds Values to Links unless Links holds them ignoring case. Seen is an open-addressing table
// of indexes into Links (-1 for a free slot), by FoldedHash, with room to spare for every value.
void AddDistinct(const std::vector<TValueAt>& values, std::vector<TLinkTarget>& links,
                 std::vector<int>& seen) {
  const std::size_t mask = seen.size() - 1;
  for (const TValueAt& v : values) {
    std::size_t slot = FoldedHash(v.value) & mask;
    while (seen[slot] >= 0 &&
           !SameTextAZ(links[static_cast<std::size_t>(seen[slot])].value.view(), v.value))
      slot = (slot + 1) & mask;
    if (seen[slot] < 0) {
      seen[slot] = static_cast<int>(links.size());
      links.emplace_back().value = ShortString(v.value);
    }
    links[static_cast<std::size_t>(seen[slot])].sheet |= v.sheet;
  }
}

// The references Found (by RefGroup), in group order, no two alike ignoring case, judged.
std::vector<TLinkTarget> Judged(const TLinkBase& base,
                                const std::array<std::vector<TValueAt>, 3>& found) {
  std::size_t count = 0;
  for (const std::vector<TValueAt>& f : found) count += f.size();
  std::size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  std::vector<int> seen(slots, -1);
  std::vector<TLinkTarget> links;
  links.reserve(count);
  for (const std::vector<TValueAt>& f : found) AddDistinct(f, links, seen);
  for (TLinkTarget& link : links) {
    const bool sheet = link.sheet;
    link = JudgeLinkTarget(base, link.value);
    link.sheet = sheet;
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

TLinkTarget JudgeLinkTarget(const TLinkBase& base, const ShortString& value) {
  TLinkTarget t{value, {}, {}, AddressKindOf(value.view())};
  if (t.kind != TAddressKind::Local) return t;
  if (base.outside && !StartsTextAZ("FILE:", value.view())) {
    t.kind = TAddressKind::Outside;
    return t;
  }
  // The value as a browser reads it: character references decoded, then its file part.
  std::string refs;
  std::string_view read = value.view();
  if (read.find('&') != std::string_view::npos) read = refs = DecodeCharRefs(read);
  const std::string_view filePart = LinkFilePart(read);
  if (filePart.empty()) return t;
  t.path = ResolvedFrom(base, filePart);
  if (auto& verdicts = Verdicts()) {
    const auto [it, added] = verdicts->byPath.try_emplace(t.path.str());
    if (added) it->second = OnDisk(t.path, &verdicts->lookup);
    t.onDisk = it->second;
  } else {
    t.onDisk = OnDisk(t.path, nullptr);
  }
  return t;
}

TLinkTarget JudgeLinkTarget(const ShortString& pageFile, const ShortString& value) {
  return JudgeLinkTarget(TLinkBase{pageFile}, value);
}

TVerdictScope::TVerdictScope() : outermost_(!Verdicts()) {
  if (outermost_) Verdicts().emplace().byPath.reserve(4096);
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
                                          std::vector<TLinkPlace>* places, ShortString* base) {
  TCollector collect;
  collect.places = places;
  TBaseAt baseAt;
  ForEachPageRef(page.View(), collect, &baseAt);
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
