#pragma once
// Where the upload program finds the hand-off file and keeps its own files: beside the
// program file, as the main program keeps its settings, or, for an installed program whose
// folder the user cannot write, in the user's configuration folder of the main program.

#include <optional>
#include <string>

#include "platform/core/shortstr.h"

// The folder, as a DOS path ending in "\", for a program file at host path ExeHostPath; the
// configuration folder is made when missing. Nothing when no DOS path can name it.
std::optional<ShortString> ProgramPlace(const std::string& exeHostPath);

// The settings file and the host key list in that folder, the manifest of one site and the
// outside folders confirmed for it, and the upload folder that publishing fills beside the
// hand-off file.
ShortString SettingsFileIn(const ShortString& place);
std::string KnownHostsIn(const ShortString& place);  // a host path, for the SSH layer
ShortString ManifestFileIn(const ShortString& place, const std::string& siteKey);
ShortString ConfirmedFoldersFileIn(const ShortString& place, const std::string& siteKey);
std::string UploadFolderIn(const ShortString& place);  // a host path
