#include "upload/places.h"

#include "platform/core/dospath.h"

std::optional<ShortString> ProgramPlace(const std::string& exeHostPath) {
  const std::optional<ShortString> exe = DosPathOf(exeHostPath);
  if (!exe) return std::nullopt;
  return PlacesOf(*exe).FilesDir;
}

ShortString SettingsFileIn(const ShortString& place) {
  return UploadSettingsFileIn(place);
}

std::string UploadFolderIn(const ShortString& place) {
  return HostPathOf(UploadDirIn(place).view());
}
