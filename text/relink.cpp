#include "text/relink.h"

#include <algorithm>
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
#include "text/urlcode.h"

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

}  // namespace

// A page longer than a text buffer holds, or one that holds a zero byte (which would cut it
// short), is refused rather than copied damaged.
std::string ReadPageBytes(const ShortString& fileName, TFileStamp* stamp) {
  std::optional<TReadFile> file = OpenForReading(fileName);
  if (stamp) *stamp = file->Stamp();
  // Read into a text of the size the file had when it was opened, and one byte more, which
  // tells a file that grew.
  std::string bytes(
      static_cast<std::size_t>(std::min<long long>(file->Stamp().size, PPChar::MaxLength)) + 1,
      '\0');
  std::size_t got = 0;
  while (const std::size_t n = file->Read(bytes.data() + got, bytes.size() - got)) {
    got += n;
    if (got > PPChar::MaxLength) throw EIntOverflow();
    if (got == bytes.size()) bytes.resize(std::min<std::size_t>(2 * got, PPChar::MaxLength + 1));
  }
  bytes.resize(got);
  if (bytes.find('\0') != std::string::npos)
    throw EInOutError("zero byte in page " + fileName.str());
  return bytes;
}

namespace {

// A DOS path spelled as the names are on disk; names that match nothing stay as written.
ShortString SpelledOnDisk(const ShortString& path) {
  const std::string host = HostPathOf(path.view());
  if (host.empty()) return path;
  const std::optional<ShortString> dos = DosPathOf(host);
  return dos ? *dos : path;
}

// One change of a text: Length bytes at Offset become Text.
struct TEdit {
  std::size_t offset = 0;
  std::size_t length = 0;
  std::string text;
};

// Text with the edits, which stand apart in the order of the text, made.
std::string Applied(std::string_view text, const std::vector<TEdit>& edits) {
  std::string out;
  out.reserve(text.size() + 16 * edits.size());
  std::size_t done = 0;
  for (const TEdit& e : edits) {
    out.append(text.substr(done, e.offset - done)).append(e.text);
    done = e.offset + e.length;
  }
  return out.append(text.substr(done));
}

// How the references of one text are rewritten: read from Base, written for Dest.
class TRewriter {
 public:
  // Known, when not null, outlives the rewriter.
  TRewriter(TLinkBase base, ShortString dest, bool flat, const TKnownTargets* known = nullptr)
      : judge_(std::move(base)), known_(known), dest_(std::move(dest)), flat_(flat) {}

  // The edit that makes the reference At reach its file from Dest, unless it stays as it is. A
  // value too long to judge whole stays as it is.
  void Rewrite(const TLinkValueAt& at, std::vector<TEdit>& edits) {
    if (at.value.size() > ShortString::kMax) return;
    // In CSS an unquoted url() ends at a ")": its names are written so that none stands in it.
    const bool css = at.kind == TRefKind::StyleUrl || at.kind == TRefKind::Import;
    auto [it, added] = done_[css].try_emplace(at.value);
    if (added) it->second = NewText(at.value, css);
    if (it->second && *it->second != at.value)
      edits.push_back({at.offset, at.value.size(), *it->second});
  }

 private:
  std::optional<std::string> NewText(std::string_view value, bool css) const {
    std::optional<TLinkTarget> judged;
    const TLinkTarget* known = known_ && *known_ ? (*known_)(value) : nullptr;
    const TLinkTarget& target = known ? *known : judged.emplace(judge_(value));
    if (target.kind != TAddressKind::Local || !target.Exists()) return std::nullopt;
    // Flat: the bare name that MakeLinkPath ends in, in the upper case of the resolved path.
    const ShortString name = flat_ ? ExtractFileName(target.path.view())
                                   : MakeLinkPath(dest_.view(), target.onDisk.view());
    return PercentEncoded(name.view(), css) + std::string(value.substr(LinkFilePart(value).size()));
  }

