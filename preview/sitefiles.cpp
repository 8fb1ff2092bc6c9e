/*
 * Decides which file on the disk, if any, answers a requested host path, and under which content
 * type. SetFolders and Serve bring folders and requests to the same form, first the spelling on
 * the disk and then the real path, so that a plain comparison of text can tell what lies inside.
 * Until SetFolders has accepted a folder, Serve returns nothing.
 */
#include "preview/sitefiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "platform/core/charset.h"
#include "platform/core/dospath.h"

namespace fs = std::filesystem;

namespace {

// The count must match the rows: a spare entry would be an empty pair, which a name without an
// extension would match, giving an empty type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kTypes = {{
    {"css", "text/css"},          {"js", "text/javascript"}, {"mjs", "text/javascript"},
    {"json", "application/json"}, {"txt", "text/plain"},     {"xml", "application/xml"},
    {"svg", "image/svg+xml"},     {"png", "image/png"},      {"gif", "image/gif"},
    {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},    {"webp", "image/webp"},
    {"avif", "image/avif"},       {"ico", "image/x-icon"},   {"bmp", "image/bmp"},
    {"woff", "font/woff"},        {"woff2", "font/woff2"},   {"ttf", "font/ttf"},
    {"otf", "font/otf"},          {"mp3", "audio/mpeg"},     {"ogg", "audio/ogg"},
    {"wav", "audio/wav"},         {"mp4", "video/mp4"},      {"webm", "video/webm"},
}};

// "a/Logo.PNG" gives "png"; a name such as ".htm" counts as having no extension and gives an empty
// string.
std::string LowerExtension(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

bool PageDeclaresUtf8(const std::string& hostPath) {
  std::ifstream f(hostPath, std::ios::binary);
  std::string head(1024, '\0');
  f.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cut to what was read, so a short file brings no zero bytes along and one that cannot be opened
  // gives an empty head.
  head.resize(static_cast<std::size_t>(f.gcount()));
  return DeclaresUtf8(head);
}

// HostPath with each name spelled as on the disk, found ignoring the case of a to z.
std::string SpelledOnDisk(const std::string& hostPath) {
  const std::optional<ShortString> dos = DosPathOf(hostPath);
  // A path without a DOS form is used as it was given, so its case must then match the disk.
  if (!dos) return hostPath;
  const std::string host = HostPathOf(dos->view());
  return host.empty() ? hostPath : host;
}

}  // namespace

void TServedFolders::SetFolders(const std::vector<std::string>& hostFolders) {
  folders_.clear();
  for (const std::string& folder : hostFolders) {
    std::error_code ec;
    const fs::path real = fs::canonical(SpelledOnDisk(folder), ec);
    if (ec || !fs::is_directory(real, ec)) continue;
    std::string s = real.string();
    // Without the closing "/", the folder "/srv/site" would also let in "/srv/site2/a.png".
    if (!s.ends_with('/')) s += '/';
    if (std::find(folders_.begin(), folders_.end(), s) == folders_.end()) folders_.push_back(s);
  }
}

std::optional<TServedFile> TServedFolders::Serve(const std::string& hostPath) const {
  std::error_code ec;
  // Links and ".." are resolved before the folder test, which thus judges the target. A missing
  // file sets ec instead of throwing.
  const fs::path real = fs::canonical(SpelledOnDisk(hostPath), ec);
  if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
  const std::string path = real.string();
  const bool inside = std::any_of(folders_.begin(), folders_.end(),
                                  [&](const std::string& f) { return path.starts_with(f); });
  if (!inside) return std::nullopt;
  // The type follows the real name: a link "a.txt" to "b.png" is served as image/png.
  return TServedFile{path, ContentTypeOf(path)};
}

std::string ContentTypeOf(const std::string& hostPath) {
  const std::string ext = LowerExtension(hostPath);
  if (ext == "htm" || ext == "html")
    return PageDeclaresUtf8(hostPath) ? "text/html;charset=utf-8"
                                      : "text/html;charset=windows-1252";
  for (const auto& [e, type] : kTypes)
    if (ext == e) return std::string(type);
  return "application/octet-stream";
}
