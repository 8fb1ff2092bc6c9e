#pragma once
// ProgressDlg: the progress window of long work. Two text lines and a gauge showing the share
// done as a whole percentage; fixed frame, no close box, kept on top, never takes the focus.
// Every change is painted at once, since the callers do not return to the event loop between
// steps. Created once on first use and reused.

#include <QDialog>
#include <string_view>

#include "platform/core/types.h"

class QLabel;
class QProgressBar;

class TProgressDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TProgressDlg(QWidget* parent = nullptr);
  ~TProgressDlg() override;

  // Places the window (centred, or at the screen's top left corner), sets the caption, the
  // gauge's range Min..Max at Min and the two lines, shows the window and paints it.
  void Start(std::string_view caption, std::string_view line1, std::string_view line2, LongInt min,
             LongInt max, bool centred);
  void Step(std::string_view line2, LongInt position);
  // Sets the step without painting it: the next Step paints it, or PaintPendingProgress does
  // before anything modal appears, so that a box never stands over a step not yet shown.
  void StepQuietly(std::string_view line2, LongInt position);
  // Fills the gauge to MaxValue and hides the window.
  void Finish();

  LongInt MaxValue = 0;
  QLabel* Label1;
  QProgressBar* Gauge1;
  QLabel* Label2;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// The one progress window of the program, created on first use.
TProgressDlg& ProgressDlg();
// Paints a step the progress window was given quietly; nothing when there is none. The modal
// driver calls it before every box and dialog.
void PaintPendingProgress();
