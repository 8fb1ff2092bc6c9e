/*
 * Decides whether a file may be uploaded, first by its path and again when it is opened.
 * ExamineSource resolves links, checks what it finds and records size and time. OpenSource takes
 * that record later and repeats the type checks on the open descriptor, as the file may have been
 * replaced in between. Both get their type rules from RefusalOf, and in both an empty reason means
 * accepted.
 */
#include "upload/source.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// File systems whose files are made by the kernel as they are read: their sizes do not tell
// what they hold, and nothing in them belongs to a web site.
bool IsSystemFileSystem(long type) {
  switch (static_cast<unsigned long>(type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case SECURITYFS_MAGIC:
    case TRACEFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case EFIVARFS_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case SELINUX_MAGIC:
    case 0x62656570:  // configfs
    case 0x65735543:  // fusectl
      return true;
    default:
      return false;
  }
}

std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Why a file with these properties may not go up; empty when it may.
std::string RefusalOf(const struct stat& st, const struct statfs& fs, const std::string& listed) {
  // Asked first, because many files in /proc report themselves as regular and would pass the tests
  // below.
  if (IsSystemFileSystem(static_cast<long>(fs.f_type)))
    return "The file " + listed + " is a file of the system (/proc, /sys), not of the site.";
  if (S_ISDIR(st.st_mode)) return "The file " + listed + " is a folder.";
  if (!S_ISREG(st.st_mode))
    return "The file " + listed + " is not a regular file (a device, a pipe or a socket).";
  return {};
}

}  // namespace

TUploadFolder UploadFolderAt(const std::string& hostPath) {
  std::string host = hostPath;
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  const std::string real = RealPath(host);
  // A folder that cannot be resolved keeps its given path as Real, so later comparisons still have
  // one.
  return {host, real.empty() ? host : real};
}

bool LiesBelow(const std::string& path, const std::string& folder) {
  // The root needs its own case, as its slash is already the whole prefix. For others a slash must
  // follow the prefix: below "/srv/www" lies "/srv/www/a.html", but not "/srv/www2/a.html".
  if (folder == "/") return !path.empty() && path[0] == '/';
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

TSource ExamineSource(const std::string& hostPath, const std::string& listed,
                      const TUploadFolder& uploadFolder) {
  TSource s;
  s.Real = hostPath.empty() ? std::string() : RealPath(hostPath);
  if (s.Real.empty()) {
    s.Reason = "The file " + listed + " is not there.";
    return s;
  }
  // At least one character is kept: "/a.html" has its last slash at 0 and gives "/", while
  // "/srv/www/a.html" gives "/srv/www".
  s.Folder = s.Real.substr(0, std::max<std::size_t>(s.Real.rfind('/'), 1));
  s.InUploadFolder = LiesBelow(s.Real, uploadFolder.Real);
  struct stat st;
  struct statfs fs;
  if (stat(s.Real.c_str(), &st) != 0 || statfs(s.Real.c_str(), &fs) != 0) {
    s.Reason = "The file " + listed + " is not there.";
    return s;
  }
  // Until here Kind was still Missing. It becomes Ok only after the last check, so Size and MTime
  // stay -1 for a refused file.
  s.Kind = TSource::Refused;
  s.Reason = RefusalOf(st, fs, listed);
  if (s.Reason.empty() && !s.InUploadFolder &&
      (LiesBelow(hostPath, uploadFolder.Host) || LiesBelow(hostPath, uploadFolder.Real)))
    s.Reason =
        "The file " + listed + " is a link that leads out of the upload folder, to " + s.Real + ".";
  if (!s.Reason.empty()) return s;
  s.Kind = TSource::Ok;
  s.Size = st.st_size;
  s.MTime = Nanoseconds(st.st_mtim);
  return s;
}

int OpenSource(const TSource& source, std::string& reason) {
  // Not blocking: a pipe put in the file's place must not hold the upload.
  const int fd = open(source.Real.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    reason = "The file " + source.Real + " cannot be read.";
    return -1;
  }
  struct stat st;
  struct statfs fs;
  // Asks the descriptor, not the path, so the answers concern the very file that will be read.
  if (fstat(fd, &st) != 0 || fstatfs(fd, &fs) != 0) {
    reason = "The file " + source.Real + " cannot be read.";
  } else {
    reason = RefusalOf(st, fs, source.Real);
    if (reason.empty() && st.st_size != source.Size)
      reason = "The file " + source.Real + " changed while the upload ran; publish again.";
  }
  if (!reason.empty()) {
    close(fd);
    return -1;
  }
  // Known to be a regular file now, so reads go back to blocking; the other status flags are kept.
  // The caller must close the descriptor.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}
