#pragma once
// TScriptedModal: the tests' modal driver. It answers every message box, file and colour
// dialog and modal form from a script and records what was asked. The test main installs one
// for every test (Script() reaches it) and clears it between tests; a question the script has
// no answer for fails the test, and so does an answer left unused at the end of a test.
//
//   Script().Answer(TMsgResult::Yes);                 // the next message box: Yes
//   Script().PickFile("D:\\X.ZPJ");                 // the next file dialog: that DOS path
//   Script().RunForm("PLineDlg", [](QDialog& f) { ... f.accept(); });
//   ... run the command ...
//   EXPECT_EQ(Script().asked[0].text, "...");

#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/modal.h"

enum class TAskKind { Message, File, Color, Form, Modeless };

struct TAsked {
  TAskKind kind = TAskKind::Message;
  TMsgKind msgKind = TMsgKind::Plain;  // Message
  TMsgButtons buttons = TMsgButtons::Ok;
  std::string text;     // Message: the text; File: the title; Form/Modeless: the object name
  TFileRequest file;    // File
  TColorRef color = 0;  // Color: the colour offered
};

class TScriptedModal : public TModalDriver {
 public:
  // --- The script, consumed in order per kind of question --------------------------------
  void Answer(TMsgResult r) { answers_.push_back(r); }
  // The next file dialog: the user chooses this DOS path (handed over as its host path).
  void PickFile(const std::string& dosPath);
  // The next file dialog: the user chooses this host path as it stands.
  void PickHostFile(const std::string& hostPath) { files_.push_back(hostPath); }
  void CancelFile() { files_.push_back(std::nullopt); }
  void PickColor(TColorRef c) { colors_.push_back(c); }
  void CancelColor() { colors_.push_back(std::nullopt); }
  // The next modal run of the form named Name: the form is shown (its show handler runs),
  // Action sets its fields and presses its buttons; the run gives OK when the form was
  // accepted. Without an action the form is cancelled.
  void RunForm(const std::string& name, std::function<void(QDialog&)> action);

  // --- What was asked --------------------------------------------------------------------
  std::vector<TAsked> asked;
  int beeps = 0;
  // Runs as each question is asked, before it is answered (to look at the program's state).
  std::function<void(const TAsked&)> OnAsk;
  // The texts of the message boxes asked, in order.
  std::vector<std::string> Messages() const;

  // Forgets script and record; gives a description of what the script left unused (empty
  // when everything was used).
  std::string Reset();

  // TModalDriver
  TMsgResult Message(TMsgKind kind, TMsgButtons buttons, const std::string& text) override;
  std::optional<std::string> ChooseFile(const TFileRequest& request) override;
  std::optional<TColorRef> ChooseColor(TColorRef initial) override;
  bool RunForm(QDialog& form) override;
  void ShowModeless(QDialog& dialog) override;
  void Beep() override { ++beeps; }

 private:
  struct TFormStep {
    std::string name;
    std::function<void(QDialog&)> action;
  };
  std::deque<TMsgResult> answers_;
  std::deque<std::optional<std::string>> files_;
  std::deque<std::optional<TColorRef>> colors_;
  std::deque<TFormStep> forms_;
};

// The driver the test main installed.
TScriptedModal& Script();
