#pragma once
// Helpers shared by the DOS path functions: host path text and the stat of a DOS path.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

// The absolute host path Path with "//" collapsed, "." dropped and ".." taken back lexically
// (never above "/"); nothing when Path is not absolute.
std::optional<std::string> NormalHostPath(std::string_view path);

// stat() of the file a DOS path names (links followed); nothing when there is none.
std::optional<struct stat> StatDos(std::string_view dosPath);
