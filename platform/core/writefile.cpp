// Replacing a file's whole content safely: a new file beside it, renamed over the old one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/tempfiles.h"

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
  if (!MayReplaceAt(AT_FDCWD, target.c_str())) return false;
  const std::string folder = FolderOf(target);
  const int dir = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::string temp;
  const int fd = dir < 0 ? -1 : CreateTemporaryAt(dir, temp);
  if (fd < 0) {
    const int error = errno;
    if (dir >= 0) close(dir);
    struct stat st;
    return error == EACCES && stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           WriteInPlace(target, bytes);
  }
  bool ok = CopyModeAt(fd, AT_FDCWD, target.c_str()) && WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && renameat(dir, temp.c_str(), AT_FDCWD, target.c_str()) == 0;
  if (!ok) unlinkat(dir, temp.c_str(), 0);
  close(dir);
  if (ok) RemoveLeftovers(folder);
  return ok;
}

}  // namespace

void WriteFileReplacing(std::string_view dosPath, std::string_view bytes) {
  const std::string host = HostPathOf(dosPath);
  const auto target = host.empty() ? std::nullopt : LinkTarget(host);
  if (!target || !Replace(*target, bytes)) throw EFCreateError(std::string(dosPath));
}
