/*
 * Holds a page's text and keeps three things in step with it: what its links were judged to be,
 * where they stand, and what is known of its file. Reading fills the buffer, records the file's
 * stamp and scans at once or on first demand. A change of the text first keeps a hash of the
 * file's bytes, then replaces the buffer, then either rescans or only finds the link places again.
 * Writing records a new stamp, and ChangedOnDisk compares stamp and hash with the file to notice
 * foreign changes.
 */
#include "model/htmpage.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/core/checked.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/ui/memo.h"
#include "text/bodytag.h"
#include "text/relink.h"
#include "text/scan.h"

namespace {

ShortString TitleFrom(const PPChar& text) {
  ShortString title = GetElementText(text, "title");
  return title.empty() ? ShortString("NoName") : title;
}

std::uint64_t NextPageId() {
  static std::uint64_t last = 0;
  return ++last;
}

}  // namespace

std::string NewPageTemplate(const ShortString& title) {
  const std::string t = title.str();
  return "<html>\r\n<head><title>" + t + "</title></head>\r\n<body>\r\n<h1>" + t +
         "</h1>\r\n\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n";
}

THTMPage::THTMPage(const ShortString& fileName, TNoLoad) : FFileName(fileName), FId(NextPageId()) {}

THTMPage::THTMPage(const ShortString& fileName) : FFileName(fileName), FId(NextPageId()) {
  FLoaded = Load();
  FTitle = TitleFrom(FBuffer);
}

THTMPage::THTMPage(const ShortString& fileName, TScanLater)
    : FFileName(fileName), FId(NextPageId()) {
  // Only the link scan is put off; the title needs just the text and is read at once.
  FLoaded = Load(true);
  FTitle = TitleFrom(FBuffer);
}

std::unique_ptr<THTMPage> THTMPage::CreateNew(const ShortString& fileName,
                                              const ShortString& title) {
  WriteFileReplacing(fileName.view(), NewPageTemplate(title));
  std::unique_ptr<THTMPage> page(new THTMPage(fileName, TNoLoad{}));
  // The title is the caller's, not one read back from the file, and Load leaves it alone.
  page->FTitle = title;
  page->FLoaded = page->Load();
  return page;
}

THTMPage::~THTMPage() = default;

bool THTMPage::Load() {
  return Load(false);
}

bool THTMPage::Load(bool later) {
  // Stamped as opened, before the read: a change while it runs is then seen as a change since.
  TFileStamp stamp;
  bool ok = false;
  try {
    ok = FBuffer.LoadFromFile(FFileName, &stamp);
  } catch (...) {
    // The old scan results are emptied before the error goes on, so none of them outlives the
    // failed read, and no scan is left pending.
    FTargets.clear();
    FLinkPlaces.clear();
    FTargetIndex.clear();
    FAnchors = {};
    FScanPending = false;
    throw;
  }
  // After a failed read the stamp on record stays as it was, but the scan below still follows, so
  // the link lists match the buffer.
  if (ok) {
    FUnsaved = false;
    RecordDisk(stamp);
  }
  if (later)
    FScanPending = true;
  else
    Rescan();
  return ok;
}

bool THTMPage::ReadBack() {
  // One byte more than a page may hold, so that a file too long shows as got above MaxLength
  // instead of being cut off unnoticed.
  std::string bytes(std::size_t{PPChar::MaxLength} + 1, '\0');
  std::size_t got = 0;
  TFileStamp stamp;
  try {
    TReadFile file(FFileName.view());
    stamp = file.Stamp();
    got = file.Read(bytes.data(), bytes.size());
  } catch (const EZenError&) {
    return false;
  }
  bytes.resize(got);
  // This is the last test before the page's own fields are touched, which is why a false result
  // leaves the page as it was.
  if (got > PPChar::MaxLength || bytes.find('\0') != std::string::npos) return false;
  FBuffer.SetTextLen(bytes.c_str(), static_cast<Word>(got));
  FLoaded = true;
  FUnsaved = false;
  RecordDisk(stamp);
  Rescan();
  return true;
}

void THTMPage::RecordDisk(const TFileStamp& stamp) {
  FDiskStamp = stamp;
  // No hash is needed yet: until the first change, the buffer itself holds the file's bytes.
  FDiskHash.reset();
  FDiskKnown = stamp.exists;
}

void THTMPage::KeepDiskHash() {
  // Call this before the buffer changes, since it hashes the buffer in place of the file. A hash
  // already there is kept, because by a second change the buffer may no longer match the file.
  if (FDiskKnown && !FDiskHash) FDiskHash = std::hash<std::string_view>{}(FBuffer.View());
}

