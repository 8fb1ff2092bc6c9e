#include "text/relink.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "text/paths.h"
#include "text/ppchar.h"
#include "text/scan.h"

namespace {

constexpr std::size_t kChunk = 16384;

// Cuts a byte stream, fed in pieces, into tag texts: the bytes after each "<" up to the next
// ">" or the end, at most 255 of them.
class TTagCutter {
 public:
  explicit TTagCutter(TStringList& tags) : tags_(tags) {}

  void Feed(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t cut = bytes.find(inTag_ ? '>' : '<');
      if (inTag_) tag_ += bytes.substr(0, cut);
      if (cut == std::string_view::npos) return;
      if (inTag_) AddTag();
      inTag_ = !inTag_;
      bytes.remove_prefix(cut + 1);
    }
  }
  // The end of the file closes an open tag text.
  void Finish() {
    if (inTag_) AddTag();
    inTag_ = false;
  }

 private:
  void AddTag() {
    if (!tag_.empty()) tags_.Add(tag_);
    tag_.clear();
  }

  TStringList& tags_;
  ShortString tag_;
  bool inTag_ = false;
};

// Opens a file for reading; a file that exists but cannot be opened is an input/output error
// too, as a missing one.
std::optional<TReadFile> OpenForReading(const ShortString& fileName) {
  try {
    return std::optional<TReadFile>(std::in_place, fileName.view());
  } catch (const EFOpenError&) {
    throw EInOutError("cannot open " + fileName.str());
  }
}

// The whole text of a page file. A page longer than a text buffer holds, or one that holds a
// zero byte (which would cut it short), is refused rather than copied damaged.
std::string ReadPageBytes(const ShortString& fileName) {
  std::optional<TReadFile> file = OpenForReading(fileName);
  std::string bytes;
  char buf[kChunk];
  while (const std::size_t n = file->Read(buf, sizeof buf)) {
    bytes.append(buf, n);
    if (bytes.size() > PPChar::MaxLength) throw EIntOverflow();
  }
  if (bytes.find('\0') != std::string::npos)
    throw EInOutError("zero byte in page " + fileName.str());
  return bytes;
}

// A DOS path spelled as the names are on disk; names that match nothing stay as written.
ShortString SpelledOnDisk(const ShortString& path) {
  const std::string host = HostPathOf(path.view());
  if (host.empty()) return path;
  const std::optional<ShortString> dos = DosPathOf(host);
  return dos ? *dos : path;
}

std::string Quoted(const ShortString& s, char quote) {
  return quote + s.str() + quote;
}

// A link value and the quotes it stands in, in that very spelling.
struct TQuotedLink {
  ShortString value;
  bool doubleQuoted = false;
  bool singleQuoted = false;
  bool bare = false;
};

// A value as a tag writes it, and the quote it stands in.
struct TValueAt {
  std::string_view value;
  char quote = 0;
};

// Adds Values to Links unless Links holds them ignoring case. Seen is an open-addressing table
// of indexes into Links (-1 for a free slot), by FoldedHash, with room to spare for every value.
void AddQuoted(const std::vector<TValueAt>& values, std::vector<TQuotedLink>& links,
               std::vector<int>& seen) {
  const std::size_t mask = seen.size() - 1;
  for (const TValueAt& v : values) {
    std::size_t slot = FoldedHash(v.value) & mask;
    while (seen[slot] >= 0 &&
           !SameTextAZ(links[static_cast<std::size_t>(seen[slot])].value.view(), v.value))
      slot = (slot + 1) & mask;
    if (seen[slot] < 0) {
      seen[slot] = static_cast<int>(links.size());
      links.push_back({ShortString(v.value)});
    }
    TQuotedLink& link = links[static_cast<std::size_t>(seen[slot])];
    if (link.value.view() != v.value) continue;  // another spelling: not rewritten
    (v.quote == '"' ? link.doubleQuoted : v.quote == '\'' ? link.singleQuoted : link.bare) = true;
  }
}

