// The upload window's commands: the site, the upload with its questions (clashing names,
// outside folders, the password, host keys), Cancel and the end of a run.
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/ui/modal.h"
#include "upload/OutsideDlg.h"
#include "upload/PasswordDlg.h"
#include "upload/SiteDlg.h"
#include "upload/UploadWnd.h"
#include "upload/confirmed.h"
#include "upload/keyring.h"
#include "upload/places.h"
#include "upload/prepare.h"
#include "upload/uploadworker.h"

namespace {

void KeyringRefused() {
  MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
             "The keyring did not keep the password; it will be asked for each upload.");
}

}  // namespace

void TUploadWnd::SiteBtnClick() {
  const std::string key = SiteKey(site_);
  const bool keyring = store_.Available();
  const std::optional<std::string> kept =
      IsComplete(site_) ? store_.Read(key) : std::optional<std::string>();
  siteDlg_->SetSite(site_, keyring, kept.has_value());
  if (!ModalDriver().RunForm(*siteDlg_)) return;
  const TSiteProfile chosen = siteDlg_->Site();
  if (!SaveSite(SettingsFileIn(place_), chosen))
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               "The site could not be written to " + SettingsFileIn(place_).str() +
                   "; it holds for this run only.");
  const std::string newKey = SiteKey(chosen);
  const bool remember = siteDlg_->RememberPassword();
  if (newKey != key && kept) {
    // The site moved (server, user, protocol or folder): its kept password moves with it.
    if (remember && !store_.Write(newKey, *kept)) KeyringRefused();
    store_.Forget(key);
  }
  if (!remember) store_.Forget(newKey);
  // A typed password is kept only once a login with it worked.
  pending_.reset();
  if (!siteDlg_->Password().empty()) pending_ = siteDlg_->Password();
  pendingRemember_ = remember;
  site_ = chosen;
  last_.reset();
  ShowSite();
  MakePlanAndShow();
}

void TUploadWnd::OnlyChangedBoxClick() {
  site_.OnlyChanged = OnlyChangedBox->isChecked();
  SaveSite(SettingsFileIn(place_), site_);
  MakePlanAndShow();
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
  if (Checking()) {
    uploadAfterCheck_ = true;
    SetRunning(false);
    return;
  }
  StartUpload();
}

// Clashing names keep everything from going up: the user is told each pair.
bool TUploadWnd::Refused() {
  const std::vector<std::string> clashes = NameClashes(plan_);
  if (clashes.empty()) return false;
  std::string text = "Nothing was uploaded: two files cannot go up under one name.";
  for (const std::string& c : clashes) text += "\r\n" + c;
  MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
             text + "\r\nRename one of each pair in the project and publish again.");
  return true;
}

// Files from folders not confirmed for the site go up only once the user agrees, and the
// folders agreed to are kept for the site.
bool TUploadWnd::ConfirmOutside() {
  if (UnconfirmedFolders(plan_).empty()) return true;
  outsideDlg_->SetFiles(plan_, FolderUrl(site_));
  if (!ModalDriver().RunForm(*outsideDlg_)) return false;
  const ShortString file = ConfirmedFoldersFileIn(place_, SiteKey(site_));
  TConfirmedFolders confirmed = TConfirmedFolders::Load(file);
  for (const std::string& folder : outsideDlg_->Folders()) confirmed.Add(folder);
  try {
    confirmed.Save(file);
  } catch (const std::exception&) {
    MessageBox(TMsgKind::Warning, TMsgButtons::Ok,
               "The confirmed folders could not be written to " + file.str() +
                   "; they hold for this upload only.");
  }
  const std::vector<std::string>& agreed = outsideDlg_->Folders();
  ConfirmFolders(plan_, [&](const std::string& folder) {
    return std::find(agreed.begin(), agreed.end(), folder) != agreed.end();
  });
  return true;
}

void TUploadWnd::StartUpload() {
  if (Refused() || !ConfirmOutside()) return;
  runBytes_ = 0;
  for (const TPlanItem& item : plan_)
    if (item.State == TFileState::Waiting) runBytes_ += item.Content.Size;
  // With nothing to send no connection is made, so no password is needed.
  const bool sends = SendsAnything(plan_);
  runFromKeyring_ = runRemember_ = false;
  const auto password =
      sends && NeedsPassword(site_) ? PasswordForUpload() : std::optional<std::string>("");
  if (!password) return;
  runPassword_ = *password;
  last_.reset();
  clock_.start();
  TRunOptions options = Options;
  options.StopOnFailure = site_.StopOnFailure;
  options.Connections = site_.Connections;
  worker_ = std::make_unique<TUploadWorker>(
      this, plan_, TTransferSetup{site_, *password, KnownHostsIn(place_), {}},
      ManifestFileIn(place_, SiteKey(site_)), options, Callbacks());
  SetRunning(true);
  ShowTotals();
}

