#pragma once
// The temporary files of the safe writes: a new file beside the one it will replace, named
// ".zendrel-<pid>-<n>" so that the name tells which process it belongs to, and the removal of
// those that processes which no longer run left behind (a write killed before its rename).

#include <string>
#include <string_view>

// A new empty file in the folder open as DirFd, created with the usual mode less the umask;
// its descriptor, or -1 on failure (errno set). Name receives its name in the folder.
int CreateTemporaryAt(int dirFd, std::string& name);

// Writes all of Bytes to Fd; false on failure.
bool WriteAll(int fd, std::string_view bytes);

// An existing file Name (in the folder open as DirFd, or a path with AT_FDCWD) is replaced only
// when it could be rewritten in place: a read-only file stays as it is, as it would against a
// write that truncates it. True too when there is no such file.
bool MayReplaceAt(int dirFd, const char* name);

// Gives the new file Fd the permission bits (and owner, where allowed) of the file it will
// replace, Name as for MayReplaceAt; true when there is none. False when Name is no regular file.
bool CopyModeAt(int fd, int dirFd, const char* name);

// True when Name is the name of a temporary file of a process that no longer runs. A name of
// a running process, or of one that cannot be told, is not.
bool IsLeftoverTemporary(std::string_view name);

// Removes the leftover temporary files (IsLeftoverTemporary) that are plain files in Folder, a
// host path.
void RemoveLeftovers(const std::string& folder);
