// The process table of this host, read from /proc.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/ui/launchhost.h"

namespace fs = std::filesystem;

namespace {

std::string ReadSmallFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The fields of /proc/PID/stat after the command name: the state first.
std::vector<std::string> StatFields(pid_t pid) {
  const std::string stat = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream in(stat.substr(close + 1));
  std::vector<std::string> fields;
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

std::vector<pid_t> AllPids() {
  std::vector<pid_t> pids;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    if (!name.empty() &&
        std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      pids.push_back(static_cast<pid_t>(std::stol(name)));
  }
  return pids;
}

fs::path Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  return ec ? fs::path() : c;
}

bool IsScript(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  char head[2] = {0, 0};
  f.read(head, 2);
  return head[0] == '#' && head[1] == '!';
}

// Whether argument 1 or 2 of Pid's command line (after an interpreter and maybe one option of
// it) names Script.
bool RunsScript(pid_t pid, const fs::path& script) {
  const std::string proc = "/proc/" + std::to_string(pid);
  const std::string cmdline = ReadSmallFile(proc + "/cmdline");
  std::vector<std::string> argv;
  for (std::size_t i = 0; i < cmdline.size();) {
    const std::size_t end = cmdline.find('\0', i);
    argv.push_back(cmdline.substr(i, end - i));
    if (end == std::string::npos) break;
    i = end + 1;
  }
  for (std::size_t i = 1; i < argv.size() && i <= 2; ++i) {
    fs::path a = argv[i];
    if (a.empty()) continue;
    if (a.is_relative()) a = Canonical(proc + "/cwd") / a;
    if (Canonical(a) == script) return true;
  }
  return false;
}

}  // namespace

unsigned long long ProcessStartTime(pid_t pid) {
  if (pid <= 0) return 0;
  const std::vector<std::string> f = StatFields(pid);
  // Field 0 is the state, field 19 the start time.
  if (f.size() < 20 || f[0] == "Z" || f[0] == "X") return 0;
  return std::stoull(f[19]);
}

std::vector<pid_t> ProcessesOf(const std::string& hostPath) {
  const fs::path target = Canonical(hostPath);
  if (target.empty()) return {};
  const bool script = IsScript(target);
  std::vector<pid_t> found;
  for (pid_t pid : AllPids()) {
    if (pid == getpid() || ProcessStartTime(pid) == 0) continue;
    const bool match = script ? RunsScript(pid, target)
                              : Canonical("/proc/" + std::to_string(pid) + "/exe") == target;
    if (match) found.push_back(pid);
  }
  return found;
}

std::vector<pid_t> WithDescendants(std::vector<pid_t> pids) {
  std::vector<std::pair<pid_t, pid_t>> parentOf;  // (ppid, pid)
  for (pid_t pid : AllPids()) {
    const std::vector<std::string> f = StatFields(pid);
    if (f.size() > 1) parentOf.emplace_back(static_cast<pid_t>(std::stol(f[1])), pid);
  }
  for (std::size_t i = 0; i < pids.size(); ++i)
    for (const auto& [ppid, pid] : parentOf)
      if (ppid == pids[i] && std::find(pids.begin(), pids.end(), pid) == pids.end())
        pids.push_back(pid);
  return pids;
}
