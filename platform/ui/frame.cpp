#include "platform/ui/frame.h"

#include <QLayout>
#include <QWidget>

void SetDialogFrame(QWidget& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  if (QLayout* l = dialog.layout()) l->setSizeConstraint(QLayout::SetFixedSize);
}
