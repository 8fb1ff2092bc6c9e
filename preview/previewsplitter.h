#pragma once
// TPreviewSplitter: the editor pane and the preview side by side. The preview has a width of
// its own, the one the user dragged it to or the settings keep; the editor pane is the main
// work area, so when the splitter narrows the preview gives up its width first (down to a
// useful width) before the editor pane narrows below the width it had then, and when it widens
// again the preview takes its own width back first.

#include <QSplitter>

class TPreviewSplitter : public QSplitter {
 public:
  explicit TPreviewSplitter(QWidget* parent);

  // Gives the preview Width (0: half of the splitter), within the widths the two panes allow,
  // and narrower where it would leave the editor pane little room.
  void SetPreviewWidth(int width);
  // Takes the widths the two panes have now as the ones to keep (after the user's drag).
  void KeepWidths();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  int Room() const;
  void Fit();

  int preview_ = 0;  // the preview's own width
  int editor_ = 0;   // the editor pane's width that the preview yields to
};
