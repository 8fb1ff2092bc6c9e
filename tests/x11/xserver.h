#pragma once
// TXServer: a private Xvfb on a display number it picks itself (so parallel runs never
// collide), and a window manager on it on demand. Every process it starts is killed by the
// kernel when the test process dies, and by the destructor otherwise.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/launchhost.h"

extern char** environ;

// Starts Path with Args and Display as DISPLAY; its output goes nowhere. KeepFd, when not -1,
// reaches the child as fd 3. 0 when the start failed.
inline pid_t SpawnChild(const std::string& path, const std::vector<std::string>& args,
                        const std::string& display, int keepFd = -1) {
  std::vector<std::string> env{"DISPLAY=" + display};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    // Only async-signal-safe calls here.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    if (keepFd >= 0) dup2(keepFd, 3);
    execve(path.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// Waits up to Ms for Pid to end, then kills it; reaps it either way.
inline void EndChild(pid_t pid, int ms = 2000) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

class TXServer {
 public:
  TXServer() = default;
  ~TXServer() {
    StopWindowManager();
    EndChild(xvfb_);
  }
  TXServer(const TXServer&) = delete;
  TXServer& operator=(const TXServer&) = delete;

  // Starts Xvfb and waits (bounded) until it tells its display number. False, with Error()
  // saying why, when it is not installed or did not come up.
  bool Start() {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) return Fail("Xvfb is not installed");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return Fail("no pipe");
    xvfb_ = SpawnChild(
        xvfb, {"-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"},
        "", fds[1]);
    close(fds[1]);
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) return Fail("Xvfb did not come up");
    display_ = number.substr(0, number.find('\n'));
    display_.insert(0, 1, ':');
    return true;
  }

  const std::string& Display() const { return display_; }
  const std::string& Error() const { return error_; }
  static bool HasWindowManager() { return !FindOnPath("openbox").empty(); }

  // Starts openbox and waits (bounded) until its startup command has run.
  bool StartWindowManager(const std::filesystem::path& scratch) {
    const std::string openbox = FindOnPath("openbox");
    if (openbox.empty()) return Fail("openbox is not installed");
    const std::filesystem::path ready = scratch / "wm-ready";
    std::filesystem::remove(ready);
    wm_ = SpawnChild(openbox, {"--sm-disable", "--startup", "touch " + ready.string()}, display_);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(ready)) {
      if (std::chrono::steady_clock::now() > end) return Fail("openbox did not come up");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  // Ends the window manager (it hands its windows back to the root window as it goes).
  void StopWindowManager() {
    EndChild(wm_);
    wm_ = 0;
  }

 private:
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  pid_t xvfb_ = 0;
  pid_t wm_ = 0;
  std::string display_;
  std::string error_;
};
