#pragma once
// TExecute: one outside program. It takes one argument (a DOS path is handed over as its host
// path), is started without a shell, and either returns at once (a second Execute then raises
// the window of the running instance instead of starting another) or waits until the program
// has ended, with the form disabled but repainting. Start failures are reported with the
// platform's error codes and texts.
//
// Program names: a DOS path ("X:\...") is used as its host path; a bare name is looked up on
// PATH. The fixed plain editor "NOTEPAD.EXE" stands for the first text editor found of: gedit,
// kate, mousepad, xed, pluma, featherpad, leafpad, the variables VISUAL and EDITOR (when they
// name a program), xdg-open.

#include <sys/types.h>

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/core/shortstr.h"
#include "platform/core/types.h"

class TExecute {
 public:
  // ParentWnd null: a direct start; otherwise a start through the shell, owned by that window.
  TExecute(std::string_view programName, bool wait, QWidget* parentWnd);
  virtual ~TExecute();
  TExecute(const TExecute&) = delete;
  TExecute& operator=(const TExecute&) = delete;

  ShortString GetProgramName() const { return ProgramName; }
  // A changed name forgets the running instance of the old program, so the next Execute starts
  // the new one.
  void SetProgramName(std::string_view name);
  void SetParameter(std::string_view text) { Parameter = text; }
  void SetForm(QWidget* form) { Form = form; }

  // Starts the program, or raises the window of its running instance.
  void Execute();
  bool Started() const { return Instance >= 32; }
  // True when a start is needed; false when a running instance was found (and raised).
  bool ActivateRunning();

  Word GetInstance() const { return Instance; }
  // How the program waited for last ended: its exit status, kCrashed when it crashed; 0 for a
  // program not waited for or not started.
  int GetExitStatus() const { return ExitStatus; }
  static constexpr int kCrashed = -1;
  const std::string& GetCommandLine() const { return CommandLine; }

 private:
  void ReportStartError() const;

  QWidget* ParentWnd;
  QPointer<QWidget> Form;
  ShortString ProgramName;
  ShortString Parameter;
  Word Instance = 0;
  int ExitStatus = 0;
  std::string ModuleFileName;  // host path of the started program file
  std::string CommandLine;
  bool Wait;
  pid_t pid_ = 0;                        // the process a non-waiting start left running
  unsigned long long pidStartTime_ = 0;  // its start time, so a reused pid is not taken for it
};

// The start error codes of the platform (below 32), as this host finds them.
enum : Word {
  kErrFileNotFound = 2,
  kErrPathNotFound = 3,
  kErrAccessDenied = 5,
  kErrOutOfMemory = 8,
  kErrBadExe = 11,
  kInstanceStarted = 32,
};

// Starts Program with Argument (none when empty) directly and waits, events handled, until it
// ends. The start error code when the start fails, else 0; ExitStatus, when given, receives the
// program's exit status (TExecute::kCrashed when it crashed).
Word WinExecAndWait(std::string_view program, std::string_view argument, int* exitStatus = nullptr);
// The same through the shell: an executable runs in WorkDir; any other file goes to the desktop's
// opener (nothing to wait for).
Word ShellExecAndWait(QWidget* owner, std::string_view file, std::string_view parameters,
                      std::string_view workDir, int* exitStatus = nullptr);

// Whether ProgramName names a program file, as Execute resolves it: a DOS path, a host path or a
// bare name found on PATH. An empty name counts as missing.
bool ProgramExists(std::string_view programName);

// The text of a start error code; CommandLine follows codes 2 and 3. Empty for code 0.
std::string StartErrorText(Word code, std::string_view commandLine);
