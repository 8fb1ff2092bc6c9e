#include "platform/ui/helpkey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <vector>

#include "platform/ui/guard.h"
#include "platform/ui/helpviewer.h"

namespace {

struct THelpTopics {
  std::vector<THelpTopicEntry> topics;
  std::function<std::string()> helpFile;
};

THelpTopics& Topics() {
  static THelpTopics topics;
  return topics;
}

// F1 without modifiers, wherever the focus is, before any widget sees it.
class TF1Filter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
      return QObject::eventFilter(watched, e);
    // The key goes to the widget with the focus first.
    const QWidget* at = qobject_cast<const QWidget*>(watched);
    if (!at) at = QApplication::focusWidget();
    if (!at) at = QApplication::activeModalWidget();
    if (!at) at = QApplication::activeWindow();
    Guarded([at] { ShowHelpFor(at); });
    return true;
  }
};

}  // namespace

void InstallHelpTopics(std::span<const THelpTopicEntry> topics,
                       std::function<std::string()> helpFileHostPath) {
  Topics() = {{topics.begin(), topics.end()}, std::move(helpFileHostPath)};
  static TF1Filter* filter = nullptr;
  if (!filter) {
    filter = new TF1Filter(qApp);
    qApp->installEventFilter(filter);
  }
}

std::string HelpTopicOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QString name = w->objectName();
    if (name.isEmpty()) continue;
    for (const THelpTopicEntry& e : Topics().topics)
      if (name == QLatin1String(e.objectName)) return e.topic;
  }
  return "contents";
}

void ShowHelpFor(const QWidget* widget) {
  const std::string file = Topics().helpFile ? Topics().helpFile() : std::string();
  ShowHelpTopic(file, HelpTopicOf(widget));
}
