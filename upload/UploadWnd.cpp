#include "upload/UploadWnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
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
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "upload/PasswordDlg.h"
#include "upload/SiteDlg.h"
#include "upload/cli.h"
#include "upload/keyring.h"
#include "upload/places.h"
#include "upload/uploadworker.h"

namespace {

enum TColumn { kName, kSize, kState, kProgress };
constexpr int kPercentRole = Qt::UserRole + 1;

// Draws the progress column's value as a progress bar: one bar a file without a widget each.
class TProgressDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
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

QString TimeText(long long seconds) {
  if (seconds < 60) return QStringLiteral("%1 s").arg(seconds);
  if (seconds < 3600) return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
  return QStringLiteral("%1 h %2 min").arg(seconds / 3600).arg(seconds / 60 % 60);
}

}  // namespace

TUploadWnd::TUploadWnd(const ShortString& place, THandOff handOff, TPasswordStore& store,
                       QWidget* parent)
    : QDialog(parent, Qt::Window),
      SiteLbl(new QLabel),
      SiteBtn(new QPushButton(QStringLiteral("&Site..."))),
      OnlyChangedBox(new QCheckBox(QStringLiteral("Upload only c&hanged files"))),
      FileList(new QTreeWidget),
      TotalBar(new QProgressBar),
      TotalLbl(new QLabel),
      UploadBtn(new QPushButton(QStringLiteral("&Upload"))),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"))),
      CloseBtn(new QPushButton(QStringLiteral("C&lose"))),
      place_(place),
      handOff_(std::move(handOff)),
      store_(store),
      siteDlg_(std::make_unique<TSiteDlg>(this)),
      passwordDlg_(std::make_unique<TPasswordDlg>(this)) {
  setObjectName(QStringLiteral("UploadWnd"));
  setWindowTitle(QStringLiteral("Zendrel Upload"));
  FileList->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Size"),
                             QStringLiteral("State"), QStringLiteral("Progress")});
  FileList->setRootIsDecorated(false);
  FileList->setUniformRowHeights(true);
  FileList->setItemDelegateForColumn(kProgress, new TProgressDelegate(FileList));
  FileList->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
  FileList->header()->setStretchLastSection(false);
  FileList->setColumnWidth(kSize, 90);
  FileList->setColumnWidth(kState, 220);
  FileList->setColumnWidth(kProgress, 120);
  TotalBar->setRange(0, 1000);
  SiteBtn->setToolTip(QStringLiteral("Where the site goes and how to log in"));
  OnlyChangedBox->setToolTip(
      QStringLiteral("Leave out the files that went up unchanged the last time"));
  UploadBtn->setToolTip(QStringLiteral("Upload the files to the site"));
  CancelBtn->setToolTip(QStringLiteral("Stop once the file now going up is done"));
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
  outer->addLayout(top);
  outer->addWidget(FileList, 1);
  outer->addWidget(TotalBar);
  outer->addWidget(TotalLbl);
  outer->addLayout(buttons);
  resize(720, 460);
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
  connect(OnlyChangedBox, &QCheckBox::clicked, this, Guard([this] { OnlyChangedBoxClick(); }));

  site_ = LoadSite(SettingsFileIn(place_));
  OnlyChangedBox->setChecked(site_.OnlyChanged);
  ShowSite();
  MakePlanAndShow();
  SetRunning(false);
}

TUploadWnd::~TUploadWnd() = default;

int TUploadWnd::ExitStatus() const {
  if (last_) return last_->AllDone() ? kExitOk : kExitSomeFailed;
  for (const TPlanItem& item : plan_)
    if (item.State != TFileState::Unchanged) return kExitSomeFailed;
  return kExitOk;
}

void TUploadWnd::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  // The first start without a site asks for one as soon as the window is up.
  FirstShow(kExposeTries);
}

