#pragma once
// Files of a site that share their folder with another file of the same name but for the case
// of its letters. The upload list names files in upper case, as DOS paths are, so which of two
// such files would go up cannot be told: publishing stops and names them instead.

#include <string>
#include <vector>

#include "platform/core/shortstr.h"

// For each file of Files (DOS paths) whose folder holds such twins of it: the folder and the
// twins' names as they are on disk, "D:\WEB\PICS\: Logo.png, logo.png", sorted, each once;
// each folder's listing read once.
std::vector<std::string> CaseTwinsOf(const std::vector<ShortString>& files);
