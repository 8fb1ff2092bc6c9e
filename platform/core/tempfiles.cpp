#include "platform/core/tempfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>

namespace {

constexpr std::string_view kTempPrefix = ".zendrel-";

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

}  // namespace

int CreateTemporaryAt(int dirFd, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = std::string(kTempPrefix) + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const int fd = openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

bool MayReplaceAt(int dirFd, const char* name) {
  return faccessat(dirFd, name, W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

bool CopyModeAt(int fd, int dirFd, const char* name) {
  struct stat old;
  if (fstatat(dirFd, name, &old, 0) != 0) return errno == ENOENT;
  if (!S_ISREG(old.st_mode)) return false;
  if (fchmod(fd, old.st_mode & 07777) != 0) return false;
  if (fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not the owner: the file becomes ours, which is what any editor's save does.
  }
  return true;
}

bool IsLeftoverTemporary(std::string_view name) {
  const pid_t pid = OwnerOfTemporary(name);
  return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveLeftovers(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = readdir(dir)) {
    if (!IsLeftoverTemporary(e->d_name)) continue;
    struct stat st;
    if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      unlinkat(dirfd(dir), e->d_name, 0);
  }
  closedir(dir);
}
