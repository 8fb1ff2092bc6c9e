#include "model/pro.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "model/progressstep.h"
#include "model/projectfile.h"
#include "model/readahead.h"
#include "platform/core/checked.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "platform/ui/Progres.h"
#include "platform/ui/guard.h"
#include "platform/ui/listbox.h"
#include "text/paths.h"
#include "text/relink.h"

namespace {

void PlainBox(const std::string& text) {
  MessageBox(TMsgKind::Plain, TMsgButtons::Ok, text);
}

}  // namespace

TPro::TPro(const ShortString& fileName, ShortString& lastProject)
    : FFileName(fileName), FLastProject(lastProject) {
  FLastProject = fileName;
  Load(fileName);
  FModified = false;
}

TPro::~TPro() = default;

// --- The project file ----------------------------------------------------------------------

void TPro::Load(const ShortString& fileName, bool scanLater) {
  if (fileName == kNewName) return;
  TProgressFinish finish;
  const TProjectFileText file = ReadProjectFileText(fileName.view());
  if (file.status == TProjectFileText::TooLarge) {
    PlainBox("The file is too large to be a project:\r\n" + fileName.str());
    return;
  }
  if (file.status != TProjectFileText::Read) {
    PlainBox("Could not open Project:\r\n" + fileName.str());
    return;
  }
  const std::vector<ShortString> lines = SplitLines(file.text);
  const LongInt steps = std::max<LongInt>(static_cast<LongInt>(lines.size()) - 1, 0);
  StartProgress("Loading Project", "", steps, false);
  FPages.clear();
  FTitles.Clear();
  SetFileName(fileName);
  if (!LoadLines(lines, scanLater)) {
    PlainBox("Invalid Project File");
    SetFileName("");
    FCurFile.clear();
    FCurTitle.clear();
    return;
  }
  FModified = false;
}

bool TPro::LoadLines(const std::vector<ShortString>& lines, bool scanLater) {
  const auto user = lines.empty() ? std::nullopt : ParseUserLine(lines[0].view());
  if (!user) return false;
  FUser = *user;
  ProcessMessages();
  TStepThrottle throttle;
  const TVerdictScope verdicts;  // pages of one site link to the same files
  TReadAhead readAhead(lines, 1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    readAhead.Before(i);
    throttle.Step(lines[i].view(), static_cast<LongInt>(i), i + 1 == lines.size());
    AddPageFromFile(lines[i], scanLater, &throttle);
  }
  return true;
}

std::size_t TPro::ScanWaitingPages(std::size_t most) {
  const TVerdictScope verdicts;
  std::size_t waiting = 0;
  for (const auto& page : FPages) {
    if (!page->ScanPending()) continue;
    if (most == 0) {
      ++waiting;
      continue;
    }
    page->Rescan();
    --most;
  }
  return waiting;
}

bool TPro::Save() {
  std::unordered_map<std::string_view, const THTMPage*> byTitle;
  for (const auto& page : FPages) byTitle.try_emplace(page->Title().view(), page.get());
  std::vector<ShortString> files;
  files.reserve(FTitles.Count());
  for (const ShortString& title : FTitles) {
    const auto it = byTitle.find(title.view());
    files.push_back(it == byTitle.end() ? ShortString() : it->second->FileName());
  }
  try {
    WriteFileReplacing(FFileName.view(), ProjectFileText(FUser, files));
  } catch (const EZenError&) {
    PlainBox("Could not save Project:\r\n" + FFileName.str());
    return false;
  }
  FModified = false;
  return true;
}

void TPro::SetFileName(const ShortString& fileName) {
  FFileName = fileName;
  FLastProject = fileName;
}

ShortString TPro::DisplayName() const {
  const ShortString name = BaseName(ExtractFileName(FFileName.view()).view());
  return name.empty() ? ShortString(kNewName) : name;
}

// --- Pages and titles ----------------------------------------------------------------------

SmallInt TPro::IndexOfTitle(std::string_view title) const {
  for (std::size_t i = 0; i < FPages.size(); ++i)
    if (FPages[i]->Title() == title) return ToSmallInt(i);
  return -1;
}

