#pragma once
// Where the upload program finds the hand-off file and keeps its own files: the folder of the
// files the programs write (TPlaces::FilesDir), the same one the main program publishes into.

#include <optional>
#include <string>

#include "platform/core/places.h"
#include "platform/core/shortstr.h"

// That folder, as a DOS path ending in "\", for a program file at host path ExeHostPath.
// Nothing when no DOS path can name the program file.
std::optional<ShortString> ProgramPlace(const std::string& exeHostPath);

// The upload program's settings file in that folder, and the upload folder that publishing fills
// beside the hand-off file (a host path).
ShortString SettingsFileIn(const ShortString& place);
std::string UploadFolderIn(const ShortString& place);
