#pragma once
// UserInfo: "User Info", the details of the four users. The chooser picks the user the open
// project belongs to (the choice takes effect at once); OK writes the four records to the
// settings file.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TUserInfo : public QDialog {
  Q_OBJECT
 public:
  explicit TUserInfo(QWidget* parent = nullptr);
  ~TUserInfo() override;

  QComboBox* UserID;
  QLineEdit* First;
  QLineEdit* Mi;
  QLineEdit* Last;
  QLineEdit* State;
  QLineEdit* City;
  QComboBox* Country;
  QLineEdit* Occupation;
  QLineEdit* Interest;
  QLineEdit* Email;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // Fills the chooser ('User1' for a user without a last name, else 'Last First') and shows the
  // project's user.
  void FormShow();
  void UserIDChange(int index);
  void OKBtnClick();
  void HelpBtnClick();
  // The controls := the project's user's record, and back.
  void ShowUser();
  void StoreUser();
};
