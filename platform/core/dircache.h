#pragma once
// Listings of host folders kept for looking names up ignoring the case of a to z, so that a
// name with no exact match costs a hash lookup instead of a read of its whole folder.

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TDirCache {
 public:
  // Keeps the listings of at most Capacity folders, dropping the least recently used.
  explicit TDirCache(std::size_t capacity) : capacity_(capacity) {}

  // The entry of host folder Dir that Name stands for: Name itself when it is there, else the
  // smallest in byte order of the entries equal to it ignoring the case of a to z; nothing when
  // there is none or the folder cannot be read. DirStat is a stat() of Dir taken just before: a
  // kept listing serves only while the folder's device, inode, modification and change times
  // are those it was read with, and only when it was read well after the folder last changed
  // (a change within the file system's clock tick would leave the times as they were).
  std::optional<std::string> Find(const std::string& dir, const struct stat& dirStat,
                                  std::string_view name);
  // As Find, with the entry's type as the listing gives it (DT_REG, DT_DIR, DT_LNK...;
  // DT_UNKNOWN when the file system does not say).
  struct TEntry {
    std::string name;
    unsigned char type = 0;
  };
  std::optional<TEntry> FindEntry(const std::string& dir, const struct stat& dirStat,
                                  std::string_view name);

  // How many folders' listings are kept.
  std::size_t Size() const { return listings_.size(); }

 private:
  struct TListing {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};
    bool settled = false;  // read long enough after the folder's last change to be reused
    std::uint64_t lastUse = 0;
    std::unordered_map<std::string, std::vector<TEntry>> byFold;  // upper case a-z: entries
  };

  TListing* Current(const std::string& dir, const struct stat& dirStat);
  static bool Read(const std::string& dir, const struct stat& dirStat, TListing& listing);
  void DropLeastRecent();

  std::size_t capacity_;
  std::uint64_t uses_ = 0;
  std::unordered_map<std::string, TListing> listings_;
};