THTMPage* TPro::PageByTitle(std::string_view title) const {
  const SmallInt i = IndexOfTitle(title);
  return i < 0 ? nullptr : FPages[static_cast<std::size_t>(i)].get();
}

THTMPage* TPro::PageByFile(std::string_view fileName) const {
  for (const auto& page : FPages)
    if (page->FileName() == fileName) return page.get();
  return nullptr;
}

const THTMPage* TPro::PageOfPath(std::string_view path) const {
  for (const auto& page : FPages)
    if (SameTextAZ(page->FileName().view(), path)) return page.get();
  return nullptr;
}

ShortString TPro::FileOfTitle(std::string_view title) const {
  const THTMPage* page = PageByTitle(title);
  return page ? page->FileName() : ShortString();
}

ShortString TPro::TitleOfFile(std::string_view fileName) const {
  const THTMPage* page = PageByFile(fileName);
  return page ? page->Title() : ShortString();
}

ShortString TPro::HomeTitle() const {
  return FTitles.Empty() ? ShortString() : FTitles[0];
}

ShortString TPro::HomePageFile() const {
  return FileOfTitle(HomeTitle().view());
}

ShortString TPro::SelectedTitle() const {
  if (!FPageListBox) return {};
  const int i = FPageListBox->ItemIndex();
  return i < 0 ? ShortString() : ShortString(FPageListBox->Text(i));
}

ShortString TPro::SelectedPageFile() const {
  return FileOfTitle(SelectedTitle().view());
}

ShortString TPro::CurrentPageFile() const {
  return FileOfTitle(FCurTitle.view());
}

SmallInt TPro::PageCount() const {
  return ToSmallInt(FPages.size());
}

const THTMPage& TPro::PageAt(std::size_t i) const {
  if (i >= FPages.size()) throw EListError();
  return *FPages[i];
}

void TPro::GetTitles(TStringList& list) const {
  list.Clear();
  for (const ShortString& title : FTitles) list.Add(title);
}

void TPro::SetUser(SmallInt n) {
  if (n == FUser) return;
  FUser = n;
  FModified = true;
}

// --- Adding pages --------------------------------------------------------------------------

bool TPro::AddPageFromFile(const ShortString& fileName) {
  return AddPageFromFile(fileName, false, nullptr);
}

bool TPro::AddPageFromFile(const ShortString& fileName, bool scanLater, TStepThrottle* steps) {
  std::unique_ptr<THTMPage> page;
  try {
    page = scanLater ? std::make_unique<THTMPage>(fileName, THTMPage::TScanLater{})
                     : std::make_unique<THTMPage>(fileName);
  } catch (const std::exception&) {
    page.reset();  // any failure to read the page counts as unreadable
  }
  if (!page || page->LoadFailed()) {
    if (steps) steps->Show();  // the box stands over the page it is about
    ShowMsg(20002, fileName.view());
    return false;
  }
  ShortString title = page->Title();
  MakeUniqueTitle(title, 255);
  page->SetTitle(title);
  FPages.push_back(std::move(page));
  FTitles.Add(title);
  return true;
}

// The numbers tried for a base before are taken still (titles only go through Delete and
// Clear, which forget the hints), so each search starts where the last one for that base ended:
// many pages of one title take linear time, with the titles the plain search gives.
void TPro::MakeUniqueTitle(ShortString& title, Word maxLen) const {
  if (!FTitles.Contains(title.view())) return;
  const std::size_t limit = std::min<std::size_t>(maxLen, ShortString::kMax);
  const ShortString base = title;
  long long& next = FTitles.SuffixHint(base.view(), limit);
  for (long long n = next;; ++n) {
    const ShortString suffix = ":" + IntToStr(n);
    const std::size_t keep = limit > suffix.size() ? limit - suffix.size() : 0;
    title = base.substr(0, keep) + suffix.view();
    if (!FTitles.Contains(title.view())) {
      next = n;
      return;
    }
  }
}
