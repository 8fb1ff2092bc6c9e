#pragma once
// TSpinButton: a pair of small arrow buttons, up above down, that never take the focus. It
// holds no value of its own: its owner keeps one (often in the button's Tag) and steps it in
// the two click handlers.

#include <QWidget>
#include <functional>

class QToolButton;

class TSpinButton : public QWidget {
  Q_OBJECT
 public:
  explicit TSpinButton(QWidget* parent = nullptr);
  ~TSpinButton() override;

  // Run inside the error guard when the up or the down arrow is clicked.
  std::function<void()> OnUpClick;
  std::function<void()> OnDownClick;

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 private:
  QToolButton* up_;
  QToolButton* down_;
};
