#pragma once
// THTMPage: one HTML page of the project: its text exactly as in the file, its title (unique in
// the project), its file name, its tag texts, the local files it uses, and where the editor
// stood in it when the user last left it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/anchorset.h"
#include "platform/core/charset.h"
#include "platform/core/dospath.h"
#include "platform/core/editcontrol.h"
#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "platform/core/types.h"
#include "text/ppchar.h"
#include "text/relink.h"

class TMemo;

class THTMPage {
 public:
  // Reads the page file; the title is the file's title element, "NoName" when it is empty or
  // missing. A file that cannot be read leaves LoadFailed() true.
  explicit THTMPage(const ShortString& fileName);
  // The same, its links scanned and judged only when first asked about (see ScanPending).
  struct TScanLater {};
  THTMPage(const ShortString& fileName, TScanLater);
  // Writes the new-page template with the title Title to FileName (EFCreateError when it cannot
  // be written), then reads it back. The page's title is Title.
  static std::unique_ptr<THTMPage> CreateNew(const ShortString& fileName, const ShortString& title);
  virtual ~THTMPage();
  THTMPage(const THTMPage&) = delete;
  THTMPage& operator=(const THTMPage&) = delete;

  // Reads the file into the buffer and rescans; false (text empty) when it cannot be read. Errors
  // of the buffer (a file too long for a page) pass to the caller.
  bool Load();
  bool LoadFailed() const { return !FLoaded; }
  // Reads the file again after an outside program had it, taking it only when it reads whole:
  // at most 65534 bytes and no zero byte. False, with the page as it was, when the file is
  // missing, cannot be read, is too long or holds a zero byte. Reports nothing.
  bool ReadBack();
  // Rebuilds the tag list and the list of linked local files from the text.
  void Rescan();
  // The page was read without its scan, which then runs when anything of it is first asked for.
  bool ScanPending() const { return FScanPending; }
  // A Rescan now would find what the last one found: it ran under the live TVerdictScope, and
  // neither the text nor the file name changed since.
  bool ScanIsCurrent() const;

  // The editor shows the page text as the text of this page, which keeps its undo history
  // there from one showing to the next; the editor is raised and focused.
  void ShowIn(TMemo& editor) const;
  // The page's own key among the texts of the editor: never the same for two pages of a run.
  std::uint64_t Id() const { return FId; }
  // The page takes the editor's whole text and rescans.
  void TakeText(const IEditControl& editor);
  // The page takes the editor's whole text and writes it to its file. EFCreateError when the file
  // cannot be written; the page keeps the text then.
  void SaveFrom(const IEditControl& editor);
  // Writes the page text to its file; EFCreateError when it cannot be written, and the page is
  // then marked as holding text its file lacks until a write succeeds.
  void WriteFile();
  bool Unsaved() const { return FUnsaved; }
  // The page's text when it is its file's bytes: the text has not changed since the page read
  // or wrote the file, and the file's stamp is still the one it had then. Null otherwise.
  const PPChar* TextOfFile() const;
  // Whether another program wrote other bytes into the page's file since the page last read or
  // wrote it. A file that is gone or cannot be read counts as unchanged (writing it loses
  // nothing), and so does one that holds the same bytes again.
  bool ChangedOnDisk();
  // The page takes Text, which its file was just given, and rescans.
  void TakeSavedText(PPChar text);
  // The page holds text its file lacks: the next showing marks the editor modified, so the next
  // write-back writes it.
  void MarkUnsaved() { FUnsaved = true; }

  const ShortString& Title() const { return FTitle; }
  // Whether the page's text is UTF-8 (declared, or after a byte order mark).
  bool IsUtf8() const { return DeclaresUtf8(FBuffer.View()); }
  void SetTitle(const ShortString& title) { FTitle = title; }
  const ShortString& FileName() const { return FFileName; }
  // The page names another file, which it has neither read nor written yet.
  void SetFileName(const ShortString& fileName) {
    FFileName = fileName;
    FDiskKnown = false;
    FJudgedIn = 0;  // its links are read from another folder now
  }
  // The remembered first visible line and caret position. Both are unsigned 16-bit: a page of
  // up to 65534 bytes has caret positions and line numbers past 32767.
  void GetPos(Word& topLine, Word& selStart) const;
  void SetPos(Word topLine, Word selStart);

