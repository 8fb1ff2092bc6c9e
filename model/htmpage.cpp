#include "model/htmpage.h"

#include "model/uploadset.h"
#include "platform/core/checked.h"
#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/ui/memo.h"
#include "text/bodytag.h"
#include "text/relink.h"
#include "text/scan.h"

namespace {

ShortString TitleFrom(const PPChar& text) {
  ShortString title = GetElementText(text, "title");
  return title.empty() ? ShortString("NoName") : title;
}

}  // namespace

std::string NewPageTemplate(const ShortString& title) {
  const std::string t = title.str();
  return "<html>\r\n<head><title>" + t + "</title></head>\r\n<body>\r\n<h1>" + t +
         "</h1>\r\n\r\n\r\n\r\n\r\n</body>\r\n</html>\r\n";
}

THTMPage::THTMPage(const ShortString& fileName, TNoLoad) : FFileName(fileName) {}

THTMPage::THTMPage(const ShortString& fileName) : FFileName(fileName) {
  FLoaded = Load();
  FTitle = TitleFrom(FBuffer);
}

std::unique_ptr<THTMPage> THTMPage::CreateNew(const ShortString& fileName,
                                              const ShortString& title) {
  WriteFileReplacing(fileName.view(), NewPageTemplate(title));
  std::unique_ptr<THTMPage> page(new THTMPage(fileName, TNoLoad{}));
  page->FTitle = title;
  page->FLoaded = page->Load();
  return page;
}

THTMPage::~THTMPage() = default;

bool THTMPage::Load() {
  bool ok = false;
  try {
    ok = FBuffer.LoadFromFile(FFileName);
  } catch (...) {
    FTags.Clear();
    FUploadLinks.Clear();
    throw;
  }
  if (ok) FUnsaved = false;
  Rescan();
  return ok;
}

bool THTMPage::ReadBack() {
  std::string bytes(std::size_t{PPChar::MaxLength} + 1, '\0');
  std::size_t got = 0;
  try {
    TReadFile file(FFileName.view());
    got = file.Read(bytes.data(), bytes.size());
  } catch (const EZenError&) {
    return false;
  }
  bytes.resize(got);
  if (got > PPChar::MaxLength || bytes.find('\0') != std::string::npos) return false;
  FBuffer.SetTextLen(bytes.c_str(), static_cast<Word>(got));
  FLoaded = true;
  FUnsaved = false;
  Rescan();
  return true;
}

void THTMPage::Rescan() {
  ExtractTags(FBuffer, FTags);
  CollectLinkedFiles(FFileName, FTags, FUploadLinks, true);
}

void THTMPage::AddUploadFiles(TUploadSet& files) {
  Rescan();
  for (const ShortString& file : FUploadLinks) files.Add(file.view());
}

void THTMPage::ShowIn(TMemo& editor) const {
  FBuffer.CopyToControl(editor);
  editor.raise();
  editor.setFocus();
}

void THTMPage::TakeText(const IEditControl& editor) {
  FBuffer.CopyFromControl(editor);
  Rescan();
}

void THTMPage::SaveFrom(const IEditControl& editor) {
  FBuffer.CopyFromControl(editor);
  WriteFile();
}

void THTMPage::WriteFile() {
  FUnsaved = true;
  FBuffer.SaveToFile(FFileName);
  FUnsaved = false;
}

void THTMPage::TakeSavedText(PPChar text) {
  FBuffer = std::move(text);
  FUnsaved = false;
  Rescan();
}

void THTMPage::GetPos(Word& topLine, Word& selStart) const {
  topLine = FTopLine;
  selStart = FSelStart;
}

void THTMPage::SetPos(Word topLine, Word selStart) {
  FTopLine = topLine;
  FSelStart = selStart;
}

bool THTMPage::ReplaceBodyTag(std::string_view bodyText) {
  const std::string_view text = FBuffer.View();
  const std::optional<TTagSpan> tag = FindBodyTag(text);
  if (!tag) return false;
  std::string changed;
  changed.reserve(text.size() - (tag->end - tag->start) + bodyText.size() + 2);
  changed.append(text.substr(0, tag->start)).append("<").append(bodyText).append(">");
  changed.append(text.substr(tag->end));
  FBuffer.SetTextLen(changed.c_str(), ToWord(changed.size()));
  return true;
}

void THTMPage::CollectLinks(TStringList& list) const {
  CollectAttrValues("FRAME", "\"SRC", FTags, list);
  CollectAttrValues("", "\"HREF", FTags, list);
}

void THTMPage::CollectImages(TStringList& list) const {
  CollectAttrValues("BODY", "\"BACKGROUND", FTags, list);
  CollectAttrValues("IMG", "\"SRC", FTags, list);
}
