#pragma once
// PLineDlg: the one-line prompt. A caption, a label and a text box chosen by the caller; OK and
// "Cancel". Created once on first use and reused; it keeps its last caption, label and text.

#include <QDialog>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

class TPLineDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPLineDlg(QWidget* parent = nullptr);
  ~TPLineDlg() override;

  // The text box's text, Windows-1252 bytes (other characters as "&#N;").
  std::string Text() const;

  QLabel* Label1;
  QLineEdit* Edit1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The focus goes to the text box.
  void FormShow();
};

// The one prompt of the program, created on first use.
TPLineDlg& PLineDlg();

// Sets Dialog's caption, label and text box. The caller then runs it with ShowModal and, after
// OK, reads Text().
void SetPrompt(std::string_view caption, std::string_view labelText, std::string_view initialText,
               TPLineDlg& dialog);
