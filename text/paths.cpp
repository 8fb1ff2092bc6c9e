#include "text/paths.h"

#include <algorithm>
#include <string>

#include "platform/core/dospath.h"

namespace {

constexpr std::string_view kFilePrefix = "FILE:///";
constexpr std::string_view kClimb = "\\..\\";

// Replaces the occurrence of F at Pos by R.
void ReplaceAt(ShortString& s, std::size_t pos, std::string_view f, std::string_view r) {
  s.erase(pos, f.size());
  s.insert(pos, r);
}

// Where a new occurrence of a text of length N can start after S changed at Pos: nothing
// before Pos - N + 1 was touched, and no occurrence started there before.
std::size_t RescanFrom(std::size_t pos, std::size_t n) {
  return pos + 1 > n ? pos + 1 - n : 0;
}

// The letter of the drive mapped to the host root "/"; 0 when there is none.
char RootDriveLetter() {
  for (char d = 'A'; d <= 'Z'; ++d)
    if (DriveHostDir(d) == "/") return d;
  return 0;
}

// Every "/" of S turned into "\" (or back).
ShortString Swapped(std::string_view s, char from, char to) {
  ShortString r(s);
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i] == from) r[i] = to;
  return r;
}

// A "FILE:///" address's path part (after the prefix, in upper case) as a DOS path. A drive
// bar, or a drive's colon right after its letter ("D:/WEB"), names the drive; no host name can
// hold either, so anything else is a path on the drive that holds the host root.
ShortString ResolveFileAddress(const ShortString& rest) {
  ShortString path = rest;
  if (path.find('|') != std::string::npos || (path.size() >= 2 && path[1] == ':')) {
    ReplaceFirst(path, "|", ":");
    return Swapped(path.view(), '/', '\\');
  }
  // No drive bar: a path on the drive that holds the host root.
  path = Swapped(path.view(), '/', '\\');
  const char root = RootDriveLetter();
  if (root == 0) return path;
  ShortString r(std::string{root, ':'});
  if (path.empty() || path[0] != '\\') r += '\\';
  return r += path.view();
}

// Removes each "\name\.." of Path, first occurrence first. A "\..\" with no name before it
// (a climb above the root) stops the loop and stays in the result.
void FoldClimbs(ShortString& path) {
  std::size_t pos = path.find(kClimb);
  while (pos != std::string::npos && pos > 0) {
    const std::size_t b = path.str().rfind('\\', pos - 1);
    if (b == std::string::npos) return;
    path.erase(b, pos + 3 - b);
    pos = path.find(kClimb, b);
  }
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return !prefix.empty() && s.substr(0, prefix.size()) == prefix;
}

// A target on the drive mapped to the host root: "FILE:///home/ann/a.gif".
bool IsOnRootDrive(std::string_view target) {
  const char root = RootDriveLetter();
  return root != 0 && target.size() >= 3 && UpCaseChar(target[0]) == root && target[1] == ':' &&
         target[2] == '\\';
}

ShortString FileAddress(std::string_view target) {
  if (IsOnRootDrive(target)) return kFilePrefix + Swapped(target.substr(3), '\\', '/');
  ShortString t = Swapped(target, ':', '|');
  return kFilePrefix + Swapped(t.view(), '\\', '/');
}

}  // namespace

// --- Short-string helpers ---------------------------------------------------------------------

ShortString TextBefore(std::string_view delim, std::string_view s) {
  const std::size_t p = delim.empty() ? std::string_view::npos : s.find(delim);
  return p == std::string_view::npos ? ShortString() : ShortString(s.substr(0, p));
}

ShortString TextAfter(std::string_view delim, std::string_view s) {
  const std::size_t p = delim.empty() ? std::string_view::npos : s.find(delim);
  return p == std::string_view::npos ? ShortString() : ShortString(s.substr(p + delim.size()));
}

ShortString BaseName(std::string_view s) {
  return TextBefore(".", s);
}

void DeleteAll(std::string_view findS, ShortString& s) {
  if (findS.empty()) return;
  const std::string f(findS);
  std::size_t p = s.find(f);
  while (p != std::string::npos) {
    s.erase(p, f.size());
    p = s.find(f, RescanFrom(p, f.size()));
  }
}

