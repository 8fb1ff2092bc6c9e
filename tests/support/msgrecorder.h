#pragma once
// TMsgRecorder: while it lives, message boxes and beeps of Qt-free code are recorded instead
// of shown, and answered from a script (Ok, or the next scripted answer).

#include <deque>
#include <string>
#include <vector>

#include "platform/core/msgbox.h"

struct TRecordedMsg {
  TMsgKind kind;
  TMsgButtons buttons;
  std::string text;
};

class TMsgRecorder {
 public:
  TMsgRecorder() {
    SetMessageHook([this](TMsgKind k, TMsgButtons b, const std::string& t) {
      messages.push_back({k, b, t});
      if (answers.empty()) return b == TMsgButtons::Ok ? TMsgResult::Ok : TMsgResult::Cancel;
      TMsgResult r = answers.front();
      answers.pop_front();
      return r;
    });
    SetBeepHook([this] { ++beeps; });
  }
  ~TMsgRecorder() {
    SetMessageHook(nullptr);
    SetBeepHook(nullptr);
  }
  TMsgRecorder(const TMsgRecorder&) = delete;
  TMsgRecorder& operator=(const TMsgRecorder&) = delete;

  std::vector<TRecordedMsg> messages;
  std::deque<TMsgResult> answers;
  int beeps = 0;
};
