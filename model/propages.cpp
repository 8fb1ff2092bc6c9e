// The project's page commands: adding, creating, removing pages and saving a page under another
// file name with its links moved along.
#include <string>
#include <string_view>
#include <vector>

#include "model/pro.h"
#include "platform/core/checked.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "text/relink.h"

namespace {

// Add refuses larger files: a page is meant to stay within 32 KB.
constexpr long long kMaxAddSize = 32000;

// Where the new-page template's heading ends, with the blank line after it.
constexpr std::string_view kHeadingEnd = "</h1>\r\n\r\n";

using TPages = std::vector<std::unique_ptr<THTMPage>>;

// The name part of a DOS path once "." and ".." are resolved, so that 'D:\WEB\A.HTM\..\B.HTM'
// gives 'B.HTM'; ".." never climbs above the drive.
std::string ResolvedName(std::string_view path) {
  if (const std::size_t colon = path.rfind(':'); colon != std::string_view::npos)
    path.remove_prefix(colon + 1);
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::size_t cut = path.find('\\');
    const std::string_view name = path.substr(0, cut);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  return names.empty() ? std::string() : std::string(names.back());
}

// The page other than Except whose file has FileName's name part, ignoring the case of a to z:
// on this host two folders can hold 'index.htm' and 'INDEX.HTM', which clash when published.
const THTMPage* PageOfName(const TPages& pages, std::string_view fileName, const THTMPage* except) {
  const std::string name = ResolvedName(fileName);
  for (const auto& page : pages)
    if (page.get() != except && SameTextAZ(ResolvedName(page->FileName().view()), name))
      return page.get();
  return nullptr;
}

bool ReportNameClash(const TPages& pages, std::string_view fileName, const THTMPage* except) {
  if (!PageOfName(pages, fileName, except)) return false;
  MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
             "There's already a file with that name in the project");
  return true;
}

}  // namespace

bool TPro::FileNameInProject(const ShortString& fileName) const {
  return ReportNameClash(FPages, fileName.view(), nullptr);
}

bool TPro::AddPage(const ShortString& fileName) {
  if (FileNameInProject(fileName)) return false;
  if (FileSizeOf(fileName.view()) > kMaxAddSize) {
    MessageBox(TMsgKind::Plain, TMsgButtons::Ok,
               "Maximum file size is 32 KBytes, could not load " + fileName.str());
    return false;
  }
  if (!AddPageFromFile(fileName)) return false;
  FModified = true;
  GoToPage(TitleOfFile(fileName.view()));
  return true;
}

// The title is made unique before the file is written, so the template carries it.
bool TPro::NewPage(const ShortString& fileName, const ShortString& title) {
  if (FileNameInProject(fileName)) return false;
  ShortString unique = title;
  MakeUniqueTitle(unique, 255);
  std::unique_ptr<THTMPage> page;
  try {
    page = THTMPage::CreateNew(fileName, unique);
  } catch (const EZenError&) {
    page.reset();  // reported below, as a page that cannot be read back
  }
  if (!page || page->LoadFailed()) {
    ShowMsg(20002, fileName.view());
    return false;
  }
  // The caret waits on the blank lines between the heading and the end of the body.
  if (const std::size_t heading = page->Buffer().View().find(kHeadingEnd);
      heading != std::string_view::npos)
    page->SetPos(0, ToWord(heading + kHeadingEnd.size()));
  FPages.push_back(std::move(page));
  FTitles.Add(unique);
  GoToPage(unique);
  FModified = true;
  return true;
}

bool TPro::RemovePage(const ShortString& title) {
  if (!FPageListBox) return false;
  const int selected = FPageListBox->ItemIndex();
  const SmallInt i = IndexOfTitle(title.view());
  if (selected < 0 || i < 0) return false;
  // The file stays on disk: it keeps what was typed, or the page stays when it cannot.
  if (title == FCurTitle && !SaveCurrentPage()) return false;
  FModified = true;
  if (FEditor) FEditor->ForgetText(FPages[static_cast<std::size_t>(i)]->Id());
  FPages.erase(FPages.begin() + i);
  FTitles.Delete(static_cast<std::size_t>(FTitles.IndexOf(title.view())));
  RefreshPageList();
  FPageListBox->SetItemIndex(selected <= 1 ? 0 : selected - 1);
  GoToPage(SelectedTitle());
  RefreshLinks();  // showing no page leaves the link box alone: the removed page's links go
  return true;
}

void TPro::RenamePageFile(const ShortString& title, const ShortString& newFileName) {
  THTMPage* page = PageByTitle(title.view());
  if (!page) return;
  page->SetFileName(newFileName);
  FCurFile = newFileName;
  FCurTitle = page->Title();
  FModified = true;
}

// The new file is written before anything is renamed, so a failure leaves the page as it was.
bool TPro::SavePageAs(const ShortString& title, const ShortString& newFileName) {
  THTMPage* page = PageByTitle(title.view());
  if (!page || ReportNameClash(FPages, newFileName.view(), page)) return false;
  // The text goes to the old file first, where it is safe should the new one fail; a failed
  // write is reported there, and the page then holds the text.
  if (SaveCurrentPage().Kind() == TWriteBack::Cancelled) return false;
  const ShortString oldFile = page->FileName();
  const bool fromMemory = page->Unsaved();
  PPChar text;
  try {
    if (fromMemory) {
      // Its old file lacks the text: the text in memory is written, dated now.
      text = RelocatedText(oldFile, page->Buffer().View(), newFileName, false);
      text.SaveToFile(newFileName);
    } else {
      RelocatePage(oldFile, newFileName, false);
    }
  } catch (const EFCreateError&) {
    MessageBox(TMsgKind::Plain, TMsgButtons::Ok, "Could not save page:\r\n" + newFileName.str());
    return false;
  } catch (const EInOutError&) {
    ShowMsg(20002, oldFile.view());
    return false;
  }
  RenamePageFile(title, newFileName);
  if (fromMemory)
    page->TakeSavedText(std::move(text));
  else
    ReloadCurrentPage();
  return true;
}
