#pragma once
// A command's menu item or button wired to its handler: enabled, and running the handler inside
// the error guard each time it is triggered or clicked. The connection ends with Context (the
// object whose handler it is).

#include <functional>

class QAbstractButton;
class QAction;
class QObject;

void WireCommand(QAction* item, QObject* context, std::function<void()> handler);
void WireCommand(QAbstractButton* button, QObject* context, std::function<void()> handler);
