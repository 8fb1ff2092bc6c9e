// Program lookup and the start checks of the launcher.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/dospath.h"
#include "platform/core/shortstr.h"
#include "platform/ui/execute.h"
#include "platform/ui/launchhost.h"

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsDosPath(std::string_view s) {
  return s.size() >= 3 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z')) &&
         s[1] == ':' && s[2] == '\\';
}

// A program named by a variable such as EDITOR: a path or a bare name, nothing with options.
std::string ProgramOfVariable(const char* var) {
  const char* v = std::getenv(var);
  if (!v || !*v) return {};
  const std::string value(v);
  if (value.find_first_of(" \t") != std::string::npos) return {};
  if (value.find('/') != std::string::npos) return IsExecutableFile(value) ? value : std::string();
  return FindOnPath(value);
}

// The interpreter a "#!" line names; empty when the line names none.
std::string Interpreter(const std::string& firstLine) {
  std::size_t i = 2;
  while (i < firstLine.size() && (firstLine[i] == ' ' || firstLine[i] == '\t')) ++i;
  std::size_t j = i;
  while (j < firstLine.size() && firstLine[j] != ' ' && firstLine[j] != '\t' &&
         firstLine[j] != '\n' && firstLine[j] != '\r')
    ++j;
  return firstLine.substr(i, j - i);
}

Word CheckMissing(const std::string& path) {
  if (errno == ENOTDIR) return kErrPathNotFound;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  struct stat st {};
  if (!parent.empty() && (stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
    return kErrPathNotFound;
  return kErrFileNotFound;
}

}  // namespace

std::string FindOnPath(std::string_view name) {
  if (name.empty()) return {};
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty()) {
      std::string candidate = std::string(dir) + "/" + std::string(name);
      if (IsExecutableFile(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) return {};
    dirs.remove_prefix(colon + 1);
  }
}

// A windowed editor comes first: the editor gets no terminal, and one that opens a window of
// its own keeps the wait going for as long as the user edits. VISUAL and EDITOR usually name
// terminal editors, so they come after; the desktop's opener, which returns at once, comes last.
std::string TextEditorProgram() {
  for (const char* name : {"gedit", "kate", "mousepad", "xed", "pluma", "featherpad", "leafpad"})
    if (std::string p = FindOnPath(name); !p.empty()) return p;
  for (const char* var : {"VISUAL", "EDITOR"})
    if (std::string p = ProgramOfVariable(var); !p.empty()) return p;
  return FindOnPath("xdg-open");
}

std::string HostProgramOf(std::string_view programName) {
  if (IsDosPath(programName)) return HostPathOf(programName);
  if (SameTextAZ(programName, "NOTEPAD.EXE")) return TextEditorProgram();
  if (programName.find('/') != std::string_view::npos) return std::string(programName);
  return FindOnPath(programName);
}

std::string HostArgumentOf(std::string_view parameter) {
  if (IsDosPath(parameter))
    if (std::string host = HostPathOf(parameter); !host.empty()) return host;
  return std::string(parameter);
}

Word CheckProgramFile(const std::string& hostPath) {
  if (hostPath.empty()) return kErrFileNotFound;
  struct stat st {};
  if (stat(hostPath.c_str(), &st) != 0) return CheckMissing(hostPath);
  if (S_ISDIR(st.st_mode) || access(hostPath.c_str(), X_OK) != 0) return kErrAccessDenied;
  std::ifstream f(hostPath, std::ios::binary);
  if (!f) return kInstanceStarted;  // executable but unreadable: the kernel may still run it
  std::string head(256, '\0');
  f.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(f.gcount()));
  if (head.rfind("\x7f"
                 "ELF",
                 0) == 0)
    return kInstanceStarted;
  if (head.rfind("#!", 0) != 0) return kErrBadExe;
  const std::string interp = Interpreter(head);
  if (interp.empty() || stat(interp.c_str(), &st) != 0) return kErrFileNotFound;
  return kInstanceStarted;
}
