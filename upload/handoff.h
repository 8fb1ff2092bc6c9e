#pragma once
// The hand-off file "pubwiz.ini", the one thing that connects publishing to the upload program:
// its layout is defined here alone, for the writer (publishing) and the reader (the upload
// program). A profile file with three sections, in this order:
//   [FileList]  FileCount, File1 to FileN (DOS paths), HomePage (a bare file name)
//   [UserInfo]  FirstName, MiddleName, LastName, City, State, Occupation, Hobbies, Email,
//               Country, CountryCode
//   [Browser]   EXE
// CR LF line ends, values as plain text. Qt-free: the upload program links nothing of the main
// program above the platform's core.

#include <stdexcept>
#include <vector>

#include "platform/core/shortstr.h"

// The file could not be read, or lists nothing to upload. The message says which.
class EHandOffError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The section "UserInfo": the details of the user the site belongs to.
struct THandOffUser {
  ShortString FirstName;
  ShortString MiddleName;
  ShortString LastName;
  ShortString City;
  ShortString State;
  ShortString Occupation;
  ShortString Hobbies;
  ShortString Email;
  ShortString Country;      // the name, as the user dialog lists it before its "[CODE]"
  ShortString CountryCode;  // the three letters in the brackets
};

struct THandOff {
  std::vector<ShortString> Files;  // File1..FileN as written: DOS paths
  ShortString HomePage;            // the home page's file name
  THandOffUser User;
  ShortString Browser;  // the web browser's program
};

// Publishing counts its files in 16 bits: a larger FileCount was not written by it.
inline constexpr long long kMaxHandOffFiles = 65535;

// Writes HandOff into the file at DosPath in one write: "FileList" afresh, so that no "File"
// key of an earlier, longer list survives, its keys in the order above; the keys of "UserInfo"
// and "Browser" one by one, each keeping its place when the file has it already. False, with
// the file left as it was, when it cannot be written.
bool WriteHandOff(const ShortString& dosPath, const THandOff& handOff);

// Reads the hand-off file at DosPath, in time bounded by its size: only the "File" keys present
// (up to FileCount) are looked up, however large FileCount is. A missing or unreadable file, a
// FileCount that is not a number from 1 to kMaxHandOffFiles, or a list whose every entry is
// empty raise EHandOffError. Empty or absent entries among others are left out.
THandOff ReadHandOff(const ShortString& dosPath);
