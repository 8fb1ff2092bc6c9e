// The project's replacement of the current page's BODY tag, for the background command.
#include <array>
#include <optional>
#include <string>

#include "model/pro.h"
#include "platform/ui/memo.h"
#include "text/bodytag.h"

namespace {

// The attributes the background command sets; a default value leaves its attribute out, so
// the old tag's value must go too.
constexpr std::array<std::string_view, 4> kBackgroundAttributes = {"BACKGROUND", "TEXT", "LINK",
                                                                   "BGCOLOR"};

}  // namespace

bool TPro::SetBodyTag(std::string_view bodyText) {
  THTMPage* page = CurrentPage();
  if (!page || !FEditor) return false;
  page->TakeText(*FEditor);
  const std::string_view text = page->Buffer().View();
  const std::optional<TTagSpan> tag = FindBodyTag(text);
  if (!tag) return false;
  if (!page->ReplaceBodyTag(KeepOtherAttributes(tag->Inner(text), bodyText, kBackgroundAttributes)))
    return false;
  FEditor->SetModified(true);
  return true;
}