  // Replaces the page's first BODY tag, from its "<" to its ">", by "<" + BodyText + ">"; false,
  // the page unchanged, when it has none. EIntOverflow, the page unchanged, when the text would
  // grow too long. No rescan.
  bool ReplaceBodyTag(std::string_view bodyText);

  // Appends the link targets (FRAME and IFRAME SRC, then every HREF) / image and other file
  // targets (every BACKGROUND, then the page's other references: SRC, SRCSET, DATA, POSTER,
  // url() and @import of its STYLE blocks and attributes) that List does not yet hold, ignoring
  // the case of a to z, each group in the order of the page.
  void CollectLinks(TStringList& list) const;
  void CollectImages(TStringList& list) const;

  const PPChar& Buffer() const { return FBuffer; }
  // The page's tag texts (ExtractTags), cut from its text when asked.
  TStringList Tags() const;
  // The existing local files the page links to, as full paths, as found at the last scan.
  TStringList UploadLinks() const;
  // Every link value of the page as judged against the disk at the last scan (JudgeLinkTargets),
  // and the one of them that Value names ignoring the case of a to z (null when none does).
  const std::vector<TLinkTarget>& Targets() const {
    ScanIfPending();
    return FTargets;
  }
  // The HREF of the page's BASE tag at the last scan; empty without one.
  const ShortString& Base() const {
    ScanIfPending();
    return FBase;
  }
  const TLinkTarget* TargetOf(std::string_view value) const;
  // Where each link value stands in the page's text as it is now, in the order of the text
  // (ForEachLinkValue).
  const std::vector<TLinkPlace>& LinkPlaces() const {
    ScanIfPending();
    return FLinkPlaces;
  }
  // True when the page holds the anchor Name: the NAME of an A tag or the ID of any tag, compared
  // exactly, as browsers do; comments and STYLE blocks hold none. Known from the text's last
  // scan (or change).
  bool HasAnchor(std::string_view name) const;
  // Forgets the page's text, keeping what its last scan found: its links and their verdicts,
  // its anchors, its title. For work that reads many pages and needs only that, such as the
  // command line's check; the page is then never shown, and writing it raises EFCreateError.
  void DropText();
  // Changes with every scan of any page and every change of its text, never twice the same: what
  // was derived from a page's scan or link places holds while its stamp stays.
  std::uint64_t ScanStamp() const {
    ScanIfPending();
    return FScanStamp;
  }

 private:
  struct TNoLoad {};
  THTMPage(const ShortString& fileName, TNoLoad);

  PPChar FBuffer;
  bool FLoaded = false;
  // The text changed without a scan: where its link values stand is found again.
  void FindLinkPlaces();
  // Runs the scan a read left for later.
  void ScanIfPending() const {
    if (FScanPending) const_cast<THTMPage*>(this)->Rescan();
  }
  // Reads the file; the scan runs now, or later when Later.
  bool Load(bool later);
  // The file's stamp when the page read or wrote it; the text is then the file's bytes.
  void RecordDisk(const TFileStamp& stamp);
  // The hash of the file's bytes, taken from the text before the text first changes after a
  // read or write (a page never changed costs no hash).
  void KeepDiskHash();

  std::vector<TLinkTarget> FTargets;
  std::vector<TLinkPlace> FLinkPlaces;
  ShortString FBase;
  // Each target's index by the hash of its value's upper case (a to z), in order of the hash.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> FTargetIndex;
  TAnchorSet FAnchors;
  bool FDropped = false;      // the text was dropped (DropText)
  bool FScanPending = false;  // read without its scan (TScanLater), which has not run yet
  std::uint64_t FScanStamp = 0;
  std::uint64_t FJudgedIn = 0;  // the verdict scope of the last scan (VerdictScopeNumber)
  ShortString FTitle;
  ShortString FFileName;
  Word FSelStart = 0;
  Word FTopLine = 0;
  bool FUnsaved = false;
  std::uint64_t FId;
  // What the file was when the page last read or wrote it: its stamp and its bytes' hash.
  TFileStamp FDiskStamp;
  std::optional<std::size_t> FDiskHash;
  bool FDiskKnown = false;
};

// The new-page template with the title Title, lines ended by CR LF.
std::string NewPageTemplate(const ShortString& title);
