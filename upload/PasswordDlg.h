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
  // Sets the question ("&Password for ann at example.org:") with Why above it (none when
  // empty) and clears the box; KeyringAvailable enables the remember box, ticked with Remember.
  void Ask(const std::string& why, const std::string& question, bool keyringAvailable,
           bool remember);
  std::string Password() const;
  bool RememberPassword() const;

  QLabel* WhyLbl;
  QLabel* Label1;
  QLineEdit* PasswordEdit;
  QCheckBox* RememberBox;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};