// The site dialog is centred on this window, so it waits (a second at most) until the window is
// on the screen: before that the window manager has not yet placed it, and the dialog would go
// to the screen's corner.
void TUploadWnd::FirstShow(int tries) {
  const QWindow* w = windowHandle();
  if (tries > 0 && !(w && w->isExposed())) {
    QTimer::singleShot(kExposePoll, this, [this, tries] { FirstShow(tries - 1); });
    return;
  }
  QTimer::singleShot(0, this, Guard([this] {
                       if (!IsComplete(site_)) SiteBtnClick();
                     }));
}

void TUploadWnd::closeEvent(QCloseEvent* e) {
  if (Running()) {
    // Closing while files go up stops after the current one; the window closes at the end.
    closeAtEnd_ = true;
    CancelBtnClick();
    e->ignore();
    return;
  }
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
  QDialog::reject();
}

void TUploadWnd::ShowSite() {
  if (!IsComplete(site_)) {
    SiteLbl->setText(QStringLiteral("No site is set up yet: choose Site... to say where it goes."));
    return;
  }
  SiteLbl->setText(QStringLiteral("%4Site: %1 (%2, user %3)")
                       .arg(QString::fromStdString(FolderUrl(site_)),
                            QString::fromLatin1(ProtocolName(site_.Protocol)),
                            QString::fromStdString(site_.User), Owner()));
}

// "Ann Smith's pages. " from the hand-off file's user, or nothing when it names none.
QString TUploadWnd::Owner() const {
  std::string name;
  for (const char* key : {"FirstName", "MiddleName", "LastName"})
    if (const auto it = handOff_.UserInfo.find(key); it != handOff_.UserInfo.end())
      name += (name.empty() ? "" : " ") + it->second;
  return name.empty() ? QString() : FromAnsi(name) + QStringLiteral("'s pages. ");
}

void TUploadWnd::MakePlanAndShow() {
  const TManifest manifest =
      IsComplete(site_) ? TManifest::Load(ManifestFileIn(place_, SiteKey(site_))) : TManifest();
  plan_ = MakePlan(handOff_, manifest, site_.OnlyChanged);
  sent_.assign(plan_.size(), 0);
  FileList->clear();
  QList<QTreeWidgetItem*> rows;
  for (const TPlanItem& item : plan_) {
    auto* row = new QTreeWidgetItem;
    row->setText(kName, FromAnsi(item.RemoteName));
    row->setToolTip(kName, QFile::decodeName(item.HostPath.c_str()));
    row->setTextAlignment(kSize, Qt::AlignRight | Qt::AlignVCenter);
    if (item.Content.Size >= 0) row->setText(kSize, Bytes(item.Content.Size));
    rows.push_back(row);
  }
  FileList->addTopLevelItems(rows);
  // The home page stands out: it is the page visitors come to first.
  for (std::size_t i = 0; i < plan_.size(); ++i)
    if (SameTextAZ(plan_[i].RemoteName, handOff_.HomePage.view())) {
      QFont bold = rows[static_cast<int>(i)]->font(kName);
      bold.setBold(true);
      rows[static_cast<int>(i)]->setFont(kName, bold);
      rows[static_cast<int>(i)]->setToolTip(
          kName, QStringLiteral("The home page: ") + QFile::decodeName(plan_[i].HostPath.c_str()));
    }
  for (std::size_t i = 0; i < plan_.size(); ++i) ShowItem(i);
  ShowTotals();
}

void TUploadWnd::ShowItem(std::size_t i) {
  QTreeWidgetItem* row = FileList->topLevelItem(static_cast<int>(i));
  const TPlanItem& item = plan_[i];
  QString state = QString::fromLatin1(StateName(item.State));
  if (!item.Reason.empty()) state += QStringLiteral(": ") + QString::fromStdString(item.Reason);
  row->setText(kState, state);
  row->setToolTip(kState, state);
  int percent = 0;
  if (item.State == TFileState::Uploaded || item.State == TFileState::Unchanged)
    percent = 100;
  else if (item.Content.Size > 0)
    percent = static_cast<int>(sent_[i] * 100 / item.Content.Size);
  row->setData(kProgress, kPercentRole, percent);
}

