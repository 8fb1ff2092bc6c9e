/*
 * Builds the upload window and keeps its list, bars and buttons in step with the plan, the files
 * to upload with their states. MakePlanAndShow makes the plan anew, fills the list and, where file
 * contents must be read, starts a background check that hands a finished plan to CheckFinished.
 * The plan, the sent byte counts and the list rows share one index, so they must keep the same
 * order and length. Whether checker_ and worker_ are set tells if a check or an upload runs, and
 * the totals, closing and Escape go by that. RunUploadProgram reads the hand-off file, shows the
 * window and returns its exit status.
 */
#include "upload/UploadWnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/ui/ansi.h"
#include "platform/ui/frame.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "upload/OutsideDlg.h"
#include "upload/PasswordDlg.h"
#include "upload/SiteDlg.h"
#include "upload/UploadHelp.h"
#include "upload/cli.h"
#include "upload/keyring.h"
#include "upload/places.h"
#include "upload/prepare.h"
#include "upload/uploadworker.h"

namespace {

// The order must match the header labels set in the constructor.
enum TColumn { kName, kFrom, kSize, kState, kProgress };
// ShowItem stores a row's percentage under this role and TProgressDelegate reads it back, so the
// cell carries no text.
constexpr int kPercentRole = Qt::UserRole + 1;

// Draws the progress column's value as a progress bar: one bar a file without a widget each.
class TProgressDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The item's panel is painted first, so that a selected row's background shows around the bar,
    // which is inset by 2 pixels on each side.
    QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, p, cell.widget);
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(2, 2, -2, -2);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = index.data(kPercentRole).toInt();
    bar.state = option.state | QStyle::State_Horizontal;
    QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, p, cell.widget);
  }
};

QString Bytes(long long n) {
  return QLocale().formattedDataSize(n, 1, QLocale::DataSizeTraditionalFormat);
}

// 45 gives "45 s", 125 gives "2 min 5 s" and 3725 gives "1 h 2 min": from an hour on the seconds
// are dropped.
QString TimeText(long long seconds) {
  if (seconds < 60) return QStringLiteral("%1 s").arg(seconds);
  if (seconds < 3600) return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
  return QStringLiteral("%1 h %2 min").arg(seconds / 3600).arg(seconds / 60 % 60);
}

// A file name or path as it was written: UTF-8 where its bytes are, else Windows-1252.
QString NameText(std::string_view bytes) {
  return FromPageText(bytes, true);
}

}  // namespace

