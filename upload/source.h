#pragma once
// What a file that the hand-off file names is on this host, and whether it may go up: only a
// regular file of a real file system (no folder, pipe, device, nor a file of /proc or /sys,
// whose size says nothing of what reading it yields), and, in the upload folder, never one
// reached through a symbolic link that leads out of it. A file outside the upload folder is
// known by its real path and folder, which the user confirms before it goes up.

#include <string>

struct TSource {
  enum TKind { Ok, Missing, Refused };
  TKind Kind = Missing;
  std::string Real;             // the real host path, every link resolved
  std::string Folder;           // the folder of Real
  bool InUploadFolder = false;  // Real lies in the upload folder
  long long Size = -1;
  long long MTime = -1;  // nanoseconds since the epoch
  std::string Reason;    // why it is missing or refused
};

// The upload folder, as its host path names it and as it really is (links resolved).
struct TUploadFolder {
  std::string Host;
  std::string Real;
};
TUploadFolder UploadFolderAt(const std::string& hostPath);

// Examines the file at HostPath (as the hand-off file named it, Listed for messages). Nothing
// is opened.
TSource ExamineSource(const std::string& hostPath, const std::string& listed,
                      const TUploadFolder& uploadFolder);

// Whether Path is Folder or lies below it (both real host paths).
bool LiesBelow(const std::string& path, const std::string& folder);

// Opens a source for reading as it is sent: the real path, not through a link, and only when it
// is still the regular file of Size bytes that was examined. The descriptor, or -1 with the
// reason in Reason.
int OpenSource(const TSource& source, std::string& reason);
