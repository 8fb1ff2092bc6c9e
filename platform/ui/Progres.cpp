#include "platform/ui/Progres.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <limits>

#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"

namespace {

TProgressDlg* g_progress = nullptr;
bool g_pending = false;

}  // namespace

TProgressDlg::TProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      Label1(new QLabel),
      Gauge1(new QProgressBar),
      Label2(new QLabel) {
  setObjectName(QStringLiteral("ProgressDlg"));
  setWindowTitle(QStringLiteral("Preparing for upload"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  Gauge1->setTextVisible(true);
  Gauge1->setFormat(QStringLiteral("%p%"));
  Gauge1->setAlignment(Qt::AlignCenter);
  Gauge1->setStyleSheet(
      QStringLiteral("QProgressBar { border: 1px solid black; background: white; }"
                     "QProgressBar::chunk { background: #c0c0c0; }"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Gauge1);
  layout->addWidget(Label2);
  Label1->setMinimumWidth(300);
  SetProgressFrame(*this);
}

TProgressDlg::~TProgressDlg() = default;

void TProgressDlg::Start(std::string_view caption, std::string_view line1, std::string_view line2,
                         LongInt min, LongInt max, bool centred) {
  QScreen* s = screen();
  const QRect area = s ? s->geometry() : QRect();
  adjustSize();
  if (centred)
    move(area.center() - rect().center());
  else
    move(area.topLeft());
  setWindowTitle(FromAnsi(caption));
  MaxValue = max;
  Gauge1->setMaximum(max);
  Gauge1->setMinimum(min);
  // Qt draws an empty range as a busy bar without a share; the gauge shows 0 % of it instead.
  if (Gauge1->maximum() == min && min < std::numeric_limits<LongInt>::max())
    Gauge1->setMaximum(min + 1);
  Gauge1->setValue(min);
  Label2->setText(FromAnsi(line2));
  Label1->setText(FromAnsi(line1));
  show();
  // A window just shown is painted once the window system has exposed it: let that happen now
  // (input stays queued), since the caller does not return to the event loop.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  repaint();
  g_pending = false;
}

void TProgressDlg::Step(std::string_view line2, LongInt position) {
  StepQuietly(line2, position);
  repaint();
  g_pending = false;
}

void TProgressDlg::StepQuietly(std::string_view line2, LongInt position) {
  Gauge1->setValue(position);
  Label2->setText(FromAnsi(line2));
  g_pending = true;
}

void PaintPendingProgress() {
  if (!g_pending || !g_progress) return;
  g_pending = false;
  if (g_progress->isVisible()) g_progress->repaint();
}

void TProgressDlg::Finish() {
  Gauge1->setValue(MaxValue);
  g_pending = false;
  hide();
}

// No way to cancel the work: neither the window manager's close nor Escape closes it.
void TProgressDlg::closeEvent(QCloseEvent* e) {
  e->ignore();
}

void TProgressDlg::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape) QDialog::keyPressEvent(e);
}

TProgressDlg& ProgressDlg() {
  if (!g_progress) g_progress = new TProgressDlg;  // lives until the program ends, as every form
  return *g_progress;
}
