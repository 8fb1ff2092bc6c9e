#include "tests/uisupport/realdialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMetaObject>

void ChooseInFileDialog(QFileDialog& dlg, const QString& path) {
  auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (!name) {
    ADD_FAILURE() << "The file dialog has no name box";
    return;
  }
  name->setText(path);
  QMetaObject::invokeMethod(&dlg, "accept", Qt::QueuedConnection);
}
