// Writing pages back to their files: the one place a page's text reaches its file, with the
// question asked when another program changed the file since the page read or wrote it.
#include "model/pro.h"
#include "platform/core/errors.h"
#include "platform/core/msgbox.h"
#include "platform/ui/memo.h"

namespace {

TMsgResult AskChangedOnDisk(const ShortString& fileName) {
  return MessageBox(TMsgKind::Warning, TMsgButtons::KeepTakeCancel,
                    fileName.str() +
                        "\r\nchanged on disk since it was last read or saved here.\r\n\r\n"
                        "Keep Mine: save this page's text over it.\r\nTake Theirs: read the "
                        "file again (Undo brings this page's text back).");
}

}  // namespace

TWriteBack TPro::SaveCurrentPage() {
  if (!FEditor || !FEditor->GetModified() || FCurFile.empty()) return TWriteBack::Written;
  const SmallInt i = IndexOfTitle(FCurTitle.view());
  if (i < 0) return TWriteBack::Written;
  THTMPage& page = *FPages[static_cast<std::size_t>(i)];
  // A text the page cannot take raises to the caller's error box: the command stops before
  // anything replaces the editor's text.
  page.TakeText(*FEditor);
  return WritePage(page);
}

TWriteBack TPro::WritePage(THTMPage& page, bool reportFailure) {
  if (page.ChangedOnDisk()) {
    switch (AskChangedOnDisk(page.FileName())) {
      case TMsgResult::KeepMine:
        break;
      case TMsgResult::TakeTheirs:
        // A file that does not read whole is reported there, and nothing is written.
        if (!ReadBackPage(page.FileName())) return TWriteBack::Cancelled;
        if (&page == CurrentPage()) ShowCurrentPageKeepingPlace();
        return TWriteBack::TookTheirs;
      default:
        page.MarkUnsaved();
        return TWriteBack::Cancelled;
    }
  }
  try {
    page.WriteFile();
  } catch (const EZenError&) {
    if (reportFailure)
      MessageBox(TMsgKind::Plain, TMsgButtons::Ok,
                 "Could not save page:\r\n" + page.FileName().str());
    return TWriteBack::Failed;
  }
  return TWriteBack::Written;
}

std::optional<std::vector<ShortString>> TPro::RetryUnsavedPages() {
  const THTMPage* current = CurrentPage();
  std::vector<ShortString> failed;
  for (const auto& page : FPages) {
    if (!page->Unsaved() || page.get() == current) continue;
    const TWriteBack written = WritePage(*page, false);
    if (written.Kind() == TWriteBack::Cancelled) return std::nullopt;
    if (written.Kind() == TWriteBack::Failed) failed.push_back(page->Title());
  }
  return failed;
}

bool TPro::ReadBackPage(const ShortString& fileName) {
  THTMPage* page = PageByFile(fileName.view());
  if (!page) return false;
  if (page->ReadBack()) return true;
  ShowMsg(20002, fileName.view());
  page->MarkUnsaved();
  if (FEditor && page == CurrentPage()) FEditor->SetModified(true);
  return false;
}
