// The texts of the platform's start error codes.
#include <string>

#include "platform/ui/execute.h"

namespace {

const char* TableText(Word code) {
  switch (code) {
    case 5:
      return "Attempt was made to dynamically link to a task, or there was a sharing or "
             "network-protection error.";
    case 6:
      return "Library required separate data segments for each task.";
    case 8:
      return "There was insufficient memory to start the application.";
    case 10:
      return "Windows version was incorrect.";
    case 11:
      return "Executable file was invalid. Either it was not a Windows application or there "
             "was an error in the .EXE image.";
    case 12:
      return "Application was designed for a different operating system.";
    case 13:
      return "Application was designed for MS-DOS 4.0.";
    case 14:
      return "Type of executable file was unknown.";
    case 15:
      return "Attempt was made to load a real-mode application (developed for an earlier "
             "version of Windows).";
    case 16:
      return "Attempt was made to load a second instance of an executable file containing "
             "multiple data segments that were not marked read-only.";
    case 19:
      return "Attempt was made to load a compressed executable file. The file must be "
             "decompressed before it can be loaded.";
    case 20:
      return "Dynamic-link library (DLL) file was invalid.  One of the DLLs required to run "
             "this application was corrupt.";
    case 21:
      return "Application requires 32-bit extensions.";
    default:
      return nullptr;
  }
}

}  // namespace

std::string StartErrorText(Word code, std::string_view commandLine) {
  if (code == 0) return {};
  if (code == kErrFileNotFound) return "File was not found.\r\n" + std::string(commandLine);
  if (code == kErrPathNotFound) return "Path was not found.\r\n" + std::string(commandLine);
  if (const char* t = TableText(code)) return t;
  return "The program could not be started (error " + std::to_string(code) + ").\r\n" +
         std::string(commandLine);
}
