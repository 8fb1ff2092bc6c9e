#pragma once
// Tests through the real Qt dialogs: the program's own modal driver installed for one test,
// and answers given to the real window once it is open.

#include <QApplication>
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