// The password of the run: one typed in the Site dialog and not yet tried, the keyring's, or
// asked for now.
std::optional<std::string> TUploadWnd::PasswordForUpload() {
  if (pending_) {
    runRemember_ = pendingRemember_;
    return pending_;
  }
  if (auto kept = store_.Read(SiteKey(site_))) {
    runFromKeyring_ = true;
    return kept;
  }
  return AskPassword("", false);
}

// Asks for the password (the passphrase for a key file); Why stands above the question.
std::optional<std::string> TUploadWnd::AskPassword(const std::string& why, bool remember) {
  const bool key = site_.Protocol == TProtocol::Sftp && !site_.KeyFile.empty();
  const std::string whom =
      key ? "the SSH key " + site_.KeyFile : site_.User + " at " + ServerOf(site_.Address);
  passwordDlg_->Ask(why, key ? "Pass&phrase of " + whom + ":" : "&Password for " + whom + ":",
                    store_.Available(), remember);
  if (!ModalDriver().RunForm(*passwordDlg_)) return std::nullopt;
  runRemember_ = passwordDlg_->RememberPassword();
  return passwordDlg_->Password();
}

bool TUploadWnd::AskHostKey(const std::string& type, const std::string& print) {
  return ModalDriver().Message(
             TMsgKind::Confirm, TMsgButtons::YesNo,
             "The server " + ServerOf(site_.Address) + " is not known yet. Its " + type +
                 " host key has the fingerprint\r\n" + print +
                 "\r\n\r\nCompare it with the one your provider gives. Accept the key and "
                 "remember it for this server?") == TMsgResult::Yes;
}

TUploadCallbacks TUploadWnd::Callbacks() {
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
  return cb;
}

void TUploadWnd::CancelBtnClick() {
  if (!worker_) return;
  worker_->Cancel();
  CancelBtn->setEnabled(false);
  TotalLbl->setText(QStringLiteral("Stopping..."));
}

// A password that took the run through a login is kept when the user asked for that; one the
// server refused is forgotten.
void TUploadWnd::KeepPassword(const TSummary& s) {
  if (s.LoggedIn) {
    if (runRemember_ && !runFromKeyring_ && !store_.Write(SiteKey(site_), runPassword_))
      KeyringRefused();
    pending_.reset();
  } else if (s.StopCause == TCause::Login) {
    pending_.reset();
  }
  std::fill(runPassword_.begin(), runPassword_.end(), '\0');
  runPassword_.clear();
}

void TUploadWnd::Finished(const TSummary& s, const std::string& error) {
  worker_.reset();
  last_ = s;
  for (std::size_t i = 0; i < plan_.size(); ++i)
    if (plan_[i].State == TFileState::Waiting || plan_[i].State == TFileState::Uploading) {
      plan_[i].State = TFileState::Skipped;
      ShowItem(i);
    }
  const bool keptRefused = s.StopCause == TCause::Login && runFromKeyring_;
  KeepPassword(s);
  SetRunning(false);
  ShowTotals();
  const std::string text = SummaryText(s, plan_);
  TotalLbl->setText(QString::fromStdString(text.substr(0, text.find("\n\n")))
                        .replace(QLatin1Char('\n'), QStringLiteral(", ")));
  if (!error.empty()) last_->Failed += 1;
  MessageBox(error.empty() && s.AllDone() ? TMsgKind::Information : TMsgKind::Warning,
             TMsgButtons::Ok,
             error.empty() ? text : text + "\r\n\r\nThe upload ended with an error: " + error);
  if (closeAtEnd_) {
    close();
    return;
  }
  // The kept password was refused: it is asked for again, and replaced once a login works.
  if (keptRefused) {
    const auto typed = AskPassword("The server refused the password kept in the keyring.", true);
    if (!typed) return;
    pending_ = *typed;
    pendingRemember_ = runRemember_;
    UploadBtnClick();
  }
}
