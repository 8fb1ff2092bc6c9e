#pragma once
// The modeless find and replace dialogs: only the text to find (and the replacement), always
// downwards. Their buttons call the callbacks, inside the error guard.

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

class QLineEdit;
class QPushButton;

class TFindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFindDialog(QWidget* parent = nullptr);
  ~TFindDialog() override;

  // The texts as page text: UTF-8 for a UTF-8 page, else Windows-1252.
  std::string FindText(bool utf8 = false) const;
  void SetFindText(std::string_view text, bool utf8 = false);
  // Shows the dialog (modeless) through the modal driver.
  void Execute();
  // Moves the shown dialog off Area (screen coordinates), below it when the screen has room,
  // else above it, so that what was found stays in view. Nothing when it covers none of it.
  void KeepClearOf(const QRect& area);

  // "Find Next".
  std::function<void()> OnFind;
  // What the buttons do, callable by the program's own code and tests.
  void ClickFindNext();

 protected:
  TFindDialog(QWidget* parent, bool withReplace);
  // The buttons that search are enabled while there is a text to find.
  virtual void EnableButtons();
  QLineEdit* findEdit_;
  QPushButton* findNextBtn_;
  QPushButton* cancelBtn_;
};

class TReplaceDialog : public TFindDialog {
  Q_OBJECT
 public:
  explicit TReplaceDialog(QWidget* parent = nullptr);
  ~TReplaceDialog() override;

  std::string ReplaceText(bool utf8 = false) const;
  void SetReplaceText(std::string_view text, bool utf8 = false);

  std::function<void()> OnReplace;
  std::function<void()> OnReplaceAll;
  void ClickReplace();
  void ClickReplaceAll();

 private:
  void EnableButtons() override;
  QLineEdit* replaceEdit_;
  QPushButton* replaceBtn_;
  QPushButton* replaceAllBtn_;
};
