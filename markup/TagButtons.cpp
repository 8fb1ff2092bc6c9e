// The tag buttons of the notebook pages "Basic", "Header" and "Font". Each button keeps the
// number of its tag pair in its Tag.
#include <QBoxLayout>
#include <QStackedWidget>
#include <QToolButton>

#include "app/Main.h"
#include "markup/MarkupCommands.h"
#include "markup/fontstep.h"
#include "markup/tagbutton.h"
#include "platform/ui/spinbutton.h"

namespace {

// Each row describes one button, and member names the field of TMarkupCommands that receives it. A
// new button needs a field in the class and a row here.
struct TTagButtonDef {
  QToolButton* TMarkupCommands::*member;
  const char* name;
  const char* hint;
  const char* caption;  // null: the button shows its picture
  SmallInt tag;         // 0: no tag pair (the button opens a dialog)
};

using F = TMarkupCommands;

// The numbers go through Q_BreakClick to LoadTagPair, so they must match the tag table. Tag_hr_Btn
// has none because WireDialogButtons connects it to its own command.
constexpr TTagButtonDef kBasic[] = {
    {&F::Q_Break, "Q_Break", "Line Break", nullptr, 43},
    {&F::SpeedButton18, "SpeedButton18", "Paragraph", nullptr, 21},
    {&F::Tag_hr_Btn, "Tag_hr_Btn", "Horizontal rule", nullptr, 0},
    {&F::SpeedButton21, "SpeedButton21", "Bold", nullptr, 105},
    {&F::SpeedButton3, "SpeedButton3", "Italics", nullptr, 103},
    {&F::SpeedButton4, "SpeedButton4", "Teletype", nullptr, 107},
    {&F::SpeedButton31, "SpeedButton31", "Center", nullptr, 121},
    {&F::SpeedButton19, "SpeedButton19", "Remark", nullptr, 41},
};

// Level n has the number 2n - 1: the button captioned 4 carries 7.
constexpr TTagButtonDef kHeader[] = {
    {&F::SpeedButton1, "SpeedButton1", "Header", "1", 1},
    {&F::SpeedButton9, "SpeedButton9", "Header", "2", 3},
    {&F::SpeedButton10, "SpeedButton10", "Header", "3", 5},
    {&F::SpeedButton12, "SpeedButton12", "Header", "4", 7},
    {&F::SpeedButton13, "SpeedButton13", "Header", "5", 9},
    {&F::SpeedButton17, "SpeedButton17", "Header", "6", 11},
};

// Bold, Italics and Teletype repeat the numbers 105, 103 and 107 of kBasic, so both buttons insert
// the same pair. FontS has no row because the spin button is created between it and FontL.
constexpr TTagButtonDef kFont[] = {
    {&F::SpeedButton22, "SpeedButton22", "Strong", nullptr, 101},
    {&F::SpeedButton7, "SpeedButton7", "Bold", nullptr, 105},
    {&F::SpeedButton6, "SpeedButton6", "Italics", nullptr, 103},
    {&F::SpeedButton25, "SpeedButton25", "Citation", nullptr, 109},
    {&F::SpeedButton27, "SpeedButton27", "Emphasis", nullptr, 113},
    {&F::SpeedButton30, "SpeedButton30", "Variable", nullptr, 119},
    {&F::SpeedButton5, "SpeedButton5", "Teletype", nullptr, 107},
    {&F::SpeedButton26, "SpeedButton26", "Code", nullptr, 111},
    {&F::SpeedButton28, "SpeedButton28", "Keyboard", nullptr, 115},
    {&F::SpeedButton29, "SpeedButton29", "Sample", nullptr, 117},
    {&F::FontL, "FontL", "Larger Font", "", kLargerFontTag},
};

template <std::size_t N>
void AddButtons(TMarkupCommands& markup, QWidget* page, const TTagButtonDef (&defs)[N]) {
  for (const TTagButtonDef& d : defs) {
    QToolButton* b = AddTagButton(page, d.name, d.hint, d.caption);
    // WireTagButtons recognises a tag-pair button by a Tag other than 0, so a row with 0 leaves
    // the button for WireDialogButtons.
    if (d.tag != 0) SetTag(b, d.tag);
    markup.*d.member = b;
  }
}

// font() only gives a copy to change, so the font has to be set again to take effect.
void MakeBold(QToolButton* b) {
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
}

}  // namespace

// Must run before WireTagButtons, which reads the Tags and the fields filled here. The page
// indexes 0, 1 and 2 have to follow the notebook's order.
void TMarkupCommands::CreateTagButtons() {
  AddButtons(*this, form_.Notebook1->widget(0), kBasic);
  AddButtons(*this, form_.Notebook1->widget(1), kHeader);
  QWidget* font = form_.Notebook1->widget(2);
  AddButtons(*this, font, kFont);
  // The cast is unchecked: the page's layout has to be a QBoxLayout.
  auto* row = static_cast<QBoxLayout*>(font->layout());
  FontSpin = new TSpinButton(font);
  FontSpin->setObjectName(QStringLiteral("FontSpin"));
  FontSpin->setFixedSize(15, 25);
  // Stays disabled until WireTagButtons has given it its two handlers.
  FontSpin->setEnabled(false);
  row->insertWidget(row->count() - 1, FontSpin);  // before the closing stretch
  FontS = AddTagButton(font, "FontS", "Smaller Font", "");
  SetTag(FontS, kSmallerFontTag);
  MakeBold(FontL);
  MakeBold(FontS);
  // The Tag is what FontLClick reads, while the captions only show the step, so both must start
  // from the same value.
  SetTag(FontSpin, 1);
  ShowFontStep(*FontL, *FontS, 1);
}
