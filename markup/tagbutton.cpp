/*
 * Makes notebook page buttons and stores a small number on a control as a dynamic Qt property.
 */
#include "markup/tagbutton.h"

#include <QBoxLayout>
#include <QToolButton>

#include "app/speedbutton.h"

QToolButton* AddTagButton(QWidget* page, const char* name, const char* hint, const char* caption) {
  QToolButton* b = MakeSpeedButton(page, name, hint);
  if (caption) {
    b->setIcon(QIcon());
    b->setText(QString::fromLatin1(caption));
  }
  // The page must already have a box layout whose last item is the stretch: with three buttons
  // count() is 4, so the new one goes in at 3.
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
