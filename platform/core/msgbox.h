#pragma once
// The one narrow hook through which Qt-free code asks a message-box question. The user
// interface installs the real boxes; tests install a recorder that answers from a script.

#include <functional>
#include <string>
#include <string_view>

enum class TMsgKind { Plain, Confirm, Warning, Information };
// KeepTakeCancel: what to do with a file changed by another program, "Keep Mine" (write over it),
// "Take Theirs" (read it back) or "Cancel".
enum class TMsgButtons { Ok, YesNo, YesNoCancel, KeepTakeCancel };
enum class TMsgResult { Ok, Yes, No, Cancel, KeepMine, TakeTheirs };

// Text is Windows-1252 bytes; "\r\n" is a line break. The caption is the application title.
using TMessageHook = std::function<TMsgResult(TMsgKind, TMsgButtons, const std::string& text)>;
using TBeepHook = std::function<void()>;

// Installs Hook (an empty one removes it); gives back the one it replaces.
TMessageHook SetMessageHook(TMessageHook hook);
void SetBeepHook(TBeepHook hook);

// Asks through the installed hook; without one, shows nothing and answers Ok to an OK box,
// No to a Yes/No box and Cancel to a box with Cancel.
TMsgResult MessageBox(TMsgKind kind, TMsgButtons buttons, const std::string& text);
void Beep();

// The application title, shown as every box's caption.
void SetApplicationTitle(std::string_view title);
const std::string& ApplicationTitle();

// The shared message routine: the message table's entry Id (20001..20008), a line break,
// then Extra, in a plain box with OK.
void ShowMsg(int id, std::string_view extra);
