// The link box: every link of the current page with the picture of its state. Clicking an entry
// walks through the page's occurrences of that link.
#include <QPainter>

#include "app/Main.h"
#include "model/linkitem.h"
#include "platform/core/checked.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "text/editops.h"

void TZendrelForm::LinkBoxClick() {
  const int index = LinkBox->ItemIndex();
  if (index < 0) return;
  const ShortString text = LinkBox->Text(index);
  // Another entry starts again from the top of the page.
  if (index != LastLinkIndex) {
    CaretToStart(*Memo1);
    LastLinkIndex = ToSmallInt(index);
  }
  FindNextLinkInEdit(*Memo1, text);
  if (Memo1->isEnabled()) Memo1->setFocus(Qt::OtherFocusReason);
}

void TZendrelForm::LinkBoxKeyUp() {
  if (Memo1->isEnabled()) Memo1->setFocus(Qt::OtherFocusReason);
}

// A row is as high as the glyph and four pixels above and below it, unless the proposed row is
// taller still.
void TZendrelForm::LinkBoxMeasureItem(int& height) {
  if (kLinkGlyphHeight >= height) height = kLinkGlyphHeight + 8;
}

// The canvas's brush and pen are the selection's or the window's colours already.
void TZendrelForm::LinkBoxDrawItem(int index, QPainter& canvas, const QRect& rect) {
  canvas.fillRect(rect, canvas.brush());
  int textLeft = rect.left() + 4;
  if (const auto* item = LinkBox->ObjectAs<TLinkItem>(index)) {
    canvas.drawPixmap(rect.left(), rect.top() + 4, item->Bitmap());
    textLeft += item->Bitmap().width();
  }
  const QRect textRect(textLeft, rect.top() + 4, rect.right() - textLeft + 1, rect.height() - 4);
  canvas.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                  LinkBox->DisplayText(index));
}
