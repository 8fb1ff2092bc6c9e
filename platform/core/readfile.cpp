// Reading files named by DOS paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"

namespace {

constexpr std::size_t kMaxBuffer = 65536;

// True when Host names a regular file (through symbolic links).
bool IsRegularFile(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TReadFile::TReadFile(std::string_view dosPath) : name_(dosPath) {
  Open(HostPathOf(dosPath), false);
}

TReadFile::TReadFile(std::string_view dosPath, TIfRegular) : name_(dosPath) {
  Open(HostPathOf(dosPath), true);
}

TReadFile::~TReadFile() {
  if (fd_ >= 0) close(fd_);
}

// Opens without blocking (a FIFO would wait for a writer), then insists on a regular file. A
// failed open tells a missing file from one that cannot be opened by errno; when only regular
// files count, a failure on anything else is no error either.
void TReadFile::Open(const std::string& host, bool ifRegular) {
  const int fd = host.empty() ? -1 : open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const bool missing = host.empty() || errno == ENOENT || errno == ENOTDIR;
    if (ifRegular && (missing || !IsRegularFile(host))) return;
    if (missing) throw EInOutError("file not found " + name_);
    throw EFOpenError(name_);
  }
  struct stat st;
  const bool stated = fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    if (ifRegular && stated && !S_ISREG(st.st_mode)) return;
    throw EFOpenError(name_);
  }
  fd_ = fd;
  stamp_ = {true,
            static_cast<unsigned long long>(st.st_dev),
            static_cast<unsigned long long>(st.st_ino),
            static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec),
            static_cast<long long>(st.st_mtim.tv_nsec)};
  // One byte more than the file holds, so the whole file comes in one read.
  cap_ = std::min(kMaxBuffer, static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1);
}

// One read of up to N bytes; 0 at the end of the file.
std::size_t TReadFile::ReadOnce(char* buf, std::size_t n) {
  for (;;) {
    const ssize_t r = read(fd_, buf, n);
    if (r >= 0) return static_cast<std::size_t>(r);
    if (errno != EINTR) throw EInOutError("read failed " + name_);
  }
}

// Up to N bytes straight from the file, fewer only at its end.
std::size_t TReadFile::ReadHost(char* buf, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const std::size_t r = ReadOnce(buf + got, n - got);
    if (r == 0) break;
    got += r;
  }
  return got;
}

// Serves the request from the buffer, refilling it while more is asked for; a request at least
// as large as the buffer skips it.
std::size_t TReadFile::Read(char* buf, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    if (pos_ == end_) {
      if (n - got >= cap_) return got + ReadHost(buf + got, n - got);
      if (!buf_) buf_.reset(new char[cap_]);
      pos_ = 0;
      end_ = ReadOnce(buf_.get(), cap_);
      if (end_ == 0) break;
    }
    const std::size_t take = std::min(n - got, end_ - pos_);
    std::memcpy(buf + got, buf_.get() + pos_, take);
    pos_ += take;
    got += take;
  }
  return got;
}

std::string ReadWholeFile(std::string_view dosPath) {
  TReadFile f(dosPath);
  std::string bytes;
  char buf[65536];
  while (const std::size_t n = f.Read(buf, sizeof buf)) bytes.append(buf, n);
  return bytes;
}