const PPChar* THTMPage::TextOfFile() const {
  // A hash on record means that a change of the text was begun since the last read or write, so
  // the buffer can't be vouched for.
  if (!FDiskKnown || FDiskHash || FUnsaved || FDropped) return nullptr;
  return FileStampOf(FFileName.view()) == FDiskStamp ? &FBuffer : nullptr;
}

bool THTMPage::ChangedOnDisk() {
  if (!FDiskKnown) return false;
  const TFileStamp now = FileStampOf(FFileName.view());
  // The stamp is the cheap test; the file is read only when it differs.
  if (!now.exists || now == FDiskStamp) return false;
  KeepDiskHash();
  std::string bytes(std::size_t{PPChar::MaxLength} + 1, '\0');
  try {
    TReadFile file(FFileName.view());
    bytes.resize(file.Read(bytes.data(), bytes.size()));
  } catch (const EZenError&) {
    return false;
  }
  // The hash is there to be compared: FDiskKnown held above, so KeepDiskHash has filled it. A file
  // over the page limit counts as changed without hashing.
  if (bytes.size() > PPChar::MaxLength || std::hash<std::string_view>{}(bytes) != *FDiskHash)
    return true;
  FDiskStamp = now;  // written again with the same bytes
  return false;
}

namespace {

// The index of a target's value: its folded hash, cut to 32 bits (a match is compared whole).
std::uint32_t IndexHash(std::string_view value) {
  // Two different values may share a hash, so TargetOf goes on to compare the texts.
  return static_cast<std::uint32_t>(FoldedHash(value));
}

}  // namespace

namespace {

std::uint64_t NextScanStamp() {
  static std::uint64_t scans = 0;
  return ++scans;
}

}  // namespace

void THTMPage::Rescan() {
  FScanPending = false;
  FLinkPlaces.clear();
  std::vector<std::string_view> anchors;
  FTargets = JudgeLinkTargets(FFileName, FBuffer, &FLinkPlaces, &FBase, &anchors);
  // The names are only views; the set copies their characters and so does not depend on the buffer
  // afterwards.
  FAnchors = TAnchorSet(std::move(anchors));
  FTargetIndex.clear();
  FTargetIndex.reserve(FTargets.size());
  for (std::size_t i = 0; i < FTargets.size(); ++i)
    FTargetIndex.emplace_back(IndexHash(FTargets[i].value.view()), static_cast<std::uint32_t>(i));
  // Pairs sort by hash, then by target index, the order that the search in TargetOf relies on.
  std::sort(FTargetIndex.begin(), FTargetIndex.end());
  FScanStamp = NextScanStamp();
  FJudgedIn = VerdictScopeNumber();
}

bool THTMPage::ScanIsCurrent() const {
  if (FScanPending) return false;
  // Zero marks verdicts that a change of the text or file name has outdated.
  return FJudgedIn != 0 && FJudgedIn == VerdictScopeNumber();
}

// The values of one page's targets differ ignoring case, so at most one matches.
void THTMPage::FindLinkPlaces() {
  if (FScanPending) return;  // the scan to come reads the text as it is then
  FJudgedIn = 0;             // the text changed: its links are no longer those judged
  // Only places and anchors are found again. FTargets and its index stay as the last scan left
  // them, so a link new in the text may have no target until the next Rescan.
  FLinkPlaces.clear();
  std::vector<std::string_view> anchors;
  ForEachPageRef(
      FBuffer.View(),
      [this](const TLinkValueAt& at) {
        // Sixteen bits are enough, as a page holds at most 65534 bytes.
        FLinkPlaces.push_back({static_cast<std::uint16_t>(at.offset),
                               static_cast<std::uint16_t>(at.value.size()), at.link});
      },
      nullptr, &anchors);
  FAnchors = TAnchorSet(std::move(anchors));
  FScanStamp = NextScanStamp();  // where the links stand changed
}

void THTMPage::DropText() {
  // A pending scan must run now, while there is still text to read.
  ScanIfPending();
  FBuffer = PPChar();
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  std::vector<TLinkPlace>().swap(FLinkPlaces);
  std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(FTargetIndex);
  FDropped = true;
}

const TLinkTarget* THTMPage::TargetOf(std::string_view value) const {
  ScanIfPending();
  if (FDropped) {  // the index went with the text: looked for one by one
    for (const TLinkTarget& t : FTargets)
      if (SameTextAZ(t.value.view(), value)) return &t;
    return nullptr;
  }
  const std::uint32_t hash = IndexHash(value);
  // The pair (hash, 0) sorts before or equal to every entry with that hash, so the walk starts at
  // the first of them and ends at the first other hash.
  for (auto it = std::lower_bound(FTargetIndex.begin(), FTargetIndex.end(),
                                  std::pair<std::uint32_t, std::uint32_t>(hash, 0));
       it != FTargetIndex.end() && it->first == hash; ++it)
    if (SameTextAZ(FTargets[it->second].value.view(), value)) return &FTargets[it->second];
  return nullptr;
}

