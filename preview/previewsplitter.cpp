#include "preview/previewsplitter.h"

#include <algorithm>

namespace {

// The preview narrows to this before the editor pane narrows (unless its own width is less).
constexpr int kPreviewYieldsTo = 240;
// Where a preview newly shown would leave the editor pane less than this, it yields as well.
constexpr int kEditorKeeps = 400;

}  // namespace

TPreviewSplitter::TPreviewSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
  setChildrenCollapsible(false);
}

int TPreviewSplitter::Room() const {
  return std::max(0, width() - handleWidth());
}

void TPreviewSplitter::SetPreviewWidth(int width) {
  const int room = Room();
  preview_ = width > 0 ? width : room / 2;
  editor_ = std::max(room - preview_, std::min(kEditorKeeps, room - kPreviewYieldsTo));
  Fit();
}

void TPreviewSplitter::KeepWidths() {
  if (count() < 2) return;
  preview_ = widget(1)->width();
  editor_ = widget(0)->width();
}

void TPreviewSplitter::resizeEvent(QResizeEvent* e) {
  QSplitter::resizeEvent(e);
  Fit();
}

// The preview's own width where the editor pane keeps its width; less, down to the width it
// yields to, where it does not; then what the two panes' least widths allow.
void TPreviewSplitter::Fit() {
  if (count() < 2 || widget(1)->isHidden() || preview_ <= 0) return;
  const int room = Room();
  const int editorLeast = widget(0)->minimumWidth(), previewLeast = widget(1)->minimumWidth();
  int preview = std::clamp(room - editor_, std::min(preview_, kPreviewYieldsTo), preview_);
  preview = std::max(std::min(preview, room - editorLeast), previewLeast);
  setSizes({room - preview, preview});
}
