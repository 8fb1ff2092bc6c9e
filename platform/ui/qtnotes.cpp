#include "platform/ui/qtnotes.h"

#include <QtGlobal>

namespace {

QtMessageHandler g_qtHandler = nullptr;

void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if ((type == QtCriticalMsg || type == QtFatalMsg) && g_qtHandler)
    g_qtHandler(type, context, text);
}

}  // namespace

void QuietenQtNotes() {
  g_qtHandler = qInstallMessageHandler(QuietQtMessages);
}
