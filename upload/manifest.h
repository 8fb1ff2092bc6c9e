#pragma once
// The manifest of a site: what was last uploaded there, as the size and content digest of each
// remote name. A file whose size and digest match its entry is unchanged and need not go up.

#include <map>
#include <string>

#include "platform/core/shortstr.h"

struct TManifestEntry {
  long long Size = 0;
  std::string Digest;  // SHA-256, lower-case hex
  friend bool operator==(const TManifestEntry&, const TManifestEntry&) = default;
};

class TManifest {
 public:
  // Reads the manifest at DosPath; a missing or unreadable one is empty, and lines that do not
  // read as "size digest name" are left out (the files they named just go up again).
  static TManifest Load(const ShortString& dosPath);
  // Writes the whole manifest, replacing the old file only once the new one is complete.
  // EFCreateError when it cannot be written.
  void Save(const ShortString& dosPath) const;

  bool Matches(const std::string& remoteName, const TManifestEntry& e) const;
  void Set(const std::string& remoteName, const TManifestEntry& e) { entries_[remoteName] = e; }
  std::size_t Count() const { return entries_.size(); }

 private:
  std::map<std::string, TManifestEntry> entries_;
};
