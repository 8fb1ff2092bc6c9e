#include "platform/core/places.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/dospath.h"

#ifndef ZENDREL_DATA_FROM_BIN
#error "ZENDREL_DATA_FROM_BIN: the shared data folder as seen from the installed program's folder"
#endif

namespace fs = std::filesystem;

namespace {

std::optional<ShortString> DosFolderOf(const fs::path& hostFolder) {
  std::optional<ShortString> dos = DosPathOf(hostFolder.string());
  if (dos && !dos->view().ends_with('\\')) *dos += '\\';
  return dos;
}

// A folder that is missing counts as writable: nothing tells better where its files would go.
bool Writable(const fs::path& folder) {
  return access(folder.c_str(), W_OK) == 0 || errno == ENOENT;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

// The configuration folder as a DOS folder, made when missing; nothing when it cannot be.
std::optional<ShortString> ConfigFolder() {
  const std::string host = ConfigFolderHostPath();
  if (host.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(host, ec);
  if (ec) return std::nullopt;
  return DosFolderOf(host);
}

}  // namespace

std::string ConfigFolderHostPath() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
    return (fs::path(xdg) / "zendrel").string();
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : (fs::path(home) / ".config" / "zendrel").string();
}

TPlaces PlacesOf(const ShortString& programFile) {
  TPlaces p;
  p.ProgramDir = ExtractFilePath(programFile);
  if (!p.ProgramDir.view().ends_with('\\')) p.ProgramDir += '\\';
  p.FilesDir = p.DataDir = p.ProgramDir;
  const std::string host = HostPathOf(p.ProgramDir);
  if (host.empty()) return p;
  const fs::path data = (fs::path(host) / ZENDREL_DATA_FROM_BIN).lexically_normal();
  std::error_code ec;
  p.Installed = fs::is_directory(data, ec);
  if (p.Installed)
    if (std::optional<ShortString> dos = DosFolderOf(data)) p.DataDir = *dos;
  if (p.Installed || !Writable(host))
    if (std::optional<ShortString> config = ConfigFolder()) p.FilesDir = *config;
  return p;
}

ShortString IniFileNameOf(const ShortString& exeFileName) {
  const std::size_t dot = exeFileName.find('.');
  if (dot == std::string::npos) return exeFileName + ".INI";
  return exeFileName.substr(0, dot + 1) + "INI";
}

ShortString UploadDirIn(const ShortString& filesDir) {
  return filesDir + "upl";
}

ShortString HandOffFileIn(const ShortString& filesDir) {
  return filesDir + "pubwiz.ini";
}

ShortString UploadProgramIn(const ShortString& programDir) {
  return programDir + "zendrel-upload";
}

ShortString UploadSettingsFileIn(const ShortString& filesDir) {
  return filesDir + "zendrel-upload.INI";
}

std::string KnownHostsIn(const ShortString& filesDir) {
  return HostPathOf(filesDir + "zendrel-upload.known_hosts");
}

namespace {

// One file per site, named by a digest of its identity so that any address makes a name.
ShortString SiteFileIn(const ShortString& filesDir, const std::string& siteKey, const char* ext) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>{}(siteKey));
  return filesDir + "zendrel-upload-" + hex + ext;
}

}  // namespace

ShortString ManifestFileIn(const ShortString& filesDir, const std::string& siteKey) {
  return SiteFileIn(filesDir, siteKey, ".manifest");
}

ShortString ConfirmedFoldersFileIn(const ShortString& filesDir, const std::string& siteKey) {
  return SiteFileIn(filesDir, siteKey, ".folders");
}
