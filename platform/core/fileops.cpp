// The platform's file operations on DOS paths: existence, size, date, folders, removal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/dospath.h"
#include "platform/core/hostname.h"

bool FileExists(std::string_view dosPath) {
  const auto st = StatDos(dosPath);
  return st && S_ISREG(st->st_mode);
}

std::optional<ShortString> FileSpelledOnDisk(std::string_view dosPath) {
  const std::string host = HostPathOf(dosPath);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return DosPathOf(host);
}

bool DirectoryExists(std::string_view dosPath) {
  const auto st = StatDos(dosPath);
  return st && S_ISDIR(st->st_mode);
}

long long FileSizeOf(std::string_view dosPath) {
  const auto st = StatDos(dosPath);
  return st && S_ISREG(st->st_mode) ? static_cast<long long>(st->st_size) : -1;
}

TFileStamp FileStampOf(std::string_view dosPath) {
  const auto st = StatDos(dosPath);
  if (!st || !S_ISREG(st->st_mode)) return {};
  return {true,
          static_cast<unsigned long long>(st->st_dev),
          static_cast<unsigned long long>(st->st_ino),
          static_cast<long long>(st->st_size),
          static_cast<long long>(st->st_mtim.tv_sec),
          static_cast<long long>(st->st_mtim.tv_nsec)};
}

std::optional<std::time_t> FileGetDate(std::string_view dosPath) {
  const auto st = StatDos(dosPath);
  if (!st) return std::nullopt;
  return st->st_mtime;
}

bool FileSetDate(std::string_view dosPath, std::time_t when) {
  const std::string host = HostPathOf(dosPath);
  if (host.empty()) return false;
  const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  return utimensat(AT_FDCWD, host.c_str(), times, 0) == 0;
}

// Only a regular file is opened: opening a device or a FIFO can wait or have effects of its own.
void AdviseWillRead(std::string_view dosPath) {
  const std::string host = HostPathOf(dosPath);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
  close(fd);
}

bool CreateDir(std::string_view dosPath) {
  const std::string host = HostPathOf(dosPath);
  return !host.empty() && mkdir(host.c_str(), 0777) == 0;
}

bool DeleteFileAt(std::string_view dosPath) {
  const std::string host = HostPathOf(dosPath);
  return !host.empty() && unlink(host.c_str()) == 0;
}
