// The cache of folder listings behind case-insensitive name lookups.
#include "platform/core/dircache.h"

#include <dirent.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/shortstr.h"

namespace {

std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// How long after a folder's last change a listing must be read to be trusted later. The kernel
// stamps changes with a clock that ticks every few milliseconds, so a change in the same tick
// as a read leaves the times unchanged; file systems whose stamps hold whole seconds only
// (FAT's are even two seconds apart) need seconds.
std::int64_t SettleNanoseconds(const struct stat& st) {
  const bool wholeSeconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
  return wholeSeconds ? 2'000'000'000 : 20'000'000;
}

}  // namespace

std::optional<std::string> TDirCache::Find(const std::string& dir, const struct stat& dirStat,
                                           std::string_view name) {
  std::optional<TEntry> entry = FindEntry(dir, dirStat, name);
  if (!entry) return std::nullopt;
  return std::move(entry->name);
}

std::optional<TDirCache::TEntry> TDirCache::FindEntry(const std::string& dir,
                                                      const struct stat& dirStat,
                                                      std::string_view name) {
  const TListing* listing = Current(dir, dirStat);
  if (!listing) return std::nullopt;
  const auto it = listing->byFold.find(UpperCaseAZ(name));
  if (it == listing->byFold.end()) return std::nullopt;
  const std::vector<TEntry>& entries = it->second;
  const auto exact = std::find_if(entries.begin(), entries.end(),
                                  [name](const TEntry& e) { return e.name == name; });
  if (exact != entries.end()) return *exact;
  return *std::min_element(entries.begin(), entries.end(),
                           [](const TEntry& a, const TEntry& b) { return a.name < b.name; });
}

// The listing of Dir as it stands by DirStat, read again when the kept one may be out of date;
// nothing when the folder cannot be read.
TDirCache::TListing* TDirCache::Current(const std::string& dir, const struct stat& dirStat) {
  auto it = listings_.find(dir);
  if (it == listings_.end()) {
    if (listings_.size() >= capacity_) DropLeastRecent();
    it = listings_.emplace(dir, TListing()).first;
  }
  TListing& l = it->second;
  const bool same = l.settled && l.dev == dirStat.st_dev && l.ino == dirStat.st_ino &&
                    SameTime(l.mtime, dirStat.st_mtim) && SameTime(l.ctime, dirStat.st_ctim);
  if (!same && !Read(dir, dirStat, l)) {
    listings_.erase(it);
    return nullptr;
  }
  l.lastUse = ++uses_;
  return &l;
}

bool TDirCache::Read(const std::string& dir, const struct stat& dirStat, TListing& listing) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);  // before the read: a change after it moves the times
  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
  if (!d) return false;
  listing.byFold.clear();
  while (const dirent* e = readdir(d.get()))
    listing.byFold[UpperCaseAZ(e->d_name)].push_back({e->d_name, e->d_type});
  listing.dev = dirStat.st_dev;
  listing.ino = dirStat.st_ino;
  listing.mtime = dirStat.st_mtim;
  listing.ctime = dirStat.st_ctim;
  const std::int64_t changed = std::max(Nanoseconds(dirStat.st_mtim), Nanoseconds(dirStat.st_ctim));
  listing.settled = Nanoseconds(now) - changed >= SettleNanoseconds(dirStat);
  return true;
}

void TDirCache::DropLeastRecent() {
  const auto oldest = std::min_element(
      listings_.begin(), listings_.end(),
      [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  if (oldest != listings_.end()) listings_.erase(oldest);
}
