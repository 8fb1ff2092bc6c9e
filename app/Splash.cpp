#include "app/Splash.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

#include "resources/pictures.h"

TSplashScreen* SplashScreen = nullptr;

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SplashScreen"));
  setFixedSize(398, 248);
}

TSplashScreen::~TSplashScreen() = default;

void TSplashScreen::ShowAndPaint() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r(QPoint(0, 0), size());
    r.moveCenter(screen->geometry().center());
    move(r.topLeft());
  }
  qApp->installEventFilter(this);
  show();
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(rect(), SplashPicture());
}

void TSplashScreen::hideEvent(QHideEvent* e) {
  qApp->removeEventFilter(this);
  QWidget::hideEvent(e);
}

bool TSplashScreen::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
    const auto* w = static_cast<QWidget*>(watched);
    if (w->isWindow() && w->isModal()) hide();
  }
  return QWidget::eventFilter(watched, e);
}
