#pragma once
// AboutBox: "Infos", the program icon, the name and the version, and OK.

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  ~TAboutBox() override;

  QLabel* ProgramIcon;
  QLabel* ProductName;
  QLabel* Version;
  QPushButton* OKButton;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The version label reads "Version " and the settings object's version.
  void FormShow();
};
