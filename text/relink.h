#pragma once
// Link rewriting: which local files a page links to, and writing a copy of a page elsewhere
// with those links rewritten for the new place (relative to it, or reduced to bare names for a
// flat upload directory).

#include <string_view>
#include <vector>

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"
#include "text/linkscan.h"
#include "text/ppchar.h"

// Adds the tag texts of the file to Tags: the bytes between each "<" and the next ">" (or the
// end of the file), at most 255 of them, comments and CR/LF bytes kept; empty ones skipped.
// EInOutError when the file is missing or cannot be opened or read.
void ExtractTagsFromFile(const ShortString& fileName, TStringList& tags);

// One link of a page, judged against the disk.
struct TLinkTarget {
  ShortString value;   // as the page writes it: the first of its spellings met
  ShortString path;    // the file its file part names (ResolveLocalPath); empty for an address
                       // or a link to a place in the page itself ("#top")
  ShortString onDisk;  // that file, spelled as its names are on disk; empty when none is there
  bool Exists() const { return !onDisk.empty(); }
};

// Value, a link of the page PageFile, judged against the disk.
// While a TVerdictScope lives, each resolved path is judged once and its verdict reused.
TLinkTarget JudgeLinkTarget(const ShortString& pageFile, const ShortString& value);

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

// The page's links: the values of BODY BACKGROUND, then of SRC and of HREF in tags of any name,
// however quoted, no two alike ignoring the case of a to z, each judged from PageFile.
std::vector<TLinkTarget> JudgeLinkTargets(const ShortString& pageFile, const TStringList& tags);
// The same for the tag texts of Page (ExtractTags), read in place. Places, when given, gets
// where each link value stands in the page, in the order of the page (ForEachLinkValue).
std::vector<TLinkTarget> JudgeLinkTargets(const ShortString& pageFile, const PPChar& page,
                                          std::vector<TLinkPlace>* places = nullptr);

// Clears Results and fills it with the page's links (as JudgeLinkTargets) that name an existing
// local file seen from PageFile, addresses left out: as full local paths when Resolve, else as
// written ("#..." and "?..." parts included).
void CollectLinkedFiles(const ShortString& pageFile, const TStringList& tags, TStringList& results,
                        bool resolve);

// The part of Link after its last "/"; the whole link when it has none.
ShortString NameAfterLastSlash(const ShortString& link);

// Bytes, the text of the page SrcFile, with every local, present link rewritten for DestFile
// as RelocatePage rewrites them; nothing is written. EIntOverflow when the text is too long for
// a page.
PPChar RelocatedText(const ShortString& srcFile, std::string_view bytes,
                     const ShortString& destFile, bool flat);

// Writes the page SrcFile as DestFile with every local, present link rewritten: relative to
// DestFile, spelled as the names are on disk, or (Flat) as the target's bare name in upper case.
// Each link is replaced wherever the page writes it in the quotes it stood in ("L", 'L', or bare
// after "="); its "#..." or "?..." part stays.
// DestFile takes SrcFile's date and time. EInOutError when SrcFile cannot be read (a zero byte
// in it included), EIntOverflow when it is too long for a page, EFCreateError when DestFile
// cannot be written; nothing is written then.
void RelocatePage(const ShortString& srcFile, const ShortString& destFile, bool flat);
