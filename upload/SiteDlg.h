#pragma once
// The site dialog: where the site goes (protocol, server, user, remote folder, certificate
// and key files), the password, and what a file that cannot be uploaded does to the rest. Shown by
// itself at the first start, when no site is set up yet.

#include <QDialog>
#include <string>

#include "upload/site.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TSiteDlg : public QDialog {
 public:
  explicit TSiteDlg(QWidget* parent = nullptr);

  // Fills the controls. KeyringAvailable enables the remember box; PasswordKept says the
  // keyring holds a password already (then an empty box keeps it).
  void SetSite(const TSiteProfile& site, bool keyringAvailable, bool passwordKept);
  // The profile as the controls hold it; what the dialog does not show stays as SetSite gave.
  TSiteProfile Site() const;
  std::string Password() const;
  bool RememberPassword() const;

  QComboBox* ProtocolBox;
  QLineEdit* AddressEdit;
  QLineEdit* UserEdit;
  QLineEdit* PasswordEdit;
  QCheckBox* RememberBox;
  QLineEdit* FolderEdit;
  QLineEdit* CaFileEdit;
  QLineEdit* KeyFileEdit;
  QSpinBox* ConnectionsBox;
  QRadioButton* GoOnBtn;
  QRadioButton* StopBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  void ProtocolChanged();
  void CheckComplete();
  void Browse(QLineEdit* edit, const char* title);
  TSiteProfile site_;
  QPushButton* caBrowse_;
  QPushButton* keyBrowse_;
};
