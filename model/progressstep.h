#pragma once
// Helpers of the model's long operations that show the progress window. A run without windows
// (the command line, which makes no application object) shows none.

#include <QCoreApplication>
#include <chrono>
#include <string>
#include <string_view>

#include "platform/ui/Progres.h"

// The progress window; null in a run without windows.
inline TProgressDlg* ProgressWindow() {
  return QCoreApplication::instance() ? &ProgressDlg() : nullptr;
}

// TProgressDlg::Start on the progress window, when there is one.
inline void StartProgress(std::string_view caption, std::string_view line1, LongInt max,
                          bool centred) {
  if (TProgressDlg* p = ProgressWindow()) p->Start(caption, line1, "", 0, max, centred);
}

// Closes the progress window however the operation ends.
struct TProgressFinish {
  ~TProgressFinish() {
    if (TProgressDlg* p = ProgressWindow()) p->Finish();
  }
};

// Shows a progress step at most every 20 ms: a repaint per page would cost more than reading
// the page, and nobody can read names that change faster. A step left unshown is shown by Show,
// which the operation calls before a message box about it.
class TStepThrottle {
 public:
  void Step(std::string_view name, LongInt position, bool last) {
    const auto now = std::chrono::steady_clock::now();
    if (!last && now - painted_ < std::chrono::milliseconds(20)) {
      name_ = name;
      position_ = position;
      waiting_ = true;
      return;
    }
    Paint(name, position);
    painted_ = now;
  }
  // Shows the last step, if it waits.
  void Show() {
    if (waiting_) Paint(name_, position_);
  }

 private:
  void Paint(std::string_view name, LongInt position) {
    waiting_ = false;
    if (TProgressDlg* p = ProgressWindow()) p->Step(name, position);
  }

  std::chrono::steady_clock::time_point painted_{};
  std::string name_;
  LongInt position_ = 0;
  bool waiting_ = false;
};
