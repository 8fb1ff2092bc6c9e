// Collecting the files of the site for publishing.
#include "model/pro.h"
#include "model/progressstep.h"
#include "model/sitewalk.h"
#include "platform/core/dospath.h"

// The home page is the first of the project order (what the page list shows, after Set
// homepage or a drag), not the page that was added first.
TSiteFiles TPro::CompileSite() {
  SaveCurrentPage();
  const ShortString home = HomePageFile();
  if (home.empty()) return {};
  std::vector<const THTMPage*> pages;
  {
    TProgressFinish finish;
    StartProgress("Preparing for upload", "Compiling Pages", PageCount() - 1, true);
    TStepThrottle throttle;
    for (std::size_t i = 0; i < FPages.size(); ++i) {
      THTMPage& page = *FPages[i];
      throttle.Step(ExtractFileName(page.FileName().view()).view(), static_cast<LongInt>(i),
                    i + 1 == FPages.size());
      if (!page.ScanIsCurrent()) page.Rescan();
      pages.push_back(&page);
    }
  }
  TFileTexts texts;
  return WalkSite(pages, home, true, texts);
}

// A page whose name another page has already would clash in the upload folder: it stays out,
// and publishing names the clash if it still reaches the page.
std::size_t TPro::AddPagesFromFiles(const std::vector<ShortString>& files) {
  std::size_t added = 0;
  for (const ShortString& file : files) {
    bool clash = false;
    for (const auto& page : FPages)
      clash = clash || SameTextAZ(ExtractFileName(page->FileName().view()).view(),
                                  ExtractFileName(file.view()).view());
    if (clash || !AddPageFromFile(file)) continue;
    ++added;
  }
  if (added == 0) return 0;
  FModified = true;
  RefreshPageList();
  return added;
}
