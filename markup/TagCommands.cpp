// The tag toolbar's commands: a tag pair of the tag table, or a font size tag, around the
// selection in the editor pane.
#include <string>

#include "app/Main.h"
#include "markup/dlgparts.h"
#include "markup/fontstep.h"
#include "markup/tagbutton.h"
#include "markup/tagtable.h"
#include "platform/ui/memo.h"
#include "platform/ui/spinbutton.h"
#include "text/editops.h"

void TZendrelForm::Q_BreakClick(QObject* sender) {
  if (!EditGuard()) return;
  const TTagPair pair = LoadTagPair(TagOf(sender));
  WrapSelection(*Memo1, PageText(*Memo1, pair.open), PageText(*Memo1, pair.close));
}

// The sign is a plain hyphen-minus, whatever the caption shows.
void TZendrelForm::FontLClick(QObject* sender) {
  if (!EditGuard()) return;
  std::string open = "<font size=";
  const SmallInt tag = TagOf(sender);
  if (tag == 151) open += '+';
  if (tag == 152) open += '-';
  open += std::to_string(TagOf(FontSpin)) + ">";
  WrapSelection(*Memo1, open, "</font>");
}

namespace {

void StepFont(TSpinButton& spin, QToolButton& larger, QToolButton& smaller, int delta) {
  const int step = NextFontStep(TagOf(&spin), delta);
  ShowFontStep(larger, smaller, step);
  SetTag(&spin, static_cast<SmallInt>(step));
}

}  // namespace

void TZendrelForm::FontSpinUpClick() {
  StepFont(*FontSpin, *FontL, *FontS, 1);
}

void TZendrelForm::FontSpinDownClick() {
  StepFont(*FontSpin, *FontL, *FontS, -1);
}
