#pragma once
// What the build wrote as a program's manual page, and what the program prints for --help, for
// the tests that hold both to the program's option table.

#include <stdio.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The standard output of "Exe --help", run without a display; empty when it did not end with 0.
inline std::string HelpOutput(const std::string& exe) {
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + exe + " --help 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}
