#pragma once
// Helpers of the model's long operations that show the progress window.

#include <chrono>

#include "platform/ui/Progres.h"

// Closes the progress window however the operation ends.
struct TProgressFinish {
  ~TProgressFinish() { ProgressDlg().Finish(); }
};

// Paints a progress step at most every 20 ms: a repaint per page would cost more than reading
// the page, and nobody can read names that change faster.
class TStepThrottle {
 public:
  bool Due(bool last) {
    const auto now = std::chrono::steady_clock::now();
    if (!last && now - painted_ < std::chrono::milliseconds(20)) return false;
    painted_ = now;
    return true;
  }

 private:
  std::chrono::steady_clock::time_point painted_{};
};