void TUploadWnd::ShowTotals() {
  long long done = 0;
  for (const long long n : sent_) done += n;
  if (!Running()) {
    long long waiting = 0;
    int count = 0;
    for (const TPlanItem& item : plan_)
      if (item.State == TFileState::Waiting) waiting += item.Content.Size, ++count;
    TotalBar->setValue(last_ ? 1000 : 0);
    if (!last_)
      TotalLbl->setText(QStringLiteral("%1 of %2 files to upload, %3.")
                            .arg(count)
                            .arg(plan_.size())
                            .arg(Bytes(waiting)));
    return;
  }
  TotalBar->setValue(runBytes_ ? static_cast<int>(done * 1000 / runBytes_) : 0);
  QString text = QStringLiteral("%1 of %2 sent").arg(Bytes(done), Bytes(runBytes_));
  const qint64 ms = clock_.elapsed();
  if (done > 0 && ms > 1000) {
    const long long left = (runBytes_ - done) * ms / done / 1000;
    text += QStringLiteral(", about %1 left").arg(TimeText(left));
  }
  TotalLbl->setText(text + QStringLiteral("."));
}

void TUploadWnd::SetRunning(bool running) {
  SiteBtn->setEnabled(!running);
  OnlyChangedBox->setEnabled(!running);
  UploadBtn->setEnabled(!running);
  CancelBtn->setEnabled(running);
  CloseBtn->setEnabled(!running);
  if (running)
    CancelBtn->setFocus(Qt::OtherFocusReason);
  else
    UploadBtn->setFocus(Qt::OtherFocusReason);
}

void TUploadWnd::SiteBtnClick() {
  const std::string key = SiteKey(site_);
  const bool keyring = store_.Available();
  siteDlg_->SetSite(site_, keyring, IsComplete(site_) && store_.Read(key).has_value());
  if (!ModalDriver().RunForm(*siteDlg_)) return;
  const TSiteProfile chosen = siteDlg_->Site();
  if (!SaveSite(SettingsFileIn(place_), chosen))
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               "The site could not be written to " + SettingsFileIn(place_).str() +
                   "; it holds for this run only.");
  const std::string newKey = SiteKey(chosen);
  if (newKey != key && IsComplete(site_)) store_.Forget(key);
  if (!siteDlg_->RememberPassword())
    store_.Forget(newKey);
  else if (!siteDlg_->Password().empty() && !store_.Write(newKey, siteDlg_->Password()))
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               "The keyring did not keep the password; it will be asked for each upload.");
  site_ = chosen;
  ShowSite();
  MakePlanAndShow();
}

void TUploadWnd::OnlyChangedBoxClick() {
  site_.OnlyChanged = OnlyChangedBox->isChecked();
  SaveSite(SettingsFileIn(place_), site_);
  MakePlanAndShow();
}

std::optional<std::string> TUploadWnd::PasswordForUpload() {
  const std::string key = SiteKey(site_);
  if (auto kept = store_.Read(key)) return kept;
  const bool keyring = store_.Available();
  passwordDlg_->Ask(site_.User + " at " + ServerOf(site_.Address), keyring);
  if (!ModalDriver().RunForm(*passwordDlg_)) return std::nullopt;
  const std::string password = passwordDlg_->Password();
  if (passwordDlg_->RememberPassword() && !store_.Write(key, password))
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               "The keyring did not keep the password; it will be asked for each upload.");
  return password;
}

bool TUploadWnd::AskHostKey(const std::string& type, const std::string& print) {
  return ModalDriver().Message(
             TMsgKind::Confirm, TMsgButtons::YesNo,
             "The server " + ServerOf(site_.Address) + " is not known yet. Its " + type +
                 " host key has the fingerprint\r\n" + print +
                 "\r\n\r\nCompare it with the one your provider gives. Accept the key and "
                 "remember it for this server?") == TMsgResult::Yes;
}

