#pragma once
// DOS paths on the host file system. The program works on DOS paths ("D:\WEB\INDEX.HTM": drive
// letter, colon, backslashes, names compared ignoring the case of a to z). A drive table maps
// letters to host folders; by default Z: is the host root "/". Every file operation of the
// program goes through these functions.

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/shortstr.h"
#include "platform/core/types.h"

// --- The drive table -------------------------------------------------------------------------

// Maps drive Letter (A..Z, either case) to the host folder HostDir (absolute).
void MapDrive(char letter, const std::string& hostDir);
void UnmapDrive(char letter);
// Restores the default table: Z: is "/", nothing else.
void ResetDrives();
// The host folder of a drive letter; empty when the letter is not mapped.
std::string DriveHostDir(char letter);

// --- Conversion ------------------------------------------------------------------------------

// The host path a DOS path names. Each name is looked up in its folder exactly first, else
// ignoring the case of a to z (of several such, the smallest in byte order); a name that
// matches nothing is kept as written, and so is the rest of the path after it. "." is dropped
// and ".." takes back the name before it, never above the drive's folder. A path on an
// unmapped drive, not of the form "X:\...", or with a name holding "/" or a zero byte (which
// the host would read as something else) gives the empty string: no file is there.
std::string HostPathOf(std::string_view dosPath);

// The DOS path of a host path, through the drive whose folder is its longest prefix, keeping
// the case of every name; "//", "." and ".." are taken out first. Nothing when no DOS path
// can hold it: not absolute, no drive, a control character or one of "|", "\" and ":" in a
// name (a DOS path would read them as structure), or more than 255 characters.
std::optional<ShortString> DosPathOf(const std::string& hostPath);

// --- The platform's path operations (pure text) ----------------------------------------------

// Up to and including the last "\" or ":"; empty when there is neither.
ShortString ExtractFilePath(std::string_view path);
// The part after the last "\" or ":".
ShortString ExtractFileName(std::string_view path);
// From the last "." of the name part on, dot included; empty when the name has no dot.
ShortString ExtractFileExt(std::string_view path);

// --- The platform's file operations on DOS paths -----------------------------------------------

bool FileExists(std::string_view dosPath);       // a file (not a folder) is there
bool DirectoryExists(std::string_view dosPath);  // a folder is there
// The DOS path of the file at DosPath, spelled as its names are on disk; nothing when no file
// (a folder is none) is there or no DOS path can hold its host path.
std::optional<ShortString> FileSpelledOnDisk(std::string_view dosPath);
// FileSpelledOnDisk for many paths in a row, as when every link of a project is judged: each
// folder that paths lie in is resolved and examined once, and a file's presence and type are
// read from its folder's listing, so most answers take no system call. The answers are those
// of FileSpelledOnDisk on the disk as it stood when each folder was first examined; use one
// only for work that the disk does not change under.
class TFileLookup {
 public:
  TFileLookup();
  ~TFileLookup();
  TFileLookup(const TFileLookup&) = delete;
  TFileLookup& operator=(const TFileLookup&) = delete;
  std::optional<ShortString> FileSpelledOnDisk(std::string_view dosPath);

 private:
  struct TFolders;
  std::unique_ptr<TFolders> folders_;
};
// Size in bytes; -1 when there is no such file.
long long FileSizeOf(std::string_view dosPath);
// What tells that a file changed without reading it: which file it is, its size and when it was
// last written, to the nanosecond. Exists is false when no regular file is there.
struct TFileStamp {
  bool exists = false;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long seconds = 0;
  long long nanoseconds = 0;
  bool operator==(const TFileStamp&) const = default;
};
TFileStamp FileStampOf(std::string_view dosPath);
// Last-write time as seconds since the epoch; nothing when there is no such file.
std::optional<std::time_t> FileGetDate(std::string_view dosPath);
// Sets the last-write time; false on failure.
bool FileSetDate(std::string_view dosPath, std::time_t when);
// Asks the system to start reading the regular file at DosPath into memory, so that a read of
// it soon after does not wait for the disk; nothing when there is no such file.
void AdviseWillRead(std::string_view dosPath);
// Makes one folder; false on failure ("already exists" included).
bool CreateDir(std::string_view dosPath);
// Removes a file; false on failure.
bool DeleteFileAt(std::string_view dosPath);

// A file opened for reading. EFOpenError when it exists but cannot be opened; EInOutError when
// it does not exist or a read fails.
// Reads go through a buffer as large as the file (at most 64 KiB), so a file is read with a
// few system calls however small the pieces asked for.
class TReadFile {
 public:
  explicit TReadFile(std::string_view dosPath);
  // As above, except that when no regular file is there (nothing, a folder, a device) the file
  // is left unopened instead: IsOpen() is false and nothing may be read.
  struct TIfRegular {};
  TReadFile(std::string_view dosPath, TIfRegular);
  ~TReadFile();
  TReadFile(const TReadFile&) = delete;
  TReadFile& operator=(const TReadFile&) = delete;
  bool IsOpen() const { return fd_ >= 0; }
  // The opened file's stamp as it was opened, before anything was read.
  const TFileStamp& Stamp() const { return stamp_; }
  // Reads up to N bytes, fewer only at the end of the file; 0 at the end of the file.
  std::size_t Read(char* buf, std::size_t n);

 private:
  void Open(const std::string& host, bool ifRegular);
  std::size_t ReadOnce(char* buf, std::size_t n);
  std::size_t ReadHost(char* buf, std::size_t n);

  int fd_ = -1;
  TFileStamp stamp_;
  std::string name_;
  std::unique_ptr<char[]> buf_;
  std::size_t cap_ = 0;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

// The whole file's bytes; the errors of TReadFile.
std::string ReadWholeFile(std::string_view dosPath);

// Writes Bytes as the whole file: to a new file beside it, renamed over the old one, so a failed
// write never leaves the old file cut short. An existing file keeps its permissions; a symbolic
// link is written through to its target. A folder that takes no new files while the file itself
// may be written gets the file rewritten in place. Temporary files that killed processes left
// in the folder are removed by the next save there. EFCreateError when the file cannot be
// written, a read-only file included.
void WriteFileReplacing(std::string_view dosPath, std::string_view bytes);
