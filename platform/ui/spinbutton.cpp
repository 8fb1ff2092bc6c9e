#include "platform/ui/spinbutton.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/guard.h"

namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
  auto* b = new QToolButton(parent);
  b->setArrowType(arrow);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoRepeat(true);  // holding an arrow down keeps stepping, as spin buttons do
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return b;
}

}  // namespace

TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent), up_(MakeArrow(this, Qt::UpArrow)), down_(MakeArrow(this, Qt::DownArrow)) {
  setFocusPolicy(Qt::NoFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(up_);
  column->addWidget(down_);
  connect(up_, &QToolButton::clicked, this, [this] { Fire(OnUpClick); });
  connect(down_, &QToolButton::clicked, this, [this] { Fire(OnDownClick); });
}

TSpinButton::~TSpinButton() = default;
