/*
 * Maps windows and controls to help topics through one shared table, and answers F1 with a filter
 * on the application. InstallHelpTopics fills the table and needs the application object to exist;
 * after that a key press or a Help button has HelpTopicOf walk from a widget up its parents until
 * a name matches, and the topic goes to ShowHelpTopic with the file path asked for at that moment.
 */
#include "platform/ui/helpkey.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QWidget>
#include <vector>

#include "platform/ui/guard.h"
#include "platform/ui/helpviewer.h"

namespace {

struct THelpTopics {
  // The entries are copied but their strings are not, so the names and topics passed in must live
  // as long as the table.
  std::vector<THelpTopicEntry> topics;
  std::function<std::string()> helpFile;
};

THelpTopics& Topics() {
  static THelpTopics topics;
  return topics;
}

const char* TopicNamed(const QString& name) {
  if (name.isEmpty()) return nullptr;
  for (const THelpTopicEntry& e : Topics().topics)
    if (name == QLatin1String(e.name)) return e.topic;
  return nullptr;
}

// F1 (or the Help key) without modifiers, wherever the focus is, before any widget sees it.
class TF1Filter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    if ((key->key() != Qt::Key_F1 && key->key() != Qt::Key_Help) ||
        key->modifiers() != Qt::NoModifier)
      return QObject::eventFilter(watched, e);
    // The key goes to the widget with the focus first (an open menu has the keyboard).
    const QWidget* at = qobject_cast<const QWidget*>(watched);
    // A filter on the application also sees keys sent to objects that are no widgets, such as a
    // native window.
    if (!at) at = QApplication::focusWidget();
    if (!at) at = QApplication::activeModalWidget();
    if (!at) at = QApplication::activeWindow();
    // Taken before the popups close, because an open menu and its active item decide the topic.
    const std::string topic = HelpTopicOf(at);
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    Guarded([&topic] {
      const std::string file = Topics().helpFile ? Topics().helpFile() : std::string();
      ShowHelpTopic(file, topic);
    });
    return true;
  }
};

}  // namespace

void InstallHelpTopics(std::span<const THelpTopicEntry> topics,
                       std::function<std::string()> helpFileHostPath) {
  Topics() = {{topics.begin(), topics.end()}, std::move(helpFileHostPath)};
  static TF1Filter* filter = nullptr;
  // One filter is enough: it reads the table at each key press, so a later call need only replace
  // the table.
  if (!filter) {
    filter = new TF1Filter(qApp);
    qApp->installEventFilter(filter);
  }
}

std::string HelpTopicOf(const QWidget* widget) {
  if (const auto* menu = qobject_cast<const QMenu*>(widget); menu && menu->activeAction())
    if (const char* topic = TopicNamed(menu->activeAction()->objectName())) return topic;
  // A dialog's parentWidget is its owner, so the walk goes on past the window's edge.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->isWindow())
      if (const char* topic = TopicNamed(w->windowTitle())) return topic;
    if (const char* topic = TopicNamed(w->objectName())) return topic;
  }
  return {};
}

void ShowHelpFor(const QWidget* widget) {
  const std::string file = Topics().helpFile ? Topics().helpFile() : std::string();
  ShowHelpTopic(file, HelpTopicOf(widget));
}

QPushButton* MakeHelpButton(QWidget* dialog) {
  auto* b = new QPushButton(QStringLiteral("&Help"), dialog);
  b->setObjectName(QStringLiteral("HelpBtn"));
  b->setIcon(b->style()->standardIcon(QStyle::SP_DialogHelpButton));
  b->setToolTip(QStringLiteral("Help on this window (F1)"));
  // Push buttons in a QDialog are auto-default, and Enter could otherwise press Help.
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, dialog, Guard([dialog] { ShowHelpFor(dialog); }));
  return b;
}
