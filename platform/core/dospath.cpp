// The drive table and the conversion between DOS paths and host paths.
#include "platform/core/dospath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/core/dircache.h"
#include "platform/core/hostname.h"

namespace {

using TDriveTable = std::array<std::string, 26>;

TDriveTable DefaultDrives() {
  TDriveTable t;
  t['Z' - 'A'].push_back('/');  // (assigning a literal trips a false -Wrestrict of GCC 12 -O3)
  return t;
}

TDriveTable& Drives() {
  static TDriveTable table = DefaultDrives();
  return table;
}

int DriveIndex(char letter) {
  const char up = UpCaseChar(letter);
  return (up >= 'A' && up <= 'Z') ? up - 'A' : -1;
}

void AppendName(std::string& dir, std::string_view name) {
  if (dir.back() != '/') dir += '/';
  dir += name;
}

// A DOS path's host path with every name as written, and where its drive's folder ends in it.
struct TExactPath {
  std::string host;
  std::size_t base;
};

// The host path of a DOS path ("X:\" and names) with "." dropped and ".." taking back the name
// before it (never above the drive's folder, as DOS does). Nothing on an unmapped drive, or
// when a name holds what the host would read differently: "/" (a separator) or a zero byte.
std::optional<TExactPath> ExactHostPath(std::string_view dosPath) {
  if (dosPath.size() < 3 || dosPath[1] != ':' || dosPath[2] != '\\') return std::nullopt;
  const int drive = DriveIndex(dosPath[0]);
  if (drive < 0 || Drives()[static_cast<std::size_t>(drive)].empty()) return std::nullopt;
  TExactPath p{Drives()[static_cast<std::size_t>(drive)], 0};
  p.base = p.host.size();
  p.host.reserve(p.base + dosPath.size());
  for (std::string_view rest = dosPath.substr(3); !rest.empty();) {
    const std::size_t cut = std::min(rest.find('\\'), rest.size());
    const std::string_view name = rest.substr(0, cut);
    rest.remove_prefix(std::min(cut + 1, rest.size()));
    if (name.empty() || name == ".") continue;
    if (name == "..")
      p.host.resize(std::max(p.base, p.host.rfind('/')));
    else if (name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
      return std::nullopt;
    else
      AppendName(p.host, name);
  }
  return p;
}

// True when no name of a host path can be held by a DOS path: control characters, and the
// characters that a DOS path reads as structure ("\", ":" and "|", the drive's stand-in).
bool HoldsForbiddenChar(std::string_view hostPath) {
  for (char c : hostPath) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '|' || c == '\\' || c == ':') return true;
  }
  return false;
}

// The host path below the drive folder Dir, or nothing when Path does not lie in it.
std::optional<std::string_view> BelowDir(std::string_view path, std::string_view dir) {
  if (dir == "/") return path.substr(1);
  if (path.substr(0, dir.size()) != dir) return std::nullopt;
  if (path.size() == dir.size()) return std::string_view();
  if (path[dir.size()] != '/') return std::nullopt;
  return path.substr(dir.size() + 1);
}

}  // namespace

std::optional<std::string> NormalHostPath(std::string_view path) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  std::string out;
  while (!path.empty()) {
    const std::size_t cut = path.find('/');
    const std::string_view name = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      out.resize(out.rfind('/') == std::string::npos ? 0 : out.rfind('/'));
      continue;
    }
    out += '/';
    out += name;
  }
  return out.empty() ? std::string("/") : out;
}

void MapDrive(char letter, const std::string& hostDir) {
  const int i = DriveIndex(letter);
  const auto dir = NormalHostPath(hostDir);
  if (i >= 0 && dir) Drives()[static_cast<std::size_t>(i)] = *dir;
}

void UnmapDrive(char letter) {
  const int i = DriveIndex(letter);
  if (i >= 0) Drives()[static_cast<std::size_t>(i)].clear();
}

void ResetDrives() {
  Drives() = DefaultDrives();
}

std::string DriveHostDir(char letter) {
  const int i = DriveIndex(letter);
  return i >= 0 ? Drives()[static_cast<std::size_t>(i)] : std::string();
}

namespace {

// The listings of the folders that names were last looked up in; a few hundred folders hold
// the pages and pictures of any site.
TDirCache& Listings() {
  static TDirCache cache(256);
  return cache;
}

// The next name of Rest, a host path's names after a folder ("A/B" or "/A/B"), taken off it.
std::string_view NextName(std::string_view& rest) {
  rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
  const std::string_view name = rest.substr(0, rest.find('/'));
  rest.remove_prefix(name.size());
  return name;
}

// The host path of a DOS path whose names are not all there as written. Going up, it finds the
// deepest folder of the path that is there as written; each name below it is then looked up in
// its folder's listing (exactly, else ignoring case), and the names from the first that matches
// nothing on are kept as written.
std::string ResolveByListings(const TExactPath& p) {
  const std::string_view exact = p.host;
  std::string dir;
  struct stat st;
  for (std::size_t end = exact.size();;) {
    end = std::max(p.base, exact.rfind('/', end - 1));
    dir = exact.substr(0, end);
    if (stat(dir.c_str(), &st) == 0) break;
    if (end == p.base) return p.host;
  }
  for (std::string_view rest = exact.substr(dir.size()); !rest.empty();) {
    const std::string_view name = NextName(rest);
    const auto match = S_ISDIR(st.st_mode) ? Listings().Find(dir, st, name) : std::nullopt;
    if (!match) {
      AppendName(dir, exact.substr(static_cast<std::size_t>(name.data() - exact.data())));
      return dir;
    }
    AppendName(dir, *match);
    if (!rest.empty() && stat(dir.c_str(), &st) != 0) {
      dir += rest;
      return dir;
    }
  }
  return dir;
}

}  // namespace

