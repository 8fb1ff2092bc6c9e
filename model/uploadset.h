#pragma once
// TUploadSet: the files of a site to publish, in the order they were found, each once. Paths
// are compared ignoring the case of a to z after their "\.\" and "\..\" steps are taken out,
// so 'D:\WEB\PICS\.\A.GIF' and 'd:\web\pics\a.gif' are one file.

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/core/shortstr.h"
#include "platform/core/strlist.h"

class TUploadSet {
 public:
  // Appends the clean form of Path unless the set holds it; true when it was appended.
  bool Add(std::string_view path);
  bool Contains(std::string_view path) const;
  // The clean paths in the order they were added.
  const TStringList& Files() const { return files_; }

 private:
  TStringList files_;
  std::unordered_set<std::string> keys_;  // upper-case clean paths
};

// Path with every "." step dropped and every ".." step taking back the name before it; a ".."
// above the drive's root is dropped, as the file system reads it. "X:\" prefixes stay.
ShortString CleanPath(std::string_view path);
// The key by which two paths name one file: the clean path in upper case (a to z).
std::string PathKey(std::string_view path);
