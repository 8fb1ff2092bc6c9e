#pragma once
// Helpers of the model's long operations that show the progress window. A run without windows
// (the command line, which makes no application object) shows none.

#include <QCoreApplication>
#include <chrono>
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

// Paints a progress step at most every 20 ms: a repaint per page would cost more than reading
// the page, and nobody can read names that change faster. A step left unpainted is still
// painted before a message box about it appears (TProgressDlg::StepQuietly).
class TStepThrottle {
 public:
  void Step(std::string_view name, LongInt position, bool last) {
    TProgressDlg* p = ProgressWindow();
    if (!p) return;
    const auto now = std::chrono::steady_clock::now();
    if (!last && now - painted_ < std::chrono::milliseconds(20))
      return p->StepQuietly(name, position);
    p->Step(name, position);
    painted_ = now;
  }

 private:
  std::chrono::steady_clock::time_point painted_{};
};
