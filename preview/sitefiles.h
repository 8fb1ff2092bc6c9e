#pragma once
// TServedFolders: which files a previewed page may load from the disk: regular files in the site's
// folders (the folders that hold the project's pages, and below them), found ignoring the case
// of a to z as the program finds every linked file. Nothing outside them is served, not even
// through a symbolic link.

#include <optional>
#include <string>
#include <vector>

#include "preview/previewengine.h"

class TServedFolders {
 public:
  // The site's folders as host paths; missing ones are passed by.
  void SetFolders(const std::vector<std::string>& hostFolders);
  // The file a request for HostPath reads, and its type; nothing when it may not be read.
  std::optional<TServedFile> Serve(const std::string& hostPath) const;

 private:
  std::vector<std::string> folders_;  // real paths, each ending in "/"
};

// The type a file is served as, from its extension (letters compared ignoring case); an HTML
// page's character set as the editor pane reads it. Unknown types are
// "application/octet-stream".
std::string ContentTypeOf(const std::string& hostPath);
