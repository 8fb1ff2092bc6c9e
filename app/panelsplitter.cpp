#include "app/panelsplitter.h"

#include <QMouseEvent>
#include <algorithm>

#include "platform/ui/guard.h"

TPanelSplitter::TPanelSplitter(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Splitter1"));
  setCursor(Qt::SplitHCursor);
  setToolTip(QStringLiteral("Drag to widen the lists"));
}

TPanelSplitter::~TPanelSplitter() = default;

void TPanelSplitter::PlaceAt(int edgeX, int height) {
  setGeometry(std::max(0, edgeX - kReach), 0, kReach, height);
  raise();
}

void TPanelSplitter::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  grab_ = static_cast<int>(e->position().x());
  e->accept();
}

void TPanelSplitter::mouseMoveEvent(QMouseEvent* e) {
  if (grab_ < 0) return QWidget::mouseMoveEvent(e);
  const int left = mapToParent(e->position().toPoint()).x() - grab_;
  Fire(OnMoved, left + kReach);
  e->accept();
}

void TPanelSplitter::mouseReleaseEvent(QMouseEvent* e) {
  if (grab_ < 0 || e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  grab_ = -1;
  Fire(OnReleased);
  e->accept();
}
