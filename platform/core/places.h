#pragma once
// Where Zendrel and its upload program keep the files they read and write beside themselves.
// Both programs ask here, so the hand-off file that publishing writes is the one the upload
// program reads, whichever way the programs were put on the machine.
//
// - Run from a build, or from any folder that is not an installed layout, everything lies
//   beside the program file. Only when the user may not write that folder do the files the
//   programs write go to the configuration folder below.
// - Installed (cmake --install, the package: the program's folder, "bin", has the shared data
//   folder "../share/zendrel" beside it), the shipped data is read from the shared data folder
//   and the user's own files are written in $XDG_CONFIG_HOME/zendrel (by default
//   ~/.config/zendrel), made when missing.
//
// Every folder is a DOS path ending in "\".

#include <string>

#include "platform/core/shortstr.h"

struct TPlaces {
  ShortString ProgramDir;  // the program file's folder
  // What the programs write: the settings files, the upload folder, the hand-off file, the
  // upload program's host keys and manifests.
  ShortString FilesDir;
  ShortString DataDir;  // what they only read: the help file
  bool Installed = false;
};

// The places of the program file ProgramFile (a DOS path). FilesDir is ProgramDir when the
// configuration folder is wanted but cannot be named (no home, no DOS path) or made.
TPlaces PlacesOf(const ShortString& programFile);

// The configuration folder's host path: $XDG_CONFIG_HOME/zendrel when that is absolute, else
// ~/.config/zendrel (the home from $HOME, else from the user database); empty when there is no
// home.
std::string ConfigFolderHostPath();

// The settings file's name for a program file name: up to and including its first ".", then
// "INI"; a name without a dot gets ".INI".
ShortString IniFileNameOf(const ShortString& exeFileName);

// The files, each in its folder.
ShortString UploadDirIn(const ShortString& filesDir);    // "upl", without a closing "\"
ShortString HandOffFileIn(const ShortString& filesDir);  // "pubwiz.ini"
ShortString UploadProgramIn(const ShortString& programDir);
ShortString UploadSettingsFileIn(const ShortString& filesDir);
std::string KnownHostsIn(const ShortString& filesDir);  // a host path, for the SSH layer
// One manifest per site, named by a digest of the site's identity so that any address makes a
// file name.
ShortString ManifestFileIn(const ShortString& filesDir, const std::string& siteKey);
// The outside folders the user confirmed for one site, named as its manifest is.
ShortString ConfirmedFoldersFileIn(const ShortString& filesDir, const std::string& siteKey);
