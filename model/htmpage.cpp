#include "model/htmpage.h"

#include "platform/core/dospath.h"
#include "platform/ui/memo.h"
#include "text/relink.h"
#include "text/scan.h"

namespace {

ShortString TitleFrom(const PPChar& text) {
  ShortString title = GetElementText(text, "title");
  return title.empty() ? ShortString("NoName") : title;
}

// The first tag text that is the BODY tag, in upper case "BODY" or beginning with "BODY ".
const ShortString* FindBodyTag(const TStringList& tags) {
  for (const ShortString& tag : tags) {
    const std::string_view t = tag.view();
    if ((t.size() == 4 || (t.size() > 4 && t[4] == ' ')) && StartsTextAZ("BODY", t)) return &tag;
  }
  return nullptr;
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
    FTargets.clear();
    FTargetIndex.clear();
    FAnchors.reset();
    throw;
  }
  if (ok) FUnsaved = false;
  Rescan();
  return ok;
}

void THTMPage::Rescan() {
  ExtractTags(FBuffer, FTags);
  FTargets = JudgeLinkTargets(FFileName, FTags);
  FTargetIndex.clear();
  FUploadLinks.Clear();
  for (std::size_t i = 0; i < FTargets.size(); ++i) {
    FTargetIndex.try_emplace(UpperCaseAZ(FTargets[i].value), i);
    if (FTargets[i].Exists()) FUploadLinks.Add(FTargets[i].path);
  }
  FAnchors.reset();
  static std::uint64_t scans = 0;
  FScanStamp = ++scans;
}

const TLinkTarget* THTMPage::TargetOf(std::string_view value) const {
  const auto it = FTargetIndex.find(UpperCaseAZ(value));
  return it == FTargetIndex.end() ? nullptr : &FTargets[it->second];
}

bool THTMPage::HasAnchor(std::string_view name) const {
  if (!FAnchors) {
    FAnchors.emplace();
    for (const ShortString& tag : FTags) {
      const std::string_view t = tag.view();
      const bool isA =
          (t.size() == 1 || (t.size() > 1 && IsBlankChar(t[1]))) && (t[0] == 'A' || t[0] == 'a');
      for (std::string_view attr : {std::string_view("ID"), std::string_view("NAME")}) {
        if (attr == "NAME" && !isA) continue;
        if (const auto v = FindAttrValue(t, attr))
          FAnchors->emplace(TrimmedValue(t.substr(v->pos, v->len)));
      }
    }
  }
  return FAnchors->contains(std::string(name));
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

void THTMPage::GetPos(Word& topLine, Word& selStart) const {
  topLine = FTopLine;
  selStart = FSelStart;
}

void THTMPage::SetPos(Word topLine, Word selStart) {
  FTopLine = topLine;
  FSelStart = selStart;
}

void THTMPage::ReplaceBodyTag(const ShortString& bodyText) {
  const ShortString* tag = FindBodyTag(FTags);
  if (!tag) return;
  const std::string findS = "<" + tag->str();
  const std::string replaceS = "<" + bodyText.str();
  FBuffer.ReplaceAll(findS.c_str(), replaceS.c_str());
}

void THTMPage::CollectLinks(TStringList& list) const {
  CollectAttrValues("FRAME", "\"SRC", FTags, list);
  CollectAttrValues("", "\"HREF", FTags, list);
}

void THTMPage::CollectImages(TStringList& list) const {
  CollectAttrValues("BODY", "\"BACKGROUND", FTags, list);
  CollectAttrValues("IMG", "\"SRC", FTags, list);
}
