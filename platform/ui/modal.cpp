#include "platform/ui/modal.h"

#include <QDialog>

#include "platform/core/errors.h"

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
    return driver->Message(k, b, text);
  });
  SetBeepHook([driver] { driver->Beep(); });
}

TModalDriver& ModalDriver() {
  if (!g_driver) throw EZenError("No modal driver installed");
  return *g_driver;
}

bool ShowModal(QDialog& form) {
  return ModalDriver().RunForm(form);
}
