#pragma once
// Tests through the real Qt dialogs: the program's own modal driver installed for one test,
// and answers given to the real window once it is open.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/ui/modal.h"
#include "tests/uisupport/scripted.h"

// Installs the real driver while it lives; the script's driver comes back afterwards.
class TRealModal {
 public:
  TRealModal() { InstallModalDriver(&real_); }
  ~TRealModal() { InstallModalDriver(&Script()); }
  TRealModal(const TRealModal&) = delete;
  TRealModal& operator=(const TRealModal&) = delete;

 private:
  TQtModalDriver real_;
};

// Once a modal window is open, runs Answer on it (polled by a timer, so no nested wait). An
// answer that opens a further modal must post it as a queued call.
inline void WhenModalOpens(std::function<void(QWidget*)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start();
}

// Chooses Path (a host path, or a name in the dialog's folder) in an open file dialog as a user
// does: types it into the name box and presses Open or Save, queued so that the answer returns
// first. Not QFileDialog::selectFile: once the dialog is shown it leaves a name box that has the
// focus alone, and whether the box has it yet depends on when the dialog's activation arrived.
inline void ChooseInFileDialog(QFileDialog& dlg, const QString& path) {
  auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (name) name->setText(path);
  QMetaObject::invokeMethod(&dlg, "accept", Qt::QueuedConnection);
}
