#include "platform/core/msgbox.h"

#include <utility>

#include "platform/core/shortstr.h"
#include "platform/core/strtable.h"

namespace {

TMessageHook& MessageHook() {
  static TMessageHook hook;
  return hook;
}

TBeepHook& BeepHook() {
  static TBeepHook hook;
  return hook;
}

std::string& Title() {
  static std::string title;
  return title;
}

// The answer of a box nobody shows: the one that changes nothing.
TMsgResult DeclineAnswer(TMsgButtons buttons) {
  switch (buttons) {
    case TMsgButtons::Ok:
      return TMsgResult::Ok;
    case TMsgButtons::YesNo:
      return TMsgResult::No;
    case TMsgButtons::YesNoCancel:
    case TMsgButtons::KeepTakeCancel:
      break;
  }
  return TMsgResult::Cancel;
}

}  // namespace

TMessageHook SetMessageHook(TMessageHook hook) {
  return std::exchange(MessageHook(), std::move(hook));
}
void SetBeepHook(TBeepHook hook) {
  BeepHook() = std::move(hook);
}

TMsgResult MessageBox(TMsgKind kind, TMsgButtons buttons, const std::string& text) {
  const TMessageHook& hook = MessageHook();
  if (!hook) return DeclineAnswer(buttons);
  return hook(kind, buttons, text);
}

void Beep() {
  if (const TBeepHook& hook = BeepHook()) hook();
}

void SetApplicationTitle(std::string_view title) {
  Title() = std::string(title);
}
const std::string& ApplicationTitle() {
  return Title();
}

void ShowMsg(int id, std::string_view extra) {
  // A message text is a short string: a long Extra is cut to 255 characters in all.
  ShortString text = LoadStr(id);
  text += "\r\n";
  text += extra;
  MessageBox(TMsgKind::Plain, TMsgButtons::Ok, text.str());
}
