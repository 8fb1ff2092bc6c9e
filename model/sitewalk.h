#pragma once
// The files a site is made of, found from the project's pages as publishing finds them: the home
// page, every present local file that a page of the project refers to, and, for each
// stylesheet among them, what it refers to in turn. Pages they link to that are no pages of the
// project are read too: publishing copies such a page but does not follow its links, so what
// only such pages reach is not published, and the walk names it.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/uploadset.h"
#include "platform/core/shortstr.h"
#include "text/linktarget.h"

class THTMPage;

// A stylesheet, or a page that is not in the project, as read from the disk.
struct TSiteFile {
  ShortString path;        // as its link resolved it
  ShortString onDisk;      // spelled as its names are on disk
  ShortString from;        // the file whose reference reached it first
  bool sheet = false;      // a stylesheet; otherwise a page that is not in the project
  bool published = false;  // reached through the project's pages and published stylesheets
  bool read = false;       // its bytes could be read
  std::string text;        // its bytes
  std::vector<TLinkTarget> targets;  // its references, judged from it (and its BASE)
};

// A file that only pages not in the project reach, and the reference that reached it first.
struct TUnpublished {
  ShortString path;  // spelled as on disk
  ShortString from;  // the page or stylesheet of that reference
  std::size_t line = 0;
};

// The texts of the files a walk reads, kept from one walk to the next while a file keeps its
// date and size, so that a report following the project reads a file again only once it
// changed. Keeps only the files asked about since the last DropUnused.
class TFileTexts {
 public:
  // The bytes of the file at Path; null when it cannot be read. A page (Page) must read whole
  // as a page does: within 65534 bytes and without a zero byte.
  const std::string* Text(const ShortString& path, bool page);
  void DropUnused();

 private:
  struct TEntry {
    long long changed = 0;  // the file's last change, in nanoseconds
    long long size = -1;
    bool ok = false;
    bool used = false;
    std::string text;
  };
  std::unordered_map<std::string, TEntry> entries_;
};

struct TSiteFiles {
  // Home page first, then every file reached, in the order found, each once (with ListAll).
  TUploadSet published;
  std::vector<TSiteFile> files;  // stylesheets and pages not in the project, in the order reached
  std::vector<TUnpublished> unpublished;            // in the order reached
  std::unordered_set<std::string> unpublishedKeys;  // PathKey of each of them
  // True when the file at Path (a resolved link) is among Unpublished.
  bool NotPublished(std::string_view path) const;
};

// True when Path names a page by its name: it ends in ".HTM" or ".HTML", any case.
bool IsPageFile(std::string_view path);

// Walks the site of Pages (in the order they were added) with the home page Home. ListAll fills
// Published; without it only the stylesheets, the pages not in the project and what only those
// reach are found. Texts keeps what is read for the next walk.
TSiteFiles WalkSite(const std::vector<const THTMPage*>& pages, const ShortString& home,
                    bool listAll, TFileTexts& texts);
