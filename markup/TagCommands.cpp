// The tag toolbar's commands: a tag pair of the tag table, or a font size tag, around the
// selection in the editor pane.
#include <string>

#include "app/Main.h"
#include "markup/MarkupCommands.h"
#include "markup/dlgparts.h"
#include "markup/fontstep.h"
#include "markup/tagbutton.h"
#include "markup/tagtable.h"
#include "platform/ui/memo.h"
#include "platform/ui/spinbutton.h"
#include "text/editops.h"

void TMarkupCommands::Q_BreakClick(QObject* sender) {
  if (!form_.EditGuard()) return;
  TMemo& memo = *form_.Memo1;
  const TTagPair pair = LoadTagPair(TagOf(sender));
  WrapSelection(memo, PageText(memo, pair.open), PageText(memo, pair.close));
}

// The sign is a plain hyphen-minus, whatever the caption shows.
void TMarkupCommands::FontLClick(QObject* sender) {
  if (!form_.EditGuard()) return;
  std::string open = "<font size=";
  const SmallInt tag = TagOf(sender);
  if (tag == kLargerFontTag) open += '+';
  if (tag == kSmallerFontTag) open += '-';
  open += std::to_string(TagOf(FontSpin)) + ">";
  WrapSelection(*form_.Memo1, open, "</font>");
}

namespace {

void StepFont(TSpinButton& spin, QToolButton& larger, QToolButton& smaller, int delta) {
  const int step = NextFontStep(TagOf(&spin), delta);
  ShowFontStep(larger, smaller, step);
  SetTag(&spin, static_cast<SmallInt>(step));
}

}  // namespace

void TMarkupCommands::FontSpinUpClick() {
  StepFont(*FontSpin, *FontL, *FontS, 1);
}

void TMarkupCommands::FontSpinDownClick() {
  StepFont(*FontSpin, *FontL, *FontS, -1);
}
