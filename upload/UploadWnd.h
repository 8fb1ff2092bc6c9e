#pragma once
// The upload window: the site, the listed files with where they come from, size, state and
// progress, the progress of the whole with bytes and time left, Upload, Cancel and Close, and a
// summary at the end. Files whose content must be read to tell whether they changed are read
// in the background as the window opens.

#include <QDialog>
#include <QElapsedTimer>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

#include "upload/handoff.h"
#include "upload/plan.h"
#include "upload/site.h"
#include "upload/uploadrun.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TCheckWorker;
class TOutsideDlg;
class TPasswordDlg;
class TPasswordStore;
class TSiteDlg;
class TUploadWorker;
struct TUploadCallbacks;

class TUploadWnd : public QDialog {
 public:
  // Place is the folder of the settings, manifests and known hosts; Store keeps passwords.
  TUploadWnd(const ShortString& place, THandOff handOff, TPasswordStore& store,
             QWidget* parent = nullptr);
  ~TUploadWnd() override;

  // The program's exit status for what happened: all went up (or nothing needed to), or not.
  int ExitStatus() const;
  // Whether an upload runs now, and whether files are being checked for changes.
  bool Running() const { return worker_ != nullptr; }
  bool Checking() const { return checker_ != nullptr; }
  // How long to wait between tries of a dropped connection, and how often.
  TRunOptions Options;

  QLabel* SiteLbl;
  QPushButton* SiteBtn;
  QCheckBox* OnlyChangedBox;
  QTreeWidget* FileList;
  QProgressBar* TotalBar;
  QLabel* TotalLbl;
  QPushButton* UploadBtn;
  QPushButton* CancelBtn;
  QPushButton* CloseBtn;

  // The handlers.
  void SiteBtnClick();
  void UploadBtnClick();
  void CancelBtnClick();
  void OnlyChangedBoxClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  // Asks for the site when none is set up, once the window is on the screen: polled every
  // kExposePoll ms, at most Tries times; Seen is the window's frame at the poll before.
  static constexpr int kExposeTries = 100, kExposePoll = 20;
  void FirstShow(int tries, QRect seen);
  void MakePlanAndShow();
  void FillList();
  void StartCheck();
  void CheckFinished(std::vector<TPlanItem> plan);
  void ShowItem(std::size_t i);
  void ShowTotals();
  void ShowSite();
  QString Owner() const;
  void StartUpload();
  bool Refused();
  bool ConfirmOutside();
  std::optional<std::string> PasswordForUpload();
  std::optional<std::string> AskPassword(const std::string& why, bool remember);
  bool AskHostKey(const std::string& type, const std::string& print);
  TUploadCallbacks Callbacks();
  void Finished(const TSummary& s, const std::string& error);
  void KeepPassword(const TSummary& s);
  void SetRunning(bool running);

  ShortString place_;
  THandOff handOff_;
  TPasswordStore& store_;
  TSiteProfile site_;
  std::vector<TPlanItem> plan_;
  std::vector<long long> sent_;  // bytes sent of each file in this run
  long long runBytes_ = 0;       // bytes this run is to send
  QElapsedTimer clock_;
  std::unique_ptr<TUploadWorker> worker_;
  std::unique_ptr<TCheckWorker> checker_;
  int checkRun_ = 0;               // which check a finished one is; older ones are ignored
  bool uploadAfterCheck_ = false;  // Upload was pressed: it goes on once the check is done
  std::unique_ptr<TSiteDlg> siteDlg_;
  std::unique_ptr<TPasswordDlg> passwordDlg_;
  std::unique_ptr<TOutsideDlg> outsideDlg_;
  // A password typed but not yet used for a login that worked, and whether to keep it then.
  std::optional<std::string> pending_;
  bool pendingRemember_ = false;
  // The run's password and where it came from, for the keyring once the login is known.
  std::string runPassword_;
  bool runFromKeyring_ = false;
  bool runRemember_ = false;
  std::optional<TSummary> last_;
  bool shown_ = false;
  bool closeAtEnd_ = false;  // the user closed the window while files went up
};

// The upload program after its command line: reads the hand-off file in Place (a clear
// message and kExitNoHandOff when it fails), then runs the window; the exit status.
int RunUploadProgram(const ShortString& place, TPasswordStore& store);