void ReplaceFirst(ShortString& s, std::string_view findS, std::string_view replaceS) {
  if (findS.empty()) return;
  const std::string f(findS), r(replaceS);
  const std::size_t p = s.find(f);
  if (p != std::string::npos) ReplaceAt(s, p, f, r);
}

void ReplaceAllStr(ShortString& s, std::string_view findS, std::string_view replaceS) {
  if (findS.empty()) return;
  const std::string f(findS), r(replaceS);
  // Rescanning a replacement that holds the text itself would never end: one pass instead.
  const bool onePass = r.find(f) != std::string::npos;
  constexpr int kMaxRounds = 65535;
  std::size_t p = s.find(f);
  for (int round = 0; p != std::string::npos && round < kMaxRounds; ++round) {
    ReplaceAt(s, p, f, r);
    p = s.find(f, onePass ? p + r.size() : RescanFrom(p, f.size()));
  }
}

void SwapChars(ShortString& s, std::uint8_t i, std::uint8_t j) {
  if (i < 1 || j < 1 || i > s.size() || j > s.size()) return;
  std::swap(s[i - 1u], s[j - 1u]);
}

ShortString RightStr(std::string_view s, std::uint8_t n) {
  return ShortString(s.substr(s.size() - std::min<std::size_t>(n, s.size())));
}

ShortString BgrToRgb(std::string_view s) {
  ShortString r(s);
  SwapChars(r, 1, 5);
  SwapChars(r, 2, 6);
  return r;
}

// --- Directories ------------------------------------------------------------------------------

void AddBackslash(ShortString& path) {
  if (path.empty() || path.back() != '\\') path += '\\';
}

void RemoveBackslash(ShortString& path) {
  if (!path.empty() && path.back() == '\\') path.resize(path.size() - 1);
  if (path.size() == 2) path += '\\';
}

// --- Addresses ----------------------------------------------------------------------------------

namespace {

constexpr bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool IsSchemeChar(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The scheme before the link's first ":"; empty when the link does not begin with one.
std::string_view SchemeOf(std::string_view link) {
  if (link.empty() || !IsLetter(link[0])) return {};
  std::size_t i = 1;
  while (i < link.size() && IsSchemeChar(link[i])) ++i;
  if (i >= link.size() || link[i] != ':' || i == 1) return {};
  return link.substr(0, i);
}

}  // namespace

TAddressKind AddressKindOf(std::string_view link) {
  const auto slash = [&](std::size_t i) { return link[i] == '/' || link[i] == '\\'; };
  if (link.size() >= 2 && slash(0) && slash(1)) return TAddressKind::Outside;
  const std::string_view scheme = SchemeOf(link);
  if (scheme.empty() || SameTextAZ(scheme, "FILE")) return TAddressKind::Local;
  return SameTextAZ(scheme, "MAILTO") ? TAddressKind::Mail : TAddressKind::Outside;
}

std::string_view LinkFilePart(std::string_view link) {
  return link.substr(0, link.find_first_of("#?"));
}

std::string_view LinkPlace(std::string_view link) {
  const std::size_t hash = link.find('#');
  return hash == std::string_view::npos ? std::string_view() : link.substr(hash + 1);
}

// --- Links ------------------------------------------------------------------------------------

namespace {

constexpr std::pair<std::string_view, char> kNamedRefs[] = {
    {"amp;", '&'}, {"quot;", '"'}, {"lt;", '<'}, {"gt;", '>'}, {"apos;", '\''}};

// The character of the reference that follows an "&" at the start of Rest, and its length
// after the "&"; nothing when Rest starts no reference this reading knows.
std::optional<std::pair<char, std::size_t>> CharRefAt(std::string_view rest) {
  for (const auto& [name, c] : kNamedRefs)
    if (rest.substr(0, name.size()) == name) return std::pair(c, name.size());
  if (rest.empty() || rest[0] != '#') return std::nullopt;
  const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
  std::size_t i = hex ? 2 : 1;
  unsigned code = 0;
  const std::size_t first = i;
  for (; i < rest.size() && i < first + 7; ++i) {
    const char c = rest[i];
    const int digit = c >= '0' && c <= '9'          ? c - '0'
                      : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                    : -1;
    if (digit < 0) break;
    code = code * (hex ? 16 : 10) + static_cast<unsigned>(digit);
  }
  if (i == first || i >= rest.size() || rest[i] != ';' || code == 0 || code >= 128)
    return std::nullopt;
  return std::pair(static_cast<char>(code), i + 1);
}

}  // namespace

std::string DecodeCharRefs(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto ref = value[i] == '&' ? CharRefAt(value.substr(i + 1)) : std::nullopt;
    if (!ref) {
      out += value[i];
      continue;
    }
    out += ref->first;
    i += ref->second;
  }
  return out;
}