TStringList THTMPage::UploadLinks() const {
  ScanIfPending();
  TStringList links;
  for (const TLinkTarget& t : FTargets)
    if (t.Exists()) links.Add(t.path);
  return links;
}

bool THTMPage::HasAnchor(std::string_view name) const {
  ScanIfPending();
  return FAnchors.Contains(name);
}

void THTMPage::ShowIn(TMemo& editor) const {
  editor.ShowText(FId, FBuffer.View());
  editor.raise();
  editor.setFocus();
}

void THTMPage::TakeText(const IEditControl& editor) {
  KeepDiskHash();
  FBuffer.CopyFromControl(editor);
  Rescan();
}

void THTMPage::SaveFrom(const IEditControl& editor) {
  KeepDiskHash();
  FBuffer.CopyFromControl(editor);
  // Done before the write, so that the link places fit the new text even when WriteFile throws.
  FindLinkPlaces();
  WriteFile();
}

void THTMPage::WriteFile() {
  if (FDropped) throw EFCreateError(FFileName.str());  // its text is no longer held
  // Set before saving, so that an exception leaves the page marked; only a finished write clears
  // it.
  FUnsaved = true;
  FBuffer.SaveToFile(FFileName);
  FUnsaved = false;
  RecordDisk(FileStampOf(FFileName.view()));
}

void THTMPage::TakeSavedText(PPChar text) {
  FBuffer = std::move(text);
  FUnsaved = false;
  // The caller has written the file already, so its present stamp is recorded as belonging to this
  // text.
  RecordDisk(FileStampOf(FFileName.view()));
  Rescan();
}

void THTMPage::GetPos(Word& topLine, Word& selStart) const {
  topLine = FTopLine;
  selStart = FSelStart;
}

void THTMPage::SetPos(Word topLine, Word selStart) {
  FTopLine = topLine;
  FSelStart = selStart;
}

bool THTMPage::ReplaceBodyTag(std::string_view bodyText) {
  KeepDiskHash();
  const std::string_view text = FBuffer.View();
  const std::optional<TTagSpan> tag = FindBodyTag(text);
  if (!tag) return false;
  std::string changed;
  // The old tag goes, the new text and two brackets come: 100 bytes with "<body>" replaced by
  // "BODY" give 100 - 6 + 4 + 2 = 100.
  changed.reserve(text.size() - (tag->end - tag->start) + bodyText.size() + 2);
  changed.append(text.substr(0, tag->start)).append("<").append(bodyText).append(">");
  changed.append(text.substr(tag->end));
  // ToWord checks the length before SetTextLen is called, so a text too long throws with the
  // buffer untouched. The view in text must not be used after this line.
  FBuffer.SetTextLen(changed.c_str(), ToWord(changed.size()));
  FindLinkPlaces();
  return true;
}

TStringList THTMPage::Tags() const {
  TStringList tags;
  ExtractTags(FBuffer, tags);
  return tags;
}

namespace {

// Adds each of Groups' values, group after group, that List does not hold ignoring case.
void AddDistinct(const std::array<std::vector<std::string_view>, 2>& groups, TStringList& list) {
  std::unordered_set<std::string> seen;
  // Seeding with the list's own entries keeps repeated calls from adding them again.
  for (const ShortString& v : list) seen.insert(UpperCaseAZ(v));
  for (const std::vector<std::string_view>& group : groups)
    for (std::string_view v : group)
      if (seen.insert(UpperCaseAZ(v)).second) list.Add(ShortString(v));
}

}  // namespace

void THTMPage::CollectLinks(TStringList& list) const {
  std::array<std::vector<std::string_view>, 2> groups;  // frame sources, then HREF values
  ForEachPageRef(FBuffer.View(), [&groups](const TLinkValueAt& at) {
    // Link references are taken here and the others in CollectImages, so each reference belongs to
    // exactly one of the two. The two groups let a single pass put frame sources first.
    if (at.link) groups[at.kind == TRefKind::FrameSrc ? 0 : 1].push_back(at.value);
  });
  AddDistinct(groups, list);
}

void THTMPage::CollectImages(TStringList& list) const {
  std::array<std::vector<std::string_view>, 2> groups;  // backgrounds, then every other file
  ForEachPageRef(FBuffer.View(), [&groups](const TLinkValueAt& at) {
    if (!at.link) groups[at.kind == TRefKind::Background ? 0 : 1].push_back(at.value);
  });
  AddDistinct(groups, list);
}
