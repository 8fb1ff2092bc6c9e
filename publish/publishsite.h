#pragma once
// Publishing a project, the part that the window's Publish and the command line's --publish
// share: the checks, collecting the site, the plan and its stops, the copies in the upload
// folder and the hand-off file. The window asks its questions through the callback and shows
// the summary; the command line answers them and prints it.

#include <cstddef>
#include <functional>
#include <vector>

#include "app/Global.h"
#include "platform/core/shortstr.h"
#include "publish/publishplan.h"

class TPro;

// Where a publishing writes, and what the hand-off file says beside the files.
struct TPublishTarget {
  ShortString uploadDir;    // ending in "\"
  ShortString handOffFile;  // "pubwiz.ini" in the program's files folder
  TUserRecord user;         // the project's user
  ShortString browser;      // the web browser's program name
};

// What to do about pages that the site links to but that are not in the project, when files
// that only they reach would be left behind.
enum class TAddPages { Add, Leave, Stop };
// Pages: those pages; Files: how many files only they reach.
using TAskAddPages =
    std::function<TAddPages(const std::vector<ShortString>& pages, std::size_t files)>;

struct TPublished {
  bool done = false;  // the upload folder and the hand-off file were written
  TPublishPlan plan;
  // The pages linked from the site but not in the project, unless the question added them:
  // published as they are, what only they link to not.
  std::vector<ShortString> pagesLeftOut;
};

// Publishes Project into Target. Stops, each reported as a message box, and nothing written:
// no pages (message 20003), a page whose file lacks its text, a file to publish lying in the
// upload folder, something other than a plain file where a copy goes, two files of one name
// (message 20008, once per clash). Nothing at all without a home page, or when Ask says Stop.
// The writing's errors (EZenError) pass to the caller; copies written before one stay.
TPublished PublishSite(TPro& project, const TPublishTarget& target, const TAskAddPages& ask);
