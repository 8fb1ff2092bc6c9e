#include "markup/tagbutton.h"

#include <QBoxLayout>
#include <QToolButton>

#include "resources/pictures.h"

QToolButton* AddTagButton(QWidget* page, const char* name, const char* hint, const char* caption) {
  auto* b = new QToolButton(page);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QString::fromLatin1(hint));
  if (caption) {
    b->setText(QString::fromLatin1(caption));
  } else {
    b->setIcon(QIcon(LoadBitmap(name)));
    b->setIconSize(QSize(16, 16));
  }
  b->setFixedSize(25, 25);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setEnabled(false);
  auto* row = static_cast<QBoxLayout*>(page->layout());
  row->insertWidget(row->count() - 1, b);  // before the closing stretch
  return b;
}

namespace {
constexpr const char* kTag = "Tag";
}

SmallInt TagOf(const QObject* control) {
  return static_cast<SmallInt>(control->property(kTag).toInt());
}

void SetTag(QObject* control, SmallInt tag) {
  control->setProperty(kTag, static_cast<int>(tag));
}