TUploadWnd::TUploadWnd(const ShortString& place, THandOff handOff, TPasswordStore& store,
                       QWidget* parent)
    : QDialog(parent, Qt::Window),
      SiteLbl(new QLabel),
      SiteBtn(new QPushButton(QStringLiteral("&Site..."))),
      OnlyChangedBox(new QCheckBox(QStringLiteral("Upload &only changed files"))),
      FileList(new QTreeWidget),
      TotalBar(new QProgressBar),
      TotalLbl(new QLabel),
      UploadBtn(new QPushButton(QStringLiteral("&Upload"))),
      CancelBtn(new QPushButton(QStringLiteral("&Cancel"))),
      CloseBtn(new QPushButton(QStringLiteral("C&lose"))),
      place_(place),
      handOff_(std::move(handOff)),
      store_(store),
      siteDlg_(std::make_unique<TSiteDlg>(this)),
      passwordDlg_(std::make_unique<TPasswordDlg>(this)),
      outsideDlg_(std::make_unique<TOutsideDlg>(this)) {
  setObjectName(QStringLiteral("UploadWnd"));
  FileList->setObjectName(QStringLiteral("FileList"));
  OnlyChangedBox->setObjectName(QStringLiteral("OnlyChangedBox"));
  setWindowTitle(QStringLiteral("Zendrel Upload"));
  // The program's main window: its dialogs are centred on it even before it is active.
  SetMainWindow(this);
  FileList->setHeaderLabels({QStringLiteral("File"), QStringLiteral("From"), QStringLiteral("Size"),
                             QStringLiteral("State"), QStringLiteral("Progress")});
  FileList->setRootIsDecorated(false);
  // Lets the view measure one row instead of each, which matters for a long list.
  FileList->setUniformRowHeights(true);
  FileList->setTextElideMode(Qt::ElideMiddle);  // a long path keeps its file name in sight
  // The view does not take ownership of a delegate, so the list is made its parent to have it
  // deleted.
  FileList->setItemDelegateForColumn(kProgress, new TProgressDelegate(FileList));
  FileList->header()->setSectionResizeMode(kFrom, QHeaderView::Stretch);
  // Otherwise Progress, the last column, would stretch too and take room from the From column.
  FileList->header()->setStretchLastSection(false);
  FileList->setColumnWidth(kName, 150);
  FileList->setColumnWidth(kSize, 80);
  FileList->setColumnWidth(kState, 200);
  FileList->setColumnWidth(kProgress, 110);
  // Thousandths, for a smoother bar than percents; StartCheck and ShowTotals scale their values to
  // this range.
  TotalBar->setRange(0, 1000);
  SiteBtn->setToolTip(QStringLiteral("Where the site goes and how to log in"));
  OnlyChangedBox->setToolTip(
      QStringLiteral("Leave out the files that went up unchanged the last time"));
  UploadBtn->setToolTip(QStringLiteral("Upload the files to the site"));
  CancelBtn->setToolTip(QStringLiteral("Stop the upload now, the files going up included"));
  UploadBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  CloseBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  SiteBtn->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));

  auto* top = new QHBoxLayout;
  top->addWidget(SiteLbl, 1);
  top->addWidget(SiteBtn);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OnlyChangedBox);
  buttons->addStretch();
  buttons->addWidget(UploadBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(CloseBtn);
  auto* outer = new QVBoxLayout(this);
  outer->setMenuBar(MakeUploadHelpMenu(this));
  outer->addLayout(top);
  outer->addWidget(FileList, 1);
  outer->addWidget(TotalBar);
  outer->addWidget(TotalLbl);
  outer->addLayout(buttons);
  resize(780, 460);
  UploadBtn->setDefault(true);
  setTabOrder(SiteBtn, FileList);
  setTabOrder(FileList, OnlyChangedBox);
  setTabOrder(OnlyChangedBox, UploadBtn);
  setTabOrder(UploadBtn, CancelBtn);
  setTabOrder(CancelBtn, CloseBtn);

  connect(SiteBtn, &QPushButton::clicked, this, Guard([this] { SiteBtnClick(); }));
  connect(UploadBtn, &QPushButton::clicked, this, Guard([this] { UploadBtnClick(); }));
  connect(CancelBtn, &QPushButton::clicked, this, Guard([this] { CancelBtnClick(); }));
  connect(CloseBtn, &QPushButton::clicked, this, Guard([this] { close(); }));
  // The clicked signal comes from the user only, not from setChecked, so setting the box from the
  // loaded site below does not run the handler, which would save the site and make a plan.
  connect(OnlyChangedBox, &QCheckBox::clicked, this, Guard([this] { OnlyChangedBoxClick(); }));

  // The site comes first: the box, the label and the plan are all made from it.
  site_ = LoadSite(SettingsFileIn(place_));
  OnlyChangedBox->setChecked(site_.OnlyChanged);
  ShowSite();
  MakePlanAndShow();
}

TUploadWnd::~TUploadWnd() {
  SetMainWindow(nullptr);
}

// A finished run decides. Without one, a single file that is not Unchanged, even one still being
// checked, gives kExitSomeFailed, while an empty plan gives kExitOk.
int TUploadWnd::ExitStatus() const {
  if (last_) return last_->AllDone() ? kExitOk : kExitSomeFailed;
  for (const TPlanItem& item : plan_)
    if (item.State != TFileState::Unchanged) return kExitSomeFailed;
  return kExitOk;
}

void TUploadWnd::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A window can get more than one show event; only the first may lead to the question for the
  // site.
  if (shown_) return;
  shown_ = true;
  // The first start without a site asks for one as soon as the window is up.
  FirstShow(kExposeTries, {});
}

// The site dialog is centred on this window, so it waits (two seconds at most) until the window
// is on the screen, active and no longer moved: before that the window manager has not yet
// placed it, and the dialog would go to the screen's corner or centre.
void TUploadWnd::FirstShow(int tries, QRect seen) {
  const QWindow* w = windowHandle();
  // The first call passes an empty rectangle, so a window with a real frame needs at least one
  // more poll to prove that it stands still.
  const bool placed = w && w->isExposed() && isActiveWindow() && frameGeometry() == seen;
  if (tries > 0 && !placed) {
    QTimer::singleShot(kExposePoll, this,
                       [this, tries, now = frameGeometry()] { FirstShow(tries - 1, now); });
    return;
  }
  // Reached when the window is placed or the tries have run out. The site is tested only when this
  // timer fires, so one set up during the wait is not asked for again.
  QTimer::singleShot(0, this, Guard([this] {
                       if (!IsComplete(site_)) SiteBtnClick();
                     }));
}

void TUploadWnd::closeEvent(QCloseEvent* e) {
  if (Running()) {
    // Closing while files go up stops them; the window closes at the end.
    closeAtEnd_ = true;
    // This only asks the worker to stop. Finished runs later, sees closeAtEnd_ and calls close()
    // again, by then with no worker.
    CancelBtnClick();
    e->ignore();
    return;
  }
  checker_.reset();
  QDialog::closeEvent(e);
}

