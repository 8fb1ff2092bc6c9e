#pragma once
// The web servers of the outside-address tests, on 127.0.0.1 alone. TWebServer is nginx (plain
// or with a self-made certificate) with a fixed set of answers and a log of every request;
// TSilentServer takes connections and never answers, counting how many it holds at once;
// WithoutNetwork runs a check in a child process with a network of its own holding only a
// loopback, so that not even a name query can leave the machine.

#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "tests/upload/servers.h"

namespace checkservers {

using namespace testservers;

// The tests' requests go straight to 127.0.0.1, never through a proxy that the environment names.
inline void NoProxies() {
  for (const char* v : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(v);
}

// The answers:
//   /ok.html          200              /missing.html    404 (no such file)
//   /old              301 to /ok.html  /temp            302 to /ok.html
//   /gone-after       301 to /missing.html               /loop   301 to itself
//   /headless         405 to HEAD, 200 to GET            /bench/...   200
class TWebServer : public TServer {
 public:
  explicit TWebServer(bool tls = false) : tls_(tls) {
    if (tls) MakeCertificate();
    root_ = MakeFolder("docs");
    WriteText(root_ / "ok.html", "<p>ok</p>\n");
    const fs::path temp = MakeFolder("temp");
    const std::string t = temp.string();
    std::string listen = "  listen " + Address() + (tls ? " ssl;\n" : ";\n");
    if (tls)
      listen += "  ssl_certificate " + Certificate().string() + ";\n  ssl_certificate_key " +
                (dir_ / "key.pem").string() + ";\n";
    WriteText(dir_ / "nginx.conf",
              "daemon off;\nworker_processes 1;\npid " + (dir_ / "nginx.pid").string() +
                  ";\nerror_log " + (dir_ / "server.log").string() +
                  ";\nevents { worker_connections 512; }\nhttp {\n"
                  " log_format plain '$request_method $request_uri';\n access_log " +
                  (dir_ / "access.log").string() + " plain;\n client_body_temp_path " + t +
                  ";\n proxy_temp_path " + t + ";\n fastcgi_temp_path " + t +
                  ";\n uwsgi_temp_path " + t + ";\n scgi_temp_path " + t +
                  ";\n keepalive_requests 100000;\n server {\n" + listen + "  root " +
                  root_.string() +
                  ";\n  location = /old { return 301 /ok.html; }\n"
                  "  location = /temp { return 302 /ok.html; }\n"
                  "  location = /gone-after { return 301 /missing.html; }\n"
                  "  location = /loop { return 301 /loop; }\n"
                  "  location = /headless { if ($request_method = HEAD) { return 405; }"
                  " return 200 'body'; }\n"
                  "  location /bench/ { return 200 'x'; }\n }\n}\n");
    Start({"nginx", "-p", dir_.string(), "-c", (dir_ / "nginx.conf").string()});
  }
  TSiteProfile Site() const override { return {}; }
  fs::path Remote() const override { return root_; }

  std::string Url(const std::string& path) const {
    return (tls_ ? "https://" : "http://") + Address() + path;
  }
  // Every request so far, as "METHOD PATH" (the path with its query).
  std::vector<std::string> Requests() const {
    std::vector<std::string> lines;
    std::istringstream log(ReadText(dir_ / "access.log"));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }
  int Port() const { return port_; }

 private:
  bool tls_;
  fs::path root_;
};

// Takes every connection on 127.0.0.1 and never answers; closes its end when the client does.
class TSilentServer {
 public:
  TSilentServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(listener_, 64) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TSilentServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  TSilentServer(const TSilentServer&) = delete;
  TSilentServer& operator=(const TSilentServer&) = delete;

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Port() const { return port_; }
  std::size_t MostAtOnce() const { return most_; }
  std::size_t Taken() const { return taken_; }

 private:
  void Serve() {
    std::vector<pollfd> fds{{listener_, POLLIN, 0}};
    while (!stop_) {
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      for (std::size_t i = fds.size(); i-- > 1;) {
        char buf[4096];
        if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) &&
            recv(fds[i].fd, buf, sizeof buf, MSG_DONTWAIT) <= 0) {
          close(fds[i].fd);
          fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      if (fds[0].revents & POLLIN) {
        const int c = accept(listener_, nullptr, nullptr);
        if (c >= 0) fds.push_back({c, POLLIN, 0}), ++taken_;
      }
      most_ = std::max<std::size_t>(most_, fds.size() - 1);
    }
    for (std::size_t i = 1; i < fds.size(); ++i) close(fds[i].fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> most_{0};
  std::atomic<std::size_t> taken_{0};
};

// Runs Work in a child process inside a network namespace of its own whose only interface is
// its loopback, and gives back what it returned; nothing when no such namespace can be made
// here (Why then says so).
inline std::optional<std::string> WithoutNetwork(const std::function<std::string()>& work,
                                                 std::string& why) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return why = "no pipe", std::nullopt;
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    bool isolated = unshare(CLONE_NEWNET) == 0;
    if (!isolated && unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0) {
      WriteText("/proc/self/setgroups", "deny");
      WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
      isolated = true;
    }
    std::string out = "!no network namespace";
    if (isolated) {
      const int s = socket(AF_INET, SOCK_DGRAM, 0);
      ifreq lo{};
      std::strncpy(lo.ifr_name, "lo", IFNAMSIZ - 1);
      lo.ifr_flags = IFF_UP | IFF_LOOPBACK | IFF_RUNNING;
      out = ioctl(s, SIOCSIFFLAGS, &lo) == 0 ? work() : "!no loopback in the namespace";
      close(s);
    }
    const ssize_t n = write(pipeFds[1], out.data(), out.size());
    _exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(pipeFds[1]);
  std::string got;
  char buf[512];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
    got.append(buf, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  waitpid(pid, nullptr, 0);
  if (got.starts_with('!')) return why = got.substr(1), std::nullopt;
  return got;
}

}  // namespace checkservers
