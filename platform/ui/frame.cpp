#include "platform/ui/frame.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace {

QPointer<QWidget> g_mainWindow;

// Keeps a framed window's size fixed and wide enough for its title: whenever it is shown, its
// title changes or its layout gives it a new size.
class TFixedFrame : public QObject {
 public:
  static constexpr const char* kName = "zendrel_fixed_frame";

  explicit TFixedFrame(QWidget& window, bool closeBox) : QObject(&window), closeBox_(closeBox) {
    setObjectName(QLatin1String(kName));
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && !closeBox_) AskForNoCloseBox(*static_cast<QWidget*>(watched));
    switch (e->type()) {
      case QEvent::Show:
      case QEvent::WindowTitleChange:
      case QEvent::Resize:
        Fit(*static_cast<QWidget*>(watched));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool closeBox_;

  static void Fit(QWidget& w) {
    if (!w.isVisible()) return;  // a hidden window's size is not settled yet
    QSize size = w.size();
    size.setWidth(std::max(size.width(), TitleBarWidth(w)));
    if (w.minimumSize() != size || w.maximumSize() != size) w.setFixedSize(size);
  }
};

// A layout that has no say over its window's size yet is made to fix it; a window given a
// fixed size of its own, or a layout that sizes its window another way (a message box), keeps
// that.
void InstallFixedFrame(QWidget& window, bool closeBox) {
  QLayout* l = window.layout();
  const bool sized = window.minimumSize() == window.maximumSize();
  if (l && !sized && l->sizeConstraint() == QLayout::SetDefaultConstraint)
    l->setSizeConstraint(QLayout::SetFixedSize);
  if (!window.findChild<QObject*>(QLatin1String(TFixedFrame::kName), Qt::FindDirectChildrenOnly))
    new TFixedFrame(window, closeBox);
}

}  // namespace

void SetDialogFrame(QWidget& dialog) {
  const Qt::WindowFlags onTop = dialog.windowFlags() & Qt::WindowStaysOnTopHint;
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | onTop);
  InstallFixedFrame(dialog, true);
}

void SetProgressFrame(QWidget& window) {
  const Qt::WindowFlags onTop = window.windowFlags() & Qt::WindowStaysOnTopHint;
  window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | onTop);
  InstallFixedFrame(window, false);
}

// The window manager draws the title in a bold face of about the application's font; beside it
// stand the system menu's icon and up to three buttons, each about a title bar high.
int TitleBarWidth(const QWidget& window) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const int bar = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 24);
  const int need = QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 5 * bar;
  // A title longer than the screen is wide cannot be shown whole by any width.
  const QScreen* s = window.screen();
  return s ? std::min(need, s->availableGeometry().width()) : need;
}

void SetMainWindow(QWidget* mainWindow) {
  g_mainWindow = mainWindow;
}

QWidget* DialogOwner() {
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  if (g_mainWindow && g_mainWindow->isVisible()) return g_mainWindow;
  return nullptr;
}

namespace {

// Window's frame as the window manager drew it; before that (a window not yet shown), its size
// with the margins of Owner's frame, which the window manager gives every dialog alike.
QRect FrameOf(const QWidget& window, const QWidget& owner) {
  const QRect frame = window.frameGeometry();
  if (window.isVisible()) return frame;
  const QRect o = owner.frameGeometry(), g = owner.geometry();
  return frame.adjusted(o.left() - g.left(), o.top() - g.top(), o.right() - g.right(),
                        o.bottom() - g.bottom());
}

}  // namespace

void CentreOnOwner(QWidget& window) {
  QWidget* owner = DialogOwner();
  if (owner == &window) owner = g_mainWindow && g_mainWindow != &window ? g_mainWindow : nullptr;
  if (!owner || !owner->isVisible()) return CentreOnScreen(window);
  QRect frame = FrameOf(window, *owner);
  frame.moveCenter(owner->frameGeometry().center());
  window.move(frame.topLeft());
}

void CentreOnScreen(QWidget& window) {
  const QScreen* s = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(s->availableGeometry().center());
  window.move(frame.topLeft());
}

void PlaceBesideMainWindow(QWidget& window) {
  if (!g_mainWindow || !g_mainWindow->isVisible()) return;
  const QRect main = g_mainWindow->frameGeometry();
  const QScreen* s = g_mainWindow->screen();
  const QRect area = s ? s->availableGeometry() : QRect(main.topLeft(), main.size() * 3);
  QRect r = window.frameGeometry();
  const int right = area.right() - main.right();
  const int left = main.left() - area.left();
  if (right >= left)
    r.moveLeft(main.right() + 1);
  else
    r.moveRight(main.left() - 1);
  r.moveTop(main.top());
  // Kept on the screen: where there is no room beside, it covers as little as it can.
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.top() < area.top()) r.moveTop(area.top());
  window.move(r.topLeft());
}
