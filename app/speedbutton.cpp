#include "app/speedbutton.h"

#include <QToolButton>

#include "resources/pictures.h"

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromLatin1(hint));
  b->setIcon(QIcon(LoadBitmap(name)));
  b->setIconSize(QSize(16, 16));
  b->setFixedSize(25, 25);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setEnabled(false);
  return b;
}
