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

// Publishing counts its files in 16 bits: a larger FileCount was not written by it.
inline constexpr long long kMaxHandOffFiles = 65535;

// Reads the hand-off file at DosPath, in time bounded by its size: only the "File" keys present
// (up to FileCount) are looked up, however large FileCount is. A missing or unreadable file, a
// FileCount that is not a number from 1 to kMaxHandOffFiles, or a list whose every entry is
// empty raise EHandOffError. Empty or absent entries among others are left out.
THandOff ReadHandOff(const ShortString& dosPath);
