#include "text/relink.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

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

std::string Quoted(const ShortString& s) {
  return '"' + s.str() + '"';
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
  TStringList values;
  CollectAttrValues("BODY", "\"BACKGROUND", tags, values);
  CollectAttrValues("", "\"SRC", tags, values);
  CollectAttrValues("", "\"HREF", tags, values);
  for (const ShortString& v : values) {
    if (v.view().starts_with("MAILTO:") || v.view().starts_with("HTTP://")) continue;
    const std::optional<ShortString> path = ExistingLinkTarget(pageFile.view(), v.view());
    if (path) results.Add(resolve ? *path : v);
  }
}

ShortString NameAfterLastSlash(const ShortString& link) {
  const std::size_t slash = link.rfind('/');
  return slash == std::string::npos ? link : link.substr(slash + 1);
}

PPChar RelocatedText(const ShortString& srcFile, std::string_view bytes,
                     const ShortString& destFile, bool flat) {
  if (bytes.size() > PPChar::MaxLength) throw EIntOverflow();
  TStringList tags, links;
  TTagCutter cutter(tags);
  cutter.Feed(bytes);
  cutter.Finish();
  CollectLinkedFiles(srcFile, tags, links, false);

  PPChar text;
  text.SetTextLen(bytes.data(), static_cast<Word>(bytes.size()));
  // Not flat: both ends spelled as on disk, so the directories compare as the host sees them.
  const ShortString dest = flat ? destFile : SpelledOnDisk(destFile);
  for (const ShortString& link : links) {
    const ShortString target = ResolveLocalPath(srcFile.view(), link.view());
    const ShortString newLink = flat ? NameAfterLastSlash(MakeLinkPath(dest.view(), target.view()))
                                     : MakeLinkPath(dest.view(), SpelledOnDisk(target).view());
    text.ReplaceAll(Quoted(link).c_str(), Quoted(newLink).c_str());
  }
  return text;
}

void RelocatePage(const ShortString& srcFile, const ShortString& destFile, bool flat) {
  RelocatedText(srcFile, ReadPageBytes(srcFile), destFile, flat).SaveToFile(destFile);
  if (const std::optional<std::time_t> when = FileGetDate(srcFile.view()))
    FileSetDate(destFile.view(), *when);  // a date that cannot be set is no reason to fail
}