  TLinkJudge judge_;
  const TKnownTargets* known_;
  ShortString dest_;
  bool flat_;
  std::array<std::unordered_map<std::string_view, std::optional<std::string>>, 2> done_;
};

// The BASE HREF At, read as Base, written so that it names from Dest the folder it named (Flat:
// Dest itself, whose links are bare names beside it); nothing when that folder is not there.
std::optional<TEdit> BaseEdit(const TBaseAt& at, const TLinkBase& base, const ShortString& dest,
                              bool flat) {
  const std::string_view filePart = LinkFilePart(at.value);
  const std::string_view place = at.value.substr(filePart.size());
  std::string text;
  if (flat) {
    text = PercentEncoded(ExtractFileName(dest.view()).view()) + std::string(place);
  } else {
    ShortString dir = ExtractFilePath(base.from.view());
    if (!DirectoryExists(dir.view())) return std::nullopt;
    RemoveBackslash(dir);
    ShortString target = SpelledOnDisk(dir);
    AddBackslash(target);
    target += PercentDecoded(NameAfterLastSlash(ShortString(filePart)).view());
    ShortString link = MakeLinkPath(dest.view(), target.view());
    text = (link.empty() ? std::string("./") : PercentEncoded(link.view())) + std::string(place);
  }
  if (text == at.value) return std::nullopt;
  return TEdit{at.offset, at.value.size(), text};
}

}  // namespace

void ExtractTagsFromFile(const ShortString& fileName, TStringList& tags) {
  std::optional<TReadFile> file = OpenForReading(fileName);
  TTagCutter cutter(tags);
  char buf[kChunk];
  while (const std::size_t n = file->Read(buf, sizeof buf)) cutter.Feed(std::string_view(buf, n));
  cutter.Finish();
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
                     const ShortString& destFile, bool flat, const TKnownTargets& known) {
  if (bytes.size() > PPChar::MaxLength) throw EIntOverflow();
  std::vector<TLinkValueAt> refs;
  TBaseAt baseAt;
  ForEachPageRef(
      bytes, [&refs](const TLinkValueAt& at) { refs.push_back(at); }, &baseAt);
  const TLinkBase base = LinkBaseOf(srcFile, baseAt.value);
  // Not flat: both ends spelled as on disk, so the directories compare as the host sees them.
  const ShortString dest = flat ? destFile : SpelledOnDisk(destFile);
  std::vector<TEdit> edits;
  if (!base.outside) {
    std::optional<TEdit> baseEdit;
    if (baseAt.found) baseEdit = BaseEdit(baseAt, base, dest, flat);
    // Under a local BASE that is written anew, links read from the same folder as before.
    if (flat || !baseAt.found) {
      TRewriter rewriter(base, dest, flat, &known);
      for (const TLinkValueAt& at : refs) rewriter.Rewrite(at, edits);
    }
    if (baseEdit) {
      const auto after = std::find_if(edits.begin(), edits.end(),
                                      [&](const TEdit& e) { return e.offset > baseEdit->offset; });
      edits.insert(after, std::move(*baseEdit));
    }
  }
  const std::string out = Applied(bytes, edits);
  if (out.size() > PPChar::MaxLength) throw EIntOverflow();
  PPChar text;
  text.SetTextLen(out.data(), static_cast<Word>(out.size()));
  return text;
}

void RelocatePage(const ShortString& srcFile, const ShortString& destFile, bool flat) {
  RelocatedText(srcFile, ReadPageBytes(srcFile), destFile, flat).SaveToFile(destFile);
  if (const std::optional<std::time_t> when = FileGetDate(srcFile.view()))
    FileSetDate(destFile.view(), *when);  // a date that cannot be set is no reason to fail
}

std::string FlatSheetText(const ShortString& srcFile, std::string_view css) {
  std::vector<TEdit> edits;
  TRewriter rewriter(TLinkBase{srcFile}, ShortString(), true);
  ForEachCssRef(css, 0, [&](const TLinkValueAt& at) { rewriter.Rewrite(at, edits); });
  return Applied(css, edits);
}
