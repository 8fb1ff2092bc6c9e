#pragma once
// The manifest of a site: what was last uploaded there, for each remote name the size, content
// digest, last-write time and host file it came from. A file whose size and digest match its
// entry is unchanged and need not go up; one whose size, time and host file match as well is
// taken as unchanged without being read again.

#include <map>
#include <string>

#include "platform/core/shortstr.h"

struct TManifestEntry {
  long long Size = 0;
  std::string Digest;    // SHA-256, lower-case hex; empty while not known
  long long MTime = -1;  // nanoseconds since the epoch; -1 when not known
  std::string Source;    // the host file it was read from; empty when not known
};

class TManifest {
 public:
  // Reads the manifest at DosPath; a missing or unreadable one is empty, and lines that do not
  // read as an entry are left out (the files they named just go up again). Lines of the older
  // form "size digest name" are read too, without time and source.
  static TManifest Load(const ShortString& dosPath);
  // Writes the whole manifest, replacing the old file only once the new one is complete.
  // EFCreateError when it cannot be written.
  void Save(const ShortString& dosPath) const;

  // The entry of a remote name; null when it has none.
  const TManifestEntry* Find(const std::string& remoteName) const;
  // Whether the entry of RemoteName has E's size and digest.
  bool Matches(const std::string& remoteName, const TManifestEntry& e) const;
  // Whether the entry of RemoteName has E's size, time and source: the same file, not changed
  // since it was read.
  bool SameFile(const std::string& remoteName, const TManifestEntry& e) const;
  void Set(const std::string& remoteName, const TManifestEntry& e) { entries_[remoteName] = e; }
  std::size_t Count() const { return entries_.size(); }

 private:
  std::map<std::string, TManifestEntry> entries_;
};
