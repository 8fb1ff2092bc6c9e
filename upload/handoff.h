#pragma once
// The hand-off file "pubwiz.ini" that publishing writes: the list of files to upload, the home
// page among them, and the details of the user the site belongs to.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/shortstr.h"

// The file could not be read, or lists nothing to upload. The message says which.
class EHandOffError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct THandOff {
  std::vector<ShortString> Files;               // File1..FileN as written: DOS paths
  ShortString HomePage;                         // the home page's file name
  std::map<std::string, std::string> UserInfo;  // the "UserInfo" keys that are set
};

// Reads the hand-off file at DosPath. A missing or unreadable file, a FileCount that is not a
// number of at least 1, or a list whose every entry is empty raise EHandOffError. Empty
// entries among others are left out; a file count larger than the keys present takes the keys
// that are there.
THandOff ReadHandOff(const ShortString& dosPath);
