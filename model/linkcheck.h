#pragma once
// The link report of a whole site: every link of every page that is broken, or that works here
// but will break once the site is on a server. Built from what the pages hold in memory and
// what their last scan found on the disk (THTMPage::Targets), so it reads no file.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/shortstr.h"

class THTMPage;

enum class TLinkProblem {
  MissingFile,     // no file of that name
  MissingAnchor,   // the page is there but not the place ("#name") in it
  CaseDiffers,     // found here only because names are compared ignoring case
  OutsideFolders,  // a file in none of the folders that hold the project's pages (or below)
  FileAddress,     // a "FILE:///" address, which names a file of this machine
};

struct TLinkProblemRow {
  std::size_t page = 0;    // index into the pages checked
  std::size_t offset = 0;  // where the link's value starts in the page's text
  std::size_t line = 0;    // the 1-based line that holds it
  ShortString link;        // as the page writes it
  TLinkProblem problem = TLinkProblem::MissingFile;
  ShortString onDisk;  // for a case that differs: the link's names as they are spelled on disk
};

// What is wrong, in a few words: "missing file", "case differs from the file on disk: ..."...
std::string ProblemText(const TLinkProblemRow& row);

// The rows of every page of Pages in their order, each page's rows in the order of its text.
// A link can have more than one problem (a "FILE:///" address outside the folders, say); a
// missing file has no other.
std::vector<TLinkProblemRow> CheckLinks(const std::vector<const THTMPage*>& pages);
