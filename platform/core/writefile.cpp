// Replacing a file's whole content safely: a new file beside it, renamed over the old one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a chain of symbolic links

std::string FolderOf(const std::string& host) {
  const std::size_t cut = host.rfind('/');
  return cut == 0 ? std::string("/") : host.substr(0, cut);
}

// The file a chain of symbolic links ends at (the path itself when it is no link). The
// final target need not exist yet. Nothing for a loop.
std::optional<std::string> LinkTarget(std::string host) {
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat st;
    if (lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host;
    std::string target(static_cast<std::size_t>(st.st_size) + 1, '\0');
    const ssize_t n = readlink(host.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    host = target[0] == '/' ? target : FolderOf(host) + "/" + target;
  }
  return std::nullopt;
}

// A new empty file in Folder, created with the usual mode less the umask; -1 on failure.
int CreateTemporary(const std::string& folder, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "/.zendrel-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Gives the new file the old one's permission bits (and owner, where allowed).
bool CopyMode(int fd, const std::string& target) {
  struct stat old;
  if (stat(target.c_str(), &old) != 0) return errno == ENOENT;
  if (!S_ISREG(old.st_mode)) return false;
  if (fchmod(fd, old.st_mode & 07777) != 0) return false;
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not the owner: the file becomes ours, which is what any editor's save does.
  }
  return true;
}

// An existing file is replaced only when it could be rewritten in place: a read-only file stays
// as it is, as it would against a write that truncates it.
bool MayReplace(const std::string& target) {
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

bool Replace(const std::string& target, std::string_view bytes) {
  if (!MayReplace(target)) return false;
  std::string temp;
  const int fd = CreateTemporary(FolderOf(target), temp);
  if (fd < 0) return false;
  bool ok = CopyMode(fd, target) && WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

void WriteFileReplacing(std::string_view dosPath, std::string_view bytes) {
  const std::string host = HostPathOf(dosPath);
  const auto target = host.empty() ? std::nullopt : LinkTarget(host);
  if (!target || !Replace(*target, bytes)) throw EFCreateError(std::string(dosPath));
}