// Escape, and QDialog's own handling of the close box and of close(), come here: while files go
// up the close event stops them first; otherwise the window closes. Calling close() from here
// would not do: inside a close it is ignored, and the window would stay open.
void TUploadWnd::reject() {
  if (Running()) {
    close();
    return;
  }
  checker_.reset();
  QDialog::reject();
}

void TUploadWnd::ShowSite() {
  if (!IsComplete(site_)) {
    SiteLbl->setText(QStringLiteral("No site is set up yet: choose Site... to say where it goes."));
    return;
  }
  // All four texts go in with one arg call. With chained calls, a percent sign and digits inside
  // the address, as in "%20", could be taken for a place marker.
  SiteLbl->setText(QStringLiteral("%4Site: %1 (%2, user %3)")
                       .arg(QString::fromStdString(FolderUrl(site_)),
                            QString::fromLatin1(ProtocolName(site_.Protocol)),
                            QString::fromStdString(site_.User), Owner()));
}

// "Ann Smith's pages. " from the hand-off file's user, or nothing when it names none.
QString TUploadWnd::Owner() const {
  const THandOffUser& user = handOff_.User;
  std::string name;
  // A space goes only before a part that follows another, so "Ann", an empty middle name and
  // "Smith" give "Ann Smith".
  for (const ShortString* part : {&user.FirstName, &user.MiddleName, &user.LastName})
    if (!part->empty()) name += (name.empty() ? "" : " ") + part->str();
  return name.empty() ? QString() : FromAnsi(name) + QStringLiteral("'s pages. ");
}

// The plan as the disk and the manifest tell it now, shown at once; the files whose content
// must be read are checked in the background.
void TUploadWnd::MakePlanAndShow() {
  // A check of the old plan must end before the plan is replaced. The byte counts then get the new
  // plan's length before FillList, because ShowItem reads them by the same index.
  checker_.reset();
  plan_ = PlanForSite(place_, handOff_, site_);
  sent_.assign(plan_.size(), 0);
  FillList();
  StartCheck();
  SetRunning(false);
}

void TUploadWnd::FillList() {
  FileList->clear();
  QList<QTreeWidgetItem*> rows;
  for (const TPlanItem& item : plan_) {
    auto* row = new QTreeWidgetItem;
    const bool home = SameTextAZ(item.RemoteName, handOff_.HomePage.view());
    // The path that Source.Real holds is preferred; HostPath stands in when it is empty.
    const QString real = NameText(item.Source.Real.empty() ? item.HostPath : item.Source.Real);
    row->setText(kName, NameText(item.RemoteName));
    // A file of the upload folder is the site's own; any other is shown by its full path.
    row->setText(kFrom, item.Source.InUploadFolder ? QStringLiteral("upload folder") : real);
    row->setToolTip(kName, (home ? QStringLiteral("The home page: ") : QString()) + real);
    row->setToolTip(kFrom, real);
    if (home) {
      QFont bold = row->font(kName);
      bold.setBold(true);
      row->setFont(kName, bold);
    }
    row->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
    // A negative size leaves the cell blank.
    if (item.Content.Size >= 0) row->setText(kSize, Bytes(item.Content.Size));
    rows.push_back(row);
  }
  // The rows go in together, in the plan's order, and before ShowItem, which looks them up in the
  // list by index.
  FileList->addTopLevelItems(rows);
  for (std::size_t i = 0; i < plan_.size(); ++i) ShowItem(i);
  ShowTotals();
}

void TUploadWnd::StartCheck() {
  // With nothing to check, checker_ stays empty, and that tells UploadBtnClick to start the upload
  // at once instead of waiting.
  if (std::none_of(plan_.begin(), plan_.end(),
                   [](const TPlanItem& i) { return i.State == TFileState::Checking; }))
    return;
  const TManifest manifest = TManifest::Load(ManifestFileIn(place_, SiteKey(site_)));
  // Both callbacks carry this number. Comparing it drops calls from an older check, and testing
  // checker_ drops those of a check that was ended without a new one starting.
  const int run = ++checkRun_;
  checker_ = std::make_unique<TCheckWorker>(
      this, plan_, manifest,
      [this, run](long long done, long long total) {
        if (run != checkRun_ || !checker_) return;
        // With 1,500 of 6,000 bytes read the bar stands at 250; a total of zero would otherwise be
        // a division by zero.
        TotalBar->setValue(total ? static_cast<int>(done * 1000 / total) : 0);
        TotalLbl->setText(QStringLiteral("Checking which files changed: %1 of %2 read...")
                              .arg(Bytes(done), Bytes(total)));
      },
      [this, run](std::vector<TPlanItem> plan) {
        if (run == checkRun_ && checker_) CheckFinished(std::move(plan));
      });
  TotalLbl->setText(QStringLiteral("Checking which files changed..."));
}

