#pragma once
// What the launcher needs of this host: program lookup, the start checks that give the
// platform's error codes, the process table and raising a process's windows.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

// The host program a launcher's program name stands for: a DOS path's host path, the text
// editor for "NOTEPAD.EXE", a bare name looked up on PATH. Empty when nothing is found.
std::string HostProgramOf(std::string_view programName);
// The argument as the program gets it: a DOS path ("X:\...") on a mapped drive becomes its
// host path; anything else is passed as it stands.
std::string HostArgumentOf(std::string_view parameter);
// The first text editor found: gedit, kate, mousepad, xed, pluma, featherpad, leafpad on PATH,
// then VISUAL, EDITOR (when they name a program), then xdg-open. Empty when there is none.
std::string TextEditorProgram();
// The program file named NAME on PATH; empty when there is none.
std::string FindOnPath(std::string_view name);

// 32 when HostPath can be started; otherwise the start error code: 2 missing file (or a
// missing "#!" interpreter), 3 missing folder or a file used as a folder, 5 no execute
// permission or a folder, 11 neither an ELF image nor a "#!" script.
Word CheckProgramFile(const std::string& hostPath);

// The kernel's start time of Pid (0 when there is no such live process); a pid that comes back
// with another start time is another process.
unsigned long long ProcessStartTime(pid_t pid);
// The live processes running the program file HostPath: its image, or a script run by its
// interpreter. Our own process is never among them.
std::vector<pid_t> ProcessesOf(const std::string& hostPath);
// Pids and every live descendant of them.
std::vector<pid_t> WithDescendants(std::vector<pid_t> pids);

// Raises and activates the topmost top-level window whose _NET_WM_PID is one of Pids (X11
// only): through the window manager when one runs, else by raising it and giving it the input
// focus. False when no such window was found or the platform is not X11.
bool RaiseWindowOf(const std::vector<pid_t>& pids);
