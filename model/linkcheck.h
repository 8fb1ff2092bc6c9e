#pragma once
// The link report of a whole site: every link of every page that is broken, or that works here
// but will break once the site is on a server. Built from what the pages hold in memory and
// what their last scan found on the disk (THTMPage::Targets); the only files it reads are the
// stylesheets the pages use and the pages they link to that are not in the project
// (WalkSite), whose references are reported too.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/sitewalk.h"
#include "platform/core/shortstr.h"

class THTMPage;

enum class TLinkProblem {
  MissingFile,     // no file of that name
  MissingAnchor,   // the page is there but not the place ("#name") in it
  CaseDiffers,     // found here only because names are compared ignoring case
  OutsideFolders,  // a file in none of the folders that hold the project's pages (or below)
  FileAddress,     // a "FILE:///" address, which names a file of this machine
  NotPublished,    // reached only through pages that are not in the project
  NoMailAddress,   // a "mailto:" link without an address
};

struct TLinkProblemRow {
  std::size_t page = 0;    // index into the pages checked; their count for a row of File
  ShortString file;        // the stylesheet or the page not in the project the link stands in;
                           // empty for a link of a page checked
  bool sheet = false;      // File is a stylesheet
  std::size_t offset = 0;  // where the link's value starts in the page's text
  std::size_t line = 0;    // the 1-based line that holds it
  ShortString link;        // as the page writes it
  TLinkProblem problem = TLinkProblem::MissingFile;
  ShortString onDisk;  // for a case that differs: the link's names as they are spelled on disk
};

// Each page's link values where they stand, kept from one report to the next, so that a
// report scans again only the pages scanned again since (THTMPage::ScanStamp). A report keeps
// only the pages it was asked about.
class TLinkCheckCache {
 public:
  // One place where a page names a link: which of the page's targets it is, and how the page
  // spells it there when that is not the target's value.
  struct TOccurrence {
    std::uint16_t offset = 0;  // a page holds at most 65534 bytes, and as many lines
    std::uint16_t line = 0;
    std::int32_t target = -1;    // index into the page's Targets(); -1 for none
    std::int32_t spelling = -1;  // index into TLinks::spellings; -1 for the target's value
    bool link = false;           // an HREF or a FRAME's SRC
  };
  struct TLinks {
    std::vector<TOccurrence> occurrences;  // in the order of the page
    std::vector<ShortString> spellings;
    // The value as the page writes it at At.
    std::string_view ValueAt(const THTMPage& page, const TOccurrence& at) const;
  };
  // The page's links, found from its text when its scan is not the one kept.
  const TLinks& OccurrencesOf(const THTMPage& page);
  // Forgets every page not asked about since the last call.
  void DropUnused();
  std::size_t Size() const { return entries_.size(); }
  TFileTexts& Texts() { return texts_; }

 private:
  struct TEntry {
    std::uint64_t stamp = 0;
    bool used = false;
    TLinks links;
  };
  std::unordered_map<const THTMPage*, TEntry> entries_;
  TFileTexts texts_;  // of the stylesheets and pages not in the project
};

// What is wrong, in a few words: "missing file", "case differs from the file on disk: ..."...
std::string ProblemText(const TLinkProblemRow& row);

// The rows of every page of Pages in their order (the home page first), each page's rows in the
// order of its text, then the rows of the stylesheets and of the pages not in the project that
// the site reaches (WalkSite), file by file in the order reached. A link can have more than
// one problem (a "FILE:///" address outside the folders, say); a missing file has no other. In
// a page not in the project, or a stylesheet only such pages reach, only missing and
// unpublished files are named.
// Cache, when given, keeps the pages' link values for the next report.
std::vector<TLinkProblemRow> CheckLinks(const std::vector<const THTMPage*>& pages,
                                        TLinkCheckCache* cache = nullptr);
// The same rows handed to Row one by one, in the same order: the rows of one page all before
// those of the next.
void CheckLinks(const std::vector<const THTMPage*>& pages, TLinkCheckCache* cache,
                const std::function<void(TLinkProblemRow&&)>& row);
