// The project's replacement of the current page's BODY tag, for the background command.
#include <optional>
#include <string>

#include "model/pro.h"
#include "platform/ui/memo.h"
#include "text/bodytag.h"

bool TPro::SetBodyTag(std::string_view bodyText, std::span<const std::string_view> replaced) {
  THTMPage* page = CurrentPage();
  if (!page || !FEditor) return false;
  page->TakeText(*FEditor);
  const std::string_view text = page->Buffer().View();
  const std::optional<TTagSpan> tag = FindBodyTag(text);
  if (!tag) return false;
  if (!page->ReplaceBodyTag(KeepOtherAttributes(tag->Inner(text), bodyText, replaced)))
    return false;
  FEditor->SetModified(true);
  return true;
}
