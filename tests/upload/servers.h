#pragma once
// Real servers for the upload tests, started on 127.0.0.1 on a free port with a temporary
// folder, user, password, keys and certificate, and stopped (with every process they forked)
// when the object goes: pure-ftpd (plain and TLS), OpenSSH's sftp server, nginx with WebDAV.
// Each starts with its remote folder made, empty, in a folder the user may write, as a
// provider's site folder is.
// Nothing here talks to any other address.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "upload/site.h"

extern char** environ;

namespace testservers {

namespace fs = std::filesystem;

inline bool IsRoot() {
  return geteuid() == 0;
}

inline std::string ReadText(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

// A TCP port on 127.0.0.1 that nothing listens on now.
inline int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

inline bool Accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// Runs a program to its end with Input on its standard input; its output goes to Log. The
// exit status.
inline int RunTool(const std::vector<std::string>& argv, const fs::path& log,
                   const std::string& input = "") {
  const fs::path in = log.string() + ".in";
  WriteText(in, input);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every process below Root, read from /proc.
inline std::vector<pid_t> Descendants(pid_t root) {
  std::vector<std::pair<pid_t, pid_t>> parents;  // pid, parent
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process may end while it is read: its file then reads as nothing.
    std::string stat;
    try {
      stat = ReadText(e.path() / "stat");
    } catch (const std::exception&) {
      continue;
    }
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    parents.emplace_back(std::stoi(name), parent);
  }
  std::vector<pid_t> found{root};
  for (std::size_t i = 0; i < found.size(); ++i)
    for (const auto& [pid, parent] : parents)
      if (parent == found[i]) found.push_back(pid);
  found.erase(found.begin());
  return found;
}

class TServer {
 public:
  TServer() {
    std::string tmpl = (fs::temp_directory_path() / "zendrel-srv-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    port_ = FreePort();
  }
  virtual ~TServer() {
    Stop();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  TServer(const TServer&) = delete;
  TServer& operator=(const TServer&) = delete;

  // The profile that reaches this server, and its password.
  virtual TSiteProfile Site() const = 0;
  virtual std::string Password() const { return "s3cret-pw"; }
  // The host folder where the site's files land.
  virtual fs::path Remote() const = 0;
  // The certificate the server shows (TLS servers).
  fs::path Certificate() const { return dir_ / "cert.pem"; }

  // Ends the server and every process it started, at once: a dropped connection to a client.
  void Stop() {
    if (pid_ <= 0) return;
    // Some servers put each connection in a session of its own: those go by their parent.
    const std::vector<pid_t> all = Descendants(pid_);
    kill(-pid_, SIGKILL);
    for (const pid_t p : all) kill(p, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  const std::string& Log() {
    log_ = ReadText(dir_ / "server.log");
    return log_;
  }

 protected:
  // Starts the server in a process group of its own and waits until its port takes calls.
  void Start(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const std::string logPath = (dir_ / "server.log").string();
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, args[0], &fa, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    for (int i = 0; i < 100 && !Accepts(port_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Accepts(port_)) throw std::runtime_error(argv[0] + " did not start: " + Log());
  }
  // A self-signed certificate for 127.0.0.1, and its key.
  void MakeCertificate() {
    const int rc = RunTool(
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
         "-keyout", (dir_ / "key.pem").string(), "-out", Certificate().string()},
        dir_ / "tools.log");
    if (rc != 0) throw std::runtime_error("openssl failed: " + ReadText(dir_ / "tools.log"));
  }
  // A folder the server's unprivileged worker can write.
  fs::path MakeFolder(const std::string& name) const {
    const fs::path p = dir_ / name;
    fs::create_directories(p);
    if (IsRoot()) RunTool({"chown", "65534:65534", p.string()}, dir_ / "tools.log");
    return p;
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  fs::path dir_;
  int port_ = 0;

 private:
  pid_t pid_ = 0;
  std::string log_;
};

// pure-ftpd with one virtual user whose login folder is Remote()'s parent. With Tls, the
// server demands TLS.
class TFtpServer : public TServer {
 public:
  explicit TFtpServer(bool tls) : tls_(tls) {
    home_ = MakeFolder("home");
    MakeFolder("home/www");
    MakeFolder("home/www/site");
    // The user line written directly with a quick hash: pure-pw's own takes seconds a login.
    const fs::path hash = dir_ / "hash.txt";
    const fs::path passwd = dir_ / "passwd";
    RunTool({"openssl", "passwd", "-6", Password()}, hash);
    std::string h = ReadText(hash);
    h.erase(h.find_last_not_of("\r\n") + 1);
    WriteText(passwd, "zupl:" + h + ":65534:65534::" + home_.string() + "/./::::::::::::\n");
    if (RunTool({"pure-pw", "mkdb", (dir_ / "users.pdb").string(), "-f", passwd.string()},
                dir_ / "tools.log") != 0)
      throw std::runtime_error("pure-pw failed: " + ReadText(dir_ / "tools.log"));
    std::vector<std::string> argv{"pure-ftpd",
                                  "-S",
                                  "127.0.0.1," + std::to_string(port_),
                                  "-l",
                                  "puredb:" + (dir_ / "users.pdb").string(),
                                  "-E",
                                  "-A",
                                  "-H",
                                  "-4"};
    if (tls_) {
      MakeCertificate();
      WriteText(dir_ / "both.pem", ReadText(Certificate()) + ReadText(dir_ / "key.pem"));
      argv.insert(argv.end(), {"-Y", "2", "-2", (dir_ / "both.pem").string()});
    }
    Start(argv);
  }
  TSiteProfile Site() const override {
    TSiteProfile s;
    s.Protocol = tls_ ? TProtocol::Ftps : TProtocol::Ftp;
    s.Address = Address();
    s.User = "zupl";
    s.Folder = "www/site";
    if (tls_) s.CaFile = Certificate().string();
    return s;
  }
  fs::path Remote() const override { return home_ / "www" / "site"; }

 private:
  bool tls_;
  fs::path home_;
};

// OpenSSH's server with a host key made for the test; the user is the one running the tests,
// logging in with a key made for the test.
class TSftpServer : public TServer {
 public:
  TSftpServer() {
    for (const char* k : {"hostkey", "userkey"})
      if (RunTool({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", (dir_ / k).string()},
                  dir_ / "tools.log") != 0)
        throw std::runtime_error("ssh-keygen failed: " + ReadText(dir_ / "tools.log"));
    fs::copy_file(dir_ / "userkey.pub", dir_ / "authorized_keys");
    fs::create_directories("/run/sshd");  // where the server drops its privileges
    remote_ = dir_ / "srv" / "site";
    fs::create_directories(remote_);
    WriteText(dir_ / "sshd_config",
              "ListenAddress 127.0.0.1\nPort " + std::to_string(port_) + "\nHostKey " +
                  (dir_ / "hostkey").string() + "\nPidFile none\nAuthorizedKeysFile " +
                  (dir_ / "authorized_keys").string() +
                  "\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
                  "UsePAM no\nStrictModes no\nSubsystem sftp internal-sftp\n");
    Start({"/usr/sbin/sshd", "-D", "-e", "-f", (dir_ / "sshd_config").string()});
  }
  TSiteProfile Site() const override {
    TSiteProfile s;
    s.Protocol = TProtocol::Sftp;
    s.Address = Address();
    s.User = getpwuid(geteuid())->pw_name;
    s.Folder = remote_.string();
    s.KeyFile = (dir_ / "userkey").string();
    return s;
  }
  std::string Password() const override { return ""; }  // the key has none
  fs::path Remote() const override { return remote_; }
  // The host key's fingerprint as ssh-keygen tells it ("SHA256:...").
  std::string HostKeyFingerprint() {
    const fs::path out = dir_ / "fingerprint.txt";
    RunTool({"ssh-keygen", "-l", "-E", "sha256", "-f", (dir_ / "hostkey.pub").string()}, out);
    std::istringstream words(ReadText(out));
    std::string bits, print;
    words >> bits >> print;
    return print;
  }

 private:
  fs::path remote_;
};

// A system user for one test, with a password, removed again when the object goes: for the
// servers that check passwords against the system's users. Needs root.
class TSystemUser {
 public:
  TSystemUser(const fs::path& home, const std::string& password)
      : name_("zupl" + std::to_string(getpid())) {
    const fs::path log = home.parent_path() / "user.log";
    // useradd waits for no lock of another test's: it fails, and is tried again.
    for (int i = 0; i < 50; ++i) {
      if (RunTool({"useradd", "-M", "-N", "-g", "nogroup", "-d", home.string(), "-s",
                   "/usr/sbin/nologin", name_},
                  log) == 0) {
        made_ = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!made_ || RunTool({"chpasswd"}, log, name_ + ":" + password + "\n") != 0)
      throw std::runtime_error("cannot make a test user: " + ReadText(log));
  }
  ~TSystemUser() {
    if (!made_) return;
    for (int i = 0; i < 50; ++i) {
      if (RunTool({"userdel", name_}, "/dev/null") == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  TSystemUser(const TSystemUser&) = delete;
  TSystemUser& operator=(const TSystemUser&) = delete;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  bool made_ = false;
};

// nginx over HTTPS with WebDAV and one user of basic authentication.
class TDavServer : public TServer {
 public:
  TDavServer() {
    MakeCertificate();
    root_ = MakeFolder("docs");
    MakeFolder("docs/www");
    MakeFolder("docs/www/site");
    const fs::path temp = MakeFolder("temp");
    const fs::path hash = dir_ / "hash.txt";
    RunTool({"openssl", "passwd", "-apr1", Password()}, hash);
    WriteText(dir_ / "htpasswd", "zupl:" + ReadText(hash));
    const std::string t = temp.string();
    WriteText(dir_ / "nginx.conf",
              "daemon off;\nworker_processes 1;\npid " + (dir_ / "nginx.pid").string() +
                  ";\nerror_log " + (dir_ / "server.log").string() +
                  ";\nevents { worker_connections 64; }\nhttp {\n access_log off;\n"
                  " client_body_temp_path " +
                  t + ";\n proxy_temp_path " + t + ";\n fastcgi_temp_path " + t +
                  ";\n uwsgi_temp_path " + t + ";\n scgi_temp_path " + t +
                  ";\n server {\n  listen " + Address() + " ssl;\n  ssl_certificate " +
                  Certificate().string() + ";\n  ssl_certificate_key " +
                  (dir_ / "key.pem").string() + ";\n  root " + root_.string() +
                  ";\n  client_max_body_size 0;\n  location / {\n"
                  "   dav_methods PUT DELETE MKCOL COPY MOVE;\n   create_full_put_path on;\n"
                  "   auth_basic \"site\";\n   auth_basic_user_file " +
                  (dir_ / "htpasswd").string() + ";\n  }\n }\n}\n");
    Start({"nginx", "-p", dir_.string(), "-c", (dir_ / "nginx.conf").string()});
  }
  TSiteProfile Site() const override {
    TSiteProfile s;
    s.Protocol = TProtocol::WebDav;
    s.Address = "https://" + Address() + "/";
    s.User = "zupl";
    s.Folder = "/www/site";
    s.CaFile = Certificate().string();
    return s;
  }
  fs::path Remote() const override { return root_ / "www" / "site"; }

 private:
  fs::path root_;
};

}  // namespace testservers
