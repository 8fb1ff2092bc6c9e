/*
 * Keeps one stat result per path noted and later compares it with a fresh one, so a change is
 * found without reading any file's contents.
 */
#include "preview/engine/filestamps.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace {

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

std::optional<TFileStamps::TStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return TFileStamps::TStamp{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim),
                             Nanoseconds(st.st_ctim)};
}

}  // namespace

void TFileStamps::Note(const std::string& path) {
  // A path that stat cannot read loses its older stamp; left in place, that stamp would make
  // AnyChanged true for as long as the file stayed missing.
  if (const std::optional<TStamp> stamp = StampOf(path))
    stamps_[path] = *stamp;
  else
    stamps_.erase(path);
}

bool TFileStamps::AnyChanged() const {
  return std::any_of(stamps_.begin(), stamps_.end(),
                     [](const auto& entry) { return StampOf(entry.first) != entry.second; });
}
