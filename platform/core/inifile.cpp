#include "platform/core/inifile.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/core/dospath.h"
#include "platform/core/errors.h"
#include "platform/core/inilines.h"

namespace {

// What tells that another program changed the file since it was read.
struct TStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};

  friend bool operator==(const TStamp& a, const TStamp& b) {
    auto same = [](const timespec& x, const timespec& y) {
      return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
    };
    return a.exists == b.exists && a.dev == b.dev && a.ino == b.ino && a.size == b.size &&
           same(a.mtime, b.mtime) && same(a.ctime, b.ctime);
  }
};

// The stamp of the file now; nothing when it cannot be told (a folder on the way unreadable).
std::optional<TStamp> StampOf(const ShortString& dosPath) {
  const std::string host = HostPathOf(dosPath);
  struct stat st;
  if (host.empty()) return std::nullopt;
  if (stat(host.c_str(), &st) != 0) {
    if (errno == ENOENT) return TStamp{};
    return std::nullopt;
  }
  return TStamp{true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// A value as it may stand on one line: CR and LF (which would start a new line) and zero bytes
// become spaces.
std::string OneLine(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return r;
}

std::string_view TrimSpaces(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Names that would read back as something else are not written: an empty one, one holding a
// line end or a zero byte, a section holding "]", a key holding "=" or beginning like a section
// or a comment.
bool WritableNames(std::string_view section, std::string_view key) {
  constexpr std::string_view kLineBreakers("\r\n\0", 3);
  return !section.empty() && section.find_first_of(kLineBreakers) == section.npos &&
         section.find(']') == section.npos && !key.empty() &&
         key.find_first_of(kLineBreakers) == key.npos && key.find('=') == key.npos &&
         key[0] != '[' && key[0] != ';';
}

}  // namespace

struct TIniFile::Cache {
  TIniLines lines;
  TStamp stamp;
  bool valid = false;     // Lines hold the file as Stamp saw it
  bool readable = false;  // the file is missing or was read; an unreadable file is never written
  bool holding = false;   // writes wait for EndUpdate
  bool held = false;      // a held write changed the lines

  void Refresh(const ShortString& fileName) {
    if (holding) return;  // the held lines are newer than the file
    const auto now = StampOf(fileName);
    if (!now) {
      valid = false;
      readable = false;
      lines.Clear();
      return;
    }
    if (valid && *now == stamp) return;
    stamp = *now;
    valid = true;
    readable = true;
    if (!now->exists) return lines.Clear();
    try {
      lines.Parse(ReadWholeFile(fileName));
    } catch (const EZenError&) {
      valid = false;
      readable = false;
      lines.Clear();
    }
  }

  bool Store(const ShortString& fileName) {
    try {
      WriteFileReplacing(fileName, lines.Text());
    } catch (const EZenError&) {
      valid = false;  // read the file again next time: what is on disk is what counts
      return false;
    }
    const auto now = StampOf(fileName);
    valid = now.has_value();
    if (now) stamp = *now;
    return true;
  }
};

TIniFile::TIniFile(const ShortString& dosPath)
    : fileName_(dosPath), cache_(std::make_unique<Cache>()) {}

TIniFile::~TIniFile() = default;

ShortString TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  cache_->Refresh(fileName_);
  std::string_view value;
  if (!cache_->lines.Find(TrimSpaces(section), TrimSpaces(key), value)) return def;
  return value;
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view sec = TrimSpaces(section);
  const std::string_view k = TrimSpaces(key);
  if (!WritableNames(sec, k)) return false;
  cache_->Refresh(fileName_);
  if (!cache_->readable) return false;
  if (!cache_->lines.Set(sec, k, OneLine(value))) return true;
  if (cache_->holding) return cache_->held = true;
  return cache_->Store(fileName_);
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
  return WriteString(section, key, IntToStr(value));
}

void TIniFile::EraseSection(std::string_view section) {
  cache_->Refresh(fileName_);
  if (!cache_->readable || !cache_->lines.Erase(TrimSpaces(section))) return;
  if (cache_->holding)
    cache_->held = true;
  else
    cache_->Store(fileName_);
}

void TIniFile::BeginUpdate() {
  cache_->Refresh(fileName_);
  cache_->holding = true;
  cache_->held = false;
}

bool TIniFile::EndUpdate() {
  cache_->holding = false;
  if (!cache_->readable) return false;
  if (!cache_->held) return true;
  cache_->held = false;
  return cache_->Store(fileName_);
}
