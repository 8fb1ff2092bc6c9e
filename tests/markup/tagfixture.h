#pragma once
// The real main window over the site of the window tests (D:\WEB\INDEX.HTM shown, user 1's
// mail address "ann@example,org"), active, with the focus in the editor pane, for the
// commands of the tag dialogs.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/appfixture.h"

class TTagTest : public TAppTest {
 protected:
  struct TState {
    std::string text;
    int start = 0;
    int length = 0;
    friend bool operator==(const TState&, const TState&) = default;
    friend std::ostream& operator<<(std::ostream& os, const TState& s) {
      return os << "'" << s.text << "' [" << s.start << ", " << s.length << "]";
    }
  };

  void SetUp() override {
    WriteSettings(kSite, "[User1]\r\nEmail=ann@example,org\r\n");
    Start();
    Activate();
    form->Memo1->setFocus();
  }

  // The editor pane holds the text and selection S.
  void Edit(const TState& s) const {
    form->Memo1->SetText(s.text);
    form->Memo1->SetSelStart(static_cast<Word>(s.start));
    form->Memo1->SetSelLength(static_cast<Word>(s.length));
  }

  // A text with its selection marked: "^" for the caret, or "{" and "}" around the selection.
  static TState Marked(std::string s) {
    if (const std::size_t caret = s.find('^'); caret != std::string::npos)
      return {s.erase(caret, 1), static_cast<int>(caret), 0};
    const std::size_t open = s.find('{');
    const std::size_t close = s.find('}');
    if (open == std::string::npos || close == std::string::npos) return {s, 0, 0};
    s.erase(close, 1);
    s.erase(open, 1);
    return {s, static_cast<int>(open), static_cast<int>(close - open - 1)};
  }
  void Edit(const std::string& marked) const { Edit(Marked(marked)); }

  TState Shown() const {
    return {form->Memo1->GetText(), form->Memo1->GetSelStart(), form->Memo1->GetSelLength()};
  }

  bool LinkBoxHolds(const std::string& target) const {
    for (int i = 0; i < form->LinkBox->Count(); ++i)
      if (form->LinkBox->Text(i) == target) return true;
    return false;
  }

  // The caption of a control without its access-key marks.
  static std::string Caption(const QString& text) {
    std::string s = text.toStdString();
    std::erase(s, '&');
    return s;
  }
};
