#pragma once
// The folders outside the upload folder whose files the user agreed to upload to one site: kept
// in a file of their own per site, one real host path a line.

#include <set>
#include <string>

#include "platform/core/shortstr.h"

class TConfirmedFolders {
 public:
  // A missing or unreadable file holds no folder.
  static TConfirmedFolders Load(const ShortString& dosPath);
  // Writes the list, replacing the old file once the new one is complete; EFCreateError when
  // it cannot be written.
  void Save(const ShortString& dosPath) const;
  bool Holds(const std::string& folder) const { return folders_.count(folder) > 0; }
  // Adds a folder; one whose path holds a line break cannot be kept and is not added.
  void Add(const std::string& folder);

 private:
  std::set<std::string> folders_;
};
