#pragma once
// The upload window: the site, the listed files with size, state and progress, the progress
// of the whole with bytes and time left, Upload, Cancel (between files) and Close, and a
// summary at the end.

#include <QDialog>
#include <QElapsedTimer>
#include <memory>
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
class TPasswordDlg;
class TPasswordStore;
class TSiteDlg;
class TUploadWorker;

class TUploadWnd : public QDialog {
 public:
  // Place is the folder of the settings, manifests and known hosts; Store keeps passwords.
  TUploadWnd(const ShortString& place, THandOff handOff, TPasswordStore& store,
             QWidget* parent = nullptr);
  ~TUploadWnd() override;

  // The program's exit status for what happened: all went up (or nothing needed to), or not.
  int ExitStatus() const;
  // Whether an upload runs now.
  bool Running() const { return worker_ != nullptr; }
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
  // kExposePoll ms, at most Tries times.
  static constexpr int kExposeTries = 50, kExposePoll = 20;
  void FirstShow(int tries);
  void MakePlanAndShow();
  void ShowItem(std::size_t i);
  void ShowTotals();
  void ShowSite();
  QString Owner() const;
  std::optional<std::string> PasswordForUpload();
  bool AskHostKey(const std::string& type, const std::string& print);
  void Finished(const TSummary& s, const std::string& error);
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
  std::unique_ptr<TSiteDlg> siteDlg_;
  std::unique_ptr<TPasswordDlg> passwordDlg_;
  std::optional<TSummary> last_;
  bool shown_ = false;
  bool closeAtEnd_ = false;  // the user closed the window while files went up
};

// The upload program after its command line: reads the hand-off file in Place (a clear
// message and kExitNoHandOff when it fails), then runs the window; the exit status.
int RunUploadProgram(const ShortString& place, TPasswordStore& store);
