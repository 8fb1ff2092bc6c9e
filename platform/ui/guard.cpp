#include "platform/ui/guard.h"

#include <string>

#include "platform/core/msgbox.h"

void ShowException(std::string_view text) noexcept {
  try {
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok, std::string(text));
  } catch (...) {
    // The box itself failed (out of memory): nothing is left to tell the user with.
  }
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}