// The links of the values Found of BACKGROUND, SRC and HREF, in that order, no two alike
// ignoring case.
std::vector<TQuotedLink> Deduplicated(const std::array<std::vector<TValueAt>, 3>& found) {
  std::size_t count = 0;
  for (const std::vector<TValueAt>& f : found) count += f.size();
  std::size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  std::vector<int> seen(slots, -1);
  std::vector<TQuotedLink> links;
  links.reserve(count);
  for (const std::vector<TValueAt>& f : found) AddQuoted(f, links, seen);
  return links;
}

// The page's links in the order the link collection lists them: the BACKGROUND of every tag
// that begins with "BODY", then the SRC of every tag, then its HREF, non-empty values only. Each
// tag's attributes are read in one pass. ForEachTag(F) calls F with each tag text in order.
template <typename TForEachTag>
std::vector<TQuotedLink> QuotedLinks(TForEachTag forEachTag) {
  static constexpr std::array<std::string_view, 3> kAttrs = {"BACKGROUND", "SRC", "HREF"};
  std::array<std::vector<TValueAt>, 3> found;
  std::array<std::optional<TAttrValue>, 3> values;
  forEachTag([&](std::string_view t) {
    const std::array<std::string_view, 3> names = {StartsTextAZ("BODY", t) ? kAttrs[0] : "",
                                                   kAttrs[1], kAttrs[2]};
    FindAttrValues(t, names, values);
    for (std::size_t k = 0; k < kAttrs.size(); ++k) {
      if (!values[k]) continue;
      const std::string_view value = TrimmedValue(t.substr(values[k]->pos, values[k]->len));
      if (!value.empty()) found[k].push_back({value, values[k]->quote});
    }
  });
  return Deduplicated(found);
}

// The ForEachTag of QuotedLinks over a list of tag texts.
auto ListedTags(const TStringList& tags) {
  return [&tags](auto visit) {
    for (const ShortString& t : tags) visit(t.view());
  };
}

// Replaces every bare attribute value From (after "=" and blanks, before a blank, ">" or the
// end) by To.
void ReplaceBare(PPChar& text, const ShortString& from, const ShortString& to) {
  const std::string_view t = text.View();
  std::string out;
  std::size_t done = 0;
  for (std::size_t p = t.find(from.view()); p != std::string_view::npos;
       p = t.find(from.view(), p + 1)) {
    const std::size_t end = p + from.size();
    const std::size_t before = t.find_last_not_of(" \t\r\n\f", p == 0 ? 0 : p - 1);
    if (p == 0 || before == std::string_view::npos || t[before] != '=' || p < done) continue;
    if (end < t.size() && std::string_view(" \t\r\n\f>").find(t[end]) == std::string_view::npos)
      continue;
    out.append(t.substr(done, p - done)).append(to.view());
    done = end;
  }
  if (done == 0) return;
  out.append(t.substr(done));
  if (out.size() > PPChar::MaxLength) throw EIntOverflow();
  text.SetTextLen(out.c_str(), static_cast<Word>(out.size()));
}

}  // namespace

void ExtractTagsFromFile(const ShortString& fileName, TStringList& tags) {
  std::optional<TReadFile> file = OpenForReading(fileName);
  TTagCutter cutter(tags);
  char buf[kChunk];
  while (const std::size_t n = file->Read(buf, sizeof buf)) cutter.Feed(std::string_view(buf, n));
  cutter.Finish();
}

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

}  // namespace

TVerdictScope::TVerdictScope() : outermost_(!Verdicts()) {
  if (outermost_) Verdicts().emplace().byPath.reserve(4096);
}

TVerdictScope::~TVerdictScope() {
  if (outermost_) Verdicts().reset();
}

TLinkTarget JudgeLinkTarget(const ShortString& pageFile, const ShortString& value) {
  TLinkTarget t{value, {}, {}};
  if (AddressKindOf(value.view()) != TAddressKind::Local || LinkFilePart(value.view()).empty())
    return t;
  t.path = ResolveLocalPath(pageFile.view(), value.view());
  if (auto& verdicts = Verdicts()) {
    const auto [it, added] = verdicts->byPath.try_emplace(t.path.str());
    if (added) it->second = OnDisk(t.path, &verdicts->lookup);
    t.onDisk = it->second;
  } else {
    t.onDisk = OnDisk(t.path, nullptr);
  }
  return t;
}

