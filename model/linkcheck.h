#pragma once
// The link report of a whole site: every link of every page that is broken, or that works here
// but will break once the site is on a server. Built from what the pages hold in memory and
// what their last scan found on the disk (THTMPage::Targets), so it reads no file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/shortstr.h"

class THTMPage;

enum class TLinkProblem {
  MissingFile,     // no file of that name
  MissingAnchor,   // the page is there but not the place ("#name") in it
  CaseDiffers,     // found here only because names are compared ignoring case
  OutsideFolders,  // a file in none of the folders that hold the project's pages (or below)
  FileAddress,     // a "FILE:///" address, which names a file of this machine
  NoMailAddress,   // a "mailto:" link without an address
};

struct TLinkProblemRow {
  std::size_t page = 0;    // index into the pages checked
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
  struct TOccurrence {
    ShortString value;
    std::size_t offset = 0;
    std::size_t line = 0;
    bool link = false;  // an HREF or a FRAME's SRC
  };
  const std::vector<TOccurrence>& OccurrencesOf(const THTMPage& page);
  // Forgets every page not asked about since the last call.
  void DropUnused();
  std::size_t Size() const { return entries_.size(); }

 private:
  struct TEntry {
    std::uint64_t stamp = 0;
    bool used = false;
    std::vector<TOccurrence> occurrences;
  };
  std::unordered_map<const THTMPage*, TEntry> entries_;
};

// What is wrong, in a few words: "missing file", "case differs from the file on disk: ..."...
std::string ProblemText(const TLinkProblemRow& row);

// The rows of every page of Pages in their order, each page's rows in the order of its text.
// A link can have more than one problem (a "FILE:///" address outside the folders, say); a
// missing file has no other.
// Cache, when given, keeps the pages' link values for the next report.
std::vector<TLinkProblemRow> CheckLinks(const std::vector<const THTMPage*>& pages,
                                        TLinkCheckCache* cache = nullptr);
