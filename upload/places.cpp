#include "upload/places.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/core/dospath.h"
#include "text/paths.h"

namespace {

std::string ConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/zendrel";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/") + "/.config/zendrel";
}

}  // namespace

std::optional<ShortString> ProgramPlace(const std::string& exeHostPath) {
  std::string dir = std::filesystem::path(exeHostPath).parent_path().string();
  if (access(dir.c_str(), W_OK) != 0) {
    dir = ConfigFolder();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
  }
  std::optional<ShortString> dos = DosPathOf(dir);
  if (dos) AddBackslash(*dos);
  return dos;
}

ShortString SettingsFileIn(const ShortString& place) {
  return place + "zendrel-upload.INI";
}

std::string KnownHostsIn(const ShortString& place) {
  return HostPathOf(place + "zendrel-upload.known_hosts");
}

namespace {

// One file per site, named by a digest of its identity so that any address makes a name.
ShortString SiteFileIn(const ShortString& place, const std::string& siteKey, const char* ext) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>{}(siteKey));
  return place + "zendrel-upload-" + hex + ext;
}

}  // namespace

ShortString ManifestFileIn(const ShortString& place, const std::string& siteKey) {
  return SiteFileIn(place, siteKey, ".manifest");
}

ShortString ConfirmedFoldersFileIn(const ShortString& place, const std::string& siteKey) {
  return SiteFileIn(place, siteKey, ".folders");
}

std::string UploadFolderIn(const ShortString& place) {
  return HostPathOf(place + "upl");
}
