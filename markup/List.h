#pragma once
// TListDlg: the list editor. Entries are added from the text box below the list (Enter adds),
// deleted, cleared and moved up and down with the spin arrows. The entries stay from one use
// to the next until the user clears them.

#include <QDialog>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QToolButton;
class TListBox;

class TListDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TListDlg(QWidget* parent = nullptr);
  ~TListDlg() override;

  // The entries in list order.
  std::vector<std::string> Entries() const;

  TListBox* ListBox1;
  QLineEdit* Edit1;
  QPushButton* AddBtn;
  QPushButton* DelBtn;
  QPushButton* ClearBtn;
  QToolButton* SpinUp;  // the spin button's two arrows
  QToolButton* SpinDown;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // Appends the text box's text (an empty one too) as the last entry, empties the box and
  // keeps the last seven entries in view.
  void AddBtnClick();
  // Deletes the selected entry and selects the one now in its place (or the new last one).
  void DelBtnClick();
  void ClearBtnClick();
  // The selected entry changes places with the one above / below; it stays selected.
  void SpinButton1UpClick();
  void SpinButton1DownClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();
};
