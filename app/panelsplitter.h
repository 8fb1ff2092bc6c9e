#pragma once
// TPanelSplitter: the handle between the page and link lists and the editor pane. It lies in
// the gap at the lists' right, over their edge, and never over the editor pane, which is
// brought to the front whenever a page is shown; dragging it reports the left panel's new
// width, and letting go reports the end of the drag.

#include <QWidget>
#include <functional>

class TPanelSplitter : public QWidget {
  Q_OBJECT
 public:
  // How far the handle reaches left of the panel's edge: its width.
  static constexpr int kReach = 5;

  explicit TPanelSplitter(QWidget* parent);
  ~TPanelSplitter() override;

  // Places the handle over the edge of a left panel EdgeX wide, Height high.
  void PlaceAt(int edgeX, int height);

  // Each run inside the error guard: the width dragged to, then the end of the drag.
  std::function<void(int width)> OnMoved;
  std::function<void()> OnReleased;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int grab_ = -1;  // where in the handle the drag began; -1 while not dragging
};
