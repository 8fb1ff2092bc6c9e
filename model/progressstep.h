#pragma once
// Helpers of the model's long operations that show the progress window.

#include <chrono>
#include <string_view>

#include "platform/ui/Progres.h"

// Closes the progress window however the operation ends.
struct TProgressFinish {
  ~TProgressFinish() { ProgressDlg().Finish(); }
};

// Paints a progress step at most every 20 ms: a repaint per page would cost more than reading
// the page, and nobody can read names that change faster. A step left unpainted is still
// painted before a message box about it appears (TProgressDlg::StepQuietly).
class TStepThrottle {
 public:
  void Step(std::string_view name, LongInt position, bool last) {
    const auto now = std::chrono::steady_clock::now();
    if (!last && now - painted_ < std::chrono::milliseconds(20))
      return ProgressDlg().StepQuietly(name, position);
    ProgressDlg().Step(name, position);
    painted_ = now;
  }

 private:
  std::chrono::steady_clock::time_point painted_{};
};