// Built in one buffer on the stack: the link's part is upper-cased and its "/" turned into "\"
// as it is copied.
ShortString ResolveLocalPath(std::string_view pageFile, std::string_view link) {
  std::string decoded;  // the link as a browser reads it: character references decoded
  if (link.find('&') != std::string_view::npos) link = decoded = DecodeCharRefs(link);
  return ResolveFilePart(pageFile, LinkFilePart(link.substr(0, ShortString::kMax)));
}

ShortString ResolveFilePart(std::string_view pageFile, std::string_view link) {
  link = link.substr(0, ShortString::kMax);
  if (StartsTextAZ(kFilePrefix, link))
    return ResolveFileAddress(ShortString(UpperCaseAZ(link.substr(kFilePrefix.size()))));

  // The page's directory as ExtractFilePath and RemoveBackslash make it, without a string.
  const std::size_t cut = pageFile.find_last_of("\\:");
  std::string_view dir =
      cut == std::string_view::npos ? std::string_view() : pageFile.substr(0, cut + 1);
  dir = dir.substr(0, ShortString::kMax);
  if (!dir.empty() && dir.back() == '\\') dir.remove_suffix(1);
  char buf[2 * ShortString::kMax + 2];
  std::size_t n = dir.copy(buf, dir.size());
  if (n == 2) buf[n++] = '\\';
  const bool dirHasSlash = n > 0 && buf[n - 1] == '\\';  // a drive's root, 'D:\'
  const bool relHasSlash = !link.empty() && (link[0] == '/' || link[0] == '\\');
  if (!dirHasSlash && !relHasSlash) buf[n++] = '\\';
  for (char c : link.substr(dirHasSlash && relHasSlash ? 1 : 0))
    buf[n++] = c == '/' ? '\\' : UpCaseChar(c);
  ShortString result(std::string_view(buf, n));
  FoldClimbs(result);
  return result;
}

namespace {

// The directory part of Path; a drive-relative one ('D:' of 'D:P.HTM', 'D:SUB\' of
// 'D:SUB\X.GIF') as seen from the drive's root, as links are resolved from it.
ShortString DirFromRoot(std::string_view path) {
  ShortString dir = ExtractFilePath(path);
  if (dir.size() >= 2 && dir[1] == ':' && (dir.size() == 2 || dir[2] != '\\'))
    dir = dir.substr(0, 2) + "\\" + dir.view().substr(2);
  return dir;
}

}  // namespace

ShortString MakeLinkPath(std::string_view pageFile, std::string_view targetFile) {
  const ShortString pageDir = DirFromRoot(pageFile);
  const ShortString targetDir = DirFromRoot(targetFile);
  const ShortString name = ExtractFileName(targetFile);
  if (StartsWith(targetDir.view(), pageDir.view())) {
    // In the page's directory or below it: "A.GIF", "PICS/A.GIF".
    return Swapped(targetDir.view().substr(pageDir.size()), '\\', '/') + name.view();
  }
  if (StartsWith(pageDir.view(), targetDir.view())) {
    // Above the page: one "../" for each directory left between them.
    const std::string_view between = pageDir.view().substr(targetDir.size());
    ShortString r;
    for (auto levels = std::count(between.begin(), between.end(), '\\'); levels > 0; --levels)
      r += "../";
    return r += name.view();
  }
  return FileAddress(targetFile);
}

std::optional<ShortString> ExistingLinkTarget(std::string_view pageFile, std::string_view link) {
  ShortString path = ResolveLocalPath(pageFile, link);
  if (path.find(kClimb) != std::string::npos || !FileExists(path.view())) return std::nullopt;
  return path;
}

bool LinkTargetExists(std::string_view pageFile, std::string_view link) {
  return ExistingLinkTarget(pageFile, link).has_value();
}