namespace {

std::vector<TLinkTarget> JudgeAll(const ShortString& pageFile,
                                  const std::vector<TQuotedLink>& links) {
  std::vector<TLinkTarget> targets;
  targets.reserve(links.size());
  for (const TQuotedLink& link : links) targets.push_back(JudgeLinkTarget(pageFile, link.value));
  return targets;
}

}  // namespace

std::vector<TLinkTarget> JudgeLinkTargets(const ShortString& pageFile, const TStringList& tags) {
  return JudgeAll(pageFile, QuotedLinks(ListedTags(tags)));
}

// One scan of the page gives both: its link values, each attribute's in the order of the page
// (a tag has one value of each), and where each stands.
std::vector<TLinkTarget> JudgeLinkTargets(const ShortString& pageFile, const PPChar& page,
                                          std::vector<TLinkPlace>* places) {
  std::array<std::vector<TValueAt>, 3> found;  // BACKGROUND, SRC, HREF
  const std::string_view text = page.View();
  ForEachLinkValueNoLines(text, [&](const TLinkValueAt& at) {
    const std::size_t group = at.attr == "BACKGROUND" ? 0 : at.attr == "SRC" ? 1 : 2;
    found[group].push_back({at.value, at.quote});
    if (places)
      places->push_back({static_cast<std::uint16_t>(at.offset),
                         static_cast<std::uint16_t>(at.value.size()), at.link});
  });
  return JudgeAll(pageFile, Deduplicated(found));
}

void CollectLinkedFiles(const ShortString& pageFile, const TStringList& tags, TStringList& results,
                        bool resolve) {
  results.Clear();
  for (const TLinkTarget& t : JudgeLinkTargets(pageFile, tags))
    if (t.Exists()) results.Add(resolve ? t.path : t.value);
}

ShortString NameAfterLastSlash(const ShortString& link) {
  const std::size_t slash = link.rfind('/');
  return slash == std::string::npos ? link : link.substr(slash + 1);
}

PPChar RelocatedText(const ShortString& srcFile, std::string_view bytes,
                     const ShortString& destFile, bool flat) {
  if (bytes.size() > PPChar::MaxLength) throw EIntOverflow();
  TStringList tags;
  TTagCutter cutter(tags);
  cutter.Feed(bytes);
  cutter.Finish();

  PPChar text;
  text.SetTextLen(bytes.data(), static_cast<Word>(bytes.size()));
  // Not flat: both ends spelled as on disk, so the directories compare as the host sees them.
  const ShortString dest = flat ? destFile : SpelledOnDisk(destFile);
  for (const TQuotedLink& link : QuotedLinks(ListedTags(tags))) {
    const TLinkTarget target = JudgeLinkTarget(srcFile, link.value);
    if (!target.Exists()) continue;
    const std::string_view place = link.value.view().substr(LinkFilePart(link.value.view()).size());
    const ShortString newLink =
        (flat ? NameAfterLastSlash(MakeLinkPath(dest.view(), target.path.view()))
              : MakeLinkPath(dest.view(), target.onDisk.view())) +
        place;
    if (link.doubleQuoted)
      text.ReplaceAll(Quoted(link.value, '"').c_str(), Quoted(newLink, '"').c_str());
    if (link.singleQuoted)
      text.ReplaceAll(Quoted(link.value, '\'').c_str(), Quoted(newLink, '\'').c_str());
    if (link.bare) ReplaceBare(text, link.value, newLink);
  }
  return text;
}

void RelocatePage(const ShortString& srcFile, const ShortString& destFile, bool flat) {
  RelocatedText(srcFile, ReadPageBytes(srcFile), destFile, flat).SaveToFile(destFile);
  if (const std::optional<std::time_t> when = FileGetDate(srcFile.view()))
    FileSetDate(destFile.view(), *when);  // a date that cannot be set is no reason to fail
}
