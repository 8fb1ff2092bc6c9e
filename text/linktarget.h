#pragma once
// Judging a page's links against the disk: what each names (an address, a place in the page, a
// local file) and whether that file is there, read from the page's folder or from the folder its
// BASE names, with the link's percent escapes decoded.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "text/linkscan.h"
#include "text/paths.h"
#include "text/ppchar.h"

// A text that many links share (a value, a path): copies share one text, which never changes.
// One pointer in size, as a page holds many of them.
class TSharedText {
 public:
  TSharedText() = default;
  explicit TSharedText(const ShortString& text);
  TSharedText(const TSharedText& other) noexcept : block_(other.block_) { Hold(); }
  TSharedText(TSharedText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  TSharedText& operator=(TSharedText other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~TSharedText() { Release(); }

  const ShortString& get() const;
  operator const ShortString&() const { return get(); }       // NOLINT: implicit by design
  operator std::string_view() const { return get().view(); }  // NOLINT: implicit by design
  std::string_view view() const { return get().view(); }
  const std::string& str() const { return get().str(); }
  bool empty() const { return !block_; }

 private:
  struct TBlock;
  void Hold() const noexcept;
  void Release() noexcept;

  TBlock* block_ = nullptr;  // null for the empty text
};

// One link of a page, judged against the disk.
struct TLinkTarget {
  TSharedText value;   // as the page writes it: the first of its spellings met
  TSharedText path;    // the file its file part names (ResolveLocalPath, escapes decoded);
                       // empty for an address or a link to a place in the page itself ("#top")
  TSharedText onDisk;  // that file, spelled as its names are on disk; empty when none is there
  TAddressKind kind = TAddressKind::Local;  // an address under an outside BASE is Outside
  bool sheet = false;                       // some reference of the page reads it as a stylesheet
  bool Exists() const { return !onDisk.empty(); }
};

// Where a page's relative links are read from.
struct TLinkBase {
  ShortString from;      // the page's file, or a file in the folder of its local BASE
  bool outside = false;  // its BASE is an outside address: relative links are outside too
};

// The reading of links of the page PageFile whose BASE HREF is BaseHref (empty for none).
TLinkBase LinkBaseOf(const ShortString& pageFile, std::string_view baseHref);

// Value, a link read from Base, judged against the disk. While a TVerdictScope lives, each
// resolved path is judged once and its verdict reused, and so is each value read from a folder.
TLinkTarget JudgeLinkTarget(const TLinkBase& base, const ShortString& value);
// The same for a link of the page PageFile, read from its own folder.
TLinkTarget JudgeLinkTarget(const ShortString& pageFile, const ShortString& value);

// JudgeLinkTarget for many links read from one base, the live scope's links of its folder
// looked up once.
class TLinkJudge {
 public:
  explicit TLinkJudge(TLinkBase base);
  TLinkTarget operator()(std::string_view value) const;

 private:
  TLinkBase base_;
  void* folder_;  // the live scope's links read from the base's folder; null without a scope
};

// While one lives (the outermost of several), links are judged against the disk as it stood
// when each path (and each folder, whose listing tells its files) was first looked at: one
// look per resolved path at most, for work that judges many pages at once, such as loading a
// project.
class TVerdictScope {
 public:
  TVerdictScope();
  ~TVerdictScope();
  TVerdictScope(const TVerdictScope&) = delete;
  TVerdictScope& operator=(const TVerdictScope&) = delete;

 private:
  bool outermost_ = false;
};

// The live TVerdictScope's number, never the same for two scopes of a run; 0 while none lives.
// Links judged while one number holds are judged alike again while it holds.
std::uint64_t VerdictScopeNumber();

// The page's links: its references (ForEachPageRef), backgrounds first, then sources and other
// files, then HREF values, no two alike ignoring the case of a to z, each judged from PageFile
// and its BASE.
std::vector<TLinkTarget> JudgeLinkTargets(const ShortString& pageFile, const TStringList& tags);
// The same for the text of Page, read in place. Places, when given, gets where each reference
// stands in the page, in the order of the page; Base, when given, the page's BASE HREF;
// Anchors, when given, the page's anchors (ForEachPageRef) as views into Page.
std::vector<TLinkTarget> JudgeLinkTargets(const ShortString& pageFile, const PPChar& page,
                                          std::vector<TLinkPlace>* places = nullptr,
                                          ShortString* base = nullptr,
                                          std::vector<std::string_view>* anchors = nullptr);
// The references of a stylesheet file's text (ForEachCssRef), judged from the stylesheet, in
// the order of the text, no two alike ignoring the case of a to z.
std::vector<TLinkTarget> JudgeSheetTargets(const ShortString& sheetFile, std::string_view css);

// True when Path names a stylesheet by its extension (".css", any case).
bool IsSheetFile(std::string_view path);
