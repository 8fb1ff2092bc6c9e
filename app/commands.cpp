#include "app/commands.h"

#include <QAbstractButton>
#include <QAction>

#include "platform/ui/guard.h"

void WireCommand(QAction* item, QObject* context, std::function<void()> handler) {
  item->setEnabled(true);
  QObject::connect(item, &QAction::triggered, context,
                   Guard([handler = std::move(handler)](bool) { handler(); }));
}

void WireCommand(QAbstractButton* button, QObject* context, std::function<void()> handler) {
  button->setEnabled(true);
  QObject::connect(button, &QAbstractButton::clicked, context,
                   Guard([handler = std::move(handler)](bool) { handler(); }));
}