void TUploadWnd::UploadBtnClick() {
  if (!IsComplete(site_)) {
    SiteBtnClick();
    if (!IsComplete(site_)) return;
  }
  if (!ProtocolAvailable(site_.Protocol)) {
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               std::string("This host's transfer library cannot speak ") +
                   ProtocolName(site_.Protocol) + ".");
    return;
  }
  MakePlanAndShow();  // the files may have changed since the window opened
  runBytes_ = 0;
  bool waiting = false;
  for (const TPlanItem& item : plan_)
    if (item.State == TFileState::Waiting) runBytes_ += item.Content.Size, waiting = true;
  // With nothing to send no connection is made, so no password is needed.
  const auto password = waiting ? PasswordForUpload() : std::optional<std::string>("");
  if (!password) return;
  last_.reset();
  clock_.start();
  TUploadCallbacks cb;
  cb.Started = [this](std::size_t i) {
    plan_[i].State = TFileState::Uploading;
    ShowItem(i);
    FileList->scrollToItem(FileList->topLevelItem(static_cast<int>(i)));
  };
  cb.Sent = [this](std::size_t i, long long n) {
    sent_[i] = n;
    ShowItem(i);
    ShowTotals();
  };
  cb.Retrying = [this](std::size_t i, int attempt, const std::string& reason) {
    plan_[i].Reason = reason + " - trying again (" + std::to_string(attempt) + ")";
    ShowItem(i);
  };
  cb.Done = [this](std::size_t i, TFileState state, const std::string& reason) {
    plan_[i].State = state;
    plan_[i].Reason = reason;
    if (state == TFileState::Uploaded) sent_[i] = plan_[i].Content.Size;
    ShowItem(i);
    ShowTotals();
  };
  cb.Finished = [this](const TSummary& s, const std::string& error) { Finished(s, error); };
  cb.AskHostKey = [this](const std::string& type, const std::string& print) {
    return AskHostKey(type, print);
  };
  TRunOptions options = Options;
  options.StopOnFailure = site_.StopOnFailure;
  worker_ = std::make_unique<TUploadWorker>(this, plan_, site_, *password, KnownHostsIn(place_),
                                            ManifestFileIn(place_, SiteKey(site_)), options,
                                            std::move(cb));
  SetRunning(true);
  ShowTotals();
}

void TUploadWnd::CancelBtnClick() {
  if (!worker_) return;
  worker_->Cancel();
  CancelBtn->setEnabled(false);
  TotalLbl->setText(QStringLiteral("Stopping once the current file is done..."));
}

void TUploadWnd::Finished(const TSummary& s, const std::string& error) {
  worker_.reset();
  last_ = s;
  for (std::size_t i = 0; i < plan_.size(); ++i)
    if (plan_[i].State == TFileState::Waiting || plan_[i].State == TFileState::Uploading) {
      plan_[i].State = TFileState::Skipped;
      ShowItem(i);
    }
  SetRunning(false);
  ShowTotals();
  const std::string text = SummaryText(s, plan_);
  TotalLbl->setText(QString::fromStdString(text.substr(0, text.find("\n\n")))
                        .replace(QLatin1Char('\n'), QStringLiteral(", ")));
  if (!error.empty()) last_->Failed += 1;
  MessageBox(error.empty() && s.AllDone() ? TMsgKind::Information : TMsgKind::Warning,
             TMsgButtons::Ok,
             error.empty() ? text : text + "\r\n\r\nThe upload ended with an error: " + error);
  if (closeAtEnd_) close();
}

int RunUploadProgram(const ShortString& place, TPasswordStore& store) {
  THandOff handOff;
  try {
    handOff = ReadHandOff(HandOffFileIn(place));
  } catch (const EHandOffError& e) {
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               std::string(e.what()) + "\r\nPublish the project in Zendrel first.");
    return kExitNoHandOff;
  }
  TUploadWnd wnd(place, std::move(handOff), store);
  wnd.show();
  QApplication::exec();
  return wnd.ExitStatus();
}
