#pragma once
// TBridge: what the preview's own script (preview.js, in a script world of its own) tells the
// program through the web channel.

#include <QObject>
#include <functional>

class TBridge : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  std::function<void(int, bool)> OnClicked;
  std::function<void()> OnRendered;
  std::function<void(double, double)> OnScrolled;

  // A click on an element whose tag starts on Line; Interactive: on a part of the page that
  // takes input itself.
  Q_INVOKABLE void clicked(int line, bool interactive) {
    if (OnClicked && line >= 0) OnClicked(line, interactive);
  }
  // The page's scroll position, in CSS pixels.
  Q_INVOKABLE void scrolled(double x, double y) {
    if (OnScrolled) OnScrolled(x, y);
  }
  // The page has been drawn.
  Q_INVOKABLE void rendered() {
    if (OnRendered) OnRendered();
  }
};
