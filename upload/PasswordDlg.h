#pragma once
// The password prompt of an upload whose password the keyring does not hold.

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TPasswordDlg : public QDialog {
 public:
  explicit TPasswordDlg(QWidget* parent = nullptr);
  // Sets the question ("for ann at example.org") and clears the box; KeyringAvailable enables
  // the remember box.
  void Ask(const std::string& forWhom, bool keyringAvailable);
  std::string Password() const;
  bool RememberPassword() const;

  QLabel* Label1;
  QLineEdit* PasswordEdit;
  QCheckBox* RememberBox;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};