namespace {

// A path there as written is its own answer (every name matches exactly), found with one
// lstat; only a path that is not needs the listings.
std::string ResolveExact(TExactPath p) {
  struct stat st;
  if (p.host.size() == p.base || lstat(p.host.c_str(), &st) == 0) return std::move(p.host);
  return ResolveByListings(p);
}

}  // namespace

std::string HostPathOf(std::string_view dosPath) {
  auto p = ExactHostPath(dosPath);
  if (!p) return {};
  return ResolveExact(std::move(*p));
}

// A folder as the lookup found it: its host path resolved as HostPathOf resolves it, and its
// stat; not a folder when it is missing or no folder.
struct TFileLookup::TFolders {
  struct TFolder {
    std::string host;
    struct stat st {};
    bool listed = false;  // a folder whose listing can be read
  };
  std::unordered_map<std::string, TFolder> byExact;  // the folder's host path as written
};

TFileLookup::TFileLookup() : folders_(std::make_unique<TFolders>()) {}
TFileLookup::~TFileLookup() = default;

// The file's folder is resolved as HostPathOf resolves the whole path up to its last name, and
// the last name is then looked for in the folder's listing as HostPathOf looks for it: so the
// same file is found, and only a symbolic link or an entry of unknown type needs a stat.
std::optional<ShortString> TFileLookup::FileSpelledOnDisk(std::string_view dosPath) {
  const auto p = ExactHostPath(dosPath);
  if (!p) return std::nullopt;
  const std::size_t slash = p->host.rfind('/');
  if (p->host.size() == p->base || slash == std::string::npos) return ::FileSpelledOnDisk(dosPath);
  const std::string exactDir = p->host.substr(0, std::max(slash, p->base));
  const std::string_view name = std::string_view(p->host).substr(slash + 1);
  auto [it, added] = folders_->byExact.try_emplace(exactDir);
  TFolders::TFolder& dir = it->second;
  if (added) {
    dir.host = ResolveExact(TExactPath{exactDir, p->base});
    dir.listed = stat(dir.host.c_str(), &dir.st) == 0 && S_ISDIR(dir.st.st_mode) &&
                 Listings().FindEntry(dir.host, dir.st, ".").has_value();
  }
  // A folder that is missing, no folder or cannot be listed is left to the plain lookup (a
  // folder may let its files be opened without letting its names be read).
  if (!dir.listed) return ::FileSpelledOnDisk(dosPath);
  const std::optional<TDirCache::TEntry> entry = Listings().FindEntry(dir.host, dir.st, name);
  if (!entry) return std::nullopt;
  std::string host = dir.host;
  AppendName(host, entry->name);
  if (entry->type != DT_REG) {
    struct stat st;
    if (entry->type == DT_DIR || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
      return std::nullopt;
  }
  return DosPathOf(host);
}

std::optional<ShortString> DosPathOf(const std::string& hostPath) {
  const auto path = NormalHostPath(hostPath);
  if (!path || HoldsForbiddenChar(*path)) return std::nullopt;
  int drive = -1;
  std::size_t longest = 0;
  std::string_view rest;
  for (std::size_t i = 0; i < Drives().size(); ++i) {
    const std::string& dir = Drives()[i];
    if (dir.empty() || (drive >= 0 && dir.size() <= longest)) continue;
    if (const auto below = BelowDir(*path, dir)) {
      drive = static_cast<int>(i);
      longest = dir.size();
      rest = *below;
    }
  }
  if (drive < 0 || rest.size() + 3 > ShortString::kMax) return std::nullopt;
  std::string dos{static_cast<char>('A' + drive), ':', '\\'};
  for (char c : rest) dos += c == '/' ? '\\' : c;
  return ShortString(dos);
}

// The same file as stat(HostPathOf(dosPath)), with one stat when the path is there as written.
std::optional<struct stat> StatDos(std::string_view dosPath) {
  const auto p = ExactHostPath(dosPath);
  if (!p) return std::nullopt;
  struct stat st;
  if (stat(p->host.c_str(), &st) == 0) return st;
  if (p->host.size() == p->base) return std::nullopt;
  const std::string host = ResolveByListings(*p);
  if (host == p->host || stat(host.c_str(), &st) != 0) return std::nullopt;
  return st;
}
