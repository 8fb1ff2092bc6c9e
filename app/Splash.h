#pragma once
// SplashScreen: the picture shown from program entry until the start-up has loaded the last
// project. Borderless, 398 by 248, centred on the screen, always on top.

#include <QWidget>

class TSplashScreen : public QWidget {
  Q_OBJECT
 public:
  explicit TSplashScreen(QWidget* parent = nullptr);
  ~TSplashScreen() override;

  // Shows the window and paints it at once, before the event loop runs.
  void ShowAndPaint();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  // A message box of the start-up would lie under the splash: the splash makes way for it.
  bool eventFilter(QObject* watched, QEvent* e) override;
};

// The program's splash screen while it is shown by the program entry; null otherwise.
extern TSplashScreen* SplashScreen;
