// Collecting the files of the site for publishing.
#include "model/pro.h"
#include "model/progressstep.h"
#include "model/uploadset.h"
#include "platform/core/dospath.h"

// The home page is the first of the project order (what the page list shows, after Set
// homepage or a drag), not the page that was added first.
bool TPro::CompilePages(TStringList& list) {
  SaveCurrentPage();
  list.Clear();
  const ShortString home = HomePageFile();
  if (home.empty()) return false;
  TUploadSet files;
  files.Add(home.view());
  TProgressFinish finish;
  ProgressDlg().Start("Preparing for upload", "Compiling Pages", "", 0, PageCount() - 1, true);
  TStepThrottle throttle;
  for (std::size_t i = 0; i < FPages.size(); ++i) {
    THTMPage& page = *FPages[i];
    throttle.Step(ExtractFileName(page.FileName().view()).view(), static_cast<LongInt>(i),
                  i + 1 == FPages.size());
    page.AddUploadFiles(files);
  }
  for (const ShortString& file : files.Files()) list.Add(file);
  return !list.Empty();
}