// The worker is dropped first, because ShowTotals returns at once while Checking() holds. The plan
// comes by value and so outlives the worker. An upload that UploadBtnClick put off goes on from
// here, with the states the check has settled.
void TUploadWnd::CheckFinished(std::vector<TPlanItem> plan) {
  checker_.reset();
  plan_ = std::move(plan);
  for (std::size_t i = 0; i < plan_.size(); ++i) ShowItem(i);
  SetRunning(false);
  ShowTotals();
  if (uploadAfterCheck_) {
    uploadAfterCheck_ = false;
    StartUpload();
  }
}

void TUploadWnd::ShowItem(std::size_t i) {
  QTreeWidgetItem* row = FileList->topLevelItem(static_cast<int>(i));
  const TPlanItem& item = plan_[i];
  QString state = QString::fromLatin1(StateName(item.State));
  if (!item.Reason.empty()) state += QStringLiteral(": ") + NameText(item.Reason);
  row->setText(kState, state);
  row->setToolTip(kState, state);
  // Uploaded and Unchanged count as full whatever the size, so an empty file shows 100 too.
  // Otherwise 300 of 1,200 bytes gives 25, and a size of zero or below stays at 0, which also
  // avoids dividing by zero.
  int percent = 0;
  if (item.State == TFileState::Uploaded || item.State == TFileState::Unchanged)
    percent = 100;
  else if (item.Content.Size > 0)
    percent = static_cast<int>(sent_[i] * 100 / item.Content.Size);
  row->setData(kProgress, kPercentRole, percent);
}

// Shows one of three things: nothing new during a check, the files still waiting when idle, or the
// bytes and time left of a run.
void TUploadWnd::ShowTotals() {
  if (Checking()) return;  // the check shows its own progress
  long long done = 0;
  for (const long long n : sent_) done += n;
  if (!Running()) {
    long long waiting = 0;
    int count = 0;
    for (const TPlanItem& item : plan_)
      if (item.State == TFileState::Waiting) waiting += item.Content.Size, ++count;
    TotalBar->setValue(last_ ? 1000 : 0);
    // After a run the label is left alone, since Finished writes the summary there.
    if (!last_)
      TotalLbl->setText(QStringLiteral("%1 of %2 files to upload, %3.")
                            .arg(count)
                            .arg(plan_.size())
                            .arg(Bytes(waiting)));
    return;
  }
  // A run that has only empty files, or none, to send has runBytes_ at zero, so the division is
  // skipped.
  TotalBar->setValue(runBytes_ ? static_cast<int>(done * 1000 / runBytes_) : 0);
  QString text = QStringLiteral("%1 of %2 sent").arg(Bytes(done), Bytes(runBytes_));
  const qint64 ms = clock_.elapsed();
  // The estimate waits for the first second to pass and for a byte to be sent, since it divides by
  // the bytes sent.
  if (done > 0 && ms > 1000) {
    // Takes the average speed since the start: 2,000,000 of 10,000,000 bytes in 4,000 ms leaves
    // 8,000,000 * 4,000 / 2,000,000 / 1,000 = 16 seconds.
    const long long left = (runBytes_ - done) * ms / done / 1000;
    text += QStringLiteral(", about %1 left").arg(TimeText(left));
  }
  TotalLbl->setText(text + QStringLiteral("."));
}

void TUploadWnd::SetRunning(bool running) {
  SiteBtn->setEnabled(!running);
  OnlyChangedBox->setEnabled(!running);
  // Upload also stays off while an upload already asked for waits for its check.
  UploadBtn->setEnabled(!running && !uploadAfterCheck_);
  CancelBtn->setEnabled(running);
  // Only the button is turned off: Escape and the window's close box still work during a run and
  // stop it through closeEvent.
  CloseBtn->setEnabled(!running);
  // The focus moves to the button for the likely next step, as the one that held it may just have
  // been disabled.
  if (running)
    CancelBtn->setFocus(Qt::OtherFocusReason);
  else
    UploadBtn->setFocus(Qt::OtherFocusReason);
}

int RunUploadProgram(const ShortString& place, TPasswordStore& store) {
  THandOff handOff;
  try {
    // Read before any window exists, so a failure shows just the message. Only EHandOffError is
    // caught; another exception goes on to the caller.
    handOff = ReadHandOff(HandOffFileIn(place));
  } catch (const EHandOffError& e) {
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               std::string(e.what()) + "\r\nPublish the project in Zendrel first.");
    return kExitNoHandOff;
  }
  // The window keeps a reference to the store, which must therefore outlive it. It lives on the
  // stack until this function returns, so its exit status can still be read after the event loop
  // has ended.
  TUploadWnd wnd(place, std::move(handOff), store);
  wnd.show();
  QApplication::exec();
  return wnd.ExitStatus();
}
