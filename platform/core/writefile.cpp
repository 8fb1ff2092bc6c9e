// Replacing a file's whole content safely: a new file beside it, renamed over the old one.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>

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

constexpr std::string_view kTempPrefix = ".zendrel-";

// A new empty file in Folder, created with the usual mode less the umask; -1 on failure. Its
// name, ".zendrel-<pid>-<n>", tells which process it belongs to.
int CreateTemporary(const std::string& folder, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "/" + std::string(kTempPrefix) + std::to_string(getpid()) + "-" +
           std::to_string(++counter);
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

// The process a temporary file's name names; 0 when the name is not one of ours.
pid_t OwnerOfTemporary(std::string_view name) {
  if (!name.starts_with(kTempPrefix)) return 0;
  name.remove_prefix(kTempPrefix.size());
  const char* const end = name.data() + name.size();
  pid_t pid = 0;
  const auto [dash, e1] = std::from_chars(name.data(), end, pid);
  if (e1 != std::errc() || dash == end || *dash != '-') return 0;
  unsigned n = 0;
  const auto [last, e2] = std::from_chars(dash + 1, end, n);
  return e2 == std::errc() && last == end ? pid : 0;
}

// Removes the temporary files that processes which no longer run left in Folder (a save killed
// between writing and renaming). A file of a running process, or of one that cannot be told,
// stays.
void RemoveLeftovers(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = readdir(dir)) {
    const pid_t pid = OwnerOfTemporary(e->d_name);
    if (pid <= 0 || kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st;
    if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      unlinkat(dirfd(dir), e->d_name, 0);
  }
  closedir(dir);
}

// The old truncating write, for a folder that takes no new files while the file itself may be
// written: the content is replaced in place, as editors do there.
bool WriteInPlace(const std::string& target, std::string_view bytes) {
  const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  return ok;
}

bool Replace(const std::string& target, std::string_view bytes) {
  if (!MayReplace(target)) return false;
  const std::string folder = FolderOf(target);
  std::string temp;
  const int fd = CreateTemporary(folder, temp);
  if (fd < 0) {
    struct stat st;
    return errno == EACCES && stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           WriteInPlace(target, bytes);
  }
  bool ok = CopyMode(fd, target) && WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  if (ok) RemoveLeftovers(folder);
  return ok;
}

}  // namespace

void WriteFileReplacing(std::string_view dosPath, std::string_view bytes) {
  const std::string host = HostPathOf(dosPath);
  const auto target = host.empty() ? std::nullopt : LinkTarget(host);
  if (!target || !Replace(*target, bytes)) throw EFCreateError(std::string(dosPath));
}
