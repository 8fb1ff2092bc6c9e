#include "platform/ui/modal.h"

#include <QDialog>

#include "platform/core/errors.h"
#include "platform/ui/Progres.h"

namespace {
TModalDriver* g_driver = nullptr;
}

void InstallModalDriver(TModalDriver* driver) {
  g_driver = driver;
  if (!driver) {
    SetMessageHook(nullptr);
    SetBeepHook(nullptr);
    return;
  }
  SetMessageHook([driver](TMsgKind k, TMsgButtons b, const std::string& text) {
    PaintPendingProgress();
    return driver->Message(k, b, text);
  });
  SetBeepHook([driver] { driver->Beep(); });
}

TModalDriver& ModalDriver() {
  if (!g_driver) throw EZenError("No modal driver installed");
  PaintPendingProgress();  // a box never stands over a step not yet shown
  return *g_driver;
}

bool ShowModal(QDialog& form) {
  return ModalDriver().RunForm(form);
}
